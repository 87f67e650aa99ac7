// The lane's scene components in layouts: particle systems, animation controllers, sprite renderers and
// text meshes, their copies, and the controller's states and triggers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Effects.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "platform/Reset.h"
#include "platform/ui/Layout.h"

using namespace platform;
using platform::ui::Layout;

namespace {

// Loads scene components from JSON layouts, checks the log lines that bad declarations leave, and
// plays an Animator on the frame loop. This sample layout is built once and then cloned, and both
// trees go through the same expectations in expectDeclared. Bad components are tried one at a
// time, each wrapped in a minimal object. The Animator tests share a fixture that loads a scene
// and runs its first frame before the test body, so the times they expect count from the play
// call.
const char* const kEffect = R"({
  "name": "fx_sample",
  "components": [{"type": "Animator", "speed": 0.5,
                  "clips": [{"name": "rise", "length": 0.75, "trigger": "default"}, {"name": "idle", "length": 2}]}],
  "children": [
    {"name": "sparks", "components": [{"type": "ParticleSystem", "duration": 0.3, "startLifetime": [0.1, 0.4],
                                       "simulationSpeed": 2}],
     "children": [{"name": "embers", "active": false,
                   "components": [{"type": "ParticleSystem", "duration": 1.5, "startLifetime": 0.25}]}]},
    {"name": "shot_img", "components": [{"type": "SpriteRenderer", "sprite": "arrow", "color": "#FF000080",
                                         "drawMode": "Tiled", "size": [2, 0.5], "sortingOrder": -3}]},
    {"name": "label", "components": [{"type": "TextMesh", "text": "MISS", "font": "Stage", "fontSize": 24,
                                      "color": [1, 1, 0], "sortingOrder": 5}]}
  ]
})";

// Gathers from the whole subtree, inactive objects included. Callers index the result and rely on
// a parent's system coming before its child's: "sparks" is 0 and "embers" is 1. The pointers lead
// into the tree, so the tree must outlive them.
std::vector<ParticleSystem*> particles(const GameObject& obj) {
    std::vector<ParticleSystem*> out;
    componentsInChildren(obj, out);
    return out;
}

// What the layout declared, on a tree built from it or on a copy of one.
void expectDeclared(const GameObject& root) {
    // A failed ASSERT leaves only this helper, not the test that called it; the callers'
    // SCOPED_TRACE tells which of the two trees was at fault.
    auto* anim = root.getComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_FLOAT_EQ(anim->speed, 0.5f);
    ASSERT_EQ(anim->clips.size(), 2u);
    EXPECT_EQ(anim->clips[0].name, "rise");
    EXPECT_EQ(anim->clips[0].trigger, "default");
    EXPECT_FLOAT_EQ(anim->clipLength("rise"), 0.75f);
    EXPECT_FLOAT_EQ(anim->clipLength("idle"), 2.0f);
    // The "idle" clip declares no trigger, which reads back as an empty text.
    EXPECT_EQ(anim->clips[1].trigger, "");

    auto ps = particles(root);
    ASSERT_EQ(ps.size(), 2u) << "the inactive child's system counts too";
    EXPECT_FLOAT_EQ(ps[0]->duration, 0.3f);
    EXPECT_FLOAT_EQ(ps[0]->startLifetimeMax, 0.4f) << "the upper bound of the range";
    EXPECT_FLOAT_EQ(ps[0]->simulationSpeed, 2.0f);
    // The 1.5 s duration plus the 0.25 s lifetime; a lifetime given as a single number serves as
    // the upper bound too.
    EXPECT_FLOAT_EQ(ps[1]->playLength(), 1.75f);
    EXPECT_FALSE(ps[1]->gameObject()->activeSelf());

    auto* spr = root.find("shot_img")->getComponent<SpriteRenderer>();
    ASSERT_NE(spr, nullptr);
    ASSERT_NE(spr->sprite, nullptr);
    EXPECT_EQ(spr->sprite->name, "arrow");
    EXPECT_FLOAT_EQ(spr->color.r, 1.0f);
    // The last two digits of #FF000080 are the alpha: hex 80 is 128, and 128 / 255 is about 0.502,
    // which the tolerance keeps apart from a plain 0.5.
    EXPECT_NEAR(spr->color.a, 128 / 255.0, 1e-6);
    EXPECT_EQ(spr->drawMode, SpriteRenderer::DrawMode::Tiled);
    EXPECT_FLOAT_EQ(spr->size.x, 2.0f);
    EXPECT_FLOAT_EQ(spr->size.y, 0.5f);
    EXPECT_EQ(spr->sortingOrder, -3);

    auto* txt = root.find("label")->getComponent<TextMesh>();
    ASSERT_NE(txt, nullptr);
    EXPECT_EQ(txt->text, "MISS");
    EXPECT_EQ(txt->font.name, "Stage");
    EXPECT_FLOAT_EQ(txt->fontSize, 24.0f);
    EXPECT_FLOAT_EQ(txt->color.b, 0.0f);
    EXPECT_EQ(txt->sortingOrder, 5);
}

