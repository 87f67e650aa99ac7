// The recycling scroll list: fills, the recycling of slots through the owner, refreshes, programmatic
// scrolls and the scroll back to the current floor, driven through the node tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/AssetCatalog.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "platform/ui/Find.h"
#include "platform/ui/Layout.h"
#include "shell/ui/RecycleScrollList.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace game {
namespace {

using platform::FrameLoop;
using platform::GameObject;
using platform::LogCapture;
using platform::ui::Layout;
using platform::ui::RectTransform;
using platform::ui::ScrollRect;
using platform::ui::Vec2;
using testing_support::textOf;
using Movement = ScrollRect::MovementType;

// Seconds per frame. SetUp fixes it, so distances and waits are exact: a scroll at speed 1000
// moves 50 units a frame, and 2.9 seconds are 58 frames.
constexpr double kRecycleScrollListStep = 0.05;
constexpr float kItem = 100;  // the slot layout's height (and the card slot's width)

// A slot showing its item's "label" (or its "floor" number) in txt_floor.
struct FloorSlot : UI, ISlotUI {
    int floor = -1;
    RectTransform* rectTransform() const override { return platform::ui::rectOf(gameObject()); }
    // The floor is read first because its number is the fallback text: an item with only floor 7
    // shows "7", one that also has the label "B7" shows "B7".
    void build(const UIParam& param) override {
        floor = paramOr<int>(param, "floor", -1);
        if (auto* t = platform::ui::getText(gameObject(), "txt_floor"))
            t->text = paramOr<std::string>(param, "label", std::to_string(floor));
    }
};

// The owning screen: its own pool of slots made from a slot layout, with a record of what it lent.
struct FloorListUI : UI, ILoopScroll {
    // Set by makeOwner before the list asks for a slot, since GetSlot uses it unchecked.
    std::shared_ptr<const Layout> slotLayout;
    GameObject* holder = nullptr;
    int limit = 1000;  // slots it can make at most
    // Idle slots, reused oldest first. The pointers do not own the slots.
    std::vector<FloorSlot*> waiting;
    // Slots now in the list's hands. It lets ReturnSlot tell a proper return from a second return
    // or a slot that came from another owner.
    std::set<ISlotUI*> lent;
    int gets = 0, made = 0, badReturns = 0;
    std::vector<int> returnedFloors;

    // Prefers an idle slot and makes a new one only when none waits, so "made" is the size of the
    // pool while "gets" counts the requests, the refused ones included. Returns null once "limit"
    // slots exist and none of them is idle.
    ISlotUI* GetSlot() override {
        ++gets;
        FloorSlot* s = nullptr;
        if (!waiting.empty()) {
            s = waiting.front();
            waiting.erase(waiting.begin());
        } else {
            if (made >= limit) return nullptr;
            auto go = slotLayout->instantiate(holder);
            s = go->addComponent<FloorSlot>();
            ++made;
        }
        lent.insert(s);
        return s;
    }
    // A slot that is not on loan is only counted in badReturns and stays out of the queue;
    // otherwise one slot could be lent twice. An accepted slot is switched off, so shown() skips
    // it wherever it sits in the tree.
    void ReturnSlot(ISlotUI* slot) override {
        if (!lent.erase(slot)) {
            ++badReturns;
            return;
        }
        auto* s = dynamic_cast<FloorSlot*>(slot);
        // Recorded now, because the slot's next build overwrites its floor.
        returnedFloors.push_back(s->floor);
        s->gameObject()->setActive(false);
        waiting.push_back(s);
    }
};

// Makes n items with floors 0 to n - 1. With a prefix the floors stay the same and only the texts
// differ, so a test can tell a rebuilt slot ("B17") from one left as it was ("17").
ParamList items(int n, const std::string& prefix = "") {
    ParamList list;
    for (int i = 0; i < n; ++i) {
        auto p = UI::newParam();
        (*p)["floor"] = i;
        if (!prefix.empty()) (*p)["label"] = prefix + std::to_string(i);
        list.push_back(p);
    }
    return list;
}

// Both ends are included: labels(0, 5) has six entries, one full view.
std::vector<std::string> labels(int first, int last, const std::string& prefix = "") {
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

// Adds up local positions from the node up to, but not including, the given space. Scale and
// rotation are not taken into account, and when the space is not above the node the sum runs up to
// the root.
Vec2 positionIn(const RectTransform* node, const RectTransform* space) {
    Vec2 p;
    for (const RectTransform* r = node; r && r != space; r = r->parentRect()) p = p + r->localPosition();
    return p;
}

// A 720 x 1280 UI scene holding the floor list screen: a 400 x 600 list of 100 high slots, 6 in view.
class RecycleScrollListTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::AssetCatalog::setRoot(std::string(GAME_TEST_DATA_DIR) + "/fixtures");
        FrameLoop::setFixedStep(kRecycleScrollListStep);
        // The callback fills "screen", which is null until loadSingle has run; the owner and the
        // list can only be set up after that.
        platform::Scenes::registerScene("recycle_test", [this](GameObject& root) {
            auto canvas = root.addChild("Canvas");
            canvas->addComponent<RectTransform>();
            canvas->addComponent<platform::ui::Canvas>();
            canvas->addComponent<platform::ui::CanvasScaler>();
            screen = Layout::instantiate("ui/recycle/floor_list", canvas.get());
        });
        platform::Scenes::loadSingle("recycle_test");
        ASSERT_NE(screen, nullptr);
        owner = makeOwner("ui/recycle/floor_slot");
        list = RecycleScrollList::attachTo(screen->find("list_floor").get());
        ASSERT_NE(list, nullptr);
        // The usual type for these tests. One that needs another sets it before calling build,
        // which records it as the base type.
        list->movementType = Movement::Clamped;
        FrameLoop::runFrames(1);
    }

