// The tower's tables and the player's tower state of the process.
#include "arena/TowerDataSet.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "arena/SeasonRecords.h"
#include "battle/BattlePartyManager.h"
#include "core/foundation/Log.h"
#include "core/foundation/TableSet.h"
#include "core/login/GameLogin.h"
#include "core/platform/NotiControl.h"
#include "core/time/TimeControl.h"
#include "core/util/ZUtil.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/PartyListScope.h"
#include "guardians/ui/GuardianPartyLists.h"
#include "platform/Reset.h"
#include "player/QuestMarks.h"
#include "player/RewardResult.h"
#include "shell/data/ModelControl.h"

namespace game {
namespace {

namespace json = platform::json;
constexpr const char* kTowerDataSetTag = "[TowerDataSet]";

// The constant exists for its initializer, which registers reset when the program's static objects
// are set up.
const bool kTowerDataSetReset = platform::onReset([] { TowerDataSet::reset(); });

// A big-number wire object; 1 (logged) when absent.
BigDouble towerBigOf(const json::Value& j, const char* key, const char* row) {
    const json::Value v = j.find(key);
    // An absent key and a JSON null are treated alike. A value that is present but malformed is
    // not replaced by 1: it throws below.
    if (!v.present() || v.isNull()) {
        Log::w(kTowerDataSetTag, row, "without", key, "read as 1");
        return BigDouble::One;
    }
    try {
        return BigDouble(v);
    } catch (const BigDoubleError& e) {
        // Turns the number's own error into the JsonError of the other readings and puts the key
        // in front, so the log tells which field failed.
        throw platform::JsonError(std::string(key) + ": " + e.what());
    }
}

std::optional<Reward> towerRewardOf(const json::Value& v) { return rewardOfObject(v); }

template <class T>
std::shared_ptr<T> towerRecordOf(const json::Value& v, const char* what) {
    return recordOfObject<T>(v, kTowerDataSetTag, what);
}

// Any party but 1 reads the second flag, so the caller must have checked the number first, as
// setAfterDeployParty does.
bool towerPartyFlag(const Guardian& g, int party) { return party == 1 ? g.tower_one : g.tower_two; }

}  // namespace

// ---- records

TowerConstModel::TowerConstModel() {
    static const bool kInit = Bean::initBean<TowerConstModel>({
        {"max_ticket", &TowerConstModel::max_ticket},
        {"ticket_tick", &TowerConstModel::ticket_tick},
        {"ticket_use", &TowerConstModel::ticket_use},
        {"cash_start_count", &TowerConstModel::cash_start_count},
        {"daily_adv_count", &TowerConstModel::daily_adv_count},
    });
    (void)kInit;
}

TowerModel::TowerModel() {
    // stage is marked required because initModel uses it as the key of the floor dict. The reward
    // and the two big numbers are missing from this table and are read in setdata.
    static const bool kInit = Bean::initBean<TowerModel>({
        {"stage", &TowerModel::stage, Bean::required},
        {"disabled_group", &TowerModel::disabled_group},
        {"monster_pool_id", &TowerModel::monster_pool_id},
        {"init_monster_appear_count", &TowerModel::init_monster_appear_count},
        {"normal_immune_type", &TowerModel::normal_immune_type},
        {"normal_immune_value", &TowerModel::normal_immune_value},
        {"normal_status_effect_type", &TowerModel::normal_status_effect_type},
        {"normal_status_effect_chance", &TowerModel::normal_status_effect_chance},
        {"normal_status_effect_value", &TowerModel::normal_status_effect_value},
        {"normal_status_effect_duration", &TowerModel::normal_status_effect_duration},
        {"boss_immune_type", &TowerModel::boss_immune_type},
        {"boss_immune_value", &TowerModel::boss_immune_value},
        {"boss_status_effect_type", &TowerModel::boss_status_effect_type},
        {"boss_status_effect_chance", &TowerModel::boss_status_effect_chance},
        {"boss_status_effect_value", &TowerModel::boss_status_effect_value},
        {"boss_status_effect_duration", &TowerModel::boss_status_effect_duration},
        {"honor_coin", &TowerModel::honor_coin},
        {"count", &TowerModel::count},
    });
    (void)kInit;
}

void TowerModel::setdata(const json::Value& j) {
    // -1 marks a row without its own count and must be set before fillPlain, which writes count
    // when the row has one. A row with count 50 gives its reward 50; a row without count leaves
    // the number that came with the reward code.
    count = -1;
    fillPlain(j);
    // Built after fillPlain because the label used in the warnings needs the stage just read.
    const std::string row = "floor " + std::to_string(stage);
    monster_attack = towerBigOf(j, "monster_attack", row.c_str());
    monster_health = towerBigOf(j, "monster_health", row.c_str());
    // The reward of a floor is a text code, unlike the reward objects that towerRewardOf reads.
    // Without a readable code the old reward is dropped and the floor is kept.
    const auto code = j.find("reward").string();
    reward = code ? Reward::RewardOf(std::string(*code)) : std::nullopt;
    if (!reward) {
        Log::w(kTowerDataSetTag, row, "without a readable reward");
        return;
    }
    if (count != -1) reward->count = count;
}

TowerSeasonRewardModel::TowerSeasonRewardModel() {
    static const bool kInit = Bean::initBean<TowerSeasonRewardModel>({
        {"id", &TowerSeasonRewardModel::id, Bean::required},
        {"min_value", &TowerSeasonRewardModel::min_value},
        {"max_value", &TowerSeasonRewardModel::max_value},
        {"reward", &TowerSeasonRewardModel::reward},
    });
    (void)kInit;
}

void TowerSeasonRewardModel::setdata(const json::Value& j) {
    fillPlain(j);
    // The number is checked before the cast, so type never holds a value outside the enum. A
    // missing "type" reads as 0 and takes the warning branch, which leaves type as it was.
    const int kind = json::getInt(j, "type", 0);
    if (kind == 1 || kind == 2) type = static_cast<Type>(kind);
    else Log::w(kTowerDataSetTag, "season reward row of an unknown type, read as rank", id, kind);
}

bool TowerSeasonRewardModel::holds(float value) const {
    // The lower bound is excluded and the upper included, so rows that meet do not overlap: with 0
    // to 10 and 10 to 20, a value of 10 belongs to the first row only, and 0 belongs to neither.
    if (type == Type::percentage) return min_value < value && value <= max_value;
    // A rank loses its fraction and both bounds are included: 3.7 becomes 3 and falls in a row
    // from 1 to 3.
    const double rank = std::trunc(static_cast<double>(value));
    return min_value <= rank && rank <= max_value;
}

PlayerTower::PlayerTower() {
    static const bool kInit = Bean::initBean<PlayerTower>({
        {"floor", &PlayerTower::floor},
        {"best_floor", &PlayerTower::best_floor},
        {"current_party", &PlayerTower::current_party},
        {"try_count", &PlayerTower::try_count},
        {"clear_count", &PlayerTower::clear_count},
        {"cash_start_count", &PlayerTower::cash_start_count},
        {"season_id", &PlayerTower::season_id},
        {"ticket_count", &PlayerTower::ticket_count},
        {"score", &PlayerTower::score},
        {"ticket_update_at", &PlayerTower::ticket_update_at},
        {"adv_remain_count", &PlayerTower::adv_remain_count},
        {"adv_refresh_at", &PlayerTower::adv_refresh_at},
    });
    (void)kInit;
}

void PlayerTower::setdata(const json::Value& j) {
    fillPlain(j);
    // The bonus is a big-number object and not in the field table, so it is read apart. A record
    // without it gets 1 and a warning.
    tower_bonus = towerBigOf(j, "tower_bonus", "player_tower");
}

int PlayerTower::getMaxTicketTick() const {
    const auto& c = TowerDataSet::tower_const_model;
    // The result is 0 both when the tickets are full and when the constants are not loaded, so a
    // caller cannot tell the two apart.
    if (!c || ticket_count >= c->max_ticket) return 0;
    const int64_t r = TimeControl::getRemainTime(ticket_update_at);
    // Once the time of the next ticket has passed the answer is 0, even if several tickets are
    // still missing from ticket_count.
    if (r < 1) return 0;
    // The wait for the next ticket plus one whole tick for each ticket after it. With a maximum of
    // 5, 2 held, a tick of 600 and 100 left, this is 100 + 600 * 2 = 1300. The product is taken in
    // 64 bits so that it cannot overflow an int before the final cast.
    return static_cast<int>(r + int64_t{c->ticket_tick} * (c->max_ticket - ticket_count - 1));
}

TowerSeason::TowerSeason() {
    static const bool kInit = Bean::initBean<TowerSeason>({
        {"id", &TowerSeason::id},
        {"start_at", &TowerSeason::start_at},
        {"close_at", &TowerSeason::close_at},
        {"end_at", &TowerSeason::end_at},
    });
    (void)kInit;
}

void TowerSeason::setdata(const json::Value& j) {
    fillPlain(j);
    // The state arrives as a name, which the field table does not cover. An absent or unknown name
    // gives running, so isSeasonClosed then goes by close_at alone.
    state = seasonStateOf(j);
}

TowerPrevSeason::TowerPrevSeason() {
    static const bool kInit = Bean::initBean<TowerPrevSeason>({
        {"prev_season_id", &TowerPrevSeason::prev_season_id},
        {"score", &TowerPrevSeason::score},
        {"ranking", &TowerPrevSeason::ranking},
    });
    (void)kInit;
}

void TowerPrevSeason::setdata(const json::Value& j) {
    fillPlain(j);
    // Assigned even when there is no reward object, so an earlier reward does not survive a second
    // reading.
    reward = towerRewardOf(j.find("cash_reward"));
}

TowerRankView::TowerRankView() {
    static const bool kInit = Bean::initBean<TowerRankView>({
        {"rank", &TowerRankView::rank},
        {"percent_rank", &TowerRankView::percent_rank},
        {"player_name", &TowerRankView::player_name},
        {"guild_name", &TowerRankView::guild_name},
        {"floor", &TowerRankView::floor},
        {"best_floor", &TowerRankView::best_floor},
        {"floor_move_at", &TowerRankView::floor_move_at},
        {"score", &TowerRankView::score},
    });
    (void)kInit;
}

// ---- tables

bool TowerDataSet::initModel(const json::Value& j) {
    const json::Value set = tableSet(j, "tower_model_set");
    if (!set.present()) return false;
    // All tables are read into locals first. If one throws, the function returns before any held
    // table is touched, so the floors, enemies and rewards of two different sets are never mixed
    // by a failed load.
    std::shared_ptr<TowerConstModel> constants;
    std::vector<std::shared_ptr<TowerModel>> floors;
    std::vector<std::shared_ptr<EnemyStatDataModel>> enemies;
    std::vector<std::shared_ptr<TowerSeasonRewardModel>> rewards;
    try {
        if (const json::Value c = set.find("tower_const_model"); c.isObject())
            constants = Bean::makeBean<TowerConstModel>(c);
        floors = tableList<TowerModel>(set, "tower_model_list");
        enemies = tableList<EnemyStatDataModel>(set, "tower_enemy_stat_data_model_list");
        rewards = tableList<TowerSeasonRewardModel>(set, "tower_season_reward_model_list");
    } catch (const std::runtime_error& e) {
        Log::e(kTowerDataSetTag, "tower tables not read, kept", e.what());
        return false;
    }
    // Missing constants do not stop the load: the held ones stay, the other tables are still
    // replaced and the result is true.
    if (constants) tower_const_model = constants;
    else Log::e(kTowerDataSetTag, "the set has no tower_const_model");

    // The new dict is filled aside and then moved over the old one, so a floor that is absent from
    // the new set disappears. Rows are not merged.
    decltype(tower_model_dict) floorDict;
    floorDict.reserve(floors.size());
    for (auto& row : floors)
        if (!floorDict.emplace(row->stage, row).second) Log::w(kTowerDataSetTag, "repeated stage, first kept", row->stage);
    tower_model_dict = std::move(floorDict);

    decltype(tower_enemy_stat_data_model_dict) enemyDict;
    enemyDict.reserve(enemies.size());
    for (auto& row : enemies) {
        // Runs before the row enters the dict, so a look-up never meets an enemy row on which
        // setData has not been called.
        row->setData();
        if (!enemyDict.emplace(row->guardian_type, row).second)
            Log::w(kTowerDataSetTag, "repeated enemy guardian_type, first kept", row->guardian_type);
    }
    tower_enemy_stat_data_model_dict = std::move(enemyDict);

    // The rewards stay a list in table order, which matters because getSeasonRewardModel returns
    // the first row that fits.
    towerSeasonRewardModelDic =
        firstOfEachId(rewards, kTowerDataSetTag, "repeated season reward id, first kept");
    return true;
}

// ---- the player's record

void TowerDataSet::setTowerData(const json::Value& j) {
    // A reply without "player_tower" leaves the held record and both party columns as they are.
    if (const json::Value pt = j.find("player_tower"); pt.present()) setPlayerTower(pt);
}

void TowerDataSet::setPlayerTower(const json::Value& j) {
    // An absent or null value is a normal case and keeps the record without a log, while any other
    // non-object is logged below.
    if (!j.present() || j.isNull()) return;
    if (!j.isObject()) {
        Log::w(kTowerDataSetTag, "player_tower is not an object, kept");
        return;
    }
    auto record = towerRecordOf<PlayerTower>(j, "player_tower");
    if (!record) return;
    // The record must be in place before setCurrentParty, which writes to player_tower. That call
    // also rebuilds both columns, so each new record brings them in line with its party.
    player_tower = std::move(record);
    setCurrentParty(player_tower->current_party);
}

void TowerDataSet::setCurrentParty(int party) {
    // The login steps can call this before any record exists, hence the test. The number is stored
    // before it is checked, so after an invalid one setAfterDeployParty replaces guardian records
    // but leaves the columns alone.
    if (player_tower) player_tower->current_party = party;
    // Both columns are emptied before the party number is checked: an invalid party leaves them
    // empty instead of showing the types of the previous one.
    partyGuardianTypeList.clear();
    standbyGuardianTypeList.clear();
    if (party != 1 && party != 2) {
        Log::w(kTowerDataSetTag, "no tower party", party);
        return;
    }
    // The pointer to member chooses which flag of a guardian decides between the two columns.
    splitOwnedTypes(party == 1 ? &Guardian::tower_one : &Guardian::tower_two, partyGuardianTypeList,
                    standbyGuardianTypeList);
}

void TowerDataSet::setTowerSeason(const json::Value& j) {
    // A season that cannot be read leaves the current one in place.
    if (auto season = towerRecordOf<TowerSeason>(j, "tower_season")) currentSeason = std::move(season);
}

void TowerDataSet::afterPage(const json::Value& playerTower, const json::Value& prevSeason,
                             const json::Value& season) {
    setPlayerTower(playerTower);
    setTowerSeason(season);
    // Unlike the two calls above, this assigns whatever came: without a previous season in the
    // reply, the old result is cleared.
    prevSeasonResult = towerRecordOf<TowerPrevSeason>(prevSeason, "tower_prev_season");
}

std::shared_ptr<const TowerModel> TowerDataSet::currentOrTopFloor() {
    const int floor = player_tower ? player_tower->floor : 0;
    // The floor can stand one past the table once the last one is cleared. With 100 floors and
    // floor at 101, the first look-up fails and row 100 is returned. If both look-ups fail the
    // result is null, as it is when no table is loaded.
    if (auto row = getTowerModel(floor)) return row;
    return getTowerModel(floor - 1);
}

void TowerDataSet::setAfterStart(int battleId, const json::Value& playerTower) {
    battle_id = battleId;
    // The new record goes in first because both the floor row and partyList below depend on it.
    // Without an object in the reply they use the record already held.
    if (playerTower.isObject()) setPlayerTower(playerTower);
    const auto row = currentOrTopFloor();
    // The group is nullopt only when no floor row was found, and the entry limit is still set in
    // that case.
    const std::optional<std::string> group = row ? std::optional<std::string>(row->disabled_group) : std::nullopt;
    BattlePartyManager::setPartyDataEntryLimit(partyList(), ZUtil::EntryLimit{{ZUtil::groupTypeToLimitType(group)}});
}

void TowerDataSet::setAfterBattle(const json::Value& rewardJson, std::optional<bool> isWin,
                                  std::optional<int> honorCoin) {
    // Each value changes only when it is given, so a call that lacks one keeps what an earlier
    // call stored. A reward that is not an object also keeps the old one, whereas afterClear
    // replaces it with none.
    if (isWin) is_win = *isWin;
    if (honorCoin) earn_honor_coin = *honorCoin;
    if (auto r = towerRewardOf(rewardJson)) reward = std::move(r);
}

void TowerDataSet::setAfterTraining(int usedTicket, const BigDouble& prevBonus, const BigDouble& curBonus,
                                    int honorCoin) {
    used_ticket = usedTicket;
    prev_bonus = prevBonus;
    cur_bonus = curBonus;
    earn_honor_coin = honorCoin;
}

void TowerDataSet::setAfterDeployParty(const json::Value& guardians) {
    // Without a record the party is 0, which leaves isMember empty. moveDeployedGuardians then
    // replaces the guardian records and moves no types.
    const int party = player_tower ? player_tower->current_party : 0;
    std::function<bool(const Guardian&)> isMember;
    if (party == 1 || party == 2) isMember = [party](const Guardian& g) { return towerPartyFlag(g, party); };
    moveDeployedGuardians(guardians, kTowerDataSetTag, isMember, partyGuardianTypeList,
                          standbyGuardianTypeList);
}

void TowerDataSet::afterClear(int honorCoin, const json::Value& rewardJson, const json::Value& rewardResult,
                              bool questAval) {
    earn_honor_coin = honorCoin;
    // Assigned without a test, so a clear that brings no reward does not show the reward of the
    // floor before.
    reward = towerRewardOf(rewardJson);
    if (rewardResult.isObject()) RewardResult::setdata(rewardResult);
    QuestMarks::questAval = questAval;
}

TowerDataSet::GuardianList TowerDataSet::partyList() {
    // The columns hold only type names, and the records are looked up at each call, so a guardian
    // replaced by a deploy reply does not have to be updated here.
    return GuardianDataSet::getOwnedGuardianList(partyGuardianTypeList);
}

TowerDataSet::GuardianList TowerDataSet::standbyList() {
    return GuardianDataSet::getOwnedGuardianList(standbyGuardianTypeList);
}

// ---- look-ups

std::vector<std::shared_ptr<const TowerModel>> TowerDataSet::getTowerList() {
    std::vector<std::shared_ptr<const TowerModel>> out;
    out.reserve(tower_model_dict.size());
    // The rows come in the iteration order of the dict. Nothing here sorts them by stage, so a
    // caller that needs floors in order must sort.
    for (const auto& [stage, row] : tower_model_dict) out.push_back(row);
    return out;
}

std::shared_ptr<const TowerModel> TowerDataSet::getTowerModel(int floor) {
    const auto it = tower_model_dict.find(floor);
    return it == tower_model_dict.end() ? nullptr : it->second;
}

std::shared_ptr<const TowerSeasonRewardModel> TowerDataSet::getSeasonRewardModel(TowerSeasonRewardModel::Type type,
                                                                                 float value) {
    // The type is compared as well as the range because the same number means different things: 5
    // can be a rank or a percentage. If ranges overlap, the earlier row wins.
    for (const auto& row : towerSeasonRewardModelDic)
        if (row->type == type && row->holds(value)) return row;
    return nullptr;
}

std::shared_ptr<const TowerSeasonRewardModel> TowerDataSet::getSeasonRewardModel(int id) {
    for (const auto& row : towerSeasonRewardModelDic)
        if (row->id == id) return row;
    return nullptr;
}

bool TowerDataSet::isSeasonClosed() {
    // A season not yet received counts as closed, as does one in any state but running.
    if (!currentSeason) return true;
    if (currentSeason->state != TowerSeason::SeasonState::running) return true;
    // The clock is checked too, since the stored state stays running until a new season record is
    // read. The moment close_at itself already counts as closed.
    return TimeControl::getServerConvertedTime2() >= currentSeason->close_at;
}

// Before the first player record the floor handed over at login stands in for it.
int TowerDataSet::bestFloor() { return player_tower ? player_tower->best_floor : login_best_floor; }

// Puts the shared state back to its starting values. A field added to this state needs a line
// here, or its value outlives the reset.
void TowerDataSet::reset() {
    tower_const_model.reset();
    tower_model_dict.clear();
    tower_enemy_stat_data_model_dict.clear();
    towerSeasonRewardModelDic.clear();
    player_tower.reset();
    currentSeason.reset();
    prevSeasonResult.reset();
    partyGuardianTypeList.clear();
    standbyGuardianTypeList.clear();
    battle_id = 0;
    earn_honor_coin = 0;
    reward.reset();
    is_win = false;
    used_ticket = 0;
    prev_bonus = BigDouble::Zero;
    cur_bonus = BigDouble::Zero;
    // Both login values start at 1, not 0: bestFloor then returns 1 without a record, and 1 is a
    // party that setCurrentParty accepts.
    login_best_floor = 1;
    login_deck = 1;
}

namespace {

// Registers initModel under "tower" during static initialization; the constant itself only carries
// the call.
const bool kTowerDataSetLoader = ModelControl::addLoader("tower", TowerDataSet::initModel);

// The login hand-over steps this data set receives.
const bool kTowerDataSetLoginSteps = GameLogin::addSteps({
    {"TowerDataSet.login_best_floor",
     [](const json::Value& v) { TowerDataSet::login_best_floor = v.toInt("tower_floor"); }},
    {"TowerDataSet.login_deck", [](const json::Value& v) { TowerDataSet::login_deck = v.toInt("tower_deck"); }},
    {"TowerDataSet.setCurrentParty", [](const json::Value&) { TowerDataSet::setCurrentParty(TowerDataSet::login_deck); }},
    {"TowerDataSet.setTowerData", [](const json::Value& v) { TowerDataSet::setTowerData(v); }},
});

// The tickets-full notification: seconds until the tickets are full, none before the first record.
const bool kTowerDataSetNotiSource = NotiControl::installFullTickSource(NotiControl::NotiEnum::tower, [] {
    // No record gives nullopt, which stays distinct from the 0 that getMaxTicketTick returns for
    // full tickets.
    return TowerDataSet::player_tower ? std::optional<int>(TowerDataSet::player_tower->getMaxTicketTick())
                                      : std::nullopt;
});

}  // namespace

namespace {
// The list is fetched when the function is called, not at registration, so it follows the current
// party. The int argument is ignored.
const bool kTowerDataSetPartyList = GuardianPartyLists::add("pyramid_party", [](int) { return TowerDataSet::partyList(); });
}  // namespace

}  // namespace game
