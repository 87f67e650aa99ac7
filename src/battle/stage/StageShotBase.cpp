// Projectile flight: aiming, straight and arced steps, snapping, spin, pass-through and the end actions.
#include "battle/stage/StageShotBase.h"

#include <cmath>
#include <limits>
#include <utility>

#include "battle/ActiveSkillDataSet.h"
#include "battle/CameraManager.h"
#include "battle/ObjectManager.h"
#include "battle/UnitStatInfo.h"
#include "battle/stage/StageEffects.h"
#include "battle/units/UnitObject.h"
#include "core/foundation/Log.h"
#include "platform/Effects.h"
#include "platform/Skeleton.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/game/GameMain.h"

namespace game {
namespace {

// Flies pooled projectiles from a start point to a fixed point or a moving unit and runs their
// actions on arrival. A flight needs init() first, because it clears the target and the action
// lists, then the caller's own actions, setTarget() or setTargetPos(), and play(). Each update()
// moves the carrier, turns it, runs the pass-through actions and checks the lifetime. The carrier
// go moves and rotates, while its child eff_obj is scaled and mirrored. The variants at the end
// differ in how they dress that child.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 3.14159265358979323846;
const std::string kStageShotBaseShotAtlas = "shot_atlas";

double dist2(double ax, double ay, double bx, double by) {
    return std::hypot(ax - bx, ay - by);
}

void runAll(const std::vector<StageShotBase::Action>& list) {
    // A copy: an action may rent and aim other projectiles, never this one, but keep the walk safe.
    const auto actions = list;
    for (const auto& a : actions)
        if (a) a();
}

// The actions of the flight's end, taken out of the list before they run: they run once, and the list
// keeps its room for the next flight.
void runOnce(std::vector<StageShotBase::Action>& list) {
    // The list is emptied before the walk, so an action that leads back into finish() finds
    // nothing left to run.
    auto actions = std::exchange(list, {});
    for (const auto& a : actions)
        if (a) a();
    actions.clear();
    // Hands the old storage back unless an action has queued new entries meanwhile; those must not
    // be overwritten.
    if (list.empty()) list = std::move(actions);
}

}  // namespace

StageShotBase::StageShotBase(std::shared_ptr<platform::GameObject> carrier,
                             std::shared_ptr<platform::GameObject> visual)
    : StageCommonObject(std::move(carrier)), dest_pos{kNaN, kNaN, kNaN}, eff_obj(std::move(visual)) {
    if (go) go->setActive(false);
    if (eff_obj) {
        // setScale() works on the visual, so the visual's scale replaces the carrier's, which the
        // base constructor stored.
        org_scale = eff_obj->scale;
        if (go) eff_obj->setParent(go.get(), false);
    }
}

StageShotBase::~StageShotBase() = default;

void StageShotBase::uninit() {
    if (go) go->destroy();
}

void StageShotBase::setScale(float scale, int, int) {
    if (!eff_obj) return;
    eff_obj->scale = {org_scale.x * scale, org_scale.y * scale, org_scale.z * scale};
}

platform::Vec3 StageShotBase::position() const {
    return go ? go->worldPosition() : platform::Vec3{};
}

void StageShotBase::reset() {
    if (go) go->rotation = 0;
    move_acc = 0;
    cur_acc = 0;
    // For this and the next field -1 means unlimited: checkMoveLimit() asks for a positive limit,
    // and isPenetratable() lets -1 through.
    move_limit = -1;
    max_penetrate_count = -1;
    hitActionList.clear();
    penetrateActionList.clear();
    endActionList.clear();
    penetratedList.clear();
    // A reused projectile must not compare its new start with where the last flight ended.
    dest_pos = {kNaN, kNaN, kNaN};
    targetUnit = nullptr;
    isTargeting = false;
    is_init = false;
}

void StageShotBase::setStartPos(const platform::Vec3& start, const EffectObjectModel& model, int dir) {
    const platform::Vec3 off = model.getCorrectStartPos(dir);
    start_pos = {start.x + off.x, start.y + off.y, start.z + off.z};
    if (go) go->setWorldPosition(start_pos);
    // All three positions begin together. start_pos stays as the reference for direction, limit
    // and arc, prev_pos gives the heading of the last step, and curve_pos walks the straight line
    // beneath an arc.
    prev_pos = start_pos;
    curve_pos = start_pos;
}

void StageShotBase::init(const platform::Vec3& start, const EffectObjectModel& model, int dir,
                         const std::string& shotResourceKey) {
    // Has to come first, since it clears the acceleration, the limit and the action lists that are
    // filled below.
    reset();
    StatDict stats;
    stats[Stat::move_speed] = BigDouble(static_cast<double>(model.getStartSpd()));
    // A reused projectile takes its new stats in the record it already has.
    if (shotStat)
        *shotStat = UnitStatInfo("shot", std::move(stats), false);
    else
        shotStat = std::make_unique<UnitStatInfo>("shot", std::move(stats), false);
    move_spd = model.move_spd;
    move_acc = model.move_acc;
    move_limit = model.move_limit;
    rotate_value = model.rotate_value;
    curve_value = model.getCurveValue();
    setStartPos(start, model, dir);
    isCurve = curve_value > 0;
    isRotate = rotate_value != 0;
    setScale(model.scale, 1, 0);
    setupVisual(model, shotResourceKey);
    model.playStartSound();
    addEndActions(model, dir);
}

void StageShotBase::addEndActions(const EffectObjectModel& model, int dir) {
    if (model.end_effect != 0) {
        auto endRow = ActiveSkillDataSet::getEffectObjectModel(model.end_effect);
        if (endRow) {
            const std::string key = endRow->res_key;
            const float scale = endRow->scale;
            const int flip = endRow->flip_type;
            const bool special = endEffectTakesSprite() && endRow->isSpecialObject();
            const std::string endSound = model.end_sound;
            const std::string endStart = endRow->start_sound;
            StageShotBase* self = this;
            // The row's values are copied into the closure, so it does not depend on the rows when
            // the flight ends. self stays valid because the closure belongs to this object's own
            // list. Position and sprite are read only when the action runs, so the effect appears
            // where the flight ended.
            addEndAction([self, key, scale, dir, flip, special, endSound, endStart] {
                StageCommonObject* made = ObjectManager::setScoInstantEff(key, self->position(), scale, dir, flip);
                // Only an InstantEffObject can take the picture; for another kind of object the
                // cast gives null and the step is skipped.
                if (special && made)
                    if (auto* eff = dynamic_cast<InstantEffObject*>(made)) eff->setSprite(self->endEffectSprite());
                if (!endSound.empty()) SoundControl::playStageEffect(endSound);
                if (!endStart.empty()) SoundControl::playStageEffect(endStart);
            });
        } else {
            Log::e("[StageShotBase]", "no end effect row", model.end_effect, "for", model.id);
        }
    }
    if (model.is_shake > 0) {
        const int power = model.is_shake;
        addEndAction([power] { CameraManager::playShakeCamera(static_cast<float>(power), 0.25f); });
    }
}

void StageShotBase::play() {
    if (go) go->setActive(true);
    if (eff_obj) eff_obj->setActive(true);
    duration = DEFAULT_SHOT_LIFETIME;
    // An upper bound on the flight: a shot that has not arrived by then is ended by checkEnd(),
    // without its hit and end actions.
    end_time = GameMain::game_time + DEFAULT_SHOT_LIFETIME;
    is_active = true;
}

// After init() dest_pos is NaN and stays so while the shot follows the unit, until updatePos()
// snaps to it. A null target leaves is_init false, and update() then does not move the shot.
void StageShotBase::setTarget(UnitObject* target) {
    targetUnit = target;
    isTargeting = true;
    curve_pos = position();
    const double tx = target ? target->getBonePos(UnitSpineControl::BONE_PART::CENTER).x : start_pos.x;
    direction = start_pos.x < tx ? 1 : -1;
    is_init = target != nullptr;
}

void StageShotBase::setTargetPos(const platform::Vec3& pos, const platform::Vec3& correct_value, float limit) {
    targetUnit = nullptr;
    isTargeting = false;
    const platform::Vec3 here = position();
    // Takes the shot's own z, so the arrival test in updatePos() is decided by x and y alone.
    dest_pos = {pos.x + correct_value.x, pos.y + correct_value.y, here.z};
    move_limit = limit;
    curve_pos = here;
    direction = start_pos.x < dest_pos.x ? 1 : -1;
    is_init = true;
}

void StageShotBase::addPenetrateAction(Action action, int max_count) {
    penetrateActionList.push_back(std::move(action));
    // One count serves the whole shot: the value of the last call also holds for actions added
    // earlier.
    max_penetrate_count = max_count;
}

float StageShotBase::shot_speed() const {
    return shotStat ? static_cast<float>(shotStat->getResultMoveSpeed()) : 0.0f;
}

float StageShotBase::getShotMovePerTick() const {
    // With speed 4, cur_acc 1 and a tick of 0.02 the step is 0.1 units.
    return (shot_speed() + cur_acc) * static_cast<float>(GameMain::tick());
}

bool StageShotBase::checkPenetratable(const UnitObject* unit) const {
    return std::find(penetratedList.begin(), penetratedList.end(), unit) == penetratedList.end();
}

void StageShotBase::addPenetratedUnit(UnitObject* unit) {
    if (checkPenetratable(unit)) penetratedList.push_back(unit);
}

// With a maximum of 2 the answer is true for no or one recorded unit and false from the second on.
// A maximum of 0 is false from the start, and -1 sets no bound.
bool StageShotBase::isPenetratable() const {
    if (max_penetrate_count == -1) return true;
    return max_penetrate_count > 0 && static_cast<int>(penetratedList.size()) < max_penetrate_count;
}

void StageShotBase::update() {
    if (!is_init || !is_active) return;
    // Each step may end the flight; what follows an ending must not run its actions a second time.
    updatePos();
    if (!is_active) return;
    updateRotate();
    updatePenetrate();
    if (!is_active) return;
    checkEnd();
}

void StageShotBase::finish() {
    runOnce(hitActionList);
    runOnce(endActionList);
    // Comes last: while the actions run the shot still counts as active, so an action that rents a
    // projectile is not given this one.
    setEnd();
}

bool StageShotBase::checkMoveLimit(double x) const {
    // Measures along x only and in both directions: from a start at 2 with limit 5, it is reached
    // at 7 or at -3.
    return move_limit > 0 && std::fabs(x - start_pos.x) >= move_limit;
}

// Height of the arc above the straight line, with D the whole distance and r what remains. It is
// zero at both ends and greatest halfway: with curve_value 1, speed 2, D 4 and r 2 it is 3 * 2 *
// (0.3 * 2 / 4) = 0.9. When start and aim coincide and nothing remains, 0 / 0 gives NaN, which is
// turned into 0.
float StageShotBase::calcCurvePosY(double r, double D) const {
    const double h = curve_value * 3.0 * (D - r) * (shot_speed() * 0.15 * r / D);
    return std::isnan(h) ? 0.0f : static_cast<float>(h);
}

void StageShotBase::setDir(double vx) {
    if (!eff_obj) return;
    const double size = std::fabs(eff_obj->scale.x);
    // The size is taken without its sign, so repeated calls do not flip the picture back and
    // forth.
    eff_obj->scale.x = vx > 0 ? size : -size;
}

void StageShotBase::updatePos() {
    const platform::Vec3 cur = position();
    const double dx = cur.x - dest_pos.x, dy = cur.y - dest_pos.y, dz = cur.z - dest_pos.z;
    // While dest_pos is still NaN the distance is NaN too and the comparison is false, so a shot
    // following a unit can't end here before it has snapped to its aim.
    if (std::sqrt(dx * dx + dy * dy + dz * dz) <= ARRIVE_DISTANCE) {
        finish();
        return;
    }
    if (shot_speed() < move_spd && move_acc > 0)
        cur_acc += move_acc * static_cast<float>(GameMain::tick());
    prev_pos = cur;
    platform::Vec3 aim{dest_pos.x, dest_pos.y, cur.z};
    if (isTargeting && targetUnit) {
        // The unit's centre is read again on each update, which is what makes the shot follow a
        // moving target.
        const platform::Vec3 c = targetUnit->getBonePos(UnitSpineControl::BONE_PART::CENTER);
        aim = {c.x, c.y, cur.z};
    }
    const double step = getShotMovePerTick();
    double vx = 0, vy = 0;
    platform::Vec3 next = cur;
    bool limited = false;
    if (isCurve) {
        limited = checkMoveLimit(cur.x);
        vx = aim.x - curve_pos.x;
        vy = aim.y - curve_pos.y;
        const double len = std::hypot(vx, vy);
        if (len > 0) {
            // The step is taken along the straight line. The arc height is added to the drawn
            // position only, so it never feeds back into the path.
            curve_pos.x += vx / len * step;
            curve_pos.y += vy / len * step;
        }
        const double D = dist2(start_pos.x, start_pos.y, aim.x, aim.y);
        const double r = dist2(curve_pos.x, curve_pos.y, aim.x, aim.y);
        next = {curve_pos.x, curve_pos.y + calcCurvePosY(r, D), curve_pos.z};
    } else {
        vx = aim.x - prev_pos.x;
        vy = aim.y - prev_pos.y;
        const double len = std::hypot(vx, vy);
        if (len > 0) next = {prev_pos.x + vx / len * step, prev_pos.y + vy / len * step, cur.z};
        limited = checkMoveLimit(next.x);
    }
    // Within one step of the aim, or at the move limit, the shot is put on the aim and dest_pos is
    // set to the same point. This avoids overshooting and swinging back. The next update() then
    // measures a distance of 0 and finishes, so the hit and end actions run one update after the
    // arrival.
    if (std::hypot(vx, vy) <= step || limited) {
        dest_pos = {aim.x, aim.y, cur.z};
        next = dest_pos;
    }
    setDir(vx);
    if (go) go->setWorldPosition(next);
}

void StageShotBase::updateRotate() {
    if (!go) return;
    const double tick = GameMain::tick();
    if (isRotate) {
        // The spin follows the distance flown, so it keeps pace with the speed. With rotate_value
        // 1 and a step of 0.1, a shot to the right turns by 0.5 * 0.1 * -720 = -36 degrees, and
        // one to the left by 36.
        go->rotation += rotate_value * 0.5 * (getShotMovePerTick() * direction * -720.0);
        return;
    }
    // No game time has passed, so there is no velocity to take a heading from and the last
    // rotation stays.
    if (tick <= 0) return;
    const platform::Vec3 cur = position();
    // A shot to the left is already mirrored by setDir(), so its heading is measured on the
    // reversed vector. Moving left and up by (-1, 1) becomes (1, -1), an angle of -45 degrees,
    // which tilts the mirrored picture upwards.
    const double vx = (cur.x - prev_pos.x) / tick * direction;
    const double vy = (cur.y - prev_pos.y) / tick * direction;
    if (vx == 0 && vy == 0) return;
    go->rotation = std::atan2(vy, vx) * 180.0 / kPi;
}

void StageShotBase::updatePenetrate() {
    // These actions run on each update while the shot flies. Once the recorded units reach the
    // maximum, the flight ends through finish(), so the hit and end actions run here as well.
    runAll(penetrateActionList);
    if (!isPenetratable()) finish();
}

void StageShotBase::checkEnd() {
    if (end_time > GameMain::game_time) return;
    if (eff_obj) eff_obj->setActive(false);
    setEnd();
}

// ---- variants

ShotEffectObject::ShotEffectObject(std::shared_ptr<platform::GameObject> carrier,
                                   std::shared_ptr<platform::GameObject> visual)
    : StageShotBase(std::move(carrier), std::move(visual)) {
    if (!eff_obj) return;
    if (auto img = eff_obj->find("shot_img")) {
        shotSpr = img->getComponent<platform::SpriteRenderer>();
        if (!shotSpr) shotSpr = img->addComponent<platform::SpriteRenderer>();
    }
}

void ShotEffectObject::setSprite(const std::string& resourceKey) {
    // An empty key leaves both the picture and spr_key as they were.
    if (resourceKey.empty() || !shotSpr) return;
    spr_key = resourceKey;
    shotSpr->sprite = ResourceManager::getSpriteFromAtlas(kStageShotBaseShotAtlas, resourceKey);
}

ShotSpriteObject::ShotSpriteObject(std::shared_ptr<platform::GameObject> carrier,
                                   std::shared_ptr<platform::GameObject> visual)
    : StageShotBase(std::move(carrier), std::move(visual)) {
    if (!eff_obj) return;
    shotSpr = eff_obj->addComponent<platform::SpriteRenderer>();
    shotSpr->sortingOrder = 1;
}

void ShotSpriteObject::setupVisual(const EffectObjectModel&, const std::string& shotResourceKey) {
    spr_key = shotResourceKey;
    // An empty key clears the picture, since a reused shot would otherwise still show the one from
    // its last flight.
    if (shotSpr)
        shotSpr->sprite = shotResourceKey.empty()
                              ? nullptr
                              : ResourceManager::getSpriteFromAtlas(kStageShotBaseShotAtlas, shotResourceKey);
}

ShotSkeletonObject::ShotSkeletonObject(std::shared_ptr<platform::GameObject> carrier,
                                       std::shared_ptr<platform::GameObject> visual)
    : StageShotBase(std::move(carrier), std::move(visual)) {
    if (eff_obj) sa = eff_obj->addComponent<platform::SkeletonAnimation>();
}

void ShotSkeletonObject::setupVisual(const EffectObjectModel& model, const std::string&) {
    if (!sa) return;
    // The constructor added the component without data. Asset and skin have to be in place before
    // initialize(), and init() has to run before play() for the move animation to start.
    sa->skeletonDataAsset = ResourceManager::getUnitSpine(model.res_key);
    sa->initialSkinName = "normal";
    sa->initialize();
}

void ShotSkeletonObject::play() {
    StageShotBase::play();
    if (sa && sa->animationState()) sa->animationState()->setAnimation(0, "move", true);
}

}  // namespace game
