// Headquarters state: the tables, the vault, the player's miners and research, and the mine's economy.
#include "headquarters/CommandCenterDataSet.h"

#include <algorithm>
#include <array>
#include <limits>

#include "core/foundation/Log.h"
#include "core/foundation/ObjectArray.h"
#include "core/foundation/TableSet.h"
#include "core/foundation/Updater.h"
#include "core/login/GameLogin.h"
#include "core/platform/NotiControl.h"
#include "core/util/ZUtil.h"
#include "market/MarketLogic.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "recruit/RebirthUI.h"
#include "shell/data/ModelControl.h"
#include "stats/StatManager.h"

namespace game {
namespace {

// Loads the static rows first, then turns login, market and other server JSON into shared miner,
// research and workshop records that the look-ups hand out. The price functions combine a miner's
// row, level and tier with a divisor stat; level-up and transcendence charge the player's gold and
// change the shared record in place. The summed workforce is cached without its bonus stat, and a
// value of zero or less makes the next read rebuild it. Tables must be in place before player
// records, because research levels are checked against their rows. Registrations at namespace
// scope connect the data set to reset, login, notifications, rebirth and market.
constexpr const char* kCommandCenterTag = "CommandCenterDataSet";

// The bool exists only so that the registration runs during static initialization; its value is
// not read here.
const bool kCommandCenterDataSetReset = platform::onReset([] { CommandCenterDataSet::reset(); });
// The progress snapshot carries the workforce ("g_pro").
const bool kSnapshotWorkforce = ZUtil::snapshotWorkforce.provide([] { return CommandCenterDataSet::getWorkforce(); });

// The index order in which the miners were first stored (the server's list order).
std::vector<int> gMinerIndexOrder;
// Divisor stats already reported as not positive.
std::array<bool, 3> gDivisorLogged{};

// A big-number member of a row; left as it is when absent.
void readBigMember(const platform::json::Value& json, const char* key, BigDouble& out) {
    // An absent member keeps the default or earlier value. A value that BigDouble refuses is
    // rethrown as a JsonError that names the key, so the log line tells which column failed.
    const platform::json::Value v = json.find(key);
    if (!v.present()) return;
    try {
        out = BigDouble(v);
    } catch (const BigDoubleError& e) {
        throw platform::JsonError(std::string(key) + ": " + e.what());
    }
}

// One record read from an object; none (logged) for an element that is no object or cannot be read.
template <class T>
std::shared_ptr<T> readRecord(const platform::json::Value& element, const char* what) {
    if (!element.isObject()) {
        Log::e(kCommandCenterTag, what, "entry is not an object");
        return nullptr;
    }
    auto record = std::make_shared<T>();
    try {
        // setdata is virtual, so the call through the Bean reference still runs the record type's
        // own override, including its extra steps after the plain fields.
        static_cast<Bean&>(*record).setdata(element);
    } catch (const std::runtime_error& e) {
        Log::e(kCommandCenterTag, what, "entry not read", e.what());
        return nullptr;
    }
    return record;
}

// Reads a list entry by entry: a bad entry is logged and dropped while its neighbours are kept. An
// absent or null list gives an empty result without a log line, and a value of another kind gives
// an empty result with a warning.
template <class T>
std::vector<std::shared_ptr<T>> readRecords(const platform::json::Value& array, const char* what) {
    std::vector<std::shared_ptr<T>> list;
    if (!array.present() || array.isNull()) return list;
    if (!array.isArray()) {
        Log::w(kCommandCenterTag, what, "is not an array, skipped");
        return list;
    }
    array.forEach([&list, what](const platform::json::Value& element) {
        if (auto r = readRecord<T>(element, what)) list.push_back(std::move(r));
    });
    return list;
}

// A research record whose level lies within its row, its stat source rebuilt; none (logged) for an
// element that is no object, cannot be read or holds a level outside 0 to the row's max_level. A
// record of no row is kept and logged: it adds no stat.
std::shared_ptr<PlayerResearch> readResearch(const platform::json::Value& element, const char* what) {
    if (!element.isObject()) {
        Log::e(kCommandCenterTag, what, "entry is not an object");
        return nullptr;
    }
    auto record = std::make_shared<PlayerResearch>();
    try {
        // The plain fill is used here instead of setdata, because setdata would rebuild the stat
        // source before the level has been checked. With this order a refused record never reaches
        // StatManager.
        record->setPlayerResearchData(element);
    } catch (const std::runtime_error& e) {
        Log::e(kCommandCenterTag, what, "entry not read", e.what());
        return nullptr;
    }
    if (const auto row = record->model()) {
        // Both ends are included: with max_level 50, levels 0 and 50 pass while -1 and 51 are
        // refused.
        if (record->level < 0 || record->level > row->max_level) {
            Log::w(kCommandCenterTag, what, "level outside its research row, record refused", record->research_type,
                   record->level, row->max_level);
            return nullptr;
        }
    } else {
        Log::w(kCommandCenterTag, what, "research of no row: it adds no stat", record->research_type);
    }
    StatManager::updatePlayerResearch(record);
    return record;
}

// Base gold per level of the miner's tier.
const BigDouble* levelBase(const MineModel& m, int tier) {
    // The result points into the row, so the caller has to hold the row for as long as it uses the
    // pointer. Tier 0 is priced by the hire cost, and tiers 1 and 2 by the gold cost that was paid
    // to reach them.
    return tier == 2 ? &m.transcend_gold_cost_2 : tier == 1 ? &m.transcend_gold_cost : &m.init_hire_cost;
}

// B × ((L + 1) + ... + (L + n)) ÷ E: the level sum (2L + n + 1) × n × 0.5 is whole up to the cap and
// taken in double precision, so the price costs two big-number operations.
BigDouble levelupPrice(const BigDouble& b, int64_t n, int64_t level, const BigDouble& e) {
    // From level 10 with n = 10 the sum is (20 + 10 + 1) × 10 × 0.5 = 155, which is 11 + 12 + ...
    // + 20; a base of 5 and a divisor of 1 give 775. From level 0 with n = 1 the sum is 1, so the
    // first level costs exactly the base.
    const double sum = static_cast<double>(2 * level + n + 1) * static_cast<double>(n) * 0.5;
    return b * BigDouble(sum) / e;
}

// Gives each divisor stat its own place in gDivisorLogged. The default takes the second research
// tab's stat, and a further divisor stat would share that place and its single warning unless the
// array grows too.
int divisorSlot(Stat stat) {
    switch (stat) {
        case Stat::dec_miner_unlock_price: return 0;
        case Stat::dec_research_cost: return 1;
        default: return 2;
    }
}

// Gives the sort comparator below a plain integer key.
int tierOf(const MineWorker& m) { return m.tier(); }

// The callback parameter holds a std::shared_ptr<MineWorker> inside a std::any, so a receiver must
// cast to exactly that type.
void raiseHired(const std::shared_ptr<MineWorker>& miner) {
    const ObjectArray param{std::any(miner)};
    Updater::runParamCallback(Updater::CallbackKey::miner_hired, param);
}

}  // namespace

// Rows by worker type; initModel replaces the whole content.
FlatMap<std::string, std::shared_ptr<MineModel>> CommandCenterDataSet::mine_model_dict;
// Miners by worker type and, in the next map, by index. Both maps share the same objects, so a
// level set through one is seen through the other.
std::map<std::string, std::shared_ptr<MineWorker>> CommandCenterDataSet::mine_worker_dict;
std::map<int, std::shared_ptr<MineWorker>> CommandCenterDataSet::mine_worker_dict_idx;
// Sum of the miners' workforce before the collecting bonus. MinusOne means not computed yet, and
// getWorkforce rebuilds at any value of zero or less.
BigDouble CommandCenterDataSet::curWorkforce = BigDouble::MinusOne;
// Each miner's share as last counted into curWorkforce, kept so that one miner can be exchanged
// without summing the rest again.
std::map<std::string, BigDouble> CommandCenterDataSet::workforceMap;

// ---- records

ResearchConstModel::ResearchConstModel() {
    // A function-local static is initialized once, so the field table is registered by the first
    // construction and later ones skip it.
    static const bool kInit = Bean::initBean<ResearchConstModel>(
        {{"stage_clear_flask_multiplier", &ResearchConstModel::stage_clear_flask_multiplier},
         {"init_flask_earn", &ResearchConstModel::init_flask_earn},
         {"flask_per_monster_adder", &ResearchConstModel::flask_per_monster_adder}});
    (void)kInit;
}

ResearchModel::ResearchModel() {
    // The two cost members and the stat are missing from this table on purpose of their types: big
    // numbers and the effect name need their own reading, which setdata does after the plain fill.
    static const bool kInit = Bean::initBean<ResearchModel>({{"research_type", &ResearchModel::research_type, Bean::required},
                                                             {"unlock_hero_level", &ResearchModel::unlock_hero_level},
                                                             {"max_level", &ResearchModel::max_level},
                                                             {"init_effect_value", &ResearchModel::init_effect_value},
                                                             {"effect_value_incre", &ResearchModel::effect_value_incre},
                                                             {"icon", &ResearchModel::icon},
                                                             {"target", &ResearchModel::target},
                                                             {"seq", &ResearchModel::seq},
                                                             {"tab", &ResearchModel::tab}});
    (void)kInit;
}

// Delegates to the default constructor so that the field table is registered on this path too; the
// other fields keep their defaults.
ResearchModel::ResearchModel(std::string research_type_, int seq_) : ResearchModel() {
    research_type = std::move(research_type_);
    seq = seq_;
}

void ResearchModel::setdata(const platform::json::Value& json) {
    fillPlain(json);
    readBigMember(json, "init_unlock_cost", init_unlock_cost);
    readBigMember(json, "research_cost_incre", research_cost_incre);
    // Cleared before reading, so a row filled a second time without a known effect_type does not
    // keep the stat of its earlier content.
    stat.reset();
    if (auto text = platform::json::getText(json, "effect_type")) stat = statFromName(*text);
}

// Computes init + level × init + incre × level × (level - 1) ÷ 2, then divides by the discount
// stat of the row's tab. With init 100, incre 10 and level 3 this is 100 + 1.5 × (200 + 20) = 430
// before the division. Level 0 gives init itself, as the second term vanishes.
BigDouble ResearchModel::getCostValue(int level) const {
    const double half = static_cast<double>(level) * 0.5;
    const BigDouble h = init_unlock_cost + BigDouble(half) * (BigDouble(2.0) * init_unlock_cost +
                                                              research_cost_incre * BigDouble(static_cast<double>(level - 1)));
    return h / CommandCenterDataSet::divisorStat(tab == 2 ? Stat::dec_research2_cost : Stat::dec_research_cost);
}

PlayerResearch::PlayerResearch() {
    static const bool kInit = Bean::initBean<PlayerResearch>({{"player_id", &PlayerResearch::player_id},
                                                              {"research_type", &PlayerResearch::research_type},
                                                              {"level", &PlayerResearch::level}});
    (void)kInit;
}

std::shared_ptr<const ResearchModel> PlayerResearch::model() const {
    // The row is looked up on first use and then kept. A miss stays null, so a record read before
    // its table finds the row on a later call.
    if (!model_) model_ = CommandCenterDataSet::getResearchModel(research_type);
    return model_;
}

// The stat source takes a shared pointer to this record, so the record must already be owned by a
// shared_ptr. For one on the stack or still under construction the lock yields null: the fields
// are filled, but the stats stay as they were and an error is logged.
void PlayerResearch::setdata(const platform::json::Value& json) {
    setPlayerResearchData(json);
    if (auto self = weak_from_this().lock()) {
        StatManager::updatePlayerResearch(self);
    } else {
        Log::e(kCommandCenterTag, "research record not shared, stat source not rebuilt", research_type);
    }
}

void PlayerResearch::setPlayerResearchData(const platform::json::Value& json) {
    fillPlain(json);
    // The fill may have changed research_type, so the kept row is dropped and model() looks it up
    // again.
    model_.reset();
}

PlayerWorkshop::PlayerWorkshop() {
    static const bool kInit = Bean::initBean<PlayerWorkshop>({{"index", &PlayerWorkshop::index},
                                                              {"workshop_type", &PlayerWorkshop::workshop_type},
                                                              {"level", &PlayerWorkshop::level}});
    (void)kInit;
}

// ---- loading and filling

namespace {

// Why a mine row's collect amounts cannot be taken; nullptr when they can.
const char* collectAmountFault(const MineModel& m) {
    // Checks the amounts of all three tiers, since a miner may move through each of them. NaN and
    // infinity are tested first, before the sign and exponent are looked at.
    for (const BigDouble* a :
         {&m.init_collect_amount, &m.transcend_collect_amount, &m.transcend_collect_amount_2}) {
        if (BigDouble::IsNaN(*a) || BigDouble::IsInfinity(*a)) return "collect amount not a finite number";
        if (a->significand < 0) return "collect amount below zero";
        // Zero is accepted whatever its exponent field holds; only a nonzero amount is measured
        // against the bound.
        if (!BigDouble::IsZero(*a) && a->exponent > CommandCenterDataSet::MAX_COLLECT_AMOUNT_EXPONENT)
            return "collect amount past its bound";
    }
    return nullptr;
}

}  // namespace

// Returns false and leaves the current tables alone when the set is absent. Otherwise everything
// is read into locals before the first static member is replaced, so an exception while reading
// leaves the old tables whole.
bool CommandCenterDataSet::initModel(const platform::json::Value& json) {
    const platform::json::Value set = tableSet(json, "command_center_model_set");
    if (!set.present()) return false;
    std::shared_ptr<MineConstModel> mine_const;
    std::shared_ptr<ResearchConstModel> research_const;
    if (const platform::json::Value c = set.find("mine_const_model"); c.present())
        mine_const = Bean::makeBean<MineConstModel>(c);
    if (const platform::json::Value c = set.find("research_const_model"); c.present())
        research_const = Bean::makeBean<ResearchConstModel>(c);
    auto mines = acceptedRows(tableList<MineModel>(set, "mine_model_list"), kCommandCenterTag,
                              "mine_model_list", [](const MineModel& m) { return collectAmountFault(m); });
    auto researches =
        acceptedRows(tableList<ResearchModel>(set, "research_model_list"), kCommandCenterTag,
                     "research_model_list", [](const ResearchModel& r) {
                         // Both the starting effect and its increment are checked, because either
                         // one can spoil the value a level yields.
                         return tableStatValueFault({r.init_effect_value, r.effect_value_incre});
                     });
    // Only a warning: the constants are still taken over, since the levels and limits in the same
    // record are needed elsewhere.
    if (mine_const && mine_const->harvest_time <= 0)
        Log::w(kCommandCenterTag, "harvest_time not positive: the vault fills no box", mine_const->harvest_time);
    // A table set without a constants object stores null here, which is why readers such as
    // getMaxTranscendLevel and getHarvestMaxCount test the pointer and fall back to 0.
    mine_const_model = std::move(mine_const);
    research_const_model = std::move(research_const);
    mine_model_dict.clear();
    mine_model_dict.reserve(mines.size());
    // When two rows share a worker type, the later one replaces the earlier.
    for (auto& m : mines) mine_model_dict[m->worker_type] = m;
    research_model_dict.clear();
    research_model_dict.reserve(researches.size());
    for (auto& r : researches) {
        // The row is kept despite the warning, because its costs and its max_level still serve the
        // price and the level check.
        if (!r->stat) Log::w(kCommandCenterTag, "research row names no known effect: it adds no stat", r->research_type);
        research_model_dict[r->research_type] = r;
    }
    return true;
}

// Takes a partial object: whichever of the two members is absent leaves its stored state as it is.
void CommandCenterDataSet::setMineData(const platform::json::Value& json) {
    if (!json.isObject()) return;
    setPlayerMine(json.find("player_mine"));
    setMineWorkerList(json.find("mine_worker_list"));
}

void CommandCenterDataSet::setResearchData(const platform::json::Value& json) {
    if (!json.isObject()) return;
    setPlayerResearchList(json.find("player_research_list"));
    setPlayerWorkshopList(json.find("player_workshop_list"));
}

// Overload for callers that hold a raw pointer to JSON; null changes nothing.
void CommandCenterDataSet::setPlayerMine(const platform::Json* json) {
    if (json) setPlayerMine(platform::json::Value(*json));
}

void CommandCenterDataSet::setPlayerMine(const platform::json::Value& json) {
    if (!json.present() || json.isNull()) return;
    // The stored vault is replaced only after the new one has been read, so an unreadable entry
    // keeps the old vault.
    if (auto mine = readRecord<PlayerMine>(json, "player_mine")) player_mine = std::move(mine);
}

void CommandCenterDataSet::setMineWorkerList(const platform::json::Value& json_arr) {
    setMineWorkerList(readRecords<MineWorker>(json_arr, "mine_worker_list"));
}

// Merges by type and index: a miner that the list does not name stays stored, so a short list
// works as an update.
void CommandCenterDataSet::setMineWorkerList(const std::vector<std::shared_ptr<MineWorker>>& mine_worker_list) {
    for (const auto& m : mine_worker_list) setMineWorker(m);
}

void CommandCenterDataSet::setMineWorker(const std::shared_ptr<MineWorker>& mine_worker) {
    if (!mine_worker) return;
    mine_worker_dict[mine_worker->worker_type] = mine_worker;
    // Must come before the insertion below, which would make the index look known. An index is
    // recorded once, so a refreshed miner keeps its first place in the order that getCurWorkerIdx
    // walks.
    if (!mine_worker_dict_idx.contains(mine_worker->index)) gMinerIndexOrder.push_back(mine_worker->index);
    mine_worker_dict_idx[mine_worker->index] = mine_worker;
}

void CommandCenterDataSet::setMineWorker(const platform::json::Value& json) {
    if (!json.present() || json.isNull()) return;
    setMineWorker(readRecord<MineWorker>(json, "mine_worker"));
}

void CommandCenterDataSet::setPlayerResearchList(const platform::Json* json_arr) {
    setPlayerResearchList(json_arr ? platform::json::Value(*json_arr) : platform::json::Value());
}

void CommandCenterDataSet::setPlayerResearchList(const platform::json::Value& json_arr) {
    if (!json_arr.present() || json_arr.isNull()) return;
    if (!json_arr.isArray()) {
        Log::w(kCommandCenterTag, "player_research_list is not an array, skipped");
        return;
    }
    // Entries are read and stored one at a time. A refused entry comes back null and is ignored by
    // setPlayerResearch, so the earlier record of that type remains.
    json_arr.forEach([](const platform::json::Value& element) {
        setPlayerResearch(readResearch(element, "player_research_list"));
    });
}

void CommandCenterDataSet::setPlayerResearchList(const std::vector<std::shared_ptr<PlayerResearch>>& list) {
    for (const auto& r : list) setPlayerResearch(r);
}

// Only files the record under its type, replacing an earlier one. The stat source is not rebuilt
// here: the JSON paths have done that in readResearch, and a caller with a finished record has to
// see to it itself.
void CommandCenterDataSet::setPlayerResearch(const std::shared_ptr<PlayerResearch>& research) {
    if (research) player_research_dict[research->research_type] = research;
}

void CommandCenterDataSet::setPlayerResearch(const platform::json::Value& json) {
    if (!json.present() || json.isNull()) return;
    setPlayerResearch(readResearch(json, "player_research"));
}

void CommandCenterDataSet::setPlayerWorkshopList(const platform::json::Value& json_arr) {
    setPlayerWorkshopList(readRecords<PlayerWorkshop>(json_arr, "player_workshop_list"));
}

void CommandCenterDataSet::setPlayerWorkshopList(const std::vector<std::shared_ptr<PlayerWorkshop>>& list) {
    for (const auto& w : list) setPlayerWorkshop(w);
}

// Workshops are keyed by type, so a later record of the same type replaces the earlier; null is
// ignored.
void CommandCenterDataSet::setPlayerWorkshop(const std::shared_ptr<PlayerWorkshop>& workshop) {
    if (workshop) player_workshop_dict[workshop->workshop_type] = workshop;
}

void CommandCenterDataSet::setPlayerWorkshop(const platform::json::Value& json) {
    if (!json.present() || json.isNull()) return;
    setPlayerWorkshop(readRecord<PlayerWorkshop>(json, "player_workshop"));
}

// ---- look-ups

std::shared_ptr<MineModel> CommandCenterDataSet::getMineModel(const std::string& type) {
    const auto it = mine_model_dict.find(type);
    return it != mine_model_dict.end() ? it->second : nullptr;
}

std::shared_ptr<const ResearchModel> CommandCenterDataSet::getResearchModel(const std::string& research_type) {
    auto it = research_model_dict.find(research_type);
    return it != research_model_dict.end() ? it->second : nullptr;
}

std::shared_ptr<PlayerResearch> CommandCenterDataSet::GetPlayerResearch(const std::string& research_type) {
    auto it = player_research_dict.find(research_type);
    return it != player_research_dict.end() ? it->second : nullptr;
}

// Sorts by the hero level that unlocks the research, then by seq. The two keys are copied out
// first, so the comparator needs no row look-ups and no null checks.
std::vector<std::shared_ptr<PlayerResearch>> CommandCenterDataSet::getPlayerRearchList() {
    struct Keyed {
        int level, seq;
        std::shared_ptr<PlayerResearch> record;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(player_research_dict.size());
    for (const auto& [type, r] : player_research_dict) {
        const auto row = r->model();
        // A record without a row goes last.
        keyed.push_back({row ? row->unlock_hero_level : std::numeric_limits<int>::max(),
                         row ? row->seq : std::numeric_limits<int>::max(), r});
    }
    // Records with equal keys, such as several without a row, keep the order in which the
    // dictionary gave them.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.level != b.level ? a.level < b.level : a.seq < b.seq;
    });
    std::vector<std::shared_ptr<PlayerResearch>> list;
    list.reserve(keyed.size());
    for (auto& k : keyed) list.push_back(std::move(k.record));
    return list;
}

