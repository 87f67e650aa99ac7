// The member's guild panel of the guild tab: the guild's emblem, legion, name, level and notice, the row
// of buttons (information, war, settings with its join-request badge, members, joint research with its
// cooldown, raid), the per-frame timers and, in its lower half, the chat view.
//
// elements below the panel's object "DeptMain" (each logged when missing):
// DeptInfo/DeptEmblem/Emblem (image), DeptInfo/DeptEmblem/Icon_magi, Icon_mecha (objects),
// DeptInfo/text_name, DeptInfo/FrameLevel/Text (texts), DeptInfo/ButtonArea (button);
// Btn_icon/Btn_ForceFight, Btn_DeptSetting, Btn_Member, Btn_Research, Btn_Raid (buttons),
// Btn_icon/Btn_DeptSetting/icon_new (object), Btn_icon/Btn_Research (image), Btn_Research/text_amount,
// Btn_Research/text_time (texts), Btn_Research/img_diamond2 (object); Notice/frame (button),
// Notice/frame/Text (text); the chat view's elements under Input_Chat, Chat and Chat_All.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/foundation/Provided.h"
#include "guild/GuildInfoPanel.h"
#include "shell/ui/PopupButton.h"

namespace platform::ui {
class Button;
class Image;
class Text;
}  // namespace platform::ui

namespace game {

class GuildMainPanel : public GuildInfoPanel {
  public:
    static constexpr int RESEARCH_COUNT_MAX = 20;  // the count text's right-hand number

    // What the guild war gives the war button from its own folder: the war information asked for anew
    // (the tournament's data dropped first; cb after the reply, onFail after a failure, before the central
    // handling) and whether the war may be entered now.
    static inline constinit Provided<void(std::function<void()> cb, std::function<void()> onFail)>
        requestWarInfo{"GuildMainPanel.requestWarInfo"};
    static inline constinit Provided<bool()> warAvailable{"GuildMainPanel.warAvailable"};

    platform::GameObject* objSettingNew = nullptr;
    platform::ui::Image* imgResearchBtn = nullptr;
    platform::ui::Text* textResearchCount = nullptr;
    platform::ui::Text* textResearchTime = nullptr;
    platform::GameObject* objResearchRewardIcon = nullptr;

    int32_t chkCountInfoRefresh = 0;  // whole seconds since the last guild information refresh

    // Once: binds both halves, then initLocale.
    void initUI();
    void initLocale();

    // Called by the container each time it shows the panel.
    void Build();
    void BuildMain();
    void BuildGuildInfo() override;
    // Asks for the join requests (not for a member) and shows the badge while some wait.
    void BuildGuildReq();

    void onClickGuild();
    void onClickForceFight();
    void onClickSetting();
    void onClickMember();
    void onClickResearch();
    void onClickRaid();
    void onCallAfterGuildBossPage();
    // The war information's answer: enters the war lobby while it is open, else toasts and lets contents
    // switch again.
    void onAfterWarInfo();
    void releaseLock();
    // The war information request's failure path: contents may switch again (also once the panel is gone).
    static void errorCheck();

    // The research button's count, cooldown text, reward icon and state.
    void refreshResearch();

    // The frame step: the send block, then the one-second tick, the chat poll and the refresh.
    void update(double dt) override;
    void onDestroy() override;

    platform::ui::Button* researchButton() const { return btnResearch.button; }
    platform::ui::Button* settingButton() const { return btnSetting.button; }
    platform::ui::Button* forceFightButton() const { return btnForceFight.button; }

  private:
    // Grade of the member record; 0 without one.
    static int32_t curGrade();

    PopupButton btnGuild, btnForceFight, btnSetting, btnMember, btnResearch, btnNotice, btnRaid;
};

}  // namespace game
