// The gold box cycle.
#include "player/GoldboxManager.h"

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/time/TimeControl.h"
#include "core/util/ZUtil.h"
#include "platform/Engine.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "shell/data/DataManager.h"

namespace game {
namespace {

// Runs a loop of two countdowns: the wait ends in setBoxOn, which opens the 23-second window, and
// the window ends in setBoxOff or, through receivePrize, in setBoxOpen; both of these go back to
// startWait. All state is static, so there is one box cycle per process. The countdowns exist only
// between init and reset; outside that span the null checks let the box state change without a
// timer. reset is hooked to the platform's reset here.
const bool kGoldboxManagerReset = platform::onReset([] { GoldboxManager::reset(); });

}  // namespace

// Uses boxOnTimer unchecked, so each caller makes sure that it exists first.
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
    // With 6 seconds left this is 17 / 23, about 0.74; the casts keep the division from truncating
    // to 0.
    return static_cast<float>(OFF_TERM - left) / static_cast<float>(OFF_TERM);
}

GoldboxManager::Prize GoldboxManager::receivePrize(int cash, int gold_multiply) {
    // Comes before the amounts are looked at, so a prize of nothing still closes the box and
    // starts the next wait.
    setBoxOpen();
    ++prizesReceived;
    Prize prize;
    // Cash goes before gold: (11, 3) returns cash 11 with no gold and uses up one ad box, while
    // (10, 3) leaves goldBoxLeft alone.
    if (cash >= 1) {
        prize.cash = cash;
        Updater::runCallback(Updater::CallbackKey::resource_change_cash);
        if (cash > 10) --PlayerDataSet::goldBoxLeft;
        return prize;
    }
    if (gold_multiply < 1) return prize;
    const auto player = PlayerDataSet::player;
    if (!player) {
        Log::w("GoldboxManager", "gold prize without a current player, not added");
        return prize;
    }
    prize.gold = ZUtil::snapshotWorkforce() * BigDouble(static_cast<double>(gold_multiply));
    player->set_gold(player->gold() + prize.gold);
    // Kept at once: a crash before the next report must not lose the prize.
    DataManager::Save();
    Updater::runCallback(Updater::CallbackKey::resource_change_gold);
    return prize;
}

void GoldboxManager::reset() {
    isOn = false;
    delete boxOnTimer;
    delete boxOffTimer;
    // init refuses to run while boxOnTimer is set, so clearing the pointer is what lets it run
    // again.
    boxOnTimer = nullptr;
    boxOffTimer = nullptr;
    nextBoxEndTime = 0;
    boxesShown = 0;
    prizesReceived = 0;
}

}  // namespace game
