// The invention detail popup and the slot change popup.
#include "inventions/InventionDetailPopup.h"

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "guardians/data/GuardianDataSet.h"
#include "inventions/InventionBookmarkPopup.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionLogic.h"
#include "inventions/InventionModelDetailPopup.h"
#include "inventions/InventionOptionPopup.h"
#include "inventions/InventionResetUI.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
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
constexpr const char* kInventionDetailPopupTag = "[InventionDetailPopup]";

// These two constants exist for their initializers, which run during static initialization and
// register each popup class under its string name.
const bool kInventionDetailPopupRegistered = UIRegistry::add<InventionDetailPopup>("InventionDetailPopup");
const bool kInventionChangePopupRegistered = UIRegistry::add<InventionChangePopup>("InventionChangePopup");

// Rebinds the animator before playing, so the state does not start on top of whatever an earlier
// play left behind. A null animator is skipped, which leaves a layout without one working, only
// unanimated.
void detailRestart(platform::Animator* a, const std::string& state) {
    if (!a) return;
    a->rebind();
    a->play(state);
}

// Compares the type's data with what its layer reports as opened, so the result is true only for
// the popup currently opened on that layer. A type without data counts as not open.
bool detailIsOpen(UI::Type type) {
    const UIData* d = UIManager::data(type);
    return d && UIManager::openedOn(d->layer) == d;
}

}  // namespace

// The keys and value types must match what build reads back: an int64_t id and a std::string type.
UIParam InventionDetailPopup::makeParam(int64_t id, const std::string& type) {
    auto p = newParam();
    (*p)["invention_id"] = id;
    (*p)["guardian_type"] = type;
    return p;
}

// Adds up step costs until the next one no longer fits. With r = 3, m = 10, material = 1000,
// initCost = 100 and increment = 50 the steps cost 250, 300, 350 and 400; the sums 250, 550 and
// 900 fit, 1300 does not, so the result is 3. The result is 0 when even the first step is too
// dear.
int InventionDetailPopup::affordableLevels(int r, int m, int material, int initCost, int increment) {
    int amount = 0;
    int64_t sum = 0;
    // The product and the running sum are 64-bit, because many steps added together can pass the
    // range of int although each input fits in one.
    int64_t c = initCost + static_cast<int64_t>(r) * increment;
    // The loop stops once r + amount reaches m - 1: r = 3 and m = 10 allow at most 6 steps,
    // however much material there is.
    while (r + 1 + amount < m) {
        sum += c;
        if (material < sum) break;
        ++amount;
        c += increment;
    }
    return amount;
}

// The order of the tests decides the result. With unlock ranks 10 and 20, a guardian of rank 9
// gets -1; one of rank 15 with only slot 1 filled gets 1, and at rank 20 it gets 2. Two filled
// slots give 0 at any rank from 10 up, since that test comes before the second rank is looked at.
int InventionDetailPopup::equipSlotFor(const Guardian& g) {
    const auto& constants = InventionDataSet::invention_const_model;
    if (!constants || g.rank < constants->unlock_rank1) return -1;
    if (g.invention1 != 0 && g.invention2 != 0) return 0;
    // Below the second slot's rank slot 1 is replaced even when slot 2 is free.
    if (g.invention1 == 0 || g.rank < constants->unlock_rank2) return 1;
    return 2;
}

int InventionDetailPopup::wornSlotOf(const Guardian& g, int64_t id) {
    // An empty slot holds 0, so without this test an id of 0 would match the first empty slot and
    // pass for a worn invention.
    if (id == 0) return 0;
    return g.invention1 == id ? 1 : g.invention2 == id ? 2 : 0;
}

