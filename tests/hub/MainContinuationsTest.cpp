// The main screen's button continuations after their real requests, and its alarm and tutorial
// pointer routines on the fixed-step loop.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/net/CommUi.h"
#include "core/platform/PluginControl.h"
#include "hub/MainContinuations.h"
#include "hub/direction/DirectionDataSet.h"
#include "hub/direction/TutorialUI.h"
#include "hub/mail/MailLogic.h"
#include "platform/Analytics.h"
#include "platform/ui/Layout.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/Settle.h"
#include "support/TestServer.h"

namespace game {
namespace {

using nlohmann::json;
using Type = UI::Type;

class MainContinuationsTest : public testing_support::ScreenTest {
protected:
    void SetUp() override {
        // With a step of 1/60 second a number of frames is an exact time, 60 frames to the second.
        // The alarm test counts on this.
        platform::FrameLoop::setFixedStep(1.0 / 60);
        ASSERT_NO_FATAL_FAILURE(openScreens());
        // Alerts are swallowed, so a message from the network layer cannot open a window over the
        // screens under test.
        CommUi::alert = [](const std::string&, bool) {};
        ASSERT_TRUE(settle());
        trackingObject = platform::GameObject::create("StartMain");
        PluginControl::init(trackingObject->addComponent<platform::Component>());
        // Waits until the analytics have no answers outstanding, so that late ones do not mix with
        // the events the tests count. The wait is bounded and fails when the bound is reached.
        ASSERT_TRUE(platform::FrameLoop::runUntil([] { return platform::Analytics::pendingAnswers() == 0; }, 20));
        // Stand-ins for the main screen's alarm banner and its three tab pointers.
        auto layout = platform::ui::Layout::fromJson(R"({"name": "main", "children": [
            {"name": "alarm", "active": false},
            {"name": "recruit", "active": false}, {"name": "guardian", "active": false},
            {"name": "hq", "active": false}]})");
        ASSERT_TRUE(layout);
        mainView = layout->instantiate(canvas.get());
        ASSERT_TRUE(mainView);
        // The parts are looked up once and kept by name. A lifted pointer gets a new parent, so a
        // later search below mainView would no longer find it there.
        for (const char* name : {"alarm", "recruit", "guardian", "hq"}) {
            parts[name] = mainView->find(name);
            ASSERT_TRUE(parts[name]) << name;
        }
    }

    std::shared_ptr<platform::GameObject> part(const std::string& name) { return parts[name]; }
    // The members are filled by position, so the order recruit, guardian, headquarters has to
    // match the struct's.
    MainContinuations::TutorialPointers pointers() {
        return {part("recruit"), part("guardian"), part("hq")};
    }
    // The tutorial overlay open on one spoken line, as DirectionDataSet opens it.
    static void openTutorial() {
        // The overlay needs a line to speak, so a set with a single script line is loaded first
        // and the tutorial is opened afterwards.
        ASSERT_TRUE(DirectionDataSet::initModel(json{
            {"direction_model_set",
             {{"tutorial_script_model_list",
               {{{"id", 1}, {"tutorial_type", "5"}, {"script_key", "K"}, {"speaker", "S"}, {"script_type", "1"}}}}}}}));
        UIManager::load(Type::tutorial, TutorialUI::makeParam(TutorialType::RECRUITMENT, false));
        ASSERT_TRUE(testing_support::screenShown(Type::tutorial));
    }

    std::shared_ptr<platform::GameObject> mainView;
    std::shared_ptr<platform::GameObject> trackingObject;
    std::map<std::string, std::shared_ptr<platform::GameObject>> parts;
};

TEST_F(MainContinuationsTest, TheMailButtonsReplyOpensTheMailbox) {
    MailLogic::mailPage(MainContinuations::mail());
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("mail/MailPage").size(), 1u);
    EXPECT_TRUE(testing_support::screenShown(Type::mail));
}

