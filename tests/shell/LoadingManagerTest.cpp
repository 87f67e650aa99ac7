// Fades in frame time: the loading covers (COMMON by the given time, STAGE by game time), the two screen
// covers with their callback at full black, and the fade popup that waits for fade_in_event.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "platform/AssetCatalog.h"
#include "platform/LogSink.h"
#include "platform/ui/Layout.h"
#include "shell/game/GameMain.h"
#include "shell/game/GameMainLinks.h"
#include "shell/ui/BelowFadeInOutPopup.h"
#include "shell/ui/FadeInOutPopup.h"
#include "shell/ui/LoadingManager.h"
#include "shell/ui/UIManager.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

using namespace game;
using platform::FrameLoop;
using platform::GameObject;
using platform::ui::CanvasGroup;
using LoadType = LoadingManager::LOADING_TYPE;

namespace {

// Binary-exact steps, so that fades end on a known frame.
constexpr double kLoadingManagerStep = 0.125;

// The covers are plain objects that each test registers itself, so a test can also check what
// happens before registration. The alpha and active helpers read through the dictionary with at(),
// which throws for a type that was never registered.
struct LoadingCoverTest : testing::Test {
    std::shared_ptr<GameObject> common = GameObject::create("title_loading");
    std::shared_ptr<GameObject> stage = GameObject::create("loading_canvas");

