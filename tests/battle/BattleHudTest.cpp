// The battle HUD and title bar on their real layouts: rows filled from the battle party and re-sorted
// by live damage, death stamps, the damage meter's filter, the timer text, the result hand-over, the
// exit question per mode and the banner the bar opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattlePartyManager.h"
#include "battle/CombatLog.h"
#include "battle/UnitParty.h"
#include "battle/UnitStatInfo.h"
#include "battle/ui/BattleStartAniPopup.h"
#include "battle/ui/BattleTitleUI.h"
#include "battle/ui/BattleUI.h"
#include "battle/ui/GameSpeedUI.h"
#include "battle/units/UnitObject.h"
#include "core/foundation/Updater.h"
#include "platform/AssetCatalog.h"
#include "platform/Engine.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "battle/BattleScreensFixture.h"
#include "GamePaths.h"

using namespace game;
using namespace game::testing_screens;
using Mode = GameMain::GAME_MODE;
using Names = std::vector<std::string>;
using testing_support::press;
using testing_support::textOf;

namespace {

// Fixture that plays the battle's part for the HUD. A test fills the static lists of
// BattlePartyManager, opens the HUD, then makes lane units and hands their damage totals to the
// observers registered in CombatLog; it reads back what the portraits show. The lists have to be
// filled before openHud, because the tests check the rows straight after the load. Win and defeat
// travel the other way, through Updater callbacks into the results vector.
struct BattleHudTest : ScreenCanvasTest {
    // Units keep a pointer to one of these two parties, so both live in the fixture for the whole
    // test.
    UnitParty allies{1, UnitParty::PartySide::LEFT};
    UnitParty enemies{-1, UnitParty::PartySide::RIGHT};
    // Holds the units' game objects. unit() hands out bare UnitObject pointers, which would dangle
    // once their object was released.
    std::vector<std::shared_ptr<platform::GameObject>> unitObjs;
    // One entry per call of the result callback, in call order: true for a win, false for a
    // defeat.
    std::vector<bool> results;

    void SetUp() override {
        ScreenCanvasTest::SetUp();
        allies.setPartyType(UnitParty::PartyType::PLAYER);
        enemies.setPartyType(UnitParty::PartyType::MONSTER);
        // Three known texts. The two time labels differ, so a HUD that took the label of the wrong
        // mode is noticed.
        texts({{"DUNGEON_REMAIN_TIME", "Time left"}, {"PYRAMID_REMAIN_TIME", "Floor time"}, {"DEAD", "Dead"}});
    }

    // Opens the HUD for a mode with a callback that appends to results. The callback captures the
    // fixture, so it must not run after the test ends.
    BattleUI* openHud(Mode mode = Mode::DUNGEON) {
        UIManager::load(UI::Type::battle, BattleUI::makeParam(mode, [this](bool win) { results.push_back(win); }));
        return testing_support::screenAs<BattleUI>(UI::Type::battle);
    }
    // A lane unit of a guardian type on a side.
    UnitObject* unit(const std::string& type, UnitParty& party, bool hero = false) {
        // The component belongs to obj, so obj has to go into unitObjs before the bare pointer is
        // returned.
        auto obj = platform::GameObject::create(type);
        auto* u = obj->addComponent<UnitObject>();
        u->statInfo = std::make_shared<UnitStatInfo>();
        u->statInfo->unit_type = type;
        // The address of the caller's party is stored, which is how one guardian type can stand on
        // either side.
        u->party = &party;
        if (hero) u->unit_kind = UnitObject::UnitKind::hero;
        unitObjs.push_back(obj);
        return u;
    }
    // Raised as the combat log raises it for every damage observer.
    static void report(const UnitObject* u, double total) {
        // Iterates over a copy of the list, so an observer that adds or removes an entry while it
        // runs does not break the loop.
        const auto observers = CombatLog::damage_meter_check_action_list;
        // The number is the unit's running total, not an increment: a report of 100 followed by
        // one of 350 shows 350.
        for (auto& [owner, fn] : observers) fn(u, BigDouble(total));
    }
    // The row's portraits left to right: the guardian shown, or "-" for an empty one.
    static Names order(BattleSlot* row) {
        // Reads the children of the row in sibling order, which is the order on screen. A re-sort
        // therefore shows up here even though the portrait objects stay the same.
        Names out;
        for (auto& child : row->gameObject()->children()) {
            auto* slot = child->getComponent<BattleGuardianSlot>();
            // A child without a portrait component also counts as "-", so the result has one entry
            // per child.
            out.push_back(slot && slot->guardian ? slot->guardian->guardian_type : "-");
        }
        return out;
    }
    // Damage texts left to right. Empty portraits are skipped, so the list can be shorter than
    // that of order(): two guardians in a row of five give two texts.
    static Names damages(BattleSlot* row) {
        Names out;
        for (auto& child : row->gameObject()->children())
            if (auto* slot = child->getComponent<BattleGuardianSlot>(); slot && slot->guardian)
                out.push_back(slot->damageText->text);
        return out;
    }
};

}  // namespace

