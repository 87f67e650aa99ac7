// The one-second tick, countdowns on it, the five-second beat and the retention minutes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "core/time/RemainTimer.h"
#include "core/time/TickGenerator.h"
#include "core/time/TickTimeControl.h"
#include "core/time/TimeControl.h"
#include "platform/Analytics.h"
#include "platform/Clock.h"
#include "platform/DataDir.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"

using namespace game;
using platform::Clock;
using platform::FrameLoop;

namespace {

// Steps simulated frames and checks what falls on them: the shared one-second tick, the countdowns
// that hang on it, the five-second beat and the stored retention minutes. Callbacks add to a list
// or a counter that is compared afterwards, so both their order and their number count. The tick
// and the server offset are static state, so a test with several cases resets them before it
// starts the tick again. The beat tests load a scene, because there the counting is done by a
// component, and keep their stored minutes in a temporary directory.
constexpr int64_t kTickNow = 1'700'000'000;
// A quarter second is exact in binary, so four frames add up to exactly one second and a tick can
// be expected on a given frame.
constexpr double kFrame = 0.25;

// Engine time and the device clock advance together; the tick runs on a start object of the test.
class TickTest : public testing::Test {
protected:
    void SetUp() override {
        Clock::setFixed(static_cast<double>(kTickNow));
        Clock::setUtcOffset(9 * 3600);
    }
    // Runs frames covering the given seconds of engine and device time.
    void runSeconds(double seconds) {
        // The clock moves before the frame is stepped, so a callback run in that frame already
        // reads the new device time.
        for (double t = 0; t < seconds; t += kFrame) {
            Clock::advance(kFrame);
            FrameLoop::step(kFrame);
        }
    }
    // Calls recorded by name.
    TickGenerator::Call record(std::string name) {
        return [this, name] { calls.push_back(name); };
    }

    platform::RoutineHost mb;
    std::vector<std::string> calls;
};

TEST_F(TickTest, ListenersAreCalledEverySecondInOrderFromOneSecondAfterInit) {
    TickGenerator::init(mb);
    int a = 0, b = 0;
    TickGenerator::register_(&a, record("a"));
    TickGenerator::register_(&b, record("b"));
    TickGenerator::register_(&a, record("a2"));
    runSeconds(0.75);
    EXPECT_TRUE(calls.empty());
    runSeconds(0.25);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a2"}));

    TickGenerator::unregister(&a);  // the latest registration of a goes
    calls.clear();
    runSeconds(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "b"}));
}

