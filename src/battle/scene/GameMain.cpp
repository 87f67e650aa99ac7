// The game scene root: creation, the work of each frame, the play-time store, the battle starts, the
// story progression, the time limit, the speed-up and the stage skill.
#include "shell/game/GameMain.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "player/BattleBgModel.h"
#include "battle/CameraManager.h"
#include "battle/CombatLog.h"
#include "battle/CombatManager.h"
#include "battle/replay/ContentBattleMain.h"
#include "battle/DropItemManager.h"
#include "player/GameSpeed.h"
#include "battle/MapManager.h"
#include "battle/ObjectManager.h"
#include "battle/StageUtil.h"
#include "battle/UnitManager.h"
#include "battle/ui/GameSpeedUI.h"
#include "core/config/Setting.h"
#include "core/foundation/Log.h"
#include "core/foundation/Scene.h"
#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "core/platform/PluginControl.h"
#include "core/platform/StandbyAdNetwork.h"
#include "core/time/TimeControl.h"
#include "core/util/ZUtil.h"
#include "platform/Prefs.h"
#include "platform/Reset.h"
#include "platform/ui/Canvas.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/SoundControl.h"
#include "shell/data/DataManager.h"
#include "player/StoryDataSet.h"
#include "player/StageAbsentManager.h"
#include "shell/game/GameMainLinks.h"
#include "shell/game/GameModeStates.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

using Mode = GameMain::GAME_MODE;
using LoadingType = GameMainLinks::Loading::LOADING_TYPE;

// Exists for its initializer, which registers reset() with the platform during static
// initialization; the value itself carries nothing.
const bool kGameMainReset = platform::onReset([] { GameMain::reset(); });

// A stored boolean text: "True" in any letter case, blanks around it ignored.
bool readsTrue(std::string text) {
    // Blank or empty text reads as false. The cast to unsigned char below is required because
    // tolower is undefined for negative char values.
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return false;
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text == "true";
}

// A whole number written as decimal text, or none.
std::optional<int64_t> wholeNumber(const std::string& text) {
    int64_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    // The whole text must be consumed: "12a", " 12", an empty string and a number too large for 64
    // bits all give none.
    if (ec != std::errc() || ptr != last || first == last) return std::nullopt;
    return value;
}

// Both times are shifted before the calendar dates are compared, so the day turns at shifted
// midnight. With a shift of 32400 seconds, 14:59:59 and 15:00:00 UTC become 23:59:59 and 00:00:00
// and fall on different days.
bool sameLocalDate(int64_t a, int64_t b) {
    const double shift = TimeControl::diffServerLocalSeconds();
    const DateTime da = TimeControl::ConvertFromunixTimestamp(static_cast<double>(a) + shift);
    const DateTime db = TimeControl::ConvertFromunixTimestamp(static_cast<double>(b) + shift);
    return da.year() == db.year() && da.month() == db.month() && da.day() == db.day();
}

// The local-save keys of the play time, made once per player rather than at every store.
struct GameMainPlayTimeKeys {
    int32_t id = 0;
    bool made = false;
    std::string play_time, update_at;

    void of(const Player& player) {
        // The made flag is needed besides the id, since a player whose id is 0 would otherwise
        // match the initial value and get empty keys.
        if (made && id == player.id) return;
        id = player.id;
        made = true;
        play_time = player.key("_play_time");
        update_at = player.key("_play_time_update_at");
    }
};
GameMainPlayTimeKeys gameMainPlayTimeKeys;

void showStageAlarm(const std::string& key, const std::string& value) {
    const std::string text = Locale::getValueDataDefault(key, key, {value});
    if (GameMain::mainUI) GameMainLinks::stageAlarm(*GameMain::mainUI, text);
}

// The modes that beginContentSwitch lets move on to their own next floor while no battle is
// running. Raid and PvP are not among them.
bool isDungeonLike(Mode mode) {
    switch (mode) {
        case Mode::DUNGEON:
        case Mode::PYRAMID:
        case Mode::DMON_DUNGEON:
        case Mode::INVENTION_DUNGEON:
        case Mode::LIMITED_DUNGEON:
            return true;
        default:
            return false;
    }
}

// The action is taken by value so that it lives in the coroutine frame until the wait is over.
// With zero or negative seconds it runs without waiting, and an empty action is skipped.
platform::Routine delayRoutine(GameMain::Action action, double seconds) {
    if (seconds > 0) co_await platform::waitSeconds(seconds);
    if (action) action();
}

}  // namespace