TEST_F(BattleHudTest, RowsComeFromTheBattlePartyWithTheBarredRowShaded) {
    // Three lists for three rows: pGuardianList fills row 0, aGuardianList row 1 and
    // banGuardianList row 2.
    BattlePartyManager::pGuardianList = guardians({"p1", "p2"});
    BattlePartyManager::aGuardianList = guardians({"a1"}, "A");
    BattlePartyManager::banGuardianList = guardians({"b1"});
    auto* hud = openHud(Mode::PYRAMID);
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(shown(UI::Type::battle));
    // PYRAMID has its own time label; the text comes from PYRAMID_REMAIN_TIME and not from
    // DUNGEON_REMAIN_TIME.
    EXPECT_EQ(textOf(view(UI::Type::battle), "Top/Text_Type"), "Floor time");
    EXPECT_EQ(order(hud->battleSlotArr[0]), (Names{"p1", "p2", "-", "-", "-"}));
    EXPECT_EQ(order(hud->battleSlotArr[1]), (Names{"a1", "-", "-", "-", "-"}));
    EXPECT_EQ(order(hud->battleSlotArr[2]), (Names{"b1", "-", "-", "-", "-"}));
    // A guardian without any damage report shows "0" and not an empty text.
    EXPECT_EQ(damages(hud->battleSlotArr[0]), (Names{"0", "0"}));
    auto* ban = hud->battleSlotArr[2]->battleGuardianSlotArr[0];
    auto* first = hud->battleSlotArr[0]->battleGuardianSlotArr[0];
    // Index 2 is the first portrait that a party of two leaves empty.
    auto* third = hud->battleSlotArr[0]->battleGuardianSlotArr[2];
    // The checks below dereference all of these, so a missing one has to end the test here.
    ASSERT_TRUE(ban && ban->banObj && first && first->banObj && third && third->disableObj);
    EXPECT_TRUE(ban->banObj->activeSelf());
    // The shade depends on the row: a guardian in row 0 has the same kind of object, but switched
    // off.
    EXPECT_FALSE(first->banObj->activeSelf());
    EXPECT_TRUE(third->disableObj->activeSelf());
}

