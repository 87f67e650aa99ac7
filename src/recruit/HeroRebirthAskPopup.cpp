// The rebirth confirmation popup.
#include "recruit/HeroRebirthAskPopup.h"

#include "core/util/ZUtil.h"
#include "platform/ui/Find.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::Text;

// Shows a question with two gains and runs a callback supplied by the caller when the player
// confirms. The caller packs everything into a parameter with makeParam, and build unpacks it by
// the same keys after init has found the layout parts once. Confirm and cancel both end in
// unloading the popup; only confirm runs the callback, and it does so before the unload.
const bool kHeroRebirthAskPopupRegistered = UIRegistry::add<HeroRebirthAskPopup>("HeroRebirthAskPopup");

void writeAskText(Text* text, const std::string& value) {
    if (!text) return;
    Locale::setFontByLocale(text);
    text->text = value;
}

std::string askPlusText(const BigDouble& value) { return "+" + ZUtil::getSimplifiedBigDouble(value, 0, 2); }

}  // namespace

// Keys and value types here must match the paramOr calls in build, which put a default in place of
// a missing entry.
UIParam HeroRebirthAskPopup::makeParam(const std::string& contentText, const BigDouble& dragonGem,
                                       const BigDouble& welfarePoint, UICallback confirmCb,
                                       UICallbackParam confirmParam) {
    auto p = newParam();
    (*p)["content_text"] = contentText;
    (*p)["dragon_gem"] = dragonGem;
    (*p)["welfare_point"] = welfarePoint;
    (*p)["confirm_cb"] = std::move(confirmCb);
    (*p)["confirm_param"] = std::move(confirmParam);
    return p;
}

void HeroRebirthAskPopup::init() {
    if (onInit_) return;
    auto* root = gameObject();
    content_ = requireElement<Text>(root, "PopUp/txt_content");
    gem_ = requireElement<Text>(root, "PopUp/txt_gem");
    welfare_ = requireElement<Text>(root, "PopUp/txt_welfare");
    ok_ = requireElement<Text>(root, "PopUp/btn_ok/Text");
    no_ = requireElement<Text>(root, "PopUp/btn_no/Text");
    okBtn_.bind(root, "PopUp/btn_ok", [this] { onClickConfirm(); });
    noBtn_.bind(root, "PopUp/btn_no", [this] { onClickCancel(); });
    dimBtn_.bind(root, "PopUp/dim", [this] { onClickCancel(); });
    onInit_ = true;
    initLocale();
}

void HeroRebirthAskPopup::initLocale() {
    writeAskText(ok_, Locale::get("DIALOGUE_OK"));
    writeAskText(no_, Locale::get("DIALOGUE_NO"));
}

// Only the two button labels are translated again; the question arrived as finished text and stays
// as it was.
void HeroRebirthAskPopup::reloadLocale() {
    if (onInit_) initLocale();
}

void HeroRebirthAskPopup::build(const UIParam& param) {
    init();
    writeAskText(content_, paramOr<std::string>(param, "content_text", ""));
    writeAskText(gem_, askPlusText(paramOr<BigDouble>(param, "dragon_gem", BigDouble::Zero)));
    writeAskText(welfare_, askPlusText(paramOr<BigDouble>(param, "welfare_point", BigDouble::Zero)));
    confirmCb = paramOr<UICallback>(param, "confirm_cb", nullptr);
    confirmParam = paramOr<UICallbackParam>(param, "confirm_param", nullptr);
}

void HeroRebirthAskPopup::onClickConfirm() {
    SoundControl::playEffectBtn(1);
    // The callback and its array run from local copies, so a callback that rebuilds this popup can
    // replace both members while it is still running.
    const UICallback cb = confirmCb;
    const UICallbackParam arr = confirmParam;
    if (cb) cb(arr.get());
    UIManager::unload(UI::Type::hero_rebirth_ask_popup, false);
}

void HeroRebirthAskPopup::onClickCancel() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(UI::Type::hero_rebirth_ask_popup, false);
}

// The bound handlers capture this, so they are let go before the popup goes away.
void HeroRebirthAskPopup::onDestroy() {
    okBtn_.release();
    noBtn_.release();
    dimBtn_.release();
}

}  // namespace game
