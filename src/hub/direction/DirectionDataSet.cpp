// The direction content's tables, player state and triggers.
#include "hub/direction/DirectionDataSet.h"

#include <algorithm>
#include <string>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/login/GameLogin.h"
#include "hub/EtcLogic.h"
#include "hub/MainUI.h"
#include "hub/direction/CutsceneUI.h"
#include "hub/direction/TutorialUI.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "player/RewardResult.h"
#include "shell/data/ModelControl.h"
#include "shell/game/GameMain.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

namespace json = platform::json;
// Keeps the direction tables and the player's tutorial and cut-scene progress as static state, and
// decides when a tutorial or cut-scene screen opens. Tables arrive through initModel and player
// state through the login steps, both registered at the end of the code. After that, Updater
// callbacks and direct calls lead into loadTutorial, loadCutscene and onStageEnter, which check
// the stored progress and the screens now showing before they load anything. The tables must be
// read before the login's tutorial data, because setTutorialData walks the tutorial table.
constexpr const char* kDirectionDataSetTag = "DirectionDataSet";
// The receiver under which the data set's listeners are kept.
const int kListenerTag = 0;

// The constant exists for its initializer's side effect, which registers the hook during static
// initialization.
const bool kDirectionDataSetReset = platform::onReset([] { DirectionDataSet::reset(); });

// A screen that is loaded but inactive, or has an inactive parent, does not count as showing.
bool isShowing(UI::Type type) {
    UIData* d = UIManager::data(type);
    return d && d->obj && d->obj->activeInHierarchy();
}

// The list under key; empty when missing or (logged) not a list.
json::Value arrayOf(const json::Value& set, const char* key) {
    // Only a wrong type is logged; a missing list passes silently, so a table set without it still
    // loads.
    const json::Value a = set.find(key);
    if (a.present() && !a.isArray()) {
        Log::w(kDirectionDataSetTag, key, "is not a list");
        return {};
    }
    return a;
}

void openTutorial(TutorialType type) { UIManager::load(UI::Type::tutorial, TutorialUI::makeParam(type, false)); }

// Runs on the main screen: waits until `type` shows, then opens the tutorial.
platform::Routine waitScreenThenTutorial(UI::Type type, TutorialType tutorial) {
    // The parameters are taken by value, so the coroutine frame keeps its own copies after the
    // starting function has returned.
    auto wait = platform::waitUntil([type] { return isShowing(type); });
    co_await wait;
    openTutorial(tutorial);
}

// The routine belongs to the main screen because the awaited screen may not be up yet. Without a
// main screen the tutorial is dropped for now but not marked seen, so a later loadTutorial can try
// again.
void runOnMainScreen(UI::Type waitFor, TutorialType tutorial) {
    UI* main = UIManager::getUI(UI::Type::main);
    if (!main) {
        Log::w(kDirectionDataSetTag, "no main screen to wait on for tutorial", static_cast<int>(tutorial));
        return;
    }
    main->startRoutine(waitScreenThenTutorial(waitFor, tutorial));
}

}  // namespace

