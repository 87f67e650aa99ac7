// One floor row of the tower screen: the floor number, its look (current, reached, never reached or passed)
// and the floor's reward; the ground row at the bottom of the list.
//
// layout "pyramid_slot" (Pyramid/PyramidSlot), elements (each logged when missing):
// Background/Background1..3, Background/dim, Background/Background4 (the ground), Icon_lock, Icon_lock2,
// Torch_left, Torch_Right (objects), RewardSlot (reward slot), Text_floor (text).
#pragma once

#include <memory>

#include "arena/TowerDataSet.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class Text;
}  // namespace platform::ui

namespace game {

class RewardSlot;

class PyramidSlot : public UI, public ISlotUI {
  public:
    enum class Look { none, ground, current, never_reached, reached, passed };

    platform::GameObject* background[3] = {nullptr, nullptr, nullptr};
    platform::GameObject* dimObj = nullptr;
    platform::GameObject* groundObj = nullptr;
    platform::GameObject* lockObj = nullptr;
    platform::GameObject* lock2Obj = nullptr;
    platform::GameObject* torchLeft = nullptr;
    platform::GameObject* torchRight = nullptr;
    RewardSlot* rewardSlot = nullptr;
    platform::ui::Text* floorText = nullptr;
    bool onInit = false;
    std::shared_ptr<const TowerModel> towerModel;
    int idx = -1;
    Look look = Look::none;

    // "tower_model" (none for the ground) and "idx" (the stage, -1 for the ground).
    static UIParam makeParam(std::shared_ptr<const TowerModel> model, int idx);

    void init();
    void build(const UIParam& param) override;
    void reloadLocale() override;
    platform::ui::RectTransform* rectTransform() const override;

  private:
    void buildOpen(int stage);
    void buildPassed(int stage);
    mutable platform::ui::RectTransform* rect_ = nullptr;
};

}  // namespace game
