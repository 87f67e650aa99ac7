// The dmon dungeon preparation and result popups on their layouts against the local server's dungeon:
// floors drawn (reward, bans, locked guardians, missions, tickets and entries), the entry checks in their
// order, the mission lines, and the result's star animations, reward by type and picture.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/net/CommUi.h"
#include "dmons/DmonDataSet.h"
#include "dmons/DmonDungeonLogic.h"
#include "dmons/DmonDungeonPreparationPopup.h"
#include "dmons/DmonDungeonResultPopup.h"
#include "dmons/DmonIdle.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/widgets/GuardianListSlot.h"
#include "platform/Effects.h"
#include "platform/Engine.h"
#include "platform/ui/Text.h"
#include "player/PlayerDataSet.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "dmons/DmonSample.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using Names = std::vector<std::string>;
using Type = UI::Type;
using testing_support::isShown;
using testing_support::press;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;

// Fixture for both popups. The popups read the static fields of DmonDataSet, so the tests steer
// them by writing those fields and then loading a popup or pressing its buttons. The helpers read
// the result back from the drawn elements, not from the data, so a popup that fails to redraw is
// noticed.
class DmonDungeonPopupsTest : public testing_support::ScreenTest {
  protected:
    // The order matters: the screens and the sample player must exist before the dungeon page is
    // asked for, and settle() must run before player_dmon_dungeon is checked, because the server's
    // answer fills it. English is set because the tests compare whole English sentences. The
    // ASSERT forms end the set-up at the first failure, so no test body runs on half-loaded data.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openScreens());
        Locale::initBaseLocale("English");
        ASSERT_NO_FATAL_FAILURE(testing_support::loadSampleDmonPlayer(server.server().dataDir()));
        DmonDungeonLogic::dmonDungeonPage(nullptr);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(DmonDataSet::player_dmon_dungeon);
    }
    // isRun is static and would otherwise stay true for the next test. gtest runs this even when
    // an ASSERT has ended the test body early.
    void TearDown() override { GameMain::isRun = false; }

    static platform::GameObject* prepView() { return screenView(Type::dmon_dungeon_preparation); }
    static platform::GameObject* resultView() { return screenView(Type::dmon_dungeon_result); }
    // The arguments here are stage first, while getDmonDungeonModel takes difficulty first:
    // openFloor(4) asks for model (1, 4).
    static void openFloor(int stage, int difficulty = 1) {
        UIManager::load(
            Type::dmon_dungeon_preparation,
            DmonDungeonPreparationPopup::makeParam(DmonDataSet::getDmonDungeonModel(difficulty, stage)));
    }
    // The drawn guardians, "+lock" where the lock cover shows.
    static Names drawnParty() {
        // Walks the slots by number, so the names come out in drawing order. Slots without a
        // guardian are skipped and leave no gap: a party of three gives three names, not ten. A
        // null lockObj counts as unlocked.
        Names out;
        for (int i = 1; i <= 10; ++i) {
            auto o = platform::ui::findElement(prepView(), "Popup/Party/Grid/Slot" + std::to_string(i));
            auto* slot = o ? o->getComponent<GuardianListSlot>() : nullptr;
            if (!slot || !slot->guardianInfo) continue;
            out.push_back(slot->guardianInfo->guardian_type +
                          (slot->lockObj && slot->lockObj->activeSelf() ? "+lock" : ""));
        }
        return out;
    }
    // The names come out in the order of this list, whatever the order in the grid, so expected
    // bans must be written in the same order: "patch" before "3star".
    static Names banIcons(platform::GameObject* root, const std::string& grid) {
        Names out;
        for (const char* n : {"patch", "publi", "cheat", "3star", "4star", "5star", "ap", "ad"})
            if (isShown(root, grid + "/" + n)) out.push_back(n);
        return out;
    }
    static std::string aniOf(const std::string& path) {
        auto o = resultView()->find(path);
        auto* a = o ? o->getComponent<platform::Animator>() : nullptr;
        return a ? a->currentState : "<none>";
    }
    // Makes a fresh record on each call, always on difficulty 1, so changing one case's record
    // cannot touch another's.
    static std::shared_ptr<PlayerDmonStage> floorRecord(int stage, int entries, bool m1, bool m2, bool m3) {
        auto r = std::make_shared<PlayerDmonStage>();
        r->difficulty = 1;
        r->stage = stage;
        r->entries_left = entries;
        r->mission1 = m1;
        r->mission2 = m2;
        r->mission3 = m3;
        return r;
    }
    // Counts every start request the server has received so far. The number only grows, so a test
    // with several cases has to compare it with a count taken before its press.
    size_t starts() const { return server.receivedFor("dmon/DmonDungeonStart").size(); }
};

