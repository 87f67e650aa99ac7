// One row of the expedition board.
#include "dungeons/DispatchSlot.h"

#include <cstdio>

#include "core/foundation/BigDouble.h"
#include "core/foundation/Updater.h"
#include "core/platform/PluginControl.h"
#include "core/time/TimeControl.h"
#include "core/util/ZUtil.h"
#include "dungeons/DispatchLogic.h"
#include "dungeons/DispatchPreparationPopup.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/ui/GuardianListUI.h"
#include "platform/ui/Find.h"
#include "player/GetRewardPopup.h"
#include "recruit/GuardianTicketUI.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

using platform::ui::Image;
using platform::ui::Text;
using DispatchSlotState = Dispatch::DispatchState;
using DispatchSlotKey = Updater::CallbackKey;

}  // namespace

// Draws one expedition as a row of the board and handles its buttons. The row is recycled: build()
// takes the slot record packed here, stops the old timer, hides the parts that depend on state and
// turns on those for the current state. While an expedition runs, processingTimer redraws the
// gauge on its ticks and reports the end through dispatch_changed. The ready button leads to the
// preparation popup, while collecting and locking go through DispatchLogic. Collecting shows its
// result from static functions that need no row, whereas the lock reply first checks that the row
// still shows the same slot.
UIParam DispatchSlot::makeParam(const std::shared_ptr<Dispatch>& dispatch) {
    auto p = newParam();
    (*p)["dispatch"] = dispatch;
    return p;
}

platform::ui::RectTransform* DispatchSlot::rectTransform() const {
    return gameObject()->getComponent<platform::ui::RectTransform>();
}

// Formats seconds as HH:MM:SS, treating negative input as 0. For example, 3725 gives 1 hour, 2
// minutes and 5 seconds, so "01:02:05".
std::string DispatchSlot::hourMinSec(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    // The remainders keep each field to two digits, so eight characters and the terminator fit.
    char out[16];
    std::snprintf(out, sizeof out, "%02d:%02d:%02d", static_cast<int>((seconds / 3600) % 24),
                  static_cast<int>((seconds / 60) % 60), static_cast<int>(seconds % 60));
    return out;
}

// Called from every build() but does its work once per row object, so a recycled row keeps its
// elements, button bindings and timer callbacks.
void DispatchSlot::init() {
    if (onInit_) return;
    using platform::ui::requireElement;
    using platform::ui::requireObject;
    auto* root = gameObject();
    for (int i = 0; i < 8; ++i) gradeArr_[i] = requireObject(root, "Grade/" + std::to_string(i + 1) + "/on");
    titleText_ = requireElement<Text>(root, "text");
    timeGaugeObj_ = requireObject(root, "Time");
    timeGaugeImage_ = requireElement<Image>(root, "Time/gauge");
    timeGaugeText_ = requireElement<Text>(root, "Time/text");
    itemRewardObj_ = requireObject(root, "Reward/Item");
    itemImage_ = requireElement<Image>(root, "Reward/Item/ItemImage");
    itemCountText_ = requireElement<Text>(root, "Reward/Item/text");
    pieceObj_ = requireObject(root, "Reward/Item/Icon_piece");
    playTimeText_ = requireElement<Text>(root, "Time_text");
    readyBtn_.bind(root, "Btn_ready", [this] { onClickReadyBtn(); });
    readyBtnText_ = requireElement<Text>(root, "Btn_ready/Text");
    infoBtn_.bind(root, "Btn_info", [this] { onClickInfoBtn(); });
    infoBtnText_ = requireElement<Text>(root, "Btn_info/Text");
    rewardBtn_.bind(root, "Btn_reward", [this] { onClickRewardBtn(); });
    rewardBtnText_ = requireElement<Text>(root, "Btn_reward/Text");
    lockRefreshBtn_.bind(root, "Tran_lock_off", [this] { onClickLockRefreshBtn(); });
    lockRefreshObj_ = requireObject(root, "Tran_lock_off/Tran_lock_on");
    // The timer callbacks read the current dispatch and dm, not captured values, so they stay
    // valid when the row is given another record.
    processingTimer.setTickCallback([this] { buildProcessing(); });
    processingTimer.setCompleteCallback([this] { timerComplete(); });
    onInit_ = true;
    reloadLocale();
}

// Also called by the board on pooled rows that were never built; their text pointers are still
// null and are skipped.
void DispatchSlot::reloadLocale() {
    for (auto* t : {titleText_, timeGaugeText_, itemCountText_, playTimeText_, readyBtnText_, infoBtnText_,
                    rewardBtnText_})
        if (t) Locale::setFontByLocale(t);
    if (readyBtnText_) readyBtnText_->text = Locale::get("DISPATCH_READY");
    if (infoBtnText_) infoBtnText_->text = Locale::get("DISPATCH_CHECK_INFO");
    if (rewardBtnText_) rewardBtnText_->text = Locale::get("DISPATCH_GET_REWARD");
}

