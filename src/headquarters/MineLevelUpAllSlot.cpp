// The level-up-all row (and every miner row) of the mine tab.
#include "headquarters/MineLevelUpAllSlot.h"

#include "core/foundation/Log.h"
#include "core/foundation/ObjectArray.h"
#include "core/foundation/Updater.h"
#include "core/util/ZUtil.h"
#include "headquarters/CommandCenterDataSet.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/YesNoPopup.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::Text;

// Without a player the gold counts as zero.
BigDouble levelUpAllGold() {
    const auto& p = PlayerDataSet::player;
    return p ? p->gold() : BigDouble::Zero;
}

void levelUpAllShow(platform::GameObject* go, bool on) {
    if (go) go->setActive(on);
}

}  // namespace

void MineLevelUpAllSlot::initAll() {
    // The miner part has its own guard inside init, and onInitAll guards only the nodes added
    // here. Both parts are set up whichever kind of row comes first, since a pooled row can serve
    // as either later.
    init();
    if (onInitAll) return;
    auto* root = gameObject();
    LevelUpAllObj = platform::ui::requireObject(root, "BtnLevelUpMulti");
    LevelUpAllBtn.bind(root, "BtnLevelUpMulti/MinerLevelUP/on", [this] { onClickLevelupAll(); });
    // Held as a plain node with no handler bound here, unlike the payable button.
    LevelUpAllDisableBtn = platform::ui::requireObject(root, "BtnLevelUpMulti/MinerLevelUP/disable");
    levelUpAllCostText = requireElement<Text>(root, "BtnLevelUpMulti/MinerLevelUP/on/price/Text");
    levelUpAllDisableCostText = requireElement<Text>(root, "BtnLevelUpMulti/MinerLevelUP/disable/price/Text");
    levelupAllWorkforceText = requireElement<Text>(root, "BtnLevelUpMulti/MinerLevelUP/on/Text");
    levelupAllDisableWorkforceText = requireElement<Text>(root, "BtnLevelUpMulti/MinerLevelUP/disable/Text");
    maxLevelAllObj = platform::ui::requireObject(root, "BtnLevelUpMulti/MinerLevelMAX");
    onInitAll = true;
    initAllLocale();
}

void MineLevelUpAllSlot::initAllLocale() {
    for (Text* t : {levelUpAllCostText, levelUpAllDisableCostText, levelupAllWorkforceText,
                    levelupAllDisableWorkforceText})
        if (t) Locale::setFontByLocale(t);
    for (Text* t : {levelupAllWorkforceText, levelupAllDisableWorkforceText})
        if (t) t->text = Locale::get("MINE_ALL_LEVEL_UP_TITLE");
}

void MineLevelUpAllSlot::reloadLocale() {
    if (!onInitAll) {
        initAll();
        return;
    }
    // The miner part and the level-up-all part each refresh their own fonts and fixed texts, so
    // both calls are needed.
    MineSlot::reloadLocale();
    initAllLocale();
}

void MineLevelUpAllSlot::onDestroy() {
    // The base call clears the alive flag, which makes a popup answer that arrives afterwards do
    // nothing.
    MineSlot::onDestroy();
    LevelUpAllBtn.release();
}

void MineLevelUpAllSlot::build(const UIParam& param) {
    const std::string type = paramOr<std::string>(param, "miner", "");
    minerInfo = type.empty() ? nullptr : CommandCenterDataSet::getMineWorkerByType(type);
    curIdx = paramOr<int>(param, "idx", 0);
    initAll();
    // An empty or unknown type leaves minerInfo null and selects the level-up-all row. Both
    // branches set both nodes, because a reused row may still show the other kind.
    if (minerInfo) {
        levelUpAllShow(onOffObj, true);
        levelUpAllShow(LevelUpAllObj, false);
        MineSlot::build(param);
        return;
    }
    clear();
    curIdx = paramOr<int>(param, "idx", 0);
    levelUpAllShow(onOffObj, false);
    levelUpAllShow(LevelUpAllObj, true);
    levelUpAllShow(LevelUpAllDisableBtn, false);
    buildChangeable();
}

// Walks the miners in list order with a shrinking budget. With 100 gold, a first miner whose
// largest step costs 70 leaves 30; if the next one's largest step within 30 costs 20, the total is
// 90. The order matters: an earlier miner can use up what a later one would need.
BigDouble MineLevelUpAllSlot::circulateCost() {
    BigDouble total = BigDouble::Zero;
    BigDouble budget = levelUpAllGold();
    for (const auto& m : CommandCenterDataSet::getMineWorkerList(false)) {
        const int L = m->level();
        if (L < 1) continue;
        const int n = CommandCenterDataSet::getMinerMaxLevelupMult(*m, budget);
        multLevel = n;
        // A miner that cannot pay a step is passed over rather than ending the walk, so a cheaper
        // one further on still counts.
        if (n < 1) continue;
        const BigDouble c = CommandCenterDataSet::getMinerLevelupCost(*m, n, L);
        total = total + c;
        budget = budget - c;
    }
    return total;
}

