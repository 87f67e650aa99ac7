// The one-button resource notice.
#include "shell/ui/ResourcePopup.h"

#include "shell/assets/ResourceManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::Image;
using platform::ui::Text;

// Fills and runs a notice with one button, a resource icon and an amount. makeParam packs the
// values into a dictionary and build reads them back under the same keys, so a key has to change
// in both places. The button and the back key both end in onClickYes, which runs the stored
// callback and then unloads the popup.
const bool kResourcePopupRegistered = UIRegistry::add<ResourcePopup>("ResourcePopup");

}  // namespace

UIParam ResourcePopup::makeParam(const std::string& text, RewardType type, const std::string& cost,
                                 UICallback yesCallback, UICallbackParam yesParameter) {
    auto p = newParam();
    (*p)["text"] = text;
    (*p)["type"] = type;
    (*p)["cost"] = cost;
    (*p)["yes_cb"] = std::move(yesCallback);
    (*p)["yes_param"] = std::move(yesParameter);
    return p;
}

void ResourcePopup::init() {
    // build calls this every time; the guard keeps the lookups and the button binding to a single
    // run.
    if (onInit) return;
    auto* root = gameObject();
    popupText = platform::ui::requireElement<Text>(root, "PopUp/Text");
    costText = platform::ui::requireElement<Text>(root, "PopUp/charge/content/text_amount");
    iconImg = platform::ui::requireElement<Image>(root, "PopUp/charge/content/icon");
    yesText = platform::ui::requireElement<Text>(root, "PopUp/btn/btn_yes/Text");
    yes_.bind(root, "PopUp/btn/btn_yes", [this] { onClickYes(); });
    yesBtn = yes_.button;
    onInit = true;
    reloadLocale();
}

void ResourcePopup::reloadLocale() {
    applyLocaleFont({popupText, costText, yesText});
    if (yesText) yesText->text = Locale::get("DIALOG_OK");
}

void ResourcePopup::build(const UIParam& param) {
    init();
    if (popupText) popupText->text = paramOr<std::string>(param, "text", "");
    if (costText) costText->text = paramOr<std::string>(param, "cost", "");
    // The sprite is assigned first because the native size is taken from it. A dictionary without
    // "type" asks for the sprite of RewardType::none.
    if (iconImg) {
        iconImg->sprite =
            ResourceManager::getResourceSprite(paramOr<RewardType>(param, "type", RewardType::none));
        iconImg->setNativeSize();
    }
    // Both are overwritten on every build, so a callback left from an earlier notice cannot run
    // for one that brings none.
    yesCb = paramOr<UICallback>(param, "yes_cb", nullptr);
    yesParam = paramOr<UICallbackParam>(param, "yes_param", nullptr);
    gameObject()->setActive(true);
}

bool ResourcePopup::onBack() {
    onClickYes();
    return true;
}

// The callback runs while the popup is still loaded, and the unload comes last because it gives
// this object up.
void ResourcePopup::onClickYes() {
    runPopupCallback(yesCb, yesParam);
    SoundControl::playEffectBtn(1);
    UIManager::unload(this, false);
}

void ResourcePopup::onDestroy() {
    yes_.release();
    yesBtn = nullptr;
}

}  // namespace game
