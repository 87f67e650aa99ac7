// The game scene root: its layers and battle managers, the clocks of all battle code, the day's play
// time, the running flag, one start operation per battle mode, the story-stage progression, the stage
// time limit, the speed-up switch, the stage skill and the game-mode state machine.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/foundation/BigDouble.h"
#include "core/foundation/FSMSystem.h"
#include "platform/Engine.h"
#include "platform/Routine.h"

namespace game {

class UI;
class MainUI;
class MapManager;
class ObjectManager;
class UnitManager;
class LimitedDungeonFloor;
class BattleBgModel;

// A component on the root object of the scene "Game". Most of its state is process-wide: the battle
// engine and the contents read and write it directly.
class GameMain : public platform::Component {
  public:
    // What the battlefield runs; the state machine has states for INIT, STAGE, CREED and FORCE_FIGHT.
    enum class GAME_MODE : int32_t {
        INIT = 0,
        STAGE = 1,
        DUNGEON = 2,
        PYRAMID = 3,  // the tower
        PVP = 4,      // the arena
        CREED = 5,    // the treasure island
        RAID = 6,     // the guild boss raid
        DMON_DUNGEON = 7,
        FORCE_FIGHT = 8,  // the guild war
        INVENTION_DUNGEON = 9,
        LIMITED_DUNGEON = 10,
    };
    using Action = std::function<void()>;

    static constexpr int DEFAULT_SCREEN_WIDTH = 720;
    static constexpr int DEFAULT_SCREEN_HEIGHT = 1280;
    static constexpr float STAGE_EXPIRE_TIME = 90;
    static constexpr float BATTLE_EXPIRE_TIME = 90;
    static constexpr float PVP_EXPIRE_TIME = 90;
    static constexpr float ALERT_TIME = 10;
    static constexpr float ACTIVE_SKILL_COOLTIME = 30;
    static constexpr float DEFAULT_SPD_UP_TIME = 30;
    static constexpr float BGM_SPD_UPTEMPO = 1.3f;
    static constexpr int STAGE_RENDER_LAYER = 8;  // the render layer named "stage"
    static inline const std::string STAGE_SPD_STATE_PREF_KEY = "stage_speed_state";
    static inline const std::string BGM_RAID = "Raid";
    static inline const std::string BGM_DUNGEON = "Dungeon";
    static inline const std::string BGM_PVP = "PvP";
    static inline const std::string BGM_PYRAMID = "Pyramid";
    static inline const std::string BGM_MECAGIC = "Mecagic";
    static inline const std::string BGM_MAIN = "Main";

    GameMain();
    ~GameMain() override;

    // ---- the root's own fields
    GAME_MODE game_mode = GAME_MODE::INIT;
    std::unique_ptr<MapManager> mapManager;
    std::unique_ptr<ObjectManager> objManager;
    std::unique_ptr<UnitManager> unitManager;  // none until the battle engine provides one
    platform::GameObject* bg_transform = nullptr;
    platform::GameObject* unit_transform = nullptr;
    platform::GameObject* instant_transform = nullptr;
    platform::GameObject* ui_transform = nullptr;
    platform::GameObject* loading_canvas = nullptr;  // the stage cover, from the scene data
    double stage_end_at = 0;                         // on the mode's clock
    bool is_init = false;
    bool is_effect_on = true;
    FSMSystem<GAME_MODE> fsmSystem;

    // ---- process-wide state (outlives the scene). Clocks are in seconds.
    static inline GameMain* instance = nullptr;
    static inline int stageLayer = STAGE_RENDER_LAYER;
    static inline double abs_time = 0;    // frame time since the scene started, unscaled by game speed
    static inline double game_time = 0;   // frame time x game_spd_ratio
    static inline double stage_time = 0;  // like game_time, 0 at every battle start
    static inline float game_spd_ratio = 1;
    static inline int pt_10 = 0;               // the day's play time, stored about every 10 s
    static inline double play_time_param = 0;  // gathered since pt_10 was last stored
    static inline MainUI* mainUI = nullptr;
    static inline bool isRun = false;  // a battle runs; false while the battlefield changes
    static inline bool is_pause = false;
    static inline bool is_review = false;
    static inline bool is_stage_speed_up = false;
    static inline GAME_MODE currentState = GAME_MODE::INIT;  // last asked of changeState
    static inline double active_skill_enable_at = 0;         // on abs_time
    static inline int backupStage = 0;                       // 0 = none saved
    static inline int targetFrameRate = 60;                  // asked by initGameFrameRate

