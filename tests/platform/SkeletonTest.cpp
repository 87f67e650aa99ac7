// Skeletal animation: descriptors, skins, tracks with events, completions, queues, mixing and time scale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "platform/Skeleton.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace {

// attack: 1 s, "hit" at 0.25 and "fire" at 1.0 (its end); idle: 2 s looping, "hit" at 0 and 1.5.
const char* kDescriptor = R"({
  "skins": ["normal", "awaken_01"],
  "animations": [
    {"name": "attack", "duration": 1.0, "events": [{"name": "fire", "time": 1.0}, {"name": "hit", "time": 0.25}]},
    {"name": "idle", "duration": 2.0, "loop": true, "events": [{"name": "hit", "time": 0}, {"name": "hit", "time": 1.5}]},
    {"name": "damage", "duration": 0.5},
    {"name": "pose", "duration": 0}
  ],
  "bones": [{"name": "root"}, {"name": "shot", "x": 40, "y": 70.5}]
})";

// Parsed once, on the first call, and shared by the tests after that.
// ACopyOfTheObjectKeepsTheSkeletonAndItsSkin compares against this same pointer, so it must not be
// parsed anew per call.
SkeletonDataPtr data() {
    static SkeletonDataPtr d = SkeletonData::fromJson(kDescriptor, "unit_SkeletonData");
    return d;
}

// What the listeners heard, as "animation:event" and "animation:complete".
struct Heard {
    std::vector<std::string> lines;
    // Both listeners append to one list, so the order between events and completions can be
    // checked too. They hold this, so the Heard must stay alive and in place for as long as the
    // state is updated.
    void listen(AnimationState& s) {
        s.addEventListener([this](TrackEntry& e, const SkeletonEventData& ev) {
            lines.push_back(e.animationName() + ":" + ev.name);
        });
        s.addCompleteListener([this](TrackEntry& e) { lines.push_back(e.animationName() + ":complete"); });
    }
    // Leaves the list empty, so each check sees only what was heard since the one before.
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

using Lines = std::vector<std::string>;

}  // namespace

// ---- descriptors

TEST(SkeletonDataTest, ReadsSkinsAnimationsEventsInTimeOrderAndBones) {
    auto d = data();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->name, "unit_SkeletonData");
    EXPECT_EQ(d->skins, (std::vector<std::string>{"normal", "awaken_01"}));
    EXPECT_TRUE(d->hasSkin("awaken_01"));
    EXPECT_FALSE(d->hasSkin("awaken_02"));
    const auto* attack = d->findAnimation("attack");
    ASSERT_TRUE(attack);
    EXPECT_DOUBLE_EQ(attack->duration, 1.0);
    EXPECT_FALSE(attack->loop);
    ASSERT_EQ(attack->events.size(), 2u);
    // The descriptor lists "fire" at 1.0 before "hit" at 0.25; loading sorts them by time.
    EXPECT_EQ(attack->events[0].name, "hit");
    EXPECT_EQ(attack->events[1].name, "fire");
    EXPECT_TRUE(d->findAnimation("idle")->loop);
    EXPECT_EQ(d->findAnimation("run"), nullptr);
    const auto* shot = d->findBone("shot");
    ASSERT_TRUE(shot);
    EXPECT_DOUBLE_EQ(shot->x, 40);
    EXPECT_DOUBLE_EQ(shot->y, 70.5);
    // Coordinates left out count as 0, as a "loop" left out counts as false.
    EXPECT_DOUBLE_EQ(d->findBone("root")->x, 0);
}

TEST(SkeletonDataTest, TheDescriptorNameWinsOverTheAssetName) {
    Asset asset{"sd/a.json", "a", AssetKind::SkeletonData, R"({"name": "b_SkeletonData"})"};
    auto d = SkeletonData::fromAsset(asset);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->name, "b_SkeletonData");
    EXPECT_TRUE(d->skins.empty());
    // An empty object is a valid descriptor, since every field is optional; without a name in it,
    // the asset's name is used.
    EXPECT_EQ(SkeletonData::fromAsset(Asset{"sd/c.json", "c", AssetKind::SkeletonData, "{}"})->name, "c");
}

