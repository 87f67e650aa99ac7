// The gold box cycle.
#include "player/GoldboxManager.h"

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/time/TimeControl.h"
#include "platform/Engine.h"
#include "platform/Reset.h"

namespace game {
namespace {

const bool kReset = platform::onReset([] { GoldboxManager::reset(); });

}  // namespace

void GoldboxManager::startWait() {
    boxOnTimer->setCount(static_cast<float>(platform::Random::range(ON_TERM_MIN, ON_TERM_MAX)));
}

void GoldboxManager::init() {
    if (boxOnTimer) {
        Log::w("GoldboxManager", "init again, ignored");
        return;
    }
    boxOnTimer = new RemainTimer();
    boxOffTimer = new RemainTimer();
    boxOnTimer->setCompleteCallback([] { setBoxOn(); });
    boxOffTimer->setCompleteCallback([] { setBoxOff(); });
    startWait();
}

void GoldboxManager::setBoxOn() {
    isOn = true;
    ++boxesShown;
    nextBoxEndTime = TimeControl::getAfterTime(static_cast<float>(OFF_TERM));
    if (boxOffTimer) boxOffTimer->setTime(nextBoxEndTime);
    Updater::runCallback(Updater::CallbackKey::goldbox_on);
}

void GoldboxManager::setBoxOff() {
    isOn = false;
    nextBoxEndTime = 0;
    if (boxOnTimer) startWait();
}

void GoldboxManager::setBoxOpen() {
    isOn = false;
    nextBoxEndTime = 0;
    if (boxOffTimer) boxOffTimer->tickOff();
    if (boxOnTimer) startWait();
}

float GoldboxManager::getBoxAnimNormalizedTime() {
    const int64_t left = TimeControl::getRemainTime(nextBoxEndTime);
    return static_cast<float>(OFF_TERM - left) / static_cast<float>(OFF_TERM);
}

void GoldboxManager::reset() {
    isOn = false;
    delete boxOnTimer;
    delete boxOffTimer;
    boxOnTimer = nullptr;
    boxOffTimer = nullptr;
    nextBoxEndTime = 0;
    boxesShown = 0;
}

}  // namespace game
