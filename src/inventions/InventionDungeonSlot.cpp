// A floor row of the invention dungeon: entering and sweeping.
#include "inventions/InventionDungeonSlot.h"

#include <string>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/net/CommUi.h"
#include "dungeons/ClearResultPopup.h"
#include "inventions/Invention.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionDungeonLogic.h"
#include "inventions/InventionDungeonPreparationPopup.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

// Draws one floor row and runs its enter and sweep buttons. Entering opens the preparation popup
// for the row's floor. Sweeping asks first, then spends a ticket or, with none left, puts a second
// question about a diamond entry; both roads end in afterClear. The button handlers read idm when
// clicked, so listeners added once in init serve whichever floor the row was last built for. The
// ticket and entry counts live in the shared record and are read anew at each step.
constexpr const char* kInventionDungeonSlotTag = "[InventionDungeonSlot]";

// The configured total of diamond entries, used only in messages. The player record has a field of
// the same name, and that one decides whether an entry may still be bought.
int inventionDungeonEntriesTotal() {
    return InventionDungeonDataSet::constModel ? InventionDungeonDataSet::constModel->cash_start_count : 0;
}

}  // namespace

UIParam InventionDungeonSlot::makeParam(std::shared_ptr<const InventionDungeonModel> idm, int currentFloor) {
    auto p = newParam();
    (*p)["invention_dungeon"] = std::move(idm);
    (*p)["current_floor"] = currentFloor;
    return p;
}

void InventionDungeonSlot::init() {
    // build calls init every time, so without this guard each rebuild would add the listeners
    // again and one click would act several times.
    if (onInit) return;
    FloorSlot::init();
    if (enterBtn) enterListener_ = enterBtn->onClick.addListener([this] { onClickEnterBtn(); });
    if (enterClearBtn) enterClearListener_ = enterClearBtn->onClick.addListener([this] { onClickEnterBtn(); });
    if (clearBtn) clearListener_ = clearBtn->onClick.addListener([this] { onClickClearBtn(); });
    initLocale();
    onInit = true;
}

// The listeners capture this, so they must go with the row. Before init the ids are still -1 and
// there is nothing to remove.
void InventionDungeonSlot::onDestroy() {
    if (!onInit) return;
    if (enterBtn) enterBtn->onClick.removeListener(enterListener_);
    if (enterClearBtn) enterClearBtn->onClick.removeListener(enterClearListener_);
    if (clearBtn) clearBtn->onClick.removeListener(clearListener_);
}

void InventionDungeonSlot::build(const UIParam& param) {
    init();
    idm = paramOr<std::shared_ptr<const InventionDungeonModel>>(param, "invention_dungeon", nullptr);
    currentFloor = paramOr<int>(param, "current_floor", 0);
    // Runs ahead of the null check, so a row without its floor is cleared too.
    clear();
    if (!idm) {
        Log::w(kInventionDungeonSlotTag, "a row without its floor");
        return;
    }
    buildTitle();
    drawBoss(idm->monster_pool_id);
    if (inventionObj) inventionObj->setActive(true);
    setFloorState(idm->id, currentFloor);
    gameObject()->setActive(true);
}

void InventionDungeonSlot::buildTitle() {
    // reloadLocale comes here without checking for a floor, hence the test of idm.
    if (inventionTitleText && idm)
        inventionTitleText->text = CommUi::fill(Locale::get("INVENTION_DUNGEON_FLOOR"), {Util::digit(idm->id)});
}

void InventionDungeonSlot::reloadLocale() {
    initLocale();
    buildTitle();
}

// A missing record counts as not full, so the click goes on.
bool InventionDungeonSlot::refuseFullInventory() {
    const auto record = InventionDataSet::getPlayerInvention();
    if (!record || !record->isFilledInvention()) return false;
    UIManager::playToast(Locale::get("SERVER_full_inventory"));
    return true;
}

void InventionDungeonSlot::onClickEnterBtn() {
    SoundControl::playEffectBtn(1);
    if (refuseFullInventory() || !idm) return;
    UIManager::load(UI::Type::invention_dungeon_preperation, InventionDungeonPreparationPopup::makeParam(idm));
}

void InventionDungeonSlot::onClickClearBtn() {
    SoundControl::playEffectBtn(1);
    if (refuseFullInventory()) return;
    UIManager::loadYesNoPopup(Locale::get("DMON_DUNGEON_CLEAR_INFO"),
                              [this](const ObjectArray*) { afterCheckClearPopup(); });
}

void InventionDungeonSlot::afterCheckClearPopup() {
    // The counts are read only after the player's answer, as they may have changed while the
    // question was open. With 0 tickets and 2 diamond entries the cost question follows; with 0
    // and 0 the alert does.
    const auto& record = InventionDungeonDataSet::pInventionDungeon;
    if (!record || !idm) return;
    if (record->ticket_count >= 1) {
        InventionDungeonLogic::clear(idm->id, false, [this] { afterClear(); });
    } else if (record->cash_start_count > 0) {
        loadClearCrystalPopup();
    } else {
        UIManager::openAlertPopup(CommUi::fill(Locale::get("CANNOT_ENTRY_DUNGEON_REASON_EXCESS_DIA_BUY_COUNT"),
                                               {Util::digit(inventionDungeonEntriesTotal())}));
    }
}

void InventionDungeonSlot::loadClearCrystalPopup() {
    const int cost = InventionDungeonDataSet::getCashStartCost();
    if (cost < 0) return;  // logged by the price look-up
    const auto& record = InventionDungeonDataSet::pInventionDungeon;
    // The message takes the entries left, then the total: 2 left of 3 fills in 2 and 3.
    UIManager::loadYesNoCostPopup(
        CommUi::fill(Locale::get("DIALOG_NOT_ENOUGH_DUNGEON_TICKET"),
                     {Util::digit(record ? record->cash_start_count : 0), Util::digit(inventionDungeonEntriesTotal())}),
        RewardType::cash, Util::digit(cost), false, [this](const ObjectArray*) { onConfirmClearCrystalPopup(); });
}

void InventionDungeonSlot::onConfirmClearCrystalPopup() {
    const auto& record = InventionDungeonDataSet::pInventionDungeon;
    // Checked again because the cost question may have stood open for a while.
    if (!record || record->cash_start_count <= 0 || !idm) return;
    InventionDungeonLogic::clear(idm->id, true, [this] { afterClear(); });
}

void InventionDungeonSlot::afterClear() {
    UIManager::load(UI::Type::clear_result);
    // The popup has to be loaded before it can be fetched and filled.
    if (auto* popup = dynamic_cast<ClearResultPopup*>(UIManager::getUI(UI::Type::clear_result)))
        popup->buildInventionDungeon();
    else
        Log::w(kInventionDungeonSlotTag, "no clear result popup");
    // Runs even without the result popup, since the floor list redraws its ticket count on this
    // key.
    Updater::runCallback(Updater::CallbackKey::invention_dungeon_clear);
}

}  // namespace game
