// A floor row of a limited dungeon entry: entries, the next floor, sweeps, the battle and its result.
#include "dungeons/LimitedDungeonFloorSlot.h"

#include <string>
#include <vector>

#include "battle/ui/BattleTitleUI.h"
#include "battle/ui/BattleUI.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/net/CommUi.h"
#include "dungeons/DungeonDataSet.h"
#include "dungeons/LimitedDungeonLogic.h"
#include "dungeons/FloorSlot.h"
#include "dungeons/LimitedDungeonFloorUI.h"
#include "dungeons/LimitedDungeonResultPopup.h"
#include "market/CashDataSet.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/SoundControl.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

// Draws one floor as locked, next or cleared, and takes it through entry, battle, result and
// sweep. Building reads the floor handed in and the player's shared progress. A click spends a
// ticket if there is one, otherwise offers a paid start. The start reply replaces the floor the
// row holds, a fade then swaps the screens, and the result popup calls back into the same click
// handlers. A sweep makes the same ticket or diamond choice but goes straight to the reward
// screen. The battle callbacks hold a bare pointer to the row, so it has to outlive the screens it
// opens.
constexpr const char* kLimitedDungeonFloorSlotTag = "[LimitedDungeonFloorSlot]";
constexpr const char* kLimitedExcessDiaBuy = "CANNOT_ENTRY_DUNGEON_REASON_EXCESS_DIA_BUY_COUNT";

std::string limitedSlotText(const std::string& key, const std::vector<std::string>& params) {
    return CommUi::fill(Locale::get(key), params);
}

// Without a player record this and the paid start count are both 0, so the click handlers end at
// the notice that no entry is left.
int limitedTickets() {
    const auto& pld = LimitedDungeonDataSet::playerLimitedDungeon;
    return pld ? pld->ticket_count : 0;
}
int limitedCashLeft() {
    const auto& pld = LimitedDungeonDataSet::playerLimitedDungeon;
    return pld ? pld->cash_start_count : 0;
}
// The cap comes from the dungeon constants, not the player record; it only fills texts here and
// decides no entry.
int limitedCashMax() {
    const auto& c = DungeonDataSet::dungeon_const_model;
    return c ? c->max_limited_cash_start_count : 0;
}
std::string limitedExcessText() { return limitedSlotText(kLimitedExcessDiaBuy, {Util::digit(limitedCashMax())}); }

}  // namespace

// The key has to match the one build() looks up; with another key the row would find no floor and
// stop with a warning.
UIParam LimitedDungeonFloorSlot::makeParam(LimitedDungeonDataSet::FloorPtr floor) {
    auto p = newParam();
    (*p)["limited_dungeon_floor"] = std::move(floor);
    return p;
}

// Looked up on the first call and cached; the cache member is mutable because this method is
// const.
platform::ui::RectTransform* LimitedDungeonFloorSlot::rectTransform() const {
    if (!thisRect) thisRect = platform::ui::rectOf(gameObject());
    return thisRect;
}

int LimitedDungeonFloorSlot::cashCost() { return CashDataSet::getCashCost(kCashStartCost); }

