// The range tester and its bars.
#include "battle/devtools/TestRangeDrawer.h"

#include "battle/MapManager.h"
#include "core/config/Setting.h"
#include "core/foundation/Log.h"
#include "platform/Reset.h"
#include "shell/game/GameMain.h"

namespace game {
namespace {

// Keeps a pool of range bars and runs those in use. The refill action has spawnBar build an object
// with two sprite children and wraps it in a RangeDrawer, which finds the sprites by name and
// hides the object. play sizes and shows a bar; the tester's update ends it when its game time is
// over and gives it back. The pool is static, so it belongs to no single tester, and a platform
// reset drops it.
const bool kTestRangeDrawerReset = platform::onReset([] { TestRangeDrawer::rvPool.reset(); });

platform::SpriteRenderer* barSprite(platform::GameObject* go, const char* name) {
    auto child = go ? go->find(name) : nullptr;
    auto* spr = child ? child->getComponent<platform::SpriteRenderer>() : nullptr;
    if (go && !spr) Log::w("[RangeDrawer]", go->name(), "has no sprite", name);
    return spr;
}

void setSize(platform::SpriteRenderer* spr, float width, float height) {
    if (!spr) return;
    spr->drawMode = platform::SpriteRenderer::DrawMode::Tiled;
    spr->size = {width, height};
}

}  // namespace

// ---- RangeDrawer

RangeDrawer::RangeDrawer(platform::GameObject* go) : go(go) {
    if (!go) return;
    // go is a raw pointer, so alive() asks this weak reference before go is used.
    obj_ = go->weak_from_this();
    pivot_spr = barSprite(go, "pivot");
    center_spr = barSprite(go, "center");
    go->setActive(false);
}

void RangeDrawer::play(const platform::Vec3& pos, float range, int dir, float duration) {
    if (!alive()) return;
    // Started at game time 12.5 for 2 s, the bar ends on the first update later than 14.5; at
    // exactly 14.5 it still shows.
    end_at = static_cast<float>(GameMain::game_time) + duration;
    const double y = MapManager::instance ? MapManager::instance->getMiddlePosY() : pos.y;
    go->setWorldPosition({pos.x, y, pos.z});
    if (dir != 0) {
        // With dir -1 and range 3 the width is -3.
        setSize(pivot_spr, static_cast<float>(dir) * range, y_size);
        // Bars are reused, so the sprite of the other mode must shrink to nothing or an earlier
        // play would still show.
        setSize(center_spr, 0, 0);
    } else {
        setSize(center_spr, range, y_size);
        setSize(pivot_spr, 0, 0);
    }
    is_active = true;
    go->setActive(true);
}

void RangeDrawer::update() {
    if (is_active && end_at < GameMain::game_time) end();
}

void RangeDrawer::end() {
    // Cleared even when the object is gone, so the tester still returns the bar to the pool.
    is_active = false;
    if (alive()) go->setActive(false);
}

// ---- TestRangeDrawer

void TestRangeDrawer::start() {
    if (Setting::isLive) {
        enabled = false;
        return;
    }
    rvPool = std::make_unique<Pool>("rv_pool", kRefillCount);
    rvPool->setRefillAction(
        [host = gameObject()->weak_from_this()] {
            // The pool is static and may outlast this tester, so the host is held weakly; spawnBar
            // accepts null.
            auto holder = host.lock();
            if (auto* go = spawnBar(holder.get())) rvPool->addEntryToPool(std::make_shared<RangeDrawer>(go));
        },
        [](std::shared_ptr<RangeDrawer> drawer) {
            if (drawer && drawer->alive()) drawer->go->destroy();
        });
}

platform::GameObject* TestRangeDrawer::spawnBar(platform::GameObject* holder) {
    // A stage object on the instant layer; outside the game scene the tester's own object holds it.
    platform::GameObject* go = nullptr;
    if (GameMain::instance)
        go = GameMain::instance->spawnInstantObject("stage_range_viewer");
    else if (holder)
        go = holder->addChild("stage_range_viewer").get();
    if (!go) return nullptr;
    // The names must match those the RangeDrawer constructor looks up.
    for (const char* part : {"pivot", "center"}) {
        auto child = go->addChild(part);
        child->layer = go->layer;
        child->addComponent<platform::SpriteRenderer>();
    }
    return go;
}

void TestRangeDrawer::update(double) {
    if (!rvPool) return;
    // Walks a copy, and returns are only reserved inside the loop, so giving bars back cannot
    // disturb the walk.
    const auto inUse = rvPool->usingList;
    for (const auto& drawer : inUse) {
        drawer->update();
        if (!drawer->is_active) rvPool->reserveReturnToPool(drawer);
    }
    rvPool->returnReserved();
}

void TestRangeDrawer::draw(const platform::Vec3&, float, int) {}

}  // namespace game