std::shared_ptr<MineWorker> CommandCenterDataSet::getMineWorkerByType(const std::string& type) {
    auto it = mine_worker_dict.find(type);
    return it != mine_worker_dict.end() ? it->second : nullptr;
}

std::shared_ptr<MineWorker> CommandCenterDataSet::getMineWorkerByIdx(int idx) {
    auto it = mine_worker_dict_idx.find(idx);
    return it != mine_worker_dict_idx.end() ? it->second : nullptr;
}

std::vector<std::shared_ptr<MineWorker>> CommandCenterDataSet::getMineWorkerList(bool ascendingOrder) {
    std::vector<std::shared_ptr<MineWorker>> list;
    list.reserve(mine_worker_dict.size());
    for (const auto& [type, m] : mine_worker_dict) list.push_back(m);
    // With ascendingOrder the index alone decides. Without it the lower tier goes first: for index
    // 0 at tier 1 and indexes 1 and 2 at tier 0 the result is 1, 2, 0 instead of 0, 1, 2.
    std::stable_sort(list.begin(), list.end(), [ascendingOrder](const auto& a, const auto& b) {
        if (!ascendingOrder && tierOf(*a) != tierOf(*b)) return tierOf(*a) < tierOf(*b);
        return a->index < b->index;
    });
    return list;
}

