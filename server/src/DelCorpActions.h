// Soul-stone recycling: "del_corp/DelCorpPage" and "del_corp/DelCorpProc" over a player kept per run.
#pragma once

namespace server {

class GameServer;
void registerDelCorpActions(GameServer& server);

}  // namespace server
