// Pools: copies of a template scene object, the first-in first-out battle pool and the rental pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/foundation/ObjectPool.h"
#include "core/foundation/QueuingPool.h"
#include "core/foundation/RentalPool.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"

namespace game {
namespace {

using platform::GameObject;

// A slot screen that carries a setting into copies and counts its text reloads.
struct Slot : platform::Component {
    // Copied by clone(), unlike reloads, which starts at 0 in a copy and so counts only that
    // copy's own reloads.
    int value = 0;
    int reloads = 0;
    // The copy is returned without an owner object; copying the scene object has to attach it,
    // which the gameObject() check in the first pool test covers.
    std::unique_ptr<platform::Component> clone() const override {
        auto c = std::make_unique<Slot>();
        c->value = value;
        return c;
    }
    void reloadLocale() { ++reloads; }
};

// A component that is not copied with its object.
struct Marker : platform::Component {};

// The slot template carries both things a copy keeps (layer, Slot value, inactive label) and
// things it loses (position, Marker). The plain template has no component, so a Slot on its copies
// can only come from the pool.
class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = GameObject::create("content");
        slotTemplate = GameObject::create("slot");
        // Not zero, so a copy that kept the template's position would be noticed.
        slotTemplate->position = {4, 5, 6};
        slotTemplate->layer = 5;
        slotTemplate->addComponent<Slot>()->value = 7;
        slotTemplate->addComponent<Marker>();
        // Only the label is switched off, since setActive() acts on the last object of the chain;
        // the frame stays active.
        slotTemplate->addChild("frame")->addChild("label")->setActive(false);
        plainTemplate = GameObject::create("plain");
    }

    std::shared_ptr<GameObject> root, slotTemplate, plainTemplate;
};

TEST_F(ObjectPoolTest, InitialCopiesAreInactiveAtZeroUnderTheParent) {
    // The copies are made in the constructor; the test never calls GetObj().
    ObjectPool<Slot> pool(*root, slotTemplate, 3);
    EXPECT_EQ(pool.queueCount(), 3);
    ASSERT_EQ(root->children().size(), 3u);
    for (auto& copy : root->children()) {
        EXPECT_NE(copy, slotTemplate);
        EXPECT_EQ(copy->name(), "slot");
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->position, platform::Vec3{});
        EXPECT_EQ(copy->layer, 5);
        auto label = copy->find("frame/label");
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->activeSelf());
        ASSERT_NE(copy->getComponent<Slot>(), nullptr);
        EXPECT_EQ(copy->getComponent<Slot>()->value, 7);
        EXPECT_EQ(copy->getComponent<Slot>()->gameObject(), copy.get());
        EXPECT_EQ(copy->getComponent<Marker>(), nullptr);
    }
    // Making copies must leave the template as it was: active, without a parent and with its one
    // child.
    EXPECT_TRUE(slotTemplate->activeSelf());
    EXPECT_EQ(slotTemplate->parent(), nullptr);
    EXPECT_EQ(slotTemplate->children().size(), 1u);
}

TEST_F(ObjectPoolTest, EmptyQueueMakesOneMoreCopy) {
    ObjectPool<Slot> pool(*root, slotTemplate, 10);
    std::set<Slot*> handed;
    // Ten picks use up the waiting copies and the eleventh finds none. The pool then adds a single
    // copy, not another ten, so the parent ends with 11 children.
    for (int i = 0; i < 11; ++i) {
        Slot* s = pool.GetObj();
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->gameObject()->activeSelf());
        handed.insert(s);
    }
    // A set drops repeated pointers, so 11 entries mean that no copy was handed out twice.
    EXPECT_EQ(handed.size(), 11u);
    EXPECT_EQ(pool.queueCount(), 0);
    EXPECT_EQ(root->children().size(), 11u);
}

