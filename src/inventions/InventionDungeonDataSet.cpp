// The invention dungeon's tables, player record, party lists and last battle.
#include "inventions/InventionDungeonDataSet.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "battle/BattlePartyManager.h"
#include "core/foundation/Log.h"
#include "core/foundation/TableSet.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "dungeons/FloorColumns.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/PartyTypeList.h"
#include "guardians/ui/GuardianPartyLists.h"
#include "market/CashDataSet.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "player/RewardResult.h"
#include "shell/data/ModelControl.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

namespace json = platform::json;
constexpr const char* kInventionDungeonDataSetTag = "InventionDungeonDataSet";

// Hooks reset into the platform's reset, so tables, record and party lists do not outlive it.
const bool kInventionDungeonDataSetReset = platform::onReset([] { InventionDungeonDataSet::reset(); });
// initModel is called through ModelControl under this name; its bool tells whether the tables were
// taken over.
const bool kInventionDungeonDataSetLoader =
    ModelControl::addLoader("invention_dungeon", InventionDungeonDataSet::initModel);

// A number written as text ("0.3", "1.5E3") or as a plain number; none for anything else.
std::optional<BigDouble> inventionDungeonNumber(const json::Value& v) {
    // Text is tried first and decides the result: text that does not parse gives none and is not
    // tried as a plain number. A JSON number passes through a double.
    if (const auto text = v.string()) return BigDouble::tryParse(*text);
    if (v.isNumber()) return BigDouble(v.toDouble());
    return std::nullopt;
}

// The codes of a comma list; a part that is no code in range is `none`.
std::vector<ZUtil::EntryLimitType> inventionDungeonEntryLimits(const std::string& text) {
    std::vector<ZUtil::EntryLimitType> out;
    // Each part yields exactly one entry, even when it is no number or no known code, so an
    // entry's position matches the position of its part in the text.
    for (const auto& part : floor_columns::splitInts(text)) {
        const auto code = part.value ? floor_columns::entryLimitOf(*part.value) : std::nullopt;
        out.push_back(code.value_or(ZUtil::EntryLimitType::none));
    }
    return out;
}

// The float in its shortest form: 3 for 3.0, 2.5 for 2.5.
std::string inventionDungeonShortNumber(float value) {
    // The bound of 1e9 keeps the cast to long long in range, and isfinite sends NaN and infinity
    // to the stream. Whole values below it print without a point or an exponent.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e9f)
        return std::to_string(static_cast<long long>(value));
    std::ostringstream s;
    // A stream prints six significant digits by default, so 2.5 stays "2.5" and 1234.5678 would
    // become "1234.57".
    s << value;
    return s.str();
}

// Reads an integer with a fallback. A missing key gives the fallback silently, while a value of
// another type gives it with a warning, so only malformed replies show in the log.
int inventionDungeonInt(const json::Value& body, const char* key, int fallback) {
    const json::Value v = body.find(key);
    if (v.isInteger()) return static_cast<int>(json::wrappedInteger(v));
    if (v.present()) Log::w(kInventionDungeonDataSetTag, key, "is not an integer, kept");
    return fallback;
}

// The reward result, the record and the player of an end or sweep reply, then the resource keys.
void inventionDungeonApplyGrants(const json::Value& body) {
    // All data is stored before the two callbacks run, because their listeners redraw from the
    // data sets and would otherwise show the old amounts.
    RewardResult::setdata(body.find("reward_result"));
    InventionDungeonDataSet::setPlayerInventionDungeon(body.find("player_invention_dungeon"));
    // The player part is optional; a reply without it, or with something other than an object,
    // leaves the current player as it is.
    if (const json::Value p = body.find("player"); p.isObject()) PlayerDataSet::setPlayer(p);
    Updater::runCallback(Updater::CallbackKey::resource_change_material);
    Updater::runCallback(Updater::CallbackKey::resource_change_cash);
}

}  // namespace

InventionDungeonConstModel::InventionDungeonConstModel() {
    using M = InventionDungeonConstModel;
    // The function-local static makes the column table register once, on the first construction;
    // later objects skip it. A new plain field needs an entry here to be filled from JSON.
    static const bool kInit = Bean::initBean<M>(
        {{"max_ticket_count", &M::max_ticket_count}, {"cash_start_count", &M::cash_start_count}});
    (void)kInit;
}