    void SetUp() override { FrameLoop::setFixedStep(kLoadingManagerStep); }
    static float alpha(LoadType t) { return LoadingManager::loadingCanvasDict.at(t)->alpha; }
    static bool active(LoadType t) {
        return LoadingManager::loadingCanvasDict.at(t)->gameObject()->activeSelf();
    }
};

TEST_F(LoadingCoverTest, RegisteringTakesTheCoversGroupAndClearsIt) {
    // A visible starting alpha makes the reset to 0 observable.
    common->addComponent<CanvasGroup>()->alpha = 0.7f;
    LoadingManager::addLoading(LoadType::COMMON, common.get());
    LoadingManager::addLoading(LoadType::STAGE, stage.get());  // a cover without a group gets one
    EXPECT_EQ(LoadingManager::loadingCanvasDict.at(LoadType::COMMON).get(),
              common->getComponent<CanvasGroup>());
    EXPECT_EQ(alpha(LoadType::COMMON), 0);
    ASSERT_TRUE(stage->getComponent<CanvasGroup>());
    EXPECT_EQ(alpha(LoadType::STAGE), 0);
}

// A second registration under the same type is ignored while the first cover lives, so the
// dictionary must still give the group of stage, not of other.
TEST_F(LoadingCoverTest, ALiveCoverStaysRegisteredAndAGoneOneIsReplaced) {
    LoadingManager::addLoading(LoadType::STAGE, stage.get());
    auto other = GameObject::create("other");
    LoadingManager::addLoading(LoadType::STAGE, other.get());
    EXPECT_EQ(LoadingManager::loadingCanvasDict.at(LoadType::STAGE).get(),
              stage->getComponent<CanvasGroup>());

    // The object is destroyed and the fixture's own reference dropped, so the entry now refers to
    // a cover that is gone and the next registration may take its place.
    stage->destroy();
    stage.reset();
    LoadingManager::addLoading(LoadType::STAGE, other.get());
    EXPECT_EQ(LoadingManager::loadingCanvasDict.at(LoadType::STAGE).get(),
              other->getComponent<CanvasGroup>());
}

TEST_F(LoadingCoverTest, CommonFadesLastTheGivenTime) {
    LoadingManager::addLoading(LoadType::COMMON, common.get());
    FrameLoop::runFrames(1);  // the frame in which the fade is asked for has its own step
    LoadingManager::loadingFadeIn(LoadType::COMMON, 0.5f);
    EXPECT_TRUE(active(LoadType::COMMON));
    // The call itself applies the first step: 0.125 / 0.5 = 0.25. Each frame adds the same amount,
    // so alpha is 0.5, 0.75 and 1 after one, two and three frames.
    EXPECT_FLOAT_EQ(alpha(LoadType::COMMON), 0.25f);
    FrameLoop::runFrames(3);  // 0.375 s after the call: opaque
    EXPECT_FLOAT_EQ(alpha(LoadType::COMMON), 1);
    // Full alpha comes one frame before the fade ends, because the first step was taken in the
    // call. Code that waits for the end must ask isFading, not compare alpha.
    EXPECT_TRUE(LoadingManager::isFading(LoadType::COMMON));
    FrameLoop::runFrames(1);  // 0.5 s
    EXPECT_FALSE(LoadingManager::isFading(LoadType::COMMON));

    LoadingManager::loadingFadeOut(LoadType::COMMON, 0.5f);
    FrameLoop::runFrames(3);
    EXPECT_FLOAT_EQ(alpha(LoadType::COMMON), 0);
    // The fade-out has the same lag: the cover is already transparent but stays active for one
    // more frame, and only then is it switched off.
    EXPECT_TRUE(active(LoadType::COMMON));
    FrameLoop::runFrames(1);  // 0.5 s of frame time after the call
    EXPECT_FALSE(active(LoadType::COMMON));
    EXPECT_FALSE(LoadingManager::isFading(LoadType::COMMON));
}

TEST_F(LoadingCoverTest, StageFadesTakeOneSecondOfGameTimeWhateverTheGivenTime) {
    LoadingManager::addLoading(LoadType::STAGE, stage.get());
    LoadingManager::loadingFadeIn(LoadType::STAGE, 0);
    // A time of 0 makes the STAGE fade-in immediate, with no frame needed and no fade left
    // running.
    EXPECT_EQ(alpha(LoadType::STAGE), 1);  // at once
    EXPECT_TRUE(active(LoadType::STAGE));
    EXPECT_FALSE(LoadingManager::isFading(LoadType::STAGE));

    struct Case {
        float ratio;
        int frames;  // frames of 0.125 s until the cover is gone
    };
    // The fade-out takes one second of game time, so the speed ratio divides the frames: 1 / 0.125
    // = 8 at ratio 1 and 4 at ratio 2. The 0.25 passed below would mean 2 frames or fewer if it
    // were used.
    for (auto c : {Case{1, 8}, Case{2, 4}}) {
        GameMain::game_spd_ratio = c.ratio;
        LoadingManager::loadingFadeIn(LoadType::STAGE, 0);
        FrameLoop::runFrames(1);
        LoadingManager::loadingFadeOut(LoadType::STAGE, 0.25f);
        FrameLoop::runFrames(c.frames - 1);
        EXPECT_TRUE(active(LoadType::STAGE)) << c.ratio;
        FrameLoop::runFrames(1);
        EXPECT_FALSE(active(LoadType::STAGE)) << c.ratio;
        EXPECT_EQ(alpha(LoadType::STAGE), 0);
    }
    // The ratio is static and would otherwise speed up STAGE fades in later tests of the same
    // process.
    GameMain::game_spd_ratio = 1;
}

TEST_F(LoadingCoverTest, FadeOutDuringAFadeInJumpsToOpaqueAndFadesFromThere) {
    LoadingManager::addLoading(LoadType::COMMON, common.get());
    FrameLoop::runFrames(1);
    LoadingManager::loadingFadeIn(LoadType::COMMON, 1.0f);
    FrameLoop::runFrames(2);
    // One step in the call and two frames make 3 * 0.125 = 0.375.
    EXPECT_FLOAT_EQ(alpha(LoadType::COMMON), 0.375f);
    LoadingManager::loadingFadeOut(LoadType::COMMON, 1.0f);
    EXPECT_FLOAT_EQ(alpha(LoadType::COMMON), 0.875f);  // from 1, one step down
    // 20 frames are 2.5 s, longer than either fade, so a fade-in still running beside the fade-out
    // would show as an active or partly opaque cover.
    FrameLoop::runFrames(20);
    EXPECT_FALSE(active(LoadType::COMMON));  // the stopped fade-in did not raise it again
    EXPECT_EQ(alpha(LoadType::COMMON), 0);
}

TEST_F(LoadingCoverTest, UnregisteredFadeInIsLoggedAndInactiveFadeOutDoesNothing) {
    platform::LogCapture log;
    LoadingManager::loadingFadeIn(LoadType::STAGE, 0.5f);
    EXPECT_TRUE(log.contains("STAGE is INVALID LOADING KEY"));

    LoadingManager::addLoading(LoadType::STAGE, stage.get());
    // An inactive cover has nothing to fade, so the call starts no routine and leaves the alpha at
    // the 0 that registration gave it.
    stage->setActive(false);
    LoadingManager::loadingFadeOut(LoadType::STAGE, 0.5f);
    EXPECT_FALSE(LoadingManager::isFading(LoadType::STAGE));
    EXPECT_EQ(alpha(LoadType::STAGE), 0);
}

TEST_F(LoadingCoverTest, TheGameSceneReachesTheCoversThroughItsHooks) {
    LoadingManager::addLoading(LoadType::COMMON, common.get());
    auto& hooks = GameMainLinks::loadingManager;
    // All three hooks must be set before they are called below, so a missing one ends the test
    // here.
    ASSERT_TRUE(hooks.addLoading && hooks.loadingFadeIn && hooks.loadingFadeOut);
    hooks.addLoading(GameMainLinks::Loading::LOADING_TYPE::STAGE, stage.get());
    hooks.loadingFadeIn(GameMainLinks::Loading::LOADING_TYPE::STAGE, 0);
    EXPECT_EQ(alpha(LoadType::STAGE), 1);
    // The hooks use their own enum type. COMMON staying at 0 shows that STAGE was carried over to
    // STAGE and not to the other cover.
    EXPECT_EQ(alpha(LoadType::COMMON), 0);
}

// ---- the screen covers

struct ScreenCoverTest : testing::Test {
    platform::RoutineHost host;
    std::shared_ptr<GameObject> canvas;
    std::vector<std::string> calls;

