// The monster tables the line-ups are built from, registered by name from their contents' folders.
#include "core/foundation/Log.h"
#include "core/foundation/NameRegistry.h"
#include "player/EnemyStatDataModel.h"
#include "stats/StatManager.h"

namespace game {
namespace {

// Keeps one registry of monster tables, each a callable that takes a monster type and returns its
// stat row. Tables enter through addMonsterTables, checkMonsterTables compares them with the
// expected names, and monsterRow finds one by name and calls it. The registry is a function-local
// static, built on first use, so a registration made while another source file's statics are
// initialised finds it ready.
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
        // An unknown table is logged and gives null.
        Log::w("StatManager", "monster table not registered", table);
        return nullptr;
    }
    return (*lookup)(monster_type);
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
    // Critical damage is a percentage on top of 1, so 50 becomes 1.5, while critical_rate just
    // above is passed on unscaled.
    d.set(Stat::critical_damage, BigDouble(static_cast<double>(1.0f + critical_damage / 100.0f)));
    return d;
}

}  // namespace game
