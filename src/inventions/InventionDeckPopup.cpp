// The invention pick popup of the deck screens and its read-only detail.
#include "inventions/InventionDeckPopup.h"

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "guardians/data/GuardianDataSet.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionDetailPopup.h"
#include "inventions/InventionFilterUI.h"
#include "inventions/InventionLogic.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using Key = Updater::CallbackKey;
using Text = platform::ui::Text;
constexpr const char* kInventionDeckPopupTag = "[InventionDeckPopup]";

// The bools exist for their initialisers: each add runs during static initialisation and enters
// the popup class under the quoted name.
const bool kInventionDeckPopupRegistered = UIRegistry::add<InventionDeckPopup>("InventionDeckPopup");
const bool kInventionDeckDetailPopupRegistered = UIRegistry::add<InventionDeckDetailPopup>("InventionDeckDetailPopup");

}  // namespace

// ---- pick popup

UIParam InventionDeckPopup::makeParam(const std::string& type) {
    // The key must match the one build reads; a param without it leaves the popup with an empty
    // guardian type.
    auto p = newParam();
    (*p)["guardian_type"] = type;
    return p;
}

// Runs once per instance: build calls it on each opening, and onInit_ makes the later calls return
// before the elements and buttons are bound again.
void InventionDeckPopup::init() {
    if (onInit_) return;
    auto* root = gameObject();
    const std::string frame = "PopUp/frame/";
    counters_.bind(root, frame, InventionCounters::Material | InventionCounters::Cash);
    list_.bind(root, frame + "FrameScroll/LoopScroll", POOL_SIZE);
    slots_.bind(root, frame);
    dim_.bind(root, "dim", [this] { onClickCloseBtn(); });
    close_.bind(root, "PopUp/close_icon", [this] { onClickCloseBtn(); });
    filter_.bind(root, "PopUp/Btn_filter", [this] { onClickFilterBtn(); });
    InventionFilterAssistant::init(*this);
    // Set before reloadLocale, which returns at once while the flag is false; in the other order
    // the first opening would get no locale fonts.
    onInit_ = true;
    reloadLocale();
}

void InventionDeckPopup::reloadLocale() {
    if (!onInit_) return;
    counters_.applyFont();
    list_.reloadLocale(true);
}

// Resolved from guardianType on each call instead of being kept, so a rebuild or a tap works with
// the guardian found at that moment.
std::shared_ptr<Guardian> InventionDeckPopup::guardian() const { return invention_ui::guardianOf(guardianType); }

// The order matters: guardianType is read from the param before buildScroll and buildSelected,
// because both reach the guardian through it. An empty param is accepted and gives an empty type.
// The object is activated last, when the counters, list and slots are already filled.
void InventionDeckPopup::build(const UIParam& param) {
    init();
    slots_.hide();
    inventionList = InventionDataSet::getInventionList();
    guardianType = param ? paramOr<std::string>(param, "guardian_type", "") : "";
    InventionFilterAssistant::setBase(*this);
    buildCash();
    buildMaterial();
    buildScroll(false);
    buildSelected();
    gameObject()->setActive(true);
}

void InventionDeckPopup::buildCash() { counters_.buildCash(); }
void InventionDeckPopup::buildMaterial() { counters_.buildMaterial(); }

// The rows come from the inventions not worn, passed through the sorting system together with this
// popup. selectedInventionList is updated even when there is no scroll list to show it in; only
// the display step is skipped then.
void InventionDeckPopup::buildScroll(bool refresh) {
    selectedInventionList = InventionSortingSystem::selectSort(InventionDataSet::getNotEquipInventionList(), this);
    if (!list_.list) return;
    // Each row reports a tap by invention id, not by position, so the detail opens for the right
    // invention however the list is sorted.
    list_.show(this, invention_ui::listRows(selectedInventionList, guardian(), [this](int64_t id) { openDetail(id); }),
               refresh);
}

// Gets the guardian twice over: the current one to draw from, and a getter that looks it up again
// when called, so later use does not depend on the pointer taken here.
void InventionDeckPopup::buildSelected() {
    slots_.build(guardian(), [this] { return guardian(); }, [this](int64_t id) { openDetail(id); });
}

// Hands on the guardian type with the id, because the detail needs it to choose between its equip
// and unequip buttons.
void InventionDeckPopup::openDetail(int64_t inventionId) {
    UIManager::load(UI::Type::invention_deck_detail, InventionDeckDetailPopup::makeParam(inventionId, guardianType));
}

// The unload is requested before the callback runs, so listeners of unload_invention_deck_popup
// are told after this popup has been given up.
void InventionDeckPopup::onClickCloseBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(this);
    Updater::runCallback(Key::unload_invention_deck_popup);
}

void InventionDeckPopup::onClickFilterBtn() {
    UIManager::load(UI::Type::invention_filter, InventionFilterUI::makeParam(this));
}

