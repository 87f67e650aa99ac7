// The treasure island's replay manager: the island scene with its two ships, the sea foam, the wind and
// the day and night skies, and the waiting party on the player ship.
#pragma once

#include <vector>

#include "battle/replay/ContentBattleManager.h"
#include "platform/Engine.h"

namespace platform {
class ParticleSystem;
class SpriteRenderer;
}  // namespace platform

namespace game {

// A ship of the island scene and the party it carries.
class CreedShip : public platform::Component {
  public:
    UnitParty* party = nullptr;
};

// scene elements (stage layout "creed_battle", required): BG/PlayerShip and BG/EnemyShip with their
// Foam (particle system), BG/Wind (particle system), BG/SkyDay and BG/SkyNight (sprite renderers)
class CreedBattleManager : public ContentBattleManager {
  public:
    static constexpr const char* SCENE_KEY = "creed_battle";
    static constexpr float WAIT_MOVE_DISTANCE = 2.36f;  // the waiting party's stop distance

    platform::GameObject* scene = nullptr;
    CreedShip* playerShip = nullptr;
    CreedShip* enemyShip = nullptr;
    std::vector<platform::ParticleSystem*> shipFoamList;
    platform::ParticleSystem* wind = nullptr;
    platform::SpriteRenderer* daySky = nullptr;
    platform::SpriteRenderer* nightSky = nullptr;

    // The base's init, then the island scene under this object, a ship component on each ship (player
    // party, enemy party), the parties each other's opponents, the foam, wind and skies found.
    void init() override;
    // Shows this object and the island scene and starts the foam and the wind.
    void build();
    // One of the two island parties, each with an equal chance, on the player ship at the origin, each
    // guardian in its clothes; the player ship shown, the enemy ship hidden.
    void buildWait() override;
    // Puts every replay unit standing on a ship back under the pools' object, hidden, and empties both
    // parties, so that the shared pools hand out no unit inside the island scene. Called on leaving.
    void releaseUnits();
    // The island's own battle; nothing asks for it.
    void startBattle() override {}
};

}  // namespace game
