// The arena's tables and the player's arena state of the process.
#include "arena/ArenaDataSet.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "arena/SeasonRecords.h"
#include "core/foundation/Log.h"
#include "core/foundation/TableSet.h"
#include "core/login/GameLogin.h"
#include "core/time/TimeControl.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/PartyListScope.h"
#include "guardians/ui/GuardianPartyLists.h"
#include "platform/Reset.h"
#include "player/RewardResult.h"
#include "shell/data/ModelControl.h"

namespace game {
namespace {

namespace json = platform::json;
// Holds the arena's state for the whole process in static members, filled from JSON and read by
// the battle set-up and the party lists. initModel brings the tables; setPlayerArena replaces the
// player's record and splits the parties again; setArenaStart and setEndArenaReward bracket a
// battle through battle_id. The record types register their plain keys in their constructors, and
// a setdata override handles the values that need more than a copy. Records and lists are built
// apart before they replace the stored ones, and several setters keep the old value when the input
// is unusable.
constexpr const char* kArenaDataSetTag = "[ArenaDataSet]";

// The static members outlive any single session, so the reset is hooked in during static
// initialization and needs no call from elsewhere.
const bool kArenaDataSetReset = platform::onReset([] { ArenaDataSet::reset(); });

// Indexed by the value of PlayerArena::Country and also used as the keys inside "arena_slot". The
// order must follow the enum: Korea is 5 in both, and a swap here would credit a cleared slot to
// another country.
constexpr const char* kArenaCountryNames[] = {"US", "UK", "Spain", "Russia", "China", "Korea", "Japan", "Mexico"};

std::optional<Reward> arenaRewardOf(const json::Value& v) { return rewardOfObject(v); }

// Returns null for a value that gives no record; each setter decides whether null keeps or clears
// what it had.
template <class T>
std::shared_ptr<T> arenaRecordOf(const json::Value& v, const char* what) {
    return recordOfObject<T>(v, kArenaDataSetTag, what);
}

bool arenaPartyFlag(const Guardian& g) { return g.arena_party; }

}  // namespace

// ---- records

ArenaConstModel::ArenaConstModel() {
    // A function-local static runs its initializer once, at the first construction, so later
    // records of this type reuse the registered keys. The record types below follow the same
    // pattern.
    static const bool kInit = Bean::initBean<ArenaConstModel>({
        {"credit_tick", &ArenaConstModel::credit_tick},
        {"credit_use", &ArenaConstModel::credit_use},
        {"max_credit_count", &ArenaConstModel::max_credit_count},
    });
    (void)kInit;
}

ArenaLeagueModel::ArenaLeagueModel() {
    static const bool kInit = Bean::initBean<ArenaLeagueModel>({
        {"id", &ArenaLeagueModel::id, Bean::required},
        {"season_reward_b_count", &ArenaLeagueModel::season_reward_b_count},
        {"season_reward_a_count", &ArenaLeagueModel::season_reward_a_count},
        {"season_reward_b_type", &ArenaLeagueModel::season_reward_b_type},
        {"season_reward_a_type", &ArenaLeagueModel::season_reward_a_type},
        {"world_reward_count", &ArenaLeagueModel::world_reward_count},
        {"league_name", &ArenaLeagueModel::league_name},
        {"max_rank", &ArenaLeagueModel::max_rank},
        {"min_rank", &ArenaLeagueModel::min_rank},
        {"league_point", &ArenaLeagueModel::league_point},
        {"world_reward_type", &ArenaLeagueModel::world_reward_type},
    });
    (void)kInit;
}

ArenaBattleCountRewardModel::ArenaBattleCountRewardModel() {
    static const bool kInit = Bean::initBean<ArenaBattleCountRewardModel>({
        {"id", &ArenaBattleCountRewardModel::id, Bean::required},
        {"battle_count", &ArenaBattleCountRewardModel::battle_count},
    });
    (void)kInit;
}

void ArenaBattleCountRewardModel::setdata(const json::Value& j) {
    fillPlain(j);
    const json::Value code = j.find("reward");
    const auto text = code.isString() ? code.toText() : std::nullopt;
    // A missing key, a value that is not a string and a code that RewardOf cannot read all end as
    // no reward. The row itself stays with its id and battle_count, so readers must check reward
    // before using it.
    reward = text ? Reward::RewardOf(*text) : std::nullopt;
    if (!reward) Log::w(kArenaDataSetTag, "battle-count reward row without a readable reward", id);
}

const char* PlayerArena::countryName(Country country) {
    // The cast turns a negative value into a very large one, so the single comparison covers both
    // ends: -1 and 8 both give "".
    const auto i = static_cast<size_t>(country);
    return i < std::size(kArenaCountryNames) ? kArenaCountryNames[i] : "";
}

PlayerArena::PlayerArena() {
    static const bool kInit = Bean::initBean<PlayerArena>({
        {"season_id", &PlayerArena::season_id},
        {"score", &PlayerArena::score},
        {"credit_count", &PlayerArena::credit_count},
        {"cash_start_count", &PlayerArena::cash_start_count},
        {"credit_update_at", &PlayerArena::credit_update_at},
        {"league_id", &PlayerArena::league_id},
        {"season_battle_count", &PlayerArena::season_battle_count},
    });
    (void)kInit;
}

void PlayerArena::setdata(const json::Value& j) {
    fillPlain(j);
    if (const json::Value slots = j.find("arena_slot"); slots.isObject()) {
        // All eight flags are read before the first is stored, so a read that throws would leave
        // arena_slot_dict as it was. A missing or null key counts as not cleared.
        bool cleared[kCountryCount] = {};
        for (int i = 0; i < kCountryCount; ++i) {
            const json::Value v = slots.find(kArenaCountryNames[i]);
            cleared[i] = v.present() && !v.isNull() && v.toBool(kArenaCountryNames[i]);
        }
        for (int i = 0; i < kCountryCount; ++i) {
            const auto country = static_cast<Country>(i);
            // Updates the entry if the country is there and appends it otherwise, so a second
            // setdata on the same record adds no duplicates. The first fill appends in enum order,
            // which gives the country order.
            const auto it = std::find_if(arena_slot_dict.begin(), arena_slot_dict.end(),
                                         [country](const auto& e) { return e.first == country; });
            if (it != arena_slot_dict.end()) it->second = cleared[i];
            else arena_slot_dict.emplace_back(country, cleared[i]);
        }
    }
    const json::Value received = j.find("recved_season_battle_count_reward");
    const auto text = received.present() && !received.isNull() ? received.toText() : std::nullopt;
    // Missing, null or empty text leaves get_reward_arr alone; on a fresh record that is none,
    // meaning nothing received.
    if (!text || text->empty()) return;
    std::vector<int32_t> ids;
    std::string_view rest = *text;
    // Takes one piece per round up to the next comma, and the last piece ends the loop: "3,x,7"
    // gives 3, a warning for "x", then 7. A trailing comma leaves an empty last piece, which is
    // also skipped with a warning.
    while (true) {
        const size_t comma = rest.find(',');
        const std::string_view piece = rest.substr(0, comma);
        int32_t id = 0;
        const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        // from_chars stops quietly at the first character that is no digit, so "12a" would read as
        // 12; comparing end with the end of the piece rejects it. Numbers too large for 32 bits
        // fail through ec.
        if (ec == std::errc() && end == piece.data() + piece.size() && !piece.empty()) ids.push_back(id);
        else Log::w(kArenaDataSetTag, "received reward id is no whole number, skipped", std::string(piece));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    // Assigned even when no piece was readable: "x" gives an empty list, which differs from none.
    get_reward_arr = std::move(ids);
}

bool PlayerArena::isCountryCleared(Country country) const {
    for (const auto& [c, cleared] : arena_slot_dict)
        if (c == country) return cleared;
    // A country without an entry counts as not cleared, which covers a record that came without
    // "arena_slot".
    return false;
}

ArenaSeason::ArenaSeason() {
    static const bool kInit = Bean::initBean<ArenaSeason>({
        {"id", &ArenaSeason::id},
        {"start_at", &ArenaSeason::start_at},
        {"end_at", &ArenaSeason::end_at},
        {"finish_at", &ArenaSeason::finish_at},
    });
    (void)kInit;
}

void ArenaSeason::setdata(const json::Value& j) {
    fillPlain(j);
    state = seasonStateOf(j);
}

PreSeasonResultView::PreSeasonResultView() {
    // No plain keys are registered, so setdata reads each value itself and does not call
    // fillPlain.
    static const bool kInit = Bean::initBean<PreSeasonResultView>(std::nullopt);
    (void)kInit;
}

void PreSeasonResultView::setdata(const json::Value& j) {
    pre_season_league_id = json::getInt(j, "pre_season_league_id", 0);
    season_diamon_reward = arenaRewardOf(j.find("season_diamond_reward"));
    season_honor_coin_reward = arenaRewardOf(j.find("season_honor_coin_reward"));
}

ArenaBattleHistory::ArenaBattleHistory() {
    static const bool kInit = Bean::initBean<ArenaBattleHistory>({
        {"opponent_position", &ArenaBattleHistory::opponent_position},
        {"opponent_name", &ArenaBattleHistory::opponent_name},
        {"result", &ArenaBattleHistory::result},
        {"score_change", &ArenaBattleHistory::score_change},
        {"score", &ArenaBattleHistory::score},
        {"battle_tick", &ArenaBattleHistory::battle_tick},
    });
    (void)kInit;
}

ArenaSeasonHistory::ArenaSeasonHistory() {
    static const bool kInit = Bean::initBean<ArenaSeasonHistory>({
        {"season_id", &ArenaSeasonHistory::season_id},
        {"winner_name", &ArenaSeasonHistory::winner_name},
        {"score", &ArenaSeasonHistory::score},
        {"league_id", &ArenaSeasonHistory::league_id},
    });
    (void)kInit;
}

ArenaRankView::ArenaRankView() {
    static const bool kInit = Bean::initBean<ArenaRankView>({
        {"rank", &ArenaRankView::rank},
        {"percent_rank", &ArenaRankView::percent_rank},
        {"player_name", &ArenaRankView::player_name},
        {"guild_name", &ArenaRankView::guild_name},
        {"league_id", &ArenaRankView::league_id},
        {"score", &ArenaRankView::score},
    });
    (void)kInit;
}

// ---- tables

bool ArenaDataSet::initModel(const json::Value& j) {
    const json::Value set = tableSet(j, "arena_model_set");
    if (!set.present()) return false;
    // Everything is parsed into locals first. If the last list throws, the constants and leagues
    // already read are dropped with it, and the stored tables stay a matching set.
    std::shared_ptr<ArenaConstModel> constants;
    std::vector<std::shared_ptr<ArenaLeagueModel>> leagues;
    std::vector<std::shared_ptr<ArenaBattleCountRewardModel>> rewards;
    try {
        if (const json::Value c = set.find("arena_const_model"); c.isObject())
            constants = Bean::makeBean<ArenaConstModel>(c);
        leagues = tableList<ArenaLeagueModel>(set, "arena_league_model_list");
        rewards = tableList<ArenaBattleCountRewardModel>(set, "arena_season_battle_count_reward_list");
    } catch (const std::runtime_error& e) {
        Log::e(kArenaDataSetTag, "arena tables not read, kept", e.what());
        return false;
    }
    // Missing constants do not fail the load: the earlier ones stay, the two lists are still
    // replaced and the result is true.
    if (constants) arena_const_model = constants;
    else Log::e(kArenaDataSetTag, "the set has no arena_const_model");
    // Copies by iterators because the stored list holds pointers to const rows, a different vector
    // type that cannot be moved into directly.
    arena_league_model_list.assign(leagues.begin(), leagues.end());
    battleCountRewardModelDic =
        firstOfEachId(rewards, kArenaDataSetTag, "repeated battle-count reward id, first kept");
    return true;
}

// ---- the player's record

void ArenaDataSet::setPlayerArena(const json::Value& j) {
    if (!j.isObject()) {
        // A reply without player_arena, or with null, is ordinary and passes silently; only a
        // value of another type is worth a warning.
        if (j.present() && !j.isNull()) Log::w(kArenaDataSetTag, "player_arena is not an object, kept");
        return;
    }
    auto record = arenaRecordOf<PlayerArena>(j, "player_arena");
    if (!record) return;
    // The pointer is replaced and the old record is not edited, so a caller still holding the
    // result of getPlayerArena keeps the earlier state and must ask again for the new one.
    player_arena = std::move(record);
    setPartyList();
}

void ArenaDataSet::setPartyList() {
    splitOwnedTypes(&Guardian::arena_party, partyGuardianTypeList, standbyGuardianTypeList);
}

void ArenaDataSet::setArenaSeason(const json::Value& j) {
    // An unreadable season keeps the stored one, unlike the pre-season result below, whose
    // assignment is unconditional so that a null record clears it.
    if (auto season = arenaRecordOf<ArenaSeason>(j, "arena_season")) arena_season = std::move(season);
}

void ArenaDataSet::setPreseasonResult(const json::Value& j) {
    preseason_result = arenaRecordOf<PreSeasonResultView>(j, "pre_season_result_view");
}

std::shared_ptr<const ArenaLeagueModel> ArenaDataSet::getArenaLeagueModel(int leagueID) {
    for (const auto& row : arena_league_model_list)
        if (row->id == leagueID) return row;
    return nullptr;
}

bool ArenaDataSet::isSeasonClosed() {
    if (!arena_season) return true;
    // The state is tested before the clock, so a season that is not running is closed whatever its
    // end_at. The end itself is exclusive: with end_at 1000, the season is open at 999 and closed
    // at 1000.
    if (arena_season->state != ArenaSeason::SeasonState::running) return true;
    return TimeControl::getServerConvertedTime2() >= arena_season->end_at;
}

ArenaDataSet::GuardianList ArenaDataSet::partyList() {
    // The stored list holds only types; the guardians are looked up at each call, so the result
    // follows the current collection.
    return GuardianDataSet::getOwnedGuardianList(partyGuardianTypeList);
}

ArenaDataSet::GuardianList ArenaDataSet::standbyList() {
    return GuardianDataSet::getOwnedGuardianList(standbyGuardianTypeList);
}

void ArenaDataSet::setAfterDeployParty(const json::Value& guardians) {
    // arenaPartyFlag tells the shared helper which party flag decides the list, as the arena's
    // party is kept by its own flag.
    moveDeployedGuardians(guardians, kArenaDataSetTag, arenaPartyFlag, partyGuardianTypeList,
                          standbyGuardianTypeList);
}

std::shared_ptr<const ArenaBattleCountRewardModel> ArenaDataSet::getBattleCountRewardModel(int id) {
    for (const auto& row : battleCountRewardModelDic)
        if (row->id == id) return row;
    return nullptr;
}

void ArenaDataSet::setArenaStart(int battleID, const json::Value& target) {
    // The id is stored even if the opponent is unreadable. target_data_view is overwritten either
    // way, so the opponent of an earlier battle cannot carry over into this one.
    battle_id = battleID;
    target_data_view = arenaRecordOf<TargetDataView>(target, "target_data_view");
    if (!target_data_view) Log::w(kArenaDataSetTag, "arena start without an opponent");
}

void ArenaDataSet::setEndArenaReward(int reward, const json::Value& rewardJson, const json::Value& rewardResult) {
    // Zero marks that no battle is under way. target_data_view is left in place and stays readable
    // after the end.
    battle_id = 0;
    event_extra_world_reward = reward;
    // Assigned without a check, so an unreadable reward becomes none and the last battle's reward
    // is not shown again.
    world_reward = arenaRewardOf(rewardJson);
    if (rewardResult.isObject()) RewardResult::setdata(rewardResult);
}

void ArenaDataSet::setBattleHistory(const json::Value& list) {
    // Only a non-array keeps the old list; an empty array is a valid answer and empties it.
    if (!list.isArray()) {
        Log::w(kArenaDataSetTag, "arena_battle_history_list is not an array, kept");
        return;
    }
    battle_history_list = Bean::makeBeanList<ArenaBattleHistory>(list);
}

void ArenaDataSet::setSeasonHistory(const json::Value& list) {
    if (!list.isArray()) {
        Log::w(kArenaDataSetTag, "arena_season_history_list is not an array, kept");
        return;
    }
    season_history_list = Bean::makeBeanList<ArenaSeasonHistory>(list);
}

void ArenaDataSet::afterGetBattleCountReward(const json::Value& playerArena, const json::Value& reward,
                                             const json::Value& rewardResult) {
    // setPlayerArena ignores anything but an object, so a reply without the record still delivers
    // its reward below.
    setPlayerArena(playerArena);
    if (rewardResult.isObject()) RewardResult::setdata(rewardResult);
    battleCountReward = arenaRewardOf(reward);
}

// Returns each static member of the class to its initial value, tables included, so the tables
// must be loaded again afterwards. A member added to the class needs its line here, or its value
// survives the reset.
void ArenaDataSet::reset() {
    battleCountRewardModelDic.clear();
    arena_const_model.reset();
    arena_league_model_list.clear();
    target_data_view.reset();
    player_arena.reset();
    arena_season.reset();
    preseason_result.reset();
    world_reward.reset();
    battle_history_list.clear();
    season_history_list.clear();
    partyGuardianTypeList.clear();
    standbyGuardianTypeList.clear();
    battle_id = 0;
    event_extra_world_reward = 0;
    battleCountReward.reset();
    is_win = false;
}

namespace {

// Registers initModel under the name "arena" during static initialization; its false result
// reports that the tables were kept.
const bool kArenaDataSetLoader = ModelControl::addLoader("arena", ArenaDataSet::initModel);
// The step ignores the login JSON because the split works from the owned guardians' flags, so
// those guardians must be stored before it runs.
const bool kArenaDataSetLoginSteps = GameLogin::addSteps({
    {"ArenaDataSet.setPartyList", [](const json::Value&) { ArenaDataSet::setPartyList(); }},
});

}  // namespace

namespace {
// The list takes no account of the int it is passed: the arena has a single party.
const bool kArenaDataSetPartyList = GuardianPartyLists::add("pvp_party", [](int) { return ArenaDataSet::partyList(); });
}  // namespace

}  // namespace game
