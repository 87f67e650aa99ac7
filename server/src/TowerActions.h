// The tower: "tower/TowerPage", "tower/TowerStart", "tower/TowerEnd", "tower/TowerTrain",
// "tower/GuardianTowerDeploy", "tower/ChangeParty", "tower/TowerClear" and "tower/TowerRewardAd" over
// a tower record kept per server run.
#pragma once

namespace server {

class GameServer;
void registerTowerActions(GameServer& server);

}  // namespace server
