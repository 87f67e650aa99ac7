// The wardrobe popup and its list slots.
#include "recruit/GuardianClothesPopup.h"

#include <algorithm>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/widgets/GuardianLook.h"
#include "platform/ui/Find.h"
#include "recruit/GuardianClothesDataSet.h"
#include "recruit/GuardianClothesLogic.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using Key = Updater::CallbackKey;
constexpr const char* kGuardianClothesPopupTag = "[GuardianClothesPopup]";

// Registers the wardrobe by name during static initialization; the bool exists only to run the
// call.
const bool kGuardianClothesPopupRegistered = UIRegistry::add<GuardianClothesPopup>("GuardianClothesPopup");

// The guardians' screens open the wardrobe through their look.
const bool kGuardianClothesPopupPicker =
    GuardianLook::openPicker.provide([](const std::string& guardianType, int clothesId) {
        UIManager::load(UI::Type::clothes, GuardianClothesPopup::makeParam(guardianType, clothesId));
    });

// Puts the formatted count into the locale's phrase. If the locale has none, the bare number is
// shown.
std::string haveCountText(int count) {
    return Locale::getValue("GUARDIAN_CLOTHES_HAVE_COUNT", std::vector<std::string>{Util::digit(count)})
        .value_or(Util::digit(count));
}

}  // namespace

// ---- list slot

UIParam GuardianClothesPopupSlot::makeParam(const ClothesInfo& info, bool isSelected) {
    auto p = newParam();
    (*p)["clothes_info"] = info;
    (*p)["is_selected"] = isSelected;
    return p;
}

platform::ui::RectTransform* GuardianClothesPopupSlot::rectTransform() const {
    // Found on first use and kept; the method is const, so the field is mutable.
    if (!_thisRect) _thisRect = gameObject()->getComponent<platform::ui::RectTransform>();
    return _thisRect;
}

// The base part is initialized first, then this class's own part once under its own flag. A second
// listener would make one tap select twice.
void GuardianClothesPopupSlot::init() {
    GuardianClothesBaseSlot::init();
    if (slotInit_) return;
    slotInit_ = true;
    initLocale();
    addListener([this] { onClickThisBtn(); });
}

void GuardianClothesPopupSlot::build(const UIParam& param) {
    // Comes first because clothesInfo, which the equip icon below depends on, is not set in this
    // method itself.
    GuardianClothesBaseSlot::build(param);
    _isSelected = paramOr<bool>(param, "is_selected", false);
    buildCount();
    buildDim();
    buildSelected();
    buildEquipIcon();
    gameObject()->setActive(true);
}

void GuardianClothesPopupSlot::buildSelected() { setShown(selectedObj, _isSelected); }

void GuardianClothesPopupSlot::buildEquipIcon() { setShown(equipIconObj, clothesInfo.isEquipped()); }

// The slot does not mark itself. It reports its look, and the popup answers by rebuilding the list
// with the mark moved.
void GuardianClothesPopupSlot::onClickThisBtn() {
    SoundControl::playEffectBtn(1);
    // Sent as a ClothesInfo in first place, the type and position changeCurrentClothes looks for.
    Updater::runParamCallback(Key::guardian_clothes_selected, ObjectArray{clothesInfo});
}

// ---- popup

UIParam GuardianClothesPopup::makeParam(const std::string& guardianType, int clothesId) {
    auto p = newParam();
    (*p)["guardian_type"] = guardianType;
    (*p)["clothes_id"] = clothesId;
    return p;
}

std::shared_ptr<const GuardianModel> GuardianClothesPopup::guardianModel() const {
    return GuardianDataSet::getGuardianModel(_guardianType);
}

