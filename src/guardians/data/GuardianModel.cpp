// Field table of the guardian definition and its derived values.
#include "guardians/data/GuardianModel.h"

#include <cctype>

#include "guardians/data/GuardianDataSet.h"
#include "player/UnitRowText.h"
#include "shell/locale/Locale.h"

namespace game {

// The initializer of a function-local static runs once, at the first construction, so later models
// skip the registration. guardian_type, attack and health carry Bean::required. splash_range and
// shot_list have no entry because setData derives them.
GuardianModel::GuardianModel() {
    static const bool kInit = Bean::initBean<GuardianModel>({
        {"guardian_type", &GuardianModel::guardian_type, Bean::required},
        {"grade", &GuardianModel::grade},
        {"active_skill_id", &GuardianModel::active_skill_id},
        {"move_type", &GuardianModel::move_type},
        {"attack_type", &GuardianModel::attack_type},
        {"is_large_unit", &GuardianModel::is_large_unit},
        {"attack_speed", &GuardianModel::attack_speed},
        {"attack_range", &GuardianModel::attack_range},
        {"move_speed", &GuardianModel::move_speed},
        {"critical_rate", &GuardianModel::critical_rate},
        {"critical_damage", &GuardianModel::critical_damage},
        {"shot_obj", &GuardianModel::shot_obj},
        {"is_splash_attack", &GuardianModel::is_splash_attack},
        {"attack_attribute", &GuardianModel::attack_attribute},
        {"group", &GuardianModel::group},
        {"job", &GuardianModel::job},
        {"attack", &GuardianModel::attack, Bean::required},
        {"health", &GuardianModel::health, Bean::required},
        {"defense", &GuardianModel::defense},
        {"magic_resist", &GuardianModel::magic_resist},
        {"evade", &GuardianModel::evade},
        {"id", &GuardianModel::id}});
    (void)kInit;
}

// Reads fields that loading must have filled already. Until it has run shot_list is empty, so
// isMeleeGuardian answers true even for a guardian with projectiles.
void GuardianModel::setData() {
    splash_range = UnitRowText::splashRange(is_splash_attack);
    shot_list = UnitRowText::shotList(shot_obj, "GuardianModel", guardian_type);
}

int GuardianModel::getShotObjectId(int idx) const { return UnitRowText::shotAt(shot_list, idx); }

// The first call fixes the key: a later change of grade, type or skill id is not followed, and a
// skill row that is absent at that moment leaves the bare prefix for good. The returned reference
// points into this model and lives no longer than it.
const std::string& GuardianModel::active_key() const {
    if (!active_key_) {
        std::string key;
        if (grade >= 4) {
            key = "ui_icon_skill_active_" + guardian_type;
            // The prefix is 21 characters long, so index 21 is the first letter of the type: "Abc"
            // ends as "ui_icon_skill_active_abc". The cast to unsigned char is needed because
            // tolower is undefined for negative values.
            for (size_t i = 21; i < key.size(); ++i)
                key[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[i])));
        } else {
            key = "ui_icon_skill_active_common_";
            if (const auto skill = GuardianDataSet::getActiveModel(active_skill_id)) {
                // A skill named "Fire Ball" adds "fireball".
                for (char c : skill->skill_name)
                    if (c != ' ') key.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
            }
        }
        active_key_ = std::move(key);
    }
    return *active_key_;
}

std::string GuardianModel::getName() const {
    return Locale::getGuardianName(guardian_type);
}

int GuardianModel::getSoulStoneCount() const {
    switch (grade) {
        case 1: return 5;
        case 2: return 10;
        case 3: return 15;
        case 4: return 20;
        case 5: return 30;
        default: return 0;
    }
}

}  // namespace game
