// Frame loop, routines and scene objects.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <tuple>
#include <utility>

#include "platform/Engine.h"

using namespace platform;

namespace {

Routine steps(std::vector<std::string>& log) {
    log.push_back("a");
    co_await nextFrame();
    log.push_back("b");
    co_await waitSeconds(0.5);
    log.push_back("c");
}

Routine child(std::vector<std::string>& log) {
    log.push_back("child");
    co_await nextFrame();
    log.push_back("child-end");
}

Routine parent(std::vector<std::string>& log) {
    co_await child(log);
    log.push_back("parent-end");
}

struct Counter : Component {
    int starts = 0, updates = 0;
    double lastDt = 0;
    void start() override { starts++; }
    void update(double dt) override {
        updates++;
        lastDt = dt;
    }
};

}  // namespace

TEST(RoutineTest, RunsAtOnceThenFollowsFrameTime) {
    RoutineHost host;
    std::vector<std::string> log;
    FrameLoop::setFixedStep(0.1);
    host.startRoutine(steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    FrameLoop::runFrames(1);
    EXPECT_EQ(log.size(), 2u);
    FrameLoop::runFrames(4);  // 0.4 s after the wait began
    EXPECT_EQ(log.size(), 2u);
    FrameLoop::runFrames(1);  // 0.5 s
    EXPECT_EQ(log.back(), "c");
    EXPECT_EQ(host.runningRoutines(), 0);
}

TEST(RoutineTest, WaitSecondsUsesScaledTime) {
    RoutineHost host;
    std::vector<std::string> log;
    FrameLoop::setFixedStep(0.1);
    FrameLoop::setTimeScale(2.0);
    host.startRoutine(steps(log));
    FrameLoop::runFrames(1);
    FrameLoop::runFrames(3);  // 0.6 s of scaled time
    EXPECT_EQ(log.back(), "c");
}

// A wait of n frames' worth resumes on the n-th frame, at any start and over a chain of waits, whose
// lateness would add up: the frame time is no running sum of rounded steps.
TEST(RoutineTest, AChainOfWaitsResumesOnTheFramesItsSecondsAreWorth) {
    struct Case {
        double step;
        int startFrame;
        std::vector<double> waits;
        std::vector<int64_t> resumedAt;
    };
    const std::vector<double> chain{1, 1, 0.5, 1, 1.5, 0.1, 2, 1, 1, 1};
    const Case cases[] = {
        {1.0 / 60, 0, chain, {60, 120, 150, 210, 300, 306, 426, 486, 546, 606}},
        {1.0 / 60, 7, chain, {67, 127, 157, 217, 307, 313, 433, 493, 553, 613}},
        {1.0 / 30, 0, chain, {30, 60, 75, 105, 150, 153, 213, 243, 273, 303}},
        {1.0 / 30, 11, chain, {41, 71, 86, 116, 161, 164, 224, 254, 284, 314}},
        {0.1, 3, {1, 0.3, 0.7, 1}, {13, 16, 23, 33}},
        {0.02, 1, {0.06, 1, 0.14}, {4, 54, 61}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step << " from frame " << c.startFrame);
        FrameLoop::reset();
        FrameLoop::setFixedStep(c.step);
        FrameLoop::runFrames(c.startFrame);
        std::vector<int64_t> resumed;
        auto chainOf = [](const std::vector<double>& waits, std::vector<int64_t>& at) -> Routine {
            for (double w : waits) {
                co_await waitSeconds(w);
                at.push_back(FrameLoop::frameCount());
            }
        };
        RoutineHost host;
        host.startRoutine(chainOf(c.waits, resumed));
        FrameLoop::runFrames(static_cast<int>(c.resumedAt.back()) + 5);
        EXPECT_EQ(resumed, c.resumedAt);
    }
}

TEST(RoutineTest, FrameTimeIsWholeSecondsOnWholeSecondFrames) {
    FrameLoop::setFixedStep(1.0 / 60);
    FrameLoop::runFrames(60);
    EXPECT_EQ(FrameLoop::time(), 1.0);
    EXPECT_EQ(FrameLoop::unscaledTime(), 1.0);
    FrameLoop::runFrames(540);
    EXPECT_EQ(FrameLoop::time(), 10.0);
    FrameLoop::setTimeScale(1.5);
    FrameLoop::runFrames(40);
    EXPECT_EQ(FrameLoop::time(), 11.0);
    EXPECT_EQ(FrameLoop::unscaledTime(), 32.0 / 3);
    EXPECT_EQ(FrameLoop::timeTicks(), 11 * kTicksPerSecond);

    // A clock of its own that gathers the steps keeps to the frame time; a running sum does not.
    double clock = 0, sum = 0;
    for (int i = 0; i < 600; ++i) {
        clock = addFrameTime(clock, 1.0 / 30);
        sum += 1.0 / 30;
    }
    EXPECT_EQ(clock, 20.0);
    EXPECT_NE(sum, 20.0);
    EXPECT_EQ(addFrameTime(0.7, 0.1 + 0.2), 1.0);
}

// A step of no whole number of ticks (the wall clock's) is taken to the nearest, and a wait of no end
// never resumes.
TEST(RoutineTest, OddStepsAndEndlessWaits) {
    RoutineHost host;
    int resumed = 0;
    auto waitFor = [](double s, int& n) -> Routine {
        co_await waitSeconds(s);
        ++n;
    };
    host.startRoutine(waitFor(1e300, resumed));
    host.startRoutine(waitFor(std::numeric_limits<double>::infinity(), resumed));
    host.startRoutine(waitFor(0.05, resumed));
    for (int i = 0; i < 3; ++i) FrameLoop::step(1.0 / 59.94);
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(FrameLoop::timeTicks(), 3 * 11771772);
    EXPECT_EQ(toTicks(-1e300), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(toTicks(std::nan("")), 0);
}

TEST(RoutineTest, AwaitedRoutineRunsInside) {
    RoutineHost host;
    std::vector<std::string> log;
    host.startRoutine(parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"child"}));
    FrameLoop::runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"child", "child-end", "parent-end"}));
}