// What one start operation needs beyond the common steps.
struct GameMain::StartPlan {
    Mode mode;
    const char* name;
    std::shared_ptr<const BattleBgModel> bg;
    std::optional<std::string> bgm;
    std::function<void(UnitManager&)> setUp;
    bool resetDrops = true;
};

GameMain::GameMain() = default;
GameMain::~GameMain() = default;

// ---- properties

void GameMain::set_play_time(int v) {
    // Stores the play time of the current day together with the moment of storing. When the
    // previous store was on another day, the given value is replaced by 0, so the count starts
    // again daily. Without a player the value is kept in memory and not saved.
    auto player = PlayerDataSet::player;
    if (!player) {
        Log::w("[GameMain]", "play time without a player: not stored");
        pt_10 = v;
        return;
    }
    auto& keys = gameMainPlayTimeKeys;
    keys.of(*player);
    const int64_t now = TimeControl::getServerConvertedTime2();
    // A missing, unreadable or non-positive stored moment counts as now, so the day test passes
    // and the value is kept.
    int64_t last = now;
    if (auto stored = wholeNumber(DataManager::GetString(keys.update_at, "")); stored && *stored >= 1)
        last = *stored;
    if (!sameLocalDate(last, now)) v = 0;
    DataManager::SetInt(keys.play_time, v);
    pt_10 = v;
    DataManager::SetString(keys.update_at, std::to_string(now));
}

int GameMain::play_time_abs() {
    // pt_10 is the last stored total and play_time_param the seconds gathered since: 120 and 7.8
    // give 127.
    return pt_10 + static_cast<int>(play_time_param);
}

float GameMain::gameSpd() {
    // Outside the live setting a tester's speed, when there is one, takes precedence. tick() and
    // the clocks in update() use game_spd_ratio directly and do not see that override.
    if (!Setting::isLive) {
        if (const auto ratio = GameMainLinks::testerGameSpeed()) return *ratio;
    }
    return game_spd_ratio;
}

platform::Vec3 GameMain::getWorldPosFromMouse() {
    // Without a battle camera the result is the origin at z -1, the same depth that a converted
    // pointer position gets.
    if (!CameraManager::game_cam) return {0, 0, -1};
    platform::Vec3 p = CameraManager::game_cam->screenToWorld(platform::Input::pointerPosition());
    p.z = -1;
    return p;
}

double GameMain::tick() {
    return platform::FrameLoop::deltaTime() * game_spd_ratio;
}

int GameMain::cur_stage_idx() {
    auto player = PlayerDataSet::player;
    return player ? player->stage() : 1;
}

void GameMain::set_cur_stage_idx(int stage) {
    auto player = PlayerDataSet::player;
    if (!player) {
        Log::w("[GameMain]", "story stage without a player: not changed", stage);
        return;
    }
    player->set_stage(stage);
    // Red dots are refreshed when the new stage is a multiple of 200, such as 200 or 400.
    if (stage % 200 == 0) GameMainLinks::passReddots();
}

// Two fields are checked because they are set separately: startBattle writes game_mode and
// changeState writes currentState, so during a switch they can differ. Either one naming a content
// battle is enough.
bool GameMain::isContentBattleMode() const {
    auto contentBattle = [](Mode m) { return m == Mode::CREED || m == Mode::FORCE_FIGHT; };
    return contentBattle(game_mode) || contentBattle(currentState);
}

// ---- scene

void GameMain::registerScene() {
    platform::Scenes::registerScene("Game", [](platform::GameObject& root) {
        auto obj = root.addChild("GameMain");
        auto* main = obj->addComponent<GameMain>();
        auto cover = obj->addChild("loading_canvas");
        // start() hands this pointer to the loading manager, so it has to be set before start()
        // runs.
        main->loading_canvas = cover.get();
        root.addChild("BattleCamera")->addComponent<CameraManager>();
        root.addChild("CombatManager")->addComponent<CombatManager>();
        root.addChild("ContentBattleMain")->addComponent<ContentBattleMain>()->init();
        GameMainLinks::sceneParts(root);
    });
}

