// The content-battle root: its replay pools, the registered replay managers and their objects.
#include "battle/replay/ContentBattleMain.h"

#include <set>
#include <string>

#include "battle/replay/ContentBattleObjManager.h"
#include "core/foundation/Log.h"
#include "core/foundation/NameRegistry.h"
#include "platform/Reset.h"

namespace game {
namespace {

// Keeps one content-battle root at a time and passes each replay mode to the manager registered
// under its name. Contents put their managers into a shared registry through addManager. init then
// replaces an earlier root, has the unit pools made under its own object and gives each registered
// manager a child object. load and unload look the manager up again by type, so init must have run
// its attach before they are used.
constexpr const char* kContentBattleMainTag = "[ContentBattleMain]";

// Only the pointer is cleared here. A root destroyed after the reset is no longer the instance, so
// its release does nothing.
const bool kContentBattleMainReset = platform::onReset([] { ContentBattleMain::instance = nullptr; });

platform::GameObject* childOf(platform::GameObject& parent, const std::string& name) {
    auto child = parent.find(name);
    return child ? child.get() : parent.addChild(name).get();
}

// The registry is a local static, built on first use, so addManager can run from another source
// file's initialiser whatever the order of static initialisation.
NameRegistry<ContentBattleMain::Manager>& registeredManagers() {
    static NameRegistry<ContentBattleMain::Manager> registry("replay manager");
    return registry;
}

// The names must match the entries of managerNames, or a registered manager would not be found by
// its type.
std::string_view managerName(ContentBattleMain::ContentBattleType type) {
    return type == ContentBattleMain::ContentBattleType::CREED ? "CREED" : "FORCE_FIGHT";
}

// The type's manager; none, logged, without its content's registration.
const ContentBattleMain::Manager* managerOf(ContentBattleMain::ContentBattleType type) {
    const ContentBattleMain::Manager* manager = registeredManagers().find(managerName(type));
    if (!manager) Log::e(kContentBattleMainTag, "replay manager not registered", managerName(type));
    return manager;
}

}  // namespace

const std::vector<std::string_view>& ContentBattleMain::managerNames() {
    static const std::vector<std::string_view> names = {"CREED", "FORCE_FIGHT"};
    return names;
}

bool ContentBattleMain::addManager(std::string_view name, Manager manager) {
    return registeredManagers().add(name, std::move(manager));
}

std::vector<std::string> ContentBattleMain::checkManagers() {
    registeredManagers().warnUnregistered(managerNames(), kContentBattleMainTag);
    return registeredManagers().check(managerNames());
}

ContentBattleMain::~ContentBattleMain() {
    release();
}

void ContentBattleMain::onDestroy() {
    release();
}

void ContentBattleMain::release() {
    // The pools are shared by all roots, so a root that has already been replaced must not drop
    // those of its successor. The test also makes the second call, from the destructor after
    // onDestroy, do nothing.
    if (instance != this) return;
    instance = nullptr;
    // The pooled units are children of this object and go with it.
    ContentBattleObjManager::drop();
}

void ContentBattleMain::init() {
    platform::GameObject* go = gameObject();
    if (!go) {
        Log::e(kContentBattleMainTag, "init without a scene object");
        return;
    }
    if (instance && instance != this) {
        ContentBattleMain* previous = instance;
        if (platform::GameObject* old = previous->gameObject())
            old->destroy();
        else
            previous->release();
    }
    instance = this;
    ContentBattleObjManager::init(*go);

    for (std::string_view name : managerNames()) {
        const Manager* manager = registeredManagers().find(name);
        // A mode without a registration gets no object here; load and unload log it when it is
        // asked for.
        if (!manager) continue;
        platform::GameObject* obj = childOf(*go, manager->child);
        // attach runs before the object is hidden, so the manager is in place by the time its
        // object goes inactive.
        if (manager->attach) manager->attach(*this, *obj);
        obj->setActive(false);
    }
}

void ContentBattleMain::load(ContentBattleType type) {
    if (const Manager* manager = managerOf(type); manager && manager->load) manager->load(*this);
}

void ContentBattleMain::unload(ContentBattleType type) {
    if (const Manager* manager = managerOf(type); manager && manager->unload) manager->unload(*this);
}

}  // namespace game