TEST(RoutineTest, WaitWhileDoesNotWaitForLoweredFlag) {
    RoutineHost host;
    bool flag = false;
    int after = 0;
    auto r = [&]() -> Routine {
        co_await waitWhile([&] { return flag; });
        after++;
    };
    host.startRoutine(r());
    EXPECT_EQ(after, 1);
    flag = true;
    host.startRoutine(r());
    FrameLoop::runFrames(3);
    EXPECT_EQ(after, 1);
    flag = false;
    FrameLoop::runFrames(1);
    EXPECT_EQ(after, 2);
}

TEST(RoutineTest, StoppingTheHostEndsItsRoutines) {
    std::vector<std::string> log;
    {
        RoutineHost host;
        host.startRoutine(steps(log));
    }
    FrameLoop::runFrames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_EQ(FrameLoop::waitingRoutines(), 0);
}

// A stopped routine's wait is let go on the next frame, long before its time, beside a wait that goes on.
TEST(RoutineTest, AStoppedRoutinesWaitIsDroppedBeforeItsTime) {
    std::vector<std::string> kept, stopped;
    RoutineHost keeper;
    keeper.startRoutine(steps(kept));
    std::weak_ptr<RoutineState> state;
    {
        RoutineHost host;
        auto r = [](std::vector<std::string>& log) -> Routine {
            co_await waitSeconds(100);
            log.push_back("late");
        };
        state = host.startRoutine(r(stopped));
        FrameLoop::runFrames(2);
        EXPECT_FALSE(state.expired());
    }
    FrameLoop::runFrames(1);
    EXPECT_TRUE(state.expired());
    EXPECT_EQ(FrameLoop::waitingRoutines(), 1);
    EXPECT_TRUE(stopped.empty());
}

TEST(RoutineTest, RoutineMayStopItsOwnHost) {
    auto host = std::make_unique<RoutineHost>();
    int reached = 0;
    auto r = [&]() -> Routine {
        co_await nextFrame();
        host->stopAllRoutines();
        reached++;
        co_await nextFrame();
        reached++;
    };
    host->startRoutine(r());
    FrameLoop::runFrames(3);
    EXPECT_EQ(reached, 1);
}

