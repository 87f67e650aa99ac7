// The audio stand-in: clips as named lengths, sources that keep their playback state in frame time, and a
// recorder of everything that would be heard. Nothing plays aloud. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AssetCatalog.h"
#include "platform/Engine.h"

namespace platform {

struct AudioClip {
    std::string name;
    double length = 0;  // seconds at pitch 1

    // A clip from its catalog descriptor {"name": "Main", "length": 96.0} (see assets/sound/README.md);
    // "name" defaults to the asset's name. Null, with an error line, when the descriptor is not valid.
    static std::shared_ptr<const AudioClip> fromAsset(const Asset& asset);
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// One thing a source did that changes what is heard.
struct AudioEvent {
    enum class Kind { Play, PlayOneShot, Pause, Stop };
    Kind kind = Kind::Play;
    std::string source;  // name of the source's object; empty when it has none
    std::string clip;    // the clip played, or the main clip paused or stopped; empty when none
    float volume = 1;    // the source's volume (times the one-shot's scale)
    float pitch = 1;
    bool mute = false;
    bool loop = false;
    double time = 0;      // unscaled frame time
    double position = 0;  // for a play, where in the clip it starts (a resumed clip > 0)

    // A play that would be heard: not muted and above volume 0.
    bool audible() const { return (kind == Kind::Play || kind == Kind::PlayOneShot) && !mute && volume > 0; }
};

// Everything the sources did, oldest first, kept up to kCapacity events (the oldest are dropped).
class AudioRecorder {
  public:
    static constexpr std::size_t kCapacity = 10000;
    static std::vector<AudioEvent> events();
    // The plays (main clip and one-shots), of one source object when a name is given.
    static std::vector<AudioEvent> plays(std::string_view source = {});
    static void clear();

    static void add(AudioEvent e);
};

// Marks the object that hears the scene.
class AudioListener : public Component {};

// One source: a main clip (play, pause, stop, loop) and any number of overlapping one-shots. Playback
// advances with the unscaled frame time times the pitch, as a device's audio does not follow the time
// scale. Pause holds the main clip only; one-shots run to their end unless the source is stopped.
class AudioSource : public Component {
  public:
    const AudioClipPtr& clip() const { return clip_; }
    // A different clip ends the main clip's playback (a paused clip is forgotten); one-shots go on.
    void setClip(AudioClipPtr clip);
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    float volume() const { return volume_; }
    // Clamped to 0..1; a value that is not a number is ignored.
    void setVolume(float v);
    // Playback speed ratio, 1 normal; clamped to 0..3; a value that is not a number is ignored.
    float pitch() const { return pitch_; }
    void setPitch(float p);
    bool mute() const { return mute_; }
    void setMute(bool on) { mute_ = on; }

    // Plays the main clip: a paused clip goes on where it was paused, otherwise it starts from its start
    // (again, when it is playing). Nothing without a clip.
    void play();
    // Plays a clip once over whatever the source plays, at the source's volume times volumeScale; the
    // source's own clip does not change. Nothing for a null clip.
    void playOneShot(const AudioClipPtr& clip, float volumeScale = 1);
    // Pauses the main clip when it is playing.
    void pause();
    // Ends the main clip and every one-shot; the next play() starts from the start.
    void stop();

    // True while the main clip or a one-shot plays (a paused clip is not playing).
    bool isPlaying() const;
    // Position of the main clip in seconds: where it plays or was paused, 0 when stopped.
    double time() const;

    void onDestroy() override { stop(); }

  private:
    enum class State { Stopped, Playing, Paused };
    // A clip in playback: at unscaled time `anchor` it was `pos` seconds in.
    struct Voice {
        AudioClipPtr clip;
        double pos = 0;
        double anchor = 0;
    };
    double at(const Voice& v, double now) const;
    bool mainPlaying(double now) const;
    bool oneShotPlaying(const Voice& v, double now) const;
    void record(AudioEvent::Kind kind, const std::string& clip, double position) const {
        record(kind, clip, position, volume_);
    }
    void record(AudioEvent::Kind kind, const std::string& clip, double position, float volume) const;

    AudioClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    bool mute_ = false;
    State state_ = State::Stopped;
    Voice main_;
    std::vector<Voice> oneShots_;
};

}  // namespace platform