TEST_F(BattleHudTest, ARowOfSevenKeepsItsFiveHighestDealersAndTiesKeepTheirOrder) {
    // Seven guardians for five portraits. Before any damage the first five of the list are shown
    // and g6 and g7 wait outside.
    BattlePartyManager::pGuardianList = guardians({"g1", "g2", "g3", "g4", "g5", "g6", "g7"});
    auto* hud = openHud();
    BattleSlot* row = hud->battleSlotArr[0];
    EXPECT_EQ(order(row), (Names{"g1", "g2", "g3", "g4", "g5"}));

    // The totals fall in party order, so each report leaves the row sorted: after the first one g1
    // leads with 500 and the four others stay tied at 0 in their old order.
    report(unit("g1", allies), 500);
    report(unit("g2", allies), 400);
    report(unit("g3", allies), 300);
    report(unit("g4", allies), 200);
    report(unit("g5", allies), 100);
    EXPECT_EQ(order(row), (Names{"g1", "g2", "g3", "g4", "g5"}));

    // Only equal to the lowest shown: it stays out.
    report(unit("g6", allies), 100);
    EXPECT_EQ(order(row), (Names{"g1", "g2", "g3", "g4", "g5"}));

    // Past it: g6 takes g5's portrait and the row re-sorts.
    auto* g5Portrait = row->slotOf("g5");
    report(unit("g6", allies), 350);
    // g6 with 350 belongs between g2 with 400 and g3 with 300; g5 with 100 was the lowest and is
    // out.
    EXPECT_EQ(order(row), (Names{"g1", "g2", "g6", "g3", "g4"}));
    EXPECT_EQ(row->slotOf("g6"), g5Portrait);
    EXPECT_EQ(row->slotOf("g5"), nullptr);
    EXPECT_EQ(damages(row), (Names{"500", "400", "350", "300", "200"}));

    // From outside the row straight to the top: g4 with 200 is now the lowest and gives way. The
    // text is shortened from a thousand on, so 1500 reads "1.5K".
    report(unit("g7", allies), 1500);
    EXPECT_EQ(order(row), (Names{"g7", "g1", "g2", "g6", "g3"}));
    EXPECT_EQ(damages(row), (Names{"1.5K", "500", "400", "350", "300"}));
}

TEST_F(BattleHudTest, AFallenGuardiansStampPlaysOnceAndShowsStillWhenItReturns) {
    // Six guardians, one more than the row shows, so that g1 can be pushed out and come back.
    BattlePartyManager::pGuardianList = guardians({"g1", "g2", "g3", "g4", "g5", "g6"});
    auto* hud = openHud();
    BattleSlot* row = hud->battleSlotArr[0];
    auto* g1 = unit("g1", allies);
    report(g1, 10);
    // The flag alone tells the HUD nothing; the stamp appears with the next damage report of the
    // dead unit.
    g1->is_dead = true;
    report(g1, 10);
    report(g1, 10);  // dead again: nothing more
    auto* stamp = row->slotOf("g1")->deathAnim;
    EXPECT_TRUE(stamp->gameObject()->activeSelf());
    // The stamp object is active at once, but its animation starts with the next frame, so one
    // frame must run before the state is read.
    platform::FrameLoop::runFrames(1);
    // Two reports arrived after the death, and the animation still started a single time.
    EXPECT_EQ(stamp->playCount, 1);
    EXPECT_EQ(stamp->currentState, "DeathStampAni");
    EXPECT_EQ(textOf(row->slotOf("g1")->gameObject(), "Death/Text"), "Dead");

    // The five others overtake g1, which leaves the row, then it comes back on top; among the five
    // tied behind it the last entered leaves, and the row reads in damage order.
    for (auto* t : {"g2", "g3", "g4", "g5", "g6"}) report(unit(t, allies), 50);
    // g6 enters with 50 against the 10 of g1, the lowest in the row, and takes its portrait.
    EXPECT_EQ(row->slotOf("g1"), nullptr);
    // g1 is still dead. Its 100 beats the 50 that the five others share, which brings it back into
    // a portrait that last showed another guardian.
    report(g1, 100);

    auto* back = row->slotOf("g1");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(order(row), (Names{"g1", "g2", "g3", "g4", "g5"}));
    EXPECT_TRUE(back->deathAnim->gameObject()->activeSelf());
    platform::FrameLoop::runFrames(1);
    // On its return the stamp goes to its still state. Playing DeathStampAni again would look like
    // a second death.
    EXPECT_EQ(back->deathAnim->currentState, "DeathStamp_Black");
}

