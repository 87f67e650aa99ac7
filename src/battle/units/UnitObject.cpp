// The battle unit's life cycle, per-frame step, state machine, targeting, movement and positions.
#include "battle/units/UnitObject.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "battle/ActiveSkillDataSet.h"
#include "battle/MapManager.h"
#include "battle/UnitParty.h"
#include "battle/stage/StageObjectUI.h"
#include "battle/units/UnitEffects.h"
#include "core/foundation/Log.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianModel.h"
#include "player/EnemyStatDataModel.h"
#include "shell/assets/ResourceManager.h"
#include "shell/game/GameMain.h"
#include "stats/StatManager.h"

namespace game {
namespace {

// Runs one battle unit from set-up to removal. setReady fills the unit from a guardian's or
// monster's stats and data row, places it at its party's start and picks skeleton and projectile.
// After that, update chooses an enemy, turns the unit and lets updateState act on the current
// state: walk, be pushed back, wait or hand over to checkAttack. changeState guards the switches
// between states, using the attack times kept against GameMain::game_time. Units measure distance
// by pos_x, which update copies from the scene position at its end.
std::string toLower(std::string s) {
    // std::tolower is undefined for negative values, so each character passes through unsigned
    // char first.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

UnitGroup groupOf(const std::string& name) {
    if (name == "Patch") return UnitGroup::Patch;
    if (name == "Publi") return UnitGroup::Publi;
    if (name == "Cheat") return UnitGroup::Cheat;
    return UnitGroup::None;
}

// Moves from towards to by at most step, never past it.
float approach(float from, float to, float step) {
    if (from < to) return std::min(from + step, to);
    return std::max(from - step, to);
}

// A child made from a stage layout, or an empty child of that name when the layout is missing.
platform::GameObject* stageChild(platform::GameObject& parent, const std::string& key) {
    std::shared_ptr<platform::GameObject> obj;
    if (auto layout = ResourceManager::getStagePrefab(key)) obj = layout->instantiate(&parent);
    if (!obj) obj = parent.addChild(key);
    obj->layer = GameMain::stageLayer;
    for (auto& child : obj->children()) child->layer = GameMain::stageLayer;
    return obj.get();
}

}  // namespace

UnitObject::UnitObject() {
    dir = 1;
    multi_shot_count = 1;
    unit_scale_ratio = 1.0f;
}

UnitObject::~UnitObject() = default;

// ---- life cycle

void UnitObject::init() {
    platform::GameObject* go = gameObject();
    if (!go) {
        Log::e("[UnitObject]", "init without a scene object");
        return;
    }
    platform::GameObject* uiGo = go->addChild("ui_object").get();
    shadow_obj = stageChild(*go, "shadow_obj");
    // Stays hidden until checkSkyUnitAndSetting finds a flying unit.
    shadow_obj->setActive(false);
    platform::GameObject* ccGo = stageChild(*go, "cc_display");
    cc_display = CCDisplayObject::bind(*ccGo);
    ccGo->setActive(true);
    ui_object = std::make_unique<StageObjectUI>();
    ui_object->init(uiGo);
    go->setActive(false);
    createFSM();
}

// Needs statInfo to be set already, since full health is read from it. It clears is_boss, the
// scale and the volley size, so setReady has to assign them after this call.
void UnitObject::resetStat() {
    changeState(STATE::idle);
    cur_hp = statInfo ? statInfo->getResultHealth() : BigDouble::Zero;
    hit_count = 0;
    next_atk_time = 0;
    stiffen_end_time = 0;
    atk_count = 0;
    is_dead = false;
    is_freeze = false;
    is_boss = false;
    unit_scale_ratio = 1.0f;
    multi_shot_count = 1;
    nearestTarget = nullptr;
}

void UnitObject::reset() {
    if (ui_object) ui_object->reset();
    if (gameObject()) gameObject()->setActive(false);
    nearestTarget = nullptr;
}

// Order matters: resetStat reads statInfo, setStartPos reads party and moveType, and getValidSdKey
// reads shot_obj_id and moveType, so each is assigned before its reader runs. Without a guardian
// row the unit is still set up, as melee with no splash and no skill.
void UnitObject::setReady(std::shared_ptr<GuardianStatInfo> info, UnitParty* party_, bool setSkeleton_) {
    statInfo = info;
    resetStat();
    if (cc_display) cc_display->Reset();
    is_boss = false;
    unit_scale_ratio = 1.0f;
    setSpineSize(1.0f);
    party = party_;
    dir = party ? static_cast<int>(party->party_side) : 1;

    auto model = info ? info->guardian_model() : nullptr;
    if (!model) Log::e("[UnitObject]", "guardian without a guardian row", unit_type());
    splash_range = model ? model->splash_range : 0.0f;
    unitGroup = model ? groupOf(model->group) : UnitGroup::None;
    dmgType = getDmgType(model ? model->attack_attribute : std::string());
    isMelee = model ? model->isMeleeGuardian() : true;
    moveType = StatManager::getMoveType(model ? model->move_type : std::string());
    atkType = StatManager::getAttackType(model ? model->attack_type : std::string());
    active_skill = model ? unitActiveSkill(model->active_skill_id) : nullptr;

    setStartPos();
    if (ui_object) ui_object->setTarget(this);

    // The guardian's projectile and skin for the clothes it wears.
    if (info && info->guardian)
        shot_obj_id = guardianShotObjectId(*info->guardian);
    else
        shot_obj_id = model && !model->shot_list.empty() ? model->shot_list.front() : 0;
    const std::string key = getValidSdKey(toLower(unit_type()));
    const std::string skin = info && info->guardian ? guardianSkinName(*info->guardian) : SKIN_NORMAL;
    auto row = shot_obj_id ? ActiveSkillDataSet::getEffectObjectModel(shot_obj_id) : nullptr;
    shotResourceKey = row ? row->res_key : std::string();
    const std::string clothesShot =
        info && info->guardian ? guardianClothesShotKey(*info->guardian, skin) : "";
    // A projectile key from the clothes wins over the effect row's key; with neither,
    // shotResourceKey stays empty.
    if (!clothesShot.empty()) shotResourceKey = clothesShot;

    if (setSkeleton_) setSkeleton(key, skin);
    if (gameObject() && model) gameObject()->setName(model->guardian_type);
    if (cc_display && cc_display->gameObject())
        cc_display->gameObject()->position = {0, bound_height * 0.5 * unit_scale_ratio, 0};
    checkStageStartPassive();
}

// Keeps the guardian version's order, with one more rule: is_boss is set after resetStat, which
// clears it, and before setStartPos, which puts a boss on the middle line.
void UnitObject::setReady(std::shared_ptr<MonsterStatInfo> info, UnitParty* party_) {
    statInfo = info;
    resetStat();
    if (cc_display) cc_display->Reset();
    is_boss = info && info->is_boss;
    const bool raid = GameMain::instance && GameMain::instance->game_mode == GameMain::GAME_MODE::RAID;
    // A boss is shown at 4 times size in RAID mode and 2 times elsewhere; other monsters stay at
    // 1.
    unit_scale_ratio = is_boss ? (raid ? GROUP_RAID_UNIT_SCALE : BOSS_UNIT_SCALE) : 1.0f;
    setSpineSize(unit_scale_ratio);
    party = party_;
    dir = party ? static_cast<int>(party->party_side) : 1;

    auto row = info ? info->enemy_stat_data_model : nullptr;
    if (!row) Log::e("[UnitObject]", "monster without an enemy row", unit_type());
    splash_range = row ? row->splash_range : 0.0f;
    unitGroup = row ? groupOf(row->group) : UnitGroup::None;
    dmgType = getDmgType(row ? row->attack_attribute : std::string());
    auto guardianRow = info ? info->getGuardianModel() : nullptr;
    // A linked guardian row decides melee; otherwise a monster counts as melee when its shot list
    // is empty or its own row is missing.
    isMelee = guardianRow ? guardianRow->isMeleeGuardian() : (!row || row->shot_list.empty());
    moveType = StatManager::getMoveType(row ? row->move_type : std::string());
    atkType = StatManager::getAttackType(row ? row->attack_type : std::string());
    active_skill = row ? unitActiveSkill(row->active_skill_id) : nullptr;

    setStartPos();
    if (ui_object) ui_object->setTarget(this);

    shot_obj_id = row && info ? row->getShotObjectId(info->skin_type) : 0;
    auto shotRow = shot_obj_id ? ActiveSkillDataSet::getEffectObjectModel(shot_obj_id) : nullptr;
    shotResourceKey = shotRow ? shotRow->res_key : std::string();
    setSkeleton(getValidSdKey(toLower(unit_type())), info ? info->getSkinKey() : SKIN_NORMAL);
    if (gameObject() && row) gameObject()->setName(row->guardian_type);
    if (cc_display && cc_display->gameObject())
        cc_display->gameObject()->position = {0, bound_height * 0.5 * unit_scale_ratio, 0};
    checkStageStartPassive();
}

// Runs last in setReady and replaces the volley size of 1 left by resetStat. The floor of 1 keeps
// a unit without the multi_shot stat firing: 0 becomes 1, 3 stays 3.
void UnitObject::checkStageStartPassive() {
    if (!statInfo) return;
    statInfo->checkStageStartImmuneBubble();
    multi_shot_count = std::max(1, static_cast<int>(statInfo->getStat(Stat::multi_shot)));
}

// Falls back to a stock skeleton when the key has no asset: a unit without a projectile becomes
// blackknight, a flying shooter archdemon and another shooter ambitus. shot_obj_id and moveType
// must therefore be set first.
std::string UnitObject::getValidSdKey(const std::string& org_key) const {
    if (ResourceManager::checkValidSpine(org_key + "_SkeletonData")) return org_key;
    if (shot_obj_id == 0) return "blackknight";
    return moveType == UnitMoveType::Sky ? "archdemon" : "ambitus";
}

AttackDamageType UnitObject::getDmgType(const std::string& type) {
    return attackDamageTypeOf(type);
}

// ---- per frame

void UnitObject::update(double) {
    if (!GameMain::isRun || GameMain::is_pause) {
        if (!isHero() && !isPortal() && !is_dead) playAnim(AniType::idle, true, 1.0f);
        return;
    }
    if (!is_loaded) return;
    adjustGameSpd();
    if (is_dead || is_freeze) return;
    if (!isPortal()) {
        updateNearestTarget();
        if (!nearestTarget || nearestTarget->is_dead) changeState(STATE::idle);
        dir = getTargetDir();
        setDir(dir);
        updateState();
    }
    // Portals skip targeting and states but refresh pos_x too, because attackers measure range
    // against it.
    pos_x = static_cast<float>(position().x);
}

void UnitObject::lateUpdate(double) {
    updateUI();
}

void UnitObject::updateUI() {
    if (ui_object) ui_object->update();
    if (!cc_display || !statInfo) return;
    cc_display->setStatus(UnitStatInfo::CCType::Stun, statInfo->isStun());
    cc_display->setStatus(UnitStatInfo::CCType::Slow, statInfo->isSlow());
    cc_display->setStatus(UnitStatInfo::CCType::Silence, statInfo->isSilence());
}

// Takes the head that the opposing party holds for this attack type, so no list is searched here.
// Without a party the old target stays; without an opposing party it is cleared.
void UnitObject::updateNearestTarget() {
    if (!party) {
        Log::d("party is not set");
        return;
    }
    UnitParty* oppo = party->oppoParty;
    if (!oppo) {
        nearestTarget = nullptr;
        return;
    }
    switch (atkType) {
        case UnitAttackType::Sky:
            nearestTarget = oppo->skyHead;
            break;
        case UnitAttackType::Ground:
            nearestTarget = oppo->groundHead;
            break;
        default:
            nearestTarget = oppo->partyHead;
            break;
    }
}

int UnitObject::getTargetDir() const {
    if (!nearestTarget) return party ? static_cast<int>(party->party_side) : dir;
    return nearestTarget->pos_x > pos_x ? 1 : -1;
}

// The order is fixed: poison first, as it may kill, then knockback, then stun, and the state's own
// behaviour last. Because knockback comes before the stun check, a stunned unit is still pushed.
void UnitObject::updateState() {
    if (is_dead) {
        changeState(STATE::die);
        return;
    }
    if (statInfo) {
        const float poison = statInfo->isPoison();
        // poison is a share of maximum health per second of game time: 0.05 with 1000 health and a
        // tick of 0.02 costs 1 point this frame.
        if (poison > 0)
            takeDotDmg(BigDouble(static_cast<double>(poison)) * getStat(UnitStatInfo::ResultStat::health) *
                       BigDouble(GameMain::tick()));
        if (is_dead) return;
    }
    if (state == STATE::knockback) {
        doKnockback();
        // pos_x still holds the value from the end of the last update, so arrival is noticed one
        // frame after the push reaches knockback_dest.
        const bool left = !party || party->party_side == UnitParty::PartySide::LEFT;
        if (left ? pos_x <= knockback_dest : pos_x >= knockback_dest) changeState(STATE::move);
    }
    if (statInfo && statInfo->isStun()) {
        playAnim(AniType::stiffen, true, 1.0f);
        return;
    }
    switch (state) {
        case STATE::idle:
            if (!isAttacking()) {
                using_skill_scale = 1.0f;
                playAnim(AniType::idle, true, 1.0f);
            }
            checkAttack();
            break;
        case STATE::move:
            doMove();
            checkAttack();
            break;
        case STATE::attack:
            if (!isAttacking()) {
                using_skill_scale = 1.0f;
                changeState(STATE::idle);
            }
            // Checked in the same frame, so the next attack can begin at once when its time has
            // come. While the animation still runs, a fall back to idle or move is refused by
            // changeState.
            checkAttack();
            break;
        case STATE::stiffen:
            playAnim(AniType::stiffen, true, 1.0f);
            if (stiffen_end_time <= GameMain::game_time) changeState(STATE::idle);
            break;
        case STATE::die:
        case STATE::knockback:
            break;
    }
}

// Idle and move are refused while an attack animation runs, so it plays out: with atk_end_time
// 10.8, a request for idle at 10.5 is dropped. Callers must not assume that the switch took place.
void UnitObject::changeState(STATE new_state) {
    if (new_state == state) return;
    if ((new_state == STATE::idle || new_state == STATE::move) && isAttacking()) return;
    state = new_state;
}

bool UnitObject::isAttacking() const {
    return atk_end_time > GameMain::game_time;
}

void UnitObject::doMove() {
    if (is_dead) return;
    const float speed = static_cast<float>(getStat(UnitStatInfo::ResultStat::move_speed));
    if (!(speed > 0)) return;
    playAnim(AniType::move, true, 1.0f);
    platform::Vec3 p = position();
    float target_x = static_cast<float>(p.x);
    if (nearestTarget && !nearestTarget->is_dead)
        target_x = nearestTarget->pos_x;
    else if (MapManager::instance)
        target_x = MapManager::instance->getMapEndX(dir);
    p.x = approach(static_cast<float>(p.x), target_x, speed * static_cast<float>(GameMain::tick()));
    setPosition(p);
}

// ---- effects from outside

int UnitObject::sideSign() const {
    return party ? static_cast<int>(party->party_side) : 1;
}

void UnitObject::setKnockback(float dist) {
    const float x = static_cast<float>(position().x);
    knockback_dest = x - static_cast<float>(sideSign()) * dist;
    if (party && party->party_type == UnitParty::PartyType::MONSTER) {
        if (party->party_side == UnitParty::PartySide::RIGHT)
            knockback_dest = std::min(knockback_dest, party->start_pos);
        else
            knockback_dest = std::max(knockback_dest, party->start_pos);
    }
    changeState(STATE::knockback);
}

void UnitObject::doKnockback() {
    if (is_dead) return;
    platform::Vec3 p = position();
    p.x = approach(static_cast<float>(p.x), knockback_dest,
                   knockback_spd * static_cast<float>(GameMain::tick()));
    setPosition(p);
}

// A hit does not break off an attack or a knockback, as only idle, move and stiffen are let
// through. A repeated hit restarts the time: 0.05 at 5.00 ends at 5.05, and another at 5.03 moves
// the end to 5.08.
void UnitObject::setStiffen(float time) {
    if (is_dead) return;
    if (state != STATE::idle && state != STATE::move && state != STATE::stiffen) return;
    changeState(STATE::stiffen);
    stiffen_end_time = GameMain::game_time + time;
}

// update returns early while is_freeze is set, so the pose chosen here holds. Clearing the flag
// changes no animation; that is left to the following updates.
void UnitObject::setFreeze(bool flag) {
    is_freeze = flag;
    if (flag) playAnim(AniType::stiffen, true, 1.0f);
}

// ---- position and data

platform::Vec3 UnitObject::position() const {
    return gameObject() ? gameObject()->position : platform::Vec3{};
}

void UnitObject::setPosition(const platform::Vec3& p) {
    if (gameObject()) gameObject()->position = p;
}

// Needs party, is_boss and moveType. ground_y keeps the height from before a flyer is lifted, for
// getGroundPos, and pos_x is set at once so that range checks do not use the unit's previous
// place.
void UnitObject::setStartPos() {
    const float x = party ? party->start_pos : 0.0f;
    float y = 0;
    if (MapManager::instance)
        y = is_boss ? MapManager::instance->getMiddlePosY() : MapManager::instance->getRandomY();
    ground_y = y;
    setPosition({x, y, y});
    pos_x = x;
    checkSkyUnitAndSetting();
}

// Adds the lift to the present position, so it must run once per setStartPos; a second call would
// raise a flyer again.
void UnitObject::checkSkyUnitAndSetting() {
    if (moveType != UnitMoveType::Sky) {
        if (shadow_obj) shadow_obj->setActive(false);
        return;
    }
    const platform::Vec3 ground = position();
    const float lift =
        MapManager::instance ? MapManager::instance->getSkyAdjust() : MapManager::DEFAULT_SKY_UNIT_Y;
    setPosition({ground.x, ground.y + lift, ground.y + lift});
    if (shadow_obj) {
        shadow_obj->setActive(true);
        // The shadow is a child of the unit, so it is put back on the ground in world coordinates:
        // ground y 1 with lift 2 leaves the unit at 3 and the shadow at 1.
        shadow_obj->setWorldPosition({ground.x, ground.y, ground.z + 1});
    }
}

platform::Vec3 UnitObject::getUnitUiPos() const {
    platform::Vec3 p = getBonePos(BONE_PART::CENTER);
    p.y += bound_height * 0.5 * unit_scale_ratio;
    return p;
}

platform::Vec3 UnitObject::getGroundPos() const {
    const platform::Vec3 p = position();
    return {p.x, ground_y, p.z};
}

std::string UnitObject::unit_type() const {
    return statInfo ? statInfo->unit_type : std::string();
}

// Gives zero without stat info. checkBuff runs before each read, so a call can touch statInfo
// although the method is const.
BigDouble UnitObject::getStat(UnitStatInfo::ResultStat type) const {
    if (!statInfo) return BigDouble::Zero;
    statInfo->checkBuff();
    using R = UnitStatInfo::ResultStat;
    switch (type) {
        case R::health:
            return statInfo->getResultHealth();
        case R::defense:
            return statInfo->getResultDefense();
        case R::magic_resist:
            return statInfo->getResultMagicResist();
        case R::damage_reduce:
            return statInfo->getResultDamageReduce();
        case R::attack_speed:
            return statInfo->getResultAttackSpeed();
        case R::attack_range:
            return statInfo->getResultAttackRangeOrig();
        case R::move_speed:
            return statInfo->getResultMoveSpeed();
        case R::critical_chance:
            return statInfo->getResultCriticalChance();
        case R::critical_damage:
            return statInfo->getResultCriticalDamage();
        case R::evade:
            // A positive inc_absolute_evade replaces the normal evade value with a full 100.
            if (statInfo->getStat(Stat::inc_absolute_evade) > BigDouble::Zero) return BigDouble(100.0);
            return statInfo->getResultEvade();
        case R::attack:
            break;
    }
    return BigDouble::Zero;
}

BigDouble UnitObject::getStatAttack() const {
    return statInfo ? statInfo->getResultAttack(atk_count) : BigDouble::Zero;
}

// A maximum health of zero returns 0 before the division. The clamp covers health above the
// current maximum: 250 of 200 gives 1.
float UnitObject::getCurHpRatio() const {
    const BigDouble max = getStat(UnitStatInfo::ResultStat::health);
    if (!(max > BigDouble::Zero)) return 0.0f;
    return std::clamp(static_cast<float>(cur_hp / max), 0.0f, 1.0f);
}

// In front means further along the party's advance: smaller x for the RIGHT side, larger x
// otherwise. Equal positions are not in front.
bool UnitObject::isFrontFrom(const UnitObject* unit) const {
    if (!unit) return false;
    if (party && party->party_side == UnitParty::PartySide::RIGHT) return pos_x < unit->pos_x;
    return pos_x > unit->pos_x;
}

int UnitObject::compare(const UnitObject* unit1, const UnitObject* unit2) {
    return unit1 && unit1->isFrontFrom(unit2) ? -1 : 1;
}

void UnitObject::setForcvefightCallback(Action callback) {
    skillForcefightCallacbk = std::move(callback);
}

// The callback stays set after it ran, so each call runs it again until another replaces it; an
// empty one is skipped.
void UnitObject::runForcvefightCallback() {
    if (skillForcefightCallacbk) skillForcefightCallacbk();
}

}  // namespace game