TEST_F(ObjectPoolTest, ReturnedCopiesComeBackOldestFirstAndLastAmongSiblings) {
    ObjectPool<Slot> pool(*root, slotTemplate, 2);
    // Stands behind both copies, so a copy can be the last child only if GetObj() moved it there.
    root->addChild("header");
    Slot* a = pool.GetObj();
    Slot* b = pool.GetObj();
    EXPECT_EQ(root->children().back().get(), b->gameObject());

    pool.ReturnObj(a);
    pool.ReturnObj(b);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(pool.queueCount(), 2);

    // The copy returned first comes out first, and it moves behind its sibling again although that
    // one was the last child until now.
    EXPECT_EQ(pool.GetObj(), a);
    EXPECT_EQ(root->children().back().get(), a->gameObject());
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(pool.GetObj(), b);
}

// The template has a Marker, but copies lose it, so GetObj() has to add one. Getting the same
// pointer after a return shows that the component stays on the copy and is not added again.
TEST_F(ObjectPoolTest, CopyWithoutTheComponentGetsOneOnce) {
    ObjectPool<Marker> pool(*root, slotTemplate, 1);
    Marker* m = pool.GetObj();
    ASSERT_NE(m, nullptr);
    pool.ReturnObj(m);
    EXPECT_EQ(pool.GetObj(), m);
}

TEST_F(ObjectPoolTest, ReloadLocaleReachesWaitingCopiesUpToTheFirstWithoutAScreen) {
    // All waiting copies have a screen; the one handed out is left to its own screen.
    ObjectPool<Slot> pool(*root, plainTemplate, 2);
    Slot* a = pool.GetObj();
    Slot* b = pool.GetObj();
    // Both initial copies are out, so this one is made on demand. It is never returned and
    // therefore gets no reload.
    Slot* c = pool.GetObj();
    pool.ReturnObj(a);
    pool.ReturnObj(b);
    pool.reloadLocale();
    EXPECT_EQ(a->reloads, 1);
    EXPECT_EQ(b->reloads, 1);
    EXPECT_EQ(c->reloads, 0);

    // The front copy was never handed out and has no screen: the walk stops there.
    auto other = GameObject::create("list");
    ObjectPool<Slot> second(*other, plainTemplate, 2);
    // The copy taken from the front goes to the back on return, so the queue is now the untouched
    // copy followed by d. The walk ends at the first of them and d keeps 0 reloads.
    Slot* d = second.GetObj();
    second.ReturnObj(d);
    second.reloadLocale();
    EXPECT_EQ(d->reloads, 0);
}

TEST_F(ObjectPoolTest, BadInputIsLoggedAndSkipped) {
    platform::LogCapture log;
    ObjectPool<Slot> pool(*root, slotTemplate, 1);
    pool.ReturnObj(nullptr);
    EXPECT_EQ(pool.queueCount(), 1);

    // Without a template the requested three copies are not made, and GetObj() gives null instead
    // of an empty object.
    ObjectPool<Slot> noTemplate(*root, nullptr, 3);
    EXPECT_EQ(noTemplate.queueCount(), 0);
    EXPECT_EQ(noTemplate.GetObj(), nullptr);
    // Both pools share this parent; its one child belongs to the first pool.
    EXPECT_EQ(root->children().size(), 1u);
    EXPECT_TRUE(log.contains("return of no object"));
    EXPECT_TRUE(log.contains("no template object"));
}

// ---- battle pools

struct Item {
    // Numbers follow the order of creation, so an id tells both which item it is and how old it
    // is.
    int id;
};
using ItemPtr = std::shared_ptr<Item>;

// Takes whatever container of item pointers a pool uses, so one helper reads both free and in-use
// lists.
std::vector<int> ids(const auto& items) {
    std::vector<int> out;
    for (auto& i : items) out.push_back(i->id);
    return out;
}

// Makes numbered items for a pool and records which ones it is asked to destroy.
template <class Pool>
struct Factory {
    // The refill action adds one item per call; the pool repeats it to fill a batch. Both actions
    // hold this factory's address, so it must not be copied or moved, and the pool must not run
    // them after it is gone. Naming the function type gives the conditional a common type for the
    // lambda and the null case.
    explicit Factory(Pool& pool, bool withRemove = true) {
        pool.setRefillAction(
            [this, &pool] { pool.addEntryToPool(std::make_shared<Item>(Item{made++})); },
            withRemove ? std::function<void(ItemPtr)>([this](ItemPtr i) { removed.push_back(i->id); })
                       : nullptr);
    }
    // Also the id of the next item.
    int made = 0;
    std::vector<int> removed;
};

