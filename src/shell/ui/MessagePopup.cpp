// The message popups' shared body.
#include "shell/ui/MessagePopup.h"

#include "shell/assets/SoundControl.h"
#include "shell/ui/UIManager.h"

namespace game {

void MessagePopup::init() {
    // Later calls return here, so the click handlers are not added a second time. The parts are
    // bound before initLocale, which sets texts on them.
    if (onInit) return;
    bindParts(gameObject());
    onInit = true;
    initLocale();
}

void MessagePopup::onDestroy() {
    yes_.release();
    no_.release();
}

// The callback and its parameter arrive as copies of the popup's members, so a callback that opens
// the popup again may replace those members while it runs. Unloading comes last, after the
// callback and either sound.
void MessagePopup::answer(UICallback callback, UICallbackParam param, SoundAt at, int soundKind) {
    if (at == SoundAt::beforeCallback) SoundControl::playEffectBtn(soundKind);
    runPopupCallback(std::move(callback), std::move(param));
    if (at == SoundAt::afterCallback) SoundControl::playEffectBtn(soundKind);
    UIManager::unload(this, false);
}

bool QuestionPopup::onBack() {
    onClickNo();
    return true;
}

void QuestionPopup::onClickYes() { answer(yesCb, yesParam, soundAt_, 1); }

void QuestionPopup::onClickNo() { answer(noCb, noParam, soundAt_, 1); }

void QuestionPopup::keepCallbacks(const UIParam& param) {
    yesCb = paramOr<UICallback>(param, "yes_cb", nullptr);
    yesParam = paramOr<UICallbackParam>(param, "yes_param", nullptr);
    noCb = paramOr<UICallback>(param, "no_cb", nullptr);
    noParam = paramOr<UICallbackParam>(param, "no_param", nullptr);
}

}  // namespace game
