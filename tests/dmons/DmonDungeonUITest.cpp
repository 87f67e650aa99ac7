// The dmon dungeon screen against the local server, opened from the dmon world: the tower's rows and
// floors, the scroll per floor, the floor details, the difficulty selector, the search, the sweep with its
// refusals, the ticket bar and the two small popups.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "core/time/TickGenerator.h"
#include "core/time/TimeControl.h"
#include "dmons/DmonDataSet.h"
#include "dmons/DmonDungeonPreparationPopup.h"
#include "dmons/DmonDungeonSlot.h"
#include "dmons/DmonDungeonUI.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "dmons/DmonSample.h"
#include "support/HeldClockScreenTest.h"
#include "support/Screens.h"
#include "support/ServerFaults.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using Names = std::vector<std::string>;
using Type = UI::Type;
using server::Fields;
using testing_support::isShown;
using testing_support::press;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;

class DmonDungeonUITest : public testing_support::HeldClockScreenTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openAtNow());
        CommUi::toast = [this](const std::string& text) { alerts.push_back(text); };
        testing_support::loadEnglishTexts();
        const char* dmonNames[] = {"Bigfoot", "Fatal Fang", "Red Star", "Cup", "Spike Ball", "Needle", "Storm", "Stone"};
        for (int i = 0; i < 8; ++i) Locale::codeDict["DMON_NAME_" + std::to_string(i + 1)] = dmonNames[i];
        ASSERT_NO_FATAL_FAILURE(testing_support::loadSampleDmonPlayer(server.server().dataDir()));
        // Guardian names by type; Gale's dmon belongs to Wisp here, so that the matching guardian differs
        // from the dmon type.
        const std::pair<const char*, const char*> allies[] = {
            {"Sasquatch", "Yeti"},    {"Fatality", "Reaper"}, {"Mars", "Warrior"}, {"Goblet", "Chalice"},
            {"Thorn", "Bramble"},     {"Quill", "Porcupine"}, {"Gale", "Wind"},    {"Onyx", "Rock"},
            {"Wisp", "Will o Light"}};
        for (const auto& [type, name] : allies)
            Locale::codeDict["ALLY_NAME_" + std::to_string(GuardianDataSet::guardianIdDict.at(type))] = name;
        auto gale = std::make_shared<DmonModel>(*DmonDataSet::dmon_model_dict.at("Gale"));
        gale->matching_guardian = "Wisp";
        DmonDataSet::dmon_model_dict["Gale"] = gale;
        ASSERT_TRUE(settle());
    }
    void TearDown() override {
        server::setFixedNowSeconds(0);
        platform::Clock::setFixed(0);
    }

    // The dmon world's dungeon button: the page, then the screen after the fade.
    void openFromWorld() {
        UIManager::load(Type::dmon_world);
        ASSERT_TRUE(screenShown(Type::dmon_world));
        ASSERT_TRUE(press(screenView(Type::dmon_world), "Buttons/btn_dungeon"));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(testing_support::runUntil([] { return screenShown(Type::dmon_dungeon); }, 2.0));
        platform::FrameLoop::runFrames(2);
    }
    static DmonDungeonUI* ui() { return testing_support::screenAs<DmonDungeonUI>(Type::dmon_dungeon); }
    static platform::GameObject* view() { return screenView(Type::dmon_dungeon); }
    // The content of a floor in the tower (row from the bottom, place 0 to 2).
    static platform::GameObject* place(int stage) {
        const auto& rows = ui()->slotList;
        const size_t row = static_cast<size_t>(stage - 1) / 3;
        if (row >= rows.size()) return nullptr;
        const char* names[] = {"Left", "Middle", "Right"};
        return rows[row]->gameObject()->find(names[(stage - 1) % 3]).get();
    }
    // What a floor's place shows: "12 lock", "3 sel ***" (lit stars), "-" when hidden.
    static std::string placeState(int stage) {
        auto* p = place(stage);
        if (!p || !p->activeInHierarchy()) return "-";
        std::string s = textOf(p, "Floor");
        if (isShown(p, "Select")) s += " sel";
        if (isShown(p, "Lock")) s += " lock";
        std::string stars;
        for (int i = 1; i <= 3; ++i)
            if (!isShown(p, "Stars/Off" + std::to_string(i))) stars += "*";
        if (!stars.empty()) s += " " + stars;
        return s;
    }
    static void tapFloor(int stage) {
        auto* p = place(stage);
        ASSERT_TRUE(p);
        ASSERT_TRUE(press(p, "Button"));
    }
    static float contentY() {
        return testing_support::ref(platform::ui::rectOf(ui()->content), "rect").anchoredPosition.y;
    }
    // The floor details: title, grey sweep cover, grey battle cover.
    static std::string details() {
        return textOf(view(), "Info/Title") + (isShown(view(), "Info/btn_clear_grey") ? " clear-grey" : "") +
               (isShown(view(), "Info/btn_battle_grey") ? " battle-grey" : "");
    }
    // The difficulty groups shown, in their drawing order: "2" or "1 3 2".
    static std::string groups() {
        std::string s;
        const auto difficulty = platform::ui::findElement(view(), "Difficulty");
        if (!difficulty) return "<no Difficulty>";
        for (auto& c : difficulty->children())
            if (c->activeSelf()) s += (s.empty() ? "" : " ") + c->name().substr(5);
        return s;
    }
    void search(const std::string& text) {
        ASSERT_TRUE(testing_support::typeInto(view(), "Info/Search/Input", text));
    }
    void runSeconds(double seconds) {
        for (double t = 0; t < seconds; t += 0.25) {
            platform::Clock::advance(0.25);
            server::setFixedNowSeconds(static_cast<long long>(platform::Clock::unixNow()));
            platform::FrameLoop::step(0.25);
        }
    }

};