// Count minus one, so it equals the highest index as long as the indexes run from 0 without gaps;
// it is -1 with no miners.
int CommandCenterDataSet::getLastWorkerIdx() { return static_cast<int>(mine_worker_dict.size()) - 1; }

// Walks the miners in stored order and keeps the last one of the highest tier met so far. With no
// transcended miner and levels 5, 3, 0 at indexes 0 to 2, x goes 0, 1, 2 and the unhired third
// sets it back to 1.
int CommandCenterDataSet::getCurWorkerIdx() {
    int x = 0;
    bool tier2Seen = false, transcendedSeen = false;
    for (int idx : gMinerIndexOrder) {
        const auto it = mine_worker_dict_idx.find(idx);
        if (it == mine_worker_dict_idx.end() || !it->second) continue;
        const MineWorker& m = *it->second;
        if (m.IsTranscendence2()) {
            x = m.index;
            // Both flags are set, so after a tier 2 miner neither a tier 1 nor a plain miner can
            // move x through the branches below.
            tier2Seen = transcendedSeen = true;
        } else if (m.IsTranscendence() && !tier2Seen) {
            x = m.index;
            transcendedSeen = true;
        } else if (!transcendedSeen) {
            x = m.index;
        }
        // The first unhired miner ends the walk and puts x on the index before it, whatever the
        // tiers chose.
        if (m.level() <= 0) {
            x = m.index - 1;
            break;
        }
    }
    // An unhired miner at index 0 gives -1, which becomes 0 here; no miners give 0 as well.
    return std::max(x, 0);
}

