// Frame loop, scheduler of waiting routines, scene objects, scenes, input and random source.
#include "platform/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <thread>
#include <utility>

#include "platform/LogSink.h"
#include "platform/Reset.h"

namespace platform {
namespace {

struct Wait {
    std::shared_ptr<RoutineState> state;
    std::coroutine_handle<> handle;
    detail::WaitKind kind;
    int64_t until;  // in ticks, for a wait in seconds
    std::function<bool()> pred;
    int64_t frame;  // the frame in which the wait began; it is first checked in a later frame
};

struct SceneEntry {
    std::string name;
    std::shared_ptr<GameObject> root;
};

struct PendingOp {
    bool load;
    std::string name;
    std::shared_ptr<Scenes::Operation> op;
};

struct EngineState {
    double fixedStep = 1.0 / 60.0;
    int64_t time = 0;  // in ticks
    int64_t unscaledTime = 0;
    double delta = 0;
    double unscaledDelta = 0;
    double timeScale = 1.0;
    int64_t frame = 0;
    std::vector<Wait> waits;
    std::vector<Wait> endWaits;
    std::vector<std::function<void()>> endCalls;
    std::map<int, std::function<void()>> pumps;
    int nextPump = 1;
    // Lists a frame step fills and empties again, kept so that a step allocates nothing once they have
    // grown: the pumps and the scene roots of the frame, the waits of the last pass.
    std::vector<std::function<void()>> framePumps;
    std::vector<std::shared_ptr<GameObject>> frameRoots;
    std::vector<Wait> spareWaits, endedWaits;

    std::map<std::string, Scenes::Builder> builders;
    std::vector<SceneEntry> loaded;
    std::vector<PendingOp> pending;
    int unusedReleases = 0;

    bool backNext = false, backNow = false;
    bool touchNext = false, touchNow = false;
    // The pointer as asked for the next frame, and as this frame sees it.
    bool heldNext = false, heldNow = false;
    ScreenPoint pointerNext, pointerNow;
    // Keys and mouse buttons held as asked for the next frame, held this frame and held the frame before.
    std::set<std::string> keysNext, keysNow, keysBefore;
    unsigned mouseNext = 0, mouseNow = 0, mouseBefore = 0;
    std::mt19937_64 rng{12345};
};

EngineState& S() {
    static EngineState s;
    return s;
}

const bool kEngineReset = onReset([] { FrameLoop::reset(); });

int64_t addTicks(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return sum;
}

// Resumes one waiting routine and ends it when it finished or was stopped meanwhile.
void resume(Wait& w) {
    auto& st = *w.state;
    if (!st.alive || !st.top) return;
    st.running = true;
    w.handle.resume();
    st.running = false;
    if (st.destroyRequested || st.top.done()) {
        st.alive = false;
        st.top.destroy();
        st.top = {};
        st.finished = true;
    }
}

// Whether a wait is over this frame; `ask` for a wait on a condition, which is asked once, by the pass.
enum class Due { no, yes, ask };
Due dueOf(const Wait& w, const EngineState& s) {
    if (w.frame >= s.frame) return Due::no;
    switch (w.kind) {
        case detail::WaitKind::NextFrame: return Due::yes;
        case detail::WaitKind::Seconds: return s.time >= w.until ? Due::yes : Due::no;
        case detail::WaitKind::Until: return Due::ask;
        case detail::WaitKind::EndOfFrame: return Due::no;
    }
    return Due::no;
}

// Whether the pass below would resume or drop none of the waits: every one is alive and not due.
bool noWaitDue(const EngineState& s) {
    return std::all_of(s.waits.begin(), s.waits.end(),
                       [&s](const Wait& w) { return w.state->alive && dueOf(w, s) == Due::no; });
}

void runWaits() {
    auto& s = S();
    if (s.waits.empty() || noWaitDue(s)) return;
    // Worked on out of the state: waits added while resuming go to s.waits.
    auto list = std::move(s.waits);
    s.waits = std::move(s.spareWaits);
    s.waits.clear();
    // The waits that go on waiting are gathered at the front, in order; the others stay held until the
    // end, so that they end when they always did, after the list is back in the state.
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        Wait& w = list[i];
        if (!w.state->alive) continue;
        const Due due = dueOf(w, s);
        if (due == Due::yes || (due == Due::ask && w.pred())) {
            resume(w);
            continue;
        }
        if (kept != i) std::swap(list[kept], list[i]);
        ++kept;
    }
    auto ended = std::move(s.endedWaits);
    ended.clear();
    ended.insert(ended.end(), std::make_move_iterator(list.begin() + static_cast<std::ptrdiff_t>(kept)),
                 std::make_move_iterator(list.end()));
    list.resize(kept);
    // Waits added while resuming come after the older ones.
    auto added = std::move(s.waits);
    list.insert(list.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    s.waits = std::move(list);
    ended.clear();
    added.clear();
    s.spareWaits = std::move(added);
    s.endedWaits = std::move(ended);
}

void runEndOfFrame() {
    auto& s = S();
    // Calls and routines queued during end-of-frame work run in this same phase.
    while (!s.endWaits.empty() || !s.endCalls.empty()) {
        auto waits = std::move(s.endWaits);
        s.endWaits.clear();
        for (auto& w : waits) resume(w);
        auto calls = std::move(s.endCalls);
        s.endCalls.clear();
        for (auto& c : calls) c();
    }
}

void runSceneOps() {
    auto& s = S();
    auto ops = std::move(s.pending);
    s.pending.clear();
    for (auto& p : ops) {
        if (p.load) {
            auto root = GameObject::create(p.name);
            s.loaded.push_back({p.name, root});
            auto it = s.builders.find(p.name);
            if (it != s.builders.end())
                it->second(*root);
            else
                writeLog(LogKind::Error, "[Scene] no scene named " + p.name);
        } else {
            auto it = std::find_if(s.loaded.begin(), s.loaded.end(),
                                   [&](const SceneEntry& e) { return e.name == p.name; });
            if (it != s.loaded.end()) {
                auto root = it->root;
                s.loaded.erase(it);
                root->destroy();
            }
        }
        p.op->isDone = true;
    }
}

}  // namespace

int64_t toTicks(double seconds) {
    if (std::isnan(seconds)) return 0;
    const double t = std::round(seconds * static_cast<double>(kTicksPerSecond));
    if (t >= 0x1p63) return std::numeric_limits<int64_t>::max();
    if (t <= -0x1p63) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(t);
}

double ticksToSeconds(int64_t ticks) { return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond); }