// Each continuation run as a reply's would: the screen it opens and the event it sends.
TEST_F(MainContinuationsTest, EachContinuationOpensItsScreenAndSendsItsEvent) {
    // The action is held by reference, so the accessor has to hand out an object that lasts. The
    // last check of the test pins that for event() by comparing two addresses.
    struct Case {
        const MainContinuations::Action& action;
        Type opens;
        const char* event;  // nullptr: none
    };
    auto count = [](const std::string& name) {
        int n = 0;
        for (auto& e : platform::Analytics::events()) n += e.name == name;
        return n;
    };
    for (const Case& c : {Case{MainContinuations::mail(), Type::mail, nullptr},
                          Case{MainContinuations::recruit(), Type::recruit, nullptr},
                          Case{MainContinuations::pass(), Type::pass_page, "pass_enter"},
                          Case{MainContinuations::event(), Type::event_page, "event_enter"}}) {
        SCOPED_TRACE(uiTypeName(c.opens));
        // Counted as a difference, because events sent earlier, during setup or by a previous
        // case, stay in the list.
        const int before = c.event ? count(c.event) : 0;
        c.action();
        EXPECT_TRUE(testing_support::screenShown(c.opens));
        if (c.event) {
            EXPECT_EQ(count(c.event), before + 1);
        }
    }
    EXPECT_EQ(&MainContinuations::event(), &MainContinuations::event()) << "made once";
}

TEST_F(MainContinuationsTest, TheAlarmShowsForOneSecondAndAnyEndingRoutineHidesIt) {
    auto alarm = part("alarm");
    host.startRoutine(MainContinuations::showStageAlarm(alarm));
    // The banner is up before a frame has run, so the routine does its first step as soon as it is
    // started.
    EXPECT_TRUE(alarm->activeSelf());
    platform::FrameLoop::runFrames(30);
    EXPECT_TRUE(alarm->activeSelf());
    // A second alarm half-way: the first one's end hides the banner all the same.
    host.startRoutine(MainContinuations::showStageAlarm(alarm));
    // 30 and 31 frames make 61 since the first alarm began, just over its second, while the second
    // alarm is only at frame 31. The banner hides although that one is still running.
    platform::FrameLoop::runFrames(31);
    EXPECT_FALSE(alarm->activeSelf());
    platform::FrameLoop::runFrames(10);
    // Shown again by hand, so the next hiding can be traced to the second routine. That one has
    // run 41 frames here and reaches 71 after the next 30, past its own second.
    alarm->setActive(true);
    platform::FrameLoop::runFrames(30);
    EXPECT_FALSE(alarm->activeSelf()) << "the second routine ends too";
    EXPECT_EQ(host.runningRoutines(), 0);
}

TEST_F(MainContinuationsTest, DimOneLiftsThePointerOfItsScriptIdAfterOneFrame) {
    openTutorial();
    auto* overlay = testing_support::screenView(Type::tutorial);
    struct Case {
        int scriptId;
        const char* pointer;  // nullptr: none
    };
    // The id without a pointer has to go first. A lifted pointer stays active, so after another
    // case the check that none of the three shows would fail.
    for (auto c : {Case{300, nullptr}, Case{500, "recruit"}, Case{400, "guardian"}, Case{200, "hq"}}) {
        SCOPED_TRACE(c.scriptId);
        host.startRoutine(MainContinuations::DIM1(c.scriptId, pointers()));
        if (!c.pointer) {
            // Two frames are one more than a lift takes, so a pointer that was going to appear
            // would be visible by now.
            platform::FrameLoop::runFrames(2);
            for (const char* name : {"recruit", "guardian", "hq"}) {
                auto obj = part(name);
                ASSERT_TRUE(obj) << name;
                EXPECT_FALSE(obj->activeSelf()) << name;
            }
            continue;
        }
        auto obj = part(c.pointer);
        ASSERT_TRUE(obj);
        EXPECT_FALSE(obj->activeSelf()) << "not before the next frame";
        platform::FrameLoop::runFrames(1);
        // The pointer is moved under the overlay and not merely switched on, so its parent is
        // checked as well as its active flag.
        EXPECT_EQ(obj->parent(), overlay);
        EXPECT_TRUE(obj->activeSelf());
    }
}

}  // namespace
}  // namespace game