bool CommandCenterDataSet::isAllMinerUnlocked() {
    // Only the last miner is tested. This relies on hiring in order, which minerLevelUp upholds by
    // raising unhired lower indexes to level 1.
    const auto last = getMineWorkerByIdx(static_cast<int>(mine_worker_dict.size()) - 1);
    return last && last->level() > 0;
}

int CommandCenterDataSet::getMaxTranscendLevel() {
    return mine_const_model ? mine_const_model->max_transcend_level : 0;
}

// ---- mine economy

BigDouble CommandCenterDataSet::divisorStat(Stat stat) {
    const BigDouble e = StatManager::getEndStat(stat, StatManager::BattleMode::story);
    if (e > BigDouble::Zero) return e;
    // The warning is given once per slot until reset(), since prices may be asked for very often.
    bool& logged = gDivisorLogged[static_cast<size_t>(divisorSlot(stat))];
    if (!logged) {
        Log::w(kCommandCenterTag, "divisor stat not positive, counted as 1", std::string(statName(stat)), e.ToString());
        logged = true;
    }
    return BigDouble::One;
}

// Prices amount levels counted from the given level, while the tier comes from the miner itself. A
// miner without a row costs zero, so a caller that charges must check the row first, as
// minerLevelUp does.
BigDouble CommandCenterDataSet::getMinerLevelupCost(const MineWorker& miner, int amount, int level) {
    const auto model = miner.model();
    if (!model) return BigDouble::Zero;
    return levelupPrice(*levelBase(*model, miner.tier()), amount, level, divisorStat(Stat::dec_miner_unlock_price));
}

