// The floor list of one limited dungeon entry: points and tickets on top, the entry's banner and one row
// per floor.
//
// layout "LimitedDungeon/UI-LimitedDungeon_Floorlist" (all required): Floorlist/Top/Dungeon_Level/Upper/
// icon_eventpoint (image), Floorlist/Top/Dungeon_Level/Upper/Text, Floorlist/Top/Dungeon_Level/Text_below,
// Floorlist/Top/Dungeon_Ticket/Text_upper, Floorlist/Top/Dungeon_Ticket/Text_below (texts),
// Floorlist/Top/Btn_Tip, Floorlist/Top/Btn_Back (buttons), Floorlist/FrameScroll/LoopScroll (recycling
// list), Banner/text/eventTitle, Banner/text/detail_1, Banner/text/detail_2 (texts),
// Banner/guardian/guardian3 (figure); rows from the slot template "limited_dungeon_floor_slot".
#pragma once

#include <memory>

#include "core/foundation/ObjectPool.h"
#include "dungeons/LimitedDungeonDataSet.h"
#include "dungeons/LimitedDungeonFloorSlot.h"
#include "platform/Skeleton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace game {

class LimitedDungeonFloorUI : public UI, public ILoopScroll {
  public:
    static constexpr int kLimitedFloorPoolSize = 10;
    static constexpr float kBannerOffset = 240.0f;

    platform::ui::Image* pointIconImage = nullptr;
    platform::ui::Text* havePointTitleText = nullptr;
    platform::ui::Text* havePointValueText = nullptr;
    platform::ui::Text* currentTicketText = nullptr;
    platform::ui::Text* ticketTimeText = nullptr;
    platform::ui::Button* tipBtn = nullptr;
    platform::ui::Button* backBtn = nullptr;
    RecycleScrollList* scroll = nullptr;
    platform::ui::Text* bannerText = nullptr;
    platform::SkeletonAnimation* bannerGuardianSD = nullptr;
    platform::ui::Text* bannerDescText = nullptr;
    platform::ui::Text* bannerDescText2 = nullptr;
    bool onInit = false;
    LimitedDungeonDataSet::InfoPtr limitedDungeonInfo;
    std::unique_ptr<ObjectPool<LimitedDungeonFloorSlot>> slotPool;
    bool isLastScroll = false;

    // "limited_dungeon_info".
    static UIParam makeParam(LimitedDungeonDataSet::InfoPtr info);

    void build(const UIParam& param) override;
    void afterActivate() override;
    void linkCallback() override;
    void unlinkCallback() override;
    // To the limited dungeon screen; handled.
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;

    ISlotUI* GetSlot() override;
    void ReturnSlot(ISlotUI* slot) override;

    void buildPoints();
    // Tickets held of the cap; the time to the refill below the cap, else the maximum mark.
    void buildTicket();
    void onClickTipBtn();
    void onClickBackBtn();

  private:
    void init();
    void initLocale();
    void buildBanner();
    void buildScroll();

    PopupButton tip_, back_;
};

}  // namespace game