InventionDungeonModel::InventionDungeonModel() {
    using M = InventionDungeonModel;
    // Only the plain columns are listed, with id as the one required column. The big numbers and
    // entry_limit need their own parsing and are read in setdata.
    static const bool kInit = Bean::initBean<M>({{"id", &M::id, Bean::required},
                                                 {"penalty1", &M::penalty1},
                                                 {"penalty2", &M::penalty2},
                                                 {"penalty3", &M::penalty3},
                                                 {"reward_material", &M::reward_material},
                                                 {"invention_min_grade", &M::invention_min_grade},
                                                 {"invention_max_grade", &M::invention_max_grade},
                                                 {"monster_pool_id", &M::monster_pool_id},
                                                 {"init_monster_appear_count", &M::init_monster_appear_count},
                                                 {"normal_immune_type", &M::normal_immune_type},
                                                 {"boss_immune_type", &M::boss_immune_type},
                                                 {"normal_status_effect_type", &M::normal_status_effect_type},
                                                 {"boss_status_effect_type", &M::boss_status_effect_type}});
    (void)kInit;
}

void InventionDungeonModel::setdata(const json::Value& json) {
    // The plain columns go first, so that id is already filled when the warnings below name the
    // floor.
    fillPlain(json);
    // Each pair ties a JSON key to a member of the base class, so one loop can read all eight
    // columns under the same rules.
    const std::pair<const char*, BigDouble MonsterEffectColumns::*> numbers[] = {
        {"normal_immune_value", &MonsterEffectColumns::normal_immune_value},
        {"normal_status_effect_chance", &MonsterEffectColumns::normal_status_effect_chance},
        {"normal_status_effect_value", &MonsterEffectColumns::normal_status_effect_value},
        {"normal_status_effect_duration", &MonsterEffectColumns::normal_status_effect_duration},
        {"boss_immune_value", &MonsterEffectColumns::boss_immune_value},
        {"boss_status_effect_chance", &MonsterEffectColumns::boss_status_effect_chance},
        {"boss_status_effect_value", &MonsterEffectColumns::boss_status_effect_value},
        {"boss_status_effect_duration", &MonsterEffectColumns::boss_status_effect_duration},
    };
    for (const auto& [key, member] : numbers) {
        const json::Value v = json.find(key);
        // An absent column keeps the member's present value without a warning. Only a value that
        // is there but cannot be read is logged.
        if (!v.present()) continue;
        if (auto n = inventionDungeonNumber(v))
            this->*member = *n;
        else
            Log::w(kInventionDungeonDataSetTag, "floor", id, key, "is not a number, kept");
    }
    // These columns go through BigDouble::tryFromJson instead of inventionDungeonNumber. The
    // handling of absent and unreadable values is the same as above.
    const std::pair<const char*, BigDouble InventionDungeonModel::*> bigs[] = {
        {"reward_invention_fragment", &InventionDungeonModel::reward_invention_fragment},
        {"monster_attack", &InventionDungeonModel::monster_attack},
        {"monster_health", &InventionDungeonModel::monster_health},
    };
    for (const auto& [key, member] : bigs) {
        const json::Value v = json.find(key);
        if (!v.present()) continue;
        if (auto n = BigDouble::tryFromJson(v))
            this->*member = *n;
        else
            Log::w(kInventionDungeonDataSetTag, "floor", id, key, "is not a big number, kept");
    }
    if (const json::Value e = json.find("entry_limit"); e.present()) {
        // listText turns the value into comma-separated text, or gives none for a shape it does
        // not accept; entry_limit is then not assigned.
        if (const auto text = floor_columns::listText(e, "entry_limit"))
            entry_limit = inventionDungeonEntryLimits(*text);
        else
            Log::w(kInventionDungeonDataSetTag, "floor", id, "entry_limit is not a comma list, no limit");
    }
}

InventionDungeonPenaltyModel::InventionDungeonPenaltyModel() {
    using M = InventionDungeonPenaltyModel;
    // Runs once, as for the other models. penalty_key is read as an ordinary column here and only
    // becomes a locale key in getPenalty.
    static const bool kInit = Bean::initBean<M>({{"id", &M::id, Bean::required},
                                                 {"condition_target", &M::condition_target},
                                                 {"condition_type", &M::condition_type},
                                                 {"effect_target", &M::effect_target},
                                                 {"effect_type", &M::effect_type},
                                                 {"stat_target", &M::stat_target},
                                                 {"stat", &M::stat},
                                                 {"value", &M::value},
                                                 {"penalty_key", &M::penalty_key}});
    (void)kInit;
}