TEST(QueuingPoolTest, RefillsInBatchesWhenNothingIsFree) {
    QueuingPool<ItemPtr> pool("player_unit", 10, 200);
    Factory f(pool);
    // A new pool is empty and asking whether something is free makes nothing; only a pick starts a
    // refill.
    EXPECT_FALSE(pool.isAvailable());
    EXPECT_EQ(f.made, 0);

    EXPECT_EQ(pool.pickObjectFromPool()->id, 0);
    EXPECT_EQ(f.made, 10);
    for (int i = 1; i < 10; ++i) EXPECT_EQ(pool.pickObjectFromPool()->id, i);
    EXPECT_EQ(f.made, 10);
    EXPECT_FALSE(pool.isAvailable());
    // The eleventh pick finds all ten in use, so a second batch is made and its first item, 10, is
    // handed out.
    EXPECT_EQ(pool.pickObjectFromPool()->id, 10);
    EXPECT_EQ(f.made, 20);
}

// The maximum does not limit picks: an object in use is not taken back to stay under it. With
// batches of 3 and a maximum of 2, seven picks give seven different items.
TEST(QueuingPoolTest, NeverHandsOutAnObjectInUseEvenPastTheMaximum) {
    struct Case {
        int make, max, picks;
    };
    for (const Case c : {Case{1, 2, 3}, Case{1, 200, 205}, Case{10, 100, 120}, Case{3, 2, 7}}) {
        SCOPED_TRACE(testing::Message() << c.make << "/" << c.max << " x" << c.picks);
        QueuingPool<ItemPtr> pool("unit_object", c.make, c.max);
        Factory f(pool);
        std::set<int> handed;
        for (int i = 0; i < c.picks; ++i) handed.insert(pool.pickObjectFromPool()->id);
        EXPECT_EQ(static_cast<int>(handed.size()), c.picks);
        EXPECT_EQ(static_cast<int>(pool.usingQueue.size()), c.picks);
        // Picks rounded up to whole batches: 7 picks in batches of 3 make (7 + 2) / 3 * 3 = 9
        // items.
        EXPECT_EQ(f.made, (c.picks + c.make - 1) / c.make * c.make);
    }
}

TEST(QueuingPoolTest, ReturnsGoToTheBackOldestFirst) {
    QueuingPool<ItemPtr> pool("stage_img_txt", 4, 100);
    Factory f(pool);
    pool.returnOneToPool();  // none in use
    EXPECT_TRUE(pool.entryQueue.empty());

    for (int i = 0; i < 3; ++i) pool.pickObjectFromPool();  // 0 1 2 in use, 3 free
    // Takes back the item in use the longest, 0, and puts it behind the free item 3.
    pool.returnOneToPool();
    EXPECT_EQ(ids(pool.entryQueue), (std::vector<int>{3, 0}));
    EXPECT_EQ(ids(pool.usingQueue), (std::vector<int>{1, 2}));

    pool.returnAllToPool();
    EXPECT_EQ(ids(pool.entryQueue), (std::vector<int>{3, 0, 1, 2}));
    EXPECT_TRUE(pool.usingQueue.empty());
    // Item 3 has been free the longest. Nothing new is made, so the count stays at 4.
    EXPECT_EQ(pool.pickObjectFromPool()->id, 3);
    EXPECT_EQ(f.made, 4);
}

