// The communication spinner.
#include "shell/ui/CommLoading.h"

#include "core/foundation/Log.h"
#include "platform/AssetCatalog.h"
#include "platform/Skeleton.h"
#include "platform/ui/Find.h"

namespace game {
namespace {

// A unit skeleton by asset name, read from the catalog's "sd" folder; null, logged, when missing.
platform::SkeletonDataPtr unitSkeleton(const std::string& name) {
    // Shows an overlay with a picture that appears at once or after a delay. The first start
    // dresses the character with a looping animation, and later starts reuse it. Starting and
    // ending share the handle of the delayed show and cancel it before they touch the picture, so
    // an old timer cannot bring the picture back after the end.
    auto handle = platform::AssetCatalog::loadAsset(platform::AssetKind::SkeletonData, "sd/" + name + ".json");
    const auto& asset = handle->waitForCompletion();
    if (!asset) {
        Log::e("[CommLoading] no skeleton", name);
        return nullptr;
    }
    return platform::SkeletonData::fromAsset(*asset);
}

}  // namespace

void CommLoading::initUI() {
    if (onInit) return;
    // Set before the lookups, so a missing element is logged once and not searched for again.
    onInit = true;
    loadingObj = platform::ui::findElement(gameObject(), "UI-Loading").get();
    character = platform::ui::findElement(gameObject(), "UI-Loading/BG/Char").get();
    if (!loadingObj) Log::w("[CommLoading] no element UI-Loading");
    if (!character) Log::w("[CommLoading] no element UI-Loading/BG/Char");
}

void CommLoading::dressCharacter() {
    // Set even when no character is found, so initUI has to run before the first startLoading;
    // otherwise the character would stay undressed.
    isSetting = true;
    if (!character) return;
    auto* sd = character->getComponent<platform::SkeletonAnimation>();
    if (!sd) sd = character->addComponent<platform::SkeletonAnimation>();
    sd->skeletonDataAsset = unitSkeleton(CHARACTER + "_SkeletonData");
    sd->initialSkinName = "default";
    sd->scaleX = sd->scaleY = 2.5f;
    // The animation state is used only once initialize has succeeded; the character object is
    // activated in either case.
    if (sd->initialize()) sd->animationState()->setAnimation(0, "attack", true);
    character->setActive(true);
}

void CommLoading::startLoading(bool isDelay) {
    if (!isSetting) dressCharacter();
    gameObject()->setActive(true);
    // A new start drops the timer of the last one: two delayed starts 0.6 seconds apart show the
    // picture at 1.6 seconds, not at 1.
    cancelPendingShow();
    if (!loadingObj) return;
    if (!isDelay) {
        loadingObj->setActive(true);
        return;
    }
    // A delayed start also hides a picture that an earlier start had already shown.
    loadingObj->setActive(false);
    pendingShow_ = startRoutine(showAfterDelay());
}

void CommLoading::endLoading() {
    cancelPendingShow();
    if (loadingObj) loadingObj->setActive(false);
    gameObject()->setActive(false);
}

void CommLoading::cancelPendingShow() {
    if (pendingShow_) pendingShow_->stop();
    pendingShow_.reset();
}

platform::Routine CommLoading::showAfterDelay() {
    co_await platform::waitSeconds(DELAY_SECONDS);
    if (loadingObj) loadingObj->setActive(true);
    pendingShow_.reset();
}

}  // namespace game
