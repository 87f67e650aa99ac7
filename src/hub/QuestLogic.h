// The quest requests of the hub screens.
#pragma once

#include <functional>

#include "platform/Json.h"

namespace game {

class QuestLogic {
public:
    // "quest/GuideQuestReceive" with "quest_id", no overlay: the reply's "reward_result" is applied,
    // its "reward" toasted, its "next_quest" made current, resource_change_cash raised, then cb runs.
    // Refused (false, nothing sent) while a claim is in flight; nothing runs on failure.
    static bool guideQuestReceive(int questId, std::function<void()> cb);
    static void afterGuideQuestReceive(const platform::Json* reply, const std::function<void()>& cb);
    static inline bool guideQuestInFlight = false;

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
