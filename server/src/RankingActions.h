// The global ranking board: "ranking/RankingPage" ("tab" 1 hero level, 2 guardian count, 3 arena, 4 tower
// with the previous season), a hundred rows per list and the sample player's own entry, kept per server run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace server {

class GameServer;
void registerRankingActions(GameServer& server);

// The player id and hero level of a listed player of the boards ("Ranker001" to "Ranker100"); none for
// another name. The team look-up ("ranking/RankingTeam", with the guild world) answers them.
std::optional<std::pair<int64_t, int>> boardPlayerNamed(const std::string& name);

}  // namespace server
