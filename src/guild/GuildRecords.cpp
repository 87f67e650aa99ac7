// Guild records: field tables, own readings, grade names and the welfare rules.
#include "guild/GuildRecords.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/foundation/Log.h"
#include "core/util/ZUtil.h"
#include "guild/GuildDataSet.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

// Turns server JSON into guild records and works out the cost and effect of welfare buffs.
// Constructors register the plain fields of their type with Bean, and the setdata overrides call
// fillPlain before they read the fields that need a rule of their own: welfare points, joined
// members and the effect's stat. A value that cannot be read there is logged and replaced or
// skipped, so one bad field does not cost the record. GuildWelfare keeps only ids and a level; it
// fetches its table row from GuildDataSet when asked and passes it to the static upgradeCost and
// effectValue.
constexpr const char* kGuildRecordsTag = "GuildRecords";

// A big number sent as a number or as its text form; none when it cannot be read.
std::optional<BigDouble> guildRecordsBigNumber(const platform::json::Value& v) {
    // Text is tried first and its result is final: a string that does not parse gives none and
    // does not fall through to the other forms. Parsing it directly also keeps a big value from
    // passing through a double.
    if (const auto text = v.string()) return BigDouble::tryParse(*text);
    if (v.isNumber()) return BigDouble(v.toDouble());
    return BigDouble::tryFromJson(v);
}

// "welfare_point" into `out`: absent or null leaves 0, an unreadable value is logged and leaves 0.
void guildRecordsReadWelfarePoint(const platform::json::Value& json, BigDouble& out, const char* record) {
    // Cleared before any return, so a record filled a second time cannot keep its earlier points.
    out = BigDouble::Zero;
    const platform::json::Value v = json.find("welfare_point");
    if (!v.present() || v.isNull()) return;
    if (const auto read = guildRecordsBigNumber(v))
        out = *read;
    else
        Log::w(kGuildRecordsTag, record, "unreadable welfare_point, taken as 0", platform::json::excerpt(v));
}

// Strips spaces and tabs only. The result is a view into the caller's text and must not outlive
// it. The list parser needs this because std::from_chars does not skip leading blanks.
std::string_view guildRecordsTrim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

// Memberships and daily counters both take their grade name from here, so a grade reads the same
// in either. An unknown grade gives an empty string, not an error.
std::string guildGradeName(int32_t grade) {
    switch (grade) {
        case 1: return Locale::getDefault("GUILD_GRADE_1", "부서원");
        case 2: return Locale::getDefault("GUILD_GRADE_2", "부서실장");
        case 3: return Locale::getDefault("GUILD_GRADE_3", "부서장");
        default: return {};
    }
}

Guild::Guild() {
    using M = Guild;
    // A function-local static is initialised once, even with several threads, so the table is
    // registered by the first Guild built and later ones skip it. welfare_point is left out
    // because it may come as a number or as text; setdata reads it.
    static const bool kInit = Bean::initBean<M>({{"id", &M::id},
                                                 {"name", &M::name},
                                                 {"legion", &M::legion},
                                                 {"emblem", &M::emblem},
                                                 {"level", &M::level},
                                                 {"exp", &M::exp},
                                                 {"cur_member", &M::cur_member},
                                                 {"max_member", &M::max_member},
                                                 {"master_id", &M::master_id},
                                                 {"master_level", &M::master_level},
                                                 {"master_name", &M::master_name},
                                                 {"intro", &M::intro},
                                                 {"notice", &M::notice},
                                                 {"is_public", &M::is_public},
                                                 {"is_able_req", &M::is_able_req},
                                                 {"demon_dictionary_count", &M::demon_dictionary_count},
                                                 {"create_at", &M::create_at}});
    (void)kInit;
}

void Guild::setdata(const platform::json::Value& json) {
    fillPlain(json);
    guildRecordsReadWelfarePoint(json, welfare_point, "Guild");
}

PlayerGuild::PlayerGuild() {
    using M = PlayerGuild;
    // The keys are the server's field names, so a member can be renamed freely but its key cannot.
    // welfare_point is again left to setdata.
    static const bool kInit = Bean::initBean<M>({{"guild_id", &M::guild_id},
                                                 {"player_id", &M::player_id},
                                                 {"player_name", &M::player_name},
                                                 {"player_level", &M::player_level},
                                                 {"exp", &M::exp},
                                                 {"grade", &M::grade},
                                                 {"exile_guild_id", &M::exile_guild_id},
                                                 {"join_at", &M::join_at},
                                                 {"exiled_at", &M::exiled_at},
                                                 {"login_at", &M::login_at},
                                                 {"research_count", &M::research_count},
                                                 {"research_create_at", &M::research_create_at},
                                                 {"research_join_at", &M::research_join_at},
                                                 {"exit_at", &M::exit_at},
                                                 {"attendance_reward", &M::attendance_reward}});
    (void)kInit;
}

