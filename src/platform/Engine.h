// The engine stand-in: frame loop, scene objects with components, scenes loaded by name, input and a
// seeded random source. Time advances only when the frame loop is stepped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/Routine.h"

namespace platform {

class GameObject;

// A behaviour attached to a scene object. start() runs before the first update of an active object.
class Component : public RoutineHost {
public:
    virtual ~Component() = default;
    virtual void start() {}
    // The base readings do nothing: a component that keeps one is not called for it again.
    virtual void update(double /*dt*/) { updates_ = false; }
    // Runs after every object's update of the frame.
    virtual void lateUpdate(double /*dt*/) { lateUpdates_ = false; }
    virtual void onDestroy() {}
    // Called when the application gains (true) or loses (false) focus.
    virtual void onApplicationFocus(bool /*focusStatus*/) {}
    // Called once when the application ends, before the scenes are torn down.
    virtual void onApplicationQuit() {}
    // A new component with this one's settings, for a copy of its object (GameObject::clone); null,
    // the default, leaves it out of the copy.
    virtual std::unique_ptr<Component> clone() const { return nullptr; }
    GameObject* gameObject() const { return owner_; }
    bool enabled = true;

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
    bool started_ = false;
    bool updates_ = true;
    bool lateUpdates_ = true;
};

struct Vec3 {
    double x = 0, y = 0, z = 0;
    bool operator==(const Vec3&) const = default;
};

// A position on the screen in pixels, from its bottom-left corner.
struct ScreenPoint {
    double x = 0, y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// A named node of a scene tree.
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    static std::shared_ptr<GameObject> create(std::string name);
    ~GameObject();

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool on);
    int layer = 0;
    // Transform relative to the parent: position, rotation about z in degrees, and scale.
    Vec3 position;
    double rotation = 0;
    Vec3 scale{1, 1, 1};

    // Position and rotation in world space, through the parents' transforms.
    Vec3 worldPosition() const;
    double worldRotation() const;
    Vec3 worldScale() const;
    // Sets the local position so that the world position becomes p.
    void setWorldPosition(const Vec3& p);
    // Moves under newParent (none: detached); with worldPositionStays the world position, rotation and
    // scale are kept, otherwise the local ones.
    void setParent(GameObject* newParent, bool worldPositionStays);

    GameObject* parent() const { return parent_; }
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    std::shared_ptr<GameObject> addChild(std::string name);
    void attach(std::shared_ptr<GameObject> child);
    // A copy of this subtree (names, active flags, layers, positions and the components that clone()
    // copies), attached under parent when one is given. Defined in Instantiate.cpp.
    std::shared_ptr<GameObject> clone(GameObject* parent = nullptr) const;
    // Destroys the children in order, then ends this object's components (their routines stop) and
    // detaches it from its parent. Every object of the tree stays allocated until the outermost destroy
    // ends. While a node's children are destroyed, its list still holds those already gone; they leave it
    // together once all have ended, so a subtree is destroyed in time proportional to its size.
    void destroy();
    // True once destroy() has run (the object may still be held).
    bool isDestroyed() const { return destroyed_; }
    // A descendant by name ("a") or path ("a/b/c"); null when there is none.
    std::shared_ptr<GameObject> find(std::string_view path) const;

    template <class T, class... A>
    T* addComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        raw->owner_ = this;
        components_.push_back(std::move(c));
        wake();
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // Runs start/update of the enabled components of this active subtree.
    void updateTree(double dt);
    // Runs lateUpdate of the started, enabled components of this active subtree.
    void lateUpdateTree(double dt);
    void broadcastFocus(bool focusStatus);
    void broadcastQuit();

private:
    friend class FrameLoop;  // walks the scene roots it holds
    // The two walks below a node some caller already holds: no reference of their own per node.
    void updateHeld(double dt);
    void lateUpdateHeld(double dt);
    // After a walk: whether the children's subtrees, then this node's, take none of its calls (`takes`),
    // into the walk's two flags. An inactive child is not walked: its activation wakes this node.
    void settle(bool GameObject::*quiet, bool GameObject::*childrenQuiet, bool Component::*takes);
    // Something below may take frame calls again: this node and its ancestors are walked again.
    void wake();

