// The invention assembly popup, its slots and the failure result.
#include "inventions/InventionAssemblePopup.h"

#include <algorithm>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionDetailPopup.h"
#include "inventions/InventionLogic.h"
#include "inventions/SuccessResultPopup.h"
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
using Text = platform::ui::Text;
// Runs the assembly screen as two lists that trade inventions: candidates in a recycling scroll
// and up to MAX_SELECT chosen ones in fixed slots. A click or the automatic choice moves an
// invention between the lists, sets selectedGrade and rebuilds the slots and the scroll, where
// candidates of another grade are locked. Confirming the cost question sends the chosen ids
// through InventionLogic. Its callback reads the outcome from InventionDataSet, opens the success
// or failure popup, empties the choice and then runs the invention_assemble listeners, this
// popup's own among them. selectedGrade has to be right before buildScroll, because the locks are
// worked out there.
constexpr const char* kInventionAssemblePopupTag = "[InventionAssemblePopup]";

// Registration happens as a side effect of initialising this constant; its value is not read here.
const bool kInventionAssemblePopupRegistered = UIRegistry::add<InventionAssemblePopup>("InventionAssemblePopup");
const bool kInventionAssembleFailedPopupRegistered =
    UIRegistry::add<InventionAssembleFailedPopup>("InventionAssembleFailedPopup");

// Gives 0 for an invention without a model, the same value selectedGrade uses for "no grade chosen
// yet".
int assembleGradeOf(const Invention& invention) {
    auto model = invention.model();
    return model ? model->grade : 0;
}

}  // namespace

// ---- candidate slot

UIParam InventionAssembleSlot::makeParam(std::shared_ptr<Invention> invention, bool isLock, ClickCb cb) {
    // The key strings must stay equal to those build reads; a key that is not found there falls
    // back to unlocked and no callback.
    auto p = newParam();
    (*p)["invention"] = std::move(invention);
    (*p)["is_lock"] = isLock;
    (*p)["cb"] = std::move(cb);
    return p;
}

void InventionAssembleSlot::build(const UIParam& param) {
    init();
    isLock = paramOr<bool>(param, "is_lock", false);
    clickCb = paramOr<ClickCb>(param, "cb", nullptr);
    // When the base cannot build from the param, the slot is left as it was: no grade is drawn and
    // the object is not activated here.
    if (!buildOwned(param, "[InventionAssembleSlot]")) return;
    buildGrade();
    setShown(lockIconObj, isLock);
    setShown(selectObj, false);
    gameObject()->setActive(true);
}

void InventionAssembleSlot::onClickThisBtn() {
    // A click that ends a long press is swallowed here, before the lock check, so it neither plays
    // the sound nor chooses the invention.
    if (consumeLongPress()) return;
    if (isLock) return;
    SoundControl::playEffectBtn(1);
    if (clickCb) clickCb(invention);
}

// ---- chosen slot

UIParam InventionAssembleSelectedSlot::makeParam(ClickCb cb) {
    auto p = newParam();
    (*p)["cb"] = std::move(cb);
    return p;
}

// Only the callback is set here. What the slot shows is decided later by buildInvention or
// buildEmpty, so the popup can refill the same five slots without making new params.
void InventionAssembleSelectedSlot::build(const UIParam& param) {
    init();
    clickCb = paramOr<ClickCb>(param, "cb", nullptr);
    gameObject()->setActive(true);
}

// Common starting state for both looks of the slot. Everything goes off first, so nothing of an
// earlier invention stays visible when the slot is refilled or emptied.
void InventionAssembleSelectedSlot::hideAll() {
    for (auto* obj : {bgNoObj, frameNoObj, addIconObj}) setShown(obj, false);
    // The casts give the braced list a single element type; the images are pointers to different
    // classes.
    for (platform::Component* c : {static_cast<platform::Component*>(frameImage), static_cast<platform::Component*>(bgImage),
                                   static_cast<platform::Component*>(gradeImage),
                                   static_cast<platform::Component*>(inventionImage),
                                   static_cast<platform::Component*>(gradeOutImage),
                                   static_cast<platform::Component*>(typeImage)})
        setShown(c, false);
    for (auto* obj : {lockIconObj, selectObj, equipIconObj}) setShown(obj, false);
    buildBookmark(Invention::Bookmark::None);
    buildReinforce(nullptr);
}

