// The dmon dungeon screen: one difficulty as a tower of floors, three to a row, under the chosen floor's
// details, tickets, stars, the difficulty selector and the floor search.
//
// layout elements (required): Top/btn_back, Top/btn_tip (buttons); Info/Title, Info/DmonName (texts);
// Info/Dmon (image and button: the floor's dmon); Info/Guard (group) with Text and SD (the matching
// guardian's figure); Info/btn_clear, Info/btn_battle (buttons) and their grey covers Info/btn_clear_grey,
// Info/btn_battle_grey, each with Text; Info/Ticket/Count, Info/Ticket/Time (texts); Info/Star/btn_star
// (button, with Text), Info/Star/Count (text); Info/Search/Input (input field with Placeholder and Text),
// Info/Search/btn_search (button, with Text); Difficulty/Group1 to Group3, each with btn_open and
// btn_closed (buttons, with Text); Scroll (scroll view) with Viewport/Content (grid of the rows);
// tutorial (the tutorial highlight) with Button
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/time/RemainTimer.h"
#include "dmons/DmonDataSet.h"
#include "platform/Routine.h"
#include "platform/Skeleton.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/TutorialHost.h"
#include "shell/ui/UI.h"

namespace game {

class DmonDungeonSlot;
class DmonIdle;

class DmonDungeonUI : public UI, public TutorialHost {
  public:
    static constexpr float ROW_HEIGHT = 249;   // canvas units of one tower row
    static constexpr float SCROLL_BASE = 370;  // the content's drop for the lowest row

    // {"is_tutorial", "dmon_dungeon_model" (a floor row, or none for the player's next floor)}.
    static UIParam makeParam(bool isTutorial, std::shared_ptr<const DmonDungeonModel> ddm);
    // DmonDataSet::player_dmon_dungeon.
    static const std::shared_ptr<PlayerDmonDungeon>& playerDmonDungeon();

    int difficulty = 1;
    int currentStage = 1;
    std::shared_ptr<const DmonDungeonModel> ddm;
    bool isTutorial = false;
    bool isDifficultyGroupOn = false;
    std::string searchStr;
    std::vector<std::shared_ptr<const DmonDungeonModel>> searchModelList;
    int searchIdx = 0;
    std::vector<DmonDungeonSlot*> slotList;  // bottom row first
    std::unique_ptr<RemainTimer> ticketTimer;
    bool onInit = false;

    // Sets the screen up once: parts, texts, listeners, the ticket timer and the tower's rows.
    void init();
    void build(const UIParam& param) override;
    void afterActivate() override;
    void reloadLocale() override;
    void linkCallback() override;
    void unlinkCallback() override;
    void onDestroy() override;
    bool startTutorialRoutine(const std::string& routine, int stepId) override;

    // Fills the rows with the current difficulty's floors, then the visibility pass.
    void buildScroll();
    void buildTicket();
    void buildTicketTime();
    // The countdown ended: the stored tickets are full.
    void refillTicket();
    void buildFloor();
    void buildDifficultyBtn();
    // The content's y for the current floor: -(row x 249) - 370.
    void scrollToFloor();
    // Rows inside the scroll view show their floors, the others none.
    void visibilityPass();
    // Shows a floor of the current difficulty (a tower touch or a search result).
    void chooseFloor(int stage);
    void search(const std::string& text);
    // Whether the floor answers the search text (already lower case without spaces).
    static bool matchSearch(const DmonDungeonModel& floor, const std::string& text);
    void sweep();
    void afterClear();
    platform::Routine DIM12(int scriptId);

    void onClickBack();
    void onClickTip();
    void onClickClear();
    void onClickBattle();
    void onClickStarReward();
    void onClickDifficulty(int d);
    void onClickClosedDifficulty();
    void onClickDmon();
    void onClickSearch();
    void onClickTutorial();
    void onMailRecv();

    // Parts for the tests and the tower.
    platform::ui::ScrollRect* scroll = nullptr;
    platform::GameObject* content = nullptr;
    std::array<platform::GameObject*, 3> difficultyGroups{};

  private:
    // The row of (difficulty, stage); a difficulty without that floor gives its last floor, none without
    // floors. currentStage follows the row.
    void resolveRow(int stage);
    // Makes rows up to count; the new rows stand above the ones made before.
    void makeRows(int count);
    void setContentHeight();
    platform::Routine afterFrameVisibility();
    platform::Routine openExcessPopup(std::string text);

    PopupButton back_, tip_, clear_, battle_, star_, dmon_, search_, tutorial_;
    std::array<PopupButton, 3> openBtns_, closedBtns_;
    std::array<platform::GameObject*, 3> openObjs_{}, closedObjs_{};
    std::array<platform::ui::Text*, 3> openTexts_{}, closedTexts_{};
    platform::ui::Text *titleText_ = nullptr, *dmonNameText_ = nullptr, *guardText_ = nullptr,
                       *clearText_ = nullptr, *clearGreyText_ = nullptr, *battleText_ = nullptr,
                       *battleGreyText_ = nullptr, *ticketCountText_ = nullptr, *ticketTimeText_ = nullptr,
                       *starBtnText_ = nullptr, *starCountText_ = nullptr, *searchGuideText_ = nullptr,
                       *searchBtnText_ = nullptr;
    platform::GameObject *guardObj_ = nullptr, *clearGreyObj_ = nullptr, *battleGreyObj_ = nullptr,
                         *tutorialObj_ = nullptr, *dmonObj_ = nullptr;
    DmonIdle* dmonIdle_ = nullptr;
    platform::SkeletonAnimation* guardianSD_ = nullptr;
    platform::ui::InputField* searchInput_ = nullptr;
    int searchEndEdit_ = 0;
    int scrollMoved_ = 0;
    bool linked_ = false;
};

}  // namespace game
