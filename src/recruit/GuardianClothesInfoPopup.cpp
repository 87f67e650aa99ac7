// The clothes information popup.
#include "recruit/GuardianClothesInfoPopup.h"

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/ui/Find.h"
#include "recruit/ClothesTranscendUI.h"
#include "recruit/GuardianClothesDataSet.h"
#include "recruit/GuardianClothesLogic.h"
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
constexpr const char* kGuardianClothesInfoPopupTag = "[GuardianClothesInfoPopup]";

// The initializer does the work: it registers the class under this name during static
// initialization, so no other code has to call for it.
const bool kGuardianClothesInfoPopupRegistered =
    UIRegistry::add<GuardianClothesInfoPopup>("GuardianClothesInfoPopup");

// Finds the node at path and gives back its clothes slot, ready to build. A path the layout lacks
// is reported and yields null, which is why each use of a slot pointer below tests it first.
GuardianClothesBaseSlot* attachClothesInfoSlot(platform::GameObject* root, const std::string& path) {
    auto place = platform::ui::findElement(root, path);
    if (!place) {
        platform::ui::detail::warnMissing(root, path, false);
        return nullptr;
    }
    auto* slot = place->getComponent<GuardianClothesBaseSlot>();
    // A node that already carries the component keeps it, so the layout may bring its own slot or
    // leave it to be added here.
    if (!slot) slot = place->addComponent<GuardianClothesBaseSlot>();
    slot->init();
    return slot;
}

}  // namespace

UIParam GuardianClothesInfoPopup::makeParam(int clothesId) {
    auto p = newParam();
    (*p)["clothes_id"] = clothesId;
    return p;
}

// Looked up by _clothesId on each call and not cached, so it follows the id that the last build
// set. Callers test the result for null.
std::shared_ptr<const GuardianClothesModel> GuardianClothesInfoPopup::getModel() const {
    return GuardianClothesDataSet::getGuardianClothesModel(_clothesId);
}

void GuardianClothesInfoPopup::init() {
    // build calls init every time. Without this guard a second build would look everything up and
    // bind the buttons again.
    if (_isInit) return;
    _isInit = true;
    auto* root = gameObject();
    _baseSlot = attachClothesInfoSlot(root, "PopUp/Main");
    // The array counts from 0 and the layout from 1: i = 0 is Slot1 and i = 5 is Slot6.
    for (int i = 0; i < kCollectionPlaces; ++i)
        _collectionSlotArr[i] = attachClothesInfoSlot(root, "PopUp/Collection/Slot" + std::to_string(i + 1));
    _nameText = requireElement<platform::ui::Text>(root, "PopUp/Name");
    for (int i = 0; i < kEffectLines; ++i)
        _effectTextArr[i] = requireElement<platform::ui::Text>(root, "PopUp/Effect/Line" + std::to_string(i + 1));
    _collectionTitleText = requireElement<platform::ui::Text>(root, "PopUp/Collection/Title");
    _collectionNameText = requireElement<platform::ui::Text>(root, "PopUp/Collection/Name");
    _collectionEffectText = requireElement<platform::ui::Text>(root, "PopUp/Collection/Effect");
    // The handlers capture this, so the bindings are given up in onDestroy.
    _equipBtn.bind(root, "PopUp/btn_Equip", [this] { OnClickEquipBtn(); });
    _equipText = requireElement<platform::ui::Text>(root, "PopUp/btn_Equip/Text");
    _transcendenceBtn.bind(root, "PopUp/btn_Transcend", [this] { OnClickTranscendenceBtn(); });
    _transcendText = requireElement<platform::ui::Text>(root, "PopUp/btn_Transcend/Text");
    _cannotEquipObj = requireObject(root, "PopUp/CannotEquip");
    _cannotEquipText = requireElement<platform::ui::Text>(root, "PopUp/CannotEquip/Text");
    _alreadyEquipObj = requireObject(root, "PopUp/Equipped");
    _alreadyEquipText = requireElement<platform::ui::Text>(root, "PopUp/Equipped/Text");
    _dimBtn.bind(root, "Dim", [this] { onClickDimBtn(); });
    _closeBtn.bind(root, "PopUp/btn_Close", [this] { onClickCloseBtn(); });
    // Has to follow the lookups, because it writes fonts and labels through the pointers found
    // above.
    initLocale();
}