    // Each call adds one more owner with its own pool to the same screen, so a test can hand the
    // list from one owner to another.
    FloorListUI* makeOwner(const std::string& slotKey) {
        auto* o = screen->addComponent<FloorListUI>();
        o->slotLayout = Layout::load(slotKey);
        o->holder = screen.get();
        return o;
    }

    // The order of arguments differs from makeParam's: here count and offset come first because
    // most tests vary just those. Without "by" the fixture's own owner lends the slots.
    void build(int count, int offset = 0, bool fromLast = false, int floor = 0, bool useReset = false,
               int speed = 1000, FloorListUI* by = nullptr) {
        list->build(RecycleScrollList::makeParam(by ? by : owner, items(count), floor, useReset, offset, speed,
                                                 fromLast));
    }

    GameObject* content() const { return screen->find("list_floor/Viewport/Content").get(); }

    // What the player sees: the texts of the active slots in the list's content, in tree order.
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (auto& child : content()->children())
            if (child->activeSelf()) out.push_back(textOf(child, "txt_floor"));
        return out;
    }
    std::string firstShown() const {
        auto s = shown();
        return s.empty() ? "" : s.front();
    }

    // How far the list is scrolled from its first item, read from the content's place in the view.
    float offset() const {
        auto* view = platform::ui::getRect(screen, "list_floor/Viewport");
        auto* c = platform::ui::rectOf(content());
        return positionIn(c, view).y + c->rect().max().y - view->rect().max().y;
    }

    // Every shown slot is where its item belongs, the shown slots follow each other and cover the view,
    // and none of them lies outside it.
    void expectWindowFitsView(int total) const {
        auto* view = platform::ui::getRect(screen, "list_floor/Viewport");
        const float viewTop = view->rect().max().y, viewBottom = view->rect().min().y;
        std::vector<std::pair<int, float>> slots;  // item, top edge in the view
        for (auto& child : content()->children()) {
            if (!child->activeSelf()) continue;
            auto* r = platform::ui::rectOf(child.get());
            std::string label = textOf(child, "txt_floor");  // a prefix, then the item's number
            // "C4" becomes "4". A text without digits would be emptied, and stoi would throw.
            label.erase(0, label.find_first_of("0123456789"));
            slots.emplace_back(std::stoi(label), positionIn(r, view).y + r->rect().max().y);
        }
        ASSERT_FALSE(slots.empty());
        for (auto& [item, top] : slots) {
            EXPECT_NEAR(top, viewTop + offset() - item * kItem, 0.01) << "item " << item;
            // Strict on purpose: a slot that merely touches an edge counts as outside. At offset 0
            // item 6 starts exactly at the view's bottom, so six slots are right and seven would
            // fail.
            EXPECT_LT(top - kItem, viewTop) << "item " << item << " above the view";
            EXPECT_GT(top, viewBottom) << "item " << item << " below the view";
        }
        for (size_t k = 1; k < slots.size(); ++k) EXPECT_EQ(slots[k].first, slots[k - 1].first + 1);
        // Only item 0 may start below the view's top; any other first slot there would leave a gap
        // that the item before it should fill.
        if (slots.front().first > 0) {
            EXPECT_GE(slots.front().second, viewTop - 0.01);
        }
        // The same for the bottom edge. A list of three items ends inside the view, but its last
        // slot is the last item, so the check is left out.
        if (slots.back().first < total - 1) {
            EXPECT_LE(slots.back().second - kItem, viewBottom + 0.01);
        }
        // A slot that was lent but is not shown, or is shown but missing from the list's own
        // record, makes these counts differ.
        EXPECT_EQ(owner->lent.size(), slots.size());
        EXPECT_EQ(list->slotList.size(), slots.size());
    }

    // The player drags the list by dy (content upwards, towards later items) over the given frames.
    void dragBy(float dy, int frames = 1) {
        auto* view = platform::ui::getScrollRect(screen, "list_floor");
        ASSERT_TRUE(view->beginDrag());
        for (int i = 0; i < frames; ++i) {
            view->drag({0, dy / static_cast<float>(frames)});
            FrameLoop::step(kRecycleScrollListStep);
        }
        view->endDrag();
    }
    void runSeconds(double s) {
        // Rounded, because a quotient such as 2.9 / 0.05 can come out just under 58 and a plain
        // cast would then lose a frame.
        FrameLoop::runFrames(static_cast<int>(std::lround(s / kRecycleScrollListStep)));
    }

    std::shared_ptr<GameObject> screen;
    FloorListUI* owner = nullptr;
    RecycleScrollList* list = nullptr;
};