// At the loop's own steps every tick falls on a whole second's frame, however long the tick has run.
TEST_F(TickTest, TicksFallOnWholeSecondFramesAtSixtyAndThirty) {
    struct Case {
        double step;
        int startFrame;
        std::vector<int64_t> ticks;  // frames after init
    };
    // A step of 1/60 has no exact binary form, so a plain running sum can land just under a whole
    // second and push a tick one frame late. The start frames 13 and 5 show that seconds are
    // counted from init, not from the loop's own start.
    const Case cases[] = {
        {1.0 / 60, 0, {60, 120, 180, 240, 300, 360, 420, 480, 540, 600}},
        {1.0 / 60, 13, {60, 120, 180, 240, 300, 360, 420, 480, 540, 600}},
        {1.0 / 30, 5, {30, 60, 90, 120, 150, 180, 210, 240, 270, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        TickGenerator::reset();
        FrameLoop::setFixedStep(c.step);
        FrameLoop::runFrames(c.startFrame);
        TickGenerator::init(mb);
        const int64_t started = FrameLoop::frameCount();
        std::vector<int64_t> ticks;
        TickGenerator::register_(&ticks, [&] { ticks.push_back(FrameLoop::frameCount() - started); });
        FrameLoop::runFrames(static_cast<int>(c.ticks.back()) + 5);
        EXPECT_EQ(ticks, c.ticks);
    }
}

// The tick works through the listeners it had when it began: b is still called after a has removed
// it, and c, added in the same tick, waits for the next.
TEST_F(TickTest, ChangesDuringATickTakeEffectOnTheNextOne) {
    TickGenerator::init(mb);
    int a = 0, b = 0, c = 0;
    TickGenerator::register_(&a, [&] {
        calls.push_back("a");
        // The list is cleared between the two ticks, so this holds again on the second one.
        // Removing b again changes nothing, and the second registration of c would first be heard
        // on a third tick.
        if (calls.size() == 1) {
            TickGenerator::unregister(&b);
            TickGenerator::register_(&c, record("c"));
        }
    });
    TickGenerator::register_(&b, record("b"));
    runSeconds(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    calls.clear();
    runSeconds(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

TEST_F(TickTest, TickStopsWhileEngineTimeStandsAndRunsOnce) {
    int a = 0;
    TickGenerator::unregister(&a);  // before init: nothing
    EXPECT_EQ(TickGenerator::instance, nullptr);

    TickGenerator::init(mb);
    TickGenerator::init(mb);  // a second start does not double the beat
    TickGenerator::register_(&a, record("a"));
    // The device clock still moves 3 seconds here while engine time stands, so the tick follows
    // engine time. The 3 calls afterwards show that the halted seconds are not made up; a doubled
    // beat would give 6.
    FrameLoop::setTimeScale(0);
    runSeconds(3);
    EXPECT_TRUE(calls.empty());
    FrameLoop::setTimeScale(1);
    runSeconds(3);
    EXPECT_EQ(calls.size(), 3u);
}

// ---- RemainTimer

TEST_F(TickTest, CountdownCompletesOnceAboutThreeSecondsLaterWhateverTheClockLead) {
    struct Case {
        double deviceLead;  // device clock minus server clock
        int64_t countAtStart;
        int completionTick;
    };
    // The offset keeps whole seconds, so the countdown ends on the tick where the rounded rest is 0.
    const Case cases[] = {{0, 3, 3}, {30.3, 3, 3}, {30.7, 2, 2}, {-45.3, 2, 2}, {3600, 3, 3}};
    // With a lead of 30.7 the offset keeps 30, so server time reads 0.7 ahead and the truncated
    // end is 2.3 s away. That rounds to 2 at the start, 1 after one tick (1.3) and 0 after two
    // (0.3), which completes it. With 30.3 the rests are 2.7, 1.7, 0.7 and -0.3, so it takes three
    // ticks.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deviceLead);
        // Only the first server time offered is taken and a second init does nothing, so each case
        // needs both resets. The clock is set before the server time because the offset is
        // measured at that moment.
        TimeControl::reset();
        TickGenerator::reset();
        calls.clear();
        Clock::setFixed(static_cast<double>(kTickNow) + c.deviceLead);
        TimeControl::setServerTime(kTickNow);
        TickGenerator::init(mb);

        RemainTimer timer;
        int ticks = 0;
        timer.setTickCallback([&] {
            ++ticks;
            calls.push_back("tick " + std::to_string(ticks));
        });
        // On the last tick the complete handler runs before the tick handler, so ticks has not yet
        // counted that tick and 1 is added.
        timer.setCompleteCallback([&] { calls.push_back("complete at " + std::to_string(ticks + 1)); });
        timer.setCount(3);
        EXPECT_TRUE(timer.is_tick);
        EXPECT_EQ(timer.count(), c.countAtStart);

        runSeconds(6);
        std::vector<std::string> want;
        for (int k = 1; k <= c.completionTick; ++k) {
            if (k == c.completionTick) want.push_back("complete at " + std::to_string(k));
            want.push_back("tick " + std::to_string(k));
        }
        EXPECT_EQ(calls, want);
        EXPECT_FALSE(timer.is_tick);
        EXPECT_LE(timer.getRemainCount(), -2);  // stopped, still answering
    }
}

TEST_F(TickTest, SetTimeStartsAndStopsWithoutCompleting) {
    TimeControl::setServerTime(kTickNow);
    TickGenerator::init(mb);
    RemainTimer timer;
    timer.setCompleteCallback(record("complete"));
    timer.setTickCallback(record("tick"));

    timer.setTime(kTickNow + 100);
    EXPECT_TRUE(timer.is_tick);
    runSeconds(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"tick"}));

    timer.setTime(kTickNow - 5);  // a past end stops it silently
    EXPECT_FALSE(timer.is_tick);
    EXPECT_EQ(timer.end_time, kTickNow - 5);
    runSeconds(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"tick"}));

    timer.setTime(kTickNow + 100);
    timer.setTime(0);  // not positive: stops and keeps the end
    EXPECT_FALSE(timer.is_tick);
    EXPECT_EQ(timer.end_time, kTickNow + 100);
    // Four seconds have run since the start and the end is still the one from the call before: 100
    // - 4 = 96.
    EXPECT_EQ(timer.getRemainCount(), 96);

    timer.setCount(5);
    timer.setCount(0.5f);  // below one second: stops
    EXPECT_FALSE(timer.is_tick);

    timer.tickOn();
    // A second registration would call the handlers twice a second and, as one removal takes one
    // registration, would stay behind after tickOff.
    timer.tickOn();  // registered once
    EXPECT_EQ(TickGenerator::instance->updater.size(), 1u);
    timer.tickOff();
    EXPECT_TRUE(TickGenerator::instance->updater.empty());
}

