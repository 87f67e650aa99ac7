// A miner row of the headquarters screen: figure, name, level and gold per five seconds, and one button
// group by the miner's state: hire, level up (with the sliding multi-level button), transcend, or MAX.
// Hiring and levelling are applied on the device; transcending goes through the transcend popup.
//
// layout elements (all required unless noted): OnOff (node) with text, text_name, text_goldamount,
// text_Level (texts); OnOff/MinerPortrait/MinerMask/Miner (node, figure added); OnOff/MinerPortrait/
// MinerFrameTranscend, MinerFrameTranscend2 (nodes); OnOff/Btn_sub (animator) with button (button), its
// price/Text and Text (texts); OnOff/Btn/MinerHire and OnOff/Btn/MinerLevelUP (nodes) each with on and
// disable (buttons) holding Text and price/Text; OnOff/Btn/MinerLevelMAX (node) with Text;
// OnOff/Btn/MinerAwakening (node) with on (button, Text), disable and on_price (buttons, Text, price/Text,
// price_honor/Text); OnOff/VFX (animator); OnOff/Btn/Tutorial (node, optional) with frame (button)
#pragma once

#include <memory>
#include <string>

#include "core/foundation/BigDouble.h"
#include "platform/Effects.h"
#include "platform/Skeleton.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace game {

class MineWorker;

class MineSlot : public UI, public ISlotUI {
  public:
    static constexpr int MAX_LEVEL = 1'000'000'000;
    // The colour of a price the player cannot pay ("F35967").
    static constexpr platform::ui::Color RED_COST{0xF3 / 255.0f, 0x59 / 255.0f, 0x67 / 255.0f, 1};

    // {"miner": the worker type ("" for the level-up-all row), "idx": the row's place in the list}.
    static UIParam makeParam(const std::string& workerType, int idx);

    platform::ui::RectTransform* rectTransform() const override;
    void build(const UIParam& param) override;
    // The part that follows the miner's level, tiers and the gold; callers hide the buttons first.
    virtual void buildChangeable();
    // Which button of the shown group is enabled (every gold change, and other rows after a level-up).
    virtual void refreshLevelupEnable();
    void reloadLocale() override;
    void onDestroy() override;

    void clear();
    void clearBtn();
    void clearFrame();
    void buildConst();
    void buildSlot();
    // The multi-level slide animation back to its entry state.
    void Rebind();
    void multiBtnHide();

    void onClickHire();
    void onClickLevelup();
    void onClickLevelupMult();
    void onClickTranscend();
    void onClickTranscendDisabled();
    void msgNotEnoughGold();
    void onClickTutorialBtn();
    // amount levels (clamped at the cap), hiring the lower miners too when isUnlock.
    void procLevelup(int amount, bool isUnlock);
    // The server accepted the transcendence of this row's miner.
    void procTranscend();
    // This row's miner was transcended: rebuild from the stored record.
    void refreshTranscend();
    // The previous miner was transcended: rebuild when it now opens this miner's next tier.
    void refreshTranscendEnable();
    // Another miner was hired (lower ones with it): rebuild the buttons.
    void refreshLevelupEnableUnlock();

    // 1 or 2 for the tier a miner at the cap is offered, 0 for MAX.
    static int offeredTier(const MineWorker& miner);
    // The honor-coin price of a tier.
    static int tierHonorCost(const MineWorker& miner, int tier);

    std::shared_ptr<MineWorker> minerInfo;
    int curIdx = 0;
    bool isMultiBtnAvailable = false;
    int multLevel = 0;
    platform::GameObject* tutorialObj = nullptr;

  protected:
    struct Pair {
        platform::GameObject* group = nullptr;
        PopupButton onBtn, offBtn;
        platform::ui::Text* onText = nullptr;
        platform::ui::Text* offText = nullptr;
        platform::ui::Text* onCost = nullptr;
        platform::ui::Text* offCost = nullptr;
        void showOne(bool enabled);
        void hideAll();
    };
    void init();
    void initLocale();
    int level() const;
    // The multi price and label for the step; false when the step is below 1.
    bool setMultiButton(int n);
    void playEffect(const std::string& state);
    // Shared with the continuations the row hands out: false once the row is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    bool onInit = false;
    platform::GameObject* onOffObj = nullptr;
    platform::ui::Text* workforceTitleText = nullptr;
    platform::ui::Text* nameText = nullptr;
    platform::ui::Text* goldText = nullptr;
    platform::ui::Text* levelText = nullptr;
    platform::SkeletonAnimation* minerSd = nullptr;
    platform::GameObject* transcendFrameObj = nullptr;
    platform::GameObject* transcendFrameObj2 = nullptr;
    platform::Animator* levelupMultiBtnSlideAnim = nullptr;
    PopupButton levelupMultiBtn;
    platform::ui::Text* levelupMultiCostText = nullptr;
    platform::ui::Text* levelupMultiText = nullptr;
    Pair hire_;
    Pair levelup_;
    platform::GameObject* maxLevelObj = nullptr;
    platform::ui::Text* maxLevelText = nullptr;
    platform::GameObject* transcendBtnObj = nullptr;
    PopupButton transcendBtn, transcendDisableBtn, transcendGoldBtn;
    platform::ui::Text* transcendBtnText = nullptr;
    platform::ui::Text* transcendDisableBtnText = nullptr;
    platform::ui::Text* transcendDisableCostText = nullptr;
    platform::ui::Text* _transcendDisableHonorCostText = nullptr;
    platform::ui::Text* transcendGoldBtnText = nullptr;
    platform::ui::Text* transcendGoldCostText = nullptr;
    platform::ui::Text* _transcendGoldHonorCostText = nullptr;
    platform::Animator* upgradeAnim = nullptr;
    PopupButton tutorialBtn;
};

}  // namespace game