void InventionDeckPopup::onCashChange() {
    buildCash();
    buildMaterial();
}

// For assembly and disassembly, which change both the inventions held and the material. The worn
// slots are not redrawn here; onEquipChange does that.
void InventionDeckPopup::onInventoryChange() {
    inventionList = InventionDataSet::getInventionList();
    buildScroll(false);
    buildMaterial();
}

// Equipping moves an invention between the two halves of the popup: a newly worn one drops out of
// the not-worn list and belongs in the slots, and an unequipped one goes the other way. Both
// halves are therefore rebuilt, while the counters stay as they are.
void InventionDeckPopup::onEquipChange() {
    inventionList = InventionDataSet::getInventionList();
    buildScroll(false);
    buildSelected();
}

// Each key and method pair here needs its twin in unlinkCallback, since removal names the same
// key, object and method. A pair added only here would leave a callback pointing at this popup
// after it is unlinked.
void InventionDeckPopup::linkCallback() {
    Updater::addCallbackNoParam(Key::resource_change_cash, this, &InventionDeckPopup::onCashChange);
    Updater::addCallbackNoParam(Key::invention_option_change, this, &InventionDeckPopup::buildMaterial);
    Updater::addCallbackNoParam(Key::invention_assemble, this, &InventionDeckPopup::onInventoryChange);
    Updater::addCallbackNoParam(Key::invention_disassemble, this, &InventionDeckPopup::onInventoryChange);
    Updater::addCallbackNoParam(Key::invention_equip, this, &InventionDeckPopup::onEquipChange);
}

void InventionDeckPopup::unlinkCallback() {
    Updater::removeCallback(Key::resource_change_cash, this, &InventionDeckPopup::onCashChange);
    Updater::removeCallback(Key::invention_option_change, this, &InventionDeckPopup::buildMaterial);
    Updater::removeCallback(Key::invention_assemble, this, &InventionDeckPopup::onInventoryChange);
    Updater::removeCallback(Key::invention_disassemble, this, &InventionDeckPopup::onInventoryChange);
    Updater::removeCallback(Key::invention_equip, this, &InventionDeckPopup::onEquipChange);
}

// GetSlot and ReturnSlot pass the scroll's requests to list_, which was bound with POOL_SIZE; a
// slot taken from it goes back to it.
ISlotUI* InventionDeckPopup::GetSlot() { return list_.get(); }

void InventionDeckPopup::ReturnSlot(ISlotUI* slot) { list_.giveBack(slot); }

// The button handlers capture this, so they are released with the popup.
void InventionDeckPopup::onDestroy() {
    for (auto* b : {&dim_, &close_, &filter_}) b->release();
}

// ---- deck detail

UIParam InventionDeckDetailPopup::makeParam(int64_t id, const std::string& type) {
    // Shares the param layout of InventionDetailPopup; build below reads the id and the type back
    // as "invention_id" and "guardian_type".
    return InventionDetailPopup::makeParam(id, type);
}

void InventionDeckDetailPopup::init() {
    if (onInit_) return;
    auto* root = gameObject();
    const std::string f = "PopUp/frame/";
    counters_.bind(root, f, InventionCounters::Material | InventionCounters::Shard | InventionCounters::Cash);
    info_.bind(root, f);
    equip_.bind(root, f + "BtnGrid/btn_equip", [this] { onClickEquipBtn(); });
    equipBtnText_ = requireElement<Text>(root, f + "BtnGrid/btn_equip/Text");
    unequip_.bind(root, f + "BtnGrid/btn_cancel", [this] { onClickUnequipBtn(); });
    unequipBtnText_ = requireElement<Text>(root, f + "BtnGrid/btn_cancel/Text");
    dim_.bind(root, "dim", [this] { onClickCloseBtn(); });
    close_.bind(root, "PopUp/close_icon", [this] { onClickCloseBtn(); });
    // Must come before initLocale, which does nothing until the flag is set.
    onInit_ = true;
    initLocale();
}

void InventionDeckDetailPopup::initLocale() {
    if (!onInit_) return;
    counters_.applyFont();
    applyLocaleFont({equipBtnText_, unequipBtnText_});
    info_.initLocale();
    invention_ui::setText(equipBtnText_, Locale::get("INVENTION_EQUIP"));
    invention_ui::setText(unequipBtnText_, Locale::get("INVENTION_UNEQUIP"));
}

// The fixed labels are always redone; the invention's own texts only while the id still finds a
// record.
void InventionDeckDetailPopup::reloadLocale() {
    initLocale();
    if (InventionDataSet::getInvention(inventionId)) buildInvention();
}

std::shared_ptr<Guardian> InventionDeckDetailPopup::guardian() const {
    return invention_ui::guardianOf(guardianType);
}

