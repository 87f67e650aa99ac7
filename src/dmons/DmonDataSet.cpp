// The dmon tables and the player's dmons; storing a dmon rebuilds its stat sources.
#include "dmons/DmonDataSet.h"

#include <algorithm>
#include <set>

#include "core/foundation/Log.h"
#include "core/foundation/TableSet.h"
#include "core/login/GameLogin.h"
#include "core/platform/PluginControl.h"
#include "core/util/ZUtil.h"
#include "dungeons/DispatchDataSet.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/ui/GuardianPartyLists.h"
#include "platform/Reset.h"
#include "shell/data/ModelControl.h"
#include "stats/Stat.h"
#include "stats/StatManager.h"

namespace game {
namespace {

// Keeps the dmon tables and the player's dmon state in one shared static store. Tables arrive
// through initModel; the player's dmons arrive at login, which first wipes the former state, and
// later from purchases. A stored dmon goes through setDmon, which replaces the record of its type
// and refreshes the stats. Whether a dmon is new has to be asked before that, since the answer
// comes from the record still held. Static initializers connect the store to the platform reset,
// login, table loading, party lists and dispatch rewards.
constexpr const char* kDmonDataSetTag = "DmonDataSet";
// The constant exists for its initializer, which registers the reset. The lambda delays the call
// itself until the platform runs its reset handlers.
const bool kDmonDataSetReset = platform::onReset([] { DmonDataSet::reset(); });

// A record read from an object; none for none or an unreadable object (logged).
std::shared_ptr<Dmon> readDmon(const platform::json::Value& json) {
    if (!json.isObject()) return nullptr;
    auto dmon = std::make_shared<Dmon>();
    // The record stays local until the read succeeds, so an error halfway drops it and the caller
    // gets null instead of a half-filled dmon.
    try {
        dmon->setDmonData(json);
    } catch (const platform::JsonError& e) {
        Log::e(kDmonDataSetTag, "dmon entry not read", e.what());
        return nullptr;
    }
    return dmon;
}

// The counters of a "player_dmon_buy" object; a member it lacks keeps its value.
void setBuyCounters(const platform::json::Value& buy) {
    if (!buy.isObject()) return;
    // The counters are written one after another. If adv_remain cannot be read, a daily count read
    // before it stays changed and adv_refresh_at keeps its old value.
    try {
        // This key has a capital C in Count, unlike the field it fills; the lookup needs that
        // exact spelling.
        if (const platform::json::Value v = buy.find("daily_buy_egg_Count"); v.present())
            DmonDataSet::daily_buy_egg_count = v.toInt("daily_buy_egg_Count");
        if (const platform::json::Value v = buy.find("adv_remain"); v.present())
            DmonDataSet::adv_remain = v.toInt("adv_remain");
        if (const platform::json::Value v = buy.find("adv_refresh_at"); v.present())
            DmonDataSet::adv_refresh_at = v.toLong("adv_refresh_at");
    } catch (const platform::JsonError& e) {
        Log::e(kDmonDataSetTag, "player_dmon_buy not read", e.what());
    }
}

// Rows by key; a repeated key keeps its first row.
template <class Row, class KeyOf>
auto firstByKey(const std::vector<std::shared_ptr<Row>>& rows, const char* table, KeyOf keyOf) {
    // The key type is whatever keyOf returns. rows.front() stands inside decltype and is not
    // executed, so an empty table is fine.
    FlatMap<std::decay_t<decltype(keyOf(rows.front()))>, std::shared_ptr<const Row>> out;
    out.reserve(rows.size());
    for (const auto& row : rows)
        if (!placeInOrder(out, keyOf(row), row)) Log::w(kDmonDataSetTag, table, "repeated key, first row kept");
    return out;
}

}  // namespace

DmonModel::DmonModel() {
    // Ties the JSON names to the fields. As a function-local static it is set up at the first
    // construction and skipped afterwards. A new column needs an entry here as well as a field;
    // the other constructors of this kind below work the same way.
    static const bool kInit = Bean::initBean<DmonModel>({{"dmon_type", &DmonModel::dmon_type},
                                                         {"idx", &DmonModel::idx},
                                                         {"matching_guardian", &DmonModel::matching_guardian},
                                                         {"basic_option_1", &DmonModel::basic_option_1},
                                                         {"basic_option_2", &DmonModel::basic_option_2},
                                                         {"basic_option_3", &DmonModel::basic_option_3},
                                                         {"special_option", &DmonModel::special_option}});
    (void)kInit;
}

DmonEggModel::DmonEggModel() {
    static const bool kInit = Bean::initBean<DmonEggModel>({{"id", &DmonEggModel::id},
                                                            {"name", &DmonEggModel::name},
                                                            {"cost", &DmonEggModel::cost},
                                                            {"fragment_price", &DmonEggModel::fragment_price}});
    (void)kInit;
}

DmonEvolveModel::DmonEvolveModel() {
    static const bool kInit = Bean::initBean<DmonEvolveModel>(
        {{"phase", &DmonEvolveModel::phase}, {"fragment_count", &DmonEvolveModel::fragment_count}});
    (void)kInit;
}

DmonDungeonConstModel::DmonDungeonConstModel() {
    using C = DmonDungeonConstModel;
    static const bool kInit =
        Bean::initBean<C>({{"max_ticket", &C::max_ticket},
                           {"max_cash", &C::max_cash},
                           {"id", &C::id},
                           {"next_difficulty_open_stage", &C::next_difficulty_open_stage},
                           {"quest_mail_id", &C::quest_mail_id},
                           {"fragment_count_on_duplicate", &C::fragment_count_on_duplicate},
                           {"max_daily_buy_egg_count", &C::max_daily_buy_egg_count},
                           {"daily_adv_count", &C::daily_adv_count}});
    (void)kInit;
}

DmonBasicOptionModel::DmonBasicOptionModel() {
    static const bool kInit =
        Bean::initBean<DmonBasicOptionModel>({{"id", &DmonBasicOptionModel::id},
                                              {"option_id", &DmonBasicOptionModel::option_id},
                                              {"condition", &DmonBasicOptionModel::condition},
                                              {"option_type", &DmonBasicOptionModel::option_type},
                                              {"option_value", &DmonBasicOptionModel::option_value},
                                              {"option_incre_rate", &DmonBasicOptionModel::option_incre_rate},
                                              {"target", &DmonBasicOptionModel::target}});
    (void)kInit;
}

DmonSpecialOptionModel::DmonSpecialOptionModel() {
    static const bool kInit =
        Bean::initBean<DmonSpecialOptionModel>({{"id", &DmonSpecialOptionModel::id},
                                                {"rank", &DmonSpecialOptionModel::rank},
                                                {"condition", &DmonSpecialOptionModel::condition},
                                                {"option_type_1", &DmonSpecialOptionModel::option_type_1},
                                                {"option_value_1", &DmonSpecialOptionModel::option_value_1},
                                                {"target_1", &DmonSpecialOptionModel::target_1},
                                                {"option_type_2", &DmonSpecialOptionModel::option_type_2},
                                                {"option_value_2", &DmonSpecialOptionModel::option_value_2},
                                                {"target_2", &DmonSpecialOptionModel::target_2}});
    (void)kInit;
}

Dmon::Dmon() {
    static const bool kInit = Bean::initBean<Dmon>({{"player_id", &Dmon::player_id},
                                                    {"dmon_type", &Dmon::dmon_type},
                                                    {"phase", &Dmon::phase},
                                                    {"fragment", &Dmon::fragment}});
    (void)kInit;
}

// Delegates to the default constructor so that the field map is registered even when this is the
// first Dmon made. The phase and fragments keep their default values.
Dmon::Dmon(std::string dmon_type_) : Dmon() {
    dmon_type = std::move(dmon_type_);
}

std::string Dmon::dmonSpriteName(int frame) const {
    // The picture set changes at phase 5: frame 1 is the type followed by "Demon-Idle_1" at phase
    // 4 and by "ADemon-Idle_1" at phase 5.
    return dmon_type + (phase >= 5 ? "ADemon-Idle_" : "Demon-Idle_") + std::to_string(frame);
}

void Dmon::setDmonData(const platform::json::Value& json) {
    // A JsonError from the read is not caught here; both callers in this file catch it and drop
    // the record.
    fillPlain(json);
}

std::shared_ptr<const DmonModel> DmonDataSet::getDmonModel(const std::string& dmon_type) {
    auto it = dmon_model_dict.find(dmon_type);
    return it == dmon_model_dict.end() ? nullptr : it->second;
}

std::shared_ptr<const DmonBasicOptionModel> DmonDataSet::getDmonBasicOption(int id) {
    auto it = dmon_basic_option_model_dict.find(id);
    return it == dmon_basic_option_model_dict.end() ? nullptr : it->second;
}

// Looks up the option id first, then the guardian's rank within it. A miss at either level gives
// null, with no fallback to another rank.
std::shared_ptr<const DmonSpecialOptionModel> DmonDataSet::getDmonSpecialOption(int id, int guardianRank) {
    auto it = dmon_special_option_model_dict.find(id);
    if (it == dmon_special_option_model_dict.end()) return nullptr;
    auto jt = it->second.find(guardianRank);
    return jt == it->second.end() ? nullptr : jt->second;
}

// Hands out the stored object itself, not a copy. A later setDmon for the type swaps the pointer
// in the map, so one kept from before shows old values.
std::shared_ptr<Dmon> DmonDataSet::getDmon(const std::string& dmon_type) {
    auto it = dmon_dict.find(dmon_type);
    return it == dmon_dict.end() ? nullptr : it->second;
}

// The vector is new but its elements are the stored dmons, so changing one changes the store
// without a stat refresh.
std::vector<std::shared_ptr<Dmon>> DmonDataSet::getDmonList() {
    std::vector<std::shared_ptr<Dmon>> out;
    out.reserve(dmon_dict.size());
    for (const auto& [type, dmon] : dmon_dict) out.push_back(dmon);
    return out;
}

std::shared_ptr<const DmonEvolveModel> DmonDataSet::getDmonEvolveModel(int phase) {
    auto it = dmon_evolve_model_dict.find(phase);
    return it == dmon_evolve_model_dict.end() ? nullptr : it->second;
}

std::shared_ptr<const DmonEggModel> DmonDataSet::getDmonEggModel(int position) {
    // The position is the zero-based place in the loaded table, not the egg's id. A negative
    // position or one past the end gives null, and so does any position before the tables are
    // loaded.
    if (position < 0 || static_cast<size_t>(position) >= dmon_egg_model_list.size()) return nullptr;
    return dmon_egg_model_list[static_cast<size_t>(position)];
}

bool DmonDataSet::isHaveDmon(const Dmon& dmon) {
    const auto held = getDmon(dmon.dmon_type);
    // A record at phase 0 does not count as owned, so an entry in dmon_dict alone is not enough.
    return held && held->phase > 0;
}

bool DmonDataSet::checkNewDmon(const Dmon& dmon) {
    const auto held = getDmon(dmon.dmon_type);
    // New means no record yet, or a step from phase 0 to phase 1. Going from phase 1 to 2 is not
    // new, and neither is a phase 0 record that arrives at phase 2.
    if (held && !(held->phase == 0 && dmon.phase == 1)) return false;
    // The check also sends the tracking event, so it should run once for a gained dmon and before
    // setDmon. After the store the lookup would find the new record and return false.
    PluginControl::tracking("dmon_acquire");
    return true;
}

void DmonDataSet::setDmonData(const platform::json::Value& json) {
    const platform::json::Value list = json.find("dmon_list");
    // An absent or empty list changes nothing. Otherwise the entries are merged into the held
    // dmons, and types the list does not name stay.
    if (!list.isArray() || list.size() == 0) return;
    // A repeated type keeps the first record, whose stat sources the later one does not replace.
    std::set<std::string> stored;
    list.forEach([&stored](const platform::json::Value& element) {
        if (!element.isObject()) {
            Log::e(kDmonDataSetTag, "dmon entry is not an object");
            return;
        }
        auto dmon = readDmon(element);
        if (!dmon) return;
        // The set covers this one list: a type held from an earlier call is still replaced by the
        // first entry that names it.
        if (!stored.insert(dmon->dmon_type).second) {
            Log::w(kDmonDataSetTag, "dmon list repeats a type, the first kept", dmon->dmon_type);
            return;
        }
        setDmon(dmon);
    });
}

void DmonDataSet::setDmon(const std::shared_ptr<Dmon>& dmon) {
    if (!dmon) return;
    // Replaces the whole record of the type, then has the stats updated from it. Writing to
    // dmon_dict directly would skip that second step.
    dmon_dict[dmon->dmon_type] = dmon;
    StatManager::updateDmon(dmon, nullptr);
}

std::shared_ptr<Dmon> DmonDataSet::setDmon(const platform::json::Value& json) {
    auto dmon = readDmon(json);
    // An unreadable object gives null, which the other overload ignores, so the held record stays
    // and the caller gets null back.
    setDmon(dmon);
    return dmon;
}

void DmonDataSet::setDmonPage(bool active, const platform::json::Value& playerDmonBuy) {
    is_dmon_opened = active;
    setBuyCounters(playerDmonBuy);
}

void DmonDataSet::setBuyEggDmon(const platform::json::Value& dmonJson, const platform::json::Value& playerDmonBuy) {
    auto dmon = readDmon(dmonJson);
    // Stopping here also leaves the buy counters as they were, because they are set further down.
    if (!dmon) return;
    // The held record is asked about before setDmon replaces it. With phase 0 held and phase 1
    // bought, this is false and checkNewDmon sends its event; after the store the same dmon would
    // read as owned.
    buy_already_have_dmon = isHaveDmon(*dmon);
    buy_egg_dmon = dmon;
    setBuyCounters(playerDmonBuy);
    checkNewDmon(*dmon);
    setDmon(dmon);
}

void DmonDataSet::afterBuyEggDmonFragment(const platform::json::Value& useDmon,
                                          const platform::json::Value& buyDmon) {
    // The paying dmon is stored first, and stays stored even if the bought one cannot be read. If
    // both have the same type, the checks below see the payer's new record and buyDmon is the one
    // that remains.
    setDmon(useDmon);
    auto dmon = readDmon(buyDmon);
    if (!dmon) return;
    buy_already_have_dmon = isHaveDmon(*dmon);
    buy_egg_dmon = dmon;
    checkNewDmon(*dmon);
    setDmon(dmon);
}

void DmonDataSet::setBuyEggDmonFromRewardJson(const platform::Json* rewardResult) {
    if (rewardResult) setBuyEggDmonFromRewardJson(platform::json::Value(*rewardResult));
}

void DmonDataSet::setBuyEggDmonFromRewardJson(const platform::json::Value& rewardResult) {
    if (!rewardResult.present()) return;
    const platform::json::Value list = rewardResult.find("dmon_list");
    if (!list.isArray() || list.size() == 0) {
        // A result without dmons forgets the last bought one, so it cannot be taken for this
        // reward. An absent result, tested above, leaves it in place.
        buy_egg_dmon.reset();
        buy_already_have_dmon = false;
        return;
    }
    // Read without the stat refresh: the grant stores it afterwards.
    auto dmon = std::make_shared<Dmon>();
    try {
        // Takes the first dmon of the list; further entries are not looked at here.
        dmon->setDmonData(list.at(0));
    } catch (const platform::JsonError& e) {
        Log::e(kDmonDataSetTag, "rewarded dmon not read", e.what());
        buy_egg_dmon.reset();
        buy_already_have_dmon = false;
        return;
    }
    // Compares with the record held before the grant. Run after it, this would report a newly
    // gained dmon as already owned.
    buy_already_have_dmon = isHaveDmon(*dmon);
    buy_egg_dmon = dmon;
}

int DmonDataSet::remainDailyBuyEggCount() {
    // With a maximum of 5 and 2 bought, 3 remain. Without constants the maximum is 0, so after 2
    // purchases the result is -2; nothing here stops it at zero.
    const int max = dmonDungeonConstModel ? dmonDungeonConstModel->max_daily_buy_egg_count : 0;
    return max - daily_buy_egg_count;
}

DmonRanking::DmonRanking() {
    using R = DmonRanking;
    static const bool kInit = Bean::initBean<R>({{"rank", &R::rank},
                                                 {"percent_rank", &R::percent_rank},
                                                 {"player_name", &R::player_name},
                                                 {"phase1", &R::phase1},
                                                 {"phase2", &R::phase2},
                                                 {"phase3", &R::phase3},
                                                 {"phase4", &R::phase4},
                                                 {"phase5", &R::phase5},
                                                 {"phase6", &R::phase6}});
    (void)kInit;
}

void DmonDataSet::setDmonRanking(const platform::json::Value& rankingList, const platform::json::Value& userRanking) {
    if (!rankingList.isArray()) return;
    std::vector<std::shared_ptr<DmonRanking>> rows;
    try {
        // Read into a local list, so that an unreadable one leaves both the old ranking and the
        // old user row in place.
        rows = Bean::makeBeanList<DmonRanking>(rankingList);
    } catch (const platform::JsonError& e) {
        Log::e(kDmonDataSetTag, "dmon_count_rank_list not read, kept", e.what());
        return;
    }
    dmon_ranking_list = std::move(rows);
    // Cleared along with the new list and filled again if the row can be read. A missing or
    // unreadable row therefore ends as null and not as the row of an earlier ranking.
    user_dmon_ranking.reset();
    if (userRanking.isObject()) {
        try {
            user_dmon_ranking = Bean::makeBean<DmonRanking>(userRanking);
        } catch (const platform::JsonError& e) {
            Log::e(kDmonDataSetTag, "dmon_count_rank not read", e.what());
        }
    }
}

void DmonDataSet::setDmonRankingTeam(const platform::json::Value& teamList) {
    // Anything but an array keeps the previous team, while an empty array replaces it with an
    // empty list.
    if (!teamList.isArray()) return;
    std::vector<std::pair<int, std::shared_ptr<Dmon>>> kept;  // (group order, record)
    teamList.forEach([&kept](const platform::json::Value& element) {
        auto dmon = readDmon(element);
        if (!dmon || dmon->phase <= 0) return;
        // Another player's record feeds no stat source.
        StatManager::updateDmon(dmon, nullptr);
        const auto model = getDmonModel(dmon->dmon_type);
        const auto guardian = model ? GuardianDataSet::getGuardianModel(model->matching_guardian) : nullptr;
        // The group comes from the dmon's matching guardian. If the model or the guardian is
        // missing, getGroupType gets no value and the dmon still joins the list.
        const UnitGroup group =
            ZUtil::getGroupType(guardian ? std::optional<std::string>(guardian->group) : std::nullopt);
        kept.emplace_back(static_cast<int>(group), dmon);
    });
    // Higher phases come first, then lower group numbers. Phase and group pairs (5, 0), (6, 2),
    // (6, 1) become (6, 1), (6, 2), (5, 0). The stable sort keeps full ties in the order they
    // arrived.
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
        if (a.second->phase != b.second->phase) return a.second->phase > b.second->phase;
        return a.first < b.first;
    });
    std::vector<std::shared_ptr<Dmon>> list;
    for (auto& [group, d] : kept) list.push_back(d);
    ranking_user_team_list = std::move(list);
}

