// A stage row of a daily dungeon's floor list: entries, sweeps, the battle and its result.
#include "dungeons/DungeonFloorSlot.h"

#include <string>
#include <vector>

#include "battle/ui/BattleResultUI.h"
#include "battle/ui/BattleTitleUI.h"
#include "battle/ui/BattleUI.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/net/CommUi.h"
#include "core/util/ZUtil.h"
#include "dungeons/ClearResultPopup.h"
#include "dungeons/DungeonFloorUI.h"
#include "dungeons/DungeonLogic.h"
#include "market/CashDataSet.h"
#include "player/PlayerDataSet.h"
#include "player/ResourceBarUI.h"
#include "player/StoryDataSet.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

// Turns one stage of a dungeon into a list row and carries that row through entering, fighting and
// sweeping. build() fills the row and works out its ticket need, which the button handlers rely on
// afterwards. Entering runs from a click through enter() and dungeonStart() to the request; only
// its reply leads to battleStart(), which gives the battle screens callbacks into this same row.
// The battle comes back through onAfterDungeonEnd(), or through onDungeonBack() when given up.
// Ticket counts, the reward and the verdict are read from the DungeonDataSet statics at the time
// of use, not passed along.
constexpr const char* kDungeonFloorSlotTag = "[DungeonFloorSlot]";
constexpr const char* kExcessDiaBuy = "CANNOT_ENTRY_DUNGEON_REASON_EXCESS_DIA_BUY_COUNT";

std::string floorSlotText(const std::string& key, const std::vector<std::string>& params) {
    return CommUi::fill(Locale::get(key), params);
}

// Without a player record this is 0, so a row that needs tickets falls to the paid path, where
// remainCashCount() is 0 as well and the alert ends it.
int heldTickets() { return DungeonDataSet::player_dungeon ? DungeonDataSet::player_dungeon->ticket_count : 0; }

}  // namespace

UIParam DungeonFloorSlot::makeParam(std::shared_ptr<const DungeonSettingModel> dungeonSetting,
                                    std::shared_ptr<const DungeonStageModel> dungeonStage, int currentFloor,
                                    const BigDouble& increaseReward) {
    auto p = newParam();
    (*p)["dungeon_setting"] = std::move(dungeonSetting);
    (*p)["dungeon_stage"] = std::move(dungeonStage);
    (*p)["current_floor"] = currentFloor;
    (*p)["increase_reward"] = increaseReward;
    return p;
}

void DungeonFloorSlot::init() {
    // build() calls this on each reuse of the row, so the flag keeps the click listeners from
    // being added twice, which would send two requests per click.
    if (onInit) return;
    FloorSlot::init();
    if (enterBtn) enterListener_ = enterBtn->onClick.addListener([this] { onClickEnterBtn(); });
    if (clearBtn) clearListener_ = clearBtn->onClick.addListener([this] { onClickClearBtn(); });
    if (enterClearBtn) enterClearListener_ = enterClearBtn->onClick.addListener([this] { onClickEnterClearBtn(); });
    onInit = true;
    initLocale();
}

void DungeonFloorSlot::onDestroy() {
    // A row that was never initialised holds no listener ids, only the -1 defaults, so there is
    // nothing to take off.
    if (!onInit) return;
    if (enterBtn) enterBtn->onClick.removeListener(enterListener_);
    if (clearBtn) clearBtn->onClick.removeListener(clearListener_);
    if (enterClearBtn) enterClearBtn->onClick.removeListener(enterClearListener_);
}

void DungeonFloorSlot::build(const UIParam& param) {
    init();
    dungeonSettingModel = paramOr<std::shared_ptr<const DungeonSettingModel>>(param, "dungeon_setting", nullptr);
    dungeonStage = paramOr<std::shared_ptr<const DungeonStageModel>>(param, "dungeon_stage", nullptr);
    currentFloor = paramOr<int>(param, "current_floor", 0);
    increaseReward = paramOr<BigDouble>(param, "increase_reward", BigDouble::One);
    // The steps below read both pointers unchecked. Returning here also skips setActive(true), so
    // this call does not show a row that has no stage.
    if (!dungeonSettingModel || !dungeonStage) {
        Log::w(kDungeonFloorSlotTag, "a row without its dungeon or stage");
        return;
    }
    const auto& c = DungeonDataSet::dungeon_const_model;
    // isAdvanced() reads dungeonSettingModel, so this has to follow its assignment. Without the
    // constants the need is 0, which a held count of 0 already meets, so enter() then starts
    // without offering a paid entry.
    needTicketCount = c ? (isAdvanced() ? c->ticket_use_advanced : c->ticket_use) : 0;
    maxCashCount = c ? (isAdvanced() ? c->cash_start_count_advanced : c->cash_start_count) : 0;
    clear();
    buildTitle();
    setStageInfo();
    setImmune();
    setFloorState(dungeonStage->stage, currentFloor);
    gameObject()->setActive(true);
}

