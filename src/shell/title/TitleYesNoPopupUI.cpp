// The title's two-button popup.
#include "shell/title/TitleYesNoPopupUI.h"

#include "core/util/ZUtil.h"
#include "platform/ui/Find.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"

namespace game {

using platform::ui::requireElement;
using platform::ui::Text;

// Asks a question with two buttons and, for one type, a third for choosing a server. attach wires
// the buttons and leaves the popup hidden; Build stores up to three actions and picks the labels
// by type. Each press goes through close, which runs the chosen action first and hides the popup
// afterwards, unless that action has built a new question.
TitleYesNoPopupUI* TitleYesNoPopupUI::attach(platform::GameObject& node) {
    auto* p = node.addComponent<TitleYesNoPopupUI>();
    p->textMsg = requireElement<Text>(node, "Popup/Text");
    p->textYes = requireElement<Text>(node, "Popup/btn_yes/Text");
    p->textNo = requireElement<Text>(node, "Popup/btn_no/Text");
    p->textSelectServer = requireElement<Text>(node, "Popup/btn_server/Text");
    p->yes_.bind(node, "Popup/btn_yes", [p] { p->onClickYes(); });
    p->no_.bind(node, "Popup/btn_no", [p] { p->onClickNo(); });
    // The button is read only when binding succeeded; otherwise objSelectServer stays null and
    // setButtons skips it.
    if (p->server_.bind(node, "Popup/btn_server", [p] { p->onClickSelectServer(); }))
        p->objSelectServer = p->server_.button->gameObject();

    node.setActive(false);
    if (p->textMsg) p->textMsg->text.clear();
    p->setButtons("DIALOG_YESNO_BTN_YES", "DIALOG_YESNO_BTN_NO", false);
    if (p->textSelectServer) p->textSelectServer->text = Locale::get("LOGIN_MAINTAIN_SELECT_SERVER_BTN");
    p->applyFonts();
    return p;
}

void TitleYesNoPopupUI::Build(int type, const std::string& msg, TitleAction callback1, TitleAction callback2,
                              TitleAction callback3) {
    // Counts each Build, so that close can tell whether its action asked a new question.
    ++builds_;
    curType = type;
    callbackYes = std::move(callback1);
    callbackNO = std::move(callback2);
    callbackSelectServer = std::move(callback3);
    // A result without a value becomes an empty message.
    if (textMsg) textMsg->text = ZUtil::replacecrnl(msg).value_or("");

    switch (type) {
        case 1:
            setButtons("DIALOG_YESNO_BTN_YES", "DIALOG_YESNO_BTN_NO", false);
            break;
        case 2:
            setButtons("DIALOGUE_TITLE_MAINTAIN_BTN_NAME_RETRY", "DIALOGUE_TITLE_MAINTAIN_BTN_GAME_EXIT",
                       false);
            break;
        case 3:
            setButtons("DIALOGUE_TITLE_NEW_VERSION_DOWN", "DIALOGUE_TITLE_MAINTAIN_BTN_GAME_EXIT", false);
            break;
        case 4:
            setButtons("DIALOGUE_TITLE_NEW_VERSION_DOWN", "DIALOGUE_TITLE_NEW_VERSION_CANCEL", false);
            break;
        case 5:
            setButtons("DIALOGUE_TITLE_MAINTAIN_BTN_NAME_RETRY", "DIALOGUE_TITLE_NEW_VERSION_CANCEL", false);
            break;
        // The only type that shows the server button; its label is fetched again in case the
        // language changed since attach.
        case 6:
            setButtons("DIALOGUE_TITLE_MAINTAIN_BTN_NAME_RETRY", "DIALOGUE_TITLE_MAINTAIN_BTN_GAME_EXIT",
                       true);
            if (textSelectServer) textSelectServer->text = Locale::get("LOGIN_MAINTAIN_SELECT_SERVER_BTN");
            break;
        // Other types keep the labels and the server button's visibility from the Build before, so
        // the result depends on the order of calls. Type 7 after type 2 still shows the retry and
        // exit labels.
        default:
            break;
    }
    applyFonts();
}

void TitleYesNoPopupUI::setButtons(const char* yesKey, const char* noKey, bool showServer) {
    if (textYes) textYes->text = Locale::get(yesKey);
    if (textNo) textNo->text = Locale::get(noKey);
    if (objSelectServer) objSelectServer->setActive(showServer);
}

void TitleYesNoPopupUI::applyFonts() {
    applyLocaleFont({textMsg, textYes, textNo, textSelectServer});
}

void TitleYesNoPopupUI::onClickYes() {
    // Retry-and-quit types: the confirm button only closes the popup.
    close(curType == 2 || curType == 6 ? nullptr : callbackYes);
}

void TitleYesNoPopupUI::onClickNo() {
    close(callbackNO);
}

void TitleYesNoPopupUI::onClickSelectServer() {
    close(callbackSelectServer);
}

// Takes the action by value: it may build the popup again, which replaces the kept actions. A popup
// built again by its own action stays open with the new question.
void TitleYesNoPopupUI::close(TitleAction action) {
    SoundControl::playEffectBtn(1);
    // If builds_ is 3 here and the action calls Build, it becomes 4 and the popup stays open; if
    // it is still 3, the popup is hidden. Both are read after the action returns, so the action
    // must leave this component alive.
    const int builds = builds_;
    if (action) action();
    if (builds_ == builds) gameObject()->setActive(false);
}

void TitleYesNoPopupUI::onDestroy() {
    // The three handlers hold a raw pointer to this component.
    yes_.release();
    no_.release();
    server_.release();
}

}  // namespace game
