// The limited dungeon's battle result popup and the sweep's points popup.
#include "dungeons/LimitedDungeonResultPopup.h"

#include <string>

#include "battle/CombatLog.h"
#include "battle/units/UnitObject.h"
#include "core/foundation/Log.h"
#include "core/foundation/Util.h"
#include "dungeons/DungeonDataSet.h"
#include "dungeons/LimitedDungeonFloorUI.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/ui/Find.h"
#include "shell/assets/SoundControl.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// The constants exist for the side effect of their initialisers, which register both popups by
// name during static initialisation.
const bool kLimitedDungeonResultPopupRegistered =
    UIRegistry::add<LimitedDungeonResultPopup>("LimitedDungeonResultPopup");
const bool kLimitedDungeonGetRewardPopupRegistered =
    UIRegistry::add<LimitedDungeonGetRewardPopup>("LimitedDungeonGetRewardPopup");
constexpr float kLimitedResultFadeTime = 0.3f;

// Skips a null text, so an element missing from the layout does not stop the rest from being
// filled.
void setLimitedResultText(platform::ui::Text* t, const std::string& s) {
    if (t) t->text = s;
}

}  // namespace

// Packs the values under the keys that build reads back. Key and type must agree on both sides,
// since build falls back to a default when a value is not found.
UIParam LimitedDungeonResultPopup::makeParam(LimitedDungeonDataSet::InfoPtr ldi, bool result, Action retryCb,
                                             Action nextFloorCb) {
    auto p = newParam();
    (*p)["limited_dungeon_info"] = std::move(ldi);
    (*p)["result"] = result;
    (*p)["retry_cb"] = std::move(retryCb);
    (*p)["next_floor_cb"] = std::move(nextFloorCb);
    return p;
}

void LimitedDungeonResultPopup::init() {
    // build calls init each time it runs; this guard keeps the lookups and button bindings to the
    // first call.
    if (onInit) return;
    using namespace platform::ui;
    auto* root = gameObject();
    clearObj = requireObject(root, "Group/Clear");
    clearResourceObj = requireObject(root, "Group/Resource/Clear_Resource");
    const std::string cr = "Group/Resource/Clear_Resource/";
    clearResourceObjTitleText = requireElement<Text>(root, cr + "Icon_Title/Text");
    clearResourceIconImage = requireElement<Image>(root, cr + "Frame/Reward_LimitedDungeon/Reward/Icon");
    clearResourceValueText = requireElement<Text>(root, cr + "Frame/Reward_LimitedDungeon/Reward/Text");
    bonusObj = requireObject(root, cr + "Frame/Reward_LimitedDungeon/BonusReward");
    bonusValueText = requireElement<Text>(root, cr + "Frame/Reward_LimitedDungeon/BonusReward/Text");
    failObj = requireObject(root, "Group/Failed");
    failResourceObj = requireObject(root, "Group/Resource/Failed_Resource");
    failResourceObjTitleText = requireElement<Text>(root, "Group/Resource/Failed_Resource/Icon_Title/Text");
    failResourceDescText = requireElement<Text>(root, "Group/Resource/Failed_Resource/Frame/Resource/Text");
    const std::string btns = "Group/BtnSlide/Clear_BtnSlide/";
    // The button callbacks capture this, so the bindings are released in onDestroy. The raw button
    // pointer is copied out after bind has filled it.
    confirm_.bind(root, btns + "Btn_yellow", [this] { onClickConfirmBtn(); });
    confirmBtn = confirm_.button;
    confirmBtnText = requireElement<Text>(root, btns + "Btn_yellow/Text");
    retry_.bind(root, btns + "Btn_green", [this] { onClickRetryBtn(); });
    retryBtn = retry_.button;
    retryBtnText = requireElement<Text>(root, btns + "Btn_green/Text");
    retryTicketText = requireElement<Text>(root, btns + "Btn_green/Text_upper");
    next_.bind(root, btns + "Btn_purple", [this] { onClickNextFloorBtn(); });
    nextFloorBtn = next_.button;
    nextFloorBtnText = requireElement<Text>(root, btns + "Btn_purple/Text");
    nextFloorTicketText = requireElement<Text>(root, btns + "Btn_purple/Text_upper");
    rankingObj = requireObject(root, "Group/Ranking/Grid");
    // The row order is the rank order: index 0 shows the first entry of the damage ranking.
    const char* rows[] = {"BattleGuardianSlot", "BattleGuardianSlot (1)", "BattleGuardianSlot (2)"};
    for (size_t i = 0; i < guardianDamageSlotArr.size(); ++i) {
        auto* obj = requireObject(root, std::string("Group/Ranking/Grid/") + rows[i]);
        if (!obj) continue;
        // Reuses a GuardianDamageSlot already on the row and adds one otherwise. A row missing
        // from the layout leaves its array entry null, which buildRanking and reloadLocale skip.
        auto* slot = obj->getComponent<GuardianDamageSlot>();
        guardianDamageSlotArr[i] = slot ? slot : obj->addComponent<GuardianDamageSlot>();
    }
    noGuardianObj = requireObject(root, "Group/Ranking/NoGuardians");
    noGuardianText = requireElement<Text>(root, "Group/Ranking/NoGuardians/Text");
    rankingTitleText = requireElement<Text>(root, "Group/Ranking/Frame_Ranking/Text");
    onInit = true;
    initLocale();
}

