// The invention inventory popup.
#include "inventions/InventionPopup.h"

#include <algorithm>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/platform/PluginControl.h"
#include "guardians/data/GuardianDataSet.h"
#include "inventions/InventionAssemblePopup.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionDetailPopup.h"
#include "inventions/InventionDisassemblePopup.h"
#include "inventions/InventionFilterUI.h"
#include "inventions/InventionLogic.h"
#include "market/CashDataSet.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/PrefabManager.h"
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
using B = Invention::Bookmark;
// Shows the unworn inventions in a recycling list beside one guardian's equip slots, and leads on
// to the detail, workshop, filter and expansion popups. build() takes the guardian type, resets
// the bookmark and the filter base, and then fills each part. buildScroll() computes
// selectedInventionList, first by the filter's sort and then by the bookmark, and the workshop
// popups are given that same list. While the popup is linked, Updater keys call the listener
// bodies, which rebuild the parts that a change touches.
constexpr const char* kInventionPopupTag = "[InventionPopup]";

const bool kInventionPopupRegistered = UIRegistry::add<InventionPopup>("InventionPopup");

// Ties a bookmark group to the name of its toggle below frame/Filter/. init() binds from this
// table, so a group without a row here gets no toggle.
const std::pair<B, const char*> kInventionPopupMarks[] = {{B::Patch, "BookmarkPatch"},
                                                          {B::Publi, "BookmarkPubli"},
                                                          {B::Cheat, "BookmarkCheat"},
                                                          {B::Stage, "BookmarkStage"},
                                                          {B::ForceFight, "BookmarkForceFight"}};

// When the locale has no value for the key, the key itself is returned, so the text is never empty
// for want of a translation row.
std::string inventionPopupFilled(const std::string& key, const std::vector<std::string>& values) {
    return Locale::getValue(key, values).value_or(key);
}

}  // namespace

UIParam InventionPopup::makeParam(const std::string& type) {
    auto p = newParam();
    (*p)["guardian_type"] = type;
    return p;
}

void InventionPopup::init() {
    if (onInit_) return;
    auto* root = gameObject();
    const std::string frame = "PopUp/frame/";
    counters_.bind(root, frame, InventionCounters::Material | InventionCounters::Cash);
    list_.bind(root, frame + "FrameScroll/LoopScroll", POOL_SIZE);
    slots_.bind(root, frame);
    assemble_.bind(root, frame + "Panel/Btn_compose", [this] { onClickAssembleBtn(); });
    assembleText_ = requireElement<platform::ui::Text>(root, frame + "Panel/Btn_compose/text");
    disassemble_.bind(root, frame + "Panel/Btn_decompose", [this] { onClickDisassembleBtn(); });
    disassembleText_ = requireElement<platform::ui::Text>(root, frame + "Panel/Btn_decompose/text");
    unEquipAll_.bind(root, frame + "Panel/Btn_UnEquipAll", [this] { onClickUnEquipAllBtn(); });
    // Stays null when no button was bound; build() hands this object to setShown().
    unEquipAllObj_ = unEquipAll_.button ? unEquipAll_.button->gameObject() : nullptr;
    unEquipAllText_ = requireElement<platform::ui::Text>(root, frame + "Panel/Btn_UnEquipAll/text");
    expand_.bind(root, frame + "Owned/btn", [this] { onClickExpandBtn(); });
    ownedText_ = requireElement<platform::ui::Text>(root, frame + "Owned/text");
    close_.bind(root, "PopUp/close_icon", [this] { onClickCloseBtn(); });
    dim_.bind(root, "dim", [this] { onClickCloseBtn(); });
    filter_.bind(root, "PopUp/Btn_filter", [this] { onClickFilterBtn(); });
    tutorialObj_ = requireObject(root, "PopUp/tutorial");
    tutorial_.bind(root, "PopUp/tutorial/frame/Button", [this] { onClickTutorialBtn(); });
    for (const auto& [group, name] : kInventionPopupMarks) {
        auto* toggle = requireElement<platform::ui::Toggle>(root, frame + "Filter/" + name);
        // Stored even when the element was not found, which is why the loops over this map check
        // for null.
        bookmarkToggles_[group] = toggle;
        if (!toggle) continue;
        // The group is copied into the handler, because the handler outlives this turn of the loop
        // and each toggle must report its own group.
        const int id = toggle->onValueChanged.addListener([this, g = group](bool on) { onChangeBookmark(g, on); });
        // The weak pointer lets onDestroy() find out whether the toggle's object still exists
        // before it uses the raw toggle pointer.
        toggleHooks_.push_back({toggle, toggle->gameObject()->weak_from_this(), id});
    }
    InventionFilterAssistant::init(*this);
    onInit_ = true;
    initLocale();
}

