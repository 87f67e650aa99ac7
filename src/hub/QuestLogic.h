// The quest requests ("quest/*") and their replies.
#pragma once

#include <functional>

#include "platform/Json.h"

namespace game {

class QuestLogic {
public:
    using Callback = std::function<void()>;
    // Quest claimable, quest event, dungeon event, pyramid event, arena event, limited dungeon on.
    using RecvAvailCallback = std::function<void(bool, bool, bool, bool, bool, bool)>;

    // Each request keeps its own cb, which runs after its reply is applied; on a failure (central
    // handling) or a reply without its response object nothing changes and nothing runs.

    // "quest/QuestPage": the quests from "quest_list" and the cycles' refresh times.
    static void questPage(Callback cb);
    // "quest/QuestReceive" with "quest_id": the reward result, the reward toasts, the quests.
    static void questReceive(int questId, Callback cb);
    // "quest/QuestRecvAvail" behind the network-wait overlay; cb gets the six world-map flags of
    // "quest_recv_avail_response" ("limited_dungeon_on" false when absent).
    static void questRecvAvail(RecvAvailCallback cb);
    // "quest/EventPopupPage": the event page list.
    static void eventPopupPage(Callback cb);
    // "quest/EventQuestReceive" with "event_quest_id": the event page list of the reply, which carries
    // the new quest states ("event_popup_page_response").
    static void eventQuestReceive(int event_quest_id, Callback cb);
    // "quest/GuideQuestReceive" with "quest_id": the reply's "reward_result" is applied, its "reward"
    // toasted, its "next_quest" made current, resource_change_cash raised, then cb runs.
    // Refused (false, nothing sent) while a guide claim is in flight.
    static bool guideQuestReceive(int questId, Callback cb);
    static inline bool guideQuestInFlight = false;

    // The reply handlers, each given its response object. They log and change nothing for a reply
    // they cannot use, and return whether the reply was applied.
    static bool afterQuestPage(const platform::json::Value& body, const Callback& cb);
    static bool afterQuestReceive(const platform::json::Value& body, const Callback& cb);
    static bool afterQuestRecvAvail(const platform::json::Value& body, const RecvAvailCallback& cb);
    static bool afterEventPopupPage(const platform::json::Value& body, const Callback& cb);
    static bool afterEventQuestReceive(const platform::json::Value& body, const Callback& cb);
    static bool afterGuideQuestReceive(const platform::json::Value& body, const Callback& cb);
};

}  // namespace game