TEST_F(BattleHudTest, TheHeroEnemiesAndGuardiansOfNoRowNeverReachTheRows) {
    BattlePartyManager::pGuardianList = guardians({"g1"});
    BattlePartyManager::aGuardianList = guardians({"a1"}, "A");
    // "odd" is set up as a guardian but put on none of the party lists; "nobody" further down is
    // not set up at all. Reports for both have to be ignored without an error.
    screenGuardian("odd", "X");
    auto* hud = openHud();
    // Each report that must be ignored has its own total, so a wrong text such as "800" tells
    // which unit got through.
    report(unit("g1", allies, true), 900);  // the hero, of a guardian's type
    report(unit("g1", enemies), 800);       // an enemy of that type
    report(unit("odd", allies), 700);
    report(unit("nobody", allies), 600);
    EXPECT_EQ(damages(hud->battleSlotArr[0]), (Names{"0"}));
    EXPECT_EQ(damages(hud->battleSlotArr[1]), (Names{"0"}));
    // The counterpart to the ignored reports: a listed guardian does reach its row, and the other
    // row stays at 0.
    report(unit("a1", allies), 42);
    EXPECT_EQ(damages(hud->battleSlotArr[1]), (Names{"42"}));
    EXPECT_EQ(damages(hud->battleSlotArr[0]), (Names{"0"}));
}

TEST_F(BattleHudTest, TimerTextDropsTheFractionTheHourAndNegatives) {
    // The value is cut, not rounded: 59.9 gives 00:59. Minutes wrap at the hour: 3725 seconds are
    // 62 minutes and 5 seconds, shown as 02:05. Anything below zero reads 00:00.
    const std::vector<std::pair<double, std::string>> cases = {
        {-5, "00:00"}, {0, "00:00"}, {59.9, "00:59"}, {90, "01:30"}, {3725, "02:05"}};
    for (auto& [seconds, text] : cases) EXPECT_EQ(BattleUI::remainTimeText(seconds), text) << seconds;
}

TEST_F(BattleHudTest, WinAndDefeatReachTheResultCallbackOnlyWhileShown) {
    openHud();
    Updater::runCallback(Updater::CallbackKey::battle_win);
    Updater::runCallback(Updater::CallbackKey::battle_defeat);
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    // The open HUD accounts for exactly one damage observer.
    EXPECT_EQ(CombatLog::damage_meter_check_action_list.size(), 1u);

    UIManager::unload(UI::Type::battle, false);
    // Closing takes the observer off the list again; one left behind would be called for a HUD
    // that is no longer shown.
    EXPECT_TRUE(CombatLog::damage_meter_check_action_list.empty());
    Updater::runCallback(Updater::CallbackKey::battle_win);
    // Still the two results from before: the win raised after closing did not reach the callback.
    EXPECT_EQ(results.size(), 2u);

    // A callback of another type counts as none.
    auto param = BattleUI::newParam();
    (*param)["result_cb"] = 5;
    UIManager::load(UI::Type::battle, param);
    Updater::runCallback(Updater::CallbackKey::battle_win);
    EXPECT_EQ(results.size(), 2u);
}

TEST_F(BattleHudTest, TheBackKeyLeavesTheHudOpen) {
    openHud();
    // The key goes through UIManager, as on a device, and not straight to the screen.
    UIManager::onPressBackButon();
    EXPECT_TRUE(shown(UI::Type::battle));
}

// ---- the title bar

TEST_F(BattleHudTest, TitleBarShowsItsTextsAndOpensTheBannerWithThem) {
    // The banner is not loaded here: the bar opens battle_start_ani itself and passes on its name
    // and stage texts. The back callback may be null.
    UIManager::load(UI::Type::battle_title, BattleTitleUI::makeParam(Mode::DUNGEON, "Fire Cave", "~ Stage 3 ~", nullptr));
    EXPECT_TRUE(shown(UI::Type::battle_title));
    EXPECT_EQ(textOf(view(UI::Type::battle_title), "Bar/Text_Name"), "Fire Cave");
    EXPECT_EQ(textOf(view(UI::Type::battle_title), "Bar/Text_Floor"), "~ Stage 3 ~");
    EXPECT_TRUE(shown(UI::Type::battle_start_ani));
    EXPECT_EQ(textOf(view(UI::Type::battle_start_ani), "Banner/Bar_Bottom/Text_Name"), "Fire Cave");
    EXPECT_EQ(textOf(view(UI::Type::battle_start_ani), "Banner/Bar_Bottom/Text_Stage"), "~ Stage 3 ~");
}

