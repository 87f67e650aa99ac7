// The arena information popup's battle-count reward tab: one row per reward of the season's battle counts,
// each not reached yet, ready to receive, or received.
//
// tab elements (each logged when missing): ScrollFrame (recycling list with Viewport/Content),
// Desc_Reward/Text_left, Desc_Reward/Text_middle, Desc_Reward/Text_right (texts).
// row layout "PvP/PvPInfoRewardSlot": Text_count, Reward_trip/Text (texts); Btn_before (object),
// Btn_ok (button), Btn_received (object), each with a label "text".
#pragma once

#include <memory>
#include <vector>

#include "arena/ArenaDataSet.h"
#include "core/foundation/ObjectPool.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class Text;
}

namespace game {

class PvPRewardSlot : public UI, public ISlotUI {
  public:
    enum class State { none, before, ok, received };

    std::shared_ptr<const ArenaBattleCountRewardModel> abcrm;

    // {"reward_model": row}.
    static UIParam makeParam(std::shared_ptr<const ArenaBattleCountRewardModel> row);
    platform::ui::RectTransform* rectTransform() const override;
    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override;

    // Shows the state object of the record's season battle count and received list.
    void buildState();
    void onClickGetBtn();
    // The toast of the received reward, its resource key, and the row's state again.
    void afterGetReward();
    // The state object shown.
    State state() const;

    platform::ui::Text* countText = nullptr;
    platform::ui::Text* rewardText = nullptr;
    platform::GameObject* beforeObj = nullptr;
    platform::GameObject* okObj = nullptr;
    platform::GameObject* receivedObj = nullptr;

  private:
    void init();
    void initLocale();
    void hideStates();
    bool onInit = false;
    platform::ui::Text* beforeLabel_ = nullptr;
    platform::ui::Text* okLabel_ = nullptr;
    platform::ui::Text* receivedLabel_ = nullptr;
    PopupButton getBtn_;
    mutable platform::ui::RectTransform* rect_ = nullptr;
};

class PvpInfoPopupReward : public UI, public ILoopScroll {
  public:
    static constexpr int kPoolSize = 10;

    // Binds the list, the headers and the pool; a second call does nothing.
    void init();
    // The parameters are not read: fills the list from the table and shows the tab.
    void build(const UIParam& param) override;
    void reloadLocale() override;
    ISlotUI* GetSlot() override;
    void ReturnSlot(ISlotUI* slot) override;
    // Hides the tab.
    void unLoad();
    std::vector<PvPRewardSlot*> shownRows() const;

    RecycleScrollList* scrollRect = nullptr;
    std::unique_ptr<ObjectPool<PvPRewardSlot>> slotPool;
    platform::ui::Text* leftText = nullptr;
    platform::ui::Text* middleText = nullptr;
    platform::ui::Text* rightText = nullptr;

  private:
    void initLocale();
    bool onInit = false;
};

}  // namespace game
