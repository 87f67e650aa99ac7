// The dmon dungeon result popup.
#include "dmons/DmonDungeonResultPopup.h"

#include "core/foundation/Log.h"
#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "dmons/DmonDataSet.h"
#include "dmons/DmonDungeonPreparationPopup.h"
#include "dmons/DmonIdle.h"
#include "platform/Effects.h"
#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Shows the outcome of a dungeon battle and offers confirm, retry and next floor. build() stores
// the verdict, the floor row and the player's record for it, then hides the outcome parts.
// afterActivate() reveals either the win or the lose side, fills the mission lines and holds the
// music back while the result sound plays. The buttons start no battle themselves: they look up
// the preparation popup and hand the floor to it, so it has to exist for them to work. Reward
// details and the earlier mission state come from DmonDataSet and must be set before the popup
// activates.
const bool kDmonDungeonResultPopupRegistered =
    UIRegistry::add<DmonDungeonResultPopup>("DmonDungeonResultPopup");
constexpr const char* kDmonDungeonResultPopupTag = "[DmonDungeonResultPopup]";

// k counts from 1, and anything other than 1 or 2 reads mission3. A null record counts as no
// mission earned.
bool resultMissionFlag(const PlayerDmonStage* pds, int k) {
    if (!pds) return false;
    return k == 1 ? pds->mission1 : k == 2 ? pds->mission2 : pds->mission3;
}

// Null when the floor lists fewer than k missions. The unsigned cast also covers k = 0: it becomes
// -1, wraps to the largest size_t and fails the bounds check.
std::shared_ptr<const DmonDungeonMissionModel> resultMissionRow(const DmonDungeonModel& ddm, int k) {
    const size_t i = static_cast<size_t>(k - 1);
    return i < ddm.mission.size() ? DmonDataSet::getMissionModel(ddm.mission[i]) : nullptr;
}

// Null when that UI is absent or has another type, so callers check the result.
DmonDungeonPreparationPopup* preparationPopup() {
    return dynamic_cast<DmonDungeonPreparationPopup*>(UIManager::getUI(UI::Type::dmon_dungeon_preparation));
}

}  // namespace

// The keys must match the ones build() reads. A mismatch raises no error there: the popup would
// fall back to a loss or to no floor.
UIParam DmonDungeonResultPopup::makeParam(bool isClear, std::shared_ptr<const DmonDungeonModel> ddm) {
    auto p = newParam();
    (*p)["is_clear"] = isClear;
    (*p)["dmon_dungeon_model"] = std::move(ddm);
    return p;
}

// Looks up elements and binds buttons once per instance; onInit makes later calls return at once.
void DmonDungeonResultPopup::init() {
    if (onInit) return;
    using platform::ui::requireElement;
    using platform::ui::requireObject;
    using platform::ui::Text;
    auto* root = gameObject();
    animator_ = requireElement<platform::Animator>(root, "Result");
    win_ = requireObject(root, "Result/Win");
    lose_ = requireObject(root, "Result/Lose");
    rewardCaption_ = requireElement<Text>(root, "Result/Win/RewardCaption");
    winMissionCaption_ = requireElement<Text>(root, "Result/Win/MissionCaption");
    loseMissionCaption_ = requireElement<Text>(root, "Result/Lose/MissionCaption");
    if (auto* pic = requireObject(root, "Result/Win/Dmon")) {
        // The component is added when the layout object does not carry one already.
        dmonIdle_ = pic->getComponent<DmonIdle>();
        if (!dmonIdle_) dmonIdle_ = pic->addComponent<DmonIdle>();
    }
    genome_ = requireObject(root, "Result/Win/Genome");
    genomeText_ = requireElement<Text>(root, "Result/Win/Genome/Count");
    eggText_ = requireElement<Text>(root, "Result/Win/EggCount");
    auto mission = [root](const std::string& path) -> DmonMissionSlot* {
        auto* obj = requireObject(root, path);
        if (!obj) return nullptr;
        auto* slot = obj->getComponent<DmonMissionSlot>();
        if (!slot) slot = obj->addComponent<DmonMissionSlot>();
        slot->init();
        return slot;
    };
    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k + 1);
        winMissions_[k] = mission("Result/Win/Mission" + n);
        // The animator sits on the same object as the mission line, hence the same path.
        winMissionAni_[k] = requireElement<platform::Animator>(root, "Result/Win/Mission" + n);
        loseMissions_[k] = mission("Result/Lose/Mission" + n);
    }
    ok_.bind(root, "Btn_ok", [this] { onClickConfirm(); });
    retry_.bind(root, "Btn_retry", [this] { onClickRetry(); });
    next_.bind(root, "Btn_next", [this] { onClickNext(); });
    nextBtnObj_ = next_.button ? next_.button->gameObject() : nullptr;
    okText_ = requireElement<Text>(root, "Btn_ok/Text");
    retryText_ = requireElement<Text>(root, "Btn_retry/Text");
    nextText_ = requireElement<Text>(root, "Btn_next/Text");
    retryTicket_ = requireElement<Text>(root, "Btn_retry/Ticket");
    nextTicket_ = requireElement<Text>(root, "Btn_next/Ticket");
    onInit = true;
    initLocale();
}

