// Skeletal animation: skeleton data read from descriptors, skeletons wearing a skin, animation states
// with tracks, queues, mixing and time scale, and the component that runs them in the frame loop.
// The descriptor format is described in assets/sd/README.md. Main thread only.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/AssetCatalog.h"
#include "platform/Engine.h"

namespace platform {

// An event key of an animation ("hit", "fire").
struct SkeletonEventData {
    std::string name;
    double time = 0;  // seconds from the animation's start, 0 .. duration
};

struct SkeletonAnimationData {
    std::string name;
    double duration = 0;  // seconds
    bool loop = false;    // the animation's own setting; setAnimation's flag decides how it plays
    std::vector<SkeletonEventData> events;  // in time order
};

// Setup size of the skeleton in its own space (pixels), from the origin at its feet.
struct SkeletonBounds {
    double width = 0, height = 0;
};

struct BoneData {
    std::string name;
    double x = 0, y = 0;  // setup position in the skeleton's space
};

class SkeletonData {
public:
    std::string name;  // "hero_SkeletonData"
    std::vector<std::string> skins;
    std::vector<SkeletonAnimationData> animations;
    std::vector<BoneData> bones;
    // The descriptor's "bounds"; without one, the extent of the origin and the bones.
    SkeletonBounds bounds;

    // Skeleton data from its catalog descriptor; "name" defaults to the asset's name. Null, with an
    // error line, when the descriptor is not valid.
    static std::shared_ptr<const SkeletonData> fromAsset(const Asset& asset);
    // The same from descriptor text; source names it in the log.
    static std::shared_ptr<const SkeletonData> fromJson(std::string_view text, std::string defaultName,
                                                        std::string_view source = "inline");

    bool hasSkin(std::string_view skin) const;
    const SkeletonAnimationData* findAnimation(std::string_view animation) const;
    const BoneData* findBone(std::string_view bone) const;
};

using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

// One instance of skeleton data with the skin it wears.
class Skeleton {
public:
    explicit Skeleton(SkeletonDataPtr data) : data_(std::move(data)) {}

    const SkeletonDataPtr& data() const { return data_; }
    // Empty while no skin is worn.
    const std::string& skinName() const { return skin_; }
    // Wears the skin of that name; false, with the skin unchanged, when the data has no such skin.
    bool setSkin(std::string_view skin);

private:
    SkeletonDataPtr data_;
    std::string skin_;
};

// One animation played on a track.
struct TrackEntry {
    const SkeletonAnimationData* animation = nullptr;
    int trackIndex = 0;
    bool loop = false;
    // Queued entry: track time of the entry before it at which it starts. Current entry: seconds still
    // to wait before its own time runs (an entry added to an empty track with a delay).
    double delay = 0;
    double trackTime = 0;  // seconds played
    double mixDuration = 0;
    double mixTime = 0;
    float timeScale = 1;  // this entry's own speed on top of the state's; 0 holds it
    std::shared_ptr<TrackEntry> mixingFrom;  // the entry faded out while mixTime < mixDuration

    const std::string& animationName() const;
    double duration() const { return animation ? animation->duration : 0; }
    // Track time at which the animation ends (its length).
    double animationEnd() const { return duration(); }
    // Where in the animation the pose is: trackTime wrapped for a looping entry, held at the end otherwise.
    double animationTime() const;
    // The animation has played to its end at least once.
    bool isComplete() const { return trackTime >= duration(); }

private:
    friend class AnimationState;
    SkeletonDataPtr data_;       // keeps animation alive
    bool applied_ = false;       // advanced at least once
    bool completeSent_ = false;  // a non-looping entry's completion was delivered
};

using TrackEntryPtr = std::shared_ptr<TrackEntry>;

// The tracks of one skeleton. Events and completions are collected while the tracks advance and delivered
// after every track has advanced, so listeners may set animations.
class AnimationState {
public:
    using EventListener = std::function<void(TrackEntry& entry, const SkeletonEventData& event)>;
    using CompleteListener = std::function<void(TrackEntry& entry)>;

    explicit AnimationState(SkeletonDataPtr data) : data_(std::move(data)) {
        // Room for the events and completions of a few frames, so that the first ones allocate nothing.
        pending_.reserve(kPendingRoom);
        delivering_.reserve(kPendingRoom);
    }

    float timeScale = 1;
    float defaultMix = 0;  // seconds of mixing between animations without their own mix
    void setMix(std::string_view from, std::string_view to, float duration);
    float getMix(std::string_view from, std::string_view to) const;