// Binds the layout once; build calls it on every opening and onInit_ turns the later calls into
// no-ops. The button and timer callbacks capture this, so onDestroy has to release the buttons and
// stop the timer.
void InventionDetailPopup::init() {
    if (onInit_) return;
    auto* root = gameObject();
    const std::string f = "PopUp/frame/";
    counters_.bind(root, f,
                   InventionCounters::Material | InventionCounters::Fragment | InventionCounters::Shard |
                       InventionCounters::Cash);
    info_.bind(root, f);
    // Must follow info_.bind, which supplies bigSlot. Without a big slot the animator stays null
    // and detailRestart skips it.
    if (info_.bigSlot) bigSlotAnimator_ = info_.bigSlot->gameObject()->getComponent<platform::Animator>();
    optionList_.bind(root, f + "Info/Grid/Random/text_name/icon_info", [this] { onClickOptionListBtn(); });
    const std::string g = f + "BtnGrid/";
    change_.bind(root, g + "btn_change", [this] { onClickChangeOptionBtn(); });
    changeText_ = requireElement<Text>(root, g + "btn_change/Text");
    changeDim_ = requireObject(root, g + "btn_change/dim");
    reinforce_.bind(root, g + "btn_reinforce", [this] { onClickReinforceBtn(); });
    reinforceObj_ = reinforce_.button ? reinforce_.button->gameObject() : nullptr;
    reinforceText_ = requireElement<Text>(root, g + "btn_reinforce/Text");
    costText1_ = requireElement<Text>(root, g + "btn_reinforce/Grid/1/Text");
    costText2_ = requireElement<Text>(root, g + "btn_reinforce/Grid/2/Text");
    max_.bind(root, g + "btn_reinforce/SubBtn/Btn_Max_alone", [this] { onClickReinforceMaxBtn(); });
    maxAnimator_ = requireElement<platform::Animator>(root, g + "btn_reinforce/SubBtn/Btn_Max_alone");
    equip_.bind(root, g + "btn_equip", [this] { onClickEquipBtn(); });
    equipBtnText_ = requireElement<Text>(root, g + "btn_equip/Text");
    unequip_.bind(root, g + "btn_cancel", [this] { onClickUnequipBtn(); });
    unequipBtnText_ = requireElement<Text>(root, g + "btn_cancel/Text");
    reset_.bind(root, f + "Btn_Reset", [this] { onClickResetBtn(); });
    resetText_ = requireElement<Text>(root, f + "Btn_Reset/Text");
    bookmark_.bind(root, f + "Btn_Bookmark", [this] { onClickBookmarkBtn(); });
    close_.bind(root, "PopUp/close_icon", [this] { onClickCloseBtn(); });
    dim_.bind(root, "dim", [this] { onClickCloseBtn(); });
    multiBtnHideTimer.setCompleteCallback([this] { multiBtnHide(); });
    // Set before initLocale, which returns at once while onInit_ is false; in the other order the
    // labels would stay unset on the first opening.
    onInit_ = true;
    initLocale();
}

void InventionDetailPopup::initLocale() {
    if (!onInit_) return;
    counters_.applyFont();
    applyLocaleFont({changeText_, reinforceText_, costText1_,
                     costText2_, equipBtnText_, unequipBtnText_, resetText_});
    info_.initLocale();
    invention_ui::setText(changeText_, Locale::get("INVENTION_CHANGE_OPTION"));
    invention_ui::setText(reinforceText_, Locale::get("REINFORCEMENT"));
    invention_ui::setText(equipBtnText_, Locale::get("INVENTION_EQUIP"));
    invention_ui::setText(unequipBtnText_, Locale::get("INVENTION_UNEQUIP"));
    invention_ui::setText(resetText_, Locale::get("INVENTION_RESET"));
}

// The fixed labels come from initLocale. The three builds after it redraw the texts that mix
// locale strings with the invention's data, such as the remaining changes and the MAX label, and
// are skipped when the invention is not held.
void InventionDetailPopup::reloadLocale() {
    initLocale();
    if (invention()) {
        buildInvention();
        buildOptionCount();
        buildCost();
    }
}

// Looked up by id on each call instead of being kept, so every redraw after a reply works on what
// the data set holds at that moment. The result can be null, and callers have to check it.
std::shared_ptr<Invention> InventionDetailPopup::invention() const { return InventionDataSet::getInvention(inventionId); }

std::shared_ptr<Guardian> InventionDetailPopup::guardian() const {
    return invention_ui::guardianOf(guardianType);
}

