// One row of a floor list (one floor): the parts the daily dungeon and the invention dungeon rows share.
//
// layout elements, under the row's root (found by init; each logged when missing):
// FloorList/Frame_Guardian/Image (the boss figure), FloorList/Frame_Immune with Icon/Icon_ap, Icon/Icon_ad,
// Text_per, Text_immune, FloorList/Btn_Enter, Btn_Clear, Btn_Enter_Clear (buttons, each with a Text),
// FloorList/Btn_Lock, FloorList/DungeonInfo with Text_Title, Text_Rewards, Rewards/Icon (image),
// Rewards/Text, FloorList/InventionInfo with Text_Title.
#pragma once

#include <array>
#include <string>

#include "platform/Skeleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace game {

class FloorSlot : public UI, public ISlotUI {
  public:
    platform::SkeletonAnimation* enemySD = nullptr;
    platform::GameObject* immuneObj = nullptr;
    std::array<platform::GameObject*, 2> immuneIconArr{};  // 0 ability power, 1 attack damage
    platform::ui::Text* immuneValueText = nullptr;
    platform::ui::Text* immuneText = nullptr;
    platform::ui::Button* enterBtn = nullptr;
    platform::ui::Button* clearBtn = nullptr;
    platform::ui::Button* enterClearBtn = nullptr;
    platform::GameObject* lockObj = nullptr;
    platform::GameObject* dungeonObj = nullptr;
    platform::ui::Text* dungeonTitleText = nullptr;
    platform::ui::Image* rewardImage = nullptr;
    platform::ui::Text* rewardText = nullptr;
    platform::GameObject* inventionObj = nullptr;
    platform::ui::Text* inventionTitleText = nullptr;
    platform::ui::Text* rewardWordText = nullptr;
    platform::ui::Text* enterBtnText = nullptr;
    platform::ui::Text* clearBtnText = nullptr;
    platform::ui::Text* enterClearBtnText = nullptr;

    // The row's rectangle, looked up on the first read and kept.
    platform::ui::RectTransform* rectTransform() const override;
    void build(const UIParam& param) override { (void)param; }
    // Finds the parts; adds no listener and sets no text.
    virtual void init();
    virtual void initLocale();
    // Hides the immune frame and both information blocks.
    void clear();

    // What a row offers for floor f with the player's progress p (the highest cleared floor).
    enum class FloorState { next, locked, cleared };
    static FloorState floorStateOf(int f, int p);
    // Shows the buttons of floor f with the player's progress p.
    void setFloorState(int f, int p);
    // The first boss entry of the monster pool, drawn into enemySD; a pool without one leaves the figure.
    void drawBoss(const std::string& monsterPoolId);
    // The same into any figure; false (logged) when the pool is missing.
    static bool drawPoolBoss(platform::SkeletonAnimation* sd, const std::string& monsterPoolId);

  private:
    mutable platform::ui::RectTransform* thisRect = nullptr;
};

}  // namespace game
