// The guild war's battle replay: two teams of replay units that walk in from the screen edges and trade
// scripted blows round by round as a server battle log says, announcing each round's damage and the end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/replay/ContentBattleManager.h"
#include "guildwar/WarRecords.h"
#include "platform/Engine.h"
#include "platform/Routine.h"

namespace game {

// One side of the replay, on "ForceBattle/AllyTeam" or "ForceBattle/EnemyTeam".
// scene elements: UnitList (required; the units stand under it)
class ForcefightTeam : public platform::Component {
  public:
    bool isPlayer = true;  // the left team
    bool onInit = false;
    UnitParty* unitParty = nullptr;  // owned by the manager
    platform::GameObject* unitParent = nullptr;

    // Once: stores the side and the party and finds "UnitList"; later calls do nothing.
    void init(bool isPlayer, UnitParty* unitParty);
    // Every unit at its entry edge (-h left, +h right, h the camera half width), on its lane, facing in.
    void setReadyPos();
    // Every living unit plays a scripted attack: 1 normal, 2 skill.
    void attack(int type);
    // For each type in order, the first standing unit of exactly that type falls; unknown types are skipped.
    void dead(const std::vector<std::string>& deadList);
    // Every unit, fallen or not, starts walking to its stop.
    void moveUnits();
    // Every unit not in the die state plays idle again.
    void IdleUnits();
};

// The replay manager on the content-battle root's "ForcefightBattle", with the stage layout
// "ForceBattle" (AllyTeam/UnitList, EnemyTeam/UnitList) under it.
class ForcefightBattleManager : public ContentBattleManager {
  public:
    static constexpr const char* SCENE_KEY = "ForceBattle";
    // The camera half width over this is each side's stop distance from the centre.
    static constexpr float STOP_DISTANCE_DIVISOR = 6.523809f;

    float MAX_MOVE_POS = 2.36f;      // not read by the replay
    float BATTLE_WAIT_TIME = 1.0f;   // seconds between the steps of a round
    ForcefightTeam* playerTeam = nullptr;
    ForcefightTeam* enemyTeam = nullptr;
    WarBattleLog battleLog;
    int isAlly = 1;  // 1: guild 1 of the log on the left; any other value: guild 2

    // The parties (each at most a war party), the stage layout, a team on each side and the parties each
    // other's opponents.
    void init() override;
    // The left team's units at their ready positions, its object at the origin, shown; the right hidden.
    void buildWait() override;
    // Builds both teams from battleLog and starts the battle routine (a running one is replaced).
    void startBattle() override;

    void setBattleSetting(const WarBattleLog& log) { battleLog = log; }
    void forcefightStart(int ally);
    void moveTeam();
    void setDead(const std::vector<std::string>& typeList, bool isPlayer);
    void clearUnits() { clearAllUnit(); }
    void buildTeam(const LineUp&, const LineUp&) {}

    // Stops a running replay (the manager is hidden).
    void stopBattle();
    // A replay routine is under way.
    bool isBattleRunning() const;

  private:
    platform::Routine battle();

    platform::GameObject* scene = nullptr;
    std::shared_ptr<platform::RoutineState> battleRoutine;
};

}  // namespace game