// Drops player state and leaves the tables alone. Login and reset() both go through here, so a
// field that must not outlive a login belongs in this method.
void DmonDataSet::clearPlayerDmons() {
    dmon_dict.clear();
    player_dmon_dungeon.reset();
    player_dmon_stage_dict.clear();
    partyGuardianTypeList.clear();
    standbyGuardianTypeList.clear();
    is_dmon_opened = false;
    daily_buy_egg_count = 0;
    adv_remain = 0;
    adv_refresh_at = 0;
    buy_egg_dmon.reset();
    buy_already_have_dmon = false;
}

void DmonDataSet::setLoginDmonData(const platform::json::Value& json) {
    // Has to come first because setDmonData merges and returns early on an empty list. Without it,
    // a player with no dmons would keep those of the player before.
    clearPlayerDmons();
    setDmonData(json);
}

bool DmonDataSet::initModel(const platform::json::Value& json) {
    const platform::json::Value set = tableSet(json, "dmon_model_set");
    if (!set.present()) return false;
    std::vector<std::shared_ptr<DmonModel>> models;
    std::vector<std::shared_ptr<DmonEggModel>> eggs;
    std::vector<std::shared_ptr<DmonEvolveModel>> evolves;
    std::vector<std::shared_ptr<DmonBasicOptionModel>> basics;
    std::vector<std::shared_ptr<DmonSpecialOptionModel>> specials;
    std::shared_ptr<DmonDungeonConstModel> constants;
    std::vector<std::shared_ptr<DmonDungeonModel>> floors;
    std::vector<std::shared_ptr<DmonDungeonMissionModel>> missions;
    std::vector<std::shared_ptr<DmonQuestModel>> quests;
    // The tables are read into locals before a member is touched. If one cannot be read, the
    // exception leaves the former set whole and the method returns false.
    try {
        models = tableList<DmonModel>(set, "dmon_model_list");
        eggs = tableList<DmonEggModel>(set, "dmon_egg_model_list");
        evolves = tableList<DmonEvolveModel>(set, "dmon_evolve_model_list");
        basics = tableList<DmonBasicOptionModel>(set, "dmon_basic_option_model_list");
        specials = tableList<DmonSpecialOptionModel>(set, "dmon_special_option_model_list");
        if (const platform::json::Value c = set.find("dmon_dungeon_const_model"); c.isObject())
            constants = Bean::makeBean<DmonDungeonConstModel>(c);
        floors = tableList<DmonDungeonModel>(set, "dmon_dungeon_model_list");
        missions = tableList<DmonDungeonMissionModel>(set, "dmon_dungeon_mission_model_list");
        quests = tableList<DmonQuestModel>(set, "dmon_quest_model_list");
    } catch (const platform::JsonError& e) {
        Log::e(kDmonDataSetTag, "dmon tables not read, kept", e.what());
        return false;
    }
    // The stat values are checked before the rows are indexed. Since firstByKey keeps the first
    // row of a key, a refused row must be gone by then or it could displace a good one.
    basics = acceptedRows(std::move(basics), kDmonDataSetTag, "dmon_basic_option_model_list",
                          [](const DmonBasicOptionModel& r) {
                              return tableStatValueFault({r.option_value, r.option_incre_rate});
                          });
    specials = acceptedRows(std::move(specials), kDmonDataSetTag, "dmon_special_option_model_list",
                            [](const DmonSpecialOptionModel& r) {
                                return tableStatValueFault({r.option_value_1, r.option_value_2});
                            });
    dmon_model_dict = firstByKey(models, "dmon_model_list", [](const auto& m) { return m->dmon_type; });
    // The order of the rows is kept because getDmonEggModel finds an egg by its place in this
    // list.
    dmon_egg_model_list.assign(eggs.begin(), eggs.end());
    dmon_evolve_model_dict = firstByKey(evolves, "dmon_evolve_model_list", [](const auto& e) { return e->phase; });
    dmon_basic_option_model_dict =
        firstByKey(basics, "dmon_basic_option_model_list", [](const auto& b) { return b->id; });
    // Plain assignment lets the last of two rows with the same id and rank win, the reverse of
    // what firstByKey does.
    for (auto& sp : specials) dmon_special_option_model_dict[sp->id][sp->rank] = sp;
    // The constants are optional: a set without them keeps the ones loaded before.
    if (constants) dmonDungeonConstModel = constants;
    for (auto& f : floors) dmon_dungeon_model_dict[f->difficulty][f->stage] = f;
    dmon_dungeon_mission_model_dict =
        firstByKey(missions, "dmon_dungeon_mission_model_list", [](const auto& m) { return m->mission_id; });
    for (auto& q : quests) {
        auto& list = dmon_quest_model_dict[q->difficulty];
        // Within a difficulty a star count has one row, and a repeat replaces it in place. For
        // star counts 1, 2, 1 the third row takes over the first slot and the list stays two long.
        auto same = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r->star_count == q->star_count; });
        if (same != list.end())
            *same = q;
        else
            list.push_back(q);
    }
    return true;
}

