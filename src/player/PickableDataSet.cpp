// Loading of the selection-ticket pools and their look-ups.
#include "player/PickableDataSet.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/foundation/Log.h"
#include "platform/Reset.h"
#include "shell/data/ModelControl.h"

namespace game {
namespace {

namespace json = platform::json;

// Loads nine selection-ticket tables into maps from ticket id to an ordered pool of choices, and
// answers look-ups on them. ModelControl calls initModel for the set "pickable"; it passes each
// array through poolsOf, which groups the rows by id and drops repeated choices, and replaces the
// static maps only once all nine are built. The look-ups go through poolOf, so an unknown id gives
// an empty list. The maps are shared static state, emptied by reset.
constexpr const char* kPickableDataSetTag = "PickableDataSet";

const bool kPickableDataSetReset = platform::onReset([] { PickableDataSet::reset(); });

// What makes two rows the same choice, as text so that one set type serves every row type. Counts
// and ranks are left out: the same equipment with another equipment_count is still a repeat. An
// overload for a new row type must stand above poolsOf, because the template finds these functions
// only where it is defined.
std::string choiceOf(const PickableEquipmentTicketModel& r) { return r.equipment_name; }
std::string choiceOf(const PickableGuardianTicketModel& r) { return r.guardian_type; }
std::string choiceOf(const PickableInventionTicketModel& r) { return std::to_string(r.invention_id); }
std::string choiceOf(const PickableSoulStoneTicketModel& r) { return r.guardian_type; }
std::string choiceOf(const PickableTranstoneTicketModel& r) { return r.transtone_reward_str; }
std::string choiceOf(const PickableDmonTicketModel& r) { return r.dmon_type; }
std::string choiceOf(const PickableClothesTicketModel& r) { return std::to_string(r.clothes_id); }
std::string choiceOf(const PickableDmonFragmentTicketModel& r) { return r.dmon_type; }
// The rank does not count, so a pool holds a guardian type at one rank only, that of its first
// row.
std::string choiceOf(const PickableGuardianRankTicketModel& r) { return r.guardian_type; }

// The pools of one array: rows gathered by id in array order, a repeated choice dropped.
template <class Row>
PickableDataSet::Pools<Row> poolsOf(const json::Value& array, const char* table) {
    PickableDataSet::Pools<Row> pools;
    // A table that is absent gives no pools rather than an error.
    if (!array.present()) return pools;
    // Kept per id, so a choice may stand in several pools. Of the rows (1, a), (2, a), (1, a) only
    // the third is dropped.
    std::map<int32_t, std::set<std::string>> seen;
    for (auto& row : Bean::makeBeanList<Row>(array)) {
        // insert reports false in second when the choice was already there; the first row wins.
        if (!seen[row->id].insert(choiceOf(*row)).second) {
            Log::e(kPickableDataSetTag, table, "choice repeated in pool", row->id, choiceOf(*row), "dropped");
            continue;
        }
        pools[row->id].push_back(std::move(row));
    }
    return pools;
}

}  // namespace

// Defines a row's constructor, with a static that registers the field table once per type. The
// fields come in as variadic arguments because the preprocessor splits at the commas inside
// braces; __VA_ARGS__ puts them back together.
#define PICKABLE_ROW(Row, ...)                                 \
    Row::Row() {                                               \
        static const bool kInit = Bean::initBean<Row>({__VA_ARGS__}); \
        (void)kInit;                                           \
    }

PICKABLE_ROW(PickableEquipmentTicketModel, {"id", &PickableEquipmentTicketModel::id},
             {"equipment_name", &PickableEquipmentTicketModel::equipment_name},
             {"equipment_count", &PickableEquipmentTicketModel::equipment_count})
PICKABLE_ROW(PickableGuardianTicketModel, {"id", &PickableGuardianTicketModel::id},
             {"guardian_type", &PickableGuardianTicketModel::guardian_type})
PICKABLE_ROW(PickableInventionTicketModel, {"id", &PickableInventionTicketModel::id},
             {"invention_id", &PickableInventionTicketModel::invention_id})
PICKABLE_ROW(PickableSoulStoneTicketModel, {"id", &PickableSoulStoneTicketModel::id},
             {"guardian_type", &PickableSoulStoneTicketModel::guardian_type},
             {"soul_stone_count", &PickableSoulStoneTicketModel::soul_stone_count})
PICKABLE_ROW(PickableTranstoneTicketModel, {"id", &PickableTranstoneTicketModel::id},
             {"transtone_reward_str", &PickableTranstoneTicketModel::transtone_reward_str})
PICKABLE_ROW(PickableDmonTicketModel, {"id", &PickableDmonTicketModel::id},
             {"dmon_type", &PickableDmonTicketModel::dmon_type})
PICKABLE_ROW(PickableClothesTicketModel, {"id", &PickableClothesTicketModel::id},
             {"clothes_id", &PickableClothesTicketModel::clothes_id})
PICKABLE_ROW(PickableDmonFragmentTicketModel, {"id", &PickableDmonFragmentTicketModel::id},
             {"dmon_type", &PickableDmonFragmentTicketModel::dmon_type},
             {"fragment_count", &PickableDmonFragmentTicketModel::fragment_count})
PICKABLE_ROW(PickableGuardianRankTicketModel, {"id", &PickableGuardianRankTicketModel::id},
             {"guardian_type", &PickableGuardianRankTicketModel::guardian_type},
             {"rank", &PickableGuardianRankTicketModel::rank})

#undef PICKABLE_ROW

bool PickableDataSet::initModel(const json::Value& root) {
    const json::Value set = root.find("pickable_model_set");
    // Refused before anything is touched, so the pools of an earlier load stay.
    if (!set.isObject()) {
        Log::e(kPickableDataSetTag, "the table set has no object \"pickable_model_set\"");
        return false;
    }
    // "Required" affects only the log: a missing table is warned about, and the load goes on with
    // no pools for it.
    auto array = [&set](const char* key, bool required) {
        const json::Value v = set.find(key);
        if (!v.present() && required) Log::w(kPickableDataSetTag, "the table set has no", key);
        return v;
    };
// Names the key once for both the look-up and the log message of poolsOf.
#define POOLS(Row, key, required) poolsOf<Row>(array(key, required), key)
    // Built into locals first: an unreadable row throws from here, before any of the static maps
    // has changed.
    auto pet = POOLS(PickableEquipmentTicketModel, "pickable_equipment_ticket_model_list", true);
    auto pgt = POOLS(PickableGuardianTicketModel, "pickable_guardian_ticket_model_list", true);
    auto pit = POOLS(PickableInventionTicketModel, "pickable_invention_ticket_model_list", true);
    auto pst = POOLS(PickableSoulStoneTicketModel, "pickable_soul_stone_ticket_model_list", true);
    auto ptt = POOLS(PickableTranstoneTicketModel, "pickable_transtone_ticket_model_list", true);
    auto pdt = POOLS(PickableDmonTicketModel, "pickable_dmon_ticket_model_list", true);
    // The last three tables may be absent without a warning.
    auto pct = POOLS(PickableClothesTicketModel, "pickable_clothes_ticket_model_list", false);
    auto pdf = POOLS(PickableDmonFragmentTicketModel, "pickable_dmon_fragment_ticket_model_list", false);
    auto pgr = POOLS(PickableGuardianRankTicketModel, "pickable_guardian_rank_ticket_model_list", false);
#undef POOLS
    // From here on nothing is parsed; the nine maps are replaced together, so old and new tables
    // do not mix.
    pet_dict = std::move(pet);
    pgt_dict = std::move(pgt);
    pit_dict = std::move(pit);
    pst_dict = std::move(pst);
    ptt_dict = std::move(ptt);
    pdt_dict = std::move(pdt);
    pctDic = std::move(pct);
    pdfDic = std::move(pdf);
    pgrDic = std::move(pgr);
    return true;
}

// Copies the codes out, so the result stays valid after a reload, unlike the references returned
// below.
std::vector<std::string> PickableDataSet::getRewardList(int32_t poolId) {
    std::vector<std::string> list;
    for (const auto& row : poolOf(ptt_dict, poolId)) list.push_back(row->transtone_reward_str);
    return list;
}

// The reference leads into pst_dict, so it must not be held across a later initModel or reset. A
// copied shared_ptr keeps its row alive beyond that.
const std::vector<std::shared_ptr<PickableSoulStoneTicketModel>>& PickableDataSet::getSoulstonePickableList(
    int32_t poolId) {
    return poolOf(pst_dict, poolId);
}

// Refers into pdfDic, with the same limit on how long it may be held.
const std::vector<std::shared_ptr<PickableDmonFragmentTicketModel>>& PickableDataSet::getDmonFramgmentList(
    int32_t poolId) {
    return poolOf(pdfDic, poolId);
}

// Refers into pgrDic, likewise until the next load or reset.
const std::vector<std::shared_ptr<PickableGuardianRankTicketModel>>& PickableDataSet::getPGRList(int32_t poolId) {
    return poolOf(pgrDic, poolId);
}

// Must name every map that initModel fills; one left out would keep its rows across a reset.
void PickableDataSet::reset() {
    pet_dict.clear();
    pgt_dict.clear();
    pit_dict.clear();
    pst_dict.clear();
    ptt_dict.clear();
    pdt_dict.clear();
    pctDic.clear();
    pdfDic.clear();
    pgrDic.clear();
}

namespace {

// Registered during static initialisation, so the loader is known to ModelControl without any
// explicit call.
const bool kPickableDataSetLoader = ModelControl::addLoader("pickable", PickableDataSet::initModel);

}  // namespace

}  // namespace game
