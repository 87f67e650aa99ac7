// The recruit chance popup: an overall tab (chances per grade without and with a featured event, and of
// featured and other guardians by the number featured) and a guardian tab (one row per guardian), as the
// server sent them. It always opens on the overall tab; the back key closes it alone.
//
// layout elements (required): PopUp/Title, PopUp/Tab/Overall/Text, PopUp/Tab/Guardian/Text (texts),
// PopUp/Tab/Overall, PopUp/Tab/Guardian (toggles of one group), PopUp/close_icon (button);
// PopUp/Overall (panel): Upper/Bar/Grade, Upper/Bar/Normal, Upper/Bar/Event, Upper/Row1 .. Row5 with
// Grade, Normal, Event, Below/Title, Below/Desc, Below/Bar/Count, Below/Bar/Normal, Below/Bar/Event,
// Below/Row1 .. Row3 with Count, Normal, Event (texts); PopUp/Guardian (panel): Title, Desc, Bar/Name,
// Bar/Chance (texts), Scroll (scroll view with Viewport/Content)
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "recruit/RecruitLogic.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class Layout;
class ScrollRect;
class Text;
class Toggle;
}  // namespace platform::ui

namespace game {

class RecruitChanceSlot;

class RecruitChanceUI : public UI {
  public:
    static constexpr int kGrades = 5;
    static constexpr int kEventCounts = 3;

    // Keys "guardian_list", "event_list" and "grade_list".
    static UIParam makeParam(const RecruitLogic::GuardianChances& guardianList,
                             const RecruitLogic::EventChances& eventList, const RecruitLogic::GradeChances& gradeList);

    void build(const UIParam& param) override;
    void afterActivate() override { buildTab(); }
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;

    void init();
    void initLocale();
    void clear();
    void buildOverall(const RecruitLogic::GradeChances* gradeList, const RecruitLogic::EventChances* eventList);
    void buildGuardian(const RecruitLogic::GuardianChances* guardianList);
    void initSlot();
    void buildTab();
    void onOverallValueChanged(bool selected);
    void onGuardianValueChanged(bool selected);
    void onClickExit() { exitUI(); }
    void exitUI();

    int curTab = 1;  // 1 overall, 2 guardian
    std::map<std::string, RecruitChanceSlot*> curSlotDict;

  private:
    platform::ui::Text *titleText = nullptr, *overallTabText = nullptr, *guardianTabText = nullptr;
    platform::ui::Text *overallUpperBarGradeText = nullptr, *overallUpperBarNormalText = nullptr,
                       *overallUpperBarEventText = nullptr;
    std::array<platform::ui::Text*, kGrades> overallUpprGradeText{};
    platform::ui::Text *overallBelowTitleText = nullptr, *overallBelowDescText = nullptr,
                       *overallBelowBarCountText = nullptr, *overallBelowBarNormalText = nullptr,
                       *overallBelowBarEventText = nullptr;
    std::array<platform::ui::Text*, kEventCounts> overallBelowCountText{};
    platform::ui::Text *guardianTitleText = nullptr, *guardianDescText = nullptr, *guardianNameText = nullptr,
                       *guardianChanceText = nullptr;
    platform::ui::Toggle *overallToggle = nullptr, *guardianToggle = nullptr;
    platform::GameObject* overallObj = nullptr;
    std::array<platform::ui::Text*, kGrades> overallUpperNormalChanceText{}, overallUpperEventChanceText{};
    std::array<platform::ui::Text*, kEventCounts> overallBelowNormalChanceText{}, overallBelowEventChanceText{};
    platform::GameObject* guardianObj = nullptr;
    platform::ui::ScrollRect* screctScroll = nullptr;
    platform::GameObject* trContent = nullptr;
    PopupButton exitBtn;
    std::shared_ptr<const platform::ui::Layout> slotTemplate;
    bool onInit = false;
    bool isBuild = false;
    int overallListener = 0, guardianListener = 0;
};

}  // namespace game