void GameMain::start() {
    instance = this;
    Scene::checkInit();

    game_time = 0;
    stage_time = 0;
    abs_time = 0;
    game_spd_ratio = 1;
    if (auto player = PlayerDataSet::player) pt_10 = DataManager::GetInt(player->key("_play_time"), 0);
    // Passing the loaded value through the setter applies the day check, so a total left from an
    // earlier day becomes 0 before play begins.
    set_play_time(pt_10);

    mainUI = GameMainLinks::mainScreen();
    stageLayer = STAGE_RENDER_LAYER;
    auto* root = gameObject();
    // These four layers are the parents used by the spawn and attach operations, which do nothing
    // while their layer is null.
    bg_transform = root->addChild("bg_layer").get();
    unit_transform = root->addChild("unit_layer").get();
    instant_transform = root->addChild("instant_layer").get();
    auto ui = root->addChild("ui_layer");
    // A screen-overlay canvas of its own at sorting order -2, scaled to the reference resolution.
    ui->addComponent<platform::ui::Canvas>();
    auto* scaler = ui->addComponent<platform::ui::CanvasScaler>();
    scaler->referenceResolution = {static_cast<float>(DEFAULT_SCREEN_WIDTH),
                                   static_cast<float>(DEFAULT_SCREEN_HEIGHT)};
    ui_transform = ui.get();

    const auto& best = PlayerDataSet::max_game_spd_data;
    // Replaces the neutral 1 set above when the speed-up was already on and a speed grant is
    // available.
    game_spd_ratio = (is_stage_speed_up && best) ? best->time_scale : 1.0f;

    auto& loading = GameMainLinks::loadingManager;
    if (GameMainLinks::has(loading.addLoading, "LoadingManager.addLoading"))
        loading.addLoading(LoadingType::STAGE, loading_canvas);
    GameMainLinks::loadingFadeOut(LoadingType::COMMON, 0.5f);

    // The states must be registered before the change to INIT. Battles of the dungeon, raid and
    // PvP kind have no state added here; they are told apart by game_mode.
    fsmSystem.addState(std::make_shared<GameMainInitState>(*this));
    fsmSystem.addState(std::make_shared<GameMainStageState>(*this));
    fsmSystem.addState(std::make_shared<GameMainCreedState>(*this));
    fsmSystem.addState(std::make_shared<GameMainForcefightBattleState>(*this));
    fsmSystem.changeState(Mode::INIT);
}

// Brings the game up in a fixed order: settings, one frame's wait, managers, main UI and then the
// story state. is_init is set after initManager because update() and managersReady() take it as
// the sign that the managers were made.
platform::Routine GameMain::preload() {
    is_effect_on = readsTrue(platform::Prefs::GetString("EFFECT", "True"));
    initGameFrameRate();
    co_await platform::nextFrame();
    initManager();
    is_init = true;
    UIManager::load(UI::Type::main);
    changeState(Mode::STAGE);
}

// Each manager receives this object in its init, so the layers that start() creates should exist
// before this is called.
void GameMain::initManager() {
    mapManager = std::make_unique<MapManager>();
    mapManager->init(*this);
    objManager = std::make_unique<ObjectManager>();
    objManager->init(*this);
    unitManager = UnitManager::create();
    if (unitManager) unitManager->init(*this);
    DropItemManager::init();
}

void GameMain::update(double dt) {
    // A pause stops the whole frame, including all clocks, so neither the stage limit nor the
    // skill cooldown runs on during it.
    if (!is_init || is_pause) return;
    DropItemManager::update();
    if (objManager) objManager->update();
    // On the frame loop's ticks, so that the clocks keep to its time.
    abs_time = platform::addFrameTime(abs_time, dt);

    play_time_param = platform::addFrameTime(play_time_param, dt);
    // Play time is written to the local save once ten seconds have gathered rather than each
    // frame. From pt_10 at 290 and 10.02 gathered seconds, 300 is stored.
    if (play_time_param >= 10) {
        set_play_time(pt_10 + static_cast<int>(play_time_param));
        // Read after the setter, which may have put pt_10 to 0 on a day change; 0 also passes this
        // test, so the red dots are refreshed then too.
        if (pt_10 % 300 == 0) GameMainLinks::passReddots();
        play_time_param = 0;
    }

    // These two clocks run at game speed while abs_time does not: at ratio 2, one second of frame
    // time adds 2 here and 1 to abs_time.
    game_time = platform::addFrameTime(game_time, dt * game_spd_ratio);
    stage_time = platform::addFrameTime(stage_time, dt * game_spd_ratio);

    // Between battles the drops, pools and clocks above keep going, while the time limit, units
    // and state machine stand still.
    if (!isRun) return;
    checkStageExpire();
    checkStageSpeedMode();
    if (unitManager) unitManager->update();
    fsmSystem.update();
}