void PlayerGuild::setdata(const platform::json::Value& json) {
    fillPlain(json);
    // The last argument only names the record in the log line.
    guildRecordsReadWelfarePoint(json, welfare_point, "PlayerGuild");
}

std::string PlayerGuild::getGradeName() const { return guildGradeName(grade); }

GuildRequest::GuildRequest() {
    using M = GuildRequest;
    static const bool kInit = Bean::initBean<M>({{"id", &M::id},
                                                 {"player_id", &M::player_id},
                                                 {"player_name", &M::player_name},
                                                 {"player_level", &M::player_level},
                                                 {"send_at", &M::send_at}});
    (void)kInit;
}

GuildResearch::GuildResearch() {
    using M = GuildResearch;
    // "data" is not in this table: it is a comma-separated text that setdata turns into
    // _joinMemberArr.
    static const bool kInit = Bean::initBean<M>({{"id", &M::id},
                                                 {"guild_id", &M::guild_id},
                                                 {"player_id", &M::player_id},
                                                 {"join_member", &M::join_member},
                                                 {"max_member", &M::max_member},
                                                 {"expire_at", &M::expire_at}});
    (void)kInit;
}

void GuildResearch::setdata(const platform::json::Value& json) {
    fillPlain(json);
    // Dropped first, so the returns below leave none and not the members of an earlier fill.
    _joinMemberArr.reset();
    const platform::json::Value v = json.find("data");
    if (!v.present() || v.isNull()) return;
    const std::optional<std::string> text = v.toText("data");
    if (!text || text->empty()) return;
    std::vector<int32_t> ids;
    std::string_view rest = *text;
    // Takes one part per pass. "12, x,34" gives 12, then logs and skips "x", then gives 34.
    while (true) {
        const size_t comma = rest.find(',');
        // With no comma left, substr(0, npos) takes the whole rest, so the last part needs no case
        // of its own.
        const std::string_view part = guildRecordsTrim(rest.substr(0, comma));
        int32_t id = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), id);
        // The number must use up the whole part; otherwise "12a" would count as 12. A value
        // outside 32 bits fails through ec. An empty part, as after the comma in "12,", is logged
        // and skipped too.
        if (!part.empty() && ec == std::errc() && end == part.data() + part.size())
            ids.push_back(id);
        else
            Log::w(kGuildRecordsTag, "research", this->id, "a joined member that is no integer, skipped",
                   std::string(part));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    // When no part was readable this stores an empty list, which differs from none, though
    // isAlreadyJoin answers false for both.
    _joinMemberArr = std::move(ids);
}

bool GuildResearch::isAlreadyJoin() const {
    // Before the current player is loaded the answer is false, and the player pointer is not
    // followed.
    if (!_joinMemberArr || _joinMemberArr->empty() || !PlayerDataSet::player) return false;
    const int32_t me = PlayerDataSet::player->id;
    for (int32_t id : *_joinMemberArr)
        if (id == me) return true;
    return false;
}

DailyGuildContentCounter::DailyGuildContentCounter() {
    using M = DailyGuildContentCounter;
    static const bool kInit = Bean::initBean<M>({{"guild_id", &M::guild_id},
                                                 {"player_id", &M::player_id},
                                                 {"player_name", &M::player_name},
                                                 {"player_level", &M::player_level},
                                                 {"exp", &M::exp},
                                                 {"grade", &M::grade},
                                                 {"war_count", &M::war_count},
                                                 {"guildboss_count", &M::guildboss_count}});
    (void)kInit;
}

std::string DailyGuildContentCounter::getGradeName() const { return guildGradeName(grade); }