std::string InventionDungeonPenaltyModel::getPenalty() const {
    // The number is shortened because it becomes part of the key: 3.0 leads to
    // INVENTION_DUNGEON_PENALTY_3 and 2.5 to INVENTION_DUNGEON_PENALTY_2.5. Printing 3.0 with its
    // zeros would miss the text.
    const std::string key = "INVENTION_DUNGEON_PENALTY_" + inventionDungeonShortNumber(penalty_key);
    // The seven arguments are passed by position, so their order is fixed by the locale texts that
    // use them. Targets and stat are translated first, while the types go in as they are. Without
    // a text the key itself is returned.
    return Locale::getValue(key, std::vector<std::string>{Locale::getPromotionTarget(condition_target),
                                                          condition_type, effect_target, effect_type,
                                                          Locale::getPromotionTarget(stat_target),
                                                          Locale::getStatText(stat), Util::digit(value)})
        .value_or(key);
}

PlayerInventionDungeon::PlayerInventionDungeon() {
    using P = PlayerInventionDungeon;
    // No column is required, so a partial record is accepted and its missing fields keep their
    // defaults.
    static const bool kInit = Bean::initBean<P>({{"current_stage", &P::current_stage},
                                                 {"ticket_count", &P::ticket_count},
                                                 {"cash_start_count", &P::cash_start_count},
                                                 {"refresh_at", &P::refresh_at},
                                                 {"current_party", &P::current_party}});
    (void)kInit;
}

// Reads all tables into locals first and only then replaces the stored ones. A failure in any
// table returns false and leaves the earlier tables complete, never a mix of old and new.
bool InventionDungeonDataSet::initModel(const json::Value& root) {
    const json::Value set = tableSet(root, "invention_dungeon_model_set");
    if (!set.present()) return false;
    std::shared_ptr<InventionDungeonConstModel> constants;
    std::vector<std::shared_ptr<InventionDungeonModel>> floors;
    std::vector<std::shared_ptr<InventionDungeonPenaltyModel>> penalties;
    std::vector<std::shared_ptr<EnemyStatDataModel>> enemies;
    try {
        // The constants may be absent. The local then stays null and replaces the old constModel
        // below, which is why its readers test the pointer.
        if (const json::Value c = set.find("invention_dungeon_const_model"); c.isObject())
            constants = Bean::makeBean<InventionDungeonConstModel>(c);
        floors = tableList<InventionDungeonModel>(set, "invention_dungeon_model_list");
        penalties = tableList<InventionDungeonPenaltyModel>(set, "invention_dungeon_penalty_model_list");
        enemies = tableList<EnemyStatDataModel>(set, "invention_dungeon_enemy_stat_list");
    } catch (const std::exception& e) {
        Log::e(kInventionDungeonDataSetTag, "invention dungeon tables not read, kept", e.what());
        return false;
    }
    // From here on the parsed rows are taken over; nothing before this line has changed the stored
    // tables.
    constModel = constants;
    dungeon_model_dict.clear();
    dungeon_model_dict.reserve(floors.size());
    // emplace does not overwrite, so of two rows with the same id the first one stays and the
    // second is logged and dropped.
    for (auto& f : floors)
        if (!dungeon_model_dict.emplace(f->id, f).second)
            Log::e(kInventionDungeonDataSetTag, "floor listed twice, later row dropped", f->id);
    penalty_model_dict.clear();
    penalty_model_dict.reserve(penalties.size());
    for (auto& p : penalties)
        if (!penalty_model_dict.emplace(p->id, p).second)
            Log::e(kInventionDungeonDataSetTag, "penalty listed twice, later row dropped", p->id);
    invention_dungeon_enemy_stat_dict.clear();
    invention_dungeon_enemy_stat_dict.reserve(enemies.size());
    for (auto& e : enemies) {
        // setData is called on the row before it is stored, so lookups through getEnemyStatData
        // only ever meet rows that have been through it.
        e->setData();
        // Monster rows are keyed by guardian_type, not by a numeric id, and follow the same rule
        // that the first row wins.
        if (!invention_dungeon_enemy_stat_dict.emplace(e->guardian_type, e).second)
            Log::e(kInventionDungeonDataSetTag, "monster row listed twice, later row dropped", e->guardian_type);
    }
    return true;
}

