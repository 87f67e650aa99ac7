// The clothes bonus popup and its row.
#include "recruit/HueAgencyBuffPopup.h"

#include <string>

#include "core/util/ZUtil.h"
#include "platform/ui/Find.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "recruit/GuardianClothesDataSet.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"
#include "stats/StatData.h"
#include "stats/StatManager.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::setShown;
using platform::ui::Text;

// Fills a popup with two lists, stat totals and clothes collections. Both take their rows from one
// pool of HueAgencyBuffSlot, a row with two halves of which build shows one. Opening runs init
// once, then both list builders, which need the pool and nodes init finds. Stat rows stay in
// _effectSlotDic and are refilled on later builds, while collection rows are lent to the recycling
// list through GetSlot and taken back through ReturnSlot.
const bool kHueAgencyBuffPopupRegistered = UIRegistry::add<HueAgencyBuffPopup>("HueAgencyBuffPopup");

}  // namespace

// ---- row

UIParam HueAgencyBuffSlot::makeEffectParam(Stat effectType) {
    // build reads each value back by key and type, so the stored types (Type, then Stat or int)
    // must stay the same on both sides.
    auto p = UI::newParam();
    (*p)["type"] = Type::Effect;
    (*p)["effect_type"] = effectType;
    return p;
}

UIParam HueAgencyBuffSlot::makeCollectionParam(int collectionId) {
    auto p = UI::newParam();
    (*p)["type"] = Type::Collection;
    (*p)["collection_id"] = collectionId;
    return p;
}

platform::ui::RectTransform* HueAgencyBuffSlot::rectTransform() const {
    // Looked up on the first call and kept in a mutable field, since the method is const. A null
    // result is not remembered as final, so the next call looks again.
    if (!_thisRect) _thisRect = gameObject()->getComponent<platform::ui::RectTransform>();
    return _thisRect;
}

void HueAgencyBuffSlot::init() {
    if (_onInit) return;
    _onInit = true;
    auto* root = gameObject();
    _effectObj = platform::ui::requireObject(root, "Buff");
    _effectNameText = requireElement<Text>(root, "Buff/Text_Name");
    _effectValueText = requireElement<Text>(root, "Buff/Text_Num");
    _collectionObj = platform::ui::requireObject(root, "Collection");
    _collectionNameText = requireElement<Text>(root, "Collection/Text_Name");
    _collectionCountText = requireElement<Text>(root, "Collection/Text_Num");
    initLocale();
}

void HueAgencyBuffSlot::initLocale() {
    for (auto* t : {_effectNameText, _effectValueText, _collectionNameText, _collectionCountText})
        Locale::setFontByLocale(t);
}

void HueAgencyBuffSlot::clear() {
    setShown(_effectObj, false);
    setShown(_collectionObj, false);
}

void HueAgencyBuffSlot::build(const UIParam& param) {
    init();
    // Both halves are hidden first because a pooled row may still show what it held before. A
    // param without a type therefore leaves the row blank.
    clear();
    const Type* type = UI::paramOf<Type>(param, "type");
    if (!type) return;
    if (*type == Type::Collection) {
        buildCollection(UI::paramOr<int>(param, "collection_id", 0));
    } else if (*type == Type::Effect) {
        // Without a stat in the param neither half is shown; there is no default stat to fall back
        // on.
        if (const Stat* stat = UI::paramOf<Stat>(param, "effect_type")) buildEffect(*stat);
    }
}

void HueAgencyBuffSlot::buildEffect(Stat stat) {
    if (_effectNameText) _effectNameText->text = GuardianClothesDataSet::getStatStr(stat);
    // The total is asked from StatManager at build time, so a row shows a new value only after it
    // is built again.
    const BigDouble v =
        StatManager::getStat(stat, UnitGroup::None, StatManager::StatMainAgentType::clothes, StatData::RangeType::melee);
    if (_effectValueText) {
        // The stat's flags choose the form, before rounding: a multiplier of 1.25 gives 1.25 x 100
        // - 100 = 25 and an added fraction of 0.25 gives 0.25 x 100 = 25, both followed by "%".
        // Any other stat is written as it is.
        const StatInfo& info = StatData::info(stat);
        // A multiplying percent stat arrives as a multiplier (1 is no increase), an adding one as a fraction.
        if (info.is_percent_inc_stat && info.multiplies())
            _effectValueText->text = ZUtil::getSimplifiedBigDouble(v * BigDouble(100) - BigDouble(100), 0, 2) + "%";
        else if (info.is_percent_inc_stat)
            _effectValueText->text = ZUtil::getSimplifiedBigDouble(v * BigDouble(100), 0, 2) + "%";
        else
            _effectValueText->text = ZUtil::getSimplifiedBigDouble(v, 0, 2);
    }
    setShown(_effectObj, true);
}

void HueAgencyBuffSlot::buildCollection(int collectionId) {
    if (_collectionNameText) _collectionNameText->text = GuardianClothesDataSet::getCollectionName(collectionId);
    // Owned count over total, for example "2/5" for two owned clothes in a collection of five.
    if (_collectionCountText)
        _collectionCountText->text = std::to_string(GuardianClothesDataSet::getHaveCollectionClothesCount(collectionId)) +
                                     "/" +
                                     std::to_string(GuardianClothesDataSet::getTotalCollectionClothesCount(collectionId));
    setShown(_collectionObj, true);
}

// ---- popup