void DungeonFloorSlot::reloadLocale() {
    initLocale();
    buildTitle();
}

// The one test that splits the two kinds of dungeon: it selects the ticket need, the paid cap, the
// paid entries left, the price key and the resource key to raise. A new use of any of these has to
// go through it to stay consistent.
bool DungeonFloorSlot::isAdvanced() const {
    return dungeonSettingModel && dungeonSettingModel->dungeon_name == DungeonDataSet::kCrackedHistory;
}

int DungeonFloorSlot::remainCashCount() const {
    const auto& pd = DungeonDataSet::player_dungeon;
    if (!pd) return 0;
    return isAdvanced() ? pd->cash_start_count_advanced : pd->cash_start_count;
}

int DungeonFloorSlot::cashCost() const {
    return CashDataSet::getCashCost(isAdvanced() ? "DUNGEON_CASH_START_COST_ADVANCED" : "DUNGEON_CASH_START_COST");
}

// ---- the row's texts

void DungeonFloorSlot::buildTitle() {
    // reloadLocale() can reach a row that has not been given a stage yet, so the models are
    // checked here and not only in build().
    if (!dungeonTitleText || !dungeonSettingModel || !dungeonStage) return;
    dungeonTitleText->text =
        Locale::getDungeonName(dungeonSettingModel->dungeon_name) + " " +
        ZUtil::getColorMsg(ZUtil::StrColorType::etc, std::to_string(dungeonStage->stage));
}

void DungeonFloorSlot::setStageInfo() {
    // The shown amount is the table's reward times the list's multiplier: a row of 200 with a
    // multiplier of 1.5 shows 300. It is display only; the granted reward comes with the server's
    // reply.
    if (rewardText) rewardText->text = ZUtil::getSimplifiedBigDouble(dungeonStage->reward_amount * increaseReward, 0, 2);
    if (rewardImage)
        rewardImage->sprite =
            ResourceManager::getResourceSprite(ZUtil::getResourceType(dungeonSettingModel->resource_type));
    drawBoss(dungeonStage->monster_pool_id);
    if (dungeonObj) dungeonObj->setActive(true);
}

void DungeonFloorSlot::setImmune() {
    const std::string& type = dungeonStage->boss_immune_type;
    if (type == "P" || type == "A") {
        if (immuneObj) immuneObj->setActive(true);
        // Icon 0 stands for "A" and icon 1 for "P". Both are set each time so that a reused row
        // does not keep the icon of its former stage.
        if (immuneIconArr[0]) immuneIconArr[0]->setActive(type == "A");
        if (immuneIconArr[1]) immuneIconArr[1]->setActive(type == "P");
    }
    // The cast drops any fraction rather than rounding, so 12.7 would show as 12%.
    if (immuneValueText) immuneValueText->text = std::to_string(static_cast<int>(dungeonStage->boss_immune_value)) + "%";
}

// ---- entering

void DungeonFloorSlot::onClickEnterBtn() {
    SoundControl::playEffectBtn(1);
    enter(false);
}

void DungeonFloorSlot::onClickEnterClearBtn() {
    SoundControl::playEffectBtn(1);
    enter(false);
}

// Tickets come first, and a paid entry is offered only when they do not suffice. With a need of 2
// and 1 ticket held, the popup opens if paid entries are left, otherwise the alert. isNextFloor is
// carried through the popup so that its confirmation starts the same stage the player asked for.
void DungeonFloorSlot::enter(bool isNextFloor) {
    if (heldTickets() >= needTicketCount) {
        dungeonStart(false, isNextFloor);
    } else if (remainCashCount() > 0) {
        loadCrystalPopup([this, isNextFloor](const ObjectArray*) { onConfirmBattleCrystalPopup(isNextFloor); });
    } else {
        alertPaidEntriesUsed();
    }
}

void DungeonFloorSlot::alertPaidEntriesUsed() const {
    UIManager::openAlertPopup(floorSlotText(kExcessDiaBuy, {Util::digit(maxCashCount)}));
}

