// The limited dungeon's deck popup, floor list and result popups on the test canvas against the local
// server: the entry rules and the party moves, the rows and their entry, next-floor and sweep paths, the
// result and the sweep's points.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameServer.h"
#include "battle/BattlePartyManager.h"
#include "core/config/Setting.h"
#include "core/foundation/Updater.h"
#include "core/time/TimeControl.h"
#include "dungeons/DungeonDataSet.h"
#include "dungeons/LimitedDungeonDataSet.h"
#include "dungeons/LimitedDungeonDeckPopup.h"
#include "dungeons/LimitedDungeonFloorSlot.h"
#include "dungeons/LimitedDungeonFloorUI.h"
#include "dungeons/LimitedDungeonResultPopup.h"
#include "guardians/data/GuardianDataSet.h"
#include "market/CashDataSet.h"
#include "platform/Clock.h"
#include "platform/LogSink.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/HeldClockScreenTest.h"
#include "support/Rows.h"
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
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;

// Gives a null json for a file that can't be read, so a wrong path shows up where the data is
// used.
json limitedScreensData(const std::string& path) {
    const auto text = server::readFile(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    return text ? json::parse(*text) : json();
}

// The event as a page reply brings it: entry 1 (Patch and melee, 10 floors) and entry 2 (three-star
// guardians, floors 1, 2 and 4: floor 3 is missing).
json limitedScreensPage(int64_t now) {
    // Entry 1 pays 10 points per floor number, so floor 5 shows 50. Entry 2 leaves a gap in its
    // numbers, which the next-floor test needs.
    json floors = json::array();
    for (int f = 1; f <= 10; ++f)
        floors.push_back({{"set_idx", 1}, {"floor", f}, {"point", 10 * f}, {"monster_pool_id", "pool_" + std::to_string(f)}});
    for (int f : {1, 2, 4}) floors.push_back({{"set_idx", 2}, {"floor", f}, {"point", 5}, {"monster_pool_id", "pool_1"}});
    // The numbers are picked for what the screens show: 12345 and 1500 need a thousands separator,
    // floor1 at 4 gives cleared, open and locked rows, and the refresh lies 3725 seconds ahead,
    // which is 1 hour, 2 minutes and 5 seconds.
    return {{"player_limited_dungeon",
             {{"player_id", 42}, {"ticket_count", 3}, {"cash_start_count", 2}, {"point", 12345}, {"shop_idx", 0},
              {"floor1", 4}, {"floor2", 2}, {"floor3", 0}, {"floor4", 0}, {"floor5", 0}, {"floor6", 0},
              {"refresh_at", now + 3725}}},
            {"limited_dungeon",
             {{"id", 7}, {"start_date", now - 86400}, {"dungeon_end_date", now + 3 * 86400}, {"end_date", now + 4 * 86400},
              {"target_guardian_bonus", 1500}, {"first_clear_bonus", 200}}},
            {"limited_dungeon_info_list",
             {{{"set_idx", 1}, {"target_guardian", "Sasquatch"}, {"enter_group", "patch,melee"}, {"english", "Sunken Vault"}},
              {{"set_idx", 2}, {"target_guardian", "Onyx"}, {"enter_group", "star3"}, {"english", "Star Hall"}}}},
            {"limited_dungeon_floor_list", floors},
            {"is_reward_aval", false}};
}

// Stores the page directly in the data set without a request, so the server's log stays empty and
// a test can claim that nothing was sent at all.
void feedLimitedScreensPage(const json& page) {
    LimitedDungeonDataSet::afterPage(page["player_limited_dungeon"], page["limited_dungeon"],
                                     page["limited_dungeon_info_list"], page["limited_dungeon_floor_list"],
                                     page["is_reward_aval"].get<bool>());
}


// Opens the screens over a fixed login and event page with the clock held, so countdown texts can
// be compared exactly. The tests change the stored data first and open the screen afterwards, or
// press its buttons and read what is shown.
class LimitedDungeonScreensTest : public testing_support::HeldClockScreenTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openAtNow(false));
        // Fixes the separator, so "12,345" doesn't depend on the machine's culture.
        Setting::cultureInfo.groupSeparator = ',';
        testing_support::loadEnglishTexts();
        login = limitedScreensData("auth/Login.json")["login_data"]["game_data"];
        // A reference, so the party flags set below stay in login. The replies built by
        // deployReply copy their guardians from there.
        json& game = login;
        // Entry 1's party: Warden (Patch, melee) is admitted, Thorn (Patch, ranged) and Gale (Publi, melee) not.
        for (json& g : game["guardian_data"]["guardian_list"])
            for (const char* t : {"Warden", "Thorn", "Gale"})
                if (g["guardian_type"] == t) g["limited_party1"] = true;
        ASSERT_TRUE(GuardianDataSet::initModel(limitedScreensData("model/tables/guardian.json")));
        PlayerDataSet::setPlayer(game["player"]);
        GuardianDataSet::setGuardianData(game["guardian_data"], false);
        ASSERT_TRUE(DungeonDataSet::initModel(limitedScreensData("model/tables/dungeon.json")));
        ASSERT_TRUE(CashDataSet::initModel(limitedScreensData("model/tables/cash.json")));
        // Kept as a member, because record and the markup test change it and store it again.
        page = limitedScreensPage(now);
        feedLimitedScreensPage(page);
    }
    // The player's event record replaced, with these fields changed, as a reply brings it.
    void record(const json& fields) {
        // Merges the fields into the kept record, so changes add up within a test: after a
        // ticket_count of 0, a later call that sets just cash_start_count leaves the tickets at 0.
        page["player_limited_dungeon"].update(fields);
        LimitedDungeonDataSet::setPlayerLimitedDungeon(&page["player_limited_dungeon"]);
    }
    // The fixed server time is shared by the whole process, so it is reset for the tests that
    // follow.
    void TearDown() override { server::setFixedNowSeconds(0); }

    // Uses EXPECT because ASSERT can't be used in a function that returns a value. A failed load
    // is therefore reported here, but the caller still gets a pointer it has to check.
    LimitedDungeonFloorUI* openFloors(int setIdx) {
        UIManager::load(Type::limited_dungeon_floor,
                        LimitedDungeonFloorUI::makeParam(LimitedDungeonDataSet::getLimitedDungeonInfo(setIdx)));
        EXPECT_TRUE(settle());
        return testing_support::screenAs<LimitedDungeonFloorUI>(Type::limited_dungeon_floor);
    }
    // Finds a row by its floor number, not by its place, since the list scrolls to the player's
    // progress when it opens. Rows without a floor are passed over.
    static LimitedDungeonFloorSlot* row(LimitedDungeonFloorUI* list, int floor) {
        return testing_support::listRow<LimitedDungeonFloorSlot>(list->scroll, [floor](const LimitedDungeonFloorSlot& r) {
            return r.limitedDungeonFloor && r.limitedDungeonFloor->floor == floor;
        });
    }
    // The row's parts shown: "stamp", "enter", "cleared", "lock".
    static Names state(LimitedDungeonFloorSlot* r) {
        // A missing row gives a readable mismatch in the comparison instead of a crash.
        if (!r) return {"<no row>"};
        // The names come out in the order of this table, so an expected list has to follow it:
        // "stamp" before "cleared".
        return testing_support::shownParts(r->gameObject(), {{"FloorList/Bonus_disabled", "stamp"},
                                                             {"FloorList/Btn_Enter", "enter"},
                                                             {"FloorList/Btns", "cleared"},
                                                             {"FloorList/Btn_Lock", "lock"}});
    }
    // Empty when the popup isn't shown, so a missing popup fails the text comparison without its
    // view being touched.
    static std::string popupText(Type t) { return screenShown(t) ? textOf(screenView(t), "PopUp/Text") : ""; }
    LimitedDungeonDeckPopup* openDeck(int setIdx) {
        UIManager::load(Type::limited_dungeon_deck,
                        LimitedDungeonDeckPopup::makeParam(LimitedDungeonDataSet::getLimitedDungeonInfo(setIdx)));
        EXPECT_TRUE(settle());
        return testing_support::screenAs<LimitedDungeonDeckPopup>(Type::limited_dungeon_deck);
    }
    // The guardians on the shown party places, with "*" after a banned one.
    static Names partyShown(LimitedDungeonDeckPopup* deck) {
        Names out;
        // Places that are switched off or hold no guardian are left out, so the size of the result
        // is the number of members shown. The lock over the portrait is what marks a banned one.
        for (auto* slot : deck->partySlotArr)
            if (slot && slot->gameObject()->activeSelf() && slot->guardianInfo)
                out.push_back(slot->guardianInfo->guardian_type + (isShown(slot->gameObject(), "Portrait/Lock") ? "*" : ""));
        return out;
    }
    // The waiting list's guardians in order, with "*" after a banned one.
    static Names standbyShown(LimitedDungeonDeckPopup* deck) {
        Names out;
        // Reads the list's data and not its rows, so guardians scrolled out of sight are counted
        // too.
        for (const auto& item : deck->scroll->paramList) {
            auto g = UI::paramOr<std::shared_ptr<Guardian>>(item, "guardian", nullptr);
            out.push_back(g->guardian_type + (UI::paramOr<bool>(item, "is_ban", false) ? "*" : ""));
        }
        return out;
    }
    // The reply to a move: the moved guardians' records with their entry-1 flag.
    json deployReply(const std::vector<std::pair<std::string, bool>>& flags) const {
        json list = json::array();
        // The records follow the order of the flags given. A type that the login doesn't hold adds
        // nothing to the reply.
        for (const auto& [type, inParty] : flags)
            for (json g : login["guardian_data"]["guardian_list"])
                if (g["guardian_type"] == type) {
                    // g is a copy, so the change goes into the reply and login keeps its own flags
                    // for the next one.
                    g["limited_party1"] = inParty;
                    list.push_back(g);
                }
        return {{"guardian_deploy_response", {{"guardian_list", list}}}};
    }

    json login, page;
};

