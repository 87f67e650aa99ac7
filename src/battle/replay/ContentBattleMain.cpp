// The content-battle root: its replay pools, its managers' objects and the screens of the treasure island.
#include "battle/replay/ContentBattleMain.h"

#include <set>
#include <string>

#include "battle/replay/ContentBattleObjManager.h"
#include "core/foundation/Log.h"
#include "guildwar/ForcefightBattleManager.h"
#include "hub/MainContinuations.h"
#include "hub/QuestLogic.h"
#include "island/CreedBattleManager.h"
#include "platform/Reset.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

constexpr const char* kContentBattleMainTag = "[ContentBattleMain]";

const bool kContentBattleMainReset = platform::onReset([] { ContentBattleMain::instance = nullptr; });

platform::GameObject* childOf(platform::GameObject& parent, const std::string& name) {
    auto child = parent.find(name);
    return child ? child.get() : parent.addChild(name).get();
}

}  // namespace

ContentBattleMain::~ContentBattleMain() {
    release();
}

void ContentBattleMain::onDestroy() {
    release();
}

void ContentBattleMain::release() {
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

    creedBattleObj = childOf(*go, "CreedBattle");
    creedBattle = creedBattleObj->getComponent<CreedBattleManager>();
    if (!creedBattle) creedBattle = creedBattleObj->addComponent<CreedBattleManager>();
    creedBattle->init();
    creedBattleObj->setActive(false);
    forcefightObj = childOf(*go, "ForcefightBattle");
    forcefight = forcefightObj->getComponent<ForcefightBattleManager>();
    if (!forcefight) forcefight = forcefightObj->addComponent<ForcefightBattleManager>();
    forcefight->init();
    forcefightObj->setActive(false);
}

void ContentBattleMain::load(ContentBattleType type) {
    switch (type) {
        case ContentBattleType::FORCE_FIGHT:
            if (forcefightObj) forcefightObj->setActive(true);
            return;
        case ContentBattleType::CREED:
            if (creedBattle) {
                creedBattle->build();
                creedBattle->buildWait();
            }
            UIManager::load(UI::Type::creed);
            UIManager::load(UI::Type::creed_main);
            return;
    }
}

void ContentBattleMain::unload(ContentBattleType type) {
    switch (type) {
        case ContentBattleType::FORCE_FIGHT:
            // A replay under way stops with its hidden manager.
            if (forcefight) forcefight->stopBattle();
            if (forcefightObj) forcefightObj->setActive(false);
            return;
        case ContentBattleType::CREED:
            if (creedBattle) creedBattle->releaseUnits();
            if (creedBattleObj) creedBattleObj->setActive(false);
            UIManager::unload(UI::Type::creed, true);
            UIManager::unload(UI::Type::creed_main, true);
            UIManager::load(UI::Type::main);
            QuestLogic::questRecvAvail(MainContinuations::worldMap());
            return;
    }
}

}  // namespace game
