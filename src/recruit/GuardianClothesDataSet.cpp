// The clothes tables, the player's clothes, draws and collections.
#include "recruit/GuardianClothesDataSet.h"

#include <algorithm>
#include <limits>
#include <set>

#include "core/foundation/Log.h"
#include "core/foundation/TableSet.h"
#include "core/login/GameLogin.h"
#include "core/util/ZUtil.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "player/RewardResult.h"
#include "recruit/ClothesInfo.h"
#include "shell/assets/ResourceManager.h"
#include "shell/data/ModelControl.h"
#include "shell/locale/Locale.h"
#include "stats/Stat.h"
#include "stats/StatData.h"
#include "stats/StatManager.h"

namespace game {
namespace {

namespace json = platform::json;
constexpr const char* kGuardianClothesDataSetTag = "[GuardianClothesDataSet]";

// The bool exists only so that its initializer runs at start-up and hands reset() to
// platform::onReset.
const bool kGuardianClothesDataSetReset = platform::onReset([] { GuardianClothesDataSet::reset(); });

// Reads the stat a row raises, ignoring case. A missing option_type is logged and read as attack;
// a name that matches no stat also becomes attack, but without a log line.
Stat clothesOptionTypeOf(const json::Value& row) {
    const auto text = json::getText(row, "option_type");
    if (!text) {
        Log::w(kGuardianClothesDataSetTag, "row without option_type, read as attack");
        return Stat::attack;
    }
    if (auto s = statFromNameIgnoreCase(*text)) return *s;
    return Stat::attack;
}

// Reads a reply's array without letting a bad one throw into the caller. Anything but an array
// gives an empty list, and a JsonError from makeBeanList drops the whole list, not just the row
// that caused it.
template <class T>
std::vector<std::shared_ptr<T>> clothesBeans(const json::Value& array, const char* what) {
    if (!array.isArray()) {
        Log::w(kGuardianClothesDataSetTag, what, "missing, read as empty");
        return {};
    }
    try {
        return Bean::makeBeanList<T>(array);
    } catch (const platform::JsonError& e) {
        Log::e(kGuardianClothesDataSetTag, what, "not read", e.what());
        return {};
    }
}

// Whether an owned clothes' count is 0 or more and its transcendence lies within 0 to the
// max_transcendence of its grade (unchecked without the rows); logged when not.
bool withinClothesTables(const GuardianClothes& record) {
    // The limit is found in two steps, clothes id to grade and grade to cost row. With
    // max_transcendence 5, levels 0 to 5 pass and 6 is refused. If either row is missing, only the
    // lower bounds of 0 are checked, so the tables should be loaded before player records are
    // stored.
    const auto model = GuardianClothesDataSet::getGuardianClothesModel(record.clothes_id);
    const auto cost = model ? GuardianClothesDataSet::getClothesCostValueModel(model->grade) : nullptr;
    // A negative max_transcendence counts as 0, so a record at level 0 still passes.
    const int highest = cost ? std::max(cost->max_transcendence, 0) : std::numeric_limits<int>::max();
    if (record.count >= 0 && record.transcendence >= 0 && record.transcendence <= highest) return true;
    Log::e(kGuardianClothesDataSetTag, "clothes count or transcendence outside its tables, record refused",
           record.clothes_id, record.count, record.transcendence);
    return false;
}

}  // namespace

// ---- records

GuardianClothesModel::GuardianClothesModel() {
    // The static local makes the field registration run once, when the first object of this type
    // is built, and not for every row. The other record types below use the same pattern; the cast
    // to void only keeps the unused variable from being reported.
    static const bool kInit =
        Bean::initBean<GuardianClothesModel>({{"id", &GuardianClothesModel::id, Bean::required},
                                              {"guardian_type", &GuardianClothesModel::guardian_type},
                                              {"grade", &GuardianClothesModel::grade},
                                              {"locale_id", &GuardianClothesModel::locale_id},
                                              {"shot_obj", &GuardianClothesModel::shot_obj},
                                              {"is_event", &GuardianClothesModel::is_event}});
    (void)kInit;
}

std::shared_ptr<const GuardianModel> GuardianClothesModel::getGuardianModel() const {
    return GuardianDataSet::getGuardianModel(guardian_type);
}

// Joins the guardian's name and the look's own name with " : ". The second part comes from a key
// built on locale_id, not on id: locale_id 12 reads GUARDIAN_CLOTHES_LOCALE_12.
std::string GuardianClothesModel::getName() const {
    return Locale::getGuardianName(guardian_type) + " : " +
           Locale::get("GUARDIAN_CLOTHES_LOCALE_" + std::to_string(locale_id));
}

std::shared_ptr<platform::Sprite> GuardianClothesModel::getGradeSprte(int grade) {
    return ResourceManager::getGradeStarBigSprite(grade);
}

GuardianClothesCollectionModel::GuardianClothesCollectionModel() {
    static const bool kInit = Bean::initBean<GuardianClothesCollectionModel>(
        {{"collection_id", &GuardianClothesCollectionModel::collection_id},
         {"clothes_id", &GuardianClothesCollectionModel::clothes_id}});
    (void)kInit;
}

GuardianClothesCollectionOptionModel::GuardianClothesCollectionOptionModel() {
    static const bool kInit = Bean::initBean<GuardianClothesCollectionOptionModel>(
        {{"collection_id", &GuardianClothesCollectionOptionModel::collection_id},
         {"option_target", &GuardianClothesCollectionOptionModel::option_target},
         {"option_value", &GuardianClothesCollectionOptionModel::option_value}});
    (void)kInit;
}

// fillPlain covers the fields registered in the constructor. optionType is an enum stored as text
// under option_type, so it needs its own step.
void GuardianClothesCollectionOptionModel::setdata(const json::Value& json) {
    fillPlain(json);
    optionType = clothesOptionTypeOf(json);
}

// Both counts walk the same member list, so the bonus is active when each listed look is owned,
// for example 3 of 3. Members dropped at load for want of a clothes row are in neither count and
// cannot hold a collection back.
bool GuardianClothesCollectionOptionModel::isActive() const {
    return GuardianClothesDataSet::getHaveCollectionClothesCount(collection_id) ==
           GuardianClothesDataSet::getTotalCollectionClothesCount(collection_id);
}

std::string GuardianClothesCollectionOptionModel::getEffectText() const {
    return GuardianClothesDataSet::optionLine(optionType, BigDouble(option_value));
}

GuardianClothesGradeModel::GuardianClothesGradeModel() {
    static const bool kInit = Bean::initBean<GuardianClothesGradeModel>(
        {{"grade", &GuardianClothesGradeModel::grade},
         {"option_target", &GuardianClothesGradeModel::option_target},
         {"option_value", &GuardianClothesGradeModel::option_value},
         {"weight", &GuardianClothesGradeModel::weight},
         {"assemble_count", &GuardianClothesGradeModel::assemble_count},
         {"assemble_prob", &GuardianClothesGradeModel::assemble_prob}});
    (void)kInit;
}

void GuardianClothesGradeModel::setdata(const json::Value& json) {
    fillPlain(json);
    optionType = clothesOptionTypeOf(json);
}

std::string GuardianClothesGradeModel::getEffectTextTitle() const {
    return GuardianClothesDataSet::getStatStr(optionType);
}

// Owned clothes show the grade's value raised by their transcendence; clothes the player does not
// own show the plain option_value. The level comes from the stored record, not from the
// ClothesInfo passed in, of which only clothesId is used.
std::string GuardianClothesGradeModel::getEffectText(const ClothesInfo& clothesInfo) const {
    auto owned = GuardianClothesDataSet::getGuardianClothes(clothesInfo.clothesId);
    const BigDouble value = owned ? owned->getEffectValue(*this) : BigDouble(option_value);
    return GuardianClothesDataSet::optionLine(optionType, value);
}

GuardianClothesTranscendenceModel::GuardianClothesTranscendenceModel() {
    static const bool kInit = Bean::initBean<GuardianClothesTranscendenceModel>(
        {{"clothes_grade", &GuardianClothesTranscendenceModel::clothes_grade},
         {"clothes_transcendence", &GuardianClothesTranscendenceModel::clothes_transcendence},
         {"slot_one_material_count", &GuardianClothesTranscendenceModel::slot_one_material_count},
         {"slot_two_material_count", &GuardianClothesTranscendenceModel::slot_two_material_count},
         {"slot_three_material_count", &GuardianClothesTranscendenceModel::slot_three_material_count},
         {"slot_four_material_count", &GuardianClothesTranscendenceModel::slot_four_material_count}});
    (void)kInit;
}

GuardianClothesCostValueModel::GuardianClothesCostValueModel() {
    static const bool kInit = Bean::initBean<GuardianClothesCostValueModel>(
        {{"clothes_grade", &GuardianClothesCostValueModel::clothes_grade},
         {"max_reinforce", &GuardianClothesCostValueModel::max_reinforce},
         {"max_transcendence", &GuardianClothesCostValueModel::max_transcendence},
         {"transcendence_effect", &GuardianClothesCostValueModel::transcendence_effect}});
    (void)kInit;
}

// The three costs are BigDouble values and are read one by one after the plain fields. A missing
// key leaves the field as it was without a word, while one that is present but unreadable is
// logged and also leaves it. clothes_grade is already filled by then, so the log can name the row.
void GuardianClothesCostValueModel::setdata(const json::Value& json) {
    fillPlain(json);
    for (auto [key, field] : {std::pair{"purchase_cost", &purchase_cost},
                              std::pair{"init_reinforce_cost", &init_reinforce_cost},
                              std::pair{"reinforce_cost_incre", &reinforce_cost_incre}}) {
        if (const json::Value v = json.find(key); v.present()) {
            if (const std::optional<BigDouble> b = BigDouble::tryFromJson(v))
                *field = *b;
            else
                Log::w(kGuardianClothesDataSetTag, "unreadable", key, clothes_grade);
        }
    }
}

GuardianClothes::GuardianClothes() {
    static const bool kInit =
        Bean::initBean<GuardianClothes>({{"player_id", &GuardianClothes::player_id},
                                         {"clothes_id", &GuardianClothes::clothes_id, Bean::required},
                                         {"count", &GuardianClothes::count},
                                         {"transcendence", &GuardianClothes::transcendence}});
    (void)kInit;
}

// Looked up on every call instead of being held in the record, so after a table reload an owned
// record finds the new row. The result is null when the tables have no such id.
std::shared_ptr<const GuardianClothesModel> GuardianClothes::getModel() const {
    return GuardianClothesDataSet::getGuardianClothesModel(clothes_id);
}

// The value is the grade's option_value plus transcendence times the cost row's
// transcendence_effect. With option_value 10, effect 5 and level 3 it is 10 + 15 = 25. A missing
// clothes or cost row is logged and leaves the effect at 0, so the plain option_value comes back.
BigDouble GuardianClothes::getEffectValue(const GuardianClothesGradeModel& gradeRow) const {
    int effect = 0;
    if (const auto m = getModel()) {
        if (auto cost = GuardianClothesDataSet::getClothesCostValueModel(m->grade))
            effect = cost->transcendence_effect;
        else
            Log::w(kGuardianClothesDataSetTag, "no cost row for the clothes grade", clothes_id, m->grade);
    } else {
        Log::w(kGuardianClothesDataSetTag, "owned clothes without a row", clothes_id);
    }
    // Wide: a transcendence and an effect near the int range must not overflow their product.
    return BigDouble(gradeRow.option_value +
                     static_cast<float>(static_cast<int64_t>(transcendence) * effect));
}

PlayerGuardianClothes::PlayerGuardianClothes() {
    static const bool kInit = Bean::initBean<PlayerGuardianClothes>(
        {{"ticket_count", &PlayerGuardianClothes::ticket_count},
         {"adv_count", &PlayerGuardianClothes::adv_count},
         {"adv_refresh_at", &PlayerGuardianClothes::adv_refresh_at},
         {"five_star_ticket_count", &PlayerGuardianClothes::five_star_ticket_count}});
    (void)kInit;
}

ClothesGachaEventView::ClothesGachaEventView() {
    static const bool kInit = Bean::initBean<ClothesGachaEventView>(
        {{"event_id", &ClothesGachaEventView::event_id},
         {"collection_id", &ClothesGachaEventView::collection_id},
         {"start_at", &ClothesGachaEventView::start_at},
         {"end_at", &ClothesGachaEventView::end_at}});
    (void)kInit;
}

// The event's looks arrive as numbered keys and not as an array, so they are read apart from the
// plain fields. A missing or unreadable key sets just its own place to 0; the other places and the
// event itself are kept.
void ClothesGachaEventView::setdata(const json::Value& json) {
    fillPlain(json);
    for (size_t i = 0; i < clothes_id.size(); ++i) {
        // Keys count from 1 and the array from 0: place 0 reads clothes_id1.
        const std::string key = "clothes_id" + std::to_string(i + 1);
        const json::Value v = json.find(key);
        if (!v.present()) {
            Log::w(kGuardianClothesDataSetTag, "draw event without", key, event_id);
            clothes_id[i] = 0;
            continue;
        }
        try {
            clothes_id[i] = v.toInt(key);
        } catch (const platform::JsonError& e) {
            Log::w(kGuardianClothesDataSetTag, "draw event with an unreadable", key, e.what());
            clothes_id[i] = 0;
        }
    }
}

GuardianClothesGradeChance::GuardianClothesGradeChance() {
    static const bool kInit = Bean::initBean<GuardianClothesGradeChance>(
        {{"grade", &GuardianClothesGradeChance::grade}, {"chance", &GuardianClothesGradeChance::chance}});
    (void)kInit;
}

GuardianClothesChance::GuardianClothesChance() {
    static const bool kInit = Bean::initBean<GuardianClothesChance>(
        {{"clothes_id", &GuardianClothesChance::clothes_id}, {"chance", &GuardianClothesChance::chance}});
    (void)kInit;
}

// ---- table load

bool GuardianClothesDataSet::initModel(const json::Value& json) {
    // The load has two stages: all six lists are read into locals first, and the stored tables are
    // replaced after that. A missing set or a JsonError therefore returns false with the previous
    // tables untouched.
    const json::Value set = tableSet(json, "guardian_clothes_model_set");
    if (!set.present()) return false;
    std::vector<std::shared_ptr<GuardianClothesModel>> models;
    std::vector<std::shared_ptr<GuardianClothesCollectionModel>> members;
    std::vector<std::shared_ptr<GuardianClothesCollectionOptionModel>> options;
    std::vector<std::shared_ptr<GuardianClothesGradeModel>> grades;
    std::vector<std::shared_ptr<GuardianClothesTranscendenceModel>> transcendences;
    std::vector<std::shared_ptr<GuardianClothesCostValueModel>> costs;
    try {
        models = tableList<GuardianClothesModel>(set, "guardian_clothes_model_list");
        members = tableList<GuardianClothesCollectionModel>(set, "guardian_clothes_collection_model_list");
        options = tableList<GuardianClothesCollectionOptionModel>(set, "guardian_clothes_collection_option_model_list");
        grades = tableList<GuardianClothesGradeModel>(set, "guardian_clothes_grade_model_list");
        transcendences = tableList<GuardianClothesTranscendenceModel>(set, "guardian_clothes_transcendence_model_list");
        costs = tableList<GuardianClothesCostValueModel>(set, "guardian_clothes_cost_value_model_list");
    } catch (const platform::JsonError& e) {
        Log::e(kGuardianClothesDataSetTag, "table set not read, kept", e.what());
        return false;
    }
    // Option, grade and cost rows have their stat value checked by tableStatValueFault while they
    // are still in locals. These values go into the effect sums and texts, so the check comes
    // before any of them can be looked up.
    options = acceptedRows(
        std::move(options), kGuardianClothesDataSetTag, "guardian_clothes_collection_option_model_list",
        [](const GuardianClothesCollectionOptionModel& r) { return tableStatValueFault(r.option_value); });
    grades =
        acceptedRows(std::move(grades), kGuardianClothesDataSetTag, "guardian_clothes_grade_model_list",
                     [](const GuardianClothesGradeModel& r) { return tableStatValueFault(r.option_value); });
    costs = acceptedRows(
        std::move(costs), kGuardianClothesDataSetTag, "guardian_clothes_cost_value_model_list",
        [](const GuardianClothesCostValueModel& r) { return tableStatValueFault(r.transcendence_effect); });

    // A reload replaces the grouped tables too, so that no row is held twice.
    _clothesModelDic.clear();
    _guardianTypeClothesModelDic.clear();
    maxGrade = 0;
    // The owned clothes are not cleared by a load. Their records find rows by id, so they work
    // with the new tables straight away.
    _clothesModelDic.reserve(models.size());
    for (auto& m : models) {
        // The id table and the guardian type list share the same row object. When an id is
        // repeated, the later row is the one found by id.
        _clothesModelDic[m->id] = m;
        _guardianTypeClothesModelDic[m->guardian_type].push_back(m);
        // Starts from the 0 set above, so it ends as the highest grade among the rows just loaded
        // and not among those of an earlier load.
        maxGrade = std::max(maxGrade, m->grade);
    }

    // This part has to follow the clothes rows, because members are resolved to rows through
    // getGuardianClothesModel, which reads the table filled just above. collectionKeys_ records
    // the order in which collections first appear in the table, and later searches walk it.
    _collectionClothesModelDic.clear();
    collectionKeys_.clear();
    for (auto& row : members) {
        // added is true only for the first row of a collection, so each id enters collectionKeys_
        // once. A collection whose members all lack a clothes row still keeps its key, with an
        // empty list.
        auto [it, added] = _collectionClothesModelDic.try_emplace(row->collection_id);
        if (added) collectionKeys_.push_back(row->collection_id);
        if (auto model = getGuardianClothesModel(row->clothes_id))
            it->second.push_back(model);
        else
            Log::w(kGuardianClothesDataSetTag, "collection member without a clothes row", row->collection_id,
                   row->clothes_id);
    }
    // Highest grade first. The sort is stable, so looks of equal grade stay in table order: grades
    // 3, 5, 3 become 5, 3, 3 with the two 3s in their old sequence.
    for (auto& [id, list] : _collectionClothesModelDic)
        std::stable_sort(list.begin(), list.end(), [](const ModelPtr& a, const ModelPtr& b) { return a->grade > b->grade; });

    _collectionOptionModelDic.clear();
    _collectionOptionModelDic.reserve(options.size());
    // One option is kept per collection; for a repeated collection_id the last row wins. The grade
    // and cost tables below follow the same rule for their grade.
    for (auto& o : options) _collectionOptionModelDic[o->collection_id] = o;
    _clothesGradeModelDic.clear();
    _clothesGradeModelDic.reserve(grades.size());
    for (auto& g : grades) _clothesGradeModelDic[g->grade] = g;
    _clothes_transcendence_model_dict.clear();
    // Keyed by grade first and transcendence second, the order in which
    // getGuardianClothesTranscendenceModel searches. A pair that is repeated keeps its last row.
    for (auto& t : transcendences) _clothes_transcendence_model_dict[t->clothes_grade][t->clothes_transcendence] = t;
    _clothes_cost_value_model_dict.clear();
    _clothes_cost_value_model_dict.reserve(costs.size());
    for (auto& c : costs) _clothes_cost_value_model_dict[c->clothes_grade] = c;
    return true;
}

// Drops the tables as well as the player's clothes, chances, events and last results. Afterwards
// the look-ups find nothing until both a table load and the login data have run again. A new
// container or flag in this class needs its line here, or its content would outlive the reset.
void GuardianClothesDataSet::reset() {
    _clothesModelDic.clear();
    _guardianTypeClothesModelDic.clear();
    _collectionClothesModelDic.clear();
    _collectionOptionModelDic.clear();
    _clothesGradeModelDic.clear();
    _clothes_transcendence_model_dict.clear();
    _clothes_cost_value_model_dict.clear();
    collectionKeys_.clear();
    _clothesDic.clear();
    playerGuardianClothes.reset();
    gachaEventList.clear();
    gradeChanceList.clear();
    clothesChanceList.clear();
    gachaResultList.clear();
    newClothesList.clear();
    maxGrade = 0;
    assembleReward.reset();
    isAssembleSuccess = false;
    isPlayerStamp = false;
}

// ---- look-ups

GuardianClothesDataSet::ModelPtr GuardianClothesDataSet::getGuardianClothesModel(int clothesId) {
    // find is used instead of operator[], which would add an empty entry for every unknown id
    // asked for. Null means that the tables hold no such clothes; the look-ups below answer in the
    // same way.
    auto it = _clothesModelDic.find(clothesId);
    return it == _clothesModelDic.end() ? nullptr : it->second;
}

// The result points into the table itself. It is null for a type without clothes, and it must not
// be kept across a table load or reset, since both clear the map that owns the list.
const GuardianClothesDataSet::ModelList* GuardianClothesDataSet::getGuardianTypeClothesList(
    const std::string& guardianType) {
    auto it = _guardianTypeClothesModelDic.find(guardianType);
    return it == _guardianTypeClothesModelDic.end() ? nullptr : &it->second;
}

// Sorted by grade from high to low at load. As with the guardian type list, the pointer lasts only
// until the tables are next cleared.
const GuardianClothesDataSet::ModelList* GuardianClothesDataSet::getCollectionClothesList(int collectionId) {
    auto it = _collectionClothesModelDic.find(collectionId);
    return it == _collectionClothesModelDic.end() ? nullptr : &it->second;
}

std::shared_ptr<const GuardianClothesCollectionOptionModel> GuardianClothesDataSet::getCollectionOption(
    int collectionId) {
    auto it = _collectionOptionModelDic.find(collectionId);
    return it == _collectionOptionModelDic.end() ? nullptr : it->second;
}

std::shared_ptr<const GuardianClothesGradeModel> GuardianClothesDataSet::getClothesGradeModel(int grade) {
    auto it = _clothesGradeModelDic.find(grade);
    return it == _clothesGradeModelDic.end() ? nullptr : it->second;
}

std::shared_ptr<const GuardianClothesCostValueModel> GuardianClothesDataSet::getClothesCostValueModel(int grade) {
    auto it = _clothes_cost_value_model_dict.find(grade);
    return it == _clothes_cost_value_model_dict.end() ? nullptr : it->second;
}

std::shared_ptr<const GuardianClothesTranscendenceModel> GuardianClothesDataSet::getGuardianClothesTranscendenceModel(
    int grade, int transcend) {
    // Both levels are searched with find, so asking for a grade or level without a row gives null
    // and leaves no empty inner map behind.
    auto it = _clothes_transcendence_model_dict.find(grade);
    if (it == _clothes_transcendence_model_dict.end()) return nullptr;
    auto row = it->second.find(transcend);
    return row == it->second.end() ? nullptr : row->second;
}

// A missing grade row is logged and gives 0, so a caller has to treat 0 as no usable count and not
// as a composition that costs nothing.
int GuardianClothesDataSet::getComposeNeedCount(int grade) {
    if (auto row = getClothesGradeModel(grade)) return row->assemble_count;
    Log::w(kGuardianClothesDataSetTag, "no grade row for the composition count", grade);
    return 0;
}

// Includes the row of the grade itself: asking for 3 gives the rows of grade 3 and below. Nothing
// here sorts them, so they come in the map's own order and a caller that needs grade order must
// sort.
std::vector<std::shared_ptr<const GuardianClothesGradeModel>> GuardianClothesDataSet::getClothesGradeModelList(
    int grade) {
    std::vector<std::shared_ptr<const GuardianClothesGradeModel>> list;
    for (const auto& [g, row] : _clothesGradeModelDic)
        if (g <= grade) list.push_back(row);
    return list;
}

// Null means not owned, and the collection counts and new marks rest on that. Ownership is the
// presence of a record, whatever its count: clothes with count 0 are still owned.
std::shared_ptr<GuardianClothes> GuardianClothesDataSet::getGuardianClothes(int clothesId) {
    auto it = _clothesDic.find(clothesId);
    return it == _clothesDic.end() ? nullptr : it->second;
}

// The vector is a fresh copy, but its pointers lead to the stored records, so a change made
// through one of them is seen by the whole data set.
std::vector<std::shared_ptr<GuardianClothes>> GuardianClothesDataSet::getGuardianClothesList() {
    std::vector<std::shared_ptr<GuardianClothes>> list;
    list.reserve(_clothesDic.size());
    for (const auto& [id, c] : _clothesDic) list.push_back(c);
    return list;
}

// Walks the collections in table order and returns the first that holds the clothes; 0 stands for
// none.
int GuardianClothesDataSet::getClothesCollectionId(int clothesId) {
    for (int key : collectionKeys_) {
        const auto* list = getCollectionClothesList(key);
        if (!list) continue;
        for (const auto& m : *list)
            if (m->id == clothesId) return key;
    }
    return 0;
}

// Counts looks, not copies: five copies of one look add 1.
int GuardianClothesDataSet::getHaveCollectionClothesCount(int collectionId) {
    const auto* list = getCollectionClothesList(collectionId);
    if (!list) return 0;
    int n = 0;
    for (const auto& m : *list)
        if (getGuardianClothes(m->id)) ++n;
    return n;
}

int GuardianClothesDataSet::getTotalCollectionClothesCount(int collectionId) {
    const auto* list = getCollectionClothesList(collectionId);
    return list ? static_cast<int>(list->size()) : 0;
}

// Unlike getClothesCollectionId this does not stop at the first match, as a look may belong to
// several collections. A collection contributes when it contains the clothes, has an option row
// and is fully owned.
std::vector<std::shared_ptr<const GuardianClothesCollectionOptionModel>>
GuardianClothesDataSet::getCompleteCollectionOptionList(int clothesId) {
    std::vector<std::shared_ptr<const GuardianClothesCollectionOptionModel>> result;
    for (int key : collectionKeys_) {
        const auto* list = getCollectionClothesList(key);
        if (!list || std::none_of(list->begin(), list->end(), [&](const ModelPtr& m) { return m->id == clothesId; }))
            continue;
        auto option = getCollectionOption(key);
        if (option && option->isActive()) result.push_back(option);
    }
    return result;
}

// Collection names share the key prefix of the clothes names, with the collection id in place of a
// locale_id.
std::string GuardianClothesDataSet::getCollectionName(int collectionId) {
    return Locale::get("GUARDIAN_CLOTHES_LOCALE_" + std::to_string(collectionId));
}

std::shared_ptr<ClothesGachaEventView> GuardianClothesDataSet::getGachaEventView(int eventId) {
    for (auto& e : gachaEventList)
        if (e->event_id == eventId) return e;
    return nullptr;
}

// Reads the list left by the last draw or composition, so the answer changes with the next one
// even when the player's clothes do not.
bool GuardianClothesDataSet::isNewClothes(int clothesId) {
    return std::find(newClothesList.begin(), newClothesList.end(), clothesId) != newClothesList.end();
}

// Seven stats have a title. Any other gives an empty text and no look-up, and that includes
// attack, the fallback of clothesOptionTypeOf. A new clothes stat needs its case here to be named
// on screen.
std::string GuardianClothesDataSet::getStatStr(Stat stat) {
    const char* key = nullptr;
    switch (stat) {
        case Stat::inc_damage: key = "HUE_AGENCY_EFFECT_TITLE_1"; break;
        case Stat::inc_health: key = "HUE_AGENCY_EFFECT_TITLE_2"; break;
        case Stat::inc_damage_reduce: key = "HUE_AGENCY_EFFECT_TITLE_3"; break;
        case Stat::inc_critical_damage: key = "HUE_AGENCY_EFFECT_TITLE_4"; break;
        case Stat::inc_miner_collecting_value: key = "HUE_AGENCY_EFFECT_TITLE_5"; break;
        case Stat::inc_dungeon_resource: key = "HUE_AGENCY_EFFECT_TITLE_6"; break;
        case Stat::inc_dragon_gem: key = "HUE_AGENCY_EFFECT_TITLE_7"; break;
        default: return "";
    }
    return Locale::get(key);
}

std::string GuardianClothesDataSet::optionLine(Stat stat, const BigDouble& value) {
    std::string line = getStatStr(stat) + " " + ZUtil::getSimplifiedBigDouble(value, 0, 2);
    // The percent sign depends on the stat's own entry in StatData, not on the row, so one stat
    // reads the same for grades and collections.
    if (StatData::info(stat).is_percent_inc_stat) line += "%";
    return line;
}

// ---- state changes

void GuardianClothesDataSet::setGuardianClothesDic(const json::Value& array) { storeClothesList(array, true); }

// Merges records into the owned clothes by id; clothes absent from the array stay as they are.
// With eachSource true every stored record also updates the stats. With false only the dictionary
// changes and the caller must refresh the stats itself. Returns how many records were stored, and
// 0 for a missing array.
int GuardianClothesDataSet::storeClothesList(const json::Value& array, bool eachSource) {
    if (!array.present()) return 0;
    std::set<int> seen;
    int stored = 0;
    for (auto& record : clothesBeans<GuardianClothes>(array, "clothes list")) {
        // insert reports false for an id already met, so ids 7, 9, 7 store the first 7 and the 9.
        // The id is noted before the table check, which means a refused record still uses up its
        // id.
        if (!seen.insert(record->clothes_id).second) {
            Log::w(kGuardianClothesDataSetTag, "clothes list repeats a clothes id, the first kept", record->clothes_id);
            continue;
        }
        if (!withinClothesTables(*record)) continue;
        if (eachSource)
            setGuardianClothesDic(record);
        else
            _clothesDic[record->clothes_id] = record;
        ++stored;
    }
    return stored;
}

// The record is put in the dictionary before StatManager is told, so a look-up made during the
// update finds the new one. It replaces the old object instead of changing it: a caller still
// holding the old pointer keeps the old values.
void GuardianClothesDataSet::setGuardianClothesDic(const std::shared_ptr<GuardianClothes>& record) {
    if (!record) return;
    _clothesDic[record->clothes_id] = record;
    StatManager::updateGuardianClothes(record);
}

// Always ends with a new record, so playerGuardianClothes is not null after this call. A missing
// or non-object value gives a default record and does not keep the former counts.
void GuardianClothesDataSet::setPlayerGuardianClothes(const json::Value& object) {
    auto record = std::make_shared<PlayerGuardianClothes>();
    if (object.isObject()) {
        try {
            record->setdata(object);
        } catch (const platform::JsonError& e) {
            Log::e(kGuardianClothesDataSetTag, "unreadable player_guardian_clothes, read as zeros", e.what());
            // setdata may have filled some fields before it threw, so the half-read record is
            // thrown away for a fresh one.
            record = std::make_shared<PlayerGuardianClothes>();
        }
    }
    playerGuardianClothes = record;
}

void GuardianClothesDataSet::setGachaEventList(const json::Value& array) {
    // The list is replaced as a whole. Absence is tested here because clothesBeans would log it as
    // a fault, while a reply without events simply empties the list.
    gachaEventList = array.present() ? clothesBeans<ClothesGachaEventView>(array, "event list")
                           : std::vector<std::shared_ptr<ClothesGachaEventView>>{};
}

// Splits a comma-separated id list and marks the looks the player lacks. For "101,205,101" with
// only 205 owned, gachaResultList is 101, 205, 101 and newClothesList is just 101. Ownership is
// read at this moment, so this has to run before the drawn clothes are stored, or none would count
// as new.
void GuardianClothesDataSet::setGachaClothesResults(const std::string& text) {
    newClothesList.clear();
    gachaResultList.clear();
    size_t start = 0;
    // The last piece has no comma after it, so end is moved to the text's size and start then
    // passes it. For "7,9" the pieces are taken at 0 and 2, start becomes 4 and the loop ends. An
    // empty text gives one empty piece, which is skipped.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        const std::string piece = text.substr(start, end - start);
        start = end + 1;
        if (piece.empty()) continue;
        int id = 0;
        try {
            size_t used = 0;
            id = std::stoi(piece, &used);
            // stoi stops at the first character that is no digit and would read "12a" as 12, so a
            // piece not used up entirely is refused. Both this throw and stoi's own, for text
            // without a number or one beyond int, end in the catch below and skip only that piece.
            if (used != piece.size()) throw std::invalid_argument(piece);
        } catch (const std::exception&) {
            Log::w(kGuardianClothesDataSetTag, "draw result piece is no clothes id, skipped", piece);
            continue;
        }
        // The second test keeps a look drawn twice from being listed as new twice; gachaResultList
        // keeps the repeats, since each is a draw of its own.
        if (!getGuardianClothes(id) && !isNewClothes(id)) newClothesList.push_back(id);
        gachaResultList.push_back(id);
    }
}