void InventionDetailPopup::build(const UIParam& param) {
    init();
    guardianType = paramOr<std::string>(param, "guardian_type", "");
    inventionId = paramOr<int64_t>(param, "invention_id", 0);
    // Cleared on each opening, so a request still pending from an earlier one does not block the
    // reinforce buttons.
    waiting_ = false;
    missing_ = !invention();
    // An invention that is not held ends the build before anything is drawn or activated; missing_
    // then makes afterActivate unload the popup.
    if (missing_) {
        Log::w(kInventionDetailPopupTag, "Invention is null. Invention ID is " + std::to_string(inventionId));
        return;
    }
    // The max sub-button's state is reset directly and not through setMultiBtn, which would play
    // the lowering animation on a popup that is just opening.
    multiBtnHideTimer.tickOff();
    multiReinforceBtnType = 0;
    buildMaterial();
    buildFragment();
    buildShard();
    buildCash();
    buildInvention();
    buildOptionCount();
    buildBtn();
    gameObject()->setActive(true);
}

void InventionDetailPopup::afterActivate() {
    // The opening completes before a screen can close itself.
    if (missing_) UIManager::unload(UI::Type::invention_detail);
}

void InventionDetailPopup::buildMaterial() { counters_.buildMaterial(); }
void InventionDetailPopup::buildFragment() { counters_.buildFragment(); }
void InventionDetailPopup::buildShard() { counters_.buildShard(); }
void InventionDetailPopup::buildCash() { counters_.buildCash(); }

void InventionDetailPopup::buildInvention() {
    auto inv = invention();
    if (!inv) return;
    if (info_.bigSlot) info_.bigSlot->buildInvention(inv);
    info_.showTexts(*inv);
}

void InventionDetailPopup::buildOptionCount() {
    auto inv = invention();
    if (!inv || !info_.countText) return;
    auto grade = InventionDataSet::getInventionGrade(*inv);
    // Grades without options show an empty count instead of a zero.
    if (!grade || grade->option_count < 1) {
        info_.countText->text.clear();
        return;
    }
    // If the locale has no such string, the bare number is shown.
    info_.countText->text = Locale::getValue("INVENTION_REMAIN_CHANGE_OPTION", {Util::digit(inv->option_change_count)})
                           .value_or(Util::digit(inv->option_change_count));
}

void InventionDetailPopup::buildBtn() {
    auto inv = invention();
    if (!inv) return;
    // Both buttons are hidden first and at most one is shown again below, so without a guardian
    // neither equip nor unequip appears.
    setShown(equip_.button ? equip_.button->gameObject() : nullptr, false);
    setShown(unequip_.button ? unequip_.button->gameObject() : nullptr, false);
    if (change_.button) change_.button->interactable = inv->option_change_count != 0;
    setShown(changeDim_, inv->option_change_count == 0);
    if (auto g = guardian()) {
        // Unequip only for an invention this guardian wears; any other shows equip.
        const bool worn = wornSlotOf(*g, inv->id) != 0;
        setShown((worn ? unequip_ : equip_).button ? (worn ? unequip_ : equip_).button->gameObject() : nullptr, true);
    }
    buildCost();
    auto model = inv->model();
    setShown(optionList_.button ? optionList_.button->gameObject() : nullptr, model && model->canChangeOption());
}

// Draws both cost cells and returns the next step's cost. The cost is returned at the last level
// too, where the cells read MAX, so a caller must check the level itself before taking the value
// as payable.
int InventionDetailPopup::buildCost() {
    auto inv = invention();
    auto model = inv ? inv->model() : nullptr;
    invention_ui::setText(reinforceText_, Locale::get("REINFORCEMENT"));
    setShown(reinforceObj_, true);
    auto row = model ? InventionDataSet::getInventionCostValueModel(model->grade) : nullptr;
    if (!row) {
        Log::w(kInventionDetailPopupTag, "no reinforcement cost row for invention", inventionId);
        invention_ui::setText(costText1_, "");
        invention_ui::setText(costText2_, "");
        return -1;
    }
    // Linear in the reinforcement: with an initial cost of 100 and an increment of 50,
    // reinforcement 0 costs 100 and reinforcement 3 costs 250. reinforceAllowed uses the same
    // formula and affordableLevels starts from it, so a change here must be made in all three.
    const int cost = row->init_reinforce_cost + inv->inven_reinforcement * row->reinforce_cost_incre;
    if (inv->level() < row->max_reinforce) {
        invention_ui::setText(costText1_, std::to_string(cost));
        invention_ui::setText(costText2_, ZUtil::getSimplifiedBigDouble(BigDouble(cost), 0, 2));
    } else {
        invention_ui::setText(costText1_, Locale::get("MAX_UPPER_ENG"));
        invention_ui::setText(costText2_, Locale::get("MAX_UPPER_ENG"));
    }
    return cost;
}

