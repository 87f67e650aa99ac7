// Hero actions: "hero/Rebirth" and "hero/ChangeSkin" over a player kept per server run.
#pragma once

namespace server {

class GameServer;
void registerHeroActions(GameServer& server);

}  // namespace server
