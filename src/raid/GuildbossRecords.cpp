// Field tables and own readings of the guild raid records and rows.
#include "raid/GuildbossRecords.h"

#include <array>
#include <charconv>
#include <sstream>

#include "core/foundation/Log.h"
#include "core/time/TimeControl.h"
#include "player/UnitRowText.h"
#include "raid/GuildbossDataSet.h"

namespace game {
namespace {

constexpr const char* kGuildbossRecordsTag = "GuildbossRecords";

// Strict reading of a whole text as an int. One leading plus is cut first because std::from_chars
// takes a minus but no plus. "12" and "+12" give 12; an empty text, "12a", " 12" and a number
// outside the int range give none. The floor rows depend on that none to tell an unusable text
// from a real 0.
std::optional<int> guildbossInteger(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end pointer has to reach the end of the text, since from_chars stops at the first
    // foreign character and would otherwise take "12a" as 12.
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Compares byte by byte after lowering both sides. The cast to unsigned char is needed because
// std::tolower has undefined behaviour for a negative char.
bool guildbossSameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Every enumerator of GuildbossSeasonState needs its entry here: setdata finds a state through
// this table alone, so one without an entry would read as not_started.
constexpr std::array<std::pair<std::string_view, GuildbossSeasonState>, 6> kGuildbossSeasonStates{{
    {"not_started", GuildbossSeasonState::not_started},
    {"running", GuildbossSeasonState::running},
    {"waiting", GuildbossSeasonState::waiting},
    {"calculating", GuildbossSeasonState::calculating},
    {"done", GuildbossSeasonState::done},
    {"undone", GuildbossSeasonState::undone},
}};

}  // namespace

GuildbossSeason::GuildbossSeason() {
    // The field table pairs each json key with its member. Being a static local, it is registered
    // once, by the first object built, however many rows follow; the cast to void only keeps the
    // unused flag from raising a warning. The other constructors below work the same way. state
    // has no key, as setdata derives it from state_str.
    static const bool kInit = Bean::initBean<GuildbossSeason>({{"id", &GuildbossSeason::id},
                                                               {"start_at", &GuildbossSeason::start_at},
                                                               {"close_at", &GuildbossSeason::close_at},
                                                               {"end_at", &GuildbossSeason::end_at},
                                                               {"state_str", &GuildbossSeason::state_str}});
    (void)kInit;
}

// fillPlain has to run first because the state is looked up from the state_str it fills.
void GuildbossSeason::setdata(const platform::json::Value& json) {
    fillPlain(json);
    // Reset before the lookup, so that an object filled a second time with an unknown text does
    // not keep its former state. "Running" matches the "running" entry, while an empty text
    // matches nothing and leaves not_started.
    state = GuildbossSeasonState::not_started;
    for (const auto& [name, value] : kGuildbossSeasonStates)
        if (guildbossSameName(name, state_str)) state = value;
}

GuildbossMain::GuildbossMain() {
    static const bool kInit = Bean::initBean<GuildbossMain>({{"guild_id", &GuildbossMain::guild_id},
                                                             {"floor", &GuildbossMain::floor},
                                                             {"max_hp", &GuildbossMain::max_hp},
                                                             {"cur_hp", &GuildbossMain::cur_hp},
                                                             {"floor_change_at", &GuildbossMain::floor_change_at},
                                                             {"battle_player", &GuildbossMain::battle_player},
                                                             {"battle_start_at", &GuildbossMain::battle_start_at}});
    (void)kInit;
}

// Works out the answer on every call from the clock and the constants row, so it turns false by
// itself once the time is over, without a new reply. With battle_start_at 1000 and
// battle_expire_sec 300 the battle counts until 1300.
bool GuildbossMain::isBattle() const {
    if (battle_player < 1) return false;
    // The constants row is a static of the data set that starts out null, hence the check before
    // it is read. Until it is there the boss counts as free, even with battle_player set.
    const auto& constants = GuildbossDataSet::guildboss_const_model;
    if (!constants) return false;
    // battle_start_at has 64 bits, so the sum is formed in 64 bits too. A remaining time of
    // exactly 0 already counts as over.
    return TimeControl::getRemainTimeSe(battle_start_at + constants->battle_expire_sec) > 0;
}

// rank is left out of the table on purpose of its source: it is a place given by sorting the
// members, not a value of the reply. A new field that the reply does carry needs an entry here as
// well as a member.
PlayerGuildboss::PlayerGuildboss() {
    static const bool kInit =
        Bean::initBean<PlayerGuildboss>({{"season_id", &PlayerGuildboss::season_id},
                                         {"player_id", &PlayerGuildboss::player_id},
                                         {"name", &PlayerGuildboss::name},
                                         {"ticket", &PlayerGuildboss::ticket},
                                         {"total_damage", &PlayerGuildboss::total_damage},
                                         {"daily_count", &PlayerGuildboss::daily_count},
                                         {"is_daily_rewarded", &PlayerGuildboss::is_daily_rewarded},
                                         {"count", &PlayerGuildboss::count},
                                         {"is_rewarded", &PlayerGuildboss::is_rewarded},
                                         {"current_party", &PlayerGuildboss::current_party}});
    (void)kInit;
}

// As in PlayerGuildboss, rank has no key, so a battle row shows a place only after the data set
// has ranked its list. That order rests on damage and damage_change_at.
GuildbossBattle::GuildbossBattle() {
    static const bool kInit = Bean::initBean<GuildbossBattle>({{"guild_id", &GuildbossBattle::guild_id},
                                                               {"floor", &GuildbossBattle::floor},
                                                               {"player_id", &GuildbossBattle::player_id},
                                                               {"player_name", &GuildbossBattle::player_name},
                                                               {"damage", &GuildbossBattle::damage},
                                                               {"damage_change_at", &GuildbossBattle::damage_change_at}});
    (void)kInit;
}

// Here rank does come from the json, unlike in the member records and battles, because the guild
// ranking arrives with its places.
GuildbossRankView::GuildbossRankView() {
    static const bool kInit = Bean::initBean<GuildbossRankView>({{"rank", &GuildbossRankView::rank},
                                                                 {"guild_name", &GuildbossRankView::guild_name},
                                                                 {"guild_level", &GuildbossRankView::guild_level},
                                                                 {"guild_legion", &GuildbossRankView::guild_legion},
                                                                 {"guild_emblem", &GuildbossRankView::guild_emblem},
                                                                 {"floor", &GuildbossRankView::floor},
                                                                 {"max_hp", &GuildbossRankView::max_hp},
                                                                 {"cur_hp", &GuildbossRankView::cur_hp},
                                                                 {"percent_rank", &GuildbossRankView::percent_rank},
                                                                 {"is_cur_season", &GuildbossRankView::is_cur_season}});
    (void)kInit;
}

GuildbossSeasonReward::GuildbossSeasonReward() {
    static const bool kInit = Bean::initBean<GuildbossSeasonReward>({{"season_id", &GuildbossSeasonReward::season_id},
                                                                     {"guild_id", &GuildbossSeasonReward::guild_id},
                                                                     {"rank", &GuildbossSeasonReward::rank},
                                                                     {"group", &GuildbossSeasonReward::group}});
    (void)kInit;
}

// percent_rank is missing from this table because setdata reads it by hand.
RaidRankView::RaidRankView() {
    static const bool kInit = Bean::initBean<RaidRankView>({{"rank", &RaidRankView::rank},
                                                            {"player_name", &RaidRankView::player_name},
                                                            {"guild_name", &RaidRankView::guild_name},
                                                            {"damage", &RaidRankView::damage}});
    (void)kInit;
}

// Without the key an object filled again keeps its former percent_rank; with a key whose value
// gives no text it becomes empty. The field is text here, while GuildbossRankView holds a number
// under the same name.
void RaidRankView::setdata(const platform::json::Value& json) {
    fillPlain(json);
    if (const platform::json::Value v = json.find("percent_rank"); v.present())
        percent_rank = v.toText("percent_rank").value_or(std::string());
}

// splash_range, boss_passive_id_list and banGroup have no key: setdata derives them from the texts
// is_splash_attack, boss_passive and ban_group.
GuildbossFloorModel::GuildbossFloorModel() {
    static const bool kInit =
        Bean::initBean<GuildbossFloorModel>({{"id", &GuildbossFloorModel::id},
                                             {"floor", &GuildbossFloorModel::floor},
                                             {"boss_type", &GuildbossFloorModel::boss_type},
                                             {"attack", &GuildbossFloorModel::attack},
                                             {"max_hp", &GuildbossFloorModel::max_hp},
                                             {"attack_speed", &GuildbossFloorModel::attack_speed},
                                             {"is_splash_attack", &GuildbossFloorModel::is_splash_attack},
                                             {"attack_range", &GuildbossFloorModel::attack_range},
                                             {"skill_prob", &GuildbossFloorModel::skill_prob},
                                             {"immune_type", &GuildbossFloorModel::immune_type},
                                             {"immune_rate", &GuildbossFloorModel::immune_rate},
                                             {"status_effect", &GuildbossFloorModel::status_effect},
                                             {"boss_passive", &GuildbossFloorModel::boss_passive},
                                             {"ban_group", &GuildbossFloorModel::ban_group},
                                             {"honor_rank1", &GuildbossFloorModel::honor_rank1},
                                             {"honor_rank2", &GuildbossFloorModel::honor_rank2},
                                             {"honor_rank3", &GuildbossFloorModel::honor_rank3},
                                             {"reward_box", &GuildbossFloorModel::reward_box}});
    (void)kInit;
}

// The plain fields come first because the three setters read them. The setters write different
// members and do not build on each other. A text that is no integer is only logged, and the row
// stays in use.
void GuildbossFloorModel::setdata(const platform::json::Value& json) {
    fillPlain(json);
    setSplash();
    setStatusIdList();
    setBanGroup();
    // An empty text is logged too, as it is no integer. A number outside 1 to 3, such as "7",
    // passes without a log line although setBanGroup finds no limit for it.
    if (!guildbossInteger(ban_group))
        Log::w(kGuildbossRecordsTag, "floor", floor, "ban group is no integer, nobody banned:", ban_group);
    if (!rewardBoxId()) Log::w(kGuildbossRecordsTag, "floor", floor, "reward box is no integer, no box:", reward_box);
}

void GuildbossFloorModel::setSplash() { splash_range = UnitRowText::splashRange(is_splash_attack); }

// Splits boss_passive at the commas, keeping order and duplicates. A part that is no integer is
// dropped without a log line: "3,,x,5" gives 3 and 5. Blanks count as foreign characters, so in
// "3, 5" only the 3 is kept.
void GuildbossFloorModel::setStatusIdList() {
    // Cleared before the early return, so that a refill neither appends to the old ids nor keeps
    // them when the new text is empty.
    boss_passive_id_list.clear();
    if (boss_passive.empty()) return;
    std::stringstream in(boss_passive);
    for (std::string part; std::getline(in, part, ',');)
        if (const auto id = guildbossInteger(part)) boss_passive_id_list.push_back(*id);
}

// Matches the exact text rather than the parsed number; anything but "1", "2" or "3" gives none.
void GuildbossFloorModel::setBanGroup() {
    using L = ZUtil::EntryLimitType;
    L limit = L::none;
    if (ban_group == "1")
        limit = L::patch;
    else if (ban_group == "2")
        limit = L::publi;
    else if (ban_group == "3")
        limit = L::cheat;
    // Replaces the whole list, so banGroup holds exactly one entry however often this runs, with
    // none as an entry of its own instead of an empty list.
    banGroup.assign(1, limit);
}

// Parsed anew from the text on each call and not limited to the known groups: "7" gives 7 here
// while banGroup holds none.
int GuildbossFloorModel::banGroupNumber() const { return guildbossInteger(ban_group).value_or(0); }

// Keeps a missing box apart from a box with id 0: "0" gives 0, an empty text gives none. Check the
// result before looking up the box's rows.
std::optional<int> GuildbossFloorModel::rewardBoxId() const { return guildbossInteger(reward_box); }

GuildbossBossPassiveModel::GuildbossBossPassiveModel() {
    static const bool kInit = Bean::initBean<GuildbossBossPassiveModel>({{"id", &GuildbossBossPassiveModel::id},
                                                                         {"type", &GuildbossBossPassiveModel::type},
                                                                         {"value", &GuildbossBossPassiveModel::value},
                                                                         {"rate", &GuildbossBossPassiveModel::rate},
                                                                         {"target", &GuildbossBossPassiveModel::target}});
    (void)kInit;
}

// A row that was never filled has type 0 and so gives none; callers have to handle that. A new
// passive type needs its case here to get a name.
std::optional<std::string> GuildbossBossPassiveModel::getTypeStr() const {
    switch (type) {
        case 1: return "IgnoreDamage";
        case 2: return "IgnoreDecResistance";
        case 3: return "RangeDamageReduce";
        case 4: return "DecSkillChance";
        case 5: return "Poison";
        default: return std::nullopt;
    }
}

// The key "max_Ticket" has a capital T, unlike its neighbours. battle_expire_sec is the value
// GuildbossMain::isBattle adds to the start of a battle.
GuildbossConstModel::GuildbossConstModel() {
    static const bool kInit =
        Bean::initBean<GuildbossConstModel>({{"battle_expire_sec", &GuildbossConstModel::battle_expire_sec},
                                             {"battle_sec", &GuildbossConstModel::battle_sec},
                                             {"max_Ticket", &GuildbossConstModel::max_Ticket},
                                             {"reward_min_count", &GuildbossConstModel::reward_min_count},
                                             {"daily_min_count", &GuildbossConstModel::daily_min_count}});
    (void)kInit;
}

GuildbossBattleModel::GuildbossBattleModel() {
    static const bool kInit =
        Bean::initBean<GuildbossBattleModel>({{"level_const", &GuildbossBattleModel::level_const},
                                              {"min_level_powered", &GuildbossBattleModel::min_level_powered}});
    (void)kInit;
}

// reward_dia and reward_honor are kept as text, so a caller that calculates with them has to
// convert them first.
GuildbossSeasonRewardModel::GuildbossSeasonRewardModel() {
    static const bool kInit =
        Bean::initBean<GuildbossSeasonRewardModel>({{"group", &GuildbossSeasonRewardModel::group},
                                                    {"rank_end", &GuildbossSeasonRewardModel::rank_end},
                                                    {"rank_start", &GuildbossSeasonRewardModel::rank_start},
                                                    {"reward_dia", &GuildbossSeasonRewardModel::reward_dia},
                                                    {"reward_honor", &GuildbossSeasonRewardModel::reward_honor},
                                                    {"type", &GuildbossSeasonRewardModel::type}});
    (void)kInit;
}

// reward has no key, since setdata builds it from type and count.
GuildbossRandomRewardModel::GuildbossRandomRewardModel() {
    static const bool kInit = Bean::initBean<GuildbossRandomRewardModel>({{"id", &GuildbossRandomRewardModel::id},
                                                                          {"weight", &GuildbossRandomRewardModel::weight},
                                                                          {"code", &GuildbossRandomRewardModel::code},
                                                                          {"count", &GuildbossRandomRewardModel::count},
                                                                          {"type", &GuildbossRandomRewardModel::type}});
    (void)kInit;
}

// type and count have to be filled before the reward is built from them. The reward is not tied to
// them afterwards: changing either field by hand leaves it as it was until setdata runs again.
void GuildbossRandomRewardModel::setdata(const platform::json::Value& json) {
    fillPlain(json);
    reward = Reward(type, count);
}

// The kind is checked first, so a row without a reward kind yields an empty text and getMsg is not
// asked for one.
std::string GuildbossRandomRewardModel::getName() const {
    if (reward.reward_type == Reward::Type::none) return {};
    return reward.getMsg(false);
}

}  // namespace game
