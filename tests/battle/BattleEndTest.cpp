// The end sequences of each mode over real HTTP against the local server: the fields of each end
// request, and battle_win / battle_defeat raised only after the reply.
#include <functional>

#include "arena/ArenaDataSet.h"
#include "arena/TowerDataSet.h"
#include "battle/BattlePartyManager.h"
#include "battle/BattleUnitsFixture.h"
#include "core/foundation/Updater.h"
#include "dmons/DmonDataSet.h"
#include "dungeons/DungeonDataSet.h"
#include "dungeons/LimitedDungeonDataSet.h"
#include "inventions/InventionDungeonDataSet.h"
#include "platform/Http.h"
#include "platform/LogSink.h"
#include "support/Settle.h"
#include "support/TestServer.h"

namespace game::testing_units {
namespace {

using M = GameMain::GAME_MODE;
using Fields = std::vector<std::pair<std::string, std::string>>;

// Runs an end sequence per game mode against a local server and records in raised which end events
// followed, in order. Tests look at two sides: the fields the server received and the events or
// stored values that the reply caused.
class BattleEndTest : public BattleUnitsTest {
  protected:
    void SetUp() override {
        BattleUnitsTest::SetUp();
        if (HasFatalFailure()) return;
        // Has to come before any end sequence, so that the requests go to the local server.
        Comm::setSite(Comm::Type::main, server.baseUrl());
        // The name built from the key identifies each callback. TearDown builds the same string to
        // remove it, so both places must change together.
        for (auto key : {Updater::CallbackKey::battle_win, Updater::CallbackKey::battle_defeat})
            Updater::addCallbackNoParam(
                key, this, "end" + std::to_string(static_cast<int>(key)), [this, key] {
                    raised.push_back(key == Updater::CallbackKey::battle_win ? "win" : "defeat");
                });
        // Each mode gets an id of its own, so a request that picked up another mode's battle shows
        // at once: 31 belongs to the weekday dungeon, 32 to the tower, and so on.
        DungeonDataSet::battle_id = 31;
        TowerDataSet::battle_id = 32;
        DmonDataSet::battle_id = 33;
        InventionDungeonDataSet::battle_id = 34;
        LimitedDungeonDataSet::battleId = 35;
        ArenaDataSet::battle_id = 36;
        // The ids above were never started on the server, which would refuse their ends.
        server.setReply("arena/ArenaEnd",
                        {{"arena_end_response", {{"arena_data", nlohmann::json::object()}, {"quest_aval", false}}}});
        server.setReply("tower/TowerEnd", {{"tower_end_response", {{"honor_coin_earned", 0}, {"check_tracking", 0}}}});
    }
    // The callbacks hold a pointer to this fixture, so they have to be gone before it is
    // destroyed.
    void TearDown() override {
        for (auto key : {Updater::CallbackKey::battle_win, Updater::CallbackKey::battle_defeat})
            Updater::removeCallbackNoParam(key, this, "end" + std::to_string(static_cast<int>(key)));
        BattleUnitsTest::TearDown();
    }

    // Ends the running battle of mode as won or lost and waits for the reply to be handled.
    void end(M mode, bool win, const std::string& action) {
        // The mode decides which request the shared end sequence sends.
        main().game_mode = mode;
        // Set to true first, so that the check below proves the sequence stopped the battle, also
        // when a test ends several battles in a row.
        GameMain::isRun = true;
        // Compared by count instead of emptiness, because earlier ends in the same test may
        // already have raised events.
        const size_t before = raised.size();
        if (win)
            units().startClearSequence();
        else
            units().startDefeatSequence();
        EXPECT_FALSE(GameMain::isRun);
        EXPECT_TRUE(units().is_end_sequence);
        EXPECT_EQ(raised.size(), before) << "nothing is raised before the reply";
        // Waits for exactly one request of this action. A test that ends the same mode twice must
        // call clearReceived in between, or the count reaches 2 and the wait fails. Arrival at the
        // server is not enough, so the client must also have nothing in flight.
        ASSERT_TRUE(testing_support::runUntil(
            [&] { return server.receivedFor(action).size() == 1 && platform::Http::inFlight() == 0; }, 30));
        // Gives the reply's handlers frames to run in before the caller looks at the results.
        platform::FrameLoop::runFrames(2);
    }
    std::string field(const std::string& action, const std::string& name) const {
        for (const auto& [n, v] : server.lastFields(action))
            if (n == name) return v;
        return "<none>";
    }
    // Returns the fields in the order asked for, so the comparison does not depend on the order in
    // which they were sent.
    Fields fields(const std::string& action, std::initializer_list<const char*> names) const {
        Fields out;
        for (const char* n : names) out.emplace_back(n, field(action, n));
        return out;
    }

