// The direction content: the "tutorial" table, the player's seen tutorials and cut-scene progress, and
// the triggers that open the tutorial and cut-scene screens.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/foundation/FlatMap.h"
#include "hub/PlayerCutScene.h"
#include "hub/direction/DirectionModels.h"
#include "platform/Json.h"
#include "player/Reward.h"

namespace game {

class DirectionDataSet {
public:
    using ScriptList = std::vector<std::shared_ptr<const TutorialScriptModel>>;
    using CutsceneList = std::vector<std::shared_ptr<const CutsceneModel>>;

    // Step ids of MESSAGE steps, by host screen.
    static constexpr int DIM1_MINE = 200, DIM1_GUARDIAN = 400, DIM1_RECRUIT = 500;
    static constexpr int DIM2_MINE_LEVEL_UP = 206, DIM3_LAB_TAB = 300, DIM2_LAB_LEVEL_UP = 307;
    static constexpr int DIM4_GUARDIAN_LEVEL_UP = 409, DIM4_REINFORCEMENT = 700, DIM4_CLICK_GUARDIAN = 1306;
    static constexpr int DIM6_REBIRTH = 600, DIM5_HERO_EQUIP = 1506, DIM11_HERO_LEVEL_INFO = 1507,
                         DIM6_HERO_SKIN = 1508;
    static constexpr int DIM7_REBIRTH = 607;
    static constexpr int DIM8_TRANSCENDENCE = 1307, DIM8_PROMOTE = 1308, DIM8_REINFORCE = 1309, DIM8_ADMIN = 1310;
    static constexpr int DIM9_DMON_HATCHERY = 1406, DIM10_DMON_DUNGEON = 1408, DIM9_DMON_FARM = 1410;
    static constexpr int DIM_DEFAULT_DMON_HATCHERY = 1407;
    static constexpr int DIM12_DMON_DUNGEON = 1409;
    static constexpr int DIM_DEFAULT_DMON_FARM = 1411;
    static constexpr int DIM1_CREED_DECK = 1606, DIM1_CREED_DEPART = 1608;
    static constexpr int DIM_DEFAULT_CREED_DECK = 1607;
    static constexpr int DIM9_CREED_TIP = 1609;
    static constexpr int DIM2_INVENTION_SOULSTATION = 1810, DIM10_INVENTION_INVENTION = 1812,
                         DIM10_INVENTION_DUNGEON = 1814, DIM4_INVENTION_DISPATCH = 1815;
    static constexpr int DIM12_INVENTION_SOULSTATION = 1811;
    static constexpr int DIM_DEFAULT_INVENTION_INVENTION = 1813;

    // Progress at which no further cut-scene is counted (Lift4).
    static constexpr int MAX_CUTSCENE_PROGRESS = 38;

    static inline FlatMap<TutorialType, std::shared_ptr<const TutorialModel>> tutorialModelDic;
    static inline FlatMap<TutorialType, ScriptList> tutorialScriptModelDic;
    static inline std::map<TutorialType, bool> playerTutorialDic;
    static inline std::shared_ptr<PlayerCutScene> playerCutscene;
    // Keys in the order in which they first appear in the line list.
    static inline std::vector<CutsceneType> cutsceneOrder;
    static inline FlatMap<CutsceneType, CutsceneList> cutsceneDic;
    static inline FlatMap<CutsceneType, std::shared_ptr<const CutsceneTitleModel>> cutsceneTitleDic;
    // What the last tutorial completion granted.
    static inline std::optional<Reward> reward;

    // Reads "direction_model_set" (a second reading replaces the first) and adds the listeners.
    static bool initModel(const platform::json::Value& json);

    static std::shared_ptr<const TutorialModel> getTutorialModel(TutorialType type);
    static const ScriptList* getScriptList(TutorialType type);
    static const CutsceneList* getCutsceneList(CutsceneType type);
    static bool getPlayerTutorial(TutorialType type);
    // 0 while the login gave no progress.
    static int getPlayerCutscene();
    static std::vector<CutsceneType> getCutsceneTypeList();
    static int getCutsceneFloor(CutsceneType type);
    static void addPlayerTutorial(TutorialType type, bool isView);

    // Login objects "tutorial_data" and "player_cut_scene".
    static void setTutorialData(const platform::json::Value& json);
    static void setPlayerCutScene(const platform::json::Value& json);
    static void setPlayerCutScene(const platform::Json* json) {
        setPlayerCutScene(json ? platform::json::Value(*json) : platform::json::Value());
    }

    // The "proc_tutorial_response" members "reward" and "reward_result" (either may be empty).
    static void afterProcTutorial(const platform::json::Value& rewardJObj, const platform::json::Value& rewardResultJObj,
                                  TutorialType tutorialType);

    static void loadTutorial(TutorialType tutorialType);
    static void loadStartTutorial();
    static void addPlayerCutscene();

    // The game scene's stage entry: the intro for a new player, else the first unseen start tutorial.
    // False when neither applies (the caller then checks the attendance).
    static bool onStageEnter();

    static void reset();

private:
    static void loadCutscene();
    static void addListeners();
};

}  // namespace game
