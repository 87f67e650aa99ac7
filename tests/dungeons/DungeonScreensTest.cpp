// The dungeon screens on the test canvas against the local server: the floor list's rows, opening rule
// and entry and sweep popups, and the main screen's cards, refusals, lines and ad button.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameServer.h"
#include "core/config/Setting.h"
#include "dungeons/DungeonDataSet.h"
#include "dungeons/DungeonFloorSlot.h"
#include "dungeons/DungeonFloorUI.h"
#include "dungeons/DungeonMainUI.h"
#include "dungeons/FloorUI.h"
#include "guardians/data/GuardianDataSet.h"
#include "market/CashDataSet.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "core/time/TimeControl.h"
#include "stats/StatManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;
using Names = std::vector<std::string>;
using Type = UI::Type;
using testing_support::isShown;
using testing_support::press;
using testing_support::textOf;

// Opens the dungeon screens on a test canvas, presses their buttons and reads back the texts and
// visible nodes. The fixture loads the sample player and the tables, then a test changes the
// record, opens a screen and looks up a row or card by its floor or dungeon. Values that a screen
// shows on opening must be set before it is loaded. Presses that should be refused are checked
// twice, by the popup or toast they raise and by the server's log staying free of the request. The
// opening rule of the floor list is tested apart, as a plain function without a canvas.
json dungeonScreensData(const std::string& path) {
    const auto text = server::readFile(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    return text ? json::parse(*text) : json();
}

// ---- the opening rule, without a screen

TEST(FloorOpeningRuleTest, TheListOpensAtTheLastClearedFloorOrAtItsEnd) {
    // The expected index is progress minus 1, kept between 0 and floors minus rows plus 1. With 30
    // floors and 6 rows the upper limit is 25: progress 10 gives 9, while 28 would give 27 and is
    // cut to 25. With 3 floors and 8 rows the limit falls below 0, so the index is 0 and the list
    // still counts as being at its end.
    const struct {
        int floors, progress, rows, first;
        bool last;
    } cases[] = {
        {30, 28, 6, 25, true},   // first would be 27, last is 25
        {30, 0, 6, 0, false},    // nothing cleared: floor 1 first
        {30, 1, 6, 0, false},    // floor 1 first, floor 2 under it
        {30, 10, 6, 9, false},
        {30, 30, 6, 25, true},
        {3, 2, 8, 0, true},      // fewer floors than rows: index 0
        {0, 0, 8, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.floors) + " " + std::to_string(c.progress));
        // Filled in by the call. It starts at false for each case, so a true result must have been
        // set by that case and not left by the one before.
        bool lastScroll = false;
        EXPECT_EQ(FloorUI::openIndex(c.floors, c.progress, c.rows, lastScroll), c.first);
        EXPECT_EQ(lastScroll, c.last);
    }
}