void GameMain::onDestroy() {
    if (blackoutRoutine_) blackoutRoutine_->stop();
    // Cleared only when it still points here, so that destroying an old scene does not drop the
    // instance of a newer one.
    if (instance == this) instance = nullptr;
}

void GameMain::onApplicationFocus(bool focusStatus) {
    // Losing focus is handled as a pause and regaining it as a resume, so listeners may be told
    // the same state twice when the platform reports both events.
    onApplicationPause(!focusStatus);
}

void GameMain::onApplicationPause(bool paused) {
    StageAbsentManager::onAppPause(paused);
    StandbyAdNetwork::onApplicationPause(paused);
}

void GameMain::onApplicationQuit() {
    StageAbsentManager::onAppPause(true);
}

void GameMain::changeState(GAME_MODE mode) {
    // Recorded before the machine changes, so code run by the new state already reads the new
    // currentState.
    currentState = mode;
    fsmSystem.changeState(mode);
}

// ---- battle starts

bool GameMain::managersReady(const char* operation) const {
    if (is_init && mapManager && objManager && unitManager) return true;
    Log::w("[GameMain]", operation, "refused: the battle managers are not made", "map",
           mapManager != nullptr, "pools", objManager != nullptr, "units", unitManager != nullptr);
    return false;
}

// The steps shared by the start operations, in an order that matters: old coroutines, pools, drops
// and units are cleared before plan.setUp places the new units, and isRun turns true after that.
// Callers must have passed managersReady. It returns true in every case; refusals happen before it
// is called.
bool GameMain::startBattle(const StartPlan& plan) {
    // Set first because setTimer below picks the clock and the limit by game_mode.
    game_mode = plan.mode;

    CombatManager::resetAllCoroutine();
    ObjectManager::resetObjectPool();
    if (plan.resetDrops) DropItemManager::reset();
    unitManager->reset();

    if (plan.bg)
        mapManager->setBgModel(*plan.bg);
    else
        Log::w("[GameMain]", plan.name, "no background row: the previous background stays");
    // A plan without music leaves the current track alone, as happens for a story stage that has
    // no info row.
    if (plan.bgm) SoundControl::playBgm(*plan.bgm);

    plan.setUp(*unitManager);

    // Done after setUp, so the camera gets the allied start position as it stands once the new
    // units are placed.
    if (CameraManager::instance)
        CameraManager::instance->setCamPos(unitManager->allyParty.start_pos);
    else
        GameMainLinks::absent("CameraManager");

    isRun = true;
    stage_time = 0;
    setTimer();
    CombatLog::reset();
    GameMainLinks::loadingFadeOut(LoadingType::STAGE, 0.25f);
    return true;
}

bool GameMain::startStage(int stage) {
    if (!managersReady("startStage")) return false;
    // The flag is cleared before the review screen is loaded, so one request opens it once.
    if (is_review) {
        is_review = false;
        UIManager::load(UI::Type::review);
    }
    StartPlan plan{Mode::STAGE, "startStage", nullptr, std::nullopt,
                   [stage](UnitManager& units) { units.setStageUnit(stage); }};
    plan.bg = StoryDataSet::getBattleBgModel(stage);
    if (auto row = StoryDataSet::getStageInfoModel(stage)) plan.bgm = row->bgm;
    startBattle(plan);
    checkStageTracking(stage);
    return true;
}

bool GameMain::startRaidFloor(int floor) {
    if (!managersReady("startRaidFloor")) return false;
    // Checked before anything is torn down: without a length setTimer would leave stage_end_at at
    // the previous battle's value.
    if (!GameMainLinks::raidBattleSeconds()) {
        Log::w("[GameMain]", "startRaidFloor refused: the raid battle length is unknown");
        return false;
    }
    StartPlan plan{Mode::RAID,
                   "startRaidFloor",
                   nullptr,
                   BGM_RAID,
                   [floor](UnitManager& units) { units.setRaidFloor(floor); },
                   false};
    plan.bg = StoryDataSet::getRandomBattleBgModel();
    return startBattle(plan);
}

bool GameMain::startPvp() {
    if (!managersReady("startPvp")) return false;
    StartPlan plan{Mode::PVP, "startPvp", nullptr, BGM_PVP, [](UnitManager& units) { units.setPvpStage(); }};
    plan.bg = StoryDataSet::getRandomBattleBgModel();
    return startBattle(plan);
}

