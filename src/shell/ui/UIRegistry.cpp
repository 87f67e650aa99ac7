// The registry of screen classes.
#include "shell/ui/UIRegistry.h"

#include <map>
#include <set>

#include "core/foundation/Log.h"
#include "platform/Reset.h"

namespace game {
namespace {

// Function-local so that registrations from other files' initialisers find it made.
std::map<std::string, UIRegistry::Factory>& registered() {
    static std::map<std::string, UIRegistry::Factory> m;
    return m;
}
// Kept apart from the registrations, so that reset can empty this map and the lookup falls back to
// the factory registered under the same name.
std::map<std::string, UIRegistry::Factory>& substitutes() {
    static std::map<std::string, UIRegistry::Factory> m;
    return m;
}

std::set<std::string>& withdrawn() {
    static std::set<std::string> s;
    return s;
}

// A withdrawal beats a substitute, and a substitute beats a registration: a name both substituted
// and withdrawn gives null. The pointer refers into the map's own entry, so use it before that
// entry is replaced or cleared.
const UIRegistry::Factory* find(const std::string& className) {
    if (withdrawn().count(className)) return nullptr;
    if (auto it = substitutes().find(className); it != substitutes().end()) return &it->second;
    if (auto it = registered().find(className); it != registered().end()) return &it->second;
    return nullptr;
}

const bool kUIRegistryReset = platform::onReset([] { UIRegistry::reset(); });

}  // namespace

bool UIRegistry::add(const std::string& className, Factory make) {
    if (!make) return true;
    // emplace leaves an existing entry untouched, so the first factory stays in force.
    if (!registered().emplace(className, std::move(make)).second)
        Log::w("[UIRegistry] registered twice", className);
    return true;
}

void UIRegistry::substitute(const std::string& className, Factory make) {
    // An empty factory changes nothing; an earlier substitute for the name stays.
    if (make) substitutes()[className] = std::move(make);
}

void UIRegistry::withdraw(const std::string& className) { withdrawn().insert(className); }

bool UIRegistry::has(const std::string& className) {
    return find(className) != nullptr;
}

UI* UIRegistry::attach(const std::string& className, platform::GameObject& obj) {
    const Factory* make = find(className);
    return make ? (*make)(obj) : nullptr;
}

// The registrations stay, because the namespace-scope initialisers that made them do not run again
// within the process.
void UIRegistry::reset() {
    substitutes().clear();
    withdrawn().clear();
}

}  // namespace game
