// The invention tables and the player's inventions; storing one read from a reply rebuilds its stat source.
#include "inventions/InventionDataSet.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <strings.h>

#include "core/foundation/Log.h"
#include "core/foundation/TableSet.h"
#include "core/login/GameLogin.h"
#include "dungeons/DispatchDataSet.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "player/Reward.h"
#include "player/RewardResult.h"
#include "shell/data/ModelControl.h"
#include "stats/Stat.h"
#include "stats/StatManager.h"

namespace game {
namespace {

namespace json = platform::json;
using platform::Json;
// Holds the invention tables and the player's inventions as shared static state and answers
// look-ups on them. initModel replaces the tables from a loaded set, and setInventionData replaces
// the player's records at login. After that the after... methods apply replies piece by piece,
// with a missing member logged and its step skipped. Readers take shared pointers, so a row or
// record they hold outlives its replacement or removal here. Registrations with the reset, login,
// model loading and dispatch code connect the class to the rest of the program.
constexpr const char* kInventionDataSetTag = "[InventionDataSet]";

// Clears both the tables and the player's records whenever the platform reset runs.
const bool kInventionDataSetReset = platform::onReset([] { InventionDataSet::reset(); });

// A missing key gives null and adds nothing to the dictionary.
template <class T>
std::shared_ptr<const T> dataSetFind(const FlatMap<int, std::shared_ptr<const T>>& dict, int key) {
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : it->second;
}

// Rows by key; a repeated key keeps the first row, logged.
template <class T, class Key>
FlatMap<int, std::shared_ptr<const T>> dataSetKeyed(const std::vector<std::shared_ptr<T>>& rows, Key key,
                                                    const char* table) {
    FlatMap<int, std::shared_ptr<const T>> dict;
    dict.reserve(rows.size());
    // emplace does not overwrite, so its false result is what marks a repeated key.
    for (const auto& row : rows)
        if (!dict.emplace(key(*row), row).second)
            Log::w(kInventionDataSetTag, table, "repeats key", key(*row), "; the first row is kept");
    return dict;
}

template <class T>
std::shared_ptr<const T> dataSetRowOf(const json::Value& set, const char* key) {
    // An absent row gives null. A row that cannot be read throws, and initModel's catch then keeps
    // the old tables.
    const json::Value v = set.find(key);
    return v.present() ? Bean::makeBean<T>(v) : nullptr;
}

// Ids seen in a list. Lists come in id order: ids that rise are kept in a row, searched without a node
// each; the others in a set.
class StoredIds {
  public:
    // After inserting 3, 7 and 5, the row holds 3 and 7 and the set holds 5. Looking for 5 passes
    // the range check, fails the binary search and is found in the set; looking for 9 skips the
    // search because it lies past 7.
    bool contains(int64_t id) const {
        if (!rising_.empty() && id <= rising_.back() && std::binary_search(rising_.begin(), rising_.end(), id))
            return true;
        return others_.contains(id);
    }
    void insert(int64_t id) {
        // Appending strictly larger ids alone keeps the row sorted, which binary_search depends
        // on.
        if (rising_.empty() || id > rising_.back()) rising_.push_back(id);
        else others_.insert(id);
    }