int CommandCenterDataSet::getMinerMaxLevelupMult(const MineWorker& miner) {
    const auto& player = PlayerDataSet::player;
    if (!player) return 0;
    return getMinerMaxLevelupMult(miner, player->gold());
}

// Finds the largest step of 10, 20, ... 90, 100, 200, ... whose price the gold covers, or the
// whole headroom if that is covered. Gold for 25 levels gives 20, gold for 250 gives 200, and gold
// for fewer than 10 gives 0 when the headroom is larger.
int CommandCenterDataSet::getMinerMaxLevelupMult(const MineWorker& miner, const BigDouble& prvGold) {
    const auto model = miner.model();
    if (!model) return 0;
    const int64_t level = miner.level();
    const int64_t headroom = MINER_MAX_LEVEL - level;
    const BigDouble& base = *levelBase(*model, miner.tier());
    const BigDouble e = divisorStat(Stat::dec_miner_unlock_price);
    if (headroom <= 0) return 0;
    // Prices grow with the amount: gold that covers the whole headroom covers every candidate.
    if (base >= BigDouble::Zero && !(prvGold < levelupPrice(base, headroom, level, e))) return static_cast<int>(headroom);
    int64_t r = 0;
    for (int64_t power = 10;; power *= 10) {
        for (int64_t d = 1; d <= 9; ++d) {
            // Cut to the headroom, so the last candidate is the exact rest: with 95 levels left
            // the step after 90 is 95, not 100.
            const int64_t c = std::min(d * power, headroom);
            // Tested before the price, because once r has reached the headroom each further
            // candidate would be the same amount and the loop would not end.
            if (r >= headroom) return static_cast<int>(r);
            if (prvGold < levelupPrice(base, c, level, e)) return static_cast<int>(r);
            r = c;
        }
    }
}

