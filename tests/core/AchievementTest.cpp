// Hero-level achievements and the leaderboard over the game-services stand-in: which levels are reported
// for a range, the score after them, and the ids of each edition.
#include "core/platform/AchievementControl.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "core/config/SettingInfo.h"
#include "core/platform/PluginControl.h"
#include "platform/Engine.h"
#include "platform/GameServices.h"

namespace game {
namespace {

using platform::GameServices;
using Achieve = AchievementControl::AchieveType;
using Calls = std::vector<std::string>;

// The calls a range should make: one progress report per listed level, then the score.
Calls expectedCalls(const std::vector<int>& levels, std::optional<int> score) {
    // The ids come from AchievementControl itself, so this list checks which levels are reported
    // and in what order, not whether an id is right. Every level passed in must have an
    // achievement, because the optional is dereferenced: 12 works, 11 would not.
    Calls out;
    for (int level : levels)
        out.push_back("reportProgress " + AchievementControl::getKey(level, *AchievementControl::achieveTypeOf(level)) +
                      " 100");
    // For levels {3, 4} and score 4 the result is two progress reports followed by one score
    // report. Without a score the list ends after the levels.
    if (score) out.push_back("reportScore " + std::to_string(*score) + " " + AchievementControl::getLeaderboardKey());
    return out;
}

// Both ends are included when the step reaches them: range(12, 100, 2) gives 45 values, from 12 to
// 100.
std::vector<int> range(int from, int to, int step = 1) {
    std::vector<int> v;
    for (int l = from; l <= to; l += step) v.push_back(l);
    return v;
}

struct RangeCase {
    int prev, next;
    std::vector<int> levels;
    // Empty when no score report is expected, which is the case when next does not exceed prev.
    std::optional<int> score;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RangeCase. A case prints as "1_to_11".
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.prev << "_to_" << c.next; }

class UpdateAchievementTest : public testing::TestWithParam<RangeCase> {};

TEST_P(UpdateAchievementTest, ReportsTheLevelsOfTheRangeThenTheScore) {
    const auto& c = GetParam();
    AchievementControl::updateAchievement(c.prev, c.next);
    // Comparing the whole list also catches extra calls, repeated ones and a score sent before the
    // levels.
    EXPECT_EQ(GameServices::calls(), expectedCalls(c.levels, c.score));
}

// Eight levels from 3 to 10 and 45 even ones from 12 to 100 make 53. With the leaderboard that
// matches the 54 ids checked further down.
std::vector<int> allLevels() {
    auto v = range(3, 10);
    auto even = range(12, 100, 2);
    v.insert(v.end(), even.begin(), even.end());
    return v;
}

// The score is the new level itself and is not capped at 100. INT_MAX as the upper end matters
// because a counter stepped past it would overflow.
INSTANTIATE_TEST_SUITE_P(
    Ranges, UpdateAchievementTest,
    testing::Values(RangeCase{1, 1, {}, std::nullopt},                      // a new player's first log-in
                    RangeCase{5, 3, {}, std::nullopt},                      // a lower level
                    RangeCase{1, 11, range(3, 10), 11},                     // eight reports, then 11
                    RangeCase{11, 12, {12}, 12},                            // 11 has none
                    RangeCase{99, 150, {100}, 150},                         // above 100: the score only
                    RangeCase{1, 2, {}, 2},                                 // no achievement, still the score
                    RangeCase{12, 15, {12, 14}, 15},                        // both ends included
                    RangeCase{-5, INT_MAX, allLevels(), INT_MAX}));         // every achievement once

TEST(AchievementControlTest, LevelsMapToTheirValues) {
    struct Case {
        int level;
        std::optional<int> value;
    };
    // Levels 3 to 10 map to level - 3, so 10 gives 7. Even levels from 12 to 100 map to level / 2
    // + 2, so 12 gives 8, 50 gives 27 and 100 gives 52. The other levels tried here have no value.
    for (const Case& c : {Case{1, std::nullopt}, Case{2, std::nullopt}, Case{3, 0}, Case{10, 7},
                          Case{11, std::nullopt}, Case{12, 8}, Case{13, std::nullopt}, Case{50, 27}, Case{100, 52},
                          Case{101, std::nullopt}, Case{102, std::nullopt}, Case{-4, std::nullopt}}) {
        auto t = AchievementControl::achieveTypeOf(c.level);
        EXPECT_EQ(t ? std::optional<int>(static_cast<int>(*t)) : std::nullopt, c.value) << c.level;
    }
}

TEST(AchievementControlTest, EachEditionHasItsOwnIdsOfItsLength) {
    using B = SettingInfo::BuildType;
    struct Case {
        B build;
        size_t length;
    };
    for (const Case& c : {Case{B::korean, 16}, Case{B::global, 18}, Case{B::china1, 18}, Case{B::china2, 18}}) {
        PluginControl::reset();
        SettingInfo::setting[SettingInfo::buildSetting].build_type = c.build;
        std::set<std::string> ids;
        // Walks the enum by number, which relies on its values running without gaps from 0 and on
        // the leaderboard being the last.
        for (int v = 0; v <= static_cast<int>(Achieve::leaderboard_hero_level); ++v) {
            // The level passed is 0 throughout and the ids still differ, so the key follows the
            // type.
            std::string id = AchievementControl::getKey(0, static_cast<Achieve>(v));
            EXPECT_EQ(id.size(), c.length) << v;
            EXPECT_EQ(id.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
                      std::string::npos)
                << id;
            ids.insert(id);
        }
        // A set drops duplicates, so a size of 54 proves that no two values share an id within the
        // edition.
        EXPECT_EQ(ids.size(), 54u);
        EXPECT_EQ(AchievementControl::getLeaderboardKey(),
                  AchievementControl::getKey(0, Achieve::leaderboard_hero_level));
    }
    // The two dictionaries must not share an id, or a report from one edition could name an entry
    // of the other.
    std::set<std::string> kr, global;
    for (auto& [t, id] : AchievementControl::achieveKeyDictKr()) kr.insert(id);
    for (auto& [t, id] : AchievementControl::achieveKeyDictGlobal()) global.insert(id);
    EXPECT_EQ(AchievementControl::achieveKeyDictKr().size(), 54u);
    EXPECT_EQ(AchievementControl::achieveKeyDictGlobal().size(), 54u);
    for (auto& id : kr) EXPECT_FALSE(global.count(id)) << id;
}

TEST(AchievementControlTest, FailedReportsAreNeitherRetriedNorRemembered) {
    GameServices::script().reportSuccess = false;  // and nobody is signed in
    AchievementControl::updateAchievement(1, 4);
    ASSERT_TRUE(platform::FrameLoop::runUntil([] { return GameServices::pendingAnswers() == 0; }, 20));
    // The extra frames give a retry the chance to appear. The count stays at three: levels 3 and
    // 4, then the score.
    platform::FrameLoop::runFrames(3);
    EXPECT_EQ(GameServices::calls().size(), 3u);

    // The next log-in reports the same levels again.
    GameServices::clearCalls();
    AchievementControl::updateAchievement(1, 4);
    EXPECT_EQ(GameServices::calls(), expectedCalls({3, 4}, 4));
}

}  // namespace
}  // namespace game