void GuardianClothesPopup::init() {
    // build calls init each time; without the guard the buttons would be bound again and the pool
    // would grow by another kPoolSize slots.
    if (_onInit) return;
    _onInit = true;
    auto* root = gameObject();
    if (auto place = platform::ui::findElement(root, "PopUp/Portrait")) {
        _currentSlot = place->getComponent<GuardianClothesBaseSlot>();
        // Added only if the layout's node does not bring the component itself.
        if (!_currentSlot) _currentSlot = place->addComponent<GuardianClothesBaseSlot>();
        _currentSlot->init();
    } else {
        platform::ui::detail::warnMissing(root, "PopUp/Portrait", false);
    }
    _nameText = requireElement<platform::ui::Text>(root, "PopUp/Name");
    _effectTitleText = requireElement<platform::ui::Text>(root, "PopUp/Effect/Title");
    for (int i = 0; i < kEffectLines; ++i)
        _effectTextArr[i] = requireElement<platform::ui::Text>(root, "PopUp/Effect/Line" + std::to_string(i + 1));
    _haveObj = requireObject(root, "PopUp/Have");
    _haveCountText = requireElement<platform::ui::Text>(root, "PopUp/Have/Text");
    _cannotEquipObj = requireObject(root, "PopUp/CannotEquip");
    _cannotEquipObjText = requireElement<platform::ui::Text>(root, "PopUp/CannotEquip/Text");
    _nonHaveObj = requireObject(root, "PopUp/NonHave");
    _nonHaveText = requireElement<platform::ui::Text>(root, "PopUp/NonHave/Text");
    _fittingObj = requireObject(root, "PopUp/Fitting");
    _fittingObjText = requireElement<platform::ui::Text>(root, "PopUp/Fitting/Text");
    _equipBtn.bind(root, "PopUp/btn_Equip", [this] { onClickEquipBtn(); });
    _equipBtnText = requireElement<platform::ui::Text>(root, "PopUp/btn_Equip/Text");
    // The dim area and the close button share one handler, so both play the sound and close.
    _dimBtn.bind(root, "Dim", [this] { onClickCancelBtn(); });
    _closeBtn.bind(root, "PopUp/btn_Close", [this] { onClickCancelBtn(); });
    _closetBtn.bind(root, "PopUp/btn_Closet", [this] { onClickClosetBtn(); });
    if (auto node = platform::ui::findElement(root, "PopUp/List"))
        _scroll = RecycleScrollList::attachTo(node.get());
    else
        platform::ui::detail::warnMissing(root, "PopUp/List", false);
    initLocale();
    if (_scroll && _scroll->content) {
        // Fills the pool ahead so that slots need not be instantiated during the first scroll. An
        // inactive object means a free slot, so each one is switched off after its init.
        if (auto layout = PrefabManager::getInstancePrefab("guardian_clothes_slot")) {
            for (int i = 0; i < kPoolSize; ++i) {
                auto obj = layout->instantiate(_scroll->content->gameObject());
                obj->addComponent<GuardianClothesPopupSlot>()->init();
                obj->setActive(false);
                _slotPool.push_back(obj);
            }
        }
    }
}

// Writes fonts and fixed labels only. The name, the count and the effect lines get just the font
// here, as their words depend on the look shown.
void GuardianClothesPopup::initLocale() {
    for (auto* t : {_nameText, _effectTitleText, _haveCountText, _cannotEquipObjText, _nonHaveText,
                    _fittingObjText, _equipBtnText})
        Locale::setFontByLocale(t);
    for (auto* t : _effectTextArr) Locale::setFontByLocale(t);
    if (_effectTitleText) _effectTitleText->text = Locale::get("GUARDIAN_CLOTHES_EFFECT_TITLE");
    if (_nonHaveText) _nonHaveText->text = Locale::get("GUARDIAN_CLOTHES_NON_HAVE");
    if (_fittingObjText) _fittingObjText->text = Locale::get("GUARDIAN_CLOTHES_FITTING");
    if (_equipBtnText) _equipBtnText->text = Locale::get("GUARDIAN_CLOTHES_EQUIP");
    // The same words as on the equip button, because this node takes the button's place for a look
    // that is not unlocked.
    if (_cannotEquipObjText) _cannotEquipObjText->text = Locale::get("GUARDIAN_CLOTHES_EQUIP");
}

