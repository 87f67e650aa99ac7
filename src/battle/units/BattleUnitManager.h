// The battle engine's unit manager: the scene's fixed actors, the two parties of each battle mode, the
// per-frame step and the content end reports.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "battle/UnitManager.h"
#include "battle/UnitParty.h"

namespace game {

class HeroObject;
class PortalObject;
class ResqueJsgObject;

class BattleUnitManager : public UnitManager {
  public:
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
    struct Setup;
    void setUpParties(const Setup& s);
    PortalObject* spawnPortal(const std::string& name);
    HeroObject* spawnHero(const std::string& name);
};

}  // namespace game