bool GameMain::startDungeon(const std::string& dungeon, int stage) {
    if (!managersReady("startDungeon")) return false;
    StartPlan plan{Mode::DUNGEON, "startDungeon", nullptr, BGM_DUNGEON,
                   [dungeon, stage](UnitManager& units) { units.setDungeonUnit(dungeon, stage); }};
    plan.bg = StoryDataSet::getDungeonBattleBgModel(dungeon);
    return startBattle(plan);
}

bool GameMain::startPyramid(int floor) {
    if (!managersReady("startPyramid")) return false;
    StartPlan plan{Mode::PYRAMID, "startPyramid", nullptr, BGM_PYRAMID,
                   [floor](UnitManager& units) { units.setPyramidStage(floor); }};
    plan.bg = StoryDataSet::getPyramidBGModel();
    return startBattle(plan);
}

bool GameMain::startDmonDungeon(int difficulty, int stage) {
    if (!managersReady("startDmonDungeon")) return false;
    StartPlan plan{Mode::DMON_DUNGEON, "startDmonDungeon", nullptr, BGM_DUNGEON,
                   [difficulty, stage](UnitManager& units) { units.setDmonDungeonStage(difficulty, stage); }};
    plan.bg = StoryDataSet::getDmonDungeonBGModel();
    return startBattle(plan);
}

bool GameMain::startInventionDungeon(int stage) {
    if (!managersReady("startInventionDungeon")) return false;
    StartPlan plan{Mode::INVENTION_DUNGEON, "startInventionDungeon", nullptr, BGM_RAID,
                   [stage](UnitManager& units) { units.setInventionDungeonStage(stage); }};
    plan.bg = StoryDataSet::getInventionDungeonBGModel();
    return startBattle(plan);
}

bool GameMain::startLimitedDungeon(std::shared_ptr<const LimitedDungeonFloor> floor) {
    if (!managersReady("startLimitedDungeon")) return false;
    // The floor is captured by shared pointer, so it stays alive until the set-up has used it.
    StartPlan plan{Mode::LIMITED_DUNGEON, "startLimitedDungeon", nullptr, BGM_MECAGIC,
                   [floor](UnitManager& units) { units.setLimitedDungeonStage(floor); }};
    plan.bg = StoryDataSet::getLimitedDungeonBGModel();
    return startBattle(plan);
}

// ---- story progression and side battles

void GameMain::rollSpeedUp(int spd_prob) {
    // On a hit, grants a temporary speed-up of the strength given by the story stat and announces
    // it. Both story directions, forward and back, roll for it.
    if (!StageUtil::isHit(spd_prob)) return;
    const float v = GameMainLinks::storyStat(GameMainLinks::StoryStat::speedUp);
    addLocalGameSpeedUp(v, DEFAULT_SPD_UP_TIME);
    showStageAlarm("CASTED_TIME_SCALE", std::to_string(static_cast<int>(v)));
}

void GameMain::nextStage() {
    using StoryStat = GameMainLinks::StoryStat;
    // The chances and the current group of ten are read before the delay; the stage number itself
    // is read again when the delayed action runs.
    const int skip_prob = static_cast<int>(GameMainLinks::storyStat(StoryStat::stageSkip));
    const int skip_prob_2 = static_cast<int>(GameMainLinks::storyStat(StoryStat::stageSkip2));
    const int spd_prob = static_cast<int>(GameMainLinks::storyStat(StoryStat::speedUpChance));
    const int tens = cur_stage_idx() / 10;

    GameMainLinks::loadingFadeIn(LoadingType::STAGE, 0.5f);
    delayAndCall(
        [this, skip_prob, skip_prob_2, spd_prob, tens] {
            // The two rolls are independent and add up, so the skip is 0, 1, 2 or 3 stages.
            int skip = 0;
            if (StageUtil::isHit(skip_prob)) skip += 1;
            if (StageUtil::isHit(skip_prob_2)) skip += 2;
            if (skip > 0) showStageAlarm("CASTED_STAGE_SKIP", std::to_string(skip));
            rollSpeedUp(spd_prob);

            // From stage 18 with both skips hit, the next stage is 18 + 3 + 1 = 22. Its tens value
            // 2 differs from the earlier 1, so stage_change_10 runs as well as stage_change.
            // Without a skip it is 19 and only stage_change runs.
            const int stage = cur_stage_idx() + skip + 1;
            set_cur_stage_idx(stage);
            startStage(stage);
            if (stage / 10 != tens) Updater::runCallback(Updater::CallbackKey::stage_change_10);
            Updater::runCallback(Updater::CallbackKey::stage_change);
        },
        1.0 / game_spd_ratio);
}