TEST(RoutineTest, EndOfFrameRunsAfterUpdates) {
    auto root = GameObject::create("root");
    Scenes::registerScene("S", [](GameObject& r) { r.addComponent<Counter>(); });
    Scenes::loadSingle("S");
    auto* c = Scenes::root("S")->getComponent<Counter>();
    std::vector<int> seen;
    RoutineHost host;
    auto r = [&]() -> Routine {
        co_await endOfFrame();
        seen.push_back(c->starts + c->updates);
    };
    host.startRoutine(r());
    FrameLoop::callAtEndOfFrame([&] { seen.push_back(100); });
    FrameLoop::runFrames(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 100}));
}

TEST(GameObjectTest, FindActiveAndUpdates) {
    Scenes::registerScene("S", [](GameObject& r) {
        auto a = r.addChild("a");
        auto b = a->addChild("b");
        b->addComponent<Counter>();
    });
    Scenes::loadSingle("S");
    auto b = Scenes::root("S")->find("a/b");
    ASSERT_TRUE(b);
    EXPECT_EQ(Scenes::root("S")->find("a/x"), nullptr);
    auto* c = b->getComponent<Counter>();
    FrameLoop::setFixedStep(0.25);
    FrameLoop::runFrames(3);
    EXPECT_EQ(c->starts, 1);
    EXPECT_EQ(c->updates, 2);
    EXPECT_DOUBLE_EQ(c->lastDt, 0.25);
    b->parent()->setActive(false);
    EXPECT_FALSE(b->activeInHierarchy());
    FrameLoop::runFrames(2);
    EXPECT_EQ(c->updates, 2);
}

// Components that take only one of the two frame calls, and one that takes both.
struct LateOnly : Component {
    int lates = 0;
    void lateUpdate(double) override { ++lates; }
};
struct UpdateOnly : Component {
    int updates = 0;
    void update(double) override { ++updates; }
};

TEST(GameObjectTest, EachComponentGetsTheFrameCallsItTakesEveryFrame) {
    Scenes::registerScene("U", [](GameObject& r) {
        auto a = r.addChild("a");
        a->addComponent<LateOnly>();
        a->addComponent<UpdateOnly>();
        a->addComponent<Counter>();
        a->addComponent<Component>();
    });
    Scenes::loadSingle("U");
    auto a = Scenes::root("U")->find("a");
    FrameLoop::setFixedStep(0.25);
    FrameLoop::runFrames(4);
    EXPECT_EQ(a->getComponent<LateOnly>()->lates, 4);
    EXPECT_EQ(a->getComponent<UpdateOnly>()->updates, 3);
    EXPECT_EQ(a->getComponent<Counter>()->updates, 3);
    a->getComponent<UpdateOnly>()->enabled = false;
    FrameLoop::runFrames(2);
    EXPECT_EQ(a->getComponent<UpdateOnly>()->updates, 3);
    a->getComponent<UpdateOnly>()->enabled = true;
    FrameLoop::runFrames(2);
    EXPECT_EQ(a->getComponent<UpdateOnly>()->updates, 5);
    EXPECT_EQ(a->getComponent<LateOnly>()->lates, 8);
}