TEST(SkeletonDataTest, InvalidDescriptorsAreLoggedAndGiveNothing) {
    // Texts that are no JSON object, unknown fields ("skin", "at", "speed"), empty, missing or
    // doubled names, values of the wrong type, and times out of range. An event may lie exactly at
    // the duration, as "fire" does at 1.0 of 1.0, but not beyond it, as 1.5 of 1.
    const char* bad[] = {
        "",
        "[]",
        "not json",
        R"({"skin": ["normal"]})",
        R"({"name": ""})",
        R"({"skins": "normal"})",
        R"({"skins": ["normal", "normal"]})",
        R"({"skins": [""]})",
        R"({"animations": [{"name": "idle"}]})",
        R"({"animations": [{"name": "idle", "duration": -1}]})",
        R"({"animations": [{"name": "idle", "duration": "1"}]})",
        R"({"animations": [{"duration": 1}]})",
        R"({"animations": [{"name": "idle", "duration": 1, "loop": 1}]})",
        R"({"animations": [{"name": "a", "duration": 1}, {"name": "a", "duration": 2}]})",
        R"({"animations": [{"name": "a", "duration": 1, "events": [{"name": "hit", "time": 1.5}]}]})",
        R"({"animations": [{"name": "a", "duration": 1, "events": [{"name": "hit", "time": -0.1}]}]})",
        R"({"animations": [{"name": "a", "duration": 1, "events": [{"time": 0.5}]}]})",
        R"({"animations": [{"name": "a", "duration": 1, "events": [{"name": "hit", "at": 0.5}]}]})",
        R"({"animations": [{"name": "a", "duration": 1, "speed": 2}]})",
        R"({"bones": [{"name": "root", "x": "0"}]})",
        R"({"bones": [{"x": 0}]})",
        R"({"bones": [{"name": "a"}, {"name": "a"}]})",
    };
    for (const char* text : bad) {
        // A fresh capture for each text, so a message about an earlier one cannot satisfy the
        // check. The message has to name the path given as the third argument.
        LogCapture log;
        EXPECT_EQ(SkeletonData::fromJson(text, "x_SkeletonData", "sd/x.json"), nullptr) << text;
        EXPECT_TRUE(log.contains("sd/x.json")) << text;
    }
}

// ---- skins

TEST(SkeletonTest, AMissingSkinIsRefusedAndTheWornSkinStays) {
    Skeleton s(data());
    // No skin is worn until one is set, even though the data lists two.
    EXPECT_EQ(s.skinName(), "");
    EXPECT_TRUE(s.setSkin("awaken_01"));
    EXPECT_EQ(s.skinName(), "awaken_01");
    EXPECT_FALSE(s.setSkin("awaken_02"));
    EXPECT_EQ(s.skinName(), "awaken_01");
    // Without data there are no skins, so the call is refused like that of an unknown name.
    EXPECT_FALSE(Skeleton(nullptr).setSkin("normal"));
}

// ---- tracks

TEST(AnimationStateTest, AnAnimationPlayedOnceDeliversItsKeysAndCompletesOnce) {
    AnimationState s(data());
    Heard heard;
    heard.listen(s);
    auto entry = s.setAnimation(0, "attack", false);
    ASSERT_TRUE(entry);
    // Stops at 0.2, short of the "hit" at 0.25; the next step crosses it at 0.3.
    s.update(0.2);
    EXPECT_EQ(heard.take(), Lines{});
    s.update(0.1);
    EXPECT_EQ(heard.take(), Lines{"attack:hit"});
    s.update(0.7);  // reaches the end exactly: the key at the end fires with the completion
    EXPECT_EQ(heard.take(), (Lines{"attack:fire", "attack:complete"}));
    // Time beyond the end must not deliver the last key or the completion a second time.
    s.update(1.0);
    EXPECT_EQ(heard.take(), Lines{});
    EXPECT_TRUE(entry->isComplete());
    EXPECT_DOUBLE_EQ(entry->animationTime(), 1.0);  // the last pose is held
    // With nothing queued, a finished entry stays the current one.
    EXPECT_EQ(s.getCurrent(0), entry);
}

