// Dispatch: "dispatch/DispatchPage", "DispatchRefresh", "DispatchStart", "DispatchEnd", "PieceAssemble" and
// "DispatchRefreshLock" over the sample player's slots and pieces, kept per server run.
#pragma once

namespace server {

class GameServer;
void registerDispatchActions(GameServer& server);

}  // namespace server