GuildInfoModel::GuildInfoModel() {
    using M = GuildInfoModel;
    static const bool kInit = Bean::initBean<M>({{"research_cooltime", &M::research_cooltime},
                                                 {"research_make_reward", &M::research_make_reward},
                                                 {"research_join_reward", &M::research_join_reward},
                                                 {"research_join_cooltime", &M::research_join_cooltime},
                                                 {"research_max_member", &M::research_max_member},
                                                 {"research_time", &M::research_time},
                                                 {"rejoin_delay", &M::rejoin_delay},
                                                 {"exp_attendance", &M::exp_attendance},
                                                 {"chat_url", &M::chat_url},
                                                 {"max_exp", &M::max_exp},
                                                 {"guildwar_refresh_time", &M::guildwar_refresh_time},
                                                 {"guildwar_ticket_max", &M::guildwar_ticket_max},
                                                 {"guildwar_ready_time", &M::guildwar_ready_time}});
    (void)kInit;
}

GuildLevelModel::GuildLevelModel() {
    using M = GuildLevelModel;
    static const bool kInit = Bean::initBean<M>({{"level", &M::level},
                                                 {"next_exp", &M::next_exp},
                                                 {"max_member", &M::max_member},
                                                 {"attendance_reward", &M::attendance_reward},
                                                 {"buf_type", &M::buf_type},
                                                 {"buf_value", &M::buf_value},
                                                 {"mail_id", &M::mail_id}});
    (void)kInit;
}

GuildWelfareModel::GuildWelfareModel() {
    using M = GuildWelfareModel;
    // "effect_type" is missing here on purpose: it arrives as a stat's name and setdata has to
    // turn it into the enum.
    static const bool kInit = Bean::initBean<M>({{"id", &M::id},
                                                 {"init_cost", &M::init_cost},
                                                 {"cost_inc", &M::cost_inc},
                                                 {"max_level", &M::max_level},
                                                 {"target", &M::target},
                                                 {"effect_inc_rate", &M::effect_inc_rate},
                                                 {"effect_inc_type", &M::effect_inc_type},
                                                 {"icon", &M::icon}});
    (void)kInit;
}

void GuildWelfareModel::setdata(const platform::json::Value& json) {
    fillPlain(json);
    // Set before the name is read, so a refill cannot keep an old stat. effectValue has no case
    // for attack, so a row left with this fallback gives an effect of 0.
    effectType = Stat::attack;
    const std::optional<std::string> name = platform::json::getText(json, "effect_type");
    if (!name) return;
    if (const auto stat = statFromNameIgnoreCase(*name))
        effectType = *stat;
    else
        Log::w(kGuildRecordsTag, "welfare", id, "effect_type names no stat, taken as attack", *name);
}

// The key ends in the row's id, so each id in the table needs its own locale text: id 3 reads
// "GUILD_WELFARE_EFFECT_TITLE_3".
std::string GuildWelfareModel::getName() const {
    return Locale::get("GUILD_WELFARE_EFFECT_TITLE_" + std::to_string(id));
}

GuildWelfareRestrictionModel::GuildWelfareRestrictionModel() {
    using M = GuildWelfareRestrictionModel;
    static const bool kInit =
        Bean::initBean<M>({{"hero_level", &M::hero_level}, {"stage_restriction", &M::stage_restriction}});
    (void)kInit;
}

GuildWelfare::GuildWelfare() {
    using M = GuildWelfare;
    static const bool kInit =
        Bean::initBean<M>({{"guild_id", &M::guild_id}, {"welfare_id", &M::welfare_id}, {"level", &M::level}});
    (void)kInit;
}

// guild_id is not touched; on a new record it stays 0.
void GuildWelfare::init(int32_t id) {
    welfare_id = id;
    level = 0;
}

// Looked up on each call and not kept, so the row always matches the current welfare_id. The
// result can be null, and the callers in this class turn that into 0.
std::shared_ptr<const GuildWelfareModel> GuildWelfare::getModel() const {
    return GuildDataSet::getGuildWelfareModel(welfare_id);
}

