// A miner row of the headquarters screen.
#include "headquarters/MineSlot.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/foundation/Log.h"
#include "core/foundation/ObjectArray.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/platform/PluginControl.h"
#include "core/util/ZUtil.h"
#include "headquarters/CommandCenterDataSet.h"
#include "headquarters/MinerTranscendUI.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/SDManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::Text;
constexpr const char* kMineSlotTag = "[MineSlot]";
// Resets a cost text that an earlier build of the row may have coloured with RED_COST.
constexpr platform::ui::Color kMineSlotWhite{1, 1, 1, 1};

// A missing node is logged and gives null, which mineSlotShow accepts, so the rest of the row
// keeps working.
platform::GameObject* mineSlotNode(platform::GameObject* root, const std::string& path) {
    auto go = platform::ui::findElement(root, path);
    if (!go) Log::w(kMineSlotTag, "layout without " + path);
    return go.get();
}

void mineSlotShow(platform::GameObject* go, bool on) {
    if (go) go->setActive(on);
}

void mineSlotShow(const PopupButton& b, bool on) {
    if (b.button) b.button->gameObject()->setActive(on);
}

void mineSlotSet(Text* text, const std::string& value) {
    if (text) text->text = value;
}

std::string mineSlotPrice(const BigDouble& v) { return ZUtil::getSimplifiedBigDouble(v, 0, 2); }

// Without a player both balances count as zero, so steps that cost something are shown as not
// payable.
BigDouble mineSlotGold() {
    const auto& p = PlayerDataSet::player;
    return p ? p->gold() : BigDouble::Zero;
}

int mineSlotHonor() {
    const auto& p = PlayerDataSet::player;
    return p ? p->honor_coin : 0;
}

}  // namespace

// build reads the same two keys here and in the level-up-all row, so a changed name must be
// changed in all three places.
UIParam MineSlot::makeParam(const std::string& workerType, int idx) {
    auto p = newParam();
    (*p)["miner"] = workerType;
    (*p)["idx"] = idx;
    return p;
}

platform::ui::RectTransform* MineSlot::rectTransform() const {
    return gameObject()->getComponent<platform::ui::RectTransform>();
}

void MineSlot::Pair::showOne(bool enabled) {
    // Exactly one of the two buttons ends up active. The group node is left alone, so the caller
    // has to show it for either to be seen.
    mineSlotShow(onBtn, enabled);
    mineSlotShow(offBtn, !enabled);
}

void MineSlot::Pair::hideAll() {
    mineSlotShow(group, false);
    mineSlotShow(onBtn, false);
    mineSlotShow(offBtn, false);
}

// ---- set-up

