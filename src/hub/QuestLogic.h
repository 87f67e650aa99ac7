// The quest requests the hub screens send before they open.
#pragma once

#include <functional>

namespace game {

class QuestLogic {
public:
    // Quest claimable, quest event, dungeon event, pyramid event, arena event, limited dungeon on.
    using RecvAvailCallback = std::function<void(bool, bool, bool, bool, bool, bool)>;

    // "quest/QuestRecvAvail" behind the network-wait overlay; cb gets the six world-map flags of
    // "quest_recv_avail_response" ("limited_dungeon_on" false when absent). Each request keeps its
    // own cb; nothing runs on failure.
    static void questRecvAvail(RecvAvailCallback cb);

    // "quest/EventPopupPage": replaces the event page list from "event_popup_page_response" and then
    // runs cb. Each request keeps its own cb; nothing runs on failure or without the reply object.
    static void eventPopupPage(std::function<void()> cb);
};

}  // namespace game