TEST_F(DmonDungeonUITest, TheTowerHasRowsForTheLongestDifficultyAndShowsTheNextFloorOfTheHighestOpenOne) {
    openFromWorld();
    EXPECT_EQ(server.receivedFor("dmon/DmonDungeonPage").size(), 1u);
    // Seven dmons give 7 / 3 + 1 = 3 rows; the twelve floors of a difficulty need 4.
    ASSERT_EQ(ui()->slotList.size(), 4u);
    EXPECT_EQ(ui()->content->children().size(), 4u);
    EXPECT_FLOAT_EQ(testing_support::ref(platform::ui::rectOf(ui()->content), "rect").size().y, 1369.5f);
    EXPECT_TRUE(isShown(ui()->slotList[0]->gameObject(), "BG_First"));
    EXPECT_FALSE(isShown(ui()->slotList[0]->gameObject(), "BG_Repeat"));
    EXPECT_FALSE(isShown(ui()->slotList[1]->gameObject(), "BG_First"));
    EXPECT_EQ(ui()->content->children().back().get(), ui()->slotList[0]->gameObject()) << "the lowest row drawn last";

    // Medium is open: its floor 1 (no stars yet), the battle open, the sweep grey.
    EXPECT_EQ(ui()->difficulty, 2);
    EXPECT_EQ(details(), "Floor 1 clear-grey");
    EXPECT_EQ(textOf(view(), "Info/DmonName"), "Dmon: Fatal Fang");
    EXPECT_TRUE(isShown(view(), "Info/Guard"));
    EXPECT_EQ(textOf(view(), "Info/Guard/Text"), "Matching guardian");
    EXPECT_EQ(textOf(view(), "Info/Star/Count"), "0/36");
    EXPECT_EQ(textOf(view(), "Info/Ticket/Count"), "3/5");
    EXPECT_EQ(textOf(view(), "Info/btn_clear/Text"), "Sweep");
    EXPECT_EQ(textOf(view(), "Info/btn_battle/Text"), "Battle");
    EXPECT_EQ(textOf(view(), "Difficulty/Group2/btn_open/Text"), "Normal");
    EXPECT_EQ(groups(), "2");
    EXPECT_FALSE(isShown(view(), "Difficulty/Group3/btn_open"));
    const auto hardClosed = platform::ui::findElement(view(), "Difficulty/Group3/btn_closed");
    ASSERT_TRUE(hardClosed);
    EXPECT_TRUE(hardClosed->activeSelf()) << "hard is closed";

    // The lowest three rows lie in the view, the fourth above it shows nothing.
    EXPECT_FLOAT_EQ(contentY(), -370.f);
    EXPECT_EQ(placeState(1), "1 sel");
    EXPECT_EQ(placeState(2), "2 lock");
    EXPECT_EQ(placeState(9), "9 lock");
    EXPECT_EQ(placeState(10), "-");
    EXPECT_EQ(placeState(12), "-");
}

