// Skeleton descriptors, skins, animation tracks with queues and mixing, and the animation component.
#include "platform/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/Json.h"
#include "platform/LogSink.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// Loop iterations looked at in one update; a longer step skips the older ones.
constexpr double kMaxLoopsPerUpdate = 100;

// animationName() returns a reference, so an entry without an animation needs a text that outlives
// the call.
const std::string kNoName;

// Reads one document into a SkeletonData. Each read function returns false at the first problem
// and leaves its output partly filled; fromJson() then throws the whole result away. Unknown
// entries are errors too, so a misspelt key is reported instead of being ignored.
struct SkeletonReader {
    std::string error;

    bool fail(std::string why) {
        // The first message is kept, as it names the actual cause.
        if (error.empty()) error = std::move(why);
        return false;
    }
    static bool isName(const Json& v) { return v.is_string() && !v.get<std::string>().empty(); }
    static bool isNumber(const Json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

    bool readEvent(const Json& v, const std::string& anim, SkeletonEventData& out) {
        if (!v.is_object()) return fail("an event of " + anim + " is not an object");
        bool hasName = false;
        for (auto& [key, value] : v.items()) {
            if (key == "name") {
                if (!isName(value)) return fail("an event name of " + anim + " is not a text");
                out.name = value.get<std::string>();
                hasName = true;
            } else if (key == "time") {
                if (!isNumber(value)) return fail("an event time of " + anim + " is not a number");
                out.time = value.get<double>();
            } else {
                return fail("unknown entry " + key + " in an event of " + anim);
            }
        }
        if (!hasName) return fail("an event of " + anim + " has no name");
        return true;
    }

    bool readAnimation(const Json& v, SkeletonAnimationData& out) {
        if (!v.is_object()) return fail("an animation is not an object");
        bool hasDuration = false;
        // Remembered and read after the loop, because checking the events needs the animation's
        // name and duration, which may come later in the object.
        const Json* events = nullptr;
        for (auto& [key, value] : v.items()) {
            if (key == "name") {
                if (!isName(value)) return fail("an animation name is not a text");
                out.name = value.get<std::string>();
            } else if (key == "duration") {
                if (!isNumber(value) || value.get<double>() < 0)
                    return fail("an animation duration is not a number of seconds");
                out.duration = value.get<double>();
                hasDuration = true;
            } else if (key == "loop") {
                if (!value.is_boolean()) return fail("an animation loop is not true or false");
                out.loop = value.get<bool>();
            } else if (key == "events") {
                if (!value.is_array()) return fail("animation events are not a list");
                events = &value;
            } else {
                return fail("unknown entry " + key + " in an animation");
            }
        }
        if (out.name.empty()) return fail("an animation has no name");
        if (!hasDuration) return fail("animation " + out.name + " has no duration");
        if (events) {
            for (auto& e : *events) {
                SkeletonEventData ev;
                if (!readEvent(e, out.name, ev)) return false;
                // A key exactly at the end is allowed; advanceEntry() counts the end of a finished
                // pass as part of it.
                if (ev.time < 0 || ev.time > out.duration)
                    return fail("event " + ev.name + " of " + out.name + " is outside the animation");
                out.events.push_back(std::move(ev));
            }
            // Events are fired in list order, so they must be sorted by time. The stable sort
            // keeps events of the same time in the order of the file.
            std::stable_sort(out.events.begin(), out.events.end(),
                             [](auto& a, auto& b) { return a.time < b.time; });
        }
        return true;
    }

    bool readBone(const Json& v, BoneData& out) {
        if (!v.is_object()) return fail("a bone is not an object");
        for (auto& [key, value] : v.items()) {
            if (key == "name") {
                if (!isName(value)) return fail("a bone name is not a text");
                out.name = value.get<std::string>();
            } else if (key == "x" || key == "y") {
                if (!isNumber(value)) return fail("a bone position is not a number");
                (key == "x" ? out.x : out.y) = value.get<double>();
            } else {
                return fail("unknown entry " + key + " in a bone");
            }
        }
        if (out.name.empty()) return fail("a bone has no name");
        return true;
    }

    bool read(const Json& doc, SkeletonData& out) {
        if (!doc.is_object()) return fail("not a JSON object");
        for (auto& [key, value] : doc.items()) {
            if (key == "name") {
                if (!isName(value)) return fail("name is not a text");
                out.name = value.get<std::string>();
            } else if (key == "skins") {
                if (!value.is_array()) return fail("skins are not a list");
                // Names must be unique because the look-ups stop at the first match, so a second
                // entry of the same name could not be reached.
                std::set<std::string> seen;
                for (auto& s : value) {
                    if (!isName(s)) return fail("a skin name is not a text");
                    if (!seen.insert(s.get<std::string>()).second) return fail("skin " + s.get<std::string>() + " twice");
                    out.skins.push_back(s.get<std::string>());
                }
            } else if (key == "animations") {
                if (!value.is_array()) return fail("animations are not a list");
                std::set<std::string> seen;
                for (auto& a : value) {
                    SkeletonAnimationData anim;
                    if (!readAnimation(a, anim)) return false;
                    if (!seen.insert(anim.name).second) return fail("animation " + anim.name + " twice");
                    out.animations.push_back(std::move(anim));
                }
            } else if (key == "bones") {
                if (!value.is_array()) return fail("bones are not a list");
                std::set<std::string> seen;
                for (auto& b : value) {
                    BoneData bone;
                    if (!readBone(b, bone)) return false;
                    if (!seen.insert(bone.name).second) return fail("bone " + bone.name + " twice");
                    out.bones.push_back(std::move(bone));
                }
            } else if (key == "bounds") {
                if (!value.is_object()) return fail("bounds are not an object");
                for (auto& [bk, bv] : value.items()) {
                    if (bk != "width" && bk != "height") return fail("unknown entry " + bk + " in bounds");
                    if (!isNumber(bv) || bv.get<double>() < 0) return fail("a bound is not a number of 0 or more");
                    (bk == "width" ? out.bounds.width : out.bounds.height) = bv.get<double>();
                }
                // Set even if only one side, or neither, was given. The bones are then not
                // measured, and a missing side keeps its default.
                hasBounds = true;
            } else {
                return fail("unknown entry " + key);
            }
        }
        if (!hasBounds) {
            // Starting at 0 takes the origin into the bounds: bones at x 10 and 30 give a width of
            // 30, not 20, and bones at -5 and 30 give 35. Without bones both sides are 0.
            double minX = 0, maxX = 0, minY = 0, maxY = 0;
            for (auto& b : out.bones) {
                minX = std::min(minX, b.x);
                maxX = std::max(maxX, b.x);
                minY = std::min(minY, b.y);
                maxY = std::max(maxY, b.y);
            }
            out.bounds = {maxX - minX, maxY - minY};
        }
        return true;
    }
    // Not reset by read(), so each document needs a reader of its own.
    bool hasBounds = false;
};

}  // namespace

