// The hero skin popup and its rows.
#include "recruit/HeroSkinUI.h"

#include <string>

#include "core/foundation/Updater.h"
#include "platform/Skeleton.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "recruit/HeroLogic.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SDManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::Text;

// Lists the hero skins and lets the player ask for another one. HeroSkinUI keeps one row object
// per skin type and reuses it on later builds, while HeroSkinSlot works out its own state from the
// player's level and current skin. A click only passes the request to HeroLogic; the rows are
// redrawn when hero_skin_change reaches refreshSlotBtn. rows_ holds the row objects and
// curSlotDict their components under the same keys, so both maps must be filled together.
const bool kHeroSkinUIRegistered = UIRegistry::add<HeroSkinUI>("HeroSkinUI");

void writeSkinText(Text* text, const std::string& value) {
    if (!text) return;
    Locale::setFontByLocale(text);
    text->text = value;
}

}  // namespace

// ---- row

void HeroSkinSlot::init() {
    if (onInit_) return;
    auto* root = gameObject();
    if (auto* hero = platform::ui::requireObject(root, "hero")) {
        heroSD = hero->getComponent<platform::SkeletonAnimation>();
        if (!heroSD) heroSD = hero->addComponent<platform::SkeletonAnimation>();
    }
    nameText = requireElement<Text>(root, "txt_name");
    lockText = requireElement<Text>(root, "txt_lock");
    selectedObj = platform::ui::requireObject(root, "selected");
    selectedText = requireElement<Text>(root, "selected/Text");
    selectText = requireElement<Text>(root, "btn_select/Text");
    select_.bind(root, "btn_select", [this] { onClickSelect(); });
    onInit_ = true;
    reloadLocale();
}

void HeroSkinSlot::buildSlot() {
    init();
    if (!skinInfo || !skinInfo->skin_type) return;
    if (heroSD) SDManager::buildInfoHeroSD(heroSD, std::string(HeroDataSet::skinName(*skinInfo->skin_type)));
    writeSkinText(nameText, Locale::getHeroSkinName(skinInfo->idx));
    buildBtn();
}

// Works from skinInfo and the player alone, so it can run again without dressing the figure anew.
// For a skin of hero level 10, a player at level 9 gets the lock text, and one at level 10 gets
// either the selected mark or the select button. Without a player the level counts as 0.
void HeroSkinSlot::buildBtn() {
    if (!skinInfo || !skinInfo->skin_type) return;
    const auto player = PlayerDataSet::player;
    const int level = player ? player->level : 0;
    auto* selectObj = select_.button ? select_.button->gameObject() : nullptr;
    if (level < skinInfo->hero_level) {
        writeSkinText(lockText, Locale::getValueDataDefault("CANNOT_SELECT_HERO_SKIN_DESCRIPTION", "",
                                                        {std::to_string(skinInfo->hero_level)}));
        if (lockText) lockText->gameObject()->setActive(true);
        if (selectedObj) selectedObj->setActive(false);
        if (selectObj) selectObj->setActive(false);
        return;
    }
    if (lockText) lockText->gameObject()->setActive(false);
    const bool selected = player && player->skin == HeroDataSet::skinName(*skinInfo->skin_type);
    if (selectedObj) selectedObj->setActive(selected);
    if (selectObj) selectObj->setActive(!selected);
}

void HeroSkinSlot::onClickSelect() {
    if (skinInfo && skinInfo->skin_type) HeroLogic::changeSkin(std::string(HeroDataSet::skinName(*skinInfo->skin_type)));
}

// init calls this once its texts are found; before that they are null and writeSkinText skips
// them.
void HeroSkinSlot::reloadLocale() {
    writeSkinText(selectedText, Locale::get("SELECTED"));
    writeSkinText(selectText, Locale::get("SELECT"));
}

void HeroSkinSlot::onDestroy() { select_.release(); }

// ---- popup

void HeroSkinUI::init() {
    if (onInit_) return;
    auto* root = gameObject();
    title_ = requireElement<Text>(root, "PopUp/txt_title");
    scroll_ = requireElement<platform::ui::ScrollRect>(root, "PopUp/Scroll");
    content_ = platform::ui::requireObject(root, "PopUp/Scroll/Viewport/Content");
    close_.bind(root, "PopUp/btn_close", [] { UIManager::unload(UI::Type::hero_skin, false); });
    onInit_ = true;
    initLocale();
}

void HeroSkinUI::initLocale() { writeSkinText(title_, Locale::get("SELECT_HERO_SKIN")); }

void HeroSkinUI::build(const UIParam&) {
    init();
    buildSlot();
}

void HeroSkinUI::buildSlot() {
    // Rows of earlier builds are hidden first, so a type that is no longer in the list leaves no
    // visible row.
    for (auto& [type, row] : rows_) row->setActive(false);
    const auto skins = HeroDataSet::getSkinList();
    if (skins.empty() || !content_) return;
    for (const auto& skin : skins) {
        const auto type = *skin->skin_type;
        auto it = rows_.find(type);
        if (it == rows_.end()) {
            auto layout = PrefabManager::getInstancePrefab("hero_skin_slot");
            auto obj = layout ? layout->instantiate(content_) : nullptr;
            // A row that cannot be made ends the build: the rows before it stay shown and the list
            // is not scrolled.
            if (!obj) {
                platform::ui::detail::warnMissing(gameObject(), "hero_skin_slot", false);
                return;
            }
            obj->scale = {1, 1, 1};
            auto* slot = obj->getComponent<HeroSkinSlot>();
            if (!slot) slot = obj->addComponent<HeroSkinSlot>();
            curSlotDict[type] = slot;
            it = rows_.emplace(type, obj).first;
        }
        it->second->setActive(true);
        HeroSkinSlot* slot = curSlotDict[type];
        slot->setInfo(skin);
        slot->buildSlot();
    }
    if (scroll_) scroll_->setVerticalNormalizedPosition(1);
}

// Redraws the lock, selected and select states only; figures, names and scroll position stay as
// they are.
void HeroSkinUI::refreshSlotBtn() {
    for (auto& [type, slot] : curSlotDict) slot->buildBtn();
}

void HeroSkinUI::linkCallback() {
    Updater::addCallbackNoParam(Updater::CallbackKey::hero_skin_change, this, &HeroSkinUI::refreshSlotBtn);
}

// Key, object and method must be the same three that linkCallback registered.
void HeroSkinUI::unlinkCallback() {
    Updater::removeCallback(Updater::CallbackKey::hero_skin_change, this, &HeroSkinUI::refreshSlotBtn);
}

// Can run before init too: title_ is still null and curSlotDict empty, so nothing is written.
void HeroSkinUI::reloadLocale() {
    initLocale();
    for (auto& [type, slot] : curSlotDict) slot->reloadLocale();
}

// Unlinking here keeps Updater from calling a destroyed popup, whose address it was given in
// linkCallback.
void HeroSkinUI::onDestroy() {
    unlinkCallback();
    close_.release();
}

}  // namespace game