void InventionAssembleSelectedSlot::buildInvention(std::shared_ptr<Invention> shown) {
    init();
    invention = std::move(shown);
    // Has to come before the parts are shown again below, as it switches the same images off.
    hideAll();
    if (!invention) {
        buildEmpty();
        return;
    }
    im = InventionDataSet::getInventionModel(invention->model_id);
    for (platform::Component* c : {static_cast<platform::Component*>(frameImage), static_cast<platform::Component*>(bgImage),
                                   static_cast<platform::Component*>(inventionImage)})
        setShown(c, true);
    buildBG();
    buildFrame();
    buildInventionImage();
    buildGrade();
}

void InventionAssembleSelectedSlot::buildEmpty() {
    init();
    // Dropping the pointer is what makes isEmpty true and lets onClickThisBtn ignore the empty
    // slot.
    invention.reset();
    hideAll();
    for (auto* obj : {bgNoObj, frameNoObj, addIconObj}) setShown(obj, true);
}

void InventionAssembleSelectedSlot::onClickThisBtn() {
    if (!invention) return;
    SoundControl::playEffectBtn(1);
    if (clickCb) clickCb(invention);
}

// ---- popup

UIParam InventionAssemblePopup::makeParam(InventionList list) {
    auto p = newParam();
    (*p)["sorted_invention_list"] = std::move(list);
    return p;
}

// Walks from the back, where the lowest grades are. Example with grades 3, 3, 2, 1 and nothing
// reinforced: the 1 starts a run, the 2 replaces it, the first 3 replaces that, the second 3
// joins, and the two 3s are returned. With grades 3, 2, 2, the run holds both 2s when the 3 is
// met, so the walk stops there. The input must be sorted by grade, or a grade would be split into
// several runs.
InventionAssemblePopup::InventionList InventionAssemblePopup::autoSelect(const InventionList& candidates) {
    InventionList run;
    int g = 0;
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        const auto& e = *it;
        if (!e) continue;
        const int grade = assembleGradeOf(*e);
        // The first candidate sets the starting grade even if it is reinforced and skipped next;
        // an unreinforced one of another grade then simply starts its own run.
        if (g == 0) g = grade;
        if (e->inven_reinforcement >= 1) continue;
        if (grade == g) {
            run.push_back(e);
            if (static_cast<int>(run.size()) == MAX_SELECT) break;
        } else {
            // A run of two or more is enough to assemble, so a higher grade no longer replaces it.
            // A lone invention is discarded in favour of the new grade.
            if (run.size() >= 2) break;
            g = grade;
            run.assign(1, e);
        }
    }
    return run;
}

void InventionAssemblePopup::setSelectedInventionList(const InventionList& list) {
    // The filter also drops null entries, which is why buildScroll and the click handlers can
    // dereference the candidates directly.
    inventionList = InventionDataSet::getNotEquipNMaxGradeInventionList(list);
}

