// Guardian and monster rows read their projectile lists and splash ranges the same way.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "guardians/data/GuardianModel.h"
#include "platform/LogSink.h"
#include "player/EnemyStatDataModel.h"

namespace game {
namespace {

// Fills a guardian row and a monster row with the same raw texts, runs setData on both and expects
// equal projectile lists, splash ranges and log messages. The second test uses the parsed lists to
// pick a projectile by index.
TEST(UnitRowTextTest, BothRowsReadTheSameProjectilesAndSplashRange) {
    struct Case {
        const char* shot_obj;
        const char* is_splash_attack;
        std::vector<int32_t> shots;
        float splash;
        bool logged;
    };
    // A lone "0" means no projectile, yet the 0 in "0,12" is kept. "3,x,5" drops the bad piece and
    // keeps the rest, and the empty piece after "7," is logged as well. The splash range is the
    // second field: "1,0.8,3" gives 0.8, and an empty or non-numeric one gives 0.
    const Case cases[] = {
        {"0", "0", {}, 0.0f, false},
        {"", "", {}, 0.0f, false},
        {"12", "1,1.5", {12}, 1.5f, false},
        {"0,12", "1,0.8,3", {0, 12}, 0.8f, false},
        {"101,102", "1,", {101, 102}, 0.0f, false},
        {"3,x,5", "1,wide", {3, 5}, 0.0f, true},
        {"7,", "0", {7}, 0.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot_obj);
        platform::LogCapture log;
        GuardianModel guardian;
        guardian.guardian_type = "Imp";
        guardian.shot_obj = c.shot_obj;
        guardian.is_splash_attack = c.is_splash_attack;
        guardian.setData();
        EnemyStatDataModel monster;
        monster.guardian_type = "Imp";
        monster.shot_obj = c.shot_obj;
        monster.is_splash_attack = c.is_splash_attack;
        monster.setData();
        EXPECT_EQ(guardian.shot_list, c.shots);
        EXPECT_EQ(monster.shot_list, c.shots);
        EXPECT_FLOAT_EQ(guardian.splash_range, c.splash);
        EXPECT_FLOAT_EQ(monster.splash_range, c.splash);
        EXPECT_EQ(log.contains("GuardianModel\tprojectile id is not a number\tImp"), c.logged);
        EXPECT_EQ(log.contains("EnemyStatDataModel\tprojectile id is not a number\tImp"), c.logged);
    }
}

// Indexes outside the list go to the nearest end, -1 to 101 and 5 to 102. An empty list, here from
// "0", gives 0.
TEST(UnitRowTextTest, AProjectileIsPickedByIndexClampedToTheList) {
    GuardianModel guardian;
    guardian.shot_obj = "101,102";
    guardian.setData();
    EnemyStatDataModel monster;
    monster.shot_obj = "101,102";
    monster.setData();
    for (const auto& [idx, id] : {std::pair{-1, 101}, {0, 101}, {1, 102}, {5, 102}}) {
        EXPECT_EQ(guardian.getShotObjectId(idx), id) << idx;
        EXPECT_EQ(monster.getShotObjectId(idx), id) << idx;
    }
    monster.shot_obj = "0";
    monster.setData();
    EXPECT_EQ(monster.getShotObjectId(0), 0);
}

}  // namespace
}  // namespace game
