// The content-battle root of the game scene: shows or hides the replayed treasure-island and guild-war
// battles when the game-mode state machine enters or leaves their states.
#pragma once

#include "platform/Engine.h"

namespace game {

// A scene component; the replay managers and their screens come with the battle engine, which
// provides the scene's instance.
class ContentBattleMain : public platform::Component {
  public:
    enum class ContentBattleType { CREED = 0, FORCE_FIGHT = 1 };

    static inline ContentBattleMain* instance = nullptr;

    ContentBattleMain();
    ~ContentBattleMain() override;

    // CREED builds the treasure-island battle and opens its screens; FORCE_FIGHT activates the
    // guild-war battle manager.
    virtual void load(ContentBattleType type);
    // CREED hides its battle, closes its screens and opens the main screen; FORCE_FIGHT deactivates
    // the guild-war battle manager.
    virtual void unload(ContentBattleType type);
};

}  // namespace game
