// One row of the expedition board: the quest's name, stars and reward, and by the slot's state the
// duration with the ready button, the countdown with the party button, or the completion with collect.
//
// layout elements (required): Grade/1/on .. Grade/8/on (nodes), text (text), Time (node) with gauge
// (filled image) and text (text), Reward/Item (node) with ItemImage (image), text (text) and Icon_piece
// (node), Time_text (text), Btn_ready, Btn_info, Btn_reward (buttons) each with Text (text),
// Tran_lock_off (button) with Tran_lock_on (node)
#pragma once

#include <array>
#include <memory>

#include "core/time/RemainTimer.h"
#include "dungeons/DispatchDataSet.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace game {

class DispatchSlot : public UI, public ISlotUI {
  public:
    std::shared_ptr<Dispatch> dispatch;
    std::shared_ptr<DispatchModel> dm;
    RemainTimer processingTimer;

    // {"dispatch": the slot record}.
    static UIParam makeParam(const std::shared_ptr<Dispatch>& dispatch);

    platform::ui::RectTransform* rectTransform() const override;
    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override;
    void stopTimer() { processingTimer.tickOff(); }

    void clear();
    void buildDispatch();
    void buildLockRefresh();
    void buildReward();
    void buildAvailable();
    void buildProcessing();
    void buildDone();
    void timerComplete();

    void onClickReadyBtn();
    void onClickInfoBtn();
    void onClickRewardBtn();
    void onClickLockRefreshBtn();
    void afterEnd();
    void afterLockRefresh();

    // A reward's picture, amount and piece mark, shared with the preparation popup: a piece pictures the
    // reward of its row, the amount is the reward's own count (empty at 0).
    static void showReward(const Reward& reward, platform::ui::Image* image, platform::ui::Text* count,
                           platform::GameObject* pieceMark);
    // Two-digit hours, minutes and seconds of a duration, whole days dropped.
    static std::string hourMinSec(int64_t seconds);
    // The result of a collection by the reward's kind, after dispatch_changed.
    static void showCollectResult();
    // The popup of a granted reward by its kind (the reward popup, a ticket's guardian or the hatch) with its
    // resource key; before: the guardian as it was before the grant, for a ticket's or a guardian's reward.
    static void showGrantResult(const Reward& reward, const DispatchDataSet::GuardianPtr& before);

  private:
    void init();
    bool onInit_ = false;
    std::array<platform::GameObject*, 8> gradeArr_{};
    platform::ui::Text *titleText_ = nullptr, *timeGaugeText_ = nullptr, *itemCountText_ = nullptr,
                       *playTimeText_ = nullptr, *readyBtnText_ = nullptr, *infoBtnText_ = nullptr,
                       *rewardBtnText_ = nullptr;
    platform::GameObject *timeGaugeObj_ = nullptr, *itemRewardObj_ = nullptr, *pieceObj_ = nullptr,
                         *lockRefreshObj_ = nullptr;
    platform::ui::Image *timeGaugeImage_ = nullptr, *itemImage_ = nullptr;
    PopupButton readyBtn_, infoBtn_, rewardBtn_, lockRefreshBtn_;
};

}  // namespace game