// Opens five floors with the same party of three, so differences in the party column come from the
// floor's bans alone. On floor 3 the "publi" ban locks Fatality and moves it behind Sasquatch; on
// floor 4 the bans lock Sasquatch, which is last already.
TEST_F(DmonDungeonPopupsTest, AFloorShowsItsRewardBansLockedGuardiansLastMissionsTicketsAndEntries) {
    struct Case {
        int stage;
        bool egg;
        std::string count;
        Names bans;
        Names party;
        std::string entries;
        std::string stars;  // mission lines lit (*) or not (-)
    };
    const std::vector<Case> cases = {
        {1, false, "5", {}, {"Mars", "Fatality", "Sasquatch"}, "Entries left 1/1", "***"},
        {2, true, "1", {}, {"Mars", "Fatality", "Sasquatch"}, "Entries left 3/3", "***"},
        {3, false, "15", {"publi"}, {"Mars", "Sasquatch", "Fatality+lock"}, "Entries left 3/3", "*--"},
        {4, true, "1", {"patch", "3star"}, {"Mars", "Fatality", "Sasquatch+lock"}, "Entries left 3/3", "---"},
        {5, false, "25", {}, {"Mars", "Fatality", "Sasquatch"}, "Entries left 0/3", "---"},  // no record yet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        openFloor(c.stage);
        auto* v = prepView();
        EXPECT_EQ(textOf(v, "Popup/Title/Text"), "Floor " + std::to_string(c.stage));
        EXPECT_EQ(isShown(v, "Popup/Reward/Egg"), c.egg);
        // Egg and genome exclude each other, so one flag in the case gives the expectation for
        // both icons.
        EXPECT_EQ(isShown(v, "Popup/Reward/Genome"), !c.egg);
        EXPECT_EQ(textOf(v, "Popup/Reward/Count"), c.count);
        EXPECT_EQ(banIcons(v, "Popup/Party/Ban/Grid"), c.bans);
        EXPECT_EQ(drawnParty(), c.party);
        EXPECT_EQ(textOf(v, "Popup/Entries"), c.entries);
        EXPECT_EQ(textOf(v, "Popup/Btn_enter/Ticket"), "3/5");
        // Folds the three lines into one string, so a failure shows them all at once: floor 3,
        // with only its first mission done, gives "*--".
        std::string stars;
        for (int k = 1; k <= 3; ++k)
            stars += isShown(v, "Popup/Mission/Mission" + std::to_string(k) + "/Star_on") ? '*' : '-';
        EXPECT_EQ(stars, c.stars);
        // Closes the popup so that the next floor is drawn by a new load and not compared with
        // what this one left.
        UIManager::unload(Type::dmon_dungeon_preparation);
    }

    // Twelve in the party: the Patch and three-star guardians go last, and only ten are drawn.
    DmonDataSet::partyGuardianTypeList = {"Sasquatch", "Fatality", "Mars",   "Goblet", "Thorn", "Quill",
                                          "Gale",      "Onyx",     "Pebble", "Ember",  "Frost", "Vale"};
    // The party list has to be replaced before the floor is opened. Floor 4 then draws six allowed
    // guardians first and four locked ones after them, which fills the ten slots; Thorn and Quill
    // are the two that drop out. Within each group the order is not that of the list: Mars comes
    // before Fatality although the list has them the other way round.
    openFloor(4);
    const Names drawn = drawnParty();
    ASSERT_EQ(drawn.size(), 10u);
    EXPECT_EQ(drawn, (Names{"Mars", "Fatality", "Gale", "Frost", "Pebble", "Ember", "Sasquatch+lock",
                            "Onyx+lock", "Vale+lock", "Goblet+lock"}));
}

