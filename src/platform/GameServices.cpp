// The game services stand-in: scripted answers delivered by a frame-loop pump, and the call record.
#include "platform/GameServices.h"

#include <cstdint>
#include <sstream>
#include <utility>

#include "platform/DeferredCalls.h"
#include "platform/Engine.h"
#include "platform/Reset.h"

namespace platform {
namespace {

// Records each service request as text and answers it from a script that can be changed at run
// time. A request copies its scripted answer when it is made and hands a closure to schedule(),
// which queues it for a later frame. Sign-in state changes when a sign-in answer is delivered, or
// at once on signOut() and reset(). Script, call record and sign-in state share one static object,
// while undelivered answers wait in a separate queue.
struct ServicesState {
    GameServices::Script script;
    std::vector<std::string> calls;
    bool authenticated = false;
    std::string playerId;
    std::string userName;
};

ServicesState& servicesState() {
    static ServicesState s;
    return s;
}

// Answers delivered through the frame loop.
DeferredCalls gServicesAnswers;

// The constant exists for its initialiser, which registers the reset during static initialisation.
const bool kGameServicesReset = onReset([] { GameServices::reset(); });

// With a negative delay the closure is dropped, so its callback never runs and pendingAnswers()
// does not count it. Otherwise the due frame is absolute: at frame 10, a delay of 3 gives 13, and
// a delay of 0 is raised to 1 and gives 11.
void schedule(std::function<void()> deliver) {
    int delay = servicesState().script.delayFrames;
    if (delay < 0) return;  // the platform never answers
    if (delay < 1) delay = 1;
    gServicesAnswers.add(FrameLoop::frameCount() + delay, std::move(deliver));
}

}  // namespace

GameServices::Script& GameServices::script() {
    return servicesState().script;
}
const std::vector<std::string>& GameServices::calls() {
    return servicesState().calls;
}
void GameServices::clearCalls() {
    servicesState().calls.clear();
}

void GameServices::configure(const ClientConfig&) {
    servicesState().calls.push_back("configure");
}

void GameServices::setDebugLog(bool on) {
    servicesState().calls.push_back(on ? "setDebugLog True" : "setDebugLog False");
}

void GameServices::activate() {
    servicesState().calls.push_back("activate");
}

void GameServices::authenticate(SignInCallback callback) {
    auto& s = servicesState();
    s.calls.push_back("authenticate");
    schedule([answer = s.script.signIn, callback = std::move(callback)] {
        auto& st = servicesState();
        // State is stored before the callback runs, so the callback can already query the new
        // player. A failed answer also clears a player signed in earlier.
        st.authenticated = answer.success;
        st.playerId = answer.success ? answer.playerId : std::string();
        st.userName = answer.success ? answer.userName : std::string();
        if (callback) callback(answer.success, answer.error);
    });
}

void GameServices::signOut() {
    auto& s = servicesState();
    s.calls.push_back("signOut");
    s.authenticated = false;
    s.playerId.clear();
    s.userName.clear();
}

bool GameServices::isAuthenticated() {
    return servicesState().authenticated;
}
std::string GameServices::localPlayerId() {
    return servicesState().playerId;
}
std::string GameServices::localUserName() {
    return servicesState().userName;
}

void GameServices::requestAdvertisingId(AdvertisingIdCallback callback) {
    auto& s = servicesState();
    s.calls.push_back("requestAdvertisingId");
    schedule([answer = s.script.advertisingId, callback = std::move(callback)] {
        if (callback) callback(answer.id, answer.trackingEnabled, answer.error);
    });
}

void GameServices::reportProgress(const std::string& achievementId, double percent, ReportCallback callback) {
    auto& s = servicesState();
    std::ostringstream call;
    // Stream formatting keeps six significant digits and no trailing zeros: 50.0 is recorded as
    // "50", 33.3333333 as "33.3333".
    call << "reportProgress " << achievementId << ' ' << percent;
    s.calls.push_back(call.str());
    schedule([ok = s.script.reportSuccess, callback = std::move(callback)] {
        // The scripted result dates from the request, but the sign-in is checked on delivery:
        // signing out in between turns a success into false.
        if (callback) callback(ok && servicesState().authenticated);
    });
}

void GameServices::reportScore(int64_t score, const std::string& leaderboardId, ReportCallback callback) {
    auto& s = servicesState();
    s.calls.push_back("reportScore " + std::to_string(score) + " " + leaderboardId);
    schedule([ok = s.script.reportSuccess, callback = std::move(callback)] {
        if (callback) callback(ok && servicesState().authenticated);
    });
}

int GameServices::pendingAnswers() {
    return gServicesAnswers.pending();
}

void GameServices::reset() {
    // Queued answers go first, so none from before the reset can alter the fresh state.
    gServicesAnswers.clear();
    servicesState() = ServicesState{};
}

}  // namespace platform