TEST(AnimationStateTest, ALoopRepeatsItsKeysAndCompletesEachTime) {
    AnimationState s(data());
    Heard heard;
    heard.listen(s);
    s.setAnimation(0, "idle", true);
    s.update(1.0);
    EXPECT_EQ(heard.take(), Lines{"idle:hit"});  // the key at 0
    // The key at 0 of the next loop is not delivered yet, although 2.0 is also that loop's start;
    // it comes with the next update.
    s.update(1.0);                                // to 2.0: the key at 1.5 and the loop's end
    EXPECT_EQ(heard.take(), (Lines{"idle:hit", "idle:complete"}));
    // From 2.0 to 6.5 the keys lie at 2.0, 3.5, 4.0, 5.5 and 6.0, with loop ends at 4.0 and 6.0.
    // At 4.0 and 6.0 the completion comes before the new loop's first key.
    s.update(4.5);  // to 6.5: two more loops and the start of the next
    EXPECT_EQ(heard.take(), (Lines{"idle:hit", "idle:hit", "idle:complete", "idle:hit", "idle:hit", "idle:complete",
                                   "idle:hit"}));
    // 6.5 less three loops of 2 s leaves 0.5.
    EXPECT_DOUBLE_EQ(s.getCurrent(0)->animationTime(), 0.5);
}

TEST(AnimationStateTest, AZeroLengthAnimationCompletesOnce) {
    AnimationState s(data());
    Heard heard;
    heard.listen(s);
    // Looping a duration of 0 would complete endlessly within one update; it has to complete once
    // and then stay quiet.
    s.setAnimation(0, "pose", true);
    s.update(0.1);
    s.update(0.1);
    EXPECT_EQ(heard.take(), Lines{"pose:complete"});
}

TEST(AnimationStateTest, TimeScaleZeroHoldsTheFirstPose) {
    AnimationState s(data());
    Heard heard;
    heard.listen(s);
    s.timeScale = 0;
    auto entry = s.setAnimation(0, "idle", true);
    // Five seconds pass outside, but none on the track, and even the key at 0 is held back.
    for (int i = 0; i < 10; ++i) s.update(0.5);
    EXPECT_DOUBLE_EQ(entry->trackTime, 0);
    EXPECT_EQ(heard.take(), Lines{});
    s.timeScale = 2;
    // One second at scale 2 gives 2.0 of track time.
    s.update(1.0);
    EXPECT_DOUBLE_EQ(entry->trackTime, 2.0);
}

TEST(AnimationStateTest, AnUnknownAnimationOrTrackLeavesTheTrackAlone) {
    AnimationState s(data());
    auto idle = s.setAnimation(0, "idle", true);
    LogCapture log;
    // A refused call returns null, logs the name and must leave the idle entry playing, as checked
    // below.
    EXPECT_EQ(s.setAnimation(0, "run", true), nullptr);
    EXPECT_TRUE(log.contains("animation not found: run"));
    EXPECT_EQ(s.addAnimation(0, "run", true, 0), nullptr);
    EXPECT_EQ(s.setAnimation(-1, "idle", true), nullptr);
    EXPECT_EQ(s.getCurrent(0), idle);
    // Asking for a track that was never used gives null.
    EXPECT_EQ(s.getCurrent(1), nullptr);
    EXPECT_EQ(AnimationState(nullptr).setAnimation(0, "idle", true), nullptr);
}