// Returns the same pointer whether or not anything changed, so a caller learns of success from the
// level. Gold equal to the price is enough; with less, neither levels nor gold change.
std::shared_ptr<MineWorker> CommandCenterDataSet::minerLevelUp(const std::shared_ptr<MineWorker>& miner, int amount,
                                                               bool isUnlock) {
    const auto& player = PlayerDataSet::player;
    if (!miner || !player) return miner;
    if (!miner->model()) {
        Log::w(kCommandCenterTag, "no mine row, no level-up", miner->worker_type);
        return miner;
    }
    const int level = miner->level();
    // The amount is cut to the levels left and the price is taken for the cut number, so levels
    // past the maximum are not charged.
    const int n = static_cast<int>(std::min<int64_t>(amount, int64_t{MINER_MAX_LEVEL} - level));
    if (n <= 0) {
        Log::w(kCommandCenterTag, "no level to add", miner->worker_type, level, amount);
        return miner;
    }
    const BigDouble price = getMinerLevelupCost(*miner, n, level);
    if (player->gold() < price) return miner;
    if (isUnlock) {
        // Hiring a miner also hires the unhired ones with a lower index at level 1, without charge
        // and with one callback for each. Indexes without a miner are skipped.
        for (int i = 0; i < miner->index; ++i) {
            const auto lower = getMineWorkerByIdx(i);
            if (!lower || lower->level() > 0) continue;
            lower->set_level(1);
            raiseHired(lower);
        }
        // Raised before the miner's own level is set, so a receiver still sees the old level on
        // this miner, while the lower ones already stand at 1.
        raiseHired(miner);
    }
    miner->set_level(level + n);
    player->set_gold(player->gold() - price);
    // Comes after set_level, so the guide quest is given the new level.
    StoryDataSet::updateGuideQuestCount(GuideQuestType::miner_level, miner->worker_type, false, miner->level());
    return miner;
}

