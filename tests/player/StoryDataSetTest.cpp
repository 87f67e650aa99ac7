// The story tables: loading (twice), stage look-ups across the wrap and before loading, the
// backgrounds of every mode, boss pools and the gold-box ad chance.
#include "player/StoryDataSet.h"

#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/LogSink.h"
#include "support/SampleTables.h"

namespace game {
namespace {

using nlohmann::json;

// Ranges 1-10, 11-999 and 1000 (max 1000); backgrounds 1, 2 and every fixed id.
json storySetTables(json goldBoxes = json::array({{{"id", 1}, {"chance", 90}, {"ad", false}},
                                                  {{"id", 2}, {"chance", 10}, {"ad", true}},
                                                  {{"id", 3}, {"chance", 20}, {"ad", true}}})) {
    // Each bg_key contains its id, so a test can tell from the key alone which row it was given.
    // There is deliberately no row 77, the id that stages 11 to 999 ask for.
    json bgs = json::array();
    for (int id : {1, 2, 13, 19, 1001, 1002, 1003, 1004, 1005, 1006, 2001, 3001})
        bgs.push_back({{"id", id}, {"bg_key", "bg_" + std::to_string(id)}, {"portal_key", "p"}, {"has_night", 0}});
    // Several rows are awkward on purpose: the stage ranges are out of order, a later range 1-5
    // overlaps 1-10, battle_bg "1,x,2" holds an item that is no number, and guide quest id 1
    // occurs twice. In nlohmann's brace syntax a list made up of pairs that start with a string
    // becomes an object, so an array with a single row needs one more pair of braces.
    return {{"story_model_set",
             {{"gold_box_const_model", {{"max_ad_count", 3}, {"min_box_term", 90}}},
              {"gold_box_model_list", goldBoxes},
              {"story_enemy_stat_data_model_list",
               {{{"guardian_type", "Orc"}, {"shot_obj", "101,102"}, {"is_splash_attack", "1,0.8"}, {"attack", 20}, {"health", 90}}}},
              {"stage_info_model_list",
               {{{"start_stage", 1000}, {"end_stage", 1000}, {"monster_pool_id", "boss"}, {"battle_bg", "2"}},
                {{"start_stage", 1}, {"end_stage", 10}, {"monster_pool_id", "a"}, {"battle_bg", "1,x,2"}},
                {{"start_stage", 11}, {"end_stage", 999}, {"monster_pool_id", "b"}, {"battle_bg", "77"}},
                {{"start_stage", 1}, {"end_stage", 5}, {"monster_pool_id", "shadowed"}, {"battle_bg", "1"}}}},
              {"monster_pool_model_list",
               {{{"id", "a"}, {"is_boss_pool", false},
                 {"pool_monster_info_list", {{{"monster_type", "Orc"}, {"is_boss", false}, {"skin_type", 0}}}}},
                {{"id", "boss"}, {"is_boss_pool", true}, {"pool_monster_info_list", json::array()}}}},
              {"battle_bg_model_list", bgs},
              {"guide_quest_model_list",
               {{{"id", 1}, {"condition", "hero_level"}, {"value", 5}, {"reward", "DIA_50"}},
                {{"id", 1}, {"condition", "harvest"}, {"value", 9}, {"reward", "DIA_9"}}}}}}};
}

TEST(StoryDataSetTest, StageLookUpsWrapAndNeedTheTables) {
    // These first checks need tables that have not been loaded yet. The data set is static, so
    // they must run before any initModel in the same process.
    for (int stage : {0, 1, 500, 1001}) EXPECT_FALSE(StoryDataSet::getStageInfoModel(stage)) << stage;
    EXPECT_FALSE(StoryDataSet::getBattleBgModel(1));
    EXPECT_FALSE(StoryDataSet::getPyramidBGModel());

    StoryDataSet::initModel(storySetTables());
    // The row ending at 1000 is listed first, so the maximum has to come from comparing the rows,
    // not from taking the last one.
    EXPECT_EQ(StoryDataSet::max_end_stage, 1000);
    // Past 1000 the stage wraps by its remainder, with remainder 0 standing for stage 1000: 1001
    // gives 1 and pool "a", 2500 gives 500 and pool "b", 2000 and 0 give the boss stage. -5 falls
    // in no range. Stage 3 lies in both 1-10 and 1-5 and takes the row listed first.
    struct Case {
        int stage;
        const char* pool;  // nullptr: no row
    } cases[] = {
        {1, "a"}, {10, "a"}, {11, "b"}, {999, "b"}, {1000, "boss"}, {1001, "a"}, {2000, "boss"},
        {2500, "b"}, {0, "boss"}, {3, "a"}, {-5, nullptr},
    };
    for (const auto& c : cases) {
        const auto row = StoryDataSet::getStageInfoModel(c.stage);
        if (!c.pool) {
            EXPECT_FALSE(row) << c.stage;
            continue;
        }
        ASSERT_TRUE(row) << c.stage;
        EXPECT_EQ(row->monster_pool_id, c.pool) << c.stage;
    }
    // The argument is a pool id, not a stage number, and an id without a pool counts as no boss.
    EXPECT_TRUE(StoryDataSet::checkBossStage("boss"));
    EXPECT_FALSE(StoryDataSet::checkBossStage("a"));
    EXPECT_FALSE(StoryDataSet::checkBossStage("none"));
}

TEST(StoryDataSetTest, BackgroundsOfEveryMode) {
    StoryDataSet::initModel(storySetTables());
    // Must be created before the table below, because the look-ups run while the array is being
    // filled and the fallback line is logged at that moment.
    platform::LogCapture log;
    // Stage 500 asks for background 77, which has no row, and therefore gets the built-in default
    // and a log line. An unknown dungeon name gives null instead of that default.
    struct Case {
        const char* what;
        std::shared_ptr<const BattleBgModel> bg;
        const char* key;  // nullptr: none
    } cases[] = {
        {"boss stage", StoryDataSet::getBattleBgModel(1000), "bg_2"},
        {"id without a row", StoryDataSet::getBattleBgModel(500), "ingame_bg_herbal_village"},
        {"tower", StoryDataSet::getPyramidBGModel(), "bg_13"},
        {"guild war", StoryDataSet::getForceFightBgModel(), "bg_19"},
        {"invention dungeon", StoryDataSet::getInventionDungeonBGModel(), "bg_2001"},
        {"dmon dungeon", StoryDataSet::getDmonDungeonBGModel(), "bg_3001"},
        {"DragonGuest", StoryDataSet::getDungeonBattleBgModel("DragonGuest"), "bg_1001"},
        {"CrackedHistory", StoryDataSet::getDungeonBattleBgModel("CrackedHistory"), "bg_1006"},
        {"other dungeon", StoryDataSet::getDungeonBattleBgModel("Elsewhere"), nullptr},
    };
    for (const auto& c : cases) {
        if (!c.key) {
            EXPECT_FALSE(c.bg) << c.what;
            continue;
        }
        ASSERT_TRUE(c.bg) << c.what;
        EXPECT_EQ(c.bg->bg_key, c.key) << c.what;
    }
    EXPECT_TRUE(log.contains("default bg model returned. check this out"));
    // Stage 5 may get either of its two listed backgrounds, so the look-up is repeated. The item
    // "x" must not lead to the default, and bg_2 is possible only because the range 1-10 comes
    // before the overlapping 1-5.
    for (int i = 0; i < 20; ++i) {
        const auto bg = StoryDataSet::getBattleBgModel(5);
        ASSERT_TRUE(bg);
        EXPECT_TRUE(bg->bg_key == "bg_1" || bg->bg_key == "bg_2") << bg->bg_key;
        ASSERT_TRUE(StoryDataSet::getRandomBattleBgModel());
        ASSERT_TRUE(StoryDataSet::getLimitedDungeonBGModel());
    }
}

TEST(StoryDataSetTest, ASecondLoadGivesTheSameTablesAndRepeatedKeysKeepTheFirstRow) {
    StoryDataSet::initModel(storySetTables());
    StoryDataSet::initModel(storySetTables());
    // Four rows, not eight, after two loads: initModel has to replace the list instead of adding
    // to it. The overlapping range still counts, as this list has no unique key.
    EXPECT_EQ(StoryDataSet::stage_info_model_list.size(), 4u);
    EXPECT_EQ(StoryDataSet::gold_box_model_dict.size(), 3u);
    EXPECT_EQ(StoryDataSet::guide_quest_dict.size(), 1u);
    // Of the two rows with id 1 the first one stays, so the harvest quest with DIA_9 must not show
    // up.
    EXPECT_EQ(StoryDataSet::guide_quest_dict.at(1)->condition, GuideQuestType::hero_level);
    EXPECT_EQ(StoryDataSet::guide_quest_dict.at(1)->reward, "DIA_50");
    const auto orc = StoryDataSet::getEnemyStatDataModel("Orc");
    ASSERT_TRUE(orc);
    // The range is the second number of the text "1,0.8" in is_splash_attack.
    EXPECT_FLOAT_EQ(orc->splash_range, 0.8f);
    // Only two shot ids are listed, 101 and 102, yet index 5 must still give one of them and not
    // run past the end.
    EXPECT_EQ(orc->getShotObjectId(5), 102);
    // Pool "a" has a single entry, so three picks repeat it. A boss pool ignores the requested
    // count and gives its own entries, of which there are none here.
    EXPECT_EQ(StoryDataSet::getMonsterPoolModel("a")->pickMonsterList(3).size(), 3u);
    EXPECT_TRUE(StoryDataSet::getMonsterPoolModel("boss")->pickMonsterList(3).empty());
}

// A count past what a stage can field is cut to the bound; a boss pool still gives all its entries.
TEST(StoryDataSetTest, AMonsterCountPastTheBoundIsCut) {
    StoryDataSet::initModel(storySetTables());
    const auto pool = StoryDataSet::getMonsterPoolModel("a");
    ASSERT_TRUE(pool);
    // The bound is 225: that count passes without a log line and 226 is the first to be cut. The
    // huge counts must not lead to a matching allocation. A count of -1 gives one entry from this
    // one-entry pool, also without a line.
    const struct {
        int count;
        size_t picked;
        bool logged;
    } cases[] = {{0, 0, false}, {224, 224, false}, {225, 225, false}, {226, 225, true}, {2'000'000'000, 225, true},
                 {std::numeric_limits<int>::max(), 225, true}, {-1, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // A new capture for each case keeps a line logged by an earlier count from satisfying this
        // one.
        platform::LogCapture log;
        const auto picked = pool->pickMonsterList(c.count);
        EXPECT_EQ(picked.size(), c.picked);
        // Shows that the bound is applied before memory is set aside. Growing step by step through
        // doubling would end at 256 and fail as well.
        EXPECT_LE(picked.capacity(), 225u);
        for (const auto& entry : picked) EXPECT_EQ(entry->monster_type, "Orc");
        // The line names the count that was asked for as well as the bound it was cut to.
        EXPECT_EQ(log.contains("monster count\t" + std::to_string(c.count) + "\tof pool\ta\tcut to\t225"), c.logged);
    }
}

// A row without a field its record cannot do without is left out, the rest of the set kept: a stage
// range without its pool, a pool without its id, a pool entry without its monster, a monster without
// its health or attack.
TEST(StoryDataSetTest, RowsWithoutTheirRequiredFieldsAreRefusedTheSetKept) {
    json set = storySetTables();
    // A reference, so that the rows added below end up in set, which is what initModel receives.
    auto& story = set["story_model_set"];
    // The missing pool id makes this row invalid. Its end of 2100 is above the sample's 1000, so
    // max_end_stage would show it if a refused row still had an effect on the wrap.
    story["stage_info_model_list"].push_back({{"start_stage", 2000}, {"end_stage", 2100}, {"battle_bg", "1"}});
    story["monster_pool_model_list"].push_back({{"is_boss_pool", false}, {"pool_monster_info_list", json::array()}});
    // Spoils an entry inside pool "a", not the pool itself: the entry is dropped and the pool
    // stays with its one good entry.
    story["monster_pool_model_list"][0]["pool_monster_info_list"].push_back({{"is_boss", true}, {"skin_type", 1}});
    story["story_enemy_stat_data_model_list"].push_back({{"guardian_type", "Ghost"}, {"attack", 5}});
    story["story_enemy_stat_data_model_list"].push_back({{"guardian_type", "Imp"}, {"health", 5}});
    // Elf has neither shot_obj nor is_splash_attack and is still kept, so those two fields are
    // optional. It also follows two refused rows, which shows that reading goes on after them.
    story["story_enemy_stat_data_model_list"].push_back({{"guardian_type", "Elf"}, {"attack", 3}, {"health", 4}});
    platform::LogCapture log;
    ASSERT_TRUE(StoryDataSet::initModel(set));
    EXPECT_EQ(StoryDataSet::stage_info_model_list.size(), 4u);
    EXPECT_EQ(StoryDataSet::max_end_stage, 1000);
    EXPECT_EQ(StoryDataSet::monster_pool_model_dict.size(), 2u);
    EXPECT_FALSE(StoryDataSet::getMonsterPoolModel(""));
    EXPECT_EQ(StoryDataSet::getMonsterPoolModel("a")->pool_monster_info_list.size(), 1u);
    EXPECT_FALSE(StoryDataSet::getEnemyStatDataModel("Ghost"));
    EXPECT_FALSE(StoryDataSet::getEnemyStatDataModel("Imp"));
    ASSERT_TRUE(StoryDataSet::getEnemyStatDataModel("Elf"));
    EXPECT_EQ(StoryDataSet::getEnemyStatDataModel("Elf")->health, 4);
    EXPECT_TRUE(StoryDataSet::getEnemyStatDataModel("Orc"));
    EXPECT_EQ(StoryDataSet::battle_bg_model_dict.size(), 12u);
    // One line per record type, with the number of refused rows, the index of the first one
    // counted from 0 and the field it lacks. Ghost and Imp make 2 for the enemies, the first at
    // index 1 behind Orc; the stage row has index 4 behind the four sample rows.
    for (const char* line : {"game::StageInfoModel\t1\tfirst: element\t4\twithout\tmonster_pool_id",
                             "game::MonsterPoolModel\t1\tfirst: element\t2\twithout\tid",
                             "game::PoolMonsterInfo\t1\tfirst: element\t1\twithout\tmonster_type",
                             "game::EnemyStatDataModel\t2\tfirst: element\t1\twithout\thealth"})
        EXPECT_TRUE(log.contains(std::string("[Bean] rows refused for a missing required field\t") + line)) << line;
}

// Rows out of key order are found and walked in key order; a key met again after others keeps its
// first row, each later row dropped with a line in row order.
TEST(StoryDataSetTest, RowsOutOfKeyOrderAreKeptInKeyOrderAndAKeyMetAgainKeepsItsFirstRow) {
    json set = storySetTables();
    auto& story = set["story_model_set"];
    auto bg = [](int id, const char* key) {
        return json{{"id", id}, {"bg_key", key}, {"portal_key", "p"}, {"has_night", 0}};
    };
    // Ids arrive as 19, 2, 13, 2, 1, 19. The repeats are not next to their first rows, so
    // comparing neighbours in the incoming order would miss them.
    story["battle_bg_model_list"] = json::array({bg(19, "nineteen"), bg(2, "two"), bg(13, "thirteen"),
                                                 bg(2, "two again"), bg(1, "one"), bg(19, "19 again")});
    auto pool = [](const char* id, bool boss) {
        return json{{"id", id}, {"is_boss_pool", boss}, {"pool_monster_info_list", json::array()}};
    };
    story["monster_pool_model_list"] =
        json::array({pool("c", false), pool("a", true), pool("b", false), pool("a", false)});
    platform::LogCapture log;
    ASSERT_TRUE(StoryDataSet::initModel(set));

    std::vector<int> bgIds;
    for (const auto& [id, row] : StoryDataSet::battle_bg_model_dict) bgIds.push_back(id);
    EXPECT_EQ(bgIds, (std::vector<int>{1, 2, 13, 19}));
    // Looks up keys that were out of place in the input: a search relying on sorted keys would
    // miss them if the rows were kept as they came.
    EXPECT_EQ(StoryDataSet::getForceFightBgModel()->bg_key, "nineteen");
    EXPECT_EQ(StoryDataSet::getPyramidBGModel()->bg_key, "thirteen");
    EXPECT_EQ(StoryDataSet::battle_bg_model_dict.at(2)->bg_key, "two");
    EXPECT_EQ(StoryDataSet::battle_bg_model_dict.at(1)->bg_key, "one");

    std::vector<std::string> poolIds;
    for (const auto& [id, row] : StoryDataSet::monster_pool_model_dict) poolIds.push_back(id);
    EXPECT_EQ(poolIds, (std::vector<std::string>{"a", "b", "c"}));
    // The first row "a" is a boss pool and the repeated one is not, so true means that the first
    // row was kept.
    EXPECT_TRUE(StoryDataSet::checkBossStage("a"));
    EXPECT_FALSE(StoryDataSet::checkBossStage("c"));

    std::vector<std::string> dropped;
    for (const auto& line : log.lines())
        if (line.find("key listed twice") != std::string::npos) dropped.push_back(line);
    // The lines are indexed below, so a wrong number has to end the test here. The four are pool
    // "a", backgrounds 2 and 19 in the order their repeats occur, and guide quest 1, which is
    // already doubled in the sample tables.
    ASSERT_EQ(dropped.size(), 4u);
    EXPECT_NE(dropped[0].find("monster_pool_model_list\tkey listed twice, later row dropped\ta"),
              std::string::npos)
        << dropped[0];
    EXPECT_NE(dropped[1].find("battle_bg_model_list\tkey listed twice, later row dropped\t2"),
              std::string::npos)
        << dropped[1];
    EXPECT_NE(dropped[2].find("battle_bg_model_list\tkey listed twice, later row dropped\t19"),
              std::string::npos)
        << dropped[2];
    EXPECT_NE(dropped[3].find("guide_quest_model_list\tkey listed twice, later row dropped\t1"),
              std::string::npos)
        << dropped[3];
}

TEST(StoryDataSetTest, GoldBoxAdChance) {
    StoryDataSet::initModel(storySetTables());
    // The share of the ad boxes in the total chance: (10 + 20) / (90 + 10 + 20) = 0.25.
    EXPECT_FLOAT_EQ(StoryDataSet::goldboxAdvProb, 0.25f);
    // With a total chance of 0 the share would be 0 / 0, which is not a number. The expected
    // result is a plain 0, and the same goes for the empty list below.
    StoryDataSet::initModel(storySetTables(
        json::array({{{"id", 1}, {"chance", 0}, {"ad", true}}, {{"id", 2}, {"chance", 0}, {"ad", false}}})));
    EXPECT_EQ(StoryDataSet::goldboxAdvProb, 0.0f);
    StoryDataSet::initModel(storySetTables(json::array()));
    EXPECT_EQ(StoryDataSet::goldboxAdvProb, 0.0f);
}

// The guide quests of the sample table set read the same in place as from a tree.
TEST(StoryDataSetTest, SampleGuideQuestsReadInPlaceAsFromATree) {
    const std::string text = testing_support::sampleTableText("story");
    // Reads the static table at the time of the call, so the same function describes the result of
    // both loads. Each quest becomes one line with bars between the fields; an empty sub_condition
    // leaves two bars side by side.
    const auto quests = [] {
        std::vector<std::string> out;
        for (const auto& [id, q] : StoryDataSet::guide_quest_dict)
            out.push_back(std::to_string(id) + "|" + guideQuestTypeName(q->condition) + "|" + q->sub_condition + "|" +
                          std::to_string(q->value) + "|" + q->reward);
        return out;
    };
    const std::vector<std::string> expected = {
        "1|hero_level||5|DIA_50",      "2|guardian_level||10|DIA_100", "3|harvest||15|DIA_150",
        "4|stage_deploy||5|DIA_200",   "5|miner_level|Coin|25|DIA_250", "6|guardian_count||30|DIA_300",
        "7|daily_quest|102|1|DIA_350", "8|tower_floor||40|DIA_400"};
    {
        const testing_support::BothWays table(text);
        ASSERT_TRUE(table.ok());
        ASSERT_TRUE(StoryDataSet::initModel(table.inPlace()));
    }
    // The table object is already gone at this point, so the loaded quests must not depend on it.
    EXPECT_EQ(quests(), expected);
    // Empties the tables, so that the second comparison cannot pass on quests left over from the
    // first load.
    StoryDataSet::reset();
    ASSERT_TRUE(StoryDataSet::initModel(json::parse(text)));
    EXPECT_EQ(quests(), expected);
}

}  // namespace
}  // namespace game
