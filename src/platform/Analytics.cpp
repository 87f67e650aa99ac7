// The analytics and attribution stand-ins: scripted dependency answers (frame loop or own thread) and
// the records of every call.
#include "platform/Analytics.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "platform/DeferredCalls.h"
#include "platform/Reset.h"

namespace platform {
namespace {

// Records analytics and attribution calls in two separate process-wide states and answers the
// dependency check as scripted. That answer comes through the frame loop or on a new thread, so
// the analytics records are read and written under gAnalyticsMutex. The threads are kept until
// joinThreads collects them, which Analytics::reset does first. The attribution state has no lock
// and no threads of its own, so its calls must not overlap.
struct AnalyticsState {
    Analytics::Script script;
    std::vector<std::string> calls;
    std::vector<Analytics::Event> events;
    // Empty until the first defaultApp call.
    std::optional<Analytics::AppOptions> app;
};

// The dependency answer may come on the service's thread, so the analytics records are guarded.
std::mutex gAnalyticsMutex;
// A std::thread destroyed while still joinable ends the process, so each one has to be joined
// before this list goes away.
std::vector<std::thread> gThreads;
// Atomic because a service thread lowers it without taking the mutex.
std::atomic<int> gThreadAnswers{0};
// Answers delivered through the frame loop.
DeferredCalls gAnalyticsAnswers;

// Takes no lock itself; code that touches the records locks gAnalyticsMutex first.
AnalyticsState& A() {
    static AnalyticsState s;
    return s;
}

struct AttributionState {
    std::vector<std::string> calls;
    bool started = false;
    Attribution::Config config;
    std::vector<Attribution::Event> events;
    std::vector<Attribution::AdRevenue> revenues;
    std::string customUserId;
    std::string uninstallToken;
};

AttributionState& T() {
    static AttributionState s;
    return s;
}

const bool kAnalyticsReset = onReset([] {
    Analytics::reset();
    Attribution::reset();
});

// Locks the mutex itself, so it must not be called with the mutex held: std::mutex is not
// recursive. Functions that already hold it add to the list directly.
void record(std::string call) {
    std::lock_guard lock(gAnalyticsMutex);
    A().calls.push_back(std::move(call));
}

}  // namespace

const char* Analytics::statusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value that matches none of the enumerators, such as one cast from an
    // integer.
    return "UnavailableOther";
}

// Gives the live script. checkDependencies copies it, so a change affects later checks and not one
// already started.
Analytics::Script& Analytics::script() { return A().script; }

// Returns a copy made under the lock, so the caller can walk it while other threads go on
// recording.
std::vector<std::string> Analytics::calls() {
    std::lock_guard lock(gAnalyticsMutex);
    return A().calls;
}

std::vector<Analytics::Event> Analytics::events() {
    std::lock_guard lock(gAnalyticsMutex);
    return A().events;
}

// Empties the records only; the script, the default application and pending answers stay.
void Analytics::clearCalls() {
    std::lock_guard lock(gAnalyticsMutex);
    A().calls.clear();
    A().events.clear();
}

void Analytics::checkDependencies(std::function<void(DependencyStatus)> callback) {
    record("checkDependencies");
    Script script;
    {
        std::lock_guard lock(gAnalyticsMutex);
        script = A().script;
    }
    // Runs without the mutex held, so the callback may log events or read the records.
    auto deliver = [status = script.dependencies, callback = std::move(callback)] {
        if (callback) callback(status);
    };
    // Comes before the choice of thread, so a negative delay silences both ways of answering and
    // leaves nothing pending.
    if (script.delayFrames < 0) return;  // the check never ends
    if (script.answerOnOtherThread) {
        // Counted before the thread exists, so the thread cannot lower the count first and
        // pendingAnswers sees the answer from the start.
        ++gThreadAnswers;
        std::lock_guard lock(gAnalyticsMutex);
        gThreads.emplace_back([deliver = std::move(deliver)] {
            deliver();
            // Lowered after the callback returns, so an answer counts as pending while its
            // callback is still running.
            --gThreadAnswers;
        });
        return;
    }
    // A delay of 0 counts as 1: a check made at frame 20 is answered at frame 21.
    gAnalyticsAnswers.add(FrameLoop::frameCount() + std::max(1, script.delayFrames), std::move(deliver));
}

