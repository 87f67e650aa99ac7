// The drop pool's life cycle and the launch of a payout's icons.
#include "battle/DropItemManager.h"

#include "battle/MapManager.h"
#include "battle/StageUtil.h"
#include "battle/stage/DropItemObject.h"
#include "core/foundation/Log.h"
#include "platform/Reset.h"
#include "shell/assets/ResourceManager.h"
#include "shell/game/GameMain.h"

namespace game {
namespace {

// Launches a payout's flying icons from a shared pool and steps them until they finish. init()
// must come first, since it tells the pool how to make and destroy icons; until then setDropItem()
// logs and launches nothing. update() moves the icons in use and gives finished ones back, while
// reset() ends those in flight at once.
constexpr const char* kDropItemManagerTag = "[DropItemManager]";
const std::string kLayoutKey = "DropItemObject";

// Empties the three lists and removes the refill actions together, so a repeated init() starts
// from an empty pool.
void dropPool() {
    DropItemManager::dropObjPool.entryList.clear();
    DropItemManager::dropObjPool.usingList.clear();
    DropItemManager::dropObjPool.toEntryReserveList.clear();
    DropItemManager::dropObjPool.setRefillAction(nullptr, nullptr);
}

const bool kDropItemManagerReset = platform::onReset([] {
    DropItemManager::is_init = false;
    dropPool();
});

// A new icon under the instant layer on the stage render layer, hidden. Instantiated in place, not
// copied: a copy would lose the picture's image component.
std::shared_ptr<platform::GameObject> spawnIcon() {
    auto layout = ResourceManager::getStagePrefab(kLayoutKey);
    std::shared_ptr<platform::GameObject> go = layout ? layout->instantiate() : nullptr;
    // Without a layout a bare object takes its place, so the new icon still has an object to show,
    // hide and destroy.
    if (!go) go = platform::GameObject::create(kLayoutKey);
    if (GameMain* root = GameMain::instance) {
        root->attachToInstantTransform(go.get());
        go->layer = GameMain::stageLayer;
        // Sets the layer on direct children only; anything nested deeper keeps its own.
        for (auto& child : go->children()) child->layer = GameMain::stageLayer;
    }
    go->setActive(false);
    return go;
}

}  // namespace

void DropItemManager::init() {
    dropPool();
    dropObjPool.setRefillAction(
        [] { dropObjPool.addEntryToPool(std::make_shared<DropItemObject>(spawnIcon())); },
        [](std::shared_ptr<DropItemObject> icon) {
            if (icon && icon->go) icon->go->destroy();
        });
    is_init = true;
}

void DropItemManager::setDropItem(Reward::Type type, const platform::Vec3& start, int count,
                                  Action endCallback, bool is_bottom, float spread) {
    if (count <= 0) return;
    if (!DropItemObject::iconKey(type)) {
        Log::w(kDropItemManagerTag, "no drop icon for the reward type", Reward::typeName(type),
               "nothing launched");
        return;
    }
    if (!is_init) {
        Log::w(kDropItemManagerTag, "drops before init: nothing launched", Reward::typeName(type), count);
        return;
    }
    const MapManager* map = MapManager::instance;
    for (int i = 0; i < count; ++i) {
        auto icon = dropObjPool.pickObjectFromPool();
        // When the pool yields nothing, the rest of the payout is dropped, while icons already
        // launched fly on.
        if (!icon) return;
        // spread scales the landing width: 0.5 halves the range to either side of the start.
        const float half = spread * X_RANGE;
        const float dx = StageUtil::effectRange(-half, half);
        // The landing height, which also serves as z in both points below, so start and end share
        // one depth. Without a map the ground and the middle count as 0.
        float y = 0;
        if (is_bottom)
            y = map ? map->map_min_y() : 0.0f;
        else
            y = (map ? map->getMiddlePosY() : 0.0f) + StageUtil::effectRange(-Y_RANGE, Y_RANGE);
        // Each icon gets the callback, not the payout as a whole, so with a count of 5 it is
        // handed out five times.
        icon->setEndCallback(endCallback);
        icon->startFirstMove(type, {start.x, start.y, y}, {start.x + dx, y, y},
                             StageUtil::effectRange(MIN_CURVE_VALUE, MAX_CURVE_VALUE));
    }
}

void DropItemManager::update() {
    if (!is_init || dropObjPool.usingList.empty()) return;
    auto& inUse = dropObjPool.usingList;
    const size_t n = inUse.size();  // icons launched during the pass fly from the next frame
    // The second bound ends the walk if the list becomes shorter than n during an icon's update.
    for (size_t i = 0; i < n && i < inUse.size(); ++i) {
        DropItemObject* icon = inUse[i].get();
        if (icon) icon->update();
        // Finished icons are only reserved here and go back after the loop, so returning them does
        // not shift the indices being walked.
        if (!icon || !icon->is_active) dropObjPool.reserveReturnToPool(inUse[i]);
    }
    dropObjPool.returnReserved();
}

void DropItemManager::reset() {
    // End callbacks may launch icons again; those stay in flight.
    const auto ending = dropObjPool.usingList;
    for (const auto& icon : ending)
        if (icon) icon->setEnd();
    // Returning waits until the whole batch has ended, so a callback that launches new drops is
    // not handed an icon still waiting for its own end.
    for (const auto& icon : ending) dropObjPool.returnOneToPool(icon);
}

void DropItemManager::truncateDropObjPool() {
    dropObjPool.truncatePool();
}

}  // namespace game
