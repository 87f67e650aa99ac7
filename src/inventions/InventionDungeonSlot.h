// One floor of the invention dungeon's list: its title and boss, enter or re-enter, and the sweep by a
// ticket or a diamond entry with its result.
#pragma once

#include <memory>

#include "dungeons/FloorSlot.h"
#include "inventions/InventionDungeonDataSet.h"

namespace game {

class InventionDungeonSlot : public FloorSlot {
  public:
    bool onInit = false;
    std::shared_ptr<const InventionDungeonModel> idm;
    int currentFloor = 0;

    // "invention_dungeon" (the floor row) and "current_floor".
    static UIParam makeParam(std::shared_ptr<const InventionDungeonModel> idm, int currentFloor);

    void init() override;
    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override;

    void onClickEnterBtn();
    void onClickClearBtn();
    // After the sweep question: a ticket, else a diamond entry's question, else the alert.
    void afterCheckClearPopup();
    // The diamond entry's cost question; refused (logged) without a price.
    void loadClearCrystalPopup();
    void onConfirmClearCrystalPopup();
    void afterClear();

    // True (with the toast) when the invention inventory is full.
    static bool refuseFullInventory();

  private:
    void buildTitle();
    int enterListener_ = -1, clearListener_ = -1, enterClearListener_ = -1;
};

}  // namespace game