// Copies the row pointers in the iteration order of the dict. Nothing here sorts them by floor, so
// a caller that needs an order has to make it.
std::vector<std::shared_ptr<const InventionDungeonModel>> InventionDungeonDataSet::getDungeonModelList() {
    std::vector<std::shared_ptr<const InventionDungeonModel>> out;
    out.reserve(dungeon_model_dict.size());
    for (const auto& [id, row] : dungeon_model_dict) out.push_back(row);
    return out;
}

// An unknown stage gives null instead of an error; afterStart and the battle set-up both test for
// it.
std::shared_ptr<const InventionDungeonModel> InventionDungeonDataSet::getDungeonModel(int stage) {
    const auto it = dungeon_model_dict.find(stage);
    return it == dungeon_model_dict.end() ? nullptr : it->second;
}

std::shared_ptr<const InventionDungeonPenaltyModel> InventionDungeonDataSet::getPenaltyModel(int id) {
    const auto it = penalty_model_dict.find(id);
    return it == penalty_model_dict.end() ? nullptr : it->second;
}

std::shared_ptr<EnemyStatDataModel> InventionDungeonDataSet::getEnemyStatData(const std::string& monster_type) {
    const auto it = invention_dungeon_enemy_stat_dict.find(monster_type);
    return it == invention_dungeon_enemy_stat_dict.end() ? nullptr : it->second;
}

// Only the guardian types are stored, and the guardians are looked up on each call, so the result
// reflects what GuardianDataSet holds at that moment.
std::vector<std::shared_ptr<Guardian>> InventionDungeonDataSet::partyList() {
    return GuardianDataSet::getGuardianList(partyGuardianTypeList);
}

std::vector<std::shared_ptr<Guardian>> InventionDungeonDataSet::standbyList() {
    return GuardianDataSet::getGuardianList(standbyGuardianTypeList);
}

void InventionDungeonDataSet::setPlayerInventionDungeon(const Json* value) {
    // A null pointer means the reply had no record, and the current one stays.
    if (value) setPlayerInventionDungeon(json::Value(*value));
}

// Fills a fresh record and swaps it in only after it was read without an error, so a broken reply
// keeps the previous record whole. Since the record is new, fields missing from the reply get
// their defaults and not the old values.
void InventionDungeonDataSet::setPlayerInventionDungeon(const json::Value& value) {
    if (!value.isObject()) return;
    auto record = std::make_shared<PlayerInventionDungeon>();
    try {
        record->setdata(value);
    } catch (const platform::JsonError& e) {
        Log::e(kInventionDungeonDataSetTag, "player_invention_dungeon not read, kept", e.what());
        return;
    }
    pInventionDungeon = record;
}

// Splits the guardians by their flag for the given party, so that each one lands in exactly one of
// the two lists. Both lists are cleared first.
void InventionDungeonDataSet::setPartyMember(int party) {
    partyGuardianTypeList.clear();
    standbyGuardianTypeList.clear();
    // Only parties 1 and 2 exist here. Any other number, such as the 0 passed when there is no
    // record, leaves both lists empty.
    if (party != 1 && party != 2) return;
    for (const auto& g : GuardianDataSet::getGuardianList()) {
        const bool member = party == 1 ? g->invention_party1 : g->invention_party2;
        (member ? partyGuardianTypeList : standbyGuardianTypeList).push_back(g->guardian_type);
    }
}

// The suffix is the number of the next paid entry. With a total of 3, having 3 left gives
// ...COST1, 1 left gives ...COST3 and 0 left gives ...COST4.
std::string InventionDungeonDataSet::getCashStartCostKey() {
    const int total = constModel ? constModel->cash_start_count : 0;
    const int left = pInventionDungeon ? pInventionDungeon->cash_start_count : 0;
    return "INVENTION_DUNGEON_CASH_START_COST" + std::to_string(total - left + 1);
}

int InventionDungeonDataSet::getCashStartCost() {
    // Without both parts the key would be computed from zeros and name a price that does not
    // apply, so -1 is returned before the lookup.
    if (!constModel || !pInventionDungeon) {
        Log::w(kInventionDungeonDataSetTag, "no constants or record: no diamond entry price");
        return -1;
    }
    const std::string key = getCashStartCostKey();
    const int cost = CashDataSet::getCashCost(key);
    // A negative cost stands for a missing price row. It is passed on to the caller, so a result
    // below 0 has to be read as no price and not as an amount.
    if (cost < 0) Log::w(kInventionDungeonDataSetTag, "no price row", key, ": the diamond entry is refused");
    return cost;
}

