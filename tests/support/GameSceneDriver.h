// Boots the scene "Game" on the fixed-step frame loop with a player, a unit manager that builds
// trivial parties and records what it is asked, and hooks that record the loading covers, the stage
// rows and the main screen's timer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/UnitManager.h"
#include "platform/Engine.h"
#include "player/Player.h"
#include "shell/game/GameMain.h"

namespace game {
class MainUI;
}  // namespace game

namespace testing_support {

// Parties of no units: each set-up records itself ("stage 5", "dungeon DragonGuest 3"...) and places
// the player party at start_pos; each content report records "end <mode> win|lose".
struct RecordingUnits : game::UnitManager {
    std::vector<std::string> calls;
    float start_pos = -2.5f;
    int updates = 0;

    void update() override { ++updates; }
    void setStageUnit(int stage) override { setUp("stage " + std::to_string(stage)); }
    void setRaidFloor(int floor) override { setUp("raid " + std::to_string(floor)); }
    void setPvpStage() override { setUp("pvp"); }
    void setDungeonUnit(const std::string& dungeon, int stage) override {
        setUp("dungeon " + dungeon + " " + std::to_string(stage));
    }
    void setPyramidStage(int floor) override { setUp("pyramid " + std::to_string(floor)); }
    void setDmonDungeonStage(int difficulty, int stage) override {
        setUp("dmon " + std::to_string(difficulty) + " " + std::to_string(stage));
    }
    void setInventionDungeonStage(int stage) override { setUp("invention " + std::to_string(stage)); }
    void setLimitedDungeonStage(std::shared_ptr<const game::LimitedDungeonFloor>) override {
        setUp("limited");
    }

    // The last call, or "" when none.
    std::string last() const { return calls.empty() ? "" : calls.back(); }

  protected:
    void reportBattleEnd(game::GameMain::GAME_MODE mode, bool isWin) override {
        calls.push_back("end " + std::to_string(static_cast<int>(mode)) + (isWin ? " win" : " lose"));
    }

  private:
    void setUp(std::string what) {
        allyParty.start_pos = start_pos;
        calls.push_back(std::move(what));
    }
};

class GameSceneDriver {
  public:
    static constexpr int kPlayerId = 42;
    static constexpr int kUtcOffset = 9 * 3600;
    // Unix seconds of 2027-03-14 12:00:00 in the device's zone (UTC+9).
    static constexpr double kNoonUnix = 1804993200.0;

    // Fixes the clock at kNoonUnix (server time = device time), makes the player at the stage and installs
    // the hooks.
    explicit GameSceneDriver(int stage = 1);
    ~GameSceneDriver();

    // Loads the scene and runs frames until the story stage battle runs; false when it never does.
    bool boot();

    game::GameMain& main() const { return *game::GameMain::instance; }
    RecordingUnits& units() const { return *units_; }
    game::Player& player() const { return *player_; }

    // Loading cover calls, as "in STAGE 0.5", "out COMMON 0.5", "add STAGE".
    std::vector<std::string> covers;
    platform::RoutineHost host;

    // The main screen that the scene drives (its real layout, off any canvas), made by boot.
    game::MainUI* mainScreen() const { return mainScreen_; }
    // Its stage timer and alarm banner as shown now: "" when hidden, else the text.
    std::string timerShown() const;
    std::string alarmShown() const;

  private:
    std::shared_ptr<game::Player> player_;
    RecordingUnits* units_ = nullptr;
    std::shared_ptr<platform::GameObject> mainView_;
    game::MainUI* mainScreen_ = nullptr;
};

}  // namespace testing_support
