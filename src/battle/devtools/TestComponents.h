// Small components that developers place in test scenes: an atlas viewer, a camera sizer, pointer and
// coordinate probes, and bone markers on a battle unit. Nothing in the game uses them.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "battle/units/UnitSpineControl.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "platform/ui/Image.h"

namespace game {

// Shows every sprite of "demon_atlas" in turn on a sprite renderer of its own, 0.5 s each.
class TestAtlasChecker : public platform::Component {
  public:
    static constexpr double kShowSeconds = 0.5;

    platform::SpriteRenderer* sprRenderer = nullptr;
    std::vector<std::shared_ptr<platform::Sprite>> sprList;

    void start() override;
    platform::Routine showAllSpr();
};

// Sets the camera on its object to size 5 and the viewport rectangle of its fields.
class TestCameraSizer : public platform::Component {
  public:
    platform::Camera* main_cam = nullptr;
    float pos_x = 0, pos_y = 0, width = 0.4f, height = 0.4f;

    void start() override;
};

class TestCompression : public platform::Component {};

// Notes the world points under the pointer where the secondary mouse button goes down and comes up.
class TestEffectObjectManager : public platform::Component {
  public:
    int main_target_id = 0, hit_target_id = 0, eff_obj_id = 103;
    platform::Vec3 start_pos, end_pos;

    void update(double dt) override;
};

// Follows its position through the main camera's conversions; the keys 1 to 5 log base_pos converted
// (viewport to screen, viewport to world, world to screen, world to viewport, screen to viewport) and 0
// logs the camera's aspect ratio.
class TestPosGetter : public platform::Component {
  public:
    platform::Vec3 worldPos, ViewportPos, screenPos, camPos;
    platform::Vec3 base_pos;

    void update(double dt) override;
};

// A marker object on each bone of the battle unit on the same object, kept at its bone's position.
class TestUnitBoneChecker : public platform::Component {
  public:
    UnitSpineControl* usc = nullptr;
    std::map<UnitSpineControl::BONE_PART, platform::GameObject*> boneDict;
    std::vector<platform::GameObject*> boneList;

    void start() override;
    void update(double dt) override;
    void onDestroy() override;

  private:
    std::vector<std::weak_ptr<platform::GameObject>> alive_;
};

}  // namespace game
