// The content-battle root of the game scene: makes the replay pools and the two replay managers once,
// and shows or hides the treasure-island or guild-war replay when the game-mode state machine enters
// or leaves its state. Each of those contents registers its replay manager by its mode's name
// (`addManager`, from its own folder).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"

namespace game {

class ContentBattleManager;
class CreedBattleManager;
class ForcefightBattleManager;

// A scene component with the children "CreedBattle" and "ForcefightBattle" (made when missing).
class ContentBattleMain : public platform::Component {
  public:
    enum class ContentBattleType { CREED = 0, FORCE_FIGHT = 1 };

    // A content's replay manager: the child object it lives on, made once by init, which attach gives
    // its manager (and stores it in the root); load and unload run when its state is entered and left.
    struct Manager {
        std::string child;
        std::function<void(ContentBattleMain& root, platform::GameObject& obj)> attach;
        std::function<void(ContentBattleMain& root)> load;
        std::function<void(ContentBattleMain& root)> unload;
    };

    // The replay modes, by the game modes' names, in the order init makes their objects.
    static const std::vector<std::string_view>& managerNames();
    // True, for use as an initialiser; a second registration is kept as an error and ignored.
    static bool addManager(std::string_view name, Manager manager);
    // The registration errors, each logged: a manager registered twice or not on the list; a name on
    // the list without a registration is logged as a warning.
    static std::vector<std::string> checkManagers();

    static inline ContentBattleMain* instance = nullptr;

    // The treasure island's replay manager, on "CreedBattle", and the guild war's, on "ForcefightBattle".
    CreedBattleManager* creedBattle = nullptr;
    ForcefightBattleManager* forcefight = nullptr;
    // The managers' objects, made inactive by init.
    platform::GameObject* creedBattleObj = nullptr;
    platform::GameObject* forcefightObj = nullptr;

    ~ContentBattleMain() override;

    // Destroys the scene object of another live root, becomes the instance, makes the replay pools
    // afresh and the registered managers' objects, inactive.
    void init();
    // Runs the load of the type's registered manager: CREED builds the island scene and its waiting
    // party and opens "creed" then "creed_main"; FORCE_FIGHT activates the guild-war manager's object.
    // A type without a registered manager is logged.
    virtual void load(ContentBattleType type);
    // Runs the unload of the type's registered manager: CREED takes its units off the ships, hides its
    // battle, closes "creed" then "creed_main", opens "main" and goes back to the world map;
    // FORCE_FIGHT deactivates the guild-war manager's object, stopping a replay under way.
    virtual void unload(ContentBattleType type);

    void onDestroy() override;

  private:
    void release();
};

}  // namespace game