// ---- SkeletonData

std::shared_ptr<const SkeletonData> SkeletonData::fromAsset(const Asset& asset) {
    return fromJson(asset.data, asset.name, asset.key);
}

std::shared_ptr<const SkeletonData> SkeletonData::fromJson(std::string_view text, std::string defaultName,
                                                           std::string_view source) {
    auto data = std::make_shared<SkeletonData>();
    data->name = std::move(defaultName);
    SkeletonReader reader;
    // With exceptions turned off, a syntax error gives a discarded value instead of a throw.
    auto doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) reader.fail("not a JSON object");
    if (reader.error.empty()) reader.read(doc, *data);
    // Checked last, since the document may replace the default name. Its own name cannot be empty,
    // so this catches an empty default that was not replaced.
    if (reader.error.empty() && data->name.empty()) reader.fail("no name");
    if (!reader.error.empty()) {
        writeLog(LogKind::Error, "[Skeleton] " + std::string(source) + ": " + reader.error + "; skipped");
        return nullptr;
    }
    return data;
}

bool SkeletonData::hasSkin(std::string_view skin) const {
    return std::find(skins.begin(), skins.end(), skin) != skins.end();
}

const SkeletonAnimationData* SkeletonData::findAnimation(std::string_view animation) const {
    for (auto& a : animations)
        if (a.name == animation) return &a;
    return nullptr;
}

const BoneData* SkeletonData::findBone(std::string_view bone) const {
    for (auto& b : bones)
        if (b.name == bone) return &b;
    return nullptr;
}

// ---- Skeleton

bool Skeleton::setSkin(std::string_view skin) {
    // On false the skin chosen earlier stays.
    if (!data_ || !data_->hasSkin(skin)) return false;
    skin_ = std::string(skin);
    return true;
}

// ---- TrackEntry

const std::string& TrackEntry::animationName() const { return animation ? animation->name : kNoName; }

