// Recruitment: the six "recruit/..." actions over the sample player's recruit state, kept per server run.
#pragma once

namespace server {

class GameServer;
void registerRecruitActions(GameServer& server);

}  // namespace server
