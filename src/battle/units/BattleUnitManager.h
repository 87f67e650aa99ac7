// The battle engine's unit manager: the scene's fixed actors, the two parties of each battle mode, the
// per-frame step and the content end reports. Each content that fights registers its mode's set-up and
// end report by the mode's name (`addMode`, from the content's own folder); the engine keeps the names.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/UnitManager.h"
#include "battle/UnitParty.h"
#include "stats/StatManager.h"

namespace game {

class HeroObject;
class PortalObject;
class ResqueJsgObject;

class BattleUnitManager : public UnitManager {
  public:
    using ResultList = StatManager::ResultList;
    using MonsterList = StatManager::MonsterList;

    // What a battle start names; each mode reads the fields it takes.
    struct Start {
        int stage = 0;
        int floor = 0;
        int difficulty = 0;
        std::string dungeon;
        std::shared_ptr<const LimitedDungeonFloor> limitedFloor;
    };
    // The two parties of a battle and how they stand, filled by the mode's set-up.
    struct Setup {
        ResultList guardians;
        MonsterList monsters;
        bool isBossPool = false;
        int appearCount = 0;
        int storyStage = 0;  // story only: the flask budget's stage
        bool allyHero = true;
        bool enemyPortal = true;
        // Player against player: the enemy side is a party of guardians with its own hero, and the
        // player's side has a portal too.
        bool versus = false;
        ResultList enemyGuardians;
        std::string enemySkin;
        std::string enemyDmon = "None";
    };
    // A battle mode of a content. setUp fills the parties; reportEnd (none for a mode whose end the
    // engine handles) sends the end request and calls raise, which raises battle_win or
    // battle_defeat, when the content is done with it.
    struct Mode {
        std::function<void(Setup&, const Start&)> setUp;
        std::function<void(GameMain* root, bool isWin, std::function<void()> raise)> reportEnd;
    };

    // The battle modes the engine knows, by the game modes' names.
    static const std::vector<std::string_view>& modeNames();
    // The name of a game mode on that list; empty for another mode.
    static std::string_view modeName(GameMain::GAME_MODE mode);
    // True, for use as an initialiser; a second registration is kept as an error and ignored.
    static bool addMode(std::string_view name, Mode mode);
    // The registration errors, each logged: a mode registered twice or not on the list; a name on the
    // list without a registration is logged as a warning.
    static std::vector<std::string> checkModes();

    // The battle stats of a party in a mode; none (logged) when there is no stat summary.
    static ResultList partyStats(const StatManager::GuardianList& guardians, StatManager::BattleMode mode);
    // Drops the guardians of BattlePartyManager::banGuardianList from list.
    static void minusBanned(ResultList& list);

    static inline const std::string HERO_SD_KEY = "hero";
    static inline const std::string JSG_SD_KEY = "rescue";
    static inline const std::string PVP_PLAYER_PORTAL_KEY = "pvp";

    ResqueJsgObject* resqueObj = nullptr;
    HeroObject* heroObj = nullptr;
    HeroObject* pvpEnemyHeroObj = nullptr;
    PortalObject* portalObj = nullptr;
    PortalObject* pvpPlayerPortalObj = nullptr;

    // Stores the root and spawns the fixed actors under its unit layer.
    void init(GameMain& root) override;
    // Clears the end-sequence flag and hides both heroes and both portals; a hero the rescue creature
    // carried off goes back under the unit layer.
    void reset() override;
    // Spawning, ordering, then (unless an end sequence runs) the player side's defeat first: a frame in
    // which both sides are down is a loss.
    void update() override;

    void setStageUnit(int stage) override;
    void setRaidFloor(int floor) override;
    void setPvpStage() override;
    void setDungeonUnit(const std::string& dungeon, int stage) override;
    void setPyramidStage(int floor) override;
    void setDmonDungeonStage(int difficulty, int stage) override;
    void setInventionDungeonStage(int stage) override;
    void setLimitedDungeonStage(std::shared_ptr<const LimitedDungeonFloor> floor) override;

    // The enemy portal's picture key: the current background row's portal key.
    static std::string bgPortalKey();
    // The integer of an appear-count text; 0, with a warning naming what, when it is not one.
    static int parseAppearCount(const std::string& text, const std::string& what);

  protected:
    // The rescue creature carries the player party's hero off, then runs endAction once.
    void readyRescue(std::function<void()> endAction) override;
    void reportBattleEnd(GameMain::GAME_MODE mode, bool isWin) override;

  private:
    // The registered set-up of the mode, then the parties; a mode without one fights nothing.
    void setUpMode(std::string_view name, const Start& start);
    void setUpParties(const Setup& s);
    PortalObject* spawnPortal(const std::string& name);
    HeroObject* spawnHero(const std::string& name);
};

}  // namespace game