// Slot 1 holds a guardian, while slot 7 is empty with a party of three, so the editor must open
// from both kinds of slot as well as from the deck button.
TEST_F(DmonDungeonPopupsTest, AGuardianSlotOpensThePartyEditorAndTheCloseButtonsCloseThePopup) {
    for (const char* path :
         {"Popup/Party/Grid/Slot1/ButtonArea", "Popup/Party/Grid/Slot7/ButtonArea", "Popup/Btn_deck"}) {
        SCOPED_TRACE(path);
        openFloor(3);
        ASSERT_TRUE(press(prepView(), path));
        EXPECT_TRUE(screenShown(Type::dmon_dungeon_deck));
        ASSERT_TRUE(settle());
        // Only the editor is unloaded here; the next pass opens the floor again and looks the view
        // up anew.
        UIManager::unload(Type::dmon_dungeon_deck);
    }
    for (const char* path : {"dim", "Popup/close_icon"}) {
        SCOPED_TRACE(path);
        openFloor(3);
        ASSERT_TRUE(press(prepView(), path));
        // No unload follows, because the press itself has to close the popup.
        EXPECT_FALSE(screenShown(Type::dmon_dungeon_preparation));
    }
}

// Builds one and the same line object again for each mission. Each build must therefore overwrite
// everything the last one set: mission 6 comes after a line with text and has to leave it empty.
TEST_F(DmonDungeonPopupsTest, MissionLinesNameTheirValueAndColourByAchievement) {
    openFloor(1);
    auto* line = platform::ui::getElement<DmonMissionSlot>(prepView(), "Popup/Mission/Mission1");
    ASSERT_NE(line, nullptr);
    struct Case {
        int missionId;
        bool clear;
        std::string text;
    };
    const std::vector<Case> cases = {
        {1, true, "Clear within 60 seconds"},
        {2, false, "Clear with 3 or more guardians standing"},
        {8, true, "Clear with at most 3 guardians down"},
        {4, false, "Clear with Hero in the party"},  // the guardian's display name, not its type
        {6, true, ""},                               // "time" is no mission kind: the line stays empty
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missionId);
        auto mission = DmonDataSet::getMissionModel(c.missionId);
        ASSERT_TRUE(mission);
        line->build(DmonMissionSlot::makeParam(c.clear, mission));
        EXPECT_EQ(line->text->text, c.text);
        EXPECT_EQ(line->starOn->activeSelf(), c.clear);
        EXPECT_EQ(line->starOff->activeSelf(), !c.clear);
        // Color takes parts from 0 to 1, so the 8-bit values are divided by 255: 237 becomes about
        // 0.93. The f suffix is needed, since 237 / 255 in whole numbers would be 0.
        const auto colour = c.clear ? platform::ui::Color{237 / 255.f, 236 / 255.f, 172 / 255.f, 1}
                                    : platform::ui::Color{83 / 255.f, 127 / 255.f, 138 / 255.f, 1};
        EXPECT_EQ(line->text->color, colour);
    }
}

