// The guild of the local server: one guild world per server run (the sample player's guild, its members,
// join requests, researches and welfare buffs, and the other guilds), and the "guild/..." and
// "welfare/..." actions over it.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace server {

class GameServer;

// Builds a fresh guild world for this server run and registers the guild and welfare actions, and
// "ranking/RankingTeam" (the deck of a player the world knows), on the server. The world is the
// process's current one until the next server registers its own.
void registerGuildActions(GameServer& server);

// Puts the sample player at this grade in guild 5 of the current world, which is built again from the
// data files at its next use (the guild channel keeps its lines): 3 the master (the default), 2 a deputy,
// 1 an ordinary member; below 3 "Mika" masters the guild, away for eight days. False for a grade outside
// 1 to 3 or before any server registered its world.
bool setGuildSampleGrade(int grade);

// The sample player's guild id in the current world; 0 when the player is in no guild (or before any
// server registered its world).
int64_t serverGuildIdOfPlayer();

// The sample player's name ("name" of the login's player record), empty before any world.
std::string serverPlayerName();

// The guild fields of the login and of a story report as the world stands: "guild_level" (0 without a
// guild), "guild_welfare_list" (empty without a guild) and "is_in_guild" (1 or 0).
nlohmann::json serverGuildReport();

}  // namespace server