    explicit GameObject(std::string name) : name_(std::move(name)) {}
    std::string name_;
    bool active_ = true;
    bool destroyed_ = false;
    bool destroyingChildren_ = false;  // children destroyed meanwhile stay on children_ until all have ended
    // As the last walks found them, cleared by wake: every component of this subtree (of its active part)
    // has started and takes no update (quiet_), none takes a late update (lateQuiet_); the same for the
    // children's subtrees alone, whatever this node's own components take. A walk passes over what is
    // quiet for it.
    bool quiet_ = false;
    bool lateQuiet_ = false;
    bool childrenQuiet_ = false;
    bool childrenLateQuiet_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Scenes are registered by name with a builder that fills their root; loads complete on a later frame.
class Scenes {
public:
    using Builder = std::function<void(GameObject& root)>;
    struct Operation {
        bool isDone = false;
    };
    static void registerScene(const std::string& name, Builder builder);
    // Loads the scene beside those loaded; done on the next frame.
    static std::shared_ptr<Operation> loadAdditive(const std::string& name);
    static std::shared_ptr<Operation> unload(const std::string& name);
    // Replaces every loaded scene by this one, at once.
    static void loadSingle(const std::string& name);
    static bool isLoaded(const std::string& name);
    static std::vector<std::string> loadedNames();
    static std::shared_ptr<GameObject> root(const std::string& name);
    // Releases assets that no loaded scene uses any more (counts calls, for tests).
    static void unloadUnusedAssets();
    static int unusedAssetReleases();
};

class Input {
public:
    // Test and driver hooks: take effect for the next frame.
    static void pressBackKey();
    // A tap: the pointer goes down for one frame where it last was.
    static void touch();
    // The pointer (a finger or the mouse button) goes down at p and stays held until released.
    static void pointerPress(ScreenPoint p);
    // The held or resting pointer moves to p.
    static void pointerMove(ScreenPoint p);
    static void pointerRelease();
    // Queries for the current frame.
    static bool backKeyReleased();
    // The pointer went down this frame.
    static bool pointerDown();
    // The pointer is down this frame (also on the frame it went down).
    static bool pointerHeld();
    // Where the pointer is, or was last.
    static ScreenPoint pointerPosition();

    // Keys by name ("0" to "9", "a" to "z", "space" ...) and mouse buttons (0 primary, 1 secondary,
    // 2 middle). A press takes effect for the next frame and holds until released.
    static void keyPress(const std::string& key);
    static void keyRelease(const std::string& key);
    static void mouseButtonPress(int button);
    static void mouseButtonRelease(int button);
    // The key went down this frame.
    static bool getKeyDown(const std::string& key);
    // The button went down, is held, or came up this frame.
    static bool getMouseButtonDown(int button);
    static bool getMouseButton(int button);
    static bool getMouseButtonUp(int button);
};

// Seeded random source; the seed is a setting so that runs can be repeated.
class Random {
public:
    static void seed(uint64_t s);
    static double value();                // [0, 1]
    static int range(int min, int max);   // min inclusive, max exclusive
    static double range(double min, double max);
    static std::mt19937_64& engine();
};

// Frame time is counted in ticks of 1/705,600,000 s, of which every usual frame step (1/24 to 1/240 s,
// 0.1 s, 0.02 s ...) is a whole number: a sum of such steps is exact, so 60 steps of 1/60 s make 1 s. A
// step that is no whole number of ticks (the wall clock's) is taken to the nearest.
constexpr int64_t kTicksPerSecond = 705'600'000;
// Seconds to the nearest tick, held within the range of int64_t; NaN is no time.
int64_t toTicks(double seconds);
double ticksToSeconds(int64_t ticks);
// t + dt, each taken to the nearest tick: a clock that gathers frame steps with it keeps to the frame
// loop's time and does not drift.
double addFrameTime(double t, double dt);

class FrameLoop {
public:
    // Runs one frame of dt seconds: pumps, input, component updates, routines, end-of-frame calls.
    static void step(double dt);
    // Runs n frames of the fixed step.
    static void runFrames(int n);
    // Runs frames of the fixed step until pred() holds or maxFrames pass; true when it held.
    static bool runUntil(const std::function<bool()>& pred, int maxFrames);
    // Runs with wall-clock frame durations for the given seconds (the executable's loop).
    static void runWallClock(double seconds, double targetFps, const std::function<bool()>& stop);

    static void setFixedStep(double dt);
    static double fixedStep();
    static double time();           // scaled frame time since start
    static int64_t timeTicks();     // the same in ticks
    static double unscaledTime();
    static double deltaTime();      // scaled duration of the current frame
    static double unscaledDeltaTime();
    static int64_t frameCount();
    static void setTimeScale(double s);
    static double timeScale();

    // Called once at the start of each frame (the HTTP client is pumped here).
    static int addPump(std::function<void()> pump);
    static void removePump(int id);
    // Called once at the end of the current frame.
    static void callAtEndOfFrame(std::function<void()> fn);
    // Tells every component of the loaded scenes that the application gained or lost focus.
    static void setFocus(bool focusStatus);
    // Tells every component of the loaded scenes that the application ends.
    static void quit();
    // Waiting routines, for tests.
    static int waitingRoutines();

    static void reset();
};

}  // namespace platform