TEST_F(DmonDungeonUITest, FloorsAddedAfterTheSetUpGetRowsAboveTheTower) {
    openFromWorld();
    ASSERT_EQ(ui()->slotList.size(), 4u);
    for (int stage = 13; stage <= 16; ++stage) {
        auto floor = std::make_shared<DmonDungeonModel>(*DmonDataSet::getDmonDungeonModel(1, 1));
        floor->stage = stage;
        DmonDataSet::dmon_dungeon_model_dict[1][stage] = floor;
    }
    UIManager::load(Type::dmon_dungeon, DmonDungeonUI::makeParam(false, DmonDataSet::getDmonDungeonModel(1, 16)));
    platform::FrameLoop::runFrames(2);
    ASSERT_EQ(ui()->slotList.size(), 6u);
    const auto& drawn = ui()->content->children();
    ASSERT_EQ(drawn.size(), 6u);
    for (size_t i = 0; i < drawn.size(); ++i)
        EXPECT_EQ(drawn[i].get(), ui()->slotList[5 - i]->gameObject()) << "drawn top down, the highest row first";
    EXPECT_FLOAT_EQ(testing_support::ref(platform::ui::rectOf(ui()->content), "rect").size().y, 1867.5f);
    EXPECT_FLOAT_EQ(contentY(), -1615.f);
    EXPECT_EQ(placeState(16), "16 sel lock");
    EXPECT_EQ(placeState(17), "-");
    EXPECT_EQ(textOf(view(), "Info/Star/Count"), "7/48");
    EXPECT_TRUE(isShown(ui()->slotList[0]->gameObject(), "BG_First"));
    EXPECT_FALSE(isShown(ui()->slotList[5]->gameObject(), "BG_First"));
}