// Sets the font of every text but the words of the fixed labels only. The name, effect lines and
// collection texts get their words from the build steps.
void GuardianClothesInfoPopup::initLocale() {
    for (auto* t : {_nameText, _collectionTitleText, _collectionNameText, _collectionEffectText, _equipText,
                    _transcendText, _cannotEquipText, _alreadyEquipText})
        Locale::setFontByLocale(t);
    for (auto* t : _effectTextArr) Locale::setFontByLocale(t);
    if (_collectionTitleText) _collectionTitleText->text = Locale::get("HUE_AGENCY_EFFECT_COLLECTION");
    if (_equipText) _equipText->text = Locale::get("EQUIP");
    if (_transcendText) _transcendText->text = Locale::get("CLOTHES_TRANSCEND");
    // The same word as on the equip button, since BuildEquipBtn shows this node in place of that
    // button.
    if (_cannotEquipText) _cannotEquipText->text = Locale::get("EQUIP");
    if (_alreadyEquipText) _alreadyEquipText->text = Locale::get("EQUIPPED");
    if (_baseSlot) _baseSlot->initLocale();
    for (auto* s : _collectionSlotArr)
        if (s) s->initLocale();
}

// The order matters: the id comes first because every later step looks things up by it, and
// buildCurrentInfo fills the _clothesInfo that BuildEquipBtn reads.
void GuardianClothesInfoPopup::build(const UIParam& param) {
    UI::build(param);
    init();
    _clothesId = paramOr<int>(param, "clothes_id", 0);
    clear();
    buildCurrentInfo();
    buildCollectionInfo();
    BuildEquipBtn();
}

// Hides whatever an earlier build may have shown. After a collection of six, one of two would
// otherwise leave Slot3 to Slot6 with the old clothes.
void GuardianClothesInfoPopup::clear() {
    for (auto* t : _effectTextArr) setShown(t, false);
    for (auto* s : _collectionSlotArr)
        if (s) setShown(s->gameObject(), false);
}

// Reads _clothesInfo anew before drawing, so it serves both the first build and the redraw after a
// transcendence.
void GuardianClothesInfoPopup::buildCurrentInfo() {
    _clothesInfo = ClothesInfo::getClothesModelInfo(_clothesId);
    if (_baseSlot) {
        _baseSlot->build(GuardianClothesBaseSlot::makeParam(_clothesInfo));
        _baseSlot->buildTranscedence();
    }
    auto model = getModel();
    if (_nameText) _nameText->text = model ? model->getName() : "";
    // Repeated here although clear does it too, because afterTranscend comes in without calling
    // clear.
    for (auto* t : _effectTextArr) setShown(t, false);
    // Event clothes and ids without a model show no effect lines; they stay hidden from the step
    // above.
    if (!model || model->is_event) return;
    const auto rows = GuardianClothesDataSet::getClothesGradeModelList(model->grade);
    if (rows.size() > _effectTextArr.size())
        Log::w(kGuardianClothesInfoPopupTag, "more grade options than effect lines, the rest dropped", _clothesId,
               rows.size());
    // Three rows fill Line1 to Line3 and leave the other two hidden; seven rows fill all five and
    // the last two are only logged.
    for (size_t i = 0; i < rows.size() && i < _effectTextArr.size(); ++i) {
        if (!_effectTextArr[i]) continue;
        // The text is made from the row together with _clothesInfo, so a stale _clothesInfo would
        // give stale lines.
        _effectTextArr[i]->text = rows[i]->getEffectText(_clothesInfo);
        setShown(_effectTextArr[i], true);
    }
}

// Fills the places in the order of the member list. Places beyond the list stay hidden as clear
// left them, so this relies on clear having run.
void GuardianClothesInfoPopup::buildCollectionInfo() {
    const int id = GuardianClothesDataSet::getClothesCollectionId(_clothesId);
    auto option = GuardianClothesDataSet::getCollectionOption(id);
    // A null list means there are no members to show; the name and effect below are still written.
    if (const auto* members = GuardianClothesDataSet::getCollectionClothesList(id)) {
        if (members->size() > _collectionSlotArr.size())
            Log::w(kGuardianClothesInfoPopupTag, "a collection of more than six clothes, the rest dropped", id,
                   members->size());
        for (size_t i = 0; i < members->size() && i < _collectionSlotArr.size(); ++i) {
            auto* slot = _collectionSlotArr[i];
            // A place the layout lacks drops its own member; the others keep their positions.
            if (!slot) continue;
            const ClothesInfo look = ClothesInfo::getClothesModelInfo((*members)[i]);
            slot->build(GuardianClothesBaseSlot::makeParam(look));
            // Members not yet unlocked are shown too, but dimmed.
            slot->setDimActive(!look.isUnlock);
            setShown(slot->gameObject(), true);
        }
    }
    // Id 0 stands for no collection and gives an empty name.
    if (_collectionNameText) _collectionNameText->text = id ? GuardianClothesDataSet::getCollectionName(id) : "";
    if (_collectionEffectText) _collectionEffectText->text = option ? option->getEffectText() : "";
}