void LimitedDungeonFloorSlot::init() {
    // build() calls this each time, and a row can be built again for another floor, so the lookups
    // and button bindings must happen only once.
    if (onInit) return;
    using namespace platform::ui;
    auto* root = gameObject();
    if (auto* figure = requireObject(root, "FloorList/Frame_Guardian/Image")) {
        guardianSD = figure->getComponent<platform::SkeletonAnimation>();
        // The figure node may come without a skeleton component; adding one gives buildIcon()
        // something to draw into.
        if (!guardianSD) guardianSD = figure->addComponent<platform::SkeletonAnimation>();
    }
    titleText = requireElement<Text>(root, "FloorList/DungeonInfo/Text_Title");
    if (titleText) titleText->richText = false;  // it carries the server's entry name
    rewardText = requireElement<Text>(root, "FloorList/DungeonInfo/Text_Rewards");
    pointIconImage = requireElement<Image>(root, "FloorList/DungeonInfo/Rewards/Icon");
    rewardValueText = requireElement<Text>(root, "FloorList/DungeonInfo/Rewards/Text");
    firstRewardText = requireElement<Text>(root, "FloorList/Frame_Bonus/Text_Bonus");
    firstRewardPointIconImage = requireElement<Image>(root, "FloorList/Frame_Bonus/Icon/Icon_pointgem");
    getFirstRewardObj = requireObject(root, "FloorList/Bonus_disabled");
    getFirstRewardText = requireElement<Text>(root, "FloorList/Bonus_disabled/icon_stamp/text");
    enter_.bind(root, "FloorList/Btn_Enter", [this] { onClickEnterBtn(); });
    // The plain button pointer is kept beside its binding because clear() and buildBtns() show and
    // hide the button through it.
    _enterBtn = enter_.button;
    enterBtnText = requireElement<Text>(root, "FloorList/Btn_Enter/Text");
    enterLockObj = requireObject(root, "FloorList/Btn_Lock");
    _clearedObj = requireObject(root, "FloorList/Btns");
    clear_.bind(root, "FloorList/Btns/Btn_Green", [this] { OnClickClearBtn(); });
    _clearBtn = clear_.button;
    _clearBtnText = requireElement<Text>(root, "FloorList/Btns/Btn_Green/Text");
    // A cleared floor is entered again through the same handler as the next floor, so both buttons
    // follow the same ticket and diamond rules.
    clearedEnter_.bind(root, "FloorList/Btns/Btn_Yellow", [this] { onClickEnterBtn(); });
    _clearedEnterBtn = clearedEnter_.button;
    _clearedEnterBtnText = requireElement<Text>(root, "FloorList/Btns/Btn_Yellow/Text");
    onInit = true;
    initLocale();
}

void LimitedDungeonFloorSlot::onDestroy() {
    // The buttons are bound only in init(), so a row that was never built has nothing to release.
    if (!onInit) return;
    enter_.release();
    clear_.release();
    clearedEnter_.release();
}

// Sets only the fixed labels. The title depends on the floor and is written by buildInfo(), which
// is why reloadLocale() calls both.
void LimitedDungeonFloorSlot::initLocale() {
    applyLocaleFont({titleText, rewardText, rewardValueText, firstRewardText, getFirstRewardText, enterBtnText,
                     _clearBtnText, _clearedEnterBtnText});
    const std::pair<platform::ui::Text*, const char*> texts[] = {
        {rewardText, "DUNGEON_REWARD"},
        {firstRewardText, "LIMITED_DUNGEON_INFO_FIRST_REWARD"},
        {getFirstRewardText, "LIMITED_DUNGEON_INFO_REWARD_DONE"},
        {enterBtnText, "ENTRY"},
        {_clearBtnText, "DUNGEON_CLEAR"},
        {_clearedEnterBtnText, "ENTRY"}};
    for (const auto& [t, key] : texts)
        if (t) t->text = Locale::get(key);
}

// buildBtns() only shows the object for the current state and never hides the others. Without this
// reset, a row reused for a locked floor after a cleared one would show the lock and the cleared
// buttons together.
void LimitedDungeonFloorSlot::clear() {
    for (auto* o : {getFirstRewardObj, enterLockObj, _clearedObj}) platform::ui::setShown(o, false);
    platform::ui::setShown(_enterBtn, false);
}

void LimitedDungeonFloorSlot::build(const UIParam& param) {
    init();
    clear();
    limitedDungeonFloor = paramOr<LimitedDungeonDataSet::FloorPtr>(param, "limited_dungeon_floor", nullptr);
    // The build steps below read the floor without checking it, so a missing one has to stop here,
    // before the row is activated.
    if (!limitedDungeonFloor) {
        Log::w(kLimitedDungeonFloorSlotTag, "a row without its floor");
        return;
    }
    buildIcon();
    buildInfo();
    buildFirstReward();
    buildBtns();
    gameObject()->setActive(true);
}

