// The story-progress actions.
#pragma once

namespace server {

class GameServer;

// "story/Stage" and "story/AbsentTime": a "stage_update_response" with the current time.
void registerStoryActions(GameServer& server);

}  // namespace server
