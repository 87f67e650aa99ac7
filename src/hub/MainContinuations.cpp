// The main screen's button continuations and its alarm and tutorial pointer routines.
#include "hub/MainContinuations.h"

#include "core/platform/PluginControl.h"
#include "hub/EventUI.h"
#include "hub/WorldMapUI.h"
#include "hub/direction/DirectionDataSet.h"
#include "hub/direction/TutorialUI.h"
#include "market/PassDataSet.h"
#include "market/PassUI.h"
#include "shell/ui/UIManager.h"

namespace game {

// The function object is made on the first call and lives until the program ends, so callers may
// keep the returned reference. It captures nothing and therefore holds no screen alive.
const MainContinuations::Action& MainContinuations::event() {
    static const Action action = [] {
        UIManager::load(UI::Type::event_page, EventUI::makeParam(false));
        PluginControl::tracking("event_enter");
    };
    return action;
}

const MainContinuations::Action& MainContinuations::pass() {
    static const Action action = [] {
        // Both red dot updates run before the screen is loaded, so its first build can already see
        // them.
        PassDataSet::UpdateContentsReddot();
        PassDataSet::UpdateSeasonsReddot();
        UIManager::load(UI::Type::pass_page, PassUI::makeParam(5));
        PluginControl::tracking("pass_enter");
    };
    return action;
}

const MainContinuations::Action& MainContinuations::mail() {
    static const Action action = [] { UIManager::load(UI::Type::mail); };
    return action;
}

// The flags are passed on in the order received. All six are plain bools, so swapping two would
// still compile and mark the wrong entry.
const QuestLogic::RecvAvailCallback& MainContinuations::worldMap() {
    static const QuestLogic::RecvAvailCallback action = [](bool questAval, bool questEvent, bool dungeonEvent,
                                                           bool towerEvent, bool pvpEvent, bool limitedDungeon) {
        UIManager::load(UI::Type::worldmap, WorldMapUI::makeParam(questAval, questEvent, dungeonEvent, towerEvent,
                                                                  pvpEvent, limitedDungeon));
    };
    return action;
}

const MainContinuations::Action& MainContinuations::recruit() {
    static const Action action = [] { UIManager::load(UI::Type::recruit); };
    return action;
}

// The weak reference is locked anew after the wait instead of being held across it: the banner may
// be destroyed during that second, and hiding it is then skipped.
platform::Routine MainContinuations::showStageAlarm(std::weak_ptr<platform::GameObject> objSkillAlarm) {
    if (auto alarm = objSkillAlarm.lock()) alarm->setActive(true);
    co_await platform::waitSeconds(1);
    if (auto alarm = objSkillAlarm.lock()) alarm->setActive(false);
}

// The pointers come by value, so the routine has its own copy after the frame it waits; a
// reference could outlive the caller's object.
platform::Routine MainContinuations::DIM1(int scriptId, TutorialPointers pointers) {
    co_await platform::nextFrame();
    std::shared_ptr<platform::GameObject> pointer;
    switch (scriptId) {
        case DirectionDataSet::DIM1_RECRUIT: pointer = pointers.recruitTutorialObj.lock(); break;
        case DirectionDataSet::DIM1_GUARDIAN: pointer = pointers.guardianTutorialObj.lock(); break;
        case DirectionDataSet::DIM1_MINE: pointer = pointers.hqTutorialObj.lock(); break;
        default: break;
    }
    // Null for another script id or for a pointer object already destroyed. The lock keeps the
    // object alive during the call.
    if (pointer) TutorialHost::activeTutorialObj(pointer.get());
}

}  // namespace game