double addFrameTime(double t, double dt) { return ticksToSeconds(addTicks(toTicks(t), toTicks(dt))); }

namespace detail {
void addWait(const std::shared_ptr<RoutineState>& st, std::coroutine_handle<> h, WaitKind kind, double seconds,
             std::function<bool()> pred) {
    const int64_t until = kind == WaitKind::Seconds ? addTicks(S().time, toTicks(seconds)) : 0;
    Wait w{st, h, kind, until, std::move(pred), S().frame};
    if (kind == WaitKind::EndOfFrame)
        S().endWaits.push_back(std::move(w));
    else
        S().waits.push_back(std::move(w));
}
}  // namespace detail

// ---- GameObject

std::shared_ptr<GameObject> GameObject::create(std::string name) {
    return std::shared_ptr<GameObject>(new GameObject(std::move(name)));
}

GameObject::~GameObject() {
    for (auto& c : components_) c->stopAllRoutines();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->active_) return false;
    return true;
}

namespace {

// The child lists of the walks in progress, one after the other on one stack: a copy, so that children
// added or removed during the walk change nothing of it, kept from frame to frame so that a walk
// allocates nothing once it has grown. A level reads its own stretch by index, as deeper levels push
// after it. The copies hold plain pointers; a node taken out of the tree while a walk runs is kept alive
// until the walk ends.
std::vector<GameObject*> walkStack;
size_t walkDepth = 0;
std::vector<std::shared_ptr<GameObject>> walkKept;

void keepThroughWalk(std::shared_ptr<GameObject> node) {
    if (walkDepth > 0 && node) walkKept.push_back(std::move(node));
}

template <class Visit>
void walkChildren(const std::vector<std::shared_ptr<GameObject>>& children, Visit visit) {
    if (children.empty()) return;
    const size_t begin = walkStack.size();
    for (const auto& c : children) walkStack.push_back(c.get());
    const size_t end = walkStack.size();
    ++walkDepth;
    for (size_t i = begin; i < end; ++i) visit(*walkStack[i]);
    --walkDepth;
    walkStack.resize(begin);
    if (walkDepth == 0 && !walkKept.empty()) {
        auto kept = std::move(walkKept);
        walkKept.clear();
        kept.clear();
        if (walkKept.empty()) walkKept = std::move(kept);
    }
}

}  // namespace

