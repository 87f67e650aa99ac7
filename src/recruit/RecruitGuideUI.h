// The recruit help popup: a fixed table of chances per guardian grade, and the info icon that fetches
// the chances the server applies and opens the recruit chance popup.
//
// layout elements (required): dim (button), PopUp/grade/Title, PopUp/grade/Text5 .. Text1,
// PopUp/common/Title, PopUp/common/Text5 .. Text1 (texts), PopUp/grade/btn_info (button)
#pragma once

#include <array>

#include "recruit/RecruitLogic.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class Text;
}

namespace game {

class RecruitGuideUI : public UI {
  public:
    static constexpr int kGrades = 5;

    void build(const UIParam& param) override;
    void linkCallback() override {}
    void unlinkCallback() override {}
    void reloadLocale() override { initLocale(); }
    void onDestroy() override;

    void init();
    void initLocale();
    void onClickInfo();
    void onAfterGuideChance(const RecruitLogic::GuardianChances& guardianList,
                            const RecruitLogic::EventChances& eventList, const RecruitLogic::GradeChances& gradeList);
    void onClickExit();

  private:
    platform::ui::Text* interviewTitleText = nullptr;
    std::array<platform::ui::Text*, kGrades> interviewText{};  // grades 5 to 1
    platform::ui::Text* recruitTitleText = nullptr;
    std::array<platform::ui::Text*, kGrades> recruitText{};  // grades 5 to 1
    PopupButton infoBtn, exitDim;
    bool onInit = false;
};

}  // namespace game
