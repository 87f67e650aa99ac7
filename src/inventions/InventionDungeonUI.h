// The invention dungeon's floor list: one row per floor, the ticket count with its refill countdown, the
// tip and the way back to the research island.
//
// layout "Common/UI-Floorlist" (the parts of FloorUI); rows from the slot template "floor_slot".
#pragma once

#include <memory>

#include "core/foundation/ObjectPool.h"
#include "dungeons/FloorUI.h"
#include "inventions/InventionDungeonSlot.h"

namespace game {

class InventionDungeonUI : public FloorUI, public ILoopScroll {
  public:
    static constexpr int kFloorPoolSize = 10;

    bool onInit = false;
    int currentFloor = 0;  // the record's highest cleared floor at the last build
    std::unique_ptr<ObjectPool<InventionDungeonSlot>> slotPool;
    bool isLastScroll = false;

    void init() override;
    // Parameters are ignored.
    void build(const UIParam& param) override;
    void afterActivate() override;
    void linkCallback() override;
    void unlinkCallback() override;
    // Back to the research island; handled.
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;

    ISlotUI* GetSlot() override;
    void ReturnSlot(ISlotUI* slot) override;

    // The world-map resource bar and the research island.
    void close();
    // The count of tickets and the countdown to the full refill.
    void buildTicket();
    void setTicketRemainTime();
    // The refill time was reached: the tickets are full without a request.
    void completeTicketRemainTime();
    void onClickCloseBtn();
    void onClickTipBtn();

  private:
    void initLocale();
    void buildSlot();

    int closeListener_ = -1, tipListener_ = -1;
};

}  // namespace game