TEST(QueuingPoolTest, TruncateDestroysFreeThenInUseOnlyWithARemoveAction) {
    QueuingPool<ItemPtr> pool("effect_hit", 3, 200);
    Factory f(pool);
    pool.pickObjectFromPool();
    pool.pickObjectFromPool();  // 0 1 in use, 2 free
    pool.truncatePool();
    EXPECT_EQ(f.removed, (std::vector<int>{2, 0, 1}));
    EXPECT_TRUE(pool.entryQueue.empty());
    EXPECT_TRUE(pool.usingQueue.empty());

    // The emptied pool refills with 3, 4 and 5. The direct call to removeAction() destroys all
    // three, whether free or in use, which brings the total to 6.
    pool.pickObjectFromPool();
    pool.removeAction();
    EXPECT_EQ(f.removed.size(), 6u);

    QueuingPool<ItemPtr> keep("enemy_unit", 2, 200);
    Factory g(keep, false);
    keep.pickObjectFromPool();
    platform::LogCapture log;
    // Called directly, a missing remove action is passed over in silence; truncatePool() logs it
    // and keeps both items.
    keep.removeAction();
    EXPECT_TRUE(log.lines().empty());
    keep.truncatePool();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"enemy_unit :: remove entry action is null!!"}));
    EXPECT_EQ(keep.entryQueue.size() + keep.usingQueue.size(), 2u);
}

// With no refill action the pick gives null, and that null must not be entered as an object in
// use.
TEST(QueuingPoolTest, PickWithoutAnAddActionGivesNone) {
    QueuingPool<ItemPtr> pool("unit_object", 1, 200);
    platform::LogCapture log;
    EXPECT_EQ(pool.pickObjectFromPool(), nullptr);
    EXPECT_TRUE(pool.usingQueue.empty());
    EXPECT_TRUE(log.contains("no entry to pick"));
}

class RentalPoolTest : public ::testing::Test {
protected:
    // Rents n items and gives them in renting order.
    std::vector<ItemPtr> rent(int n) {
        std::vector<ItemPtr> out;
        for (int i = 0; i < n; ++i) out.push_back(pool.pickObjectFromPool());
        return out;
    }

    // Declared before the factory because members are built in this order, and the factory's
    // constructor registers its actions on the pool.
    RentalPool<ItemPtr> pool{"drop_pool", 25};
    Factory<RentalPool<ItemPtr>> f{pool};
};

TEST_F(RentalPoolTest, RefillsInBatchesWithoutBound) {
    rent(1);
    EXPECT_EQ(f.made, 25);
    rent(24);
    EXPECT_EQ(f.made, 25);
    // The 26th item rented: the first 25 are all in use, so a second batch is made.
    rent(1);
    EXPECT_EQ(f.made, 50);
    EXPECT_EQ(pool.usingList.size(), 26u);
}

TEST_F(RentalPoolTest, ReturnOneFreesOnlyAnObjectInUse) {
    auto items = rent(3);
    pool.returnOneToPool(items[1]);
    EXPECT_EQ(ids(pool.usingList), (std::vector<int>{0, 2}));
    // A returned object goes to the back of the free list, behind those that were never rented.
    EXPECT_EQ(pool.entryList.back(), items[1]);
    auto freeCount = pool.entryList.size();

    pool.returnOneToPool(items[1]);  // already free
    // Objects are matched by identity, so an item the pool never made must not enter the free
    // list.
    pool.returnOneToPool(std::make_shared<Item>(Item{99}));
    EXPECT_EQ(pool.entryList.size(), freeCount);
    EXPECT_EQ(pool.usingList.size(), 2u);

    // The argument is itself an entry of usingList, so removing that entry must not lose the
    // object before it is on the free list.
    pool.returnOneToPool(pool.usingList.front());  // an element of the list itself
    EXPECT_EQ(ids(pool.usingList), (std::vector<int>{2}));
    EXPECT_EQ(pool.entryList.back(), items[0]);
}