// ---- Build dictionaries and fills

TEST_F(RecycleScrollListTest, MakeParamHoldsEveryKeyAndNoNegativeOffset) {
    for (int offset : {-3, 0, 5}) {
        SCOPED_TRACE(offset);
        auto p = RecycleScrollList::makeParam(owner, items(4), 7, true, offset, 900, true);
        EXPECT_EQ(p->size(), 7u);
        // any_cast needs the exact type, so the owner has to be stored as the interface pointer; a
        // stored FloorListUI* would throw here.
        EXPECT_EQ(std::any_cast<ILoopScroll*>(p->at("loop_scroll")), owner);
        EXPECT_EQ(std::any_cast<ParamList>(p->at("param_list")).size(), 4u);
        EXPECT_EQ(std::any_cast<int>(p->at("current_floor")), 7);
        EXPECT_TRUE(std::any_cast<bool>(p->at("use_reset_pos")));
        EXPECT_EQ(std::any_cast<int>(p->at("offset")), std::max(offset, 0));
        EXPECT_EQ(std::any_cast<int>(p->at("reset_scroll_speed")), 900);
        EXPECT_TRUE(std::any_cast<bool>(p->at("is_refill_from_last")));
    }
}

// The cases share one list, so each fill also has to give back the slots of the one before. With
// 50 items and six in view the last full window starts at 50 - 6 = 44, which is where offsets 48
// and 70 end up.
TEST_F(RecycleScrollListTest, BuildFillsFromTheOffsetOrFromTheLastItem) {
    struct Case {
        const char* name;
        int count, offset;
        bool fromLast;
        int first, last;
        float position;  // on the list's axis; NaN: not checked
    };
    const float any = NAN;
    const Case cases[] = {
        {"from the start", 50, 0, false, 0, 5, 0},
        {"from item 5", 50, 5, false, 5, 10, any},
        {"from the last item, offset unused", 50, 5, true, 44, 49, 1},
        {"an offset near the end shows the last window", 50, 48, false, 44, 49, 1},
        {"an offset past the end", 50, 70, false, 44, 49, 1},
        {"fewer items than the view holds", 3, 0, false, 0, 2, any},
        {"fewer items, from the last", 3, 0, true, 0, 2, any},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int before = static_cast<int>(owner->lent.size());
        int returned = static_cast<int>(owner->returnedFloors.size());
        build(c.count, c.offset, c.fromLast);
        // Every slot of the previous fill went back before the new one was made.
        EXPECT_EQ(static_cast<int>(owner->returnedFloors.size()) - returned, before);
        EXPECT_EQ(shown(), labels(c.first, c.last));
        EXPECT_EQ(list->windowStart(), c.first);
        EXPECT_EQ(list->totalCount(), c.count);
        if (!std::isnan(c.position)) {
            EXPECT_NEAR(list->verticalNormalizedPosition(), c.position, 1e-5);
        }
        expectWindowFitsView(c.count);
        FrameLoop::runFrames(2);  // it stays put
        EXPECT_EQ(shown(), labels(c.first, c.last));
    }
    EXPECT_EQ(owner->badReturns, 0);
    // Six slots fill the view exactly, and a seventh is needed when the first and last are cut by
    // its edges. More would mean that slots are made instead of reused.
    EXPECT_LE(owner->made, 7);

    build(0);
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(owner->lent.empty());
}

