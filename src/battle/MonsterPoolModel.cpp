// Monster stat rows and monster pools.
#include "battle/MonsterPoolModel.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "core/foundation/Log.h"
#include "platform/Engine.h"

namespace game {
namespace {

std::vector<std::string_view> splitComma(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t from = 0;
    while (from <= text.size()) {
        size_t to = text.find(',', from);
        if (to == std::string_view::npos) to = text.size();
        std::string_view part = text.substr(from, to - from);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        parts.push_back(part);
        from = to + 1;
    }
    return parts;
}

}  // namespace

EnemyStatDataModel::EnemyStatDataModel() {
    static const bool kInit = Bean::initBean<EnemyStatDataModel>({
        {"guardian_type", &EnemyStatDataModel::guardian_type},
        {"active_skill_id", &EnemyStatDataModel::active_skill_id},
        {"move_type", &EnemyStatDataModel::move_type},
        {"attack_type", &EnemyStatDataModel::attack_type},
        {"is_large_unit", &EnemyStatDataModel::is_large_unit},
        {"attack_speed", &EnemyStatDataModel::attack_speed},
        {"attack_range", &EnemyStatDataModel::attack_range},
        {"move_speed", &EnemyStatDataModel::move_speed},
        {"critical_rate", &EnemyStatDataModel::critical_rate},
        {"critical_damage", &EnemyStatDataModel::critical_damage},
        {"shot_obj", &EnemyStatDataModel::shot_obj},
        {"is_splash_attack", &EnemyStatDataModel::is_splash_attack},
        {"attack_attribute", &EnemyStatDataModel::attack_attribute},
        {"group", &EnemyStatDataModel::group},
        {"job", &EnemyStatDataModel::job},
        {"attack", &EnemyStatDataModel::attack},
        {"health", &EnemyStatDataModel::health},
        {"defense", &EnemyStatDataModel::defense},
        {"magic_resist", &EnemyStatDataModel::magic_resist},
    });
    (void)kInit;
}

void EnemyStatDataModel::setData() {
    splash_range = 0;
    const auto splash = splitComma(is_splash_attack);
    if (splash.size() >= 2) {
        float value = 0;
        const auto [ptr, ec] = std::from_chars(splash[1].data(), splash[1].data() + splash[1].size(), value);
        if (ec == std::errc() && ptr == splash[1].data() + splash[1].size())
            splash_range = value;
        else
            Log::w("EnemyStatDataModel", guardian_type, "unreadable splash range", is_splash_attack);
    }
    shot_list.clear();
    if (shot_obj == "0") return;
    for (std::string_view part : splitComma(shot_obj)) {
        int id = 0;
        const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), id);
        if (ec == std::errc() && ptr == part.data() + part.size() && !part.empty())
            shot_list.push_back(id);
        else
            Log::w("EnemyStatDataModel", guardian_type, "unreadable shot id", shot_obj);
    }
}

int EnemyStatDataModel::getShotObjectId(int idx) const {
    if (shot_list.empty()) return 0;
    const int last = static_cast<int>(shot_list.size()) - 1;
    return shot_list[static_cast<size_t>(std::clamp(idx, 0, last))];
}

std::shared_ptr<EnemyStatDataModel> EnemyStatDataModel::copy() const {
    auto row = std::make_shared<EnemyStatDataModel>(*this);
    row->shot_list.clear();
    return row;
}

PoolMonsterInfo::PoolMonsterInfo() {
    static const bool kInit = Bean::initBean<PoolMonsterInfo>({{"monster_type", &PoolMonsterInfo::monster_type},
                                                               {"is_boss", &PoolMonsterInfo::is_boss},
                                                               {"skin_type", &PoolMonsterInfo::skin_type}});
    (void)kInit;
}

std::string PoolMonsterInfo::getSkinKey() const {
    if (skin_type == 2) return "awaken_02";
    if (skin_type == 1) return "awaken_01";
    return "normal";
}

MonsterPoolModel::MonsterPoolModel() {
    static const bool kInit = Bean::initBean<MonsterPoolModel>(
        {{"id", &MonsterPoolModel::id}, {"is_boss_pool", &MonsterPoolModel::is_boss_pool}});
    (void)kInit;
}

void MonsterPoolModel::setdata(const Json& json) {
    Bean::setdata(json);
    const Json* list = platform::json::find(json, "pool_monster_info_list");
    pool_monster_info_list = list ? Bean::makeBeanList<PoolMonsterInfo>(*list)
                                  : std::vector<std::shared_ptr<PoolMonsterInfo>>{};
}

std::vector<std::shared_ptr<PoolMonsterInfo>> MonsterPoolModel::pickMonsterList(int count) const {
    if (is_boss_pool || count < 0) return pool_monster_info_list;
    std::vector<std::shared_ptr<PoolMonsterInfo>> picked;
    if (pool_monster_info_list.empty()) {
        if (count > 0) Log::e("MonsterPoolModel", "pool", id, "has no monsters to draw");
        return picked;
    }
    const int size = static_cast<int>(pool_monster_info_list.size());
    picked.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        picked.push_back(pool_monster_info_list[static_cast<size_t>(platform::Random::range(0, size))]);
    return picked;
}

}  // namespace game