BigDouble CommandCenterDataSet::getMinerTrancendCost(const MineWorker& miner) {
    const auto model = miner.model();
    if (!model) return BigDouble::Zero;
    switch (miner.tier()) {
        // No tier follows the second, so there is no price to pay.
        case 2: return BigDouble::Zero;
        case 1: return model->transcend_gold_cost_2 / divisorStat(Stat::dec_miner_unlock_price);
        default: return model->transcend_gold_cost / divisorStat(Stat::dec_miner_unlock_price);
    }
}

std::shared_ptr<MineWorker> CommandCenterDataSet::minerTranscend(const std::shared_ptr<MineWorker>& miner,
                                                                 bool serverAccepted) {
    const auto& player = PlayerDataSet::player;
    if (!miner || !player) return miner;
    if (!miner->model()) {
        Log::w(kCommandCenterTag, "no mine row, no transcendence", miner->worker_type);
        return miner;
    }
    BigDouble price = getMinerTrancendCost(*miner);
    if (player->gold() < price) {
        // Without the server's word, short gold means no change. Once the server has accepted, the
        // local record has to follow, so the step goes ahead with whatever gold there is.
        if (!serverAccepted) return miner;
        Log::w(kCommandCenterTag, "transcendence accepted with gold short, gold charged down to 0", miner->worker_type,
               price.ToString(), player->gold().ToString());
        // The lower limit of zero matters when gold is negative: charging a negative price would
        // add gold. With gold 30 and a price of 50, 30 is charged.
        price = std::max(player->gold(), BigDouble::Zero);
    }
    const int tier = miner->tier();
    miner->set_level(1);
    if (tier != 1)
        miner->transcendence = 1;
    else
        miner->transcendence_2 = 1;
    player->set_gold(player->gold() - price);
    return miner;
}

BigDouble CommandCenterDataSet::getWorkforcePerLevel(const MineWorker& miner) {
    const auto model = miner.model();
    if (!model) {
        Log::w(kCommandCenterTag, "no mine row", miner.worker_type);
        return BigDouble::Zero;
    }
    // The second transcendence leaves the first flag set, so the higher tier has to be asked
    // first.
    if (miner.IsTranscendence2()) return model->transcend_collect_amount_2;
    if (miner.IsTranscendence()) return model->transcend_collect_amount;
    return model->init_collect_amount;
}

// For display an unhired miner counts as level 1 and the collecting bonus is included; otherwise
// the plain amount is returned. At 4 per level, level 0 and a bonus of 1.5, display gets 6 and the
// sum gets 0.
BigDouble CommandCenterDataSet::getMinerWorkforce(const MineWorker& miner, bool isUI) {
    int level = miner.level();
    if (level <= 0 && isUI) level = 1;
    const BigDouble w = getWorkforcePerLevel(miner) * BigDouble(level);
    return isUI ? w * incMinerCollectingValue() : w;
}

BigDouble CommandCenterDataSet::getMinerWorkforce(const std::string& workerType, bool isUI) {
    const auto miner = getMineWorkerByType(workerType);
    return miner ? getMinerWorkforce(*miner, isUI) : BigDouble::Zero;
}

void CommandCenterDataSet::refreshWorkforceAll() {
    // Clearing the map first drops the shares of miners that are no longer stored.
    workforceMap.clear();
    curWorkforce = BigDouble::Zero;
    for (const auto& [type, miner] : mine_worker_dict) {
        const BigDouble w = getMinerWorkforce(*miner, false);
        curWorkforce += w;
        workforceMap[type] = w;
    }
}

// Exchanges one miner's share in the built total: with a total of 100, an old share of 30 and a
// new one of 45, the total becomes 115. A type without a miner counts as zero.
void CommandCenterDataSet::refreshWorkforceMiner(const std::string& workerType) {
    auto it = workforceMap.find(workerType);
    if (it != workforceMap.end()) curWorkforce -= it->second;
    const BigDouble w = getMinerWorkforce(workerType, false);
    curWorkforce += w;
    if (it != workforceMap.end())
        it->second = w;
    else
        workforceMap.emplace(workerType, w);
}