// Rebinds the row to a new record. Everything left from the previous one has to be reset here, as
// the same object serves different slots over time.
void DispatchSlot::build(const UIParam& param) {
    init();
    dispatch = paramOr<std::shared_ptr<Dispatch>>(param, "dispatch", nullptr);
    dm = dispatch ? DispatchDataSet::questOf(*dispatch) : nullptr;
    // The timer may still be counting for the previous record; left running, it would complete on
    // the new one.
    stopTimer();
    clear();
    if (!dispatch || !dm) return;  // the board lists no such slot
    buildDispatch();
    buildLockRefresh();
    buildReward();
    gameObject()->setActive(true);
}

// Hides what depends on the state. The state builders only switch parts on, so without this a row
// going from available to done would keep its ready button. Title, reward and lock mark are not
// included because build() sets them each time.
void DispatchSlot::clear() {
    for (auto* o : {timeGaugeObj_, playTimeText_ ? playTimeText_->gameObject() : nullptr,
                    readyBtn_.button ? readyBtn_.button->gameObject() : nullptr,
                    infoBtn_.button ? infoBtn_.button->gameObject() : nullptr,
                    rewardBtn_.button ? rewardBtn_.button->gameObject() : nullptr})
        if (o) o->setActive(false);
}

void DispatchSlot::buildDispatch() {
    if (titleText_) {
        titleText_->text = dm->name();
        titleText_->color = ZUtil::getGradeColor(dm->grade);
    }
    // Grade 3 lights marks 1 to 3 and turns 4 to 8 off.
    for (int i = 0; i < 8; ++i)
        if (gradeArr_[i]) gradeArr_[i]->setActive(i + 1 <= dm->grade);
    switch (dispatch->state) {
        case DispatchSlotState::AVAILABLE:
            buildAvailable();
            break;
        case DispatchSlotState::PROCESSING:
            // The state alone is not enough: a PROCESSING record whose reward_at has passed is
            // drawn as done, in line with the finished group in DispatchPopup::listedSlots().
            if (TimeControl::getRemainTime(dispatch->reward_at) > 0) {
                // The timer is set first because buildProcessing() reads the remaining time from
                // it. The direct call draws the gauge at once instead of waiting for a tick.
                processingTimer.setTime(dispatch->reward_at);
                buildProcessing();
            } else {
                buildDone();
            }
            break;
        case DispatchSlotState::DONE:
            buildDone();
            break;
        default:
            break;
    }
}

void DispatchSlot::buildLockRefresh() {
    if (lockRefreshObj_) lockRefreshObj_->setActive(dispatch->lock_refresh);
}

// Static and free of row state, so the preparation popup can use it too. The picture comes from
// pictureOf(), while the count and the piece mark come from the reward itself. A count of 0 or
// less leaves the text empty, and null targets are skipped.
void DispatchSlot::showReward(const Reward& reward, Image* image, Text* count,
                              platform::GameObject* pieceMark) {
    const Reward& pictured = DispatchDataSet::pictureOf(reward);
    if (image) {
        image->sprite = pictured.getSprite(true);
        image->setNativeSize();
    }
    if (count)
        count->text = reward.count > 0 ? ZUtil::getSimplifiedBigDouble(BigDouble(reward.count), 0, 2) : "";
    if (pieceMark) pieceMark->setActive(reward.reward_type == Reward::Type::piece);
}

void DispatchSlot::buildReward() {
    showReward(dm->reward, itemImage_, itemCountText_, pieceObj_);
}

// Shows how long the quest would take, from dm->tick in seconds, since no countdown runs yet.
void DispatchSlot::buildAvailable() {
    if (playTimeText_) {
        const std::string d = hourMinSec(dm->tick);
        playTimeText_->text = Locale::getValue("DISPATCH_PROGRESS_TIME", std::vector<std::string>{d})
                                  .value_or("DISPATCH_PROGRESS_TIME");
        playTimeText_->gameObject()->setActive(true);
    }
    if (readyBtn_.button) readyBtn_.button->gameObject()->setActive(true);
}

// Runs on timer ticks and once from buildDispatch(). With nothing left it returns and leaves the
// finished look to buildDone().
void DispatchSlot::buildProcessing() {
    const int64_t remain = processingTimer.getRemainCount();
    if (remain <= 0 || !dispatch) return;
    // A quest without a duration shows a full gauge.
    const float fill =
        dm->tick > 0 ? static_cast<float>(dm->tick - remain) / static_cast<float>(dm->tick) : 1.0f;
    if (timeGaugeImage_) timeGaugeImage_->setFillAmount(fill);
    if (timeGaugeText_) timeGaugeText_->text = TimeControl::getRemainTimeHourMinSecStr(dispatch->reward_at);
    if (timeGaugeObj_) timeGaugeObj_->setActive(true);
    if (infoBtn_.button) infoBtn_.button->gameObject()->setActive(true);
}

// Shared by DONE records, PROCESSING records whose time has passed and a timer that ends while the
// row is shown.
void DispatchSlot::buildDone() {
    if (timeGaugeImage_) timeGaugeImage_->setFillAmount(1);
    if (timeGaugeText_) timeGaugeText_->text = Locale::get("DISPATCH_COMPLETE");
    if (timeGaugeObj_) timeGaugeObj_->setActive(true);
    if (rewardBtn_.button) rewardBtn_.button->gameObject()->setActive(true);
}