bool DungeonFloorSlot::loadCrystalPopup(UICallback yes) {
    const int cost = cashCost();
    // A negative cost means that no price was found. It must stop here: the balance check after
    // confirming compares cash with this same cost, and any balance of 0 or more would pass
    // against -1.
    if (cost < 0) {
        Log::w(kDungeonFloorSlotTag, "no diamond price for a paid entry of", dungeonSettingModel->dungeon_name,
               ": refused");
        return false;
    }
    UIManager::loadYesNoCostPopup(
        floorSlotText("DIALOG_NOT_ENOUGH_DUNGEON_TICKET", {Util::digit(remainCashCount()), Util::digit(maxCashCount)}),
        RewardType::cash, Util::digit(cost), false, std::move(yes));
    return true;
}

void DungeonFloorSlot::onConfirmBattleCrystalPopup(bool isNextFloor) {
    const auto& player = PlayerDataSet::player;
    // Balance and remaining entries are read again because the popup may have stayed open while
    // they changed. The balance is tested first, so a player short of both sees the diamond toast.
    if (!player || player->cash < cashCost()) {
        UIManager::playToast(Locale::get("NOT_ENOUGH_DIAMOND_2"));
        return;
    }
    if (remainCashCount() > 0)
        dungeonStart(true, isNextFloor);
    else
        alertPaidEntriesUsed();
}

void DungeonFloorSlot::dungeonStart(bool useCash, bool isNextFloor) {
    if (!dungeonSettingModel || !dungeonStage) return;
    const std::string dungeon = dungeonSettingModel->dungeon_name;
    // The lookup takes a 1-based position, so stage + 1 finds the next row as long as the table
    // numbers its stages 1, 2, 3 and so on in order. Past the end it gives none, and no request is
    // sent.
    auto target = isNextFloor ? DungeonDataSet::getDungeonStageModel(dungeon, dungeonStage->stage + 1) : dungeonStage;
    if (!target) {
        Log::w(kDungeonFloorSlotTag, "no stage after", dungeonStage->stage, "in", dungeon);
        return;
    }
    // The target is held by the callback, and dungeonStage stays as it is until the reply. A start
    // that gets no reply therefore leaves the row on its own stage, and a retry asks for that one.
    DungeonLogic::dungeonStart(dungeon, target->stage, useCash, [this, target] { onAfterDungeonStart(target); });
}

void DungeonFloorSlot::onAfterDungeonStart(std::shared_ptr<const DungeonStageModel> started) {
    // Set before the fade because battleStart() runs from it and reads the stage from this member.
    // Retry and next later count from this stage too.
    dungeonStage = std::move(started);
    UIManager::allFadeOutIn([this] { battleStart(); }, kDungeonFadeTime);
    StoryDataSet::updateGuideQuestCount(GuideQuestType::dungeon_start, "", true, 1);
}

void DungeonFloorSlot::battleStart() {
    const std::string dungeon = dungeonSettingModel->dungeon_name;
    const int stage = dungeonStage->stage;
    if (GameMain::instance) GameMain::instance->startDungeon(dungeon, stage);
    else Log::w(kDungeonFloorSlotTag, "no game scene for the dungeon battle");
    // Retry and next start a battle from the result screen, which is then still open and has to
    // go; on a first entry from the list there is none.
    if (UI* result = UIManager::getUI(UI::Type::battle_result); result && result->gameObject()->activeInHierarchy())
        UIManager::unload(UI::Type::battle_result, true);
    UIManager::unload(UI::Type::main, false);
    const std::string stageText = "~ " + floorSlotText("STAGE", {Util::digit(stage)}) + " ~";
    UIManager::load(UI::Type::battle_title, BattleTitleUI::makeParam(GameMain::GAME_MODE::DUNGEON,
                                                                      Locale::getDungeonName(dungeon), stageText,
                                                                      [this] { onDungeonBack(); }));
    // The title bar's back and the battle's end both call into this row, so it has to outlive the
    // battle even though its list is off screen.
    UIManager::load(UI::Type::battle,
                    BattleUI::makeParam(GameMain::GAME_MODE::DUNGEON, [this](bool r) { onAfterDungeonEnd(r); }));
}

// ---- giving up and the result

void DungeonFloorSlot::onDungeonBack() {
    // The battle is halted before the request goes out, so it does not run on while the reply is
    // awaited. The end is sent as not won, and the result screen is skipped: the fade goes
    // straight to the confirm step.
    GameMain::isRun = false;
    DungeonLogic::dungeonEnd(DungeonDataSet::battle_id, false, [this] {
        UIManager::allFadeOutIn([this] { onResultConfirmCb(); }, kDungeonFadeTime);
    });
}