BigDouble CommandCenterDataSet::getWorkforce() {
    if (curWorkforce <= BigDouble::Zero) refreshWorkforceAll();
    // The bonus is applied on reading and is not part of the cached sum, so a changed stat takes
    // effect without a refresh.
    return curWorkforce * incMinerCollectingValue();
}

int CommandCenterDataSet::getHarvestMaxCount() {
    const int bonus = static_cast<int>(StatManager::getEndStat(Stat::inc_chest_harvesting, StatManager::BattleMode::story));
    const int64_t base = mine_const_model ? mine_const_model->max_harvest : 0;
    // The sum is formed in 64 bits and then limited, because two large int values could overflow
    // when added as int.
    return static_cast<int>(std::clamp<int64_t>(int64_t{bonus} + base, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

// Puts hired miners back to level 1. Unhired ones stay at 0, and tiers are kept because the
// transcendence flags are not touched.
void CommandCenterDataSet::resetMine() {
    if (player_mine) player_mine->reset();
    for (const auto& [type, miner] : mine_worker_dict)
        if (miner->level() >= 2) miner->set_level(1);
    // Levels were changed behind the cached sum, so it is marked as not computed and the next
    // getWorkforce builds it anew.
    curWorkforce = BigDouble::MinusOne;
    ZUtil::level_up_miner_dict.clear();
}

void CommandCenterDataSet::unlockFirstMiner() {
    auto it = mine_worker_dict_idx.find(0);
    if (it == mine_worker_dict_idx.end() || !it->second) {
        Log::w(kCommandCenterTag, "no miner with index 0: first miner not unlocked");
        return;
    }
    // Sets the level directly: no gold is charged and the hired callback is not raised.
    it->second->set_level(1);
}

BigDouble CommandCenterDataSet::incMinerCollectingValue() {
    return StatManager::getEndStat(Stat::inc_miner_collecting_value, StatManager::BattleMode::story);
}

// Accepts a nonempty text of ASCII letters, digits, "_" and "-". The ranges are spelled out so
// that the answer does not depend on the locale: "miner_01" passes, while "a/b", "a.b" and an
// empty text are refused and logged.
bool CommandCenterDataSet::isSkeletonKey(std::string_view workerType) {
    const bool ok = !workerType.empty() && std::all_of(workerType.begin(), workerType.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
               ch == '-';
    });
    if (!ok) Log::w(kCommandCenterTag, "worker type is no skeleton key", std::string(workerType));
    return ok;
}

// Drops tables and player state together. The stored index order must go with the miners, or the
// next player's would be appended to the old one.
void CommandCenterDataSet::reset() {
    mine_const_model.reset();
    research_const_model.reset();
    research_model_dict.clear();
    player_research_dict.clear();
    player_workshop_dict.clear();
    player_mine.reset();
    mine_model_dict.clear();
    mine_worker_dict.clear();
    mine_worker_dict_idx.clear();
    gMinerIndexOrder.clear();
    // Lets the divisor warnings appear once more after the reset.
    gDivisorLogged = {};
    curWorkforce = BigDouble::MinusOne;
    workforceMap.clear();
}

namespace {

// The login hand-over steps this data set receives.
const bool kCommandCenterDataSetLoginSteps = GameLogin::addSteps({
    {"CommandCenterDataSet.setResearchData",
     [](const platform::json::Value& v) { CommandCenterDataSet::setResearchData(v); }},
    {"CommandCenterDataSet.setMineData",
     [](const platform::json::Value& v) { CommandCenterDataSet::setMineData(v); }},
});
// initModel's result tells the loader whether the table set was present.
const bool kCommandCenterDataSetLoader = ModelControl::addLoader("command_center", CommandCenterDataSet::initModel);
// The vault-full notification: seconds until the vault is full, none before the first fill.
const bool kCommandCenterNotiSource = NotiControl::installFullTickSource(NotiControl::NotiEnum::mine, [] {
    // The vault exists only after its first fill. The explicit optional gives both branches of the
    // conditional one type, which an int and nullopt would not have.
    return CommandCenterDataSet::player_mine
               ? std::optional<int>(CommandCenterDataSet::player_mine->getHarvestMaxLeftTick())
               : std::nullopt;
});

}  // namespace

namespace {
// Lets the rebirth code reset the mine through a hook it owns, without depending on this data set.
const bool kCommandCenterDataSetRebirth = RebirthUI::resetMineData.provide(&CommandCenterDataSet::resetMine);
// Mine data from the market takes the same path as at login, so it merges into the stored miners
// and may carry just one of the two members.
const bool kCommandCenterDataSetMarketMine = MarketLogic::takeMineData.provide(
    [](const platform::json::Value& mine) { CommandCenterDataSet::setMineData(mine); });
}  // namespace

}  // namespace game
