// The list of scene steps and their registry.
#include "shell/start/SceneSteps.h"

#include <algorithm>

#include "core/foundation/Log.h"
#include "core/foundation/NameRegistry.h"

namespace game {
namespace {

// Keeps a fixed list of step names apart from the functions registered under them, so callers can
// trigger a step without knowing its code. Registrations go into one shared registry, and run
// looks a name up first in the list and then in the registry. A name missing from either place is
// logged and does not stop the caller.
constexpr const char* kSceneStepsTag = "[SceneSteps]";

// In the order the scenes run them.
constexpr std::string_view kSceneStepNames[] = {
    // start-up, first frame
    "Reward.initType",
    "Player.checkRegistrations",
    "StatManager.checkSources",
    "GuardianPartyLists.check",
    "BattleRegistrations.check",
    // the title's hand-over to the game
    "CommandCenterDataSet.unlockFirstMiner",
    "GoldboxManager.init",
    "DmonDungeonUI.init",
    "HueAgencyPopup.init",
    "Player.trackRetention",
    // back in the foreground
    "MainUI.buildGoldBox",
};

// The registry is built on first use. Registrations come from namespace-scope initialisers in
// other source files, whose order C++ leaves open, so a plain global might not exist yet when the
// first one arrives.
NameRegistry<SceneSteps::Fn>& registered() {
    static NameRegistry<SceneSteps::Fn> registry("scene step");
    return registry;
}

bool listed(std::string_view name) {
    return std::find(std::begin(kSceneStepNames), std::end(kSceneStepNames), name) != std::end(kSceneStepNames);
}

}  // namespace

// The name is not compared with the list here; a misspelt one comes to light in check().
bool SceneSteps::add(std::string_view name, Fn fn) {
    return registered().add(name, std::move(fn));
}

void SceneSteps::run(std::string_view name) {
    if (!listed(name)) {
        Log::e(kSceneStepsTag, name, "is not on the list: not run");
        return;
    }
    const Fn* fn = registered().find(name);
    // An empty std::function counts as not registered, because calling it would throw
    // std::bad_function_call.
    if (!fn || !*fn) {
        Log::w(kSceneStepsTag, name, "not registered: skipped");
        return;
    }
    (*fn)();
}

// The order comes from the list, not from the order of registration. The returned views point at
// string literals, so they stay valid for the whole process.
std::vector<std::string_view> SceneSteps::names(bool registeredOnly) {
    std::vector<std::string_view> out;
    for (std::string_view name : kSceneStepNames)
        if (!registeredOnly || registered().find(name)) out.push_back(name);
    return out;
}

std::vector<std::string> SceneSteps::check() {
    return registered().check(kSceneStepNames);
}

}  // namespace game
