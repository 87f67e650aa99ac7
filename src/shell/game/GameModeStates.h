// The game-mode states of the game scene: start-up (INIT), the stage loop with its start-of-play and
// midnight attendance checks (STAGE), and the replayed treasure-island (CREED) and guild-war
// (FORCE_FIGHT) battles that take the battlefield's place.
#pragma once

#include <cstdint>

#include "core/foundation/FSMSystem.h"
#include "core/time/RemainTimer.h"
#include "shell/game/GameMain.h"

namespace game {

class GameMainState : public FSMState<GameMain::GAME_MODE> {
  public:
    explicit GameMainState(GameMain& root) : FSMState(GameMain::GAME_MODE::INIT), gameMain(&root) {}
    void setState(GameMain::GAME_MODE mode) { state = mode; }

    GameMain* gameMain;
};

class GameMainInitState : public GameMainState {
  public:
    explicit GameMainInitState(GameMain& root);
    // Covers the battlefield at once and starts the root's preload routine.
    void OnBegin() override;
};

class GameMainStageState : public GameMainState {
  public:
    explicit GameMainStageState(GameMain& root);
    // Arms the next-day timer, starts the story stage (unless the offline progress did), runs the
    // intro cutscene, tutorial and attendance checks and shows the speed widget.
    void OnBegin() override;
    // Opens the attendance popup of a new day once the stage loop shows one of the hub screens and no
    // popup is open.
    void OnUpdate() override;
    // Stops the timer, covers the battlefield and ends the flying drops.
    void OnEnd() override;

    // With a daily reward waiting asks for the attendance page, else opens the community banner.
    void checkAttend();
    // At local midnight: asks for the attendance page again.
    void completeNextDayTimer();
    // Unix seconds of the start of the day after the device-local date of unixSeconds.
    static int64_t nextLocalMidnight(double unixSeconds);

    RemainTimer nextDayTimer;
    bool isNextDay = false;
};

class GameMainCreedState : public GameMainState {
  public:
    explicit GameMainCreedState(GameMain& root);
    void OnBegin() override;
    void OnEnd() override;
};

class GameMainForcefightBattleState : public GameMainState {
  public:
    explicit GameMainForcefightBattleState(GameMain& root);
    void OnBegin() override;
    void OnEnd() override;
};

}  // namespace game
