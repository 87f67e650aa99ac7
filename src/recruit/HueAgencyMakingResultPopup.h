// The result of a clothes draw or composition: one result, or the results of a multiple draw revealed
// one after another and then shown as a list of up to ten, with a skip to the list. Confirming closes it
// and opens the stamp card once when the draw reply carried a stamp.
//
// layout elements (required): PopUp (animator: triggers "GoIdle", "GoList", "TotalSkip", bool "New"),
// PopUp/One (node) with SD (figure), Title, Name (texts), Grade (image); PopUp/Multi (node) with Title
// (text) and Slot1 .. Slot10 (clothes slots); PopUp/btn_confirm (button with Text); PopUp/SkipPanel
// (node inset by the safe area) with btn_skip (button)
#pragma once

#include <array>

#include "recruit/ClothesInfo.h"
#include "recruit/GuardianClothesBaseSlot.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform {
class Animator;
class SkeletonAnimation;
}  // namespace platform

namespace game {

class HueAgencyMakingResultPopup : public UI {
  public:
    enum class RewardType { Gacha = 0, Assemble = 1 };
    static constexpr int kListPlaces = 10;

    // Key "reward_type".
    static UIParam makeParam(RewardType rewardType);
    // Opens the popup for the stored results; a draw that stored no clothes id opens nothing (logged).
    static void open(RewardType rewardType);

    void build(const UIParam& param) override;
    void onDestroy() override;

    void init();
    void initLocale();
    void buildOneResult(const ClothesInfo& clothesInfo);
    void buildGachaOne();
    void buildAssemble();
    void buildGachaMulti();
    void buildMultiResult();
    void onClickConfirmBtn();
    void onClickGachaMultiConfirmBtn();
    void onClickTotalSkipBtn();

    // The results the reveal and the list walk: the draw's list, at most ten (logged beyond).
    int resultCount() const;

    platform::Animator* _animator = nullptr;
    RewardType _rewardType = RewardType::Gacha;
    int _multiRewardIdx = 0;
    std::array<GuardianClothesBaseSlot*, kListPlaces> _multiResultSlotArr{};

  private:
    void bindConfirm(void (HueAgencyMakingResultPopup::*handler)());
    void showLayout(bool one);

    platform::ui::Button* _confirmBtn = nullptr;
    platform::ui::Text* _confirmBtnText = nullptr;
    platform::ui::Button* _totalSkipBtn = nullptr;
    platform::GameObject* _oneObj = nullptr;
    platform::GameObject* _multiObj = nullptr;
    platform::SkeletonAnimation* _oneResultSD = nullptr;
    platform::ui::Text *_oneResultTitleText = nullptr, *_oneResultNameText = nullptr;
    platform::ui::Image* _oneResultGradeImage = nullptr;
    platform::ui::Text* _multiResultTitleText = nullptr;
    PopupButton _skipBtn;
    bool _isInit = false;
};

}  // namespace game