// Raises the max sub-button for type 2 and lowers it otherwise. Raising starts a countdown of
// MULTI_BTN_HIDE_TIMER seconds, whose end calls multiBtnHide and so comes back here with 0.
void InventionDetailPopup::setMultiBtn(int type) {
    // A repeated type does nothing: a further call with 2 while the button is up neither replays
    // the animation nor restarts the countdown.
    if (type == multiReinforceBtnType) return;
    if (type == 2) {
        detailRestart(maxAnimator_, "SubBtnUpMax");
        multiBtnHideTimer.setCount(static_cast<float>(MULTI_BTN_HIDE_TIMER));
    } else {
        if (multiReinforceBtnType == 2) detailRestart(maxAnimator_, "SubBtnDownMax");
        multiBtnHideTimer.tickOff();
    }
    multiReinforceBtnType = type;
}

// Sets cost only when it returns true. By then the invention, its model and the cost row have all
// been found, which onClickReinforceMaxBtn relies on when it uses them without checks.
bool InventionDetailPopup::reinforceAllowed(int& cost) {
    // A press during a pending request is dropped without a toast.
    if (waiting_) return false;
    auto inv = invention();
    auto model = inv ? inv->model() : nullptr;
    auto row = model ? InventionDataSet::getInventionCostValueModel(model->grade) : nullptr;
    if (!row) {
        Log::w(kInventionDetailPopupTag, "reinforcement refused: no cost row for invention", inventionId);
        return false;
    }
    if (inv->level() >= row->max_reinforce) {
        UIManager::playToast(Locale::get("DIALOG_MAX_REINFORCE_LEVEL"));
        return false;
    }
    cost = row->init_reinforce_cost + inv->inven_reinforcement * row->reinforce_cost_incre;
    return true;
}

void InventionDetailPopup::onClickReinforceBtn() {
    int cost = 0;
    if (!reinforceAllowed(cost)) return;
    auto pi = InventionDataSet::getPlayerInvention();
    if (!pi || pi->material < cost) {
        UIManager::playToast(Locale::get("SERVER_not_enough_material"));
        return;
    }
    // Set before the request goes out, so a second press cannot send another and a reply that
    // arrives at once still finds the flag to clear. Both the success and the failure callback
    // clear it.
    waiting_ = true;
    InventionLogic::invenReinforce(
        inventionId, 1, [this] { afterReinforce(false); }, [this] { waiting_ = false; });
}

void InventionDetailPopup::onClickReinforceMaxBtn() {
    int cost = 0;
    if (!reinforceAllowed(cost)) return;
    auto inv = invention();
    auto row = InventionDataSet::getInventionCostValueModel(inv->model()->grade);
    auto pi = InventionDataSet::getPlayerInvention();
    // Without player data the material counts as 0, so any positive step cost gives an amount of 0
    // and ends in the toast below.
    const int amount = affordableLevels(inv->inven_reinforcement, row->max_reinforce, pi ? pi->material : 0,
                                        row->init_reinforce_cost, row->reinforce_cost_incre);
    if (amount == 0) {
        UIManager::playToast(Locale::get("SERVER_not_enough_material"));
        return;
    }
    waiting_ = true;
    InventionLogic::invenReinforce(
        inventionId, amount, [this] { afterReinforce(true); }, [this] { waiting_ = false; });
}