std::shared_ptr<GameObject> GameObject::addChild(std::string name) {
    auto child = create(std::move(name));
    attach(child);
    return child;
}

void GameObject::attach(std::shared_ptr<GameObject> child) {
    if (child->parent_) {
        auto& sib = child->parent_->children_;
        std::erase(sib, child);
        keepThroughWalk(child);
    } else if (destroyingChildren_) {
        std::erase(children_, child);  // a destroyed child coming back, still on the list
    }
    child->parent_ = this;
    const bool quiet = child->quiet_ && child->lateQuiet_;
    children_.push_back(std::move(child));
    if (!quiet) wake();
}

void GameObject::wake() {
    for (GameObject* o = this; o; o = o->parent_)
        o->quiet_ = o->lateQuiet_ = o->childrenQuiet_ = o->childrenLateQuiet_ = false;
}

void GameObject::setActive(bool on) {
    if (on && !active_ && parent_) parent_->wake();
    active_ = on;
}

void GameObject::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    // The children go first, but every object of the destroyed tree stays allocated until the outermost
    // destroy ends: a component may still take its listeners off a descendant's element in its onDestroy.
    thread_local std::vector<std::shared_ptr<GameObject>>* keptAlive = nullptr;
    std::vector<std::shared_ptr<GameObject>> kept;
    const bool outermost = keptAlive == nullptr;
    if (outermost) keptAlive = &kept;
    auto self = shared_from_this();
    keptAlive->push_back(self);
    if (!children_.empty()) {
        // Those on the list now, in order. Each one gone stays on the list, and every entry that has left
        // this node is taken off at the end in one pass, not one erase per child.
        destroyingChildren_ = true;
        for (auto& c : std::vector<std::shared_ptr<GameObject>>(children_)) c->destroy();
        destroyingChildren_ = false;
        std::erase_if(children_, [this](const std::shared_ptr<GameObject>& c) { return c->parent_ != this; });
    }
    for (auto& c : components_) {
        c->stopAllRoutines();
        c->onDestroy();
    }
    if (parent_) {
        if (!parent_->destroyingChildren_) std::erase(parent_->children_, self);
        keepThroughWalk(self);
        parent_ = nullptr;
    }
    if (outermost) keptAlive = nullptr;  // kept frees the tree as it goes out of scope
}

std::shared_ptr<GameObject> GameObject::find(std::string_view path) const {
    const GameObject* cur = this;
    std::shared_ptr<GameObject> found;
    while (!path.empty()) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        found = nullptr;
        for (auto& c : cur->children_)
            if (c->name_ == part) {
                found = c;
                break;
            }
        if (!found) return nullptr;
        cur = found.get();
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return found;
}

void GameObject::updateTree(double dt) {
    if (!active_ || destroyed_) return;
    auto self = shared_from_this();
    updateHeld(dt);
}

void GameObject::updateHeld(double dt) {
    if (!active_ || destroyed_ || quiet_) return;
    size_t n = components_.size();  // components added during this update start next frame
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->enabled || destroyed_ || !active_) continue;
        if (!c->started_) {
            c->started_ = true;
            c->start();
        } else if (c->updates_) {
            c->update(dt);
        }
    }
    if (!childrenQuiet_) walkChildren(children_, [dt](GameObject& child) { child.updateHeld(dt); });
    // After the walk above: what it added or attached counts too.
    if (!destroyed_) settle(&GameObject::quiet_, &GameObject::childrenQuiet_, &Component::updates_);
}

void GameObject::lateUpdateTree(double dt) {
    if (!active_ || destroyed_) return;
    auto self = shared_from_this();
    lateUpdateHeld(dt);
}

void GameObject::lateUpdateHeld(double dt) {
    if (!active_ || destroyed_ || lateQuiet_) return;
    size_t n = components_.size();
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->enabled || !c->started_ || !c->lateUpdates_ || destroyed_ || !active_) continue;
        c->lateUpdate(dt);
    }
    if (!childrenLateQuiet_) walkChildren(children_, [dt](GameObject& child) { child.lateUpdateHeld(dt); });
    if (!destroyed_) settle(&GameObject::lateQuiet_, &GameObject::childrenLateQuiet_, &Component::lateUpdates_);
}

