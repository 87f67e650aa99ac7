// The guild raid of the sample player's guild, kept per server run: a running season from
// guildboss/Raid.sample.json (times from now), the boss on its floor, the members' records and battles,
// the guild rankings of this and the previous season, and the player's guardians of auth/Login.json with
// their two raid party flags; floors, constants and season rewards from model/tables/guildboss.json. A
// battle start is refused (403) without a ticket ("no_ticket"), outside the running season
// ("not_in_season") or while a battle runs ("battle_running"); the end takes the point off the boss and moves
// to the next floor at 0. The daily reward is refused once taken ("already_rewarded") or before any battle
// ("no_battle"), the season reward once taken ("already_rewarded"). A missing or malformed field is 400.
#include "GuildbossActions.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>

#include "GameServer.h"
#include "PartialJson.h"
#include "SharedJson.h"

namespace server {
namespace guildboss_actions {

using nlohmann::json;

// The number of places deploy passes on for either raid party.
constexpr int kRaidPartySize = 5;
// Stands in when the login's player record gives no id.
constexpr int kPlayerIdDefault = 1001;

// The whole state of one raid. loadRaid fills it once from the data files, and the handlers below
// then read and change it in place, so a change lasts until useSample loads the raid again.
// Battles, the boss and the player's record have to move together: battleEnd, for one, writes to
// all three.
struct RaidRun {
    std::mutex mutex;
    bool loaded = false;
    int guildId = 0;
    int playerId = kPlayerIdDefault;
    json guild;             // name, level, legion, emblem
    json season;            // "guildboss_season"
    json boss;              // "guildboss_main"
    json player;            // the member's record
    json prevPlayer;        // the previous season's
    json members;           // the other members' records
    // Filled by loadRaid and extended by battleEnd; a floor without battles need not have a key,
    // so read it through battleList.
    std::map<int, json> battles;  // floor -> entries
    // May have gaps and ends at the last floor of the table, so read it through maxHpOf.
    std::map<int, int64_t> floorHp;  // floor -> max_hp
    json constants;
    json seasonRewards;
    json dailyReward;
    json guilds, prevGuilds;
    int rank = 0, prevRank = 0, prevPercentRank = 0;
    // Sent as "is_rewarded" by page and refresh, and set back to false when the boss moves up a
    // floor.
    bool floorRewarded = false;
    // Set by the first battleEnd after a load, so that "event_quest_aval" is true in that one
    // reply.
    bool questRaised = false;
    std::map<std::string, json> guardians;  // owned, by type
    // The login whose guardians stand in `guardians` by their type and flags alone, until a request needs
    // their whole records; the raid party 1 of the sample to set on them.
    std::shared_ptr<const FileContent> partialLogin;
    json party1;
    std::string sample;                     // the named sample over the base one; empty for none
    std::string dataDir;
};

SharedJson readRaidDoc(const std::string& path) { return readObject(path); }

// Finds the last table row at or below the floor. With rows for floors 1, 5 and 10, floor 7 takes
// the row of 5 and floor 40 the row of 10, so the raid can go on above the table. A floor below
// the first row takes the first row, and an empty table gives 0.
int64_t maxHpOf(const RaidRun& s, int floor) {
    if (s.floorHp.empty()) return 0;
    // upper_bound gives the first row above the floor, so the row wanted is the one before it; the
    // check for begin keeps std::prev from stepping off the front.
    auto it = s.floorHp.upper_bound(floor);
    if (it == s.floorHp.begin()) return s.floorHp.begin()->second;
    return std::prev(it)->second;
}

json battleEntry(const RaidRun& s, int floor, int playerId, const std::string& name, int64_t damage, long long at) {
    return {{"guild_id", s.guildId}, {"floor", floor},   {"player_id", playerId},
            {"player_name", name},   {"damage", damage}, {"damage_change_at", at}};
}

// Looks through the player's own record and then the members, so both must be filled before it is
// called. An id that neither knows gives an empty name.
std::string memberName(const RaidRun& s, int playerId) {
    if (playerId == s.playerId) return s.player.value("name", "");
    for (const json& m : s.members)
        if (m.value("player_id", 0) == playerId) return m.value("name", "");
    return "";
}

// Fills the gaps of a guild's record with defaults. A guild on floor 3 without "max_hp" gets 20000
// * 3 = 60000, and with "cur_hp_percent" 50 its current HP is 30000. A "cur_hp" in the record goes
// before the percentage. Every row is marked as of the current season; rankingPagePrev changes
// that mark afterwards.
json rankRow(const json& g, int rank, int percent) {
    const int floor = g.value("floor", 1);
    const int64_t maxHp = g.value("max_hp", static_cast<int64_t>(20000) * floor);
    const int64_t curHp = g.contains("cur_hp") ? g.value("cur_hp", static_cast<int64_t>(0))
                                               : maxHp * g.value("cur_hp_percent", 100) / 100;
    return {{"rank", rank},         {"guild_name", g.value("guild_name", "")},   {"guild_level", g.value("guild_level", 1)},
            {"guild_legion", g.value("guild_legion", "Magi")},               {"guild_emblem", g.value("guild_emblem", 1)},
            {"floor", floor},       {"max_hp", maxHp},                          {"cur_hp", curHp},
            {"percent_rank", percent}, {"is_cur_season", true}};
}

// The base sample with the named sample's entries over it ("player" merged field by field).
std::optional<json> raidSample(const std::string& dataDir, const std::string& name) {
    const auto shared = readRaidDoc(dataDir + "/guildboss/Raid.sample.json");
    if (!shared) return std::nullopt;
    // A copy of its own, since the named sample is written over it below.
    std::optional<json> base = *shared;
    if (name.empty()) return base;
    // Also a copy, because the loop writes to the base document while it walks through the
    // sample's entries.
    const json samples = base->value("samples", json::object());
    // An unknown name gives no sample at all rather than the base one; useSample relies on this to
    // refuse the name.
    if (!samples.contains(name) || !samples[name].is_object()) return std::nullopt;
    for (const auto& [key, value] : samples[name].items()) {
        // A named sample can give {"player": {"ticket": 0}} and keep the base player's other
        // fields. Any other key replaces the base value whole, so a sample with its own "season"
        // must list all the offsets it needs.
        if (key == "player" && value.is_object())
            for (const auto& [k, v] : value.items()) (*base)["player"][k] = v;
        else
            (*base)[key] = value;
    }
    return base;
}

// The login's owned guardians with an ally, by type.
void readGuardians(RaidRun& s, const json& game) {
    // The map is keyed by type, so a later record of the same type replaces an earlier one.
    // Nothing is removed here: both callers clear the map first.
    for (const json& g : memberOr(memberOr(game, "guardian_data", emptyObject()), "guardian_list", emptyArray()))
        if (g.is_object() && g.value("is_has_ally", false)) s.guardians[g.value("guardian_type", "")] = g;
}

// The raid party 1 as the sample lists it, in place of the login's flags.
void setParty1(RaidRun& s) {
    // A missing or empty list leaves the login's flags as they are. Otherwise each guardian gets
    // true or false, so one that the login has in party 1 but the sample doesn't list drops out.
    // The flag of party 2 isn't touched.
    if (s.party1.is_array() && !s.party1.empty())
        for (auto& [type, g] : s.guardians)
            g["guildboss_party"] = std::find(s.party1.begin(), s.party1.end(), json(type)) != s.party1.end();
}

// The guardians' whole records, read from the login of the load when it gave their types alone.
void wholeGuardians(RaidRun& s) {
    // Null means that the records are whole already, either from the load or from an earlier call.
    if (!s.partialLogin) return;
    // Moving the pointer out leaves it null, so this runs once per load. A second run would read
    // the login's flags again and lose the deployments made since.
    const auto login = std::move(s.partialLogin);
    s.guardians.clear();
    readGuardians(s, memberOr(memberOr(login->json(), "login_data", emptyObject()), "game_data", emptyObject()));
    // The records just read carry the login's flags, so the sample's party has to be set again.
    setParty1(s);
}

// Builds the state from the login, the raid sample and the guildboss tables. Returns false when
// one of them can't be used, with loaded still false. It adds to the battles and floorHp maps
// without clearing them, so a reload must empty them first, as useSample does.
bool loadRaid(RaidRun& s, const std::string& dataDir) {
    // Makes a repeated call free and keeps the raid's progress; useSample resets the flag to get
    // past this line.
    if (s.loaded) return true;
    s.dataDir = dataDir;
    // Of the login, which grows with the account, the player, the welfare buffs and the guardians' types and
    // ally flags: their whole records are read when a request needs them.
    const auto loginFile = dataFiles().read(dataDir + "/auth/Login.json");
    const std::optional<json> part =
        loginFile ? readPartial(*loginFile,
                                {{"login_data", "game_data", "player"},
                                 {"login_data", "guild_welfare_list"},
                                 {"login_data", "game_data", "guardian_data", "guardian_list", kEach, "is_has_ally"},
                                 {"login_data", "game_data", "guardian_data", "guardian_list", kEach, "guardian_type"}})
                  : std::nullopt;
    // The partial read is preferred, then the whole document if that is an object; null fails the
    // load below.
    const json* login = part                                           ? &*part
                        : loginFile && loginFile->json().is_object() ? &loginFile->json()
                                                                       : nullptr;
    const auto sample = raidSample(dataDir, s.sample);
    const auto tables = readRaidDoc(dataDir + "/model/tables/guildboss.json");
    // Everything is checked before the first field of the raid is filled, so a failed load leaves
    // no half-built season or boss.
    if (!login || !sample || !tables || !tables->contains("guildboss_model_set")) return false;
    // One reading of the clock for all times below, so that the season, the boss and the battles
    // keep their distances from each other.
    const long long now = nowSeconds();
    const json& data = memberOr(*login, "login_data", emptyObject());
    const json& game = memberOr(data, "game_data", emptyObject());
    const json& player = memberOr(game, "player", emptyObject());
    s.playerId = player.value("id", kPlayerIdDefault);
    // The login's guild: the player's record, else the guild of its welfare buffs.
    s.guildId = player.value("guild_id", 0);
    // The check for 0 lets the first nonzero id win: buffs of the guilds 0, 7 and 9 give 7, and a
    // guild id in the player's record is left alone.
    for (const json& w : data.value("guild_welfare_list", json::array()))
        if (s.guildId == 0 && w.is_object()) s.guildId = w.value("guild_id", 0);
    s.guardians.clear();
    readGuardians(s, game);
    // Keeps the login for wholeGuardians when only parts of it were read; after a full read the
    // guardians are whole and nothing needs to be kept.
    s.partialLogin = part ? loginFile : nullptr;

    const json set = (*tables)["guildboss_model_set"];
    s.constants = set.value("guildboss_const_model", json::object());
    s.seasonRewards = set.value("guildboss_season_reward_model_list", json::array());
    for (const json& row : set.value("guildboss_floor_model_list", json::array()))
        if (row.is_object()) s.floorHp[row.value("floor", 0)] = row.value("max_hp", static_cast<int64_t>(0));

    const json& sm = *sample;
    s.guild = sm.value("guild", json::object());
    const json season = sm.value("season", json::object());
    const int seasonId = season.value("id", 1);
    // The sample gives offsets in seconds from now, negative for the past: a start_offset of
    // -86400 and a close_offset of 3600 make a season that began a day ago and closes in an hour.
    // A missing offset counts as 0, which is the moment of the load.
    s.season = {{"id", seasonId},
                {"start_at", now + season.value("start_offset", 0LL)},
                {"close_at", now + season.value("close_offset", 0LL)},
                {"end_at", now + season.value("end_offset", 0LL)},
                {"state_str", season.value("state_str", "running")}};
    const int floor = sm.value("floor", 1);
    const int64_t maxHp = maxHpOf(s, floor);
    // The sample gives the boss's HP as a percentage of the floor's maximum: 40 percent of 50000
    // is 20000, rounded down by the integer division. The floor counts as reached one day before
    // the load.
    s.boss = {{"guild_id", s.guildId},
              {"floor", floor},
              {"max_hp", maxHp},
              {"cur_hp", maxHp * sm.value("cur_hp_percent", 100) / 100},
              {"floor_change_at", now - 86400},
              {"battle_player", 0},
              {"battle_start_at", 0}};
    // Another member's battle started "ago" seconds before the server run.
    if (const json running = sm.value("running_battle", json::object()); running.is_object() && !running.empty()) {
        s.boss["battle_player"] = running.value("player_id", 0);
        // If "ago" is at least the battle_expire_sec constant, battleRunning treats this battle as
        // over from the start.
        s.boss["battle_start_at"] = now - running.value("ago", 0LL);
    }
    s.party1 = sm.value("party_1", json::array());
    // Needs the guardians read above. On partial records it adds the flag beside the type and the
    // ally flag.
    setParty1(s);
    const json own = sm.value("player", json::object());
    s.player = {{"season_id", seasonId},
                {"player_id", s.playerId},
                {"name", player.value("name", "")},
                {"ticket", own.value("ticket", 0)},
                {"total_damage", own.value("total_damage", 0LL)},
                {"daily_count", own.value("daily_count", 0)},
                {"is_daily_rewarded", false},
                {"count", own.value("count", 0)},
                {"is_rewarded", false},
                {"current_party", own.value("current_party", 1)}};
    const json prev = sm.value("prev_player", json::object());
    // Starts from the current record to take over the id and the name, then replaces what belongs
    // to the season.
    s.prevPlayer = s.player;
    s.prevPlayer["season_id"] = seasonId - 1;
    s.prevPlayer["count"] = prev.value("count", 0);
    s.prevPlayer["total_damage"] = prev.value("total_damage", 0LL);
    s.prevPlayer["is_rewarded"] = prev.value("is_rewarded", false);
    s.prevPlayer["ticket"] = 0;
    s.members = json::array();
    for (const json& m : sm.value("members", json::array())) {
        // Copying the player's record gives each member the same set of fields; the ones set below
        // are the member's own, while daily_count and current_party stay as the player's.
        json r = s.player;
        r["player_id"] = m.value("player_id", 0);
        r["name"] = m.value("name", "");
        r["total_damage"] = m.value("total_damage", 0LL);
        r["count"] = m.value("count", 0);
        r["ticket"] = 3;
        s.members.push_back(r);
    }
    const json battles = sm.value("battles", json::object());
    // The sample's keys are floors written as text, so "12" becomes floor 12. This step comes
    // after the player and the members are filled, because memberName looks the names up there.
    for (const auto& [key, list] : battles.items()) {
        const int f = std::atoi(key.c_str());
        json entries = json::array();
        for (const json& b : list) {
            const int id = b.value("player_id", 0);
            entries.push_back(battleEntry(s, f, id, memberName(s, id), b.value("damage", 0LL), now - b.value("ago", 0LL)));
        }
        s.battles[f] = entries;
    }
    s.dailyReward = sm.value("daily_reward", json::array());
    s.guilds = sm.value("guilds", json::array());
    s.prevGuilds = sm.value("prev_guilds", json::array());
    s.rank = sm.value("rank", 0);
    s.prevRank = sm.value("prev_rank", 0);
    s.prevPercentRank = sm.value("prev_percent_rank", 0);
    // Set last, once every part is in place.
    s.loaded = true;
    return true;
}

// Reads a whole number with an optional minus sign, or nothing for a field that is missing or has
// any other character: "-12" gives -12, while "+5", "1.5" and "7 " are refused. Ranges are left to
// the callers.
std::optional<long long> raidNumber(const Fields& fields, const std::string& name) {
    const auto v = field(fields, name);
    // At most 18 characters keep the value inside a long long, so std::stoll below can't throw for
    // overflow. The check for empty must come before the first character is read.
    if (!v || v->empty() || v->size() > 18) return std::nullopt;
    size_t start = (*v)[0] == '-' ? 1 : 0;
    // A minus sign with no digits after it is refused here.
    if (start == v->size() || v->find_first_not_of("0123456789", start) != std::string::npos) return std::nullopt;
    return std::stoll(*v);
}

// Accepts what strtod reads, so "1.5e3" is 1500, but the number must fill the whole field: "12abc"
// is refused.
std::optional<double> raidDecimal(const Fields& fields, const std::string& name) {
    const auto v = field(fields, name);
    if (!v || v->empty()) return std::nullopt;
    char* end = nullptr;
    const double d = std::strtod(v->c_str(), &end);
    // The check for finite values turns away "inf", "nan" and numbers too large for a double, such
    // as "1e999".
    if (end != v->c_str() + v->size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

// Lays the boss's present floor and HP over the guild's record, so the row follows each battle.
// The rank itself stays as the sample gave it.
json ownRankRow(const RaidRun& s) {
    json row = s.guild;
    row["floor"] = s.boss["floor"];
    row["max_hp"] = s.boss["max_hp"];
    row["cur_hp"] = s.boss["cur_hp"];
    return rankRow(row, s.rank, 0);
}

// Returns a copy, and an empty list for a floor without battles.
json battleList(const RaidRun& s, int floor) {
    const auto it = s.battles.find(floor);
    return it == s.battles.end() ? json::array() : it->second;
}

// A battle blocks the boss until battle_expire_sec seconds after its start, so one that is never
// ended frees it by itself. Started at 1000 with a limit of 300, it runs at 1299 and is over at
// 1300. battle_player keeps its value after that, so it can't be read alone.
bool battleRunning(const RaidRun& s) {
    return s.boss.value("battle_player", 0) >= 1 &&
           nowSeconds() < s.boss.value("battle_start_at", 0LL) + s.constants.value("battle_expire_sec", 0);
}

// Local server only: the raid starts again from the named sample of guildboss/Raid.sample.json ("samples"),
// or from the base one for an empty name.
Reply useSample(RaidRun& s, const Fields& fields) {
    const auto name = field(fields, "name");
    // The name is checked before anything is reset, so a wrong one leaves the running raid as it
    // is.
    if (!name || !raidSample(s.dataDir, *name)) return invalid();
    // Must be set before the load, which picks the sample by this name.
    s.sample = *name;
    s.loaded = false;
    s.battles.clear();
    s.floorHp.clear();
    s.guardians.clear();
    s.floorRewarded = false;
    s.questRaised = false;
    if (!loadRaid(s, s.dataDir)) return badData();
    return Reply::json({{"guildboss_use_sample_response", {{"name", s.sample}}}});
}

// Sends the raid as it stands without changing it; the battles are those of the boss's current
// floor.
Reply page(RaidRun& s, const Fields&) {
    const int floor = s.boss.value("floor", 1);
    return Reply::json({{"guildboss_page_response",
                         {{"guildboss_season", s.season},
                          {"guildboss_main", s.boss},
                          {"player_guildboss", s.player},
                          {"prev_player_guildboss", s.prevPlayer},
                          {"guildboss_battle_list", battleList(s, floor)},
                          {"is_rewarded", s.floorRewarded},
                          {"daily_reward", s.dailyReward}}}});
}

Reply deploy(RaidRun& s, const Fields& fields) {
    const auto party = raidNumber(fields, "target_party");
    const auto join = field(fields, "join_guardian_type");
    const auto exit = field(fields, "exit_guardian_type");
    // Both guardian fields must be sent, but one of them may be empty: a join alone, an exit alone
    // or the two together. Two empty ones would ask for nothing and are refused.
    if (!party || *party < 1 || *party > 2 || !join || !exit || (join->empty() && exit->empty())) return invalid();
    // Has to come before the party is changed, as it rebuilds the map from the login and would
    // undo the change.
    wholeGuardians(s);
    return deployInParty(s.guardians, *party == 1 ? "guildboss_party" : "guildboss_party_2", kRaidPartySize, *join,
                         *exit, true);
}

// Changes which party is the current one; the guardians' party flags stay as they are.
Reply changeParty(RaidRun& s, const Fields& fields) {
    const auto party = raidNumber(fields, "party");
    if (!party || *party < 1 || *party > 2) return invalid();
    s.player["current_party"] = *party;
    return Reply::json({{"guildboss_change_party_response", {{"player_guildboss", s.player}}}});
}

// Ranks follow the order of the sample's guilds, from 1; nothing is sorted here.
Reply rankingPage(RaidRun& s, const Fields&) {
    json list = json::array();
    int rank = 0;
    for (const json& g : s.guilds) list.push_back(rankRow(g, ++rank, 0));
    const json own = ownRankRow(s);
    // With 10 guilds listed and the own guild at rank 37, its row is added at the end. At rank 4
    // the list is sent as the sample gives it, and the own row goes in "guildboss_rank" alone.
    if (s.rank > rank) list.push_back(own);
    return Reply::json({{"guildboss_ranking_page_response", {{"guildboss_rank_list", list}, {"guildboss_rank", own}}}});
}

Reply rankingPagePrev(RaidRun& s, const Fields&) {
    json list = json::array();
    int rank = 0;
    for (const json& g : s.prevGuilds) {
        json row = rankRow(g, ++rank, 0);
        row["is_cur_season"] = false;
        list.push_back(row);
    }
    // Built from the guild's record and not from ownRankRow, since the boss's present floor and HP
    // belong to the running season.
    json own = rankRow(s.guild, s.prevRank, s.prevPercentRank);
    own["is_cur_season"] = false;
    return Reply::json({{"guildboss_ranking_page_response", {{"guildboss_rank_list", list}, {"guildboss_rank", own}}}});
}

// The player's record goes last in a copy of the list; the order isn't by damage.
Reply memberRanking(RaidRun& s, const Fields&) {
    json list = s.members;
    list.push_back(s.player);
    return Reply::json({{"guildboss_member_ranking_response", {{"player_guildboss_list", list}}}});
}

// The part of the page that battles on the boss can change, without the player's records.
Reply refresh(RaidRun& s, const Fields&) {
    return Reply::json({{"guildboss_refresh_response",
                         {{"guildboss_season", s.season},
                          {"guildboss_main", s.boss},
                          {"guildboss_battle_list", battleList(s, s.boss.value("floor", 1))},
                          {"is_rewarded", s.floorRewarded}}}});
}

// All refusals come before the first change, so a refused start costs no ticket. The order of the
// checks decides which reason is sent when several apply.
Reply battleStart(RaidRun& s, const Fields&) {
    if (s.player.value("ticket", 0) < 1) return refused("no_ticket");
    const long long now = nowSeconds();
    // The season takes battles from start_at on and up to, but not including, close_at.
    if (s.season.value("state_str", "") != "running" || now < s.season.value("start_at", 0LL) ||
        now >= s.season.value("close_at", 0LL))
        return refused("not_in_season");
    if (battleRunning(s)) return refused("battle_running");
    // The ticket and the counts move at the start and not at the end, so a battle that is never
    // ended still uses its ticket and still counts for the daily reward. With 3 tickets and 0
    // battles today, the record then shows 2 and 1.
    s.player["ticket"] = s.player.value("ticket", 0) - 1;
    s.player["daily_count"] = s.player.value("daily_count", 0) + 1;
    s.player["count"] = s.player.value("count", 0) + 1;
    // Marks the boss as taken; battleRunning asks for 1 or more here.
    s.boss["battle_player"] = 1;
    s.boss["battle_start_at"] = now;
    return Reply::json(
        {{"guildboss_battle_start_response", {{"guildboss_main", s.boss}, {"player_guildboss", s.player}}}});
}

// Takes the point off the boss and books it for the player. The fields dmg and time must be finite
// numbers but have no effect on the result.
Reply battleEnd(RaidRun& s, const Fields& fields) {
    const auto dmg = raidDecimal(fields, "dmg");
    const auto time = raidDecimal(fields, "time");
    const auto point = raidNumber(fields, "point");
    // A negative point would give HP back to the boss.
    if (!dmg || !time || !point || *point < 0) return invalid();
    // Kept from before the boss moves up, so that the battle is booked on the floor where it was
    // fought.
    const int floor = s.boss.value("floor", 1);
    const int64_t left = s.boss.value("cur_hp", static_cast<int64_t>(0));
    // Limited to the HP left: a point of 800 against 500 HP counts as 500. The other 300 are
    // neither booked for the player nor carried over to the next floor.
    const int64_t taken = std::min<int64_t>(*point, left);
    const long long now = nowSeconds();
    s.boss["battle_player"] = 0;
    s.boss["cur_hp"] = left - taken;
    // The next floor starts with full HP. Above the table's last floor, maxHpOf keeps giving the
    // last row's HP.
    if (left - taken <= 0) {
        const int64_t maxHp = maxHpOf(s, floor + 1);
        s.boss["floor"] = floor + 1;
        s.boss["max_hp"] = maxHp;
        s.boss["cur_hp"] = maxHp;
        s.boss["floor_change_at"] = now;
        s.floorRewarded = false;
    }
    s.player["total_damage"] = s.player.value("total_damage", static_cast<int64_t>(0)) + taken;
    // The index creates a null entry for a floor without battles, which the next line turns into
    // an array.
    json& list = s.battles[floor];
    if (!list.is_array()) list = json::array();
    json* mine = nullptr;
    // A player has one entry per floor, and later battles add to it: 300 from before and 500 now
    // make 800.
    for (json& b : list)
        if (b.value("player_id", 0) == s.playerId) mine = &b;
    if (!mine) {
        list.push_back(battleEntry(s, floor, s.playerId, s.player.value("name", ""), 0, now));
        // Taken after the push, because growing the array can move its elements.
        mine = &list.back();
    }
    (*mine)["damage"] = mine->value("damage", static_cast<int64_t>(0)) + taken;
    (*mine)["damage_change_at"] = now;
    const bool quest = !s.questRaised;
    s.questRaised = true;
    return Reply::json({{"guildboss_battle_end_response",
                         {{"guildboss_main", s.boss},
                          {"player_guildboss", s.player},
                          {"guildboss_battle", *mine},
                          {"damage", taken},
                          {"event_quest_aval", quest}}}});
}

// For a floor already passed the HP comes from the table, with 0 left; for any other floor it is
// the boss's own. With the boss on floor 7, asking for 5 gives "is_rewarded" true and asking for 7
// gives false.
Reply floorInfo(RaidRun& s, const Fields& fields) {
    const auto floor = raidNumber(fields, "floor");
    // The upper bound also makes the cast to int below fit.
    if (!floor || *floor < 1 || *floor > 100000) return invalid();
    const int current = s.boss.value("floor", 1);
    const int f = static_cast<int>(*floor);
    const bool passed = f < current;
    return Reply::json({{"guildboss_floor_info_response",
                         {{"max_hp", passed ? maxHpOf(s, f) : s.boss.value("max_hp", static_cast<int64_t>(0))},
                          {"cur_hp", passed ? 0 : s.boss.value("cur_hp", static_cast<int64_t>(0))},
                          {"is_rewarded", passed},
                          {"guildboss_battle_list", battleList(s, f)}}}});
}

// The season reward group of a final rank (or a top percentage when the rank is -1).
int rewardGroup(const RaidRun& s, int rank, int percent) {
    const bool byPercent = rank == -1;
    const int place = byPercent ? percent : rank;
    for (const json& row : s.seasonRewards) {
        // Rows of type 1 hold ranks and the others percentages; this skips the kind that wasn't
        // asked for.
        if ((row.value("type", 0) == 1) == byPercent) continue;
        // Both ends of a range count and the first matching row wins. For a rank of -1 and 8
        // percent, a percentage row from 6 to 10 gives its group; with no matching row the group
        // is 0.
        if (place >= row.value("rank_start", 0) && place <= row.value("rank_end", 0)) return row.value("group", 0);
    }
    return 0;
}

// Works on the previous season's record and rank, so battles of the running season don't change
// it. The flag is set on that record, and a second request is refused until the raid is loaded
// again.
Reply seasonReward(RaidRun& s, const Fields&) {
    if (s.prevPlayer.value("is_rewarded", false)) return refused("already_rewarded");
    s.prevPlayer["is_rewarded"] = true;
    const json result = {{"season_id", s.prevPlayer.value("season_id", 0)},
                         {"guild_id", s.guildId},
                         {"rank", s.prevRank},
                         {"group", rewardGroup(s, s.prevRank, s.prevPercentRank)}};
    return Reply::json({{"guildboss_receive_season_reward_response",
                         {{"prev_player_guildboss", s.prevPlayer}, {"guildboss_season_reward", result}}}});
}

Reply dailyReward(RaidRun& s, const Fields&) {
    if (s.player.value("is_daily_rewarded", false)) return refused("already_rewarded");
    // daily_count starts with the sample's value and goes up in battleStart.
    if (s.player.value("daily_count", 0) < 1) return refused("no_battle");
    s.player["is_daily_rewarded"] = true;
    return Reply::json({{"guildboss_receive_daily_reward_response", {{"player_guildboss", s.player}}}});
}

}  // namespace guildboss_actions

void registerGuildbossActions(GameServer& server) {
    using namespace guildboss_actions;
    // The path of each action and its handler. Apart from useSample, the handlers don't call
    // loadRaid and expect the state to be loaded, which is why it is passed along with the table.
    static const std::pair<const char*, Reply (*)(RaidRun&, const Fields&)> kActions[] = {
        {"guildboss/GuildbossPage", page},
        {"guildboss/GuildbossDeploy", deploy},
        {"guildboss/GuildbossChangeParty", changeParty},
        {"guildboss/GuildbossRankingPage", rankingPage},
        {"guildboss/GuildbossRankingPagePrev", rankingPagePrev},
        {"guildboss/GuildbossMemberRanking", memberRanking},
        {"guildboss/GuildbossRefresh", refresh},
        {"guildboss/GuildbossBattleStart", battleStart},
        {"guildboss/GuildbossBattleEnd", battleEnd},
        {"guildboss/GuildbossFloorInfo", floorInfo},
        {"guildboss/GuildbossReceiveSeasonReward", seasonReward},
        {"guildboss/GuildbossReceiveDailyReward", dailyReward},
        {"guildboss/UseSample", useSample},
    };
    registerRunActions<RaidRun>(server, kActions, loadRaid);
}

}  // namespace server