void InventionPopup::initLocale() {
    if (!onInit_) return;
    counters_.applyFont();
    applyLocaleFont({ownedText_, assembleText_, disassembleText_, unEquipAllText_});
    if (assembleText_) assembleText_->text = Locale::get("INVENTION_ASSEMBLE");
    if (disassembleText_) disassembleText_->text = Locale::get("INVENTION_DISASSEMBLE");
    if (unEquipAllText_) unEquipAllText_->text = Locale::get("INVENTION_ALL_UNEQUIPED");
}

void InventionPopup::reloadLocale() {
    initLocale();
    list_.reloadLocale(true);
    buildOwnedText();
}

// Looks the guardian up by type on each call and keeps no pointer. The result can be null, as
// unEquipAll() allows for.
std::shared_ptr<Guardian> InventionPopup::guardian() const {
    return invention_ui::guardianOf(guardianType);
}

void InventionPopup::build(const UIParam& param) {
    init();
    slots_.hide();
    inventionList = InventionDataSet::getInventionList();
    guardianType = param ? paramOr<std::string>(param, "guardian_type", "") : "";
    // An empty type means the inventory was opened without a guardian, so there is nobody to
    // unequip.
    setShown(unEquipAllObj_, !guardianType.empty());
    for (auto& [group, toggle] : bookmarkToggles_)
        if (toggle) toggle->setIsOn(false);
    // Set outright, so no group is active here whatever the toggles reported during the loop
    // above.
    _currentBookmark = B::None;
    // Comes before buildScroll(), whose selectSort() call takes this popup as its filter.
    InventionFilterAssistant::setBase(*this);
    setShown(tutorialObj_, false);
    buildCash();
    buildMaterial();
    buildScroll(false);
    buildOwnedText();
    buildSelected();
    gameObject()->setActive(true);
    PluginControl::tracking("island_lab_enter");
}

void InventionPopup::buildCash() { counters_.buildCash(); }

void InventionPopup::buildMaterial() { counters_.buildMaterial(); }

// Writes the owned count over the capacity: 37 inventions with room for 100 give "37/100". Without
// a player record the capacity reads 0.
void InventionPopup::buildOwnedText() {
    if (!ownedText_) return;
    auto pi = InventionDataSet::getPlayerInvention();
    ownedText_->text = Util::digit(InventionDataSet::getInventionListCount()) + "/" +
                       Util::digit(pi ? pi->currentInventory() : 0);
}

void InventionPopup::buildScroll(bool refresh) {
    selectedInventionList = InventionSortingSystem::selectSort(InventionDataSet::getNotEquipInventionList(), this);
    // None means that no group is on and nothing is dropped. With Patch on, a sorted list of
    // Patch, Stage, Patch keeps its first and third entries, still in order.
    if (_currentBookmark != B::None)
        std::erase_if(selectedInventionList, [this](const auto& i) { return i->bookmark != _currentBookmark; });
    // The selection above is computed before this exit, so the workshop popups get the right list
    // even if no scroll list was bound.
    if (!list_.list) return;
    list_.show(this, invention_ui::listRows(selectedInventionList, guardian(), [this](int64_t id) { openDetail(id); }),
               refresh);
}

void InventionPopup::buildSelected() {
    // The slots receive the guardian as it is now and also a function to look it up again later,
    // so they need not hold on to an old one.
    slots_.build(guardian(), [this] { return guardian(); }, [this](int64_t id) { openDetail(id); });
}

void InventionPopup::openDetail(int64_t inventionId) {
    UIManager::load(UI::Type::invention_detail, InventionDetailPopup::makeParam(inventionId, guardianType));
}

// Missing constants give -1 as well, so a caller can treat any negative result as "no price".
int InventionPopup::expandCost() {
    const auto& constants = InventionDataSet::invention_const_model;
    if (!constants) return -1;
    return CashDataSet::getCashCost(constants->inventory_expand_cost_key);
}

