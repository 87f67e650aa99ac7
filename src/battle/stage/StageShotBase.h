// Projectiles: a carrier that flies from its caster to a unit or a point, on a straight line or an arc,
// pointing along its path or spinning, and the visual under it. Three pooled variants differ only in what
// they draw: an effect copy, a sprite of the shot atlas or a skeleton playing "move".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/stage/StageCommonObject.h"
#include "platform/Engine.h"

namespace platform {
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace platform

namespace game {

class UnitObject;
class UnitStatInfo;
struct EffectObjectModel;

class StageShotBase : public StageCommonObject {
  public:
    using Action = std::function<void()>;
    static constexpr float DEFAULT_SHOT_LIFETIME = 10;  // seconds of game time
    static constexpr double ARRIVE_DISTANCE = 0.00001;

    // carrier moves and turns; visual (under it) is scaled and mirrored.
    StageShotBase(std::shared_ptr<platform::GameObject> carrier, std::shared_ptr<platform::GameObject> visual);
    ~StageShotBase() override;

    bool isTargeting = false;
    UnitObject* targetUnit = nullptr;
    platform::Vec3 start_pos;
    platform::Vec3 prev_pos;
    platform::Vec3 dest_pos;  // not-a-number until aimed at a point or snapped onto the target
    float move_limit = -1;    // largest distance along x from start_pos; 0 or less: none
    float move_spd = 0;
    float move_acc = 0;
    float cur_acc = 0;
    std::shared_ptr<platform::GameObject> eff_obj;
    int direction = 1;
    bool is_init = false;
    bool isCurve = false;
    bool isRotate = false;
    std::unique_ptr<UnitStatInfo> shotStat;
    float curve_value = 2;
    float rotate_value = 0;
    platform::Vec3 curve_pos;
    std::vector<Action> hitActionList;
    std::vector<Action> penetrateActionList;
    std::vector<Action> endActionList;
    std::vector<UnitObject*> penetratedList;
    int max_penetrate_count = -1;  // -1: no limit

    void uninit() override;
    void update() override;
    void setScale(float scale, int dir, int flip_type) override;
    // Clears the previous flight, takes the row's flight values and places the carrier at start_pos plus
    // the row's start offset for dir. shotResourceKey is the caster's projectile picture (may be empty).
    virtual void init(const platform::Vec3& start, const EffectObjectModel& model, int dir,
                      const std::string& shotResourceKey);
    // Shows the projectile for at most DEFAULT_SHOT_LIFETIME of game time.
    virtual void play();

    void setTarget(UnitObject* target);
    void setTargetPos(const platform::Vec3& pos, const platform::Vec3& correct_value, float limit);
    void addHitAction(Action action) { hitActionList.push_back(std::move(action)); }
    void addEndAction(Action action) { endActionList.push_back(std::move(action)); }
    void addPenetrateAction(Action action, int max_count);

    float shot_speed() const;
    float getShotMovePerTick() const;
    bool checkPenetratable(const UnitObject* unit) const;
    void addPenetratedUnit(UnitObject* unit);
    bool isPenetratable() const;
    platform::Vec3 position() const;

  protected:
    // The picture put on an end effect of a special row; empty for none.
    virtual std::string endEffectSprite() const { return std::string(); }
    // Whether a special end effect shows endEffectSprite().
    virtual bool endEffectTakesSprite() const { return true; }
    // The variant's own set-up of its visual for a new flight.
    virtual void setupVisual(const EffectObjectModel& /*model*/, const std::string& /*shotResourceKey*/) {}
    void addEndActions(const EffectObjectModel& model, int dir);
    void reset();
    void setStartPos(const platform::Vec3& start, const EffectObjectModel& model, int dir);
    void updatePos();
    void updateRotate();
    void updatePenetrate();
    void checkEnd();
    bool checkMoveLimit(double x) const;
    float calcCurvePosY(double r, double D) const;
    void setDir(double vx);
    void finish();  // hit actions, end actions, setEnd
};

// A copy of an effect template; a special row shows the caster's picture on its "shot_img" child.
class ShotEffectObject : public StageShotBase {
  public:
    ShotEffectObject(std::shared_ptr<platform::GameObject> carrier, std::shared_ptr<platform::GameObject> visual);
    platform::SpriteRenderer* shotSpr = nullptr;
    std::string spr_key;
    void setSprite(const std::string& resourceKey);

  protected:
    std::string endEffectSprite() const override { return spr_key; }
};

// One sprite of the shot atlas.
class ShotSpriteObject : public StageShotBase {
  public:
    ShotSpriteObject(std::shared_ptr<platform::GameObject> carrier, std::shared_ptr<platform::GameObject> visual);
    platform::SpriteRenderer* shotSpr = nullptr;
    std::string spr_key;

  protected:
    void setupVisual(const EffectObjectModel& model, const std::string& shotResourceKey) override;
    std::string endEffectSprite() const override { return spr_key; }
};

// A unit skeleton of the row's key playing "move".
class ShotSkeletonObject : public StageShotBase {
  public:
    ShotSkeletonObject(std::shared_ptr<platform::GameObject> carrier, std::shared_ptr<platform::GameObject> visual);
    platform::SkeletonAnimation* sa = nullptr;
    void play() override;

  protected:
    void setupVisual(const EffectObjectModel& model, const std::string& shotResourceKey) override;
    bool endEffectTakesSprite() const override { return false; }
};

}  // namespace game
