// Background object, lane ends, camera limits and the blackout routine.
#include "battle/MapManager.h"

#include <cmath>

#include "battle/CameraManager.h"
#include "battle/StageUtil.h"
#include "core/foundation/Log.h"
#include "platform/Reset.h"
#include "shell/assets/ResourceManager.h"
#include "shell/game/GameMain.h"

namespace game {
namespace {

// Sets up the battlefield background and keeps the lane ends and camera limits in step with its
// width. init() stores the scene root and builds the tiled sprite; setBgModel() and setBg() later
// swap the picture and recompute the limits for the current game mode. The height helpers work
// from the ground band, whose top also depends on the mode. blackOut() runs over several frames
// and changes the background colour through showBrightness(). The static instance is cleared on a
// platform reset and by the destructor.
const bool kMapManagerReset = platform::onReset([] { MapManager::instance = nullptr; });

bool isDmonDungeon(const GameMain* main) {
    return main && main->game_mode == GameMain::GAME_MODE::DMON_DUNGEON;
}

}  // namespace

MapManager::~MapManager() {
    // A newer manager may have taken over instance in its init(); only the current one may clear
    // it.
    if (instance == this) instance = nullptr;
}

void MapManager::init(GameMain& main) {
    instance = this;
    main_ = &main;
    if (main.bg_transform) {
        auto bg = main.bg_transform->addChild("bg");
        bg->layer = GameMain::stageLayer;
        bg->scale = {MAP_OBJ_SCALE, MAP_OBJ_SCALE, 1};
        bg->position = {bg->worldPosition().x, MAP_OBJ_Y_POS, 10};
        mapObject = bg.get();
        mapSprite = bg->addComponent<platform::SpriteRenderer>();
        mapSprite->drawMode = platform::SpriteRenderer::DrawMode::Tiled;
        mapSprite->sortingOrder = StageVariable::MAP_SORTING_ORDER;
    }
    // Half the lane: 3.2 normally, 6.4 in the dmon dungeon, the same ends that setBg() computes
    // from the full width.
    const float half = isDmonDungeon(main_) ? DEFAULT_WIDTH : DEFAULT_WIDTH / 2;
    left_limit = -half;
    right_limit = half;
    setCamLimits();
}

void MapManager::setBgModel(const BattleBgModel& model) {
    bgModel = model;
    setBg(model.getBg());
}

void MapManager::setBg(const std::string& key) {
    const float width = isDmonDungeon(main_) ? DEFAULT_WIDTH * 2 : DEFAULT_WIDTH;
    if (mapSprite) {
        mapSprite->sprite = ResourceManager::getBgSprite(key);
        if (!mapSprite->sprite) Log::w("[MapManager]", "no background picture loaded for", key);
        mapSprite->size = {width, DEFAULT_HEIGHT};
    }
    left_limit = -width / 2;
    right_limit = width / 2;
    setCamLimits();
}

float MapManager::map_max_y() const {
    return main_ && main_->game_mode == GameMain::GAME_MODE::FORCE_FIGHT ? FORCEFIGHT_MAX_Y : DEFAULT_MAX_Y;
}

float MapManager::getRandomY() const {
    const float top = map_max_y();
    // A tenth of the ground band: 0.025 for the default top of -0.45. The offsets of the top and
    // bottom lanes point inwards, so units stay inside the band.
    const float band = std::abs(DEFAULT_MIN_Y - top) * 0.1f;
    switch (StageUtil::range(0, 3)) {
        case 0:
            return top - StageUtil::rangeInclusive(0, band);
        case 1:
            return getMiddlePosY() + StageUtil::rangeInclusive(-band, band);
        default:
            return DEFAULT_MIN_Y + StageUtil::rangeInclusive(0, band);
    }
}

float MapManager::getMiddlePosY() const { return (map_max_y() + DEFAULT_MIN_Y) * 0.5f; }

float MapManager::getPartyStartPos(int side) const {
    const float quarter = 0.25f * CameraManager::getCamHalfSize().x;
    // With a lane end at -3.2 and a half view of 3.2, side 1 starts at -2.4.
    return side == 1 ? left_limit + quarter : right_limit - quarter;
}

float MapManager::getForceFightPosY(int max_count, int idx, bool sky) {
    const float top = instance ? instance->map_max_y() : DEFAULT_MAX_Y;
    // A negative count means no lanes; leaving here also keeps the divisor below from reaching
    // zero at -1.
    if (max_count < 0) return sky ? DEFAULT_MIN_Y + DEFAULT_SKY_UNIT_Y : DEFAULT_MIN_Y;
    // Splits the band into max_count + 1 steps up from the bottom. With a top of -0.2 and four
    // lanes a step is 0.1, so index 1 stands at -0.6. The literal 0.7 has to match DEFAULT_MIN_Y.
    const float y = std::abs(top + 0.7f) / static_cast<float>(max_count + 1) * static_cast<float>(idx) - 0.7f;
    return sky ? y + DEFAULT_SKY_UNIT_Y : y;
}

void MapManager::setCamLimits() {
    const float halfView = CameraManager::getCamHalfSize().x;
    max_cam_pos = {right_limit - halfView, 0};
    min_cam_pos = {left_limit + halfView, 0};
}

void MapManager::showBrightness(float value) {
    // Stored even without a sprite, because the loops in blackOut() end on this value.
    brightness = value;
    if (!mapSprite) return;
    mapSprite->color.r = mapSprite->color.g = mapSprite->color.b = value;
}

platform::Routine MapManager::blackOut() {
    showBrightness(FADEOUT_VALUE);
    while (brightness > FADEIN_VALUE) {
        showBrightness(brightness - static_cast<float>(GameMain::tick()) / FADE_TIME);
        co_await platform::nextFrame();
    }
    // The last step can overshoot, for example 0.6 to 0.4 with a tick of 0.05, so the exact value
    // is set.
    showBrightness(FADEIN_VALUE);
    // A stopped game speed holds the dark phase until the speed is back.
    if (!(GameMain::gameSpd() > 0)) {
        auto resumed = platform::waitUntil([] { return GameMain::gameSpd() > 0; });
        co_await resumed;
    }
    // The speed is above zero here, which the division needs. It is read once: at speed 2 the wait
    // is 0.25 s, and a later speed change does not alter it.
    co_await platform::waitSeconds(FADE_DELAY / GameMain::gameSpd());
    while (brightness < FADEOUT_VALUE) {
        showBrightness(brightness + static_cast<float>(GameMain::tick()) / FADE_TIME);
        co_await platform::nextFrame();
    }
    showBrightness(FADEOUT_VALUE);
}

}  // namespace game
