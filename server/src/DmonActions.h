// Dmons: "dmon/DmonPage", "dmon/SetMainDmon", "dmon/EvolveDmon", "dmon/BuyDmonEgg" and
// "dmon/BuyDmonEggFragment" over the sample player's dmons, kept per server run.
#pragma once

namespace server {

class GameServer;
void registerDmonActions(GameServer& server);

}  // namespace server