void GameObject::settle(bool GameObject::*quiet, bool GameObject::*childrenQuiet, bool Component::*takes) {
    if (!(this->*childrenQuiet))
        this->*childrenQuiet = std::all_of(children_.begin(), children_.end(),
                                           [quiet](const auto& child) { return (*child).*quiet || !child->active_; });
    this->*quiet = this->*childrenQuiet && std::all_of(components_.begin(), components_.end(), [takes](const auto& c) {
                       return c->started_ && !((*c).*takes);
                   });
}

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

// p scaled, then turned by deg about z.
Vec3 turn(const Vec3& p, const Vec3& scale, double deg) {
    const double x = p.x * scale.x, y = p.y * scale.y;
    if (deg == 0) return {x, y, p.z * scale.z};  // the common unturned parent, without trigonometry
    const double c = std::cos(deg * kDegToRad), sn = std::sin(deg * kDegToRad);
    return {x * c - y * sn, x * sn + y * c, p.z * scale.z};
}

}  // namespace

Vec3 GameObject::worldPosition() const {
    if (!parent_) return position;
    const Vec3 origin = parent_->worldPosition();
    const Vec3 d = turn(position, parent_->worldScale(), parent_->worldRotation());
    return {origin.x + d.x, origin.y + d.y, origin.z + d.z};
}

double GameObject::worldRotation() const { return parent_ ? parent_->worldRotation() + rotation : rotation; }

Vec3 GameObject::worldScale() const {
    if (!parent_) return scale;
    const Vec3 p = parent_->worldScale();
    return {p.x * scale.x, p.y * scale.y, p.z * scale.z};
}

void GameObject::setWorldPosition(const Vec3& p) {
    if (!parent_) {
        position = p;
        return;
    }
    const Vec3 origin = parent_->worldPosition();
    const Vec3 ps = parent_->worldScale();
    const double deg = -parent_->worldRotation();
    const Vec3 d{p.x - origin.x, p.y - origin.y, p.z - origin.z};
    const Vec3 r = turn(d, Vec3{1, 1, 1}, deg);
    // A zero parent scale leaves nothing to invert: the local position keeps that axis.
    position = {ps.x != 0 ? r.x / ps.x : position.x, ps.y != 0 ? r.y / ps.y : position.y,
                ps.z != 0 ? r.z / ps.z : position.z};
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // under itself: refused
    const Vec3 wp = worldPosition();
    const double wr = worldRotation();
    const Vec3 ws = worldScale();
    auto self = shared_from_this();
    if (parent_) {
        std::erase(parent_->children_, self);
        keepThroughWalk(self);
    }
    parent_ = nullptr;
    if (newParent) newParent->attach(self);
    if (!worldPositionStays) return;
    rotation = wr - (parent_ ? parent_->worldRotation() : 0.0);
    if (parent_) {
        const Vec3 ps = parent_->worldScale();
        scale = {ps.x != 0 ? ws.x / ps.x : scale.x, ps.y != 0 ? ws.y / ps.y : scale.y,
                 ps.z != 0 ? ws.z / ps.z : scale.z};
    } else {
        scale = ws;
    }
    setWorldPosition(wp);
}

void GameObject::broadcastFocus(bool focusStatus) {
    if (destroyed_) return;
    auto self = shared_from_this();
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->onApplicationFocus(focusStatus);
    for (auto& child : std::vector<std::shared_ptr<GameObject>>(children_)) child->broadcastFocus(focusStatus);
}

void GameObject::broadcastQuit() {
    if (destroyed_) return;
    auto self = shared_from_this();
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->onApplicationQuit();
    for (auto& child : std::vector<std::shared_ptr<GameObject>>(children_)) child->broadcastQuit();
}

// ---- Scenes

void Scenes::registerScene(const std::string& name, Builder builder) { S().builders[name] = std::move(builder); }

std::shared_ptr<Scenes::Operation> Scenes::loadAdditive(const std::string& name) {
    auto op = std::make_shared<Operation>();
    S().pending.push_back({true, name, op});
    return op;
}