void GuardianClothesDataSet::afterGacha(const json::Value& rewardResult, const json::Value& ticketState,
                                        const json::Value& clothesIdList, const json::Value& playerStamp) {
    // The results are worked out before the reward result is passed on, so the test for new
    // clothes sees what the player owned before the draw.
    std::optional<std::string> text;
    if (clothesIdList.present()) text = clothesIdList.toText();
    if (text) {
        setGachaClothesResults(*text);
    } else {
        Log::w(kGuardianClothesDataSetTag, "draw reply without clothes_id_list: no results");
        // An empty text clears both lists, so that the previous draw's results are not shown again
        // for this one.
        setGachaClothesResults("");
    }
    setPlayerGuardianClothes(ticketState);
    RewardResult::setdata(rewardResult);
    // isPlayerStamp tells whether this very reply brought a stamp, so it is also set back to false
    // when there is none.
    if (playerStamp.isObject()) {
        PlayerDataSet::setPlayerStamp(playerStamp);
        isPlayerStamp = true;
    } else {
        isPlayerStamp = false;
    }
}

void GuardianClothesDataSet::afterAssemble(const json::Value& reward, const json::Value& rewardResult,
                                           const json::Value& clothesList, const json::Value& isSuccess) {
    // Results of an earlier draw or composition are cleared first; the list of new clothes then
    // gets at most one entry, at the end of this method.
    isPlayerStamp = false;
    newClothesList.clear();
    std::optional<Reward> composed;
    if (reward.present()) composed = Reward::fromJson(reward);
    // The composed clothes is new when the player did not own it before this reply.
    const bool wasOwned = composed && getGuardianClothes(composed->clothes_id);
    // From here on getGuardianClothes would find the composed clothes, which is why wasOwned is
    // taken before this call. The records go through the path that updates the stats one by one.
    setGuardianClothesDic(clothesList);
    // Stays false when is_success is missing or unreadable: a composition counts as a success only
    // when the reply plainly says so.
    bool success = false;
    if (isSuccess.present()) {
        try {
            success = isSuccess.toBool("is_success");
        } catch (const platform::JsonError& e) {
            Log::w(kGuardianClothesDataSetTag, "unreadable is_success", e.what());
        }
    }
    isAssembleSuccess = success;
    assembleReward = composed;
    RewardResult::setdata(rewardResult);
    // A clothes_id of 0 marks a reward that is no clothes. The test does not look at
    // isAssembleSuccess, so the mark depends on the reward alone.
    if (composed && composed->clothes_id != 0 && !wasOwned) newClothesList.push_back(composed->clothes_id);
}

