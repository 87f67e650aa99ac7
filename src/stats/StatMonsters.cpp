// Monster line-ups: the pool's pick built from a monster table its content registers by name, and the
// story's stages.
#include "core/foundation/NameRegistry.h"
#include "player/EnemyStatDataModel.h"
#include "player/MonsterPoolModel.h"
#include "player/StoryDataSet.h"
#include "stats/StatManager.h"

namespace game {
namespace {

using MonsterList = StatManager::MonsterList;

NameRegistry<StatManager::MonsterTable>& registeredMonsterTables() {
    static NameRegistry<StatManager::MonsterTable> registry("monster table");
    return registry;
}

}  // namespace

const std::vector<std::string_view>& StatManager::monsterTableNames() {
    static const std::vector<std::string_view> names = {"dungeon", "tower", "invention_dungeon", "limited_dungeon"};
    return names;
}

std::vector<std::string> StatManager::checkMonsterTables() {
    registeredMonsterTables().warnUnregistered(monsterTableNames(), "StatManager");
    return registeredMonsterTables().check(monsterTableNames());
}

bool StatManager::addMonsterTables(std::initializer_list<std::pair<std::string_view, MonsterTable>> tables) {
    for (const auto& [name, table] : tables) registeredMonsterTables().add(name, table);
    return true;
}

std::shared_ptr<EnemyStatDataModel> StatManager::monsterRow(std::string_view table, const std::string& monster_type) {
    const MonsterTable* lookup = registeredMonsterTables().find(table);
    if (!lookup) {
        Log::w("StatManager", "monster table not registered", table);
        return nullptr;
    }
    return (*lookup)(monster_type);
}

MonsterList StatManager::pickMonsters(const std::string& pool_id, int count, std::string_view table,
                                      const std::function<void(MonsterStatInfo&)>& adjust, bool* picked) {
    MonsterList list;
    auto it = StoryDataSet::monster_pool_model_dict.find(pool_id);
    if (it == StoryDataSet::monster_pool_model_dict.end()) return list;
    const auto pick = it->second->pickMonsterList(count);
    if (picked) *picked = !pick.empty();
    for (const auto& entry : pick) {
        auto row = monsterRow(table, entry->monster_type);
        if (!row) continue;
        auto monster = std::make_shared<MonsterStatInfo>(row, *entry);
        adjust(*monster);
        list.push_back(std::move(monster));
    }
    return list;
}

MonsterList StatManager::getStoryMonsterStatInfoList(int stage) {
    auto row = StoryDataSet::getStageInfoModel(stage);
    if (!row) return {};
    MonsterList list;
    auto it = StoryDataSet::monster_pool_model_dict.find(row->monster_pool_id);
    if (it == StoryDataSet::monster_pool_model_dict.end()) return list;
    for (const auto& entry : it->second->pickMonsterList(row->total_monster_count)) {
        auto found = StoryDataSet::story_enemy_stat_data_model_dict.find(entry->monster_type);
        if (found == StoryDataSet::story_enemy_stat_data_model_dict.end() || !found->second) continue;
        auto monster = std::make_shared<MonsterStatInfo>(found->second, *entry);
        monster->storyAdjust(*row, stage);
        list.push_back(std::move(monster));
    }
    return list;
}

StatDict EnemyStatDataModel::getStatData() const {
    StatDict d;
    d.set(Stat::attack, BigDouble(attack));
    d.set(Stat::health, BigDouble(health));
    d.set(Stat::defense, BigDouble(defense));
    d.set(Stat::magic_resist, BigDouble(magic_resist));
    d.set(Stat::attack_speed, BigDouble(attack_speed));
    d.set(Stat::attack_range, BigDouble(attack_range));
    d.set(Stat::move_speed, BigDouble(move_speed));
    d.set(Stat::critical_chance, BigDouble(critical_rate));
    d.set(Stat::critical_damage, BigDouble(static_cast<double>(1.0f + critical_damage / 100.0f)));
    return d;
}

}  // namespace game
