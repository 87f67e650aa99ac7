// The small developer test components.
#include "battle/devtools/TestComponents.h"

#include <string>

#include "battle/CameraManager.h"
#include "core/foundation/Log.h"
#include "platform/LogSink.h"
#include "shell/assets/ResourceManager.h"
#include "shell/game/GameMain.h"

namespace game {
namespace {

// Implements small probes driven by the engine's callbacks: start finds or adds what a component
// works on, update refreshes its readings or moves its markers, and results end in public fields
// or the message log. The components share no state with one another. The camera sizer and the
// bone checker log a warning and stay idle when their object lacks the camera or unit they need.
std::string vecText(const platform::Vec3& v) {
    return "(" + doubleText(v.x) + ", " + doubleText(v.y) + ", " + doubleText(v.z) + ")";
}

const char* bonePartName(UnitSpineControl::BONE_PART part) {
    using B = UnitSpineControl::BONE_PART;
    // Has no default case, so a compiler that checks enum switches can point out a part that was
    // added but not named here.
    switch (part) {
        case B::ROOT:
            return "ROOT";
        case B::CENTER:
            return "CENTER";
        case B::HEAD:
            return "HEAD";
        case B::BODY:
            return "BODY";
        case B::ARM_LEFT:
            return "ARM_LEFT";
        case B::ARM_LEFT_HAND:
            return "ARM_LEFT_HAND";
        case B::ARM_RIGHT:
            return "ARM_RIGHT";
        case B::ARM_RIGHT_HAND:
            return "ARM_RIGHT_HAND";
        case B::WEAPON:
            return "WEAPON";
        case B::FIRE:
            return "FIRE";
    }
    // Reached for a value outside the listed parts; the marker's name then ends after the dash.
    return "";
}

}  // namespace

// ---- TestAtlasChecker

void TestAtlasChecker::start() {
    sprRenderer = gameObject()->addComponent<platform::SpriteRenderer>();
    sprList = ResourceManager::getAllSpriteFromAtlas("demon_atlas");
    startRoutine(showAllSpr());
}

platform::Routine TestAtlasChecker::showAllSpr() {
    // The coroutine keeps its own copy, so a change to sprList while it waits does not disturb the
    // loop.
    const auto list = sprList;
    for (const auto& spr : list) {
        if (sprRenderer) sprRenderer->sprite = spr;
        // Twelve sprites take 12 x 0.5 = 6 s. Nothing clears the renderer afterwards, so the last
        // sprite stays on show.
        co_await platform::waitSeconds(kShowSeconds);
    }
}

// ---- TestCameraSizer

void TestCameraSizer::start() {
    auto* holder = gameObject()->getComponent<platform::CameraComponent>();
    if (!holder) {
        Log::w("[TestCameraSizer]", gameObject()->name(), "has no camera");
        return;
    }
    main_cam = &holder->camera;
    main_cam->orthographicSize = 5;  // the camera is orthographic
    // The fields are read once, here; changing them later does not move the viewport.
    main_cam->viewport = {pos_x, pos_y, width, height};
}

// ---- TestEffectObjectManager

void TestEffectObjectManager::update(double) {
    if (platform::Input::getMouseButtonDown(1)) start_pos = GameMain::getWorldPosFromMouse();
    if (platform::Input::getMouseButtonUp(1)) end_pos = GameMain::getWorldPosFromMouse();
}

// ---- TestPosGetter

void TestPosGetter::update(double) {
    const platform::Camera* cam = CameraManager::main_cam;
    // Set before the camera check, so worldPos stays current without a camera while the other
    // readings keep their last values.
    worldPos = gameObject()->worldPosition();
    if (!cam) return;
    ViewportPos = cam->worldToViewport(worldPos);
    const platform::ScreenPoint screen = cam->worldToScreen(worldPos);
    // z carries the world position's z unchanged; it does not come from the conversion.
    screenPos = {screen.x, screen.y, worldPos.z};
    // Converts the screen point back, so camPos can be compared with worldPos.
    camPos = cam->screenToWorld(screen);
    auto logConverted = [this](const platform::Vec3& result) {
        platform::writeLog(platform::LogKind::Message, vecText(base_pos) + " -> " + vecText(result));
    };
    using platform::Input;
    // The key checks are independent, so two keys pressed in the same frame log a line each.
    if (Input::getKeyDown("1")) logConverted(cam->viewportToScreen(base_pos));
    if (Input::getKeyDown("2")) logConverted(cam->viewportToWorld(base_pos));
    if (Input::getKeyDown("3")) {
        const platform::ScreenPoint p = cam->worldToScreen(base_pos);
        logConverted({p.x, p.y, base_pos.z});
    }
    if (Input::getKeyDown("4")) logConverted(cam->worldToViewport(base_pos));
    if (Input::getKeyDown("5")) {
        const platform::ScreenPoint p = cam->screenToViewport({base_pos.x, base_pos.y});
        logConverted({p.x, p.y, base_pos.z});
    }
    if (Input::getKeyDown("0"))
        platform::writeLog(platform::LogKind::Message, "camera aspect: " + doubleText(cam->aspect()));
}

// ---- TestUnitBoneChecker

void TestUnitBoneChecker::start() {
    usc = gameObject()->getComponent<UnitSpineControl>();
    if (!usc) {
        Log::w("[TestUnitBoneChecker]", gameObject()->name(), "has no battle unit");
        return;
    }
    for (const auto& [part, bone] : usc->boneDict) {
        platform::writeLog(platform::LogKind::Message,
                           gameObject()->name() + " :: bone follower for [" + bone + "] has added");
        platform::GameObject* marker =
            GameMain::instance ? GameMain::instance->spawnInstantObject("bone_follower") : nullptr;
        // Keeps a marker made here alive through the setup below; the raw pointer alone would not.
        std::shared_ptr<platform::GameObject> own;
        if (!marker) {
            own = platform::GameObject::create("bone_follower");
            marker = own.get();
        }
        marker->setParent(gameObject(), false);
        boneDict[part] = marker;
        marker->setActive(true);
        marker->setName(gameObject()->name() + " - " + bonePartName(part));
        boneList.push_back(marker);
        // The dictionary and the list hold raw pointers; this weak reference is what lets
        // onDestroy tell whether a marker still exists.
        alive_.push_back(marker->weak_from_this());
    }
}

void TestUnitBoneChecker::update(double) {
    if (!usc) return;
    for (const auto& [part, marker] : boneDict)
        if (marker) marker->setWorldPosition(usc->getBonePos(part));
}

void TestUnitBoneChecker::onDestroy() {
    // A marker may already be gone, and lock then gives null and it is skipped.
    for (auto& weak : alive_)
        if (auto marker = weak.lock()) marker->destroy();
    alive_.clear();
    boneList.clear();
    boneDict.clear();
}

}  // namespace game