// Follows a press on the enter button through its checks. With a ticket, the floor's entries are
// checked and the start is sent without a question. Without one, the day's diamond entries are
// checked first, then the cost question opens, and only after its yes do the floor's entries and
// the player's diamonds count.
TEST_F(DmonDungeonPopupsTest, TheEntryChecksRefuseInOrderAndOnlyThenStartWithATicketOrDiamonds) {
    GameMain::isRun = true;
    struct Case {
        const char* name;
        int tickets, cashEntries, entries, cash;
        bool allBanned;
        std::string alert;         // the alert popup's text, or empty
        bool costQuestion;         // the cost question opens (its yes pressed)
        std::string toast;         // the last toast, or empty
        std::string diamondStart;  // the start's "diamond_start", or empty for no start
    };
    // The price is 100, so 50 diamonds are refused and exactly 100 are enough. The last case has
    // neither diamonds nor diamond entries and still starts, because its ticket pays.
    const std::vector<Case> cases = {
        {"no allowed guardian", 2, 3, 3, 3000, true, "No guardian of the party can enter.", false, "", ""},
        {"tickets, no entries", 2, 3, 0, 3000, false, "", false, "No entries left on this floor.", ""},
        {"no diamond entries", 0, 0, 3, 3000, false, "All 3 diamond entries of today are used.", false, "",
         ""},
        {"entries asked after the question", 0, 2, 0, 3000, false, "", true, "No entries left on this floor.",
         ""},
        {"too few diamonds", 0, 2, 3, 50, false, "", true, "Not enough diamonds.", ""},
        {"diamonds", 0, 2, 3, 100, false, "", true, "", "True"},
        {"a ticket, diamonds not looked at", 1, 0, 3, 0, false, "", false, "", "False"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.allBanned) DmonDataSet::partyGuardianTypeList = {"Sasquatch"};  // Patch, banned on floor 4
        openFloor(4);
        // The values are written after the popup has opened, so the button must read the data at
        // the moment of the press and not what was drawn on loading. The floor's record must
        // already exist, as its pointer is used unchecked.
        auto& dungeon = *DmonDataSet::player_dmon_dungeon;
        dungeon.ticket_count = c.tickets;
        dungeon.cash_count = c.cashEntries;
        DmonDataSet::getPlayerDmonStage(1, 4)->entries_left = c.entries;
        PlayerDataSet::player->cash = c.cash;
        // Requests and toasts pile up over the cases, so both counts are taken just before the
        // press and later compared as differences.
        const size_t before = starts();
        const size_t toastsBefore = testing_support::toastTexts().size();
        ASSERT_TRUE(press(prepView(), "Popup/Btn_enter"));
        EXPECT_EQ(screenShown(Type::alert), !c.alert.empty());
        if (!c.alert.empty()) {
            EXPECT_EQ(textOf(screenView(Type::alert), "PopUp/Text"), c.alert);
        }
        EXPECT_EQ(screenShown(Type::yes_no_cost_popup), c.costQuestion);
        if (c.costQuestion) {
            EXPECT_EQ(textOf(screenView(Type::yes_no_cost_popup), "PopUp/Text"),
                      "No tickets left. Enter with diamonds? (2/3 left)");
            EXPECT_EQ(textOf(screenView(Type::yes_no_cost_popup), "PopUp/charge/content/text_amount"), "100");
            // The yes has to be pressed before the toasts are read, because the refusals for
            // entries and diamonds come only after it.
            ASSERT_TRUE(press(screenView(Type::yes_no_cost_popup), "PopUp/btn/btn_yes"));
        }
        const auto toasts = testing_support::toastTexts();
        // With no toast expected, the number must not have changed; the last text alone could be
        // one from an earlier case. The empty check guards back(), which is undefined on an empty
        // vector.
        if (c.toast.empty())
            EXPECT_EQ(toasts.size(), toastsBefore);
        else
            EXPECT_EQ(toasts.empty() ? "" : toasts.back(), c.toast);
        // Lets the start request reach the server before it is counted; without this, a wrongly
        // sent start could also go unnoticed.
        ASSERT_TRUE(settle());
        EXPECT_EQ(starts(), before + (c.diamondStart.empty() ? 0 : 1));
        if (!c.diamondStart.empty()) {
            // The whole field list is compared, so the floor is checked along with the payment.
            // The flag travels as the text "True" or "False", not as a JSON boolean.
            EXPECT_EQ(
                server.lastFields("dmon/DmonDungeonStart"),
                (server::Fields{{"difficulty", "1"}, {"stage", "4"}, {"diamond_start", c.diamondStart}}));
        }
        UIManager::unload(Type::alert);
        // Puts the party back after the case that replaced it, since the later cases need an
        // allowed guardian to get past the first check. isRun is set again so that each case
        // begins with the same value, whatever the press did to it.
        DmonDataSet::setPartyGuardians(1);
        GameMain::isRun = true;
        UIManager::unload(Type::dmon_dungeon_preparation);
    }
}

