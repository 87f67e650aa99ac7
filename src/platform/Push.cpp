// The push and local-notification stand-in: listeners, scripted token answers through the frame loop,
// and the list of scheduled notifications.
#include "platform/Push.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "platform/Clock.h"
#include "platform/DeferredCalls.h"
#include "platform/Engine.h"
#include "platform/Reset.h"

namespace platform {
namespace {

// Push operations take one lock, append a text line to a call log and work on a single shared
// state. Nothing reaches a real service: a token request is answered from the script through a
// deferred call, while incoming tokens and messages are handed straight to the listeners on the
// calling thread. Scheduling only edits a list that can be read back. Reset drops waiting answers
// and returns the whole state to its defaults, so listeners must subscribe again afterwards.
struct PushState {
    Push::Script script;
    std::vector<std::string> calls;
    std::map<int, Push::TokenListener> tokenListeners;
    std::map<int, Push::MessageListener> messageListeners;
    int nextListenerId = 0;
    std::vector<Push::LocalNotification> scheduled;
    std::optional<Push::LocalNotification> lastIntent;
};

// Subscriptions may be made on the analytics service's thread.
std::recursive_mutex gPushMutex;
// Token answers delivered through the frame loop.
DeferredCalls gPushAnswers;

// Built on first use, so it does not depend on the initialisation order of other source files.
PushState& pushState() {
    static PushState s;
    return s;
}

// The constant exists for its initialiser, which registers the reset before main code can call
// resetAll.
const bool kPushReset = onReset([] { Push::reset(); });

}  // namespace

// Hands out the live script, not a copy: edits apply to later token requests, and a reset
// overwrites it in place.
Push::Script& Push::script() {
    return pushState().script;
}

int Push::addTokenReceived(TokenListener listener) {
    std::lock_guard lock(gPushMutex);
    int id = ++pushState().nextListenerId;
    pushState().tokenListeners[id] = std::move(listener);
    return id;
}

int Push::addMessageReceived(MessageListener listener) {
    std::lock_guard lock(gPushMutex);
    int id = ++pushState().nextListenerId;
    pushState().messageListeners[id] = std::move(listener);
    return id;
}

void Push::removeTokenReceived(int id) {
    std::lock_guard lock(gPushMutex);
    pushState().tokenListeners.erase(id);
}

void Push::removeMessageReceived(int id) {
    std::lock_guard lock(gPushMutex);
    pushState().messageListeners.erase(id);
}

int Push::listenerCount() {
    std::lock_guard lock(gPushMutex);
    return static_cast<int>(pushState().tokenListeners.size() + pushState().messageListeners.size());
}

void Push::getToken(TokenCallback callback) {
    std::lock_guard lock(gPushMutex);
    auto& s = pushState();
    s.calls.push_back("getToken");
    // A negative delay drops the callback unanswered, though the request is already in the call
    // log.
    if (s.script.delayFrames < 0) return;
    // Token and error are copied now, so changing the script later does not alter an answer on its
    // way. A delay of 0 counts as 1: asked on frame 10, it is due on frame 11, never within this
    // call.
    gPushAnswers.add(FrameLoop::frameCount() + std::max(1, s.script.delayFrames),
                     [token = s.script.token, error = s.script.error, callback = std::move(callback)] {
                         if (callback) callback(error.empty() ? token : std::string(), error);
                     });
}

int Push::pendingAnswers() {
    std::lock_guard lock(gPushMutex);
    return gPushAnswers.pending();
}

void Push::receiveToken(const std::string& token) {
    std::vector<TokenListener> listeners;
    {
        std::lock_guard lock(gPushMutex);
        pushState().calls.push_back("receiveToken");
        // Copied under the lock and called after it is released, so a listener may subscribe or
        // remove without disturbing this loop. One removed during delivery still gets this token.
        // The order is by id, which is subscription order.
        for (auto& [id, l] : pushState().tokenListeners) listeners.push_back(l);
    }
    for (auto& l : listeners)
        if (l) l(token);
}

void Push::receiveMessage(const Message& message) {
    std::vector<MessageListener> listeners;
    {
        std::lock_guard lock(gPushMutex);
        pushState().calls.push_back("receiveMessage " + message.from);
        for (auto& [id, l] : pushState().messageListeners) listeners.push_back(l);
    }
    for (auto& l : listeners)
        if (l) l(message);
}

void Push::schedule(LocalNotification notification) {
    std::lock_guard lock(gPushMutex);
    auto& s = pushState();
    s.calls.push_back("schedule " + (notification.id ? std::to_string(*notification.id) : std::string("-")) + " " +
                      std::to_string(notification.delaySeconds));
    notification.dueUnix = Clock::unixNow() + notification.delaySeconds;
    // Two absent ids compare equal, so without this test an unnumbered notification would erase
    // all the other unnumbered ones. A replacement goes to the end of the list, not into the old
    // place.
    if (notification.id) {
        std::erase_if(s.scheduled, [&](const LocalNotification& n) { return n.id == notification.id; });
    }
    s.scheduled.push_back(std::move(notification));
}

void Push::cancel(int id) {
    std::lock_guard lock(gPushMutex);
    pushState().calls.push_back("cancel " + std::to_string(id));
    // An absent id never equals a number, so unnumbered notifications stay until cancelAll or a
    // reset.
    std::erase_if(pushState().scheduled, [&](const LocalNotification& n) { return n.id == id; });
}

void Push::cancelAll() {
    std::lock_guard lock(gPushMutex);
    pushState().calls.push_back("cancelAll");
    pushState().scheduled.clear();
}

std::vector<Push::LocalNotification> Push::scheduled() {
    std::lock_guard lock(gPushMutex);
    return pushState().scheduled;
}

std::optional<Push::LocalNotification> Push::getLastIntent() {
    std::lock_guard lock(gPushMutex);
    pushState().calls.push_back("getLastIntent");
    return pushState().lastIntent;
}

void Push::setLastIntent(std::optional<LocalNotification> notification) {
    std::lock_guard lock(gPushMutex);
    pushState().lastIntent = std::move(notification);
}

std::vector<std::string> Push::calls() {
    std::lock_guard lock(gPushMutex);
    return pushState().calls;
}

void Push::clearCalls() {
    std::lock_guard lock(gPushMutex);
    pushState().calls.clear();
}

void Push::reset() {
    std::lock_guard lock(gPushMutex);
    gPushAnswers.clear();
    // The id counter restarts too, so the next listener gets id 1 and ids from before the reset
    // must not be reused.
    pushState() = PushState{};
}

}  // namespace platform