void LimitedDungeonFloorSlot::reloadLocale() {
    initLocale();
    if (limitedDungeonFloor) buildInfo();
}

int LimitedDungeonFloorSlot::setIdx() const { return limitedDungeonFloor ? limitedDungeonFloor->set_idx : 0; }

// The floor the player has reached in this entry, 0 without a player record. The stamp and the
// button state both compare it with the row's own floor number.
int LimitedDungeonFloorSlot::progress() const {
    const auto& pld = playerLimitedDungeon();
    return pld ? pld->getFloor(setIdx()) : 0;
}

void LimitedDungeonFloorSlot::buildIcon() { FloorSlot::drawPoolBoss(guardianSD, limitedDungeonFloor->monster_pool_id); }

void LimitedDungeonFloorSlot::buildInfo() {
    const auto info = limitedDungeonFloor->getLimitedDungeonInfo();
    // An entry without info still gets a title: the name is left empty and only the floor text is
    // shown.
    const std::string name = info ? info->getName() : "";
    if (titleText)
        titleText->text = name + " " + limitedSlotText("FLOOR", {Util::digit(limitedDungeonFloor->floor)});
    if (rewardValueText) rewardValueText->text = Util::digit(limitedDungeonFloor->point);
}

void LimitedDungeonFloorSlot::buildFirstReward() {
    // With progress 4, floors 1 to 4 show the stamp and floor 5 does not. The value is set both
    // ways, so a reused row needs no earlier reset for it.
    platform::ui::setShown(getFirstRewardObj, progress() >= limitedDungeonFloor->floor);
}

// Shows exactly one of three objects and relies on clear() having hidden them all. The cleared
// group contains both the sweep button and the button to enter again.
void LimitedDungeonFloorSlot::buildBtns() {
    switch (FloorSlot::floorStateOf(limitedDungeonFloor->floor, progress())) {
        case FloorSlot::FloorState::locked: platform::ui::setShown(enterLockObj, true); break;
        case FloorSlot::FloorState::next: platform::ui::setShown(_enterBtn, true); break;
        case FloorSlot::FloorState::cleared: platform::ui::setShown(_clearedObj, true); break;
    }
}

// ---- entering

void LimitedDungeonFloorSlot::onClickEnterBtn() {
    SoundControl::playEffectBtn(1);
    if (!limitedDungeonFloor) return;
    // Tickets go first: with 2 tickets and 1 paid start a ticket entry is sent at once, with 0 and
    // 1 the cost popup opens, and with 0 and 0 only the notice appears. The result popup's retry
    // also lands here and uses the floor the row holds by then.
    if (limitedTickets() > 0)
        startBattle(false, false);
    else if (limitedCashLeft() > 0)
        loadCashPopup([this](const ObjectArray*) { onConfirmBattleCrystalPopup(false); });
    else
        UIManager::openYesPopup(limitedExcessText(), nullptr);
}

void LimitedDungeonFloorSlot::onClickNextFloorEnterBtn() {
    SoundControl::playEffectBtn(1);
    if (!limitedDungeonFloor) return;
    const auto floors = LimitedDungeonDataSet::getLimitedDungeonFloorList(setIdx());
    // The list size stands for the last floor number. With 10 floors, floor 10 is refused because
    // 10 >= 10, while floor 9 goes on to look up floor 10. This runs before the ticket check, so
    // at the last floor no start is sent and no cost popup opens.
    const int count = floors ? static_cast<int>(floors->size()) : 0;
    // A gap in the entry's floor numbers leaves no next floor: refused as at the last one.
    if (limitedDungeonFloor->floor >= count ||
        !LimitedDungeonDataSet::getLimitedDungeonFloor(setIdx(), limitedDungeonFloor->floor + 1)) {
        UIManager::playToast(Locale::get("ALERT_LAST_STAGE"));
        return;
    }
    if (limitedTickets() > 0)
        startBattle(false, true);
    else if (limitedCashLeft() > 0)
        loadCashPopup([this](const ObjectArray*) { onConfirmBattleCrystalPopup(true); });
    else
        UIManager::openYesPopup(limitedExcessText(), nullptr);
}