TEST_F(TickTest, CountdownWithoutHandlersJustStops) {
    TimeControl::setServerTime(kTickNow);
    TickGenerator::init(mb);
    RemainTimer timer;
    timer.setCount(1);
    runSeconds(2);
    EXPECT_FALSE(timer.is_tick);
}

TEST_F(TickTest, CountdownStoppedOrDestroyedDuringATickIsNotCalledInIt) {
    TimeControl::setServerTime(kTickNow);
    TickGenerator::init(mb);
    auto first = std::make_unique<RemainTimer>();
    auto second = std::make_unique<RemainTimer>();
    RemainTimer third;
    // This countdown registered first, so it runs before the others. A plain listener removed
    // during a tick still gets that tick's call, but a countdown destroyed or stopped there must
    // be skipped, since calling a destroyed one would touch freed memory.
    first->setTickCallback([&] {
        calls.push_back("first");
        second.reset();
        third.tickOff();
    });
    second->setTickCallback(record("second"));
    third.setTickCallback(record("third"));
    first->setCount(10);
    second->setCount(10);
    third.setCount(10);
    runSeconds(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));

    first.reset();  // a destroyed countdown leaves the tick
    EXPECT_TRUE(TickGenerator::instance->updater.empty());
}

// ---- TickTimeControl

// The analytics events reported since the last call (the attribution service receives every one).
std::vector<std::string> trackedEvents() {
    std::vector<std::string> events;
    for (auto& e : platform::Attribution::events()) events.push_back(e.name);
    platform::Attribution::clearCalls();
    return events;
}