double TrackEntry::animationTime() const {
    double d = duration();
    // A length of 0 would make fmod return NaN.
    if (d <= 0) return 0;
    // With a length of 2 and a track time of 5, a looping entry stands at 1 and any other at its
    // end, 2. At exactly 4 the loop is back at 0.
    if (loop) return std::fmod(trackTime, d);
    return std::min(trackTime, d);
}

// ---- AnimationState

void AnimationState::setMix(std::string_view from, std::string_view to, float duration) {
    // The pair has a direction: a mix from walk to run says nothing about run to walk, which still
    // gets defaultMix.
    mixes_[{std::string(from), std::string(to)}] = duration;
}

float AnimationState::getMix(std::string_view from, std::string_view to) const {
    auto it = mixes_.find({std::string(from), std::string(to)});
    return it == mixes_.end() ? defaultMix : it->second;
}

TrackEntryPtr AnimationState::makeEntry(int track, std::string_view animation, bool loop) {
    if (track < 0) {
        writeLog(LogKind::Error, "[Skeleton] track " + std::to_string(track) + " is not a track");
        return nullptr;
    }
    const SkeletonAnimationData* anim = data_ ? data_->findAnimation(animation) : nullptr;
    if (!anim) {
        writeLog(LogKind::Error, "[Skeleton] animation not found: " + std::string(animation) + " in " +
                                     (data_ ? data_->name : std::string("no skeleton data")));
        return nullptr;
    }
    TrackEntryPtr entry;
    // Entries are reused to save allocations. A use count of 1 means that only this list still
    // holds the entry: no track, fade, undelivered event or caller does. Resetting it also
    // releases the entry it was fading from.
    for (const auto& kept : made_)
        if (kept.use_count() == 1) {
            *kept = TrackEntry{};
            entry = kept;
            break;
        }
    if (!entry) {
        entry = std::make_shared<TrackEntry>();
        // Beyond kKeptEntries a new entry is not remembered and is freed with its last holder.
        if (made_.size() < kKeptEntries) made_.push_back(entry);
    }
    entry->animation = anim;
    entry->trackIndex = track;
    entry->loop = loop;
    // animation points into the skeleton data, so the entry holds on to that data even if the
    // state is restarted with another.
    entry->data_ = data_;
    return entry;
}

TrackEntryPtr AnimationState::setAnimation(int track, std::string_view animation, bool loop) {
    auto entry = makeEntry(track, animation, loop);
    // The track is touched only once the entry exists, so a wrong name leaves what is playing and
    // queued as it was.
    if (!entry) return nullptr;
    Track& t = tracks_[track];
    t.queue.clear();
    if (auto& cur = t.current) {
        // If walk is playing and run and then jump are set before the next update, run has not
        // been seen. Jump then fades from walk with the mix time that run was given, instead of
        // fading from run.
        if (!cur->applied_) {
            // Replaced before it played: the new entry takes over its fade.
            entry->mixingFrom = cur->mixingFrom;
            entry->mixDuration = cur->mixDuration;
            entry->mixTime = cur->mixTime;
        } else {
            entry->mixDuration = getMix(cur->animationName(), entry->animationName());
            if (entry->mixDuration > 0) {
                entry->mixingFrom = cur;
                // The older fade is dropped, so at most one entry is fading out behind the current
                // one. Without a mix time the change is a cut and mixingFrom stays empty.
                cur->mixingFrom.reset();
            }
        }
    }
    t.current = entry;
    return entry;
}

TrackEntryPtr AnimationState::addAnimation(int track, std::string_view animation, bool loop, double delay) {
    auto entry = makeEntry(track, animation, loop);
    if (!entry) return nullptr;
    Track& t = tracks_[track];
    TrackEntryPtr last = t.queue.empty() ? t.current : t.queue.back();
    if (!last) {
        // On an empty track the entry becomes current at once and its delay is a countdown that
        // updateTrack() runs down. For a queued entry the delay is instead the track time of the
        // entry before it at which the change happens.
        entry->delay = std::max(0.0, delay);
        t.current = entry;
        return entry;
    }
    entry->mixDuration = getMix(last->animationName(), entry->animationName());
    // A delay of 0 or less counts from the end of the previous entry, or of its running loop. For
    // a loop of length 2 at track time 5 with a mix of 0.5, delay 0 gives 2 * (1 + 2) - 0.5 = 5.5,
    // so the fade ends together with the loop at 6.
    if (delay <= 0) {
        double d = last->duration();
        if (d > 0) {
            if (last->loop)
                delay += d * (1 + std::floor(last->trackTime / d));
            else
                delay += std::max(d, last->trackTime);
            delay -= entry->mixDuration;
        } else {
            // With no length there is no end to wait for, so the change comes with the next update
            // that reaches this entry.
            delay = last->trackTime;
        }
    }
    entry->delay = delay;
    t.queue.push_back(entry);
    return entry;
}

