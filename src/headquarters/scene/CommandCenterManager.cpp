// The headquarters scene root: builds its rooms, keeps the one live instance and shows one room at a time.
#include "headquarters/scene/CommandCenterManager.h"

#include "core/foundation/Log.h"
#include "headquarters/scene/LabManager.h"
#include "headquarters/scene/MineManager.h"
#include "platform/Effects.h"
#include "platform/Reset.h"
#include "platform/SpriteRenderer.h"
#include "recruit/RebirthUI.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

// Assembles the headquarters scene and switches between its three rooms. create builds the object
// tree with all rooms inactive, takes over the single instance and runs init, which finds the
// rooms by name, resolves the render layer and gives the camera its texture. The load methods then
// show one room and unload the other two. The static instance and layer are shared with other code
// and return to their defaults on a platform reset.
const bool kCommandCenterManagerReset = platform::onReset([] {
    CommandCenterManager::instance = nullptr;
    CommandCenterManager::layer = 0;
});

}  // namespace

// The child names are a contract: init here and the rooms' own init methods look the objects up by
// these strings, so a renamed child is not found. The manager is added last, when the rooms and
// the camera it searches for already exist.
CommandCenterManager* CommandCenterManager::create(platform::GameObject& parent) {
    auto root = parent.addChild("CommandCenter");
    auto mine = root->addChild("Mine");
    mine->addChild("Miners");
    mine->addComponent<MineManager>();
    mine->setActive(false);
    auto lab = root->addChild("Lab");
    lab->addChild("EquipmentBack")->addChild("Sword");
    lab->addChild("Engineers");
    lab->addComponent<LabManager>();
    lab->setActive(false);
    auto work = root->addChild("Workroom");
    work->addChild("LeftArm")->addComponent<platform::SpriteRenderer>();
    work->addChild("RightArm")->addComponent<platform::SpriteRenderer>();
    auto fx = work->addChild("fx_ui_workroom");
    fx->addChild("robot_arm_l")->addComponent<platform::ParticleSystem>();
    fx->addChild("robot_arm_r")->addComponent<platform::ParticleSystem>();
    work->addChild("Engineers");
    work->addComponent<WorkRoomManager>();
    work->setActive(false);
    root->addChild("CommandCenterCamera")->addComponent<platform::CameraComponent>();
    auto* manager = root->addComponent<CommandCenterManager>();
    manager->takeInstance();
    manager->init();
    return manager;
}

CommandCenterManager::~CommandCenterManager() {
    // The comparison matters when a newer root has already taken over: an older one that goes away
    // later must not clear the newer pointer.
    if (instance == this) instance = nullptr;
}

void CommandCenterManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

void CommandCenterManager::takeInstance() {
    if (instance && instance != this) {
        CommandCenterManager* older = instance;
        // Cleared before the older root is destroyed, so nothing that runs during its teardown can
        // reach it through instance.
        instance = nullptr;
        if (auto* go = older->gameObject(); go && !go->isDestroyed()) go->destroy();
    }
    instance = this;
}

void CommandCenterManager::init() {
    auto* go = gameObject();
    if (!go) return;
    // The second argument is never read; its null pointer type only tells the lambda which
    // component T to fetch. A missing child gives nullptr, and later uses check for that.
    auto room = [go]<class T>(const char* name, T*) -> T* {
        auto obj = go->find(name);
        return obj ? obj->getComponent<T>() : nullptr;
    };
    mineManager = room("Mine", static_cast<MineManager*>(nullptr));
    labManager = room("Lab", static_cast<LabManager*>(nullptr));
    workRoomManager = room("Workroom", static_cast<WorkRoomManager*>(nullptr));
    layer = platform::RenderLayers::nameToLayer("command_center");
    // An unknown layer name comes back negative; 0 is used instead so that figures never receive a
    // negative layer.
    if (layer < 0) {
        Log::w("CommandCenterManager", "no render layer command_center");
        layer = 0;
    }
    auto* cam = room("CommandCenterCamera", static_cast<platform::CameraComponent*>(nullptr));
    commandCenterCam = cam ? &cam->camera : nullptr;
    // Only the mine is started here, while still hidden, because its init subscribes to the income
    // tick. The lab and the workroom build themselves on their first load, by which time layer is
    // resolved.
    if (mineManager) mineManager->init();
    if (commandCenterCam) {
        // Running init again replaces the texture, so the earlier one is released first. The width
        // is the canvas width cut to a whole number plus 100: 1080.9 gives 1180.
        if (commandCenterCam->targetTexture) commandCenterCam->targetTexture->release();
        commandCenterCam->targetTexture = std::make_shared<platform::RenderTexture>(
            static_cast<int>(UIManager::canvasWidth()) + 100, TEXTURE_HEIGHT, TEXTURE_DEPTH);
    }
}

// Unloading a room that is not shown does no harm, so none of the load methods tracks which room
// was open before.
void CommandCenterManager::loadMine() {
    if (mineManager) mineManager->load();
    if (labManager) labManager->unload();
    if (workRoomManager) workRoomManager->unload();
}

void CommandCenterManager::loadLab() {
    if (mineManager) mineManager->unload();
    if (labManager) labManager->load();
    if (workRoomManager) workRoomManager->unload();
}

void CommandCenterManager::loadWorkRoom() {
    if (mineManager) mineManager->unload();
    if (labManager) labManager->unload();
    if (workRoomManager) workRoomManager->load();
}

// Hides all rooms but leaves the mine subscribed, so gold keeps coming in while nothing is shown.
void CommandCenterManager::unload() {
    if (mineManager) mineManager->unload();
    if (labManager) labManager->unload();
    if (workRoomManager) workRoomManager->unload();
}

namespace {
// The mine scene, when shown, starts over after a rebirth.
const bool kCommandCenterManagerRebirth = RebirthUI::rebirthMineScene.provide([] {
    // Does nothing when no headquarters scene exists. The mine clears its state even while hidden,
    // but restarts its routines only if it is shown.
    if (auto* cc = CommandCenterManager::instance; cc && cc->mineManager) cc->mineManager->rebirth();
});
}  // namespace

}  // namespace game