void GameMain::backToPrevStage() {
    rollSpeedUp(static_cast<int>(GameMainLinks::storyStat(GameMainLinks::StoryStat::speedUpChance)));
    // Goes two stages back but not below the first: 7 becomes 5, and both 2 and 1 become 1.
    const int stage = std::max(cur_stage_idx() - 2, 1);
    set_cur_stage_idx(stage);
    Updater::runCallback(Updater::CallbackKey::stage_change);
    startStage(stage);
}

void GameMain::saveCurStage() {
    backupStage = cur_stage_idx();
}

void GameMain::restoreCurStage() {
    // Zero means that nothing is saved. The value is cleared afterwards, so a second restore
    // without a new save starts no battle.
    if (backupStage > 0) startStage(backupStage);
    backupStage = 0;
}

// Call before leaving for another battle. It remembers the story stage for restoreCurStage and
// stops the battle loop, or shows a toast and changes nothing when a change is already under way.
bool GameMain::beginContentSwitch(std::optional<GAME_MODE> ownMode) {
    // A dungeon going on to its next floor is let through although isRun is false. In DUNGEON,
    // passing DUNGEON succeeds, while passing PYRAMID at that moment is refused.
    const bool ownNextFloor = ownMode && isDungeonLike(*ownMode) && game_mode == *ownMode;
    if (!isRun && !ownNextFloor) {
        CommUi::toast(Locale::get("STAGE_CHANGING_TRY_LATER"));
        return false;
    }
    saveCurStage();
    isRun = false;
    return true;
}

// ---- clock, timer and speed

void GameMain::setTimer() {
    switch (game_mode) {
        case Mode::STAGE:
            stage_end_at = abs_time + STAGE_EXPIRE_TIME;
            break;
        case Mode::RAID:
            if (const auto seconds = GameMainLinks::raidBattleSeconds()) stage_end_at = abs_time + *seconds;
            break;
        case Mode::PVP:
            stage_end_at = game_time + PVP_EXPIRE_TIME;
            break;
        case Mode::DUNGEON:
        case Mode::PYRAMID:
        case Mode::DMON_DUNGEON:
        case Mode::INVENTION_DUNGEON:
        case Mode::LIMITED_DUNGEON:
            stage_end_at = game_time + BATTLE_EXPIRE_TIME;
            break;
        default:
            break;
    }
}

double GameMain::getRemainStageTime() const {
    // Must name the same modes that setTimer puts on abs_time; otherwise the end and the current
    // time would come from different clocks.
    const bool absolute = game_mode == Mode::STAGE || game_mode == Mode::RAID;
    return stage_end_at - (absolute ? abs_time : game_time);
}

void GameMain::checkStageExpire() {
    // The content battles and the start-up run no battle of the stage loop, so nothing times out.
    if (game_mode == Mode::INIT || game_mode == Mode::CREED || game_mode == Mode::FORCE_FIGHT) return;
    if (getRemainStageTime() > 0) {
        updateTimerUI();
        return;
    }
    if (!unitManager) return;
    // Running out of time ends a PvP battle through the clear sequence, and the other timed modes
    // through the defeat sequence.
    if (game_mode == Mode::PVP)
        unitManager->startClearSequence();
    else
        unitManager->startDefeatSequence();
}

void GameMain::updateTimerUI() {
    if (!mainUI) return;
    const double remain = getRemainStageTime();
    // The fraction is cut off, so 9.9 seconds left shows as 9. Above ALERT_TIME the display
    // receives no text.
    const auto n = static_cast<int64_t>(std::trunc(remain));
    if (n >= 0 && n <= static_cast<int64_t>(ALERT_TIME))
        GameMainLinks::stageTimer(*mainUI, ZUtil::toTimeStrMin(n));
    else
        GameMainLinks::stageTimer(*mainUI, std::nullopt);
}

