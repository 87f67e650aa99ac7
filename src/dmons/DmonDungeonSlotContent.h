// One floor of a dmon dungeon tower row: its dmon picture, stars, selection mark, lock and number.
//
// layout elements (required): Dmon (image), Stars/Off1 to Off3 (star-off markers), Select, Lock, Floor
// (text), Button (button covering the floor)
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "dmons/DmonDataSet.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class DmonIdle;

class DmonDungeonSlotContent : public UI {
  public:
    using ClickCb = std::function<void(int stage)>;

    // {"dmon_dungeon_model", "player_dmon_stage" (none for a locked floor), "current_stage", "click_cb"}.
    static UIParam makeParam(std::shared_ptr<const DmonDungeonModel> ddm,
                             std::shared_ptr<PlayerDmonStage> pds, int currentStage, ClickCb cb);

    std::shared_ptr<const DmonDungeonModel> ddm;
    std::shared_ptr<PlayerDmonStage> pds;
    int currentStage = 0;
    ClickCb clickCb;
    bool onInit = false;

    void init();
    void build(const UIParam& param) override;
    // Every star-off marker shown, the lock and the selection hidden.
    void clear();
    void buildInfo();
    // Runs the click callback with the floor's stage, on locked floors too.
    void onClickBtn();
    void onDestroy() override;

    DmonIdle* dmonIdle = nullptr;
    std::array<platform::GameObject*, 3> starOff{};
    platform::GameObject* selectObj = nullptr;
    platform::GameObject* lockObj = nullptr;
    platform::ui::Text* floorText = nullptr;

  private:
    PopupButton button_;
};

}  // namespace game
