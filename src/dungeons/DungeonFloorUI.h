// The floor list of one daily dungeon: one row per stage, the dungeon level and the tickets on top.
//
// layout "Common/UI-Floorlist" (the parts of FloorUI); rows from the slot template "floor_slot".
#pragma once

#include <memory>

#include "core/foundation/ObjectPool.h"
#include "dungeons/DungeonDataSet.h"
#include "dungeons/DungeonFloorSlot.h"
#include "dungeons/FloorUI.h"

namespace game {

class DungeonFloorUI : public FloorUI, public ILoopScroll {
  public:
    static constexpr int kFloorPoolSize = 10;

    bool onInit = false;
    int currentFloor = 0;
    std::unique_ptr<ObjectPool<DungeonFloorSlot>> floorSlotPool;
    std::shared_ptr<const DungeonSettingModel> dungeonSetting;
    bool isLastScroll = false;

    // "dungeon_setting".
    static UIParam makeParam(std::shared_ptr<const DungeonSettingModel> dungeonSetting);

    void init() override;
    void build(const UIParam& param) override;
    void afterActivate() override;
    void linkCallback() override;
    void unlinkCallback() override;
    // Back to the dungeon main screen; handled.
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;

    ISlotUI* GetSlot() override;
    void ReturnSlot(ISlotUI* slot) override;

    // The ticket texts: count of cap, and the time to the next ticket below the cap.
    void buildTicket();
    void buildPlayerLv();
    void onClickCloseBtn();
    void onClickTipBtn();
    void mailRecieveReloadTicket(const ObjectArray* param);

    // The reward multiplier of the rows: 1 for the advanced dungeon, else the player's dungeon bonus.
    static BigDouble increaseReward(const DungeonSettingModel& setting);

  private:
    void initLocale();
    void buildResourceBar();
    void buildSlot();

    int closeListener_ = -1, tipListener_ = -1;
};

}  // namespace game
