// Quests: "quest/QuestPage", "quest/QuestReceive", "quest/EventPopupPage" and "quest/EventQuestReceive"
// over a quest list and event pages kept per run.
#pragma once

namespace server {

class GameServer;
void registerQuestActions(GameServer& server);

}  // namespace server
