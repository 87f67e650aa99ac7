// The invention reinforcement reset popup.
#include "inventions/InventionResetUI.h"

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "equipment/EquipListSlot.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionLogic.h"
#include "platform/ui/Find.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using Text = platform::ui::Text;
// Shows what resetting an invention's reinforcement gives back and sends the reset request.
// build() clears what an earlier showing left and then shows either the refund or the empty
// notice, depending on the level and the cost row. Success arrives through the
// invention_reinforce_reset key, which calls onReset() to tell the player and unload the popup.
// Between the click and that reply, waiting_ blocks a second request.
constexpr const char* kInventionResetUITag = "[InventionResetUI]";

const bool kInventionResetUIRegistered = UIRegistry::add<InventionResetUI>("InventionResetUI");

const char* const kInventionResetUIIcons[] = {"Icon_feather", "Icon_glove", "Icon_nametag", "Icon_slime",
                                              "Icon_crystal"};

void resetSetText(Text* t, const std::string& s) {
    if (t) t->text = s;
}

}  // namespace

UIParam InventionResetUI::makeParam(std::shared_ptr<Invention> record) {
    auto p = newParam();
    (*p)["invention"] = std::move(record);
    return p;
}

// Adds up a price that starts at initCost and grows by increment with each level. For r = 4,
// initCost = 10 and increment = 5 the levels cost 10, 15, 20 and 25: 4 * 10 + 5 * 6 = 70. Levels
// below 1 refund nothing.
int64_t InventionResetUI::refundOf(int r, int initCost, int increment) {
    if (r < 1) return 0;
    // The operands are widened before multiplying, so large costs do not overflow an int. r * (r -
    // 1) is always even, so halving it loses nothing.
    return static_cast<int64_t>(r) * initCost + static_cast<int64_t>(increment) * (static_cast<int64_t>(r) * (r - 1) / 2);
}

void InventionResetUI::init() {
    if (onInit_) return;
    auto* root = gameObject();
    const std::string p = "PopUp/PowerSlot/";
    const std::string t = "PopUp/TranscendenceSlot/";
    titleText_ = requireElement<Text>(root, "PopUp/Title");
    descText_ = requireElement<Text>(root, "PopUp/Description");
    powerTitle_ = requireElement<Text>(root, p + "Title");
    powerEmpty_ = requireElement<Text>(root, p + "text_noItem");
    fragmentCell_ = requireObject(root, p + "Invention_fragment");
    fragmentText_ = requireElement<Text>(root, p + "Invention_fragment/Text");
    materialCell_ = requireObject(root, p + "Material");
    materialText_ = requireElement<Text>(root, p + "Material/Text");
    // Collects the icons of both cells in one list, so clear() can hide them all in a single loop.
    for (const char* cell : {"Invention_fragment/", "Material/"})
        for (const char* icon : kInventionResetUIIcons) icons_.push_back(requireObject(root, p + cell + icon));
    reset_.bind(root, p + "Btn_power", [this] { onClickResetBtn(); });
    resetText_ = requireElement<Text>(root, p + "Btn_power/Text");
    close_.bind(root, "PopUp/close_icon", [] { UIManager::unload(UI::Type::invention_reset); });
    tranTitle_ = requireElement<Text>(root, t + "Title");
    tranEmpty_ = requireElement<Text>(root, t + "text_noItem");
    equipSlot_ = requireObject(root, t + "EquipListSlot");
    // The slot widget can be null, so its later uses are checked.
    equipListSlot_ = EquipListSlot::makeUnder(equipSlot_);
    lockOn_ = requireObject(root, t + "Tran_lock_off/Tran_lock_on");
    tranBtnText_ = requireElement<Text>(root, t + "Btn_transcendence/Text");
    onInit_ = true;
    initLocale();
}

void InventionResetUI::initLocale() {
    if (!onInit_) return;
    applyLocaleFont({titleText_, descText_, powerTitle_, powerEmpty_, fragmentText_, materialText_, resetText_,
                     tranTitle_, tranEmpty_, tranBtnText_});
    resetSetText(titleText_, Locale::get("INVENTION_RESET"));
    resetSetText(descText_, Locale::get("INVENTION_RESET_DESCRIPTION"));
    resetSetText(powerTitle_, Locale::get("INVENTION_RESET_REINFORCE_TITLE"));
    resetSetText(powerEmpty_, Locale::get("INVENTION_RESET_EMPTY"));
    resetSetText(resetText_, Locale::get("INVENTION_RESET_REINFORCE"));
    resetSetText(tranTitle_, Locale::get("INVENTION_RESET_TRANSCEND_TITLE"));
    resetSetText(tranEmpty_, Locale::get("INVENTION_RESET_EMPTY"));
}

