// Field tables of the invention rows and records, their own readings and their texts.
#include "inventions/Invention.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/foundation/Log.h"
#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "inventions/InventionDataSet.h"
#include "shell/locale/Locale.h"
#include "stats/StatManager.h"

namespace game {
namespace {

constexpr const char* kInventionTag = "[Invention]";

// Fills the option's text with the target as first argument and the value as second. When the
// locale has no such text the key itself is returned, so a missing entry shows up on screen as
// "INVENTION_OPTION_7" and not as a blank.
std::string inventionOptionText(int optionKey, std::string target, std::string value) {
    std::string key = "INVENTION_OPTION_" + std::to_string(optionKey);
    const std::vector<std::optional<std::string>> args{std::move(target), std::move(value)};
    auto text = Locale::getValue(key, &args);
    return text ? std::move(*text) : key;
}

// The short form is used for the fixed effect; random options show their value through Util::digit
// instead.
std::string inventionShortValue(float value) {
    return ZUtil::getSimplifiedBigDouble(BigDouble(static_cast<double>(value)), 0, 2);
}

// The line colour of an option key; one colour for every other key.
const char* inventionLineColor(int optionKey) {
    static constexpr const char* kColors[] = {"FF4A4A", "45DB25", "43E5FF", "B27CFF", "C1C1C1", "ffffff", "FF8BF2",
                                              "FFA84C", "ACE03D", "2F8EFF", "4CFFB8", "FF6300", "B821FF", "AB8672"};
    // Keys count from 1 and the array from 0: key 1 takes FF4A4A and key 14 the last entry,
    // AB8672. The upper bound must grow together with the array, or a new colour is never reached;
    // a bound beyond the array would read past its end.
    if (optionKey >= 1 && optionKey <= 14) return kColors[optionKey - 1];
    return "00000F";
}

// Id 0 marks an empty option place, so it gives null without a table lookup. Callers have to test
// the result before use.
std::shared_ptr<const InventionOptionModel> inventionOptionRow(int id) {
    return id == 0 ? nullptr : InventionDataSet::getInventionOptionModel(id);
}

}  // namespace

InventionModel::InventionModel() {
    using M = InventionModel;
    // The function-local static runs the registration once, when the first object of the class is
    // built; later constructions only pass the finished check. Each entry ties a data name to a
    // member, so a new field needs its line here as well as its declaration. The other rows and
    // records below register in the same way.
    static const bool kInit = Bean::initBean<M>({{"id", &M::id},
                                                 {"icon", &M::icon},
                                                 {"grade", &M::grade},
                                                 {"type", &M::type},
                                                 {"option_target", &M::option_target},
                                                 {"option_stat", &M::option_stat},
                                                 {"option_value", &M::option_value},
                                                 {"incre_per_level_up", &M::incre_per_level_up},
                                                 {"plus_option_pool", &M::plus_option_pool},
                                                 {"option_key", &M::option_key}});
    (void)kInit;
}

// Model id 12 reads the text of "INVENTION_12".
std::string InventionModel::getName() const { return Locale::get("INVENTION_" + std::to_string(id)); }

// Always uses the unreinforced option_value. For the value a player's own invention has reached,
// use Invention::getInventionEffectValueStr.
std::string InventionModel::getOption() const {
    return inventionOptionText(option_key, Locale::getPromotionTarget(option_target), inventionShortValue(option_value));
}

std::vector<std::string> InventionModel::getChangeOptionListStr() const {
    std::vector<std::string> lines;
    // Empty entries of the pool are passed over. A pool without rows gives an empty list.
    for (const auto& row : InventionDataSet::getInventionOptionModelListByPool(plus_option_pool)) {
        if (!row) continue;
        std::string line = row->getOptionListStr();
        // Lines are compared as finished text, not by option id: two rows with the same colour,
        // target text and value text appear once, at the place of the first.
        if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(std::move(line));
    }
    return lines;
}

InventionConstModel::InventionConstModel() {
    using M = InventionConstModel;
    static const bool kInit = Bean::initBean<M>({
        {"unlock_rank1", &M::unlock_rank1},
        {"unlock_rank2", &M::unlock_rank2},
        {"option_change_count", &M::option_change_count},
        {"inventory_base", &M::inventory_base},
        {"inventory_per_expand", &M::inventory_per_expand},
        {"inventory_max_expand", &M::inventory_max_expand},
        {"inventory_expand_cost_key", &M::inventory_expand_cost_key},
        {"four_star_invention_pick_weight", &M::four_star_invention_pick_weight},
        {"five_star_invention_pick_weight", &M::five_star_invention_pick_weight},
        {"six_star_invention_pick_weight", &M::six_star_invention_pick_weight},
        {"five_star_invention_pick_weight_two", &M::five_star_invention_pick_weight_two},
        {"six_star_invention_pick_weight_two", &M::six_star_invention_pick_weight_two},
        {"three_star_invention_pick_weight_three", &M::three_star_invention_pick_weight_three},
        {"four_star_invention_pick_weight_three", &M::four_star_invention_pick_weight_three},
        {"five_star_invention_pick_weight_three", &M::five_star_invention_pick_weight_three},
        {"six_star_invention_pick_weight_three", &M::six_star_invention_pick_weight_three}});
    (void)kInit;
}

// The -1 for an unknown slot is a marker, not a rank. Test for it before comparing, because a
// plain "rank >= result" would hold for every rank from 0 up.
int InventionConstModel::getUnlockRank(int slotId) const {
    if (slotId == 1) return unlock_rank1;
    if (slotId == 2) return unlock_rank2;
    return -1;
}

std::string InventionConstModel::getUnlockText(int slotId) const {
    if (slotId == 1) return Locale::get("INVENTION_UNLOCK_1");
    if (slotId == 2) return Locale::get("INVENTION_UNLOCK_2");
    return "";
}

InventionGradeModel::InventionGradeModel() {
    using M = InventionGradeModel;
    static const bool kInit = Bean::initBean<M>({{"grade", &M::grade},
                                                 {"option_count", &M::option_count},
                                                 {"disassemble_earn", &M::disassemble_earn},
                                                 {"fail_earn", &M::fail_earn},
                                                 {"assemble_cost", &M::assemble_cost}});
    (void)kInit;
}

InventionOptionModel::InventionOptionModel() {
    using M = InventionOptionModel;
    static const bool kInit = Bean::initBean<M>({{"id", &M::id},
                                                 {"target", &M::target},
                                                 {"stat", &M::stat},
                                                 {"value", &M::value},
                                                 {"option_key", &M::option_key}});
    (void)kInit;
}

// Plain text without colour tags. Unlike getOptionListStr, it sends every target through
// getPromotionTarget, the three group names included.
std::string InventionOptionModel::getOptionStr() const {
    return inventionOptionText(option_key, Locale::getPromotionTarget(target), Util::digit(value));
}

std::string InventionOptionModel::getOptionListStr() const {
    // These three targets are spelled like the bookmark groups Patch, Publi and Cheat and share
    // one general group text; any other target is shown by its own name.
    const bool group = target == "Patch" || target == "Publi" || target == "Cheat";
    const std::string who = group ? Locale::get("INVENTION_OPTION_GROUP") : Locale::getPromotionTarget(target);
    // The value carries its own colour tag inside the line's tag. For key 2 and a value shown as
    // 5, the line opens with <color=#45DB25>, holds <color=#FFED20>5</color> where the text places
    // the value, and closes with </color>.
    std::string shown = "<color=#FFED20>";
    shown += Util::digit(value);
    shown += "</color>";
    const std::string text = inventionOptionText(option_key, who, std::move(shown));
    std::string line;
    // The line's own tags take 23 characters: 8 for the opening, 6 for the colour, 1 for the
    // bracket and 8 for the closing. The reserve of 24 thus covers the whole line in one
    // allocation.
    line.reserve(text.size() + 24);
    line += "<color=#";
    line += inventionLineColor(option_key);
    line += '>';
    line += text;
    line += "</color>";
    return line;
}

// A row pairs one pool with one option, so a pool of several options takes several rows.
InventionOptionPoolModel::InventionOptionPoolModel() {
    using M = InventionOptionPoolModel;
    static const bool kInit = Bean::initBean<M>({{"pool_id", &M::pool_id}, {"option_id", &M::option_id}});
    (void)kInit;
}

InventionOptionChangeCostModel::InventionOptionChangeCostModel() {
    using M = InventionOptionChangeCostModel;
    static const bool kInit =
        Bean::initBean<M>({{"grade", &M::grade}, {"left_count", &M::left_count}, {"cost", &M::cost}});
    (void)kInit;
}

InventionAssembleProbModel::InventionAssembleProbModel() {
    using M = InventionAssembleProbModel;
    static const bool kInit = Bean::initBean<M>({{"count", &M::count}, {"prob", &M::prob}});
    (void)kInit;
}

InventionCostValueModel::InventionCostValueModel() {
    using M = InventionCostValueModel;
    static const bool kInit = Bean::initBean<M>({{"invention_grade", &M::invention_grade},
                                                 {"init_reinforce_cost", &M::init_reinforce_cost},
                                                 {"reinforce_cost_incre", &M::reinforce_cost_incre},
                                                 {"max_reinforce", &M::max_reinforce},
                                                 {"max_transcendence", &M::max_transcendence},
                                                 {"transcendence_effect", &M::transcendence_effect}});
    (void)kInit;
}

InventionShopDisassembleConstModel::InventionShopDisassembleConstModel() {
    using M = InventionShopDisassembleConstModel;
    static const bool kInit = Bean::initBean<M>({{"max_refresh", &M::max_refresh},
                                                 {"refresh_tick", &M::refresh_tick},
                                                 {"soulstone_cost", &M::soulstone_cost},
                                                 {"earn_shard", &M::earn_shard},
                                                 {"daily_count", &M::daily_count}});
    (void)kInit;
}

InventionShopShardConstModel::InventionShopShardConstModel() {
    using M = InventionShopShardConstModel;
    static const bool kInit = Bean::initBean<M>({{"max_refresh", &M::max_refresh}, {"refresh_tick", &M::refresh_tick}});
    (void)kInit;
}

InventionShopMaterialConstModel::InventionShopMaterialConstModel() {
    using M = InventionShopMaterialConstModel;
    static const bool kInit = Bean::initBean<M>({{"max_refresh", &M::max_refresh}, {"refresh_tick", &M::refresh_tick}});
    (void)kInit;
}

// The bookmark is left out of this table on purpose of its range check: setdata reads it
// separately through bookmarkOf, and fillPlain alone does not change it.
Invention::Invention() {
    using M = Invention;
    static const bool kInit = Bean::initBean<M>({{"id", &M::id},
                                                 {"player_id", &M::player_id},
                                                 {"model_id", &M::model_id},
                                                 {"guardian", &M::guardian},
                                                 {"option1", &M::option1},
                                                 {"option2", &M::option2},
                                                 {"option3", &M::option3},
                                                 {"option_change_count", &M::option_change_count},
                                                 {"earn_at", &M::earn_at},
                                                 {"changed_option1", &M::changed_option1},
                                                 {"changed_option2", &M::changed_option2},
                                                 {"changed_option3", &M::changed_option3},
                                                 {"inven_reinforcement", &M::inven_reinforcement}});
    (void)kInit;
}

// The range is tested before the cast, so no Bookmark outside the named values arises: 4 becomes
// Stage, while 6 and -1 become None. A new bookmark needs the upper bound raised too.
Invention::Bookmark Invention::bookmarkOf(int value) {
    return value >= 0 && value <= 5 ? static_cast<Bookmark>(value) : Bookmark::None;
}

// Looks the bookmark up once and hands it to the two-argument form, which does all the work; a
// caller that has already found it can call that form directly.
void Invention::setdata(const platform::json::Value& json) {
    setdata(json, json.find("bookmark"));
}

void Invention::setdata(const platform::json::Value& json, const platform::json::Value& v) {
    // The fields must be filled before the stat update below, or the update would be handed a
    // record that still holds the old options and reinforcement.
    fillPlain(json);
    // The lock gives null for a record that no shared pointer owns, such as a local variable. Such
    // a record is filled but never reaches StatManager.
    if (auto self = weak_from_this().lock()) StatManager::updateInvention(self);
    // Reset first, so that a record refreshed from data without a bookmark loses the one it had.
    bookmark = Bookmark::None;
    if (v.present()) {
        const int n = v.toInt("bookmark");
        bookmark = bookmarkOf(n);
        // Logs only when the number was changed by the range check: 9 reads as None, whose value 0
        // differs from 9, while a real 0 passes silently.
        if (n != static_cast<int>(bookmark)) Log::w(kInventionTag, "invention", id, "bookmark", n, "read as none");
    }
}

// An earlier bookmark is kept here, unlike in setdata, which resets it. Only on a fresh record
// does that mean None.
void Invention::setInventionData(const platform::json::Value& json) { fillPlain(json); }

// The row is looked up by model_id at each call and not stored in the record, so a changed
// model_id takes effect at once. The result can be null, and the effect methods below test for
// that.
std::shared_ptr<const InventionModel> Invention::getInventionModel() const {
    return InventionDataSet::getInventionModel(model_id);
}

// Options 1 to 3 are the confirmed ones. The change variants below read the pending results of a
// re-roll, and both sets give null for an empty place.
std::shared_ptr<const InventionOptionModel> Invention::getOptionModel1() const { return inventionOptionRow(option1); }
std::shared_ptr<const InventionOptionModel> Invention::getOptionModel2() const { return inventionOptionRow(option2); }
std::shared_ptr<const InventionOptionModel> Invention::getOptionModel3() const { return inventionOptionRow(option3); }
std::shared_ptr<const InventionOptionModel> Invention::getChangeOptionModel1() const {
    return inventionOptionRow(changed_option1);
}
std::shared_ptr<const InventionOptionModel> Invention::getChangeOptionModel2() const {
    return inventionOptionRow(changed_option2);
}
std::shared_ptr<const InventionOptionModel> Invention::getChangeOptionModel3() const {
    return inventionOptionRow(changed_option3);
}

float Invention::getInventionEffectValue() const {
    const auto m = getInventionModel();
    return m ? getInventionEffectValue(*m) : 0;
}

// For callers that already hold the row: it saves the lookup, but the row must be the one of this
// record's model_id, which is not checked.
float Invention::getInventionEffectValue(const InventionModel& m) const {
    return effectValue(m, inven_reinforcement);
}

float Invention::effectValue(const InventionModel& m, int32_t reinforcement) {
    // Growth is linear and worked out in single precision. With option_value 10,
    // incre_per_level_up 0.5 and reinforcement 4, grown is 2 and the result 12; reinforcement 0
    // gives option_value itself. The count is taken as it comes, without an upper limit.
    const float grown = m.incre_per_level_up * static_cast<float>(reinforcement);
    return m.option_value + grown;
}

// Builds its text with the same helper and number format as InventionModel::getOption, so at
// reinforcement 0 the two read alike.
std::string Invention::getInventionEffectValueStr() const {
    const auto m = getInventionModel();
    if (!m) return "";
    return inventionOptionText(m->option_key, Locale::getPromotionTarget(m->option_target),
                      inventionShortValue(getInventionEffectValue()));
}

// invention_fragment is not in this table, because it may arrive in several forms that setdata
// tells apart.
PlayerInvention::PlayerInvention() {
    using M = PlayerInvention;
    static const bool kInit = Bean::initBean<M>(
        {{"material", &M::material}, {"shard", &M::shard}, {"inventory_expand", &M::inventory_expand}});
    (void)kInit;
}

void PlayerInvention::setdata(const platform::json::Value& json) {
    fillPlain(json);
    const platform::json::Value v = json.find("invention_fragment");
    // Data without the fragment amount leaves the present one untouched, so a partial update does
    // not set it to zero.
    if (!v.present()) return;
    // The form decides the reader: text is parsed, a plain number is converted, and anything else
    // is tried as a BigDouble in JSON form. Text that cannot be parsed is not tried in the other
    // forms; read then stays empty and the old amount is kept.
    std::optional<BigDouble> read;
    if (const auto text = v.string()) read = BigDouble::tryParse(*text);
    else if (v.isNumber()) read = BigDouble(v.toDouble());
    else read = BigDouble::tryFromJson(v);
    if (read) invention_fragment = *read;
    else Log::w(kInventionTag, "unreadable invention_fragment, kept", platform::json::excerpt(v));
}

// For example, a base of 100 with 3 expansions of 10 places gives 130.
int PlayerInvention::currentInventory() const {
    const auto& c = InventionDataSet::invention_const_model;
    if (!c) return 0;
    // Wide, then brought within int: no count of the tables or the login overflows it.
    const int64_t places =
        static_cast<int64_t>(c->inventory_base) +
        static_cast<int64_t>(inventory_expand) * static_cast<int64_t>(c->inventory_per_expand);
    // A total of 3,000,000,000 comes back as 2,147,483,647; a plain cast would turn it negative
    // and make the inventory look full.
    return static_cast<int>(
        std::clamp<int64_t>(places, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A count above the limit is full as well, not just an equal one. Without the constants the limit
// is 0, so even an empty inventory reads as full.
bool PlayerInvention::isFilledInvention() const {
    return InventionDataSet::getInventionListCount() >= currentInventory();
}

}  // namespace game
