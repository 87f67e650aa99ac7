// The skill tables' rows, their reading and the look-ups of the "active_skill_data" table.
#include "battle/ActiveSkillDataSet.h"

#include "battle/StageUtil.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "battle/MapManager.h"
#include "battle/ObjectManager.h"
#include "battle/UnitParty.h"
#include "battle/units/HeroObject.h"
#include "battle/units/UnitObject.h"
#include "core/foundation/Log.h"
#include "core/foundation/TableSet.h"
#include "platform/Reset.h"
#include "shell/assets/SoundControl.h"
#include "shell/data/ModelControl.h"

namespace game {
namespace {
// Reads four skill tables (crowd control, buffs, target selectors and effect objects) into
// dictionaries by id and gives their rows the behaviour used in battle. ModelControl reaches
// initModel through a loader registered during static initialisation, and a platform reset clears
// the dictionaries. For selectors and effects the column map fills the raw fields and init then
// converts the text ones, so their searches, positions and offsets depend on init having
// succeeded. Selectors search a party's unit list or work out points on the field; effects draw
// their start and end offsets from the battle's random stream.
const bool kActiveSkillDataSetReset = platform::onReset([] { ActiveSkillDataSet::reset(); });

// "n" or "min,max" in the fixed number culture (decimal mark ".").
bool numberRange(const std::string& text, float& min, float& max) {
    // The whole trimmed part has to be a number: " 1.5 " is read as 1.5, while "1.5x" fails
    // because parsing stops before the end. An empty part fails too, so "3," is rejected.
    auto number = [](std::string part, float& out) {
        // With nothing but spaces, the search returns npos and the erase empties the string; in
        // the next line npos + 1 wraps to 0, so that erase is valid as well.
        part.erase(0, part.find_first_not_of(' '));
        part.erase(part.find_last_not_of(' ') + 1);
        if (part.empty()) return false;
        const char* last = part.data() + part.size();
        auto [ptr, ec] = std::from_chars(part.data(), last, out);
        return ec == std::errc() && ptr == last;
    };
    // An empty column is a valid range of zero, not an error.
    if (text.empty()) {
        min = max = 0;
        return true;
    }
    const size_t comma = text.find(',');
    if (comma == std::string::npos) {
        if (!number(text, min)) return false;
        // A single number makes both ends equal, which getCurveValue and between take as a fixed
        // value that needs no draw.
        max = min;
        return true;
    }
    // Text after a second comma is ignored. In "1,2,3" the commas are at 1 and 3, so the second
    // part has length 3 - 1 - 1 = 1 and the range is 1 to 2. The order of the ends isn't checked.
    const size_t second = text.find(',', comma + 1);
    return number(text.substr(0, comma), min) &&
           number(text.substr(comma + 1, second == std::string::npos ? std::string::npos : second - comma - 1),
                  max);
}

// An offset within a row's range, both ends included, from the battle's own stream: where a projectile
// starts decides when it hits.
float between(float min, float max) { return min == max ? min : StageUtil::rangeInclusive(min, max); }

// Takes the row type from the dictionary, so one look-up serves all four tables. The returned
// pointer shares ownership, so a row in use outlives reset().
template <class M>
std::shared_ptr<const typename M::mapped_type::element_type> findRow(const M& dict, int id) {
    auto it = dict.find(id);
    return it != dict.end() ? it->second : nullptr;
}

// Null when the caster has no party; the opposing party is returned as it stands, so callers test
// the result before using it.
const UnitParty* sideOf(const UnitObject* caster, bool enemy) {
    if (!caster->party) return nullptr;
    return enemy ? caster->party->oppoParty : caster->party;
}

}  // namespace

// Only ASCII letters, digits, underscore and hyphen pass, so a key can hold no dot, slash or
// space. An empty key passes too, since all_of is true for an empty range.
bool isSafeResourceKey(std::string_view key) {
    return std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// ---- crowd control and buffs

namespace {
using CCType = ActiveSkillCCModel::CCType;
// The one list behind both look-ups below: a crowd control type without an entry here has no name
// and can't be read from the table.
constexpr std::pair<const char*, CCType> kCCTypes[] = {{"Stun", CCType::Stun},
                                                       {"Silence", CCType::Silence},
                                                       {"Knockback", CCType::Knockback},
                                                       {"Slow", CCType::Slow},
                                                       {"Poison", CCType::Poison}};
}  // namespace

std::string_view ccTypeName(ActiveSkillCCModel::CCType type) {
    for (const auto& [name, t] : kCCTypes)
        if (t == type) return name;
    return "";
}

// The match is exact, including letter case: "Stun" is found, "stun" is not, and
// ActiveSkillCCModel::read then rejects the row.
std::optional<ActiveSkillCCModel::CCType> ccTypeOf(std::string_view name) {
    for (const auto& [n, t] : kCCTypes)
        if (name == n) return t;
    return std::nullopt;
}

std::optional<ActiveSkillCCModel> ActiveSkillCCModel::read(const platform::json::Value& json, std::string& bad) {
    ActiveSkillCCModel row;
    // Always names the column being converted, so the catch block can report which one failed.
    const char* key = "row";
    if (!json.isObject()) {
        bad = key;
        return std::nullopt;
    }
    try {
        key = "id";
        // Absent number columns keep the row's defaults; only a present value that can't be
        // converted rejects the row.
        if (auto v = json.find(key); v.present()) row.id = v.toInt();
        key = "duration";
        if (auto v = json.find(key); v.present()) row.duration = v.toFloat();
        key = "value";
        if (auto v = json.find(key); v.present()) row.value = v.toFloat();
        key = "prob";
        if (auto v = json.find(key); v.present()) row.prob = v.toInt();
        key = "type";
        // The type is the one required column: absent or non-text input becomes an empty name,
        // which matches no entry and rejects the row.
        const std::string type = json.find(key).toText().value_or(std::string());
        const auto cc = ccTypeOf(type);
        if (!cc) {
            bad = key;
            return std::nullopt;
        }
        row.type = *cc;
    } catch (const std::exception&) {
        bad = key;
        return std::nullopt;
    }
    return row;
}

// Works like the crowd control reader but requires no column, so an empty object gives a row of
// defaults. buff_type is kept as text and isn't checked against a list.
std::optional<ActiveSkillBuffModel> ActiveSkillBuffModel::read(const platform::json::Value& json, std::string& bad) {
    ActiveSkillBuffModel row;
    const char* key = "row";
    if (!json.isObject()) {
        bad = key;
        return std::nullopt;
    }
    try {
        key = "id";
        if (auto v = json.find(key); v.present()) row.id = v.toInt();
        key = "buff_type";
        if (auto v = json.find(key); v.present()) row.buff_type = v.toText().value_or("");
        key = "max_stack";
        if (auto v = json.find(key); v.present()) row.max_stack = v.toInt();
        key = "duration";
        if (auto v = json.find(key); v.present()) row.duration = v.toFloat();
        key = "value";
        if (auto v = json.find(key); v.present()) row.value = BigDouble(v);
    } catch (const std::exception&) {
        bad = key;
        return std::nullopt;
    }
    return row;
}

// ---- target selectors

ActiveSkillTargetModel::ActiveSkillTargetModel() {
    // A function-local static is initialised once, so the column map is registered by the first
    // row constructed and not again for later ones.
    static const bool kInit = Bean::initBean<ActiveSkillTargetModel>({
        {"id", &ActiveSkillTargetModel::id},
        {"target_party", &ActiveSkillTargetModel::target_party},
        {"max_count", &ActiveSkillTargetModel::max_count},
        {"condition", &ActiveSkillTargetModel::condition},
    });
    (void)kInit;
}

// Turns the two text columns into enum values, so that target searches don't compare strings.
// Returns the name of the column at fault, or nothing on success.
std::optional<std::string> ActiveSkillTargetModel::init() {
    using T = ApplyTargetType;
    static const std::pair<const char*, T> kConds[] = {
        {"None", T::None},         {"All", T::All},           {"Hero", T::Hero},
        {"Patch", T::Patch},       {"Publi", T::Publi},       {"Cheat", T::Cheat},
        {"CloseAll", T::CloseAll}, {"CloseGround", T::CloseGround}, {"CloseSky", T::CloseSky},
        {"Far", T::Far},           {"LowHp", T::LowHp},       {"HighHp", T::HighHp},
        {"Random", T::Random},     {"Ground", T::Ground},     {"Sky", T::Sky},
        {"Ability", T::Ability},   {"Physical", T::Physical}, {"Self", T::Self},
        {"Head", T::Head},         {"Target", T::Target},     {"HeadPos", T::HeadPos},
        {"TargetPos", T::TargetPos}, {"TargetGround", T::TargetGround}};
    // "None" is a valid party and has to be written out: an empty column is an error.
    if (target_party == "None") {
        targetParty = TargetPartyType::None;
    } else if (target_party == "Ally") {
        targetParty = TargetPartyType::Ally;
    } else if (target_party == "Enemy") {
        targetParty = TargetPartyType::Enemy;
    } else {
        return std::string("target_party");
    }
    auto it = std::find_if(std::begin(kConds), std::end(kConds), [&](auto& c) { return condition == c.first; });
    if (it == std::end(kConds)) return std::string("condition");
    applyCond = it->second;
    // These three conditions describe points, not units: getTargetList has no case for them and
    // returns an empty list, while getTargetPosList works out the points.
    is_pos_based = applyCond == T::HeadPos || applyCond == T::TargetPos || applyCond == T::TargetGround;
    return std::nullopt;
}

std::vector<UnitObject*> ActiveSkillTargetModel::getTargetList(const UnitObject* caster) const {
    using T = ApplyTargetType;
    std::vector<UnitObject*> result;
    if (!caster) {
        Log::w("ActiveSkillTargetModel:: caster is null");
        return result;
    }
    // Only Enemy searches the opposing party; Ally and None both search the caster's own.
    const UnitParty* side = sideOf(caster, targetParty == TargetPartyType::Enemy);
    if (!side) return result;
    // A max_count of 0 or below means no limit, expressed as SIZE_MAX so that the comparisons
    // below need no special case.
    const size_t cap = max_count >= 1 ? static_cast<size_t>(max_count) : SIZE_MAX;

    // Keeps the party's list order and stops at the cap. The caster itself can be among the
    // results, unlike with others.
    auto walk = [&](auto keep) {
        for (UnitObject* u : side->unitList) {
            if (result.size() >= cap) break;
            if (u && !u->is_dead && !u->isPortal() && keep(u)) result.push_back(u);
        }
    };
    // Gathers the candidates without the caster, sorts them, and only then cuts to the cap. With
    // distances 9, 5 and 2 and a cap of 2 the nearest search gives 2 and 5; cutting first would
    // have kept 9 and 5.
    auto others = [&](auto keep, auto before) {
        std::vector<UnitObject*> list;
        for (UnitObject* u : side->unitList)
            if (u && u != caster && !u->is_dead && !u->isPortal() && keep(u)) list.push_back(u);
        std::sort(list.begin(), list.end(), before);
        if (list.size() > cap) list.resize(cap);
        result = std::move(list);
    };
    auto any = [](const UnitObject*) { return true; };
    // Distance is measured along x alone, so a flying unit straight above the caster counts as
    // distance 0.
    auto dist = [caster](const UnitObject* u) { return std::abs(u->pos_x - caster->pos_x); };
    auto nearer = [dist](const UnitObject* a, const UnitObject* b) { return dist(a) < dist(b); };
    auto moveIs = [](UnitMoveType t) { return [t](const UnitObject* u) { return u->moveType == t; }; };

    switch (applyCond) {
        case T::All: walk(any); break;
        case T::Hero:
            // Taken directly from the party, so max_count and the tests in walk don't apply; Self
            // and Target work the same way.
            if (side->heroObj) result.push_back(side->heroObj);
            break;
        case T::Patch: walk([](const UnitObject* u) { return u->unitGroup == UnitGroup::Patch; }); break;
        // The two selectors choose each other's group, as the tables expect.
        case T::Publi: walk([](const UnitObject* u) { return u->unitGroup == UnitGroup::Cheat; }); break;
        case T::Cheat: walk([](const UnitObject* u) { return u->unitGroup == UnitGroup::Publi; }); break;
        case T::Ground: walk(moveIs(UnitMoveType::Ground)); break;
        case T::Sky: walk(moveIs(UnitMoveType::Sky)); break;
        case T::Ability:
            walk([](const UnitObject* u) { return u->dmgType == AttackDamageType::AbilityPower; });
            break;
        case T::Physical: walk([](const UnitObject* u) { return u->dmgType == AttackDamageType::Physical; }); break;
        case T::CloseAll: others(any, nearer); break;
        case T::CloseGround: others(moveIs(UnitMoveType::Ground), nearer); break;
        case T::CloseSky: others(moveIs(UnitMoveType::Sky), nearer); break;
        case T::Far: others(any, [dist](const UnitObject* a, const UnitObject* b) { return dist(a) > dist(b); }); break;
        case T::LowHp: others(any, [](const UnitObject* a, const UnitObject* b) { return a->cur_hp < b->cur_hp; }); break;
        case T::HighHp:
            others(any, [](const UnitObject* a, const UnitObject* b) { return a->cur_hp > b->cur_hp; });
            break;
        case T::Random:
            for (UnitObject* u : side->unitList) {
                if (result.size() >= cap) break;
                if (u && u != caster && !u->is_dead && !u->isPortal()) result.push_back(u);
            }
            break;
        // The search takes the caster as const, but the result list holds mutable units, hence the
        // cast.
        case T::Self: result.push_back(const_cast<UnitObject*>(caster)); break;
        case T::Target:
            if (caster->nearestTarget) result.push_back(caster->nearestTarget);
            break;
        default: break;
    }
    return result;
}

std::vector<UnitObject*> ActiveSkillTargetModel::getTargetInRange(const UnitObject* caster, float x, float,
                                                                 float range) const {
    // The cap is applied before the range. With max_count 1 and Far, a farthest unit out of range
    // leaves the list empty even if a nearer one is within it.
    std::vector<UnitObject*> list = getTargetList(caster);
    // Measured along x from the given point, not from the caster; a unit exactly at the range
    // stays in.
    std::erase_if(list, [x, range](const UnitObject* u) { return std::abs(u->pos_x - x) > range; });
    return list;
}

std::vector<platform::Vec3> ActiveSkillTargetModel::getTargetPosList(const UnitObject* caster) const {
    using T = ApplyTargetType;
    std::vector<platform::Vec3> points;
    if (!caster) return points;
    // Here None counts as the opposing side, unlike in getTargetList. The side matters only for
    // HeadPos, which starts from that party's head.
    const UnitParty* side = sideOf(caster, targetParty != TargetPartyType::Ally);
    // Any condition other than the three point-based ones starts from the caster's own position.
    const UnitObject* ref = caster;
    if (applyCond == T::TargetPos || applyCond == T::TargetGround) {
        ref = caster->nearestTarget;
    } else if (applyCond == T::HeadPos) {
        ref = side ? side->partyHead : nullptr;
    }
    // No target or no party head means no points, not a fallback to the caster.
    if (!ref) return points;
    // The number of points comes from the caster's active skill, so a caster without one gets
    // none.
    const int n = caster->active_skill ? caster->active_skill->exec_count : 0;
    if (n <= 0) return points;
    const float dist = caster->active_skill->exec_dist;
    const platform::Vec3 base = ref->position();
    double y = base.y;
    // TargetGround keeps the target's x but takes the lane's middle height, so a flying target
    // still gives a point on the lane.
    if (applyCond == T::TargetGround) {
        if (!MapManager::instance) {
            Log::w("[ActiveSkillTargetModel]", "no map for the lane's middle height");
            return points;
        }
        y = MapManager::instance->getMiddlePosY();
    }
    // The first point lies on the reference and the rest step along the caster's facing. With
    // base.x 10, exec_dist 2, dir -1 and three points, x runs 10, 8, 6.
    for (int i = 0; i < n; ++i)
        points.push_back({base.x + static_cast<double>(dist) * caster->dir * i, y, base.z});
    return points;
}

// ---- effect objects

EffectObjectModel::EffectObjectModel() {
    // The start, end and curve columns are stored as text because each may hold one number or a
    // pair; init parses them into the min and max fields.
    static const bool kInit = Bean::initBean<EffectObjectModel>({
        {"id", &EffectObjectModel::id},
        {"obj_type", &EffectObjectModel::obj_type},
        {"res_type", &EffectObjectModel::res_type},
        {"res_key", &EffectObjectModel::res_key},
        {"start_pos", &EffectObjectModel::start_pos},
        {"start_x", &EffectObjectModel::start_x},
        {"start_y", &EffectObjectModel::start_y},
        {"end_x", &EffectObjectModel::end_x},
        {"end_y", &EffectObjectModel::end_y},
        {"move_spd", &EffectObjectModel::move_spd},
        {"start_spd", &EffectObjectModel::start_spd},
        {"move_acc", &EffectObjectModel::move_acc},
        {"move_limit", &EffectObjectModel::move_limit},
        {"curve_value", &EffectObjectModel::curve_value},
        {"rotate_value", &EffectObjectModel::rotate_value},
        {"end_effect", &EffectObjectModel::end_effect},
        {"scale", &EffectObjectModel::scale},
        {"hit_count", &EffectObjectModel::hit_count},
        {"hit_interval", &EffectObjectModel::hit_interval},
        {"delay", &EffectObjectModel::delay},
        {"is_shake", &EffectObjectModel::is_shake},
        {"start_sound", &EffectObjectModel::start_sound},
        {"end_sound", &EffectObjectModel::end_sound},
        {"flip_type", &EffectObjectModel::flip_type},
    });
    (void)kInit;
}

// Stops at the first unreadable range and returns its column name. Every range column may be empty
// and then means 0.
std::optional<std::string> EffectObjectModel::init() {
    if (!numberRange(start_x, start_min_x, start_max_x)) return std::string("start_x");
    if (!numberRange(start_y, start_min_y, start_max_y)) return std::string("start_y");
    if (!numberRange(end_x, end_min_x, end_max_x)) return std::string("end_x");
    if (!numberRange(end_y, end_min_y, end_max_y)) return std::string("end_y");
    if (!numberRange(curve_value, min_curve, max_curve)) return std::string("curve_value");
    // An unusable key is cleared instead of failing the row, so the effect keeps its timing and
    // movement values. initModel skips rows with an empty key when it registers effects.
    if (!isSafeResourceKey(res_key)) {
        Log::e("[ActiveSkillDataSet]", "effect object", id, "res_key not used", platform::json::clip(res_key, 60));
        res_key.clear();
    }
    return std::nullopt;
}

platform::Vec3 EffectObjectModel::getStartPos(const UnitObject& caster, const platform::Vec3& end_pos) const {
    using B = UnitSpineControl::BONE_PART;
    // An unknown or empty start_pos isn't an error: it falls through to the caster's own position
    // at the end.
    if (start_pos == "caster_pos") return caster.getBonePos(B::BODY);
    if (start_pos == "end_pos") return end_pos;
    if (start_pos == "caster_weapon") return caster.getBonePos(B::WEAPON);
    if (start_pos == "caster_fire") return caster.getBonePos(B::FIRE);
    if (start_pos == "caster_left_hand") return caster.getBonePos(B::ARM_LEFT);
    if (start_pos == "caster_right_hand") return caster.getBonePos(B::ARM_RIGHT_HAND);
    return caster.position();
}

float EffectObjectModel::getStartSpd() const {
    return start_spd == 0 && move_acc > 0 ? 0.0f : move_spd;
}

float EffectObjectModel::getCurveValue() const {
    // A visual only: drawn from the effects' own generator, so the battle's draws stay the same.
    return min_curve == max_curve ? min_curve : StageUtil::effectRange(min_curve, max_curve);
}

platform::Vec3 EffectObjectModel::getCorrectStartPos(int dir) const {
    // Only x is mirrored by dir: an offset of 3 becomes -3 for a caster with dir -1, while y
    // stays. Braces evaluate left to right, so x is drawn before y, and a fixed range draws
    // nothing; changing either would shift later draws from the battle's stream.
    return {static_cast<double>(between(start_min_x, start_max_x)) * dir, between(start_min_y, start_max_y), 0};
}

// Follows the same mirroring and drawing order as the start offset.
platform::Vec3 EffectObjectModel::getCorrectEndPos(int dir) const {
    return {static_cast<double>(between(end_min_x, end_max_x)) * dir, between(end_min_y, end_max_y), 0};
}

void EffectObjectModel::playStartSound() const {
    // An empty name means that the effect is silent.
    if (!start_sound.empty()) SoundControl::playStageEffect(start_sound);
}

void EffectObjectModel::playEndSound() const {
    if (!end_sound.empty()) SoundControl::playStageEffect(end_sound);
}

// Any one of the three tests is enough: the fixed id, the shared resource key, or an entry in
// ObjectManager's common list.
bool EffectObjectModel::isSpecialObject() const {
    const auto& common = ObjectManager::common_eff_shot_list;
    return id == 10000 || res_key == "fx_skill_common_shot" || std::find(common.begin(), common.end(), id) != common.end();
}

// ---- the table

bool ActiveSkillDataSet::initModel(const platform::json::Value& json) {
    const platform::json::Value set = tableSet(json, "active_skill_data_set");
    // Returns before anything is replaced, so tables loaded earlier stay in use when the set is
    // absent.
    if (!set.present()) return false;
    // All four lists are read into locals first, so an exception while reading leaves the old
    // tables whole instead of mixing old and new rows.
    auto cc = readSkillRows<ActiveSkillCCModel, int>(
        set, "active_skill_cc_model_list",
        [](const platform::json::Value& e, std::string& bad) -> std::shared_ptr<const ActiveSkillCCModel> {
            auto row = ActiveSkillCCModel::read(e, bad);
            return row ? std::make_shared<const ActiveSkillCCModel>(*row) : nullptr;
        },
        [](const ActiveSkillCCModel& r) { return r.id; });
    auto buffs = readSkillRows<ActiveSkillBuffModel, int>(
        set, "active_skill_buff_model_list",
        [](const platform::json::Value& e, std::string& bad) -> std::shared_ptr<const ActiveSkillBuffModel> {
            auto row = ActiveSkillBuffModel::read(e, bad);
            return row ? std::make_shared<const ActiveSkillBuffModel>(*row) : nullptr;
        },
        [](const ActiveSkillBuffModel& r) { return r.id; });
    auto targets = readSkillRows<ActiveSkillTargetModel, int>(set, "active_skill_target_model_list",
                                                              readSkillBeanRow<ActiveSkillTargetModel>,
                                                              [](const ActiveSkillTargetModel& r) { return r.id; });
    auto effects = readSkillRows<EffectObjectModel, int>(set, "effect_object_model_list",
                                                         readSkillBeanRow<EffectObjectModel>,
                                                         [](const EffectObjectModel& r) { return r.id; });
    cc_model_dict = std::move(cc);
    buff_model_dict = std::move(buffs);
    target_model_dict = std::move(targets);
    effect_object_model_dict = std::move(effects);

    // Goes through the effects once per type, so all shots are registered before the first bomb
    // whatever their ids.
    for (const char* objType : {"shot", "bomb"}) {
        for (const auto& [id, row] : effect_object_model_dict) {
            // Only "fx" rows with a usable key are registered; effects of another obj_type or
            // res_type stay in the dictionary alone.
            if (row->obj_type != objType || row->res_type != "fx" || row->res_key.empty()) continue;
            if (row->obj_type == "shot")
                ObjectManager::addShotEffKey(row->res_key);
            else
                ObjectManager::addInstantEffKey(row->res_key);
        }
    }
    return true;
}

std::shared_ptr<const ActiveSkillCCModel> ActiveSkillDataSet::getCCModel(int id) { return findRow(cc_model_dict, id); }

std::shared_ptr<const ActiveSkillBuffModel> ActiveSkillDataSet::getBuffModel(int id) {
    return findRow(buff_model_dict, id);
}

std::shared_ptr<const ActiveSkillTargetModel> ActiveSkillDataSet::getTargetModel(int id) {
    return findRow(target_model_dict, id);
}

std::shared_ptr<const EffectObjectModel> ActiveSkillDataSet::getEffectObjectModel(int id) {
    return findRow(effect_object_model_dict, id);
}

void ActiveSkillDataSet::reset() {
    // Clearing drops only the dictionaries' share of the rows; pointers already handed out stay
    // valid.
    cc_model_dict.clear();
    buff_model_dict.clear();
    target_model_dict.clear();
    effect_object_model_dict.clear();
}

namespace {

// The constant exists for its initialiser, which registers the loader during static
// initialisation, so no other code has to call initModel by name.
const bool kActiveSkillDataSetLoader = ModelControl::addLoader("active_skill_data", ActiveSkillDataSet::initModel);

}  // namespace

}  // namespace game
