// The sound service: channels, stored volumes and switches, music switching, pitch, effect guard, missing
// sounds.
#include <gtest/gtest.h>

#include <iterator>
#include <optional>

#include "platform/AssetCatalog.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SoundControl.h"
#include "GamePaths.h"

using game::SoundControl;
using namespace platform;

namespace {

// The tests call the static functions of SoundControl and judge them by the audio events recorded
// for each channel, with Prefs for the stored settings and FrameLoop for the clock. The fixture
// loads a small sound catalog and creates a host object, but leaves the init call to the test,
// because init reads the preferences and a test has to store them first. The instance, the repeat
// guard and the stage volume are static, and the tests count on them being fresh at the start.
const std::string kSoundControlRoot = std::string(GAME_TEST_DATA_DIR) + "/fixtures/sound";

// Holds the host object and one component on it, which is what SoundControl::init takes. Tests
// that need sound call init() themselves, and those about the state before init leave it out.
class SoundControlTest : public testing::Test {
  protected:
    void SetUp() override {
        // The root has to be set before the preload, which reads the sounds from whatever catalog
        // is current.
        AssetCatalog::setRoot(kSoundControlRoot);
        preloadSounds();
        host_ = GameObject::create("StartMain");
        mb_ = host_->addComponent<Component>();
    }
    // The resource store's preload, which reads the catalog's sounds; frames of no time.
    static void preloadSounds() {
        RoutineHost host;
        host.startRoutine(game::ResourceManager::preload(nullptr, nullptr));
        // At most 20 steps, so a preload that does not finish cannot hang the test. Steps of zero
        // length let the routine advance while the clock stands still, and later tests count on
        // that when they expect exact times such as 1.0 after one step.
        for (int i = 0; i < 20 && host.runningRoutines() > 0; ++i) FrameLoop::step(0);
    }
    void init() { SoundControl::init(mb_); }
    // Dereferences the instance, so it may be used only between init and unInit.
    SoundControl& sc() { return *SoundControl::instance; }
    // The plays recorded on one channel, by clip name.
    static std::vector<std::string> played(std::string_view channel) {
        // Lists starts only, both looping plays and one-shots. Stops and pauses appear in
        // AudioRecorder::events() instead. A channel that played nothing gives an empty list.
        std::vector<std::string> out;
        for (auto& e : AudioRecorder::plays(channel)) out.push_back(e.clip);
        return out;
    }