void GameMain::setGameSpeedUp(bool flag, bool need_save) {
    const auto best = PlayerDataSet::max_game_spd_data;
    // Asking for the speed-up without an available grant turns it off, and that effective state,
    // not the request, is what gets saved and shown on the widget.
    is_stage_speed_up = flag && best != nullptr;
    if (need_save) platform::Prefs::SetInt(STAGE_SPD_STATE_PREF_KEY, is_stage_speed_up ? 1 : 0);
    if (GameSpeedUI* widget = GameSpeedUI::get()) widget->setStageSpdState(is_stage_speed_up);
    if (best && is_stage_speed_up) {
        game_spd_ratio = best->time_scale;
        // The music tempo changes together with the ratio, and the other branch puts both back to
        // 1.
        SoundControl::changeBgmSpeed(BGM_SPD_UPTEMPO);
    } else {
        game_spd_ratio = 1;
        SoundControl::changeBgmSpeed(1);
    }
}

void GameMain::toggleGameSpeed() {
    setGameSpeedUp(!is_stage_speed_up, true);
}

// Grants with the same time_scale are merged, keeping the later end; a scale of 1 or less is
// ignored. If a grant ends at tick 1000, a new end of 900 changes nothing and 1200 moves it to
// 1200. A scale not yet in the list is added as a new grant and the best one is chosen again.
void GameMain::addLocalGameSpeedUp(float time_scale, float duration) {
    if (time_scale <= 1) return;
    // The end is kept twice: a tick from TimeControl, used for comparing grants here, and a
    // frame-loop time, which checkStageSpeedMode tests.
    const int64_t endTick = TimeControl::getAfterTime(duration);
    const float endGameTime =
        duration > 0 ? static_cast<float>(platform::FrameLoop::time() + duration) : 0.0f;
    for (const auto& grant : PlayerDataSet::getGameSpeedUpList()) {
        if (grant->time_scale != time_scale) continue;
        if (grant->end_time_tick >= endTick) return;
        grant->end_time_tick = endTick;
        grant->end_game_time = endGameTime;
        return;
    }
    auto grant = std::make_shared<GameSpeed>();
    grant->time_scale = time_scale;
    grant->end_time_tick = endTick;
    grant->end_game_time = endGameTime;
    PlayerDataSet::addLocalSpeedUpData(grant);
    PlayerDataSet::updateMaxSpdTimeScale(true);
}

void GameMain::checkStageSpeedMode() {
    const auto best = PlayerDataSet::max_game_spd_data;
    // Nothing to do while the best grant is still running. Once it has ended, the best is
    // recomputed first, because setGameSpeedUp reads it to choose the ratio or to fall back to 1.
    if (!best || best->end_game_time > platform::FrameLoop::time()) return;
    PlayerDataSet::updateMaxSpdTimeScale(false);
    setGameSpeedUp(platform::Prefs::GetInt(STAGE_SPD_STATE_PREF_KEY, 0) > 0, true);
}

void GameMain::useStageActiveSkill() {
    // Ignored while cooling down or between battles. The cooldown is counted on abs_time, so a
    // faster game does not shorten it.
    if (active_skill_enable_at > abs_time || !isRun) return;
    active_skill_enable_at = abs_time + ACTIVE_SKILL_COOLTIME;
    playMapBlackout();
    CombatManager::doStageSkillExec();
}

double GameMain::getRemainStageSkillCooltime() const {
    return std::max(0.0, active_skill_enable_at - abs_time);
}

double GameMain::getRemainStageSkillCooltimeRatio() const {
    // 1 right after use, falling to 0 when the skill is ready, as the remaining time is clamped at
    // 0.
    return getRemainStageSkillCooltime() / ACTIVE_SKILL_COOLTIME;
}

void GameMain::playMapBlackout() {
    // A blackout still running is stopped first, so two of them never work on the map at the same
    // time.
    if (blackoutRoutine_) blackoutRoutine_->stop();
    blackoutRoutine_.reset();
    if (!mapManager) {
        GameMainLinks::absent("MapManager");
        return;
    }
    blackoutRoutine_ = startRoutine(mapManager->blackOut());
}

// ---- other operations

void GameMain::addPlayerFlask(const BigDouble& amount) {
    auto player = PlayerDataSet::player;
    if (!player) {
        Log::w("[GameMain]", "flask without a player: not added", amount);
        return;
    }
    player->set_flask(player->flask() + amount);
    // The wallet and the running total of gained flasks are both updated before the callback, so
    // listeners read the new amounts.
    UnitManager::flaskGained = UnitManager::flaskGained + amount;
    Updater::runCallback(Updater::CallbackKey::resource_change_flask);
}

