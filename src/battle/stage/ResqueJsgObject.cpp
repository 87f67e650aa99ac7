// The rescue creature's five kinds, its homing approach, holding pause and departure.
#include "battle/stage/ResqueJsgObject.h"

#include <cmath>
#include <limits>

#include "battle/CameraManager.h"
#include "battle/MapManager.h"
#include "battle/StageUtil.h"
#include "battle/units/UnitObject.h"
#include "core/foundation/Log.h"
#include "shell/assets/ResourceManager.h"
#include "shell/game/GameMain.h"
#include "shell/ui/LoadingManager.h"

namespace game {
namespace {

// Flies a creature to a unit, holds it there for a moment and carries the unit away. init fills
// the table of kinds and has to come first; readyJeonseogoo then picks a kind, places the creature
// and starts the approach. rescue_step ties the parts together: update moves the creature in steps
// 1 and 3, waitAndNext covers step 2, and nextStep makes the changes between them. endResque
// returns to 0 and runs the caller's end action.
constexpr const char* kResqueJsgObjectTag = "[ResqueJsgObject]";
const std::string kShadowKey = "shadow_obj";

// The seven floats stand in a row, so two swapped values still compile; check the order against
// the parameters when adding a kind.
ResqueJsgObject::RescueGuard guard(std::string key, float ratio, float start_spd, float end_spd,
                                   float start_anim, float end_anim, float curve, float wait,
                                   platform::Vec3 start, platform::Vec3 end) {
    ResqueJsgObject::RescueGuard g;
    g.sd_key = std::move(key);
    g.sd_ratio = ratio;
    g.start_move_spd = start_spd;
    g.end_move_spd = end_spd;
    g.start_anim_spd = start_anim;
    g.end_anim_spd = end_anim;
    g.curve_value = curve;
    g.wait_time = wait;
    g.start_pos = start;
    g.end_pos = end;
    return g;
}

}  // namespace

std::string ResqueJsgObject::RescueGuard::getSkin() const {
    if (skin_list.empty()) return SKIN_NORMAL;
    // The upper bound must be exclusive: with three skins the index has to stay within 0 to 2.
    return skin_list[static_cast<size_t>(StageUtil::effectRange(0, static_cast<int>(skin_list.size())))];
}

void ResqueJsgObject::init(const std::string&) {
    platform::GameObject* go = gameObject();
    if (!go) {
        Log::e(kResqueJsgObjectTag, "init on a creature without a scene object");
        return;
    }
    go->setActive(false);
    go->setWorldPosition({0, 0, 0});

    platform::GameObject* shadow = nullptr;
    if (GameMain::instance)
        if (auto layout = ResourceManager::getStagePrefab(kShadowKey))
            if (auto templ = layout->instantiate()) shadow = GameMain::instance->spawnInstantObject(*templ);
    if (shadow) {
        shadow->setParent(go, false);
    } else {
        // Fallback when no shadow could be spawned from the layout: a bare child takes its place,
        // so later code has an object to move.
        shadow = go->addChild(kShadowKey).get();
    }
    shadow->setActive(true);
    shadow_obj = shadow;

    const platform::ui::Vec2 half = CameraManager::getCamHalfSize();
    // Offsets are multiples of half the camera size, read once here. With a half size of 4 by 3,
    // "rescue" starts 6 right of and 4.5 above the unit, and leaves towards a point 4 left of and
    // 4.5 above the pick-up point.
    const float hx = half.x, hy = half.y;
    rescue_list = {
        guard("rescue", 1, 2, 2, 1.8f, 2.5f, 0.125f, 0.4f, {1.5 * hx, 1.5 * hy, 0}, {-hx, 1.5 * hy, 0}),
        guard("jeonseogoo", 1, 2, 2, 1.8f, 2.5f, 0.125f, 0.4f, {1.5 * hx, 1.5 * hy, 0}, {-hx, 1.5 * hy, 0}),
        guard("hungrybird", 1.25f, 2, 3, 1.8f, 2.5f, 0.125f, 0, {0.75 * hx, 1.5 * hy, 0}, {-hx, 1.5 * hy, 0}),
        guard("archdemon", 1.25f, 1, 2, 1, 2.5f, 0.125f, 0, {0, 1.5 * hy, 0.01}, {0, 1.5 * hy, 0}),
        guard("bird", 1, 2, 2.5f, 1.25f, 2.5f, 0, 0, {1.5 * hx, 1.5 * hy, 0}, {-hx, 1.5 * hy, 0}),
    };
}

// Use this instead of targetUnit before touching the unit. targetObj_ shares ownership of the
// scene object, so it can still be asked whether it was destroyed; if so, both references are
// dropped and the flight goes on.
UnitObject* ResqueJsgObject::liveTarget() {
    if (targetUnit && targetObj_ && targetObj_->isDestroyed()) {
        Log::w(kResqueJsgObjectTag, "the rescued unit is gone: the creature flies on alone");
        targetUnit = nullptr;
        targetObj_.reset();
    }
    return targetUnit;
}

void ResqueJsgObject::setAnimSpeed(float spd) {
    if (sa) sa->timeScale = spd;
}

void ResqueJsgObject::readyJeonseogoo(UnitObject* target, Action action) {
    platform::GameObject* go = gameObject();
    if (!go || rescue_list.empty() || !target || !target->gameObject()) {
        Log::w(kResqueJsgObjectTag,
               "no rescue possible (creature, kinds or target missing): the end action runs at once");
        // The caller may be waiting for this action, so it runs even though no rescue takes place.
        if (action) action();
        return;
    }
    cur_rescue =
        rescue_list[static_cast<size_t>(StageUtil::effectRange(0, static_cast<int>(rescue_list.size())))];
    setSkeleton(cur_rescue.getSd(), cur_rescue.getSkin());
    setSpineSize(cur_rescue.sd_ratio);
    load();
    setAnimSpeed(cur_rescue.start_anim_spd * GameMain::gameSpd());
    endAction = std::move(action);
    targetUnit = target;
    targetObj_ = target->gameObject()->shared_from_this();
    // Needs cur_rescue and targetUnit from above; without a target, getDestPos would just hand
    // back the old dest_pos.
    dest_pos = getDestPos();
    const platform::Vec3 at = target->gameObject()->worldPosition();
    const platform::Vec3 start{at.x + cur_rescue.start_pos.x, at.y + cur_rescue.start_pos.y,
                               at.z + cur_rescue.start_pos.z};
    // Both points begin at the same place, which makes the curve's depth 0 on the first stretch
    // and avoids a jump.
    start_pos = start;
    parabolic_pos = start;
    go->setWorldPosition(start);
    go->setActive(false);
    startResque();
}

void ResqueJsgObject::startResque() {
    if (platform::GameObject* go = gameObject()) go->setActive(true);
    if (UnitObject* target = liveTarget()) target->setFreeze(true);
    playAnim(AniType::move, true, 1.0f);
    rescue_step = 1;
}

// The point depends on the kind. For a unit of height 2 at scale 1, "hungrybird" aims 2.2 below
// the centre, "archdemon" at the right arm itself, and the others 0.66 above the left arm. Once
// the target is gone, the last destination stands.
platform::Vec3 ResqueJsgObject::getDestPos() const {
    const UnitObject* target = targetUnit;
    if (!target) return dest_pos;
    using B = BONE_PART;
    const float lift = target->bound_height * target->unit_scale_ratio;
    if (cur_rescue.sd_key == "archdemon") return target->getBonePos(B::ARM_RIGHT);
    if (cur_rescue.sd_key == "hungrybird") {
        platform::Vec3 p = target->getBonePos(B::CENTER);
        p.y += lift * -1.1f;
        return p;
    }
    platform::Vec3 p = target->getBonePos(B::ARM_LEFT);
    p.y += lift * 0.33f;
    return p;
}

float ResqueJsgObject::getJsgSpd() const {
    return cur_rescue.getSpd(rescue_step) * static_cast<float>(GameMain::tick());
}

// How far the path sags below the straight line: 0 at both ends, deepest halfway. With speed 2,
// curve 0.125, a flight of 4 and 2 still to go: 2 * 0.15 * 0.625 = 0.1875. A flight of zero length
// gives 0 divided by 0, which is turned into 0.
float ResqueJsgObject::calcParabolicYpos(float cur_dist, float target_dist) const {
    const float spd = cur_rescue.getSpd(rescue_step);
    const float depth =
        (target_dist - cur_dist) * (spd * 0.15f * cur_dist / target_dist) * (cur_rescue.curve_value * 5);
    return std::isnan(depth) ? 0.0f : depth;
}

platform::Vec3 ResqueJsgObject::calcVelocity(const platform::Vec3& prev_pos,
                                             const platform::Vec3& cur_pos) const {
    const double tick = GameMain::tick();
    // A stopped clock yields zero velocity instead of a division by zero.
    if (tick <= 0) return {};
    return {(cur_pos.x - prev_pos.x) / tick, (cur_pos.y - prev_pos.y) / tick,
            (cur_pos.z - prev_pos.z) / tick};
}

void ResqueJsgObject::update(double) {
    // Step 2 is left out because waitAndNext ends it, not an arrival.
    if (rescue_step == 1 || rescue_step == 3) updatePos();
}

void ResqueJsgObject::updatePos() {
    platform::GameObject* go = gameObject();
    if (!go) return;
    const platform::Vec3 p = go->worldPosition();
    // The aim follows the unit's bones during the approach. On departure it must stay fixed: the
    // unit then hangs on the creature, and aiming at it would mean chasing itself.
    if (rescue_step == 1 && liveTarget()) dest_pos = getDestPos();
    const float s = getJsgSpd();

    double vx = 0, vy = 0, remaining = 0;
    double nx = p.x, ny = p.y;
    // A curve of 0, as "bird" has, flies straight from where the creature stands.
    if (cur_rescue.curve_value <= 0) {
        vx = dest_pos.x - p.x;
        vy = dest_pos.y - p.y;
        remaining = std::hypot(vx, vy);
        if (remaining > 0) {
            nx = p.x + vx / remaining * s;
            ny = p.y + vy / remaining * s;
        }
    } else {
        // Direction and distance are taken from parabolic_pos, the point on the straight line. The
        // drawn position includes the sag and would bend the course.
        vx = dest_pos.x - parabolic_pos.x;
        vy = dest_pos.y - parabolic_pos.y;
        remaining = std::hypot(vx, vy);
        if (remaining > 0) {
            parabolic_pos.x += vx / remaining * s;
            parabolic_pos.y += vy / remaining * s;
        }
        const auto T = static_cast<float>(std::hypot(dest_pos.x - start_pos.x, dest_pos.y - start_pos.y));
        const auto c =
            static_cast<float>(std::hypot(dest_pos.x - parabolic_pos.x, dest_pos.y - parabolic_pos.y));
        nx = parabolic_pos.x;
        ny = parabolic_pos.y - calcParabolicYpos(c, T);
    }

    if (cur_rescue.sd_key == "archdemon")
        setDir(1);
    else
        setDir(vx < 0 ? -1 : 1);

    // remaining dates from before the step, so with 0.03 to go and a step of 0.04 the creature is
    // put exactly on the destination.
    const bool arrived = remaining <= s;
    if (arrived) {
        nx = dest_pos.x;
        ny = dest_pos.y;
    }
    // The creature stands on its new point before the next step reads where it is.
    go->setWorldPosition({nx, ny, p.z});
    // As a child the shadow has just moved along with the creature, so it is set back to the
    // lane's middle height each time.
    if (shadow_obj) {
        const float middle = MapManager::instance ? MapManager::instance->getMiddlePosY() : 0.0f;
        shadow_obj->setWorldPosition({nx, middle, p.z});
    }
    // Kept last: at the end of step 3 this runs the caller's action, and nothing here touches the
    // creature afterwards.
    if (arrived) nextStep();
}

void ResqueJsgObject::nextStep() {
    switch (rescue_step) {
        case 1:
            // Set before the routine starts: a kind without a wait may run straight on to
            // nextStep, which has to find 2 there.
            rescue_step = 2;
            startRoutine(waitAndNext());
            break;
        case 2: {
            platform::GameObject* go = gameObject();
            if (!go) return;
            // Hanging the unit on the creature is what carries it along in step 3.
            if (UnitObject* target = liveTarget())
                if (platform::GameObject* tgo = target->gameObject()) tgo->setParent(go, true);
            const platform::Vec3 here = go->worldPosition();
            // The departure is a new flight with its own length, so both points restart here;
            // keeping the old start would give a wrong curve.
            start_pos = here;
            parabolic_pos = here;
            dest_pos = {here.x + cur_rescue.end_pos.x, here.y + cur_rescue.end_pos.y,
                        here.z + cur_rescue.end_pos.z};
            rescue_step = 3;
            break;
        }
        case 3:
            endResque();
            break;
        default:
            break;
    }
}

platform::Routine ResqueJsgObject::waitAndNext() {
    setAnimSpeed(0);
    if (cur_rescue.wait_time > 0) {
        const float spd = GameMain::gameSpd();
        // The pause shrinks with the game speed: 0.4 seconds become 0.2 at double speed.
        const double wait = spd > 0 ? cur_rescue.wait_time / spd : std::numeric_limits<double>::infinity();
        co_await platform::waitSeconds(wait);
    }
    // The stage begins to be covered as the departure starts, so the creature flies off during the
    // fade.
    LoadingManager::loadingFadeIn(LoadingManager::LOADING_TYPE::STAGE, 0.5f);
    setAnimSpeed(cur_rescue.end_anim_spd * GameMain::gameSpd());
    nextStep();
}

void ResqueJsgObject::endResque() {
    // The action is taken out and the state cleared before it runs, so it can begin another rescue
    // without having its target or action wiped afterwards.
    Action action = std::exchange(endAction, nullptr);
    rescue_step = 0;
    targetUnit = nullptr;
    targetObj_.reset();
    if (platform::GameObject* go = gameObject()) go->setActive(false);
    if (action) action();
}

}  // namespace game
