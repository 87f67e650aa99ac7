// The global ranking board: "ranking/RankingPage" ("tab" 1 hero level, 2 guardian count, 3 arena, 4 tower
// with the previous season), a hundred rows per list and the sample player's own entry, kept per server run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace server {

class GameServer;
void registerRankingActions(GameServer& server);

// The whole reply of the tower board ("tab" 4) of this server's data for a player who did not climb in
// the previous season: both lists, the running season's own entry and no "prev_my_tower_rank". A test sets
// it as the reply of "ranking/RankingPage". None when the data cannot be read.
std::optional<nlohmann::json> towerBoardWithoutPrevEntry(const GameServer& server);

// The player id and hero level of a listed player of the boards ("Ranker001" to "Ranker100"); none for
// another name. The team look-up ("ranking/RankingTeam", with the guild world) answers them.
std::optional<std::pair<int64_t, int>> boardPlayerNamed(const std::string& name);

}  // namespace server
