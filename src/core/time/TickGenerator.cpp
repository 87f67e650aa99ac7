// The one-second tick routine and its listener list.
#include "core/time/TickGenerator.h"

#include <algorithm>

#include "platform/Reset.h"

namespace game {
namespace {
const bool kTickGeneratorReset = platform::onReset([] { TickGenerator::reset(); });
}  // namespace

void TickGenerator::init(platform::RoutineHost& mb) {
    if (!instance) instance = std::make_unique<TickGenerator>();
    if (instance->routine_ && instance->routine_->alive) return;
    instance->routine_ = mb.startRoutine(tickRoutine());
}

platform::Routine TickGenerator::tickRoutine() {
    while (true) {
        co_await platform::waitSeconds(1);
        if (instance) instance->tick();
    }
}

void TickGenerator::tick() {
    // Listeners added during the tick wait for the next one; those removed during it still get their turn.
    auto calls = std::move(pass_);
    calls.assign(updater.begin(), updater.end());
    for (auto& l : calls)
        if (l.call && *l.call) (*l.call)();
    calls.clear();
    pass_ = std::move(calls);
}

void TickGenerator::register_(const void* receiver, Call call) {
    // A listener registered before init waits for the tick to start.
    if (!instance) instance = std::make_unique<TickGenerator>();
    instance->updater.push_back({receiver, std::make_shared<const Call>(std::move(call))});
}

void TickGenerator::unregister(const void* receiver) {
    if (!instance) return;
    auto& list = instance->updater;
    auto it = std::find_if(list.rbegin(), list.rend(), [&](const Listener& l) { return l.receiver == receiver; });
    if (it != list.rend()) list.erase(std::next(it).base());
}

void TickGenerator::reset() {
    if (instance && instance->routine_) instance->routine_->stop();
    instance.reset();
}

}  // namespace game