// A subtree whose components all keep the base frame calls is passed over once it has settled; what is added
// to it or attached under it later still gets its start and every update and late update from the next frame.
TEST(GameObjectTest, ASettledSubtreeStillServesWhatIsAddedToIt) {
    Scenes::registerScene("Q", [](GameObject& r) {
        r.addChild("a")->addChild("b")->addChild("c")->addComponent<Component>();
        auto e = r.addChild("e");
        e->addComponent<Component>();
        auto hidden = e->addChild("hidden");
        hidden->addComponent<Counter>();
        hidden->setActive(false);
        r.addChild("d")->addComponent<Component>();
    });
    Scenes::loadSingle("Q");
    FrameLoop::setFixedStep(0.25);
    FrameLoop::runFrames(4);  // load, start, then the base calls are found empty
    auto root = Scenes::root("Q");

    struct Both : Counter {
        int lates = 0;
        void lateUpdate(double) override { ++lates; }
    };
    auto* added = root->find("a/b/c")->addComponent<Both>();
    FrameLoop::runFrames(3);
    EXPECT_EQ(added->starts, 1);
    EXPECT_EQ(added->updates, 2);
    EXPECT_EQ(added->lates, 3);

    // A subtree with an updating component, made aside and attached under a settled node.
    auto loose = GameObject::create("loose");
    auto* attached = loose->addChild("inner")->addComponent<Counter>();
    FrameLoop::runFrames(2);
    EXPECT_EQ(attached->starts, 0);
    root->find("d")->attach(loose);
    FrameLoop::runFrames(3);
    EXPECT_EQ(attached->starts, 1);
    EXPECT_EQ(attached->updates, 2);

    // Added during the walk by a component of an earlier object: started when its object comes in the same frame.
    struct Adder : Component {
        std::function<void()> act;
        void update(double) override {
            if (act) std::exchange(act, nullptr)();
        }
    };
    auto* adder = root->find("a")->addComponent<Adder>();  // "a" comes before "d"
    FrameLoop::runFrames(2);
    Counter* late = nullptr;
    adder->act = [&] { late = root->find("d")->addComponent<Counter>(); };
    FrameLoop::runFrames(1);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->starts, 1);
    FrameLoop::runFrames(2);
    EXPECT_EQ(late->updates, 2);
    EXPECT_EQ(added->updates, 12);  // 2 + 2 + 3 + 2 + 1 + 2 frames

    // An inactive child does not keep its settled parent walked, and is walked again once active.
    auto hidden = root->find("e/hidden");
    auto* inHidden = hidden->addChild("deeper")->addComponent<Counter>();
    FrameLoop::runFrames(2);
    EXPECT_EQ(hidden->getComponent<Counter>()->starts, 0);
    EXPECT_EQ(inHidden->starts, 0);
    hidden->setActive(true);
    FrameLoop::runFrames(2);
    EXPECT_EQ(hidden->getComponent<Counter>()->starts, 1);
    EXPECT_EQ(hidden->getComponent<Counter>()->updates, 1);
    EXPECT_EQ(inHidden->updates, 1);
}

// Each walk passes over what takes only the other frame call; what moves or wakes under a node that one walk
// passes over is served by it again.
TEST(GameObjectTest, EachWalkServesWhatTakesItsCallUnderNodesItPassesOver) {
    struct Acting : UpdateOnly {
        std::function<void()> act;
        void update(double dt) override {
            UpdateOnly::update(dt);
            if (act) std::exchange(act, nullptr)();
        }
    };
    Scenes::registerScene("L", [](GameObject& r) {
        auto busy = r.addChild("busy");
        busy->addComponent<Acting>();
        auto hidden = busy->addChild("hidden");
        hidden->addComponent<Counter>();
        hidden->setActive(false);
        busy->addChild("idle")->addComponent<Component>();
        r.addChild("late")->addChild("inner")->addComponent<LateOnly>();
    });
    Scenes::loadSingle("L");
    FrameLoop::runFrames(4);
    auto root = Scenes::root("L");
    auto* acting = root->find("busy")->getComponent<Acting>();
    auto lateNode = root->find("late/inner");
    auto* late = lateNode->getComponent<LateOnly>();
    EXPECT_EQ(acting->updates, 3);
    EXPECT_EQ(late->lates, 4);

    // Under the updating node, whose children take nothing: its late calls are over, the moved node's go on.
    lateNode->setParent(root->find("busy/idle").get(), false);
    FrameLoop::runFrames(3);
    EXPECT_EQ(late->lates, 7);
    EXPECT_EQ(acting->updates, 6);

    // A child switched on by its parent's update is started in the same frame.
    auto* hidden = root->find("busy/hidden")->getComponent<Counter>();
    acting->act = [root] { root->find("busy/hidden")->setActive(true); };
    FrameLoop::runFrames(1);
    EXPECT_EQ(hidden->starts, 1);
    FrameLoop::runFrames(2);
    EXPECT_EQ(hidden->updates, 2);
    EXPECT_EQ(late->lates, 10);
}

// A component may take its later siblings out of the tree during the walk: the walk goes on safely, and a
// destroyed sibling is freed once the walk has ended.
struct Remover : Component {
    std::function<void()> act;
    void update(double) override {
        if (act) std::exchange(act, nullptr)();
    }
};