bool LimitedDungeonFloorSlot::loadCashPopup(UICallback yes) {
    const int cost = cashCost();
    // A negative cost means there is no price. Refusing here keeps a popup with a meaningless
    // amount from being shown, and the yes callback is then dropped without being called.
    if (cost < 0) {
        Log::w(kLimitedDungeonFloorSlotTag, "no diamond price", kCashStartCost, "for a paid entry: refused");
        return false;
    }
    UIManager::loadYesNoCostPopup(
        limitedSlotText("DIALOG_NOT_ENOUGH_DUNGEON_TICKET", {Util::digit(limitedCashLeft()), Util::digit(limitedCashMax())}),
        RewardType::cash, Util::digit(cost), false, std::move(yes));
    return true;
}

// Runs when the player accepts the cost popup. Diamonds and remaining paid starts are read again
// at this point, since the popup may have been open for a while and the earlier check covered only
// the starts.
void LimitedDungeonFloorSlot::onConfirmBattleCrystalPopup(bool isNextFloor) {
    const auto& player = PlayerDataSet::player;
    if (!player || player->cash < cashCost()) {
        UIManager::playToast(Locale::get("NOT_ENOUGH_DIAMOND_2"));
        return;
    }
    if (limitedCashLeft() > 0)
        startBattle(true, isNextFloor);
    else
        UIManager::openAlertPopup(limitedExcessText());
}

void LimitedDungeonFloorSlot::startBattle(bool useCash, bool isNextFloorCb) {
    if (!limitedDungeonFloor) return;
    // The next floor is looked up by number, and the row's own floor is left alone until the
    // reply, so a start that never gets its reply leaves the row on its old floor.
    auto target = isNextFloorCb ? LimitedDungeonDataSet::getLimitedDungeonFloor(setIdx(), limitedDungeonFloor->floor + 1)
                                : limitedDungeonFloor;
    if (!target) {
        Log::w(kLimitedDungeonFloorSlotTag, "no floor after", limitedDungeonFloor->floor, "in entry", setIdx());
        return;
    }
    // The lambda carries the chosen floor along, so the reply applies to the floor that was
    // requested even if the row's floor has changed meanwhile.
    LimitedDungeonLogic::start(setIdx(), target->floor, useCash, [this, target] { afterStartBattle(target); });
}

void LimitedDungeonFloorSlot::afterStartBattle(LimitedDungeonDataSet::FloorPtr started) {
    // Has to be stored before the fade, because the fade step and the result popup read it. Going
    // on from floor 4 leaves 5 here, so a retry repeats 5 and the next floor is 6.
    limitedDungeonFloor = std::move(started);
    UIManager::allFadeOutIn([this] { afterStartBattleFade(); }, kLimitedFadeTime);
}

void LimitedDungeonFloorSlot::afterStartBattleFade() {
    if (GameMain::instance)
        GameMain::instance->startLimitedDungeon(limitedDungeonFloor);
    else
        Log::w(kLimitedDungeonFloorSlotTag, "no game scene for the limited dungeon battle");
    // The result popup is open only when this start came from its retry or next floor button; a
    // start from the list finds none to unload.
    if (UI* result = UIManager::getUI(UI::Type::limited_dungeon_result);
        result && result->gameObject()->activeInHierarchy())
        UIManager::unload(UI::Type::limited_dungeon_result, true);
    UIManager::unload(UI::Type::main, false);
    const auto info = limitedDungeonFloor->getLimitedDungeonInfo();
    const std::string stage = "~ " + limitedSlotText("STAGE", {Util::digit(limitedDungeonFloor->floor)}) + " ~";
    // Both screens report back to this row: the title's back button gives the battle up, and the
    // battle screen passes its outcome to afterBattleEnd().
    UIManager::load(UI::Type::battle_title,
                    BattleTitleUI::makeParam(GameMain::GAME_MODE::LIMITED_DUNGEON, info ? info->getName() : "", stage,
                                             [this] { onClickBattleBackButton(); }));
    UIManager::load(UI::Type::battle,
                    BattleUI::makeParam(GameMain::GAME_MODE::LIMITED_DUNGEON, [this](bool r) { afterBattleEnd(r); }));
}