    // ---- properties
    static int play_time() { return pt_10; }
    // Stores v as the day's play time, or 0 when the calendar date (device local time) differs from
    // that of the previous store.
    static void set_play_time(int v);
    static int play_time_abs();
    static double absTime() { return abs_time; }
    static double gameTime() { return game_time; }
    static double stageTime() { return stage_time; }
    static double playTimeParam() { return play_time_param; }
    // The speed of battle animations, effects and skill intervals: the QA panel's ratio while the panel
    // is on in a non-live build, otherwise game_spd_ratio. The clocks always follow game_spd_ratio.
    static float gameSpd();
    // The pointer's position in world coordinates through the game camera, with z -1; the origin
    // (z -1) without a camera.
    static platform::Vec3 getWorldPosFromMouse();
    // This frame's time x game_spd_ratio: the step of all battle movement.
    static double tick();
    static bool is_run() { return isRun; }
    // The player's story stage (1 before there is a player).
    static int cur_stage_idx();
    static void set_cur_stage_idx(int stage);
    bool isContentBattleMode() const;

    // ---- scene
    // Registers the scene "Game": the root object carrying this component with its stage cover
    // "loading_canvas", the battle camera, the skill-sequence host and the content-battle root.
    static void registerScene();
    void start() override;
    void update(double dt) override;
    void onDestroy() override;
    void onApplicationFocus(bool focusStatus) override;
    void onApplicationPause(bool paused);
    void onApplicationQuit() override;

    // The INIT state's routine: reads the settings, waits a frame, creates the managers, loads the main
    // screen and switches to STAGE.
    platform::Routine preload();
    // Creates and initialises the map, the object pools and the unit manager, then the drops.
    void initManager();
    // Records mode as currentState and switches the state machine to it.
    void changeState(GAME_MODE mode);

    // ---- battle starts. Each returns false, with a log line, when the battle managers are missing.
    bool startStage(int stage);
    bool startRaidFloor(int floor);
    bool startPvp();
    bool startDungeon(const std::string& dungeon, int stage);
    bool startPyramid(int floor);
    bool startDmonDungeon(int difficulty, int stage);
    bool startInventionDungeon(int stage);
    bool startLimitedDungeon(std::shared_ptr<const LimitedDungeonFloor> floor);

    // ---- story progression and side battles
    // After a won story stage: rolls the skips and the speed-up, then starts a stage one to four on.
    void nextStage();
    // After a lost story stage: may grant a speed-up, then starts the stage two back (never below 1).
    void backToPrevStage();
    void saveCurStage();
    void restoreCurStage();
    // The rule of a content that takes the battlefield, before its start request: while isRun is false
    // it is refused with the toast "STAGE_CHANGING_TRY_LATER" (unless game_mode is already ownMode, so
    // that a dungeon's next floor can start from its result); otherwise the story stage is saved and
    // isRun cleared. The content sets isRun back when its request fails.
    bool beginContentSwitch(std::optional<GAME_MODE> ownMode = std::nullopt);

    // ---- clock, timer and speed
    void setTimer();
    double getRemainStageTime() const;
    void checkStageExpire();
    void updateTimerUI();
    // The speed-up is on only while a grant is selected: game_spd_ratio is then its time scale and the
    // music plays faster. need_save stores the switch in "stage_speed_state".
    static void setGameSpeedUp(bool flag, bool need_save);
    static void toggleGameSpeed();
    // A speed-up won on the device: extends a grant of exactly this scale that ends sooner, or adds a
    // local grant and selects again (switching on when the selection changed). Scales of 1 or less
    // do nothing.
    static void addLocalGameSpeedUp(float time_scale, float duration);
    // Each running frame: once the selected grant has ended, selects again and restores the saved
    // switch.
    static void checkStageSpeedMode();
    void useStageActiveSkill();
    double getRemainStageSkillCooltime() const;
    double getRemainStageSkillCooltimeRatio() const;
    void playMapBlackout();

    // ---- other operations
    void addPlayerFlask(const BigDouble& amount);
    // Runs action after seconds of frame time (not scaled by game speed); at once for 0 or less.
    void delayAction(Action action, double seconds);
    std::shared_ptr<platform::RoutineState> delayAndCall(Action action, double seconds);
    // Shows or hides the background, unit and ui layers; always hides every pending instant effect.
    void setLayer(bool isActive);
    static void checkStageTracking(int stage);
    static void initGameFrameRate();

    // ---- spawning under the layers (battle objects go on the stage render layer)
    platform::GameObject* spawnUnitObject(const std::string& name);
    platform::GameObject* spawnUnitObject(const platform::GameObject& templ);
    platform::GameObject* spawnInstantObject(const std::string& name);
    platform::GameObject* spawnInstantObject(const platform::GameObject& templ);
    platform::GameObject* spawnStageUIObject(const platform::GameObject& templ);
    // Re-parent obj under that layer (without keeping its world position).
    void attachToUnitTransform(platform::GameObject* obj);
    void attachToInstantTransform(platform::GameObject* obj);
    void attachToUITransform(platform::GameObject* obj);

    static void reset();

  private:
    struct StartPlan;
    bool startBattle(const StartPlan& plan);
    bool managersReady(const char* operation) const;
    static void rollSpeedUp(int spd_prob);

    std::shared_ptr<platform::RoutineState> blackoutRoutine_;
};

}  // namespace game