void DispatchSlot::timerComplete() {
    clear();
    // Makes the board sort its list again, as this expedition now belongs to the finished group at
    // the top.
    Updater::runCallback(DispatchSlotKey::dispatch_changed);
    buildDone();
}

void DispatchSlot::onClickReadyBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::dispatch_preparation, DispatchPreparationPopup::makeParam(dispatch));
}

// Turns the guardians stored in the slot record into a list for the guardian popup, so it shows
// those already sent out, not the party being prepared.
void DispatchSlot::onClickInfoBtn() {
    SoundControl::playEffectBtn(1);
    auto list = std::make_shared<GuardianListUI::GuardianList>(
        GuardianDataSet::getGuardianList(dispatch->cur_guardian_arr));
    UIManager::load(
        UI::Type::guardian_list,
        GuardianListUI::makeParam(Locale::get("DISPATCH_GUARDIAN_TITLE"),
                                  GuardianListUI::GuardianListType::dispatch_deck, 0, nullptr, list, 0));
}

void DispatchSlot::onClickRewardBtn() {
    SoundControl::playEffectBtn(1);
    // The list is rebuilt on the reply, so the result does not depend on this row.
    DispatchLogic::dispatchEnd(dispatch->slot, [] { showCollectResult(); });
}

void DispatchSlot::afterEnd() {
    showCollectResult();
}

// Raises dispatch_changed first, so the board is rebuilt before the result popup is loaded. The
// reward and the earlier guardian are read from DispatchDataSet.
void DispatchSlot::showCollectResult() {
    Updater::runCallback(DispatchSlotKey::dispatch_changed);
    showGrantResult(DispatchDataSet::dispatchReward, DispatchDataSet::dispatchPrevGuardian);
}

// Picks the result screen by reward type and raises the resource event where a counter has to
// follow. Types without a case of their own get the plain reward popup.
void DispatchSlot::showGrantResult(const Reward& reward, const DispatchDataSet::GuardianPtr& prev) {
    using T = Reward::Type;
    // prev describes the guardian before the grant, so a false is_has_ally means this reward is
    // the first copy. Without prev the guardian is not counted as new.
    const bool isNew = prev && !prev->is_has_ally;
    // Capturing by reference is fine because the lambda is only called inside this function.
    auto rewardPopup = [&reward] {
        UIManager::load(UI::Type::get_reward,
                        GetRewardPopup::makeParam(GetRewardPopup::GetRewardType::dispatch, reward, nullptr));
    };
    switch (reward.reward_type) {
        case T::flask:
            rewardPopup();
            Updater::runCallback(DispatchSlotKey::resource_change_flask);
            break;
        case T::cash:
            rewardPopup();
            Updater::runCallback(DispatchSlotKey::resource_change_cash);
            break;
        case T::material:
            rewardPopup();
            Updater::runCallback(DispatchSlotKey::resource_change_material);
            break;
        case T::guardian:
            rewardPopup();
            if (isNew) PluginControl::tracking("guardian_acquire");
            break;
        case T::four_star_recruit:
        case T::four_five_star_recruit:
        case T::five_star_recruit:
            // The ticket screen needs the guardian's type, so without prev no result is shown.
            if (!prev) break;
            UIManager::load(
                UI::Type::recruit_ticket,
                GuardianTicketUI::makeParam(prev->guardian_type,
                                            GuardianTicketUI::ticketTypeOf(reward.reward_type), isNew));
            if (isNew) PluginControl::tracking("guardian_acquire");
            break;
        case T::dmon_egg:
            UIManager::load(UI::Type::dmon_hatch_result);
            break;
        default:
            rewardPopup();
            break;
    }
}

// The reply can arrive after the row was destroyed or given another slot, so the request keeps its
// own slot number and a weak reference to the row's object.
void DispatchSlot::onClickLockRefreshBtn() {
    SoundControl::playEffectBtn(1);
    const int slot = dispatch->slot;
    auto weak = std::weak_ptr<platform::GameObject>(gameObject()->shared_from_this());
    DispatchLogic::dispatchRefreshLock(slot, [this, weak, slot] {
        // expired() is tested first because reading dispatch needs a living row. If the request
        // was for slot 3 and the row now shows slot 5, the reply is ignored.
        if (weak.expired() || !dispatch || dispatch->slot != slot) return;
        afterLockRefresh();
    });
}

void DispatchSlot::afterLockRefresh() {
    // Takes the record from the data set again so the toast and the mark show the state after the
    // reply; if none is found, the current record stays.
    if (auto d = DispatchDataSet::getDispatch(dispatch->slot)) dispatch = d;
    UIManager::playToast(Locale::get(dispatch->lock_refresh ? "DISPATCH_LOCKED" : "DISPATCH_UNLOCKED"));
    buildLockRefresh();
}

// Stops the timer as well as the buttons, since its callbacks hold this row's pointer.
void DispatchSlot::onDestroy() {
    stopTimer();
    readyBtn_.release();
    infoBtn_.release();
    rewardBtn_.release();
    lockRefreshBtn_.release();
}

}  // namespace game