void MineSlot::init() {
    // Pooled rows are built many times; lookups and bindings must happen once.
    if (onInit) return;
    auto* root = gameObject();
    onOffObj = mineSlotNode(root, "OnOff");
    workforceTitleText = requireElement<Text>(root, "OnOff/text");
    nameText = requireElement<Text>(root, "OnOff/text_name");
    goldText = requireElement<Text>(root, "OnOff/text_goldamount");
    levelText = requireElement<Text>(root, "OnOff/text_Level");
    if (auto* figure = mineSlotNode(root, "OnOff/MinerPortrait/MinerMask/Miner")) {
        // The figure may come without an animation component; one is added then, so that
        // buildConst has something to load the miner into.
        minerSd = figure->getComponent<platform::SkeletonAnimation>();
        if (!minerSd) minerSd = figure->addComponent<platform::SkeletonAnimation>();
    }
    transcendFrameObj = mineSlotNode(root, "OnOff/MinerPortrait/MinerFrameTranscend");
    transcendFrameObj2 = mineSlotNode(root, "OnOff/MinerPortrait/MinerFrameTranscend2");
    levelupMultiBtnSlideAnim = requireElement<platform::Animator>(root, "OnOff/Btn_sub");
    levelupMultiBtn.bind(root, "OnOff/Btn_sub/button", [this] { onClickLevelupMult(); });
    levelupMultiCostText = requireElement<Text>(root, "OnOff/Btn_sub/button/price/Text");
    levelupMultiText = requireElement<Text>(root, "OnOff/Btn_sub/button/Text");
    const std::pair<Pair*, const char*> pairs[] = {{&hire_, "OnOff/Btn/MinerHire"},
                                                   {&levelup_, "OnOff/Btn/MinerLevelUP"}};
    // The hire and level-up pairs have the same inner layout and differ only in path and handlers.
    for (const auto& [pair, path] : pairs) {
        const std::string base = path;
        pair->group = mineSlotNode(root, base);
        pair->onText = requireElement<Text>(root, base + "/on/Text");
        pair->onCost = requireElement<Text>(root, base + "/on/price/Text");
        pair->offText = requireElement<Text>(root, base + "/disable/Text");
        pair->offCost = requireElement<Text>(root, base + "/disable/price/Text");
    }
    hire_.onBtn.bind(root, "OnOff/Btn/MinerHire/on", [this] { onClickHire(); });
    // Both disabled buttons only show the toast about missing gold; gold is the single cost of
    // hiring and levelling.
    hire_.offBtn.bind(root, "OnOff/Btn/MinerHire/disable", [this] { msgNotEnoughGold(); });
    levelup_.onBtn.bind(root, "OnOff/Btn/MinerLevelUP/on", [this] { onClickLevelup(); });
    levelup_.offBtn.bind(root, "OnOff/Btn/MinerLevelUP/disable", [this] { msgNotEnoughGold(); });
    maxLevelObj = mineSlotNode(root, "OnOff/Btn/MinerLevelMAX");
    maxLevelText = requireElement<Text>(root, "OnOff/Btn/MinerLevelMAX/Text");
    const std::string aw = "OnOff/Btn/MinerAwakening";
    transcendBtnObj = mineSlotNode(root, aw);
    // Three buttons share this group: "on" without a price, "on_price" with gold and honor prices,
    // and "disable". The first two run the same handler; buildChangeable picks which one is seen.
    transcendBtn.bind(root, aw + "/on", [this] { onClickTranscend(); });
    transcendBtnText = requireElement<Text>(root, aw + "/on/Text");
    transcendDisableBtn.bind(root, aw + "/disable", [this] { onClickTranscendDisabled(); });
    transcendDisableBtnText = requireElement<Text>(root, aw + "/disable/Text");
    transcendDisableCostText = requireElement<Text>(root, aw + "/disable/price/Text");
    _transcendDisableHonorCostText = requireElement<Text>(root, aw + "/disable/price_honor/Text");
    transcendGoldBtn.bind(root, aw + "/on_price", [this] { onClickTranscend(); });
    transcendGoldBtnText = requireElement<Text>(root, aw + "/on_price/Text");
    transcendGoldCostText = requireElement<Text>(root, aw + "/on_price/price/Text");
    _transcendGoldHonorCostText = requireElement<Text>(root, aw + "/on_price/price_honor/Text");
    upgradeAnim = requireElement<platform::Animator>(root, "OnOff/VFX");
    // The tutorial node is optional, so it is looked up without a warning and its button is bound
    // only if it exists.
    if (auto go = platform::ui::findElement(root, "OnOff/Btn/Tutorial")) {
        tutorialObj = go.get();
        tutorialBtn.bind(tutorialObj, "frame", [this] { onClickTutorialBtn(); });
    }
    onInit = true;
    initLocale();
}

