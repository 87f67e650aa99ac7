// The story-progress actions.
#pragma once

namespace server {

class GameServer;

// "story/Stage" and "story/AbsentTime": a "stage_update_response" with the current time;
// "story/GoldBox" (an ad chest or a plain box by its "ad" flag) and "quest/GuideQuestReceive" from the
// story data.
void registerStoryActions(GameServer& server);

}  // namespace server
