// Scene slots and the serialised unload-then-load routine.
#include "core/foundation/Scene.h"

#include "core/foundation/Log.h"
#include "platform/Engine.h"
#include "platform/Reset.h"

namespace game {
namespace {
// Switches scenes by slot: load records the new holder in levelDict at once and starts
// sceneRoutine on the host m, which does the unloading and loading over the following frames. The
// routines share onAction, which lets one of them work while the others wait. init must come
// before load, and reset, registered here with the platform, puts the shared state back to its
// start.
const bool kSceneReset = platform::onReset([] { Scene::reset(); });

// Lowers onAction when a routine that raised it is stopped before its end.
struct ActionGuard {
    bool held = false;
    ~ActionGuard() {
        if (held) Scene::onAction = false;
    }
};
}  // namespace

// Title and Game share slot 1, so loading one unloads the other; UI in slot 2 stays loaded beside
// either.
const std::map<Scene::Type, Scene::SceneInfo> Scene::dict = {
    {Type::title, {"Title", 1}},
    {Type::ui, {"UI", 2}},
    {Type::game, {"Game", 1}},
};

void Scene::init(platform::RoutineHost* host) {
    m = host;
    isInit = true;
}

void Scene::checkInit() {
    if (!isInit) platform::Scenes::loadSingle("Start");
}

bool Scene::isExistGameScene() {
    auto it = levelDict.find(1);
    return it != levelDict.end() && it->second.filename == "Game";
}

void Scene::load(Type type) {
    auto info = dict.find(type);
    if (info == dict.end()) {
        Log::e("[SC] no scene for type", type);
        return;
    }
    // Checked before levelDict is touched, so a refused load leaves the slots as they were.
    if (!m) {
        Log::e("[SC] load before init", info->second.filename);
        return;
    }
    std::optional<std::string> unloadName;
    int level = info->second.level;
    if (auto held = levelDict.find(level); held != levelDict.end()) {
        unloadName = held->second.filename;
        levelDict.erase(held);
    }
    // If game is requested while title is still loading, slot 1 already names "Title", so the new
    // routine waits its turn and then unloads it.
    levelDict[level] = info->second;
    m->startRoutine(sceneRoutine(std::move(unloadName), info->second.filename));
}

platform::Routine Scene::sceneRoutine(std::optional<std::string> unloadName, std::string loadName) {
    Log::i("[SC coroutine] ", unloadName, loadName);
    while (onAction) co_await platform::nextFrame();
    onAction = true;
    // Made only after the wait, so a routine stopped while waiting does not lower the flag another
    // one holds.
    ActionGuard guard{true};
    if (unloadName) {
        Log::i("[SC unload begin] ", *unloadName);
        auto op = platform::Scenes::unload(*unloadName);
        while (!op->isDone) co_await platform::nextFrame();
        platform::Scenes::unloadUnusedAssets();
        Log::i("[SC unload end] ", *unloadName);
    }
    Log::i("[SC load begin] ", loadName);
    auto op = platform::Scenes::loadAdditive(loadName);
    while (!op->isDone) co_await platform::nextFrame();
    Log::i("[SC load end] ", loadName);
    guard.held = false;
    onAction = false;
}

void Scene::reset() {
    levelDict.clear();
    m = nullptr;
    isInit = false;
    onAction = false;
}

}  // namespace game
