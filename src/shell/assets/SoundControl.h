// The sound service: music, effect and stage-effect channels, the two volume settings, the music that
// does not restart for the same track, and the repeat guard of effects.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/Audio.h"
#include "platform/Engine.h"

namespace game {

// Preferences (integers): "BGM" and "SFX" volumes in percent 0..100 (default 100), written by the sound
// settings popup; "is_bgm" and "is_effect" switches 1 on / 0 off (default 1), written by setBgm/setEffect.
class SoundControl {
  public:
    static constexpr float STAGE_EFFECT_SOUND_RATIO = 0.5f;
    static constexpr double EFF_PLAY_DELAY = 0.05;  // seconds of the game clock

    static inline std::unique_ptr<SoundControl> instance;
    static inline float curBgmVolume = 1;             // 0..1
    static inline float curEffectVolume = 1;          // 0..1
    static inline float curStageEffectVolume = 0.5f;  // curEffectVolume * STAGE_EFFECT_SOUND_RATIO
    static inline bool isInit = false;
    // Sound name to the earliest game-clock time it may play again, shared by both effect channels.
    static inline std::map<std::string, double> effDict;

    platform::Component* mb = nullptr;
    int is_bgm = 1;
    int is_effect = 1;
    std::shared_ptr<platform::GameObject> objBgm;          // "BGMSound"
    std::shared_ptr<platform::GameObject> objEffect;       // "EffectSound"
    std::shared_ptr<platform::GameObject> objStageEffect;  // "StageEffectSound"
    platform::AudioSource* asBgm = nullptr;                // loops
    platform::AudioSource* asEffect = nullptr;             // one-shots
    platform::AudioSource* asStageEffect = nullptr;        // one-shots
    std::string lastBgm;                                   // the clip last started on the music channel

    // Once, in the start-up sequence: makes the channels under the host's object (standalone objects
    // when the host is null) and applies the stored switches and volumes.
    static void init(platform::Component* mb);

    static void playBgm(const std::string& soundName);
    // Both guarded: a name asked for again within EFF_PLAY_DELAY of the game clock plays once.
    static void playEffect(const std::string& soundName);
    static void playStageEffect(const std::string& soundName);
    // type 1 music, 2 effect, 3 stage effect. Music already started under the same name is left as it is
    // (playing, paused or stopped). A name without a clip plays nothing, unlogged.
    static void playSound(int type, const std::string& path);
    // 1 and 2 "btn_normal", 3 "btn_menu"; unguarded.
    static void playEffectBtn(int value);
    // 1 "recruit_success", 2 "recruit_fail", 3 "recruit_try"; unguarded.
    static void playRecruitSE(int value);

    static void pauseBGM();
    // Starts the music when it is not playing; a paused track goes on where it stopped.
    static void playResume();
    static void playStopAndResume();
    // Stops the music; lastBgm stays.
    static void stopBgm();
    // Whether name is the track last started, playing or not.
    static bool isPlayingNow(const std::string& name);
    // Music playback speed ratio: 1.3 while the stage speed-up is on, 1 otherwise.
    static void changeBgmSpeed(float ratio);
    // Length in seconds of the clip last played on the effect channel; 0 when none.
    static double getEffectTime();

    // Volumes 0..1; the preferences are not written.
    static void setBgmVolume(float value);
    static void setEffectVolume(float value);
    static float getBgmVolume() { return curBgmVolume; }
    static float getEffectVolume() { return curEffectVolume; }
    // The switches, kept in the preferences; the music is muted exactly when setBgm gets 0.
    static void setBgm(int value);
    static int getBgm();
    static void setEffect(int value);
    static int getEffect();

    static void stopEffect();
    static bool isAlive() { return isInit; }
    // Forgets the instance; the channels' objects stay under the host.
    static void unInit();

    static void reset();
};

}  // namespace game
