// The portal's set-up, health and destruction.
#include "battle/stage/PortalObject.h"

#include <cmath>

#include "battle/MapManager.h"
#include "battle/UnitParty.h"
#include "battle/UnitStatInfo.h"
#include "battle/stage/StageObjectUI.h"
#include "battle/units/UnitEffects.h"
#include "core/foundation/Log.h"
#include "platform/SpriteRenderer.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/game/GameMain.h"

namespace game {

// Installs a party's gate and handles its destruction. setPortal stores the party first, since the
// stats, the start position and the facing are all derived from it, and sets is_loaded once
// everything is in place. A missing scene object, picture or party is tolerated, with plain
// defaults in its stead. doDie later uses the same party and the effect point found at set-up.
void PortalObject::setPortal(const std::string& key, UnitParty* p) {
    party = p;
    dir = p ? p->side() : 1;
    platform::GameObject* go = gameObject();
    if (go) {
        auto img = go->find("portal_img");
        spr = img.get();
        if (auto* picture = spr ? spr->getComponent<platform::SpriteRenderer>() : nullptr)
            picture->sprite = ResourceManager::getSpriteFromAtlas("portal_atlas", key);
        else
            Log::w("[PortalObject]", "no portal_img sprite: the gate shows no picture", key);
        auto eff = go->find("portal_eff");
        portal_eff = eff.get();
        eff_pos = portal_eff ? portal_eff->position : platform::Vec3{};
    }
    fixed_bone_offset = eff_pos;  // no skeleton: every bone is the effect point
    // The stats are built before resetStat, so the reset meets this party's numbers and not those
    // of an earlier set-up.
    setPortalStat();
    resetStat();
    setStartPos();
    if (go) {
        go->setActive(true);
        // Starting from the absolute value keeps repeated set-ups right: a gate left at -2 by a
        // LEFT party returns to 2 for a RIGHT one.
        const double sx = std::abs(go->scale.x);
        go->scale.x = (p && p->party_side == UnitParty::PartySide::LEFT) ? -sx : sx;
    }
    is_loaded = true;
}

void PortalObject::setPortalStat() {
    StatDict dict;
    // Without a party the gate still gets a health of one.
    dict[Stat::health] = party ? party->portal_hp : BigDouble::One;
    dict[Stat::attack] = BigDouble(0);
    dict[Stat::attack_range] = BigDouble(0);
    dict[Stat::move_speed] = BigDouble(0);
    statInfo = std::make_shared<UnitStatInfo>("portal", dict, false);
    dmgType = AttackDamageType::Physical;
    moveType = UnitMoveType::Ground;
    atkType = UnitAttackType::Ground;
    active_skill = nullptr;
}

void PortalObject::setStartPos() {
    const float y = MapManager::instance ? MapManager::instance->getMiddlePosY() : 0.0f;
    ground_y = y;
    const float x = party ? party->start_pos : 0.0f;
    if (auto* go = gameObject()) go->setWorldPosition({x, y, 0});
    // Kept in step with the scene position, and set even when there is no scene object.
    pos_x = x;
}

void PortalObject::setPortalHp(const BigDouble&) {
    cur_hp = BigDouble::One;
}

void PortalObject::doDie() {
    is_dead = true;
    if (ui_object) ui_object->showUI(false);
    platform::GameObject* go = gameObject();
    if (go) go->setActive(false);
    // The explosion falls back from the effect point to the gate itself, then to the origin.
    const platform::Vec3 at =
        portal_eff ? portal_eff->worldPosition() : (go ? go->worldPosition() : platform::Vec3{});
    unitInstantEff("fx_explosion_gate", at, 1, 1, 0);
    SoundControl::playStageEffect("battle_explosion_1");
    const bool story = GameMain::instance && GameMain::instance->game_mode == GameMain::GAME_MODE::STAGE;
    // Coins need all of these: story mode, the right side and a monster party. Other gates just
    // explode.
    if (story && party && party->party_side == UnitParty::PartySide::RIGHT &&
        party->party_type == UnitParty::PartyType::MONSTER)
        party->spreadStageCoin(this);
}

}  // namespace game
