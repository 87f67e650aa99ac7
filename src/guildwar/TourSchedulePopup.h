// The tournament schedule popup: the resource bar, the calendar of the seven rounds and the bracket tab
// (MatchPanel), the tab shown last kept while the popup lives.
//
// layout "ForceFight/UI-PopUp-Schedule" (each logged when missing): PopUP/frame/ResourceBar/<Diamond|
// ForceCoin|FP|Gold>/Text (texts); PopUP/frame/TabMenu/tab/Tab_Schedule and Tab_ListofMatches (toggles, each
// with Label); PopUP/frame/ListofMatches (the bracket panel, a copy of "ForceFight/TourMatchPanel");
// PopUP/frame/Schedule (the calendar); PopUP/close_icon (button).
// The calendar, below Schedule: frame_List/ScrollView/Viewport/Content/day1, day2, day3, each with
// Title/Text (text) and the round rows Round1..Round3 (day 1) or Round1, Round2 (days 2 and 3); text/Text
// (guide). A round row: Time/Text, Info/Text_game, Info/Text_round, Info/Text_delay, Info/Text_realtime.
#pragma once

#include <array>

#include "guildwar/TournyRecords.h"
#include "platform/Engine.h"
#include "platform/ui/Geometry.h"
#include "player/ResourceTexts.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class Text;
class Toggle;
}  // namespace platform::ui

namespace game {

class MatchPanel;

// One round of the calendar.
class TourScheduleRoundSlot : public platform::Component {
  public:
    bool onInit = false;
    platform::ui::Text* textTime = nullptr;
    platform::ui::Text* textGame = nullptr;
    platform::ui::Text* textRound = nullptr;
    platform::ui::Text* textDelay = nullptr;
    platform::ui::Text* textRealtime = nullptr;

    void initUI();
    void initLocale();
    // Time as sent, match and round names, no delay; the live mark from round 4 on.
    void Build(const TourSchedule& schedule);
};

// The calendar: three days, rounds 1 to 3 on day 1, 4 and 5 on day 2, 6 and 7 on day 3.
class SchedulePanel : public platform::Component {
  public:
    static constexpr int kRounds = 7;

    bool onInit = false;
    std::array<platform::ui::Text*, 3> textDay{};
    platform::ui::Text* textGuide = nullptr;
    std::array<TourScheduleRoundSlot*, kRounds> roundSlots{};  // by round from 1, at index round - 1

    void initUI();
    void initLocale();
    void Build() { BuildMain(); }
    // Each entry of the schedule list fills the row of its round (a later entry of a round wins); rows of
    // rounds missing keep what they showed; rounds outside 1 to 7 are skipped.
    void BuildMain();
};

class TourSchedulePopup : public UI {
  public:
    static constexpr int kTabSchedule = 1;
    static constexpr int kTabMatch = 2;

    bool onInit = false;
    int curTab = kTabSchedule;  // kept while the popup lives
    platform::ui::Text* textDiamond = nullptr;
    platform::ui::Text* textForceCoin = nullptr;
    platform::ui::Text* textFp = nullptr;
    platform::ui::Text* textGold = nullptr;
    ResourceTexts resourceTexts;
    std::array<platform::ui::Toggle*, 2> toggleTab{};  // calendar, bracket
    std::array<platform::ui::Text*, 2> textTab{};
    platform::GameObject* objMatch = nullptr;
    platform::GameObject* objSchedule = nullptr;
    MatchPanel* matchPanel = nullptr;
    SchedulePanel* schedulePanel = nullptr;
    platform::ui::Color hilightColor;
    platform::ui::Color noselectColor;

    void build(const UIParam& param) override;
    // Switches the toggle of the kept tab on.
    void afterActivate() override;
    void reload() override {}
    void linkCallback() override { resourceTexts.link(); }
    void unlinkCallback() override { resourceTexts.unlink(); }
    // Closes the popup; handled.
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;

    void initUI();
    void initLocale();
    // Resource bar, tab colours, and the panel of the tab shown built.
    void BuildMain();
    void BuildToggle();
    void onClickTab1(bool isOn);
    void onClickTab2(bool isOn);
    // Another tab: click sound 3 and BuildMain; the tab shown already does nothing.
    void changeMainTab(int n);
    void onClickClose();

  private:
    PopupButton close_;
    std::array<int, 2> toggleListener_{};
};

}  // namespace game
