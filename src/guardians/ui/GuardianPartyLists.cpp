// The registry of the contents' party lists.
#include "guardians/ui/GuardianPartyLists.h"

#include "core/foundation/Log.h"
#include "core/foundation/NameRegistry.h"
#include "shell/start/SceneSteps.h"

namespace game {
namespace {

// Holds the functions that contents add under a list name, finds them by name and checks them
// against a fixed table in a scene step. The registry is a function-local static, so it is built
// on first use and is ready for initialisers in other files, whatever order they run in.
NameRegistry<GuardianPartyLists::Fn>& registeredPartyLists() {
    static NameRegistry<GuardianPartyLists::Fn> registry("party list");
    return registry;
}

constexpr std::string_view kGuardianPartyListsNames[] = {
    "team",         "dungeon_party",           "pyramid_party", "pvp_party",  "dmon_party",
    "creed_party",  "invention_dungeon_party", "dispatch_deck", "raid_party", "guildboss_party",
};

}  // namespace

bool GuardianPartyLists::add(std::string_view name, Fn fn) {
    return registeredPartyLists().add(name, std::move(fn));
}

const GuardianPartyLists::Fn* GuardianPartyLists::find(std::string_view name) {
    return registeredPartyLists().find(name);
}

std::span<const std::string_view> GuardianPartyLists::names() {
    return kGuardianPartyListsNames;
}

std::vector<std::string> GuardianPartyLists::check() {
    registeredPartyLists().warnUnregistered(names(), "GuardianPartyLists");
    return registeredPartyLists().check(names());
}

}  // namespace game

namespace game {
namespace {
// This line hands over the step and does not check yet: initialisers of other files may still have
// lists to add.
const bool kGuardianPartyListsScene = SceneSteps::add("GuardianPartyLists.check", [] { GuardianPartyLists::check(); });
}  // namespace
}  // namespace game
