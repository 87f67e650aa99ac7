// The wide equipment row of the hero list and the equipment store.
#include "equipment/EquipmentSlot.h"

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "equipment/EquipListSlot.h"
#include "equipment/EquipmentDataSet.h"
#include "equipment/EquipmentDetailUI.h"
#include "equipment/EquipmentLogic.h"
#include "equipment/EquipmentShopUI.h"
#include "market/MarketLogic.h"
#include "platform/ui/Find.h"
#include "platform/ui/Layout.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "shell/assets/PrefabManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;
// Fills one equipment row in either of two forms from the same layout. makeUnder() creates and
// initialises it; then the owner clears it, sets the piece, the model and the index, and calls
// buildHeroSlot() or buildShopSlot(). rowOf() decides which catalogue row both forms read. Clicks
// hand the work to the equipment or shop logic, and the callbacks afterEquip() and afterBuy() pass
// the result to the owning screen. The refresh methods read the piece again and rewrite just the
// parts that belong to the change.
constexpr const char* kEquipmentSlotTag = "[EquipmentSlot]";
// The order fixes the indexes of resIcons_: init() fills that array from these names and
// resourceIndex() searches them, so Slime gives 3. The names are node names under btn_buy/Resource
// too, and their number must match the size of resIcons_.
constexpr std::array<const char*, 5> kEquipmentSlotResources = {"Feather", "Glove", "NameTag", "Slime", "Crystal"};

void writeEquipmentSlotText(Text* text, const std::string& value) {
    if (!text) return;
    Locale::setFontByLocale(text);
    text->text = value;
}

// Feather is also the fallback for a name not tested here, where resourceIndex() gives -1 instead.
RewardType equipmentSlotRewardType(const std::string& resource) {
    if (resource == "Glove") return RewardType::glove;
    if (resource == "NameTag") return RewardType::name_tag;
    if (resource == "Slime") return RewardType::slime;
    if (resource == "Crystal") return RewardType::crystal;
    return RewardType::feather;
}

}  // namespace

int EquipmentSlot::resourceIndex(const std::string& resource) {
    for (size_t i = 0; i < kEquipmentSlotResources.size(); ++i)
        if (resource == kEquipmentSlotResources[i]) return static_cast<int>(i);
    return -1;
}

EquipmentSlot* EquipmentSlot::makeUnder(platform::GameObject* parent) {
    if (!parent) return nullptr;
    auto layout = PrefabManager::getInstancePrefab("equip_slot");
    auto obj = layout ? layout->instantiate(parent) : nullptr;
    if (!obj) {
        Log::w(kEquipmentSlotTag, "the slot template equip_slot is missing");
        return nullptr;
    }
    obj->scale = {1, 1, 1};
    auto* slot = obj->getComponent<EquipmentSlot>();
    // Takes the component the template already carries and adds one only if there is none. init()
    // follows at once, so the caller gets a row that can be filled.
    if (!slot) slot = obj->addComponent<EquipmentSlot>();
    slot->init();
    return slot;
}

void EquipmentSlot::init() {
    if (onInit_) return;
    auto* root = gameObject();
    item_ = requireObject(root, "Item");
    icon_ = requireElement<platform::ui::Image>(root, "Item/Icon");
    iconRect_ = icon_ ? platform::ui::rectOf(icon_->gameObject()) : nullptr;
    for (int g = 1; g <= 9; ++g) {
        // Node names count from 1 and the arrays from 0: the nodes of grade 7 are at index 6.
        gradeBg_[g - 1] = requireObject(root, "Item/bg/" + std::to_string(g));
        gradeStar_[g - 1] = requireObject(root, "Item/Star/icon_grade_" + std::to_string(g));
    }
    equipped_ = requireObject(root, "Item/icon_equipped");
    new_ = requireObject(root, "Item/icon_new");
    count_ = requireElement<Text>(root, "Item/txt_count");
    name_ = requireElement<Text>(root, "txt_name");
    level_ = requireElement<Text>(root, "txt_level");
    effectScroll_ = requireElement<platform::ui::ScrollRect>(root, "Effect");
    effect_ = requireElement<Text>(root, "Effect/Viewport/Content/txt_effect");
    equipText_ = requireElement<Text>(root, "btn_equip/Text");
    tutorialObj = requireObject(root, "btn_equip/tutorial_mark");
    disabled_ = requireObject(root, "btn_disabled");
    disabledText_ = requireElement<Text>(root, "btn_disabled/Text");
    buyText_ = requireElement<Text>(root, "btn_buy/Text");
    cost_ = requireElement<Text>(root, "btn_buy/txt_cost");
    for (size_t i = 0; i < kEquipmentSlotResources.size(); ++i)
        resIcons_[i] = requireObject(root, std::string("btn_buy/Resource/") + kEquipmentSlotResources[i]);
    info_.bind(root, "btn_info", [this] { onClickInfo(); });
    equip_.bind(root, "btn_equip", [this] { onClickEquip(); });
    buy_.bind(root, "btn_buy", [this] { onClickBuy(); });
    tutorial_.bind(root, "btn_equip/tutorial_mark/btn_tutorial", [this] { onClickTutorialBtn(); });
    // Set once everything is found and bound, so a second init() does not bind the buttons again.
    // The locale step comes last because it writes to the texts found above.
    onInit_ = true;
    initLocale();
}