  private:
    std::vector<int64_t> rising_;
    std::set<int64_t> others_;
};

// The member of a reply a step needs; none (logged) when the reply lacks it.
json::Value replyMember(const json::Value& body, const char* key, const char* step) {
    const json::Value v = body.find(key);
    // A JSON null counts as missing. The empty value returned then reports not present, which is
    // the test the callers make.
    if (!v.present() || v.isNull()) {
        Log::w(kInventionDataSetTag, step, "reply without", key, "; that step is skipped");
        return {};
    }
    return v;
}

std::optional<Reward> replyReward(const json::Value& body, const char* step) {
    const json::Value v = replyMember(body, "reward", step);
    // nullopt covers both a missing reward and one that fromJson does not accept.
    return v.present() ? Reward::fromJson(v) : std::nullopt;
}

void replyRewardResult(const json::Value& body, const char* step) {
    if (const json::Value v = replyMember(body, "reward_result", step); v.present()) RewardResult::setdata(v);
}

void replyInvention(const json::Value& body, const char* step) {
    if (const json::Value v = replyMember(body, "invention", step); v.present()) InventionDataSet::setInvention(v);
}

void replyPlayerInvention(const json::Value& body, const char* step) {
    if (const json::Value v = replyMember(body, "player_invention", step); v.present())
        InventionDataSet::setPlayerInvention(v);
}

int inventionTypeOrder(const std::string& a, const std::string& b) {
    // Case is ignored first and breaks ties second: "abc" and "ABC" are equal for strcasecmp, and
    // compare then puts "ABC" first. The result is 0 just for identical strings, so the sort order
    // does not depend on the input order of such types.
    if (const int c = strcasecmp(a.c_str(), b.c_str()); c != 0) return c;
    return a.compare(b);
}

}  // namespace

// ---- loading

bool InventionDataSet::initModel(const json::Value& json) {
    const json::Value set = tableSet(json, "invention_model_set");
    if (!set.present()) return false;
    // Everything is read into locals first. An error thrown by any table leaves through the catch
    // before a member is touched, so old and new tables are never mixed.
    try {
        auto constants = dataSetRowOf<InventionConstModel>(set, "invention_const_model");
        auto models = dataSetKeyed(
            acceptedRows(tableList<InventionModel>(set, "invention_model_list"), kInventionDataSetTag,
                         "invention_model_list",
                         [](const InventionModel& r) {
                             return tableStatValueFault({r.option_value, r.incre_per_level_up});
                         }),
            [](const InventionModel& r) { return r.id; }, "invention_model_list");
        auto grades = dataSetKeyed(tableList<InventionGradeModel>(set, "invention_grade_model_list"),
                            [](const InventionGradeModel& r) { return r.grade; }, "invention_grade_model_list");
        auto options = dataSetKeyed(
            acceptedRows(tableList<InventionOptionModel>(set, "invention_option_model_list"),
                         kInventionDataSetTag, "invention_option_model_list",
                         [](const InventionOptionModel& r) { return tableStatValueFault(r.value); }),
            [](const InventionOptionModel& r) { return r.id; }, "invention_option_model_list");
        auto probs = dataSetKeyed(tableList<InventionAssembleProbModel>(set, "invention_assemble_prob_model_list"),
                           [](const InventionAssembleProbModel& r) { return r.count; },
                           "invention_assemble_prob_model_list");
        auto disassembleConst =
            dataSetRowOf<InventionShopDisassembleConstModel>(set, "invention_shop_disassemble_const_model");
        auto shardConst = dataSetRowOf<InventionShopShardConstModel>(set, "invention_shop_shard_const_model");
        auto materialConst = dataSetRowOf<InventionShopMaterialConstModel>(set, "invention_shop_material_const_model");
        auto costs = dataSetKeyed(
            acceptedRows(
                tableList<InventionCostValueModel>(set, "invention_cost_value_model_list"),
                kInventionDataSetTag, "invention_cost_value_model_list",
                [](const InventionCostValueModel& r) { return tableStatValueFault(r.transcendence_effect); }),
            [](const InventionCostValueModel& r) { return r.invention_grade; },
            "invention_cost_value_model_list");
        decltype(invention_option_change_cost_dict) changeCosts;
        // Two-level table, grade and then left_count. Unlike dataSetKeyed, a repeated pair keeps
        // the last row.
        for (auto& row : tableList<InventionOptionChangeCostModel>(set, "invention_option_change_cost_model_list"))
            changeCosts[row->grade][row->left_count] = row;
        decltype(invention_option_pool_dict) pools;
        for (auto& row : tableList<InventionOptionPoolModel>(set, "invention_option_pool_model_list")) {
            // Checks against the options just read, not the stored ones, so options has to be
            // built before the pools. Options dropped from their own table take their pool rows
            // with them.
            if (!options.contains(row->option_id)) {
                Log::w(kInventionDataSetTag, "pool", row->pool_id, "names option", row->option_id,
                       "without a row; left out");
                continue;
            }
            pools[row->pool_id].push_back(row);
        }

        // From here on the new tables are moved in; nothing is read from the set any more.
        invention_const_model = std::move(constants);
        invention_model_dict = std::move(models);
        invention_grade_model_dict = std::move(grades);
        invention_option_model_dict = std::move(options);
        invention_assemble_prob_dict = std::move(probs);
        shop_disassemble_const_model = std::move(disassembleConst);
        shop_shard_const_model = std::move(shardConst);
        shop_material_const_model = std::move(materialConst);
        invention_cost_value_dict = std::move(costs);
        invention_option_change_cost_dict = std::move(changeCosts);
        invention_option_pool_dict = std::move(pools);
    } catch (const platform::JsonError& e) {
        Log::e(kInventionDataSetTag, "the set \"invention\" is not read; tables kept", e.what());
        return false;
    }
    // Recomputed from 0, so a smaller table can lower it: grades 1, 2 and 4 give 4, and an empty
    // table gives 0.
    MaxGrade = 0;
    for (const auto& [grade, row] : invention_grade_model_dict) MaxGrade = std::max(MaxGrade, grade);
    return true;
}

// ---- filling

void InventionDataSet::setInventionData(const json::Value& data) {
    // The old records go first, so data without an invention_list leaves the player with none, and
    // data without player_invention leaves that pointer null.
    invention_dict.clear();
    player_invention.reset();
    if (const json::Value list = data.find("invention_list"); list.present()) {
        // Each record adds its stat source: room for all of them at once.
        auto& sources = StatManager::invention_stat_data_dict;
        sources.reserve(sources.size() + list.size());
        setInventionList(list);
    }
    if (const json::Value p = data.find("player_invention"); p.present()) setPlayerInvention(p);
}

// Merges into the stored inventions: records not in the array stay, and a record stored earlier
// under the same id is replaced. The check for repeats covers this one array.
void InventionDataSet::setInventionList(const json::Value& array) {
    if (!array.isArray()) return;
    // A repeated id keeps the first record, whose stat source the later one does not replace.
    StoredIds stored;
    // The id and the bookmark of each element are found in one walk over its fields.
    static const std::string kKeys[] = {"id", "bookmark"};
    json::Value::KeyOrder order;
    array.forEach([&stored, &order](const json::Value& element) {
        json::Value keys[2];
        element.findFields(kKeys, keys, order);
        const json::Value& idValue = keys[0];
        // An element whose id is not an integer has no id to compare; it skips the repeat check
        // and goes straight to setInvention.
        const std::optional<int64_t> id =
            idValue.isInteger() ? std::optional<int64_t>(json::wrappedInteger(idValue)) : std::nullopt;
        if (id && stored.contains(*id)) {
            Log::w(kInventionDataSetTag, "invention list repeats id", *id, "; the first is kept");
            return;
        }
        // The id is remembered after a successful read, so an unreadable first record does not
        // keep out a later good one with the same id.
        if (setInvention(element, keys[1]) && id) stored.insert(*id);
    });
}

// Null entries are skipped. Here a later item with the same id replaces the earlier one, as no
// repeat check is made.
void InventionDataSet::setInventionList(const InventionList& list) {
    for (const auto& item : list) setInvention(item);
}

void InventionDataSet::setInvention(const InventionPtr& invention) {
    if (invention) storeInvention(invention);
}

bool InventionDataSet::setInvention(const json::Value& element) {
    return setInvention(element, element.find("bookmark"));
}

// Returns whether the record was stored. The bookmark is passed separately so that a caller that
// has already found the field does not search for it again.
bool InventionDataSet::setInvention(const json::Value& element, const json::Value& bookmark) {
    if (!element.isObject()) {
        Log::e(kInventionDataSetTag, "invention entry is not an object");
        return false;
    }
    // A fresh object is filled before anything is stored, so a failed read leaves the record
    // already held under that id as it was.
    auto item = std::make_shared<Invention>();
    try {
        item->setdata(element, bookmark);
    } catch (const platform::JsonError& e) {
        Log::e(kInventionDataSetTag, "invention entry not read", e.what());
        return false;
    }
    storeInvention(std::move(item));
    return true;
}

void InventionDataSet::storeInvention(InventionPtr invention) {
    // Copied out before the pointer is moved. The pointer must not be null, which both callers
    // ensure.
    const int64_t id = invention->id;
    // Lists come in id order: an id past the last one goes to the end without a search.
    if (invention_dict.empty() || std::prev(invention_dict.end())->first < id)
        invention_dict.emplace_hint(invention_dict.end(), id, std::move(invention));
    else
        invention_dict[id] = std::move(invention);
}

void InventionDataSet::setPlayerInvention(std::shared_ptr<PlayerInvention> record) {
    // A null record is ignored rather than clearing the stored one.
    if (record) player_invention = std::move(record);
}

void InventionDataSet::setPlayerInvention(const Json* v) {
    if (v) setPlayerInvention(json::Value(*v));
}

void InventionDataSet::setPlayerInvention(const json::Value& v) {
    if (!v.isObject()) return;
    // Read into a new record and swapped in on success, so an error keeps the previous one whole.
    auto record = std::make_shared<PlayerInvention>();
    try {
        record->setdata(v);
    } catch (const platform::JsonError& e) {
        Log::e(kInventionDataSetTag, "player_invention not read, kept", e.what());
        return;
    }
    player_invention = std::move(record);
}

// An id that is not stored is ignored.
void InventionDataSet::removeInvention(int64_t id) { invention_dict.erase(id); }

// ---- look-ups

InventionDataSet::InventionPtr InventionDataSet::getInvention(int64_t id) {
    auto it = invention_dict.find(id);
    return it == invention_dict.end() ? nullptr : it->second;
}

std::shared_ptr<const InventionModel> InventionDataSet::getInventionModel(int id) {
    return dataSetFind(invention_model_dict, id);
}

std::vector<std::shared_ptr<const InventionModel>> InventionDataSet::GetInventionModelListOfGrade(int grade) {
    std::vector<std::shared_ptr<const InventionModel>> out;
    for (const auto& [id, row] : invention_model_dict)
        if (row->grade == grade) out.push_back(row);
    return out;
}

std::shared_ptr<const InventionCostValueModel> InventionDataSet::getInventionCostValueModel(int grade) {
    return dataSetFind(invention_cost_value_dict, grade);
}

std::shared_ptr<const InventionOptionModel> InventionDataSet::getInventionOptionModel(int id) {
    return dataSetFind(invention_option_model_dict, id);
}

// A snapshot in ascending id order. The list is a copy while the inventions are shared, so
// changing the list leaves the data set alone and changing an invention does not.
InventionDataSet::InventionList InventionDataSet::getInventionList() {
    InventionList out;
    out.reserve(invention_dict.size());
    for (const auto& [id, item] : invention_dict) out.push_back(item);
    return out;
}

std::shared_ptr<const InventionGradeModel> InventionDataSet::getInventionGrade(int grade) {
    return dataSetFind(invention_grade_model_dict, grade);
}

std::shared_ptr<const InventionGradeModel> InventionDataSet::getInventionGrade(const Invention& invention) {
    auto model = invention.getInventionModel();
    // Null both when the invention has no model and when its grade has no row.
    return model ? getInventionGrade(model->grade) : nullptr;
}

std::shared_ptr<const InventionOptionChangeCostModel> InventionDataSet::getInventionOptionChange(int grade,
                                                                                                 int leftCount) {
    // Uses find on both levels, because indexing would insert empty entries for unknown grades.
    auto it = invention_option_change_cost_dict.find(grade);
    if (it == invention_option_change_cost_dict.end()) return nullptr;
    auto row = it->second.find(leftCount);
    return row == it->second.end() ? nullptr : row->second;
}

int InventionDataSet::getAssembleProb(int count) {
    auto row = dataSetFind(invention_assemble_prob_dict, count);
    // A count without a row has chance 0, which the assembly popup shows as it is.
    return row ? row->prob : 0;
}

// Order: grade from high to low, then type, then model_id from low to high. Grades 2, 3, 2 become
// 3, 2, 2, and the two 2s are ordered by type. InventionAssemblePopup::autoSelect relies on the
// grades being sorted this way.
void InventionDataSet::sortInventionList(InventionList& list) {
    struct Keyed {
        const InventionModel* model;
        InventionPtr item;
    };
    std::vector<Keyed> rows;
    rows.reserve(list.size());
    // The model is looked up once per item instead of in each comparison. The raw pointer stays
    // valid because the table keeps the row during the sort.
    for (auto& item : list) rows.push_back({item ? getInventionModel(item->model_id).get() : nullptr, item});
    // Stands in for a missing model, so null items and unknown models still compare consistently.
    static const InventionModel kNoModel;
    // Stable, so inventions equal in all three keys keep the order they came in.
    std::stable_sort(rows.begin(), rows.end(), [](const Keyed& a, const Keyed& b) {
        const InventionModel& ma = a.model ? *a.model : kNoModel;
        const InventionModel& mb = b.model ? *b.model : kNoModel;
        if (ma.grade != mb.grade) return ma.grade > mb.grade;
        if (const int c = inventionTypeOrder(ma.type, mb.type); c != 0) return c < 0;
        const int ia = a.item ? a.item->model_id : 0, ib = b.item ? b.item->model_id : 0;
        return ia < ib;
    });
    InventionList sorted;
    sorted.reserve(rows.size());
    for (auto& r : rows) sorted.push_back(std::move(r.item));
    list = std::move(sorted);
}

InventionDataSet::InventionList InventionDataSet::getNotEquipInventionList() {
    InventionList out;
    // The stored pointers are not null, since null inventions are turned away before
    // storeInvention; that allows the direct call.
    for (const auto& [id, item] : invention_dict)
        if (!item->isEquipped()) out.push_back(item);
    sortInventionList(out);
    return out;
}

InventionDataSet::InventionList InventionDataSet::getNotEquipNMaxGradeInventionList(const InventionList& list) {
    InventionList out;
    for (const auto& item : list) {
        if (!item || item->isEquipped()) continue;
        auto model = item->getInventionModel();
        // Grade 6 is left out. An invention whose model is not found has no grade to test and
        // stays in the list.
        if (model && model->grade == 6) continue;
        out.push_back(item);
    }
    sortInventionList(out);
    return out;
}

std::vector<std::shared_ptr<const InventionOptionModel>> InventionDataSet::getInventionOptionModelListByPool(
    int poolId) {
    std::vector<std::shared_ptr<const InventionOptionModel>> out;
    auto it = invention_option_pool_dict.find(poolId);
    // An unknown pool gives an empty list, the same as a pool without options.
    if (it == invention_option_pool_dict.end()) return out;
    out.reserve(it->second.size());
    for (const auto& row : it->second)
        if (auto option = getInventionOptionModel(row->option_id)) out.push_back(std::move(option));
    return out;
}

// ---- reply appliers

void InventionDataSet::afterPage(const json::Value& body) {
    if (const json::Value v = replyMember(body, "is_content_open", "InventionPage"); v.present()) {
        try {
            // An unreadable value keeps the flag from the last reply.
            isContentOpen = v.toBool("is_content_open");
        } catch (const platform::JsonError& e) {
            Log::e(kInventionDataSetTag, "unreadable is_content_open, kept", e.what());
        }
    }
}

void InventionDataSet::afterChangeOption(const json::Value& body) {
    replyPlayerInvention(body, "InventionOptionChange");
    replyInvention(body, "InventionOptionChange");
}

void InventionDataSet::afterDisassemble(const json::Value& body, const std::vector<int64_t>& ids) {
    const char* step = "InventionDisassemble";
    replyPlayerInvention(body, step);
    // Taken before the reward result is applied; its count is used below for the amount to show.
    const auto reward = replyReward(body, step);
    replyRewardResult(body, step);
    // The fraction is cut off, so a count of 12.7 is shown as 12. Without a reward the earlier
    // amount stays.
    if (reward) disassembledMaterial = static_cast<int>(std::trunc(reward->count));
    for (int64_t id : ids) removeInvention(id);
}

void InventionDataSet::afterAssemble(const json::Value& body, const std::vector<int64_t>& ids) {
    const char* step = "InventionAssemble";
    replyPlayerInvention(body, step);
    const auto reward = replyReward(body, step);
    replyRewardResult(body, step);
    if (const json::Value v = replyMember(body, "is_success", step); v.present()) {
        try {
            assembleResult = v.toBool("is_success");
        } catch (const platform::JsonError& e) {
            Log::e(kInventionDataSetTag, "unreadable is_success, kept", e.what());
        }
    }
    // Success records the id of the new invention and failure the amount of material;
    // InventionAssemblePopup::afterAssemble picks its result popup by the same flag.
    if (assembleResult) {
        const json::Value list = body.find("reward_result").find("invention_list");
        // The first entry is taken as the assembled invention. If it has no id, the previous value
        // is passed as the default and kept.
        if (const json::Value first = list.at(0); first.isObject())
            assembleSuccessedInventionID = json::getLong(first, "id", assembleSuccessedInventionID);
        else
            Log::w(kInventionDataSetTag, step, "success without an invention in reward_result");
    } else if (reward) {
        assembleFailedMaterial = static_cast<int>(std::trunc(reward->count));
    }
    // Outside the branches above, so the inventions put in are removed on failure as well as on
    // success. -1 marks a place that was left unused.
    for (int64_t id : ids)
        if (id != -1) removeInvention(id);
}

void InventionDataSet::afterInventoryExpand(const json::Value& body) {
    // The player record must be an object to be applied; other kinds of value are passed over.
    if (const json::Value v = replyMember(body, "player", "InventionInventoryExpand"); v.isObject())
        PlayerDataSet::setPlayer(v);
    replyPlayerInvention(body, "InventionInventoryExpand");
}

void InventionDataSet::afterEquip(const json::Value& body) {
    if (const json::Value v = replyMember(body, "guardian", "InventionEquip"); v.present())
        GuardianDataSet::setGuardian(v, false);
    // Goes through the merging list setter, so inventions the reply does not name keep their
    // records.
    if (const json::Value v = replyMember(body, "invention_list", "InventionEquip"); v.present()) setInventionList(v);
}

void InventionDataSet::afterUnequip(const json::Value& body) {
    if (const json::Value v = replyMember(body, "guardian", "InventionUnequip"); v.present())
        GuardianDataSet::setGuardian(v, false);
    // Unequipping answers with a single invention, unlike equipping, which answers with a list.
    replyInvention(body, "InventionUnequip");
}

// Returns tables, player records and the last reply results to their starting values. A static
// member added to this class needs a line here too, or it would carry over past a reset.
void InventionDataSet::reset() {
    invention_const_model.reset();
    invention_model_dict.clear();
    invention_grade_model_dict.clear();
    invention_option_model_dict.clear();
    invention_option_pool_dict.clear();
    invention_option_change_cost_dict.clear();
    invention_assemble_prob_dict.clear();
    invention_cost_value_dict.clear();
    shop_disassemble_const_model.reset();
    shop_shard_const_model.reset();
    shop_material_const_model.reset();
    MaxGrade = 0;
    invention_dict.clear();
    player_invention.reset();
    isContentOpen = false;
    disassembledMaterial = 0;
    assembleResult = false;
    assembleFailedMaterial = 0;
    assembleSuccessedInventionID = 0;
}

namespace {

// The login hand-over step and the table loader of this data set.
const bool kInventionDataSetLoginSteps = GameLogin::addSteps({
    {"InventionDataSet.setInventionData", [](const json::Value& v) { InventionDataSet::setInventionData(v); }},
});
// Hands initModel to the model loader under the name "invention"; a false return reports that the
// old tables were kept.
const bool kInventionDataSetLoader = ModelControl::addLoader("invention", InventionDataSet::initModel);

}  // namespace

namespace {
// The dispatch's screens show the invention resources; none before the first reply.
const bool kInventionDataSetDispatchMaterial = DispatchDataSet::inventionMaterial.provide(
    [] { return InventionDataSet::player_invention ? InventionDataSet::player_invention->material : 0; });
// The function reads the record when it is called, so the value follows later replies.
const bool kInventionDataSetDispatchShard = DispatchDataSet::inventionShard.provide(
    [] { return InventionDataSet::player_invention ? InventionDataSet::player_invention->shard : 0; });
}  // namespace

}  // namespace game
