// The review prompt's set-up, texts and answers.
#include "shell/ui/ReviewUI.h"

#include "core/foundation/Log.h"
#include "core/net/VexaManager.h"
#include "core/platform/OpenUrlManager.h"
#include "platform/Prefs.h"
#include "platform/ui/Find.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::Root;

// Asks the player for a rating and records that an answer was given. build binds the layout once
// through init, which also sets the font and texts; each button then leads to its own click
// handler, and the back key counts as no. Both handlers store the answer before they unload the
// prompt.
const bool kReviewUIRegistered = UIRegistry::add<ReviewUI>("ReviewUI");

// The current language's font on a text (Locale::setFontByLocale).
void setFontByLocale(platform::ui::Text* text) {
    // When the language has no font, the text keeps the one it already has.
    if (!text) return;
    if (auto font = Locale::getFont(Locale::getCurLocaleLang())) text->font = *font;
}

void setLocalisedText(platform::ui::Text* text, const std::string& key) {
    if (text) text->text = Locale::get(key);
}

// Saved at once rather than left as a pending change, so the answer does not depend on a later
// save.
void storeAnswered() {
    platform::Prefs::SetInt(ReviewUI::kReviewDone, 1);
    platform::Prefs::Save();
}

}  // namespace

void ReviewUI::build(const UIParam&) { init(); }

bool ReviewUI::onBack() {
    onClickNo();
    return true;
}

void ReviewUI::init() {
    // A second run would add each click listener again, and one press would then answer twice.
    // With no object yet, onInit stays false and a later build tries again.
    if (onInit) return;
    auto* root = gameObject();
    if (!root) return;
    titleText = platform::ui::requireElement<platform::ui::Text>(Root(root), "PopUP/Frame/Text_upper");
    descText = platform::ui::requireElement<platform::ui::Text>(Root(root), "PopUP/Frame/Text_down");
    yesBtn = platform::ui::requireElement<platform::ui::Button>(Root(root), "PopUP/Frame/Btn_Yellow");
    yesBtnText = platform::ui::requireElement<platform::ui::Text>(Root(root), "PopUP/Frame/Btn_Yellow/Text");
    noBtn = platform::ui::requireElement<platform::ui::Button>(Root(root), "PopUP/Frame/Btn_brown");
    noBtnText = platform::ui::requireElement<platform::ui::Text>(Root(root), "PopUP/Frame/Btn_brown/Text");
    if (yesBtn) {
        // yesBtn is a plain pointer and cannot tell whether its button still exists; this weak
        // reference to the button's object lets onDestroy find out.
        yesObj_ = platform::ui::findElement(Root(root), "PopUP/Frame/Btn_Yellow");
        yesListener_ = yesBtn->onClick.addListener([this] { onClickYes(); });
    }
    if (noBtn) {
        noObj_ = platform::ui::findElement(Root(root), "PopUP/Frame/Btn_brown");
        noListener_ = noBtn->onClick.addListener([this] { onClickNo(); });
    }
    onInit = true;
    initLocale();
}

void ReviewUI::initLocale() {
    for (auto* t : {titleText, descText, yesBtnText, noBtnText}) setFontByLocale(t);
    setLocalisedText(titleText, "REVIEW_TITLE");
    setLocalisedText(descText, "REVIEW_DESCRIPTION");
    setLocalisedText(yesBtnText, "REVIEW_NOW");
    setLocalisedText(noBtnText, "REVIEW_LATER");
}

// A missing store address is only logged: the answer is stored and the prompt closes just as when
// the page opens.
void ReviewUI::onClickYes() {
    if (auto url = VexaManager::getUpdateUrl())
        OpenUrlManager::OpenURLInBrowser(*url);
    else
        Log::w("[ReviewUI] no store page to open");
    storeAnswered();
    UIManager::unload(this, false);
}

void ReviewUI::onClickNo() {
    storeAnswered();
    UIManager::unload(this, false);
}

void ReviewUI::onDestroy() {
    // Until init has finished, no listeners have been added, so there is nothing to remove.
    if (!onInit) return;
    // A button destroyed before this screen took its listeners with it.
    if (yesObj_.lock() && yesBtn) yesBtn->onClick.removeListener(yesListener_);
    // The lock is tested first: when the object is gone the condition ends there and the stale
    // button pointer is not used.
    if (noObj_.lock() && noBtn) noBtn->onClick.removeListener(noListener_);
    yesBtn = noBtn = nullptr;
}

}  // namespace game
