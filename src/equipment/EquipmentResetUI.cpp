// The equipment reset popup.
#include "equipment/EquipmentResetUI.h"

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/util/ZUtil.h"
#include "equipment/EquipmentDataSet.h"
#include "equipment/EquipmentLogic.h"
#include "equipment/EquipmentPopupParts.h"
#include "equipment/EquipmentSlot.h"
#include "market/CashDataSet.h"
#include "platform/ui/Find.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;
using Key = Updater::CallbackKey;
constexpr const char* kEquipmentResetUITag = "[EquipmentResetUI]";
// The order is part of the contract with EquipmentSlot::resourceIndex: buildReinforce uses that
// index directly on itemIcons_, which init fills in this order. The strings double as node names
// under Resource, and their number must equal the inner size of itemIcons_.
constexpr std::array<const char*, 5> kEquipmentResetResources = {"Feather", "Glove", "NameTag", "Slime", "Crystal"};

// Registered during static initialisation, so the popup can be created by its name without other
// code mentioning the class.
const bool kEquipmentResetUIRegistered = UIRegistry::add<EquipmentResetUI>("EquipmentResetUI");

void writeResetText(Text* text, const std::string& value) { writeEquipmentText(text, value); }

}  // namespace

UIParam EquipmentResetUI::makeParam(std::shared_ptr<Equipment> equip) {
    return equipmentPopupParam(std::move(equip));
}

// Runs on every build but looks the layout up only once. Everything else in the class relies on
// these pointers, which is why build calls it before clear.
void EquipmentResetUI::init() {
    if (onInit_) return;
    auto* root = gameObject();
    auto text = [&](const std::string& path) { return requireElement<Text>(root, "PopUp/" + path); };
    auto object = [&](const std::string& path) { return requireObject(root, "PopUp/" + path); };
    title_ = text("txt_title");
    desc_ = text("txt_desc");
    reinforceTitle_ = text("Reinforce/txt_title");
    transcendTitle_ = text("Transcend/txt_title");
    for (int i = 0; i < 3; ++i) {
        const std::string item = "Reinforce/Item" + std::to_string(i + 1);
        items_[i] = object(item);
        itemTexts_[i] = text(item + "/Text");
        // Only the first two items choose among resource icons; the third has just a text, for the
        // yellow gems returned from limit breaks.
        if (i < 2)
            for (size_t r = 0; r < kEquipmentResetResources.size(); ++r)
                itemIcons_[i][r] = object(item + "/Resource/" + kEquipmentResetResources[r]);
    }
    reinforceEmpty_ = text("Reinforce/txt_empty");
    reinforceBtnText_ = text("Reinforce/btn_reset/Text");
    refundSlot = EquipListSlot::makeUnder(object("Transcend/slot"));
    transcendEmpty_ = text("Transcend/txt_empty");
    locked_ = object("Transcend/btn_lock/locked");
    transcendBtnText_ = text("Transcend/btn_reset/Text");
    disabled_ = object("Transcend/btn_reset/disabled");
    // The handlers capture this, so the buttons are released in onDestroy.
    reinforceReset_.bind(root, "PopUp/Reinforce/btn_reset", [this] { onClickReinforceReset(); });
    transcendReset_.bind(root, "PopUp/Transcend/btn_reset", [this] { onClickTranscendReset(); });
    lock_.bind(root, "PopUp/Transcend/btn_lock", [this] { onClickLock(); });
    close_.bind(root, "PopUp/btn_close", [this] { onClickExit(); });
    // Set before the texts are written; until then reloadLocale returns at once, as its text
    // pointers are still null.
    onInit_ = true;
    initLocale();
}

// Runs at first build and again on a language change. The transcendence button gets only its font
// here: its label carries a colour that depends on the lock, so buildTranscendLock writes it. The
// item texts are amounts and come from buildReinforce.
void EquipmentResetUI::initLocale() {
    for (Text* t : {title_, desc_, reinforceTitle_, transcendTitle_, itemTexts_[0], itemTexts_[1], itemTexts_[2],
                    reinforceEmpty_, transcendEmpty_, reinforceBtnText_, transcendBtnText_})
        Locale::setFontByLocale(t);
    writeResetText(title_, Locale::get("RESET_EQUIPMENT"));
    writeResetText(desc_, Locale::get("RESET_EQUIPMENT_DESCRIPTION"));
    writeResetText(reinforceTitle_, Locale::get("EQUIPMENT_RESET_REINFORCE_TITLE"));
    writeResetText(transcendTitle_, Locale::get("EQUIPMENT_RESET_TRANSCEND_TITLE"));
    writeResetText(reinforceEmpty_, Locale::get("EQUIPMENT_RESET_EMPTY"));
    writeResetText(transcendEmpty_, Locale::get("EQUIPMENT_RESET_EMPTY"));
    writeResetText(reinforceBtnText_, Locale::get("EQUIPMENT_RESET_REINFORCE"));
}