// Keeps the loading and lookup that the screen tests share. The lookups return null when nothing
// matches, and the tests change the static record directly to reach the state they need.
class DungeonScreensTest : public testing_support::ScreenTest {
  protected:
    // The base fixture goes first, as it provides the canvas and server used here. The sample
    // record is loaded afresh, so a test may change or erase entries without harm to the next.
    void SetUp() override {
        ScreenTest::SetUp();
        // Fixed so that grouped numbers in the texts do not depend on the machine's locale.
        Setting::cultureInfo.groupSeparator = ',';
        const json game = dungeonScreensData("auth/Login.json")["login_data"]["game_data"];
        PlayerDataSet::setPlayer(game["player"]);
        GuardianDataSet::setGuardianData(game["guardian_data"], false);
        // The content locks of the player tables: the advanced dungeon opens after a rebirth.
        ASSERT_TRUE(PlayerDataSet::initModel(dungeonScreensData("model/tables/player.json")));
        ASSERT_TRUE(DungeonDataSet::initModel(dungeonScreensData("model/tables/dungeon.json")));
        ASSERT_TRUE(CashDataSet::initModel(dungeonScreensData("model/tables/cash.json")));
        // Set after the dungeon tables, so that the record meets settings that are already loaded.
        DungeonDataSet::setDungeonData(game["dungeon_data"]);
        // Short texts with the placeholders kept. A test can then check the values filled in, such
        // as "Pay? 3/5 left", without depending on the real translations.
        texts({{"DUNGEON_NAME_1", "Hungry Bird"}, {"DUNGEON_NAME_2", "Fighters Fury"},
               {"DUNGEON_NAME_3", "Game Room"}, {"DUNGEON_NAME_4", "Dragon Guest"},
               {"DUNGEON_NAME_5", "Last Fantasy"}, {"DUNGEON_NAME_6", "Cracked History"},
               {"DAY_OF_WEEK_1", "Sunday"}, {"DAY_OF_WEEK_2", "Monday"}, {"DAY_OF_WEEK_3", "Tuesday"},
               {"DAY_OF_WEEK_4", "Wednesday"}, {"DAY_OF_WEEK_5", "Thursday"}, {"DAY_OF_WEEK_6", "Friday"},
               {"DAY_OF_WEEK_7", "Saturday"}, {"UNIT_GROUP_1", "Patch"}, {"UNIT_GROUP_2", "Publi"},
               {"UNIT_GROUP_3", "Cheat"}, {"DUNGEON_LEVEL", "Lv.{0}"}, {"MAX_ENG", "MAX"},
               {"MAXLEVEL_ENG", "MAX LEVEL"}, {"TODAY_IS", "Today: {0}"},
               {"CANNOT_ENTRY_DUNGEON_REASON_DAY_OF_WEEK", "Open on {0}"},
               {"CANNOT_ENTRY_DUNGEON_REASON_NO_IN_PARTY", "{0} needs {1} or {2}"},
               {"CANNOT_ENTRY_DUNGEON_REASON_EXCESS_DIA_BUY_COUNT", "All {0} paid entries used"},
               {"DIALOG_NOT_ENOUGH_DUNGEON_TICKET", "Pay? {0}/{1} left"}, {"NOT_ENOUGH_DIAMOND_2", "No diamonds"},
               {"DUNGEON_CLEAR_INFO", "Sweep?"}, {"TICKET_COUNT", "{0} tickets"}, {"DUNGEON_MAKING_FREE_GACHA", "Free {0}/{1}"}});
    }
    // Adds or replaces single entries and leaves the rest of the static dictionary as it is.
    static void texts(const std::vector<std::pair<const char*, const char*>>& entries) {
        for (const auto& [key, text] : entries) Locale::codeDict[key] = text;
    }
    static void endStats(double material, double resource) {
        // The two dungeon bonuses go into the first record and the other three are left empty.
        // Replacing the whole set keeps stats from elsewhere out of the reward shown.
        auto sd = std::make_shared<StatData>();
        sd->none_stat_enum_dict.set(Stat::inc_dungeon_material, BigDouble(material));
        sd->none_stat_enum_dict.set(Stat::inc_dungeon_resource, BigDouble(resource));
        StatManager::end_sd = sd;
        StatManager::end_guar_sd = std::make_shared<StatData>();
        StatManager::end_invention_sd = std::make_shared<StatData>();
        StatManager::end_dmon_sd = std::make_shared<StatData>();
    }
    PlayerDungeon& pd() { return *DungeonDataSet::player_dungeon; }

