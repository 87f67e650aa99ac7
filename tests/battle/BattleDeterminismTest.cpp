// One seed repeats a story battle: the same combat-log lines and, frame by frame, the same positions and
// health of every unit; another seed gives another battle.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/BattlePartyManager.h"
#include "battle/BattleUnitsFixture.h"
#include "battle/LaneFixture.h"
#include "battle/CombatLog.h"
#include "player/StageInfoModel.h"
#include "battle/stage/PortalObject.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "stats/StatManager.h"

namespace game::testing_units {
namespace {

// FNV-1a over bytes and values.
struct Hash {
    uint64_t h = 1469598103934665603ull;
    void mix(uint64_t v) { h = (h ^ v) * 1099511628211ull; }
    void mix(const std::string& s) {
        for (char c : s) mix(static_cast<uint64_t>(static_cast<unsigned char>(c)));
        mix(uint64_t{0xff});
    }
    void mix(double d) { mix(std::hash<double>{}(d)); }
};

// What one story battle showed: a hash per frame of the lane and one of every combat-log line.
struct BattleTrace {
    std::vector<uint64_t> frames;
    uint64_t log = 0;
    int lines = 0;
    int deaths = 0;
};

class BattleDeterminismTest : public BattleUnitsTest {
  protected:
    void SetUp() override {
        // Melee figures striking at 0.4 s of a 1 s attack; the hero wears its skin names.
        for (const char* t : {"g1", "g2", "g3", "e1", "e2", "e3"}) lane::addSpine(t);
        lane::addSpine("hero", R"("Normal")");
        BattleUnitsTest::SetUp();
        if (HasFatalFailure()) return;
        for (const char* t : {"g1", "g2", "g3"}) {
            auto g = guardian(t);
            g->party_one = true;
            BattlePartyManager::totalGuardianList.push_back(g);
        }
        PlayerDataSet::player->current_guardian_deck = 1;
        StatManager::procAll();
        // A mixed pool of three monsters of different strength, drawn in a seeded order.
        const int health[] = {60, 120, 240};
        const char* types[] = {"e1", "e2", "e3"};
        auto pool = std::make_shared<MonsterPoolModel>();
        pool->id = "cave";
        for (int i = 0; i < 3; ++i) {
            StoryDataSet::story_enemy_stat_data_model_dict[types[i]] = enemyRow(types[i], health[i]);
            pool->pool_monster_info_list.push_back(std::make_shared<PoolMonsterInfo>(types[i], false, 0));
        }
        StoryDataSet::monster_pool_model_dict["cave"] = pool;
        auto stage = std::make_shared<StageInfoModel>();
        stage->start_stage = stage->end_stage = 7;
        stage->monster_pool_id = "cave";
        stage->total_monster_count = 8;
        stage->init_monster_appear_count = 3;
        stage->battle_bg = "7";
        stage->init();
        for (auto& row : StoryDataSet::stage_info_model_list)
            if (row->start_stage == 7) row = stage;
        PlayerDataSet::player->set_stage(7);
    }

    // Every unit on the lane: type, position and health, in list order.
    uint64_t laneHash() {
        Hash h;
        for (const UnitParty* p : {&units().allyParty, &units().enemyParty})
            for (const UnitObject* u : p->unitList) {
                h.mix(u->unit_type());
                const auto pos = u->gameObject()->worldPosition();
                h.mix(pos.x);
                h.mix(pos.y);
                h.mix(u->cur_hp.ToString());
                h.mix(static_cast<uint64_t>(u->is_dead));
            }
        return h.h;
    }

    // A fresh process state with the seed and the effects setting, then 30 s of the story battle at the fixed step.
    BattleTrace run(uint64_t s, bool effects = true) {
        scene.reset();
        platform::resetAll();
        seed = s;
        SetUp();
        BattleTrace trace;
        if (HasFatalFailure()) return trace;
        Hash log;
        CombatLog::registerCombatLogCheck(this, [&](const std::string& line) {
            log.mix(line);
            ++trace.lines;
        });
        main().is_effect_on = effects;
        EXPECT_TRUE(main().startStage(7));
        const int frames = static_cast<int>(30 / kStep);
        for (int i = 0; i < frames; ++i) {
            platform::FrameLoop::runFrames(1);
            trace.frames.push_back(laneHash());
        }
        for (const UnitParty* p : {&units().allyParty, &units().enemyParty})
            for (const UnitObject* u : p->unitList) trace.deaths += u->is_dead ? 1 : 0;
        trace.deaths += UnitManager::stagesCleared + UnitManager::stagesLost;
        CombatLog::unregisterCombatLogCheck(this);
        trace.log = log.h;
        return trace;
    }
};

TEST_F(BattleDeterminismTest, OneSeedRepeatsTheBattleFrameByFrameAndAnotherDiffers) {
    const BattleTrace first = run(21);
    const BattleTrace again = run(21);
    const BattleTrace other = run(22);
    ASSERT_EQ(first.frames.size(), 480u);
    EXPECT_GT(first.lines, 20) << "blows were struck and logged";
    EXPECT_GT(first.deaths, 0) << "units fell or the stage ended";
    EXPECT_EQ(first.lines, again.lines);
    EXPECT_EQ(first.log, again.log);
    EXPECT_EQ(first.frames, again.frames);
    EXPECT_NE(first.frames, other.frames);
    EXPECT_NE(first.log, other.log);
}

TEST_F(BattleDeterminismTest, SwitchingEffectsOffLeavesTheBattleAsItWas) {
    const BattleTrace on = run(21);
    const BattleTrace off = run(21, false);
    ASSERT_EQ(on.frames.size(), 480u);
    EXPECT_EQ(on.log, off.log);
    EXPECT_EQ(on.frames, off.frames);
}

}  // namespace
}  // namespace game::testing_units