std::shared_ptr<Scenes::Operation> Scenes::unload(const std::string& name) {
    auto op = std::make_shared<Operation>();
    S().pending.push_back({false, name, op});
    return op;
}

void Scenes::loadSingle(const std::string& name) {
    auto& s = S();
    auto old = std::move(s.loaded);
    s.loaded.clear();
    for (auto& e : old) e.root->destroy();
    auto op = std::make_shared<Operation>();
    s.pending.insert(s.pending.begin(), PendingOp{true, name, op});
    runSceneOps();
}

bool Scenes::isLoaded(const std::string& name) {
    for (auto& e : S().loaded)
        if (e.name == name) return true;
    return false;
}

std::vector<std::string> Scenes::loadedNames() {
    std::vector<std::string> out;
    for (auto& e : S().loaded) out.push_back(e.name);
    return out;
}

std::shared_ptr<GameObject> Scenes::root(const std::string& name) {
    for (auto& e : S().loaded)
        if (e.name == name) return e.root;
    return nullptr;
}

void Scenes::unloadUnusedAssets() { S().unusedReleases++; }
int Scenes::unusedAssetReleases() { return S().unusedReleases; }

// ---- Input

void Input::pressBackKey() { S().backNext = true; }
void Input::touch() { S().touchNext = true; }
void Input::pointerPress(ScreenPoint p) {
    auto& s = S();
    s.touchNext = s.heldNext = true;
    s.pointerNext = p;
}
void Input::pointerMove(ScreenPoint p) { S().pointerNext = p; }
void Input::pointerRelease() { S().heldNext = false; }
bool Input::backKeyReleased() { return S().backNow; }
bool Input::pointerDown() { return S().touchNow; }
bool Input::pointerHeld() { return S().heldNow; }
ScreenPoint Input::pointerPosition() { return S().pointerNow; }

namespace {
unsigned mouseBit(int button) {
    return button >= 0 && button < 8 ? 1u << button : 0u;
}
}  // namespace

void Input::keyPress(const std::string& key) { S().keysNext.insert(key); }
void Input::keyRelease(const std::string& key) { S().keysNext.erase(key); }
void Input::mouseButtonPress(int button) { S().mouseNext |= mouseBit(button); }
void Input::mouseButtonRelease(int button) { S().mouseNext &= ~mouseBit(button); }
bool Input::getKeyDown(const std::string& key) {
    return S().keysNow.count(key) && !S().keysBefore.count(key);
}
bool Input::getMouseButtonDown(int button) {
    const unsigned bit = mouseBit(button);
    return (S().mouseNow & bit) && !(S().mouseBefore & bit);
}
bool Input::getMouseButton(int button) { return S().mouseNow & mouseBit(button); }
bool Input::getMouseButtonUp(int button) {
    const unsigned bit = mouseBit(button);
    return !(S().mouseNow & bit) && (S().mouseBefore & bit);
}

// ---- Random

void Random::seed(uint64_t s) { S().rng.seed(s); }
double Random::value() { return std::uniform_real_distribution<double>(0.0, 1.0)(S().rng); }
int Random::range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(S().rng);
}
double Random::range(double min, double max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<double>(min, max)(S().rng);
}
std::mt19937_64& Random::engine() { return S().rng; }

// ---- FrameLoop

void FrameLoop::step(double dt) {
    auto& s = S();
    s.frame++;
    s.unscaledDelta = dt;
    s.delta = dt * s.timeScale;
    s.unscaledTime = addTicks(s.unscaledTime, toTicks(dt));
    s.time = addTicks(s.time, toTicks(s.delta));
    s.backNow = s.backNext;
    s.touchNow = s.touchNext;
    s.backNext = s.touchNext = false;
    s.heldNow = s.heldNext;
    s.pointerNow = s.pointerNext;
    if (!s.keysNext.empty() || !s.keysNow.empty() || !s.keysBefore.empty())
        s.keysBefore = std::exchange(s.keysNow, s.keysNext);
    s.mouseBefore = std::exchange(s.mouseNow, s.mouseNext);

    // Taken out of the state while in use, so that a step run from inside a step works on lists of its own.
    if (!s.pumps.empty()) {
        auto pumps = std::move(s.framePumps);
        pumps.clear();
        for (auto& [id, p] : s.pumps) pumps.push_back(p);
        for (auto& p : pumps) p();
        pumps.clear();
        s.framePumps = std::move(pumps);
    }

    if (!s.pending.empty()) runSceneOps();
    auto roots = std::move(s.frameRoots);
    roots.clear();
    for (auto& e : s.loaded) roots.push_back(e.root);
    // The list holds every root through both walks.
    for (auto& r : roots) r->updateHeld(s.delta);
    for (auto& r : roots) r->lateUpdateHeld(s.delta);
    roots.clear();
    s.frameRoots = std::move(roots);

    runWaits();
    runEndOfFrame();
    s.backNow = s.touchNow = false;
}

