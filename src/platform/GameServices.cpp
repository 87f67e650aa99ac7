// The game services stand-in: scripted answers delivered by a frame-loop pump, and the call record.
#include "platform/GameServices.h"

#include <cstdint>
#include <sstream>
#include <utility>

#include "platform/Engine.h"
#include "platform/Reset.h"

namespace platform {
namespace {

struct Pending {
    int64_t dueFrame;
    std::function<void()> deliver;
};

struct State {
    GameServices::Script script;
    std::vector<std::string> calls;
    bool authenticated = false;
    std::string playerId;
    std::string userName;
    std::vector<Pending> pending;
    int pumpId = 0;
};

State& S() {
    static State s;
    return s;
}

const bool kReset = onReset([] { GameServices::reset(); });

void pump() {
    auto& s = S();
    int64_t frame = FrameLoop::frameCount();
    // Answers are taken out first: a callback may ask again.
    std::vector<std::function<void()>> due;
    for (auto it = s.pending.begin(); it != s.pending.end();) {
        if (it->dueFrame <= frame) {
            due.push_back(std::move(it->deliver));
            it = s.pending.erase(it);
        } else {
            ++it;
        }
    }
    if (s.pending.empty() && s.pumpId) {
        FrameLoop::removePump(s.pumpId);
        s.pumpId = 0;
    }
    for (auto& d : due) d();
}

void schedule(std::function<void()> deliver) {
    auto& s = S();
    int delay = s.script.delayFrames;
    if (delay < 0) return;  // the platform never answers
    if (delay < 1) delay = 1;
    s.pending.push_back({FrameLoop::frameCount() + delay, std::move(deliver)});
    if (!s.pumpId) s.pumpId = FrameLoop::addPump(pump);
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

int GameServices::pendingAnswers() { return static_cast<int>(S().pending.size()); }

void GameServices::reset() {
    auto& s = S();
    if (s.pumpId) FrameLoop::removePump(s.pumpId);
    s = State{};
}

}  // namespace platform