TEST(GameObjectTest, SiblingsTakenOutDuringTheWalkAreSafe) {
    Scenes::registerScene("W", [](GameObject& r) {
        r.addChild("first")->addComponent<Remover>();
        r.addChild("doomed")->addChild("inner")->addComponent<Counter>();
        r.addChild("moved")->addComponent<Counter>();
        r.addChild("holder");
    });
    Scenes::loadSingle("W");
    FrameLoop::runFrames(2);  // load, then every component starts
    auto root = Scenes::root("W");
    auto* moved = root->find("moved")->getComponent<Counter>();
    std::weak_ptr<GameObject> doomed = root->find("doomed");
    root->find("first")->getComponent<Remover>()->act = [root] {
        root->find("doomed")->destroy();
        root->find("moved")->setParent(root->find("holder").get(), false);
    };
    const int movedBefore = moved->updates;
    FrameLoop::step(1.0 / 60.0);
    EXPECT_TRUE(doomed.expired());
    EXPECT_GT(moved->updates, movedBefore);
    EXPECT_NE(root->find("holder/moved"), nullptr);
}

// A destroyed object's children end first, but stay allocated while its own components end: a component may
// still take its listener off a child's element in its onDestroy.
TEST(GameObjectTest, ChildrenOutliveTheirParentsOnDestroy) {
    struct Watcher : Component {
        std::weak_ptr<GameObject> child;
        Counter* childCounter = nullptr;
        bool childThere = false;
        int childUpdates = -1;
        void onDestroy() override {
            childThere = !child.expired();
            if (childThere) childUpdates = childCounter->updates;  // read through the raw pointer
        }
    };
    auto root = GameObject::create("root");
    auto parent = root->addChild("parent");
    auto kid = parent->addChild("inner")->addChild("kid");
    auto* counter = kid->addComponent<Counter>();
    counter->updates = 7;
    auto* watcher = parent->addComponent<Watcher>();
    watcher->child = kid;
    watcher->childCounter = counter;
    std::weak_ptr<GameObject> kidRef = kid;
    kid.reset();
    auto keep = parent;  // the watcher's fields are read after the destroy
    parent->destroy();
    EXPECT_TRUE(watcher->childThere);
    EXPECT_EQ(watcher->childUpdates, 7);
    EXPECT_TRUE(kidRef.expired()) << "freed once the parent's destroy has ended";
}

// Destroying a tree: the children end first, depth first and in order, each before its parent's own
// components; a later sibling is still there for an earlier one's onDestroy; afterwards no list holds an
// ended object, a child that was moved away meanwhile is destroyed where it went, one added meanwhile stays,
// and everything is freed at the end of the outermost destroy.
TEST(GameObjectTest, DestroyingATreeEndsItInOrderAndLeavesNoEndedObjectOnAnyList) {
    struct Ender : Component {
        std::vector<std::string>* log = nullptr;
        std::function<void()> act;
        void onDestroy() override {
            log->push_back(gameObject()->name());
            if (act) act();
        }
    };
    std::vector<std::string> log;
    auto root = GameObject::create("root");
    auto tree = root->addChild("tree");
    auto elsewhere = root->addChild("elsewhere");
    auto mark = [&log](const std::shared_ptr<GameObject>& g) {
        auto* e = g->addComponent<Ender>();
        e->log = &log;
        return e;
    };
    mark(tree);
    std::vector<std::weak_ptr<GameObject>> gone;
    for (const char* name : {"a", "b", "c", "d"}) {
        auto child = tree->addChild(name);
        mark(child);
        gone.push_back(child);
        for (const char* inner : {"1", "2"}) {
            auto g = child->addChild(std::string(name) + inner);
            mark(g);
            gone.push_back(g);
        }
    }
    std::shared_ptr<GameObject> added;
    bool laterSiblingThere = false;
    tree->find("a")->getComponent<Ender>()->act = [&] {
        laterSiblingThere = tree->find("d") != nullptr && !tree->find("d")->isDestroyed();
        // c moves out of the tree before its turn; something is added to the tree being destroyed.
        tree->find("c")->setParent(elsewhere.get(), false);
        added = tree->addChild("added");
    };
    std::weak_ptr<GameObject> treeRef = tree;
    tree->destroy();

    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "a", "b1", "b2", "b", "c1", "c2", "c", "d1", "d2", "d",
                                             "tree"}));
    EXPECT_TRUE(laterSiblingThere);
    ASSERT_EQ(tree->children().size(), 1u) << "only what was added meanwhile";
    EXPECT_EQ(tree->children()[0], added);
    EXPECT_EQ(added->parent(), tree.get());
    EXPECT_FALSE(added->isDestroyed());
    EXPECT_TRUE(elsewhere->children().empty()) << "the moved child was destroyed where it went";
    EXPECT_EQ(root->children(), (std::vector<std::shared_ptr<GameObject>>{elsewhere}));
    EXPECT_EQ(tree->parent(), nullptr);
    for (auto& g : gone) EXPECT_TRUE(g.expired());
    added.reset();
    tree.reset();
    EXPECT_TRUE(treeRef.expired());
}

