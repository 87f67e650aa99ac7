// One-shot visuals of the battle lane that end by time on the game clock: particle effects placed at a
// point and skeleton effects (tombstones); and a sine bob for any scene object.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "battle/stage/StageCommonObject.h"
#include "battle/stage/StageImgText.h"
#include "platform/Engine.h"

namespace platform {
class Animator;
class SkeletonAnimation;
class AnimationState;
class SpriteRenderer;
}  // namespace platform

namespace game {

class InstantEffObject : public StageCommonObject {
  public:
    // obj: the effect copy, kept inactive until played.
    explicit InstantEffObject(std::shared_ptr<platform::GameObject> obj);

    platform::SpriteRenderer* shotSpr = nullptr;  // on the child "shot_img"; none without one
    // Euler angles as last set; the scene turns only about the view axis, so a half turn about the
    // vertical axis is drawn as a mirror.
    platform::Vec3 angle{0, 0, 0};

    void setScale(float scale, int dir, int flip_type) override;
    // Shows the caster's projectile picture on "shot_img" at its own size, never mirrored.
    void setSprite(const std::string& key);
    void play();
    void update() override;
};

class StageSpineFxObject : public StageCommonObject {
  public:
    StageSpineFxObject(std::shared_ptr<platform::GameObject> obj, std::string animKey);

    platform::SkeletonAnimation* sa = nullptr;
    platform::AnimationState* animState = nullptr;
    std::string animKey;

    void setScale(float scale, int dir, int flip_type) override;
    void play();
    void update() override;
};

// Bobs an object on a sine wave, one offset per frame, on a routine of its host component.
class ObjectSinMove {
  public:
    ObjectSinMove(platform::Component* host, platform::GameObject* target) : mo(host), targetObj(target) {}

    platform::Component* mo = nullptr;
    platform::GameObject* targetObj = nullptr;
    std::shared_ptr<platform::RoutineState> routine;
    bool isActive = false;

    void moveX(float speed) { moveXY(speed, 0); }
    void moveY(float speed) { moveXY(0, speed); }
    void moveXY(float speedX, float speedY);
    void stopMove();

  private:
    platform::Routine move(float speedX, float speedY);
};

}  // namespace game
