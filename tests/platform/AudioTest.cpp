// Audio stand-in: clip descriptors, playback state of sources in frame time, and the recorder.
#include <gtest/gtest.h>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"

using namespace platform;

namespace {

// Checks audio playback without a sound device: clips are built by hand or read from JSON
// descriptors, a source plays them, and FrameLoop::step moves time forward by exact amounts. That
// makes positions and endings plain arithmetic, which the tests compare with isPlaying() and
// time(). What a listener would have heard is read from AudioRecorder, a static log that sources
// add to when they play, pause or stop. The recorder tests count all its events, so they rely on
// starting with an empty log.
AudioClipPtr clipOf(std::string name, double length) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->length = length;
    return c;
}

// Key and name are fixed and only the JSON text varies. The name "hit" is the fallback for a
// descriptor without one, and the key is what a refusal must mention in the log.
Asset descriptor(std::string data) {
    Asset a;
    a.key = "sound/se/hit.json";
    a.name = "hit";
    a.kind = AssetKind::AudioClip;
    a.data = std::move(data);
    return a;
}

class AudioSourceTest : public testing::Test {
  protected:
    void SetUp() override {
        obj_ = GameObject::create("Speaker");
        src_ = obj_->addComponent<AudioSource>();
    }
    std::shared_ptr<GameObject> obj_;
    // Not owned: the component belongs to obj_, which must stay alive as long as this pointer is
    // used.
    AudioSource* src_ = nullptr;
};

}  // namespace

TEST(AudioClipTest, ReadsDescriptors) {
    auto named = AudioClip::fromAsset(descriptor(R"({"name": "battle_hit_1", "length": 0.25})"));
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->name, "battle_hit_1");
    EXPECT_DOUBLE_EQ(named->length, 0.25);

    auto unnamed = AudioClip::fromAsset(descriptor(R"({"length": 3})"));
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->name, "hit");
    EXPECT_DOUBLE_EQ(unnamed->length, 3.0);

    // A length of zero is valid and gives a clip; only negative lengths are refused.
    auto silent = AudioClip::fromAsset(descriptor(R"({"length": 0})"));
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->length, 0.0);
}

TEST(AudioClipTest, RefusesInvalidDescriptorsWithALogLine) {
    // Each entry breaks one rule: no text, no JSON, not an object, no length, a negative length, a
    // length given as text, an empty name, a name that is not text, and an unknown key. The last
    // one catches misspelt keys that would otherwise be ignored.
    const char* cases[] = {
        "",
        "not json",
        "[1, 2]",
        R"({"name": "hit"})",
        R"({"length": -0.5})",
        R"({"length": "1.5"})",
        R"({"name": "", "length": 1})",
        R"({"name": 7, "length": 1})",
        R"({"length": 1, "lenght": 2})",
    };
    for (const char* data : cases) {
        // A new capture for each case, so a log line from an earlier descriptor cannot satisfy the
        // check.
        LogCapture log;
        EXPECT_EQ(AudioClip::fromAsset(descriptor(data)), nullptr) << data;
        EXPECT_TRUE(log.contains("sound/se/hit.json")) << data;
    }
}

TEST_F(AudioSourceTest, AClipPlaysForItsLengthInUnscaledFrameTime) {
    src_->setClip(clipOf("hit", 1.0));
    // Half speed for the game must not slow the sound: after a step of 0.25 the position is 0.25,
    // not 0.125.
    FrameLoop::setTimeScale(0.5);
    src_->play();
    EXPECT_TRUE(src_->isPlaying());
    FrameLoop::step(0.25);
    EXPECT_DOUBLE_EQ(src_->time(), 0.25);
    FrameLoop::step(0.5);
    EXPECT_TRUE(src_->isPlaying());
    // The steps now add up to 0.25 + 0.5 + 0.25 = 1.0. Reaching the length exactly already ends
    // the clip, and the position goes back to 0.
    FrameLoop::step(0.25);
    EXPECT_FALSE(src_->isPlaying());
    EXPECT_EQ(src_->time(), 0.0);

    // Played again after its end, it starts from the start.
    src_->play();
    EXPECT_TRUE(src_->isPlaying());
    EXPECT_EQ(src_->time(), 0.0);
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAndKeepsPlaying) {
    src_->setClip(clipOf("Main", 2.0));
    src_->setLoop(true);
    src_->play();
    // One step can pass the end more than once: 5.0 seconds in a clip of 2.0 are two full rounds
    // and 1.0 into the third.
    FrameLoop::step(5.0);
    EXPECT_TRUE(src_->isPlaying());
    EXPECT_DOUBLE_EQ(src_->time(), 1.0);
}