// A destroyed child brought back under the parent that is destroying it is listed there once.
TEST(GameObjectTest, AChildDestroyedAndReattachedDuringItsParentsDestroyIsListedOnce) {
    struct Returner : Component {
        std::shared_ptr<GameObject> parent, child;
        void onDestroy() override {
            if (parent) parent->attach(child);
        }
    };
    auto parent = GameObject::create("parent");
    auto first = parent->addChild("first");
    auto second = parent->addChild("second");
    auto* r = second->addComponent<Returner>();
    r->parent = parent;
    r->child = first;
    parent->destroy();  // second, with its component, is freed here
    EXPECT_EQ(parent->children(), (std::vector<std::shared_ptr<GameObject>>{first}));
    EXPECT_EQ(first->parent(), parent.get());
}

// Focus and the quit notice reach every component of every loaded scene, inactive objects too.
TEST(GameObjectTest, FocusAndQuitReachEveryLoadedComponent) {
    struct Listener : Component {
        std::vector<std::string>* log = nullptr;
        std::string name;
        void onApplicationFocus(bool on) override { log->push_back(name + (on ? " focus" : " blur")); }
        void onApplicationQuit() override { log->push_back(name + " quit"); }
    };
    std::vector<std::string> log;
    auto listen = [&log](GameObject& obj, std::string name) {
        auto* l = obj.addComponent<Listener>();
        l->log = &log;
        l->name = std::move(name);
    };
    Scenes::registerScene("Q1", [&](GameObject& r) { listen(*r.addChild("a"), "a"); });
    Scenes::registerScene("Q2", [&](GameObject& r) {
        auto hidden = r.addChild("hidden");
        hidden->setActive(false);
        listen(*hidden->addChild("b"), "b");
    });
    Scenes::loadSingle("Q1");
    Scenes::loadAdditive("Q2");
    FrameLoop::runFrames(1);
    FrameLoop::setFocus(false);
    FrameLoop::quit();
    EXPECT_EQ(log, (std::vector<std::string>{"a blur", "b blur", "a quit", "b quit"}));
}

TEST(ScenesTest, AdditiveLoadsCompleteOnALaterFrame) {
    int built = 0;
    Scenes::registerScene("A", [&](GameObject&) { built++; });
    auto op = Scenes::loadAdditive("A");
    EXPECT_FALSE(op->isDone);
    EXPECT_FALSE(Scenes::isLoaded("A"));
    FrameLoop::runFrames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(Scenes::isLoaded("A"));
    auto un = Scenes::unload("A");
    FrameLoop::runFrames(1);
    EXPECT_TRUE(un->isDone);
    EXPECT_FALSE(Scenes::isLoaded("A"));
    EXPECT_EQ(built, 1);
}

TEST(InputTest, BackKeyHoldsForOneFrame) {
    bool seen = false;
    Scenes::registerScene("S", [&](GameObject& r) {
        struct Probe : Component {
            bool* seen;
            explicit Probe(bool* s) : seen(s) {}
            void update(double) override { *seen = *seen || Input::backKeyReleased(); }
        };
        r.addComponent<Probe>(&seen);
    });
    Scenes::loadSingle("S");
    FrameLoop::runFrames(1);
    Input::pressBackKey();
    FrameLoop::runFrames(1);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(Input::backKeyReleased());
}

