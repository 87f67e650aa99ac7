// The chat view of the guild main panel: the guild and the all-guild tab, the input, the polling, the
// all-guild send block and the rows of the shown channel, pooled per kind of row.
//
// elements below the panel's object (each logged when missing):
// Input_Chat/FrameInput (input field) with TextGuide, Text (texts), button (button) and button/Text;
// Chat and Chat_All (the two tab views), each with Tab/Tab_DeptChat/Background/Label and
// Tab/Tab_AllChat/Background/Label (texts) and MessageScrollView (scroll view) with Viewport/Content;
// Chat/Tab/Tab_AllChat and Chat_All/Tab/Tab_DeptChat (buttons); the hidden row templates
// Chat/MessageScrollView/Viewport/Content/SystemMessage, SystemRab, Message_Member, Message_Player, each
// the root of its row layout (ui/Dept/UI-Dept-ChatSystem, -ChatResearch, -ChatMember, -ChatPlayer), which
// makes the copies.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/Provided.h"
#include "guild/ChatRows.h"
#include "shell/ui/PopupButton.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class InputField;
class Layout;
class ScrollRect;
class Text;
}  // namespace platform::ui

namespace game {

class GuildChatView {
  public:
    static constexpr int CHAT_REFRESH_TIME = 6;  // seconds between two polls

    GuildChatView();
    ~GuildChatView();
    GuildChatView(const GuildChatView&) = delete;
    GuildChatView& operator=(const GuildChatView&) = delete;

    // ---- called by the panel

    // Once, from the panel's initUI, with the panel's object: binds the widgets, hides the templates,
    // starts both scroll views at the bottom, binds the input and the buttons, then initLocale.
    void initUI(platform::GameObject* panelRoot);
    // The fixed texts and fonts, then the rows of every pool.
    void initLocale();
    // Adds (removes) the view's bus listeners: guild_chat_list_refresh, guild_chat_list_refresh_only and
    // guild_break. Removing twice is harmless.
    void linkEvent();
    void unlinkEvent();
    // Removes the click and input bindings (the panel's onDestroy).
    void release();

    // The panel's Build: empties the input; shows or hides the all-guild tab button (hidden in the
    // China editions); scrolls the guild tab to its newest line at its next build and clears the rows.
    void prepareBuild(bool showAllChatTab);
    // Every frame, first step of the panel's frame step (also without a guild).
    void updateSendBlock(double dt);
    // Once per whole second of the panel's tick.
    void onSecondTick() { ++chkCountChatRefresh; }
    // Frame step 4: polls the current tab every CHAT_REFRESH_TIME seconds once the first poll was answered.
    void checkChatPoll();
    // After a notice change: the poll counter back to 0 and the current tab polled at once.
    void pollCurrentTab();

    // ---- the view's own operations

    void BuildChat();
    void sendMsgCallback();
    void sendCalback();
    void refreshChatList();
    void onGuildBreak();
    void onClickChatInput();
    void onClickGuildChat();
    void onClickAllChat();
    void onChatSend(const std::string& text);
    void ClearChat();
    ChatCommon* getChatSlot(ChatCommon::ChatSlotType kind);
    ChatCommon* newChatSlot(ChatCommon::ChatSlotType kind);
    void BuildGuildChat();
    void BuildAllChat();
    void deleyUpdateScroll();
    void deleyUpdateScrollTotal();
    // Whether the all-guild tab may be chosen now: the war information exists, its tournament has not
    // ended and the league season is not running.
    static bool isAllChatOpen();
    // The same rule, which the guild war gives from its own folder, over its information.
    static inline constinit Provided<bool()> allChatOpen{"GuildChatView.allChatOpen"};

    // ---- widgets
    platform::GameObject* root = nullptr;
    platform::ui::InputField* inputChat = nullptr;
    platform::ui::Text* textLocaleGuideChat = nullptr;
    platform::ui::Text* textLocaleInputChat = nullptr;
    platform::ui::Text* textLocaleChatBtn = nullptr;
    platform::GameObject* objChatMain = nullptr;
    platform::GameObject* objChatAll = nullptr;
    platform::ui::Text* textLocaleGuildTab = nullptr;
    platform::ui::Text* textLocaleAllTab = nullptr;
    platform::ui::Text* textLocaleGuildTab2 = nullptr;
    platform::ui::Text* textLocaleAllTab2 = nullptr;
    platform::ui::ScrollRect* screctGuild = nullptr;
    platform::ui::ScrollRect* screctAll = nullptr;
    platform::GameObject* trChatGuildContent = nullptr;
    platform::GameObject* trChatAllContent = nullptr;
    platform::GameObject* objChatSystem = nullptr;
    platform::GameObject* objChatResearch = nullptr;
    platform::GameObject* objChatMember = nullptr;
    platform::GameObject* objChatPlayer = nullptr;

    // ---- state
    int32_t curChatTab = 1;  // 1 guild tab, 2 all-guild tab
    bool isChatLogin = false;
    int32_t chkCountChatRefresh = 0;  // whole seconds since the last poll
    bool isBlockChatSend = false;
    double chatSendBlockChk = 0;  // seconds the block has run
    bool _isGuildChatPosReset = false;
    bool _isAllChatPosReset = false;
    std::vector<ChatCommon*> systemSlotList, researchSlotList, memberSlotList, playerSlotList;
    std::vector<ChatCommon*> chatSlotList;
    std::map<int64_t, ChatCommon*> slotChkDict;
    std::map<int64_t, bool> newMsgDict;
    std::vector<ChatCommon*> deleteSlotList;
    bool onInit = false;

    PopupButton btnChatIn, btnChatAll, btnChatGuild;

  private:
    std::vector<ChatCommon*>* poolOf(ChatCommon::ChatSlotType kind);
    void pollTab();
    void buildTab(bool guildTab);
    void placeRows(bool guildTab, bool layout);
    void fixScroll(bool guildTab);
    bool inputObj() const;

    // Continuations and end-of-frame calls check this: a view gone runs nothing.
    std::shared_ptr<bool> alive_;
    bool linked_ = false;
    // The row layouts by kind (System, Research, Member, Player), read once.
    std::array<std::shared_ptr<const platform::ui::Layout>, 4> rowLayouts_{};
    int endEditListener_ = 0;
};

}  // namespace game