// An id without a record, including the default 0 of a param that lacks one, is logged and
// remembered in missing_. The method then returns before anything is drawn or activated, and
// leaves the closing to afterActivate.
void InventionDeckDetailPopup::build(const UIParam& param) {
    init();
    guardianType = paramOr<std::string>(param, "guardian_type", "");
    inventionId = paramOr<int64_t>(param, "invention_id", 0);
    missing_ = !InventionDataSet::getInvention(inventionId);
    if (missing_) {
        Log::w(kInventionDeckPopupTag, "Invention is null. Invention ID is " + std::to_string(inventionId));
        return;
    }
    buildCounters();
    buildInvention();
    buildBtn();
    gameObject()->setActive(true);
}

// Second half of the missing-invention path: build only sets the flag, and the unload is requested
// from here.
void InventionDeckDetailPopup::afterActivate() {
    if (missing_) UIManager::unload(UI::Type::invention_deck_detail);
}

void InventionDeckDetailPopup::buildCash() { counters_.buildCash(); }
void InventionDeckDetailPopup::buildMaterial() { counters_.buildMaterial(); }

void InventionDeckDetailPopup::buildCounters() {
    counters_.buildMaterial();
    counters_.buildShard();
    counters_.buildCash();
}

// Also the callback for invention_option_change, so it looks the record up again by id and returns
// quietly if it is gone.
void InventionDeckDetailPopup::buildInvention() {
    auto inv = InventionDataSet::getInvention(inventionId);
    if (!inv) return;
    if (info_.bigSlot) info_.bigSlot->buildBase(inv->model());
    info_.showTexts(*inv);
    // The remaining-changes text is blank when the grade row is absent or grants no options, for
    // example with option_count 0. Otherwise the count is put into the localised sentence, or
    // shown as the bare number when that text is not found.
    auto grade = InventionDataSet::getInventionGrade(*inv);
    if (!grade || grade->option_count < 1) invention_ui::setText(info_.countText, "");
    else
        invention_ui::setText(info_.countText, Locale::getValue("INVENTION_REMAIN_CHANGE_OPTION", {Util::digit(inv->option_change_count)})
                                    .value_or(Util::digit(inv->option_change_count)));
}

// Both buttons are hidden first, so without a guardian neither is offered, and a rebuild after a
// change never leaves both visible.
void InventionDeckDetailPopup::buildBtn() {
    setShown(equip_.button ? equip_.button->gameObject() : nullptr, false);
    setShown(unequip_.button ? unequip_.button->gameObject() : nullptr, false);
    auto g = guardian();
    if (!g) return;
    // wornSlotOf gives 0 for an invention this guardian does not wear. A result of 2 therefore
    // shows the unequip button, and 0 shows the equip button.
    const bool worn = InventionDetailPopup::wornSlotOf(*g, inventionId) != 0;
    PopupButton& shown = worn ? unequip_ : equip_;
    setShown(shown.button ? shown.button->gameObject() : nullptr, true);
}

// The guardian is looked up at the tap. The switch to the other button is left to buildBtn, which
// is linked to invention_equip.
void InventionDeckDetailPopup::onClickEquipBtn() {
    SoundControl::playEffectBtn(1);
    InventionDetailPopup::equipOn(guardian(), inventionId, UI::Type::invention_deck_detail);
}

void InventionDeckDetailPopup::onClickUnequipBtn() {
    SoundControl::playEffectBtn(1);
    InventionDetailPopup::unequipFrom(guardian(), inventionId, UI::Type::invention_deck_detail,
                                      kInventionDeckPopupTag);
}

void InventionDeckDetailPopup::onClickCloseBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(UI::Type::invention_deck_detail);
}

void InventionDeckDetailPopup::linkCallback() {
    // An option change can alter both the option texts and the remaining count, so the whole
    // invention part is redrawn.
    Updater::addCallbackNoParam(Key::invention_option_change, this, &InventionDeckDetailPopup::buildInvention);
    Updater::addCallbackNoParam(Key::resource_change_cash, this, &InventionDeckDetailPopup::buildCash);
    Updater::addCallbackNoParam(Key::invention_equip, this, &InventionDeckDetailPopup::buildBtn);
    Updater::addCallbackNoParam(Key::resource_change_material, this, &InventionDeckDetailPopup::buildMaterial);
}

void InventionDeckDetailPopup::unlinkCallback() {
    Updater::removeCallback(Key::invention_option_change, this, &InventionDeckDetailPopup::buildInvention);
    Updater::removeCallback(Key::resource_change_cash, this, &InventionDeckDetailPopup::buildCash);
    Updater::removeCallback(Key::invention_equip, this, &InventionDeckDetailPopup::buildBtn);
    Updater::removeCallback(Key::resource_change_material, this, &InventionDeckDetailPopup::buildMaterial);
}

void InventionDeckDetailPopup::onDestroy() {
    for (auto* b : {&dim_, &close_, &equip_, &unequip_}) b->release();
}

}  // namespace game