    void SetUp() override {
        FrameLoop::setFixedStep(kLoadingManagerStep);
        // The canvas comes from the test fixtures, while the root is moved to the shipped assets
        // before UIManager::init, so anything loaded from then on comes from there.
        platform::AssetCatalog::setRoot(std::string(GAME_TEST_DATA_DIR) + "/fixtures");
        canvas = platform::ui::Layout::instantiate("ui/test/ui_canvas");
        ASSERT_TRUE(canvas);
        for (const char* path : {"below/UI-FadeInOut", "direction_popup/UI-FadeInOut"})
            testing_support::nodeOf(canvas, path).addChild("Black_Cover")->addComponent<CanvasGroup>();
        // A sibling added behind the cover makes the move to the front visible; without it the
        // cover could already be the last child.
        testing_support::nodeOf(canvas, "below").addChild("after_the_cover");
        platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
        UIManager::init(&host, canvas.get());
    }
    static BelowFadeInOutPopup* below() { return dynamic_cast<BelowFadeInOutPopup*>(UIManager::belowFade()); }
    static BelowFadeInOutPopup* all() { return dynamic_cast<BelowFadeInOutPopup*>(UIManager::allFade()); }
    std::function<void()> record(const std::string& what, BelowFadeInOutPopup* cover) {
        return [this, what, cover] { calls.push_back(what + "@" + std::to_string(cover->alpha())); };
    }
    static UIParam fadeOutParam(float time) {
        auto p = std::make_shared<ParamDict>();
        (*p)["type"] = FadeType::FADE_OUT;
        (*p)["time"] = time;
        return p;
    }
};

TEST_F(ScreenCoverTest, CoversStartInactive) {
    ASSERT_TRUE(below());
    ASSERT_TRUE(all());
    EXPECT_FALSE(below()->gameObject()->activeSelf());
    EXPECT_FALSE(all()->gameObject()->activeSelf());
}

TEST_F(ScreenCoverTest, FadeOutInRunsItsCallbackOnceAtFullBlackThenUncovers) {
    // One frame runs first so that the fade's first step, taken in the call, has a full 0.125 s.
    // The cover is then opaque after three frames and the callback comes on the fourth.
    FrameLoop::runFrames(1);
    UIManager::belowFadeOutIn(record("switch", below()), 0.5f);
    GameObject* cover = below()->gameObject();
    EXPECT_TRUE(cover->activeSelf());
    EXPECT_EQ(cover->parent()->children().back().get(), cover);  // drawn above its siblings

    FrameLoop::runFrames(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(below()->alpha(), 1);
    FrameLoop::runFrames(1);  // 0.5 s after the call
    EXPECT_EQ(calls, std::vector<std::string>{"switch@1.000000"});
    // The callback saw alpha 1, yet the group already reads 0.75: uncovering starts in the same
    // frame, right after the callback, and takes its first step of 0.125 / 0.5.
    EXPECT_FLOAT_EQ(testing_support::elementOf<CanvasGroup>(canvas, "below/UI-FadeInOut/Black_Cover").alpha,
                    0.75f);

    FrameLoop::runFrames(3);
    EXPECT_TRUE(cover->activeSelf());
    FrameLoop::runFrames(1);  // 0.5 s of uncovering
    EXPECT_FALSE(cover->activeSelf());
    EXPECT_EQ(below()->alpha(), 0);
    // Ten more frames show that the finished routine does not call back again.
    FrameLoop::runFrames(10);
    EXPECT_EQ(calls.size(), 1u);
}

// Only bounds are checked here: the callback comes after more than two frames and by the fourth,
// and the cover is gone by the eighth, which is 1 s.
TEST_F(ScreenCoverTest, ConstantFadeTimeDarkensAndUncoversWithinAFewFrames) {
    UIManager::belowFadeOutIn(record("switch", below()), BelowFadeInOutPopup::FADE_TIME);
    FrameLoop::runFrames(2);
    EXPECT_TRUE(calls.empty());
    FrameLoop::runFrames(2);
    EXPECT_EQ(calls, std::vector<std::string>{"switch@1.000000"});
    FrameLoop::runFrames(4);
    EXPECT_FALSE(below()->gameObject()->activeSelf());
}

TEST_F(ScreenCoverTest, WholeScreenFadeOutInReleasesUnusedAssetsWhileBlack) {
    // The release counter is compared with its earlier value because releases from other tests in
    // the process may already be counted.
    const int before = platform::Scenes::unusedAssetReleases();
    UIManager::allFadeOutIn(record("switch", all()), 0.5f);
    FrameLoop::runFrames(20);
    EXPECT_EQ(platform::Scenes::unusedAssetReleases(), before + 1);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(all()->gameObject()->activeSelf());
    // The lower cover releases nothing.
    UIManager::belowFadeOutIn(nullptr, 0.5f);
    FrameLoop::runFrames(20);
    EXPECT_EQ(platform::Scenes::unusedAssetReleases(), before + 1);
}

TEST_F(ScreenCoverTest, FadeInWithoutWaitingUncoversAtOnceStoppingADarkening) {
    UIManager::allFadeOutIn(record("lost", all()), 0.5f);
    FrameLoop::runFrames(1);
    UIManager::allFadeIn(false, record("in", all()), 0.5f);
    // No frame ran before the darkening was asked for, so a single frame has brought it only to
    // 0.25. The fade-in calls back synchronously at that alpha, before it touches the cover.
    EXPECT_EQ(calls, std::vector<std::string>{"in@0.250000"});  // its callback first, still dim
    // Uncovering starts from full black whatever the alpha was, so the cover jumps from 0.25 to 1
    // and takes one step down within the call.
    EXPECT_FLOAT_EQ(all()->alpha(), 0.75f);
    FrameLoop::runFrames(4);
    EXPECT_FALSE(all()->gameObject()->activeSelf());
    FrameLoop::runFrames(20);
    EXPECT_EQ(calls.size(), 1u);  // the darkening's callback never runs
}

TEST_F(ScreenCoverTest, FadeInThatWaitsLetsTheDarkeningFinishFirst) {
    BelowFadeInOutPopup* cover = all();
    // Here the popup is driven directly: build receives the parameters first and afterActivate
    // then starts the fade. This gives a plain FADE_OUT, which has no uncovering half.
    cover->build(fadeOutParam(0.5f));
    cover->afterActivate();
    FrameLoop::runFrames(1);
    // The waiting variant returns without calling back. Its callback must see alpha 1, while the
    // variant without waiting would have reported 0.25 here.
    UIManager::allFadeIn(true, record("in", cover), 0.5f);
    FrameLoop::runFrames(3);  // darkened to 1
    EXPECT_TRUE(calls.empty());
    FrameLoop::runFrames(2);  // the darkening ends, then the waiting fade-in begins
    EXPECT_EQ(calls, std::vector<std::string>{"in@1.000000"});
    FrameLoop::runFrames(5);
    EXPECT_FALSE(cover->gameObject()->activeSelf());
}

TEST_F(ScreenCoverTest, FadeOutStaysBlackUntilAFadeIn) {
    BelowFadeInOutPopup* cover = below();
    cover->build(fadeOutParam(0.5f));
    cover->afterActivate();
    FrameLoop::runFrames(20);
    EXPECT_EQ(cover->alpha(), 1);
    EXPECT_TRUE(cover->gameObject()->activeSelf());
    // The darkening has ended although the cover stays up, so a false isFading does not mean that
    // the screen is visible.
    EXPECT_FALSE(cover->isFading());
    cover->build(BelowFadeInOutPopup::makeFadeInParam(false, nullptr, 0.5f));
    cover->afterActivate();
    FrameLoop::runFrames(4);
    EXPECT_FALSE(cover->gameObject()->activeSelf());
}

TEST_F(ScreenCoverTest, ACallbackThatStartsAnotherFadeOfItsCoverHandsOverToIt) {
    BelowFadeInOutPopup* cover = all();
    // The callback runs inside the first fade's routine and starts a new one on the same cover.
    // The first must then give up its own uncovering, or it would lighten the cover under the
    // second.
    UIManager::allFadeOutIn(
        [&] {
            calls.push_back("first");
            // The inner callback touches only the fixture's list, so it can outlive the closure
            // that made it.
            UIManager::allFadeOutIn([&] { calls.push_back("second"); }, 0.5f);
        },
        0.5f);
    // 30 frames are 3.75 s, more than two full rounds of darkening and uncovering at 0.5 s each.
    FrameLoop::runFrames(30);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(cover->gameObject()->activeSelf());
    EXPECT_EQ(cover->alpha(), 0);
}

// ---- the fade popup

struct FadePopupTest : ScreenCoverTest {
    FadeInOutPopup* popup() { return dynamic_cast<FadeInOutPopup*>(UIManager::getUI(UI::Type::fadeinout)); }
    // The popup counts as shown only if its object exists and no parent is inactive; before the
    // first load there may be no object.
    bool shown() {
        auto* d = UIManager::data(UI::Type::fadeinout);
        return d->obj && d->obj->activeInHierarchy();
    }
};

TEST_F(FadePopupTest, DarkensRunsItsCallbackAndUncoversOnlyOnTheEvent) {
    int ran = 0;
    // The popup fades for 1.5 s each way, so this step gives exactly four steps of 0.25: opaque
    // after three frames, callback on the fourth.
    FrameLoop::setFixedStep(0.375);
    FrameLoop::runFrames(1);
    UIManager::load(UI::Type::fadeinout, FadeInOutPopup::makeParam([&] { ++ran; }));
    ASSERT_TRUE(popup());
    FrameLoop::runFrames(3);  // 1.125 s: opaque already
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(popup()->alpha(), 1);
    FrameLoop::runFrames(1);  // 1.5 s
    EXPECT_EQ(ran, 1);
    // 40 frames are 15 s, far beyond any fade, so only the event can be what starts the
    // uncovering.
    FrameLoop::runFrames(40);
    EXPECT_TRUE(shown());  // black until told
    EXPECT_EQ(ran, 1);

    Updater::runCallback(Updater::CallbackKey::fade_in_event);
    FrameLoop::runFrames(3);
    EXPECT_TRUE(shown());
    FrameLoop::runFrames(1);  // 1.5 s of uncovering
    EXPECT_FALSE(shown());
    EXPECT_EQ(popup()->alpha(), 0);
    // Closing must also free the popup's layer, not just hide the object.
    EXPECT_EQ(UIManager::openedOn(UILayer::popup3), nullptr);

    // Closed, it no longer listens.
    Updater::runCallback(Updater::CallbackKey::fade_in_event);
    EXPECT_FALSE(shown());
}

TEST_F(FadePopupTest, EventDuringTheDarkeningUncoversAfterIt) {
    int ran = 0;
    UIManager::load(UI::Type::fadeinout, FadeInOutPopup::makeParam([&] { ++ran; }));
    FrameLoop::runFrames(2);
    // The event arrives while the popup is still darkening. It is remembered rather than lost: the
    // callback still runs once, and the popup then closes without a second event.
    Updater::runCallback(Updater::CallbackKey::fade_in_event);
    FrameLoop::runFrames(40);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(shown());
}

TEST_F(FadePopupTest, BackKeyClosesAtOnceAndTheCallbackNeverRuns) {
    int ran = 0;
    UIManager::load(UI::Type::fadeinout, FadeInOutPopup::makeParam([&] { ++ran; }));
    FrameLoop::runFrames(2);
    // Closing by the back key also drops the running darkening; 5 s of further frames would
    // otherwise reach the callback.
    UIManager::onPressBackButon();
    EXPECT_FALSE(shown());
    FrameLoop::runFrames(40);
    EXPECT_EQ(ran, 0);
}

TEST_F(FadePopupTest, WithoutParametersItDarkensAndRunsNothing) {
    UIManager::load(UI::Type::fadeinout);
    // Without parameters there is no callback to run, but the popup still turns black and still
    // waits for the event.
    FrameLoop::runFrames(40);
    EXPECT_EQ(popup()->alpha(), 1);
    EXPECT_TRUE(shown());
}

}  // namespace
