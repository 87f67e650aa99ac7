// The content-battle root of the game scene: makes the replay pools and the two replay managers once,
// and shows or hides the treasure-island or guild-war replay when the game-mode state machine enters
// or leaves its state.
#pragma once

#include <string>

#include "platform/Engine.h"

namespace game {

class ContentBattleManager;
class CreedBattleManager;
class ForcefightBattleManager;

// A scene component with the children "CreedBattle" and "ForcefightBattle" (made when missing).
class ContentBattleMain : public platform::Component {
  public:
    enum class ContentBattleType { CREED = 0, FORCE_FIGHT = 1 };

    static inline ContentBattleMain* instance = nullptr;

    // The treasure island's replay manager, on "CreedBattle", and the guild war's, on "ForcefightBattle".
    CreedBattleManager* creedBattle = nullptr;
    ForcefightBattleManager* forcefight = nullptr;
    // The managers' objects, made inactive by init.
    platform::GameObject* creedBattleObj = nullptr;
    platform::GameObject* forcefightObj = nullptr;

    ~ContentBattleMain() override;

    // Destroys the scene object of another live root, becomes the instance, makes the replay pools
    // afresh and the managers' objects inactive.
    void init();
    // CREED builds the island scene and its waiting party and opens "creed" then "creed_main"; FORCE_FIGHT
    // activates the guild-war manager's object; any other value does nothing.
    virtual void load(ContentBattleType type);
    // CREED takes its units off the ships, hides its battle, closes "creed" then "creed_main", opens
    // "main" and, once the quest flags have come back, the world map; FORCE_FIGHT deactivates the
    // guild-war manager's object, stopping a replay under way.
    virtual void unload(ContentBattleType type);

    void onDestroy() override;

  private:
    void release();
};

}  // namespace game
