// The guild raid requests against the local server's per-run raid: the fields sent in order, what each
// reply stores, the cover and the continuation; refusals, failures and replies without their payload;
// two requests in flight.
#include "raid/GuildRaidLogic.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "guardians/data/GuardianDataSet.h"
#include "hub/QuestDataSet.h"
#include "platform/Engine.h"
#include "player/PlayerDataSet.h"
#include "raid/GuildbossDataSet.h"
#include "shell/game/GameMain.h"
#include "shell/ui/CommLoading.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/ServerFaults.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;
using Names = std::vector<std::string>;
using GRL = GuildRaidLogic;

// Reads a file of the local server's own data, so client and server start from the same tables and
// player. Parsing runs with exceptions off: a missing or broken file gives a discarded JSON value
// and does not throw.
json raidServerData(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// A cover that has not been created counts as not shown. One that exists must be active together
// with its parents.
bool coverShown() { return UIManager::commLoading() && UIManager::commLoading()->gameObject()->activeInHierarchy(); }

// The order within a party is not part of what these tests promise, so both sides are compared as
// sorted lists.
Names raidSortedTypes(const std::vector<std::string>& types) {
    Names out = types;
    std::sort(out.begin(), out.end());
    return out;
}

// Drives the raid requests with the screens' UI in place, so that the real wait cover can be
// observed. Player and guardians come from the server's login data, and the server keeps one raid
// per run, which each accepted request changes. The raid data starts empty: a test that needs it
// asks for the page first.
class GuildRaidLogicTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        const json login = raidServerData("auth/Login.json");
        ASSERT_TRUE(GuardianDataSet::initModel(raidServerData("model/tables/guardian.json")));
        ASSERT_TRUE(GuildbossDataSet::initModel(raidServerData("model/tables/guildboss.json")));
        const json& game = login["login_data"]["game_data"];
        PlayerDataSet::setPlayer(game["player"]);
        GuardianDataSet::setGuardianList(game["guardian_data"]["guardian_list"], false);
        // Counts how often screens are told that an event quest may be done. The key, this and the
        // name together identify the callback for its removal.
        Updater::addCallbackNoParam(Updater::CallbackKey::event_quest_aval, this, "raid", [this] { ++questKeys; });
    }
    void TearDown() override { Updater::removeCallbackNoParam(Updater::CallbackKey::event_quest_aval, this, "raid"); }

    // Gives the fields as name=value in the order they were sent, so comparing the lists checks
    // names, values and order at once.
    Names fields(const std::string& action) const {
        Names out;
        for (const auto& [n, v] : server.lastFields(action)) out.push_back(n + "=" + v);
        return out;
    }

    // Adds up over a whole test; in the table of operations only one request raises it.
    int questKeys = 0;
};

// What a continuation saw: how often it ran and whether the cover was up then.
struct Seen {
    // A count and not a flag, so that a continuation run twice is noticed.
    int runs = 0;
    bool coverAtRun = false;
    // Starts at -1 because 0 is a damage that can really be handed over.
    int64_t damage = -1;
};

// One row of the table: how to start the request, what must arrive at the server, when the cover
// is up, and what must be stored afterwards.
struct OperationCase {
    const char* name;
    const char* action;
    std::function<void(Seen&)> send;
    Names fields;
    // Read straight after sending, before a reply can have been handled. The refresh is the one
    // row that shows no cover.
    bool coverWhileWaiting;
    // Normally the cover is already down when the continuation runs. The party change keeps it up
    // until its continuation has returned.
    bool coverAtContinuation;
    std::function<void()> check;  // what the reply stored
};