// Picks the look to show from the guardian's list by id, then draws it, then the list. The list
// comes last because its selected mark is set by comparing with the current look.
void GuardianClothesPopup::build(const UIParam& param) {
    init();
    // Without the key the popup opens on the base skin.
    const int clothesId = paramOr<int>(param, "clothes_id", GuardianClothesDataSet::BASE_SKIN_ID);
    _guardianType = paramOr<std::string>(param, "guardian_type", "");
    _clothesInfoList = ClothesInfo::getClothesInfoList(_guardianType);
    auto it = std::find_if(_clothesInfoList.begin(), _clothesInfoList.end(),
                           [clothesId](const ClothesInfo& c) { return c.clothesId == clothesId; });
    if (it != _clothesInfoList.end()) {
        _currentClothesInfo = *it;
        buildCurrentInfoClothes();
    } else {
        // An id none of the looks has: the look the guardian wears.
        Log::w(kGuardianClothesPopupTag, "opened with a look the guardian does not have, showing the worn look",
               _guardianType, clothesId);
        buildCurrentClothes();
    }
    buildScroll(false);
    gameObject()->setActive(true);
}

// Brings the panel to a state with nothing shown, so buildCurrentInfoClothes only has to switch on
// what applies. The effect lines are emptied here, not hidden.
void GuardianClothesPopup::clearCurrentClothes() {
    for (auto* o : {_haveObj, _cannotEquipObj, _nonHaveObj, _fittingObj}) setShown(o, false);
    if (_equipBtn.button) setShown(_equipBtn.button->gameObject(), false);
    for (auto* t : _effectTextArr)
        if (t) t->text = "";
}

// Draws _currentClothesInfo into the upper panel. Callers set that field first; the list is not
// touched, so its mark needs a separate buildScroll.
void GuardianClothesPopup::buildCurrentInfoClothes() {
    clearCurrentClothes();
    const ClothesInfo& look = _currentClothesInfo;
    if (_currentSlot) {
        _currentSlot->build(GuardianClothesBaseSlot::makeParam(look));
        _currentSlot->buildTranscedence();
    }
    if (_nameText) _nameText->text = look.nameStr;
    // Shown for every look, also one not unlocked.
    setShown(_haveObj, true);
    if (_haveCountText) _haveCountText->text = haveCountText(look.count);
    // An unlocked look shows either the "fitting" node or the equip button, depending on whether
    // it is worn. One not unlocked shows both the "non have" and the "cannot equip" node.
    if (look.isUnlock) {
        const bool worn = look.isEquipped();
        setShown(_fittingObj, worn);
        if (_equipBtn.button) setShown(_equipBtn.button->gameObject(), !worn);
    } else {
        setShown(_nonHaveObj, true);
        setShown(_cannotEquipObj, true);
    }
    // Looks without a model and event clothes have no effect lines, so the lines keep the empty
    // text from clearCurrentClothes.
    if (!look.clothesModel || look.clothesModel->is_event) return;
    const auto rows = GuardianClothesDataSet::getClothesGradeModelList(look.clothesGrade);
    if (rows.size() > _effectTextArr.size())
        Log::w(kGuardianClothesPopupTag, "more grade options than effect lines, the rest dropped", look.clothesId,
               rows.size());
    // Two rows fill the first two lines and the others stay empty; rows beyond the last line are
    // dropped after the warning above.
    for (size_t i = 0; i < rows.size() && i < _effectTextArr.size(); ++i)
        if (_effectTextArr[i]) _effectTextArr[i]->text = rows[i]->getEffectText(look);
}

void GuardianClothesPopup::buildScroll(bool isRefresh) {
    // Moves the base looks to the end and keeps the order within both groups: base A, x, base B, y
    // becomes x, y, base A, base B. Running it again on a sorted list changes nothing.
    std::stable_partition(_clothesInfoList.begin(), _clothesInfoList.end(),
                          [](const ClothesInfo& c) { return !c.isBaseClothes(); });
    ParamList items;
    items.reserve(_clothesInfoList.size());
    // Every item is made anew on each call, so exactly the looks with the current id carry the
    // mark and an old mark disappears.
    for (const auto& look : _clothesInfoList)
        items.push_back(GuardianClothesPopupSlot::makeParam(look, look.clothesId == _currentClothesInfo.clothesId));
    if (!_scroll) return;
    // A refresh hands new items to a scroll already set up. The first build also passes this popup
    // along with its settings, so buildScroll(true) relies on an earlier buildScroll(false).
    if (isRefresh)
        _scroll->refresh(std::move(items));
    else
        _scroll->build(RecycleScrollList::makeParam(this, std::move(items), 0, false, 0, 5000, false));
}