TEST_F(BattleHudTest, TheLimitedDungeonsTitleFromTheServerIsNeverReadAsMarkup) {
    using platform::ui::Text;
    // The same markup under two modes. DUNGEON is the control: its own titles may use markup, so
    // rich text stays on there.
    for (auto [mode, rich] : {std::pair{Mode::LIMITED_DUNGEON, false}, std::pair{Mode::DUNGEON, true}}) {
        SCOPED_TRACE(static_cast<int>(mode));
        UIManager::load(UI::Type::battle_title, BattleTitleUI::makeParam(mode, "<size=500>Sky</size>", "S", nullptr));
        auto* bar = platform::ui::requireElement<Text>(view(UI::Type::battle_title), "Bar/Text_Name");
        auto* banner = platform::ui::requireElement<Text>(view(UI::Type::battle_start_ani), "Banner/Bar_Bottom/Text_Name");
        ASSERT_TRUE(bar && banner);
        EXPECT_EQ(bar->richText, rich);
        EXPECT_EQ(banner->richText, rich);
        // The title is not stripped or escaped. Only the richText flag differs, so with the flag
        // off the tags are displayed as plain characters.
        EXPECT_EQ(bar->text, "<size=500>Sky</size>");
        // Both screens go before the next mode loads, so that neither can pass with the setting of
        // the round before.
        UIManager::unload(UI::Type::battle_start_ani, true);
        UIManager::unload(UI::Type::battle_title, true);
    }
}

TEST_F(BattleHudTest, ExitAsksWithTheTextOfTheModeAndYesRunsTheBackCallback) {
    texts({{"EXIT_DUNGEON", "Leave the dungeon?"},
           {"EXIT_PYRAMID", "Leave the pyramid?"},
           {"EXIT_PVP", "Leave the arena?"},
           {"EXIT_RAID", "Leave the raid?"},
           {"EXIT_DMON_DUNGEON", "Leave the dmon dungeon?"},
           {"EXIT_INVENTION_DUNGEON", "Leave the invention dungeon?"},
           {"LIMITED_DUNGEON_FIGHT_EXIT_DESC", "Give up the fight?"}});
    // One question per mode. STAGE has no text of its own: the popup still opens, with an empty
    // question, and its yes button works like the others.
    const std::vector<std::pair<Mode, std::string>> cases = {
        {Mode::DUNGEON, "Leave the dungeon?"},
        {Mode::PYRAMID, "Leave the pyramid?"},
        {Mode::PVP, "Leave the arena?"},
        {Mode::RAID, "Leave the raid?"},
        {Mode::DMON_DUNGEON, "Leave the dmon dungeon?"},
        {Mode::INVENTION_DUNGEON, "Leave the invention dungeon?"},
        {Mode::LIMITED_DUNGEON, "Give up the fight?"},
        {Mode::STAGE, ""},
    };
    for (auto& [mode, text] : cases) {
        SCOPED_TRACE(static_cast<int>(mode));
        int backs = 0;
        UIManager::load(UI::Type::battle_title, BattleTitleUI::makeParam(mode, "T", "S", [&backs] { ++backs; }));
        // The banner came up together with the bar and is taken away, leaving the bar for the
        // press.
        UIManager::unload(UI::Type::battle_start_ani, true);
        ASSERT_TRUE(press(view(UI::Type::battle_title), "Bar/Btn_Back"));
        ASSERT_TRUE(shown(UI::Type::yes_no_popup));
        EXPECT_EQ(question(), text);
        // Pressing back merely asks; the callback has to wait for the answer.
        EXPECT_EQ(backs, 0);
        ASSERT_TRUE(press(view(UI::Type::yes_no_popup), "PopUp/btn/btn_yes"));
        EXPECT_EQ(backs, 1);
        // Without this, the shown check of the next round could be met by the popup of this one.
        UIManager::unload(UI::Type::yes_no_popup, true);
    }
}