// Sets only the fixed captions. Counts and tickets get the locale font here, but their text comes
// from build() and buildWin().
void DmonDungeonResultPopup::initLocale() {
    applyLocaleFont({rewardCaption_, winMissionCaption_, loseMissionCaption_, genomeText_, eggText_, okText_,
                     retryText_, nextText_, retryTicket_, nextTicket_});
    if (rewardCaption_) rewardCaption_->text = Locale::get("REWARD");
    for (auto* t : {winMissionCaption_, loseMissionCaption_})
        if (t) t->text = Locale::get("DMON_MISSION");
    if (okText_) okText_->text = Locale::get("GUILD_RAID_OK");
    if (retryText_) retryText_->text = Locale::get("RESTART");
    if (nextText_) nextText_->text = Locale::get("NEXT_FLOOR");
}

void DmonDungeonResultPopup::reloadLocale() {
    if (!onInit) return;
    initLocale();
    // Both arrays decay to pointers in this list, so the inner loop has to carry the length 3
    // itself.
    for (auto* lines : {winMissions_, loseMissions_})
        for (int k = 0; k < 3; ++k)
            if (lines[k]) lines[k]->reloadLocale();
}

void DmonDungeonResultPopup::build(const UIParam& param) {
    init();
    isClear = paramOr<bool>(param, "is_clear", false);
    ddm = paramOr<std::shared_ptr<const DmonDungeonModel>>(param, "dmon_dungeon_model", nullptr);
    pds = ddm ? DmonDataSet::getPlayerDmonStage(*ddm) : nullptr;
    // Clears what an earlier build on this instance may have shown; afterActivate() turns on only
    // the parts it needs.
    for (auto* obj : {win_, genome_, nextBtnObj_, lose_}) platform::ui::setShown(obj, false);
    // Separate from the loop above because eggText_ is a Text pointer, and the braced list needs a
    // single type.
    platform::ui::setShown(eggText_, false);
    const auto& dungeon = DmonDataSet::player_dmon_dungeon;
    const auto& constants = DmonDataSet::dmonDungeonConstModel;
    // Reads as owned/maximum, such as 3/5. A missing dungeon record or constants row gives 0 for
    // its half.
    const std::string tickets = std::to_string(dungeon ? dungeon->ticket_count : 0) + "/" +
                                std::to_string(constants ? constants->max_ticket : 0);
    for (auto* t : {retryTicket_, nextTicket_})
        if (t) t->text = tickets;
    gameObject()->setActive(true);
}

// Expects build() to have run. Without a floor row it leaves both sides hidden and the music
// untouched.
void DmonDungeonResultPopup::afterActivate() {
    if (!ddm) {
        Log::w(kDmonDungeonResultPopupTag, "opened without a floor row");
        return;
    }
    if (isClear) {
        SoundControl::playEffect("result_clear");
        if (animator_) {
            animator_->rebind();
            animator_->play("DmonClearAni");
        }
        platform::ui::setShown(win_, true);
        platform::ui::setShown(nextBtnObj_, true);
        buildWin();
    } else {
        SoundControl::playEffect("result_fail");
        if (animator_) {
            animator_->rebind();
            animator_->play("DmonFailedAni");
        }
        platform::ui::setShown(lose_, true);
        // Stars follow the stored record, so a mission already marked there stays lit after a lost
        // battle.
        for (int k = 1; k <= 3; ++k)
            if (auto* line = loseMissions_[k - 1])
                line->build(
                    DmonMissionSlot::makeParam(resultMissionFlag(pds.get(), k), resultMissionRow(*ddm, k)));
    }
    SoundControl::pauseBGM();
    startRoutine(resumeMusic());
}

