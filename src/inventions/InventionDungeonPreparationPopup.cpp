// The invention dungeon's preparation popup and the road of its battles.
#include "inventions/InventionDungeonPreparationPopup.h"

#include <string>

#include "battle/BattlePartyManager.h"
#include "battle/ui/BattleResultUI.h"
#include "battle/ui/BattleTitleUI.h"
#include "battle/ui/BattleUI.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/net/CommUi.h"
#include "core/util/ZUtil.h"
#include "guardians/data/GuardianSortingSystem.h"
#include "guardians/widgets/GuardianListSlot.h"
#include "inventions/InventionDungeonDeckPopup.h"
#include "inventions/InventionDungeonLogic.h"
#include "inventions/SuccessResultPopup.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/SoundControl.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Shows a floor before its battle and steers the way from entry to result. enter checks the party
// and the limits and settles between ticket and diamonds, inventionDungeonStart sends the request,
// and its reply lets afterEnterDungeon swap the screens. The battle reports to
// afterInventionDungeonEnd, whose result screen leads back through onResultConfirm or into enter
// again. The callbacks on this road capture the popup and share idm, so the object has to stay
// alive after it is unloaded from view.
const bool kInventionDungeonPreparationPopupRegistered =
    UIRegistry::add<InventionDungeonPreparationPopup>("InventionDungeonPreparationPopup");

constexpr const char* kInventionDungeonPreparationTag = "[InventionDungeonPreparationPopup]";
using Key = Updater::CallbackKey;

std::string preparationText(const char* key, const std::vector<std::string>& params) {
    return CommUi::fill(Locale::get(key), params);
}

void setPreparationText(platform::ui::Text* t, const std::string& s) {
    if (t) t->text = s;
}

// All diamond entries there are, shown beside those left: with 3 in the constants and 2 in the
// record, the dialog is filled with 2 and 3. Gives 0 until the constants load.
int preparationEntriesTotal() {
    return InventionDungeonDataSet::constModel ? InventionDungeonDataSet::constModel->cash_start_count : 0;
}

}  // namespace

UIParam InventionDungeonPreparationPopup::makeParam(std::shared_ptr<const InventionDungeonModel> idm) {
    auto p = newParam();
    (*p)["invention_dungeon_model"] = std::move(idm);
    return p;
}

void InventionDungeonPreparationPopup::init() {
    if (onInit) return;
    using platform::ui::requireElement;
    using platform::ui::Text;
    auto* root = gameObject();
    titleText = requireElement<Text>(root, "PopUP/frame/Title/Text");
    rewardTitleText = requireElement<Text>(root, "PopUP/frame/Reward/Title");
    gradeText = requireElement<Text>(root, "PopUP/frame/Reward/Text_Grade");
    if (auto* obj = platform::ui::requireObject(root, "PopUP/frame/Reward/MaterialSlot")) {
        // A component already on the layout object is kept; one is added only where none exists.
        materialSlot = obj->getComponent<MaterialSlot>();
        if (!materialSlot) materialSlot = obj->addComponent<MaterialSlot>();
    }
    guardianTitleText = requireElement<Text>(root, "PopUP/frame/Guardian/Title");
    for (int i = 0; i < kSlotCount; ++i) {
        std::string path = "PopUP/frame/Guardian/Grid/GuardianListSlot";
        // The first slot's name has no number: i = 0 looks for "GuardianListSlot", i = 2 for
        // "GuardianListSlot (2)".
        if (i > 0) path += " (" + std::to_string(i) + ")";
        auto* obj = platform::ui::requireObject(root, path);
        // A slot that is not found stays null in the array, and buildParty passes over it.
        if (!obj) continue;
        auto* slot = obj->getComponent<GuardianListSlot>();
        if (!slot) slot = obj->addComponent<GuardianListSlot>();
        slot->init();
        guardianSlots[static_cast<size_t>(i)] = slot;
    }
    penaltyTitleText = requireElement<Text>(root, "PopUP/frame/Mission/Title/Text");
    for (int i = 0; i < 3; ++i)
        penaltyTexts[static_cast<size_t>(i)] =
            requireElement<Text>(root, "PopUP/frame/Mission/Frame/Text" + std::to_string(i + 1));
    deckBtnText = requireElement<Text>(root, "PopUP/frame/Btn_Deck/Text");
    enterBtnText = requireElement<Text>(root, "PopUP/frame/Btn_Enter/Text");
    ticketText = requireElement<Text>(root, "PopUP/frame/Btn_Enter/Text_Ticket");
    deck_.bind(root, "PopUP/frame/Btn_Deck", [this] { onClickDeckBtn(); });
    enter_.bind(root, "PopUP/frame/Btn_Enter", [this] { onClickEnterBtn(); });
    close_.bind(root, "PopUP/close_icon", [this] { onClickCloseBtn(); });
    dim_.bind(root, "dim", [this] { onClickCloseBtn(); });
    // A failed end of this popup's battle takes the player back as confirm would.
    InventionDungeonLogic::endFailCallback = [this] {
        Log::w(kInventionDungeonPreparationTag, "the end request failed: back to the floor list");
        // Halted here because onResultConfirm does not set isRun itself.
        GameMain::isRun = false;
        onResultConfirm();
    };
    onInit = true;
    initLocale();
}