// Sets fonts and the texts that do not depend on the miner. The transcend labels get a default
// here; buildChangeable replaces them according to the tier on offer.
void MineSlot::initLocale() {
    for (Text* t : {workforceTitleText, nameText, goldText, levelText, levelupMultiCostText, levelupMultiText,
                    hire_.onText, hire_.offText, hire_.onCost, hire_.offCost, levelup_.onText, levelup_.offText,
                    levelup_.onCost, levelup_.offCost, maxLevelText, transcendBtnText, transcendDisableBtnText,
                    transcendDisableCostText, _transcendDisableHonorCostText, transcendGoldBtnText,
                    transcendGoldCostText, _transcendGoldHonorCostText})
        if (t) Locale::setFontByLocale(t);
    mineSlotSet(workforceTitleText, Locale::get("GOLD_GAIN_EVERY_SECONDS_TITLE"));
    for (Text* t : {transcendBtnText, transcendDisableBtnText, transcendGoldBtnText})
        mineSlotSet(t, Locale::get("TRANSCEND"));
    for (Text* t : {hire_.onText, hire_.offText}) mineSlotSet(t, Locale::get("MINER_UNLOCK"));
    mineSlotSet(maxLevelText, Locale::get("MAX_UPPER_ENG"));
}

void MineSlot::reloadLocale() {
    // init finishes with initLocale, so a first-time row returns here instead of doing the work
    // twice.
    if (!onInit) {
        init();
        return;
    }
    initLocale();
}

void MineSlot::onDestroy() {
    *alive_ = false;
    // Each handler captures this row, so every binding is released with it; a new button must be
    // added to this list.
    for (PopupButton* b : {&levelupMultiBtn, &hire_.onBtn, &hire_.offBtn, &levelup_.onBtn, &levelup_.offBtn,
                           &transcendBtn, &transcendDisableBtn, &transcendGoldBtn, &tutorialBtn})
        b->release();
}

void MineSlot::build(const UIParam& param) {
    init();
    // clear drops minerInfo and hides the level and all buttons, so it has to run before the new
    // miner is looked up. If none is found, the row stays without buttons and the handlers that
    // need a miner do nothing.
    clear();
    const std::string type = paramOr<std::string>(param, "miner", "");
    minerInfo = CommandCenterDataSet::getMineWorkerByType(type);
    curIdx = paramOr<int>(param, "idx", 0);
    if (!minerInfo) {
        Log::w(kMineSlotTag, "no miner", type);
        return;
    }
    buildConst();
    buildChangeable();
}

// ---- mechanical parts

void MineSlot::clear() {
    // With the flag reset, the next level-up in this row slides the multi-level button in anew
    // instead of treating it as already out.
    minerInfo = nullptr;
    isMultiBtnAvailable = false;
    mineSlotShow(levelText ? levelText->gameObject() : nullptr, false);
    clearBtn();
}

void MineSlot::clearBtn() {
    // buildChangeable only switches parts on, so each caller that may change the row's state hides
    // them here first. Otherwise a hire button could remain beside the level-up button after the
    // first level.
    hire_.hideAll();
    levelup_.hideAll();
    mineSlotShow(maxLevelObj, false);
    mineSlotShow(transcendBtnObj, false);
    for (PopupButton* b : {&transcendBtn, &transcendDisableBtn, &transcendGoldBtn}) mineSlotShow(*b, false);
}

void MineSlot::clearFrame() {
    mineSlotShow(transcendFrameObj, false);
    mineSlotShow(transcendFrameObj2, false);
}

void MineSlot::buildConst() {
    // Figure and name depend on the miner alone, so level-ups and transcending skip this part.
    if (!minerInfo) return;
    if (minerSd) SDManager::buildMinerSd(minerSd, *minerInfo);
    mineSlotSet(nameText, Locale::getMinerName(minerInfo->index));
}

void MineSlot::buildSlot() {
    buildConst();
    buildChangeable();
}

void MineSlot::Rebind() {
    if (levelupMultiBtnSlideAnim) levelupMultiBtnSlideAnim->rebind();
}

void MineSlot::playEffect(const std::string& state) {
    if (!upgradeAnim) return;
    // Rebinding first restarts the effect from its beginning when it is triggered again while
    // still playing.
    upgradeAnim->rebind();
    upgradeAnim->play(state);
}

int MineSlot::level() const { return minerInfo ? minerInfo->level() : 0; }

// ---- the tier rule

