// The four game-mode states.
#include "shell/game/GameModeStates.h"


#include <algorithm>

#include "battle/CameraManager.h"
#include "battle/replay/ContentBattleMain.h"
#include "battle/DropItemManager.h"
#include "battle/MapManager.h"
#include "battle/ObjectManager.h"
#include "core/platform/AdsPlugIn.h"
#include "core/platform/PluginControl.h"
#include "core/time/TimeControl.h"
#include "platform/Clock.h"
#include "player/StoryDataSet.h"
#include "player/StageAbsentManager.h"
#include "shell/game/GameMainLinks.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

using Mode = GameMain::GAME_MODE;

using LoadingType = GameMainLinks::Loading::LOADING_TYPE;

// Runs what happens when the game enters, stays in and leaves its modes: start-up, the story stage
// and two content battles. OnBegin builds a mode's scene. When the stage or a content battle ends,
// OnEnd tears that scene down and covers the stage with a fade time of 0, so the next mode is
// built behind the cover. The content battles lift the cover over a quarter of a second once
// loaded. The stage state also keeps a midnight timer: its completion sets isNextDay, and OnUpdate
// turns that flag into the daily bonus once a hub screen is free of popups.
void coverStage(float time) {
    GameMainLinks::loadingFadeIn(LoadingType::STAGE, time);
}

void uncoverStage(float time) {
    GameMainLinks::loadingFadeOut(LoadingType::STAGE, time);
}

void loadContentBattle(ContentBattleMain::ContentBattleType type) {
    // Without an instance the request is just reported, so the mode change around it still runs to
    // its end.
    if (ContentBattleMain::instance)
        ContentBattleMain::instance->load(type);
    else
        GameMainLinks::absent("ContentBattleMain");
}

void unloadContentBattle(ContentBattleMain::ContentBattleType type) {
    if (ContentBattleMain::instance)
        ContentBattleMain::instance->unload(type);
    else
        GameMainLinks::absent("ContentBattleMain");
}

// The start of a replayed content battle: the lane is emptied and the content's battle shown instead.
void enterContentBattle(GameMain& root, ContentBattleMain::ContentBattleType type) {
    // Both resets come before the load; run after it, they would also sweep away whatever the
    // content battle had already put there.
    ObjectManager::resetShotEffObject();
    ObjectManager::resetUnitObject();
    loadContentBattle(type);
    if (CameraManager::instance) CameraManager::instance->setCamPos(0);
    // Each content state's OnEnd pairs this with setLayer(true).
    root.setLayer(false);
}

// The screens below which a new attendance day may be shown.
bool isHubScreen(UI::Type type) {
    // A screen missing from this list holds the daily bonus back until the player moves to a
    // listed one.
    switch (type) {
        case UI::Type::worldmap:
        case UI::Type::hq:
        case UI::Type::guardian:
        case UI::Type::recruit:
        case UI::Type::guild_main:
        case UI::Type::market:
            return true;
        default:
            return false;
    }
}

}  // namespace

// ---- INIT

GameMainInitState::GameMainInitState(GameMain& root) : GameMainState(root) {
    setState(Mode::INIT);
}

void GameMainInitState::OnBegin() {
    coverStage(0);
    gameMain->startRoutine(gameMain->preload());
}

// ---- STAGE

GameMainStageState::GameMainStageState(GameMain& root) : GameMainState(root) {
    setState(Mode::STAGE);
    // The callback captures this, so the state must stay at its address while the timer can fire.
    nextDayTimer.setCompleteCallback([this] { completeNextDayTimer(); });
}

// Shifts the moment to local time, cuts it to the start of that day and adds one day. Local 23:30
// gives the midnight 30 minutes on; exactly 00:00 gives the one 24 hours on, not the same moment
// again.
int64_t GameMainStageState::nextLocalMidnight(double unixSeconds) {
    const DateTime local =
        DateTime::fromUnixSeconds(unixSeconds + platform::Clock::utcOffsetSeconds(), DateTime::Kind::Local);
    DateTime next =
        DateTime::fromParts(local.year(), local.month(), local.day(), 0, 0, 0, DateTime::Kind::Local);
    // Adding a day's worth of ticks carries over month and year ends, which raising the day number
    // would not.
    next.ticks += DateTime::kTicksPerDay;
    return TimeControl::DateTimeToUnixTimestamp(next);
}

