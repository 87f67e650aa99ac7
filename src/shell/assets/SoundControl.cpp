// The sound service's channels, volumes, music rules and effect repeat guard.
#include "shell/assets/SoundControl.h"

#include "core/foundation/Log.h"
#include "platform/Prefs.h"
#include "platform/Reset.h"
#include "shell/assets/ResourceManager.h"

namespace game {
namespace {

// Runs one shared sound service: init builds three audio sources (music, effects, stage effects)
// and the static calls then drive them. Play requests end in playSound, which looks up the clip by
// name and picks the source; playEffect and playStageEffect pass the repeat guard first, while the
// button and recruit sounds go there directly. The volumes are static fields, so they can change
// without an instance, but init replaces them with the stored preferences. The reset hook
// registered here puts all this shared state back to its starting values.
const bool kSoundControlReset = platform::onReset([] { SoundControl::reset(); });

constexpr int kBgm = 1;
constexpr int kEffect = 2;
constexpr int kStageEffect = 3;

// The clip of a name, or null: the resource store's sounds.
platform::AudioClipPtr getSound(const std::string& name) {
    return ResourceManager::getSound(name);
}

// The game clock of the repeat guard: scaled frame time, which the game scene root's absolute clock
// (GameMain::abs_time) follows while the game scene runs.
double gameClock() {
    return platform::FrameLoop::time();
}

// The shared pointer stored in obj keeps a standalone object alive when there is no host; the
// returned source pointer owns nothing.
platform::AudioSource* addSource(platform::GameObject* host, const char* name,
                                 std::shared_ptr<platform::GameObject>& obj) {
    obj = host ? host->addChild(name) : platform::GameObject::create(name);
    return obj->addComponent<platform::AudioSource>();
}

}  // namespace

void SoundControl::init(platform::Component* mb) {
    // A second call keeps the existing channels and does not read the preferences again.
    if (instance) {
        Log::i("SoundControl already inited");
        return;
    }
    Log::i("new SoundControl init");
    instance = std::make_unique<SoundControl>();
    auto& s = *instance;
    s.mb = mb;

    platform::GameObject* host = mb ? mb->gameObject() : nullptr;
    if (host) host->addChild("AudioListener")->addComponent<platform::AudioListener>();
    s.asEffect = addSource(host, "EffectSound", s.objEffect);
    s.asBgm = addSource(host, "BGMSound", s.objBgm);
    s.asStageEffect = addSource(host, "StageEffectSound", s.objStageEffect);

    s.is_bgm = platform::Prefs::GetInt("is_bgm", 1);
    // Not applied to a source here, unlike the music switch: playSound tests it on each request.
    s.is_effect = platform::Prefs::GetInt("is_effect", 1);

    s.asBgm->setLoop(true);
    s.asBgm->setMute(s.is_bgm == 0);

    // The volume decides the music's mute in the end, whatever the switch.
    curBgmVolume = platform::Prefs::GetInt("BGM", 100) * 0.01f;
    // Comparing with exactly 0 works because a stored 0 times 0.01f is exactly 0, while a stored 1
    // gives about 0.01 and stays audible.
    s.asBgm->setMute(curBgmVolume == 0);
    s.asBgm->setVolume(curBgmVolume);

    // A stored 80 gives 0.8 for effects and 0.8 * 0.5 = 0.4 for stage effects.
    curEffectVolume = platform::Prefs::GetInt("SFX", 100) * 0.01f;
    curStageEffectVolume = curEffectVolume * STAGE_EFFECT_SOUND_RATIO;
    s.asEffect->setMute(curEffectVolume == 0);
    s.asStageEffect->setMute(curEffectVolume == 0);
    s.asEffect->setVolume(curEffectVolume);
    s.asStageEffect->setVolume(curStageEffectVolume);

    isInit = true;
}

void SoundControl::playBgm(const std::string& soundName) {
    playSound(kBgm, soundName);
}

namespace {

void playGuarded(int type, const std::string& name) {
    if (name.empty() || !SoundControl::isInit) return;
    double t = gameClock();
    // With a play at 10.00 the entry is 10.05: a request at 10.03 is dropped, one at 10.05 plays.
    // If the clock has restarted and reads 2.00, the entry is 8.05 ahead, so the sound plays and
    // the entry becomes 2.05. The 1e-6 absorbs rounding, so that a repeat in the same frame is not
    // mistaken for such an old entry.
    auto it = SoundControl::effDict.find(name);
    // An entry further ahead than the delay was stored by an earlier run of the game clock.
    if (it != SoundControl::effDict.end() && it->second > t &&
        it->second - t <= SoundControl::EFF_PLAY_DELAY + 1e-6)
        return;
    // Only a request that passes moves the entry, so a stream of dropped repeats cannot hold the
    // sound off for longer than one delay.
    SoundControl::effDict[name] = t + SoundControl::EFF_PLAY_DELAY;
    SoundControl::playSound(type, name);
}

}  // namespace

void SoundControl::playEffect(const std::string& soundName) {
    playGuarded(kEffect, soundName);
}

void SoundControl::playStageEffect(const std::string& soundName) {
    playGuarded(kStageEffect, soundName);
}

void SoundControl::playSound(int type, const std::string& path) {
    if (!instance) return;
    auto clip = getSound(path);
    if (!clip) return;
    auto& s = *instance;
    switch (type) {
        case kEffect:
        case kStageEffect: {
            if (s.is_effect == 0) return;
            bool stage = type == kStageEffect;
            auto* src = stage ? s.asStageEffect : s.asEffect;
            src->setVolume(stage ? curStageEffectVolume : curEffectVolume);
            // playOneShot is given the clip itself; setting it on the source as well is what lets
            // getEffectTime find its length.
            src->setClip(clip);
            src->playOneShot(clip);
            return;
        }
        case kBgm:
            // The clip's own name is compared, not the requested path, and isPlayingNow checks
            // against the same stored name.
            if (!s.lastBgm.empty() && s.lastBgm == clip->name) return;
            s.asBgm->setVolume(curBgmVolume);
            s.lastBgm = clip->name;
            s.asBgm->setClip(clip);
            s.asBgm->play();
            return;
        default:
            return;
    }
}

void SoundControl::playEffectBtn(int value) {
    if (value == 1 || value == 2)
        playSound(kEffect, "btn_normal");
    else if (value == 3)
        playSound(kEffect, "btn_menu");
}

void SoundControl::playRecruitSE(int value) {
    if (value == 1)
        playSound(kEffect, "recruit_success");
    else if (value == 2)
        playSound(kEffect, "recruit_fail");
    else if (value == 3)
        playSound(kEffect, "recruit_try");
}

void SoundControl::pauseBGM() {
    if (instance) instance->asBgm->pause();
}

void SoundControl::playResume() {
    if (instance && !instance->asBgm->isPlaying()) instance->asBgm->play();
}

void SoundControl::playStopAndResume() {
    // Music that is paused or stopped is left so; only a running track is paused and played again.
    if (!instance || !instance->asBgm->isPlaying()) return;
    instance->asBgm->pause();
    instance->asBgm->play();
}

void SoundControl::stopBgm() {
    if (instance) instance->asBgm->stop();
}

bool SoundControl::isPlayingNow(const std::string& name) {
    return instance && name == instance->lastBgm;
}

void SoundControl::changeBgmSpeed(float ratio) {
    if (instance) instance->asBgm->setPitch(ratio);
}

double SoundControl::getEffectTime() {
    if (!instance || !instance->asEffect->clip()) return 0;
    return instance->asEffect->clip()->length;
}

void SoundControl::setBgmVolume(float value) {
    curBgmVolume = value;
    if (!instance) return;
    instance->asBgm->setMute(value == 0);
    instance->asBgm->setVolume(value);
}

void SoundControl::setEffectVolume(float value) {
    curEffectVolume = value;
    curStageEffectVolume = value * STAGE_EFFECT_SOUND_RATIO;
    if (!instance) return;
    instance->asEffect->setMute(value == 0);
    instance->asEffect->setVolume(value);
    // Muted with the effects at 0 and unmuted with them, so that raising the volume from 0 brings
    // the stage effects back as well.
    instance->asStageEffect->setMute(value == 0);
    instance->asStageEffect->setVolume(curStageEffectVolume);
}

void SoundControl::setBgm(int value) {
    // Stored before the instance check, so a switch set without an instance is picked up by the
    // next init.
    platform::Prefs::SetInt("is_bgm", value);
    if (!instance) return;
    instance->is_bgm = value;
    instance->asBgm->setMute(value == 0);
}

int SoundControl::getBgm() {
    return instance ? instance->is_bgm : platform::Prefs::GetInt("is_bgm", 1);
}

void SoundControl::setEffect(int value) {
    platform::Prefs::SetInt("is_effect", value);
    // No source is muted: effects already sounding run on, and the next playSound sees the new
    // value.
    if (instance) instance->is_effect = value;
}

int SoundControl::getEffect() {
    return instance ? instance->is_effect : platform::Prefs::GetInt("is_effect", 1);
}

void SoundControl::stopEffect() {
    // Stage effects have their own source and are not stopped.
    if (instance) instance->asEffect->stop();
}

void SoundControl::unInit() {
    instance.reset();
}

void SoundControl::reset() {
    // The instance has to go, since init returns early while one exists.
    instance.reset();
    curBgmVolume = 1;
    curEffectVolume = 1;
    curStageEffectVolume = curEffectVolume * STAGE_EFFECT_SOUND_RATIO;
    isInit = false;
    // Entries left here could still block a sound if the clock read nearly the same time again.
    effDict.clear();
}

}  // namespace game