TrackEntryPtr AnimationState::getCurrent(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? nullptr : it->second.current;
}

// Events of this track still waiting in pending_ hold their entry and are delivered all the same.
void AnimationState::clearTrack(int track) { tracks_.erase(track); }

void AnimationState::clearTracks() { tracks_.clear(); }

// Collects what happens between two track times and leaves trackTime to the caller. Nothing is
// called from here: events and completions go to pending_ in order, and deliver() passes them on
// once all tracks have moved.
void AnimationState::advanceEntry(const TrackEntryPtr& entry, double from, double to) {
    const double d = entry->duration();
    const auto& events = entry->animation->events;
    // The start counts and the end normally does not, so a key exactly on the border of two
    // updates fires once, in the later one. endInclusive is for the end of a pass, after which no
    // later step would pick the key up.
    auto fire = [&](double start, double end, bool endInclusive) {
        for (auto& ev : events)
            if (ev.time >= start && (ev.time < end || (endInclusive && ev.time <= end)))
                pending_.push_back({entry, ev});
    };
    // An entry without an event stands for a completion.
    auto complete = [&] { pending_.push_back({entry, std::nullopt}); };

    if (d <= 0) {
        // A zero-length animation plays its keys and completes once, looping or not.
        if (entry->completeSent_) return;
        entry->completeSent_ = true;
        fire(0, 0, true);
        complete();
        return;
    }
    if (!entry->loop) {
        // Past its end a non-looping entry keeps counting track time, for the queue to compare
        // with, but has nothing left to fire.
        if (from >= d) return;
        const bool ends = to >= d;
        // With a length of 1, a step from 0.9 to 1.1 is cut at 1 and includes a key exactly there;
        // the completion follows it.
        fire(from, std::min(to, d), ends);
        if (ends && !entry->completeSent_) {
            entry->completeSent_ = true;
            complete();
        }
        return;
    }
    // With a length of 2, a step from 3 to 6.5 touches loops 1 to 3: it fires 1 to 2 and
    // completes, fires 0 to 2 and completes, then fires 0 up to 0.5. A step ending exactly at 4
    // completes loop 1 and leaves a key at 0 to the next update.
    double k0 = std::floor(from / d);
    const double k1 = std::floor(to / d);
    if (k1 - k0 > kMaxLoopsPerUpdate) {
        // Moves the start forward to a loop border, so that 100 whole loops and the running one
        // remain.
        k0 = k1 - kMaxLoopsPerUpdate;
        from = k0 * d;
    }
    for (double k = k0; k <= k1; ++k) {
        const double base = k * d;
        const double start = k == k0 ? from - base : 0;
        if (k < k1) {
            fire(start, d, true);
            complete();
        } else {
            fire(start, to - base, false);
        }
    }
}

void AnimationState::updateTrack(Track& track, double dt) {
    TrackEntryPtr cur = track.current;
    if (!cur) return;
    double delta = dt;
    // The delay runs in the state's time, without the entry's own timeScale. What the step has
    // left over is played: a delay of 0.1 and a step of 0.25 leave 0.15.
    if (cur->delay > 0) {
        cur->delay -= delta;
        if (cur->delay > 0) return;
        delta = -cur->delay;
        cur->delay = 0;
    }
    // A negative speed counts as 0: entries can stand still but do not run backwards.
    delta *= std::max(0.0f, cur->timeScale);
    double from = cur->trackTime;
    double to = from + delta;
    // From now on setAnimation() treats the entry as seen and fades from it. During the delay
    // above it does not count as seen.
    cur->applied_ = true;
    // A loop, because a long step may pass several short queued entries; each is played up to its
    // change before the next begins.
    while (!track.queue.empty() && to >= track.queue.front()->delay) {
        TrackEntryPtr next = track.queue.front();
        track.queue.pop_front();
        // The due time may already be behind the current track time, for example after a negative
        // delay. The change then happens at once rather than running time back.
        const double switchAt = std::max(next->delay, from);
        // The old entry's remaining events are queued before any of the new one's. If the change
        // falls on its end, its completion is included.
        advanceEntry(cur, from, switchAt);
        cur->trackTime = switchAt;
        // The delay has been used up. Left in place, the next update would take it for a countdown
        // and hold the entry back.
        next->delay = 0;
        cur->mixingFrom.reset();
        if (next->mixDuration > 0) next->mixingFrom = cur;
        next->applied_ = true;
        track.current = next;
        from = 0;
        // What is left of the frame runs at the next entry's own speed.
        const double oldScale = std::max(0.0f, cur->timeScale);
        // The rest is turned back into the state's time and then into the new entry's: 0.5 left at
        // speed 2 is 0.25, which at speed 0.5 moves the new entry by 0.125. An old entry standing
        // still has no rest to pass on.
        to = oldScale > 0 ? (to - switchAt) / oldScale * std::max(0.0f, next->timeScale) : 0;
        cur = next;
    }
    advanceEntry(cur, from, to);
    cur->trackTime = to;
    if (cur->mixingFrom) {
        const double step = to - from;
        // The entry fading out moves at the speed of the new one and does not go through
        // advanceEntry(), so it fires no more events.
        cur->mixingFrom->trackTime += step;
        cur->mixTime += step;
        if (cur->mixTime >= cur->mixDuration) cur->mixingFrom.reset();
    }
}

