// The equipment tables and the player's items; storing an item rebuilds its stat source.
#include "equipment/EquipmentDataSet.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <utility>
#include <optional>

#include "core/foundation/Log.h"
#include "core/foundation/TableSet.h"
#include "core/login/GameLogin.h"
#include "platform/Reset.h"
#include "shell/assets/ResourceManager.h"
#include "shell/data/ModelControl.h"
#include "stats/StatManager.h"
#include "stats/Stat.h"

namespace game {
namespace {

// Keeps the equipment catalogue and the player's items in static dictionaries, and answers lookups
// on both. initModel replaces the tables from a load; item data from login or later replies goes
// through readEquipment, which parses an entry, checks it against the tables and updates its stat
// source, and then through setEquipment, which stores it by name. The checks and the new-item
// marks need the catalogue, so the tables should be loaded before the items. reset empties all of
// it.
constexpr const char* kEquipmentDataSetTag = "EquipmentDataSet";

// Set up during static initialisation, so a platform reset also empties this data set.
const bool kEquipmentDataSetReset = platform::onReset([] { EquipmentDataSet::reset(); });

// Returns the mapped value by copy, or an empty one for an unknown key. Unlike operator[], it does
// not add the key.
template <class M, class K>
auto findIn(const M& dict, const K& key) -> typename M::mapped_type {
    auto it = dict.find(key);
    return it == dict.end() ? typename M::mapped_type{} : it->second;
}

// A keyed list into a new dictionary; a repeated key is logged and its first row kept. Rows come in
// runs of rising keys (the rows added after a table's first ones start a run of their own), so each
// row is first tried right after the one before it and a row of a run is put without a search.
template <class Map, class Row, class KeyOf>
Map keyedRows(const std::vector<std::shared_ptr<Row>>& rows, const char* list, KeyOf keyOf) {
    Map dict;
    dict.reserve(rows.size());
    // The placer works on dict itself, so dict must stay in place until the loop is done.
    InOrderPlacer placer(dict);
    for (const auto& row : rows)
        if (!placer.place(keyOf(*row), row))
            Log::e(kEquipmentDataSetTag, list, "repeats a key, first row kept");
    return dict;
}

// Letters, digits, "_" and "-" only, not empty.
bool isPlainEquipmentName(const std::string& name) {
    if (name.empty()) return false;
    // unsigned char matters: isalnum is undefined for negative values, which a plain char can hold
    // for bytes above 127.
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    return true;
}

// Whether an item's levels and count lie within the rows of its grade: reinforcement 0 to
// max_reinforce - 1, transcendence 0 to max_transcendence, limit break 0 to max_limitbreak, a count of
// 0 or more. A bound whose row is missing is not checked. Logged when not.
bool withinEquipmentTables(const Equipment& item) {
    const auto model = item.model();
    // Without a catalogue row the grade is unknown, so both cost rows are null and the upper
    // bounds fall away. Negative values are still refused.
    const auto cost = model ? EquipmentDataSet::getEquipmentCostValueModel(model->equipment_grade) : nullptr;
    const auto cap = model ? EquipmentDataSet::getEquipmentLimitbreakCostValueModel(model->equipment_grade) : nullptr;
    // Returns true for a value that must be refused. With max_reinforce 10 the highest allowed
    // reinforcement is 9: 9 passes, 10 is logged and refused. An empty highest leaves just the
    // test against 0.
    auto outside = [&item](const char* field, int value, std::optional<int> highest) {
        if (value >= 0 && (!highest || value <= *highest)) return false;
        Log::e(kEquipmentDataSetTag, "equipment", field, "outside its tables, record refused", item.equipment_name,
               value, highest ? std::to_string(*highest) : "-");
        return true;
    };
    using Bound = std::optional<int>;
    // The chain stops at the first field outside its bounds, so one record logs one field at most.
    return !outside("equip_reinforcement", item.equip_reinforcement, cost ? Bound(cost->max_reinforce - 1) : Bound()) &&
           !outside("equip_transcendence", item.equip_transcendence, cost ? Bound(cost->max_transcendence) : Bound()) &&
           !outside("equip_limitbreak", item.equip_limitbreak, cap ? Bound(cap->max_limitbreak) : Bound()) &&
           !outside("count", item.count, Bound());
}

}  // namespace

std::shared_ptr<platform::Sprite> EquipmentModel::icon() const {
    // The name becomes part of the sprite's name, so a name with other characters is logged and
    // gives no icon.
    if (!isPlainEquipmentName(equipment_name)) {
        Log::e(kEquipmentDataSetTag, "equipment name is no sprite name, no icon");
        return nullptr;
    }
    std::string name = "ui_icon_equip_";
    // Atlas names are in lower case: "Sword_01" gives "ui_icon_equip_sword_01".
    for (unsigned char c : equipment_name) name += static_cast<char>(std::tolower(c));
    return ResourceManager::getSpriteFromAtlas("equip_icon_atlas", name);
}

// The catalogue rows of a list's pieces: lists name their pieces mostly in the table's order, so the row
// after the one found last is tried first, before a search.
class EquipmentDataSet::RowCursor {
  public:
    std::shared_ptr<const EquipmentModel> find(const std::string& name) {
        const auto& rows = equipment_model_dict;
        // After a hit on one row, next_ stands on the row behind it. If the list names that row
        // next, no search is made; otherwise the dictionary is searched by key.
        auto it = next_ != rows.end() && next_->first == name ? next_ : rows.find(name);
        // A miss leaves next_ where it was, so one unknown name does not lose the place in the
        // table.
        if (it == rows.end()) return nullptr;
        next_ = std::next(it);
        return it->second;
    }