TEST(AnimationStateTest, QueuedAnimationsFollowAtTheEndOrAfterTheirDelay) {
    AnimationState s(data());
    Heard heard;
    heard.listen(s);
    s.setAnimation(0, "attack", false);
    // A delay of 0 means at the end of the entry before, not at once.
    auto idle = s.addAnimation(0, "idle", true, 0);  // at the attack's end
    s.update(0.9);
    EXPECT_EQ(s.getCurrent(0)->animationName(), "attack");
    // The attack ends after 0.1 of this step; the remaining 0.1 goes to idle in the same update,
    // so its key at 0 is heard right after the attack's completion.
    s.update(0.2);  // 0.1 past the end: idle has played that much
    EXPECT_EQ(s.getCurrent(0), idle);
    EXPECT_NEAR(idle->trackTime, 0.1, 1e-9);
    EXPECT_EQ(heard.take(), (Lines{"attack:hit", "attack:fire", "attack:complete", "idle:hit"}));

    // After a loop: at the end of the loop under way; with a delay: that long after the entry before starts.
    s.addAnimation(0, "damage", false, 0);
    // The 0.3 counts from the start of damage, which is therefore cut off before its own end at
    // 0.5.
    auto attack = s.addAnimation(0, "attack", false, 0.3);
    s.update(1.8);  // idle reaches 1.9
    EXPECT_EQ(s.getCurrent(0), idle);
    s.update(0.2);  // idle ends at 2.0; damage plays 0.1
    EXPECT_EQ(s.getCurrent(0)->animationName(), "damage");
    s.update(0.3);  // damage reaches 0.4 (past its 0.3 delay): attack plays 0.1
    EXPECT_EQ(s.getCurrent(0), attack);
    EXPECT_NEAR(attack->trackTime, 0.1, 1e-9);
}

TEST(AnimationStateTest, AnAnimationAddedToAnEmptyTrackWaitsItsDelay) {
    AnimationState s(data());
    auto entry = s.addAnimation(1, "idle", true, 0.5);
    // The entry is already the current one while its delay runs; only its track time stands still.
    EXPECT_EQ(s.getCurrent(1), entry);
    s.update(0.3);
    EXPECT_DOUBLE_EQ(entry->trackTime, 0);
    // 0.6 has passed since the call; less the delay of 0.5, idle has played 0.1.
    s.update(0.3);
    EXPECT_NEAR(entry->trackTime, 0.1, 1e-9);
}

TEST(AnimationStateTest, SettingAnAnimationDropsTheQueueAndMixesOutThePreviousOne) {
    AnimationState s(data());
    Heard heard;
    heard.listen(s);
    s.setMix("idle", "attack", 0.4f);
    EXPECT_FLOAT_EQ(s.getMix("idle", "attack"), 0.4f);
    // A mix holds for one direction only: from idle to attack, not back.
    EXPECT_FLOAT_EQ(s.getMix("attack", "idle"), 0);
    auto idle = s.setAnimation(0, "idle", true);
    s.addAnimation(0, "damage", false, 0);
    s.update(1.0);
    // Throws away idle's key at 0, so the check below hears only what follows the switch.
    heard.take();

    auto attack = s.setAnimation(0, "attack", false);
    // The new entry holds the one it replaces for as long as the mix lasts.
    EXPECT_EQ(attack->mixingFrom, idle);
    EXPECT_FLOAT_EQ(attack->mixDuration, 0.4f);
    // The step outlasts the mix of 0.4, yet idle is still moved by the whole 0.6, from 1.0 to 1.6.
    s.update(0.6);  // idle passes its key at 1.5 while fading out: not delivered
    EXPECT_EQ(heard.take(), Lines{"attack:hit"});
    EXPECT_EQ(attack->mixingFrom, nullptr);  // the mix is over
    EXPECT_NEAR(idle->trackTime, 1.6, 1e-9);
    // Takes attack to 1.6, well past its end at 1.0, where a damage still queued would have taken
    // over.
    s.update(1.0);
    EXPECT_EQ(s.getCurrent(0), attack);  // the queued damage was dropped
}