    // Plays the animation on the track now, dropping what was queued there; the entry played before
    // fades out over the mix duration. Null, with an error line and the track unchanged, for a name the
    // data lacks or a negative track.
    TrackEntryPtr setAnimation(int track, std::string_view animation, bool loop);
    // Queues the animation after the last one of the track. delay > 0: seconds after that entry starts;
    // delay <= 0: when that entry ends (its next loop end when looping) plus delay, less the mix duration.
    // On an empty track it starts after delay seconds. Null as setAnimation.
    TrackEntryPtr addAnimation(int track, std::string_view animation, bool loop, double delay);
    // The entry playing on the track; null when none.
    TrackEntryPtr getCurrent(int track) const;
    void clearTrack(int track);
    void clearTracks();

    // Advances every track by dt seconds times timeScale and delivers what was crossed.
    void update(double dt);

    // Back to as made, over the data given: no tracks, mixes, listeners or deliveries, speed 1. Listener
    // ids go on counting, so an old id removes nothing new.
    void restart(SkeletonDataPtr data);

    // Listeners receive the events and completions of every track; the ids remove them.
    int addEventListener(EventListener fn);
    int addCompleteListener(CompleteListener fn);
    void removeListener(int id);

private:
    struct Track {
        TrackEntryPtr current;
        std::deque<TrackEntryPtr> queue;
    };
    struct Pending {
        TrackEntryPtr entry;
        std::optional<SkeletonEventData> event;  // none: a completion
    };
    TrackEntryPtr makeEntry(int track, std::string_view animation, bool loop);
    void advanceEntry(const TrackEntryPtr& entry, double from, double to);
    void updateTrack(Track& track, double dt);
    void deliver();

    SkeletonDataPtr data_;
    std::map<int, Track> tracks_;
    std::map<std::pair<std::string, std::string>, float> mixes_;
    std::vector<Pending> pending_;
    // Held by pointer: a listener removed while the events of a frame go out stays alive until its call ends.
    std::vector<std::pair<int, std::shared_ptr<EventListener>>> eventListeners_;
    std::vector<std::pair<int, std::shared_ptr<CompleteListener>>> completeListeners_;
    // Entries this state made, reused once nothing else holds them, so that switching animations
    // allocates nothing once a few have been made.
    static constexpr size_t kKeptEntries = 8;
    std::vector<TrackEntryPtr> made_;
    // Lists a delivery fills and empties again, kept so that it allocates nothing once they have grown.
    static constexpr size_t kPendingRoom = 4;
    std::vector<Pending> delivering_;
    std::vector<std::pair<int, std::shared_ptr<EventListener>>> eventPass_;
    std::vector<std::pair<int, std::shared_ptr<CompleteListener>>> completePass_;
    int nextListener_ = 1;
};

// A skeleton drawn in a scene or on the UI, with its animation state, advanced by the frame loop with the
// scaled frame time times timeScale.
class SkeletonAnimation : public Component {
public:
    SkeletonDataPtr skeletonDataAsset;
    std::string initialSkinName;  // worn after initialize(); empty for none
    float timeScale = 1;          // 0 freezes the pose, 1 runs it
    float scaleX = 1, scaleY = 1;
    // The skeleton's tint; alpha 0 is invisible.
    struct Color {
        float r = 1, g = 1, b = 1, a = 1;
    } color;
    // World units per skeleton pixel.
    float unitsPerPixel = 0.01f;

    // Rebuilds the skeleton from skeletonDataAsset wearing initialSkinName, with a new animation state (no
    // tracks, mixes or listeners). False when there is no data, or the data lacks the initial skin (the
    // skeleton then wears none).
    bool initialize();
    // Null until initialize() found data.
    Skeleton* skeleton() const { return skeleton_.get(); }
    AnimationState* animationState() const { return state_.get(); }

    // The object's position in its parent's space; on a UI node its rectangle is moved there.
    void setLocalPosition(Vec3 p);
    Vec3 localPosition() const;

    // A bone's setup position in world units, through the skeleton's scale and the object's transform;
    // none for an unknown bone or before initialize().
    std::optional<Vec3> boneWorldPosition(std::string_view bone) const;
    // The setup bounds in world units, scaled like the skeleton.
    SkeletonBounds worldBounds() const;

    void update(double dt) override;
    std::unique_ptr<Component> clone() const override;

private:
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
};

}  // namespace platform
