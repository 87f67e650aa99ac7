// The global ranking board over the sample player of data/auth/Login.json and the leagues of
// data/model/tables/arena.json. The hundred listed players are "Ranker001" (first) to "Ranker100", the
// same on every board. The own entries: hero level by percentage only (rank -1), guardian count outside
// the list by percentage, arena the 57th row of the list, the running tower season unplaced (rank 0) and
// the previous one the 8th row (towerBoardWithoutPrevEntry: a previous season without the player). 400 for
// a missing or unknown tab.
#include "RankingActions.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameServer.h"
#include "SharedJson.h"

namespace server {
namespace {

using nlohmann::json;

constexpr int kRankingRows = 100;
constexpr int kRankingFirstId = 6000;
// Own rows count from 1 like the ranks, so the entry is read from its list at this number minus 1.
constexpr int kRankingArenaOwnRow = 57;
constexpr int kRankingPrevTowerOwnRow = 8;
constexpr int kRankingTopFloor = 60;
// rankerGuild picks by row % 4, so rows 4, 8, 12 and so on have no guild. A change in the number
// of names must change that modulus too.
constexpr const char* kRankingGuilds[] = {"Open Door", "Quiet Hall", "Full House", ""};

// loadRanking fills this once and the board code only reads it afterwards. boardPage and the row
// builders neither lock the mutex nor load, so they rely on their caller for both.
struct Ranking {
    std::mutex mutex;
    bool loaded = false;
    std::string name;  // the sample player
    int level = 1;
    int stage = 1;
    int towerFloor = 1;
    int towerBest = 1;
    int towerScore = 0;
    // The index is the rank clamped to 0 to 7, so a higher rank counts as 7. The guardian board
    // shows entries 4 to 7.
    int rankCount[8] = {};          // owned guardians by guardian rank
    std::vector<int> leagues;       // league ids, lowest league first
    long long createdAt = 0;
};

SharedJson rankingReadJson(const std::string& path) { return readObject(path); }

// Without a readable login file this returns before changing s, and loaded stays false, so the
// next call tries again. The arena table is optional.
bool loadRanking(Ranking& s, const std::string& dataDir) {
    if (s.loaded) return true;
    const auto login = rankingReadJson(dataDir + "/auth/Login.json");
    if (!login) return false;
    const json& data = memberOr(*login, "login_data", emptyObject());
    const json& game = memberOr(data, "game_data", emptyObject());
    const json& player = memberOr(game, "player", emptyObject());
    s.name = player.value("name", "");
    s.level = player.value("level", 1);
    s.stage = player.value("stage", 1);
    const json& tower = memberOr(memberOr(game, "tower_data", emptyObject()), "player_tower", emptyObject());
    s.towerFloor = tower.value("floor", 1);
    // Without "best_floor" the value falls back to "tower_floor" of the login data, then to 1.
    s.towerBest = tower.value("best_floor", data.value("tower_floor", 1));
    s.towerScore = tower.value("score", 0);
    for (const json& g : memberOr(memberOr(game, "guardian_data", emptyObject()), "guardian_list", emptyArray()))
        if (g.is_object()) ++s.rankCount[std::clamp(g.value("rank", 1), 0, 7)];
    // The league point comes first in the pair because pairs compare by their first member; equal
    // points are ordered by id. Points 1000 for id 2 and 0 for id 1 give the leagues 1, 2.
    std::vector<std::pair<int, int>> byPoint;  // (league point, id)
    if (const auto arena = rankingReadJson(dataDir + "/model/tables/arena.json"))
        for (const json& row :
             arena->value("arena_model_set", json::object()).value("arena_league_model_list", json::array()))
            if (row.is_object()) byPoint.emplace_back(row.value("league_point", 0), row.value("id", 0));
    std::stable_sort(byPoint.begin(), byPoint.end());
    for (const auto& [point, id] : byPoint) s.leagues.push_back(id);
    // rankerLeague indexes this list without an empty check, so at least one league must be in it.
    if (s.leagues.empty()) s.leagues.push_back(1);
    // Tower move times are counted back from this moment, so they stay the same for every reply
    // made from this state.
    s.createdAt = nowSeconds();
    s.loaded = true;
    return true;
}

// Pads to three digits: 7 gives "Ranker007". The min keeps the unsigned subtraction from wrapping
// for longer numbers. boardPlayerNamed reads this form back, so both must change together.
std::string rankerName(int row) {
    std::string n = std::to_string(row);
    return "Ranker" + std::string(3 - std::min<size_t>(3, n.size()), '0') + n;
}

const char* rankerGuild(int row) { return kRankingGuilds[row % 4]; }
// Two levels less per row: 300 for row 1, 102 for row 100. boardPlayerNamed answers the same
// level, which keeps the look-up in line with the hero board.
int rankerLevel(int row) { return 300 - 2 * (row - 1); }

// The league of a row: the top league for the first rows, one lower every 20 rows.
int rankerLeague(const Ranking& s, int row) {
    // With five leagues, row 1 takes index 4, row 21 index 3 and row 81 index 0. With three, row
    // 61 would come to -1, and the max below keeps it in the lowest league.
    const int from = static_cast<int>(s.leagues.size()) - 1 - (row - 1) / 20;
    return s.leagues[std::max(0, from)];
}

// The JSON types differ by board: "rank" is a number here and in tower rows but text in guardian
// and arena rows, and only tower rows send "percent_rank" as a number.
json heroRow(int row) {
    return {{"rank", row},
            {"percent_rank", "-1"},
            {"player_name", rankerName(row)},
            {"player_level", rankerLevel(row)},
            {"player_max_stage", 3000 - 20 * (row - 1)}};
}

// Integer division makes the counts fall in steps: row 1 has 21, 34, 19 and 9 guardians of ranks 4
// to 7, row 100 has 22, 10, 0 and 0.
json guardianRow(int row) {
    return {{"rank", std::to_string(row)},
            {"percent_rank", "-1"},
            {"player_name", rankerName(row)},
            {"guild_name", rankerGuild(row)},
            {"rank4", 20 + row % 7},
            {"rank5", 10 + (kRankingRows - row) / 4},
            {"rank6", (kRankingRows - row) / 5},
            {"rank7", (kRankingRows - row) / 10}};
}

// The name is a parameter so that the player's own row keeps the guild, league and score of its
// place: row 57 scores 3000 - 12 * 56 = 2328 under either name.
json arenaRow(const Ranking& s, int row, const std::string& name) {
    return {{"rank", std::to_string(row)},
            {"percent_rank", "-1"},
            {"player_name", name},
            {"guild_name", rankerGuild(row)},
            {"league_id", rankerLeague(s, row)},
            {"score", 3000 - 12 * (row - 1)}};
}

json towerRow(const Ranking& s, int row, const std::string& name, long long seasonStart) {
    // Two rows share a floor: rows 1 and 2 stand on 60, row 3 on 59, row 100 on 11.
    const int floor = std::max(1, kRankingTopFloor - (row - 1) / 2);
    // The score puts the floor first and the row second, so it falls with each row: 6099, 6098,
    // then 5997 for row 3. Every third row has a best floor one higher, capped at the top floor,
    // and no move time lies before the season's start.
    return {{"rank", row},
            {"percent_rank", -1},
            {"player_name", name},
            {"guild_name", rankerGuild(row)},
            {"floor", floor},
            {"best_floor", std::min(kRankingTopFloor, floor + (row % 3 == 0 ? 1 : 0))},
            {"floor_move_at", std::max(seasonStart, s.createdAt - 600LL * row)},
            {"score", floor * 100 + kRankingRows - row}};
}

// The tower board: the running season with the own entry unplaced, the previous season with the own
// entry as its 8th row, or, without withPrevOwn, a previous season the player did not climb in (its
// list without the player and no "prev_my_tower_rank").
json towerBoard(const Ranking& s, bool withPrevOwn) {
    const long long week = 7 * 86400LL;
    json body = json::object();
    json list = json::array();
    for (int row = 1; row <= kRankingRows; ++row) list.push_back(towerRow(s, row, rankerName(row), s.createdAt - week));
    body["tower_rank_list"] = std::move(list);
    // This entry is built from the login data instead of a list row, since the player has no row
    // in the running season.
    body["my_tower_rank"] = {{"rank", 0},        {"percent_rank", 0},
                             {"player_name", s.name}, {"guild_name", ""},
                             {"floor", s.towerFloor}, {"best_floor", s.towerBest},
                             {"floor_move_at", 0},    {"score", s.towerScore}};
    json prev = json::array();
    for (int row = 1; row <= kRankingRows; ++row) {
        // Only the name is swapped, so the list keeps its hundred rows and its order with or
        // without the player.
        const bool own = withPrevOwn && row == kRankingPrevTowerOwnRow;
        prev.push_back(towerRow(s, row, own ? s.name : rankerName(row), s.createdAt - 2 * week));
    }
    // The entry must be copied before the list is moved on the next line. Being a copy of row 8,
    // it matches that row exactly.
    if (withPrevOwn) body["prev_my_tower_rank"] = prev[kRankingPrevTowerOwnRow - 1];
    body["prev_tower_rank_list"] = std::move(prev);
    return body;
}

// The tab is compared as text, so "01" is refused like an unknown tab.
Reply boardPage(Ranking& s, const Fields& f) {
    const auto tab = field(f, "tab");
    if (!tab) return invalid();
    json body = json::object();
    json list = json::array();
    if (*tab == "1") {
        for (int row = 1; row <= kRankingRows; ++row) list.push_back(heroRow(row));
        body["hero_level_rank_list"] = std::move(list);
        body["hero_level_rank"] = {{"rank", -1},
                                   {"percent_rank", "35"},
                                   {"player_name", s.name},
                                   {"player_level", s.level},
                                   {"player_max_stage", s.stage}};
    } else if (*tab == "2") {
        for (int row = 1; row <= kRankingRows; ++row) list.push_back(guardianRow(row));
        body["guardian_count_rank_list"] = std::move(list);
        body["guardian_count_rank"] = {{"rank", "412"},         {"percent_rank", "41"},
                                       {"player_name", s.name}, {"guild_name", ""},
                                       {"rank4", s.rankCount[4]}, {"rank5", s.rankCount[5]},
                                       {"rank6", s.rankCount[6]}, {"rank7", s.rankCount[7]}};
    } else if (*tab == "3") {
        for (int row = 1; row <= kRankingRows; ++row)
            list.push_back(arenaRow(s, row, row == kRankingArenaOwnRow ? s.name : rankerName(row)));
        // Copied at index 56 before the move below empties the list, so the own entry and row 57
        // agree.
        body["arena_rank"] = list[kRankingArenaOwnRow - 1];
        body["arena_rank_list"] = std::move(list);
    } else if (*tab == "4") {
        body = towerBoard(s, true);
    } else {
        return invalid();
    }
    return Reply::json({{"ranking_page_response", std::move(body)}});
}

}  // namespace

void registerRankingActions(GameServer& server) {
    // Static storage keeps the table alive after this function returns.
    static const std::pair<const char*, Reply (*)(Ranking&, const Fields&)> kActions[] = {
        {"ranking/RankingPage", boardPage},
    };
    registerRunActions<Ranking>(server, kActions, loadRanking);
}

std::optional<nlohmann::json> towerBoardWithoutPrevEntry(const GameServer& server) {
    // A state of its own, seen by no other thread, needs no lock and leaves the run's board
    // untouched. Its times count from this call.
    Ranking s;
    if (!loadRanking(s, server.dataDir())) return std::nullopt;
    return json{{"ranking_page_response", towerBoard(s, false)}};
}

// The reverse of rankerName: "Ranker057" is row 57 and gives id 6057 and level 300 - 2 * 56 = 188.
std::optional<std::pair<int64_t, int>> boardPlayerNamed(const std::string& name) {
    // Nine characters are the six of "Ranker" and three digits, so "Ranker57" is no match.
    if (name.size() != 9 || !name.starts_with("Ranker")) return std::nullopt;
    const std::string digits = name.substr(6);
    // With digits only, stoi cannot throw. "Ranker000" passes here and is refused by the row range
    // below.
    if (digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const int row = std::stoi(digits);
    if (row < 1 || row > kRankingRows) return std::nullopt;
    return std::make_pair(static_cast<int64_t>(kRankingFirstId + row), rankerLevel(row));
}

}  // namespace server
