// The unit manager's life cycle and end sequences; the engine's manager adds the parties.
#include "battle/UnitManager.h"

#include <algorithm>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "platform/Reset.h"

namespace game {
namespace {

// Ends a battle as won or lost: both sequences raise the end flag and stop the run, then branch on
// the root's game mode. Side modes report a result, while the others move on at once or pass an
// end action to the rescue step. init has to store the root first, because the mode is read from
// it. The root, factory and run counters are static and are restored by the reset hook registered
// here.
const bool kUnitManagerReset = platform::onReset([] {
    UnitManager::factory = UnitManager::engineFactory;
    UnitManager::main = nullptr;
    UnitManager::stagesCleared = 0;
    UnitManager::stagesLost = 0;
    UnitManager::highestStage = 0;
    UnitManager::flaskGained = BigDouble::Zero;
    UnitManager::heroHits = 0;
});

// One line per story stage ended, and the highest stage of the run.
void noteStoryEnd(bool won) {
    const int stage = GameMain::cur_stage_idx();
    // Lost stages count too: losing stage 12 after clearing 11 gives 12, and a later fight on 11
    // leaves it at 12.
    UnitManager::highestStage = std::max(UnitManager::highestStage, stage);
    Log::i("[UnitManager]", "story stage", stage, won ? "cleared" : "lost", "after", GameMain::stage_time, "s");
}

}  // namespace

std::unique_ptr<UnitManager> UnitManager::create() {
    // Calling an empty std::function throws, so a missing factory is caught here and the caller
    // gets null.
    if (!factory) {
        Log::w("[UnitManager]", "no battle engine unit manager yet: battles cannot start");
        return nullptr;
    }
    return factory();
}

void UnitManager::init(GameMain& root) {
    main = &root;
}

void UnitManager::reset() {
    is_end_sequence = false;
}

void UnitManager::startClearSequence() {
    is_end_sequence = true;
    GameMain::isRun = false;
    // The flags are set before this test, so the battle stops even without a root.
    if (!main) return;
    switch (main->game_mode) {
        case GameMain::GAME_MODE::PVP:
        case GameMain::GAME_MODE::DUNGEON:
        case GameMain::GAME_MODE::PYRAMID:
        case GameMain::GAME_MODE::DMON_DUNGEON:
        case GameMain::GAME_MODE::INVENTION_DUNGEON:
        case GameMain::GAME_MODE::LIMITED_DUNGEON:
            reportBattleEnd(main->game_mode, true);
            break;
        default:
            // Every mode not listed above advances through nextStage, but only STAGE touches the
            // story counters.
            if (main->game_mode == GameMain::GAME_MODE::STAGE) {
                ++stagesCleared;
                noteStoryEnd(true);
            }
            main->nextStage();
            break;
    }
}

void UnitManager::startDefeatSequence() {
    is_end_sequence = true;
    GameMain::isRun = false;
    if (!main) return;
    // The end action captures this local pointer by value, so an override that runs it later does
    // not depend on the static main still being set.
    GameMain* root = main;
    switch (root->game_mode) {
        case GameMain::GAME_MODE::PVP:
        case GameMain::GAME_MODE::DUNGEON:
        case GameMain::GAME_MODE::PYRAMID:
        case GameMain::GAME_MODE::DMON_DUNGEON:
        case GameMain::GAME_MODE::INVENTION_DUNGEON:
        case GameMain::GAME_MODE::LIMITED_DUNGEON:
            reportBattleEnd(root->game_mode, false);
            break;
        case GameMain::GAME_MODE::STAGE:
            ++stagesLost;
            // Logged before the end action, since the stage index is read here and backToPrevStage
            // may change it.
            noteStoryEnd(false);
            readyRescue([root] { root->backToPrevStage(); });
            break;
        default:
            readyRescue([] { Updater::runCallback(Updater::CallbackKey::raid_battle_end); });
            break;
    }
}

// Runs endAction before returning, so here the defeat sequence finishes within one call; an
// override may delay it.
void UnitManager::readyRescue(std::function<void()> endAction) {
    // A manager without a rescue creature does not hold the battle's end back.
    Log::i("[UnitManager]", "no rescue creature: the end action runs at once");
    if (endAction) endAction();
}

void UnitManager::reportBattleEnd(GameMain::GAME_MODE mode, bool isWin) {
    // The base manager sends no end request; the battle units' manager does.
    Log::w("[UnitManager]", "no battle end report from the base manager", "mode", mode, "win", isWin);
}

}  // namespace game