void Analytics::defaultApp(const AppOptions& options) {
    std::lock_guard lock(gAnalyticsMutex);
    auto& s = A();
    s.calls.push_back("defaultApp");
    // The first options win; later calls are recorded but change nothing.
    if (!s.app) s.app = options;
}

std::optional<Analytics::AppOptions> Analytics::appOptions() {
    std::lock_guard lock(gAnalyticsMutex);
    return A().app;
}

void Analytics::logEvent(const std::string& name, Parameters parameters) {
    std::lock_guard lock(gAnalyticsMutex);
    auto& s = A();
    // The call record holds only the name; the parameters are found in events.
    s.calls.push_back("logEvent " + name);
    s.events.push_back({name, std::move(parameters)});
}

int Analytics::pendingAnswers() {
    std::lock_guard lock(gAnalyticsMutex);
    return gAnalyticsAnswers.pending() + gThreadAnswers.load();
}

void Analytics::joinThreads() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(gAnalyticsMutex);
        // The threads are taken out under the lock but joined without it. A callback may be
        // waiting for this mutex in logEvent, and joining with it held would then wait forever.
        // For the same reason a callback on a service thread must not call this: it would be
        // joining itself.
        threads.swap(gThreads);
    }
    for (auto& t : threads) t.join();
}

void Analytics::reset() {
    // Must come before the lock, which joinThreads takes too. Waiting first also means that
    // whatever the last callbacks recorded is wiped below.
    joinThreads();
    std::lock_guard lock(gAnalyticsMutex);
    gAnalyticsAnswers.clear();
    A() = AnalyticsState{};
}

// Unlike the analytics lists, this is a reference to the live list, which changes with the next
// recorded call.
const std::vector<std::string>& Attribution::calls() { return T().calls; }
// Leaves the started flag, the configuration, the user id and the token as they are.
void Attribution::clearCalls() {
    T().calls.clear();
    T().events.clear();
    T().revenues.clear();
}

void Attribution::start(const Config& config) {
    auto& s = T();
    s.calls.push_back("start");
    s.started = true;
    // Starting again replaces the configuration and adds another "start" to the record.
    s.config = config;
}

bool Attribution::started() { return T().started; }
const Attribution::Config& Attribution::config() { return T().config; }

void Attribution::logEvent(const std::string& name) {
    T().calls.push_back("logEvent " + name);
    // No parameters is kept distinct from an empty map, so the two kinds of event do not compare
    // equal.
    T().events.push_back({name, std::nullopt});
}

void Attribution::logEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
    T().calls.push_back("logEvent " + name);
    T().events.push_back({name, parameters});
}

void Attribution::trackAdRevenue(const AdRevenue& revenue) {
    T().calls.push_back("trackAdRevenue " + revenue.adPlatform);
    T().revenues.push_back(revenue);
}

void Attribution::setCustomUserId(const std::string& id) {
    T().calls.push_back("setCustomUserId " + id);
    T().customUserId = id;
}

void Attribution::registerUninstallToken(const std::string& token) {
    T().calls.push_back("registerUninstallToken");
    T().uninstallToken = token;
}

const std::vector<Attribution::Event>& Attribution::events() { return T().events; }
const std::vector<Attribution::AdRevenue>& Attribution::adRevenues() { return T().revenues; }
const std::string& Attribution::customUserId() { return T().customUserId; }
const std::string& Attribution::uninstallToken() { return T().uninstallToken; }

void Attribution::reset() { T() = AttributionState{}; }

AttributionComponent::AttributionComponent(Attribution::Config config) : config_(std::move(config)) {
    // Uses the member because the parameter has already been moved from.
    if (config_.startOnCreation) Attribution::start(config_);
}

}  // namespace platform