    DungeonFloorUI* openFloors(const std::string& dungeon) {
        UIManager::load(Type::dungeon_floorlist, DungeonFloorUI::makeParam(DungeonDataSet::getDungeonSetting(dungeon)));
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns a pointer. A failure here is recorded and the test goes on, so
        // callers check the pointer where it matters.
        EXPECT_TRUE(settle());
        return testing_support::screenAs<DungeonFloorUI>(Type::dungeon_floorlist);
    }
    static DungeonFloorSlot* row(DungeonFloorUI* list, int stage) {
        // Looks through the slots the scroll view holds and matches by stage, since a slot's
        // position says nothing about its floor. Slots of another type or without a stage are
        // skipped. A floor that no slot shows gives null, which is why the tests pick floors near
        // the opening position.
        for (auto* s : list->scrollRect->getISlotList())
            if (auto* r = dynamic_cast<DungeonFloorSlot*>(s); r && r->dungeonStage && r->dungeonStage->stage == stage)
                return r;
        return nullptr;
    }
    // The row's buttons shown: "enter", "clear", "again", "lock".
    static Names state(DungeonFloorSlot* r) {
        // Names come out in the fixed order of parts, whatever the layout. Expected lists must
        // follow it: "clear" before "again".
        Names out;
        const std::pair<const char*, const char*> parts[] = {
            {"FloorList/Btn_Enter", "enter"}, {"FloorList/Btn_Clear", "clear"},
            {"FloorList/Btn_Enter_Clear", "again"}, {"FloorList/Btn_Lock", "lock"}};
        for (const auto& [path, name] : parts)
            if (isShown(r->gameObject(), path)) out.push_back(name);
        return out;
    }
    static std::string popupText(Type t) {
        // A popup that is not open gives an empty text instead of a failed lookup, so the
        // comparison fails with a readable message.
        return testing_support::screenShown(t) ? textOf(testing_support::screenView(t), "PopUp/Text") : "";
    }
    DungeonMainUI* openMain(int today) {
        // Set before loading, because the cards are ordered and dimmed by it when the screen
        // opens. It replaces the server's weekday, so the result does not depend on the day the
        // test runs.
        DungeonDataSet::today = today;
        UIManager::load(Type::dungeon_main);
        EXPECT_TRUE(settle());
        return testing_support::screenAs<DungeonMainUI>(Type::dungeon_main);
    }
    static Names cardTitles(DungeonMainUI* main) {
        Names out;
        // Titles in card order, from the first slot to the last.
        for (auto* card : main->dungeonSlotArr) out.push_back(card->titleText->text);
        return out;
    }
    static DungeonSlot* card(DungeonMainUI* main, const std::string& dungeon) {
        // Searches by the dungeon's name because the cards change places with the weekday. Cards
        // without a setting are passed over, and null means that no card shows the dungeon.
        for (auto* c : main->dungeonSlotArr)
            if (c->dungeonSetting && c->dungeonSetting->dungeon_name == dungeon) return c;
        return nullptr;
    }
};

