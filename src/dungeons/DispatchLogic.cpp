// The dispatch requests: page, paid refresh, start, collection, piece assembly and refresh lock.
#include "dungeons/DispatchLogic.h"

#include "core/net/Comm.h"
#include "core/platform/PluginControl.h"
#include "dungeons/DispatchDataSet.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

namespace json = platform::json;

// Sends behind the delayed spinner, which the handler ends itself (a failure ends it centrally).
void sendDispatch(const std::string& action, const char* response, const Params& params,
                  std::function<void(const json::Value&)> handle) {
    // Started before sending, so that whichever path ends the request has a spinner to end.
    UIManager::startCommLoading(true);
    const bool sent = Comm::send(action, response, params, std::move(handle),
                                 Comm::SendOptions{.onMissing = [] { UIManager::endCommLoading(); }});
    // A request that was not sent gets no reply to end the spinner, so it is ended here.
    if (!sent) UIManager::endCommLoading();
}

// Hands on the result of the look-up unchecked; the DispatchDataSet appliers decide what an absent
// member means.
json::Value dispatchMember(const json::Value& body, const char* key) {
    return body.find(key);
}

// Shared tail of the replies, called once the data is stored. The callback runs while the spinner
// is still up, so its screen updates are done before input returns, and the tracking event goes
// out last. An empty callback is allowed.
void dispatchFinish(const DispatchLogic::Callback& cb, const char* event) {
    if (cb) cb();
    UIManager::endCommLoading();
    PluginControl::tracking(event);
}

// Writes the comma before every entry but the first, so {"a", "b"} becomes "a,b" and an empty list
// gives an empty string. The types themselves must hold no comma, since nothing is escaped.
std::string dispatchJoinTypes(const std::vector<std::string>& types) {
    std::string out;
    for (size_t i = 0; i < types.size(); ++i) {
        if (i) out += ',';
        out += types[i];
    }
    return out;
}

}  // namespace

void DispatchLogic::page(Callback cb) {
    // The callback is moved into the reply handler, which keeps it alive until the answer arrives.
    sendDispatch("dispatch/DispatchPage", "dispatch_page_response", {},
                 [cb = std::move(cb)](const json::Value& body) { afterPage(body, cb); });
}

void DispatchLogic::refresh(Callback cb) {
    // Expects the same response object as page, so only the applier and the tracked event differ.
    sendDispatch("dispatch/DispatchRefresh", "dispatch_page_response", {},
                 [cb = std::move(cb)](const json::Value& body) { afterRefresh(body, cb); });
}

void DispatchLogic::dispatchStart(int slot, const std::vector<std::string>& guardianList, Callback cb) {
    // The list is joined during this call, so later changes to the caller's party do not alter the
    // request.
    sendDispatch("dispatch/DispatchStart", "dispatch_start_response",
                 {"slot", slot, "guardian_list", dispatchJoinTypes(guardianList)},
                 [cb = std::move(cb)](const json::Value& body) { afterStart(body, cb); });
}

void DispatchLogic::dispatchEnd(int slot, Callback cb) {
    sendDispatch("dispatch/DispatchEnd", "dispatch_end_response", {"slot", slot},
                 [cb = std::move(cb)](const json::Value& body) { afterEnd(body, cb); });
}

void DispatchLogic::pieceAssemble(int pieceID, Callback cb) {
    sendDispatch("dispatch/PieceAssemble", "piece_assemble_response", {"piece_id", pieceID},
                 [cb = std::move(cb)](const json::Value& body) { afterPieceAssemble(body, cb); });
}

void DispatchLogic::dispatchRefreshLock(int slot, Callback cb) {
    sendDispatch("dispatch/DispatchRefreshLock", "dispatch_refresh_lock_response", {"slot", slot},
                 [cb = std::move(cb)](const json::Value& body) { afterDispatchRefreshLock(body, cb); });
}

void DispatchLogic::afterPage(const json::Value& body, const Callback& cb) {
    // Stores the reply before dispatchFinish runs the callback, which can therefore read the new
    // record and slots from DispatchDataSet.
    DispatchDataSet::afterPage(dispatchMember(body, "player"), dispatchMember(body, "player_dispatch"),
                               dispatchMember(body, "dispatch_list"));
    dispatchFinish(cb, "island_dispatch_enter");
}

void DispatchLogic::afterRefresh(const json::Value& body, const Callback& cb) {
    DispatchDataSet::afterRefresh(dispatchMember(body, "player"), dispatchMember(body, "player_dispatch"),
                                  dispatchMember(body, "dispatch_list"));
    dispatchFinish(cb, "island_dispatch_refresh");
}

void DispatchLogic::afterStart(const json::Value& body, const Callback& cb) {
    // Only the slot record is taken from this reply; the player's own data is left as it was.
    DispatchDataSet::afterDispatchStart(dispatchMember(body, "dispatch"));
    dispatchFinish(cb, "island_dispatch_play");
}

void DispatchLogic::afterEnd(const json::Value& body, const Callback& cb) {
    // The reward and its result are applied in one call with the new slot record, so the callback
    // sees the collection complete.
    DispatchDataSet::afterDispatchEnd(
        dispatchMember(body, "player"), dispatchMember(body, "reward"), dispatchMember(body, "reward_result"),
        dispatchMember(body, "player_dispatch"), dispatchMember(body, "dispatch"));
    dispatchFinish(cb, "island_dispatch_done");
}

void DispatchLogic::afterPieceAssemble(const json::Value& body, const Callback& cb) {
    DispatchDataSet::afterPieceAssemble(dispatchMember(body, "player"), dispatchMember(body, "reward"),
                                        dispatchMember(body, "reward_result"), dispatchMember(body, "piece"));
    // Ends the spinner before the callback, the reverse of dispatchFinish, so whatever the
    // callback opens is not under this request's spinner. No event is tracked here.
    UIManager::endCommLoading();
    if (cb) cb();
}

void DispatchLogic::afterDispatchRefreshLock(const json::Value& body, const Callback& cb) {
    // The reply carries the slot's record, so the lock shown afterwards is the server's answer and
    // not a local toggle.
    DispatchDataSet::afterRefreshLock(dispatchMember(body, "dispatch"));
    dispatchFinish(cb, "island_dispatch_done");
}

}  // namespace game