void InventionAssemblePopup::init() {
    if (onInit_) return;
    auto* root = gameObject();
    const std::string f = "PopUp/frame/";
    counters_.bind(root, f, InventionCounters::Material | InventionCounters::Cash);
    titleText_ = requireElement<Text>(root, f + "Compose/Title/text");
    for (int i = 0; i < MAX_SELECT; ++i) {
        auto* node = requireObject(root, f + "Compose/Grid/InventionSlot" + std::to_string(i + 1));
        // A missing node leaves a null in selectedSlotArr, so the loops over the slots test each
        // pointer.
        if (!node) continue;
        auto* slot = node->getComponent<InventionAssembleSelectedSlot>();
        // A component already on the node is reused, so no second one is added to it.
        if (!slot) slot = node->addComponent<InventionAssembleSelectedSlot>();
        slot->build(InventionAssembleSelectedSlot::makeParam([this](std::shared_ptr<Invention> i) { onClickSelected(i); }));
        selectedSlotArr[i] = slot;
    }
    list_.bind(root, f + "FrameScroll/LoopScroll", POOL_SIZE);
    auto_.bind(root, f + "Btn_select", [this] { onClickAutoSelectBtn(); });
    autoText_ = requireElement<Text>(root, f + "Btn_select/Text");
    assemble_.bind(root, f + "Btn_compose", [this] { onClickAssembleBtn(); });
    assembleText_ = requireElement<Text>(root, f + "Btn_compose/Text");
    close_.bind(root, "PopUp/close_icon", [this] { onClickCloseBtn(); });
    dim_.bind(root, "dim", [this] { onClickCloseBtn(); });
    // Set before initLocale, which returns at once while the flag is false.
    onInit_ = true;
    initLocale();
}

void InventionAssemblePopup::initLocale() {
    if (!onInit_) return;
    counters_.applyFont();
    applyLocaleFont({titleText_, autoText_, assembleText_});
    invention_ui::setText(autoText_, Locale::get("INVENTION_ASSEMBLE_AUTO_SELECT"));
    invention_ui::setText(assembleText_, Locale::get("INVENTION_ASSEMBLE"));
}

void InventionAssemblePopup::reloadLocale() {
    initLocale();
    // The title carries the chance and is not written by initLocale, so it is rebuilt here in the
    // new language together with the slots.
    buildSelected();
    list_.reloadLocale(false);
}

void InventionAssemblePopup::build(const UIParam& param) {
    init();
    setSelectedInventionList(paramOr<InventionList>(param, "sorted_invention_list", {}));
    // Reset before buildScroll; a grade left from an earlier opening would lock candidates
    // although nothing is chosen.
    selectedGrade = 0;
    buildMaterial();
    counters_.buildCash();
    buildScroll(false);
    clearSelected();
    gameObject()->setActive(true);
}

void InventionAssemblePopup::buildMaterial() { counters_.buildMaterial(); }

void InventionAssemblePopup::buildScroll(bool refresh) {
    if (!list_.list) return;
    ParamList params;
    params.reserve(inventionList.size());
    for (const auto& invention : inventionList) {
        // With selectedGrade 3, a grade 2 candidate is locked and a grade 3 one is open. With
        // selectedGrade 0 nothing is locked.
        const bool lock = selectedGrade != 0 && assembleGradeOf(*invention) != selectedGrade;
        params.push_back(InventionAssembleSlot::makeParam(invention, lock,
                                                          [this](std::shared_ptr<Invention> i) { onClickCandidate(i); }));
    }
    list_.show(this, std::move(params), refresh);
}

void InventionAssemblePopup::buildSelected() {
    for (int k = 0; k < MAX_SELECT; ++k) {
        if (!selectedSlotArr[k]) continue;
        // Slots past the end of the choice are emptied: with two chosen, slots 0 and 1 are filled
        // and 2 to 4 show the empty look.
        if (k < static_cast<int>(selectedInventionList.size())) selectedSlotArr[k]->buildInvention(selectedInventionList[k]);
        else selectedSlotArr[k]->buildEmpty();
    }
    // The chance depends on the number chosen alone. A count without a table row gives 0, and a
    // negative table value is shown as 0.
    const int chance = std::max(0, InventionDataSet::getAssembleProb(static_cast<int>(selectedInventionList.size())));
    // Without a usable locale text the title falls back to the bare number.
    invention_ui::setText(titleText_, Locale::getValue("INVENTION_ASSEMBLE_PERCENT", {Util::digit(chance)})
                                    .value_or(Util::digit(chance)));
}

// Forgets the choice without putting it back among the candidates. That suits the callers: build
// and a refresh have just been given a full list, and after an assembly the chosen inventions are
// spent.
void InventionAssemblePopup::clearSelected() {
    selectedInventionList.clear();
    for (auto* slot : selectedSlotArr)
        if (slot) slot->buildEmpty();
    invention_ui::setText(titleText_, Locale::getValue("INVENTION_ASSEMBLE_PERCENT", {"0"}).value_or("0"));
}