TEST(AnimationStateTest, AnEntryReplacedBeforeItPlayedIsNotMixedFrom) {
    AnimationState s(data());
    // With a mix time in force, the missing mixingFrom can only come from idle never having been
    // updated before it was replaced.
    s.defaultMix = 0.2f;
    s.setAnimation(0, "idle", true);
    auto attack = s.setAnimation(0, "attack", false);
    EXPECT_EQ(attack->mixingFrom, nullptr);
}

TEST(AnimationStateTest, ListenersMaySetAnimationsAndBeRemoved) {
    AnimationState s(data());
    s.setAnimation(0, "damage", false);
    // Sets an animation from inside update, replacing the very entry whose completion is being
    // delivered. The second listener, added after this one, must still hear that completion.
    s.addCompleteListener([&](TrackEntry& e) {
        if (e.animationName() == "damage") s.setAnimation(0, "idle", true);
    });
    Heard heard;
    heard.listen(s);
    // Damage ends at 0.5. Idle starts within this update, but its key at 0 comes only with the
    // next one.
    s.update(0.6);
    EXPECT_EQ(s.getCurrent(0)->animationName(), "idle");
    EXPECT_EQ(heard.take(), Lines{"damage:complete"});
    s.update(0.1);
    EXPECT_EQ(heard.take(), Lines{"idle:hit"});

    int calls = 0;
    int id = s.addEventListener([&](TrackEntry&, const SkeletonEventData&) { ++calls; });
    s.removeListener(id);
    // This step takes idle past its key at 1.5, so a listener still registered would have counted.
    s.update(2.0);
    EXPECT_EQ(calls, 0);
}

TEST(AnimationStateTest, TracksPlayApartAndCanBeCleared) {
    AnimationState s(data());
    s.setAnimation(0, "idle", true);
    // Track 1 is left unused, so tracks need not be filled in order.
    s.setAnimation(2, "attack", false);
    s.update(0.5);
    EXPECT_DOUBLE_EQ(s.getCurrent(0)->trackTime, 0.5);
    EXPECT_DOUBLE_EQ(s.getCurrent(2)->trackTime, 0.5);
    s.clearTrack(2);
    EXPECT_EQ(s.getCurrent(2), nullptr);
    EXPECT_NE(s.getCurrent(0), nullptr);
    s.clearTracks();
    EXPECT_EQ(s.getCurrent(0), nullptr);
}

// ---- the component

class SkeletonAnimationTest : public testing::Test {
protected:
    // The object hangs under the root of a loaded scene, where the frame loop reaches it. The
    // component gets its data but is not initialized, so that each test can set its fields first.
    void SetUp() override {
        Scenes::registerScene("Skeletons", [](GameObject&) {});
        Scenes::loadSingle("Skeletons");
        root_ = Scenes::root("Skeletons");
        obj_ = root_->addChild("sd");
        sd_ = obj_->addComponent<SkeletonAnimation>();
        sd_->skeletonDataAsset = data();
    }
    std::shared_ptr<GameObject> root_, obj_;
    // A plain pointer into obj_, which must therefore outlive its use.
    SkeletonAnimation* sd_ = nullptr;
};

TEST_F(SkeletonAnimationTest, InitializeWearsTheInitialSkinAndStartsAfreshState) {
    EXPECT_EQ(sd_->skeleton(), nullptr);
    sd_->initialSkinName = "awaken_01";
    EXPECT_TRUE(sd_->initialize());
    EXPECT_EQ(sd_->skeleton()->skinName(), "awaken_01");
    sd_->animationState()->setAnimation(0, "idle", true);

    // An unknown initial skin makes initialize report false, yet it still builds a skeleton,
    // wearing no skin, and a new state without the idle set above.
    sd_->initialSkinName = "awaken_02";
    EXPECT_FALSE(sd_->initialize());
    ASSERT_TRUE(sd_->skeleton());
    EXPECT_EQ(sd_->skeleton()->skinName(), "");
    EXPECT_EQ(sd_->animationState()->getCurrent(0), nullptr);

    // Without data nothing can be built, and the skeleton and state from before must not linger.
    sd_->skeletonDataAsset = nullptr;
    EXPECT_FALSE(sd_->initialize());
    EXPECT_EQ(sd_->skeleton(), nullptr);
    EXPECT_EQ(sd_->animationState(), nullptr);
}

