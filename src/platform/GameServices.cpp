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

struct State {
    GameServices::Script script;
    std::vector<std::string> calls;
    bool authenticated = false;
    std::string playerId;
    std::string userName;
};

State& S() {
    static State s;
    return s;
}

// Answers delivered through the frame loop.
DeferredCalls gAnswers;

const bool kReset = onReset([] { GameServices::reset(); });

void schedule(std::function<void()> deliver) {
    int delay = S().script.delayFrames;
    if (delay < 0) return;  // the platform never answers
    if (delay < 1) delay = 1;
    gAnswers.add(FrameLoop::frameCount() + delay, std::move(deliver));
}

}  // namespace

GameServices::Script& GameServices::script() { return S().script; }
const std::vector<std::string>& GameServices::calls() { return S().calls; }
void GameServices::clearCalls() { S().calls.clear(); }

void GameServices::configure(const ClientConfig&) { S().calls.push_back("configure"); }

void GameServices::setDebugLog(bool on) { S().calls.push_back(on ? "setDebugLog True" : "setDebugLog False"); }

void GameServices::activate() { S().calls.push_back("activate"); }

void GameServices::authenticate(SignInCallback callback) {
    auto& s = S();
    s.calls.push_back("authenticate");
    schedule([answer = s.script.signIn, callback = std::move(callback)] {
        auto& st = S();
        st.authenticated = answer.success;
        st.playerId = answer.success ? answer.playerId : std::string();
        st.userName = answer.success ? answer.userName : std::string();
        if (callback) callback(answer.success, answer.error);
    });
}

void GameServices::signOut() {
    auto& s = S();
    s.calls.push_back("signOut");
    s.authenticated = false;
    s.playerId.clear();
    s.userName.clear();
}

bool GameServices::isAuthenticated() { return S().authenticated; }
std::string GameServices::localPlayerId() { return S().playerId; }
std::string GameServices::localUserName() { return S().userName; }

void GameServices::requestAdvertisingId(AdvertisingIdCallback callback) {
    auto& s = S();
    s.calls.push_back("requestAdvertisingId");
    schedule([answer = s.script.advertisingId, callback = std::move(callback)] {
        if (callback) callback(answer.id, answer.trackingEnabled, answer.error);
    });
}

void GameServices::reportProgress(const std::string& achievementId, double percent, ReportCallback callback) {
    auto& s = S();
    std::ostringstream call;
    call << "reportProgress " << achievementId << ' ' << percent;
    s.calls.push_back(call.str());
    schedule([ok = s.script.reportSuccess, callback = std::move(callback)] {
        if (callback) callback(ok && S().authenticated);
    });
}

void GameServices::reportScore(int64_t score, const std::string& leaderboardId, ReportCallback callback) {
    auto& s = S();
    s.calls.push_back("reportScore " + std::to_string(score) + " " + leaderboardId);
    schedule([ok = s.script.reportSuccess, callback = std::move(callback)] {
        if (callback) callback(ok && S().authenticated);
    });
}

int GameServices::pendingAnswers() { return gAnswers.pending(); }

void GameServices::reset() {
    gAnswers.clear();
    S() = State{};
}

}  // namespace platform