TEST_F(DungeonScreensTest, TheFloorListShowsEachFloorByTheStateRuleWithItsTitleRewardAndImmunity) {
    // Set before the list opens, as the rows work out their rewards from these stats.
    endStats(0.5, 0.25);
    auto* list = openFloors("HungryBird");  // best stage 5
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentFloor, 5);
    // The three states around a best stage of 5: a cleared floor can be swept or played again, the
    // next one can be entered, and the one after that is locked.
    const struct {
        int stage;
        Names shown;
    } cases[] = {{5, {"clear", "again"}}, {6, {"enter"}}, {7, {"lock"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        auto* r = row(list, c.stage);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(state(r), c.shown);
    }
    auto* five = row(list, 5)->gameObject();
    EXPECT_EQ(textOf(five, "FloorList/DungeonInfo/Text_Title"), "Hungry Bird <color='#FFFFFF'>5</color>");
    // 500 feathers times (0.5 + 0.25 + 1).
    EXPECT_EQ(textOf(five, "FloorList/DungeonInfo/Rewards/Text"), "875");
    // Stage 5's boss resists physical attacks: the attack-damage icon.
    EXPECT_TRUE(isShown(five, "FloorList/Frame_Immune"));
    EXPECT_TRUE(isShown(five, "FloorList/Frame_Immune/Icon/Icon_ad"));
    // The second icon is checked as hidden, so that a row showing both types at once would fail.
    EXPECT_FALSE(isShown(five, "FloorList/Frame_Immune/Icon/Icon_ap"));
    EXPECT_EQ(textOf(five, "FloorList/Frame_Immune/Text_per"), "15%");
    // A floor without an immunity must hide the whole frame. This also catches a frame left over
    // from another floor.
    EXPECT_FALSE(isShown(row(list, 6)->gameObject(), "FloorList/Frame_Immune")) << "no immune type";
    EXPECT_FALSE(isShown(five, "FloorList/InventionInfo"));

    auto* root = list->gameObject();
    EXPECT_EQ(textOf(root, "Floorlist/Top/Dungeon_Level/Text_upper"), "Lv.3");
    EXPECT_EQ(textOf(root, "Floorlist/Top/Dungeon_Level/Text_below"), "350 / 600");
    EXPECT_EQ(textOf(root, "Floorlist/Top/Dungeon_Ticket/Text_upper"), "8 / 10");
    EXPECT_FALSE(isShown(root, "Floorlist/Top/Basement_Ticket"));

    // The advanced dungeon shows its bare reward, whatever the stats.
    list = openFloors("CrackedHistory");
    EXPECT_EQ(textOf(row(list, 1)->gameObject(), "FloorList/DungeonInfo/Rewards/Text"), "200");
    // The best stage is 0 here, so floor 1 is the next one and offers entry without a sweep.
    EXPECT_EQ(state(row(list, 1)), (Names{"enter"}));
}

TEST_F(DungeonScreensTest, ALongListOpensAtItsEndAndTicketsAtTheCapShowMax) {
    // One floor short of the end: 29 of 30 cleared would put index 28 first, which leaves too few
    // floors below to fill the view.
    pd().dragon_guest_stage = 29;
    // Above the cap of 10 on purpose. The count must be shown as it is, not cut to the cap, and
    // the line below it turns to MAX.
    pd().ticket_count = 12;
    // The highest level, where the experience line gives way to the text for the maximum.
    pd().level = 30;
    auto* list = openFloors("DragonGuest");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isLastScroll);
    EXPECT_EQ(list->scrollRect->windowEnd(), 30) << "the last floor in view";
    auto* root = list->gameObject();
    EXPECT_EQ(textOf(root, "Floorlist/Top/Dungeon_Ticket/Text_upper"), "12 / 10");
    EXPECT_EQ(textOf(root, "Floorlist/Top/Dungeon_Ticket/Text_below"), "MAX");
    EXPECT_EQ(textOf(root, "Floorlist/Top/Dungeon_Level/Text_below"), "MAX LEVEL");
}