TEST(InputTest, KeysAndMouseButtonsGoDownOnceAndTheButtonComesUpOnce) {
    struct Frame {
        bool key1, key2, down, held, up;
    };
    std::vector<Frame> frames;
    Scenes::registerScene("S", [&](GameObject& r) {
        struct Probe : Component {
            std::vector<Frame>* frames;
            explicit Probe(std::vector<Frame>* f) : frames(f) {}
            void update(double) override {
                frames->push_back({Input::getKeyDown("1"), Input::getKeyDown("2"), Input::getMouseButtonDown(1),
                                   Input::getMouseButton(1), Input::getMouseButtonUp(1)});
            }
        };
        r.addComponent<Probe>(&frames);
    });
    Scenes::loadSingle("S");
    FrameLoop::runFrames(1);  // the probe starts
    Input::keyPress("1");
    Input::mouseButtonPress(1);
    Input::mouseButtonPress(0);
    FrameLoop::runFrames(2);
    Input::keyRelease("1");
    Input::keyPress("2");
    Input::mouseButtonRelease(1);
    FrameLoop::runFrames(2);
    Input::keyPress("1");
    FrameLoop::runFrames(1);

    ASSERT_EQ(frames.size(), 5u);
    const std::vector<std::array<bool, 5>> want = {{true, false, true, true, false},
                                                   {false, false, false, true, false},
                                                   {false, true, false, false, true},
                                                   {false, false, false, false, false},
                                                   {true, false, false, false, false}};
    for (size_t i = 0; i < want.size(); ++i) {
        const Frame& f = frames[i];
        EXPECT_EQ((std::array<bool, 5>{f.key1, f.key2, f.down, f.held, f.up}), want[i]) << i;
    }
    EXPECT_TRUE(Input::getMouseButton(0));
    EXPECT_FALSE(Input::getMouseButton(7));
    EXPECT_FALSE(Input::getMouseButton(-1));
    FrameLoop::reset();
    EXPECT_FALSE(Input::getMouseButton(0));
}

TEST(InputTest, PointerGoesDownOnceStaysHeldAndKeepsItsLastPosition) {
    struct Frame {
        bool down, held;
        ScreenPoint at;
    };
    std::vector<Frame> frames;
    Scenes::registerScene("S", [&](GameObject& r) {
        struct Probe : Component {
            std::vector<Frame>* frames;
            explicit Probe(std::vector<Frame>* f) : frames(f) {}
            void update(double) override {
                frames->push_back({Input::pointerDown(), Input::pointerHeld(), Input::pointerPosition()});
            }
        };
        r.addComponent<Probe>(&frames);
    });
    Scenes::loadSingle("S");
    FrameLoop::runFrames(1);  // the probe starts
    Input::pointerPress({10, 20});
    FrameLoop::runFrames(2);
    Input::pointerMove({30, 40});
    FrameLoop::runFrames(1);
    Input::pointerRelease();
    FrameLoop::runFrames(1);
    Input::touch();
    FrameLoop::runFrames(1);

    ASSERT_EQ(frames.size(), 5u);
    const std::vector<std::tuple<bool, bool, double, double>> want = {
        {true, true, 10, 20}, {false, true, 10, 20}, {false, true, 30, 40}, {false, false, 30, 40},
        {true, false, 30, 40}};
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(frames[i].down, std::get<0>(want[i])) << i;
        EXPECT_EQ(frames[i].held, std::get<1>(want[i])) << i;
        EXPECT_EQ(frames[i].at, (ScreenPoint{std::get<2>(want[i]), std::get<3>(want[i])})) << i;
    }
    EXPECT_FALSE(Input::pointerDown());
}

TEST(RandomTest, SeededSequenceRepeats) {
    Random::seed(7);
    std::vector<int> a, b;
    for (int i = 0; i < 5; ++i) a.push_back(Random::range(0, 100));
    Random::seed(7);
    for (int i = 0; i < 5; ++i) b.push_back(Random::range(0, 100));
    EXPECT_EQ(a, b);
    for (int i = 0; i < 100; ++i) {
        int v = Random::range(3, 5);
        EXPECT_TRUE(v == 3 || v == 4);
    }
}

TEST(RoutineTest, WaitUntilWithCapturedSharedState) {
    RoutineHost host;
    auto flag = std::make_shared<bool>(false);
    int done = 0;
    auto r = [](std::shared_ptr<bool> f, int* d) -> Routine {
        auto until = waitUntil([f] { return *f; });
        co_await until;
        auto whilst = waitWhile([f] { return !*f; });
        co_await whilst;
        (*d)++;
    };
    host.startRoutine(r(flag, &done));
    FrameLoop::runFrames(2);
    EXPECT_EQ(done, 0);
    *flag = true;
    FrameLoop::runFrames(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(flag.use_count(), 1);
}