// The record must be stored before the lists are made, because current_party is read from it. If
// the reply holds no usable record, the lists are made again from the one already there.
void InventionDungeonDataSet::afterPage(const json::Value& playerInventionDungeon) {
    setPlayerInventionDungeon(playerInventionDungeon);
    setPartyMember(pInventionDungeon ? pInventionDungeon->current_party : 0);
}

// A party change answers with the same record as the page, and the new current_party in it is what
// makes the lists switch.
void InventionDungeonDataSet::afterChangeParty(const json::Value& playerInventionDungeon) {
    afterPage(playerInventionDungeon);
}

void InventionDungeonDataSet::afterDeploy(const json::Value& guardianList) {
    // Anything but an array leaves both lists as they were, so a malformed reply does not empty
    // the party.
    if (!guardianList.isArray()) {
        Log::w(kInventionDungeonDataSetTag, "deploy reply without a guardian list");
        return;
    }
    const int party = pInventionDungeon ? pInventionDungeon->current_party : 0;
    // The shared helper updates both lists in place. The lambda tells it which flag of a guardian
    // stands for membership in the given party, matching the choice made in setPartyMember.
    applyDeployedGuardians(
        guardianList, kInventionDungeonDataSetTag, party,
        [](const Guardian& g, int p) { return p == 1 ? g.invention_party1 : g.invention_party2; },
        partyGuardianTypeList, standbyGuardianTypeList);
}

// Keeps the battle's id for the end report, then hands the current party and the floor's entry
// limits to BattlePartyManager.
void InventionDungeonDataSet::afterStart(int battleId, int battleStage) {
    battle_id = battleId;
    battle_stage = battleStage;
    // Stays as constructed when the floor has no row; the party is still handed over, only without
    // limits from a row.
    ZUtil::EntryLimit limits;
    if (const auto row = getDungeonModel(battleStage))
        limits = row->entry_limit;
    else
        Log::w(kInventionDungeonDataSetTag, "start of a floor without a row", battleStage);
    BattlePartyManager::setPartyDataEntryLimit(partyList(), limits);
}

void InventionDungeonDataSet::afterEnd(const json::Value& body) {
    // Only a real bool is accepted. With a missing or wrongly typed is_win the earlier value
    // stays, and the log says so.
    if (const json::Value w = body.find("is_win"); w.isBool())
        is_win = w.toBool();
    else
        Log::w(kInventionDungeonDataSetTag, "end reply without a bool is_win, kept");
    // The fallback is 0 and not the old value, so a reward missing from this reply does not repeat
    // the one from the battle before.
    reward_material = inventionDungeonInt(body, "material_reward", 0);
    reward_invention = inventionDungeonInt(body, "invention_reward", 0);
    reward_invention_fragment = inventionDungeonInt(body, "invention_fragment_reward", 0);
    // Comes last because it runs the callbacks; by then the reward fields already belong to this
    // battle.
    inventionDungeonApplyGrants(body);
}

// Handles the reply of a sweep, which involves no battle: battle_id, battle_stage and is_win are
// left alone.
void InventionDungeonDataSet::afterClear(const json::Value& body) {
    reward_material = inventionDungeonInt(body, "material_reward", 0);
    reward_invention = inventionDungeonInt(body, "invention_reward", 0);
    inventionDungeonApplyGrants(body);
}

// Returns the tables, the player's record, the party lists and the last battle to their empty
// state. Any new static field has to be cleared here too, or it would carry over past a reset.
void InventionDungeonDataSet::reset() {
    constModel.reset();
    dungeon_model_dict.clear();
    penalty_model_dict.clear();
    invention_dungeon_enemy_stat_dict.clear();
    pInventionDungeon.reset();
    partyGuardianTypeList.clear();
    standbyGuardianTypeList.clear();
    battle_id = 0;
    battle_stage = 0;
    is_win = false;
    reward_material = 0;
    reward_invention = 0;
    reward_invention_fragment = 0;
}

namespace {
// The int argument is ignored: the list is the party currently held in partyGuardianTypeList, as
// last set by setPartyMember or a deploy.
const bool kInventionDungeonDataSetPartyList =
    GuardianPartyLists::add("invention_dungeon_party", [](int) { return InventionDungeonDataSet::partyList(); });
}  // namespace

}  // namespace game
