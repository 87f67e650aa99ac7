// One row of the dmon dungeon tower: three floors (left, middle, right) over a first or a repeat background.
//
// layout elements (required): Left, Middle, Right (floor contents, see DmonDungeonSlotContent), BG_First,
// BG_Repeat
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "dmons/DmonDataSet.h"
#include "shell/ui/UI.h"

namespace game {

class DmonDungeonSlotContent;

class DmonDungeonSlot : public UI {
  public:
    using DdmArr = std::array<std::shared_ptr<const DmonDungeonModel>, 3>;
    using ClickCb = std::function<void(int stage)>;

    // {"dmon_dungeon_model_arr" (none where the row has no floor), "current_stage", "slot_content_cb"}.
    static UIParam makeParam(DdmArr ddmArr, int currentStage, ClickCb slotContentCb);

    DdmArr ddmArr{};
    int currentStage = 0;
    ClickCb slotContentCb;
    bool onInit = false;
    std::array<DmonDungeonSlotContent*, 3> contents{};

    void init();
    void build(const UIParam& param) override;
    void buildSlotContent();
    // The first background on, the repeat background off: the lowest row of the tower.
    void buildFirstBG();
    // True shows the contents that hold a floor, false hides all three.
    void setSlotContentActive(bool isActive);

  private:
    platform::GameObject* firstBG_ = nullptr;
    platform::GameObject* repeatBG_ = nullptr;
};

}  // namespace game
