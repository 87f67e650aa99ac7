// The battle rules tooltip: its sections, their texts and the highlight.
#include "battle/ui/BattleTooltipPopup.h"

#include <string>

#include "platform/ui/Find.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Lists the rules of four battle contents, each section existing in a plain and a highlighted
// variant of which one is shown. init collects both variants through a table of pointers to the
// members, and applyTexts gives them the same localized text. build then picks the variants from
// the requested type. The dimmed background and the back key both unload the popup.
const bool kBattleTooltipPopupRegistered = UIRegistry::add<BattleTooltipPopup>("BattleTooltipPopup");

}  // namespace

UIParam BattleTooltipPopup::makeParam(TooltipType type) {
    auto p = newParam();
    (*p)["type"] = type;
    return p;
}

void BattleTooltipPopup::init() {
    if (onInit) return;
    using platform::ui::requireElement;
    auto* root = gameObject();
    cancel_.bind(root, "Dim", [this] { onClickCancel(); });
    cancelBtn = cancel_.button;
    struct Section {
        const char* name;
        Pair* obj;
        TextPair* title;
        TextPair* desc;
    };
    // Each row ties a name in the layout to the members it fills, so the loop below can treat the
    // four contents alike.
    const Section sections[] = {
        {"Dungeon", &objDungeon, &textLocaleDungeonTitle, &textLocaleDungeonDesc},
        {"Pvp", &objPvp, &textLocalePvpTitle, &textLocalePvpDesc},
        {"Raid", &objRaid, &textLocaleRaidTitle, &textLocaleRaidDesc},
        {"Pyramid", &objPyramid, &textLocalePyramidTitle, &textLocalePyramidDesc},
    };
    for (const Section& s : sections) {
        for (int i = 0; i < 2; ++i) {
            // For "Pvp" and i = 1 this gives PopUp/Pvp_On, with the texts at PopUp/Pvp_On/Title
            // and PopUp/Pvp_On/Desc. Index 0 must stay the plain variant, as build selects by it.
            const std::string path = std::string("PopUp/") + s.name + (i == 0 ? "_Off" : "_On");
            (*s.obj)[i] = platform::ui::requireObject(root, path);
            (*s.title)[i] = requireElement<platform::ui::Text>(root, path + "/Title");
            (*s.desc)[i] = requireElement<platform::ui::Text>(root, path + "/Desc");
        }
    }
    onInit = true;
    applyTexts();
}

void BattleTooltipPopup::applyTexts() {
    const std::string pyramidDesc = Locale::get("ALLY_LEVEL_FIXED") + "\n" + Locale::get("ALLY_TRANSCEND_FIXED") +
                                    "\n" + Locale::get("ALLY_PYRAMID_INFO_1") + "\n" +
                                    Locale::get("ALLY_PYRAMID_INFO_2");
    // One value serves both variants of a section, so highlighting it cannot change its wording.
    struct Fill {
        TextPair* texts;
        std::string value;
    };
    const Fill fills[] = {
        {&textLocaleDungeonTitle, Locale::get("ENTRY_DAY_OF_WEEK_DUNGEON")},
        {&textLocaleDungeonDesc, Locale::get("ALLY_LEVEL_FIXED")},
        {&textLocalePvpTitle, Locale::get("PVP")},
        {&textLocalePvpDesc, Locale::get("ALLY_LEVEL_FIXED")},
        {&textLocaleRaidTitle, Locale::get("GUILD_RAID")},
        {&textLocaleRaidDesc, Locale::get("ALLY_LEVEL_FIXED")},
        {&textLocalePyramidTitle, Locale::get("PYRAMID")},
        {&textLocalePyramidDesc, pyramidDesc},
    };
    for (const Fill& f : fills) {
        for (auto* t : *f.texts) {
            // A text that was not found in the layout is skipped, and the others are still filled.
            if (!t) continue;
            applyLocaleFont(t);
            t->text = f.value;
        }
    }
}

void BattleTooltipPopup::build(const UIParam& param) {
    init();
    const auto type = paramOr<TooltipType>(param, "type", TooltipType::dungeon);
    // The order must follow the numbers of TooltipType, because the chosen type is used as an
    // index into this array.
    Pair* all[] = {&objDungeon, &objPvp, &objRaid, &objPyramid};
    // Hiding all eight objects first clears the highlight left by an earlier build with another
    // type.
    for (Pair* pair : all)
        for (auto* obj : *pair) platform::ui::setShown(obj, false);
    const int chosen = static_cast<int>(type);
    if (chosen >= 0 && chosen < 4) {
        // For raid, chosen is 2: the third section shows its highlighted object, and sections 0, 1
        // and 3 show their plain ones. A value outside 0 to 3 leaves every section hidden.
        for (int i = 0; i < 4; ++i) platform::ui::setShown((*all[i])[i == chosen ? 1 : 0], true);
    }
    gameObject()->setActive(true);
}

bool BattleTooltipPopup::onBack() {
    UIManager::unload(UI::Type::battle_tooltip, false);
    return true;
}

void BattleTooltipPopup::onClickCancel() { UIManager::unload(UI::Type::battle_tooltip, false); }

void BattleTooltipPopup::reloadLocale() {
    // Before init there are no texts to fill, and init itself fetches them in the language then
    // set.
    if (onInit) applyTexts();
}

}  // namespace game