// Sets the current look to the one the guardian wears. For a type without a guardian record it
// falls back to the look of the base skin grade.
void GuardianClothesPopup::buildCurrentClothes() {
    auto guardian = GuardianDataSet::getGuardian(_guardianType);
    if (guardian) {
        _currentClothesInfo = ClothesInfo::getCurrentClothesInfo(*guardian);
    } else {
        _currentClothesInfo = ClothesInfo::getGradeClothesInfo(_guardianType, GuardianClothesDataSet::BASE_SKIN_GRADE);
    }
    buildCurrentInfoClothes();
}

void GuardianClothesPopup::changeCurrentClothes(const ObjectArray* param) {
    if (!param || param->empty()) return;
    // The pointer form of any_cast gives null when the first value is no ClothesInfo, and the call
    // is then ignored.
    const auto* look = std::any_cast<ClothesInfo>(&(*param)[0]);
    if (!look) return;
    _currentClothesInfo = *look;
    buildCurrentInfoClothes();
    // Redrawing the panel alone would leave the mark on the look chosen before.
    buildScroll(true);
}

void GuardianClothesPopup::onClickEquipBtn() {
    SoundControl::playEffectBtn(1);
    // Sends the look shown in the panel, which need not be the one the popup was opened with.
    GuardianClothesLogic::change(_currentClothesInfo.clothesId, _guardianType, [this] { afterChange(); });
}

// Takes the worn look from the guardian data, which the reply has already updated, and not from
// the look that was tapped. Other screens are told last, after the popup itself is up to date.
void GuardianClothesPopup::afterChange() {
    buildCurrentClothes();
    buildScroll(true);
    Updater::runParamCallback(Key::guardian_clothes_change, ObjectArray{_guardianType});
}

void GuardianClothesPopup::onClickCancelBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(this, false);
}

// Opens the agency screen without unloading this popup.
void GuardianClothesPopup::onClickClosetBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::hue_agency);
}

// Listens for the choice made by a list slot; unlinkCallback must name the same key, object and
// method.
void GuardianClothesPopup::linkCallback() {
    Updater::addCallback(Key::guardian_clothes_selected, this, &GuardianClothesPopup::changeCurrentClothes);
}

void GuardianClothesPopup::unlinkCallback() {
    Updater::removeCallback(Key::guardian_clothes_selected, this, &GuardianClothesPopup::changeCurrentClothes);
}

void GuardianClothesPopup::reloadLocale() {
    initLocale();
    // Only slots the scroll currently holds are reloaded. The list is of ISlotUI, so the cast
    // picks out those of this popup's own type.
    if (_scroll)
        for (auto* s : _scroll->getISlotList())
            if (auto* slot = dynamic_cast<GuardianClothesPopupSlot*>(s)) slot->reloadLocale();
}

// Gives out the first inactive pooled slot, or makes a new one when all are in use. Null means
// there is no content node or no prefab.
ISlotUI* GuardianClothesPopup::GetSlot() {
    for (auto& obj : _slotPool) {
        if (obj->activeSelf()) continue;
        // Switched on before it is handed out; otherwise the next call would find the same slot
        // still free and give it out twice.
        obj->setActive(true);
        return obj->getComponent<GuardianClothesPopupSlot>();
    }
    if (!_scroll || !_scroll->content) return nullptr;
    auto layout = PrefabManager::getInstancePrefab("guardian_clothes_slot");
    if (!layout) return nullptr;
    auto obj = layout->instantiate(_scroll->content->gameObject());
    // The pool grows by this slot and never shrinks here, so after its return it is reused like
    // the first ones.
    _slotPool.push_back(obj);
    auto* slot = obj->addComponent<GuardianClothesPopupSlot>();
    slot->init();
    return slot;
}

// Switching the object off is the whole return: GetSlot treats inactive as free, and the object
// stays in the pool. A slot of another type is ignored.
void GuardianClothesPopup::ReturnSlot(ISlotUI* slot) {
    auto* s = dynamic_cast<GuardianClothesPopupSlot*>(slot);
    if (!s) return;
    s->gameObject()->setActive(false);
}

// Releases the buttons bound in init, whose handlers hold this; a button added there belongs in
// this list as well.
void GuardianClothesPopup::onDestroy() {
    for (auto* b : {&_equipBtn, &_dimBtn, &_closeBtn, &_closetBtn}) b->release();
}

}  // namespace game