void LimitedDungeonResultPopup::onDestroy() {
    // Stopped before the onInit check, because the sound routine is started by afterActivate and
    // does not depend on that flag.
    stopAllRoutines();
    if (!onInit) return;
    confirm_.release();
    retry_.release();
    next_.release();
}

// Sets the font on every listed text but the wording on the fixed labels alone. Point and ticket
// texts keep their numbers, which buildClear and buildBtns supply, so a locale change needs no
// rebuild.
void LimitedDungeonResultPopup::initLocale() {
    applyLocaleFont({clearResourceObjTitleText, clearResourceValueText, bonusValueText, failResourceObjTitleText,
                     failResourceDescText, confirmBtnText, retryBtnText, retryTicketText, nextFloorBtnText,
                     nextFloorTicketText, noGuardianText, rankingTitleText});
    const std::pair<platform::ui::Text*, const char*> texts[] = {
        {clearResourceObjTitleText, "REWARD_DUNGEON_RESOURCE"},
        {failResourceObjTitleText, "REWARD_DUNGEON_RESOURCE"},
        {failResourceDescText, "COULD_NOT_OBTAIN_ANY_DUNGEON_RESOURCE"},
        {confirmBtnText, "GUILD_RAID_OK"},
        {retryBtnText, "RESTART"},
        {nextFloorBtnText, "NEXT_FLOOR"},
        {noGuardianText, "NO_DEAL_ALLY"},
        {rankingTitleText, "DAMAGE_RANK"}};
    for (const auto& [t, key] : texts) setLimitedResultText(t, Locale::get(key));
}

// Absent parameters lead to the failure view with no floor info and no callbacks. clear must come
// before the build steps, as they mostly switch objects on and would otherwise leave parts of an
// earlier result visible. The popup is activated last, once it is filled.
void LimitedDungeonResultPopup::build(const UIParam& param) {
    init();
    limitedDungeonInfo = paramOr<LimitedDungeonDataSet::InfoPtr>(param, "limited_dungeon_info", nullptr);
    result = paramOr<bool>(param, "result", false);
    retryCb = paramOr<Action>(param, "retry_cb", nullptr);
    nextFloorCb = paramOr<Action>(param, "next_floor_cb", nullptr);
    clear();
    if (result)
        buildClear();
    else
        buildFail();
    buildRanking();
    buildBtns();
    gameObject()->setActive(true);
}

// Hides whatever depends on the outcome or the ranking. Confirm and retry are left alone, so they
// are offered after a clear and a failure alike; next floor is brought back by buildClear.
void LimitedDungeonResultPopup::clear() {
    using platform::ui::setShown;
    for (auto* o : {clearObj, failObj, clearResourceObj, failResourceObj, bonusObj, noGuardianObj}) setShown(o, false);
    setShown(nextFloorBtn, false);
    for (auto* slot : guardianDamageSlotArr) setShown(slot, false);
}