void InventionPopup::onClickExpandBtn() {
    SoundControl::playEffectBtn(1);
    const auto& constants = InventionDataSet::invention_const_model;
    const int cost = expandCost();
    // A price of 0 passes this check; a negative one stops before the question is asked.
    if (!constants || cost < 0) {
        Log::w(kInventionPopupTag, "no expansion price for",
               constants ? constants->inventory_expand_cost_key : std::string("(no constants)"));
        return;
    }
    auto pi = InventionDataSet::getPlayerInvention();
    // With a maximum of 20 expansions and 5 already made, 15 are left. Without a player record the
    // full maximum is shown.
    const int left = constants->inventory_max_expand - (pi ? pi->inventory_expand : 0);
    const std::string count = inventionPopupFilled(
        "INVENTION_EXPAND_INVENTORY_LIMIT", {Util::digit(left), Util::digit(constants->inventory_max_expand)});
    // The request goes out from the answer handler, not from the click, and afterExpand() is
    // handed on as its callback.
    UIManager::loadYesNoCostPopup(Locale::get("INVENTION_EXPAND_INVENTORY"), RewardType::cash, Util::digit(cost),
                                  count, false,
                                  [this](const ObjectArray*) { InventionLogic::inventoryExpand([this] { afterExpand(); }); },
                                  nullptr, nullptr, nullptr, true);
}

void InventionPopup::afterExpand() {
    buildCash();
    buildOwnedText();
    // Tells the other holders of a cash display. While this popup is linked, its own
    // onCashChange() runs from this key too.
    Updater::runCallback(Key::resource_change_cash);
    auto pi = InventionDataSet::getPlayerInvention();
    UIManager::openAlertPopup(
        inventionPopupFilled("INVENTION_INVENTORY_EXPAND_SUCCESS", {Util::digit(pi ? pi->currentInventory() : 0)}));
}

void InventionPopup::onClickAssembleBtn() {
    SoundControl::playEffectBtn(1);
    // Passes the list as shown, so the workshop offers what the filter and the bookmark let
    // through and not the whole inventory.
    UIManager::load(UI::Type::invention_assemble, InventionAssemblePopup::makeParam(selectedInventionList));
}

void InventionPopup::onClickDisassembleBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::invention_disassemble, InventionDisassemblePopup::makeParam(selectedInventionList));
}

void InventionPopup::onClickUnEquipAllBtn() {
    UIManager::loadYesNoPopup(Locale::get("INVENTION_ALL_UNEQUIPED_ASK"), [this](const ObjectArray*) { unEquipAll(); });
}

void InventionPopup::unEquipAll() {
    auto g = guardian();
    // The guardian is looked up after the answer, not at the click. If there is none, the request
    // is not sent and the type is logged.
    if (!g) {
        Log::w(kInventionPopupTag, "unequip-all: no guardian", guardianType);
        return;
    }
    InventionLogic::UnEquipAll([this] { afterUnEquipAll(); }, g->guardian_type);
}

void InventionPopup::afterUnEquipAll() {
    UIManager::openAlertPopup(Locale::get("INVENTION_ALL_UNEQUIPED_SUCCESS"));
    // This key also reaches onEquipChange(), which copies inventionList anew; the two rebuilds
    // below do not do that.
    Updater::runCallback(Key::invention_equip);
    buildScroll(false);
    buildSelected();
}

void InventionPopup::onClickFilterBtn() {
    UIManager::load(UI::Type::invention_filter, InventionFilterUI::makeParam(this));
}

void InventionPopup::onClickCloseBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(UI::Type::invention_list);
}

void InventionPopup::onClickTutorialBtn() {
    setShown(tutorialObj_, false);
    onClickCloseBtn();
    // Runs after the unload request, so the tutorial's listeners go on once the inventory has been
    // told to close.
    Updater::runCallback(Key::tutorial_message);
}

void InventionPopup::onChangeBookmark(B group, bool on) {
    if (!on) {
        // Going from Patch to Stage, the off event of Patch may find Stage already on; it then
        // leaves the change to Stage's own event. With no toggle on, the group falls back to None
        // and the whole filtered list returns.
        for (auto& [g, toggle] : bookmarkToggles_)
            if (toggle && toggle->isOn()) return;  // another group took over
    }
    const B next = on ? group : B::None;
    // A repeated event for the same group ends here, since a rebuild would start the list over and
    // lose the scroll position.
    if (next == _currentBookmark) return;
    _currentBookmark = next;
    buildScroll(false);
}

// Returns false, with nothing started, for any routine name but DIM_DEFAULT.
bool InventionPopup::startTutorialRoutine(const std::string& routine, int stepId) {
    if (routine != "DIM_DEFAULT") return false;
    startRoutine(DIM_DEFAULT(stepId));
    return true;
}

