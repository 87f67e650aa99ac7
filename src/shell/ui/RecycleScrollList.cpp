// The recycling scroll list: window of visible slots, refills, programmatic scrolls and the scroll back.
#include "shell/ui/RecycleScrollList.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/foundation/Log.h"
#include "platform/LogSink.h"
#include "platform/ui/Find.h"

namespace game {
namespace {

using platform::ui::RectTransform;
using platform::ui::Vec2;

// Tolerance for comparing layout positions.
constexpr float kEps = 0.01f;

// Position of node's pivot in the own space of space, an ancestor rectangle.
Vec2 positionIn(const RectTransform* node, const RectTransform* space) {
    // Adds up the local positions from node upwards until space is reached. If space is not among
    // the ancestors, the sum is dropped and node's position in its own parent is returned.
    Vec2 p;
    for (const RectTransform* r = node; r; r = r->parentRect()) {
        if (r == space) return p;
        p = p + r->localPosition();
    }
    return node->localPosition();
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The view points into the value held by v, so it is valid only while v lives and is unchanged. A
// null character pointer counts as no text.
std::optional<std::string_view> textOf(const std::any& v) {
    if (auto* s = std::any_cast<std::string>(&v)) return std::string_view(*s);
    if (auto* s = std::any_cast<std::string_view>(&v)) return *s;
    if (auto* s = std::any_cast<const char*>(&v); s && *s) return std::string_view(*s);
    return std::nullopt;
}

// The any must hold exactly T, since any_cast does not convert between number types. A value with
// a fraction or outside the range of int gives nothing rather than a rounded or wrapped number:
// 3.0 gives 3, 3.5 gives nothing.
template <class T>
std::optional<int> intIn(const std::any& v) {
    const T* x = std::any_cast<T>(&v);
    if (!x) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // Compared as a double, which holds every int exactly (a float rounds INT_MAX up to 2^31).
        const double d = static_cast<double>(*x);
        if (!std::isfinite(d) || std::trunc(d) != d) return std::nullopt;
        if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) return std::nullopt;
    } else if (!std::in_range<int>(*x)) {
        return std::nullopt;
    }
    return static_cast<int>(*x);
}

// A whole number held as a number or as its text.
std::optional<int> readInt(const std::any& v) {
    for (auto r : {intIn<int>(v), intIn<long>(v), intIn<long long>(v), intIn<unsigned>(v),
                   intIn<unsigned long>(v), intIn<unsigned long long>(v), intIn<short>(v), intIn<double>(v),
                   intIn<float>(v)})
        if (r) return r;
    auto text = textOf(v);
    if (!text) return std::nullopt;
    // Spaces around the number and a leading plus are removed first because from_chars accepts
    // neither. It must then use up the whole text: " +12 " gives 12, while "12a" and an empty text
    // give nothing.
    std::string_view s = trimmed(*text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int out = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return out;
}

// A boolean held as one or as its text ("True", "false", any case).
std::optional<bool> readBool(const std::any& v) {
    if (auto* b = std::any_cast<bool>(&v)) return *b;
    auto text = textOf(v);
    if (!text) return std::nullopt;
    std::string s(trimmed(*text));
    // The parameter is unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    if (s == "true") return true;
    if (s == "false") return false;
    return std::nullopt;
}

// Takes a ParamList or a plain vector of shared dictionaries; the list is copied, but its
// dictionaries stay shared with the caller.
std::optional<ParamList> readList(const std::any& v) {
    if (auto* l = std::any_cast<ParamList>(&v)) return *l;
    if (auto* l = std::any_cast<std::vector<std::shared_ptr<ParamDict>>>(&v))
        return ParamList(l->begin(), l->end());
    return std::nullopt;
}

void warnKey(const char* key) {
    Log::w("RecycleScrollList", "build: missing or unreadable key", key);
}

}  // namespace

// Returns the list already on the node or sets up a new vertical one. Everything that can fail is
// checked before the component is added, so a refused node stays unchanged. The viewport is
// optional, the content is not.
RecycleScrollList* RecycleScrollList::attachTo(platform::GameObject* node) {
    if (!node) {
        Log::w("RecycleScrollList", "no node to attach to");
        return nullptr;
    }
    // Asked before the check for ScrollRect, because this list is itself a ScrollRect and would
    // otherwise be refused as another scroll view.
    if (auto* list = node->getComponent<RecycleScrollList>()) return list;
    if (node->getComponent<ScrollRect>()) {
        Log::w("RecycleScrollList", "the node holds another scroll view", node->name());
        return nullptr;
    }
    auto content = platform::ui::findDeep(node, "Content");
    RectTransform* contentRect = content ? platform::ui::rectOf(content.get()) : nullptr;
    if (!contentRect) {
        Log::w("RecycleScrollList", "no Content below", node->name());
        return nullptr;
    }
    auto* list = node->addComponent<RecycleScrollList>();
    list->content = contentRect;
    if (auto view = platform::ui::findDeep(node, "Viewport")) list->viewport = platform::ui::rectOf(view.get());
    list->horizontal = false;
    return list;
}

// Packs the entries that build reads back. loop_scroll must be stored as exactly ILoopScroll*,
// since build casts to that type and a pointer to a derived class would not match. A negative
// offset becomes 0.
std::shared_ptr<ParamDict> RecycleScrollList::makeParam(ILoopScroll* loopScroll, ParamList paramList,
                                                        int currentFloor, bool useResetPos, int offset,
                                                        int resetScrollSpd, bool isRefillFromLast) {
    auto p = UI::newParam();
    (*p)["loop_scroll"] = loopScroll;
    (*p)["param_list"] = std::move(paramList);
    (*p)["current_floor"] = currentFloor;
    (*p)["use_reset_pos"] = useResetPos;
    (*p)["offset"] = std::max(offset, 0);
    (*p)["reset_scroll_speed"] = resetScrollSpd;
    (*p)["is_refill_from_last"] = isRefillFromLast;
    return p;
}

void RecycleScrollList::build(const UIParam& param) {
    if (!param) {
        Log::w("RecycleScrollList", "build without a dictionary");
        return;
    }
    auto get = [&](const char* key) -> const std::any* {
        auto it = param->find(key);
        return it == param->end() ? nullptr : &it->second;
    };
    // Everything is read before anything changes, so that a bad dictionary leaves the list as it was.
    const std::any* v = get("loop_scroll");
    ILoopScroll* const* owner = v ? std::any_cast<ILoopScroll*>(v) : nullptr;
    if (!owner || !*owner) return warnKey("loop_scroll");
    v = get("param_list");
    auto list = v ? readList(*v) : std::nullopt;
    if (!list) return warnKey("param_list");
    v = get("current_floor");
    auto floor = v ? readInt(*v) : std::nullopt;
    if (!floor) return warnKey("current_floor");
    v = get("use_reset_pos");
    auto useReset = v ? readBool(*v) : std::nullopt;
    if (!useReset) return warnKey("use_reset_pos");
    v = get("offset");
    auto offset = v ? readInt(*v) : std::nullopt;
    if (!offset) return warnKey("offset");
    v = get("reset_scroll_speed");
    auto speed = v ? readInt(*v) : std::nullopt;
    if (!speed) return warnKey("reset_scroll_speed");
    v = get("is_refill_from_last");
    // Unlike use_reset_pos, this entry must be a real bool; its text form is not accepted.
    const bool* fromLast = v ? std::any_cast<bool>(v) : nullptr;
    if (!fromLast) return warnKey("is_refill_from_last");

    clearSlotList();  // to the owner that handed them out
    loopScroll = *owner;
    paramList = std::move(*list);
    currentFloor = *floor;
    useResetPos = *useReset;
    // A running programmatic scroll has made the list elastic for a while: keep the type as set up.
    if (!scrollingToCell()) baseMovementType = movementType;
    resetScrollSpd = *speed;
    isRefillFromLast = *fromLast;
    if (isRefillFromLast)
        refillCellsFromEnd();
    else
        refillCells(std::max(*offset, 0));
}

void RecycleScrollList::refresh(ParamList list) {
    paramList = std::move(list);
    refreshCells();
}

// Scrolls so that the item stands about in the middle of the window. With 20 items, 5 slots and
// index 10, item 8 comes to the start edge (10 - 5 / 2); indexes 0 and 1 go to the very start, and
// those from 15 on go to the end. The visible slots are then rebuilt even if the window did not
// move.
void RecycleScrollList::refreshIndex(int currentIdx) {
    const int total = totalCount();
    const int n = static_cast<int>(slotList.size());
    if (!content || total == 0 || cellExtent_ <= 0) return;
    if (currentIdx < total - n) {
        if (currentIdx < n / 2)
            setScrollOffset(0);
        else
            setScrollOffset(std::min(static_cast<float>(currentIdx - n / 2) * pitch(), maxOffset()));
    } else {
        setScrollOffset(maxOffset());
    }
    updateWindow();
    rebuildVisible();
}

void RecycleScrollList::setResetScrollInfo(int curFloor, bool useReset) {
    currentFloor = curFloor;
    useResetPos = useReset;
}

// Turned round against the base class: its 1 is 0 here and its 0 is 1. The setter turns the value
// back, so the two must change together.
float RecycleScrollList::verticalNormalizedPosition() const {
    return 1 - ScrollRect::verticalNormalizedPosition();
}

void RecycleScrollList::setVerticalNormalizedPosition(float v) {
    ScrollRect::setVerticalNormalizedPosition(1 - v);
    updateWindow();
}

// The list is emptied before the first slot goes back, so an owner that calls into this list from
// ReturnSlot finds no slot that is already being returned. The slots go back last to first.
void RecycleScrollList::clearSlotList() {
    auto slots = std::move(slotList);
    slotList.clear();
    for (auto it = slots.rbegin(); it != slots.rend(); ++it) returnSlot(*it);
}

void RecycleScrollList::ScrollToCell(int index, float speed) {
    if (index < 0 || index >= totalCount()) {
        platform::writeLog(platform::LogKind::Warning, "invalid index " + std::to_string(index));
        return;
    }
    // Written as a negation so that a NaN speed is refused too.
    if (!(speed > 0)) {
        platform::writeLog(platform::LogKind::Warning, "invalid speed " + floatText(speed));
        return;
    }
    // Ends an earlier scroll as well as a waiting scroll back, so only one routine moves the
    // content. The stopped scroll does not reach finishScroll; the list stays elastic until the
    // new one ends, and baseMovementType still holds the type to restore.
    stopAllRoutines();
    resetWait_.reset();
    movementType = MovementType::Elastic;
    scroll_ = startRoutine(scrollToCell(index, speed));
}

// Fills the list anew with item offset at the start edge, or as near to it as the end of the
// content allows. With 10 items of 100, no spacing and a view of 500, offset 8 asks for 800 but
// the limit is 500, so updateWindow adds items 5 to 7 before the first slot and item 9 after it.
void RecycleScrollList::refillCells(int offset) {
    clearSlotList();
    stopMovement();
    const int total = totalCount();
    windowStart_ = std::clamp(offset, 0, std::max(total - 1, 0));
    if (!content || !loopScroll || total == 0) {
        if (content) sizeContent();
        return;
    }
    // One slot is made first because placing it measures cellExtent_, on which the content's
    // length, the pitch and the largest offset all depend.
    ISlotUI* first = makeSlot(windowStart_);
    if (!first) return;
    slotList.push_back(first);
    sizeContent();
    setScrollOffset(std::min(static_cast<float>(windowStart_) * pitch(), maxOffset()));
    updateWindow();
}

// The same as refillCells, but it starts from the last item and scrolls to the largest offset;
// updateWindow then adds the items before it.
void RecycleScrollList::refillCellsFromEnd() {
    clearSlotList();
    stopMovement();
    const int total = totalCount();
    windowStart_ = std::max(total - 1, 0);
    if (!content || !loopScroll || total == 0) {
        if (content) sizeContent();
        return;
    }
    ISlotUI* last = makeSlot(windowStart_);
    if (!last) return;
    slotList.push_back(last);
    sizeContent();
    setScrollOffset(maxOffset());
    updateWindow();
}

void RecycleScrollList::refreshCells() {
    if (cellExtent_ <= 0) {  // nothing measured yet: fill as a first build does
        refillCells(windowStart_);
        return;
    }
    const int total = totalCount();
    // Slots beyond the end of a shortened list go back before the rebuild, so the remaining ones
    // all have an item to show.
    while (!slotList.empty() && windowEnd() > total) {
        ISlotUI* s = slotList.back();
        slotList.pop_back();
        returnSlot(s);
    }
    rebuildVisible();
    if (!content) return;
    sizeContent();
    // A shorter list may leave the view past the new end; it is pulled back before updateWindow
    // works out which items are visible.
    if (movementType != MovementType::Unrestricted && scrollOffset() > maxOffset()) setScrollOffset(maxOffset());
    updateWindow();
}

void RecycleScrollList::clearCells() {
    clearSlotList();
    paramList.clear();
    windowStart_ = 0;
    if (content) sizeContent();
}

bool RecycleScrollList::scrollBackPending() const {
    return resetWait_ && resetWait_->alive && !resetWait_->finished;
}

bool RecycleScrollList::scrollingToCell() const {
    return scroll_ && scroll_->alive && !scroll_->finished;
}

bool RecycleScrollList::beginDrag() {
    return ScrollRect::beginDrag();
}

void RecycleScrollList::drag(Vec2 delta) {
    // The base class decides whether the drag counts; only while it reports dragging is the
    // movement noted as the player's.
    ScrollRect::drag(delta);
    if (dragging()) noteDrag();
    updateWindow();
}

// A drag by the player: the scroll back waits for the next rest.
void RecycleScrollList::noteDrag() {
    if (!useResetPos) return;
    onScrolled = true;
    if (resetWait_) resetWait_->stop();
    resetWait_.reset();
}

void RecycleScrollList::update(double dt) {
    ScrollRect::update(dt);
    updateWindow();
    // The scroll back is armed once the list is at rest after a drag. Clearing onScrolled first
    // means one drag starts one wait; without a further drag none follows.
    if (useResetPos && onScrolled && !dragging() && velocity == Vec2{} && !scrollBackPending()) {
        onScrolled = false;
        resetWait_ = startRoutine(waitResetPos());
    }
}

void RecycleScrollList::onDestroy() {
    // The slots went with the tree below; the owner may be gone too.
    slotList.clear();
    resetWait_.reset();
    scroll_.reset();
}

// ---- Geometry

float RecycleScrollList::pitch() const {
    // At least 1, so that updateWindow can divide by it even when the spacing is negative and
    // cancels out the cell's extent.
    return std::max(cellExtent_ + spacing, 1.0f);
}

float RecycleScrollList::viewExtent() const {
    auto* v = viewRect();
    return v ? v->rect().size()[axis()] : 0;
}

float RecycleScrollList::contentExtent() const {
    const int total = totalCount();
    // There is no spacing after the last item: 10 items of 90 with a spacing of 10 take 9 * 100 +
    // 90 = 990.
    return total > 0 ? static_cast<float>(total - 1) * pitch() + cellExtent_ : 0;
}

float RecycleScrollList::maxOffset() const {
    return std::max(contentExtent() - viewExtent(), 0.0f);
}

// How far the content's start edge lies beyond the view's: above its top edge in a vertical list,
// left of its left edge in a horizontal one. It is 0 at the start and negative when the content is
// pulled past the start.
float RecycleScrollList::scrollOffset() const {
    auto* c = content.get();
    auto* v = viewRect();
    if (!c || !v) return 0;
    Vec2 p = positionIn(c, v);
    auto cr = c->rect();
    auto vr = v->rect();
    if (axis() == 1) return p.y + cr.max().y - vr.max().y;
    return vr.min().x - (p.x + cr.min().x);
}

// A positive d moves on towards later items, which means the content goes up in a vertical list
// and left in a horizontal one; hence the opposite signs.
void RecycleScrollList::moveBy(float d) {
    auto* c = content.get();
    if (!c) return;
    baseline();
    if (axis() == 1)
        c->anchoredPosition.y += d;
    else
        c->anchoredPosition.x -= d;
    notifyIfMoved();
}

void RecycleScrollList::setScrollOffset(float offset) {
    moveBy(offset - scrollOffset());
}

// The content starts at the view's start edge and is as long as all items.
void RecycleScrollList::sizeContent() {
    auto* c = content.get();
    if (!c) return;
    if (axis() == 1) {
        // Anchor and pivot both sit on the start edge, so when the number of items changes the
        // content grows or shrinks at its far end and the visible items stay where they are.
        c->anchorMin.y = c->anchorMax.y = 1;
        c->pivot.y = 1;
        c->sizeDelta.y = contentExtent();
    } else {
        c->anchorMin.x = c->anchorMax.x = 0;
        c->pivot.x = 0;
        c->sizeDelta.x = contentExtent();
    }
}

bool RecycleScrollList::showsFirstInFull() const {
    return scrollOffset() <= kEps;
}

bool RecycleScrollList::showsLastInFull() const {
    return scrollOffset() + viewExtent() >= contentExtent() - kEps;
}

bool RecycleScrollList::shown() const {
    return gameObject() && gameObject()->activeInHierarchy();
}

// ---- Slots

ISlotUI* RecycleScrollList::makeSlot(int i) {
    auto* c = content.get();
    if (!loopScroll || !c) return nullptr;
    ISlotUI* slot = loopScroll->GetSlot();
    if (!slot) {
        Log::w("RecycleScrollList", "no slot from the owner for item", i);
        return nullptr;
    }
    RectTransform* r = slot->rectTransform();
    platform::GameObject* go = r ? r->gameObject() : nullptr;
    if (!go) {
        Log::w("RecycleScrollList", "a slot without a rectangle");
        loopScroll->ReturnSlot(slot);
        return nullptr;
    }
    c->gameObject()->attach(go->shared_from_this());
    slot->build(i < totalCount() ? paramList[static_cast<size_t>(i)] : nullptr);
    go->setActive(true);
    // Placed after build, so a size that the slot takes on while being filled is the one measured.
    place(slot, i);
    return slot;
}

// Anchors the slot at the content's start edge on the list's axis (its size and its other axis as its
// layout has them) and moves it to item i's place.
void RecycleScrollList::place(ISlotUI* slot, int i) {
    RectTransform* r = slot->rectTransform();
    // The size is read before the anchors change, because a rectangle's size depends on them, and
    // is set again afterwards.
    Vec2 size = r->size();
    // Must come before pitch(), which uses it. All items share one extent, that of the slot placed
    // last.
    cellExtent_ = size[axis()];
    float at = static_cast<float>(i) * pitch();
    if (axis() == 1) {
        r->anchorMin.y = r->anchorMax.y = 1;
        r->setSize(size);
        // Puts the slot's top edge at -at whatever its pivot. For item 2 with a size of 100, a
        // spacing of 10 and a pivot of 0.5, at is 220 and the pivot goes to -220 - 50 = -270.
        r->anchoredPosition.y = -at - (1 - r->pivot.y) * size.y;
    } else {
        r->anchorMin.x = r->anchorMax.x = 0;
        r->setSize(size);
        r->anchoredPosition.x = at + r->pivot.x * size.x;
    }
}

void RecycleScrollList::returnSlot(ISlotUI* slot) {
    if (loopScroll && slot) loopScroll->ReturnSlot(slot);
}

// Brings the slots in line with the scroll offset: works out the first and last visible item,
// returns the slots outside that range and makes those lacking at either end. slotList stays one
// unbroken run of items starting at windowStart_.
void RecycleScrollList::updateWindow() {
    const int total = totalCount();
    if (!content || !loopScroll || total == 0) {
        clearSlotList();
        return;
    }
    if (cellExtent_ <= 0) return;  // not filled yet
    sizeContent();
    const float off = scrollOffset(), view = viewExtent(), p = pitch();
    // Item i covers [i * p, i * p + cellExtent_) of the content; the view covers [off, off + view).
    auto index = [&](float v) {
        // Limited to -1 up to total before the cast, since converting a float outside the range of
        // int is undefined.
        return static_cast<int>(std::clamp(v, -1.0f, static_cast<float>(total)));
    };
    // With cells of 90, a spacing of 10, a view of 300 and an offset of 250, first is floor(160.01
    // / 100) + 1 = 2 and last is ceil(549.99 / 100) - 1 = 5. Item 2 ends at 290 and item 5 begins
    // at 500, so both are partly visible. kEps keeps an item that merely touches an edge out of
    // the window.
    int first = index(std::floor((off + kEps - cellExtent_) / p)) + 1;
    int last = index(std::ceil((off + view - kEps) / p)) - 1;
    first = std::clamp(first, 0, total - 1);
    last = std::clamp(last, first, total - 1);

    // After a jump with no overlap everything is returned and the window restarts at first;
    // otherwise the loops below would have to build every item in between.
    if (!slotList.empty() && (last < windowStart_ || first >= windowEnd())) clearSlotList();
    if (slotList.empty()) windowStart_ = first;
    while (!slotList.empty() && windowStart_ < first) {
        ISlotUI* s = slotList.front();
        slotList.erase(slotList.begin());
        // The start moves along with the erased slot before the owner is called, so the indexes
        // already fit the list at that point.
        ++windowStart_;
        returnSlot(s);
    }
    while (!slotList.empty() && windowEnd() - 1 > last) {
        ISlotUI* s = slotList.back();
        slotList.pop_back();
        returnSlot(s);
    }
    bool prepended = false;
    while (windowStart_ > first) {
        ISlotUI* s = makeSlot(windowStart_ - 1);
        // Ends the loop when the owner has no slot to give, since the window would otherwise never
        // reach first; the next update tries again.
        if (!s) break;
        slotList.insert(slotList.begin(), s);
        --windowStart_;
        prepended = true;
    }
    while (windowEnd() <= last) {
        ISlotUI* s = makeSlot(windowEnd());
        if (!s) break;
        slotList.push_back(s);
    }
    // A new slot is attached behind its siblings. That is right for one added at the end, but one
    // added at the front needs the whole order set again.
    if (prepended) orderSlots();
}

// Keeps the visible slots last among the content's children, in item order.
void RecycleScrollList::orderSlots() {
    auto* c = content.get();
    if (!c) return;
    for (ISlotUI* s : slotList)
        if (auto* r = s->rectTransform(); r && r->gameObject())
            c->gameObject()->attach(r->gameObject()->shared_from_this());
}

// Fills the existing slots with the current paramList without moving or exchanging them; a slot
// without an item is built with null.
void RecycleScrollList::rebuildVisible() {
    for (size_t k = 0; k < slotList.size(); ++k) {
        size_t i = static_cast<size_t>(windowStart_) + k;
        slotList[k]->build(i < paramList.size() ? paramList[i] : nullptr);
    }
}

// ---- Scrolls

platform::Routine RecycleScrollList::waitResetPos() {
    // Measured in unscaled time, so the game speed does not change the wait; the tiny reduction
    // keeps a rounding error in the summed time from costing another frame.
    const double until = platform::FrameLoop::unscaledTime() + WAIT_RESET_POS_TIME - 1e-9;
    while (platform::FrameLoop::unscaledTime() < until) {
        co_await platform::nextFrame();
        if (!shown()) co_return;  // ends with the screen
    }
    // Cleared before the scroll begins, so this wait no longer counts as pending; useResetPos is
    // read again because setResetScrollInfo may have switched it off meanwhile.
    resetWait_.reset();
    if (!useResetPos) co_return;
    const int total = totalCount(), f = currentFloor;
    int target = 0;
    // With 20 items, floor 5 gives index 13 and floors 0 and 1 give the last index, 19; a floor
    // above 18 would make the index negative, so the target stays 0.
    if (total - f - 2 >= 0) target = f > 1 ? total - f - 2 : total - 1;
    // Stops this routine too: nothing may follow.
    ScrollToCell(target, static_cast<float>(resetScrollSpd));
}

// Moves the content by speed units per second of unscaled time until item index is at the start
// edge or the list can go no further. It holds still while the player drags and then goes on from
// wherever the drag left the content.
platform::Routine RecycleScrollList::scrollToCell(int index, float speed) {
    while (true) {
        co_await platform::nextFrame();
        if (!shown()) {
            finishScroll();
            co_return;
        }
        if (dragging()) continue;
        const float step = speed * static_cast<float>(platform::FrameLoop::unscaledDeltaTime());
        const float dist = static_cast<float>(index) * pitch() - scrollOffset();
        bool done = false;
        // Less than one step remains, so the exact rest is moved instead of overshooting and
        // swinging back. Without a measured cell there is no target position, and the scroll ends
        // without moving.
        if (cellExtent_ <= 0 || std::abs(dist) < step) {
            if (cellExtent_ > 0) moveBy(dist);
            // Items near the end can never reach the start edge. With 20 items of 100 and a view
            // of 500, index 19 would need an offset of 1900, but the last item is in full view at
            // 1500 and the scroll stops there.
            done = true;
        } else if ((dist > 0 && showsLastInFull()) || (dist < 0 && showsFirstInFull())) {
            done = true;
        } else {
            moveBy(dist > 0 ? step : -step);
        }
        // A step may carry the content past either end, which the elastic type permits; it is then
        // set back to the edge and the scroll is over.
        Vec2 now = ScrollRect::normalizedPosition();
        Vec2 inside{std::clamp(now.x, 0.0f, 1.0f), std::clamp(now.y, 0.0f, 1.0f)};
        if (inside != now) {
            ScrollRect::setNormalizedPosition(inside);
            done = true;
        }
        updateWindow();
        if (done) {
            finishScroll();
            co_return;
        }
    }
}

// Every end inside scrollToCell comes through here, also when the screen is hidden, since a list
// set up as Clamped would otherwise stay elastic. Stopping the movement leaves no speed to carry
// the content on.
void RecycleScrollList::finishScroll() {
    if (baseMovementType == MovementType::Clamped) movementType = MovementType::Clamped;
    stopMovement();
}

}  // namespace game