TEST_F(SkeletonAnimationTest, TheFrameLoopAdvancesItWithItsTimeScaleAndDeliversEvents) {
    // With a fixed step, a number of frames stands for a known time: five frames are 0.5 s.
    FrameLoop::setFixedStep(0.1);
    sd_->initialize();
    std::vector<std::string> events;
    sd_->animationState()->addEventListener(
        [&](TrackEntry&, const SkeletonEventData& ev) { events.push_back(ev.name); });
    auto entry = sd_->animationState()->setAnimation(0, "attack", false);
    sd_->timeScale = 0;
    FrameLoop::runFrames(5);
    EXPECT_DOUBLE_EQ(entry->trackTime, 0);
    sd_->timeScale = 1;
    // Eleven frames, not ten: adding 0.1 ten times in floating point can stop just short of 1.0,
    // where "fire" and the completion wait.
    FrameLoop::runFrames(11);
    EXPECT_EQ(events, (std::vector<std::string>{"hit", "fire"}));
    EXPECT_TRUE(entry->isComplete());

    // An inactive object does not advance.
    auto idle = sd_->animationState()->setAnimation(0, "idle", true);
    // Switched off before any frame runs, so idle has to stay at exactly 0.
    obj_->setActive(false);
    FrameLoop::runFrames(3);
    EXPECT_DOUBLE_EQ(idle->trackTime, 0);
}

TEST_F(SkeletonAnimationTest, SetLocalPositionPlacesThePlainObjectOrTheUiRectangle) {
    // This object has no RectTransform, so the value goes straight into its position.
    sd_->setLocalPosition({-20, -70, 0});
    EXPECT_EQ(obj_->position, (Vec3{-20, -70, 0}));
    EXPECT_EQ(sd_->localPosition(), (Vec3{-20, -70, 0}));

    auto canvasRoot = GameObject::create("ui");
    auto* parentRect = canvasRoot->addComponent<ui::RectTransform>();
    parentRect->sizeDelta = {200, 100};
    auto node = canvasRoot->addChild("figure");
    auto* rect = node->addComponent<ui::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {0, 0};
    // Starts away from the target, so the call has to move the rectangle. What counts is its local
    // position afterwards, not the anchored offset, which depends on the anchors and the parent's
    // size.
    rect->anchoredPosition = {15, 5};
    auto* widget = node->addComponent<SkeletonAnimation>();
    widget->setLocalPosition({0, -40, 0});
    EXPECT_EQ(rect->localPosition(), (ui::Vec2{0, -40}));
    EXPECT_EQ(widget->localPosition(), (Vec3{0, -40, 0}));
}

TEST_F(SkeletonAnimationTest, ACopyOfTheObjectKeepsTheSkeletonAndItsSkin) {
    sd_->initialSkinName = "normal";
    sd_->initialize();
    // The worn skin differs from the initial one, so a copy that merely initialized itself again
    // would wear "normal" and fail.
    sd_->skeleton()->setSkin("awaken_01");
    sd_->timeScale = 0;
    sd_->scaleX = sd_->scaleY = 0.9f;
    auto copy = obj_->clone();
    auto* c = copy->getComponent<SkeletonAnimation>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->skeletonDataAsset, data());
    // The copy has its skeleton at once, with no call to initialize.
    ASSERT_TRUE(c->skeleton());
    EXPECT_EQ(c->skeleton()->skinName(), "awaken_01");
    EXPECT_FLOAT_EQ(c->timeScale, 0);
    EXPECT_FLOAT_EQ(c->scaleX, 0.9f);
}

