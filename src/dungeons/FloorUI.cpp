// The shared parts of a floor list screen and its opening rule.
#include "dungeons/FloorUI.h"

#include <cmath>

#include "core/foundation/Log.h"
#include "platform/ui/Find.h"
#include "shell/ui/UIManager.h"

namespace game {

// Finds the parts of a floor list screen, hides its top blocks and opens the list near the
// player's progress. init must come before buildList, which needs the scroll list stored there.
// buildList counts the rows that fit, lets openIndex choose the first index and passes both params
// and index on to the list.
void FloorUI::init() {
    using namespace platform::ui;
    auto* root = gameObject();
    closeBtn = requireElement<Button>(root, "Floorlist/Top/Btn_Back");
    dungeonLvObj = requireObject(root, "Floorlist/Top/Dungeon_Level");
    playerLvText = requireElement<Text>(root, "Floorlist/Top/Dungeon_Level/Text_upper");
    playerExpText = requireElement<Text>(root, "Floorlist/Top/Dungeon_Level/Text_below");
    dungeonTicketObj = requireObject(root, "Floorlist/Top/Dungeon_Ticket");
    dungeonTicketCountText = requireElement<Text>(root, "Floorlist/Top/Dungeon_Ticket/Text_upper");
    dungeonTicketTimeText = requireElement<Text>(root, "Floorlist/Top/Dungeon_Ticket/Text_below");
    inventionTicketObj = requireObject(root, "Floorlist/Top/Basement_Ticket");
    inventionTicketCountText = requireElement<Text>(root, "Floorlist/Top/Basement_Ticket/Text_upper");
    inventionTicketTimeText = requireElement<Text>(root, "Floorlist/Top/Basement_Ticket/Text_below");
    tipBtn = requireElement<Button>(root, "Floorlist/Top/Btn_Tip");
    if (auto node = root->find("Floorlist/FrameScroll/LoopScroll"))
        scrollRect = RecycleScrollList::attachTo(node.get());
    else
        Log::w("[FloorUI]", "Floorlist/FrameScroll/LoopScroll missing");
    ticketRemainTimer = std::make_unique<RemainTimer>();
}

void FloorUI::clear() {
    for (auto* o : {dungeonLvObj, dungeonTicketObj, inventionTicketObj})
        if (o) o->setActive(false);
}

int FloorUI::openIndex(int n, int p, int rows, bool& lastScroll) {
    lastScroll = false;
    // With n = 50 and rows = 5, last is 46: progress 10 opens at index 9, while progress 48 would
    // give 47 and is held at 46 with lastScroll set. With n = 3, last is -1, so the result is 0
    // and lastScroll is still set.
    const int last = n + 1 - rows;
    int first = p >= 1 ? p - 1 : 0;
    if (first > last) {
        first = last;
        lastScroll = true;
    }
    // Fewer floors than rows in view: the list starts at its first floor.
    return first < 0 ? 0 : first;
}

int FloorUI::rowsInView() {
    // A row only partly in view is not counted: a height of 800 gives 5.
    return static_cast<int>(std::floor(UIManager::getBelowHeight() / kFloorRowHeight));
}

bool FloorUI::buildList(ILoopScroll* owner, ParamList params, int p) {
    bool lastScroll = false;
    // The size must be read before params is moved into the list below. The result is worked out
    // even when there is no list to build.
    const int first = openIndex(static_cast<int>(params.size()), p, rowsInView(), lastScroll);
    if (!scrollRect) return lastScroll;
    scrollRect->build(RecycleScrollList::makeParam(owner, std::move(params), p, false, first, 5000, false));
    return lastScroll;
}

}  // namespace game