int MineSlot::tierHonorCost(const MineWorker& miner, int tier) {
    // Any tier other than 2 gets the first tier's cost, so callers rule out tier 0 beforehand.
    // Without a model the cost is 0.
    const auto model = miner.model();
    if (!model) return 0;
    return tier == 2 ? model->transcend_honor_cost_2 : model->transcend_honor_cost;
}

// Returns 1 or 2 for the tier the miner may take now, or 0 for none. Tiers go round the list in
// order once all miners are hired. With five miners and honor costs of at least 1, miner 0 is
// offered tier 1 first, and miner 1 follows when miner 0 has it. When miner 4 has tier 1, miner 0
// is offered tier 2, and miner 1 again follows miner 0.
int MineSlot::offeredTier(const MineWorker& miner) {
    const auto model = miner.model();
    if (!model) return 0;
    const auto prev = miner.index > 0 ? CommandCenterDataSet::getMineWorkerByIdx(miner.index - 1) : nullptr;
    bool prevReady2 = false;
    if (prev) {
        prevReady2 = prev->IsTranscendence2();
    } else {
        // The first miner has no predecessor, so its second tier waits for the last miner's first
        // one. This closes the circle between the two rounds.
        const auto last = CommandCenterDataSet::getMineWorkerByIdx(CommandCenterDataSet::getLastWorkerIdx());
        prevReady2 = last && last->IsTranscendence();
    }
    const bool allHired = CommandCenterDataSet::isAllMinerUnlocked();
    // An honor cost below 1 in the model means that this tier is not offered.
    if (!miner.IsTranscendence() && model->transcend_honor_cost >= 1 && (!prev || prev->IsTranscendence()) && allHired)
        return 1;
    if (!miner.IsTranscendence2() && model->transcend_honor_cost_2 >= 1 && prevReady2 && allHired) return 2;
    return 0;
}

// ---- building

void MineSlot::buildChangeable() {
    // Draws one of four states by level: hire below 1, level-up below MAX_LEVEL, then at the
    // maximum either the transcend group or the MAX badge. It hides nothing but the frames, so
    // clear or clearBtn must have run before it.
    if (!minerInfo) return;
    const MineWorker& m = *minerInfo;
    const int L = level();
    const BigDouble G = mineSlotGold();
    clearFrame();
    // The second tier is tested first, so its frame wins and the two frames are never shown
    // together.
    if (m.IsTranscendence2())
        mineSlotShow(transcendFrameObj2, true);
    else if (m.IsTranscendence())
        mineSlotShow(transcendFrameObj, true);
    mineSlotSet(goldText, "+" + mineSlotPrice(CommandCenterDataSet::getMinerWorkforce(m, true)) + " /5s");
    // The label shows what one more level adds, multiplied by the current collecting bonus.
    const std::string label =
        Locale::get("LEVEL_UP") + "\n<size=20>+" +
        mineSlotPrice(CommandCenterDataSet::getWorkforcePerLevel(m) * CommandCenterDataSet::incMinerCollectingValue()) +
        "</size>";
    mineSlotSet(levelup_.onText, label);
    mineSlotSet(levelup_.offText, label);
    if (L < 1) {
        // The price of one step from level 0 is the hiring price. Both buttons receive it, so
        // refreshLevelupEnable can later swap them without writing texts.
        const BigDouble C = CommandCenterDataSet::getMinerLevelupCost(m, 1, L);
        mineSlotShow(hire_.group, true);
        mineSlotSet(hire_.onCost, mineSlotPrice(C));
        mineSlotSet(hire_.offCost, mineSlotPrice(C));
        // Gold equal to the price is enough: with a price of 100, 100 gold shows the payable
        // button and 99 the disabled one.
        hire_.showOne(!(G < C));
        return;
    }
    if (levelText) {
        levelText->text = "Lv." + Util::digit(L);
        mineSlotShow(levelText->gameObject(), true);
    }
    if (L < MAX_LEVEL) {
        const BigDouble C = CommandCenterDataSet::getMinerLevelupCost(m, 1, L);
        mineSlotShow(levelup_.group, true);
        mineSlotSet(levelup_.onCost, mineSlotPrice(C));
        mineSlotSet(levelup_.offCost, mineSlotPrice(C));
        levelup_.showOne(!(G < C));
        return;
    }
    const int tier = offeredTier(m);
    // At the maximum with no tier open, whether because both are taken or because another miner
    // must go first, the badge is shown.
    if (tier == 0) {
        mineSlotShow(maxLevelObj, true);
        return;
    }
    const BigDouble Cg = CommandCenterDataSet::getMinerTrancendCost(m);
    const int H = tierHonorCost(m, tier);
    const int honor = mineSlotHonor();
    mineSlotShow(transcendBtnObj, true);
    mineSlotSet(transcendDisableCostText, mineSlotPrice(Cg));
    mineSlotSet(transcendGoldCostText, mineSlotPrice(Cg));
    mineSlotSet(_transcendDisableHonorCostText, Util::digit(H));
    mineSlotSet(_transcendGoldHonorCostText, Util::digit(H));
    // Each cost is coloured on its own, so the player sees which of the two is short. The white
    // branch is needed because a reused text keeps its last colour.
    if (transcendDisableCostText) transcendDisableCostText->color = G < Cg ? RED_COST : kMineSlotWhite;
    if (_transcendDisableHonorCostText)
        _transcendDisableHonorCostText->color = honor < H ? RED_COST : kMineSlotWhite;
    const std::string tierLabel = Locale::get(tier == 1 ? "TRANSCEND" : "TRANSCEND_2");
    mineSlotSet(transcendDisableBtnText, tierLabel);
    mineSlotSet(transcendGoldBtnText, tierLabel);
    mineSlotSet(transcendBtnText, Locale::get("TRANSCEND"));
    // Both currencies must suffice. If they do, a miner that has not transcended gets the button
    // without prices, and one that has gets the button with them.
    if (honor < H || G < Cg) {
        mineSlotShow(transcendDisableBtn, true);
    } else if (!m.IsTranscendence()) {
        mineSlotShow(transcendBtn, true);
    } else {
        mineSlotShow(transcendGoldBtn, true);
    }
}

