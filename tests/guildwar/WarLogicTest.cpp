// The guild war requests against the local server's per-run war: the fields sent in order, what each
// reply stores, the spinner and the continuation; refusals, failures and replies without their payload;
// requests in flight that each reach their own continuation and league; the requests that hand their
// reply to the caller.
#include "guildwar/WarLogic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "core/net/Comm.h"
#include "guardians/data/GuardianDataSet.h"
#include "guild/GuildDataSet.h"
#include "guildwar/WarDataSet.h"
#include "platform/Engine.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/CommLoading.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/ServerFaults.h"
#include "GameServer.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;
using Names = std::vector<std::string>;
using DS = WarDataSet;

// A missing or malformed file does not throw here: the third argument turns parser exceptions off,
// so the caller gets a discarded value. SetUp then fails where it reads that value, not inside
// this helper.
json warServerData(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// The null check comes first because there may be no loading screen object yet; that case counts
// as not shown.
bool warCoverShown() {
    return UIManager::commLoading() && UIManager::commLoading()->gameObject()->activeInHierarchy();
}

// The elements of a record list, whether held directly or behind a pointer.
template <class L>
const auto& warElements(const L& list) {
    // The branch is picked at compile time: a raw pointer, or a type with get() such as a smart
    // pointer, is dereferenced, and anything else is returned as it is. There is no null check, so
    // the checks assert the list before they read its elements.
    if constexpr (std::is_pointer_v<L> || requires { list.get(); }) {
        return *list;
    } else {
        return list;
    }
}

// Keeps the order of the list, so comparing the result with a literal vector checks the sorting as
// well as the members.
template <class L>
std::vector<int64_t> warPlayerIds(const L& list) {
    std::vector<int64_t> out;
    for (const auto& e : warElements(list)) out.push_back(e->player_id);
    return out;
}

// The same walk for lists whose records carry a name, also in list order.
template <class L>
Names warNames(const L& list) {
    Names out;
    for (const auto& e : warElements(list)) out.push_back(e->name);
    return out;
}

// Holds the setup and helpers shared by the tests. The server, settle() and the collected alerts
// come from ScreenTest, so a test sends a request, lets it settle and then reads the static data
// sets.
class WarLogicTest : public testing_support::ScreenTest {
  protected:
    // The order matters: the base is set up first, and the guardian table is loaded before the
    // guardian list of the login data. A failed ASSERT leaves SetUp early, with no player or
    // guardians stored.
    void SetUp() override {
        ScreenTest::SetUp();
        // One "key||text" line. The test of a refused first watch expects exactly this text as its
        // toast.
        Locale::localeDataProc(std::string("FORCEFIGHT_TOUR_WATCH_NOT_START||Not live yet\n"));
        const json login = warServerData("auth/Login.json");
        ASSERT_TRUE(GuardianDataSet::initModel(warServerData("model/tables/guardian.json")));
        const json& game = login["login_data"]["game_data"];
        PlayerDataSet::setPlayer(game["player"]);
        GuardianDataSet::setGuardianList(game["guardian_data"]["guardian_list"], false);
    }

    // Gives the last request's fields as "name=value" in the order they were sent, for example
    // "user_id=2003". An empty list means no fields were sent. Read it before clearReceived().
    Names fields(const std::string& action) const {
        Names out;
        for (const auto& [n, v] : server.lastFields(action)) out.push_back(n + "=" + v);
        return out;
    }

    // Starts the server's war again from a named sample.
    void useSample(const std::string& name) {
        // Stays false if the server refuses the sample, because the callback then does not run;
        // the ASSERT below reports it with the sample's name. A failed ASSERT returns from this
        // helper only, not from the test that called it.
        bool done = false;
        Comm::request(Comm::Type::main, "war/UseSample", [&](const Response&) { done = true; }, Params{"name", name});
        ASSERT_TRUE(settle());
        ASSERT_TRUE(done) << name;
        // Drops the sample request itself from the record, so later counts cover only what the
        // test sends.
        server.clearReceived();
    }

    // Owned guardians outside the war party, in the guardians' order.
    static Names outsideWarParty() {
        // The result is a copy of the type names at this moment. A deployment does not alter a
        // list already taken, so call this again to see the new state.
        Names out;
        for (const auto& [type, g] : GuardianDataSet::guardian_dict)
            if (g->is_has_ally && !g->war_party) out.push_back(type);
        return out;
    }

    // Counts the war_party flag over the whole dictionary, whether or not a guardian is owned.
    int warPartySize() const {
        int n = 0;
        for (const auto& [type, g] : GuardianDataSet::guardian_dict) n += g->war_party ? 1 : 0;
        return n;
    }
};

// What a continuation saw: how often it ran, whether the spinner was up then, the league it got.
struct WarSeen {
    int runs = 0;
    bool coverAtRun = false;
    // Stays -1 until a league continuation runs, so it cannot be confused with the leagues 2 and 3
    // requested here.
    int league = -1;
};

// One row of the table test: how to send the request, what must reach the server, and what must be
// stored afterwards.
struct WarOperationCase {
    const char* name;
    const char* action;
    std::function<void(WarSeen&)> send;
    // Expected "name=value" strings in sending order; an empty list demands that no field is sent.
    Names fields;
    // False for the silent refresh, which must not raise the spinner.
    bool coverWhileWaiting;
    std::function<void()> check;  // what the reply stored
    // Null sends no sample request, so the row runs on the war as the rows before it left it.
    const char* sample = nullptr;  // the server's war before the request
};

// Holds the WarSeen by reference, so the record must outlive the reply. The spinner is read inside
// the continuation, since a look after settle() could not tell whether it ended before or after
// the call.
WarLogic::Callback warSeenCallback(WarSeen& seen) {
    return [&seen] { ++seen.runs, seen.coverAtRun = warCoverShown(); };
}

// The same for requests whose continuation is given a league, which is recorded too.
WarLogic::LeagueCallback warSeenLeague(WarSeen& seen) {
    return [&seen](int league) { ++seen.runs, seen.coverAtRun = warCoverShown(), seen.league = league; };
}

// Runs the rows in sequence against one server war, so each row builds on the state stored by
// earlier ones.
TEST_F(WarLogicTest, EachOperationSendsItsFieldsStoresItsReplyAndRunsItsContinuationOnce) {
    using WL = WarLogic;
    // The rows for the deployment capture joiner by reference, so it has to live until the loop is
    // done. The ASSERT keeps front() from being called on an empty list.
    const Names outside = outsideWarParty();
    ASSERT_FALSE(outside.empty());
    const std::string joiner = outside.front();
    // Wraps a request that takes nothing but a continuation into the send form of the table. The
    // function pointer is copied into the inner lambda, so nothing dangles once this call returns.
    auto plain = [](void (*req)(WarLogic::Callback)) {
        return [req](WarSeen& seen) { req(warSeenCallback(seen)); };
    };
    // Row order is part of the test. The order list starts as 2001, 2002, 2003; joining appends
    // 1001; moving 2003 first gives 2003, 2001, 2002, 1001; moving 2002 last gives 2003, 2001,
    // 1001, 2002. Moving or removing a row changes what the following ones must expect.
    const WarOperationCase cases[] = {
        {"war information", "war/WarInfo", plain(WL::reqWarInfo), {}, true,
         [] {
             // A failed ASSERT in a check leaves only that lambda, which is enough to stop it
             // before the null pointer is read. The loop then goes on with the next row.
             ASSERT_TRUE(DS::warInfo);
             EXPECT_TRUE(DS::warInfo->war_available);
             EXPECT_TRUE(DS::warInfo->isInSeason());
             EXPECT_EQ(DS::warInfo->season_date, "05.01 - 05.07");
             EXPECT_EQ(DS::warInfo->patch_atk, 1200);
             EXPECT_EQ(DS::warInfo->none_atk, 2600);
         }},
        {"war data", "war/WarData", plain(WL::reqWarData), {}, true,
         [] {
             ASSERT_TRUE(DS::curGuildwar);
             EXPECT_EQ(DS::curGuildwar->state, 0);
             EXPECT_EQ(DS::curGuildwar->war_ticket, 3);
             EXPECT_EQ(DS::curGuildwar->name, "Night Owls");
             ASSERT_TRUE(DS::allyGuildwar);
             EXPECT_NE(DS::allyGuildwar, DS::curGuildwar) << "two records of one object";
             EXPECT_EQ(DS::oppoGuildWar, nullptr) << "not matched";
             EXPECT_EQ(DS::warMain, nullptr) << "no war";
             ASSERT_TRUE(DS::warPlayer);
             EXPECT_EQ(DS::warPlayer->force_point, 120);
             EXPECT_FALSE(DS::isJoin);
             EXPECT_FALSE(DS::isAutoJoin);
             ASSERT_TRUE(DS::tournyData);
             EXPECT_EQ(DS::tournyData->league, 2);
             EXPECT_EQ(DS::tournyData->group, "B");
         }},
        {"war data refresh", "war/WarData", plain(WL::reqWarDataRefresh), {}, false,
         [] {
             // The sample "matched" replaces the unmatched war of the row before, so the war and
             // the opponent that were null there must now be filled by the refresh.
             ASSERT_TRUE(DS::warMain);
             EXPECT_EQ(DS::warMain->war_id, 41);
             EXPECT_EQ(DS::warMain->state, 1);
             EXPECT_EQ(warPlayerIds(DS::warMain->guild1OrderList), (std::vector<int64_t>{2001, 2002, 2003}))
                 << "sorted by order";
             EXPECT_EQ(warPlayerIds(DS::warMain->guild2OrderList), (std::vector<int64_t>{3003, 3001, 3002}));
             EXPECT_FALSE(DS::warMain->isJoined());
             ASSERT_TRUE(DS::oppoGuildWar);
             EXPECT_EQ(DS::oppoGuildWar->name, "Iron Tide");
             EXPECT_EQ(DS::curGuildwar->state, 2);
         },
         "matched"},
        {"join", "war/WarJoin", plain(WL::reqWarJoin), {}, true,
         [] {
             EXPECT_TRUE(DS::warMain->isJoined());
             EXPECT_EQ(warPlayerIds(DS::warMain->guild1OrderList), (std::vector<int64_t>{2001, 2002, 2003, 1001}));
             EXPECT_TRUE(DS::warPlayer->is_join);
             EXPECT_EQ(DS::warPlayer->join_battle, 4);
         }},
        {"reorder first", "war/WarReorderFirst",
         [](WarSeen& seen) { WL::reqWarReorderFirst(2003, warSeenCallback(seen)); }, {"user_id=2003"}, true,
         [] {
             // Only 2003 moves, from third to first; the others keep their relative order.
             EXPECT_EQ(warPlayerIds(DS::warMain->guild1OrderList), (std::vector<int64_t>{2003, 2001, 2002, 1001}));
         }},
        {"reorder last", "war/WarReorderLast",
         [](WarSeen& seen) { WL::reqWarReorderLast(2002, warSeenCallback(seen)); }, {"user_id=2002"}, true,
         [] {
             EXPECT_EQ(warPlayerIds(DS::warMain->guild1OrderList), (std::vector<int64_t>{2003, 2001, 1001, 2002}));
         }},
        {"reorder third", "war/WarReorderThird", plain(WL::reqWarReorderThird), {}, true,
         [] {
             // The list equals that of the row before, because 1001 already stands third in it.
             EXPECT_EQ(warPlayerIds(DS::warMain->guild1OrderList), (std::vector<int64_t>{2003, 2001, 1001, 2002}));
         }},
        {"reorder last battle", "war/WarReorderLastBattle", plain(WL::reqWarReorderLastBattle), {}, true,
         [] {
             // 1001 goes from third to last and 2002 moves up into its place.
             EXPECT_EQ(warPlayerIds(DS::warMain->guild1OrderList), (std::vector<int64_t>{2003, 2001, 2002, 1001}));
         }},
        {"matching request", "war/WarRequest", plain(WL::reqWarRequest), {}, true,
         [] {
             // The request takes one ticket, 3 to 2, and moves the state from 0 to 1.
             EXPECT_EQ(DS::curGuildwar->state, 1);
             EXPECT_EQ(DS::curGuildwar->war_ticket, 2);
             EXPECT_GT(DS::curGuildwar->request_at, 0);
         },
         ""},
        {"matching cancel", "war/WarRequestCancel", plain(WL::reqWarRequestCancel), {}, true,
         [] {
             // Undoes the row above: the state returns to 0 and the ticket comes back, 2 to 3. It
             // needs that pending request to cancel.
             EXPECT_EQ(DS::curGuildwar->state, 0);
             EXPECT_EQ(DS::curGuildwar->war_ticket, 3);
         }},
        {"deploy", "war/WarDeploy",
         [&](WarSeen& seen) { WL::reqWarDeploy(joiner, "", warSeenCallback(seen)); },
         {"join_guardian_type=" + joiner, "exit_guardian_type="}, true,
         [&] {
             EXPECT_TRUE(GuardianDataSet::getGuardian(joiner)->war_party);
             EXPECT_FALSE(GuardianDataSet::getGuardian(joiner)->is_new) << "a replacement, not an earned one";
             // The figure lands in the war information held since the first row; without that
             // record there would be nothing to read here.
             EXPECT_EQ(DS::warInfo->cheat_atk, 600);
         }},
        {"research ranking", "war/WarResearchRank", plain(WL::reqWarResearchRank), {}, true,
         [] {
             ASSERT_TRUE(DS::researchRankList);
             EXPECT_EQ(warPlayerIds(DS::researchRankList), (std::vector<int64_t>{2001, 1001}));
             EXPECT_EQ(DS::curGuildwar->research4_level, 1);
         }},
        {"research", "war/WarResearch", [](WarSeen& seen) { WL::reqWarResearch(4, warSeenCallback(seen)); },
         {"type=4"}, true,
         [] {
             EXPECT_EQ(DS::curGuildwar->research4_exp, 140);
             // Position 1 is player 1001, as in the research ranking of the row above.
             EXPECT_EQ(warElements(DS::researchRankList).at(1)->use_exp, 400);
         }},
        {"ranking list", "war/WarRankingList", [](WarSeen& seen) { WL::reqWarRankingList(2, warSeenLeague(seen)); },
         {"league=2"}, true,
         [] {
             // The list is looked up by the league that was requested, so league 2 and league 3 of
             // the next row are held side by side.
             ASSERT_TRUE(DS::getWarRankList(2));
             EXPECT_EQ(warNames(DS::getWarRankList(2)), (Names{"Ember", "Frost"}));
         }},
        {"ranking", "war/WarRanking", [](WarSeen& seen) { WL::reqWarRanking(3, warSeenLeague(seen)); }, {"league=3"},
         true,
         [] {
             ASSERT_TRUE(DS::getWarRankList(3));
             EXPECT_EQ(warNames(DS::getWarRankList(3)), (Names{"Halo", "Quill", "Dusk"}));
             ASSERT_TRUE(DS::myRank);
             EXPECT_EQ(DS::myRank->name, "Night Owls");
             EXPECT_EQ(DS::myRank->rank, 4);
         }},
        {"change mode", "war/WarChangeMode", [](WarSeen& seen) { WL::reqWarChangeMode(1, warSeenCallback(seen)); },
         {"flag=1"}, true, [] { EXPECT_EQ(PlayerDataSet::player->war_mode, 0); }},
        {"season reward", "war/WarSeasonReward", plain(WL::reqWarSeasonReward), {}, true,
         [] {
             EXPECT_EQ(DS::warPlayer->get_season_reward, 1);
             EXPECT_EQ(DS::warPlayer->available_season_reward, 0);
         }},
        {"tournament information", "tourny/TournyInfoPage", plain(WL::reqTournyInfoPage), {}, true,
         [] {
             ASSERT_TRUE(DS::tourScheduleList);
             EXPECT_EQ(warElements(DS::tourScheduleList).size(), 7u);
             ASSERT_TRUE(DS::tourMatchScheduleList);
             EXPECT_EQ(warElements(DS::tourMatchScheduleList).size(), 3u);
             ASSERT_TRUE(DS::tourNextMatchGuildList);
             EXPECT_EQ(warNames(DS::tourNextMatchGuildList), (Names{"Night Owls", "Frost"}));
         }},
        {"tournament ranking", "tourny/TournyRankingPage", plain(WL::reqTournyRankingPage), {}, true,
         [] {
             ASSERT_TRUE(DS::myGuildTour);
             EXPECT_EQ(DS::myGuildTour->position, 9);
             ASSERT_TRUE(DS::tourLeagueViewList);
             EXPECT_EQ(warElements(DS::tourLeagueViewList).size(), 2u);
         }},
        {"watch first", "tourny/WatchWarLog", [](WarSeen& seen) { WL::reqWatchWarLogFirst(77, warSeenCallback(seen)); },
         {"war_id=77"}, true,
         [] {
             // Watching fills the same war and guild fields as the war data requests, so a later
             // row that needs the own war has to fetch it again.
             EXPECT_EQ(DS::warMain->war_id, 77);
             EXPECT_EQ(DS::allyGuildwar->name, "Ember");
             EXPECT_EQ(DS::oppoGuildWar->name, "Frost");
             EXPECT_EQ(DS::curGuildwar->name, "Night Owls") << "watching keeps the own record";
         }},
        {"result view", "war/WarResultView", [](WarSeen& seen) { WL::reqWarResultView(40, warSeenCallback(seen)); },
         {"war_id=40"}, true, [] { EXPECT_EQ(DS::warPlayer->view_last_war, 40); }, "ended"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.sample) useSample(c.sample);
        WarSeen seen;
        c.send(seen);
        // Read before settle(), while the reply is still outstanding.
        EXPECT_EQ(warCoverShown(), c.coverWhileWaiting);
        ASSERT_TRUE(settle());
        EXPECT_EQ(seen.runs, 1);
        EXPECT_FALSE(seen.coverAtRun) << "the spinner ends before the continuation";
        EXPECT_FALSE(warCoverShown());
        // Exactly one request must have gone out; a repeated send would store the same data and
        // pass unnoticed otherwise.
        EXPECT_EQ(server.receivedFor(c.action).size(), 1u);
        EXPECT_EQ(fields(c.action), c.fields);
        c.check();
        // Extra frames give a wrongly repeated continuation the chance to show up before the count
        // is checked again.
        platform::FrameLoop::runFrames(5);
        EXPECT_EQ(seen.runs, 1) << "once";
        server.clearReceived();
    }
    // Checked once after the loop, so an alert raised by any row fails the test.
    EXPECT_TRUE(alerts.empty());
}

// The refresh must neither raise nor end a spinner, so one is put up by hand and watched across
// both replies.
TEST_F(WarLogicTest, TheRefreshLeavesTheSpinnerAloneAndAReplyWithoutPayloadStillContinues) {
    // A spinner of another request stays up through a refresh, with or without its payload.
    UIManager::startCommLoading(false);
    int runs = 0;
    WarLogic::reqWarDataRefresh([&] { ++runs; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(warCoverShown());
    // This reply is a success whose object lacks the war data. The continuation must run all the
    // same, taking the count from 1 to 2.
    server.setReply("war/WarData", json{{"other_response", json::object()}});
    WarLogic::reqWarDataRefresh([&] { ++runs; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(warCoverShown());
    // No request here ends the spinner, so the test has to.
    UIManager::endCommLoading();
    EXPECT_FALSE(warCoverShown());
}

TEST_F(WarLogicTest, AMatchingRequestIsMatchedOnceTheReadyTimeHasPassed) {
    // The clock is fixed at this value so that request_at can be compared exactly, without a
    // second passing in between.
    const long long now = server::nowSeconds();
    server::setFixedNowSeconds(now);
    // A null continuation is allowed: the reply is stored and nothing is called.
    WarLogic::reqWarRequest(nullptr);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(DS::curGuildwar);
    EXPECT_EQ(DS::curGuildwar->state, 1);
    EXPECT_EQ(DS::curGuildwar->request_at, now);
    EXPECT_EQ(DS::warMain, nullptr);

    // The guild table's ready time is 600 s.
    server::setFixedNowSeconds(now + 599);
    // The match is made when the war data is asked for. At 599 s the request is still pending, and
    // the refresh at 600 s finds it matched, so the limit itself counts as passed.
    WarLogic::reqWarDataRefresh(nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(DS::curGuildwar->state, 1);
    server::setFixedNowSeconds(now + 600);
    WarLogic::reqWarDataRefresh(nullptr);
    ASSERT_TRUE(settle());
    // Done before the ASSERTs on the stored war, since a failed one returns from the test and
    // would leave the time of this test set. The expectations use the saved now.
    server::setFixedNowSeconds(0);
    EXPECT_EQ(DS::curGuildwar->state, 2);
    ASSERT_TRUE(DS::warMain);
    EXPECT_EQ(DS::warMain->state, 1);
    // The war starts 1800 s after the match, not after the request. With now = 1000000 the match
    // falls at 1000600 and the start at 1002400.
    EXPECT_EQ(DS::warMain->start_at, now + 600 + 1800);
    ASSERT_TRUE(DS::oppoGuildWar);
    EXPECT_EQ(DS::oppoGuildWar->guild_id, 9);

    // Automatic joining on, then off again.
    WarLogic::reqWarChangeMode(2, nullptr);
    ASSERT_TRUE(settle());
    // The flag sent and the mode stored differ: flag 2 gives war_mode 1, and flag 1 gives war_mode
    // 0.
    EXPECT_EQ(PlayerDataSet::player->war_mode, 1);
    // isAutoJoin is read after a new war data reply, while war_mode is read straight after the
    // change itself.
    WarLogic::reqWarDataRefresh(nullptr);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(DS::isAutoJoin);
    WarLogic::reqWarChangeMode(1, nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(PlayerDataSet::player->war_mode, 0);
}

// One row of the fault test; send adds to the caller's counter through its continuation.
struct WarFaultOperation {
    const char* name;
    const char* action;
    std::function<void(int& runs)> send;
    // False where a reply without its payload must not run the continuation, as for the first
    // watch.
    bool runsWithoutPayload = true;
};

// Fills the data sets, remembers what they hold, then sends every operation under each server
// fault and expects the same objects afterwards.
TEST_F(WarLogicTest, AFailureRunsNothingAndChangesNothingAndAReplyWithoutItsPayloadStillContinues) {
    useSample("matched");
    // These must settle before the copies below are taken, or the comparisons would be made
    // against empty data.
    WarLogic::reqWarInfo(nullptr);
    WarLogic::reqWarData(nullptr);
    WarLogic::reqWarResearchRank(nullptr);
    WarLogic::reqWarRanking(2, nullptr);
    ASSERT_TRUE(settle());
    // Comparing pointers catches an object that was replaced, even by one with equal contents.
    const auto info = DS::warInfo;
    const auto main = DS::warMain;
    const auto own = DS::curGuildwar;
    const auto oppo = DS::oppoGuildWar;
    const auto player = DS::warPlayer;
    const auto research = DS::researchRankList;
    const auto rank = DS::myRank;
    // Pointer comparison misses a change made inside the same object, so one figure is kept by
    // value as well.
    const int patch = info->patch_atk;
    // Copied, because the list returned by the call is gone at the end of this statement.
    const std::string joiner = outsideWarParty().front();
    using WL = WarLogic;
    // Both helpers build a continuation that counts into runs by reference, so the counter must
    // live until settle() returns; the loop declares it per fault.
    auto cb = [](int& runs) { return [&runs] { ++runs; }; };
    auto lg = [](int& runs) { return [&runs](int) { ++runs; }; };
    const WarFaultOperation ops[] = {
        {"war information", "war/WarInfo", [&](int& r) { WL::reqWarInfo(cb(r)); }},
        {"war data", "war/WarData", [&](int& r) { WL::reqWarData(cb(r)); }},
        {"war data refresh", "war/WarData", [&](int& r) { WL::reqWarDataRefresh(cb(r)); }},
        {"deploy", "war/WarDeploy", [&](int& r) { WL::reqWarDeploy(joiner, "", cb(r)); }},
        {"research ranking", "war/WarResearchRank", [&](int& r) { WL::reqWarResearchRank(cb(r)); }},
        {"research", "war/WarResearch", [&](int& r) { WL::reqWarResearch(1, cb(r)); }},
        {"ranking list", "war/WarRankingList", [&](int& r) { WL::reqWarRankingList(2, lg(r)); }},
        {"ranking", "war/WarRanking", [&](int& r) { WL::reqWarRanking(2, lg(r)); }},
        {"matching request", "war/WarRequest", [&](int& r) { WL::reqWarRequest(cb(r)); }},
        {"matching cancel", "war/WarRequestCancel", [&](int& r) { WL::reqWarRequestCancel(cb(r)); }},
        {"join", "war/WarJoin", [&](int& r) { WL::reqWarJoin(cb(r)); }},
        {"reorder first", "war/WarReorderFirst", [&](int& r) { WL::reqWarReorderFirst(2002, cb(r)); }},
        {"reorder last", "war/WarReorderLast", [&](int& r) { WL::reqWarReorderLast(2002, cb(r)); }},
        {"reorder last battle", "war/WarReorderLastBattle", [&](int& r) { WL::reqWarReorderLastBattle(cb(r)); }},
        {"reorder third", "war/WarReorderThird", [&](int& r) { WL::reqWarReorderThird(cb(r)); }},
        {"watch first", "tourny/WatchWarLog", [&](int& r) { WL::reqWatchWarLogFirst(77, cb(r)); }, false},
        {"result view", "war/WarResultView", [&](int& r) { WL::reqWarResultView(40, cb(r)); }},
        {"change mode", "war/WarChangeMode", [&](int& r) { WL::reqWarChangeMode(2, cb(r)); }},
        {"tournament information", "tourny/TournyInfoPage", [&](int& r) { WL::reqTournyInfoPage(cb(r)); }},
        {"season reward", "war/WarSeasonReward", [&](int& r) { WL::reqWarSeasonReward(cb(r)); }},
        {"tournament ranking", "tourny/TournyRankingPage", [&](int& r) { WL::reqTournyRankingPage(cb(r)); }},
    };
    // The change mode row sends flag 2, which on success would turn this into 1, so a stored
    // failure would show.
    const int warMode = PlayerDataSet::player->war_mode;
    for (const auto& op : ops) {
        for (const auto& fault : testing_support::serverFaults()) {
            SCOPED_TRACE(std::string(op.name) + ", " + fault.name);
            // The fault has to be in place before the request is sent.
            fault.set(server, op.action);
            int runs = 0;
            op.send(runs);
            ASSERT_TRUE(settle());
            // The fault is recognised by its name, so this text must match the one in the fault
            // list. Under any other name the loop would expect no run.
            const bool missing = std::string(fault.name) == "no response object";
            // Reads as (missing and runsWithoutPayload) ? 1 : 0. A refused join gives 0, a join
            // without payload gives 1, and a first watch without payload gives 0.
            EXPECT_EQ(runs, missing && op.runsWithoutPayload ? 1 : 0);
            EXPECT_FALSE(warCoverShown());
            EXPECT_EQ(DS::warInfo, info);
            EXPECT_EQ(DS::warInfo->patch_atk, patch);
            EXPECT_EQ(DS::warMain, main);
            EXPECT_EQ(DS::curGuildwar, own);
            EXPECT_EQ(DS::oppoGuildWar, oppo);
            EXPECT_EQ(DS::warPlayer, player);
            EXPECT_EQ(DS::researchRankList, research);
            EXPECT_EQ(DS::myRank, rank);
            EXPECT_EQ(warNames(DS::getWarRankList(2)), (Names{"Ember", "Frost"}));
            EXPECT_EQ(PlayerDataSet::player->war_mode, warMode);
            EXPECT_FALSE(GuardianDataSet::getGuardian(joiner)->war_party);
            // Two operations share "war/WarData", and each fault sets its own reply, so none may
            // stay behind for the next round.
            server.clearReply(op.action);
        }
    }
}

TEST_F(WarLogicTest, RequestsInFlightEachReachTheirOwnContinuationAndLeague) {
    // The war information, slower, and a deployment sent after it.
    const std::string joiner = outsideWarParty().front();
    // Holds back the earlier request so that the later deployment is answered first; the order of
    // the names proves that the replies crossed.
    server.setDelay("war/WarInfo", 400);
    Names order;
    WarLogic::reqWarInfo([&] { order.push_back("info"); });
    WarLogic::reqWarDeploy(joiner, "", [&] { order.push_back("deploy"); });
    ASSERT_TRUE(settle());
    EXPECT_EQ(order, (Names{"deploy", "info"}));
    ASSERT_TRUE(DS::warInfo);
    EXPECT_TRUE(GuardianDataSet::getGuardian(joiner)->war_party);

    // Two leagues' rankings: each list under its league, each continuation with its own.
    server.setDelay("war/WarRanking", 300);
    std::vector<std::pair<std::string, int>> got;
    // Empties the record so that the wait below counts only the first ranking request.
    server.clearReceived();
    WarLogic::reqWarRanking(2, [&](int league) { got.emplace_back("first", league); });
    // The first request must have reached the server with its delay before the delay is taken
    // away. Otherwise it too could be answered at once and the replies would not cross.
    ASSERT_TRUE(server.waitForRequests(1));
    server.clearReply("war/WarRanking");
    WarLogic::reqWarRanking(3, [&](int league) { got.emplace_back("second", league); });
    ASSERT_TRUE(settle());
    // The reply for league 3 overtakes the one for league 2, yet each continuation gets the league
    // it was sent with.
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{"second", 3}, {"first", 2}}));
    EXPECT_EQ(warNames(DS::getWarRankList(2)), (Names{"Ember", "Frost"}));
    EXPECT_EQ(warNames(DS::getWarRankList(3)), (Names{"Halo", "Quill", "Dusk"}));

    // Two refreshes of the war data: both continuations run.
    int refreshes = 0;
    // Two identical requests in flight must not be merged or overwrite each other's continuation.
    WarLogic::reqWarDataRefresh([&] { ++refreshes; });
    WarLogic::reqWarDataRefresh([&] { ++refreshes; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(refreshes, 2);
}

TEST_F(WarLogicTest, ADeploymentStoresItsGuardiansAndTheFiguresItCarries) {
    // No war information held: the guardians are stored, the figures are left out.
    ASSERT_EQ(DS::warInfo, nullptr);
    const Names outside = outsideWarParty();
    // Two guardians are needed: the first for the deployment without war information, the second
    // for the prepared reply.
    ASSERT_GE(outside.size(), 2u);
    int runs = 0;
    WarLogic::reqWarDeploy(outside[0], "", [&] { ++runs; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(GuardianDataSet::getGuardian(outside[0])->war_party);
    EXPECT_EQ(DS::warInfo, nullptr);

    // From here on the war information is held, so the figures of a deployment have somewhere to
    // go.
    WarLogic::reqWarInfo(nullptr);
    ASSERT_TRUE(settle());
    // An empty "ally_list" stores no guardian; a figure that is absent keeps the held one.
    server.setReply("war/WarDeploy",
                    json{{"guardian_war_deploy_response", {{"ally_list", json::array()}, {"patch_atk", 77}}}});
    WarLogic::reqWarDeploy(outside[1], "", [&] { ++runs; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(runs, 2);
    // Only patch_atk was in the reply, so it goes from 1200 to 77 while the two figures below keep
    // their values.
    EXPECT_EQ(DS::warInfo->patch_atk, 77);
    EXPECT_EQ(DS::warInfo->publi_atk, 800);
    EXPECT_EQ(DS::warInfo->none_atk, 2600);
    // The prepared reply names no guardian, so the type that was asked for must not be marked by
    // the client on its own.
    EXPECT_FALSE(GuardianDataSet::getGuardian(outside[1])->war_party);
    // The loop below needs the server's real answers again.
    server.clearReply("war/WarDeploy");

    // The server's party takes ten: an eleventh is refused and changes nothing.
    for (const std::string& type : outsideWarParty()) {
        // Checked before each deployment, so the loop stops at exactly ten. It walks a list taken
        // once at the start, which the changing flags do not disturb.
        if (warPartySize() >= 10) break;
        WarLogic::reqWarDeploy(type, "", nullptr);
        ASSERT_TRUE(settle());
    }
    // Fails here if there are too few owned guardians to fill the party, before the refusal is
    // tested.
    ASSERT_EQ(warPartySize(), 10);
    const Names left = outsideWarParty();
    ASSERT_FALSE(left.empty());
    WarLogic::reqWarDeploy(left.front(), "", [&] { ++runs; });
    ASSERT_TRUE(settle());
    // Still 2 from the two deployments above: a refusal does not run the continuation.
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(warPartySize(), 10);
    EXPECT_FALSE(GuardianDataSet::getGuardian(left.front())->war_party);
    const Names toasts = testing_support::toastTexts();
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "SERVER_party_full"), toasts.end()) << "the refusal is shown";

    // The last one withdrawn leaves the party empty.
    Names party;
    // The names are collected first, as each withdrawal below changes the flags this loop reads.
    for (const auto& [type, g] : GuardianDataSet::guardian_dict)
        if (g->war_party) party.push_back(type);
    for (const std::string& type : party) {
        // Withdrawing uses the second argument, the guardian that leaves, with nobody joining.
        WarLogic::reqWarDeploy("", type, nullptr);
        ASSERT_TRUE(settle());
    }
    EXPECT_EQ(warPartySize(), 0);
}

TEST_F(WarLogicTest, TheServerRefusesMatchingWithoutATicketAndASeasonRewardTakenOnce) {
    useSample("no_ticket");
    int runs = 0;
    WarLogic::reqWarRequest([&] { ++runs; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(runs, 0);
    // The request did go out, so the refusal is the server's and not a check in the client.
    EXPECT_EQ(server.receivedFor("war/WarRequest").size(), 1u);
    // No war data was requested in this test, and the refusal stores none.
    EXPECT_EQ(DS::curGuildwar, nullptr);

    WarLogic::reqWarSeasonReward([&] { ++runs; });
    ASSERT_TRUE(settle());
    // The first reward succeeds; the second request below must leave the count at 1.
    EXPECT_EQ(runs, 1);
    WarLogic::reqWarSeasonReward([&] { ++runs; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(runs, 1) << "once taken";
    EXPECT_EQ(DS::warPlayer->get_season_reward, 1);
}

TEST_F(WarLogicTest, WatchingFirstRefusedShowsItsToastAndAReplyWithoutPayloadCallsNothing) {
    int runs = 0;
    // War 5 is refused, unlike 77, which the server lets the player watch.
    WarLogic::reqWatchWarLogFirst(5, [&] { ++runs; });
    EXPECT_TRUE(warCoverShown());
    ASSERT_TRUE(settle());
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(warCoverShown());
    EXPECT_EQ(DS::warMain, nullptr);
    EXPECT_EQ(testing_support::toastTexts(), (Names{"Not live yet"}));
    EXPECT_TRUE(alerts.empty()) << "no central failure handling";

    // Most requests here continue without their payload; this one must not, but it still has to
    // end its spinner.
    server.setReply("tourny/WatchWarLog", json{{"other_response", json::object()}});
    WarLogic::reqWatchWarLogFirst(77, [&] { ++runs; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(warCoverShown());
}

TEST_F(WarLogicTest, TheResultViewRunsItsContinuationWithThePlayersRecordOfTheResult) {
    useSample("ended");
    // Loads the player's record, whose view_last_war must be 0 first so that the 40 below is known
    // to come from the result view.
    WarLogic::reqWarData(nullptr);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(DS::warMain);
    EXPECT_EQ(DS::warMain->state, 10);
    EXPECT_TRUE(DS::warMain->isJoined());
    EXPECT_EQ(DS::warPlayer->view_last_war, 0);
    int seenView = -1;
    // Reads the record inside the continuation, which proves that the reply was stored before the
    // call.
    WarLogic::reqWarResultView(40, [&] { seenView = DS::warPlayer->view_last_war; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(seenView, 40);

    int runs = 0;
    WarLogic::reqWarResultView(39, [&] { ++runs; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(runs, 0) << "no such war";
}

// Here the caller owns the rest of the exchange: its handlers get the raw reply and must end the
// spinner themselves.
TEST_F(WarLogicTest, TheLogRequestsHandTheReplyToTheCallerAndAFailureToItsOwnHandlerAlone) {
    useSample("battle");
    int success = 0, failed = 0;
    bool coverInHandler = false;
    json body;
    // The spinner is read before it is ended, as the order inside the handler decides what
    // coverInHandler records.
    auto ok = [&](const Response& res) {
        ++success;
        coverInHandler = warCoverShown();
        // A reply without this member gives a null pointer, and body then keeps its former value.
        if (const platform::Json* p = Comm::responseOf(res, "war_log_response")) body = *p;
        UIManager::endCommLoading();
    };
    auto fail = [&](const Response&) {
        ++failed;
        coverInHandler = warCoverShown();
        UIManager::endCommLoading();
    };
    WarLogic::reqWarLog(ok, fail);
    ASSERT_TRUE(settle());
    EXPECT_EQ(success, 1);
    EXPECT_TRUE(coverInHandler) << "the caller ends the spinner";
    EXPECT_EQ(body["battle_log"]["win_pos"], 1);
    EXPECT_EQ(body["war_data"]["war_id"], 41);
    EXPECT_TRUE(fields("war/WarLog").empty());

    for (const auto& fault : testing_support::serverFaults()) {
        // Left out because this loop covers only the faults that must reach the failure handler.
        if (std::string(fault.name) == "no response object") continue;
        SCOPED_TRACE(fault.name);
        fault.set(server, "war/WarLog");
        WarLogic::reqWarLog(ok, fail);
        ASSERT_TRUE(settle());
        server.clearReply("war/WarLog");
    }
    EXPECT_EQ(success, 1);
    // One call for each of the two remaining faults, while success stays at 1 from the first
    // request.
    EXPECT_EQ(failed, 2);
    EXPECT_TRUE(alerts.empty()) << "the failure goes to the handler alone";
    EXPECT_FALSE(warCoverShown());

    // Cleared so that the war log read above cannot stand in for a missing watch reply.
    body = json();
    WarLogic::reqWatchWarLog(77, [&](const Response& res) {
        if (const platform::Json* p = Comm::responseOf(res, "watch_war_log_response")) body = *p;
        UIManager::endCommLoading();
    }, fail);
    ASSERT_TRUE(settle());
    EXPECT_EQ(fields("tourny/WatchWarLog"), (Names{"war_id=77"}));
    EXPECT_EQ(body["guild1"]["guild_war"]["name"], "Ember");
    WarLogic::reqWatchWarLog(5, ok, fail);
    ASSERT_TRUE(settle());
    // War 5 is refused, which adds one to the two failures counted above.
    EXPECT_EQ(failed, 3);
    EXPECT_TRUE(alerts.empty());
}

// One row for the requests that pass their payload on. The member named by key must hold size
// elements, which shows that the right part of the reply was handed over.
struct WarPayloadCase {
    const char* name;
    const char* action;
    void (*send)(WarLogic::PayloadHandler);
    const char* key;   // a member of the payload
    size_t size;       // its elements
};

// On success the caller ends the spinner; on a fault the handler is not called, so the request has
// to end it.
TEST_F(WarLogicTest, TheHistoryHallOfFameAndLiveWatchHandTheirPayloadToTheCaller) {
    const WarPayloadCase cases[] = {
        {"history", "war/WarHistoryView", WarLogic::reqWarHistoryView, "war_history_list", 5},
        {"hall of fame", "tourny/WarHallOfFamePage", WarLogic::reqWarHallOfFamePage, "season_list", 2},
        {"live watch", "tourny/TournyWatchLive", WarLogic::reqTournyWatchLive, "league_list", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        bool cover = false;
        size_t size = 0;
        c.send([&](const platform::json::Value& body) {
            ++runs;
            cover = warCoverShown();
            // The count is taken inside the handler, so the payload reference is not used after
            // the call.
            size = body.find(c.key).size();
            UIManager::endCommLoading();
        });
        EXPECT_TRUE(warCoverShown());
        ASSERT_TRUE(settle());
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(cover);
        EXPECT_EQ(size, c.size);

        for (const auto& fault : testing_support::serverFaults()) {
            SCOPED_TRACE(fault.name);
            fault.set(server, c.action);
            // This handler does not end the spinner, so the check below passes only if the request
            // ends it itself.
            c.send([&](const platform::json::Value&) { ++runs; });
            ASSERT_TRUE(settle());
            // Still 1 from the good reply: unlike most continuations, this handler is not run for
            // a reply without its payload either.
            EXPECT_EQ(runs, 1);
            EXPECT_FALSE(warCoverShown());
            server.clearReply(c.action);
        }
    }
}

}  // namespace
}  // namespace game
