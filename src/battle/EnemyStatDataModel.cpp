// Field table of the monster row and its derived values.
#include "battle/EnemyStatDataModel.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "core/foundation/Log.h"

namespace game {

// Registers the monster row's fields with Bean and derives battle values from them. Once the
// fields are filled, setData() parses the two comma-separated texts into splash_range and
// shot_list, and getShotObjectId() reads that list. getStatData() uses the plain fields alone, so
// it does not depend on setData(). The field table is registered once, by the function-local
// static in this constructor; later instances skip it.
EnemyStatDataModel::EnemyStatDataModel() {
    static const bool kInit =
        Bean::initBean<EnemyStatDataModel>({{"guardian_type", &EnemyStatDataModel::guardian_type, Bean::required},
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
                                            {"attack", &EnemyStatDataModel::attack, Bean::required},
                                            {"health", &EnemyStatDataModel::health, Bean::required},
                                            {"defense", &EnemyStatDataModel::defense},
                                            {"magic_resist", &EnemyStatDataModel::magic_resist}});
    (void)kInit;
}

// Both results are reset before parsing, so calling this again after a field change leaves nothing
// of the old values.
void EnemyStatDataModel::setData() {
    splash_range = 0;
    const size_t comma = is_splash_attack.find(',');
    // Without a comma there is no second part and the range stays 0. For "1,2.5,7" the part after
    // the first comma is cut at the next one, which gives 2.5.
    if (comma != std::string::npos) {
        std::string_view part = std::string_view(is_splash_attack).substr(comma + 1);
        part = part.substr(0, part.find(','));
        float v = 0;
        const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
        if (ec == std::errc()) splash_range = v;
    }
    shot_list.clear();
    if (shot_obj == "0" || shot_obj.empty()) return;
    std::string_view rest = shot_obj;
    while (true) {
        const size_t c = rest.find(',');
        const std::string_view part = rest.substr(0, c);
        int32_t id = 0;
        const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), id);
        // The whole part must be a number: "12x" stops before the end and is rejected, as is the
        // empty part after a trailing comma. A rejected part is left out, so the ids behind it
        // move up one index.
        if (ec == std::errc() && ptr == part.data() + part.size()) {
            shot_list.push_back(id);
        } else {
            Log::e("EnemyStatDataModel", "projectile id is not a number", guardian_type, shot_obj);
        }
        if (c == std::string_view::npos) break;
        rest.remove_prefix(c + 1);
    }
}

int EnemyStatDataModel::getShotObjectId(int idx) const {
    // Must come before the clamp, whose upper bound would be -1 for an empty list.
    if (shot_list.empty()) return 0;
    const int last = static_cast<int>(shot_list.size()) - 1;
    // With three ids, index 5 gives the third and a negative index the first.
    return shot_list[static_cast<size_t>(std::clamp(idx, 0, last))];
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
    // Extra percent becomes a multiplier: 50 gives 1.5. The critical rate above is passed on as it
    // stands in the row.
    d.set(Stat::critical_damage, BigDouble(static_cast<double>(1.0f + critical_damage / 100.0f)));
    return d;
}

std::shared_ptr<EnemyStatDataModel> EnemyStatDataModel::copy() const {
    auto c = std::make_shared<EnemyStatDataModel>(*this);
    // The copy needs its own setData() before getShotObjectId() returns anything but 0.
    c->shot_list.clear();
    return c;
}

}  // namespace game