TEST_F(DmonDungeonUITest, AFloorChoiceScrollsToItsRowAndShowsItsStarsLockAndCovers) {
    openFromWorld();
    // Easy: floors 1 and 2 with three stars, 3 with one, 4 open without stars, 5 on locked.
    ASSERT_TRUE(press(view(), "Difficulty/Group2/btn_open"));
    ASSERT_TRUE(press(view(), "Difficulty/Group1/btn_open"));
    EXPECT_EQ(ui()->difficulty, 1);
    EXPECT_EQ(textOf(view(), "Info/Star/Count"), "7/36");
    const struct {
        int stage;
        float y;
        const char* details;
        const char* place;
    } cases[] = {{1, -370.f, "Floor 1", "1 sel ***"},           {3, -370.f, "Floor 3 clear-grey", "3 sel *"},
                 {4, -619.f, "Floor 4 clear-grey", "4 sel"},    {5, -619.f, "Floor 5 clear-grey battle-grey", "5 sel lock"},
                 {7, -868.f, "Floor 7 clear-grey battle-grey", "7 sel lock"},
                 {12, -1117.f, "Floor 12 clear-grey battle-grey", "12 sel lock"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        tapFloor(c.stage);
        EXPECT_FLOAT_EQ(contentY(), c.y);
        EXPECT_EQ(details(), c.details);
        EXPECT_EQ(placeState(c.stage), c.place);
        EXPECT_EQ(ui()->currentStage, c.stage);
    }
    // Floor 12 in view: only the top row shows its floors, until a drag brings the lowest rows back.
    EXPECT_EQ(placeState(1), "-");
    EXPECT_EQ(placeState(9), "-");
    EXPECT_EQ(placeState(10), "10 lock");
    ASSERT_TRUE(ui()->scroll->beginDrag());
    ui()->scroll->drag({0, 747});
    ui()->scroll->endDrag();
    ui()->scroll->stopMovement();
    platform::FrameLoop::runFrames(1);
    EXPECT_FLOAT_EQ(contentY(), -370.f);
    EXPECT_EQ(placeState(1), "1 ***");
    EXPECT_EQ(placeState(10), "-");
    tapFloor(2);
    EXPECT_EQ(placeState(2), "2 sel ***");
    EXPECT_EQ(placeState(1), "1 ***");

    // The floor without a dmon names none and hides the matching guardian; its picture does nothing.
    tapFloor(7);
    tapFloor(12);
    EXPECT_EQ(textOf(view(), "Info/DmonName"), "Dmon: Unknown dmon");
    EXPECT_FALSE(isShown(view(), "Info/Guard"));
    ASSERT_TRUE(press(view(), "Info/Dmon"));
    EXPECT_FALSE(screenShown(Type::dmon_info));
    tapFloor(10);
    ASSERT_TRUE(press(view(), "Info/Dmon"));
    EXPECT_TRUE(screenShown(Type::dmon_info));
}

TEST_F(DmonDungeonUITest, TheSelectorExpandsCollapsesRefusesAClosedDifficultyAndKeepsTheFloor) {
    openFromWorld();
    ASSERT_TRUE(press(view(), "Difficulty/Group2/btn_open"));
    EXPECT_TRUE(ui()->isDifficultyGroupOn);
    EXPECT_EQ(groups(), "3 1 2") << "every group shown, the current one drawn on top";
    ASSERT_TRUE(press(view(), "Difficulty/Group2/btn_open"));
    EXPECT_FALSE(ui()->isDifficultyGroupOn);
    EXPECT_EQ(groups(), "2");

    ASSERT_TRUE(press(view(), "Difficulty/Group2/btn_open"));
    ASSERT_TRUE(press(view(), "Difficulty/Group3/btn_closed"));
    EXPECT_EQ(toasts(), Names{"This difficulty is not open yet."});
    EXPECT_FALSE(ui()->isDifficultyGroupOn);
    EXPECT_EQ(ui()->difficulty, 2);
    EXPECT_EQ(groups(), "2");

    // Easy floor 12, then medium keeps floor 12, locked there (medium is open to floor 1).
    ASSERT_TRUE(press(view(), "Difficulty/Group2/btn_open"));
    ASSERT_TRUE(press(view(), "Difficulty/Group1/btn_open"));
    EXPECT_EQ(groups(), "1");
    tapFloor(7);
    tapFloor(12);
    ASSERT_TRUE(press(view(), "Difficulty/Group1/btn_open"));
    ASSERT_TRUE(press(view(), "Difficulty/Group2/btn_open"));
    EXPECT_EQ(ui()->difficulty, 2);
    EXPECT_EQ(details(), "Floor 12 clear-grey battle-grey");
    EXPECT_EQ(textOf(view(), "Info/DmonName"), "Dmon: Spike Ball") << "medium floor 12 is Thorn";
    EXPECT_EQ(placeState(12), "12 sel lock");
    EXPECT_EQ(textOf(view(), "Info/Star/Count"), "0/36");
}

TEST_F(DmonDungeonUITest, ADifficultyWithoutTheFloorShowsItsLastAndOneWithoutFloorsShowsNothing) {
    // Medium keeps only its first five floors.
    auto& medium = DmonDataSet::dmon_dungeon_model_dict[2];
    OrderedMap<int, std::shared_ptr<const DmonDungeonModel>> five;
    for (int stage = 1; stage <= 5; ++stage) five[stage] = medium[stage];
    medium = five;
    openFromWorld();
    ASSERT_TRUE(press(view(), "Difficulty/Group2/btn_open"));
    ASSERT_TRUE(press(view(), "Difficulty/Group1/btn_open"));
    tapFloor(7);
    tapFloor(12);
    ASSERT_TRUE(press(view(), "Difficulty/Group1/btn_open"));
    ASSERT_TRUE(press(view(), "Difficulty/Group2/btn_open"));
    EXPECT_EQ(ui()->currentStage, 5);
    EXPECT_EQ(details(), "Floor 5 clear-grey battle-grey");
    EXPECT_EQ(textOf(view(), "Info/DmonName"), "Dmon: Needle") << "medium floor 5 is Quill";
    EXPECT_EQ(placeState(5), "5 sel lock");
    EXPECT_EQ(placeState(7), "-") << "no seventh medium floor";
    EXPECT_EQ(textOf(view(), "Info/Star/Count"), "0/15");

    // Hard open but without floors: empty details, both covers, no guardian; the battle does nothing.
    DmonDataSet::dmon_dungeon_model_dict.erase(3);
    DmonDataSet::player_dmon_dungeon->stage_unlocked_hard = 1;
    UIManager::load(Type::dmon_dungeon, DmonDungeonUI::makeParam(false, nullptr));
    EXPECT_EQ(ui()->difficulty, 3);
    EXPECT_FALSE(ui()->ddm);
    EXPECT_EQ(details(), " clear-grey battle-grey");
    EXPECT_EQ(textOf(view(), "Info/DmonName"), "");
    EXPECT_FALSE(isShown(view(), "Info/Guard"));
    EXPECT_FALSE(isShown(view(), "Info/Dmon"));
    EXPECT_EQ(textOf(view(), "Info/Star/Count"), "0/0");
    EXPECT_EQ(placeState(1), "-");
    ASSERT_TRUE(press(view(), "Info/btn_clear"));
    ASSERT_TRUE(press(screenView(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.receivedFor("dmon/DmonDungeonClear").empty());
}

TEST_F(DmonDungeonUITest, TheSearchChoosesTheFirstMatchAndCyclesThroughTheOthers) {
    openFromWorld();
    ASSERT_TRUE(press(view(), "Difficulty/Group2/btn_open"));
    ASSERT_TRUE(press(view(), "Difficulty/Group1/btn_open"));
    tapFloor(4);
    // Each text, then the floors shown by typing it again and again.
    const struct {
        const char* text;
        std::vector<int> floors;
    } cases[] = {
        {"12", {12, 12}},                // the floor number
        {"Mars", {3, 11, 3}},            // the dmon type, any case
        {"sas quatch", {1, 9, 1}},       // spaces are left out
        {"bigfoot", {9, 9}},             // the dmon's name: not on floor 1
        {"spikeball", {5, 5}},           // its name without its space
        {"porcupine", {6, 6}},           // the matching guardian's name (Quill)
        {"wisp", {7, 7}},                // the matching guardian
        {"will o light", {7, 7}},        // its name
        {"yeti", {9, 9}},                // a guardian's name: not on floor 1 either
        {"mars", {3, 11}},               // a new text starts at its first match again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        for (int floor : c.floors) {
            search(c.text);
            EXPECT_EQ(ui()->currentStage, floor);
            EXPECT_EQ(textOf(view(), "Info/Title"), "Floor " + std::to_string(floor));
            EXPECT_EQ(placeState(floor).find(" sel") != std::string::npos, true);
        }
    }
    // No match, or an empty text: the floor stays; the button searches the field's text.
    search("nothing");
    EXPECT_EQ(ui()->currentStage, 11);
    EXPECT_TRUE(ui()->searchModelList.empty());
    search("nothing");
    EXPECT_EQ(ui()->currentStage, 11);
    search("");
    EXPECT_EQ(ui()->currentStage, 11);
    ASSERT_TRUE(testing_support::typeInto(view(), "Info/Search/Input", "12"));
    tapFloor(10);
    ASSERT_TRUE(press(view(), "Info/Search/btn_search"));
    EXPECT_EQ(ui()->currentStage, 12) << "the same text again: its one match";
    EXPECT_FLOAT_EQ(contentY(), -1117.f);

    // A new opening resets the search.
    UIManager::load(Type::dmon_dungeon, DmonDungeonUI::makeParam(false, DmonDataSet::getDmonDungeonModel(1, 2)));
    EXPECT_EQ(ui()->currentStage, 2);
    EXPECT_TRUE(ui()->searchStr.empty());
    EXPECT_TRUE(ui()->searchModelList.empty());
}

TEST_F(DmonDungeonUITest, TheSweepRefusesInOrderAndSweepsWithATicketOrWithDiamonds) {
    openFromWorld();
    ASSERT_TRUE(press(view(), "Difficulty/Group2/btn_open"));
    ASSERT_TRUE(press(view(), "Difficulty/Group1/btn_open"));
    auto sweep = [this] {
        ASSERT_TRUE(press(view(), "Info/btn_clear"));
        ASSERT_TRUE(screenShown(Type::yes_no_popup));
        EXPECT_EQ(textOf(screenView(Type::yes_no_popup), "PopUp/Text"),
                  "Sweep this floor for its rewards?");
        ASSERT_TRUE(press(screenView(Type::yes_no_popup), "PopUp/btn/btn_yes"));
        ASSERT_TRUE(settle());
        platform::FrameLoop::runFrames(2);
    };
    // A failed sweep opens no result and keeps the tickets.
    tapFloor(1);
    for (const auto& fault : testing_support::serverFaults()) {
        SCOPED_TRACE(fault.name);
        fault.set(server, "dmon/DmonDungeonClear");
        ASSERT_NO_FATAL_FAILURE(sweep());
        EXPECT_FALSE(screenShown(Type::clear_result));
        EXPECT_EQ(textOf(view(), "Info/Ticket/Count"), "3/5");
        server.clearReply("dmon/DmonDungeonClear");
    }
    const size_t failed = server.receivedFor("dmon/DmonDungeonClear").size();
    ASSERT_EQ(failed, 3u);

    // A ticket: floor 1's last entry.
    ASSERT_NO_FATAL_FAILURE(sweep());
    EXPECT_EQ(server.lastFields("dmon/DmonDungeonClear"),
              (Fields{{"difficulty", "1"}, {"stage", "1"}, {"diamond_start", "False"}}));
    EXPECT_TRUE(screenShown(Type::clear_result));
    EXPECT_EQ(textOf(view(), "Info/Ticket/Count"), "2/5");
    UIManager::unload(Type::clear_result);

    // No tickets and no diamond entries left either: the entries are refused first.
    // Each sweep reply replaces the stored record.
    auto record = [] { return DmonDataSet::player_dmon_dungeon.get(); };
    record()->ticket_count = 0;
    record()->cash_count = 0;
    ASSERT_NO_FATAL_FAILURE(sweep());
    EXPECT_EQ(toasts(), Names{"No entries left on this floor."});
    EXPECT_FALSE(screenShown(Type::yes_no_popup));

    // A floor with entries: the notice with the daily diamond limit, nothing sent.
    tapFloor(2);
    ASSERT_NO_FATAL_FAILURE(sweep());
    ASSERT_TRUE(screenShown(Type::yes_no_popup));
    EXPECT_EQ(textOf(screenView(Type::yes_no_popup), "PopUp/Text"), "All 3 diamond entries of today are used.");
    ASSERT_TRUE(press(screenView(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    EXPECT_EQ(server.receivedFor("dmon/DmonDungeonClear").size(), failed + 1);

    // Diamond entries left: the cost question; yes sweeps with diamonds.
    record()->cash_count = 2;
    ASSERT_NO_FATAL_FAILURE(sweep());
    ASSERT_TRUE(screenShown(Type::yes_no_cost_popup));
    auto* cost = screenView(Type::yes_no_cost_popup);
    EXPECT_EQ(textOf(cost, "PopUp/Text"), "No tickets left. Enter with diamonds? (2/3 left)");
    EXPECT_NE(testing_support::outline(cost).find("100"), std::string::npos);
    EXPECT_EQ(server.receivedFor("dmon/DmonDungeonClear").size(), failed + 1);
    ASSERT_TRUE(press(cost, "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("dmon/DmonDungeonClear"),
              (Fields{{"difficulty", "1"}, {"stage", "2"}, {"diamond_start", "True"}}));
    EXPECT_TRUE(screenShown(Type::clear_result));
    UIManager::unload(Type::clear_result);

    // A floor without a record: nothing at all, before any other refusal.
    tapFloor(5);
    record()->ticket_count = 0;
    record()->cash_count = 0;
    ASSERT_NO_FATAL_FAILURE(sweep());
    // No new toast: at most the earlier one, which may have timed out meanwhile.
    for (const auto& t : toasts()) EXPECT_EQ(t, "No entries left on this floor.");
    EXPECT_FALSE(screenShown(Type::yes_no_popup));
    EXPECT_EQ(server.receivedFor("dmon/DmonDungeonClear").size(), failed + 2);
}

TEST_F(DmonDungeonUITest, TheTicketBarCountsDownRefillsAndRedrawsOnMail) {
    openFromWorld();
    DmonDataSet::player_dmon_dungeon->refresh_at = now + 3;
    UIManager::load(Type::dmon_dungeon, DmonDungeonUI::makeParam(false, nullptr));
    EXPECT_EQ(textOf(view(), "Info/Ticket/Time"), "(00:00:03)");
    // The second's tick comes at a frame of its own: after 1.5 seconds 2 or 1 seconds show as left.
    runSeconds(1.5);
    const std::string ticked = textOf(view(), "Info/Ticket/Time");
    EXPECT_TRUE(ticked == "(00:00:02)" || ticked == "(00:00:01)") << ticked;
    runSeconds(3);
    EXPECT_EQ(textOf(view(), "Info/Ticket/Count"), "5/5");
    EXPECT_EQ(textOf(view(), "Info/Ticket/Time"), "MAX");
    EXPECT_EQ(DmonDataSet::player_dmon_dungeon->ticket_count, 5);

    // Mail brings a change of the stored tickets: the bar redraws while the screen is shown.
    DmonDataSet::player_dmon_dungeon->ticket_count = 4;
    DmonDataSet::player_dmon_dungeon->refresh_at = now + 3600;
    Updater::runParamCallback(Updater::CallbackKey::mail_recv, nullptr);
    EXPECT_EQ(textOf(view(), "Info/Ticket/Count"), "4/5");
    EXPECT_NE(textOf(view(), "Info/Ticket/Time"), "MAX");
    UIManager::load(Type::dmon_world);
    DmonDataSet::player_dmon_dungeon->ticket_count = 1;
    Updater::runParamCallback(Updater::CallbackKey::mail_recv, nullptr);
    EXPECT_EQ(textOf(view(), "Info/Ticket/Count"), "4/5") << "a hidden screen does not listen";
}

TEST_F(DmonDungeonUITest, TheButtonsOpenTheirScreensAndThePopupsClose) {
    openFromWorld();
    ASSERT_TRUE(press(view(), "Top/btn_tip"));
    ASSERT_TRUE(screenShown(Type::dmon_dungeon_tooltip));
    auto* tip = screenView(Type::dmon_dungeon_tooltip);
    EXPECT_EQ(textOf(tip, "Popup/Title"), "Dmon dungeon");
    EXPECT_EQ(textOf(tip, "Popup/Text").substr(0, 20), "Beat a floor's monst");
    ASSERT_TRUE(press(tip, "dim"));
    EXPECT_FALSE(screenShown(Type::dmon_dungeon_tooltip));
    EXPECT_TRUE(screenShown(Type::dmon_dungeon));

    UIManager::load(Type::dmon_dungeon_icon_info);
    auto* legend = screenView(Type::dmon_dungeon_icon_info);
    ASSERT_TRUE(screenShown(Type::dmon_dungeon_icon_info));
    EXPECT_EQ(textOf(legend, "Popup/Title"), "Entry limits");
    const std::pair<const char*, const char*> icons[] = {{"Patch", "Patch guardians cannot enter"},
                                                         {"Cheat", "Cheat guardians cannot enter"},
                                                         {"Star4", "Four-star guardians cannot enter"},
                                                         {"LimitA", "Ability-power attackers cannot enter"},
                                                         {"LimitP", "Physical attackers cannot enter"}};
    for (const auto& [icon, text] : icons) EXPECT_EQ(textOf(legend, std::string("Popup/Icons/") + icon + "/Text"), text);
    ASSERT_TRUE(press(legend, "dim"));
    EXPECT_FALSE(screenShown(Type::dmon_dungeon_icon_info));

    // The star rewards after their page, on the shown difficulty.
    ASSERT_TRUE(press(view(), "Info/Star/btn_star"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("dmon/DmonQuestPage").size(), 1u);
    ASSERT_TRUE(screenShown(Type::dmon_dungeon_star_reward));
    EXPECT_EQ(textOf(screenView(Type::dmon_dungeon_star_reward), "Popup/Star/Text"), "Stars 0/36");
    UIManager::unload(Type::dmon_dungeon_star_reward);

    // The battle of a floor without a record does nothing.
    ASSERT_TRUE(press(view(), "Difficulty/Group2/btn_open"));
    ASSERT_TRUE(press(view(), "Difficulty/Group1/btn_open"));
    tapFloor(6);
    ASSERT_TRUE(press(view(), "Info/btn_battle"));
    EXPECT_FALSE(screenShown(Type::dmon_dungeon_preparation));
    // An open floor's battle opens its preparation.
    tapFloor(4);
    ASSERT_TRUE(press(view(), "Info/btn_battle"));
    ASSERT_TRUE(screenShown(Type::dmon_dungeon_preparation));
    auto* preparation = testing_support::screenAs<DmonDungeonPreparationPopup>(Type::dmon_dungeon_preparation);
    ASSERT_TRUE(preparation && preparation->ddm);
    EXPECT_EQ(preparation->ddm->difficulty, 1);
    EXPECT_EQ(preparation->ddm->stage, 4);
    UIManager::unload(Type::dmon_dungeon_preparation);

    // The tutorial step lifts the highlight; its touch goes back and moves the tutorial on.
    int messages = 0;
    Updater::addCallbackNoParam(Updater::CallbackKey::tutorial_message, this, "message", [&] { ++messages; });
    ASSERT_TRUE(UIManager::getUI(Type::tutorial));
    const auto highlight = platform::ui::findElement(view(), "tutorial");
    ASSERT_TRUE(highlight);
    EXPECT_FALSE(highlight->activeSelf());
    EXPECT_FALSE(ui()->startTutorialRoutine("DIM10", 1409));
    ASSERT_TRUE(ui()->startTutorialRoutine("DIM12", 1409));
    EXPECT_FALSE(highlight->activeSelf()) << "after one frame";
    platform::FrameLoop::runFrames(2);
    EXPECT_TRUE(highlight->activeSelf());
    ui()->onClickTutorial();  // the highlight's button, lifted onto the tutorial overlay
    EXPECT_FALSE(highlight->activeSelf());
    EXPECT_EQ(messages, 1);
    EXPECT_TRUE(screenShown(Type::dmon_world));

    // A tutorial opening moves the tutorial on once shown; a language change redraws the floor's texts.
    UIManager::load(Type::dmon_dungeon, DmonDungeonUI::makeParam(true, DmonDataSet::getDmonDungeonModel(1, 3)));
    platform::FrameLoop::runFrames(2);
    EXPECT_EQ(messages, 2);
    Locale::codeDict["FLOOR"] = "Etage {0}";
    Locale::codeDict["DMON_TYPE_GUARD"] = "Gardien";
    ui()->reloadLocale();
    EXPECT_EQ(textOf(view(), "Info/Title"), "Etage 3");
    EXPECT_EQ(textOf(view(), "Info/Guard/Text"), "Gardien");
    Updater::removeCallbackNoParam(Updater::CallbackKey::tutorial_message, this, "message");

    // Back goes to the dmon world.
    UIManager::load(Type::dmon_dungeon, DmonDungeonUI::makeParam(false, nullptr));
    ASSERT_TRUE(press(view(), "Top/btn_back"));
    EXPECT_TRUE(screenShown(Type::dmon_world));
}

}  // namespace
}  // namespace game