TEST_F(AudioSourceTest, PitchChangesTheSpeedFromWhenItIsSet) {
    src_->setClip(clipOf("Main", 10.0));
    src_->play();
    FrameLoop::step(2.0);
    src_->setPitch(1.5f);
    FrameLoop::step(2.0);
    // The position is built up step by step, giving 2 + 3 = 5. Multiplying the whole elapsed time
    // by the current pitch would give 6 and make the sound jump when the pitch changes.
    EXPECT_DOUBLE_EQ(src_->time(), 2.0 + 2.0 * 1.5);
    src_->setPitch(1.0f);
    FrameLoop::step(1.0);
    EXPECT_DOUBLE_EQ(src_->time(), 6.0);

    // Double speed ends a clip in half its length.
    src_->setPitch(2.0f);
    // From position 6, 1.9 seconds at double speed lead to 9.8, just before the end at 10. The
    // next 0.1 seconds supply the missing 0.2.
    FrameLoop::step(1.9);
    EXPECT_TRUE(src_->isPlaying());
    FrameLoop::step(0.1);
    EXPECT_FALSE(src_->isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndPitchAreClamped) {
    src_->setVolume(1.5f);
    EXPECT_EQ(src_->volume(), 1.0f);
    src_->setVolume(-1.0f);
    EXPECT_EQ(src_->volume(), 0.0f);
    // NaN compares false with everything, so a simple range check can let it through. The volume
    // must still read as 0.
    src_->setVolume(std::nanf(""));
    EXPECT_EQ(src_->volume(), 0.0f);
    // Pitch has a wider range than volume, 0 to 3, and negative values do not play backwards but
    // become 0.
    src_->setPitch(9.0f);
    EXPECT_EQ(src_->pitch(), 3.0f);
    src_->setPitch(-1.0f);
    EXPECT_EQ(src_->pitch(), 0.0f);
}

TEST_F(AudioSourceTest, PlayAfterPauseGoesOnAndAfterStopStartsAgain) {
    src_->setClip(clipOf("Dungeon", 10.0));
    src_->setLoop(true);
    src_->play();
    FrameLoop::step(3.0);
    src_->pause();
    EXPECT_FALSE(src_->isPlaying());
    // Time spent paused does not count: the position stays at 3 and goes on to 4 after one more
    // second of playing.
    FrameLoop::step(4.0);
    EXPECT_DOUBLE_EQ(src_->time(), 3.0);
    src_->play();
    EXPECT_TRUE(src_->isPlaying());
    FrameLoop::step(1.0);
    EXPECT_DOUBLE_EQ(src_->time(), 4.0);

    src_->stop();
    EXPECT_FALSE(src_->isPlaying());
    EXPECT_EQ(src_->time(), 0.0);
    src_->play();
    EXPECT_EQ(src_->time(), 0.0);

    auto plays = AudioRecorder::plays("Speaker");
    // Resuming is recorded as a play of its own. The position tells the kinds apart: 0 for a
    // start, 3 for going on after the pause, and 0 again after stop.
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].position, 0.0);
    EXPECT_DOUBLE_EQ(plays[1].position, 3.0);
    EXPECT_EQ(plays[2].position, 0.0);
}

TEST_F(AudioSourceTest, ANewClipForgetsAPausedOne) {
    src_->setClip(clipOf("Main", 10.0));
    src_->play();
    FrameLoop::step(3.0);
    src_->pause();
    // Changing the clip stops the paused one, so the log reads play, pause, stop, play. The stop
    // still carries the old clip's name, which means it has to be recorded before the clip is
    // replaced.
    src_->setClip(clipOf("Dungeon", 10.0));
    src_->play();
    EXPECT_EQ(src_->time(), 0.0);
    auto events = AudioRecorder::events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[2].kind, AudioEvent::Kind::Stop);
    EXPECT_EQ(events[2].clip, "Main");
    EXPECT_EQ(events[3].clip, "Dungeon");
}

