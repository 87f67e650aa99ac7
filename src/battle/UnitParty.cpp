// The party operations the battle units call.
#include "battle/UnitParty.h"

#include "battle/units/UnitObject.h"
#include "core/foundation/Log.h"
#include "platform/Engine.h"

namespace game {

UnitObject* UnitParty::getRandomAliveTarget() const {
    std::vector<UnitObject*> alive;
    for (UnitObject* u : unitList)
        if (u && !u->is_dead) alive.push_back(u);
    if (alive.empty()) return nullptr;
    return alive[static_cast<size_t>(platform::Random::range(0, static_cast<int>(alive.size())))];
}

void UnitParty::spreadStageCoin(UnitObject*) {
    // completed by the party
    Log::w("[UnitParty]", "story flask payout not built yet");
}

}  // namespace game