void HueAgencyBuffPopup::init() {
    if (_onInit) return;
    _onInit = true;
    auto* root = gameObject();
    _effectTitleText = requireElement<Text>(root, "PopUP/frame/BuffList/Title");
    _collectionTitleText = requireElement<Text>(root, "PopUP/frame/CollectionList/Title");
    _effectScroll = requireElement<platform::ui::ScrollRect>(root, "PopUP/frame/BuffList/Scroll");
    _effectContent = platform::ui::requireObject(root, "PopUP/frame/BuffList/Scroll/Viewport/Content");
    // A missing list only logs a warning and leaves _collectionScroll null, which the later
    // methods check for.
    if (auto node = root->find("PopUP/frame/CollectionList/Scroll")) {
        _collectionScroll = RecycleScrollList::attachTo(node.get());
    } else {
        platform::ui::detail::warnMissing(root, "PopUP/frame/CollectionList/Scroll", false);
    }
    initLocale();
    _closeBtn.bind(root, "PopUP/close_icon", [this] { onClickCloseBtn(); });
    _dimBtn.bind(root, "dim", [this] { onClickCloseBtn(); });
    // The pool's parent is the collection list's content, so without that list there is no pool,
    // and new stat rows cannot be made either.
    if (_collectionScroll && _collectionScroll->content) {
        auto layout = PrefabManager::getInstancePrefab("hue_agency_buff_slot");
        // The factory captures the layout by value because the pool outlives this local variable.
        // If the prefab was not found, it hands out a bare "missing_slot" object instead of null.
        _slotPool = std::make_unique<ObjectPool<HueAgencyBuffSlot>>(
            [layout](platform::GameObject* p) {
                return layout ? layout->instantiate(p) : platform::GameObject::create("missing_slot");
            },
            *_collectionScroll->content->gameObject(), kPoolSize);
    }
}

void HueAgencyBuffPopup::initLocale() {
    Locale::setFontByLocale(_effectTitleText);
    Locale::setFontByLocale(_collectionTitleText);
    if (_effectTitleText) _effectTitleText->text = Locale::get("HUE_AGENCY_EFFECT_TITLE");
    if (_collectionTitleText) _collectionTitleText->text = Locale::get("HUE_AGENCY_EFFECT_COLLECTION");
}

void HueAgencyBuffPopup::build(const UIParam& param) {
    UI::build(param);
    init();
    buildEffect();
    buildCollection();
}

void HueAgencyBuffPopup::buildEffect() {
    const auto& data = StatManager::clothesStatData;
    if (!data) return;
    auto add = [this](Stat stat) {
        // A stat that already has a row is refilled in place. This covers reopening the popup as
        // well as a stat present in both dictionaries, which would otherwise get two rows.
        if (auto it = _effectSlotDic.find(stat); it != _effectSlotDic.end()) {
            it->second->build(HueAgencyBuffSlot::makeEffectParam(stat));
            return;
        }
        if (!_slotPool || !_effectContent) return;
        auto* slot = _slotPool->GetObj();
        if (!slot) return;
        // The pool belongs to the collection list's content, so a row for the stat list has to be
        // moved under its own parent.
        slot->gameObject()->setParent(_effectContent, true);
        slot->build(HueAgencyBuffSlot::makeEffectParam(stat));
        _effectSlotDic[stat] = slot;
    };
    // Only the keys matter here, as each row fetches its own total. Rows are created in this
    // order: first the stats of all_stat_enum_dict, then those of none_stat_enum_dict.
    for (const auto& [stat, value] : data->all_stat_enum_dict) add(stat);
    for (const auto& [stat, value] : data->none_stat_enum_dict) add(stat);
}

void HueAgencyBuffPopup::buildCollection() {
    if (!_collectionScroll) return;
    ParamList params;
    // One param per collection, in key order. The popup passes itself as the row source, so the
    // list can work with fewer rows than there are collections.
    for (int id : GuardianClothesDataSet::getCollectionKeys()) params.push_back(HueAgencyBuffSlot::makeCollectionParam(id));
    _collectionScroll->build(RecycleScrollList::makeParam(this, std::move(params), 0, false, 0, 5000, false));
}

ISlotUI* HueAgencyBuffPopup::GetSlot() { return _slotPool ? _slotPool->GetObj() : nullptr; }

void HueAgencyBuffPopup::ReturnSlot(ISlotUI* slot) {
    // A null slot or one of another type fails the cast and is ignored, so only rows of this
    // pool's type go back.
    if (auto* s = dynamic_cast<HueAgencyBuffSlot*>(slot); s && _slotPool) _slotPool->ReturnObj(s);
}

void HueAgencyBuffPopup::reloadLocale() {
    // Before init there are no texts to update, and init applies the locale itself.
    if (!_onInit) return;
    initLocale();
    for (auto& [stat, slot] : _effectSlotDic) slot->initLocale();
    // Covers just the rows the list holds now. The cast skips slots of other types, and rows get
    // the font here while their wording is set by build.
    if (_collectionScroll)
        for (auto* s : _collectionScroll->getISlotList())
            if (auto* slot = dynamic_cast<HueAgencyBuffSlot*>(s)) slot->initLocale();
}

void HueAgencyBuffPopup::onClickCloseBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(this, false);
}

void HueAgencyBuffPopup::onDestroy() {
    // The click handlers capture this popup, so they are released before it goes away.
    _closeBtn.release();
    _dimBtn.release();
}

}  // namespace game
