// The war screen's guild panel: the own guild's emblem, legion, name, level and notice, the notice edit,
// the check-in, the exit button and the guild and all-guild chat with their polling.
//
// elements below the panel's object "Main" (each logged when missing):
// DeptInfo/DeptEmblem/Emblem (image), DeptInfo/DeptEmblem/Icon_magi, Icon_mecha (objects),
// DeptInfo/text_name, DeptInfo/FrameLevel/Text (texts); Btn_icon/Btn_Exit (button); Notice/frame (button),
// Notice/frame/Text (text); the chat view's elements under Input_Chat, Chat and Chat_All.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "guild/GuildInfoPanel.h"
#include "shell/ui/PopupButton.h"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace game {

class ForcefightGuildMainPanel : public GuildInfoPanel {
  public:
    static constexpr int CHAT_REFRESH_TIME = GuildChatView::CHAT_REFRESH_TIME;  // seconds between polls

    // Once: binds the layout, hides the row templates, empties the input, binds the buttons, initLocale.
    void initUI();
    // Every redraw of the war screen: the all-guild tab (hidden in the China edition), the guild tab
    // scrolled to its newest line, the rows retired, then the guild information and the chat.
    void Build();
    void BuildMain();
    void BuildGuildInfo() override;
    void BuildChat() { chatView.BuildChat(); }
    // A chat reply came: draws the current tab from the cache and polls from now on.
    void retChatLogin() { chatView.sendMsgCallback(); }

    // The war screen's close.
    void onClickClose();

    // The send block, then, with a guild, the one-second tick and the 6 s chat poll once logged in.
    void update(double dt) override;
    void onDestroy() override;

  private:
    PopupButton btnClose_, btnNotice_;
};

}  // namespace game
