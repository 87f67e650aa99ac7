// The toast area: three toast slots used in turn, each new toast shown at the base and the older ones
// rising above it, and, in the UI scene, the urgent-notice ticker.
#pragma once

#include <array>
#include <string>
#include <type_traits>
#include <vector>

#include "core/net/UrgentMessage.h"
#include "platform/Engine.h"
#include "platform/Routine.h"
#include "shell/ui/ToastTestSlot.h"

namespace game {

class ToastManager : public platform::Component {
public:
    static constexpr int SLOT_COUNT = 3;
    static constexpr float SCROLL_SPEED = 6.0f;  // rise per frame
    static constexpr float SNAP_DISTANCE = 10.0f;
    static constexpr float TOAST_GAP = 5.0f;
    static constexpr double REWARD_TOAST_INTERVAL = 0.15;  // seconds of frame time
    // The slot templates of the toast slots and the ticker.
    static constexpr const char* kSlotTemplate = "toast_message_other";
    static constexpr const char* kUrgentTemplate = "urgent_message";

    std::array<ToastTestSlot*, SLOT_COUNT> toast{};
    UrgentMessage* urgent = nullptr;
    // The title's three slot objects, placed by the title scene before initTitle.
    std::array<platform::GameObject*, SLOT_COUNT> toastSlotTitle{};
    bool isInit = false;
    int curToastIdx = 0;

    // The UI scene's area: makes the three slots and the hidden ticker under this object; then the
    // slots move each frame.
    void init();
    // The title's area, from toastSlotTitle; its slots never move.
    void initTitle();
    void initLocale();

    // Shows one toast at the base; one frame later the other two slots' targets rise by its height + 5.
    void playToast(const std::string& text);
    // One toast per reward, REWARD_TOAST_INTERVAL apart, the first after one interval: the text of
    // "OBTAINED_BY_POST" with the reward's display text (reward.getMsg(isBeforePick)). The list holds
    // rewards or pointers to them.
    template <class RewardList>
    void playMultiRewardToast(const RewardList& rewardList, bool isBeforePick) {
        std::vector<std::string> msgs;
        for (const auto& reward : rewardList) msgs.push_back(rewardOf(reward).getMsg(isBeforePick));
        playRewardMessages(std::move(msgs));
    }
    // The same for display texts made already.
    void playRewardMessages(std::vector<std::string> rewardMsgs);
    // Shows and starts the ticker with msg, or hides and stops it; UI scene only.
    void setUrgentToast(bool flag, const std::string& msg);

    // Moves every slot toward its target (UI scene only).
    void update(double dt) override;

private:
    template <class R>
    static const auto& rewardOf(const R& r) {
        if constexpr (std::is_pointer_v<R> || requires { r.get(); })
            return *r;
        else
            return r;
    }
    platform::Routine raiseAfterFrame(ToastTestSlot* slot, ToastTestSlot* shown);
    platform::Routine rewardSequence(std::vector<std::string> rewardMsgs);
};

}  // namespace game