TEST_F(BattleHudTest, TitleBarAnswersTheBackKeyWithTheQuestion) {
    texts({{"EXIT_DUNGEON", "Leave the dungeon?"}});
    // The bar gets no back callback here, because this test stops at the question.
    auto* bar = [&] {
        UIManager::load(UI::Type::battle_title, BattleTitleUI::makeParam(Mode::DUNGEON, "T", "S", nullptr));
        return testing_support::screenAs<BattleTitleUI>(UI::Type::battle_title);
    }();
    // Calls the handler directly to see its return value: true, with the same question that the
    // back button opens.
    EXPECT_TRUE(bar->onBack());
    EXPECT_EQ(question(), "Leave the dungeon?");
}

// Does without the screen fixture and starts UIManager on the real canvas, since the speed widget
// is part of that canvas and not of a screen loaded later.
TEST(BattleTitleSpeedWidgetTest, OpeningTheBarMovesTheSpeedWidgetToItsBattlePlaceAndHidingItBack) {
    platform::RoutineHost host;
    platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
    auto canvas = platform::ui::Layout::instantiate("ui/UI/UICanvas");
    ASSERT_TRUE(canvas);
    // UIManager is given plain pointers to host and canvas, so both locals have to last until the
    // end of the test.
    UIManager::init(&host, canvas.get());
    auto* speed = GameSpeedUI::get();
    ASSERT_TRUE(speed && speed->speedUpRect);
    // Checked before the bar opens, so that the move to the battle place is known to come from the
    // bar.
    EXPECT_FLOAT_EQ(speed->speedUpRect->anchoredPosition.x, GameSpeedUI::BASE_POS_X);
    UIManager::load(UI::Type::battle_title, BattleTitleUI::makeParam(Mode::DUNGEON, "T", "S", nullptr));
    EXPECT_FLOAT_EQ(speed->speedUpRect->anchoredPosition.x, GameSpeedUI::BATTLE_POS_X);
    UIManager::unload(UI::Type::battle_title, false);
    EXPECT_FLOAT_EQ(speed->speedUpRect->anchoredPosition.x, GameSpeedUI::BASE_POS_X);
}

TEST_F(BattleHudTest, TheArenasPortraitShowsGradeStarsThatTheDeathStampHides) {
    BattlePartyManager::pGuardianList = guardians({"g1"});
    auto* hud = openHud();
    // The party has one guardian, so portrait 1 is empty and can be built by hand without
    // disturbing the row's own g1.
    auto* slot = hud->battleSlotArr[0]->battleGuardianSlotArr[1];
    slot->buildPvPBattle(screenGuardian("g2"));
    EXPECT_TRUE(slot->starImage->gameObject()->activeSelf());
    EXPECT_TRUE(slot->deathGradeImage->enabled);
    EXPECT_FALSE(slot->deathAnim->gameObject()->activeSelf());
    // The stars and the stamp exclude each other: buildDeath hides the first and activates the
    // second in the same call.
    slot->buildDeath();
    EXPECT_FALSE(slot->starImage->gameObject()->activeSelf());
    EXPECT_TRUE(slot->deathAnim->gameObject()->activeSelf());
    EXPECT_TRUE(slot->deathAnim->currentState.empty());  // the stamp plays from the next frame
    platform::FrameLoop::runFrames(1);
    EXPECT_EQ(slot->deathAnim->currentState, "DeathStampAni");
    // Emptying has to undo the death as well, or the next guardian in this portrait would start
    // with a stamp.
    slot->buildEmpty();
    EXPECT_EQ(slot->guardian, nullptr);
    EXPECT_TRUE(slot->disableObj->activeSelf());
    EXPECT_FALSE(slot->deathAnim->gameObject()->activeSelf());
}