// ---- the floor list

TEST_F(LimitedDungeonScreensTest, TheRowsFollowTheEntrysProgressWithStampTitleAndPointsAndTheTopShowsPointsTicketsAndBanner) {
    auto* list = openFloors(1);  // progress 4 of 10
    ASSERT_NE(list, nullptr);
    // With four floors cleared, floor 4 has the stamp and the cleared buttons, floor 5 is the one
    // that can be entered, and from 6 on the rows are locked.
    const struct {
        int floor;
        Names shown;
    } cases[] = {{4, {"stamp", "cleared"}}, {5, {"enter"}}, {6, {"lock"}}, {8, {"lock"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.floor);
        ASSERT_NE(row(list, c.floor), nullptr);
        EXPECT_EQ(state(row(list, c.floor)), c.shown);
    }
    // The window's start counts from 0, so index 3 is floor 4.
    EXPECT_EQ(list->scroll->windowStart(), 3) << "the last cleared floor is the first row";
    EXPECT_FALSE(list->isLastScroll);
    auto* five = testing_support::ref(row(list, 5), "row").gameObject();
    EXPECT_EQ(textOf(five, "FloorList/DungeonInfo/Text_Title"), "Sunken Vault Floor 5");
    EXPECT_EQ(textOf(five, "FloorList/DungeonInfo/Rewards/Text"), "50");
    EXPECT_EQ(textOf(five, "FloorList/DungeonInfo/Text_Rewards"), "Reward");
    EXPECT_EQ(textOf(five, "FloorList/Frame_Bonus/Text_Bonus"), "First clear");

    auto* root = list->gameObject();
    EXPECT_EQ(textOf(root, "Floorlist/Top/Dungeon_Level/Text_below"), "12,345");
    EXPECT_EQ(textOf(root, "Floorlist/Top/Dungeon_Ticket/Text_upper"), "3 / 5");
    // The 3725 seconds to the refresh are 3600 + 120 + 5. The held clock keeps the text from
    // moving on.
    EXPECT_EQ(textOf(root, "Floorlist/Top/Dungeon_Ticket/Text_below"), "(01:02:05)");
    EXPECT_EQ(textOf(root, "Banner/text/eventTitle"), "Sunken Vault");
    EXPECT_EQ(textOf(root, "Banner/text/detail_2"), "Bonus points +1,500");
    // Position 0 means that the text begins with these words; what follows them is left open.
    EXPECT_EQ(textOf(root, "Banner/text/detail_1").find("Fight with "), 0u);

    // Every floor cleared: no enter button anywhere, the list at its end; tickets at the cap read MAX.
    record({{"floor1", 10}, {"ticket_count", 5}});
    list = openFloors(1);
    EXPECT_TRUE(list->isLastScroll);
    // Goes through the rows the list has built, so a single leftover enter or lock button in one
    // of them fails the test.
    for (auto* s : list->scroll->getISlotList()) {
        auto* r = dynamic_cast<LimitedDungeonFloorSlot*>(s);
        EXPECT_EQ(state(r), (Names{"stamp", "cleared"})) << r->limitedDungeonFloor->floor;
    }
    EXPECT_EQ(textOf(list->gameObject(), "Floorlist/Top/Dungeon_Ticket/Text_upper"), "5 / 5");
    EXPECT_EQ(textOf(list->gameObject(), "Floorlist/Top/Dungeon_Ticket/Text_below"), "MAX");
}

TEST_F(LimitedDungeonScreensTest, WithoutTicketsAnEntryOffersAPaidOneWhileOneIsLeftAndRefusesAfter) {
    record({{"ticket_count", 0}});  // 2 of 3 paid entries left
    auto* list = openFloors(1);
    // Floor 5 is the open floor at progress 4, the one row with an enter button.
    ASSERT_TRUE(press(testing_support::ref(row(list, 5), "row").gameObject(), "FloorList/Btn_Enter"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(popupText(Type::yes_no_cost_popup), "No tickets left. Enter with diamonds? (2/3 left)");
    // The price is read from the same table as the popup's, so a changed price doesn't break the
    // test.
    EXPECT_EQ(textOf(screenView(Type::yes_no_cost_popup), "PopUp/charge/content/text_amount"),
              std::to_string(CashDataSet::getCashCost("LIMITED_DUNGEON_CASH_START_COST")));
    // Yes without the diamonds: the toast, nothing sent.
    PlayerDataSet::player->cash = 0;
    ASSERT_TRUE(press(screenView(Type::yes_no_cost_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(toasts(), (Names{"Not enough diamonds."}));
    EXPECT_TRUE(server.receivedFor("limited_dungeon/LimitedDungeonStart").empty());

    // None left: entering shows the notice with one button, a sweep the alert; nothing is sent.
    record({{"cash_start_count", 0}});
    ASSERT_TRUE(press(testing_support::ref(row(list, 5), "row").gameObject(), "FloorList/Btn_Enter"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::yes_no_cost_popup));
    EXPECT_EQ(popupText(Type::yes_no_popup), "All 3 diamond entries of today are used.");
    // The sweep's question uses the same popup type, so the notice is closed first; otherwise its
    // text could be taken for the question.
    UIManager::unload(Type::yes_no_popup, false);
    ASSERT_TRUE(press(testing_support::ref(row(list, 4), "row").gameObject(), "FloorList/Btns/Btn_Green"));
    ASSERT_TRUE(settle());
    // The sweep asks its question before it looks at tickets and paid entries. The refusal comes
    // after the yes, and as an alert.
    EXPECT_EQ(popupText(Type::yes_no_popup), "Clear this floor at once and take its reward?");
    ASSERT_TRUE(press(screenView(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(popupText(Type::alert), "All 3 diamond entries of today are used.");
    // Looks at requests of every action, so it covers all the presses of this test.
    EXPECT_TRUE(server.received().empty());
}

TEST_F(LimitedDungeonScreensTest, WithoutThePriceAPaidEntryOrSweepIsRefusedAfterTheTicketAndCountChecks) {
    // Removes the price from the shared table. The next SetUp loads the table again, so other
    // tests still find it.
    CashDataSet::cashModelDic.erase("LIMITED_DUNGEON_CASH_START_COST");
    // No tickets, but two paid entries left, so both paths pass the count check and reach the
    // price.
    record({{"ticket_count", 0}});
    auto* list = openFloors(1);
    // Starts before the presses, because the refusal shows nothing on the screen and leaves its
    // trace in the log alone.
    platform::LogCapture log;
    ASSERT_TRUE(press(testing_support::ref(row(list, 5), "row").gameObject(), "FloorList/Btn_Enter"));
    ASSERT_TRUE(press(testing_support::ref(row(list, 4), "row").gameObject(), "FloorList/Btns/Btn_Green"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(press(screenView(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::yes_no_cost_popup));
    EXPECT_FALSE(screenShown(Type::alert));
    size_t refusals = 0;
    // A line counts when it names the missing price and says refused, which gives one for the
    // entry and one for the sweep.
    for (const auto& line : log.lines())
        if (line.find("LIMITED_DUNGEON_CASH_START_COST") != std::string::npos &&
            line.find("refused") != std::string::npos)
            ++refusals;
    EXPECT_EQ(refusals, 2u) << "the entry and the sweep";
    EXPECT_TRUE(server.received().empty());
}

TEST_F(LimitedDungeonScreensTest, NextFloorFromTheLastFloorOrBeforeAMissingOneIsRefusedWithTheToast) {
    // Floor 10 is the end of entry 1. Entry 2 goes from 2 to 4, and next means the number plus
    // one, so the existing floor 4 doesn't help.
    const struct {
        int setIdx, floor;
    } cases[] = {{1, 10}, {2, 2}};  // entry 2 has no floor 3
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.setIdx) + " " + std::to_string(c.floor));
        record({{"floor1", 10}});
        LimitedDungeonFloorSlot* r = row(openFloors(c.setIdx), c.floor);
        ASSERT_NE(r, nullptr);
        // Calls the row's handler directly, so the test doesn't depend on the row showing that
        // button.
        r->onClickNextFloorEnterBtn();
        ASSERT_TRUE(settle());
        // Toasts add up over the cases, so the last one belongs to this case.
        EXPECT_EQ(toasts().back(), "This is the last floor.");
        // A refused step leaves the row on its own floor.
        EXPECT_EQ(r->limitedDungeonFloor->floor, c.floor);
    }
    EXPECT_TRUE(server.received().empty());
}

TEST_F(LimitedDungeonScreensTest, APaidSweepTestsNoBalanceAndItsReplyShowsThePointsAndRefreshesTheTop) {
    record({{"ticket_count", 0}});
    PlayerDataSet::player->cash = 0;
    // A copy, so the record kept in page stays at two paid entries. The new total is 12345 + 40
    // without the bonus of 20, which shows that the top prints the reply's record and doesn't add
    // up points itself.
    json after = page["player_limited_dungeon"];
    after["cash_start_count"] = 1;
    after["point"] = 12385;
    // The reply must be in place before the second yes, which is what sends the request.
    server.setReply("limited_dungeon/LimitedDungeonClear",
                    json{{"limited_dungeon_clear_response",
                          {{"point_gain", 40}, {"guardian_bonus", 20}, {"player", login["player"]},
                           {"player_limited_dungeon", after}, {"recv_aval", false}}}});
    auto* list = openFloors(1);
    ASSERT_TRUE(press(testing_support::ref(row(list, 4), "row").gameObject(), "FloorList/Btns/Btn_Green"));
    ASSERT_TRUE(settle());
    // The first yes answers the sweep's question. With no tickets it leads to the price popup, and
    // the yes there sends the request.
    ASSERT_TRUE(press(screenView(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(popupText(Type::yes_no_cost_popup), "No tickets left. Enter with diamonds? (2/3 left)");
    ASSERT_TRUE(press(screenView(Type::yes_no_cost_popup), "PopUp/btn/btn_yes"));
    // Waits for the popup, because it opens when the reply has been handled.
    ASSERT_TRUE(testing_support::runUntil([] { return screenShown(Type::limited_dungeon_get_reward); }, 10));
    EXPECT_EQ(server.lastFields("limited_dungeon/LimitedDungeonClear"),
              (server::Fields{{"idx", "1"}, {"floor", "4"}, {"is_cash", "True"}}))
        << "sent without diamonds: the server decides";
    auto* reward = screenView(Type::limited_dungeon_get_reward);
    EXPECT_EQ(textOf(reward, "Clear_Resource/Frame/Reward_LimitedDungeon/Reward/Text"), "40");
    EXPECT_EQ(textOf(reward, "Clear_Resource/Frame/Reward_LimitedDungeon/BonusReward/Text"), "20");
    EXPECT_EQ(textOf(list->gameObject(), "Floorlist/Top/Dungeon_Level/Text_below"), "12,385");

    // The ticket key redraws the ticket texts while the list is shown.
    UIManager::unload(Type::limited_dungeon_get_reward, false);
    record({{"ticket_count", 4}});
    Updater::runCallback(Updater::CallbackKey::resource_change_limited_dungeon_ticket);
    // Read straight after the callback with no frame in between, so the redraw happens inside it.
    EXPECT_EQ(textOf(list->gameObject(), "Floorlist/Top/Dungeon_Ticket/Text_upper"), "4 / 5");
}

// ---- the deck

TEST_F(LimitedDungeonScreensTest, TheDeckShowsTheRulesAdmittedMembersFirstAndBannedOnesCovered) {
    auto* deck = openDeck(1);  // patch and melee
    ASSERT_NE(deck, nullptr);
    auto* root = deck->gameObject();
    EXPECT_EQ(textOf(root, "PopUP/frame/Title/Text"), "Sunken Vault party");
    const std::string icons = "PopUP/frame/CanEnter/horizontalGroup/";
    // The entry's rules are patch and melee, so these two icons show and the other five stay
    // hidden.
    for (const char* shown : {"Group/Patch", "AtkPosition/melee"}) EXPECT_TRUE(isShown(root, icons + shown)) << shown;
    for (const char* hidden : {"Group/Publi", "Group/Cheat", "AtkType/a", "AtkType/p", "AtkPosition/ranged"})
        EXPECT_FALSE(isShown(root, icons + hidden)) << hidden;
    // Warden fits both rules. Gale fails on the group and Thorn on the position, so both are
    // marked and come after the admitted member.
    EXPECT_EQ(partyShown(deck), (Names{"Warden", "Gale*", "Thorn*"}));
    const Names standby = standbyShown(deck);
    // Admitted first (Patch melee guardians), then the others covered.
    ASSERT_GE(standby.size(), 4u);
    EXPECT_EQ(Names(standby.begin(), standby.begin() + 3), (Names{"Sasquatch", "Goblet", "Quill"}));
    for (size_t i = 3; i < standby.size(); ++i) EXPECT_EQ(standby[i].back(), '*') << standby[i];

    // Three stars: no icon, yet only three-star guardians are admitted.
    deck = openDeck(2);
    for (const char* hidden : {"Group/Patch", "Group/Publi", "Group/Cheat", "AtkType/a", "AtkType/p",
                               "AtkPosition/melee", "AtkPosition/ranged"})
        EXPECT_FALSE(isShown(root, icons + hidden)) << hidden;
    Names admitted;
    for (const auto& name : standbyShown(deck))
        if (name.back() != '*') admitted.push_back(name);
    // Sorted because this check is about who is admitted, not in which order they are listed.
    std::sort(admitted.begin(), admitted.end());
    EXPECT_EQ(admitted, (Names{"Onyx", "Sasquatch", "Vale"}));  // the held three-star guardians
}

TEST_F(LimitedDungeonScreensTest, EachMoveSendsOneDeployAndTheReplyRedrawsBothAreas) {
    auto* deck = openDeck(1);
    // Adding a banned guardian is allowed: one request, and the reply moves it.
    server.setReply("limited_dungeon/LimitedDungeonDeploy", deployReply({{"Frost", true}}));
    deck->addParty("Frost");
    ASSERT_TRUE(settle());
    ASSERT_EQ(server.receivedFor("limited_dungeon/LimitedDungeonDeploy").size(), 1u);
    EXPECT_EQ(server.lastFields("limited_dungeon/LimitedDungeonDeploy"),
              (server::Fields{{"target_party", "1"}, {"join_guardian_type", "Frost"}, {"exit_guardian_type", ""}}));
    // Frost joins among the banned ones, after Warden, so the admitted member keeps the first
    // place.
    EXPECT_EQ(partyShown(deck), (Names{"Warden", "Gale*", "Frost*", "Thorn*"}));

    // Removing sends the type as the leaving one; the last member can go too.
    for (const char* t : {"Thorn", "Gale", "Frost", "Warden"}) {
        server.setReply("limited_dungeon/LimitedDungeonDeploy", deployReply({{t, false}}));
        deck->removeParty(t);
        ASSERT_TRUE(settle());
        EXPECT_EQ(server.lastFields("limited_dungeon/LimitedDungeonDeploy")[2].second, t);
    }
    // One add and four removals, each with its own request.
    EXPECT_EQ(server.receivedFor("limited_dungeon/LimitedDungeonDeploy").size(), 5u);
    EXPECT_TRUE(partyShown(deck).empty());
}

TEST_F(LimitedDungeonScreensTest, AFullPartyRefusesAnAddWithTheToastAndConfirmNeedsAnAdmittedMember) {
    auto* deck = openDeck(1);
    ASSERT_EQ(GuardianDataSet::getPartyCount(), 5);
    // Sets the flags in the data without a request. With Warden, Thorn and Gale that makes five,
    // the limit, and the deck is opened again to draw them.
    for (auto* t : {"Frost", "Ember"}) GuardianDataSet::getGuardian(t)->limited_party1 = true;
    deck = openDeck(1);
    ASSERT_EQ(partyShown(deck).size(), 5u);
    // Quill is admitted to entry 1, so the refusal is due to the full party and not to the rules.
    deck->addParty("Quill");
    ASSERT_TRUE(settle());
    EXPECT_EQ(toasts(), (Names{"The party is full."}));
    EXPECT_TRUE(server.received().empty());

    // Only banned members: the confirm refuses and stays.
    GuardianDataSet::getGuardian("Warden")->limited_party1 = false;
    deck = openDeck(1);
    ASSERT_TRUE(press(deck->gameObject(), "PopUP/frame/BtnGrid/Btn_ok"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(toasts().back(), "No guardian of the party can enter.");
    EXPECT_TRUE(screenShown(Type::limited_dungeon_deck));
    EXPECT_FALSE(screenShown(Type::limited_dungeon_floor));

    // With one admitted member the floor list opens and only that member fights.
    GuardianDataSet::getGuardian("Warden")->limited_party1 = true;
    deck = openDeck(1);
    ASSERT_TRUE(press(deck->gameObject(), "PopUP/frame/BtnGrid/Btn_ok"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::limited_dungeon_deck));
    ASSERT_TRUE(screenShown(Type::limited_dungeon_floor));
    auto* floorList = testing_support::screenAs<LimitedDungeonFloorUI>(Type::limited_dungeon_floor);
    ASSERT_TRUE(floorList && floorList->limitedDungeonInfo);
    EXPECT_EQ(floorList->limitedDungeonInfo->set_idx, 1);
    Names fighting;
    for (const auto& g : BattlePartyManager::noBanGuardianList) fighting.push_back(g->guardian_type);
    EXPECT_EQ(fighting, (Names{"Warden"}));
    EXPECT_TRUE(server.received().empty()) << "the confirm sends nothing";
}

TEST_F(LimitedDungeonScreensTest, AnEntryNameWithMarkupShowsAsPlainTextOnTheListTheRowsAndTheDeck) {
    // The name belongs to the entry list and not to the player's record, so the whole page is
    // stored again before a screen opens.
    page["limited_dungeon_info_list"][0]["english"] = "<color=red>Vault</color>";
    feedLimitedScreensPage(page);
    auto* list = openFloors(1);
    ASSERT_TRUE(list);
    ASSERT_TRUE(row(list, 5));
    // Takes the text components themselves, because the check below needs their richText flag as
    // well as their text.
    auto* banner = platform::ui::getElement<platform::ui::Text>(list->gameObject(), "Banner/text/eventTitle");
    auto* title = platform::ui::getElement<platform::ui::Text>(
        testing_support::ref(row(list, 5), "row").gameObject(), "FloorList/DungeonInfo/Text_Title");
    auto* deck = openDeck(1);
    ASSERT_TRUE(deck);
    auto* deckTitle =
        platform::ui::getElement<platform::ui::Text>(deck->gameObject(), "PopUP/frame/Title/Text");
    const struct {
        platform::ui::Text* text;
        const char* shown;
    } cases[] = {{banner, "<color=red>Vault</color>"},
                 {title, "<color=red>Vault</color> Floor 5"},
                 {deckTitle, "<color=red>Vault</color> party"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        ASSERT_NE(c.text, nullptr);
        // The tags must be in the text unchanged and richText must be off. With it on, the same
        // string would be drawn as red text without its tags.
        EXPECT_EQ(c.text->text, c.shown);
        EXPECT_FALSE(c.text->richText) << "the tags are shown as they are";
    }
}

// ---- the result and the sweep's points

TEST_F(LimitedDungeonScreensTest, TheResultShowsThePointsTheBonusAndTheButtonsOfAClearOrAFailure) {
    // A clear without a bonus, a clear with one, and a failure. The bonus line is expected when
    // the bonus is above 0.
    const struct {
        bool result;
        int points, bonus;
        bool bonusShown;
        const char* bonusText;
    } cases[] = {{true, 120, 0, false, ""}, {true, 120, 230, true, "230"}, {false, 0, 0, false, ""}};
    record({{"ticket_count", 2}});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.result) + " " + std::to_string(c.bonus));
        // Stands in for the reply of a battle's end: the popup takes its points from these shared
        // values and just the outcome from its parameters.
        LimitedDungeonDataSet::getRewardPoint = c.points;
        LimitedDungeonDataSet::getAddRewardPoint = c.bonus;
        // The popup's actions hold these by reference, so it is unloaded at the end of each pass,
        // before they go out of scope.
        int retries = 0, nexts = 0;
        UIManager::load(Type::limited_dungeon_result,
                        LimitedDungeonResultPopup::makeParam(LimitedDungeonDataSet::getLimitedDungeonInfo(1), c.result,
                                                             [&] { ++retries; }, [&] { ++nexts; }));
        ASSERT_TRUE(settle());
        auto* root = screenView(Type::limited_dungeon_result);
        const std::string res = "Group/Resource/Clear_Resource/Frame/Reward_LimitedDungeon/";
        EXPECT_EQ(isShown(root, "Group/Clear"), c.result);
        EXPECT_EQ(isShown(root, "Group/Failed"), !c.result);
        EXPECT_EQ(isShown(root, "Group/Resource/Clear_Resource"), c.result);
        EXPECT_EQ(isShown(root, "Group/Resource/Failed_Resource"), !c.result);
        if (c.result) {
            EXPECT_EQ(textOf(root, res + "Reward/Text"), "120");
        }
        // On a failure the whole clear part is hidden, and the bonus line with it.
        EXPECT_EQ(isShown(root, res + "BonusReward"), c.bonusShown);
        if (c.bonusShown) {
            EXPECT_EQ(textOf(root, res + "BonusReward/Text"), c.bonusText);
        }
        if (!c.result) {
            EXPECT_EQ(textOf(root, "Group/Resource/Failed_Resource/Frame/Resource/Text"), "No dungeon resources this time.");
        }
        const std::string btns = "Group/BtnSlide/Clear_BtnSlide/";
        // Leave and retry are there after both outcomes, while the button for the next floor needs
        // a clear.
        EXPECT_TRUE(isShown(root, btns + "Btn_yellow"));
        EXPECT_TRUE(isShown(root, btns + "Btn_green"));
        EXPECT_EQ(isShown(root, btns + "Btn_purple"), c.result);
        EXPECT_EQ(textOf(root, btns + "Btn_green/Text_upper"), "2/5");
        EXPECT_TRUE(isShown(root, "Group/Ranking/NoGuardians")) << "no battle, no damage";
        EXPECT_EQ(textOf(root, "Group/Ranking/NoGuardians/Text"), "No guardian dealt damage.");

        // The back key does nothing; retry and next run their actions and leave the popup open.
        UIManager::onPressBackButon();
        EXPECT_TRUE(screenShown(Type::limited_dungeon_result));
        ASSERT_TRUE(press(root, btns + "Btn_green"));
        // The next button is hidden after a failure, so it is pressed after a clear alone, and
        // nexts stays 0 otherwise.
        if (c.result) {
            ASSERT_TRUE(press(root, btns + "Btn_purple"));
        }
        EXPECT_EQ(retries, 1);
        EXPECT_EQ(nexts, c.result ? 1 : 0);
        EXPECT_TRUE(screenShown(Type::limited_dungeon_result));
        UIManager::unload(Type::limited_dungeon_result, false);
    }
}

TEST_F(LimitedDungeonScreensTest, TheSweepsPointsPopupHidesANilBonusAndClosesByItsButtonOrBackground) {
    // The two cases also split the two ways to close, the button and the dimmed background.
    const struct {
        int points, bonus;
        bool bonusShown;
        const char* close;
    } cases[] = {{40, 0, false, "PopUP/Btn_yellow"}, {40, 25, true, "dim"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bonus);
        LimitedDungeonDataSet::getRewardPoint = c.points;
        LimitedDungeonDataSet::getAddRewardPoint = c.bonus;
        // Loaded without parameters, so the points shown can come from nothing but the two shared
        // values set above.
        UIManager::load(Type::limited_dungeon_get_reward);
        ASSERT_TRUE(settle());
        auto* root = screenView(Type::limited_dungeon_get_reward);
        EXPECT_EQ(textOf(root, "Clear_Resource/Frame/Reward_LimitedDungeon/Reward/Text"), "40");
        EXPECT_EQ(isShown(root, "Clear_Resource/Frame/Reward_LimitedDungeon/BonusReward"), c.bonusShown);
        if (c.bonusShown) {
            EXPECT_EQ(textOf(root, "Clear_Resource/Frame/Reward_LimitedDungeon/BonusReward/Text"), "25");
        }
        ASSERT_TRUE(press(root, c.close));
        // Checked right after the press without waiting, so the popup has to close at once.
        EXPECT_FALSE(screenShown(Type::limited_dungeon_get_reward));
    }
}

}  // namespace
}  // namespace game