// Runs after a successful reply. The popup redraws its slot and cost itself, while its material
// and fragment counters follow from the Updater keys run at the end, which linkCallback ties to
// buildMaterial and buildFragment.
void InventionDetailPopup::afterReinforce(bool max) {
    waiting_ = false;
    buildInvention();
    const int cost = buildCost();
    detailRestart(bigSlotAnimator_, "EquipItemAni");
    if (max) {
        setMultiBtn(0);
    } else {
        auto inv = invention();
        auto model = inv ? inv->model() : nullptr;
        auto row = model ? InventionDataSet::getInventionCostValueModel(model->grade) : nullptr;
        auto pi = InventionDataSet::getPlayerInvention();
        // After a single step the max button is offered only if another step is possible. If the
        // next cost is 300, material of 320 raises it and 280 lowers it; at the last level it goes
        // down whatever the material. A max purchase lowers it without this test.
        const bool more = row && cost >= 0 && inv->level() < row->max_reinforce && pi && pi->material >= cost;
        setMultiBtn(more ? 2 : 0);
    }
    Updater::runCallback(Key::resource_change_invention_fragment);
    Updater::runCallback(Key::resource_change_material);
    Updater::runCallback(Key::invention_reinforce);
}

void InventionDetailPopup::equipOn(const std::shared_ptr<Guardian>& g, int64_t id, UI::Type type) {
    if (!g || !InventionDataSet::getInvention(id)) return;
    const int slot = equipSlotFor(*g);
    if (slot < 0) {
        UIManager::playToast(Locale::get("INVENTION_NOT_UNLOCK"));
        return;
    }
    if (slot == 0) {
        // No request is sent from here when both slots are full. The change popup receives both
        // worn ids and the new one, and sends the equip once a slot is picked.
        UIManager::load(UI::Type::invention_change,
                        InventionChangePopup::makeParam(g->invention1, g->invention2, id, g->guardian_type));
        return;
    }
    // The reply callback captures only the popup type, so it does not depend on a popup object
    // still existing. The equip key runs before the unload.
    InventionLogic::equip(g->guardian_type, slot, id, [type] {
        Updater::runCallback(Key::invention_equip);
        UIManager::unload(type);
    });
}

void InventionDetailPopup::unequipFrom(const std::shared_ptr<Guardian>& g, int64_t id, UI::Type type,
                                       const char* tag) {
    if (!g) return;
    // The slot is worked out from the guardian's data at the time of the press, so the caller
    // passes only the invention.
    const int slot = wornSlotOf(*g, id);
    if (slot == 0) {
        Log::w(tag, "unequip: invention", id, "is not worn by", g->guardian_type);
        return;
    }
    InventionLogic::unequip(g->guardian_type, slot, [type] {
        Updater::runCallback(Key::invention_equip);
        UIManager::unload(type);
    });
}

void InventionDetailPopup::onClickEquipBtn() {
    SoundControl::playEffectBtn(1);
    equipOn(guardian(), inventionId, UI::Type::invention_detail);
}

void InventionDetailPopup::onClickUnequipBtn() {
    SoundControl::playEffectBtn(1);
    unequipFrom(guardian(), inventionId, UI::Type::invention_detail, kInventionDetailPopupTag);
}

void InventionDetailPopup::onClickChangeOptionBtn() {
    SoundControl::playEffectBtn(1);
    auto inv = invention();
    if (!inv) return;
    auto grade = InventionDataSet::getInventionGrade(*inv);
    if (!grade || grade->option_count < 1) {
        UIManager::playToast(Locale::get("SERVER_not_enough_invention_grade"));
        return;
    }
    // buildBtn already disables the button at a count of 0; this test covers a press that gets
    // through anyway, and a count below 0.
    if (inv->option_change_count <= 0) {
        UIManager::playToast(Locale::get("SERVER_not_enough_option_change_count"));
        return;
    }
    auto model = inv->model();
    // The price row is chosen by grade and by the changes still left, so the price can differ from
    // one change to the next. Without a row the press ends silently.
    auto row = model ? InventionDataSet::getInventionOptionChange(model->grade, inv->option_change_count) : nullptr;
    if (!row) return;
    // The request is sent only from the popup's confirm callback, which captures this.
    UIManager::loadYesNoCostPopup(Locale::get("INVENTION_CHANGE_OPTION_DESCRIPTION"), RewardType::material,
                                  Util::digit(row->cost), false, [this](const ObjectArray*) {
                                      InventionLogic::changeOption(inventionId, [this] { afterChangeOption(); });
                                  });
}