// The rows are steps of one raid and depend on their order. The page fills the data the others
// change, the party change selects party 2 before the deploy alters it, the battle end needs the
// battle start, and the daily reward needs a fought battle.
TEST_F(GuildRaidLogicTest, EachOperationSendsItsFieldsStoresItsReplyAndRunsItsContinuationOnce) {
    using DS = GuildbossDataSet;
    // Wraps a request that takes only a continuation. The request is copied into the result, but
    // Seen is held by reference and has to live until the request has settled, which the loop
    // below makes sure of.
    auto plain = [](auto req) {
        return [req](Seen& seen) { req([&seen] { ++seen.runs, seen.coverAtRun = coverShown(); }); };
    };
    const OperationCase cases[] = {
        {"page", "guildboss/GuildbossPage", plain(GRL::reqGuildbossPage), {}, true, false,
         [] {
             // An ASSERT here leaves only this lambda. It guards the lines below it, which follow
             // the pointer.
             ASSERT_TRUE(DS::guildbossSeason);
             EXPECT_EQ(DS::guildbossSeason->state, GuildbossSeasonState::running);
             ASSERT_TRUE(DS::guildbossMain);
             EXPECT_EQ(DS::guildbossMain->floor, 12);
             EXPECT_EQ(DS::guildbossMain->max_hp, 240000);
             EXPECT_EQ(DS::guildbossMain->cur_hp, 144000);
             ASSERT_TRUE(DS::playerGuildBoss);
             EXPECT_EQ(DS::playerGuildBoss->ticket, 3);
             EXPECT_EQ(DS::playerGuildBoss->current_party, 1);
             ASSERT_TRUE(DS::prevPlayerGuildBoss);
             EXPECT_EQ(DS::prevPlayerGuildBoss->count, 6);
             ASSERT_TRUE(DS::guildbossBattleList);
             ASSERT_EQ(DS::guildbossBattleList->size(), 3u);
             EXPECT_EQ(DS::guildbossBattleList->at(1)->player_name, "Cobalt") << "the earlier of two equal";
             EXPECT_EQ(DS::guildbossBattleList->at(1)->rank, 2);
             EXPECT_EQ(raidSortedTypes(DS::partyTypeList), (Names{"Fatality", "Mars", "Sasquatch"}));
             EXPECT_EQ(DS::standbyTypeList.size(), 12u);
             EXPECT_FALSE(DS::isRewarded);
             ASSERT_TRUE(DS::dailyRewardList);
             EXPECT_EQ(DS::dailyRewardList->size(), 2u);
         }},
        {"party change", "guildboss/GuildbossChangeParty",
         [](Seen& seen) { GRL::ChangeParty(2, [&seen] { ++seen.runs, seen.coverAtRun = coverShown(); }); },
         {"party=2"}, true, true,
         [] {
             EXPECT_EQ(DS::playerGuildBoss->current_party, 2);
             // Party 2 replaces the whole list of party 1: Fatality is in both, Mars and Sasquatch
             // are gone.
             EXPECT_EQ(raidSortedTypes(DS::partyTypeList), (Names{"Fatality", "Goblet", "Pebble"}));
         }},
        {"deploy", "guildboss/GuildbossDeploy",
         [](Seen& seen) { GRL::reqGuildbossDeploy(2, "Thorn", "Goblet", [&seen] { ++seen.runs, seen.coverAtRun = coverShown(); }); },
         {"join_guardian_type=Thorn", "exit_guardian_type=Goblet", "target_party=2"}, true, false,
         [] {
             // Thorn has taken Goblet's place. The guardians' own party flags must change with the
             // list, since both tell who is in the party.
             EXPECT_EQ(raidSortedTypes(DS::partyTypeList), (Names{"Fatality", "Pebble", "Thorn"}));
             EXPECT_TRUE(GuardianDataSet::getGuardian("Thorn")->guildboss_party_2);
             EXPECT_FALSE(GuardianDataSet::getGuardian("Goblet")->guildboss_party_2);
         }},
        {"ranking", "guildboss/GuildbossRankingPage", plain(GRL::reqGuildbossRankingPage), {}, true, false,
         [] {
             ASSERT_TRUE(DS::curRankList);
             ASSERT_EQ(DS::curRankList->size(), 4u);
             // The angle brackets in the guild name must come through as plain text, neither
             // removed nor escaped.
             EXPECT_EQ(DS::curRankList->at(1)->guild_name, "Star <Forge>");
             ASSERT_TRUE(DS::curRank);
             EXPECT_EQ(DS::curRank->rank, 4);
             EXPECT_EQ(DS::curRank->floor, 12);
             // The two rankings are stored apart. Asking for the current season leaves the
             // previous one unset until the next row asks for it.
             EXPECT_EQ(DS::prevRankList, nullptr);
         }},
        {"previous ranking", "guildboss/GuildbossRankingPagePrev", plain(GRL::reqGuildbossRankingPagePrev), {}, true,
         false,
         [] {
             ASSERT_TRUE(DS::prevRankList);
             EXPECT_EQ(DS::prevRankList->size(), 2u);
             ASSERT_TRUE(DS::prevRank);
             // This guild has no exact place in the previous season: the rank is -1 and the
             // percent rank of 15 is there instead.
             EXPECT_EQ(DS::prevRank->rank, -1);
             EXPECT_EQ(DS::prevRank->percent_rank, 15);
             EXPECT_EQ(DS::curRankList->size(), 4u) << "the current season's stay";
         }},
        {"member ranking", "guildboss/GuildbossMemberRanking", plain(GRL::reqGuildbossMemberRanking), {}, true, false,
         [] {
             ASSERT_TRUE(DS::playerGuildbossList);
             // The list is ordered by damage with ranks from 1, so the last of the five members
             // has rank 5.
             ASSERT_EQ(DS::playerGuildbossList->size(), 5u);
             EXPECT_EQ(DS::playerGuildbossList->at(0)->name, "Aster");
             EXPECT_EQ(DS::playerGuildbossList->at(1)->player_id, 1001) << "equal damage: the smaller id";
             EXPECT_EQ(DS::playerGuildbossList->at(2)->name, "Bramble");
             EXPECT_EQ(DS::playerGuildbossList->at(4)->rank, 5);
         }},
        // Since the page, Cobalt fought again: the server's list now has him on top, listed last.
        {"refresh", "guildboss/GuildbossRefresh",
         [this](Seen& seen) {
             const auto battle = [](int id, const char* name, int64_t damage, int64_t at) {
                 return json{{"floor", 12}, {"player_id", id}, {"player_name", name}, {"damage", damage},
                             {"damage_change_at", at}};
             };
             // This prepared reply changes only what the client is told. The server's own raid
             // still has 144000 points left, which matters for the battle end below.
             server.setReply("guildboss/GuildbossRefresh",
                             {{"guildboss_refresh_response",
                               {{"guildboss_main",
                                 {{"floor", 12}, {"max_hp", 240000}, {"cur_hp", 95000}}},
                                {"guildboss_battle_list",
                                 {battle(2001, "Aster", 42000, 1000), battle(2002, "Bramble", 21000, 3000),
                                  battle(2003, "Cobalt", 70000, 4000)}},
                                {"is_rewarded", true}}}});
             GRL::reqGuildbossRefresh([&seen] { ++seen.runs, seen.coverAtRun = coverShown(); });
         },
         {}, false, false,
         [this] {
             // Takes the prepared reply away, so that later requests of this action are answered
             // from the server's raid again.
             server.clearReply("guildboss/GuildbossRefresh");
             EXPECT_EQ(DS::guildbossMain->floor, 12);
             EXPECT_EQ(DS::guildbossMain->cur_hp, 95000);
             EXPECT_TRUE(DS::isRewarded);
             ASSERT_TRUE(DS::guildbossBattleList);
             using Ranked = std::vector<std::pair<std::string, int>>;
             Ranked ranked;
             for (const auto& b : *DS::guildbossBattleList) ranked.emplace_back(b->player_name, b->rank);
             // The reply lists 42000, 21000 and 70000. The client has to sort by damage and number
             // the ranks itself, which puts Cobalt first although he came last.
             EXPECT_EQ(ranked, (Ranked{{"Cobalt", 1}, {"Aster", 2}, {"Bramble", 3}}));
         }},
        {"battle start", "guildboss/GuildbossBattleStart", plain(GRL::reqGuildbossBattleStart), {}, true, false,
         [] {
             // One of the three tickets is spent at the start of the battle, not at its end.
             EXPECT_EQ(DS::playerGuildBoss->ticket, 2);
             EXPECT_EQ(DS::guildbossMain->battle_player, 1);
             EXPECT_FALSE(GameMain::isRun) << "the battle screen starts the game again";
         }},
        {"battle end", "guildboss/GuildbossBattleEnd",
         [](Seen& seen) {
             // The damage is sent as a number in exponent form, the points as a plain integer. The
             // continuation gets the damage the server counted, not the one that was sent.
             GRL::reqGuildbossBattleEnd(BigDouble(1500.0), 19.5f, 1500, [&seen](int64_t d) {
                 ++seen.runs;
                 seen.coverAtRun = coverShown();
                 seen.damage = d;
             });
         },
         {"dmg=1.500000E+003", "time=19.5", "point=1500"}, true, false,
         [] {
             // The server takes the points off its own 144000, which leaves 142500. The 95000 from
             // the prepared refresh reply is simply replaced.
             EXPECT_EQ(DS::guildbossMain->cur_hp, 142500);
             EXPECT_EQ(DS::guildbossMain->battle_player, 0);
             EXPECT_EQ(DS::playerGuildBoss->total_damage, 53500);
             // The player had no entry for this floor, so the list grows from three to four. With
             // 1500 the new entry is the smallest and takes the last rank.
             ASSERT_EQ(DS::guildbossBattleList->size(), 4u);
             EXPECT_EQ(DS::guildbossBattleList->back()->player_id, 1001);
             EXPECT_EQ(DS::guildbossBattleList->back()->damage, 1500);
             EXPECT_EQ(DS::guildbossBattleList->back()->rank, 4);
             // The end of a battle is also what raises the quest key, once, as the count after the
             // loop confirms.
             EXPECT_TRUE(QuestMarks::eventQuestAval);
         }},
        {"daily reward", "guildboss/GuildbossReceiveDailyReward", plain(GRL::reqGuildbossReceiveDailyReward), {}, true,
         false, [] { EXPECT_TRUE(DS::playerGuildBoss->is_daily_rewarded); }},
        {"season reward", "guildboss/GuildbossReceiveSeasonReward", plain(GRL::reqGuildbossReceiveSeasonReward), {},
         true, false,
         [] {
             EXPECT_TRUE(DS::prevPlayerGuildBoss->is_rewarded);
             ASSERT_TRUE(DS::guildbossSeasonReward);
             // The reward belongs to the previous season, so its rank of -1 agrees with the
             // previous ranking read above.
             EXPECT_EQ(DS::guildbossSeasonReward->rank, -1);
             EXPECT_EQ(DS::guildbossSeasonReward->group, 6);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Seen seen;
        c.send(seen);
        // Must come before settle(): afterwards the cover is down in every row.
        EXPECT_EQ(coverShown(), c.coverWhileWaiting);
        ASSERT_TRUE(settle());
        EXPECT_EQ(seen.runs, 1);
        EXPECT_EQ(seen.coverAtRun, c.coverAtContinuation);
        EXPECT_FALSE(coverShown());
        ASSERT_EQ(server.receivedFor(c.action).size(), 1u);
        EXPECT_EQ(fields(c.action), c.fields);
        c.check();
        // A few more frames give a continuation that was wrongly kept the chance to run a second
        // time.
        platform::FrameLoop::runFrames(5);
        EXPECT_EQ(seen.runs, 1) << "once";
    }
    EXPECT_EQ(questKeys, 1);
}

// Unlike the other requests this one hands the reply body to the caller, who also has to take the
// cover down. Nothing goes into the shared raid data, so looking at another floor cannot disturb
// the current one.
TEST_F(GuildRaidLogicTest, TheFloorInformationGoesToTheCallersHandlerAndStoresNothing) {
    json got;
    int runs = 0;
    GRL::reqGuildbossFloorInfo(11, [&](const platform::json::Value& body) {
        ++runs;
        got = body.toJson();
        EXPECT_TRUE(coverShown()) << "the caller ends the cover";
        UIManager::endCommLoading();
    });
    EXPECT_TRUE(coverShown());
    ASSERT_TRUE(settle());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(fields("guildboss/GuildbossFloorInfo"), (Names{"floor=11"}));
    EXPECT_EQ(got["max_hp"], 220000);
    // Floor 11 is already beaten, so its points are 0 while its battle list is still delivered.
    EXPECT_EQ(got["cur_hp"], 0);
    EXPECT_EQ(got["guildboss_battle_list"].size(), 4u);
    EXPECT_EQ(GuildbossDataSet::guildbossBattleList, nullptr);

    // The reply is valid but has no floor payload. The handler is not called, so it cannot end the
    // cover, and the request has to do so itself.
    server.setReply("guildboss/GuildbossFloorInfo", json{{"other_response", json::object()}});
    GRL::reqGuildbossFloorInfo(11, [&](const platform::json::Value&) { ++runs; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(coverShown()) << "a reply without the payload ends the cover";
}

struct FaultOperation {
    const char* name;
    const char* action;
    // The damage is written by the battle end alone. The other operations leave it at the caller's
    // -1.
    std::function<void(int& runs, int64_t& damage)> send;
};

// Runs each operation against each server fault. A real failure must not reach the continuation,
// while a successful reply that merely lacks its response object lets the screen go on. In both
// cases the stored raid must be as before.
TEST_F(GuildRaidLogicTest, AFailureRunsNothingAndChangesNothingAndAReplyWithoutItsPayloadStillContinues) {
    GRL::reqGuildbossPage(nullptr);
    ASSERT_TRUE(settle());
    // The pointers are kept to see whether an object was replaced: storing a new one would make
    // the comparison below fail. The party list is a copy and is compared by its contents.
    const auto main = GuildbossDataSet::guildbossMain;
    const auto own = GuildbossDataSet::playerGuildBoss;
    const auto battles = GuildbossDataSet::guildbossBattleList;
    const auto party = GuildbossDataSet::partyTypeList;
    // Makes a continuation that only counts. It holds the caller's counter by reference, so the
    // request must settle within the same round.
    auto cb = [](int& runs) { return [&runs] { ++runs; }; };
    const FaultOperation ops[] = {
        {"page", "guildboss/GuildbossPage", [&](int& r, int64_t&) { GRL::reqGuildbossPage(cb(r)); }},
        {"deploy", "guildboss/GuildbossDeploy", [&](int& r, int64_t&) { GRL::reqGuildbossDeploy(1, "Thorn", "", cb(r)); }},
        {"party change", "guildboss/GuildbossChangeParty", [&](int& r, int64_t&) { GRL::ChangeParty(2, cb(r)); }},
        {"ranking", "guildboss/GuildbossRankingPage", [&](int& r, int64_t&) { GRL::reqGuildbossRankingPage(cb(r)); }},
        {"previous ranking", "guildboss/GuildbossRankingPagePrev",
         [&](int& r, int64_t&) { GRL::reqGuildbossRankingPagePrev(cb(r)); }},
        {"member ranking", "guildboss/GuildbossMemberRanking",
         [&](int& r, int64_t&) { GRL::reqGuildbossMemberRanking(cb(r)); }},
        {"refresh", "guildboss/GuildbossRefresh", [&](int& r, int64_t&) { GRL::reqGuildbossRefresh(cb(r)); }},
        {"battle start", "guildboss/GuildbossBattleStart",
         [&](int& r, int64_t&) { GRL::reqGuildbossBattleStart(cb(r)); }},
        {"battle end", "guildboss/GuildbossBattleEnd",
         [&](int& r, int64_t& d) {
             GRL::reqGuildbossBattleEnd(BigDouble(10.0), 3.0f, 10, [&r, &d](int64_t got) { ++r, d = got; });
         }},
        {"season reward", "guildboss/GuildbossReceiveSeasonReward",
         [&](int& r, int64_t&) { GRL::reqGuildbossReceiveSeasonReward(cb(r)); }},
        {"daily reward", "guildboss/GuildbossReceiveDailyReward",
         [&](int& r, int64_t&) { GRL::reqGuildbossReceiveDailyReward(cb(r)); }},
    };
    for (const auto& op : ops) {
        for (const auto& fault : testing_support::serverFaults()) {
            SCOPED_TRACE(std::string(op.name) + ", " + fault.name);
            fault.set(server, op.action);
            // Set anew in each round, because a battle start that is accepted stops the game and
            // would leave it stopped for the next.
            GameMain::isRun = true;
            int runs = 0;
            int64_t damage = -1;
            op.send(runs, damage);
            ASSERT_TRUE(settle());
            // The one fault in the list that is still a success to the client; it decides all the
            // expectations below.
            const bool missing = std::string(fault.name) == "no response object";
            EXPECT_EQ(runs, missing ? 1 : 0);
            if (std::string(op.name) == "battle end") {
                // Without a payload there is no counted damage, so the continuation gets 0. After
                // a failure it is not called, and the -1 stays.
                EXPECT_EQ(damage, missing ? 0 : -1);
            }
            if (std::string(op.name) == "battle start") {
                // A battle start without its payload still counts as started, so the game stays
                // stopped for the battle screen.
                EXPECT_EQ(GameMain::isRun, !missing) << "a refusal runs the game again";
            }
            EXPECT_FALSE(coverShown());
            EXPECT_EQ(GuildbossDataSet::guildbossMain, main);
            EXPECT_EQ(GuildbossDataSet::playerGuildBoss, own);
            EXPECT_EQ(GuildbossDataSet::guildbossBattleList, battles);
            EXPECT_EQ(GuildbossDataSet::partyTypeList, party);
            // The fault is set for this action only and is removed before the next one, so the
            // faults do not add up.
            server.clearReply(op.action);
        }
    }
}

// Plays the raid by the server's rules: no daily reward before a battle, no second battle while
// one runs, no reward twice and no battle without a ticket.
TEST_F(GuildRaidLogicTest, TheServerRefusesBattlesAndRewardsItsRulesDoNotAllow) {
    GRL::reqGuildbossPage(nullptr);
    ASSERT_TRUE(settle());
    // Returns how often the continuation ran, so 1 means accepted and 0 refused. The checks inside
    // are EXPECT because the ASSERT macros can only be used in functions that return nothing.
    auto start = [&] {
        int runs = 0;
        GameMain::isRun = true;
        GRL::reqGuildbossBattleStart([&] { ++runs; });
        EXPECT_TRUE(settle());
        return runs;
    };
    auto daily = [&] {
        int runs = 0;
        GRL::reqGuildbossReceiveDailyReward([&] { ++runs; });
        EXPECT_TRUE(settle());
        return runs;
    };
    EXPECT_EQ(daily(), 0) << "before any battle";
    EXPECT_FALSE(GuildbossDataSet::playerGuildBoss->is_daily_rewarded);
    ASSERT_EQ(start(), 1);
    EXPECT_FALSE(GameMain::isRun);
    EXPECT_EQ(start(), 0) << "a battle runs";
    EXPECT_TRUE(GameMain::isRun);
    // The first start took one of the three tickets. The refused one must not take another.
    EXPECT_EQ(GuildbossDataSet::playerGuildBoss->ticket, 2) << "the refusal changed nothing";
    const auto toasts = testing_support::toastTexts();
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "SERVER_battle_running"), toasts.end())
        << "the server's message is shown";

    // The boss loses the point; at 0 the floor moves on.
    int64_t got = -1;
    // The points count here, not the huge damage figure. 500000 is more than the boss has left, so
    // only 144000 is counted and handed back.
    GRL::reqGuildbossBattleEnd(BigDouble(1.0e9), 20.0f, 500000, [&](int64_t d) { got = d; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(got, 144000);
    // Floor 12 falls and floor 13 begins with its full 260000; the surplus points are not carried
    // over to it.
    EXPECT_EQ(GuildbossDataSet::guildbossMain->floor, 13);
    EXPECT_EQ(GuildbossDataSet::guildbossMain->cur_hp, 260000);
    ASSERT_TRUE(GuildbossDataSet::guildbossBattleList);
    // With 144000 the player is now ahead of the others in the list, unlike after the small battle
    // of 1500 points.
    EXPECT_EQ(GuildbossDataSet::guildbossBattleList->front()->player_id, 1001);
    EXPECT_EQ(GuildbossDataSet::guildbossBattleList->front()->damage, 144000);

    // The same request that was refused at the start is now accepted, because a battle has been
    // fought.
    EXPECT_EQ(daily(), 1);
    EXPECT_EQ(daily(), 0) << "once taken";
    // Uses up the two tickets left. Each battle is ended before the next start, which would
    // otherwise be refused for a running battle and not for want of a ticket.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(start(), 1);
        GRL::reqGuildbossBattleEnd(BigDouble(1.0), 1.0f, 1, nullptr);
        ASSERT_TRUE(settle());
    }
    EXPECT_EQ(GuildbossDataSet::playerGuildBoss->ticket, 0);
    EXPECT_EQ(start(), 0) << "no ticket left";
    EXPECT_TRUE(GameMain::isRun);
}

// The delay makes the second request answer first. Each reply must still find its own
// continuation: if they shared one place, the page's would replace the ranking's and one of the
// two would be lost.
TEST_F(GuildRaidLogicTest, TwoRequestsInFlightEachRunTheirOwnContinuation) {
    server.setDelay("guildboss/GuildbossRankingPage", 400);
    Names order;
    GRL::reqGuildbossRankingPage([&] { order.push_back("ranking"); });
    GRL::reqGuildbossPage([&] { order.push_back("page"); });
    ASSERT_TRUE(settle());
    EXPECT_EQ(order, (Names{"page", "ranking"}));
    ASSERT_TRUE(GuildbossDataSet::curRankList);
    EXPECT_EQ(GuildbossDataSet::curRankList->size(), 4u);

    // The party change and the battle end keep theirs beside a pending page.
    server.setDelay("guildboss/GuildbossPage", 300);
    order.clear();
    GRL::reqGuildbossPage([&] { order.push_back("page"); });
    GRL::ChangeParty(1, [&] { order.push_back("party"); });
    // Adding the damage to the entry shows that this continuation also got its own value, 5, and
    // not only that it ran.
    GRL::reqGuildbossBattleEnd(BigDouble(5.0), 2.0f, 5, [&](int64_t d) { order.push_back("end " + std::to_string(d)); });
    ASSERT_TRUE(settle());
    ASSERT_EQ(order.size(), 3u);
    // Only the page's place is certain because of its delay. The other two may finish in either
    // order, so they are looked up and not compared by position.
    EXPECT_EQ(order.back(), "page");
    EXPECT_NE(std::find(order.begin(), order.end(), "party"), order.end());
    EXPECT_NE(std::find(order.begin(), order.end(), "end 5"), order.end());
}

}  // namespace
}  // namespace game
