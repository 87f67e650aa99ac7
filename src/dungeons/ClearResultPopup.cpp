// The clear-result popup: its parts, labels, the four fills and the confirm.
#include "dungeons/ClearResultPopup.h"

#include <string>
#include <vector>

#include "core/foundation/Log.h"
#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "platform/ui/Find.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::GameObject;
using platform::ui::Text;

// Shows the outcome of an instant clear in one popup with four alternative panels. Opening it
// finds the parts once, sets the labels and activates the popup; the content then calls its fill.
// Each fill here starts with beginFill, which hides everything, then writes its values and shows
// its own panel last. Confirm button, dimmed background and back key all end in onClickConfirm,
// which runs the stored callback once and unloads the popup.
const bool kClearResultPopupRegistered = UIRegistry::add<ClearResultPopup>("ClearResultPopup");

constexpr const char* kClearResultPopupTag = "[ClearResultPopup]";

// The dungeon rewards with an icon of their own, by the icon's name under Text_Resource/Quantity.
const std::pair<Reward::Type, const char*> kRewardIcons[] = {
    {Reward::Type::crystal, "Icon_crystal"},
    {Reward::Type::feather, "Icon_feather"},
    {Reward::Type::glove, "Icon_glove"},
    {Reward::Type::random_box, "Icon_gotcha"},
    {Reward::Type::name_tag, "Icon_nametag"},
    {Reward::Type::slime, "Icon_slime"},
    {Reward::Type::yellow_gem, "Icon_yellowstone"},
};

// Warns about a missing node and returns null instead of stopping, so the rest of the popup can
// still be set up.
GameObject* requireObject(platform::ui::Root root, const std::string& path) {
    auto go = platform::ui::findElement(root, path);
    if (!go) platform::ui::detail::warnMissing(root, path, false);
    return go.get();
}

// A key without a text gives an empty string, so the label is blanked and does not keep an old
// value.
std::string valueText(const char* key, const std::string& value) {
    return Locale::getValue(key, std::vector<std::string>{value}).value_or("");
}

}  // namespace

void ClearResultPopup::showNode(GameObject* go, bool on) {
    if (go) go->setActive(on);
}

void ClearResultPopup::setLabel(Text* text, const std::string& value) {
    if (text) text->text = value;
}

std::string ClearResultPopup::shortText(const BigDouble& v) {
    return ZUtil::getSimplifiedBigDouble(v, 0, 2);
}

void ClearResultPopup::onInitParts() {
    if (onInit) return;
    using platform::ui::requireElement;
    auto* root = gameObject();
    titleText = requireElement<Text>(root, "PopUP/Title/Text");

    const std::string inner = "PopUP/Frame/Frame_inner/";
    dungeonObj = requireObject(root, inner + "Dungeon");
    // Children are looked up below their panel. If the panel is missing, their pointers stay null,
    // and showNode and setLabel skip them.
    if (dungeonObj) {
        dungeonTicketLabel = requireElement<Text>(dungeonObj, "Text_Ticket");
        dungeonTicketText = requireElement<Text>(dungeonObj, "Text_Ticket/text_quantity");
        dungeonRewardLabel = requireElement<Text>(dungeonObj, "Text_Resource");
        dungeonRewardText = requireElement<Text>(dungeonObj, "Text_Resource/Quantity/Text");
        // An icon that isn't found is stored as null under its type, so the type still counts as
        // known in buildDungeon.
        for (auto& [type, name] : kRewardIcons)
            rewardIcons[type] = requireObject(dungeonObj, std::string("Text_Resource/Quantity/") + name);
    }
    pyramidObj = requireObject(root, inner + "Pyramid");
    if (pyramidObj) {
        pyramidTicketLabel = requireElement<Text>(pyramidObj, "Text_Ticket");
        pyramidTicketText = requireElement<Text>(pyramidObj, "Text_Ticket/text_quantity");
        prevBonusLabel = requireElement<Text>(pyramidObj, "Text_Bonus_previous");
        prevBonusText = requireElement<Text>(pyramidObj, "Text_Bonus_previous/text_quantity");
        curBonusLabel = requireElement<Text>(pyramidObj, "Text_Bonus_current");
        curBonusText = requireElement<Text>(pyramidObj, "Text_Bonus_current/text_quantity");
        honorLabel = requireElement<Text>(pyramidObj, "Text_Honor");
        honorText = requireElement<Text>(pyramidObj, "Text_Honor/text_quantity");
    }
    demonDungeonObj = requireObject(root, inner + "DemonDungeon");
    if (demonDungeonObj) {
        demonLabel = requireElement<Text>(demonDungeonObj, "Text");
        dmonIdleObj = requireObject(demonDungeonObj, "Demon/Frame/DemonIdle");
        demonRewardText = requireElement<Text>(demonDungeonObj, "Demon/Frame/Grid/Text");
        fragmentIcon = requireObject(demonDungeonObj, "Demon/Frame/Grid/Icon");
    }
    inventionDungeonObj = requireObject(root, inner + "InventionDungeon");
    if (inventionDungeonObj) {
        inventionLabel = requireElement<Text>(inventionDungeonObj, "Text");
        inventionSlotObj = requireObject(inventionDungeonObj, "Grid/InventionBigSlot");
        materialSlotObj = requireObject(inventionDungeonObj, "Grid/MicroChip");
    }
    confirmText = requireElement<Text>(root, "PopUP/Frame/Btn_Yellow/Text");
    confirm_.bind(root, "PopUP/Frame/Btn_Yellow", [this] { onClickConfirm(); });
    // A tap on the dimmed background counts as a confirm, so the callback isn't lost when the
    // popup is closed that way.
    dim_.bind(root, "dim", [this] { onClickConfirm(); });
    onInit = true;
}