void GameMainStageState::OnBegin() {
    nextDayTimer.setTime(nextLocalMidnight(platform::Clock::unixNow()));
    nextDayTimer.tickOn();

    // When init returns true, the current stage is not started here.
    if (!StageAbsentManager::init()) gameMain->startStage(GameMain::cur_stage_idx());

    if (!GameMainLinks::stageEntered()) checkAttend();

    UIManager::setGameSpeedUIActive(true);
}

void GameMainStageState::checkAttend() {
    // Without a waiting reward the banner opens instead; otherwise the bonus is opened from
    // attendPage's callback.
    if (!GameMainLinks::dailyRewardWaiting()) {
        AdsPlugIn::openCommunityBanner();
        return;
    }
    GameMainLinks::attendPage([] { GameMainLinks::openDailyBonus(); });
}

void GameMainStageState::completeNextDayTimer() {
    GameMainLinks::attendPage([this] {
        // Set before the check of the current state, so a new day that arrives after the stage was
        // left is kept for a later OnUpdate.
        if (GameMainLinks::attendViewShown()) isNextDay = true;
        // Outside the stage loop the next entry arms the timer.
        if (gameMain->fsmSystem.getCurrentState() != this) return;
        // The later of clock and end time is used because the clock may read slightly early. At
        // 23:59:59 it would yield the midnight that has just fired, and the timer would complete
        // twice for one day.
        const double after = std::max(platform::Clock::unixNow(), static_cast<double>(nextDayTimer.end_time));
        nextDayTimer.setTime(nextLocalMidnight(after));
        nextDayTimer.tickOn();
    });
}

void GameMainStageState::OnUpdate() {
    // The flag stays set through these returns, so the bonus is postponed, not lost.
    if (!isNextDay || gameMain->game_mode != Mode::STAGE) return;
    if (!isHubScreen(UIManager::currentBelowType()) || UIManager::isExistOpenedPopup()) return;
    GameMainLinks::openDailyBonus();
    isNextDay = false;
}

void GameMainStageState::OnEnd() {
    // Stopped so that the timer does not complete during another mode; OnBegin computes a new
    // target.
    nextDayTimer.tickOff();
    coverStage(0);
    DropItemManager::reset();
}

// ---- CREED

GameMainCreedState::GameMainCreedState(GameMain& root) : GameMainState(root) {
    setState(Mode::CREED);
}

void GameMainCreedState::OnBegin() {
    enterContentBattle(*gameMain, ContentBattleMain::ContentBattleType::CREED);
    uncoverStage(0.25f);
    PluginControl::tracking("pirate_enter");
    UIManager::setGameSpeedUIActive(false);
}

void GameMainCreedState::OnEnd() {
    unloadContentBattle(ContentBattleMain::ContentBattleType::CREED);
    gameMain->setLayer(true);
    coverStage(0);
}

// ---- FORCE_FIGHT

GameMainForcefightBattleState::GameMainForcefightBattleState(GameMain& root) : GameMainState(root) {
    setState(Mode::FORCE_FIGHT);
}

void GameMainForcefightBattleState::OnBegin() {
    enterContentBattle(*gameMain, ContentBattleMain::ContentBattleType::FORCE_FIGHT);
    // Comes after enterContentBattle, whose setLayer call would otherwise have the last word, and
    // before the cover lifts.
    if (gameMain->bg_transform) gameMain->bg_transform->setActive(true);
    if (gameMain->mapManager) {
        // Without a row the background model stays as it was.
        if (auto row = StoryDataSet::getForceFightBgModel()) gameMain->mapManager->setBgModel(*row);
    }
    uncoverStage(0.25f);
    UIManager::setGameSpeedUIActive(false);
}

void GameMainForcefightBattleState::OnEnd() {
    unloadContentBattle(ContentBattleMain::ContentBattleType::FORCE_FIGHT);
    if (gameMain->mapManager) {
        // Puts the story background back for the stage that is current on leaving, which is looked
        // up again here.
        if (auto row = StoryDataSet::getBattleBgModel(GameMain::cur_stage_idx()))
            gameMain->mapManager->setBgModel(*row);
    }
    gameMain->setLayer(true);
    coverStage(0);
}

}  // namespace game