// The button, the "cannot equip" node and the "equipped" node exclude each other, so all three are
// hidden first and then one is shown.
void GuardianClothesInfoPopup::BuildEquipBtn() {
    if (_equipBtn.button) setShown(_equipBtn.button->gameObject(), false);
    setShown(_cannotEquipObj, false);
    setShown(_alreadyEquipObj, false);
    auto guardian = GuardianDataSet::getGuardian(_clothesInfo.guardianType);
    // Wearing needs the clothes unlocked, a guardian record and its is_has_ally flag. If one is
    // lacking, the "cannot equip" node shows; otherwise the worn state picks between the other
    // two.
    if (_clothesInfo.isUnlock && guardian && guardian->is_has_ally) {
        const bool worn = _clothesInfo.isEquipped();
        setShown(_alreadyEquipObj, worn);
        if (_equipBtn.button) setShown(_equipBtn.button->gameObject(), !worn);
    } else {
        setShown(_cannotEquipObj, true);
    }
}

void GuardianClothesInfoPopup::OnClickEquipBtn() {
    SoundControl::playEffectBtn(1);
    auto model = getModel();
    // The request needs the guardian type from the model, so nothing is sent without one.
    if (!model) return;
    // AfterChange runs once the reply's guardian has been stored, so the worn state it reads is
    // the new one.
    GuardianClothesLogic::change(_clothesId, model->guardian_type, [this] { AfterChange(); });
}

// _clothesInfo is a value taken earlier, so it is read again before the button state is drawn. The
// effects and the collection are not redrawn.
void GuardianClothesInfoPopup::AfterChange() {
    _clothesInfo = ClothesInfo::getClothesModelInfo(_clothesId);
    BuildEquipBtn();
}

// The tests run in order and the first that fails picks the message: locked, then not
// transcendable, then already at the top level.
void GuardianClothesInfoPopup::OnClickTranscendenceBtn() {
    SoundControl::playEffectBtn(1);
    auto model = getModel();
    // Null for a missing model as well as a missing cost row, so the single test of cost below
    // covers both.
    auto cost = model ? GuardianClothesDataSet::getClothesCostValueModel(model->grade) : nullptr;
    if (!_clothesInfo.isUnlock) {
        UIManager::playToast(Locale::get("DIALOG_CLOTHES_NOT_UNLOCKED"));
        return;
    }
    if (!cost || cost->max_transcendence < 1) {
        UIManager::playToast(Locale::get("DIALOG_CLOTHES_CAN_NOT_TRANSCEND"));
        return;
    }
    // With a maximum of 5, level 4 goes on to the transcend screen and level 5 gets the message.
    if (_clothesInfo.transcendence >= cost->max_transcendence) {
        UIManager::playToast(Locale::get("DIALOG_CLOTHES_MAX_TRANSCEND_LEVEL"));
        return;
    }
    UIManager::load(UI::Type::clothes_transcend, ClothesTranscendUI::makeParam(_clothesInfo));
}

// Redraws the main clothes and its effect lines; the collection and the equip button stay as they
// are.
void GuardianClothesInfoPopup::afterTranscend() { buildCurrentInfo(); }

void GuardianClothesInfoPopup::onClickDimBtn() { UIManager::unload(this, false); }

void GuardianClothesInfoPopup::onClickCloseBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(this, false);
}

// Key, object and method must match those in unlinkCallback, or the removal would not name this
// registration.
void GuardianClothesInfoPopup::linkCallback() {
    Updater::addCallbackNoParam(Key::clothes_transcend, this, &GuardianClothesInfoPopup::afterTranscend);
}

void GuardianClothesInfoPopup::unlinkCallback() {
    Updater::removeCallback(Key::clothes_transcend, this, &GuardianClothesInfoPopup::afterTranscend);
}

// Every button bound in init belongs in this list, as each handler holds this.
void GuardianClothesInfoPopup::onDestroy() {
    for (auto* b : {&_equipBtn, &_transcendenceBtn, &_dimBtn, &_closeBtn}) b->release();
}

}  // namespace game
