// The floor list screen's parts that the daily dungeon and the invention dungeon lists share, and the
// rule by which both open their lists.
//
// layout elements, under the screen's root (found by init; each logged when missing):
// Floorlist/Top/Btn_Back, Floorlist/Top/Btn_Tip (buttons), Floorlist/Top/Dungeon_Level,
// Floorlist/Top/Dungeon_Ticket, Floorlist/Top/Basement_Ticket (blocks, each with Text_upper and
// Text_below), Floorlist/FrameScroll/LoopScroll (recycling list).
#pragma once

#include <memory>

#include "core/time/RemainTimer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace game {

class FloorUI : public UI {
  public:
    static constexpr float kFloorRowHeight = 146.0f;

    platform::ui::Button* closeBtn = nullptr;
    platform::GameObject* dungeonLvObj = nullptr;
    platform::ui::Text* playerLvText = nullptr;
    platform::ui::Text* playerExpText = nullptr;
    platform::GameObject* dungeonTicketObj = nullptr;
    platform::ui::Text* dungeonTicketCountText = nullptr;
    platform::ui::Text* dungeonTicketTimeText = nullptr;
    platform::GameObject* inventionTicketObj = nullptr;
    platform::ui::Text* inventionTicketCountText = nullptr;
    platform::ui::Text* inventionTicketTimeText = nullptr;
    platform::ui::Button* tipBtn = nullptr;
    RecycleScrollList* scrollRect = nullptr;
    std::unique_ptr<RemainTimer> ticketRemainTimer;

    // Finds the parts and creates the ticket countdown (no callbacks, not started).
    virtual void init();
    // Hides the level and both ticket blocks.
    void clear();

    // The opening rule: the first index for n floors with progress p in a list that holds `rows` rows;
    // lastScroll is set when the list opens at its end. Never below 0.
    static int openIndex(int n, int p, int rows, bool& lastScroll);
    // Rows of 146 units that the below layer holds.
    static int rowsInView();
    // Builds the list by the opening rule; returns whether it opened at its end.
    bool buildList(ILoopScroll* owner, ParamList params, int p);
};

}  // namespace game