// Empties the tables, the ranking, the quests and the battle state. The fields cleared by
// clearPlayerDmons are not repeated here, so the call to it must stay.
void DmonDataSet::reset() {
    dmonDungeonConstModel.reset();
    dungeonClearNewDmon = false;
    dungeonWinNewDmon = false;
    dungeonWinRewardDmon.reset();
    dungeonClearRewardDmon.reset();
    playerDmonStageBeforeStart.reset();
    dmon_quest_model_dict.clear();
    player_dmon_quest_dict.clear();
    questCompleteReward.reset();
    dmon_ranking_list.clear();
    user_dmon_ranking.reset();
    ranking_user_team_list.reset();
    dmon_model_dict.clear();
    dmon_egg_model_list.clear();
    dmon_evolve_model_dict.clear();
    dmon_basic_option_model_dict.clear();
    dmon_special_option_model_dict.clear();
    clearPlayerDmons();
    // Goes back to 100, not to zero as battle_id does.
    cash_cost = 100;
    dmon_dungeon_model_dict.clear();
    dmon_dungeon_mission_model_dict.clear();
    battle_id = 0;
    battleDmonDungeonModel.reset();
    is_win = false;
}

namespace {

// The login hand-over steps this data set receives.
const bool kDmonDataSetLoginSteps = GameLogin::addSteps({
    {"DmonDataSet.setDmonData", [](const platform::json::Value& v) { DmonDataSet::setLoginDmonData(v); }},
});
// Passes initModel as a function for the loader to run later. A false result means that the former
// tables were kept.
const bool kDmonDataSetLoader = ModelControl::addLoader("dmon", DmonDataSet::initModel);

}  // namespace

namespace {
// The argument is ignored, so the same party list is returned whatever number is passed.
const bool kDmonDataSetPartyList = GuardianPartyLists::add("dmon_party", [](int) { return DmonDataSet::partyList(); });

// A dispatch's reward result may hold a dmon, kept as the bought egg's.
const bool kDmonDataSetDispatchDmon = DispatchDataSet::takeRewardedDmon.provide(
    [](const platform::json::Value& rewardResult) { DmonDataSet::setBuyEggDmonFromRewardJson(rewardResult); });
}  // namespace

}  // namespace game