// The popup compares the record from before the start with the present one. A mission done in both
// gets "_get", one not done gets the bare name, and one won just now gets a number that counts
// only the new stars. So winning missions 1 and 3 for the first time gives "_1" and "_2", not "_1"
// and "_3". A null earlier record makes all three new.
TEST_F(DmonDungeonPopupsTest, AWinAnimatesTheStarsWonNowInOrderAndALossShowsTheMissionsAsTheyStand) {
    struct Case {
        const char* name;
        std::shared_ptr<PlayerDmonStage> before;
        bool m1, m2, m3;
        bool won;
        Names states;  // the popup's, then lines 1 to 3 of the win part
    };
    const std::vector<Case> cases = {
        {"first win of missions 1 and 3",
         floorRecord(3, 3, false, false, false),
         true,
         false,
         true,
         true,
         {"DmonClearAni", "Text1Ani_1", "Text2Ani", "Text3Ani_2"}},
        {"repeat win of mission 2",
         floorRecord(3, 3, true, true, false),
         true,
         true,
         false,
         true,
         {"DmonClearAni", "Text1Ani_get", "Text2Ani_get", "Text3Ani"}},
        {"no record before the start",
         nullptr,
         true,
         true,
         true,
         true,
         {"DmonClearAni", "Text1Ani_1", "Text2Ani_2", "Text3Ani_3"}},
        {"a loss",
         floorRecord(3, 3, true, false, false),
         true,
         false,
         false,
         false,
         {"DmonFailedAni", "<none>", "<none>", "<none>"}},
    };
    const auto row = DmonDataSet::getDmonDungeonModel(1, 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records must be in place before the load, because the popup draws from them. The
        // present one has one entry fewer, 2 after 3, as after a start.
        DmonDataSet::playerDmonStageBeforeStart = c.before;
        DmonDataSet::player_dmon_stage_dict[1][3] = floorRecord(3, 2, c.m1, c.m2, c.m3);
        UIManager::load(Type::dmon_dungeon_result, DmonDungeonResultPopup::makeParam(c.won, row));
        auto* r = resultView();
        EXPECT_EQ(isShown(r, "Result/Win"), c.won);
        EXPECT_EQ(isShown(r, "Result/Lose"), !c.won);
        EXPECT_EQ(isShown(r, "Btn_next"), c.won);
        Names states = {aniOf("Result")};
        for (int k = 1; k <= 3; ++k)
            states.push_back(c.won ? aniOf("Result/Win/Mission" + std::to_string(k)) : "<none>");
        EXPECT_EQ(states, c.states);
        std::string stars;
        // The win and lose parts have their own mission lines, so the stars are read from the part
        // that is shown. After a loss, an earlier star still counts: the last case gives "*--".
        const std::string part = c.won ? "Result/Win/Mission" : "Result/Lose/Mission";
        for (int k = 1; k <= 3; ++k) stars += isShown(r, part + std::to_string(k) + "/Star_on") ? '*' : '-';
        EXPECT_EQ(stars, std::string(c.m1 ? "*" : "-") + (c.m2 ? "*" : "-") + (c.m3 ? "*" : "-"));
        UIManager::unload(Type::dmon_dungeon_result, true);
        // Resets the animators so that a state such as "Text1Ani_1" cannot carry over and be read
        // in the next case. This goes through r after the unload, so it relies on the view object
        // outliving it.
        for (int k = 1; k <= 3; ++k)
            if (auto o = r->find("Result/Win/Mission" + std::to_string(k)))
                if (auto* a = o->getComponent<platform::Animator>()) a->rebind();
    }
}

