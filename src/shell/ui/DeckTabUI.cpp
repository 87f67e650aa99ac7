// The deck tab's parts, selection and texts.
#include "shell/ui/DeckTabUI.h"

#include "core/foundation/Util.h"
#include "platform/ui/Find.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

using platform::ui::Root;

// Switches a tab between its selected and unselected look and writes a title with a member count.
// Two texts carry the same wording in different styles and selecting only toggles which one is
// active, so no text has to be rewritten then. The values last set stay in fields, from which the
// strings are composed again when the language changes. init has to come first, since the other
// methods skip parts that have not been found.
void setFont(platform::ui::Text* text) {
    if (!text) return;
    if (auto font = Locale::getFont(Locale::getCurLocaleLang())) text->font = *font;
}

}  // namespace

void DeckTabUI::init() {
    auto* root = gameObject();
    frameSelectImage = platform::ui::requireElement<platform::ui::Image>(Root(root), "Frame_off/Frame_select");
    unselectedText = platform::ui::requireElement<platform::ui::Text>(Root(root), "Text_off");
    selectedText = platform::ui::requireElement<platform::ui::Text>(Root(root), "Text_on");
}

void DeckTabUI::select(bool isSelect) {
    if (frameSelectImage && frameSelectImage->gameObject()) frameSelectImage->gameObject()->setActive(isSelect);
    if (selectedText && selectedText->gameObject()) selectedText->gameObject()->setActive(isSelect);
    if (unselectedText && unselectedText->gameObject()) unselectedText->gameObject()->setActive(!isSelect);
}

void DeckTabUI::setText(bool party, int count, int max) {
    isParty = party;
    memberCount = count;
    maxCount = max;
    writeTexts();
}

void DeckTabUI::writeTexts() {
    const std::string title = Locale::get(isParty ? "PARTY_TITLE" : "WAITING_TITLE");
    // A standby list of 12 gives "(12)"; a party of 3 gives "(3/", then the maximum as Util::digit
    // writes it, then ")". The inner parentheses are needed because + binds tighter than the
    // conditional.
    const std::string amount =
        "(" + std::to_string(memberCount) + (isParty ? "/" + Util::digit(maxCount) : std::string()) + ")";
    if (unselectedText) unselectedText->text = title + "\n<size=\"20\">" + amount + "</size>";
    // Only the selected text colours the amount; in both, the tags put it on a second line at size
    // 20.
    if (selectedText)
        selectedText->text = title + "\n<size=\"20\"><color=\"#EECD25\">" + amount + "</color></size>";
}

// Before any setText this writes the field defaults, which is the standby title with "(0)".
void DeckTabUI::reloadLocale() {
    setFont(unselectedText);
    setFont(selectedText);
    writeTexts();
}

}  // namespace game