// Redraws the count and the buttons, as the last change may just have been used up, then opens the
// option popup on the invention. The option texts are not redrawn here; that happens when the
// invention_option_change key runs onInventionChange.
void InventionDetailPopup::afterChangeOption() {
    Updater::runCallback(Key::resource_change_material);
    buildOptionCount();
    buildBtn();
    UIManager::load(UI::Type::invention_option, InventionOptionPopup::makeParam(invention()));
}

void InventionDetailPopup::onClickResetBtn() {
    SoundControl::playEffectBtn(1);
    auto inv = invention();
    if (!inv) return;
    // With no reinforcement there is nothing to reset, so the reset screen opens only from 1 up.
    if (inv->inven_reinforcement < 1) {
        UIManager::playToast(Locale::get("INVENTION_RESET_ALREADY"));
        return;
    }
    UIManager::load(UI::Type::invention_reset, InventionResetUI::makeParam(inv));
}

void InventionDetailPopup::onClickBookmarkBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::invention_bookmark, InventionBookmarkPopup::makeParam(inventionId));
}

void InventionDetailPopup::onClickOptionListBtn() {
    SoundControl::playEffectBtn(1);
    auto inv = invention();
    if (!inv || !inv->model()) return;
    UIManager::load(UI::Type::invention_option_list, InventionOptionListPopup::makeParam(inv->model()));
}

void InventionDetailPopup::onClickCloseBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(UI::Type::invention_detail);
}

// Runs on the invention_reinforce_reset key. The cost is redrawn as well because it depends on the
// reinforcement: back at 0 it is the initial cost again.
void InventionDetailPopup::onResetChange() {
    buildFragment();
    buildMaterial();
    buildInvention();
    buildCost();
}

// Each key added here needs its counterpart in unlinkCallback with the same method, or the Updater
// would keep calling into a closed popup. The shard counter has no key here and is drawn only by
// build.
void InventionDetailPopup::linkCallback() {
    Updater::addCallbackNoParam(Key::invention_option_change, this, &InventionDetailPopup::onInventionChange);
    Updater::addCallbackNoParam(Key::resource_change_cash, this, &InventionDetailPopup::buildCash);
    Updater::addCallbackNoParam(Key::invention_equip, this, &InventionDetailPopup::onEquipChange);
    Updater::addCallbackNoParam(Key::resource_change_material, this, &InventionDetailPopup::buildMaterial);
    Updater::addCallbackNoParam(Key::invention_bookmark, this, &InventionDetailPopup::onInventionChange);
    Updater::addCallbackNoParam(Key::resource_change_invention_fragment, this, &InventionDetailPopup::buildFragment);
    Updater::addCallbackNoParam(Key::invention_reinforce_reset, this, &InventionDetailPopup::onResetChange);
}

void InventionDetailPopup::unlinkCallback() {
    Updater::removeCallback(Key::invention_option_change, this, &InventionDetailPopup::onInventionChange);
    Updater::removeCallback(Key::resource_change_cash, this, &InventionDetailPopup::buildCash);
    Updater::removeCallback(Key::invention_equip, this, &InventionDetailPopup::onEquipChange);
    Updater::removeCallback(Key::resource_change_material, this, &InventionDetailPopup::buildMaterial);
    Updater::removeCallback(Key::invention_bookmark, this, &InventionDetailPopup::onInventionChange);
    Updater::removeCallback(Key::resource_change_invention_fragment, this, &InventionDetailPopup::buildFragment);
    Updater::removeCallback(Key::invention_reinforce_reset, this, &InventionDetailPopup::onResetChange);
}