bool MineSlot::setMultiButton(int n) {
    // A count below 1 changes nothing and returns false, so the button never offers an empty step.
    if (n < 1 || !minerInfo) return false;
    mineSlotSet(levelupMultiCostText, mineSlotPrice(CommandCenterDataSet::getMinerLevelupCost(*minerInfo, n, level())));
    mineSlotSet(levelupMultiText, "+" + Util::digit(n));
    if (levelupMultiBtn.button) levelupMultiBtn.button->gameObject()->setActive(true);
    return true;
}

// Called when the gold may have changed: it swaps buttons within the state already on display and
// does not move the row to another one. After a change of level or tier, clearBtn and
// buildChangeable are needed instead.
void MineSlot::refreshLevelupEnable() {
    if (!minerInfo) return;
    const MineWorker& m = *minerInfo;
    const int L = level();
    const BigDouble G = mineSlotGold();
    if (L < 1) {
        hire_.showOne(!(G < CommandCenterDataSet::getMinerLevelupCost(m, 1, L)));
        return;
    }
    if (L < MAX_LEVEL) {
        levelup_.showOne(!(G < CommandCenterDataSet::getMinerLevelupCost(m, 1, L)));
        // The multi-level button is updated only while it is out. When the gold no longer covers a
        // single step it slides away; otherwise its count and price follow the gold.
        if (isMultiBtnAvailable) {
            const int n = CommandCenterDataSet::getMinerMaxLevelupMult(m);
            multLevel = n;
            if (n < 1)
                multiBtnHide();
            else
                setMultiButton(n);
        }
        return;
    }
    const int tier = offeredTier(m);
    // The MAX badge does not depend on the balances, so there is nothing to swap.
    if (tier == 0) return;
    const std::string tierLabel = Locale::get(tier == 1 ? "TRANSCEND" : "TRANSCEND_2");
    mineSlotSet(transcendDisableBtnText, tierLabel);
    mineSlotSet(transcendGoldBtnText, tierLabel);
    // The same test as in buildChangeable, written the other way round: gold and honor must each
    // be at least the cost.
    const bool payable = !(G < CommandCenterDataSet::getMinerTrancendCost(m)) && mineSlotHonor() >= tierHonorCost(m, tier);
    mineSlotShow(transcendDisableBtn, !payable);
    // At most one of the three buttons is active: the disabled one if not payable, otherwise the
    // plain or the priced one by whether the miner has transcended.
    mineSlotShow(transcendBtn, payable && !m.IsTranscendence());
    mineSlotShow(transcendGoldBtn, payable && m.IsTranscendence());
}

