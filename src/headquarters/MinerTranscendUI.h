// The miner transcendence popup: the miner's name and both prices of its next tier; confirming checks
// the honor coins, then the gold, and sends the request; once accepted the opener's continuation runs
// and the popup closes.
//
// layout elements (all required): PopUp/frame/title/Text, PopUp/frame_inner/title_frame/Text,
// PopUp/Text_sub, PopUp/Text, PopUp/frame_inner/amount/Slot1/Text, PopUp/frame_inner/amount/Slot2/Text
// (texts); PopUp/btn/btn_no, PopUp/btn/btn_yes (buttons) with their Text (texts)
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class MineWorker;

class MinerTranscendUI : public UI {
  public:
    using Callback = std::function<void()>;

    std::shared_ptr<MineWorker> minerInfo;
    Callback transcendCb;
    bool onInit = false;

    // "miner": the miner to transcend; "transcend_cb": run once the server accepted.
    static UIParam makeParam(std::shared_ptr<MineWorker> miner, Callback cb);

    void build(const UIParam& param) override;
    void reloadLocale() override { initLocale(); }
    void onDestroy() override;

    void init();
    void initLocale();
    // Honor coins, then gold; sends once until the reply (further presses are ignored meanwhile).
    void onClickTranscend();
    void onAfterTransend();
    void onClickExit();
    void exitUI();

    // Honor coin price of the miner's next tier (0 at tier 2).
    static int honorCost(const MineWorker& miner);
    // A request sent and not answered yet.
    bool isSending() const { return sending_; }

  private:
    platform::ui::Text* titleText = nullptr;
    platform::ui::Text* resourceTitleText = nullptr;
    platform::ui::Text* descText = nullptr;
    platform::ui::Text* transcendText = nullptr;
    platform::ui::Text* goldText = nullptr;
    platform::ui::Text* honorCoinText = nullptr;
    platform::ui::Text* noBtnText = nullptr;
    platform::ui::Text* transcendBtnText = nullptr;
    PopupButton noBtn;
    PopupButton transcendBtn;
    bool sending_ = false;
    // Shared with the request's continuation: false once this popup is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