// Every list is read into a local first and moved into place at the end, so a missing
// "direction_model_set" returns false with the earlier tables and listeners untouched.
bool DirectionDataSet::initModel(const json::Value& root) {
    const json::Value set = root.find("direction_model_set");
    if (!set.isObject()) {
        Log::e(kDirectionDataSetTag, "the table set has no object \"direction_model_set\"");
        return false;
    }
    decltype(tutorialModelDic) tutorials;
    if (const json::Value a = arrayOf(set, "tutorial_model_list"); a.present()) {
        auto rows = Bean::makeBeanList<TutorialModel>(a);
        tutorials.reserve(rows.size());
        // A repeated tutorial_type overwrites the earlier row, so the last one wins.
        for (auto& row : rows) tutorials[row->tutorial_type] = row;
    }
    decltype(tutorialScriptModelDic) scripts;
    // Rows are grouped by tutorial and keep their table order, which is the order in which
    // TutorialUI plays the steps.
    if (const json::Value a = arrayOf(set, "tutorial_script_model_list"); a.present())
        for (auto& row : Bean::makeBeanList<TutorialScriptModel>(a)) scripts[row->tutorialType].push_back(row);
    std::vector<CutsceneType> order;
    decltype(cutsceneDic) lines;
    if (const json::Value a = arrayOf(set, "cutscene_model_list"); a.present())
        for (auto& row : Bean::makeBeanList<CutsceneModel>(a)) {
            // The subscript creates an empty list at a type's first row, so the emptiness test
            // must come before the push. Rows of types 2, 1, 2 give the order 2, 1, with two lines
            // under 2 and one under 1.
            auto& list = lines[row->cutscene_type];
            if (list.empty()) order.push_back(row->cutscene_type);
            list.push_back(row);
        }
    decltype(cutsceneTitleDic) titles;
    if (const json::Value a = arrayOf(set, "cutscene_title_model_list"); a.present()) {
        auto rows = Bean::makeBeanList<CutsceneTitleModel>(a);
        titles.reserve(rows.size());
        for (auto& row : rows) titles[row->type] = row;
    }

    // A second reading replaces the first rather than appending to it.
    tutorialModelDic = std::move(tutorials);
    tutorialScriptModelDic = std::move(scripts);
    cutsceneOrder = std::move(order);
    cutsceneDic = std::move(lines);
    cutsceneTitleDic = std::move(titles);
    addListeners();
    return true;
}

// Ties each screen-load event to its tutorial, and the stage change to loadCutscene. Each callback
// is removed before it is added, so reading the tables again does not leave a second one under the
// same receiver and name.
void DirectionDataSet::addListeners() {
    using Key = Updater::CallbackKey;
    const std::pair<Key, TutorialType> triggers[] = {
        {Key::load_worldmap, TutorialType::WORLD_MAP},   {Key::load_hero, TutorialType::REBIRTH},
        {Key::load_dungeon, TutorialType::DUNGEON},      {Key::load_equipment_store, TutorialType::EQUIPMENT_STORE},
        {Key::load_pvp, TutorialType::PVP},              {Key::load_pyramid, TutorialType::PYRAMID},
        {Key::load_guardian, TutorialType::REINFORCEMENT}, {Key::load_dmon_world, TutorialType::DMON_WORLD},
        {Key::load_creed, TutorialType::CREED},          {Key::load_forcefight, TutorialType::FORCEFIGHT},
        {Key::load_invention, TutorialType::INVENTION},
    };
    for (auto& [key, type] : triggers) {
        Updater::removeCallbackNoParam(key, &kListenerTag, "DirectionDataSet.loadTutorial");
        // The init-capture copies the value: a structured binding cannot be captured by its plain
        // name before C++20, and the triggers array is gone once this function returns.
        Updater::addCallbackNoParam(key, &kListenerTag, "DirectionDataSet.loadTutorial",
                                    [type = type] { loadTutorial(type); });
    }
    Updater::removeCallbackNoParam(Key::stage_change, &kListenerTag, "DirectionDataSet.loadCutscene");
    Updater::addCallbackNoParam(Key::stage_change, &kListenerTag, "DirectionDataSet.loadCutscene",
                                [] { loadCutscene(); });
}

std::shared_ptr<const TutorialModel> DirectionDataSet::getTutorialModel(TutorialType type) {
    auto it = tutorialModelDic.find(type);
    return it == tutorialModelDic.end() ? nullptr : it->second;
}

// The result points into the table itself, so it must not be kept across initModel or reset. Null
// means the tutorial has no steps.
const DirectionDataSet::ScriptList* DirectionDataSet::getScriptList(TutorialType type) {
    auto it = tutorialScriptModelDic.find(type);
    return it == tutorialScriptModelDic.end() ? nullptr : &it->second;
}

// Null when the type has no lines; the pointer has the same limited lifetime as that of
// getScriptList.
const DirectionDataSet::CutsceneList* DirectionDataSet::getCutsceneList(CutsceneType type) {
    auto it = cutsceneDic.find(type);
    return it == cutsceneDic.end() ? nullptr : &it->second;
}

