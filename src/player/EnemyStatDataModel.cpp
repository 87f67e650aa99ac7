// Field table of the monster row and its derived values.
#include "player/EnemyStatDataModel.h"

#include "player/UnitRowText.h"

namespace game {

// Maps the JSON fields of a monster row to members and derives the attack values that the row
// holds as text. The field table is built once, on the first construction, and marks
// guardian_type, attack and health as required. setData must run after the fields are filled,
// since it reads is_splash_attack and shot_obj; getShotObjectId then picks from the resulting
// list.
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

// Both results depend on nothing but the row's own fields, so a changed shot_obj or
// is_splash_attack takes effect only after another call.
void EnemyStatDataModel::setData() {
    splash_range = UnitRowText::splashRange(is_splash_attack);
    shot_list = UnitRowText::shotList(shot_obj, "EnemyStatDataModel", guardian_type);
}

// With a shot_list of 12 and 15, index 0 gives 12 and index 5 gives the last entry, 15.
int EnemyStatDataModel::getShotObjectId(int idx) const { return UnitRowText::shotAt(shot_list, idx); }

std::shared_ptr<EnemyStatDataModel> EnemyStatDataModel::copy() const {
    // The copy constructor takes over all members, so a field added to the row later is copied
    // without a change here.
    auto c = std::make_shared<EnemyStatDataModel>(*this);
    // The copy gives no projectile ids until its own setData rebuilds the list from the copied
    // shot_obj.
    c->shot_list.clear();
    return c;
}

}  // namespace game