void InventionDungeonPreparationPopup::initLocale() {
    // The title, grade and ticket texts get only their font here; their words depend on the floor
    // or the record and come from the build methods.
    for (auto* t : {titleText, rewardTitleText, gradeText, guardianTitleText, penaltyTitleText, deckBtnText,
                    enterBtnText, ticketText})
        if (t) Locale::setFontByLocale(t);
    for (auto* t : penaltyTexts)
        if (t) Locale::setFontByLocale(t);
    setPreparationText(rewardTitleText, Locale::get("INVENTION_DUNGEON_PREPARATION_REWARD"));
    setPreparationText(guardianTitleText, Locale::get("INVENTION_DUNGEON_PREPARATION_GUARDIAN"));
    setPreparationText(penaltyTitleText, Locale::get("INVENTION_DUNGEON_PENALTY"));
    setPreparationText(deckBtnText, Locale::get("INVENTION_DUNGEON_DECK"));
    setPreparationText(enterBtnText, Locale::get("INVENTION_DUNGEON_ENTER"));
}

void InventionDungeonPreparationPopup::onDestroy() {
    // Without init no button was bound and no callback set, so there is nothing of this popup's
    // own to take back.
    if (!onInit) return;
    for (PopupButton* b : {&deck_, &enter_, &close_, &dim_}) b->release();
    // The callback captures this popup and must not outlive it.
    InventionDungeonLogic::endFailCallback = nullptr;
}

void InventionDungeonPreparationPopup::build(const UIParam& param) {
    init();
    idm = paramOr<std::shared_ptr<const InventionDungeonModel>>(param, "invention_dungeon_model", nullptr);
    // Leaves before the build steps, since buildTitle, buildReward and buildPenalty use idm
    // unchecked. The popup is not activated either.
    if (!idm) {
        Log::w(kInventionDungeonPreparationTag, "opened without a floor");
        return;
    }
    buildTitle();
    buildReward();
    buildParty();
    buildPenalty();
    buildTicket();
    gameObject()->setActive(true);
}

void InventionDungeonPreparationPopup::buildTitle() {
    setPreparationText(titleText, preparationText("INVENTION_DUNGEON_PREPARATION_FLOOR", {Util::digit(idm->id)}));
}

void InventionDungeonPreparationPopup::buildReward() {
    // Equal bounds show one grade, such as 3 and 3 as "3"; 2 and 4 show as "2~4".
    setPreparationText(gradeText, idm->invention_min_grade == idm->invention_max_grade
                                      ? Util::digit(idm->invention_min_grade)
                                      : std::to_string(idm->invention_min_grade) + "~" +
                                            std::to_string(idm->invention_max_grade));
    if (materialSlot) materialSlot->setInfo(BigDouble(idm->reward_material));
}

