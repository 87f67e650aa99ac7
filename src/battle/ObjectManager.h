// The battle's object pools as the game scene root drives them: made once, ticked every frame and
// emptied at battle starts and by the content-battle states.
#pragma once

#include <string>
#include <vector>

#include "core/foundation/QueuingPool.h"
#include "platform/Engine.h"

namespace game {

class GameMain;
class UnitObject;

// The unit pool is built here; the pooled effects, projectiles and floating texts come with the battle
// engine's effect manager, and until then no such pool holds an object in use.
class ObjectManager {
  public:
    static inline bool is_loaded = false;
    // Battle units of every party: one made per refill, 200 expected in use at most.
    static inline QueuingPool<UnitObject*> unitPool{"unit_object", 1, 200};
    // Effect keys the pools prepare: projectile templates and instant effect templates, each once.
    static inline std::vector<std::string> shot_eff_keys;
    static inline std::vector<std::string> instant_eff_keys;
    // Effect-object ids of the shots drawn with their caster's own shot sprite.
    static inline std::vector<int> common_eff_shot_list;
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

  private:
    static void buildUnitPool(GameMain& main);
};

}  // namespace game