void InventionResetUI::reloadLocale() {
    initLocale();
    // The equip slot keeps its own texts, which initLocale() does not reach.
    if (equipListSlot_) equipListSlot_->reloadLocale();
}

// Hides both possible outcomes, the refund and the empty notice, so build() only has to show the
// one that applies. It also drops the old record, so it must run before the new one is taken.
void InventionResetUI::clear() {
    invention.reset();
    if (equipListSlot_) equipListSlot_->clear();
    setShown(lockOn_, false);
    for (auto* icon : icons_) setShown(icon, false);
    setShown(powerEmpty_, false);
    setShown(tranEmpty_, false);
    setShown(fragmentCell_, false);
    setShown(materialCell_, false);
    setShown(equipSlot_, false);
}

void InventionResetUI::build(const UIParam& param) {
    init();
    clear();
    // A request from an earlier showing must not leave the reset button blocked in this one.
    waiting_ = false;
    invention = paramOr<std::shared_ptr<Invention>>(param, "invention", nullptr);
    // A missing record counts as level 0 and ends in the empty notice.
    const int r = invention ? invention->inven_reinforcement : 0;
    if (r < 1) {
        setShown(powerEmpty_, true);
    } else {
        auto model = invention->model();
        // Costs are looked up by the model's grade. Without a model or a row no refund can be
        // worked out, so the empty notice is shown and the id logged.
        auto row = model ? InventionDataSet::getInventionCostValueModel(model->grade) : nullptr;
        if (!row) {
            Log::w(kInventionResetUITag, "no reinforcement cost row for invention", invention->id);
            setShown(powerEmpty_, true);
        } else {
            const std::string refund = std::to_string(refundOf(r, row->init_reinforce_cost, row->reinforce_cost_incre));
            resetSetText(fragmentText_, refund);
            resetSetText(materialText_, refund);
            // Only this cell is shown; the fragment cell receives the same amount but stays
            // hidden, as clear() left it.
            setShown(materialCell_, true);
        }
    }
    gameObject()->setActive(true);
}

void InventionResetUI::onClickResetBtn() {
    if (waiting_) return;
    // The level is read again at the click, since the shared record may have changed after
    // build(). Level 0 also covers a null record, so the code below the check can use invention
    // directly.
    const int r = invention ? invention->inven_reinforcement : 0;
    if (r < 1) {
        UIManager::playToast(Locale::get("DIALOG_INVENTION_REINFORCE_RESET_FAIL"));
        return;
    }
    auto model = invention->model();
    // Without a cost row build() showed no refund, so the request is refused on the same
    // condition.
    if (!model || !InventionDataSet::getInventionCostValueModel(model->grade)) {
        Log::w(kInventionResetUITag, "reset refused: no cost row for invention", invention->id);
        return;
    }
    // Set before the call: if the callback ran within it, setting the flag afterwards would leave
    // the button blocked.
    waiting_ = true;
    InventionLogic::invenReinforceReset(invention->id, nullptr, [this] { waiting_ = false; });
}

void InventionResetUI::onReset() {
    waiting_ = false;
    UIManager::playToast(Locale::get("INVENTION_RESET_SUCCESS"));
    UIManager::unload(UI::Type::invention_reset);
}

// The popup learns of a finished reset only while this link is in place; unlinkCallback() must
// remove the same key and method.
void InventionResetUI::linkCallback() {
    Updater::addCallbackNoParam(Updater::CallbackKey::invention_reinforce_reset, this, &InventionResetUI::onReset);
}

void InventionResetUI::unlinkCallback() {
    Updater::removeCallback(Updater::CallbackKey::invention_reinforce_reset, this, &InventionResetUI::onReset);
}

void InventionResetUI::onDestroy() {
    for (auto* b : {&reset_, &close_}) b->release();
}

}  // namespace game