TEST_F(AudioSourceTest, OneShotsOverlapWithoutTakingTheClip) {
    auto own = clipOf("own", 5.0);
    src_->setClip(own);
    src_->setVolume(0.8f);
    src_->playOneShot(clipOf("hit", 0.5));
    src_->playOneShot(clipOf("boom", 1.0), 0.5f);
    // A null clip is ignored: it neither fails nor leaves an event, so only two plays are counted
    // below.
    src_->playOneShot(nullptr);
    EXPECT_EQ(src_->clip(), own);
    // The source's own clip was never started. isPlaying() is true because of the one-shots alone.
    EXPECT_TRUE(src_->isPlaying());
    // At 0.75 the first one-shot, 0.5 long, is over and the second, 1.0 long, still sounds. At 1.0
    // both have ended.
    FrameLoop::step(0.75);
    EXPECT_TRUE(src_->isPlaying());
    FrameLoop::step(0.25);
    EXPECT_FALSE(src_->isPlaying());

    auto plays = AudioRecorder::plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].kind, AudioEvent::Kind::PlayOneShot);
    EXPECT_EQ(plays[0].clip, "hit");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.8f);
    EXPECT_EQ(plays[1].clip, "boom");
    // The volume given to a one-shot multiplies the source's volume: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(plays[1].volume, 0.4f);

    // Stop ends one-shots too.
    src_->playOneShot(clipOf("hit", 0.5));
    src_->stop();
    EXPECT_FALSE(src_->isPlaying());
}

TEST_F(AudioSourceTest, TheRecorderKeepsWhatWouldBeHeard) {
    // Moves the clock before anything plays, so that an event's time, 1.0, can be told from its
    // position in the clip, 0.
    FrameLoop::step(1.0);
    src_->setClip(clipOf("Main", 60.0));
    src_->setLoop(true);
    src_->setPitch(1.3f);
    src_->setMute(true);
    src_->setVolume(0.7f);
    src_->play();
    FrameLoop::step(2.0);
    src_->pause();
    src_->stop();
    src_->stop();  // nothing left to stop: not recorded
    src_->play();  // still muted

    auto events = AudioRecorder::events();
    ASSERT_EQ(events.size(), 4u);
    const auto& play = events[0];
    EXPECT_EQ(play.kind, AudioEvent::Kind::Play);
    EXPECT_EQ(play.source, "Speaker");
    EXPECT_EQ(play.clip, "Main");
    EXPECT_FLOAT_EQ(play.volume, 0.7f);
    EXPECT_FLOAT_EQ(play.pitch, 1.3f);
    EXPECT_TRUE(play.mute);
    EXPECT_TRUE(play.loop);
    EXPECT_DOUBLE_EQ(play.time, 1.0);
    EXPECT_FALSE(play.audible());
    EXPECT_EQ(events[1].kind, AudioEvent::Kind::Pause);
    // Two seconds at pitch 1.3 lead to position 2.6, while the clock shows 3.0. The tolerance is
    // needed because 1.3f is not exactly 1.3.
    EXPECT_NEAR(events[1].position, 2.6, 1e-6);
    EXPECT_DOUBLE_EQ(events[1].time, 3.0);
    EXPECT_EQ(events[2].kind, AudioEvent::Kind::Stop);
    EXPECT_EQ(events[3].kind, AudioEvent::Kind::Play);

    src_->setMute(false);
    src_->playOneShot(clipOf("hit", 0.1));
    // Muted plays are recorded as well, and audible() tells them apart. Unmuting makes the next
    // one audible, and a volume of 0 silences it again.
    EXPECT_TRUE(AudioRecorder::events().back().audible());
    src_->setVolume(0);
    src_->playOneShot(clipOf("hit", 0.1));
    EXPECT_FALSE(AudioRecorder::events().back().audible());
}

TEST_F(AudioSourceTest, TheRecorderDropsTheOldestBeyondItsCapacity) {
    auto hit = clipOf("hit", 0.1);
    // Five more plays than fit, so those numbered 0 to 4 are dropped. Play 5 alone has half
    // volume, which identifies it as the oldest one left.
    for (std::size_t i = 0; i < AudioRecorder::kCapacity + 5; ++i)
        src_->playOneShot(hit, i == 5 ? 0.5f : 1.0f);
    auto events = AudioRecorder::events();
    ASSERT_EQ(events.size(), AudioRecorder::kCapacity);
    EXPECT_FLOAT_EQ(events.front().volume, 0.5f);
    AudioRecorder::clear();
    EXPECT_TRUE(AudioRecorder::events().empty());
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsSound) {
    src_->setClip(clipOf("Main", 60.0));
    src_->play();
    // Destroying the object must end the sound and record a stop, just as an explicit stop() does.
    obj_->destroy();
    EXPECT_FALSE(src_->isPlaying());
    EXPECT_EQ(AudioRecorder::events().back().kind, AudioEvent::Kind::Stop);
}
