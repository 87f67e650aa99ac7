// Field tables of the monster pool rows and the pool draw.
#include "battle/MonsterPoolModel.h"

#include "battle/StageUtil.h"
#include "core/foundation/Log.h"

namespace game {

// Registers the fields of monster pools and their entries and draws the monsters of a battle.
// MonsterPoolModel::setdata() fills the pool and its entry list from JSON, and pickMonsterList()
// then hands out entries from that list. Both constructors register their field table once,
// through a function-local static.
PoolMonsterInfo::PoolMonsterInfo() {
    static const bool kInit =
        Bean::initBean<PoolMonsterInfo>({{"monster_type", &PoolMonsterInfo::monster_type, Bean::required},
                                         {"is_boss", &PoolMonsterInfo::is_boss},
                                         {"skin_type", &PoolMonsterInfo::skin_type}});
    (void)kInit;
}

// Delegates to the default constructor so that the field table is registered for entries built in
// code too.
PoolMonsterInfo::PoolMonsterInfo(std::string monster_type_, bool is_boss_, int skin_type_)
    : PoolMonsterInfo() {
    monster_type = std::move(monster_type_);
    is_boss = is_boss_;
    skin_type = skin_type_;
}

std::string PoolMonsterInfo::getSkinKey() const {
    if (skin_type == 2) return "awaken_02";
    if (skin_type == 1) return "awaken_01";
    // Skin types other than 1 and 2 end up here as well.
    return "normal";
}

MonsterPoolModel::MonsterPoolModel() {
    static const bool kInit = Bean::initBean<MonsterPoolModel>(
        {{"id", &MonsterPoolModel::id, Bean::required}, {"is_boss_pool", &MonsterPoolModel::is_boss_pool}});
    (void)kInit;
}

void MonsterPoolModel::setdata(const platform::json::Value& json) {
    fillPlain(json);
    // Cleared first, so loading a row without the list leaves an empty pool and not the previous
    // entries.
    pool_monster_info_list.clear();
    if (const platform::json::Value list = json.find("pool_monster_info_list"); list.present())
        pool_monster_info_list = Bean::makeBeanList<PoolMonsterInfo>(list);
}

std::vector<std::shared_ptr<PoolMonsterInfo>> MonsterPoolModel::pickMonsterList(int count) const {
    if (count < 0 || is_boss_pool) return pool_monster_info_list;
    std::vector<std::shared_ptr<PoolMonsterInfo>> picked;
    if (count == 0) return picked;
    // There is nothing to draw from, and the index draw below needs a size of at least 1.
    if (pool_monster_info_list.empty()) {
        Log::w("MonsterPoolModel", "draw from an empty pool", id, count);
        return picked;
    }
    if (count > MAX_PICK_COUNT) {
        Log::w("MonsterPoolModel", "monster count", count, "of pool", id, "cut to", MAX_PICK_COUNT);
        count = MAX_PICK_COUNT;
    }
    picked.reserve(static_cast<size_t>(count));
    const int size = static_cast<int>(pool_monster_info_list.size());
    // Entries are drawn with repetition, so five draws from a pool of three must repeat some.
    // Repeats share one object: changing a drawn entry changes it in the pool too.
    for (int i = 0; i < count; ++i)
        picked.push_back(pool_monster_info_list[static_cast<size_t>(StageUtil::range(size))]);
    return picked;
}

}  // namespace game
