// The battle's unit manager: reset and party set-up at every battle start, the per-frame step while a
// battle runs, and the two end sequences that stop the battle and hand its result on.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "battle/UnitParty.h"
#include "shell/game/GameMain.h"

namespace game {

class LimitedDungeonFloor;

// The party set-ups and the per-frame step belong to the battle engine, which provides the concrete
// manager through `factory`; until it does, the game scene root has no unit manager and refuses to
// start battles.
class UnitManager {
  public:
    using Factory = std::function<std::unique_ptr<UnitManager>()>;

    virtual ~UnitManager() = default;

    // The maker of the manager the game scene root gets; the battle engine's by default (tests may
    // put their own and get it back from engineFactory).
    static inline Factory factory;
    static inline Factory engineFactory;
    // A new manager from the factory; none, with a log line, when there is no factory.
    static std::unique_ptr<UnitManager> create();

    // Stores the root; the engine's manager also spawns the scene's fixed actors here.
    virtual void init(GameMain& root);
    // Clears the end-sequence flag; the engine's manager also hides its heroes and portals.
    virtual void reset();
    // One frame of the running battle: spawning, ordering, win and loss.
    virtual void update() = 0;

    // The two parties of each battle mode; each sets allyParty.start_pos.
    virtual void setStageUnit(int stage) = 0;
    virtual void setRaidFloor(int floor) = 0;
    virtual void setPvpStage() = 0;
    virtual void setDungeonUnit(const std::string& dungeon, int stage) = 0;
    virtual void setPyramidStage(int floor) = 0;
    virtual void setDmonDungeonStage(int difficulty, int stage) = 0;
    virtual void setInventionDungeonStage(int stage) = 0;
    virtual void setLimitedDungeonStage(std::shared_ptr<const LimitedDungeonFloor> floor) = 0;

    // End the running battle as won or lost: set is_end_sequence, clear GameMain::isRun, then by the
    // root's game mode move the story on (STAGE and every mode without a content of its own), fall
    // back after the rescue (STAGE), raise raid_battle_end after the rescue (RAID), or report the
    // result to the mode's content.
    void startClearSequence();
    void startDefeatSequence();

    // Story stages ended this run, for the run summary: won, lost, the highest one fought to its end
    // and the flask the stage loop paid out; and the blows the hero landed.
    static inline int stagesCleared = 0;
    static inline int stagesLost = 0;
    static inline int highestStage = 0;
    static inline BigDouble flaskGained{};
    static inline int heroHits = 0;

    UnitParty allyParty;
    UnitParty enemyParty;
    bool is_end_sequence = false;
    static inline GameMain* main = nullptr;

  protected:
    // The rescue creature carries the hero off and then runs endAction once; here, without a creature,
    // endAction runs at once (the engine's manager has one).
    virtual void readyRescue(std::function<void()> endAction);
    // Sends the battle's end request to the content of a side mode; the content then shows its result.
    virtual void reportBattleEnd(GameMain::GAME_MODE mode, bool isWin);
};

}  // namespace game
