// A drop icon's three phases on the game clock.
#include "battle/stage/DropItemObject.h"

#include <cmath>

#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "player/ResourceBarUI.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/game/GameMain.h"

namespace game {
namespace {

// Carries a dropped reward icon to its landing point, lets it lie there and then sends it to the
// resource bar. startFirstMove enters phase 1, or phase 2 at once with effects off, and repeated
// calls of update do the rest. updatePos raises the phase by one on arrival, so 1 leads to 2 and 3
// to 4; the order of the numbers matters. Both flights share the same position and curve fields,
// which startSecondMove refills for the return.
bool dropEffectsOn() {
    return !GameMain::instance || GameMain::instance->is_effect_on;
}

// A null result means a silent arrival: dragon_gem, for one, has an icon but no sound here.
const char* arrivalSound(Reward::Type type) {
    switch (type) {
        case Reward::Type::gold:
            return "consume_gem";
        case Reward::Type::cash:
            return "get_gem_diamond";
        case Reward::Type::flask:
            return "get_gem_2";
        default:
            return nullptr;
    }
}

}  // namespace

const std::map<Reward::Type, std::string>& DropItemObject::iconKeyDict() {
    static const std::map<Reward::Type, std::string> dict = {
        {Reward::Type::flask, "ui_icon_flask_piece"},
        {Reward::Type::gold, "ui_icon_gold"},
        {Reward::Type::cash, "ui_icon_diamond"},
        {Reward::Type::dragon_gem, "ui_icon_dragon_stone"},
    };
    return dict;
}

// The pointer leads into the static map, so it stays valid and the caller must not free it.
const std::string* DropItemObject::iconKey(Reward::Type type) {
    const auto& dict = iconKeyDict();
    auto it = dict.find(type);
    return it == dict.end() ? nullptr : &it->second;
}

DropItemObject::DropItemObject(std::shared_ptr<platform::GameObject> obj) : go(std::move(obj)) {
    if (go) spr = platform::ui::getImage(go, "Image");
}

platform::Vec3 DropItemObject::position() const {
    return go ? go->worldPosition() : platform::Vec3{};
}

void DropItemObject::setPosition(const platform::Vec3& p) {
    // Recorded even without a scene object, because the flight is computed from drawn_ and still
    // has to reach its end.
    drawn_ = p;
    if (go) go->setWorldPosition(p);
}

// With a tick of 0.02 the scatter flight moves 0.06 units and the return 0.1; a tick of 0 holds
// the icon still.
float DropItemObject::moveSpd() const {
    return default_spd * static_cast<float>(GameMain::tick());
}

void DropItemObject::startFirstMove(Reward::Type t, const platform::Vec3& start, const platform::Vec3& dest,
                                    float value) {
    type = t;
    if (spr)
        if (const std::string* key = iconKey(t)) spr->sprite = PrefabManager::getSprite(*key);
    dest_pos = dest;
    curve_value = value;
    default_spd = DROP_SPD;
    if (go) go->setActive(true);
    is_active = true;
    if (dropEffectsOn()) {
        setPosition(start);
        start_pos = start;
        curve_pos = start;
        play_phase = 1;
    } else {
        setPosition(dest);
        // Phase 1 is skipped here, so the deadline that updatePos sets on landing has to be set by
        // hand.
        next_time = GameMain::game_time + WAIT_TIME;
        play_phase = 2;
    }
}

void DropItemObject::startSecondMove(const platform::Vec3& dest) {
    if (dropEffectsOn()) {
        setPosition(dest_pos);
        start_pos = dest_pos;
        curve_pos = dest_pos;
        dest_pos = dest;
    } else {
        // With effects off, dest is ignored and the flight has zero length: the next update counts
        // as arrival and the one after it ends the icon where it lies.
        const platform::Vec3 here = drawn_;
        start_pos = here;
        curve_pos = here;
        dest_pos = here;
    }
    // A curve of 0 selects the straight branch of updatePos.
    curve_value = 0;
    default_spd = RETURN_SPD;
}

void DropItemObject::update() {
    if (!is_active) return;
    switch (play_phase) {
        case 1:
        case 3:
            updatePos();
            break;
        case 2:
            if (next_time <= GameMain::game_time) {
                startSecondMove(ResourceBarUI::getResIconPos(type));
                play_phase = 3;
            }
            break;
        case 4:
            if (const char* sound = arrivalSound(type)) SoundControl::playStageEffect(sound);
            setEnd();
            break;
        default:
            break;
    }
}

// The height is 0 at both ends and greatest halfway. With curve 0.5, speed 3, a flight of 2 and 1
// still to go: 1.5 * 1 * (1 * 0.45 / 2) = 0.3375.
float DropItemObject::calcCurvePosY(float cur_dist, float target_dist) const {
    const float h =
        curve_value * 3 * (target_dist - cur_dist) * (cur_dist * (default_spd * CURVE_FACTOR) / target_dist);
    // A flight of zero length divides 0 by 0; the result would otherwise spoil the drawn position.
    return std::isnan(h) ? 0.0f : h;
}

void DropItemObject::updatePos() {
    const platform::Vec3 drawn = drawn_;
    const double vx = dest_pos.x - drawn.x, vy = dest_pos.y - drawn.y;
    const double len = std::hypot(vx, vy);
    const float step = moveSpd();
    platform::Vec3 next = drawn;
    if (curve_value != 0) {
        if (len > 0) {
            // curve_pos is the point without the arc; the height is added for drawing and not
            // stored back into it.
            curve_pos.x += vx / len * step;
            curve_pos.y += vy / len * step;
        }
        const auto D = static_cast<float>(std::hypot(dest_pos.x - start_pos.x, dest_pos.y - start_pos.y));
        const auto r = static_cast<float>(std::hypot(dest_pos.x - curve_pos.x, dest_pos.y - curve_pos.y));
        next = {curve_pos.x, curve_pos.y + calcCurvePosY(r, D), curve_pos.z};
    } else if (len > 0) {
        next.x += vx / len * step;
        next.y += vy / len * step;
    }
    // len was measured before the step, so a last stretch of 0.05 with a step of 0.06 lands
    // exactly on the target instead of passing it.
    if (len <= step) {
        next = dest_pos;
        ++play_phase;
        if (play_phase == 2) next_time = GameMain::game_time + WAIT_TIME;
    }
    setPosition(next);
}

void DropItemObject::setEnd() {
    is_active = false;
    if (go) go->setActive(false);
    // Taken out before it runs, so a second setEnd finds nothing to call, and a callback that
    // starts a new flight can install its own successor.
    auto callback = std::exchange(endCallback, nullptr);
    if (callback) callback();
}

}  // namespace game
