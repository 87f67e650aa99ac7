// The draws the story tables' rows make on the battle's own generator: a background's night variant
// and a monster pool's pick.
#include "battle/StageUtil.h"
#include "core/foundation/Log.h"
#include "player/BattleBgModel.h"
#include "player/MonsterPoolModel.h"

namespace game {

std::string BattleBgModel::getBg() const {
    if (is_night_exist && StageUtil::isHit(50)) return bg_key + "_night";
    return bg_key;
}

std::vector<std::shared_ptr<PoolMonsterInfo>> MonsterPoolModel::pickMonsterList(int count) const {
    if (count < 0 || is_boss_pool) return pool_monster_info_list;
    std::vector<std::shared_ptr<PoolMonsterInfo>> picked;
    if (count == 0) return picked;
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
    for (int i = 0; i < count; ++i)
        picked.push_back(pool_monster_info_list[static_cast<size_t>(StageUtil::range(size))]);
    return picked;
}

}  // namespace game