// Waits out the effect's length before resuming the music that afterActivate() paused.
platform::Routine DmonDungeonResultPopup::resumeMusic() {
    co_await platform::waitSeconds(SoundControl::getEffectTime());
    SoundControl::playResume();
}

// Needs a non-null ddm, which afterActivate() has checked. Reward types other than fragment and
// egg leave both count displays hidden.
void DmonDungeonResultPopup::buildWin() {
    const Reward& reward = ddm->reward;
    if (reward.reward_type == RewardType::dmon_fragment) {
        if (genomeText_) genomeText_->text = ZUtil::getSimplifiedBigDouble(BigDouble(reward.count), 0, 2);
        platform::ui::setShown(genome_, true);
    } else if (reward.reward_type == RewardType::dmon_egg) {
        const auto& constants = DmonDataSet::dmonDungeonConstModel;
        if (eggText_)
            eggText_->text = DmonDataSet::dungeonWinNewDmon
                                 ? ""
                                 : Util::digit(constants ? constants->fragment_count_on_duplicate : 0);
        platform::ui::setShown(eggText_, true);
    }
    // Without a reward dmon in the end reply the floor's own picture shows.
    if (dmonIdle_) {
        if (DmonDataSet::dungeonWinRewardDmon)
            dmonIdle_->setInfo(*DmonDataSet::dungeonWinRewardDmon);
        else
            dmonIdle_->setInfo(*ddm);
    }
    // Comparing with the record from before the start separates missions earned just now from
    // older ones. If there is no earlier record, every earned mission counts as new.
    const auto& before = DmonDataSet::playerDmonStageBeforeStart;
    int n = 0;
    for (int k = 1; k <= 3; ++k) {
        const bool now = resultMissionFlag(pds.get(), k);
        const bool earlier = resultMissionFlag(before.get(), k);
        if (auto* line = winMissions_[k - 1])
            line->build(DmonMissionSlot::makeParam(now, resultMissionRow(*ddm, k)));
        platform::Animator* ani = winMissionAni_[k - 1];
        if (!ani) continue;
        ani->rebind();
        const std::string base = "Text" + std::to_string(k) + "Ani";
        // n numbers only the new missions, so their clips are picked in sequence without gaps. If
        // mission 1 was earned before and 2 and 3 are new, the clips are Text1Ani_get, Text2Ani_1
        // and Text3Ani_2; an unearned mission 2 would play plain Text2Ani.
        if (now && !earlier)
            ani->play(base + "_" + std::to_string(++n));
        else
            ani->play(now ? base + "_get" : base);
    }
}

// The callback captures nothing and finds the preparation popup when it runs, so it does not rely
// on this popup still existing.
void DmonDungeonResultPopup::onClickConfirm() {
    SoundControl::playEffectBtn(1);
    UIManager::allFadeOutIn(
        [] {
            if (auto* prep = preparationPopup())
                prep->returnToDungeon();
            else
                Log::w(kDmonDungeonResultPopupTag, "no preparation popup to return through");
        },
        kDmonDungeonResultFadeTime);
}

void DmonDungeonResultPopup::onClickRetry() {
    SoundControl::playEffectBtn(1);
    auto* prep = preparationPopup();
    if (!prep || !ddm) return;
    // The floor is set first because onClickEnterBtn() takes no argument and works on the floor
    // the preparation popup holds.
    prep->refreshUI(ddm);
    prep->onClickEnterBtn();
}

void DmonDungeonResultPopup::onClickNext() {
    SoundControl::playEffectBtn(1);
    if (!ddm) return;
    // Stays within the same difficulty: after stage 7 it asks for stage 8. No row means this was
    // the last floor, so a toast appears and the popup stays open.
    auto next = DmonDataSet::getDmonDungeonModel(ddm->difficulty, ddm->stage + 1);
    if (!next) {
        UIManager::playToast(Locale::get("ALERT_LAST_STAGE"));
        return;
    }
    auto* prep = preparationPopup();
    if (!prep) return;
    prep->refreshUI(next);
    prep->onClickEnterBtn();
}

void DmonDungeonResultPopup::onDestroy() {
    // Buttons are bound only in init(), so there is nothing to release before it has run.
    if (!onInit) return;
    ok_.release();
    retry_.release();
    next_.release();
}

}  // namespace game