platform::Routine InventionPopup::DIM_DEFAULT(int) {
    // The wait moves the hand-over out of the startTutorialRoutine() call and into a later frame;
    // the object is checked after the wait.
    co_await platform::nextFrame();
    if (tutorialObj_) TutorialHost::activeTutorialObj(tutorialObj_);
}

// ---- listeners

void InventionPopup::onCashChange() {
    buildCash();
    buildMaterial();
}

void InventionPopup::onMaterialChange() { buildMaterial(); }

// Assembling and disassembling change how many inventions are owned, so the count and the material
// are redrawn along with the list.
void InventionPopup::onInventoryChange() {
    inventionList = InventionDataSet::getInventionList();
    buildScroll(false);
    buildMaterial();
    buildOwnedText();
    // Must follow buildScroll(), which renews the selectedInventionList that is passed on here.
    handToWorkshop();
}

// Equipping moves inventions between the list and the slots but leaves the number owned as it was,
// so the owned text is not touched.
void InventionPopup::onEquipChange() {
    inventionList = InventionDataSet::getInventionList();
    buildScroll(false);
    buildSelected();
}

void InventionPopup::onInventionRefresh() {
    // Passing true keeps the scroll position, as the player may be in the middle of the list when
    // a refresh key runs.
    buildScroll(true);
    buildSelected();
    handToWorkshop();
}

void InventionPopup::handToWorkshop() {
    // The cast gives null when the popup is not open, and that workshop is then skipped.
    if (auto* assemble = dynamic_cast<InventionAssemblePopup*>(UIManager::getUI(UI::Type::invention_assemble)))
        assemble->setSelectedInventionList(selectedInventionList);
    if (auto* disassemble = dynamic_cast<InventionDisassemblePopup*>(UIManager::getUI(UI::Type::invention_disassemble)))
        disassemble->setSelectedInventionList(selectedInventionList);
}

// Each key and method pair here needs its match in unlinkCallback(); a pair left out there would
// keep the Updater calling this popup after it is unlinked.
void InventionPopup::linkCallback() {
    Updater::addCallbackNoParam(Key::resource_change_cash, this, &InventionPopup::onCashChange);
    Updater::addCallbackNoParam(Key::resource_change_material, this, &InventionPopup::onMaterialChange);
    Updater::addCallbackNoParam(Key::invention_option_change, this, &InventionPopup::onMaterialChange);
    Updater::addCallbackNoParam(Key::invention_assemble, this, &InventionPopup::onInventoryChange);
    Updater::addCallbackNoParam(Key::invention_disassemble, this, &InventionPopup::onInventoryChange);
    Updater::addCallbackNoParam(Key::invention_equip, this, &InventionPopup::onEquipChange);
    for (Key k : invention_ui::kRefreshKeys) Updater::addCallbackNoParam(k, this, &InventionPopup::onInventionRefresh);
}

void InventionPopup::unlinkCallback() {
    Updater::removeCallback(Key::resource_change_cash, this, &InventionPopup::onCashChange);
    Updater::removeCallback(Key::resource_change_material, this, &InventionPopup::onMaterialChange);
    Updater::removeCallback(Key::invention_option_change, this, &InventionPopup::onMaterialChange);
    Updater::removeCallback(Key::invention_assemble, this, &InventionPopup::onInventoryChange);
    Updater::removeCallback(Key::invention_disassemble, this, &InventionPopup::onInventoryChange);
    Updater::removeCallback(Key::invention_equip, this, &InventionPopup::onEquipChange);
    for (Key k : invention_ui::kRefreshKeys) Updater::removeCallback(k, this, &InventionPopup::onInventionRefresh);
}

// buildScroll() passes this popup to the list as its slot source: slots are taken from list_ here
// and come back through ReturnSlot().
ISlotUI* InventionPopup::GetSlot() { return list_.get(); }

void InventionPopup::ReturnSlot(ISlotUI* slot) { list_.giveBack(slot); }

void InventionPopup::onDestroy() {
    // A toggle is unhooked only while its object still exists; otherwise the raw pointer is left
    // alone. The handlers capture this popup and must not outlive it.
    for (auto& h : toggleHooks_)
        if (h.obj.lock()) h.toggle->onValueChanged.removeListener(h.id);
    toggleHooks_.clear();
    for (auto* b : {&dim_, &close_, &expand_, &assemble_, &disassemble_, &unEquipAll_, &filter_, &tutorial_})
        b->release();
}

}  // namespace game