void AnimationState::update(double dt) {
    const double delta = dt * timeScale;
    // Written as a negated comparison so that NaN is refused as well as a negative step.
    if (!(delta >= 0) || !std::isfinite(delta)) return;
    // All tracks move before any listener runs, so a listener may set or clear tracks without
    // disturbing this loop.
    for (auto& [index, track] : tracks_) updateTrack(track, delta);
    deliver();
}

void AnimationState::deliver() {
    if (pending_.empty()) return;
    // Taken out of the state while in use, so that a delivery started by a listener works on lists of its own.
    auto pending = std::move(delivering_);
    pending.clear();
    // pending_ gets the empty list with its room, so whatever a listener causes to be queued goes
    // there and not into the list being walked.
    std::swap(pending, pending_);
    auto events = std::move(eventPass_);
    auto completes = std::move(completePass_);
    // A listener may remove another one during the pass, so each is looked up again just before
    // its call.
    auto live = [](auto& list, int id) {
        return std::any_of(list.begin(), list.end(), [id](auto& l) { return l.first == id; });
    };
    for (auto& p : pending) {
        if (p.event) {
            // A copy for each event, because listeners may add or remove others while it is
            // walked; those added hear from the next event on. It shares ownership of the
            // functions, so a listener that removes itself is not destroyed while it runs.
            events.assign(eventListeners_.begin(), eventListeners_.end());
            for (auto& [id, fn] : events)
                if (live(eventListeners_, id)) (*fn)(*p.entry, *p.event);
            events.clear();
        } else {
            completes.assign(completeListeners_.begin(), completeListeners_.end());
            for (auto& [id, fn] : completes)
                if (live(completeListeners_, id)) (*fn)(*p.entry);
            completes.clear();
        }
    }
    // Lets go of the entries, so that makeEntry() can reuse them, and hands the lists back with
    // their room for the next delivery.
    pending.clear();
    delivering_ = std::move(pending);
    eventPass_ = std::move(events);
    completePass_ = std::move(completes);
}

int AnimationState::addEventListener(EventListener fn) {
    // Both kinds of listener draw from one counter, so an id belongs to a single listener and
    // removeListener() can look through both lists.
    eventListeners_.emplace_back(nextListener_, std::make_shared<EventListener>(std::move(fn)));
    return nextListener_++;
}

int AnimationState::addCompleteListener(CompleteListener fn) {
    completeListeners_.emplace_back(nextListener_, std::make_shared<CompleteListener>(std::move(fn)));
    return nextListener_++;
}

void AnimationState::removeListener(int id) {
    std::erase_if(eventListeners_, [id](auto& l) { return l.first == id; });
    std::erase_if(completeListeners_, [id](auto& l) { return l.first == id; });
}

// The listener counter goes on, so an id from before the restart cannot remove a newer listener.
// The entries kept for reuse stay too. If a listener calls this during a delivery, the remaining
// events find no old listener left.
void AnimationState::restart(SkeletonDataPtr data) {
    data_ = std::move(data);
    timeScale = 1;
    defaultMix = 0;
    mixes_.clear();
    tracks_.clear();
    pending_.clear();
    eventListeners_.clear();
    completeListeners_.clear();
}

// ---- SkeletonAnimation