// A type without an entry counts as unseen, and looking it up with find does not add one.
bool DirectionDataSet::getPlayerTutorial(TutorialType type) {
    auto it = playerTutorialDic.find(type);
    return it != playerTutorialDic.end() && it->second;
}

int DirectionDataSet::getPlayerCutscene() { return playerCutscene ? playerCutscene->cut_scene_progress : 0; }

std::vector<CutsceneType> DirectionDataSet::getCutsceneTypeList() { return cutsceneOrder; }

// 0 stands both for a missing title row and for a row whose stage is 0.
int DirectionDataSet::getCutsceneFloor(CutsceneType type) {
    auto it = cutsceneTitleDic.find(type);
    return it == cutsceneTitleDic.end() ? 0 : it->second->stage;
}

void DirectionDataSet::addPlayerTutorial(TutorialType type, bool isView) { playerTutorialDic[type] = isView; }

// Walks the tutorial table rather than the JSON, so ids without a row are ignored and rows without
// a value become unseen. Keys are the decimal enum numbers: LAB is looked up as "3".
void DirectionDataSet::setTutorialData(const json::Value& j) {
    for (auto& [type, row] : tutorialModelDic) {
        const json::Value v = j.find(std::to_string(static_cast<int>(type)));
        bool seen = false;
        if (v.present()) {
            // Caught per entry, so one unreadable value is logged and counts as unseen while the
            // others are still applied.
            try {
                seen = v.toBool();
            } catch (const platform::JsonError& e) {
                Log::w(kDirectionDataSetTag, "tutorial_data", static_cast<int>(type), e.what());
            }
        }
        addPlayerTutorial(type, seen);
    }
}

void DirectionDataSet::setPlayerCutScene(const json::Value& j) {
    // An absent value keeps the current record; a valid object replaces it whole.
    if (!j.present()) return;
    if (!j.isObject()) {
        Log::w(kDirectionDataSetTag, "player_cut_scene is not an object", json::excerpt(j));
        return;
    }
    playerCutscene = Bean::makeBean<PlayerCutScene>(j);
}

void DirectionDataSet::afterProcTutorial(const json::Value& rewardJObj, const json::Value& rewardResultJObj,
                                         TutorialType tutorialType) {
    addPlayerTutorial(tutorialType, true);
    // Cleared first, so a reply without a reward does not leave the previous completion's reward
    // for TutorialUI to show again.
    reward.reset();
    if (rewardJObj.isObject()) reward = Reward::fromJson(rewardJObj);
    if (rewardResultJObj.isObject()) RewardResult::setdata(rewardResultJObj);
}

// Gate in front of the tutorial screen. A call refused here is not queued, so the tutorial waits
// for its next trigger. Opening does not mark it seen; that happens when the tutorial is reported.
void DirectionDataSet::loadTutorial(TutorialType type) {
    if (isShowing(UI::Type::tutorial) || isShowing(UI::Type::get_reward) || isShowing(UI::Type::cutscene)) return;
    if (getPlayerTutorial(type)) return;
    // Without a player the count is 0, which holds back REINFORCEMENT and HERO_INFO.
    const int rebirths = PlayerDataSet::player ? PlayerDataSet::player->rebirth_count : 0;
    switch (type) {
        case TutorialType::LAB:
            // This tutorial plays over the hq screen, so the main screen is sent there first and
            // the overlay opens once hq shows.
            if (auto* main = dynamic_cast<MainUI*>(UIManager::getUI(UI::Type::main))) main->linkToHQ();
            runOnMainScreen(UI::Type::hq, TutorialType::LAB);
            return;
        case TutorialType::REBIRTH:
            // Stage index 49 is refused, 50 passes.
            if (GameMain::cur_stage_idx() < 50) return;
            break;
        case TutorialType::REINFORCEMENT:
            // Needs the REBIRTH tutorial seen and at least one actual rebirth, and stays back
            // while the rebirth result is on screen.
            if (!getPlayerTutorial(TutorialType::REBIRTH) || rebirths <= 0 || isShowing(UI::Type::rebirth_result))
                return;
            break;
        case TutorialType::HERO_INFO:
            if (!getPlayerTutorial(TutorialType::REBIRTH) || rebirths <= 0) return;
            UIManager::load(UI::Type::hero);
            runOnMainScreen(UI::Type::hero, TutorialType::HERO_INFO);
            return;
        default:
            break;
    }
    openTutorial(type);
}