void MineSlot::refreshLevelupEnableUnlock() {
    // Unlike refreshLevelupEnable this rebuilds the row's state, so it also suits a change that
    // opens or closes a tier.
    clearBtn();
    buildChangeable();
    if (!isMultiBtnAvailable || !minerInfo) return;
    const int n = CommandCenterDataSet::getMinerMaxLevelupMult(*minerInfo);
    multLevel = n;
    if (n < 1)
        multiBtnHide();
    else
        setMultiButton(n);
}

void MineSlot::multiBtnHide() {
    // With the count at 0, a press that lands while the button is still sliding out ends in
    // procLevelup's check for amounts below 1.
    isMultiBtnAvailable = false;
    multLevel = 0;
    if (!levelupMultiBtnSlideAnim) return;
    levelupMultiBtnSlideAnim->rebind();
    levelupMultiBtnSlideAnim->play("BtnSlide_Off");
}

// ---- presses

void MineSlot::onClickHire() { procLevelup(1, true); }
void MineSlot::onClickLevelup() { procLevelup(1, false); }
// Uses the count last written beside the button's label, so the press buys the number of levels
// shown.
void MineSlot::onClickLevelupMult() { procLevelup(multLevel, false); }

void MineSlot::msgNotEnoughGold() { UIManager::playToast(Locale::get("DIALOG_NOT_ENOUGH_GOLD")); }

void MineSlot::onClickTranscendDisabled() {
    // The toast names honor coins first if they are short, even when gold is missing too;
    // otherwise it names gold.
    if (minerInfo && level() >= MAX_LEVEL) {
        const int tier = offeredTier(*minerInfo);
        if (tier != 0 && mineSlotHonor() < tierHonorCost(*minerInfo, tier)) {
            UIManager::playToast(Locale::get("DIALOG_NOT_ENOUGH_HONOR_COIN"));
            return;
        }
    }
    msgNotEnoughGold();
}

void MineSlot::procLevelup(int amount, bool isUnlock) {
    SoundControl::playEffectBtn(1);
    const int L = level();
    // Presses without a miner, without a step or at the maximum end here, after the click sound
    // but before any change.
    if (!minerInfo || amount < 1 || L >= MAX_LEVEL) return;
    // Cuts the step to the levels that remain: three levels below the maximum, an amount of 10
    // becomes 3. The sum is formed in 64 bits so a huge amount cannot overflow int.
    if (int64_t{L} + amount > MAX_LEVEL) amount = MAX_LEVEL - L;
    SoundControl::playEffect("btn_upgrade");
    // The returned record replaces the row's own, and the redraw below reads the new level from
    // it.
    minerInfo = CommandCenterDataSet::minerLevelUp(minerInfo, amount, isUnlock);
    // The first level swaps the hire pair for the level-up pair, and the last one swaps that for
    // the badge or the transcend group, so the old buttons must go first.
    clearBtn();
    buildChangeable();
    // Computed after the purchase, so the count rests on the gold and level that are left.
    const int n = CommandCenterDataSet::getMinerMaxLevelupMult(*minerInfo);
    multLevel = n;
    if (n > 0) {
        setMultiButton(n);
        // Slides in only if the button is not out yet; repeated level-ups just update its text and
        // do not restart the animation.
        if (!isMultiBtnAvailable) {
            Rebind();
            if (levelupMultiBtnSlideAnim) levelupMultiBtnSlideAnim->play("BtnSlide_On");
            isMultiBtnAvailable = true;
        }
    } else if (isMultiBtnAvailable) {
        multiBtnHide();
    }
    // The listeners may rebuild this row: take what they need first.
    const std::string type = minerInfo->worker_type;
    // Passes the type, whether a further multi-level step is on offer, and whether this was a
    // hire. It comes after the row's own redraw, so listeners find the row and the record up to
    // date.
    Updater::runParamCallback(Updater::CallbackKey::miner_levelup, ObjectArray{type, n > 0, isUnlock});
    Updater::runCallback(Updater::CallbackKey::resource_change_gold);
    playEffect("LevelUP_VFX");
}