TEST_F(RecycleScrollListTest, BuildTakesTheListSettingsAndReadsNumbersGivenAsText) {
    list->movementType = Movement::Elastic;
    // The numbers given here are replaced below by text with a space around it, a plus sign or a
    // capital letter, all of which must be read. The speed starts at 0, so 800 can only come from
    // the text.
    auto p = RecycleScrollList::makeParam(owner, items(30), 0, false, 0, 0, false);
    (*p)["current_floor"] = std::string("12");
    (*p)["use_reset_pos"] = std::string("True");
    (*p)["offset"] = std::string(" 4 ");
    (*p)["reset_scroll_speed"] = std::string("+800");
    list->build(p);
    EXPECT_EQ(list->loopScroll, owner);
    EXPECT_EQ(list->currentFloor, 12);
    EXPECT_TRUE(list->useResetPos);
    EXPECT_EQ(list->resetScrollSpd, 800);
    EXPECT_FALSE(list->isRefillFromLast);
    EXPECT_EQ(list->baseMovementType, Movement::Elastic);
    EXPECT_EQ(firstShown(), "4");

    // Changes the floor and the switch without a new build.
    list->setResetScrollInfo(3, false);
    EXPECT_EQ(list->currentFloor, 3);
    EXPECT_FALSE(list->useResetPos);
}

