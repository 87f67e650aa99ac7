// The popup that announces one reward the player just received, titled by where it came from, with a
// callback run after the player confirms.
//
// layout elements (all required): PopUP/Text_title, PopUP/Text_tip, PopUP/Text_Reward (texts);
// PopUP/RewardSlot (the reward slot, see player/RewardSlot.h) with Portrait/PieceImage (image);
// PopUP/Btn_yellow (button) with its label Text (text); dim (button)
#pragma once

#include <functional>
#include <optional>

#include "core/foundation/Provided.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/Reward.h"
#include "player/RewardSlot.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class GetRewardPopup : public UI {
public:
    enum class GetRewardType {
        pyramid = 0,
        mail = 1,
        daily = 2,
        tutorial = 3,
        dispatch = 4,
        disassemble = 5,
        soulstationShard = 6,
    };

    platform::ui::Text* titleText = nullptr;
    platform::ui::Text* tipText = nullptr;
    platform::ui::Text* rewardText = nullptr;
    platform::ui::Text* confirmBtnText = nullptr;
    RewardSlot* rewardSlot = nullptr;
    platform::ui::Button* confirmBtn = nullptr;
    platform::ui::Button* dimBtn = nullptr;
    platform::GameObject* pieceObj = nullptr;
    bool onInit = false;
    std::optional<Reward> reward;
    GetRewardType popupType = GetRewardType::daily;
    std::function<void()> callback;

    // What assembling a dispatch piece grants, by the piece's id; none for an unknown piece. The
    // dungeons give it.
    static inline constinit Provided<std::optional<Reward>(int pieceId)> pieceReward{
        "GetRewardPopup.pieceReward"};
    // Whether the day's attendance is open: the hub gives it, and the two below.
    static inline constinit Provided<bool()> attendanceOpen{"GetRewardPopup.attendanceOpen"};
    // Asks for the attendance page, then opens the attendance popup on the reply.
    static inline constinit Provided<void()> askAttendance{"GetRewardPopup.askAttendance"};
    // Opens the attendance popup as a new opening.
    static inline constinit Provided<void()> openAttendance{"GetRewardPopup.openAttendance"};

    // Keys "type", "reward" and "callback" (may be empty).
    static UIParam makeParam(GetRewardType type, const Reward& reward, std::function<void()> callback);

    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override;

    // The confirm button and the dimmed background: closes, then runs the callback once, or for a
    // tutorial reward while the day's attendance is open asks for the attendance page instead.
    void onClickConfirmBtn();
    // Opens the attendance popup as a new opening.
    void afterAttendPage();
    // The guild attendance fill has nothing of its own to show.
    void buildGuildAttendance() {}

private:
    void init();
    void fill();
    // Clears the slot and gives it the reward.
    void resetSlot(const Reward& r);
    // The common fill: the slot in the mail or the daily-bonus look, the reward's text.
    void standardReward(const Reward& r, bool asMail);
    void fillDispatch(const Reward& r);
    // The shard text of the soul station, or the reward's own text for other kinds.
    void shardText(const Reward& r);

    PopupButton confirm_, dim_;
};

}  // namespace game
