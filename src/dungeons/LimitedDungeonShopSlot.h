// One point-shop product on the event screen's limited dungeon shop page: icon, name, amount, required
// points and the claim button's state.
//
// layout elements (ui/LimitedDungeon/LimitedDungeonShopSlot; each logged when missing): Btn_reward (button),
// Btn_complete, Btn_locked, each with Text (text); Reward/Item/ItemImage (image), Reward/Item/text,
// text_name, text_requiredpoint (texts); Dim.
#pragma once

#include <memory>

#include "dungeons/LimitedDungeonDataSet.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class LimitedDungeonShopSlot : public UI {
  public:
    PopupButton recvBtn;
    platform::ui::Text* recvBtnText = nullptr;
    platform::GameObject* doneBtnObj = nullptr;
    platform::ui::Text* doneBtnText = nullptr;
    platform::GameObject* lockedBtnObj = nullptr;
    platform::ui::Text* lockBtnText = nullptr;
    platform::ui::Image* rewardIconImg = nullptr;
    platform::ui::RectTransform* rewardIconRect = nullptr;
    platform::ui::Text* rewardNameText = nullptr;
    platform::ui::Text* rewardCountText = nullptr;
    platform::ui::Text* pointText = nullptr;
    platform::GameObject* dimObj = nullptr;
    bool onInit = false;
    LimitedDungeonDataSet::ProductPtr productInfo;

    // On the first call only: finds the parts, hooks the claim button, sets fonts and texts.
    void init();
    void initLocale();
    // Removes the icon's picture and hides the claim button and both marks.
    void clear();
    void setInfo(LimitedDungeonDataSet::ProductPtr product) { productInfo = std::move(product); }
    void buildSlot();
    void buildBtn();
    void onClickRecv();
    // The claim's reply: the toast, then the event screen rebuilds its slots.
    static void onAfterRecv();
    void reloadLocale() override;
    void onDestroy() override;
};

}  // namespace game
