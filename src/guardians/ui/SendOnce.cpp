// One request of a screen at a time.
#include "guardians/ui/SendOnce.h"

#include "core/foundation/Updater.h"
#include "core/net/Comm.h"

namespace game {
namespace {
// Lets one request through at a time: begin shuts the gate and listens for communication failures,
// and end, reached by reply, matching failure or destruction, opens it and stops listening.
constexpr const char* kSendOnceOp = "SendOnce.onCommFail";
}

bool SendOnce::begin(const std::string& action) {
    if (busy_) return false;
    busy_ = true;
    action_ = action;
    Updater::addCallbackNoParam(Updater::CallbackKey::comm_fail, this, kSendOnceOp, [this] { onCommFail(); });
    return true;
}

void SendOnce::end() {
    if (!busy_) return;
    busy_ = false;
    Updater::removeCallbackNoParam(Updater::CallbackKey::comm_fail, this, kSendOnceOp);
}

void SendOnce::onCommFail() {
    const Request* req = Comm::failedRequest();
    // Another request's failure leaves the gate shut.
    if (req && req->uri.ends_with(action_)) end();
}

}  // namespace game
