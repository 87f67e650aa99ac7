// Market, passes and stores: "market/MarketPage", "market/MarketBuy", "pass/PassPage" and
// "store/StoreBuy" over a player kept per server run.
#pragma once

namespace server {

class GameServer;
void registerMarketActions(GameServer& server);

}  // namespace server