    std::shared_ptr<GameObject> host_;
    // Owned by host_, so it stays valid as long as the fixture does.
    Component* mb_ = nullptr;
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(SoundControlTest, InitMakesThreeChannelsUnderTheHostOnce) {
    LogCapture log;
    EXPECT_FALSE(SoundControl::isAlive());
    init();
    ASSERT_TRUE(SoundControl::instance);
    EXPECT_TRUE(SoundControl::isAlive());
    EXPECT_TRUE(log.contains("new SoundControl init"));
    EXPECT_EQ(sc().mb, mb_);
    for (const char* name : {"AudioListener", "BGMSound", "EffectSound", "StageEffectSound"})
        EXPECT_NE(host_->find(name), nullptr) << name;
    // The listener sits on a child of its own next to the three channels, which gives the host
    // four children in all.
    EXPECT_NE(host_->find("AudioListener")->getComponent<AudioListener>(), nullptr);
    EXPECT_EQ(host_->find("BGMSound")->getComponent<AudioSource>(), sc().asBgm);
    EXPECT_EQ(host_->find("EffectSound")->getComponent<AudioSource>(), sc().asEffect);
    EXPECT_EQ(host_->find("StageEffectSound")->getComponent<AudioSource>(), sc().asStageEffect);
    // Music loops and effects do not, and no clip is set until a track is asked for.
    EXPECT_TRUE(sc().asBgm->loop());
    EXPECT_FALSE(sc().asEffect->loop());
    EXPECT_EQ(sc().asBgm->clip(), nullptr);
    EXPECT_TRUE(sc().lastBgm.empty());

    auto* first = SoundControl::instance.get();
    log.clear();
    // A second init must neither replace the instance nor add objects. The same pointer and still
    // four children, rather than eight, show that it stopped after logging.
    init();
    EXPECT_TRUE(log.contains("SoundControl already inited"));
    EXPECT_EQ(SoundControl::instance.get(), first);
    EXPECT_EQ(host_->children().size(), 4u);
}

TEST_F(SoundControlTest, InitAppliesTheStoredVolumesAndSwitches) {
    struct Case {
        // An empty optional means that the key is not stored at all, which is different from a
        // stored 0. The default is then used: full volume and the switch on.
        std::optional<int> bgm, sfx, isBgm, isEffect;
        bool bgmMute;
        float bgmVolume;
        bool effectMute;
        // The stage channel runs at half the effect volume. A stored SFX of 40 gives 0.4 for
        // effects and 0.2 for stage effects.
        float effectVolume, stageVolume;
    };
    const Case cases[] = {
        {{}, {}, {}, {}, false, 1.0f, false, 1.0f, 0.5f},
        {{}, 40, {}, {}, false, 1.0f, false, 0.4f, 0.2f},
        {0, {}, 1, {}, true, 0.0f, false, 1.0f, 0.5f},
        // The volume decides the music's mute, not the stored switch.
        {100, {}, 0, {}, false, 1.0f, false, 1.0f, 0.5f},
        {25, 0, {}, 1, false, 0.25f, true, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        // Needed before each case, because init on a living instance only logs that it was already
        // done and would keep the values of the case before. Clearing the preferences likewise
        // stops an earlier case's keys from leaking into this one.
        SoundControl::reset();
        Prefs::DeleteAll();
        if (c.bgm) Prefs::SetInt("BGM", *c.bgm);
        if (c.sfx) Prefs::SetInt("SFX", *c.sfx);
        if (c.isBgm) Prefs::SetInt("is_bgm", *c.isBgm);
        if (c.isEffect) Prefs::SetInt("is_effect", *c.isEffect);
        init();
        // Here -1 only marks a key that was not stored, so that a failure message tells which case
        // it belongs to.
        SCOPED_TRACE(testing::Message() << "BGM " << c.bgm.value_or(-1) << " SFX " << c.sfx.value_or(-1));
        EXPECT_EQ(sc().asBgm->mute(), c.bgmMute);
        EXPECT_FLOAT_EQ(sc().asBgm->volume(), c.bgmVolume);
        EXPECT_FLOAT_EQ(SoundControl::getBgmVolume(), c.bgmVolume);
        EXPECT_EQ(sc().asEffect->mute(), c.effectMute);
        EXPECT_EQ(sc().asStageEffect->mute(), c.effectMute);
        EXPECT_FLOAT_EQ(sc().asEffect->volume(), c.effectVolume);
        EXPECT_FLOAT_EQ(SoundControl::getEffectVolume(), c.effectVolume);
        EXPECT_FLOAT_EQ(sc().asStageEffect->volume(), c.stageVolume);
        EXPECT_FLOAT_EQ(SoundControl::curStageEffectVolume, c.stageVolume);
        // The switch reads back as stored even where it disagrees with the mute: in the fourth
        // case getBgm() is 0 while the music, at volume 100, is not muted.
        EXPECT_EQ(SoundControl::getBgm(), c.isBgm.value_or(1));
        EXPECT_EQ(SoundControl::getEffect(), c.isEffect.value_or(1));
    }
}

// The volumes must already be in force for the first sound after init, with no setter called in
// between: SFX 40 gives 0.4 and 0.2, BGM 70 gives 0.7.
TEST_F(SoundControlTest, EffectsPlayAtTheStoredVolumeFromTheFirstSound) {
    Prefs::SetInt("SFX", 40);
    Prefs::SetInt("BGM", 70);
    init();
    SoundControl::playEffect("result_clear");
    SoundControl::playStageEffect("battle_hit_1");
    SoundControl::playBgm("Main");

    auto effects = AudioRecorder::plays("EffectSound");
    ASSERT_EQ(effects.size(), 1u);
    // Effects are played as one-shots, which can overlap on one source, while music uses a plain
    // play of the source's own clip.
    EXPECT_EQ(effects[0].kind, AudioEvent::Kind::PlayOneShot);
    EXPECT_FLOAT_EQ(effects[0].volume, 0.4f);
    auto stage = AudioRecorder::plays("StageEffectSound");
    ASSERT_EQ(stage.size(), 1u);
    EXPECT_EQ(stage[0].clip, "battle_hit_1");
    EXPECT_FLOAT_EQ(stage[0].volume, 0.2f);
    auto music = AudioRecorder::plays("BGMSound");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].kind, AudioEvent::Kind::Play);
    EXPECT_FLOAT_EQ(music[0].volume, 0.7f);
    EXPECT_TRUE(music[0].loop);
    EXPECT_TRUE(music[0].audible());
}

// With the switch off the effect calls return without playing, so nothing is recorded at all; it
// is not a matter of muted plays. That holds for named, stage, button and recruit sounds alike.
TEST_F(SoundControlTest, TheEffectSwitchOffSilencesBothEffectChannelsButNotMusic) {
    Prefs::SetInt("is_effect", 0);
    Prefs::SetInt("is_bgm", 0);
    Prefs::SetInt("SFX", 100);
    init();
    SoundControl::playEffect("result_clear");
    SoundControl::playStageEffect("battle_hit_1");
    SoundControl::playEffectBtn(1);
    SoundControl::playRecruitSE(1);
    SoundControl::playBgm("Main");
    EXPECT_TRUE(played("EffectSound").empty());
    EXPECT_TRUE(played("StageEffectSound").empty());
    // The music switch is not consulted when a track starts, and BGM 100 left it unmuted.
    EXPECT_EQ(played("BGMSound"), Names{"Main"});
    EXPECT_TRUE(AudioRecorder::plays("BGMSound")[0].audible());
}

TEST_F(SoundControlTest, VolumeSettersMuteAtZeroAndDoNotWritePreferences) {
    init();
    SoundControl::setBgmVolume(0.3f);
    EXPECT_FLOAT_EQ(sc().asBgm->volume(), 0.3f);
    EXPECT_FALSE(sc().asBgm->mute());
    // Zero mutes the source as well as setting the volume, so raising it again has to lift the
    // mute too.
    SoundControl::setBgmVolume(0);
    EXPECT_TRUE(sc().asBgm->mute());
    EXPECT_EQ(SoundControl::getBgmVolume(), 0.0f);

    SoundControl::setEffectVolume(0.6f);
    EXPECT_FLOAT_EQ(SoundControl::getEffectVolume(), 0.6f);
    EXPECT_FLOAT_EQ(sc().asEffect->volume(), 0.6f);
    // Half of 0.6. The setter keeps the two effect channels in step, so callers set only the one
    // value.
    EXPECT_FLOAT_EQ(sc().asStageEffect->volume(), 0.3f);
    SoundControl::setEffectVolume(0);
    EXPECT_TRUE(sc().asEffect->mute());
    EXPECT_TRUE(sc().asStageEffect->mute());

    // Raised again from 0, both effect channels are heard.
    SoundControl::setEffectVolume(0.5f);
    EXPECT_FALSE(sc().asEffect->mute());
    EXPECT_FALSE(sc().asStageEffect->mute());
    SoundControl::playEffect("result_clear");
    SoundControl::playStageEffect("battle_hit_1");
    // at() throws when nothing was recorded, so a sound that did not play fails the test instead
    // of reading past the end.
    EXPECT_TRUE(AudioRecorder::plays("EffectSound").at(0).audible());
    EXPECT_FLOAT_EQ(AudioRecorder::plays("StageEffectSound").at(0).volume, 0.25f);
    EXPECT_TRUE(AudioRecorder::plays("StageEffectSound").at(0).audible());

    // The setters change only the running sound. Whoever wants a volume to last has to store BGM
    // and SFX separately, otherwise the next init takes the old values.
    EXPECT_FALSE(Prefs::HasKey("BGM"));
    EXPECT_FALSE(Prefs::HasKey("SFX"));
}

// Init with SFX 0 leaves the stage channel muted. The setter has to lift that mute on the stage
// source too and not only on the effect source, or battle sounds would stay silent until the next
// init.
TEST_F(SoundControlTest, StageEffectsStartedMutedComeBackWhenTheVolumeIsRaised) {
    Prefs::SetInt("SFX", 0);
    init();
    ASSERT_TRUE(sc().asStageEffect->mute());
    SoundControl::setEffectVolume(0.4f);
    SoundControl::playStageEffect("battle_hit_1");
    auto stage = AudioRecorder::plays("StageEffectSound");
    ASSERT_EQ(stage.size(), 1u);
    EXPECT_TRUE(stage[0].audible());
    EXPECT_FLOAT_EQ(stage[0].volume, 0.2f);
}

TEST_F(SoundControlTest, SwitchesAreStoredAndReadAtTheNextInit) {
    init();
    SoundControl::setBgm(0);
    EXPECT_EQ(SoundControl::getBgm(), 0);
    // The fallback of -1 tells a stored 0 from a key that was never written. Unlike the volumes,
    // the switches are written to the preferences at once.
    EXPECT_EQ(Prefs::GetInt("is_bgm", -1), 0);
    EXPECT_TRUE(sc().asBgm->mute());
    SoundControl::setBgm(1);
    EXPECT_FALSE(sc().asBgm->mute());

    SoundControl::setEffect(0);
    EXPECT_EQ(SoundControl::getEffect(), 0);
    EXPECT_EQ(Prefs::GetInt("is_effect", -1), 0);
    SoundControl::playEffectBtn(1);
    EXPECT_TRUE(played("EffectSound").empty());

    SoundControl::setBgm(0);
    SoundControl::unInit();
    EXPECT_FALSE(SoundControl::instance);
    // isAlive() stays true after unInit although the instance is gone. It says that the service
    // was started at some point, not that it can play now.
    EXPECT_TRUE(SoundControl::isAlive());
    init();
    EXPECT_EQ(SoundControl::getBgm(), 0);
    EXPECT_EQ(SoundControl::getEffect(), 0);
}

TEST_F(SoundControlTest, TheSameTrackDoesNotRestartAndAnotherReplacesIt) {
    init();
    SoundControl::playBgm("Main");
    FrameLoop::step(5.0);
    SoundControl::playBgm("Main");
    // Asking for the current track again leaves it running: the position is still 5 seconds and no
    // second play is recorded.
    EXPECT_DOUBLE_EQ(sc().asBgm->time(), 5.0);
    EXPECT_EQ(played("BGMSound"), Names{"Main"});

    SoundControl::playBgm("Dungeon");
    EXPECT_EQ(sc().lastBgm, "Dungeon");
    EXPECT_EQ(sc().asBgm->clip()->name, "Dungeon");
    EXPECT_EQ(sc().asBgm->time(), 0.0);
    EXPECT_TRUE(SoundControl::isPlayingNow("Dungeon"));
    EXPECT_FALSE(SoundControl::isPlayingNow("Main"));
    EXPECT_EQ(played("BGMSound"), (Names{"Main", "Dungeon"}));
    auto events = AudioRecorder::events();
    ASSERT_GE(events.size(), 2u);
    // The last two events are the stop of the old track and the start of the new one, in that
    // order, so the stop is second from the end. The size check before it keeps that index in
    // range.
    EXPECT_EQ(events[events.size() - 2].kind, AudioEvent::Kind::Stop);
    EXPECT_EQ(events[events.size() - 2].clip, "Main");

    // A clip is played by its own name, whatever its file is called.
    SoundControl::playBgm("Raid");
    EXPECT_EQ(sc().lastBgm, "Raid");
}

TEST_F(SoundControlTest, APausedTrackStaysPausedUntilResumed) {
    init();
    SoundControl::playBgm("Dungeon");
    FrameLoop::step(2.0);
    SoundControl::pauseBGM();
    EXPECT_FALSE(sc().asBgm->isPlaying());
    // Asking for the track that is already current does nothing, even while it is paused. Only
    // playResume brings it back.
    SoundControl::playBgm("Dungeon");
    EXPECT_FALSE(sc().asBgm->isPlaying());

    FrameLoop::step(3.0);
    SoundControl::playResume();
    EXPECT_TRUE(sc().asBgm->isPlaying());
    // The 3 seconds that passed during the pause do not count, so it goes on from the 2 seconds
    // played before it.
    EXPECT_DOUBLE_EQ(sc().asBgm->time(), 2.0);
    // Resuming a playing track changes nothing.
    auto before = AudioRecorder::events().size();
    SoundControl::playResume();
    EXPECT_EQ(AudioRecorder::events().size(), before);
}

TEST_F(SoundControlTest, AStoppedTrackStaysStoppedAndStillCountsAsCurrent) {
    init();
    SoundControl::playBgm("Main");
    FrameLoop::step(1.0);
    SoundControl::stopBgm();
    // Stopping does not clear lastBgm, so the same name is still taken as the current track and
    // the call has no effect. For the same reason isPlayingNow() compares names and can be true in
    // silence.
    SoundControl::playBgm("Main");
    EXPECT_FALSE(sc().asBgm->isPlaying());
    EXPECT_EQ(sc().lastBgm, "Main");
    EXPECT_TRUE(SoundControl::isPlayingNow("Main"));
    // Resumed after a stop, it starts from the start.
    SoundControl::playResume();
    EXPECT_TRUE(sc().asBgm->isPlaying());
    EXPECT_EQ(sc().asBgm->time(), 0.0);
}

TEST_F(SoundControlTest, StopAndResumeKeepsThePlacePlayedOnlyWhilePlaying) {
    init();
    // Without a track there is nothing to pause or resume, so no event may be recorded.
    SoundControl::playStopAndResume();  // no track yet
    EXPECT_TRUE(AudioRecorder::events().empty());
    SoundControl::playBgm("Main");
    FrameLoop::step(4.0);
    SoundControl::playStopAndResume();
    EXPECT_TRUE(sc().asBgm->isPlaying());
    EXPECT_DOUBLE_EQ(sc().asBgm->time(), 4.0);
    auto events = AudioRecorder::events();
    // Exactly three events: the first play, a pause, and a new start at 4.0, where the track had
    // got to.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].kind, AudioEvent::Kind::Pause);
    EXPECT_DOUBLE_EQ(events[2].position, 4.0);

    // Music that was paused beforehand must stay paused, since the call restarts only what was
    // playing when it came.
    SoundControl::pauseBGM();
    SoundControl::playStopAndResume();
    EXPECT_FALSE(sc().asBgm->isPlaying());
}

TEST_F(SoundControlTest, SpeedUpRaisesTheMusicPitch) {
    init();
    SoundControl::playBgm("Main");
    SoundControl::changeBgmSpeed(1.3f);
    EXPECT_FLOAT_EQ(sc().asBgm->pitch(), 1.3f);
    FrameLoop::step(10.0);
    // Ten seconds at pitch 1.3 move the track on by 13. The tolerance is there because 1.3f is not
    // exactly 1.3.
    EXPECT_NEAR(sc().asBgm->time(), 13.0, 1e-4);
    // The next track keeps the tempo until the speed-up ends.
    SoundControl::playBgm("Dungeon");
    EXPECT_FLOAT_EQ(AudioRecorder::plays("BGMSound").back().pitch, 1.3f);
    // Set back before any time has passed on the new track, so its 2 seconds are counted at normal
    // speed.
    SoundControl::changeBgmSpeed(1.0f);
    FrameLoop::step(2.0);
    EXPECT_NEAR(sc().asBgm->time(), 2.0, 1e-6);
    // Effects keep their pitch.
    EXPECT_EQ(sc().asEffect->pitch(), 1.0f);
    EXPECT_EQ(sc().asStageEffect->pitch(), 1.0f);
}

TEST_F(SoundControlTest, EffectTimeIsTheLengthOfTheLastEffect) {
    init();
    EXPECT_EQ(SoundControl::getEffectTime(), 0.0);
    SoundControl::playEffect("result_clear");
    // The value is the clip's length and not the time left, and before the first effect it is 0.
    EXPECT_DOUBLE_EQ(SoundControl::getEffectTime(), 3.5);
    SoundControl::playEffectBtn(3);
    EXPECT_DOUBLE_EQ(SoundControl::getEffectTime(), 0.2);
    // Stage effects do not change it; a name without a descriptor name takes the file's name.
    SoundControl::playStageEffect("battle_hit_1");
    EXPECT_DOUBLE_EQ(SoundControl::getEffectTime(), 0.2);
    SoundControl::playEffect("get_reward_1");
    EXPECT_DOUBLE_EQ(SoundControl::getEffectTime(), 1.2);
}

TEST_F(SoundControlTest, EffectsOverlapAndStopTogether) {
    init();
    SoundControl::playEffect("result_clear");
    FrameLoop::step(1.0);
    SoundControl::playEffectBtn(1);
    EXPECT_TRUE(sc().asEffect->isPlaying());
    FrameLoop::step(1.0);
    // At 2 seconds the 3.5 second result sound is still running. Starting the button sound did not
    // cut it off, and the channel counts as playing while any of its sounds lasts.
    EXPECT_TRUE(sc().asEffect->isPlaying());  // the result sound still plays
    SoundControl::stopEffect();
    EXPECT_FALSE(sc().asEffect->isPlaying());
    EXPECT_EQ(played("EffectSound"), (Names{"result_clear", "btn_normal"}));
}

// Kinds 1 to 3 have sounds and numbers outside that range play nothing. Button kinds 1 and 2 share
// btn_normal, so the list of kinds is not one to one.
TEST_F(SoundControlTest, ButtonAndRecruitKindsPickTheirSounds) {
    init();
    struct Case {
        void (*play)(int);
        int value;
        Names expected;
    };
    const Case cases[] = {
        {SoundControl::playEffectBtn, 0, {}},
        {SoundControl::playEffectBtn, 1, {"btn_normal"}},
        {SoundControl::playEffectBtn, 2, {"btn_normal"}},
        {SoundControl::playEffectBtn, 3, {"btn_menu"}},
        {SoundControl::playEffectBtn, 4, {}},
        {SoundControl::playRecruitSE, 0, {}},
        {SoundControl::playRecruitSE, 1, {"recruit_success"}},
        {SoundControl::playRecruitSE, 2, {"recruit_fail"}},
        {SoundControl::playRecruitSE, 3, {"recruit_try"}},
        {SoundControl::playRecruitSE, -1, {}},
    };
    for (const auto& c : cases) {
        // Emptied before each case, so that the expected list holds only what this one call
        // played.
        AudioRecorder::clear();
        c.play(c.value);
        EXPECT_EQ(played("EffectSound"), c.expected) << c.value;
        EXPECT_TRUE(played("StageEffectSound").empty());
    }
    // Unguarded: the same click twice in one frame plays twice.
    AudioRecorder::clear();
    SoundControl::playEffectBtn(1);
    SoundControl::playEffectBtn(1);
    EXPECT_EQ(played("EffectSound").size(), 2u);
}

TEST_F(SoundControlTest, TheRepeatGuardPlaysANameOncePerDelay) {
    init();
    FrameLoop::step(1.0);
    SoundControl::playEffect("result_clear");
    SoundControl::playEffect("result_clear");
    EXPECT_EQ(played("EffectSound").size(), 1u);
    // The guard stores under each name the time from which it may play again, which is the current
    // time plus the delay, and not the time at which it last played.
    EXPECT_DOUBLE_EQ(SoundControl::effDict.at("result_clear"), 1.0 + SoundControl::EFF_PLAY_DELAY);

    // At 1.04 the name is still held and at 1.05 it is free again. A call that is held back does
    // not push the time further out, otherwise the third attempt would fail as well.
    FrameLoop::step(0.04);
    SoundControl::playEffect("result_clear");
    EXPECT_EQ(played("EffectSound").size(), 1u);
    FrameLoop::step(0.01);
    SoundControl::playEffect("result_clear");
    EXPECT_EQ(played("EffectSound").size(), 2u);

    // One guard for both channels; other names are not held back.
    SoundControl::playStageEffect("result_clear");
    SoundControl::playStageEffect("battle_hit_1");
    SoundControl::playEffect("battle_hit_1");
    // result_clear had just played as an effect, so the stage call for it was held. battle_hit_1
    // then played on the stage channel, which in turn held the effect call of that name and left
    // the effect count at 2.
    EXPECT_EQ(played("StageEffectSound"), Names{"battle_hit_1"});
    EXPECT_EQ(played("EffectSound").size(), 2u);
}

TEST_F(SoundControlTest, AGuardEntryFromAnEarlierRunOfTheClockDoesNotHoldTheName) {
    init();
    FrameLoop::step(1.0);
    // An entry can lie at most one delay ahead of the clock that wrote it. One that is 300 seconds
    // ahead must come from an earlier run of the clock, so it is ignored and written anew.
    SoundControl::effDict["battle_hit_1"] = FrameLoop::time() + 300;
    SoundControl::playStageEffect("battle_hit_1");
    EXPECT_EQ(played("StageEffectSound"), Names{"battle_hit_1"});
    EXPECT_DOUBLE_EQ(SoundControl::effDict.at("battle_hit_1"), 1.0 + SoundControl::EFF_PLAY_DELAY);
}

TEST_F(SoundControlTest, MissingSoundsPlayNothingAndLogNothing) {
    init();
    // Comes before the capture starts, so that messages from reading the sounds do not count
    // against the check for an empty log.
    SoundControl::playEffectBtn(1);  // reads the sound dictionary
    AudioRecorder::clear();
    LogCapture log;
    for (int type : {1, 2, 3}) {
        SoundControl::playSound(type, "no_such_sound");
        SoundControl::playSound(type, "");
        SoundControl::playSound(type, "broken");  // its descriptor is invalid
    }
    // A sound that exists, but on a type outside 1 to 3: it plays nothing and logs nothing either.
    SoundControl::playSound(4, "btn_normal");
    SoundControl::playBgm("no_such_track");
    SoundControl::playEffect("no_such_sound");
    SoundControl::playEffect("");
    SoundControl::playStageEffect("no_such_sound");
    EXPECT_TRUE(AudioRecorder::events().empty());
    EXPECT_TRUE(log.lines().empty());
    // An empty name must not leave an entry in the repeat guard.
    EXPECT_FALSE(SoundControl::effDict.contains(""));
    // A missing track leaves the current one as it was.
    SoundControl::playBgm("Main");
    SoundControl::playBgm("no_such_track");
    EXPECT_EQ(sc().lastBgm, "Main");
    EXPECT_TRUE(sc().asBgm->isPlaying());
}

TEST_F(SoundControlTest, AnInvalidDescriptorIsLoggedOnceWhenTheSoundsAreRead) {
    init();
    LogCapture log;
    // Reads the catalog a second time with the capture running, since the preload in SetUp ended
    // before anything was listening.
    preloadSounds();
    SoundControl::playEffectBtn(1);
    SoundControl::playEffect("broken");
    EXPECT_TRUE(log.contains("sound/broken.json"));
    // One invalid descriptor costs only its own sound, and the others in the catalog still play.
    EXPECT_EQ(played("EffectSound"), Names{"btn_normal"});
}

// Callers may use the static functions without checking for an instance. Before init and after
// unInit they must do nothing, and the getters must answer with their defaults.
TEST_F(SoundControlTest, NothingPlaysBeforeInitOrAfterUnInit) {
    SoundControl::playBgm("Main");
    SoundControl::playEffect("result_clear");
    SoundControl::playStageEffect("battle_hit_1");
    SoundControl::playEffectBtn(1);
    SoundControl::pauseBGM();
    SoundControl::playResume();
    SoundControl::playStopAndResume();
    SoundControl::stopBgm();
    SoundControl::stopEffect();
    SoundControl::changeBgmSpeed(1.3f);
    EXPECT_FALSE(SoundControl::isPlayingNow("Main"));
    EXPECT_EQ(SoundControl::getEffectTime(), 0.0);
    // No guard entry is made while nothing can play, so an early call does not hold back the first
    // real one after init.
    EXPECT_TRUE(SoundControl::effDict.empty());
    EXPECT_FLOAT_EQ(SoundControl::getBgmVolume(), 1.0f);
    EXPECT_FLOAT_EQ(SoundControl::curStageEffectVolume, 0.5f);

    init();
    SoundControl::playBgm("Main");
    SoundControl::unInit();
    SoundControl::playEffectBtn(1);
    SoundControl::playBgm("Dungeon");
    // Only the track started before unInit is recorded. The calls after it leave no trace on
    // either channel.
    EXPECT_EQ(played("BGMSound"), Names{"Main"});
    EXPECT_TRUE(played("EffectSound").empty());
    // The channels stay under the host.
    EXPECT_NE(host_->find("BGMSound"), nullptr);
}

TEST_F(SoundControlTest, WithoutAHostTheChannelsStandAlone) {
    // A null host is allowed: the channels are still made and play, only without a parent object.
    SoundControl::init(nullptr);
    SoundControl::playBgm("Main");
    SoundControl::playEffectBtn(1);
    EXPECT_EQ(played("BGMSound"), Names{"Main"});
    EXPECT_EQ(played("EffectSound"), Names{"btn_normal"});
}

TEST_F(SoundControlTest, ACatalogWithoutSoundsPlaysNothing) {
    AssetCatalog::setRoot(std::string(GAME_TEST_DATA_DIR) + "/fixtures/assets");
    // SetUp has already loaded the fixture sounds, so this preload must replace them and not add
    // to them. If old sounds were kept, Main would still be found and would play.
    preloadSounds();
    init();
    SoundControl::playBgm("Main");
    SoundControl::playEffectBtn(1);
    EXPECT_TRUE(AudioRecorder::events().empty());
    EXPECT_FALSE(SoundControl::isPlayingNow("Main"));
}

TEST_F(SoundControlTest, TheShippedCatalogHoldsEveryNamedSound) {
    AssetCatalog::setRoot(GAME_ASSETS_DIR);
    preloadSounds();
    // Started after the preload, so only init and the plays are captured. A missing sound logs
    // nothing, which is why each name is checked by its clip and not through the log.
    LogCapture log;
    init();
    const char* music[] = {"Main", "Dungeon", "Raid", "PvP", "Pyramid", "Mecagic", "Holy"};
    const char* effects[] = {"btn_normal",       "btn_menu",       "btn_upgrade",        "recruit_success",
                             "recruit_fail",     "recruit_try",    "get_reward_1",       "get_reward_2",
                             "promotion",        "result_clear",   "result_fail",        "dungeon_start",
                             "forcefight_start", "pvp_challenger", "pvp_airplane_1shot", "pvp_clear",
                             "stamp_impact",     "battle_hit_1",   "battle_hit_cast",    "battle_explosion_1",
                             "consume_gem",      "get_gem_2",      "get_gem_diamond"};
    for (const char* name : music) {
        SoundControl::playBgm(name);
        // A missing track would leave the previous name in lastBgm, so seeing the new name proves
        // that the track was found.
        EXPECT_EQ(sc().lastBgm, name);
    }
    for (const char* name : effects) {
        SoundControl::playSound(2, name);
        // The clip is tested for null first, so a missing first sound fails the comparison with an
        // empty name instead of crashing. The names in the list all differ, so the repeat guard
        // holds none of them back although no time passes.
        EXPECT_EQ(sc().asEffect->clip() ? sc().asEffect->clip()->name : "", name);
        EXPECT_GT(SoundControl::getEffectTime(), 0.0) << name;
    }
    EXPECT_EQ(played("BGMSound").size(), std::size(music));
    EXPECT_EQ(played("EffectSound").size(), std::size(effects));
    EXPECT_EQ(log.lines().size(), 1u) << "only the init line";
}