void EquipmentSlot::initLocale() {
    for (Text* t : {name_, level_, effect_, count_, equipText_, disabledText_, buyText_, cost_})
        Locale::setFontByLocale(t);
    writeEquipmentSlotText(equipText_, Locale::get("EQUIP"));
    writeEquipmentSlotText(buyText_, Locale::get("BUY"));
    // These coloured prefixes are only stored here; writeEffects() puts them in front of the lines
    // the next time it runs.
    baseEffectStr = "<color=#7EFE00>" + Locale::get("WHEN_EQUIP") + "</color>";
    possessionEffectStr = "<color=#14DBFF>" + Locale::get("WHEN_POSSESSION") + "</color>";
}

void EquipmentSlot::reloadLocale() {
    if (onInit_)
        initLocale();
    else
        init();
}

// Brings a reused row back to blank. The build methods mostly show what applies and do not hide
// the rest, so without this call an offer that was just bought would keep its buy button beside
// the bought mark. The piece, the model and the index are dropped too and must be set afterwards.
void EquipmentSlot::clear() {
    equipInfo = nullptr;
    equipModel = nullptr;
    index = 0;
    if (icon_) icon_->sprite = nullptr;
    setShown(count_, false);
    if (info_.button) setShown(info_.button->gameObject(), false);
    setShown(equipped_, false);
    setShown(new_, false);
    if (equip_.button) setShown(equip_.button->gameObject(), false);
    setShown(disabled_, false);
    if (buy_.button) setShown(buy_.button->gameObject(), false);
    for (auto* go : gradeBg_) setShown(go, false);
    for (auto* go : gradeStar_) setShown(go, false);
    for (auto* go : resIcons_) setShown(go, false);
    setShown(level_, false);
    setShown(tutorialObj, false);
    if (name_) name_->text.clear();
    if (effect_) effect_->text.clear();
    if (effectScroll_) effectScroll_->setVerticalNormalizedPosition(1);
}

// A model given here takes precedence over the piece's own catalogue row in rowOf() and keeps the
// transcendence suffix off the name; null leaves both to the piece.
void EquipmentSlot::setInfo(std::shared_ptr<Equipment> equip, int idx, std::shared_ptr<const EquipmentModel> model) {
    equipInfo = std::move(equip);
    index = idx;
    equipModel = std::move(model);
}

// The model set for the store wins, so an offer the player does not own still has a row. The
// result is null when neither the model nor the piece gives one, and callers test for that.
std::shared_ptr<const EquipmentModel> EquipmentSlot::rowOf() const {
    if (equipModel) return equipModel;
    return equipInfo ? equipInfo->model() : nullptr;
}

void EquipmentSlot::reread() {
    if (equipInfo) {
        // Looks the piece up by name, so the row goes on with the record the data set holds now,
        // even if that is another object. When nothing is found, the old record stays.
        if (auto fresh = EquipmentDataSet::getEquipment(equipInfo->equipment_name)) equipInfo = fresh;
    }
}

void EquipmentSlot::writeName() {
    const auto row = rowOf();
    if (!row) return;
    std::string name = Locale::getEquipName(*row);
    // Only the hero form gets the suffix: a piece at transcendence 3 shows +3 behind its name, one
    // at 0 the plain name. With equipModel set, the name stays that of the catalogue.
    if (!equipModel && equipInfo && equipInfo->equip_transcendence > 0)
        name += " <color=#E768F4>+" + std::to_string(equipInfo->equip_transcendence) + "</color>";
    writeEquipmentSlotText(name_, name);
}