void LimitedDungeonResultPopup::buildClear() {
    using platform::ui::setShown;
    setShown(nextFloorBtn, true);
    setShown(clearObj, true);
    setShown(clearResourceObj, true);
    // The points come from LimitedDungeonDataSet and not from the parameters, so the battle's end
    // reply must be stored before this popup is built.
    setLimitedResultText(clearResourceValueText, Util::digit(LimitedDungeonDataSet::getRewardPoint));
    // With a bonus of 0 the bonus object stays hidden, as clear left it.
    if (LimitedDungeonDataSet::getAddRewardPoint > 0) {
        setShown(bonusObj, true);
        setLimitedResultText(bonusValueText, Util::digit(LimitedDungeonDataSet::getAddRewardPoint));
    }
}

void LimitedDungeonResultPopup::buildFail() {
    platform::ui::setShown(failObj, true);
    platform::ui::setShown(failResourceObj, true);
}

// Fills rows in the order CombatLog returns. Two entries fill rows 0 and 1 and leave row 2 as
// clear hid it; five entries fill the three rows and the last two are not shown. An empty ranking
// shows the notice instead.
void LimitedDungeonResultPopup::buildRanking() {
    const auto ranking = CombatLog::getDamageRanking();
    if (ranking.empty()) {
        platform::ui::setShown(noGuardianObj, true);
        return;
    }
    for (size_t r = 0; r < guardianDamageSlotArr.size() && r < ranking.size(); ++r) {
        auto* slot = guardianDamageSlotArr[r];
        if (!slot) continue;
        auto g = GuardianDataSet::getGuardian(ranking[r]->unit_type());
        // The rank passed on counts from 0, so the top row gets 0.
        slot->build(GuardianDamageSlot::makeParam(g, static_cast<int>(r), CombatLog::getDamage(ranking[r])));
    }
}

// Shows tickets held over the maximum, for example "2/5". A missing player record or constants
// model counts as 0 on its side of the slash. Both buttons get the same text, even when next floor
// is hidden.
void LimitedDungeonResultPopup::buildBtns() {
    const auto& pld = LimitedDungeonDataSet::playerLimitedDungeon;
    const auto& c = DungeonDataSet::dungeon_const_model;
    const std::string tickets =
        Util::digit(pld ? pld->ticket_count : 0) + "/" + Util::digit(c ? c->max_limited_ticket_count : 0);
    setLimitedResultText(retryTicketText, tickets);
    setLimitedResultText(nextFloorTicketText, tickets);
}

void LimitedDungeonResultPopup::afterActivate() {
    SoundControl::pauseBGM();
    SoundControl::playEffect(result ? "result_clear" : "result_fail");
    // Ends a wait left from an earlier activation, which could otherwise resume the music in the
    // middle of the new jingle.
    stopAllRoutines();
    startRoutine(waitResultSound());
}

// Must be started after playEffect, because the length of the wait is asked from SoundControl
// here.
platform::Routine LimitedDungeonResultPopup::waitResultSound() {
    co_await platform::waitSeconds(SoundControl::getEffectTime());
    SoundControl::playResume();
}

void LimitedDungeonResultPopup::onClickConfirmBtn() {
    SoundControl::playEffectBtn(1);
    // The screens are swapped in afterConfirmFade, which the fade runs as its callback, and not
    // directly on the click.
    UIManager::allFadeOutIn([this] { afterConfirmFade(); }, kLimitedResultFadeTime);
}

void LimitedDungeonResultPopup::afterConfirmFade() {
    // Copied to a local because unloading may destroy this popup together with its members.
    // Nothing after the unload may touch a member.
    auto info = limitedDungeonInfo;
    UIManager::unload(UI::Type::limited_dungeon_result, false);
    UIManager::unload(UI::Type::battle_title, false);
    // The main screen is loaded before the floor screen, which receives the same dungeon info. The
    // saved stage is restored last, as the counterpart of saveCurStage in
    // LimitedDungeonLogic::start.
    UIManager::load(UI::Type::main);
    UIManager::load(UI::Type::limited_dungeon_floor, LimitedDungeonFloorUI::makeParam(info));
    if (GameMain::instance) GameMain::instance->restoreCurStage();
}