// ---- the result and giving up

void LimitedDungeonFloorSlot::afterBattleEnd(bool result) {
    // Retry and next floor reuse the list's click handlers, so a repeated battle passes the same
    // ticket and diamond checks as a first one.
    UIManager::load(UI::Type::limited_dungeon_result,
                    LimitedDungeonResultPopup::makeParam(
                        limitedDungeonFloor ? limitedDungeonFloor->getLimitedDungeonInfo() : nullptr, result,
                        [this] { onClickEnterBtn(); }, [this] { onClickNextFloorEnterBtn(); }));
}

void LimitedDungeonFloorSlot::onClickBattleBackButton() {
    // The run flag is cleared before the end request goes out, so it is already off while the
    // reply is awaited. The battle is reported as lost, and the fade back starts only from the
    // reply.
    GameMain::isRun = false;
    LimitedDungeonLogic::end(LimitedDungeonDataSet::battleId, false,
                             [this] { UIManager::allFadeOutIn([this] { afterBattleBackFade(); }, kLimitedFadeTime); });
}

void LimitedDungeonFloorSlot::afterBattleBackFade() {
    UIManager::unload(UI::Type::limited_dungeon_result, false);
    UIManager::unload(UI::Type::battle_title, false);
    UIManager::load(UI::Type::main);
    // Reopens the list of the entry just played, loaded after the main screen. The list is built
    // anew and so reads the current progress.
    UIManager::load(UI::Type::limited_dungeon_floor,
                    LimitedDungeonFloorUI::makeParam(limitedDungeonFloor ? limitedDungeonFloor->getLimitedDungeonInfo()
                                                                         : nullptr));
    if (GameMain::instance) GameMain::instance->restoreCurStage();
}

// ---- sweeping

void LimitedDungeonFloorSlot::OnClickClearBtn() {
    SoundControl::playEffectBtn(1);
    // Nothing is sent yet; the tickets are looked at only after the player confirms.
    UIManager::loadYesNoPopup(Locale::get("DUNGEON_CLEAR_INFO"), [this](const ObjectArray*) { OnClickClearConfirmBtn(); });
}

void LimitedDungeonFloorSlot::OnClickClearConfirmBtn() {
    if (!limitedDungeonFloor) return;
    // The same three outcomes as an entry, with the tests in another order: a ticket sweeps at
    // once, no paid start left gives the notice, and otherwise the cost popup asks first.
    if (limitedTickets() > 0)
        LimitedDungeonLogic::Clear(setIdx(), limitedDungeonFloor->floor, false, [this] { AfterClear(); });
    else if (limitedCashLeft() < 1)
        UIManager::openAlertPopup(limitedExcessText());
    else
        loadCashPopup([this](const ObjectArray*) { OnClickClearCashBuyConfirm(); });
}

void LimitedDungeonFloorSlot::OnClickClearCashBuyConfirm() {
    if (!limitedDungeonFloor) return;
    LimitedDungeonLogic::Clear(setIdx(), limitedDungeonFloor->floor, true, [this] { AfterClear(); });
}

void LimitedDungeonFloorSlot::AfterClear() {
    // The open floor list listens to the clear key and redraws its points, so this runs before the
    // reward screen loads. The cash key is run after ticket sweeps too, since both kinds end here.
    Updater::runCallback(Updater::CallbackKey::limited_dungeon_clear);
    Updater::runCallback(Updater::CallbackKey::resource_change_cash);
    UIManager::load(UI::Type::limited_dungeon_get_reward);
}

}  // namespace game
