// The battle's object pools as the game scene root drives them: made once, ticked every frame and
// emptied at battle starts and by the content-battle states.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/QueuingPool.h"
#include "core/foundation/RentalPool.h"
#include "battle/stage/StageEffects.h"
#include "platform/Engine.h"

namespace platform {
class Animator;
class AnimationState;
class ParticleSystem;
}  // namespace platform

namespace game {

class GameMain;
class InstantEffObject;
class ShotEffectObject;
class ShotSkeletonObject;
class ShotSpriteObject;
class StageCommonObject;
class StageShotBase;
class UnitObject;
struct EffectObjectModel;

// Every pooled object of the battle lane: units, one-shot particle and skeleton effects, projectiles and
// floating status texts. Nothing on the lane is made or destroyed during play.
class ObjectManager {
  public:
    static inline bool is_loaded = false;
    // Battle units of every party: one made per refill, 200 expected in use at most.
    static inline QueuingPool<UnitObject*> unitPool{"unit_object", 1, 200};
    // Effect keys the pools prepare: projectile templates and instant effect templates, each once.
    static inline std::vector<std::string> shot_eff_keys;
    static inline std::vector<std::string> instant_eff_keys;
    // Effect-object ids of the shots drawn with their caster's own shot sprite.
    static inline std::vector<int> common_eff_shot_list = {10000, 100851, 100852};
    float last_game_spd = 1;  // the game speed last applied to the pooled animations

    ~ObjectManager();

    // Builds the pools and applies the effects setting (GameMain::is_effect_on).
    void init(GameMain& main);
    // Re-times the pooled animations after a game-speed change and returns finished objects.
    void update();

    // A unit from the pool: made on first demand as "unit_obj" under the unit layer, with its UnitObject
    // initialised once. None without a game scene.
    static UnitObject* rentUnitObject();

    // Ends and returns every pooled effect, projectile, unit and floating text in use.
    static void resetObjectPool();
    // Deactivates, ends and returns every projectile and shot effect in use.
    static void resetShotEffObject();
    // Resets every battle unit in use and returns it to the unit pool.
    static void resetUnitObject();
    static void setEffectEnable(bool on);
    // Adds a key to prepare; a key already listed is not added again.
    static void addShotEffKey(const std::string& key);
    static void addInstantEffKey(const std::string& key);

    // ---- effects, projectiles and floating texts
    using CommonPtr = std::shared_ptr<StageCommonObject>;
    static constexpr int COMMON_EFF_SHOT_OBJ_ID = 10000;
    static inline const std::string COMMON_EFF_SHOT_OBJ_KEY = "fx_skill_common_shot";
    static inline const std::string SPR_SHOT_DEFAULT_KEY = "sprite_shot";
    static inline const std::string SKELETON_SHOT_DEFAULT_KEY = "skeleton_shot";
    // The lane's own effects, pooled before the keys of the skill tables.
    static inline const std::vector<std::string> instantEffKeyList = {
        "fx_ally_spawn", "fx_explosion_fire", "fx_cast_skill", "fx_cast_skill_big",
        "fx_cast_skill_air", "fx_cast_skill_air_big", "fx_explosion_gate", "fx_awaken"};
    static inline const std::vector<std::string> shotEffKeyList = {"fx_skill_cheat", "fx_skill_cartridge"};
    static inline std::vector<std::string> spineFxKeyList = {"tombstone_SkeletonData", "tombstone2_SkeletonData"};
    static inline std::map<std::string, QueuingPool<CommonPtr>> scoInstantEffPoolDict;
    static inline std::map<std::string, QueuingPool<CommonPtr>> scoSpineFxPoolDict;
    static inline std::map<std::string, RentalPool<CommonPtr>> shotEffPoolDict;
    static inline QueuingPool<std::shared_ptr<StageImgText>> scoImgTxtQueue{"stage_img_txt", 10, 100};
    static inline std::vector<platform::ParticleSystem*> childParticleList;
    static inline std::vector<platform::ParticleSystem*> totalParticleSystemList;
    static inline std::vector<platform::AnimationState*> totalSpineAnimList;
    static inline std::vector<platform::Animator*> totalAnimatorList;
    // Effect templates by key, loaded from the skill-effect layouts on first use.
    static inline std::map<std::string, std::shared_ptr<platform::GameObject>> effTemplateDict;

    // A projectile for an effect row, or none.
    static StageShotBase* getEffectObject(const EffectObjectModel& model);
    static ShotEffectObject* rentShotEffObject(const std::string& key);
    static ShotSpriteObject* rentShotSprObject(const std::string& key);
    static ShotSkeletonObject* rentShotSkeletonObject(const std::string& key);

    // Started one-shot visuals; none for a key without a pool (logged).
    static StageCommonObject* setScoInstantEff(const std::string& key, const platform::Vec3& pos, float scale,
                                               int dir, int flip_type);
    static StageCommonObject* setScoSpineFx(const std::string& key, const platform::Vec3& pos, int dir,
                                            float scale);
    static StageImgText* setStageImgTxt(StageImgText::TXT_TYPE type, const platform::Vec3& pos);
    // The battle shows no damage numbers.
    static void setStageDmgTxt_forDebug(const std::string&, const platform::Vec3&) {}

    // Each ends its objects in use without running any of their actions and returns them.
    static void resetEffectObject();
    static void resetSpineFxObject();
    static void resetStageImgTxtObject();

    // Developer panel: adds an instant pool for a key that has a template but no pool.
    static void qaCheckEffObjectAndLoad(const std::string& key);
    // Destroys every effect, projectile and text of the pools (units are kept).
    void truncatePools();
    static void printAllStageObjectCount() {}

  private:
    static void buildUnitPool(GameMain& main);
    static inline GameMain* main_ = nullptr;
    static void buildEffectPools();
    static void adjustGameSpd(float spd);
    static std::shared_ptr<platform::GameObject> effTemplate(const std::string& key);
    static void addInstantPool(const std::string& key, int make_count, bool withRemove);
    static std::shared_ptr<platform::GameObject> spawnInstant(const std::string& name);
    static std::shared_ptr<platform::GameObject> spawnInstantCopy(const platform::GameObject& templ);
    static std::shared_ptr<platform::GameObject> spawnUnitCopy(const platform::GameObject& templ);
};

}  // namespace game
