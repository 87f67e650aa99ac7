// An arena opponent's snapshot read in place from a parsed document gives what the parsed tree gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dmons/DmonDataSet.h"
#include "equipment/EquipmentModel.h"
#include "guardians/data/Guardian.h"
#include "headquarters/CommandCenterDataSet.h"
#include "inventions/Invention.h"
#include "platform/Json.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "stats/StatManager.h"
#include "arena/TargetDataView.h"
#include "support/SampleTables.h"

namespace game {
namespace {

// Keys out of order, and research and dmon rows under the signed-in player's own id: the snapshot
// must not feed them to the player's stat sources.
constexpr const char* kStatsViewSnapshot = R"({"target_name": "Rival", "skin": "s2",
    "research_data": {"player_research_list": [{"research_type": "Mine", "level": 2, "player_id": 1}]},
    "guardian_data": {"guardian_list": [{"player_id": 9, "guardian_type": "A", "level": 50, "awaken": 100,
                                         "is_has_ally": true, "arena_party": true}, 3]},
    "dmon_data": {"dmon_list": [{"dmon_type": "Pyro", "phase": 2, "player_id": 1}]},
    "equipment_data": {"equipment_list": [{"equipment_name": "Axe", "deck_two": 1}]},
    "invention_data": {"invention_list": [{"id": 77, "model_id": 1}]},
    "current_guardian_deck": 3})";

// The snapshot's fields and lists as one line each.
std::vector<std::string> statsViewShown(const TargetDataView& t) {
    std::vector<std::string> out = {t.target_name + "|" + t.skin + "|" + std::to_string(t.current_guardian_deck)};
    for (const auto& g : t.guardian_list)
        out.push_back("guardian " + g->guardian_type + "|" + std::to_string(g->level()) + "|" +
                      std::to_string(g->awaken()) + "|" + (g->isOtherPlayer() ? "other" : "own"));
    for (const auto& r : t.player_research_list) out.push_back("research " + r->research_type + "|" + std::to_string(r->level));
    for (const auto& d : t.dmon_list) out.push_back("dmon " + d->dmon_type + "|" + std::to_string(d->phase));
    for (const auto& e : t.equipment_list) out.push_back("equipment " + e->equipment_name + "|" + std::to_string(e->deck_two));
    for (const auto& i : t.invention_list) out.push_back("invention " + std::to_string(i->id));
    return out;
}

TEST(StatsViewTest, ASnapshotReadInPlaceGivesTheTreesRecordsAndText) {
    const std::vector<std::string> expected = {
        "Rival|s2|3", "guardian A|50|100|other", "research Mine|2", "dmon Pyro|2", "equipment Axe|1", "invention 77",
    };
    // The text of the tree form: keys in order, whatever order the reply sent them in.
    const std::string expectedText =
        R"({"current_guardian_deck":3,"dmon_data":{"dmon_list":[{"dmon_type":"Pyro","phase":2,"player_id":1}]},)"
        R"("equipment_data":{"equipment_list":[{"deck_two":1,"equipment_name":"Axe"}]},)"
        R"("guardian_data":{"guardian_list":[{"arena_party":true,"awaken":100,"guardian_type":"A",)"
        R"("is_has_ally":true,"level":50,"player_id":9},3]},"invention_data":{"invention_list":[{"id":77,"model_id":1}]},)"
        R"("research_data":{"player_research_list":[{"level":2,"player_id":1,"research_type":"Mine"}]},)"
        R"("skin":"s2","target_name":"Rival"})";
    const testing_support::BothWays snapshot(kStatsViewSnapshot);
    ASSERT_TRUE(snapshot.ok());
    snapshot.eachWay([&](const platform::json::Value& view) {
        platform::resetAll();
        auto player = std::make_shared<Player>();
        player->id = 1;
        PlayerDataSet::player = player;
        const auto tdv = Bean::makeBean<TargetDataView>(view);
        EXPECT_EQ(statsViewShown(*tdv), expected);
        EXPECT_EQ(tdv->contents, expectedText);
        EXPECT_TRUE(StatManager::research_stat_data_dict.empty());
        EXPECT_TRUE(StatManager::dmon_stat_data_dict.empty());
        EXPECT_TRUE(StatManager::guardian_stat_data_dict.empty());
    });
}

}  // namespace
}  // namespace game
