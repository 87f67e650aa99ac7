// The dispatch requests and their replies.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Json.h"

namespace game {

class DispatchLogic {
  public:
    using Callback = std::function<void()>;

    // Each request keeps its own continuation; it runs after the reply is stored. A failed request runs
    // nothing and changes nothing.
    // "dispatch/DispatchPage": the player, the dispatch record and the slots.
    static void page(Callback cb);
    // "dispatch/DispatchRefresh", the paid quest refresh; answered under "dispatch_page_response".
    static void refresh(Callback cb);
    // "dispatch/DispatchStart" with "slot" and "guardian_list" (the types joined by commas).
    static void dispatchStart(int slot, const std::vector<std::string>& guardianList, Callback cb);
    // "dispatch/DispatchEnd" with "slot": the reward, the reward result and the new slot record.
    static void dispatchEnd(int slot, Callback cb);
    // "dispatch/PieceAssemble" with "piece_id"; cb runs after the spinner has ended.
    static void pieceAssemble(int pieceID, Callback cb);
    // "dispatch/DispatchRefreshLock" with "slot".
    static void dispatchRefreshLock(int slot, Callback cb);

    // Reply handlers, given the response object.
    static void afterPage(const platform::json::Value& body, const Callback& cb);
    static void afterRefresh(const platform::json::Value& body, const Callback& cb);
    static void afterStart(const platform::json::Value& body, const Callback& cb);
    static void afterEnd(const platform::json::Value& body, const Callback& cb);
    static void afterPieceAssemble(const platform::json::Value& body, const Callback& cb);
    static void afterDispatchRefreshLock(const platform::json::Value& body, const Callback& cb);
};

}  // namespace game
