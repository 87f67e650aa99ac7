// The UI scene's root: scene registration and the start of the screen manager.
#include "shell/ui/UIMain.h"

#include "core/foundation/Log.h"
#include "core/foundation/Scene.h"
#include "platform/AssetCatalog.h"
#include "platform/SpriteAtlas.h"
#include "platform/ui/Find.h"
#include "platform/ui/Layout.h"
#include "shell/assets/PrefabManager.h"
#include "shell/start/GameView.h"
#include "shell/ui/LoadingManager.h"
#include "shell/ui/UIManager.h"

namespace game {

void UIMain::registerScene() {
    platform::Scenes::registerScene("UI", [](platform::GameObject& root) { build(root); });
}

UIMain* UIMain::build(platform::GameObject& obj) {
    auto* main = obj.addComponent<UIMain>();
    auto layout = platform::ui::Layout::instantiate(kLayoutKey, &obj);
    if (!layout) {
        Log::e("[UIMain] UI canvas layout not loaded", kLayoutKey);
        return main;
    }
    main->canvas = layout.get();
    main->uiCanvasScaler = layout->getComponent<platform::ui::CanvasScaler>();
    main->rectBelow = platform::ui::getRect(*layout, "below");
    // Without the cover titleLoadingObj stays null, and start then registers no COMMON loading.
    if (auto cover = platform::ui::findElement(*layout, "TitleLoading"))
        main->titleLoadingObj = cover.get();
    else
        Log::w("[UIMain] no element TitleLoading");
    main->uiImages = loadUiImages();
    return main;
}

std::vector<std::shared_ptr<platform::Sprite>> UIMain::loadUiImages() {
    auto handle = platform::AssetCatalog::loadAsset(platform::AssetKind::SpriteAtlas, kUiImagesKey);
    // The load is waited for here, so uiImages is filled by the time build returns and start can
    // use it at once.
    const auto& asset = handle->waitForCompletion();
    auto atlas = asset ? platform::SpriteAtlas::fromAsset(*asset) : nullptr;
    if (!atlas) {
        Log::w("[UIMain] no UI sprites", kUiImagesKey);
        return {};
    }
    return atlas->getSprites();
}

void UIMain::start() {
    // Opened without the start-up sequence: start over from the first scene.
    if (!Scene::isInit) {
        Scene::checkInit();
        // Returning here leaves the screen manager without a host or canvas, so nothing below may
        // rely on having run in this case.
        return;
    }
    if (titleLoadingObj) LoadingManager::addLoading(LoadingManager::LOADING_TYPE::COMMON, titleLoadingObj);
    // The scaler takes the match before the manager reads the canvas width from it.
    if (uiCanvasScaler) uiCanvasScaler->matchWidthOrHeight = static_cast<float>(GameView::casvasScalerValue);
    UIManager::init(this, canvas);
    PrefabManager::grayscaleMatetial = grayMaterial;
    if (rectBelow) {
        // Both insets must be positive. The rectangle is raised by lastSafeY and shortened by the
        // same amount, which leaves its top edge in place: if BELOW_HEIGHT were 200 and the inset
        // 30, it would sit at 30 with a height of 170.
        if (GameView::lastSafeX > 0 && GameView::lastSafeY > 0) {
            rectBelow->anchoredPosition = {0, GameView::lastSafeY};
            rectBelow->setSize({GameView::fixedCanvasWidth, GameView::BELOW_HEIGHT - GameView::lastSafeY});
        } else {
            rectBelow->setSize({GameView::fixedCanvasWidth, GameView::BELOW_HEIGHT});
        }
    }
    if (!uiImages.empty()) {
        // The loop dereferences spriteDict, so the atlas has to be initialised first.
        PrefabManager::initAtlas();
        // The first sprite of a name wins: one already in the dictionary is kept, and a later
        // duplicate within uiImages is skipped, as are null entries.
        for (auto& sprite : uiImages)
            if (sprite && !PrefabManager::spriteDict->count(sprite->name))
                PrefabManager::spriteDict->emplace(sprite->name, sprite);
    }
}

}  // namespace game