TEST(EffectsLayoutTest, ALayoutDeclaresTheLaneComponentsAndCopiesKeepThem) {
    auto layout = Layout::fromJson(kEffect, "fx_sample");
    ASSERT_NE(layout, nullptr);
    auto tree = layout->instantiate();
    ASSERT_NE(tree, nullptr);
    {
        SCOPED_TRACE("built");
        expectDeclared(*tree);
    }
    // Raised on the original before cloning, so that the empty state and trigger list expected of
    // the copy below show that clone takes over the declaration but not the playback.
    tree->getComponent<Animator>()->setTrigger("default");
    auto copy = tree->clone();
    {
        SCOPED_TRACE("copied");
        expectDeclared(*copy);
    }
    EXPECT_EQ(copy->getComponent<Animator>()->currentState, "") << "a copy plays nothing yet";
    EXPECT_TRUE(copy->getComponent<Animator>()->triggers.empty());
    // The copy must own a separate component; a shared one would pass all the value checks above.
    EXPECT_NE(copy->find("shot_img")->getComponent<SpriteRenderer>(),
              tree->find("shot_img")->getComponent<SpriteRenderer>());
}

TEST(EffectsLayoutTest, BadDeclarationsMakeTheLayoutInvalid) {
    struct Case {
        const char* name;
        const char* component;
        const char* reason;
    };
    // Each reason is only a part of the expected log line, so the wording around it may change
    // without breaking the case.
    const Case cases[] = {
        {"negative duration", R"({"type": "ParticleSystem", "duration": -1})", "\"duration\" must be a number from 0"},
        {"reversed lifetime range", R"({"type": "ParticleSystem", "startLifetime": [0.5, 0.1]})",
         "\"startLifetime\" must be a number from 0 or a range"},
        {"lifetime as text", R"({"type": "ParticleSystem", "startLifetime": "long"})", "\"startLifetime\""},
        {"unknown particle property", R"({"type": "ParticleSystem", "loop": true})", "unknown property \"loop\""},
        {"clips not a list", R"({"type": "Animator", "clips": {"name": "a"}})", "\"clips\" must be a list"},
        {"clip without a name", R"({"type": "Animator", "clips": [{"length": 1}]})", "a clip needs a name"},
        {"clip twice", R"({"type": "Animator", "clips": [{"name": "a"}, {"name": "a"}]})", "clip \"a\" twice"},
        {"negative clip length", R"({"type": "Animator", "clips": [{"name": "a", "length": -0.5}]})",
         "\"length\" must be a number from 0"},
        {"unknown clip property", R"({"type": "Animator", "clips": [{"name": "a", "loop": 1}]})",
         "unknown property \"loop\""},
        {"bad draw mode", R"({"type": "SpriteRenderer", "drawMode": "Sliced"})", "one of Simple, Tiled"},
        {"fractional order", R"({"type": "SpriteRenderer", "sortingOrder": 1.5})",
         "\"sortingOrder\" must be a whole number"},
        {"text mesh text as number", R"({"type": "TextMesh", "text": 3})", "\"text\" must be a text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case and before the load, so a line logged by an earlier case cannot
        // satisfy this one.
        LogCapture log;
        const std::string text = std::string(R"({"name": "a", "components": [)") + c.component + "]}";
        EXPECT_EQ(Layout::fromJson(text, "inline"), nullptr);
        // The tag and the reason must stand on the same line; further lines in the log do no harm.
        bool logged = false;
        for (auto& l : log.lines())
            logged = logged || (l.find("[Layout]") != std::string::npos && l.find(c.reason) != std::string::npos);
        EXPECT_TRUE(logged);
    }
}

// An animation controller on a scene run by the fixed-step frame loop.
class AnimatorTest : public testing::Test {
  protected:
    void SetUp() override {
        // Comes first, because it would otherwise undo the scene and the fixed step set up below.
        resetAll();
        setLogEcho(false);
        Scenes::registerScene("anim", [this](GameObject& root) {
            anim = root.addChild("body")->addComponent<Animator>();
            // "rise" and "fade" wait for the same trigger so that a test can tell which one wins;
            // "idle" waits for none and is reached only by play.
            anim->clips = {{"rise", 0.75f, "default"}, {"idle", 2.0f, ""}, {"fade", 0.5f, "default"}};
        });
        Scenes::loadSingle("anim");
        // A quarter second is exact in binary, so sums of steps can be compared with plain decimal
        // values.
        FrameLoop::setFixedStep(0.25);
        FrameLoop::runFrames(1);  // new components start in their first frame
    }
    void TearDown() override { setLogEcho(true); }
    // Set by the scene's builder during SetUp; the scene's object owns the component.
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, ATriggerPlaysTheFirstStateWaitingForItFromItsStart) {
    anim->play("idle");
    // Two frames of 0.25 s give the 0.5 s below, so the later fall to 0 shows that the trigger
    // restarts the time.
    FrameLoop::runFrames(2);
    EXPECT_DOUBLE_EQ(anim->stateTime(), 0.5);
    anim->setTrigger("default");
    EXPECT_EQ(anim->currentState, "rise");
    EXPECT_DOUBLE_EQ(anim->stateTime(), 0);
    anim->setTrigger("jump");
    EXPECT_EQ(anim->currentState, "rise") << "a trigger no clip waits for plays nothing";
    // Triggers are kept in the order they were set, both the one that started a clip and the one
    // that matched none.
    EXPECT_EQ(anim->triggers, (std::vector<std::string>{"default", "jump"}));
    // Counts the play of "idle" and the one started by "default"; "jump" started nothing and adds
    // nothing.
    EXPECT_EQ(anim->playCount, 2);
    anim->rebind();
    EXPECT_EQ(anim->currentState, "");
    EXPECT_TRUE(anim->triggers.empty());
}

TEST_F(AnimatorTest, StateTimeFollowsTheSpeedAndEndsAtTheClipLength) {
    // At double speed each 0.25 s frame moves the state on by 0.5 s.
    anim->speed = 2;
    anim->play("rise");
    FrameLoop::runFrames(1);
    EXPECT_DOUBLE_EQ(anim->stateTime(), 0.5);
    EXPECT_FALSE(anim->isStateDone());
    FrameLoop::runFrames(1);
    // The time runs on past the clip's length instead of stopping at 0.75; only isStateDone marks
    // the end.
    EXPECT_DOUBLE_EQ(anim->stateTime(), 1.0);
    EXPECT_TRUE(anim->isStateDone()) << "past the clip's 0.75 s";
}

TEST_F(AnimatorTest, APlayFromAPointStartsPartWayAndAStateWithoutAClipNeverEnds) {
    // The third argument is a fraction of the clip, not seconds: 0.5 of 2 s starts at 1 s.
    anim->play("idle", 0, 0.5f);
    EXPECT_DOUBLE_EQ(anim->stateTime(), 1.0) << "half of the 2 s clip";
    // Four frames add 1 s to the starting 1 s, which lands exactly on the 2 s length, so reaching
    // the length already counts as done.
    FrameLoop::runFrames(4);
    EXPECT_TRUE(anim->isStateDone());
    anim->play("jump");
    // Ten seconds of play. An unknown clip has length 0, so comparing time with length alone would
    // call this state done at once.
    FrameLoop::runFrames(40);
    EXPECT_EQ(anim->currentState, "jump");
    EXPECT_FALSE(anim->isStateDone());
    EXPECT_FLOAT_EQ(anim->clipLength("jump"), 0.0f);
    EXPECT_FALSE(Animator().isStateDone()) << "nothing played is not done";
}

}  // namespace