namespace {

TEST(SkeletonExtrasTest, BoundsFromTheDescriptorOrTheBones) {
    // The shared descriptor gives no bounds, so they span its bones: root at 0, 0 and shot at 40,
    // 70.5.
    EXPECT_DOUBLE_EQ(data()->bounds.width, 40);
    EXPECT_DOUBLE_EQ(data()->bounds.height, 70.5);
    // Bounds that are given win over the bones, which here would reach only 5 wide.
    auto given = SkeletonData::fromJson(R"({"bounds": {"width": 120, "height": 200}, "bones": [{"name": "a", "x": 5}]})",
                                        "b_SkeletonData");
    ASSERT_TRUE(given);
    EXPECT_DOUBLE_EQ(given->bounds.width, 120);
    EXPECT_DOUBLE_EQ(given->bounds.height, 200);
    // A negative size or an unknown field inside the bounds refuses the whole descriptor.
    EXPECT_FALSE(SkeletonData::fromJson(R"({"bounds": {"width": -1}})", "c_SkeletonData"));
    EXPECT_FALSE(SkeletonData::fromJson(R"({"bounds": {"depth": 1}})", "c_SkeletonData"));
}

TEST(SkeletonExtrasTest, EntrySpeedAndAnimationEnd) {
    AnimationState s(data());
    auto e = s.setAnimation(0, "attack", false);
    ASSERT_TRUE(e);
    EXPECT_DOUBLE_EQ(e->animationEnd(), 1.0);
    e->timeScale = 2;
    Heard heard;
    heard.listen(s);
    s.update(0.25);
    // 0.25 s at the entry's own speed of 2 makes 0.5 of track time, which crosses "hit" at 0.25.
    EXPECT_DOUBLE_EQ(e->trackTime, 0.5);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"attack:hit"}));

    // The rest of a frame after a switch runs at the next entry's speed.
    auto next = s.addAnimation(0, "idle", true, 0);
    next->timeScale = 0.5;
    s.update(0.5);  // 0.25 s ends attack (0.5 of track time at 2x), 0.25 s of idle at half speed
    EXPECT_EQ(s.getCurrent(0), next);
    // 0.25 s at speed 0.5 gives 0.125; at the attack's speed it would have been 0.5.
    EXPECT_NEAR(next->trackTime, 0.125, 1e-12);

    // An entry's own speed of 0 freezes it, although the state still runs at its normal rate.
    next->timeScale = 0;
    s.update(1.0);
    EXPECT_NEAR(next->trackTime, 0.125, 1e-12);
}

TEST(SkeletonExtrasTest, BoneWorldPositionThroughTheTransform) {
    auto parent = GameObject::create("lane");
    parent->position = {3, 1, 0};
    parent->scale = {2, 2, 1};
    auto unit = parent->addChild("unit");
    unit->position = {1, 0, 0};
    auto* anim = unit->addComponent<SkeletonAnimation>();
    anim->skeletonDataAsset = data();
    // Before initialize there is no skeleton to ask, so the result is empty rather than a position
    // at the origin.
    EXPECT_FALSE(anim->boneWorldPosition("shot"));
    ASSERT_TRUE(anim->initialize());
    anim->scaleX = -1;  // facing left
    const auto shot = anim->boneWorldPosition("shot");
    ASSERT_TRUE(shot);
    // Unit at 3 + 2 * 1 = 5; the bone 40 px left and 70.5 px up, at 0.01 units per pixel, doubled.
    EXPECT_NEAR(shot->x, 4.2, 1e-6);
    // The parent's 1 plus 70.5 * 0.01 * 2 = 1.41 gives 2.41; the flip in x does not touch y.
    EXPECT_NEAR(shot->y, 2.41, 1e-6);
    EXPECT_FALSE(anim->boneWorldPosition("missing"));
    const SkeletonBounds b = anim->worldBounds();
    // 40 * 0.01 * 2 = 0.8: the parent's scale counts, but the negative scaleX must not make the
    // width negative.
    EXPECT_NEAR(b.width, 0.8, 1e-6);
    EXPECT_NEAR(b.height, 1.41, 1e-6);
}

}  // namespace