    // As a member the server exists before SetUp asks for its address and lives until TearDown is
    // done.
    testing_support::TestServer server;
    std::vector<std::string> raised;
};

TEST_F(BattleEndTest, DungeonLimitedAndInventionReportTheirBattleAndResult) {
    end(M::DUNGEON, true, "dungeon/DungeonEnd");
    // The result travels as the text "True" or "False", and e_is_win is present but empty.
    EXPECT_EQ(fields("dungeon/DungeonEnd", {"battle_id", "is_win", "e_is_win"}),
              Fields({{"battle_id", "31"}, {"is_win", "True"}, {"e_is_win", ""}}));
    end(M::LIMITED_DUNGEON, false, "limited_dungeon/LimitedDungeonEnd");
    EXPECT_EQ(fields("limited_dungeon/LimitedDungeonEnd", {"battle_id", "is_win"}),
              Fields({{"battle_id", "35"}, {"is_win", "False"}}));
    end(M::INVENTION_DUNGEON, true, "invention/InventionDungeonEnd");
    EXPECT_EQ(fields("invention/InventionDungeonEnd", {"battle_id", "is_win"}),
              Fields({{"battle_id", "34"}, {"is_win", "True"}}));
    // All three modes share the two events, and each end raises exactly one, matching its result.
    EXPECT_EQ(raised, std::vector<std::string>({"win", "defeat", "win"}));
}

TEST_F(BattleEndTest, TowerSendsTheProgressSnapshotAndStoresTheSentTime) {
    end(M::PYRAMID, false, "tower/TowerEnd");
    EXPECT_EQ(fields("tower/TowerEnd", {"battle_id", "is_win", "e_is_win", "e_sfgg"}),
              Fields({{"battle_id", "32"}, {"is_win", "False"}, {"e_is_win", ""}, {"e_sfgg", ""}}));
    // Only the presence of the field is checked, not its content.
    EXPECT_NE(field("tower/TowerEnd", "sfggm"), "<none>");
    EXPECT_EQ(raised, std::vector<std::string>({"defeat"}));
}

TEST_F(BattleEndTest, DmonDungeonJudgesItsMissionsOnlyWhenWon) {
    auto row = std::make_shared<DmonDungeonModel>();
    // The floor names four missions, but the request has fields for three; the fourth id gets no
    // model here.
    row->mission = {1, 2, 3, 4};
    DmonDataSet::battleDmonDungeonModel = row;
    auto mission = [](int id, DmonDungeonMissionModel::MissionType type, std::string value) {
        auto m = std::make_shared<DmonDungeonMissionModel>();
        m->mission_id = id;
        m->mission_type = type;
        m->value = std::move(value);
        DmonDataSet::dmon_dungeon_mission_model_dict[id] = m;
    };
    using T = DmonDungeonMissionModel::MissionType;
    // The party decides the first two missions: two guardians meet the "2" of GuardiansClear, and
    // g9 is not among them, so IncludingGuardians fails.
    BattlePartyManager::totalGuardianList = {guardian("g1"), guardian("g2")};
    mission(1, T::GuardiansClear, "2");
    mission(2, T::IncludingGuardians, "g9");
    // The value is not a plain number. The mission is then reported as not achieved, and the
    // request still goes out.
    mission(3, T::Time, "0.5x");
    end(M::DMON_DUNGEON, true, "dmon/DmonDungeonEnd");
    EXPECT_EQ(fields("dmon/DmonDungeonEnd",
                     {"battle_id", "is_win", "e_is_win", "mission1", "mission2", "mission3"}),
              Fields({{"battle_id", "33"},
                      {"is_win", "True"},
                      {"e_is_win", ""},
                      {"mission1", "True"},
                      {"mission2", "False"},
                      {"mission3", "False"}}));
    // Without this the second end would find two requests for the action and never see exactly
    // one.
    server.clearReceived();
    // Party and missions are unchanged, so mission1 turning from True to False comes from the
    // defeat alone.
    end(M::DMON_DUNGEON, false, "dmon/DmonDungeonEnd");
    EXPECT_EQ(
        fields("dmon/DmonDungeonEnd", {"is_win", "mission1", "mission2", "mission3"}),
        Fields({{"is_win", "False"}, {"mission1", "False"}, {"mission2", "False"}, {"mission3", "False"}}));
    EXPECT_EQ(raised, std::vector<std::string>({"win", "defeat"}));
}

// A floor naming fewer than three missions reports the missing ones as not achieved, with a warning.
TEST_F(BattleEndTest, ADmonFloorWithFewerThanThreeMissionsReportsTheMissingOnesUnachieved) {
    auto row = std::make_shared<DmonDungeonModel>();
    // Only mission1 can be judged. It is achieved with two guardians, which shows that the missing
    // entries do not spoil the one that exists.
    row->mission = {1};
    DmonDataSet::battleDmonDungeonModel = row;
    auto mission = std::make_shared<DmonDungeonMissionModel>();
    mission->mission_id = 1;
    mission->mission_type = DmonDungeonMissionModel::MissionType::GuardiansClear;
    mission->value = "2";
    DmonDataSet::dmon_dungeon_mission_model_dict[1] = mission;
    BattlePartyManager::totalGuardianList = {guardian("g1"), guardian("g2")};
    // The capture has to exist before the end sequence runs, since the warning is logged during
    // it.
    platform::LogCapture log;
    end(M::DMON_DUNGEON, true, "dmon/DmonDungeonEnd");
    EXPECT_EQ(fields("dmon/DmonDungeonEnd", {"mission1", "mission2", "mission3"}),
              Fields({{"mission1", "True"}, {"mission2", "False"}, {"mission3", "False"}}));
    EXPECT_TRUE(log.contains("names\t1\tmissions; the missing ones are not achieved"));
}

TEST_F(BattleEndTest, ArenaReportsAndRaisesNothing) {
    end(M::PVP, true, "arena/ArenaEnd");
    EXPECT_EQ(fields("arena/ArenaEnd", {"battle_id", "is_win", "e_is_win"}),
              Fields({{"battle_id", "36"}, {"is_win", "True"}, {"e_is_win", ""}}));
    // No event tells that the arena's reply came in, so the id going from 36 to 0 serves as the
    // sign.
    EXPECT_EQ(ArenaDataSet::battle_id, 0) << "the reply was handled";
    EXPECT_TRUE(raised.empty());
}

// A reply without its response object still ends the battle with the verdict sent.
TEST_F(BattleEndTest, AReplyWithoutItsResponseObjectStillEndsTheBattle) {
    // Each verdict reads the value stored by its mode and is expected to equal the result sent.
    // The weekday dungeon's entry is negated: a win was sent, but nothing may be stored as won.
    const struct {
        M mode;
        bool win;
        const char* action;
        std::function<bool()> verdict;
        const char* raised;
    } cases[] = {
        // The weekday dungeon takes its verdict from the reply only: without one it is no win.
        {M::DUNGEON, true, "dungeon/DungeonEnd", [] { return !DungeonDataSet::is_win; }, "win"},
        {M::LIMITED_DUNGEON, false, "limited_dungeon/LimitedDungeonEnd",
         [] { return LimitedDungeonDataSet::is_win; }, "defeat"},
        {M::DMON_DUNGEON, false, "dmon/DmonDungeonEnd", [] { return DmonDataSet::is_win; }, "defeat"},
        {M::PYRAMID, true, "tower/TowerEnd", [] { return TowerDataSet::is_win; }, "win"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        raised.clear();
        // The reply carries the opposite result under a name the client does not expect. If that
        // object were read by mistake, the tower, for example, would store false after a win was
        // sent.
        server.setReply(c.action, {{"other_response", {{"is_win", !c.win}}}});
        end(c.mode, c.win, c.action);
        EXPECT_EQ(c.verdict(), c.win);
        EXPECT_EQ(raised, std::vector<std::string>({c.raised}));
    }
    // The invention dungeon stores and raises nothing without its reply object.
    raised.clear();
    // Starts from false, so a true taken from the wrong object would show.
    InventionDungeonDataSet::is_win = false;
    server.setReply("invention/InventionDungeonEnd", {{"other_response", {{"is_win", true}}}});
    end(M::INVENTION_DUNGEON, true, "invention/InventionDungeonEnd");
    EXPECT_FALSE(InventionDungeonDataSet::is_win);
    EXPECT_TRUE(raised.empty());
    // The arena keeps its battle id: the reply did not confirm the report.
    server.setReply("arena/ArenaEnd", {{"other_response", nlohmann::json::object()}});
    end(M::PVP, true, "arena/ArenaEnd");
    EXPECT_EQ(ArenaDataSet::battle_id, 36);
}

TEST_F(BattleEndTest, AFailedReplyRaisesNothing) {
    // The body is valid JSON, so the status 500 alone makes the reply a failure.
    server.setStatus("dungeon/DungeonEnd", 500, "{}");
    main().game_mode = M::DUNGEON;
    units().startDefeatSequence();
    ASSERT_TRUE(testing_support::runUntil(
        [&] {
            return server.receivedFor("dungeon/DungeonEnd").size() == 1 && platform::Http::inFlight() == 0;
        },
        30));
    // Lets a wrongly raised event appear before its absence is checked.
    platform::FrameLoop::runFrames(2);
    EXPECT_TRUE(raised.empty());
}

}  // namespace
}  // namespace game::testing_units
