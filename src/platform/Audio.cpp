// Audio clips from their descriptors, the playback state of sources, and the recorder of what they play.
#include "platform/Audio.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <nlohmann/json.hpp>

#include "platform/LogSink.h"
#include "platform/Reset.h"

namespace platform {
namespace {

// Builds clips from JSON descriptors, tracks how far each source has played without making a
// sound, and logs what the sources do. No position is ticked forward: a Voice stores a position
// and the frame time it held at, and at() works out the present one from the pitch. Whatever
// changes the pitch or resumes a clip must therefore move the anchor too. Events from all sources
// pass through record() into this one shared queue.
std::deque<AudioEvent>& recorded() {
    static std::deque<AudioEvent> events;
    return events;
}

const bool kAudioReset = onReset([] { AudioRecorder::clear(); });

double now() {
    return FrameLoop::unscaledTime();
}

void badDescriptor(const Asset& asset, const std::string& why) {
    writeLog(LogKind::Error, "[Audio] clip " + asset.key + ": " + why + "; skipped");
}

}  // namespace

// ---- AudioClip

AudioClipPtr AudioClip::fromAsset(const Asset& asset) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check turns into an error line and null.
    auto doc = nlohmann::json::parse(asset.data, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        badDescriptor(asset, "not a JSON object");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = asset.name;
    bool hasLength = false;
    for (auto& [key, value] : doc.items()) {
        if (key == "name") {
            if (!value.is_string() || value.get<std::string>().empty()) {
                badDescriptor(asset, "name is not a text");
                return nullptr;
            }
            clip->name = value.get<std::string>();
        } else if (key == "length") {
            // Zero is accepted: such a clip is over as soon as it starts, unless the source loops.
            if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0) {
                badDescriptor(asset, "length is not a number of seconds");
                return nullptr;
            }
            clip->length = value.get<double>();
            hasLength = true;
        } else {
            // One unknown entry rejects the whole clip, so a misspelt key shows up in the log.
            badDescriptor(asset, "unknown entry " + key);
            return nullptr;
        }
    }
    if (!hasLength) {
        badDescriptor(asset, "no length");
        return nullptr;
    }
    return clip;
}

// ---- AudioSource

double AudioSource::at(const Voice& v, double t) const {
    // With pos 2, anchor 10 and pitch 1.5, time 14 gives 2 + 4 * 1.5 = 8 seconds.
    return v.pos + (t - v.anchor) * pitch_;
}

// state_ stays Playing after an unlooped clip runs out, so callers ask here instead of trusting
// state_ alone.
bool AudioSource::mainPlaying(double t) const {
    if (state_ != State::Playing || !main_.clip) return false;
    return loop_ || at(main_, t) < main_.clip->length;
}

bool AudioSource::oneShotPlaying(const Voice& v, double t) const {
    return at(v, t) < v.clip->length;
}

void AudioSource::record(AudioEvent::Kind kind, const std::string& clip, double position,
                         float volume) const {
    AudioEvent e;
    e.kind = kind;
    e.source = gameObject() ? gameObject()->name() : std::string();
    e.clip = clip;
    e.volume = volume;
    e.pitch = pitch_;
    e.mute = mute_;
    e.loop = loop_;
    e.time = now();
    e.position = position;
    AudioRecorder::add(std::move(e));
}

void AudioSource::setClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    // Recorded before the fields below change, because the event needs the old clip's name and
    // position.
    if (state_ == State::Paused || mainPlaying(now())) record(AudioEvent::Kind::Stop, clip_->name, time());
    state_ = State::Stopped;
    main_ = Voice{};
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float v) {
    if (std::isnan(v)) return;
    volume_ = std::clamp(v, 0.0f, 1.0f);
}