void MineSlot::onClickTranscend() {
    if (!minerInfo) return;
    // The popup answers later; by then this pooled row may show another miner.
    const auto miner = minerInfo;
    UIManager::load(UI::Type::miner_transcend,
                    MinerTranscendUI::makeParam(miner, [this, alive = alive_, miner] {
                        // The row is used only if it still exists and still shows this miner. The
                        // alive test has to come first, because the other tests read members of
                        // the row.
                        if (*alive && minerInfo && minerInfo->worker_type == miner->worker_type) {
                            procTranscend();
                            return;
                        }
                        // Otherwise the confirmed transcendence still goes through for the miner
                        // held by the callback, with the same two notifications but without the
                        // row's effect. Nothing on this path touches the row.
                        CommandCenterDataSet::minerTranscend(miner, true);
                        Updater::runParamCallback(Updater::CallbackKey::miner_transcend, ObjectArray{miner->worker_type});
                        Updater::runCallback(Updater::CallbackKey::resource_change_gold);
                    }));
}

void MineSlot::procTranscend() {
    if (!minerInfo) return;
    minerInfo = CommandCenterDataSet::minerTranscend(minerInfo, true);
    // Copied before the callbacks, since a listener may rebuild the row and replace minerInfo.
    // Nothing in this method redraws the row; refreshTranscend does that.
    const std::string type = minerInfo->worker_type;
    Updater::runParamCallback(Updater::CallbackKey::miner_transcend, ObjectArray{type});
    Updater::runCallback(Updater::CallbackKey::resource_change_gold);
    playEffect("Transcend_VFX");
}

void MineSlot::refreshTranscend() {
    if (!minerInfo) return;
    // Fetches the record again by type, so the frame and buttons reflect the tier just reached
    // even if the row held an older record.
    minerInfo = CommandCenterDataSet::getMineWorkerByType(minerInfo->worker_type);
    clearBtn();
    buildChangeable();
}

void MineSlot::refreshTranscendEnable() {
    // Meant for rows whose offer may change because another miner transcended. Below the maximum,
    // or with the second tier taken, no offer can open.
    if (!minerInfo || level() < MAX_LEVEL || minerInfo->IsTranscendence2()) return;
    const auto prev = minerInfo->index > 0 ? CommandCenterDataSet::getMineWorkerByIdx(minerInfo->index - 1) : nullptr;
    // A miner without a tier waits for its predecessor's first, and one with the first waits for
    // its predecessor's second. The first miner has no predecessor and is always redrawn. This is
    // only a filter: offeredTier decides in buildChangeable whether a tier is really on offer.
    const bool opens = !prev || (minerInfo->IsTranscendence() ? prev->IsTranscendence2() : prev->IsTranscendence());
    if (!opens) return;
    clearBtn();
    buildChangeable();
}

void MineSlot::onClickTutorialBtn() {
    // Runs the normal single level-up, including its checks and callbacks, before the marker is
    // hidden and the tutorial is told to go on.
    procLevelup(1, false);
    if (tutorialObj) tutorialObj->setActive(false);
    Updater::runCallback(Updater::CallbackKey::tutorial_message);
    PluginControl::trackingOnce("tutorial_button_script_mine_2");
}

}  // namespace game
