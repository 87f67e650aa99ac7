// The recycling scroll list: a scroll view that keeps only its visible slots, taking them from and
// handing them back to its owner, and that can scroll itself back to a current floor.
#pragma once

#include <memory>
#include <vector>

#include "platform/Routine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "shell/ui/UI.h"

namespace game {

// A slot of a recycling list: usually a UI subclass, whose build(param) then serves both.
class ISlotUI {
public:
    virtual ~ISlotUI() = default;
    // The slot's layout rectangle (on the slot's root node).
    virtual platform::ui::RectTransform* rectTransform() const = 0;
    // Fills the slot from one item's parameter dictionary; the keys are the slot class's own.
    virtual void build(const UIParam& param) = 0;
};

// Implemented by the screen that owns a list: hands out slots and takes them back (from and to its pool).
class ILoopScroll {
public:
    virtual ~ILoopScroll() = default;
    // Null when no slot can be made; the list then stops growing.
    virtual ISlotUI* GetSlot() = 0;
    virtual void ReturnSlot(ISlotUI* slot) = 0;
};

// The parameter dictionaries of a list's items, first to last.
using ParamList = std::vector<UIParam>;

// Items run from the top (vertical, the default) or from the left (horizontal: vertical off); the
// content holds the slots of the visible items only, each placed at its item's place, one after the
// other with spacing between them. Every item is as long on the list's axis as the slots are. The
// content node must hold no layout group of its own. Time is the frame loop's unscaled time.
class RecycleScrollList : public platform::ui::ScrollRect {
public:
    static constexpr double WAIT_RESET_POS_TIME = 3.0;  // seconds from rest to the scroll back

    ILoopScroll* loopScroll = nullptr;
    ParamList paramList;
    int currentFloor = 0;
    bool useResetPos = false;
    MovementType baseMovementType = MovementType::Elastic;
    std::vector<ISlotUI*> slotList;  // the visible slots, first to last
    int resetScrollSpd = 0;
    bool isRefillFromLast = false;
    bool onScrolled = false;
    float spacing = 0;  // layout units between two items

    // Adds a list to a layout node whose viewport is its descendant "Viewport" (the node itself when
    // there is none) and whose content is its descendant "Content"; the node's list when it has one.
    // Null, with a warning, for no node, no "Content", or a node holding another scroll view.
    static RecycleScrollList* attachTo(platform::GameObject* node);

    // A build dictionary with the keys "loop_scroll", "param_list", "current_floor", "use_reset_pos",
    // "offset" (a negative offset is stored as 0), "reset_scroll_speed" and "is_refill_from_last".
    static std::shared_ptr<ParamDict> makeParam(ILoopScroll* loopScroll, ParamList paramList, int currentFloor,
                                                bool useResetPos, int offset, int resetScrollSpd,
                                                bool isRefillFromLast);
    // Sets the list up and fills it: from the last item, or from item "offset" on. Whole numbers and
    // "use_reset_pos" may also be given as text; a missing or unreadable key is logged and nothing changes.
    void build(const UIParam& param);
    // New items; the visible slots are rebuilt in place and the scroll position kept.
    void refresh(ParamList list);
    // Shows the window around item currentIdx: from the start near the first items, from the end near
    // the last ones.
    void refreshIndex(int currentIdx);
    void setResetScrollInfo(int curFloor, bool useReset);
    // On this list 0 is the first item and 1 the last (the scroll view's own y runs the other way: read
    // it through ScrollRect:: when needed).
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float v);
    const std::vector<ISlotUI*>& getISlotList() const { return slotList; }
    // Hands every visible slot back through ReturnSlot, last to first. While items remain, the next
    // frame fills the view again (clearCells empties the list for good).
    void clearSlotList();
    // Scrolls, from the next frame, speed layout units per second until item index is at the start of
    // the view (or the list's end is reached). A bad index or speed is only logged.
    void ScrollToCell(int index, float speed);

    // The list itself.
    int totalCount() const { return static_cast<int>(paramList.size()); }
    // The items of the visible slots: windowStart() up to, not including, windowEnd().
    int windowStart() const { return windowStart_; }
    int windowEnd() const { return windowStart_ + static_cast<int>(slotList.size()); }
    // Refills with item offset at the start of the view (as near as the content allows).
    void refillCells(int offset = 0);
    // Refills with the last item at the end of the view.
    void refillCellsFromEnd();
    // Rebuilds the visible slots from their items, then fits the window to the view.
    void refreshCells();
    // No items and no slots.
    void clearCells();
    // A scroll back waits (the player's next drag cancels it).
    bool scrollBackPending() const;
    // A ScrollToCell scroll runs.
    bool scrollingToCell() const;

    bool beginDrag() override;
    void drag(platform::ui::Vec2 delta) override;
    void update(double dt) override;
    void onDestroy() override;

private:
    int axis() const { return vertical ? 1 : 0; }
    // From one item's start to the next one's.
    float pitch() const;
    float viewExtent() const;
    float contentExtent() const;
    float maxOffset() const;
    // How far the view's start lies past the content's start, in layout units.
    float scrollOffset() const;
    void moveBy(float d);
    void setScrollOffset(float offset);
    void sizeContent();
    // Makes the slot of item i; null when the owner gave none.
    ISlotUI* makeSlot(int i);
    void place(ISlotUI* slot, int i);
    void returnSlot(ISlotUI* slot);
    // Returns the slots that left the view and adds those that came into it.
    void updateWindow();
    void orderSlots();
    void rebuildVisible();
    bool shown() const;
    bool showsFirstInFull() const;
    bool showsLastInFull() const;
    void noteDrag();
    platform::Routine waitResetPos();
    platform::Routine scrollToCell(int index, float speed);
    void finishScroll();

    int windowStart_ = 0;
    float cellExtent_ = 0;  // the slots' length on the list's axis, from the last slot made
    std::shared_ptr<platform::RoutineState> resetWait_;
    std::shared_ptr<platform::RoutineState> scroll_;
};

}  // namespace game
