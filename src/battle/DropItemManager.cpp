// The drop pool's life cycle.
#include "battle/DropItemManager.h"

#include "platform/Reset.h"

namespace game {
namespace {
const bool kReset = platform::onReset([] { DropItemManager::is_init = false; });
}  // namespace

void DropItemManager::init() {
    is_init = true;
}

void DropItemManager::update() {}

void DropItemManager::reset() {}

}  // namespace game