void LimitedDungeonResultPopup::onClickRetryBtn() {
    // The music is resumed at once, without waiting for the jingle, since the callback may take
    // this popup down along with its sound routine.
    SoundControl::playResume();
    // Calls a local copy: if the callback unloads the popup, the member would be destroyed while
    // it is still running. An empty callback does nothing.
    if (auto cb = retryCb) cb();
}

void LimitedDungeonResultPopup::onClickNextFloorBtn() {
    SoundControl::playResume();
    // Copied before the call for the same reason as the retry callback.
    if (auto cb = nextFloorCb) cb();
}

void LimitedDungeonResultPopup::reloadLocale() {
    // Before init there are no texts to change; the first build applies the locale then current.
    if (!onInit) return;
    initLocale();
    for (auto* slot : guardianDamageSlotArr)
        if (slot) slot->reloadLocale();
}

// ---- the sweep's points

void LimitedDungeonGetRewardPopup::Init() {
    // Runs the lookups and bindings once. The flag also tells onDestroy and reloadLocale whether
    // there is anything to release or relabel.
    if (_isInit) return;
    using namespace platform::ui;
    auto* root = gameObject();
    _titleText = requireElement<Text>(root, "PopUP/Text_title");
    _rewardTitleText = requireElement<Text>(root, "Clear_Resource/Icon_Title/Text");
    _pointText = requireElement<Text>(root, "Clear_Resource/Frame/Reward_LimitedDungeon/Reward/Text");
    _bonusObj = requireObject(root, "Clear_Resource/Frame/Reward_LimitedDungeon/BonusReward");
    _bonusPointText = requireElement<Text>(root, "Clear_Resource/Frame/Reward_LimitedDungeon/BonusReward/Text");
    confirm_.bind(root, "PopUP/Btn_yellow", [this] { OnClickConfirmBtn(); });
    _confirmBtn = confirm_.button;
    _confirmBtnText = requireElement<Text>(root, "PopUP/Btn_yellow/Text");
    dim_.bind(root, "dim", [this] { OnClickDimBtn(); });
    _dimBtn = dim_.button;
    _isInit = true;
    InitLocale();
}

void LimitedDungeonGetRewardPopup::onDestroy() {
    if (!_isInit) return;
    confirm_.release();
    dim_.release();
}

// The two point texts get the font here but their numbers from BuildPoints.
void LimitedDungeonGetRewardPopup::InitLocale() {
    applyLocaleFont({_titleText, _rewardTitleText, _pointText, _bonusPointText, _confirmBtnText});
    setLimitedResultText(_titleText, Locale::get("OBTAIN_REWARD"));
    setLimitedResultText(_rewardTitleText, Locale::get("REWARD_DUNGEON_RESOURCE"));
    setLimitedResultText(_confirmBtnText, Locale::get("DIALOG_OK"));
}

// Reads nothing from param itself: the sweep's points must already be in LimitedDungeonDataSet,
// where LimitedDungeonLogic::AfterClear passes them before its caller's cb runs.
void LimitedDungeonGetRewardPopup::build(const UIParam& param) {
    UI::build(param);
    Init();
    BuildPoints();
    gameObject()->setActive(true);
}

void LimitedDungeonGetRewardPopup::BuildPoints() {
    setLimitedResultText(_pointText, Util::digit(LimitedDungeonDataSet::getRewardPoint));
    const int bonus = LimitedDungeonDataSet::getAddRewardPoint;
    // The bonus object is set in both directions, so a repeated build needs no clearing step.
    // After a bonus of 20, a sweep with 0 hides the object and leaves the old number in it unseen.
    platform::ui::setShown(_bonusObj, bonus >= 1);
    if (bonus >= 1) setLimitedResultText(_bonusPointText, Util::digit(bonus));
}

void LimitedDungeonGetRewardPopup::OnClickConfirmBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(UI::Type::limited_dungeon_get_reward, false);
}

// Closes the popup just as the confirm button does, but without the button sound.
void LimitedDungeonGetRewardPopup::OnClickDimBtn() { UIManager::unload(UI::Type::limited_dungeon_get_reward, false); }

void LimitedDungeonGetRewardPopup::reloadLocale() {
    UI::reloadLocale();
    if (_isInit) InitLocale();
}

}  // namespace game