bool SkeletonAnimation::initialize() {
    skeleton_.reset();
    auto kept = std::move(state_);
    // Without an asset both the skeleton and the state are gone, and the other methods treat the
    // component as not initialised.
    if (!skeletonDataAsset) return false;
    skeleton_ = std::make_unique<Skeleton>(skeletonDataAsset);
    // A figure initialised again (a pooled one spawned anew) starts its state over in place, keeping its room.
    if (kept) {
        kept->restart(skeletonDataAsset);
        state_ = std::move(kept);
    } else {
        state_ = std::make_unique<AnimationState>(skeletonDataAsset);
    }
    if (initialSkinName.empty()) return true;
    // With an unknown skin the result is false, but the skeleton and the state exist and can be
    // used.
    return skeleton_->setSkin(initialSkinName);
}

void SkeletonAnimation::setLocalPosition(Vec3 p) {
    GameObject* go = gameObject();
    if (!go) return;
    go->position = p;
    if (auto* rect = ui::rectOf(go)) {
        ui::Vec2 at = rect->localPosition();
        // For a UI object the local position follows from its layout, so the anchored position is
        // shifted by the difference: to get from (10, 5) to (30, 5) it moves by (20, 0).
        rect->anchoredPosition = rect->anchoredPosition + ui::Vec2{static_cast<float>(p.x) - at.x,
                                                                   static_cast<float>(p.y) - at.y};
    }
}

std::optional<Vec3> SkeletonAnimation::boneWorldPosition(std::string_view bone) const {
    if (!skeleton_) return std::nullopt;
    const BoneData* b = skeleton_->data()->findBone(bone);
    if (!b) return std::nullopt;
    GameObject* go = gameObject();
    // From the descriptor's units to the object's: a bone at x 100 with scaleX 2 and 0.01 units
    // per pixel lies at 2. A negative scale mirrors it.
    const Vec3 local{b->x * scaleX * unitsPerPixel, b->y * scaleY * unitsPerPixel, 0};
    if (!go) return local;
    // A child placed at the bone's offset gives the world place through the whole parent chain.
    const Vec3 origin = go->worldPosition();
    const Vec3 s = go->worldScale();
    const double rad = go->worldRotation() * 3.14159265358979323846 / 180.0;
    // Scaled first, then turned, then moved: an offset of (2, 0) under scale 3 and a rotation of
    // 90 degrees around (10, 0) ends at (10, 6).
    const double x = local.x * s.x, y = local.y * s.y;
    return Vec3{origin.x + x * std::cos(rad) - y * std::sin(rad), origin.y + x * std::sin(rad) + y * std::cos(rad),
                origin.z};
}

SkeletonBounds SkeletonAnimation::worldBounds() const {
    if (!skeleton_) return {};
    const SkeletonBounds& b = skeleton_->data()->bounds;
    GameObject* go = gameObject();
    const Vec3 s = go ? go->worldScale() : Vec3{1, 1, 1};
    // A mirrored figure has a negative scale but not a negative size, hence the absolute values.
    // Rotation is not taken into account: this is the size of the unturned figure.
    return {b.width * std::abs(scaleX * s.x) * unitsPerPixel, b.height * std::abs(scaleY * s.y) * unitsPerPixel};
}

Vec3 SkeletonAnimation::localPosition() const {
    GameObject* go = gameObject();
    if (!go) return {};
    if (auto* rect = ui::rectOf(go)) {
        ui::Vec2 at = rect->localPosition();
        // The layout gives x and y; depth is kept on the object itself, where setLocalPosition()
        // puts it.
        return {at.x, at.y, go->position.z};
    }
    return go->position;
}

void SkeletonAnimation::update(double dt) {
    // Three speeds multiply on the way down: this one, the state's and the entry's. With 2, 0.5
    // and 3, a dt of 0.1 moves the track by 0.3.
    if (state_) state_->update(dt * timeScale);
}

std::unique_ptr<Component> SkeletonAnimation::clone() const {
    auto copy = std::make_unique<SkeletonAnimation>();
    copy->skeletonDataAsset = skeletonDataAsset;
    copy->initialSkinName = initialSkinName;
    copy->timeScale = timeScale;
    copy->unitsPerPixel = unitsPerPixel;
    copy->scaleX = scaleX;
    copy->scaleY = scaleY;
    copy->color = color;
    // The copy gets a skeleton and a state of its own and starts without tracks, mixes or
    // listeners. The skin is set again afterwards, since the original may have changed it since it
    // was initialised.
    if (skeleton_) {
        copy->initialize();
        copy->skeleton_->setSkin(skeleton_->skinName());
    }
    return copy;
}

}  // namespace platform