void InventionDungeonPreparationPopup::buildParty() {
    // Also runs from the deck-change callback, which can come when no floor is set.
    if (!idm) return;
    partyList = GuardianSortingSystem::entryLimitSort(InventionDungeonDataSet::partyList(), idm->entry_limit);
    // enter later asks this manager for the guardians that are not banned, so it has to get the
    // party again after every change, together with this floor's limits.
    BattlePartyManager::setPartyDataEntryLimit(partyList, idm->entry_limit);
    // Walks the slots and not the party: with three members, slots 0 to 2 are filled and the rest
    // are given null.
    for (size_t i = 0; i < guardianSlots.size(); ++i) {
        auto* slot = guardianSlots[i];
        if (!slot) continue;
        slot->init();
        // Slots are used again on every rebuild, so the former guardian's state is cleared before
        // the new one is set.
        slot->clear();
        if (i < partyList.size()) {
            slot->setInfo(partyList[i]);
            // A banned member stays in the party and is shown locked; the player has to take it
            // out in the deck popup.
            if (ZUtil::checkBannedGuardian(*partyList[i], idm->entry_limit)) slot->buildOnlyLockObj();
        } else {
            slot->setInfo(nullptr);
        }
        slot->buildPreparation();
        // Whichever slot is clicked, the deck popup opens, so the guardian type is ignored.
        slot->setClickCb([this](const std::string&) { onClickGuardianSlot(); });
    }
}

void InventionDungeonPreparationPopup::buildPenalty() {
    const int ids[] = {idm->penalty1, idm->penalty2, idm->penalty3};
    for (size_t i = 0; i < 3; ++i) {
        const auto row = InventionDungeonDataSet::getPenaltyModel(ids[i]);
        // An id without a row blanks its text, so no penalty stays from the floor shown before.
        setPreparationText(penaltyTexts[i], row ? row->getPenalty() : "");
    }
}

void InventionDungeonPreparationPopup::buildTicket() {
    const auto& record = InventionDungeonDataSet::pInventionDungeon;
    const auto& c = InventionDungeonDataSet::constModel;
    // Tickets held over tickets of a full refill, such as "2/5"; "0/0" while neither record nor
    // constants are there.
    setPreparationText(ticketText, std::to_string(record ? record->ticket_count : 0) + "/" +
                                       std::to_string(c ? c->max_ticket_count : 0));
}

void InventionDungeonPreparationPopup::linkCallback() {
    // The deck popup runs this key after a deck change or a deploy has been answered, so
    // buildParty reads lists that are already new.
    Updater::addCallbackNoParam(Key::invention_dungeon_change_deck, this, &InventionDungeonPreparationPopup::buildParty);
}

void InventionDungeonPreparationPopup::unlinkCallback() {
    // Key, object and method have to be the same three as in linkCallback for the entry to be
    // found.
    Updater::removeCallback(Key::invention_dungeon_change_deck, this, &InventionDungeonPreparationPopup::buildParty);
}

void InventionDungeonPreparationPopup::reloadLocale() {
    if (!onInit) return;
    initLocale();
    // The fixed labels are renewed even without a floor; the title and the penalties need one.
    // Grades and tickets are plain numbers and can stay.
    if (!idm) return;
    buildTitle();
    buildPenalty();
}

// ---- buttons

void InventionDungeonPreparationPopup::onClickDeckBtn() {
    SoundControl::playEffectBtn(1);
    // Hands over the same floor row, so the deck popup marks guardians by the limits used here.
    UIManager::load(UI::Type::invention_dungeon_deck, InventionDungeonDeckPopup::makeParam(idm));
}

void InventionDungeonPreparationPopup::onClickGuardianSlot() { onClickDeckBtn(); }

void InventionDungeonPreparationPopup::onClickCloseBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(UI::Type::invention_dungeon_preperation);
}

void InventionDungeonPreparationPopup::onClickEnterBtn() { enter(idm, false); }