// Passes no budget and subtracts nothing between miners, so the sum can exceed what circulateCost
// returns. It is only logged; no state changes.
void MineLevelUpAllSlot::circulateAll() {
    BigDouble sum = BigDouble::Zero;
    for (const auto& m : CommandCenterDataSet::getMineWorkerList(false)) {
        const int L = m->level();
        if (L < 1) continue;
        sum = sum + CommandCenterDataSet::getMinerLevelupCost(*m, CommandCenterDataSet::getMinerMaxLevelupMult(*m), L);
    }
    Log::e(sum.ToString(), "총");
}

void MineLevelUpAllSlot::buildAll() {
    // While the confirmation is open the total stays frozen, so gold coming in does not change the
    // amount the player was asked about.
    if (!isClickThisBtn) curCost = circulateCost();
    // A total of zero means no hired miner has a payable step, which selects the disabled look.
    const bool none = !(BigDouble::Zero < curCost);
    levelUpAllShow(LevelUpAllDisableBtn, none);
    if (LevelUpAllBtn.button) levelUpAllShow(LevelUpAllBtn.button->gameObject(), !none);
    const std::string price = ZUtil::getSimplifiedBigDouble(curCost, 0, 2);
    if (none) {
        if (levelUpAllDisableCostText) levelUpAllDisableCostText->text = price;
    } else if (levelUpAllCostText) {
        levelUpAllCostText->text = price;
    }
}

void MineLevelUpAllSlot::buildChangeable() {
    if (minerInfo) {
        MineSlot::buildChangeable();
        return;
    }
    buildAll();
}

void MineLevelUpAllSlot::refreshLevelupEnable() {
    // The list can refresh its rows alike: with a miner the base logic runs, without one the total
    // is rebuilt.
    if (minerInfo) {
        MineSlot::refreshLevelupEnable();
        return;
    }
    buildAll();
}

void MineLevelUpAllSlot::onClickLevelupAll() {
    SoundControl::playEffectBtn(1);
    // Set before the popup opens, so refreshes in the meantime keep curCost. Yes and no each flip
    // it back.
    isClickThisBtn = !isClickThisBtn;
    const std::string text =
        Locale::getValue("MINE_ALL_LEVEL_UP_DESC", std::vector<std::string>{ZUtil::getSimplifiedBigDouble(curCost, 0, 2)})
            .value_or("");
    // The popup may outlive this row; the copied flag is checked before either answer touches it.
    auto alive = alive_;
    UIManager::load(UI::Type::yes_no_popup,
                    YesNoPopup::makeParam(
                        text, [this, alive](const ObjectArray*) { if (*alive) onClickLevelupAllAfter(); }, nullptr,
                        [this, alive](const ObjectArray*) { if (*alive) ChangeIsClickBtn(); }, nullptr));
}

void MineLevelUpAllSlot::ChangeIsClickBtn() { isClickThisBtn = !isClickThisBtn; }

void MineLevelUpAllSlot::onClickLevelupAllAfter() {
    SoundControl::playEffect("btn_upgrade");
    // From here on buildAll computes the total from the gold again.
    isClickThisBtn = !isClickThisBtn;
    for (const auto& m : CommandCenterDataSet::getMineWorkerList(false)) {
        const int L = m->level();
        if (L < 1) continue;
        // The budget is the confirmed total rather than the player's gold, so gold earned while
        // the popup was open does not enlarge the first miner's step.
        const int n = CommandCenterDataSet::getMinerMaxLevelupMult(*m, curCost);
        if (n < 1) continue;
        const BigDouble c = CommandCenterDataSet::getMinerLevelupCost(*m, n, L);
        CommandCenterDataSet::minerLevelUp(m, n, false);
        curCost = curCost - c;
        // Same argument order as in MineSlot::procLevelup: type, whether a further step is on
        // offer, and whether this was a hire.
        Updater::runParamCallback(Updater::CallbackKey::miner_levelup, ObjectArray{m->worker_type, true, false});
    }
    // Sent once after the walk instead of per miner, even if no miner was levelled.
    Updater::runCallback(Updater::CallbackKey::miner_updateSlots);
    Updater::runCallback(Updater::CallbackKey::resource_change_gold);
}

}  // namespace game