void GuardianClothesDataSet::afterChance(const json::Value& gradeChanceArray,
                                         const json::Value& clothesChanceArray) {
    // The two lists are read independently: if one is missing or unreadable it becomes empty with
    // a log line, and the other is still filled.
    gradeChanceList = clothesBeans<GuardianClothesGradeChance>(gradeChanceArray, "grade chance list");
    clothesChanceList = clothesBeans<GuardianClothesChance>(clothesChanceArray, "clothes chance list");
}

void GuardianClothesDataSet::afterTicketBuy(const json::Value& rewardResult, const json::Value& player) {
    RewardResult::setdata(rewardResult);
    // A reply without a player object leaves the stored player data as it is instead of emptying
    // it.
    if (player.isObject()) PlayerDataSet::setPlayer(player);
}

void GuardianClothesDataSet::setLoginData(const json::Value& json) {
    // Each record's own rebuild would sum the whole source again; the rebuild below covers them all.
    const bool stored = storeClothesList(json.find("guardian_clothes_list"), false) > 0;
    setPlayerGuardianClothes(json.find("player_guardian_clothes"));
    // Called with null in place of a single record, and only after all records are stored, so it
    // covers the complete set. It runs even when the login data held no clothes.
    StatManager::updateGuardianClothes(nullptr);
    // The end result is reset only when at least one record was accepted; a list that is empty or
    // wholly refused brings no change for it to pick up.
    if (stored) StatManager::resetEndResult("guardian_clothes");
}

namespace {

// Registered during static initialization, like the loader below. The step skips a missing value,
// so in that case setLoginData does not run and the stored clothes and counts stay untouched.
const bool kGuardianClothesDataSetLoginSteps = GameLogin::addSteps({
    {"GuardianClothesDataSet.setGuardianClothesDic/setPlayerGuardianClothes, StatManager.updateGuardianClothes",
     [](const json::Value& v) {
         if (v.present()) GuardianClothesDataSet::setLoginData(v);
     }},
});
// Ties initModel to the name "guardian_clothes" in ModelControl; its bool result tells whether the
// tables were replaced.
const bool kGuardianClothesDataSetLoader = ModelControl::addLoader("guardian_clothes", GuardianClothesDataSet::initModel);

}  // namespace

}  // namespace game