// With n = level + 1 the cost is init_cost * (1 + n) + cost_inc * n * (n - 1) / 2. For init_cost
// 100, cost_inc 10 and level 2, n is 3, a is 300, b is 45 and c is 15, so the cost is 100 + 300 +
// 45 - 15 = 430. At level 0 the two cost_inc terms cancel and it is 200. max_level plays no part.
BigDouble GuildWelfare::upgradeCost(const GuildWelfareModel& model, int32_t level) {
    // The 32-bit product wraps as the server's does; the squares are taken in single precision.
    const int32_t next = static_cast<int32_t>(static_cast<uint32_t>(level) + 1u);
    // Multiplied as unsigned because signed overflow is undefined in C++, while unsigned
    // arithmetic wraps in a defined way.
    const int32_t a = static_cast<int32_t>(static_cast<uint32_t>(model.init_cost) * static_cast<uint32_t>(next));
    const float x = static_cast<float>(next);
    const float inc = static_cast<float>(model.cost_inc);
    const float half = x * 0.5f;
    // The order of these float products matters: grouping them differently can round differently
    // for large levels, and the cost would no longer be the same number.
    const float b = (half * x) * inc;
    const float c = half * inc;
    // Summed in double: whole numbers and halves, exact below 2^53, where big-number sums would round.
    return BigDouble(((static_cast<double>(model.init_cost) + static_cast<double>(a)) + static_cast<double>(b)) -
                     static_cast<double>(c));
}

// Gives the effect in percent. Two groups of stats have a formula, one growing by powers and one
// in a straight line; the rest give 0.
BigDouble GuildWelfare::effectValue(const GuildWelfareModel& model, int32_t lv) {
    // A level past the row's highest (or below 0) counts as that bound.
    lv = std::max(0, std::min(lv, model.max_level));
    // After the clamp lv is never negative, even when max_level is, because the lower bound is
    // applied last.
    double value = 0;
    switch (model.effectType) {
        case Stat::inc_health:
        case Stat::inc_critical_damage:
        case Stat::inc_damage:
        case Stat::inc_damage_reduce:
        case Stat::inc_miner_collecting_value:
            // Level 0 needs its own answer: the power would be rate to the -1, so a rate of 2
            // would show 50 percent for a buff not raised yet.
            if (lv <= 0) return BigDouble::Zero;
            // Level 1 is 100 percent for any rate, and each further level multiplies by the rate.
            // A rate of 1.5 at level 3 gives 1.5 * 1.5 * 100 = 225.
            value =
                std::pow(static_cast<double>(model.effect_inc_rate), static_cast<double>(lv) - 1.0) * 100.0;
            break;
        case Stat::inc_dragon_gem:
        case Stat::inc_dungeon_resource:
            // Grows by the same step each level: a rate of 0.25 at level 3 gives 75. Level 0 comes
            // out as 0 without a case. The product is taken in single precision and widened only
            // when stored.
            value = (model.effect_inc_rate * static_cast<float>(lv)) * 100.0f;
            break;
        default:
            return BigDouble::Zero;
    }
    // A large rate or level can push the power past the range of a double. Stopping here keeps
    // infinity and NaN out of the BigDouble and of the texts built from it.
    if (!std::isfinite(value)) {
        Log::w(kGuildRecordsTag, "welfare", model.id, "effect at level", lv, "not finite, taken as 0");
        return BigDouble::Zero;
    }
    return BigDouble(value);
}

// Uses the buff's current level, so the result is the price of going from level to level + 1.
BigDouble GuildWelfare::getUpgradeCost() const {
    const auto m = getModel();
    return m ? upgradeCost(*m, level) : BigDouble::Zero;
}

BigDouble GuildWelfare::getEffectValue(int32_t lv) const {
    const auto m = getModel();
    return m ? effectValue(*m, lv) : BigDouble::Zero;
}

BigDouble GuildWelfare::getCurrentEffectValue() const { return getEffectValue(level); }

// Fetches the row once and takes both effects from it. With a power rate of 1.5 at level 2 the
// gain is 225 - 150 = 75. At max_level both sides are clamped to the same level, so the gain is 0.
BigDouble GuildWelfare::getDifferentEffectValue() const {
    const auto m = getModel();
    if (!m) return BigDouble::Zero;
    return effectValue(*m, level + 1) - effectValue(*m, level);
}

// At the highest level, or without a table row, the number after the plus sign is that of a zero
// gain; the text itself is still built.
std::string GuildWelfare::getLevelUpAddValueText() const {
    return Locale::get("LEVEL_UP") + "\n+" + ZUtil::getSimplifiedBigDouble(getDifferentEffectValue(), 0, 2) + "%";
}

// The key comes from welfare_id and not from the row, so a description is looked up even when the
// row is missing; its value is then 0, as it is at level 0.
std::string GuildWelfare::getDesc() const {
    return Locale::getValueDataDefault("GUILD_WELFARE_EFFECT_DESC_" + std::to_string(welfare_id), "",
                                       {ZUtil::getSimplifiedBigDouble(getCurrentEffectValue(), 0, 2)});
}

}  // namespace game