void InventionAssemblePopup::onClickCandidate(std::shared_ptr<Invention> invention) {
    if (!invention) return;
    // Reinforced inventions stay in the list and are refused with a message; autoSelect skips them
    // as well, so neither path puts one into the choice.
    if (invention->inven_reinforcement > 0) {
        UIManager::playToast(Locale::get("INVENTION_ASSEMBLE_REJECT_REINFORCED"));
        return;
    }
    if (static_cast<int>(selectedInventionList.size()) >= MAX_SELECT) return;
    // The first choice fixes the grade. Later ones repeat the same value, since the slots of other
    // grades are locked and do not call back.
    selectedGrade = assembleGradeOf(*invention);
    // Compares shared pointers, so it removes this very object. The parameter is held by value and
    // keeps the invention alive while it moves from one list to the other.
    std::erase(inventionList, invention);
    selectedInventionList.push_back(invention);
    InventionDataSet::sortInventionList(selectedInventionList);
    buildSelected();
    buildScroll(true);
}

void InventionAssemblePopup::onClickSelected(std::shared_ptr<Invention> invention) {
    if (!invention) return;
    inventionList.push_back(invention);
    // The candidates must be back in sorted order before the next autoSelect or scroll build.
    InventionDataSet::sortInventionList(inventionList);
    std::erase(selectedInventionList, invention);
    // The grade is released when the last chosen invention leaves, which unlocks all candidates in
    // the rebuild below.
    if (selectedInventionList.empty()) selectedGrade = 0;
    buildSelected();
    buildScroll(false);
}

void InventionAssemblePopup::onClickAutoSelectBtn() {
    SoundControl::playEffectBtn(1);
    // The current choice goes back first, so the automatic choice starts from the whole list
    // rather than from what a manual choice left over.
    for (auto& i : selectedInventionList) inventionList.push_back(i);
    selectedInventionList.clear();
    InventionDataSet::sortInventionList(inventionList);
    auto run = autoSelect(inventionList);
    if (run.empty()) {
        selectedGrade = 0;
        buildSelected();
        buildScroll(false);
        return;
    }
    for (const auto& i : run) std::erase(inventionList, i);
    // Read before the move below, which leaves run without its elements. A run of one is placed in
    // the slots too, but the assemble button needs two.
    selectedGrade = assembleGradeOf(*run.front());
    selectedInventionList = std::move(run);
    buildSelected();
    buildScroll(false);
}

void InventionAssemblePopup::onClickAssembleBtn() {
    SoundControl::playEffectBtn(1);
    if (selectedGrade == 0 || selectedInventionList.size() < 2) return;
    // The grade row carries the cost; without it the question is not asked.
    auto row = InventionDataSet::getInventionGrade(selectedGrade);
    if (!row) {
        Log::w(kInventionAssemblePopupTag, "no grade row for", selectedGrade);
        return;
    }
    UIManager::loadYesNoCostPopup(Locale::get("INVENTION_ASSEMBLE_POPUP"), RewardType::material,
                                  Util::digit(row->assemble_cost), false, [this](const ObjectArray*) {
                                      // Unused places stay -1, which
                                      // InventionDataSet::afterAssemble skips: choosing ids 12 and
                                      // 15 sends 12, 15, -1, -1, -1. The array is filled when the
                                      // question is confirmed. The five initialisers and five
                                      // arguments are tied to MAX_SELECT being 5; a larger array
                                      // would hold 0 in its extra places.
                                      std::array<int64_t, MAX_SELECT> ids{-1, -1, -1, -1, -1};
                                      for (size_t k = 0; k < selectedInventionList.size() && k < ids.size(); ++k)
                                          ids[k] = selectedInventionList[k]->id;
                                      InventionLogic::assemble(ids[0], ids[1], ids[2], ids[3], ids[4],
                                                               [this] { afterAssemble(); });
                                  });
}