class BeatTest : public TickTest {
protected:
    void SetUp() override {
        TickTest::SetUp();
        // The process id keeps test processes running at once from sharing stored values, and
        // clearing the directory first removes leftovers of an earlier process with the same id.
        dir_ = std::filesystem::temp_directory_path() / ("tick-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
        platform::DataDir::set(dir_);
        Updater::addCallbackNoParam(Updater::CallbackKey::timer_5_sec, this, "beat", [this] { ++beats; });
    }
    void TearDown() override {
        // The store is closed before its directory is deleted under it.
        platform::Prefs::close();
        std::filesystem::remove_all(dir_);
        platform::DataDir::reset();
    }
    std::filesystem::path dir_;
    int beats = 0;
};

TEST_F(BeatTest, FiveSecondBeatRunsFromTheSceneOneAtMostPerFrame) {
    platform::Scenes::registerScene("game", [](platform::GameObject& root) {
        root.addChild("time")->addComponent<TickTimeControl>();
    });
    platform::Scenes::loadSingle("game");
    FrameLoop::step(0);  // the component starts
    runSeconds(4.75);
    EXPECT_EQ(beats, 0);
    EXPECT_FLOAT_EQ(TickTimeControl::getCurTick(5), 4.75f);
    EXPECT_EQ(TickTimeControl::getCurTick(4), 0.0f);
    runSeconds(0.25);
    EXPECT_EQ(beats, 1);
    EXPECT_EQ(TickTimeControl::getCurTick(5), 0.0f);

    // A long frame gives one beat of each kind and drops the surplus.
    FrameLoop::step(12);
    EXPECT_EQ(beats, 2);
    EXPECT_EQ(TickTimeControl::fiveSecTick, 0.0f);
    // The beat does not touch the retention counter: 4.75 + 0.25 + 12 = 17. The next frame takes
    // it to 147, past 60, and it too goes back to 0 instead of keeping a rest.
    EXPECT_FLOAT_EQ(TickTimeControl::retentionTick, 17.0f);
    FrameLoop::step(130);
    EXPECT_EQ(beats, 3);
    EXPECT_EQ(TickTimeControl::retentionTick, 0.0f);
}

// At the loop's own steps the beat and the minute fall on the frames their seconds are worth.
TEST_F(BeatTest, BeatAndMinuteFallOnTheirFramesAtSixtyAndThirty) {
    platform::Scenes::registerScene("game", [](platform::GameObject& root) {
        root.addChild("time")->addComponent<TickTimeControl>();
    });
    struct Case {
        double step;
        int beatFrame, minuteFrame;
    };
    for (const Case& c : {Case{1.0 / 60, 300, 3600}, Case{1.0 / 30, 150, 1800}}) {
        SCOPED_TRACE(c.step);
        FrameLoop::setFixedStep(c.step);
        platform::Scenes::loadSingle("game");
        FrameLoop::step(0);  // the component starts
        TickTimeControl::reset();
        beats = 0;
        FrameLoop::runFrames(c.beatFrame - 1);
        EXPECT_EQ(beats, 0);
        FrameLoop::runFrames(1);
        EXPECT_EQ(beats, 1);
        // This stops one frame before the minute: at 1/60, 300 + 3299 = 3599 frames, about 59.98
        // s. The next frame completes it together with the twelfth beat, as 60 / 5 = 12.
        FrameLoop::runFrames(c.minuteFrame - c.beatFrame - 1);
        EXPECT_GT(TickTimeControl::retentionTick, 59.0);
        FrameLoop::runFrames(1);
        EXPECT_EQ(TickTimeControl::retentionTick, 0.0);
        EXPECT_EQ(beats, 12);
    }
}

TEST_F(BeatTest, RetentionMinutesAreCountedAndReported) {
    struct Case {
        int stored;
        std::string event;  // empty: none
        int after;
        bool armedAfter;
    };
    // A step adds one to the stored minutes and reports when the new value is a milestone: 2
    // becomes 3 and is reported, 30 becomes 31 and is not. Reaching 60 leaves the count armed; the
    // step after that finds 60, changes nothing and disarms it.
    const Case cases[] = {
        {0, "retention_min_1", 1, true},   {1, "", 2, true},
        {2, "retention_min_3", 3, true},   {4, "retention_min_5", 5, true},
        {9, "retention_min_10", 10, true}, {14, "retention_min_15", 15, true},
        {29, "retention_min_30", 30, true}, {30, "", 31, true},
        {59, "retention_min_60", 60, true}, {60, "", 60, false},
        {75, "", 75, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        platform::Prefs::SetInt("1234_retention", c.stored);
        TickTimeControl::checkRetention = true;
        TickTimeControl::retentionStepFor(1234);
        EXPECT_EQ(platform::Prefs::GetInt("1234_retention"), c.after);
        EXPECT_EQ(TickTimeControl::checkRetention, c.armedAfter);
        EXPECT_EQ(trackedEvents(), c.event.empty() ? std::vector<std::string>{} : std::vector{c.event});
    }
}

TEST_F(BeatTest, RetentionIsArmedOnlyBelowSixtyAndDoesNothingDisarmed) {
    platform::Prefs::SetInt("1234_retention", 7);
    TickTimeControl::retentionStepFor(1234);  // not armed
    EXPECT_EQ(platform::Prefs::GetInt("1234_retention"), 7);

    TickTimeControl::retentionTick = 42;
    // Arming also restarts the running minute, so the 42 seconds left from before do not count for
    // this player.
    TickTimeControl::initRetentionTracking(1234);
    EXPECT_TRUE(TickTimeControl::checkRetention);
    EXPECT_EQ(TickTimeControl::retentionTick, 0.0f);

    TickTimeControl::reset();
    platform::Prefs::SetInt("77_retention", 60);
    TickTimeControl::initRetentionTracking(77);
    EXPECT_FALSE(TickTimeControl::checkRetention);
    TickTimeControl::initRetentionTracking(5);  // a new player starts at 0
    EXPECT_TRUE(TickTimeControl::checkRetention);

    // Reaching 60 stops the count for good.
    platform::Prefs::SetInt("5_retention", 59);
    // The first step goes from 59 to 60, the second finds 60 and disarms, and the third does
    // nothing.
    TickTimeControl::retentionStepFor(5);
    TickTimeControl::retentionStepFor(5);
    TickTimeControl::retentionStepFor(5);
    EXPECT_EQ(platform::Prefs::GetInt("5_retention"), 60);
    EXPECT_FALSE(TickTimeControl::checkRetention);
}

}  // namespace