void EquipmentSlot::writeEffects(bool baseValues) {
    const auto row = rowOf();
    if (!row) return;
    auto line = [&](const std::string& id, const std::string& prefix, bool possess) -> std::string {
        const auto effect = EquipmentDataSet::getEquipmentEffectModel(id);
        if (!effect) return {};
        // The store form, or a row without an owned piece, shows the catalogue value; otherwise
        // the piece works out its own value, with possess telling the possession effect from the
        // worn one.
        const std::string value =
            baseValues || !equipInfo
                ? "<color=#FAD725>" + ZUtil::getSimplifiedBigDouble(BigDouble(effect->effect_value), 0, 2) + "</color>"
                : equipInfo->getEquipmentEffectValueStr(*effect, possess, 0);
        return Locale::getEquipEffectDesc(effect->effect_type, prefix, value, effect->target_type);
    };
    std::string text = line(row->effect_one_id, baseEffectStr, false);
    // The effect row is looked up before the line break is added, since line() gives an empty text
    // for an unknown id and would leave a blank second line.
    if (!row->effect_two_id.empty() && EquipmentDataSet::getEquipmentEffectModel(row->effect_two_id))
        text += "\n" + line(row->effect_two_id, possessionEffectStr, true);
    writeEquipmentSlotText(effect_, text);
}

void EquipmentSlot::writeLevel() {
    // Returning early leaves the level hidden, as clear() left it.
    if (!equipInfo || !level_) return;
    writeEquipmentSlotText(level_, "Lv." + std::to_string(equipInfo->level()));
    setShown(level_, true);
}

void EquipmentSlot::writeCount() {
    // A count of 0 hides the text instead of writing x0; a single piece shows x1.
    const bool shown = equipInfo && equipInfo->count > 0;
    if (shown) writeEquipmentSlotText(count_, "x" + Util::digit(equipInfo->count));
    setShown(count_, shown);
}

void EquipmentSlot::buildHeroSlot() {
    const auto row = rowOf();
    if (!equipInfo || !row) {
        Log::w(kEquipmentSlotTag, "a piece without a catalogue row:", equipInfo ? equipInfo->equipment_name : "");
        return;
    }
    setShown(item_, true);
    if (icon_) icon_->sprite = row->icon();
    if (iconRect_) iconRect_->rotationZ = equipIconRotation(row->equipment_type);
    writeName();
    writeEffects(false);
    writeCount();
    const int g = row->equipment_grade;
    // Guards the array access: a grade outside 1 to 9 has no node, and the row then shows neither
    // background nor stars.
    if (g >= 1 && g <= 9) {
        setShown(gradeBg_[g - 1], true);
        setShown(gradeStar_[g - 1], true);
    }
    if (info_.button) setShown(info_.button->gameObject(), true);
    writeLevel();
    refreshEquipped();
    // The mark appears once, because drawing the row clears the flag on the shared record and the
    // next build finds it false. refreshEquipped() has just read the record again, so the flag is
    // cleared on the current one.
    if (equipInfo->isNew) {
        equipInfo->isNew = false;
        setShown(new_, true);
    }
}

std::string EquipmentSlot::costText() const {
    const auto row = rowOf();
    const auto cost = row ? EquipmentDataSet::getEquipmentCostValueModel(row->equipment_grade) : nullptr;
    // Without a catalogue row or a cost entry the price is written as zero, the same fallback
    // onConfirmBuy() uses for its comparison.
    return ZUtil::getSimplifiedBigDouble(cost ? cost->purchase_cost : BigDouble::Zero, 0, 2);
}

void EquipmentSlot::buildShopSlot(bool isAvailable) {
    const auto row = rowOf();
    if (!row) {
        Log::w(kEquipmentSlotTag, "a store offer without a catalogue row, product", index);
        return;
    }
    setShown(item_, true);
    if (icon_) icon_->sprite = row->icon();
    if (iconRect_) iconRect_->rotationZ = equipIconRotation(row->equipment_type);
    writeName();
    writeEffects(true);
    writeCount();
    const int g = row->equipment_grade;
    if (g >= 1 && g <= 9) {
        setShown(gradeBg_[g - 1], true);
        setShown(gradeStar_[g - 1], true);
    }
    if (isAvailable) {
        const int res = resourceIndex(row->purchase_resource);
        // An unknown resource has index -1 and gets no icon; the price and the buy button are
        // still shown.
        if (res >= 0) setShown(resIcons_[res], true);
        writeEquipmentSlotText(cost_, costText());
        if (buy_.button) setShown(buy_.button->gameObject(), true);
    } else {
        writeEquipmentSlotText(disabledText_, Locale::get("BOUGHT"));
        setShown(disabled_, true);
    }
}