TEST_F(RentalPoolTest, MarkedObjectsComeBackAtReturnReservedInMarkingOrder) {
    auto items = rent(4);
    pool.returnReserved();  // no marks
    EXPECT_EQ(pool.usingList.size(), 4u);

    // A mark moves nothing: all four items stay in use until returnReserved(). The stranger below
    // gets no mark, which leaves two.
    pool.reserveReturnToPool(items[2]);
    pool.reserveReturnToPool(items[0]);
    pool.reserveReturnToPool(std::make_shared<Item>(Item{99}));  // not in use
    EXPECT_EQ(pool.usingList.size(), 4u);
    EXPECT_EQ(pool.toEntryReserveList.size(), 2u);

    auto freeBefore = pool.entryList.size();
    pool.returnReserved();
    EXPECT_EQ(ids(pool.usingList), (std::vector<int>{1, 3}));
    ASSERT_EQ(pool.entryList.size(), freeBefore + 2);
    // Item 2 was marked first and so comes back first, although item 0 was rented earlier.
    EXPECT_EQ(pool.entryList[freeBefore], items[2]);
    EXPECT_EQ(pool.entryList[freeBefore + 1], items[0]);
    EXPECT_TRUE(pool.toEntryReserveList.empty());
}

TEST_F(RentalPoolTest, ObjectIsNeverFreedTwiceOrTakenFromANewRenter) {
    // Marked twice: freed once.
    auto items = rent(2);
    pool.reserveReturnToPool(items[0]);
    pool.reserveReturnToPool(items[0]);
    pool.returnReserved();
    EXPECT_EQ(std::count(pool.entryList.begin(), pool.entryList.end(), items[0]), 1);

    // Marked, then given back another way and rented again: the old mark does not take it back.
    for (auto giveBack : {+[](RentalPool<ItemPtr>& p, const ItemPtr& i) { p.returnOneToPool(i); },
                          +[](RentalPool<ItemPtr>& p, const ItemPtr&) { p.returnAllToPool(); }}) {
        // A batch of two makes the case certain. The returned item goes behind the other free one,
        // so two picks hand out both and the marked item is in use again.
        RentalPool<ItemPtr> p("sprite_shot", 2);
        Factory<RentalPool<ItemPtr>> g(p);
        ItemPtr a = p.pickObjectFromPool();
        p.reserveReturnToPool(a);
        giveBack(p, a);
        ItemPtr first = p.pickObjectFromPool();
        ItemPtr second = p.pickObjectFromPool();
        ASSERT_TRUE(first == a || second == a);
        // Giving the item back must already have dropped its mark, or this call would take it from
        // its new renter.
        p.returnReserved();
        EXPECT_EQ(p.usingList.size(), 2u);
        EXPECT_EQ(std::count(p.entryList.begin(), p.entryList.end(), a), 0);
    }
}

TEST_F(RentalPoolTest, ReturnAllFreesEveryObjectInOrder) {
    auto items = rent(3);
    auto freeBefore = ids(pool.entryList);
    pool.returnAllToPool();
    // Free items keep their places and the returned ones follow in renting order: 3 to 24, then 0,
    // 1, 2.
    auto expected = freeBefore;
    for (auto& i : items) expected.push_back(i->id);
    EXPECT_EQ(ids(pool.entryList), expected);
    EXPECT_TRUE(pool.usingList.empty());
}

TEST_F(RentalPoolTest, TruncateDestroysEachObjectOnceIncludingMarkedOnes) {
    RentalPool<ItemPtr> small("skeleton_shot", 2);
    Factory<RentalPool<ItemPtr>> g(small);
    small.pickObjectFromPool();
    ItemPtr b = small.pickObjectFromPool();
    small.pickObjectFromPool();  // 0 1 2 in use, 3 free
    // Item 1 is now on the in-use list and on the reserve list. It must be destroyed once only, at
    // its place among those in use.
    small.reserveReturnToPool(b);
    small.truncatePool();
    EXPECT_EQ(g.removed, (std::vector<int>{3, 0, 1, 2}));
    EXPECT_TRUE(small.entryList.empty() && small.usingList.empty() && small.toEntryReserveList.empty());

    RentalPool<ItemPtr> keep("sprite_shot", 2);
    Factory<RentalPool<ItemPtr>> h(keep, false);
    keep.pickObjectFromPool();
    platform::LogCapture log;
    keep.truncatePool();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"sprite_shot :: remove entry action is null!!"}));
    EXPECT_EQ(keep.entryList.size() + keep.usingList.size(), 2u);
}

}  // namespace
}  // namespace game
