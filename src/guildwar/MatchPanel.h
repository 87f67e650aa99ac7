// The tournament bracket of one league at a time: four group tabs of 16 places (two halves of eight, a
// winner plate each) and the top-8 tab with its final, drawn from the guilds' result strings; with its
// guild place and tab button rows.
//
// layout "ForceFight/TourMatchPanel" (the schedule popup's "PopUP/frame/ListofMatches" is a copy of it);
// the panel component sits on its root. Elements below the root (each logged when missing):
// group view Tournament with Tournament/text_blank (text) and the halves Tournament/Tournament1 and
// Tournament/Tournament2, each with DeptInfo1..DeptInfo8 (guild places), line_left, line_left2, line_right,
// line_right2 (images) and WinnerName (image) with WinnerName/Text;
// top-8 view Tournament_Roundof8 with the bracket Tournament_Roundof8/Tournament (DeptInfo1..DeptInfo8, the
// four lines and WinnerName as above), the stand-by box Tournament_Roundof8/TournamentBlank with text_blank,
// and Tournament_Roundof8/Tournament_Final with text_blank and the boxes league_Final and league_ChallengeCup,
// each with DeptInfo1, DeptInfo2 (guild places), Text and Text_realtime (texts);
// League/Text (text), League/Btn_prev, League/Btn_next (buttons), ToggleGroup_Team/Toggle1..Toggle5 (tab
// buttons).
// A guild place ("ForceFight/TourMatchGuildSlot"): Text_Name (text), DeptEmblem (object),
// DeptEmblem/Emblem/Sample (image), DeptEmblem/Emblem/Group/Image_Magi, Image_Mecha, DeptNameFrame_Defeat,
// DeptNameFrame_Win (objects).
// A tab button ("ForceFight/TourMatchTabBtn"): Background (button), Background/Checkmark (object), Label
// (text).
#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/Engine.h"
#include "platform/ui/Geometry.h"
#include "shell/ui/PopupButton.h"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace game {

struct TournyGuild;

// One guild place of the bracket.
class MatchGuildSlot : public platform::Component {
  public:
    bool onInit = false;
    platform::ui::Text* textName = nullptr;
    platform::ui::Image* imgEmblem = nullptr;
    platform::GameObject* objMagi = nullptr;
    platform::GameObject* objMecha = nullptr;
    platform::GameObject* objDefeat = nullptr;  // looked up, never switched
    platform::GameObject* objWin = nullptr;
    platform::GameObject* objEmblem = nullptr;

    void initUI();
    // Name (escaped), emblem and legion icon; the win frame hidden, the emblem group shown.
    void Build(const TournyGuild& guild);
    // Name empty, emblem group and win frame hidden.
    void Clear();
    void setWin();
};

// One of the five sub-tab buttons.
class MatchTabBtnSlot : public platform::Component {
  public:
    bool onInit = false;
    platform::GameObject* objCheck = nullptr;
    platform::ui::Text* textLabel = nullptr;
    std::function<void()> callback;

    void initUI();
    void BuildMain(const std::string& name, std::function<void()> onClick);
    // Check mark shown and the tournament select colour; off: hidden and the no-select colour.
    void on();
    void off();
    // Click sound kind 1, then the callback.
    void onClickThis();
    void onDestroy() override;

  private:
    PopupButton btn_;
};

// The bracket tab of the tournament schedule popup; the popup calls initUI once and Build each time its
// bracket tab is built.
class MatchPanel : public platform::Component {
  public:
    static constexpr int kTabCount = 5;  // groups 1 to 4, then the top 8
    static constexpr int kGroupPlaces = 16;

    // Lines of one bracket, in the order line_left, line_left2, line_right, line_right2; the winner plate.
    struct Bracket {
        platform::GameObject* obj = nullptr;
        std::array<MatchGuildSlot*, 8> slots{};
        std::array<platform::ui::Image*, 4> lines{};
        platform::ui::Image* plate = nullptr;
        platform::ui::Text* plateName = nullptr;
    };
    // A final box: its two places, title and live mark.
    struct FinalBox {
        platform::GameObject* obj = nullptr;
        std::array<MatchGuildSlot*, 2> slots{};
        platform::ui::Text* title = nullptr;
        platform::ui::Text* live = nullptr;
    };

    bool onInit = false;
    int curTab = 1;     // 1 to 5; kept while the panel lives
    int curLeague = 1;  // from 1; 1 again at every Build
    int maxLeague = 0;  // entries of the bracket list at the last Build that had some
    platform::ui::Color lineNormalColor;

    std::array<Bracket, 2> groupHalves;  // Tournament1, Tournament2
    Bracket top8;                        // Tournament_Roundof8/Tournament
    FinalBox finalBox;                   // league_Final: hidden by every top-8 build
    FinalBox challengeCup;               // league_ChallengeCup: the final of top_2
    platform::GameObject* objGroupView = nullptr;
    platform::GameObject* objTop8View = nullptr;
    platform::GameObject* objTop8Blank = nullptr;
    platform::ui::Text* textGroupEmpty = nullptr;
    platform::ui::Text* textTop8Empty = nullptr;
    platform::ui::Text* textFinalEmpty = nullptr;
    platform::ui::Text* textLeague = nullptr;
    std::array<MatchTabBtnSlot*, kTabCount> tabs{};

    MatchPanel();

    // Once: binds the layout and the buttons, then initLocale.
    void initUI();
    void initLocale();
    // League 1, maxLeague from the bracket list when it has entries, then BuildMain.
    void Build();
    // League title, tab marks, then the view of curTab.
    void BuildMain();
    // Group tab curTab: places 16 (curTab - 1) to 16 curTab - 1 of the league's "guild" list.
    void BuildMatch64();
    // The top 8 of "top_8" and the final of "top_2".
    void BuildMatch8();

    void onClickTab1() { onClickTab(1); }
    void onClickTab2() { onClickTab(2); }
    void onClickTab3() { onClickTab(3); }
    void onClickTab4() { onClickTab(4); }
    void onClickTab5() { onClickTab(5); }
    void onClickPrev();
    void onClickNext();
    void onDestroy() override;

  private:
    void onClickTab(int tab);
    void resetBracket(Bracket& bracket);
    PopupButton btnPrev_, btnNext_;
};

}  // namespace game