void EquipmentResetUI::reloadLocale() {
    if (!onInit_) return;
    initLocale();
    // The lock button's label is language text too, but it depends on the piece, so it is
    // rewritten only while one is shown.
    if (equipInfo) buildTranscendLock();
    if (refundSlot) refundSlot->reloadLocale();
}

// clear hides the items, icons, empty texts and refund slot, and the build steps then show just
// what applies, so a reused popup keeps nothing from the previous piece. Without a piece the build
// stops here: buildReinforce and buildTranscend read equipInfo unchecked, and the click handlers
// for reset and lock return early.
void EquipmentResetUI::build(const UIParam& param) {
    init();
    clear();
    equipInfo = heldOrGivenEquipment(param);
    if (!equipInfo) {
        Log::w(kEquipmentResetUITag, "opened without a piece");
        return;
    }
    buildTranscendLock();
    buildReinforce();
    buildTranscend();
}

void EquipmentResetUI::clear() {
    equipInfo = nullptr;
    setShown(locked_, false);
    for (auto& icons : itemIcons_)
        for (auto* go : icons) setShown(go, false);
    for (auto* go : items_) setShown(go, false);
    setShown(reinforceEmpty_, false);
    setShown(transcendEmpty_, false);
    if (refundSlot) {
        refundSlot->clear();
        setShown(refundSlot->gameObject(), false);
    }
}

// Also called on its own, after a language change and after a lock reply, so it sets both states
// explicitly instead of relying on clear. No piece counts as unlocked.
void EquipmentResetUI::buildTranscendLock() {
    const bool locked = equipInfo && equipInfo->lock_transcendence;
    setShown(locked_, locked);
    setShown(disabled_, locked);
    const std::string label = Locale::get("EQUIPMENT_RESET_TRANSCEND");
    writeResetText(transcendBtnText_, locked ? "<color=#5D5D5D>" + label + "</color>" : label);
}

void EquipmentResetUI::buildReinforce() {
    // Reinforcement decides alone: a piece with limit breaks but reinforcement 0 shows the empty
    // text and no gem item, matching the refusal in onClickReinforceReset.
    if (equipInfo->equip_reinforcement < 1) {
        setShown(reinforceEmpty_, true);
        return;
    }
    const auto row = equipInfo->model();
    if (!row || !EquipmentDataSet::getEquipmentCostValueModel(row->equipment_grade)) {
        Log::w(kEquipmentResetUITag, "no cost row for the refund of", equipInfo->equipment_name);
        setShown(reinforceEmpty_, true);
        return;
    }
    // One amount serves both resources: a piece with two of them shows the same refund under each
    // icon.
    const std::string refund = ZUtil::getSimplifiedBigDouble(EquipmentDataSet::getReinforceResetRefund(*equipInfo), 0, 2);
    const std::array<const std::string*, 2> res = {&row->reinforce_resource_a, &row->reinforce_resource_b};
    for (int i = 0; i < 2; ++i) {
        const int idx = EquipmentSlot::resourceIndex(*res[i]);
        // A resource without an index keeps its item hidden, and the check also keeps a negative
        // number from indexing the icons.
        if (idx < 0) continue;
        setShown(items_[i], true);
        setShown(itemIcons_[i][idx], true);
        writeResetText(itemTexts_[i], refund);
    }
    if (equipInfo->equip_limitbreak > 0) {
        setShown(items_[2], true);
        writeResetText(itemTexts_[2], std::to_string(EquipmentDataSet::getReinforceResetYellowGem(*equipInfo)));
    }
}

void EquipmentResetUI::buildTranscend() {
    // The refunded copies decide, not the transcendence level: fewer than 1 shows the empty text
    // and leaves the slot hidden.
    const int copies = EquipmentDataSet::getTranscendResetRefund(*equipInfo);
    if (copies < 1) {
        setShown(transcendEmpty_, true);
        return;
    }
    if (!refundSlot) return;
    refundSlot->buildEquipTranscendReset(equipInfo, copies);
    setShown(refundSlot->gameObject(), true);
}