void AudioSource::setPitch(float p) {
    if (std::isnan(p)) return;
    double t = now();
    // Later positions count from here at the new speed.
    if (state_ == State::Playing) {
        main_.pos = at(main_, t);
        // Folds a looped position back into the clip: 100 seconds into a 96-second loop becomes 4.
        // A zero length is skipped, as fmod by zero gives NaN.
        if (loop_ && main_.clip && main_.clip->length > 0)
            main_.pos = std::fmod(main_.pos, main_.clip->length);
        main_.anchor = t;
    }
    for (auto& v : oneShots_) {
        v.pos = at(v, t);
        v.anchor = t;
    }
    // Set last, since at() above must still use the old pitch. Going from 1 to 2 four seconds in
    // keeps position 4; without the new anchors it would jump to 8.
    pitch_ = std::clamp(p, 0.0f, 3.0f);
}

void AudioSource::play() {
    if (!clip_) return;
    double t = now();
    // A paused voice keeps its pos; moving the anchor to now leaves the paused time out of the
    // count.
    if (state_ != State::Paused) main_ = Voice{clip_, 0, t};
    main_.anchor = t;
    state_ = State::Playing;
    record(AudioEvent::Kind::Play, clip_->name, main_.pos);
}

void AudioSource::playOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) return;
    double t = now();
    // Sweeps out finished one-shots, so the list does not grow with each clip ever played.
    std::erase_if(oneShots_, [&](const Voice& v) { return !oneShotPlaying(v, t); });
    oneShots_.push_back(Voice{clip, 0, t});
    float scale = std::isnan(volumeScale) ? 1.0f : volumeScale;
    // A source volume of 0.5 with scale 3 is recorded as 1, not 1.5; a NaN scale counts as 1.
    record(AudioEvent::Kind::PlayOneShot, clip->name, 0, std::clamp(volume_ * scale, 0.0f, 1.0f));
}

void AudioSource::pause() {
    double t = now();
    if (!mainPlaying(t)) return;
    // time() must run while state_ is still Playing: it then computes the wrapped position,
    // whereas in Paused it would just return the old pos.
    main_.pos = time();
    main_.anchor = t;
    state_ = State::Paused;
    record(AudioEvent::Kind::Pause, clip_->name, main_.pos);
}

void AudioSource::stop() {
    double t = now();
    // A silent source leaves no Stop event, which also holds when onDestroy() calls this.
    bool sounding =
        state_ == State::Paused || mainPlaying(t) ||
        std::any_of(oneShots_.begin(), oneShots_.end(), [&](const Voice& v) { return oneShotPlaying(v, t); });
    if (sounding) record(AudioEvent::Kind::Stop, clip_ ? clip_->name : std::string(), time());
    state_ = State::Stopped;
    main_ = Voice{};
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    double t = now();
    if (mainPlaying(t)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const Voice& v) { return oneShotPlaying(v, t); });
}

double AudioSource::time() const {
    if (state_ == State::Paused) return main_.pos;
    double t = now();
    if (!mainPlaying(t)) return 0;
    double p = at(main_, t);
    double len = main_.clip->length;
    return loop_ ? (len > 0 ? std::fmod(p, len) : 0) : p;
}

// ---- AudioRecorder

std::vector<AudioEvent> AudioRecorder::events() {
    return {recorded().begin(), recorded().end()};
}

std::vector<AudioEvent> AudioRecorder::plays(std::string_view source) {
    std::vector<AudioEvent> out;
    for (auto& e : recorded())
        if ((e.kind == AudioEvent::Kind::Play || e.kind == AudioEvent::Kind::PlayOneShot) &&
            (source.empty() || e.source == source))
            out.push_back(e);
    return out;
}

void AudioRecorder::clear() {
    recorded().clear();
}

void AudioRecorder::add(AudioEvent e) {
    auto& events = recorded();
    // Dropping the oldest event first keeps the queue from ever exceeding kCapacity.
    if (events.size() >= kCapacity) events.pop_front();
    events.push_back(std::move(e));
}

}  // namespace platform
