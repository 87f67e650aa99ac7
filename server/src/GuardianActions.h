// Guardian growth, decks and soul dust over the sample player of auth/Login.json, kept per run.
#pragma once

namespace server {

class GameServer;
void registerGuardianActions(GameServer& server);

}  // namespace server