void InventionAssemblePopup::afterAssemble() {
    if (InventionDataSet::assembleResult) {
        auto made = InventionDataSet::getInvention(InventionDataSet::assembleSuccessedInventionID);
        UIManager::load(UI::Type::success_result,
                        SuccessResultPopup::makeInventionParam(made ? made->model() : nullptr,
                                                               Locale::get("INVENTION_ASSEMBLE_SUCCESS")));
    } else {
        UIManager::load(UI::Type::invention_assemble_failed);
    }
    buildMaterial();
    clearSelected();
    // Cleared before the callback runs, because onAssemble rebuilds the scroll and would otherwise
    // lock candidates by the spent grade.
    selectedGrade = 0;
    Updater::runCallback(Key::invention_assemble);
}

// The spent inventions were already taken out of inventionList when they were chosen, so
// rebuilding from it does not bring them back.
void InventionAssemblePopup::onAssemble() {
    clearSelected();
    buildScroll(false);
}

void InventionAssemblePopup::onInventionRefresh() {
    // The inventory handed in its fresh list first, the chosen ones among the candidates again.
    clearSelected();
    selectedGrade = 0;
    buildScroll(true);
}

void InventionAssemblePopup::onClickCloseBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(UI::Type::invention_assemble);
}

void InventionAssemblePopup::linkCallback() {
    // This key is run by afterAssemble, so the popup hears its own assembly through the same route
    // as other listeners.
    Updater::addCallbackNoParam(Key::invention_assemble, this, &InventionAssemblePopup::onAssemble);
    for (Key k : invention_ui::kRefreshKeys) Updater::addCallbackNoParam(k, this, &InventionAssemblePopup::onInventionRefresh);
}

void InventionAssemblePopup::unlinkCallback() {
    // Must name the same keys and methods as linkCallback, or a listener would stay registered for
    // this popup.
    Updater::removeCallback(Key::invention_assemble, this, &InventionAssemblePopup::onAssemble);
    for (Key k : invention_ui::kRefreshKeys) Updater::removeCallback(k, this, &InventionAssemblePopup::onInventionRefresh);
}

ISlotUI* InventionAssemblePopup::GetSlot() { return list_.get(); }

void InventionAssemblePopup::ReturnSlot(ISlotUI* slot) { list_.giveBack(slot); }

void InventionAssemblePopup::onDestroy() {
    // The button handlers capture this, so they are released together with the popup.
    for (auto* b : {&dim_, &close_, &auto_, &assemble_}) b->release();
}

// ---- failure result

void InventionAssembleFailedPopup::init() {
    if (onInit_) return;
    auto* root = gameObject();
    titleText_ = requireElement<Text>(root, "failed/Icon_ribbon/text");
    rewardTitle_ = requireElement<Text>(root, "failed/Frame/Title/text");
    amountText_ = requireElement<Text>(root, "failed/Frame/Grid/Text");
    ok_.bind(root, "failed/Btn_ok", [] {
        SoundControl::playEffectBtn(1);
        UIManager::unload(UI::Type::invention_assemble_failed);
    });
    okText_ = requireElement<Text>(root, "failed/Btn_ok/Text");
    // Set ahead of initLocale, which does nothing until the flag is true.
    onInit_ = true;
    initLocale();
}

void InventionAssembleFailedPopup::initLocale() {
    if (!onInit_) return;
    applyLocaleFont({titleText_, rewardTitle_, amountText_, okText_});
    invention_ui::setText(titleText_, Locale::get("INVENTION_ASSEMBLE_FAILED"));
    invention_ui::setText(rewardTitle_, Locale::get("INVENTION_REWARD_RESOURCE"));
    invention_ui::setText(okText_, Locale::get("GUILD_RAID_OK"));
}

void InventionAssembleFailedPopup::build(const UIParam&) {
    init();
    SoundControl::playEffect("recruit_fail");
    // The amount is taken from the data set and not from a param, so the reply has to be applied
    // before this popup is loaded.
    invention_ui::setText(amountText_, Util::digit(InventionDataSet::assembleFailedMaterial));
    gameObject()->setActive(true);
}

}  // namespace game
