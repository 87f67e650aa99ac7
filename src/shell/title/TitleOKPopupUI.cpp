// The title's one-button popup.
#include "shell/title/TitleOKPopupUI.h"

#include "platform/ui/Find.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"

namespace game {

using platform::ui::requireElement;
using platform::ui::Text;

// Shows one message with one button. attach wires the elements and leaves the popup hidden, and
// Build swaps in the message and action for the next use. A press hides the popup before running
// the action, so an action that shows it again leaves it visible.
TitleOKPopupUI* TitleOKPopupUI::attach(platform::GameObject& node) {
    auto* p = node.addComponent<TitleOKPopupUI>();
    p->textMsg = requireElement<Text>(node, "Popup/Text");
    p->textBtn = requireElement<Text>(node, "Popup/btn_ok/Text");
    p->ok_.bind(node, "Popup/btn_ok", [p] { p->onClickOK(); });
    node.setActive(false);
    if (p->textMsg) p->textMsg->text.clear();
    if (p->textBtn) p->textBtn->text = Locale::get("ALERT_POPUP_BTN_NAME");
    applyLocaleFont({p->textMsg, p->textBtn});
    return p;
}

void TitleOKPopupUI::Build(const std::string& msg, TitleAction callbackParam) {
    if (textMsg) textMsg->text = msg;
    callback = std::move(callbackParam);
    applyLocaleFont({textMsg, textBtn});
}

void TitleOKPopupUI::onClickOK() {
    SoundControl::playEffectBtn(1);
    gameObject()->setActive(false);
    // A copy: the action may build the popup again.
    TitleAction action = callback;
    // With an empty action the press only closes the popup.
    if (action) action();
}

void TitleOKPopupUI::onDestroy() {
    // The button's handler holds a raw pointer to this component.
    ok_.release();
}

}  // namespace game