void InventionDungeonPreparationPopup::onClickEnterNextBtn() {
    // Floors follow each other by id, so floor 7 leads to 8. When there is no such row, enter gets
    // null and answers with the last-stage toast.
    enter(idm ? InventionDungeonDataSet::getDungeonModel(idm->id + 1) : nullptr, true);
}

void InventionDungeonPreparationPopup::enter(std::shared_ptr<const InventionDungeonModel> target, bool isNextFloor) {
    SoundControl::playEffectBtn(1);
    if (!idm) return;
    // Tested before the target: a party that is empty or wholly banned cannot enter any floor,
    // whichever button was pressed.
    if (BattlePartyManager::noBanGuardianList.empty()) {
        UIManager::openAlertPopup(Locale::get("CANNOT_ENTRY_PYRAMID_REASON_NO_IN_PARTY"));
        return;
    }
    if (!target) {
        UIManager::playToast(Locale::get("ALERT_LAST_STAGE"));
        return;
    }
    // Tests the limits of the target and not of idm, since a party that fits floor 7 may hold a
    // guardian banned on floor 8. One such member is enough to refuse the entry.
    for (const auto& g : partyList)
        if (g && ZUtil::checkBannedGuardian(*g, target->entry_limit)) {
            UIManager::playToast(Locale::get("INVENTION_DUNGEON_EXIST_ENTRY_LIMIT_GUARDIAN"));
            return;
        }
    // Comes after the refusals above, which leave the popup open so the party can be changed.
    UIManager::unload(UI::Type::invention_dungeon_preperation);
    const auto& record = InventionDungeonDataSet::pInventionDungeon;
    const int tickets = record ? record->ticket_count : 0;
    const int entries = record ? record->cash_start_count : 0;
    // Tickets go first: 1 ticket and 2 entries start at once with the ticket, 0 and 2 ask for
    // diamonds, 0 and 0 only give the alert. A missing record counts as 0 and 0.
    if (tickets < 1 && entries > 0) {
        const int cost = InventionDungeonDataSet::getCashStartCost();
        // A negative cost means that no price is known, so no dialog is offered.
        if (cost < 0) return;  // logged by the price look-up
        UIManager::loadYesNoCostPopup(
            preparationText("DIALOG_NOT_ENOUGH_DUNGEON_TICKET",
                            {Util::digit(entries), Util::digit(preparationEntriesTotal())}),
            RewardType::cash, Util::digit(cost), false,
            [this, isNextFloor](const ObjectArray*) { onClickBattleCrystal(isNextFloor); });
    } else if (tickets >= 1) {
        inventionDungeonStart(false, isNextFloor);
    } else {
        UIManager::openAlertPopup(
            preparationText("CANNOT_ENTRY_DUNGEON_REASON_EXCESS_DIA_BUY_COUNT", {Util::digit(preparationEntriesTotal())}));
    }
}

void InventionDungeonPreparationPopup::onClickBattleCrystal(bool isNextFloor) {
    // Looked up again when the player confirms, and compared with the diamonds held at that
    // moment.
    const int cost = InventionDungeonDataSet::getCashStartCost();
    if (cost < 0) return;  // logged by the price look-up
    const auto& player = PlayerDataSet::player;
    // Holding exactly the cost is enough: 100 diamonds pay a cost of 100, 99 do not.
    if (!player || player->cash < cost) {
        UIManager::playToast(Locale::get("NOT_ENOUGH_DIAMOND_2"));
        return;
    }
    inventionDungeonStart(true, isNextFloor);
}

void InventionDungeonPreparationPopup::inventionDungeonStart(bool useCash, bool isNextFloor) {
    if (!idm) return;
    // Worked out again from idm, because the diamond dialog carries only the next-floor flag.
    auto target = isNextFloor ? InventionDungeonDataSet::getDungeonModel(idm->id + 1) : idm;
    if (!target) {
        Log::w(kInventionDungeonPreparationTag, "no floor after", idm->id);
        return;
    }
    InventionDungeonLogic::start(target->id, useCash, [this, target] {
        // idm moves on only with a good reply. From floor 7 a next-floor start asks for 8; if it
        // fails, idm stays at 7, so another try asks for 8 again and not for 9.
        idm = target;
        afterEnterDungeon();
    });
}