  private:
    // The iterator points into the shared table, so a cursor must not be kept across initModel or
    // reset, which replace or empty that table. setEquipmentList keeps its cursor for one call.
    decltype(equipment_model_dict)::const_iterator next_ = equipment_model_dict.begin();
};

// Turns one json entry into a checked record, or null when it is no object, cannot be read or lies
// outside the tables. rows may be null; it just saves searches when a whole list is read.
std::shared_ptr<Equipment> EquipmentDataSet::readEquipment(const platform::json::Value& element, RowCursor* rows) {
    if (!element.isObject()) {
        Log::e(kEquipmentDataSetTag, "equipment entry is not an object");
        return nullptr;
    }
    auto item = std::make_shared<Equipment>();
    try {
        // A parse error is caught here, so one bad entry costs that entry and not the rest of its
        // list.
        item->setEquipmentData(element);
    } catch (const platform::JsonError& e) {
        Log::e(kEquipmentDataSetTag, "equipment entry not read", e.what());
        return nullptr;
    }
    // Set before the check below, which asks the record for its model.
    if (rows) item->model_ = rows->find(item->equipment_name);
    if (!withinEquipmentTables(*item)) return nullptr;
    // Reached just for accepted records, so a refused one leaves the stats untouched. The caller
    // stores the record afterwards.
    StatManager::updateEquipment(item);
    return item;
}

bool EquipmentDataSet::initModel(const platform::json::Value& json) {
    const platform::json::Value set = tableSet(json, "equipment_model_set");
    // Without the set nothing has been touched yet, and the old tables stay.
    if (!set.present()) return false;
    // Everything is read before anything is replaced, so a bad row keeps the old tables.
    std::shared_ptr<const EquipmentConstModel> constModel;
    // Without this object constModel stays null, and the null replaces the old constants below.
    if (const platform::json::Value c = set.find("equipment_const_model"); c.isObject())
        constModel = Bean::makeBean<EquipmentConstModel>(c);
    auto models = tableList<EquipmentModel>(set, "equipment_model_list");
    auto costs = tableList<EquipmentCostValueModel>(set, "equipment_cost_value_model_list");
    // Effect rows pass one more check than the other tables: both of their numbers are examined
    // before the row is accepted.
    auto effects = acceptedRows(
        tableList<EquipmentEffectModel>(set, "equipment_effect_model_list"), kEquipmentDataSetTag,
        "equipment_effect_model_list", [](const EquipmentEffectModel& r) {
            return tableStatValueFault({r.effect_value, static_cast<double>(r.incre_per_levelup)});
        });
    auto breaks = tableList<EquipmentLimitbreakModel>(set, "equipment_limit_break_model_list");
    auto caps =
        tableList<EquipmentLimitbreakCostValueModel>(set, "equipment_limit_break_cost_value_model_list");
    auto sets = tableList<EquipmentSetModel>(set, "equipment_set_model_list");
    auto trans = tableList<EquipmentTranscendenceModel>(set, "equipment_transcendence_model_list");

    // From here on the new rows take the place of the old ones. Reading of json belongs above this
    // line, or a failure could leave old and new tables mixed.
    equipment_const_model = constModel;
    equipment_model_dict = keyedRows<decltype(equipment_model_dict)>(
        models, "equipment_model_list", [](const EquipmentModel& r) { return r.equipment_name; });
    equipment_cost_value_model_dict = keyedRows<decltype(equipment_cost_value_model_dict)>(
        costs, "equipment_cost_value_model_list", [](const EquipmentCostValueModel& r) { return r.equipment_grade; });
    equipment_effect_model_dict = keyedRows<decltype(equipment_effect_model_dict)>(
        effects, "equipment_effect_model_list", [](const EquipmentEffectModel& r) { return r.effect_id; });
    equipment_limitbreak_model_dict = keyedRows<decltype(equipment_limitbreak_model_dict)>(
        breaks, "equipment_limit_break_model_list",
        [](const EquipmentLimitbreakModel& r) { return r.limitbreak_level; });
    equipment_limitbreak_cost_value_model_dict = keyedRows<decltype(equipment_limitbreak_cost_value_model_dict)>(
        caps, "equipment_limit_break_cost_value_model_list",
        [](const EquipmentLimitbreakCostValueModel& r) { return r.equipment_grade; });
    equipment_set_model_dict = keyedRows<decltype(equipment_set_model_dict)>(
        sets, "equipment_set_model_list", [](const EquipmentSetModel& r) { return r.set_id; });
    // Built anew from this load; of two equal rows the later wins.
    equipment_transcendence_model_dict.clear();
    // Two levels: the row of grade 5 and step 2 lies at [5][2], which is where
    // getEquipmentTranscendenceModel looks.
    for (const auto& row : trans)
        equipment_transcendence_model_dict[row->equipment_grade][row->equipment_transcendence] = row;
    return true;
}

// A reply without "equipment_list" changes nothing.
void EquipmentDataSet::setEquipmentData(const platform::json::Value& json, bool isNew) {
    if (const platform::json::Value list = json.find("equipment_list"); list.present())
        setEquipmentList(list, isNew);
}

void EquipmentDataSet::setEquipmentList(const platform::json::Value& array, bool isNew) {
    if (!array.present()) return;
    if (!array.isArray()) {
        Log::e(kEquipmentDataSetTag, "equipment_list is not an array");
        return;
    }
    // One cursor serves the whole list, so it can follow the list's order from entry to entry.
    RowCursor rows;
    array.forEach([isNew, &rows](const platform::json::Value& element) {
        // Entries are added or replaced one by one. Items the list does not name stay, and a
        // refused entry leaves the stored record of that name as it was.
        if (auto item = readEquipment(element, &rows)) setEquipment(item, isNew);
    });
}

// Stores the record under its name in place of an earlier one. Stats are not updated here;
// readEquipment has done that for the records it makes.
void EquipmentDataSet::setEquipment(const std::shared_ptr<Equipment>& record, bool isNew) {
    if (!record) return;
    equipment_dict[record->equipment_name] = record;
    // isNew just sets marks. Storing with false does not take back a part's mark set earlier.
    if (isNew) {
        record->isNew = true;
        const auto model = record->model();
        // A missing row gives an empty type, which matches no part and ends in the log. A row with
        // a type not named below marks no part and is not logged.
        const std::string type = model ? model->equipment_type : std::string();
        if (type == "Weapon") isNewWeapon = true;
        else if (type == "Helmet") isNewHelmet = true;
        else if (type == "Armor") isNewArmor = true;
        else if (type == "Boots") isNewBoots = true;
        else if (type == "Accessory1") isNewAcc1 = true;
        else if (type == "Accessory2") isNewAcc2 = true;
        else if (!model) Log::e(kEquipmentDataSetTag, "new equipment without a catalogue row, no part marked",
                                record->equipment_name);
    }
    // This value can only rise here: if an item at 7 is replaced by its record at 0, it stays 7
    // until recalculateHighestReinforce runs.
    equipmentHighestReinforce = std::max(equipmentHighestReinforce, record->equip_reinforcement);
}

void EquipmentDataSet::setEquipment(const platform::json::Value& json) {
    if (!json.present()) return;
    // A single record has no list order to follow, so no cursor is passed, and it is not marked as
    // new.
    if (auto item = readEquipment(json, nullptr)) setEquipment(item, false);
}

std::shared_ptr<Equipment> EquipmentDataSet::getEquipment(const std::string& name) {
    // This dictionary's find gives a pointer to the stored value, or null, and not an iterator as
    // with the model tables.
    const auto* found = equipment_dict.find(name);
    return found ? *found : nullptr;
}

std::shared_ptr<const EquipmentModel> EquipmentDataSet::getEquipmentModel(const std::string& name) {
    return findIn(equipment_model_dict, name);
}

std::shared_ptr<const EquipmentCostValueModel> EquipmentDataSet::getEquipmentCostValueModel(int grade) {
    return findIn(equipment_cost_value_model_dict, grade);
}

std::shared_ptr<const EquipmentEffectModel> EquipmentDataSet::getEquipmentEffectModel(
    const std::string& effect_id) {
    return findIn(equipment_effect_model_dict, effect_id);
}

std::shared_ptr<const EquipmentSetModel> EquipmentDataSet::getEquipmentSetModel(int set_id) {
    return findIn(equipment_set_model_dict, set_id);
}

std::shared_ptr<const EquipmentLimitbreakCostValueModel> EquipmentDataSet::getEquipmentLimitbreakCostValueModel(
    int grade) {
    return findIn(equipment_limitbreak_cost_value_model_dict, grade);
}

std::shared_ptr<const EquipmentLimitbreakModel> EquipmentDataSet::getEquipmentLimitbreakModel(int level) {
    return findIn(equipment_limitbreak_model_dict, level);
}

std::shared_ptr<const EquipmentTranscendenceModel> EquipmentDataSet::getEquipmentTranscendenceModel(int grade,
                                                                                                  int step) {
    auto it = equipment_transcendence_model_dict.find(grade);
    // The grade is looked up first and then the step, and neither search adds an element. A
    // missing grade and a missing step both give null.
    return it == equipment_transcendence_model_dict.end() ? nullptr : findIn(it->second, step);
}

// Items without a catalogue row have no type and are left out. The result is ordered by
// sortEquipment, highest set id first.
EquipmentDataSet::EquipmentList EquipmentDataSet::getEquipmentType(const std::string& type) {
    EquipmentList list;
    for (const auto& [name, item] : equipment_dict)
        if (const auto m = item->model(); m && m->equipment_type == type) list.push_back(item);
    return sortEquipment(list);
}

EquipmentDataSet::EquipmentList EquipmentDataSet::getEquipmentGradeType(int grade, const std::string& type) {
    EquipmentList list;
    for (const auto& [name, item] : equipment_dict)
        if (const auto m = item->model(); m && m->equipment_type == type && m->equipment_grade == grade)
            list.push_back(item);
    return sortEquipment(list);
}

EquipmentDataSet::EquipmentList EquipmentDataSet::getEquipmentDeck(int deck) {
    EquipmentList list;
    // Decks are numbered 1 to 3; any other number gives an empty list.
    if (deck < 1 || deck > 3) return list;
    for (const auto& [name, item] : equipment_dict)
        if (item->isEquipped(deck)) list.push_back(item);
    // Returned in the dictionary's own order, without the sort by set that the type lists get.
    return list;
}

EquipmentDataSet::EquipmentList& EquipmentDataSet::sortEquipment(EquipmentList& list) {
    // Each record's row is looked up once: the key is the negated set id, past every set id without a row.
    std::vector<std::pair<int64_t, std::shared_ptr<Equipment>>> keyed;
    keyed.reserve(list.size());
    for (auto& item : list) {
        const auto m = item->model();
        // Set ids 3 and 12 and an item without a row get the keys -3, -12 and the largest int64,
        // so the order becomes 12, 3, no row. The cast comes before the minus, so even the lowest
        // int can be negated without overflow.
        keyed.emplace_back(m ? -static_cast<int64_t>(m->set_id) : std::numeric_limits<int64_t>::max(),
                           std::move(item));
    }
    // Stable, so items of the same set keep the order they came in.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The loop above moved the pointers out and left list with empty ones. Its size is unchanged,
    // so each place is filled again.
    for (size_t i = 0; i < keyed.size(); ++i) list[i] = std::move(keyed[i].second);
    return list;
}

std::map<std::string, std::shared_ptr<const EquipmentModel>> EquipmentDataSet::getEquipmentSet(int setId) {
    std::map<std::string, std::shared_ptr<const EquipmentModel>> parts;
    // The key is the part's type, so a set gives one model per type, in alphabetical order of the
    // types. If two models of a set share a type, the one met later is kept.
    for (const auto& [name, model] : equipment_model_dict)
        if (model->set_id == setId) parts[model->equipment_type] = model;
    return parts;
}

// Starts from 0 and looks at each stored item, so the value can also fall, which setEquipment
// alone does not allow. With no items it is 0.
void EquipmentDataSet::recalculateHighestReinforce() {
    equipmentHighestReinforce = 0;
    for (const auto& [name, item] : equipment_dict)
        equipmentHighestReinforce = std::max(equipmentHighestReinforce, item->equip_reinforcement);
}

// Empties tables and items together, along with the marks and the highest reinforcement. Lookups
// find nothing afterwards until the loader and the item data have run again.
void EquipmentDataSet::reset() {
    equipment_const_model.reset();
    equipment_model_dict.clear();
    equipment_cost_value_model_dict.clear();
    equipment_effect_model_dict.clear();
    equipment_limitbreak_model_dict.clear();
    equipment_limitbreak_cost_value_model_dict.clear();
    equipment_set_model_dict.clear();
    equipment_transcendence_model_dict.clear();
    equipment_dict.clear();
    isNewWeapon = isNewHelmet = isNewArmor = isNewBoots = isNewAcc1 = isNewAcc2 = false;
    equipmentHighestReinforce = 0;
}

namespace {

// The login hand-over steps this data set receives.
const bool kEquipmentDataSetLoginSteps = GameLogin::addSteps({
    {"EquipmentDataSet.setEquipmentData",
     [](const platform::json::Value& v) { EquipmentDataSet::setEquipmentData(v, false); }},
});
// Loads the tables under the name "equipment". An item read before this has run finds no catalogue
// row, so its upper bounds are not checked and no part can be marked as new.
const bool kEquipmentDataSetLoader = ModelControl::addLoader("equipment", EquipmentDataSet::initModel);

}  // namespace

}  // namespace game
