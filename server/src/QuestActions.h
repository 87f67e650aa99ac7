// Quests: "quest/QuestPage", "quest/QuestReceive", "quest/EventPopupPage" and "quest/EventQuestReceive"
// over a quest list and event pages kept per run; the event pages end with the limited dungeon's shop page.
#pragma once

#include <memory>

#include "LimitedDungeonActions.h"

namespace server {

class GameServer;
void registerQuestActions(GameServer& server, std::shared_ptr<EventPageSources> pages);

}  // namespace server