void GameMain::delayAction(Action action, double seconds) {
    delayAndCall(std::move(action), seconds);
}

// The returned handle lets the caller stop the action before it runs; delayAction is the same
// without the handle.
std::shared_ptr<platform::RoutineState> GameMain::delayAndCall(Action action, double seconds) {
    return startRoutine(delayRoutine(std::move(action), seconds));
}

void GameMain::setLayer(bool isActive) {
    for (auto* layer : {bg_transform, unit_transform, ui_transform})
        if (layer) layer->setActive(isActive);
    if (instant_transform)
        for (auto& child : instant_transform->children()) child->setActive(false);
}

// Reports a fixed set of milestone stages. The match is exact, so a milestone jumped over by a
// stage skip is not reported on that pass.
void GameMain::checkStageTracking(int stage) {
    switch (stage) {
        case 10:
        case 20:
        case 30:
        case 40:
        case 50:
        case 100:
        case 200:
        case 500:
        case 1000:
        case 2000:
        case 3000:
            PluginControl::trackingOnce("stage_" + std::to_string(stage));
            break;
        default:
            break;
    }
}

void GameMain::initGameFrameRate() {
    // A stored "True" under MODE selects 30 frames per second; a missing entry falls back to
    // "False" and gives 60.
    targetFrameRate = readsTrue(platform::Prefs::GetString("MODE", "False")) ? 30 : 60;
}

// ---- spawning

namespace {

platform::GameObject* spawnNamed(platform::GameObject* layer, const std::string& name) {
    if (!layer) return nullptr;
    auto obj = layer->addChild(name);
    obj->layer = GameMain::stageLayer;
    return obj.get();
}

// The copy is returned inactive, so the caller can set it up before activating it. The stage layer
// goes to the copy and its direct children; deeper descendants keep the layer of the template.
platform::GameObject* spawnCopy(platform::GameObject* layer, const platform::GameObject& templ,
                                bool onStageLayer) {
    if (!layer) return nullptr;
    auto copy = templ.clone(layer);
    if (onStageLayer) {
        copy->layer = GameMain::stageLayer;
        for (auto& child : copy->children()) child->layer = GameMain::stageLayer;
    }
    copy->setActive(false);
    return copy.get();
}

void attachUnder(platform::GameObject* layer, platform::GameObject* obj) {
    // attach takes a shared pointer, so the object must already be held by one; shared_from_this
    // fails on an object that is not.
    if (layer && obj) layer->attach(obj->shared_from_this());
}

}  // namespace

platform::GameObject* GameMain::spawnUnitObject(const std::string& name) {
    return spawnNamed(unit_transform, name);
}

platform::GameObject* GameMain::spawnUnitObject(const platform::GameObject& templ) {
    return spawnCopy(unit_transform, templ, true);
}

platform::GameObject* GameMain::spawnInstantObject(const std::string& name) {
    return spawnNamed(instant_transform, name);
}

platform::GameObject* GameMain::spawnInstantObject(const platform::GameObject& templ) {
    return spawnCopy(instant_transform, templ, true);
}

platform::GameObject* GameMain::spawnStageUIObject(const platform::GameObject& templ) {
    // UI copies keep the render layer of their template, unlike unit and instant copies.
    return spawnCopy(ui_transform, templ, false);
}

void GameMain::attachToUnitTransform(platform::GameObject* obj) {
    attachUnder(unit_transform, obj);
}

void GameMain::attachToInstantTransform(platform::GameObject* obj) {
    attachUnder(instant_transform, obj);
}

void GameMain::attachToUITransform(platform::GameObject* obj) {
    attachUnder(ui_transform, obj);
}

// Puts the shared state back to its starting values, so a platform reset does not carry clocks,
// flags or pointers into the next run. A new static field that changes during play needs its line
// here.
void GameMain::reset() {
    instance = nullptr;
    stageLayer = STAGE_RENDER_LAYER;
    abs_time = 0;
    game_time = 0;
    stage_time = 0;
    game_spd_ratio = 1;
    pt_10 = 0;
    play_time_param = 0;
    mainUI = nullptr;
    isRun = false;
    is_pause = false;
    is_review = false;
    is_stage_speed_up = false;
    currentState = Mode::INIT;
    active_skill_enable_at = 0;
    backupStage = 0;
    targetFrameRate = 60;
}

}  // namespace game
