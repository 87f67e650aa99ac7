// The hero's set-up: skin, fixed stats, start place and its companion's place.
#include "battle/units/HeroObject.h"

#include "battle/MapManager.h"
#include "battle/UnitParty.h"
#include "battle/UnitStatInfo.h"
#include "battle/stage/StageDmonObject.h"
#include "core/foundation/Log.h"
#include "guardians/data/GuardianDataSet.h"
#include "shell/assets/ResourceManager.h"
#include "shell/game/GameMain.h"

namespace game {

// Dresses, equips and places the hero for a battle and keeps its companion. initDmon runs once
// when the hero is spawned; setHero then readies the hero for each battle, taking its skin from
// heroSkinFor, its stats from setHeroStat and its place from the party's start line. setDmon
// chooses the companion separately. If the skeleton data cannot be loaded, a non-empty skin key is
// accepted unchecked.
std::string HeroObject::heroSkinFor(const std::string& skin_key) {
    if (skin_key.empty()) return HERO_SKIN_DEFAULT;
    const auto data = ResourceManager::checkValidSpine(HERO_SD_DEFAULT + "_SkeletonData")
                          ? ResourceManager::getUnitSpine(HERO_SD_DEFAULT + "_SkeletonData")
                          : nullptr;
    if (data && !data->hasSkin(skin_key)) {
        Log::w("[HeroObject]", "hero skin", skin_key, "unknown: wearing", HERO_SKIN_DEFAULT);
        return HERO_SKIN_DEFAULT;
    }
    return skin_key;
}

void HeroObject::initDmon() {
    GameMain* root = GameMain::instance;
    const auto layout = ResourceManager::getStagePrefab("DmonObject");
    const auto tree = layout ? layout->instantiate() : nullptr;
    // Leaves dmonObj null when the root or layout is missing; setDmon copes with that and only
    // stores the key.
    if (!root || !tree) return;
    root->attachToInstantTransform(tree.get());
    platform::GameObject* go = tree.get();
    go->layer = GameMain::stageLayer;
    // Reaches the direct children only; deeper objects keep the layer of the layout.
    for (auto& child : go->children()) child->layer = GameMain::stageLayer;
    dmonObj = StageDmonObject::bind(*go);
    dmonObj->target = this;
    go->setParent(gameObject(), false);
    go->setActive(false);
}

void HeroObject::setDmon(const std::string& key) {
    // Returns before the assignment, so dmon_key keeps its previous value while the companion is
    // hidden.
    if (key == "None") {
        if (dmonObj && dmonObj->gameObject()) dmonObj->gameObject()->setActive(false);
        return;
    }
    dmon_key = key;
    if (dmonObj) dmonObj->init(key);
}

void HeroObject::setHero(const std::string& skin_key, UnitParty* p) {
    resetStat();
    setSkeleton(HERO_SD_DEFAULT, heroSkinFor(skin_key));
    // Creates statInfo, which the health below is read from.
    setHeroStat();
    party = p;
    is_dead = false;
    is_freeze = false;
    // Without a party the hero faces right, as on the left side. The party is stored before
    // setStartPos, which reads its start_pos.
    dir = p ? p->side() : 1;
    cur_hp = statInfo ? statInfo->getResultHealth() : BigDouble::Zero;
    setStartPos();
    nearestTarget = nullptr;
}

void HeroObject::setHeroStat() {
    moveType = UnitMoveType::Ground;
    atkType = UnitAttackType::Ground;
    unitGroup = UnitGroup::None;
    dmgType = AttackDamageType::Physical;
    StatDict dict;
    // Health and attack are fixed; only speed and range come from the "Hero" row. Without that row
    // they are absent from the stats.
    dict[Stat::health] = BigDouble(100);
    dict[Stat::attack] = BigDouble(1);
    if (auto row = GuardianDataSet::getGuardianModel("Hero")) {
        dict[Stat::attack_speed] = BigDouble(row->attack_speed);
        dict[Stat::attack_range] = BigDouble(row->attack_range);
        dict[Stat::move_speed] = BigDouble(row->move_speed);
    } else {
        Log::w("[HeroObject]", "no guardian row \"Hero\": the hero neither walks nor strikes");
    }
    statInfo = std::make_shared<UnitStatInfo>("hero", dict, false);
    cur_hp = BigDouble(100);
    active_skill = nullptr;
}

void HeroObject::setStartPos() {
    const float y = MapManager::instance ? MapManager::instance->getMiddlePosY() : 0.0f;
    ground_y = y;
    const float x = party ? party->start_pos : 0.0f;
    // The height is also used as z, so depth follows the place on the lane.
    if (auto* go = gameObject()) go->setWorldPosition({x, y, y});
    pos_x = x;
}

// With dir 1 a hero at (5, 1) gives (5.2, 1.3); z stays the hero's own.
platform::Vec3 HeroObject::getDmonPos() const {
    platform::Vec3 p = gameObject() ? gameObject()->worldPosition() : platform::Vec3{};
    p.x += dir * DMON_POS_X;
    p.y += dir * DMON_POS_Y;
    return p;
}

}  // namespace game
