// The limited dungeon's rules popup.
#include "dungeons/LimitedDungeonInfoPopup.h"

#include <string>

#include "platform/ui/Find.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Shows a fixed page of rules and guide texts, and registers the popup by name at program start.
// One table pairs each text node with its locale key; init() uses the first half of a pair to find
// the node, initLocale() the second to fill it.
const bool kLimitedDungeonInfoPopupRegistered = UIRegistry::add<LimitedDungeonInfoPopup>("LimitedDungeonInfoPopup");

}  // namespace

// The position in the table ties a node to its wording: index 5 finds "Guide/Title/Text" and fills
// it with LIMITED_DUNGEON_INFO_DESC_2. Both loops run over texts, so the table must have a pair
// for each of its elements.
const std::array<std::pair<const char*, const char*>, 9>& LimitedDungeonInfoPopup::textKeys() {
    static const std::array<std::pair<const char*, const char*>, 9> keys{{
        {"Rule/Title/Text", "LIMITED_DUNGEON_INFO_DESC_1"},
        {"Rule/Desc/Text", "LIMITED_DUNGEON_INFO_DESC_1_1"},
        {"Rule/Desc/Text (1)", "LIMITED_DUNGEON_INFO_DESC_1_2"},
        {"Rule/Desc/Text (2)", "LIMITED_DUNGEON_INFO_DESC_1_3"},
        {"Rule/Desc/Text (3)", "LIMITED_DUNGEON_INFO_DESC_1_4"},
        {"Guide/Title/Text", "LIMITED_DUNGEON_INFO_DESC_2"},
        {"Guide/Desc/Text", "LIMITED_DUNGEON_INFO_DESC_2_1"},
        {"Guide/Desc/Text (1)", "LIMITED_DUNGEON_INFO_DESC_2_2"},
        {"Guide/Desc/Text (2)", "LIMITED_DUNGEON_INFO_DESC_2_3"},
    }};
    return keys;
}

void LimitedDungeonInfoPopup::init() {
    if (onInit) return;
    auto* root = gameObject();
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = platform::ui::requireElement<platform::ui::Text>(
            root, std::string("Tooltip/PopUP/Frame/") + textKeys()[i].first);
    closeBtn.bind(root, "dim", [this] { onClickCloseBtn(); });
    onInit = true;
    initLocale();
}

void LimitedDungeonInfoPopup::initLocale() {
    for (size_t i = 0; i < texts.size(); ++i) {
        // A node that was not found stays null and is passed over, leaving the other texts
        // unaffected.
        if (!texts[i]) continue;
        Locale::setFontByLocale(texts[i]);
        texts[i]->text = Locale::get(textKeys()[i].second);
    }
}

void LimitedDungeonInfoPopup::build(const UIParam&) {
    init();
    gameObject()->setActive(true);
}

void LimitedDungeonInfoPopup::reloadLocale() {
    // Before the first build no nodes have been looked up, and init() fills the texts itself.
    if (onInit) initLocale();
}

void LimitedDungeonInfoPopup::onDestroy() { closeBtn.release(); }

void LimitedDungeonInfoPopup::onClickCloseBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(this, false);
}

}  // namespace game