TEST_F(RecycleScrollListTest, ABadDictionaryIsLoggedAndChangesNothing) {
    build(50, 10);
    const auto before = shown();
    const int gets = owner->gets;
    struct Case {
        // Each case spoils one key of a dictionary that is otherwise valid.
        const char* key;
        std::any value;  // empty: the key is left out
    };
    const Case cases[] = {
        {"loop_scroll", std::any()},
        {"loop_scroll", std::any(static_cast<ILoopScroll*>(nullptr))},
        {"param_list", std::any(std::string("items"))},
        {"current_floor", std::any(std::string("five"))},
        {"current_floor", std::any(2.5)},
        {"current_floor", std::any(2147483648.0f)},  // one past the largest int
        {"use_reset_pos", std::any(std::string("yes"))},
        {"offset", std::any()},
        {"reset_scroll_speed", std::any(true)},
        {"is_refill_from_last", std::any(std::string("True"))},  // must be a boolean
        {"is_refill_from_last", std::any()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Every other value is usable and differs from the current build: 5 items instead of 50,
        // and the scroll back switched on. Had build applied anything before finding the bad key,
        // the checks below would show it.
        auto p = RecycleScrollList::makeParam(owner, items(5), 1, true, 0, 1, true);
        if (c.value.has_value())
            (*p)[c.key] = c.value;
        else
            p->erase(c.key);
        LogCapture log;
        list->build(p);
        EXPECT_TRUE(log.contains(c.key));
        EXPECT_EQ(shown(), before);
        EXPECT_EQ(list->totalCount(), 50);
        EXPECT_FALSE(list->useResetPos);
    }
    // Equal counts over all the cases mean that the keys are checked before any slot is asked for.
    EXPECT_EQ(owner->gets, gets);
}

TEST_F(RecycleScrollListTest, ANewOwnerGetsTheListAfterTheOldOneHasItsSlotsBack) {
    build(50, 20);
    auto* other = makeOwner("ui/recycle/floor_slot");
    build(50, 0, false, 0, false, 1000, other);
    EXPECT_TRUE(owner->lent.empty());
    EXPECT_EQ(owner->badReturns, 0);
    EXPECT_EQ(other->lent.size(), 6u);
    EXPECT_EQ(list->loopScroll, other);
}

TEST_F(RecycleScrollListTest, AnOwnerOutOfSlotsShowsWhatItCould) {
    // The fourth request returns null. The list keeps the three slots it got, and the frame that
    // follows does not change them.
    owner->limit = 3;
    LogCapture log;
    build(50);
    EXPECT_EQ(shown(), labels(0, 2));
    EXPECT_TRUE(log.contains("no slot from the owner"));
    FrameLoop::runFrames(1);
    EXPECT_EQ(shown(), labels(0, 2));
}

// ---- Scrolling and recycling

TEST_F(RecycleScrollListTest, DraggingShowsEachItemInItsSlotAndRecyclesThroughTheOwner) {
    // Without inertia the list stays where a drag leaves it, so each step starts from a known
    // place.
    list->inertia = false;
    build(50);
    // Down in uneven steps, then back up past the top.
    for (float dy : {30.0f, -330.0f}) {
        SCOPED_TRACE(dy);
        for (int i = 0; i < 20; ++i) {
            // Only the sign of dy counts here. Positive gives steps of 37.5 to 187.5, 2250 in all
            // over 20 drags; negative gives 20 steps of 250, which is 2750 more than the way back
            // to the top.
            dragBy(dy > 0 ? 37.5f * static_cast<float>(i % 5 + 1) : -250, 1);
            FrameLoop::step(kRecycleScrollListStep);
            expectWindowFitsView(50);
            // A fatal check inside the helper leaves only the helper, so the loop has to stop the
            // test itself.
            if (HasFatalFailure()) return;
        }
    }
    EXPECT_EQ(firstShown(), "0");
    EXPECT_LE(owner->made, 7);  // never more slots than the view holds
    // Far more requests than slots made: the items were shown by slots going round through the
    // owner.
    EXPECT_GT(owner->gets, 50);
    EXPECT_EQ(owner->badReturns, 0);

    // To the end and past it: the list is clamped there.
    dragBy(10000, 4);
    FrameLoop::step(kRecycleScrollListStep);
    EXPECT_EQ(shown(), labels(44, 49));
    expectWindowFitsView(50);
}

TEST_F(RecycleScrollListTest, ACoastingListKeepsItsWindowUpToDate) {
    build(50);
    dragBy(600, 3);  // a fast flick
    // The frame limit keeps a list that does not come to rest from hanging the test; the velocity
    // check after the loop reports that case.
    for (int i = 0; i < 200 && list->velocity.y != 0; ++i) {
        FrameLoop::step(kRecycleScrollListStep);
        expectWindowFitsView(50);
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(list->velocity.y, 0);
    // The drag alone covers 600, so anything beyond that came from coasting.
    EXPECT_GT(offset(), 600);
}

TEST_F(RecycleScrollListTest, RefreshRebuildsTheVisibleSlotsInPlace) {
    build(50);
    list->refreshIndex(20);
    // Item 20 is the fourth of the six slots, with three above it and two below.
    ASSERT_EQ(shown(), labels(17, 22));
    const float at = offset();
    const int gets = owner->gets;
    const size_t returned = owner->returnedFloors.size();

    list->refresh(items(50, "B"));
    EXPECT_EQ(shown(), labels(17, 22, "B"));
    EXPECT_FLOAT_EQ(offset(), at);
    EXPECT_EQ(owner->gets, gets);  // the same slots, rebuilt
    EXPECT_EQ(owner->returnedFloors.size(), returned);

    // Fewer items: the view stays within them and the slots of lost items go back.
    list->refresh(items(10, "C"));
    EXPECT_EQ(shown(), labels(4, 9, "C"));
    expectWindowFitsView(10);
    // Growing again keeps the place: the list stays at item 4 and does not go back to 17.
    list->refresh(items(50, "D"));
    EXPECT_EQ(shown(), labels(4, 9, "D"));
    list->refresh({});
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(owner->lent.empty());
    // An emptied list has no place to keep, so it fills from the first item.
    list->refresh(items(50, "E"));
    EXPECT_EQ(shown(), labels(0, 5, "E"));
    EXPECT_EQ(owner->badReturns, 0);
}

TEST_F(RecycleScrollListTest, RefreshIndexCentresTheItemOrShowsAnEnd) {
    struct Case {
        int index, first;
        float position;  // NaN: not checked
    };
    const float any = NAN;
    // The first item shown is the index less 3, but not below 0: 43 gives 40. Indexes from 44 on
    // belong to the last window and show the end, so 44 gives 44 and not 41.
    const Case cases[] = {{0, 0, 0}, {2, 0, 0}, {3, 0, any}, {20, 17, any}, {43, 40, any},
                          {44, 44, 1}, {48, 44, 1}, {49, 44, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // Starts each case in the middle of the list, so the window seen afterwards comes from
        // refreshIndex and not from the case before.
        build(50, 25);
        list->refreshIndex(c.index);
        EXPECT_EQ(shown(), labels(c.first, c.first + 5));
        if (!std::isnan(c.position)) {
            EXPECT_NEAR(list->verticalNormalizedPosition(), c.position, 1e-5);
        }
        expectWindowFitsView(50);
    }
}

TEST_F(RecycleScrollListTest, VerticalPositionRunsFromTheFirstItemToTheLast) {
    build(50, 10);
    // The first item can run from 0 to 44, so 0.5 gives 22 and 0.25 gives 11. Each value falls on
    // a whole item, which makes the first label exact.
    const std::pair<float, int> cases[] = {{0, 0}, {1, 44}, {0.5f, 22}, {0.25f, 11}};
    for (auto [v, first] : cases) {
        SCOPED_TRACE(v);
        list->setVerticalNormalizedPosition(v);
        EXPECT_EQ(firstShown(), std::to_string(first));
        EXPECT_NEAR(list->verticalNormalizedPosition(), v, 1e-5);
        // The base class counts from the bottom, 1 being the top, while the list counts from its
        // first item. The qualified call asks for the base value.
        EXPECT_NEAR(list->ScrollRect::verticalNormalizedPosition(), 1 - v, 1e-5);  // the view's own y
        expectWindowFitsView(50);
    }
}

TEST_F(RecycleScrollListTest, ClearingReturnsTheSlotsLastToFirst) {
    build(50, 10);
    // Leaves only the returns made by clearSlotList in the record.
    owner->returnedFloors.clear();
    list->clearSlotList();
    EXPECT_EQ(owner->returnedFloors, (std::vector<int>{15, 14, 13, 12, 11, 10}));
    EXPECT_TRUE(list->getISlotList().empty());
    EXPECT_TRUE(shown().empty());

    build(50, 10);
    list->clearCells();
    // The frames show that a cleared list does not fill itself again.
    FrameLoop::runFrames(3);
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(owner->lent.empty());
    EXPECT_EQ(owner->badReturns, 0);
}

// ---- Programmatic scrolls

TEST_F(RecycleScrollListTest, ScrollToCellRefusesABadIndexOrSpeed) {
    build(50, 10);
    struct Case {
        int index;
        float speed;
        const char* warning;
    };
    // Valid indexes are 0 to 49, and the speed must be above zero. The view already starts at item
    // 10, so the last two cases differ from a plain call only in their speed.
    const Case cases[] = {{-1, 1000, "invalid index -1"},
                          {50, 1000, "invalid index 50"},
                          {10, 0, "invalid speed 0"},
                          {10, -5, "invalid speed -5"}};
    const float at = offset();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        LogCapture log;
        list->ScrollToCell(c.index, c.speed);
        EXPECT_TRUE(log.contains(c.warning));
        EXPECT_FALSE(list->scrollingToCell());
        FrameLoop::runFrames(5);
        EXPECT_FLOAT_EQ(offset(), at);
    }
}

TEST_F(RecycleScrollListTest, ScrollToCellMovesBySpeedUntilTheItemIsAtTheStart) {
    build(50);
    list->ScrollToCell(20, 1000);
    // The type changes at the call, before the first frame of movement.
    EXPECT_EQ(list->movementType, Movement::Elastic);
    EXPECT_FLOAT_EQ(offset(), 0);  // it starts on the next frame
    FrameLoop::step(kRecycleScrollListStep);
    EXPECT_NEAR(offset(), 1000 * kRecycleScrollListStep, 1e-3);
    FrameLoop::step(kRecycleScrollListStep);
    EXPECT_NEAR(offset(), 2 * 1000 * kRecycleScrollListStep, 1e-3);
    expectWindowFitsView(50);

    EXPECT_TRUE(FrameLoop::runUntil([&] { return !list->scrollingToCell(); }, 100));
    // Exactly 20 * 100, reached after 40 frames of 50.
    EXPECT_FLOAT_EQ(offset(), 2000);
    EXPECT_EQ(firstShown(), "20");
    EXPECT_EQ(list->movementType, Movement::Clamped);
    // Left over speed would carry the list on past the item.
    EXPECT_EQ(list->velocity, Vec2{});
    expectWindowFitsView(50);

    // Back up to an item; and towards one that cannot reach the start, which ends at the list's end.
    list->ScrollToCell(3, 700);
    EXPECT_TRUE(FrameLoop::runUntil([&] { return !list->scrollingToCell(); }, 100));
    EXPECT_FLOAT_EQ(offset(), 300);
    // Item 48 would need offset 4800, but the list ends at 4400. The scroll must stop there and
    // not wait for a place it cannot reach.
    list->ScrollToCell(48, 2500);
    EXPECT_TRUE(FrameLoop::runUntil([&] { return !list->scrollingToCell(); }, 100));
    EXPECT_EQ(shown(), labels(44, 49));
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1, 1e-5);
    EXPECT_EQ(list->runningRoutines(), 0);
}

TEST_F(RecycleScrollListTest, OnlyAClampedListGetsItsMovementTypeBack) {
    // The type set before the build, then the type left after a finished scroll. An unrestricted
    // list stays elastic.
    const std::pair<Movement, Movement> cases[] = {{Movement::Clamped, Movement::Clamped},
                                                   {Movement::Elastic, Movement::Elastic},
                                                   {Movement::Unrestricted, Movement::Elastic}};
    for (auto [base, after] : cases) {
        SCOPED_TRACE(static_cast<int>(base));
        list->movementType = base;
        build(50);
        list->ScrollToCell(5, 1000);
        // A build during the scroll keeps the type the list was set up with.
        build(50);
        EXPECT_EQ(list->baseMovementType, base);
        list->ScrollToCell(5, 1000);
        EXPECT_TRUE(FrameLoop::runUntil([&] { return !list->scrollingToCell(); }, 100));
        EXPECT_EQ(list->movementType, after);
    }
}

TEST_F(RecycleScrollListTest, ThePlayersDragPausesAScrollToCell) {
    list->inertia = false;
    build(50);
    list->ScrollToCell(30, 1000);
    FrameLoop::runFrames(5);
    const float at = offset();
    auto* view = platform::ui::getScrollRect(screen, "list_floor");
    ASSERT_TRUE(view->beginDrag());
    // The pointer is held still, so any movement here would come from the scroll itself.
    FrameLoop::runFrames(10);
    EXPECT_FLOAT_EQ(offset(), at);
    view->endDrag();
    EXPECT_TRUE(FrameLoop::runUntil([&] { return !list->scrollingToCell(); }, 100));
    EXPECT_EQ(firstShown(), "30");
}

// ---- The scroll back to the current floor

TEST_F(RecycleScrollListTest, TheListScrollsBackToTheCurrentFloorThreeSecondsAfterRest) {
    struct Case {
        int floor;
        int first;  // the first item shown once back
    };
    // 30 items: the target is item 30 - floor - 2, the last for floors 0 and 1, the first when negative.
    const Case cases[] = {{5, 23}, {1, 24}, {0, 24}, {2, 24}, {27, 1}, {28, 0}, {29, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.floor);
        list->inertia = false;
        build(30, 10, false, c.floor, true, 4000);
        // Takes the list from offset 1000 to 1150; the player's scroll is what sets off the way
        // back.
        dragBy(150, 3);
        FrameLoop::step(kRecycleScrollListStep);  // at rest
        ASSERT_TRUE(list->scrollBackPending());
        const float rest = offset();
        runSeconds(2.9);
        EXPECT_FLOAT_EQ(offset(), rest);
        // Passes the three seconds by two frames. At 200 a frame even the shortest way, 1050 units
        // for floor 27, takes six, so the scroll is still running at the next check.
        runSeconds(0.2);
        EXPECT_TRUE(list->scrollingToCell());
        EXPECT_TRUE(FrameLoop::runUntil([&] { return !list->scrollingToCell(); }, 100));
        EXPECT_EQ(firstShown(), std::to_string(c.first));
        expectWindowFitsView(30);
        EXPECT_FALSE(list->onScrolled);
        runSeconds(5);  // once only
        EXPECT_EQ(firstShown(), std::to_string(c.first));
    }
}

TEST_F(RecycleScrollListTest, ADragWhileWaitingStartsTheWaitAgain) {
    list->inertia = false;
    build(30, 10, false, 5, true, 4000);
    dragBy(150, 3);
    FrameLoop::step(kRecycleScrollListStep);
    runSeconds(2);
    dragBy(-50, 2);
    FrameLoop::step(kRecycleScrollListStep);
    const float rest = offset();
    // Had the first wait gone on, it would have ended about one second into this stretch and moved
    // the list.
    runSeconds(2.9);  // 4.9 seconds after the first rest
    EXPECT_FLOAT_EQ(offset(), rest);
    EXPECT_TRUE(FrameLoop::runUntil([&] { return !list->scrollBackPending(); }, 10));
    EXPECT_TRUE(FrameLoop::runUntil([&] { return !list->scrollingToCell(); }, 100));
    EXPECT_EQ(firstShown(), "23");
}

TEST_F(RecycleScrollListTest, ACoastingListWaitsForRestBeforeTheWait) {
    build(30, 0, false, 5, true, 4000);
    dragBy(300, 2);
    for (int i = 0; i < 400 && list->velocity.y != 0; ++i) {
        // While the list still moves, the wait must not have begun.
        EXPECT_FALSE(list->scrollBackPending());
        FrameLoop::step(kRecycleScrollListStep);
    }
    EXPECT_EQ(list->velocity.y, 0);
    EXPECT_TRUE(list->scrollBackPending());  // from the frame it came to rest
}

TEST_F(RecycleScrollListTest, NoScrollBackWhenSwitchedOffOrHidden) {
    list->inertia = false;
    // Switched off at the start, and while the scroll back waits.
    for (bool offWhileWaiting : {false, true}) {
        SCOPED_TRACE(offWhileWaiting);
        // The flag also serves as the build's switch: false builds with the scroll back off, true
        // builds with it on and turns it off below during the wait.
        build(30, 10, false, 5, offWhileWaiting, 4000);
        dragBy(150, 3);
        FrameLoop::step(kRecycleScrollListStep);
        if (offWhileWaiting) list->setResetScrollInfo(0, false);
        const float rest = offset();
        // Longer than the three second wait, so a scroll back that was still alive would show.
        runSeconds(5);
        EXPECT_FLOAT_EQ(offset(), rest);
        EXPECT_FALSE(list->scrollingToCell());
    }

    // The screen is hidden while the scroll back waits: it ends and does not come back.
    build(30, 10, false, 5, true, 4000);
    dragBy(150, 3);
    FrameLoop::step(kRecycleScrollListStep);
    const float rest = offset();
    screen->setActive(false);
    runSeconds(1);
    // Hiding the screen ends the waiting routine, so showing it again has nothing to resume.
    EXPECT_EQ(list->runningRoutines(), 0);
    screen->setActive(true);
    runSeconds(5);
    EXPECT_FLOAT_EQ(offset(), rest);

    // Hidden during the scroll itself: it stops there and the list is clamped again.
    list->ScrollToCell(0, 100);
    FrameLoop::runFrames(2);
    screen->setActive(false);
    FrameLoop::runFrames(2);
    EXPECT_FALSE(list->scrollingToCell());
    EXPECT_EQ(list->movementType, Movement::Clamped);
}

// ---- Horizontal lists and binding

TEST_F(RecycleScrollListTest, AHorizontalListRunsFromTheLeft) {
    auto* cards = makeOwner("ui/recycle/card_slot");
    list->vertical = false;
    list->horizontal = true;
    list->inertia = false;
    list->build(RecycleScrollList::makeParam(cards, items(10), 0, false, 0, 1000, false));
    // Reads the list's own slots in order, not the content's children.
    auto visible = [&] {
        std::vector<std::string> out;
        for (auto* s : list->getISlotList()) out.push_back(textOf(s->rectTransform()->gameObject(), "txt_floor"));
        return out;
    };
    EXPECT_EQ(visible(), labels(0, 3));  // 100 wide cards in a 400 wide view
    auto* first = list->getISlotList().front()->rectTransform();
    auto* view = platform::ui::getRect(screen, "list_floor/Viewport");
    EXPECT_NEAR(positionIn(first, view).x + first->rect().min().x, view->rect().min().x, 0.01);

    auto* scroll = platform::ui::getScrollRect(screen, "list_floor");
    ASSERT_TRUE(scroll->beginDrag());
    // No frame is run before the check, so the drag itself must update the window. At offset 250
    // the view covers 250 to 650: card 2 is cut on the left and card 6 on the right, five cards in
    // all.
    scroll->drag({-250, 0});  // content to the left: later cards
    scroll->endDrag();
    EXPECT_EQ(visible(), labels(2, 6));
    // Ten cards are 1000 wide and the view is 400, so the largest offset is 600. Card 6 just
    // reaches the left edge and the position is exactly 1.
    list->ScrollToCell(6, 1000);
    EXPECT_TRUE(FrameLoop::runUntil([&] { return !list->scrollingToCell(); }, 100));
    EXPECT_EQ(visible(), labels(6, 9));
    EXPECT_NEAR(list->horizontalNormalizedPosition(), 1, 1e-5);
}

TEST_F(RecycleScrollListTest, AttachingNeedsAContentNodeAndNoOtherScrollView) {
    // A second attach to the same node returns the list that is there and adds none.
    EXPECT_EQ(RecycleScrollList::attachTo(screen->find("list_floor").get()), list);

    auto bare = GameObject::create("bare");
    bare->addComponent<RectTransform>();
    auto other = GameObject::create("other");
    other->addComponent<ScrollRect>();
    // With a Content node in place, only the foreign scroll view can be the cause of the refusal.
    other->addChild("Content")->addComponent<RectTransform>();
    const std::pair<GameObject*, const char*> cases[] = {
        {nullptr, "no node"}, {bare.get(), "no Content"}, {other.get(), "another scroll view"}};
    for (auto [node, warning] : cases) {
        SCOPED_TRACE(warning);
        LogCapture log;
        EXPECT_EQ(RecycleScrollList::attachTo(node), nullptr);
        EXPECT_TRUE(log.contains(warning));
    }
}

}  // namespace
}  // namespace game
