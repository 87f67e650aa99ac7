// Field tables of the monster pool rows and the pool draw.
#include "player/MonsterPoolModel.h"

#include "core/foundation/Log.h"

namespace game {

// Registers which JSON fields fill a pool and its entries, and reads a pool together with its
// nested list. Each default constructor registers its table once through a static, and setdata
// then fills the plain fields before it builds the entries.
PoolMonsterInfo::PoolMonsterInfo() {
    static const bool kInit =
        Bean::initBean<PoolMonsterInfo>({{"monster_type", &PoolMonsterInfo::monster_type, Bean::required},
                                         {"is_boss", &PoolMonsterInfo::is_boss},
                                         {"skin_type", &PoolMonsterInfo::skin_type}});
    (void)kInit;
}

// Delegates to the default constructor so that the field table is registered for entries made in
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
    return "normal";
}

MonsterPoolModel::MonsterPoolModel() {
    static const bool kInit = Bean::initBean<MonsterPoolModel>(
        {{"id", &MonsterPoolModel::id, Bean::required}, {"is_boss_pool", &MonsterPoolModel::is_boss_pool}});
    (void)kInit;
}

void MonsterPoolModel::setdata(const platform::json::Value& json) {
    fillPlain(json);
    // Emptied first so that a pool read a second time does not keep old entries when the new row
    // has no list.
    pool_monster_info_list.clear();
    if (const platform::json::Value list = json.find("pool_monster_info_list"); list.present())
        pool_monster_info_list = Bean::makeBeanList<PoolMonsterInfo>(list);
}

}  // namespace game