// Loads the result popup directly, with no dungeon played, so the reward shown depends on the
// floor's row and the DmonDataSet fields set here. Floors 2 and 4 both give an egg, and
// dungeonWinNewDmon decides whether a number appears beside it.
TEST_F(DmonDungeonPopupsTest, TheWinShowsTheRewardByTypeAndTheFloorsPictureWithoutARewardDmon) {
    struct Case {
        int stage;
        bool newDmon;
        bool genome;
        std::string genomeText;
        bool egg;
        std::string eggText;
    };
    const std::vector<Case> cases = {
        {3, false, true, "15", false, ""},  // genome fragments
        {4, false, false, "", true, "30"},  // an egg of an owned dmon: the duplicate's fragments
        {2, true, false, "", true, ""},     // an egg of a new dmon: no number
        {12, false, false, "", false, ""},  // diamonds: neither
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        DmonDataSet::dungeonWinNewDmon = c.newDmon;
        UIManager::load(Type::dmon_dungeon_result, DmonDungeonResultPopup::makeParam(
                                                       true, DmonDataSet::getDmonDungeonModel(1, c.stage)));
        auto* r = resultView();
        EXPECT_EQ(isShown(r, "Result/Win/Genome"), c.genome);
        if (c.genome) {
            EXPECT_EQ(textOf(r, "Result/Win/Genome/Count"), c.genomeText);
        }
        // For a new dmon the count element is still shown and only its text is empty, so c.egg and
        // not c.eggText decides what is expected here.
        EXPECT_EQ(isShown(r, "Result/Win/EggCount"), c.egg);
        if (c.egg) {
            EXPECT_EQ(textOf(r, "Result/Win/EggCount"), c.eggText);
        }
        UIManager::unload(Type::dmon_dungeon_result, true);
    }

    // An earlier win's dmon, then an end reply naming none: the floor's own picture shows.
    DmonDataSet::dungeonWinRewardDmon = DmonDataSet::getDmon("Goblet");
    const auto row = DmonDataSet::getDmonDungeonModel(1, 3);
    UIManager::load(Type::dmon_dungeon_result, DmonDungeonResultPopup::makeParam(true, row));
    // This pointer is used again after the popup has been unloaded and loaded, so the test relies
    // on the same view being shown again.
    auto* picture = platform::ui::getElement<DmonIdle>(resultView(), "Result/Win/Dmon");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->spriteName(), "GobletDemon-Idle_1");
    UIManager::unload(Type::dmon_dungeon_result, true);
    // An end reply with an empty type must clear the dmon kept from the earlier win. Otherwise the
    // second load of the same floor would show Goblet's picture again instead of the floor's own.
    DmonDungeonLogic::setDmonDungeonEnd(json{{"is_win", true}, {"reward_dmon_type", ""}});
    EXPECT_EQ(DmonDataSet::dungeonWinRewardDmon, nullptr);
    UIManager::load(Type::dmon_dungeon_result, DmonDungeonResultPopup::makeParam(true, row));
    EXPECT_EQ(picture->spriteName(), "MarsDemon-Idle_1");

    // Next floor on the last floor of the difficulty: the toast, the popup stays.
    UIManager::unload(Type::dmon_dungeon_result, true);
    UIManager::load(Type::dmon_dungeon_result,
                    DmonDungeonResultPopup::makeParam(true, DmonDataSet::getDmonDungeonModel(1, 12)));
    ASSERT_TRUE(press(resultView(), "Btn_next"));
    const auto toasts = testing_support::toastTexts();
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), "This is the last floor.");
    EXPECT_TRUE(screenShown(Type::dmon_dungeon_result));
    // Covers the whole test: the popups were loaded directly, so no start was needed, and pressing
    // next on the last floor must not send one.
    EXPECT_EQ(starts(), 0u);
}

}  // namespace
}  // namespace game