TEST_F(DungeonScreensTest, ShortTicketsOfferAPaidEntryWhileOneIsLeftAndRefuseAfter) {
    // No tickets at all, so pressing enter has to take the path to a paid entry.
    pd().ticket_count = 0;
    auto* list = openFloors("HungryBird");
    ASSERT_TRUE(press(row(list, 6)->gameObject(), "FloorList/Btn_Enter"));
    ASSERT_TRUE(settle());
    // The first number is what is left, 3 in the sample, and the second the limit of 5.
    EXPECT_EQ(popupText(Type::yes_no_cost_popup), "Pay? 3/5 left");
    // The price is compared with the table's value, so a change of price in the sample data does
    // not break the test.
    EXPECT_EQ(textOf(testing_support::screenView(Type::yes_no_cost_popup), "PopUp/charge/content/text_amount"),
              std::to_string(CashDataSet::getCashCost("DUNGEON_CASH_START_COST")));
    // Yes without the diamonds: the toast, nothing sent.
    PlayerDataSet::player->cash = 0;
    ASSERT_TRUE(press(testing_support::screenView(Type::yes_no_cost_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(toasts(), (Names{"No diamonds"}));
    EXPECT_TRUE(server.receivedFor("dungeon/DungeonStart").empty());

    // Counts the paid entries left, not those used: 0 means that none remains and the offer turns
    // into a refusal.
    pd().cash_start_count = 0;
    // The row is looked up again instead of being kept from the first press, as the list may have
    // filled its slots anew since.
    ASSERT_TRUE(press(row(list, 6)->gameObject(), "FloorList/Btn_Enter"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(testing_support::screenShown(Type::yes_no_cost_popup));
    EXPECT_EQ(popupText(Type::alert), "All 5 paid entries used");
}

TEST_F(DungeonScreensTest, WithoutThePriceAPaidEntryIsRefusedAfterTheTicketAndCountChecks) {
    // Removed after SetUp has loaded the table and before the list opens. The next test loads the
    // prices again.
    CashDataSet::cashModelDic.erase("DUNGEON_CASH_START_COST");
    // Without tickets but with the sample's paid entries left, the press passes both of those
    // checks, so the missing price is what stops it.
    pd().ticket_count = 0;
    auto* list = openFloors("HungryBird");
    ASSERT_TRUE(press(row(list, 6)->gameObject(), "FloorList/Btn_Enter"));
    ASSERT_TRUE(settle());
    // Neither popup appears: without a price there is no offer to show, and the alert for used-up
    // entries does not apply.
    EXPECT_FALSE(testing_support::screenShown(Type::yes_no_cost_popup));
    EXPECT_FALSE(testing_support::screenShown(Type::alert));
    EXPECT_TRUE(server.received().empty() || server.receivedFor("dungeon/DungeonStart").empty());
}

TEST_F(DungeonScreensTest, ATicketSweepOfTheAdvancedDungeonUsesWholeEntriesAndShowsThem) {
    // Floor 3 counts as cleared, so its row offers the sweep that the sample's best stage of 0
    // would not.
    pd().cracked_history_stage = 3;
    // An odd number, so that one ticket must stay behind: at two an entry, 5 tickets make 2
    // entries and use 4.
    pd().ticket_count = 5;
    // A fixed reply with 1 ticket left. The server's own record does not know the values set
    // above, so it could not give a matching answer.
    server.setReply("dungeon/DungeonClear",
                    json{{"dungeon_clear_response",
                          {{"dungeon_data", {{"player_dungeon", {{"current_party", 1}, {"ticket_count", 1},
                                                                  {"cracked_history_stage", 3}}}}},
                           {"reward", {{"reward_type", "yellow_gem"}, {"count", 800}, {"piece_id", 0}}},
                           {"quest_aval", false}}}});
    auto* list = openFloors("CrackedHistory");
    ASSERT_NE(row(list, 3), nullptr) << "the list opens at the last cleared floor";
    ASSERT_TRUE(press(row(list, 3)->gameObject(), "FloorList/Btn_Clear"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(popupText(Type::yes_no_popup), "Sweep?");
    // The sweep is sent after this confirmation, not by the press on the row.
    ASSERT_TRUE(press(testing_support::screenView(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    // Waits for the result popup itself, since it opens after the reply has come back.
    ASSERT_TRUE(testing_support::runUntil([] { return testing_support::screenShown(Type::clear_result); }, 10));
    EXPECT_EQ(server.lastFields("dungeon/DungeonClear"),
              (server::Fields{{"dungeon", "CrackedHistory"}, {"stage", "3"}, {"diamond_start", "False"}}));
    EXPECT_EQ(DungeonDataSet::reward.count, 800);
    // The count is taken from the reply. The 4 shown in the popup is the 5 from before less this
    // 1.
    EXPECT_EQ(pd().ticket_count, 1);
    const auto* popup = testing_support::screenView(Type::clear_result);
    EXPECT_EQ(textOf(popup, "PopUP/Frame/Frame_inner/Dungeon/Text_Ticket/text_quantity"), "4 tickets")
        << "4 of 5 used, two an entry";
}

TEST_F(DungeonScreensTest, TheCardsPutTodaysOpenDungeonsFirstAndDimTheOthers) {
    auto* main = openMain(1);  // Monday: HungryBird and DragonGuest open
    ASSERT_NE(main, nullptr);
    // Two groups in a row, open then closed, each in the order of the settings. Dragon Guest,
    // fourth there, moves up behind Hungry Bird, and the closed ones keep their order after it.
    EXPECT_EQ(cardTitles(main), (Names{"Hungry Bird", "Dragon Guest", "Fighters Fury", "Game Room", "Last Fantasy",
                                       "Cracked History"}));
    // The weekday line is filled in for dimmed cards as well, so a player can see when a closed
    // dungeon opens.
    const struct {
        const char* dungeon;
        bool dimmed;
        const char* days;
    } cases[] = {{"HungryBird", false, "Monday, Thursday"},
                 {"FightersFury", true, "Tuesday, Friday"},
                 {"DragonGuest", false, "Sunday, Monday, Thursday"},
                 {"CrackedHistory", true, "Sunday, Wednesday, Saturday"}};  // locked, whatever the day
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dungeon);
        auto* k = card(main, c.dungeon)->gameObject();
        EXPECT_EQ(isShown(k, "Frame_Slot/disabled"), c.dimmed);
        EXPECT_EQ(textOf(k, "Frame_Slot/Text_day"), c.days);
    }
    auto* hungry = card(main, "HungryBird")->gameObject();
    // The CanEnter node shows on Patch, which the party refusal for Hungry Bird leaves out of the
    // groups it asks for, and is hidden on Publi, which that refusal names. Go by this and not by
    // the node's name.
    EXPECT_TRUE(isShown(hungry, "Frame_Slot/Grid_Group/Icon_Patch/CanEnter"));
    EXPECT_FALSE(isShown(hungry, "Frame_Slot/Grid_Group/Icon_Publi/CanEnter"));
    // One resource icon is on and another is checked as off, since the card holds a node for both
    // and must switch between them.
    EXPECT_TRUE(isShown(hungry, "Frame_Slot/Frame_Resource/Icon_Resource/Icon_feather"));
    EXPECT_FALSE(isShown(hungry, "Frame_Slot/Frame_Resource/Icon_Resource/Icon_glove"));
    // The special frame belongs to the advanced dungeon. The ordinary card is checked too, so that
    // a frame shown everywhere would fail.
    EXPECT_TRUE(isShown(card(main, "CrackedHistory")->gameObject(), "Frame_Slot/Frame_Slot_BrokenWorld"));
    EXPECT_FALSE(isShown(hungry, "Frame_Slot/Frame_Slot_BrokenWorld"));

    auto* root = main->gameObject();
    EXPECT_EQ(textOf(root, "Main/Top/Dungeon_Level/Text_upper"), "Lv.3");
    EXPECT_EQ(textOf(root, "Main/Top/Dungeon_Ticket/Text_upper"), "8 / 10");
    EXPECT_EQ(textOf(root, "Main/Bottom/Text_upper"), "Today: Monday");
    // The ads left and their limit. With some left the button is not dimmed, in contrast to the
    // last test.
    EXPECT_EQ(textOf(root, "Main/Bottom/Btn_ad/remain_time"), "Free 2/3");
    EXPECT_FALSE(isShown(root, "Main/Bottom/Btn_ad/dim"));
}

TEST_F(DungeonScreensTest, ACardTapRefusesAClosedDayALockAndAPartyOfBannedOnlyAndOpensTheFloorsOtherwise) {
    auto* main = openMain(1);
    // A closed day: the card's weekdays.
    ASSERT_TRUE(press(card(main, "FightersFury")->gameObject(), "Frame_Slot"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(popupText(Type::alert), "Open on Tuesday, Friday");
    // Closed before the next press. An alert left open would let a later check read the old text.
    UIManager::unload(Type::alert);

    // The locked advanced dungeon: the content's message, no floor list.
    ASSERT_TRUE(press(card(main, "CrackedHistory")->gameObject(), "Frame_Slot"));
    ASSERT_TRUE(settle());
    // The lock answers with a toast, where the closed day used an alert. CrackedHistory is also
    // closed on this Monday, so the lock is tested before the weekday.
    EXPECT_EQ(toasts().size(), 1u);
    EXPECT_FALSE(testing_support::screenShown(Type::dungeon_floorlist));

    // No member allowed: the two first groups not banned.
    const struct {
        const char* dungeon;
        const char* alert;
    } cases[] = {{"HungryBird", "Hungry Bird needs Publi or Cheat"},
                 {"DragonGuest", "Dragon Guest needs Patch or Publi"}};
    // An empty party has no allowed member in either dungeon, which reaches the refusal without
    // building a party of banned guardians.
    DungeonDataSet::partyGuardianTypeList.clear();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dungeon);
        ASSERT_TRUE(press(card(main, c.dungeon)->gameObject(), "Frame_Slot"));
        ASSERT_TRUE(settle());
        EXPECT_EQ(popupText(Type::alert), c.alert);
        UIManager::unload(Type::alert);
    }
    EXPECT_FALSE(testing_support::screenShown(Type::dungeon_floorlist));

    // Fills the list of party types again from party 1, after which the same press goes through.
    DungeonDataSet::setCurrentParty(1);
    ASSERT_TRUE(press(card(main, "DragonGuest")->gameObject(), "Frame_Slot"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(testing_support::screenShown(Type::dungeon_floorlist));
    auto* floorList = testing_support::screenAs<DungeonFloorUI>(Type::dungeon_floorlist);
    // Stops the test before the setting is read through a pointer that might be null.
    ASSERT_TRUE(floorList && floorList->dungeonSetting);
    EXPECT_EQ(floorList->dungeonSetting->dungeon_name, "DragonGuest");
    // Covers the whole test, the refusals and the opened list alike: the checks run on data
    // already held.
    EXPECT_TRUE(server.received().empty()) << "the cards send nothing";
}

TEST_F(DungeonScreensTest, OtherThanSixSettingsFillTheCardsTheyCanAndHideTheRest) {
    // Cut before the screen opens. The first four settings stay, and the screen still has six
    // cards to deal with.
    DungeonDataSet::dungeon_setting_model_dict.resize(4);
    auto* main = openMain(1);
    Names shown;
    // A dash marks a hidden card, so one list shows both the titles and which places stay empty.
    // Open dungeons still come first among the four.
    for (auto* c : main->dungeonSlotArr) shown.push_back(c->gameObject()->activeSelf() ? c->titleText->text : "-");
    EXPECT_EQ(shown, (Names{"Hungry Bird", "Dragon Guest", "Fighters Fury", "Game Room", "-", "-"}));
}

TEST_F(DungeonScreensTest, WithNoAdLeftTheButtonIsDimmedCountsDownAndATapDoesNothing) {
    pd().adv_remain_count = 0;
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, so the countdown begins at 01:02:05. It is
    // set from the server time that the client holds.
    pd().adv_refresh_at = TimeControl::getServerConvertedTime2() + 3725;
    auto* main = openMain(2);
    auto* root = main->gameObject();
    EXPECT_TRUE(isShown(root, "Main/Bottom/Btn_ad/dim"));
    // The first seven characters are compared and the last digit is left out, because the
    // countdown may move on by a few seconds while the screen opens.
    EXPECT_EQ(textOf(root, "Main/Bottom/Btn_ad/remain_time").substr(0, 7), "01:02:0");
    // The press must still reach the button, which shows that the dimmed state is handled by the
    // screen and not by a missing target.
    ASSERT_TRUE(press(root, "Main/Bottom/Btn_ad"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.receivedFor("dungeon/DungeonRewardAd").empty());
}

}  // namespace
}  // namespace game