// The battle's own verdict is ignored. The screen follows DungeonDataSet::is_win, which the end
// reply sets, so the reward and the win or loss shown come from the same source.
void DungeonFloorSlot::onAfterDungeonEnd(bool) {
    UIManager::allFadeIn(
        true,
        [this] {
            UIManager::load(UI::Type::battle_result);
            auto* result = dynamic_cast<BattleResultUI*>(UIManager::getUI(UI::Type::battle_result));
            if (!result) {
                Log::w(kDungeonFloorSlotTag, "no battle result screen");
            } else if (DungeonDataSet::is_win) {
                result->buildClearDungeon(
                    DungeonDataSet::reward, [this] { onResultConfirmCb(); }, [this] { onResultRetryCb(); },
                    [this] { onResultNextCb(); }, BigDouble(DungeonDataSet::get_exp));
            } else {
                result->buildFailedDungeon([this] { onResultConfirmCb(); }, [this] { onResultRetryCb(); });
            }
            // Raised once the result screen has been built, and also when that screen is missing,
            // so listeners on the resource are told either way.
            raiseResourceKey();
        },
        kDungeonFadeTime);
    if (auto* bar = ResourceBarUI::instance()) bar->buildDungeon();
}

void DungeonFloorSlot::raiseResourceKey() const {
    Updater::runCallback(isAdvanced() ? Updater::CallbackKey::resource_change_yellow_gem
                                      : Updater::CallbackKey::resource_change_dungeon_resource);
}

void DungeonFloorSlot::onResultConfirmCb() {
    UIManager::unload(UI::Type::battle_result, false);
    UIManager::unload(UI::Type::battle_title, false);
    UIManager::load(UI::Type::main);
    // The list is opened afresh with the setting looked up by name, so its build() reads the best
    // cleared stage again and a stage just won counts.
    UIManager::load(UI::Type::dungeon_floorlist,
                    DungeonFloorUI::makeParam(DungeonDataSet::getDungeonSetting(dungeonSettingModel->dungeon_name)));
    if (GameMain::instance) GameMain::instance->restoreCurStage();
}

// Takes the same path as the enter button, so a retry needs tickets or a paid entry again.
void DungeonFloorSlot::onResultRetryCb() { onClickEnterBtn(); }

void DungeonFloorSlot::onResultNextCb() {
    SoundControl::playEffectBtn(1);
    // Checked before enter() so that on the last stage no paid popup is offered for a floor that
    // does not exist: at stage 30 of 30 only the toast appears.
    if (dungeonStage->stage >= DungeonDataSet::getDungeonStageCount(dungeonSettingModel->dungeon_name)) {
        UIManager::playToast(Locale::get("ALERT_LAST_STAGE"));
        return;
    }
    enter(true);
}

// ---- sweeping

void DungeonFloorSlot::onClickClearBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::loadYesNoPopup(Locale::get("DUNGEON_CLEAR_INFO"), [this](const ObjectArray*) { buildClearResultPopup(); });
}

void DungeonFloorSlot::buildClearResultPopup() {
    const int t = heldTickets();
    const int k = needTicketCount;
    if (t < k) {
        if (remainCashCount() > 0)
            loadCrystalPopup([this](const ObjectArray*) { onConfirmClearCrystalPopup(); });
        else
            alertPaidEntriesUsed();
        return;
    }
    // A sweep uses up as many whole entries as the tickets allow: with 7 held and 2 per entry, 7 /
    // 2 is 3, so 6 are used and 1 stays. The test on k avoids a division by zero. The figure is
    // fixed before the request, since the held count may differ once the reply is in.
    const int used = k > 0 ? k * (t / k) : 0;
    DungeonLogic::dungeonClear(dungeonSettingModel->dungeon_name, dungeonStage->stage, false,
                               [this, used] { onAfterClear(used); });
}

void DungeonFloorSlot::onConfirmClearCrystalPopup() {
    // The last paid entry may have been used while the popup was open, so the count is read again
    // before sending.
    if (remainCashCount() <= 0) return;
    DungeonLogic::dungeonClear(dungeonSettingModel->dungeon_name, dungeonStage->stage, true,
                               [this] { onAfterClear(needTicketCount); });
}

void DungeonFloorSlot::onAfterClear(int usedTickets) {
    UIManager::load(UI::Type::clear_result);
    if (auto* popup = dynamic_cast<ClearResultPopup*>(UIManager::getUI(UI::Type::clear_result)))
        popup->buildDungeon(DungeonDataSet::reward, usedTickets, [] {
            if (auto* list = dynamic_cast<DungeonFloorUI*>(UIManager::getUI(UI::Type::dungeon_floorlist)))
                list->buildTicket();
        });
    else
        Log::w(kDungeonFloorSlotTag, "no clear result popup");
    raiseResourceKey();
    StoryDataSet::updateGuideQuestCount(GuideQuestType::dungeon_start, "", true, usedTickets);
}

}  // namespace game