// Checks only the seen flag and goes straight to openTutorial, without loadTutorial's test for
// other screens.
void DirectionDataSet::loadStartTutorial() {
    if (!getPlayerTutorial(TutorialType::WORLD_MAP)) openTutorial(TutorialType::WORLD_MAP);
}

// Opens at most one cut-scene per call: the first in line-list order whose stage is reached and
// whose number exceeds the progress. At stage 30 with progress 2, types 1 to 4 with stages 1, 10,
// 25 and 60 give type 3. The progress itself is not advanced here.
void DirectionDataSet::loadCutscene() {
    if (isShowing(UI::Type::cutscene) || isShowing(UI::Type::tutorial)) return;
    const int stage = GameMain::cur_stage_idx();
    const int progress = getPlayerCutscene();
    for (CutsceneType type : cutsceneOrder) {
        auto title = cutsceneTitleDic.find(type);
        // Without a title row there is no stage to compare, so the type is passed over.
        if (title == cutsceneTitleDic.end()) continue;
        if (title->second->stage <= stage && static_cast<int>(type) > progress) {
            UIManager::load(UI::Type::cutscene, CutsceneUI::makeParam(type, false));
            return;
        }
    }
}

void DirectionDataSet::addPlayerCutscene() {
    if (!playerCutscene) playerCutscene = std::make_shared<PlayerCutScene>();
    // From 37 the progress becomes 38 and is handed to EtcLogic; from 38 the sum 39 exceeds the
    // limit, so nothing is changed or handed on.
    if (playerCutscene->cut_scene_progress + 1 > MAX_CUTSCENE_PROGRESS) return;
    ++playerCutscene->cut_scene_progress;
    EtcLogic::procCutScene(playerCutscene->cut_scene_progress);
}

bool DirectionDataSet::onStageEnter() {
    // Without a progress record from the login the intro is not forced on the player.
    if (playerCutscene && playerCutscene->cut_scene_progress == static_cast<int>(CutsceneType::Intro)) {
        UIManager::load(UI::Type::cutscene, CutsceneUI::makeParam(CutsceneType::Intro, false));
        return true;
    }
    // The list order is the playing order and differs from the enum order: GUARDIAN_INFO (13)
    // comes before RECRUITMENT (5).
    for (TutorialType type : {TutorialType::WORLD_MAP, TutorialType::MINE, TutorialType::LAB, TutorialType::GUARDIAN,
                              TutorialType::GUARDIAN_INFO, TutorialType::RECRUITMENT}) {
        if (getPlayerTutorial(type)) continue;
        loadTutorial(type);
        // True means an unseen start tutorial was found, even if loadTutorial declined to open it
        // just now.
        return true;
    }
    return false;
}

// Drops tables and player state together. The Updater callbacks stay registered; with
// cutsceneOrder empty, loadCutscene finds nothing to open.
void DirectionDataSet::reset() {
    tutorialModelDic.clear();
    tutorialScriptModelDic.clear();
    playerTutorialDic.clear();
    playerCutscene.reset();
    cutsceneOrder.clear();
    cutsceneDic.clear();
    cutsceneTitleDic.clear();
    reward.reset();
}

namespace {

// The login hand-over steps this data set receives.
const bool kDirectionDataSetLoginSteps = GameLogin::addSteps({
    {"DirectionDataSet.setTutorialData", [](const json::Value& v) { DirectionDataSet::setTutorialData(v); }},
    {"DirectionDataSet.setPlayerCutScene", [](const json::Value& v) { DirectionDataSet::setPlayerCutScene(v); }},
});
const bool kDirectionDataSetLoader = ModelControl::addLoader("tutorial", DirectionDataSet::initModel);

}  // namespace

}  // namespace game
