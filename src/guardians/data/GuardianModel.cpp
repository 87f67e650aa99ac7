// Field table of the guardian definition and its derived values.
#include "guardians/data/GuardianModel.h"

#include <charconv>
#include <string_view>

#include "core/foundation/Log.h"

namespace game {

GuardianModel::GuardianModel() {
    static const bool kInit = Bean::initBean<GuardianModel>({{"guardian_type", &GuardianModel::guardian_type},
                                                             {"grade", &GuardianModel::grade},
                                                             {"is_large_unit", &GuardianModel::is_large_unit},
                                                             {"shot_obj", &GuardianModel::shot_obj},
                                                             {"attack_attribute", &GuardianModel::attack_attribute},
                                                             {"group", &GuardianModel::group},
                                                             {"move_type", &GuardianModel::move_type},
                                                             {"attack_type", &GuardianModel::attack_type},
                                                             {"attack_speed", &GuardianModel::attack_speed},
                                                             {"attack_range", &GuardianModel::attack_range},
                                                             {"move_speed", &GuardianModel::move_speed},
                                                             {"critical_rate", &GuardianModel::critical_rate},
                                                             {"critical_damage", &GuardianModel::critical_damage},
                                                             {"attack", &GuardianModel::attack},
                                                             {"health", &GuardianModel::health},
                                                             {"defense", &GuardianModel::defense},
                                                             {"magic_resist", &GuardianModel::magic_resist},
                                                             {"evade", &GuardianModel::evade},
                                                             {"id", &GuardianModel::id},
                                                             {"active_skill_id", &GuardianModel::active_skill_id},
                                                             {"is_splash_attack", &GuardianModel::is_splash_attack}});
    (void)kInit;
}

void GuardianModel::setData() {
    splash_range = 0;
    if (const size_t comma = is_splash_attack.find(','); comma != std::string::npos) {
        std::string_view part = std::string_view(is_splash_attack).substr(comma + 1);
        part = part.substr(0, part.find(','));
        float v = 0;
        const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
        if (ec == std::errc()) splash_range = v;
    }
    shot_list.clear();
    if (shot_obj == "0") return;
    std::string_view rest = shot_obj;
    while (true) {
        const size_t comma = rest.find(',');
        const std::string_view part = rest.substr(0, comma);
        int32_t id = 0;
        const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), id);
        if (ec == std::errc() && ptr == part.data() + part.size()) {
            shot_list.push_back(id);
        } else {
            Log::e("GuardianModel", "projectile id is not a number", guardian_type, shot_obj);
        }
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
}

}  // namespace game
