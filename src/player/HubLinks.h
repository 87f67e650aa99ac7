// What the contents call of the hub (the main screen, the world map, the event screen, the mail),
// which stands above them: each a function the hub provides from its own folder (hub/HubLinks.cpp).
#pragma once

#include "core/foundation/Provided.h"
#include "platform/Json.h"

namespace game {

struct HubLinks {
    // Asks the quest marks ("quest/QuestRecvAvail"), then opens the world map with them.
    static inline Provided<void()> openWorldMap{"HubLinks.openWorldMap"};
    // The same, the world map opening behind a below fade of the given seconds.
    static inline Provided<void(float)> openWorldMapAfterFade{"HubLinks.openWorldMapAfterFade"};
    // Asks the event pages, then opens the event screen on the limited dungeon's page ("event_enter").
    static inline Provided<void()> openLimitedDungeonEvents{"HubLinks.openLimitedDungeonEvents"};
    // The open event screen rebuilds its pages from the event page list; nothing when it is not open.
    static inline Provided<void()> refreshEvents{"HubLinks.refreshEvents"};
    // A reply's event page list replaces the hub's ("event_page_view_list"; absent: kept).
    static inline Provided<void(const platform::json::Value&)> setEventPages{"HubLinks.setEventPages"};
    // Whether unread mail waits; the main screen's mail badge follows.
    static inline Provided<void(bool)> setNewMail{"HubLinks.setNewMail"};
    // The open main screen shows its headquarters tab on the lab page; false when none is open.
    static inline Provided<bool()> linkToLab{"HubLinks.linkToLab"};
};

}  // namespace game