// Shows either the equip button or the disabled node with its caption, never both. The caption is
// written each time the piece is worn, since the store form uses the same text for the bought
// state.
void EquipmentSlot::refreshEquipped() {
    reread();
    const bool worn = equipInfo && equipInfo->isEquipped();
    if (equip_.button) setShown(equip_.button->gameObject(), !worn);
    setShown(equipped_, worn);
    if (worn) writeEquipmentSlotText(disabledText_, Locale::get("EQUIPPED"));
    setShown(disabled_, worn);
}

void EquipmentSlot::refreshReinforce() {
    reread();
    writeLevel();
    writeEffects(false);
}

// The name is rewritten here because it carries the transcendence suffix; refreshReinforce()
// rewrites the level instead.
void EquipmentSlot::refreshTranscend() {
    reread();
    writeName();
    writeEffects(false);
    writeCount();
}

void EquipmentSlot::onClickInfo() {
    if (equipInfo) UIManager::load(UI::Type::equip_detail, EquipmentDetailUI::makeParam(equipInfo));
}

void EquipmentSlot::onClickEquip() {
    const auto player = PlayerDataSet::player;
    if (!player || !equipInfo) return;
    // Equips into the player's current deck and goes on in afterEquip(). The callback captures
    // this, so the row has to exist when it runs.
    EquipmentLogic::equip(player->current_equipment_deck, equipInfo->equipment_name, [this] { afterEquip(); });
}

void EquipmentSlot::afterEquip() {
    const auto row = rowOf();
    // The row does not redraw itself here; the hero screen gets the equipment type and does the
    // refresh. Without a catalogue row the type is empty.
    heroEquipped(row ? row->equipment_type : std::string());
    StoryDataSet::updateGuideQuestCount(GuideQuestType::equipment_equip, "", true, 1);
}

void EquipmentSlot::onClickBuy() {
    const auto row = rowOf();
    if (!row) return;
    const std::string text =
        Locale::getValueDataDefault("DIALOG_BUY_DESCRIPTION", "", {Locale::getEquipName(*row)});
    UIManager::loadYesNoCostPopup(text, equipmentSlotRewardType(row->purchase_resource), costText(), false,
                                  [this](const ObjectArray*) { onConfirmBuy(); });
}

// Reads the row, the player and the price at the moment of the yes, not those from when the popup
// opened.
void EquipmentSlot::onConfirmBuy() {
    const auto row = rowOf();
    const auto player = PlayerDataSet::player;
    if (!row || !player) return;
    const auto cost = EquipmentDataSet::getEquipmentCostValueModel(row->equipment_grade);
    const BigDouble price = cost ? cost->purchase_cost : BigDouble::Zero;
    // An amount equal to the price is enough: with a price of 500, holding 500 goes on to the
    // purchase and 499 ends in the toast.
    if (player->getDungeonResource(row->purchase_resource) < price) {
        UIManager::playToast(Locale::get("NOT_ENOUGH_DUNGEON_RESOURCES"));
        return;
    }
    // index is the product id only in the store form; in the hero form it is a list position, so
    // this path belongs to store rows.
    ShopLogic::storeBuy(1, index, [this] { afterBuy(); });
}

void EquipmentSlot::afterBuy() {
    // If the store screen is not there when the purchase is done, the cast gives null and nothing
    // is redrawn. Passing false keeps the scroll position, so the player stays at the offer just
    // bought.
    if (auto* shop = dynamic_cast<EquipmentShopUI*>(UIManager::getUI(UI::Type::equip_shop))) shop->afterEquipBuy(false);
}

void EquipmentSlot::onClickTutorialBtn() {
    // Hidden before the callback runs, so a mark that the callback shows again is not hidden
    // afterwards.
    setShown(tutorialObj, false);
    Updater::runCallback(Updater::CallbackKey::tutorial_message);
}

void EquipmentSlot::onDestroy() {
    info_.release();
    equip_.release();
    buy_.release();
    tutorial_.release();
}

}  // namespace game