void InventionDetailPopup::onDestroy() {
    // The timer's completion callback captures this, so it must not fire after the popup is gone.
    multiBtnHideTimer.tickOff();
    // The list has to name every PopupButton field of the class; a new button belongs here too, as
    // its callback captures this.
    for (auto* b : {&optionList_, &change_, &reinforce_, &max_, &equip_, &unequip_, &reset_, &bookmark_, &close_, &dim_})
        b->release();
}

// ---- slot change popup

UIParam InventionChangePopup::makeParam(int64_t id1, int64_t id2, int64_t equipId, const std::string& type) {
    auto p = newParam();
    (*p)["invention_id1"] = id1;
    (*p)["invention_id2"] = id2;
    (*p)["equip_invention_id"] = equipId;
    (*p)["guardian_type"] = type;
    return p;
}

void InventionChangePopup::init() {
    if (onInit_) return;
    auto* root = gameObject();
    const char* slotPaths[] = {"PopUp/InventionBigSlot", "PopUp/InventionBigSlot2"};
    for (int i = 0; i < 2; ++i) {
        auto* node = requireObject(root, slotPaths[i]);
        // A slot whose node is missing stays null, and build skips it.
        if (!node) continue;
        slots_[i] = node->getComponent<InventionBigSlot>();
        if (!slots_[i]) slots_[i] = node->addComponent<InventionBigSlot>();
        slots_[i]->init();
    }
    // Left stands for slot 1 and right for slot 2, the numbers the equip request takes; slots_
    // counts from 0, so slots_[0] shows slot 1.
    left_.bind(root, "PopUp/btn_left", [this] { onClickSlotBtn(1); });
    right_.bind(root, "PopUp/btn_right", [this] { onClickSlotBtn(2); });
    btnTexts_[0] = requireElement<Text>(root, "PopUp/btn_left/Text");
    btnTexts_[1] = requireElement<Text>(root, "PopUp/btn_right/Text");
    close_.bind(root, "PopUp/close_icon", [] { UIManager::unload(UI::Type::invention_change); });
    dim_.bind(root, "dim", [] { UIManager::unload(UI::Type::invention_change); });
    onInit_ = true;
    initLocale();
}

void InventionChangePopup::initLocale() {
    if (!onInit_) return;
    applyLocaleFont({btnTexts_[0], btnTexts_[1]});
    for (auto* t : btnTexts_) invention_ui::setText(t, Locale::get("INVENTION_EQUIP"));
}

// Shows the two worn inventions in slot order, so each button sits with the one it would replace.
// An id that is not held passes a null model to the slot.
void InventionChangePopup::build(const UIParam& param) {
    init();
    inventionId1 = paramOr<int64_t>(param, "invention_id1", 0);
    inventionId2 = paramOr<int64_t>(param, "invention_id2", 0);
    equipInventionId = paramOr<int64_t>(param, "equip_invention_id", 0);
    guardianType = paramOr<std::string>(param, "guardian_type", "");
    const int64_t ids[] = {inventionId1, inventionId2};
    for (int i = 0; i < 2; ++i) {
        auto inv = InventionDataSet::getInvention(ids[i]);
        if (slots_[i]) slots_[i]->buildBase(inv ? inv->model() : nullptr);
    }
    gameObject()->setActive(true);
}

// Puts the new invention in the chosen slot: with 7 and 9 worn and 12 to equip, the right button
// sends slot 2 and 12 takes the place of 9. The popup stays open until the reply arrives.
void InventionChangePopup::onClickSlotBtn(int slot) {
    InventionLogic::equip(guardianType, slot, equipInventionId, [] {
        Updater::runCallback(Key::invention_equip);
        UIManager::unload(UI::Type::invention_change);
        // Either detail popup can have led here, so each is unloaded only if it is the one open on
        // its layer. The callback captures nothing and needs no popup object to be alive.
        if (detailIsOpen(UI::Type::invention_detail)) UIManager::unload(UI::Type::invention_detail);
        if (detailIsOpen(UI::Type::invention_deck_detail)) UIManager::unload(UI::Type::invention_deck_detail);
    });
}

void InventionChangePopup::onDestroy() {
    for (auto* b : {&left_, &right_, &close_, &dim_}) b->release();
}

}  // namespace game
