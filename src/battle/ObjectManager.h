// The battle's object pools as the game scene root drives them: made once, ticked every frame and
// emptied at battle starts and by the content-battle states.
#pragma once

#include <string>
#include <vector>

namespace game {

class GameMain;

// The pooled objects themselves (units, effects, projectiles, floating texts) come with the battle
// engine; until then no pool holds an object in use, so the resets have nothing to return.
class ObjectManager {
  public:
    static inline bool is_loaded = false;
    // Effect keys the pools prepare: projectile templates and instant effect templates, each once.
    static inline std::vector<std::string> shot_eff_keys;
    static inline std::vector<std::string> instant_eff_keys;
    // Effect-object ids of the shots drawn with their caster's own shot sprite.
    static inline std::vector<int> common_eff_shot_list;
    float last_game_spd = 1;  // the game speed last applied to the pooled animations

    // Builds the pools and applies the effects setting (GameMain::is_effect_on).
    void init(GameMain& main);
    // Re-times the pooled animations after a game-speed change and returns finished objects.
    void update();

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
};

}  // namespace game
