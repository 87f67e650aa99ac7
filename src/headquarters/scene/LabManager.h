// The lab and the workroom: three engineers each wandering in its own rectangle, the lab's sword and
// the workroom's robot arms.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "battle/units/UnitSpineControl.h"
#include "core/foundation/FSMSystem.h"
#include "core/foundation/ObjectPool.h"
#include "platform/Effects.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"

namespace game {

struct LabVec2 {
    double x = 0, y = 0;
};

class LabEngineerObject : public UnitSpineControl {
public:
    enum class EngineerAniType { idle = 0, motion1 = 1, motion2 = 2, move = 3 };
    static constexpr float MOVE_SPEED = 0.5f;

    LabVec2 moveLeftUp, moveRightDown;
    std::unique_ptr<FSMSystem<UnitSpineControl::STATE>> fsmSystem;
    bool onInit = false;

    void init();
    void setInfo(LabVec2 leftUp, LabVec2 rightDown, const std::string& skeletonName);
    void changeState(UnitSpineControl::STATE state);
    // Plays the animation; once-played, the previous one is queued to loop after it.
    void changeAnim(EngineerAniType aniType, bool loop);
    LabVec2 getMoveRandomPos() const;
    void setPos(LabVec2 pos);
    void movePos(LabVec2 destination);
    bool isNearPos(LabVec2 pos) const;
    // The animation on the first track; empty when none.
    std::string currentAnimation() const;

    void update(double dt) override;
};

// What the lab and the workroom share: the engineer pool and the three rectangles.
class EngineerRoom : public platform::Component {
public:
    std::unique_ptr<ObjectPool<LabEngineerObject>> engineerPool;
    bool onInit = false;
    std::array<LabEngineerObject*, 3> engineers{};

protected:
    void makeEngineers(const std::array<LabVec2, 6>& rects, const std::string& skeleton);
    void show(bool on);
};

class LabManager : public EngineerRoom {
public:
    static inline const std::string ENGINEER = "engineer_continue";
    static constexpr LabVec2 LEFT_ENGINEER_LEFT_UP{-1.58, -0.22}, LEFT_ENGINEER_RIGHT_DOWN{-0.95, -0.31};
    static constexpr LabVec2 MIDDLE_ENGINEER_LEFT_UP{-0.46, -0.35}, MIDDLE_ENGINEER_RIGHT_DOWN{0.445, -0.39};
    static constexpr LabVec2 RIGHT_ENGINEER_LEFT_UP{0.79, -0.115}, RIGHT_ENGINEER_RIGHT_DOWN{1.635, -0.235};
    static constexpr platform::Vec3 SWORD_INIT_POS{0, 0.081, -0.1};

    platform::GameObject* swordTransform = nullptr;
    platform::GameObject* engineerParent = nullptr;

    void init();
    void load();
    void unload() { show(false); }
};

class WorkRoomManager : public EngineerRoom {
public:
    static inline const std::string ENGINEER = "engineer";
    static constexpr LabVec2 LEFT_ENGINEER_LEFT_UP{-1.496, -0.314}, LEFT_ENGINEER_RIGHT_DOWN{-0.9, -0.39};
    static constexpr LabVec2 MIDDLE_ENGINEER_LEFT_UP{-0.344, -0.328}, MIDDLE_ENGINEER_RIGHT_DOWN{0.455, -0.39};
    static constexpr LabVec2 RIGHT_ENGINEER_LEFT_UP{1.186, -0.333}, RIGHT_ENGINEER_RIGHT_DOWN{1.709, -0.39};

    // [0] left arm without live particles, [1] with; [2] and [3] the right arm.
    std::array<std::shared_ptr<platform::Sprite>, 4> armSpriteArr;
    platform::SpriteRenderer* leftArmSprite = nullptr;
    platform::SpriteRenderer* rightArmSprite = nullptr;
    platform::ParticleSystem* leftArmParticle = nullptr;
    platform::ParticleSystem* rightArmParticle = nullptr;

    void init();
    void load();
    void unload() { show(false); }
    void update(double dt) override;
};

}  // namespace game