void FrameLoop::runFrames(int n) {
    for (int i = 0; i < n; ++i) step(S().fixedStep);
}

bool FrameLoop::runUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        step(S().fixedStep);
    }
    return pred();
}

void FrameLoop::runWallClock(double seconds, double targetFps, const std::function<bool()>& stop) {
    using clock = std::chrono::steady_clock;
    auto start = clock::now();
    auto last = start;
    auto frameLen = std::chrono::duration<double>(1.0 / (targetFps > 0 ? targetFps : 60.0));
    while (true) {
        auto now = clock::now();
        if (std::chrono::duration<double>(now - start).count() >= seconds) break;
        if (stop && stop()) break;
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        step(std::min(dt, 0.25));
        auto next = now + std::chrono::duration_cast<clock::duration>(frameLen);
        std::this_thread::sleep_until(next);
    }
}

void FrameLoop::setFocus(bool focusStatus) {
    std::vector<std::shared_ptr<GameObject>> roots;
    for (auto& e : S().loaded) roots.push_back(e.root);
    for (auto& r : roots) r->broadcastFocus(focusStatus);
}

void FrameLoop::quit() {
    std::vector<std::shared_ptr<GameObject>> roots;
    for (auto& e : S().loaded) roots.push_back(e.root);
    for (auto& r : roots) r->broadcastQuit();
}

void FrameLoop::setFixedStep(double dt) { S().fixedStep = dt; }
double FrameLoop::fixedStep() { return S().fixedStep; }
double FrameLoop::time() { return ticksToSeconds(S().time); }
int64_t FrameLoop::timeTicks() { return S().time; }
double FrameLoop::unscaledTime() { return ticksToSeconds(S().unscaledTime); }
double FrameLoop::deltaTime() { return S().delta; }
double FrameLoop::unscaledDeltaTime() { return S().unscaledDelta; }
int64_t FrameLoop::frameCount() { return S().frame; }
void FrameLoop::setTimeScale(double v) { S().timeScale = v; }
double FrameLoop::timeScale() { return S().timeScale; }

int FrameLoop::addPump(std::function<void()> pump) {
    auto& s = S();
    int id = s.nextPump++;
    s.pumps.emplace(id, std::move(pump));
    return id;
}
void FrameLoop::removePump(int id) { S().pumps.erase(id); }
void FrameLoop::callAtEndOfFrame(std::function<void()> fn) { S().endCalls.push_back(std::move(fn)); }
int FrameLoop::waitingRoutines() {
    int n = 0;
    for (auto& w : S().waits) n += w.state->alive ? 1 : 0;
    for (auto& w : S().endWaits) n += w.state->alive ? 1 : 0;
    return n;
}

void FrameLoop::reset() {
    auto& s = S();
    auto loaded = std::move(s.loaded);
    s.loaded.clear();
    for (auto& e : loaded) e.root->destroy();
    s.waits.clear();
    s.endWaits.clear();
    s.endCalls.clear();
    s.pumps.clear();
    s.builders.clear();
    s.pending.clear();
    s.fixedStep = 1.0 / 60.0;
    s.time = s.unscaledTime = 0;
    s.delta = s.unscaledDelta = 0;
    s.timeScale = 1.0;
    s.frame = 0;
    s.unusedReleases = 0;
    s.backNext = s.backNow = s.touchNext = s.touchNow = false;
    s.heldNext = s.heldNow = false;
    s.pointerNext = s.pointerNow = {};
    s.keysNext.clear();
    s.keysNow.clear();
    s.keysBefore.clear();
    s.mouseNext = s.mouseNow = s.mouseBefore = 0;
    s.rng.seed(12345);
}

}  // namespace platform
