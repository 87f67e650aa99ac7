// The yes/no question with a cost line.
#include "shell/ui/YesNoCostPopup.h"

#include "shell/assets/ResourceManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::Image;
using platform::ui::Text;

// Nothing reads this constant; it exists so that its initialiser registers the class before the
// screen table asks for it by name.
const bool kYesNoCostPopupRegistered = UIRegistry::add<YesNoCostPopup>("YesNoCostPopup");

// The currency's icon at the sprite's own size, and the amount, of one cost group.
void fillGroup(Image* icon, Text* amount, RewardType type, const std::string& amountText) {
    if (icon) {
        // The sprite has to be set before setNativeSize, which takes the size from the sprite
        // currently on the image.
        icon->sprite = ResourceManager::getResourceSprite(type);
        icon->setNativeSize();
    }
    if (amount) amount->text = amountText;
}

}  // namespace

// build reads these entries back by key and type, for example "type" as RewardType and "cost" as
// std::string, so a key or type changed here must change there too.
UIParam YesNoCostPopup::makeParam(const std::string& text, RewardType type, const std::string& cost,
                                  bool isEarn, UICallback yesCallback, UICallbackParam yesParameter,
                                  UICallback noCallback, UICallbackParam noParameter) {
    auto p = newParam();
    (*p)["text"] = text;
    (*p)["type"] = type;
    (*p)["cost"] = cost;
    (*p)["is_earn"] = isEarn;
    (*p)["yes_cb"] = std::move(yesCallback);
    (*p)["yes_param"] = std::move(yesParameter);
    (*p)["no_cb"] = std::move(noCallback);
    (*p)["no_param"] = std::move(noParameter);
    (*p)["is_count"] = false;
    return p;
}

UIParam YesNoCostPopup::makeCountParam(const std::string& text, RewardType type, const std::string& cost,
                                       const std::string& countContent, bool isEarn, UICallback yesCallback,
                                       UICallbackParam yesParameter, UICallback noCallback,
                                       UICallbackParam noParameter) {
    auto base = makeParam(text, type, cost, isEarn, std::move(yesCallback), std::move(yesParameter),
                          std::move(noCallback), std::move(noParameter));
    // The two counted entries go into a copy of the plain dictionary, where "is_count" replaces
    // the false that makeParam stored. Every other key is carried over, so an entry added to
    // makeParam reaches the counted form as well.
    auto p = std::make_shared<ParamDict>(*base);
    (*p)["is_count"] = true;
    (*p)["count_content"] = countContent;
    return p;
}

void YesNoCostPopup::bindParts(platform::GameObject* root) {
    txtMessage = platform::ui::requireElement<Text>(root, "PopUp/Text");
    // The group's parts are looked up relative to the group, so "content/icon" here means
    // PopUp/charge/content/icon. Without the group they are not looked up at all and their
    // pointers stay null, which build and fillGroup check before use.
    if (auto charge = platform::ui::findElement(root, "PopUp/charge")) {
        chargeGroup = charge.get();
        chargeAmount = platform::ui::requireElement<Text>(charge, "content/text_amount");
        chargeIcon = platform::ui::requireElement<Image>(charge, "content/icon");
    } else {
        platform::ui::detail::warnMissing(root, "PopUp/charge", false);
    }
    if (auto count = platform::ui::findElement(root, "PopUp/count")) {
        countGroup = count.get();
        countLine = platform::ui::requireElement<Text>(count, "title/text");
        countAmount = platform::ui::requireElement<Text>(count, "content/text_amount");
        countIcon = platform::ui::requireElement<Image>(count, "content/icon");
    } else {
        platform::ui::detail::warnMissing(root, "PopUp/count", false);
    }
    txtYes = platform::ui::requireElement<Text>(root, "PopUp/btn/btn_yes/Text");
    txtNo = platform::ui::requireElement<Text>(root, "PopUp/btn/btn_no/Text");
    // The handlers capture this, so the buttons must not call them after the popup is gone.
    bindYes(root, "PopUp/btn/btn_yes", [this] { onClickYes(); });
    bindNo(root, "PopUp/btn/btn_no", [this] { onClickNo(); });
}

// Only the two button labels are looked up here. The message, the amount and the count line arrive
// as finished text from the opener, so a language change gives them a new font but leaves their
// wording until the next build.
void YesNoCostPopup::initLocale() {
    applyLocaleFont({txtMessage, chargeAmount, countLine, countAmount, txtYes, txtNo});
    if (txtYes) txtYes->text = Locale::get("DIALOGUE_OK");
    if (txtNo) txtNo->text = Locale::get("DIALOGUE_NO");
}

void YesNoCostPopup::build(const UIParam& param) {
    init();
    keepCallbacks(param);
    const auto type = paramOr<RewardType>(param, "type", RewardType::none);
    const auto cost = paramOr<std::string>(param, "cost", "");
    // The sign is joined to the text and no number is parsed: cost "1,200" shows as "+1,200" when
    // is_earn is true and as "1,200" otherwise. A cost that already carries a plus would show two.
    const std::string amount = paramOr<bool>(param, "is_earn", false) ? "+" + cost : cost;

    // Both groups are hidden first, because an earlier build on the same instance may have left
    // the other one active; a plain question after a counted one would otherwise show both.
    if (chargeGroup) chargeGroup->setActive(false);
    if (countGroup) countGroup->setActive(false);
    if (txtMessage) txtMessage->text = paramOr<std::string>(param, "text", "");

    // With is_count true, cost "50" and count_content "1/3", the counted group shows "50" under
    // the line "1/3" and the plain group stays hidden. A missing key counts as false and selects
    // the plain group.
    if (paramOr<bool>(param, "is_count", false)) {
        fillGroup(countIcon, countAmount, type, amount);
        if (countLine) countLine->text = paramOr<std::string>(param, "count_content", "");
        if (countGroup) countGroup->setActive(true);
    } else {
        fillGroup(chargeIcon, chargeAmount, type, amount);
        if (chargeGroup) chargeGroup->setActive(true);
    }
}

}  // namespace game
