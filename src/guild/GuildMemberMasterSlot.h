// One member of the settings popup's members tab, with the management actions the viewer's grade allows.
//
// template "guild_member_slot", elements (each logged when missing): Text_name, Text_level, Text_grade,
// Text_login, Text_contribution (texts); btn_Break (button with Text), btn_GradeUp, btn_GradeDown,
// btn_Exile, btn_Delegate (buttons); Grade/icon_master, Grade/icon_deputy, Grade/icon_member (objects).
#pragma once

#include <array>
#include <memory>
#include <string>

#include "guild/GuildRecords.h"
#include "platform/Engine.h"
#include "shell/ui/PopupButton.h"

namespace platform::ui {
class Text;
}  // namespace platform::ui

namespace game {

class GuildMemberMasterSlot : public platform::Component {
  public:
    enum Btn { kBreak = 0, kGradeUp, kGradeDown, kExile, kDelegate, kBtnCount };

    platform::ui::Text* textName = nullptr;
    platform::ui::Text* textLevel = nullptr;
    platform::ui::Text* textGrade = nullptr;
    platform::ui::Text* textLogin = nullptr;
    platform::ui::Text* textContribution = nullptr;
    platform::ui::Text* textLocaleBreak = nullptr;
    std::array<platform::GameObject*, 3> objGrade{};  // master, deputy, member
    std::shared_ptr<PlayerGuild> selectPlayer;
    bool onInit = false;

    // Once per row object: binds, sets the texts and hooks the five buttons.
    void initUI();
    // Fonts and the break-up caption.
    void initLocale();
    // Shows a member; none only clears the stored record.
    void Build(std::shared_ptr<PlayerGuild> member);
    // Which of the five buttons the viewer's grade shows over a member's grade; none for a pair outside
    // the table.
    static std::array<bool, kBtnCount> shownButtons(int viewerGrade, int memberGrade);
    // The last log-in text of a member last seen `elapsed` seconds ago (negative: in the future).
    static std::string loginText(int64_t elapsed);

    void onClickBreak();
    void onClickGradeUp();
    void onClickGradeDown();
    void onClickExile();
    void onClickDelegate();
    void onDestroy() override;

    platform::ui::Button* button(Btn b) const { return btn_[b].button; }

  private:
    std::array<PopupButton, kBtnCount> btn_;
};

}  // namespace game
