// Instant effects, skeleton effects and the sine bob.
#include "battle/stage/StageEffects.h"

#include <cmath>

#include "core/foundation/Log.h"
#include "platform/Effects.h"
#include "platform/LogSink.h"
#include "platform/Skeleton.h"
#include "shell/assets/ResourceManager.h"
#include "shell/game/GameMain.h"

namespace game {
namespace {

// Plays pooled one-shot visuals against the game clock and bobs objects on a sine. For both effect
// kinds play() sets end_time from the duration and raises is_active, and update() calls setEnd()
// once the game time has reached it, which hides the object and frees it for reuse. On an instant
// effect setScale() has to come before setSprite(), which cancels the scale it finds on the
// object.
const std::string kStageEffectsShotAtlas = "shot_atlas";

bool effectsOn() {
    return !GameMain::instance || GameMain::instance->is_effect_on;
}

}  // namespace

// ---- InstantEffObject

InstantEffObject::InstantEffObject(std::shared_ptr<platform::GameObject> obj) : StageCommonObject(std::move(obj)) {
    if (!go) return;
    angle = org_angle;
    go->setActive(false);
    if (auto img = go->find("shot_img")) {
        shotSpr = img->getComponent<platform::SpriteRenderer>();
        if (!shotSpr) shotSpr = img->addComponent<platform::SpriteRenderer>();
    }
}

// Starts from org_angle each time, so a reused effect does not inherit the last flip. With an
// original scale of 1 and angle of 30, scale 2 and dir -1 give an x scale of -2 for both flip
// types, at 30 degrees for type 1 and at -30 for type 0.
void InstantEffObject::setScale(float scale, int dir, int flip_type) {
    if (!go) return;
    platform::Vec3 s{org_scale.x * scale, org_scale.y * scale, org_scale.z * scale};
    angle = org_angle;
    if (dir == -1 && flip_type == 1) s.x = -s.x;
    if (dir == -1 && flip_type == 0) angle.y = 180;
    // A half turn about the vertical axis, drawn in the plane: mirrored, turning the other way.
    const bool turned = angle.y == 180;
    go->scale = {turned ? -s.x : s.x, s.y, s.z};
    go->rotation = turned ? -angle.z : angle.z;
}

void InstantEffObject::setSprite(const std::string& key) {
    if (!go) return;
    if (!shotSpr) {
        platform::writeLog(platform::LogKind::Message, go->name() + " has no shot spr");
        return;
    }
    if (key.empty()) return;
    shotSpr->sprite = ResourceManager::getSpriteFromAtlas(kStageEffectsShotAtlas, key);
    platform::GameObject* img = shotSpr->gameObject();
    // The child's scale undoes the parent's: an x scale of -2 gives -0.5, and the product 1 is
    // neither enlarged nor mirrored. Zero maps to 1 to avoid dividing by it.
    auto inv = [](double v) { return v != 0 ? 1.0 / v : 1.0; };
    img->scale = {inv(go->scale.x), inv(go->scale.y), inv(go->scale.z)};
}

void InstantEffObject::play() {
    // With effects switched off only the picture is withheld. The flag and end time are still set,
    // so the object ends and becomes free as usual.
    if (go && effectsOn()) go->setActive(true);
    is_active = true;
    end_time = GameMain::game_time + duration;
}

void InstantEffObject::update() {
    if (is_active && end_time <= GameMain::game_time) setEnd();
}

// ---- StageSpineFxObject

StageSpineFxObject::StageSpineFxObject(std::shared_ptr<platform::GameObject> obj, std::string key)
    : StageCommonObject(std::move(obj)), animKey(std::move(key)) {
    if (!go) return;
    sa = go->getComponent<platform::SkeletonAnimation>();
    if (sa) {
        sa->initialSkinName = animKey;
        sa->initialize();
        animState = sa->animationState();
    }
    go->setActive(false);
}

void StageSpineFxObject::setScale(float scale, int dir, int) {
    if (!go) return;
    go->scale = {org_scale.x * scale, org_scale.y * scale, org_scale.z * scale};
    if (sa) sa->scaleX = static_cast<float>(dir);
}

void StageSpineFxObject::play() {
    if (go) go->setActive(true);
    duration = 0;
    if (animState) {
        // The animation's own length becomes the duration. Without a state or an entry it stays 0
        // and the next update() ends the effect.
        auto entry = animState->setAnimation(0, animKey, false);
        if (entry) duration = static_cast<float>(entry->duration());
    }
    end_time = GameMain::game_time + duration;
    is_active = true;
}

void StageSpineFxObject::update() {
    if (is_active && end_time <= GameMain::game_time) setEnd();
}

// ---- ObjectSinMove

void ObjectSinMove::moveXY(float speedX, float speedY) {
    // Two bobs at once would both add to the same position, so the running one is stopped first.
    stopMove();
    if (!mo || !mo->enabled || !targetObj) return;
    routine = mo->startRoutine(move(speedX, speedY));
}

void ObjectSinMove::stopMove() {
    if (!routine) return;
    isActive = false;
    routine->stop();
    routine.reset();
}

platform::Routine ObjectSinMove::move(float speedX, float speedY) {
    isActive = true;
    for (;;) {
        const double s = std::sin(5.0 * platform::FrameLoop::time());
        // With speedX 10 and the sine at 1, one frame adds 0.01. The offsets build up on the
        // position itself, so stopMove() leaves the object where the bob had taken it.
        targetObj->position.x += s * speedX / 1000.0;
        targetObj->position.y += s * speedY / 1000.0;
        co_await platform::nextFrame();
    }
}

}  // namespace game