// Fixed labels get both font and text here. The value texts get only the font, because their
// content comes from the fills, so a locale change leaves the shown amounts as they are.
void ClearResultPopup::initLocale() {
    struct Label {
        Text* text;
        const char* key;
    };
    const Label labels[] = {
        {dungeonTicketLabel, "TRAINING_USED_TICKET"},
        {dungeonRewardLabel, "REWARD_DUNGEON_RESOURCE"},
        {pyramidTicketLabel, "TRAINING_USED_TICKET"},
        {prevBonusLabel, "TRAINING_PRE_BONUS"},
        {curBonusLabel, "TRAINING_CURRENT_BONUS"},
        {honorLabel, "TRAINING_HONORCOIN"},
        {demonLabel, "REWARD"},
        {inventionLabel, "REWARD"},
        {confirmText, "GUILD_RAID_OK"},
    };
    for (const Label& l : labels) {
        applyLocaleFont(l.text);
        setLabel(l.text, Locale::get(l.key));
    }
    applyLocaleFont({titleText, dungeonTicketText, dungeonRewardText, pyramidTicketText, prevBonusText,
                     curBonusText, honorText, demonRewardText});
}

void ClearResultPopup::build(const UIParam& param) {
    (void)param;
    // The parts must be found before initLocale, which works on the pointers set there.
    onInitParts();
    initLocale();
    gameObject()->setActive(true);
}

// The popup object can be filled more than once, so traces of an earlier fill are cleared first.
// Without this a second panel or a wrong reward icon could stay visible.
void ClearResultPopup::beginFill(const char* titleKey) {
    showNode(dungeonObj, false);
    showNode(pyramidObj, false);
    showNode(demonDungeonObj, false);
    showNode(inventionDungeonObj, false);
    for (auto& [type, icon] : rewardIcons) showNode(icon, false);
    setLabel(titleText, Locale::get(titleKey));
}

void ClearResultPopup::buildDungeon(const Reward& reward, int ticket, std::function<void()> cb) {
    beginFill("DUNGEON_CLEAR_RESULT_TITLE");
    setLabel(dungeonTicketText, valueText("TICKET_COUNT", std::to_string(ticket)));
    setLabel(dungeonRewardText, shortText(BigDouble(static_cast<double>(reward.count))));
    // Exactly one icon is shown for a listed type, for example Icon_nametag for name_tag. An
    // unlisted type still shows its amount, without an icon and with a logged warning.
    auto icon = rewardIcons.find(reward.reward_type);
    if (icon != rewardIcons.end())
        showNode(icon->second, true);
    else
        Log::w(kClearResultPopupTag, "no icon for dungeon reward kind", static_cast<int>(reward.reward_type));
    // Kept until the player confirms; a fill that comes before that replaces it.
    completeCb = std::move(cb);
    showNode(dungeonObj, true);
}

void ClearResultPopup::buildPyramid(int ticket, const BigDouble& prevBonus, const BigDouble& curBonus,
                                    int honorCoin) {
    beginFill("TRAINING_TITLE");
    // Drops a callback left by an earlier dungeon fill, which would otherwise run when this result
    // is confirmed.
    completeCb = nullptr;
    setLabel(pyramidTicketText, valueText("TICKET_COUNT", std::to_string(ticket)));
    // Bonuses are passed as percent figures already: a value of 25 is shown with a percent sign
    // and not multiplied by 100.
    setLabel(prevBonusText, shortText(prevBonus) + "%");
    setLabel(curBonusText, shortText(curBonus) + "%");
    // The number is formatted first and then placed into the locale's count text.
    setLabel(honorText, valueText("KOREAN_COUNT", Util::digit(honorCoin)));
    showNode(pyramidObj, true);
}

// Closing by the back key takes the confirm path, including its sound and callback.
bool ClearResultPopup::onBack() {
    onClickConfirm();
    return true;
}

void ClearResultPopup::onClickConfirm() {
    SoundControl::playEffectBtn(1);
    // The callback is moved out and the member cleared before the call. It therefore runs at most
    // once, even if it leads back here, and a callback that it stores anew isn't wiped. The
    // explicit null is needed because a moved-from std::function has no guaranteed state.
    auto cb = std::move(completeCb);
    completeCb = nullptr;
    // Runs before the unload, so the popup is still loaded when the callback starts.
    if (cb) cb();
    UIManager::unload(UI::Type::clear_result);
}

// Both handlers capture this and must not outlast the popup.
void ClearResultPopup::onDestroy() {
    confirm_.release();
    dim_.release();
}

}  // namespace game