// ---- the battle

void InventionDungeonPreparationPopup::afterEnterDungeon() {
    // The screens are swapped inside the fade's callback, not right at the reply.
    UIManager::allFadeOutIn(
        [this] {
            if (!idm) return;
            if (GameMain::instance)
                GameMain::instance->startInventionDungeon(idm->id);
            else
                Log::w(kInventionDungeonPreparationTag, "no game scene for the battle");
            // A result screen is open only when this battle was started from one, as a retry or
            // the next floor, so it is unloaded only if it is there and active.
            if (UI* result = UIManager::getUI(UI::Type::battle_result);
                result && result->gameObject()->activeInHierarchy())
                UIManager::unload(UI::Type::battle_result, true);
            UIManager::unload(UI::Type::main, false);
            UIManager::load(UI::Type::battle_title,
                            BattleTitleUI::makeParam(GameMain::GAME_MODE::INVENTION_DUNGEON,
                                                     Locale::get("INVENTION_DUNGEON"),
                                                     preparationText("INVENTION_DUNGEON_FLOOR", {Util::digit(idm->id)}),
                                                     [this] { onClickBattleTitleBack(); }));
            // The battle screen gets the way to the result: its callback receives true for a win
            // and passes it on to afterInventionDungeonEnd.
            UIManager::load(UI::Type::battle, BattleUI::makeParam(GameMain::GAME_MODE::INVENTION_DUNGEON,
                                                                  [this](bool r) { afterInventionDungeonEnd(r); }));
        },
        kFadeTime);
}

void InventionDungeonPreparationPopup::afterInventionDungeonEnd(bool result) {
    UIManager::load(UI::Type::battle_result);
    // The screen is fetched after loading, and the cast also gives null for a screen of another
    // type. Both cases are logged and end here.
    auto* screen = dynamic_cast<BattleResultUI*>(UIManager::getUI(UI::Type::battle_result));
    if (!screen) {
        Log::w(kInventionDungeonPreparationTag, "no battle result screen");
        return;
    }
    // Only a win offers the next floor; a defeat offers confirm and retry.
    if (result)
        screen->buildClearInventionDungeon([this] { onResultConfirm(); }, [this] { onClickEnterBtn(); },
                                           [this] { onClickEnterNextBtn(); });
    else
        screen->buildFailedInventionDungeon([this] { onResultConfirm(); }, [this] { onClickEnterBtn(); });
}

void InventionDungeonPreparationPopup::onResultConfirm() {
    // Shared by the result's confirm, a battle given up and a failed end request. The battle's
    // screens go first, then the main screen, the floor list and this popup are loaded in that
    // order.
    UIManager::unload(UI::Type::battle_result, false);
    UIManager::unload(UI::Type::battle_title, false);
    UIManager::load(UI::Type::main);
    UIManager::load(UI::Type::invention_dungeon);
    // Opens on the floor last entered, which after a next-floor start is not the one the player
    // first chose.
    UIManager::load(UI::Type::invention_dungeon_preperation, makeParam(idm));
    // Counterpart of saveCurStage in the start reply: the stage remembered before the battle comes
    // back.
    if (GameMain::instance) GameMain::instance->restoreCurStage();
}

void InventionDungeonPreparationPopup::onClickBattleTitleBack() {
    SoundControl::playEffectBtn(1);
    // Halted before the request goes out, so the battle does not run on while the reply is
    // awaited.
    GameMain::isRun = false;
    // Giving up is reported as a defeat under the id stored at the start. The reply leads back
    // through a fade; a failed request goes through endFailCallback without one.
    InventionDungeonLogic::end(InventionDungeonDataSet::battle_id, false, [this] {
        UIManager::allFadeOutIn([this] { onResultConfirm(); }, kFadeTime);
    });
}

}  // namespace game