// Asks for the opposite of the current state but does not change the record here. The icon and
// label change in afterLock, once the request has succeeded, so a refused or failed one leaves the
// popup as it was.
void EquipmentResetUI::onClickLock() {
    if (!equipInfo) return;
    EquipmentLogic::equipTranscendLock(equipInfo->equipment_name, !equipInfo->lock_transcendence,
                                       [this] { afterLock(); });
}

void EquipmentResetUI::afterLock() {
    // The reply may have put a new object in the data set, so the piece is fetched again by name;
    // if none is found, the old one stays. This must precede buildTranscendLock, which reads the
    // lock from equipInfo.
    if (equipInfo)
        if (auto fresh = EquipmentDataSet::getEquipment(equipInfo->equipment_name)) equipInfo = fresh;
    Updater::runParamCallback(Key::equip_lock, nullptr);
    buildTranscendLock();
}

// Three outcomes: no reinforcement gives a toast, no limit break sends the request at once, and a
// limit break asks for the diamond price first. The request is then sent only from the question's
// callback.
void EquipmentResetUI::onClickReinforceReset() {
    if (!equipInfo) return;
    if (equipInfo->equip_reinforcement < 1) {
        UIManager::playToast(Locale::get("DIALOG_EQUIPMENT_REINFORCE_RESET_FAIL"));
        return;
    }
    // The callback takes a copy of the name rather than this, so it does not depend on the popup
    // or its piece still being there when the player answers.
    const std::string name = equipInfo->equipment_name;
    if (equipInfo->equip_limitbreak < 1) {
        EquipmentLogic::equipReinforceReset(name);
        return;
    }
    const std::string code = EquipmentDataSet::getReinforceResetPriceCode(*equipInfo);
    const int price = CashDataSet::getCashCost(code);
    // A negative cost means no price was found for the code, and the reset is refused rather than
    // offered for nothing. A price of 0 passes and is still asked about.
    if (price < 0) {
        Log::e(kEquipmentResetUITag, "reinforcement reset without a price (" + code + "), refused");
        return;
    }
    UIManager::loadYesNoCostPopup(Locale::get("DIALOG_RESET_LIMITBREAK_DESCRIPTION"), RewardType::cash,
                                  std::to_string(price), false,
                                  [name](const ObjectArray*) { EquipmentLogic::equipReinforceReset(name); });
}

// The level is checked before the lock, so a locked piece without transcendence gets the "nothing
// to reset" toast. The reset costs nothing but still needs a confirmation.
void EquipmentResetUI::onClickTranscendReset() {
    if (!equipInfo) return;
    if (equipInfo->equip_transcendence < 1) {
        UIManager::playToast(Locale::get("DIALOG_EQUIPMENT_TRANSCEND_RESET_FAIL"));
        return;
    }
    if (equipInfo->lock_transcendence) {
        UIManager::playToast(Locale::get("DIALOG_EQUIPMENT_TRANSCEND_RESET_LOCKED"));
        return;
    }
    const std::string name = equipInfo->equipment_name;
    UIManager::loadYesNoPopup(Locale::get("DIALOG_EQUIPMENT_TRANSCEND_RESET"),
                              [name](const ObjectArray*) { EquipmentLogic::equipTranscendReset(name); });
}

// Shared by both resets. The popup closes instead of rebuilding, so the refunds it shows are never
// refreshed after a reset.
void EquipmentResetUI::resetCb(const ObjectArray*) {
    UIManager::playToast(Locale::get("RESET_EQUIPMENT_SUCCESS"));
    UIManager::unload(UI::Type::equip_reset, false);
}

void EquipmentResetUI::onClickExit() { UIManager::unload(UI::Type::equip_reset, false); }

// Both keys lead to resetCb. Every pair added here needs its match in unlinkCallback, or the
// updater would keep a pointer to a destroyed popup.
void EquipmentResetUI::linkCallback() {
    Updater::addCallback(Key::equip_reinforce, this, &EquipmentResetUI::resetCb);
    Updater::addCallback(Key::equip_transcend, this, &EquipmentResetUI::resetCb);
}

void EquipmentResetUI::unlinkCallback() {
    Updater::removeCallback(Key::equip_reinforce, this, &EquipmentResetUI::resetCb);
    Updater::removeCallback(Key::equip_transcend, this, &EquipmentResetUI::resetCb);
}

// Unlinks first so that no update reaches the popup while its buttons are being released.
void EquipmentResetUI::onDestroy() {
    unlinkCallback();
    for (PopupButton* b : {&reinforceReset_, &transcendReset_, &lock_, &close_}) b->release();
}

}  // namespace game
