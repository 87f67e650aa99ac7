// The sleep-mode overlay's set-up, fading and camera switch.
#include "shell/ui/ScreenSaver.h"

#include "core/foundation/Log.h"
#include "platform/AssetCatalog.h"
#include "platform/Reset.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

// Runs the sleep-mode overlay. startSaver finds the parts and sets up the character on first use,
// shows the overlay and switches the game camera off; update then fades the caption group in and
// out until endSaver hides the overlay and switches the camera back on. The camera is reached
// through the static gameCamera function, which is cleared on a platform reset.
constexpr const char* kScreenSaverTag = "[ScreenSaver]";

const bool kScreenSaverReset = platform::onReset([] { ScreenSaver::reset(); });

// Skeleton data by name from the resources (the resource store's skeletons once it exists).
platform::SkeletonDataPtr skeletonData(const std::string& name) {
    // For the name "coin_SkeletonData" the path is "sd/coin_SkeletonData.json". The load is waited
    // for here, so the caller gets the finished data or null.
    auto handle =
        platform::AssetCatalog::loadAsset(platform::AssetKind::SkeletonData, "sd/" + name + ".json");
    const auto& asset = handle->waitForCompletion();
    return asset ? platform::SkeletonData::fromAsset(*asset) : nullptr;
}

// Does nothing both when no function is set and when the function gives no camera.
void setGameCamera(bool on) {
    if (!ScreenSaver::gameCamera) return;
    if (auto* camera = ScreenSaver::gameCamera()) camera->enabled = on;
}

// A missing object and a missing component are both logged and give null, so the overlay still
// runs without that part; users of the three pointers check them.
template <class T>
T* part(platform::GameObject* root, const char* path) {
    auto go = root->find(path);
    T* c = go ? go->getComponent<T>() : nullptr;
    if (!c) Log::w(kScreenSaverTag, "missing part", path);
    return c;
}

}  // namespace

void ScreenSaver::initUI() {
    auto* root = gameObject();
    if (!root) return;
    isInitUI_ = true;
    character = part<platform::SkeletonAnimation>(root, "UI-Loading/BG/Char");
    loadObject = part<platform::ui::CanvasGroup>(root, "load_object");
    loadingText = part<platform::ui::Text>(root, "load_object/text_loading");
    reloadLocale();
}

void ScreenSaver::reloadLocale() {
    if (loadingText) loadingText->text = Locale::getDefault("SLEEP_MODE_DESCRIPTION", kDefaultCaption);
}

void ScreenSaver::setUpCharacter() {
    isSetting = true;
    if (!character) return;
    const std::string name = kSkeletonName + "_SkeletonData";
    // The data and skin are set before initialize, which uses them, and the animation state is
    // asked for only afterwards.
    character->skeletonDataAsset = skeletonData(name);
    character->initialSkinName = "default";
    if (!character->initialize()) Log::e(kScreenSaverTag, "no skeleton data or skin", name);
    character->scaleX = character->scaleY = 2.5f;
    if (auto* state = character->animationState()) state->setAnimation(0, "attack", true);
    if (auto* go = character->gameObject()) go->setActive(true);
}

void ScreenSaver::startSaver() {
    // The parts come first because setUpCharacter needs the character pointer that initUI finds.
    if (!isInitUI_) initUI();
    if (!isSetting) setUpCharacter();
    // Alpha 0 together with mode 1 makes each showing begin with a fade in, wherever the last one
    // stopped.
    if (loadObject) loadObject->alpha = 0;
    isMode = 1;
    isStartFade = true;
    if (auto* go = gameObject()) go->setActive(true);
    setGameCamera(false);
}

void ScreenSaver::endSaver() {
    isStartFade = false;
    if (auto* go = gameObject()) go->setActive(false);
    setGameCamera(true);
}

void ScreenSaver::update(double dt) {
    if (!isStartFade || !loadObject) return;
    const float step = static_cast<float>(dt);
    if (isMode == 1) {
        // Alpha changes by the frame's seconds and is clamped at the turn. From 0.98 with a frame
        // of 0.05 it would reach 1.03, so it is set to 1 and the mode becomes 2; the next such
        // frame gives 0.95.
        loadObject->alpha += step;
        if (loadObject->alpha >= 1) {
            loadObject->alpha = 1;
            isMode = 2;
        }
    } else {
        loadObject->alpha -= step;
        if (loadObject->alpha <= 0) {
            loadObject->alpha = 0;
            isMode = 1;
        }
    }
}

void ScreenSaver::reset() {
    gameCamera = nullptr;
}

}  // namespace game
