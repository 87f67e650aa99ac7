// The guild war records' readings, the war tables and the live war state.
#include "guildwar/WarDataSet.h"

#include <algorithm>
#include <charconv>

#include "core/foundation/Log.h"
#include "core/foundation/TableSet.h"
#include "core/time/TimeControl.h"
#include "guild/GuildDataSet.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"

namespace game {
namespace json = platform::json;

namespace {
constexpr const char* kWarDataSetTag = "WarDataSet";

// The initializer runs during static initialization and hands reset() to the platform's reset
// hook, so nothing else in this code has to call it. The bool has no meaning of its own; it gives
// the registration call a declaration to run in.
const bool kWarDataSetReset = platform::onReset([] { WarDataSet::reset(); });

// Wraps the beans read from the array in a shared vector. The result is never null, even when the
// vector holds nothing, so a null WarList elsewhere means that no list was read rather than that
// it was empty.
template <class T>
WarList<T> warList(const json::Value& array) {
    return std::make_shared<std::vector<std::shared_ptr<T>>>(Bean::makeBeanList<T>(array));
}

// The list under key; none when the key is absent.
template <class T>
WarList<T> warListOf(const json::Value& obj, std::string_view key) {
    // An absent key gives a null list and not an empty one, so whoever stores the result has to
    // test the pointer before walking it, as WarMain::setdata does before sorting.
    const json::Value array = obj.find(key);
    if (!array.present()) return nullptr;
    return warList<T>(array);
}

// The texts of the array under key appended to out, no more than a war party of them; the rest is
// skipped with a log line.
template <class T>
void appendPartyTexts(const json::Value& array, std::string_view key, std::vector<T>& out) {
    // The limit is tested against everything already in out, not just what this call adds, so
    // callers that refill a list must empty it first. Elements that are not texts are passed over
    // without being counted as skipped. If out is already full and the array holds two more texts,
    // both are dropped and skipped ends at 2, which gives one log line rather than two.
    size_t skipped = 0;
    array.forEach([&](json::Value v) {
        const auto s = v.string();
        if (!s) return;
        if (out.size() < static_cast<size_t>(WarBattleLog::MAX_WAR_PARTY))
            out.emplace_back(*s);
        else
            ++skipped;
    });
    if (skipped > 0)
        Log::w(kWarDataSetTag, key, "holds more than a war party:", skipped, "guardians past",
               WarBattleLog::MAX_WAR_PARTY, "skipped");
}

// A missing key or a value that is not an array leaves out untouched, which is why
// WarBattleLog::setdata clears its lists itself before calling this.
void appendTexts(const json::Value& obj, std::string_view key, std::vector<std::string>& out) {
    const json::Value array = obj.find(key);
    if (!array.isArray()) return;
    appendPartyTexts(array, key, out);
}

// Works as appendTexts does but logs an excerpt of the value first. The log call stands between
// the two tests on purpose: an absent key logs nothing, while a value of the wrong kind still
// shows up in the log before it is ignored. Each text is turned into a BattleGuardianInfo by
// emplace_back in appendPartyTexts.
void appendGuardians(const json::Value& obj, std::string_view key, std::vector<BattleGuardianInfo>& out) {
    const json::Value array = obj.find(key);
    if (!array.present()) return;
    Log::d(kWarDataSetTag, key, json::excerpt(array));
    if (!array.isArray()) return;
    appendPartyTexts(array, key, out);
}

// Both ends count as inside, since a remaining time of exactly 0 passes either test. With -30
// seconds left to the start and 60 to the end the answer is true; with 5 left to the start, or -1
// left to the end, it is false.
bool inWindow(int64_t start, int64_t end) {
    const int64_t toStart = TimeControl::getRemainTimeSe(start);
    const int64_t toEnd = TimeControl::getRemainTimeSe(end);
    return toStart <= 0 && toEnd >= 0;
}
}  // namespace

// Takes the count from the second piece of an underscore-separated reward text. For "gold_50_x"
// the underscores are at 4 and 7, so the piece starts at 5, is 7 - 4 - 1 = 2 characters long and
// gives 50. For "gold_50" there is no second underscore and the piece runs to the end of the text,
// again giving 50.
int32_t warRewardCount(const std::string& text) {
    // An empty text is an ordinary case and gives 0 quietly; the malformed texts below also give 0
    // but leave a log line.
    if (text.empty()) return 0;
    const size_t first = text.find('_');
    if (first == std::string::npos) {
        Log::w(kWarDataSetTag, "reward text without a count", text);
        return 0;
    }
    const size_t second = text.find('_', first + 1);
    // The piece is a view into text and copies nothing, so it must not outlive the argument. It
    // can be empty, as in "gold_" or "gold__3", which the test below turns into 0.
    const std::string_view piece = std::string_view(text).substr(
        first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    int32_t count = 0;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), count);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // pointer has to be compared as well: "12a" would otherwise pass as 12. A number too large for
    // int32_t sets ec and also ends in 0. A leading minus is accepted, so "-5" gives -5, while a
    // leading plus is not.
    if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size()) {
        Log::w(kWarDataSetTag, "reward text without a whole count", text);
        return 0;
    }
    return count;
}

// The pattern shared by the bean constructors here: a function-local static calls initBean on the
// first construction of the type and is skipped on later ones, and C++ makes that happen once even
// if two threads construct together. Each entry ties a JSON key to a member, so a new plain field
// needs its line in the table, and the key must match the spelling in the data. The cast to void
// quiets the unused-variable warning.
WarFormulaModel::WarFormulaModel() {
    static const bool kInit = Bean::initBean<WarFormulaModel>(
        {{"log", &WarFormulaModel::log},
         {"total_weight", &WarFormulaModel::total_weight},
         {"atk_speed_weight", &WarFormulaModel::atk_speed_weight},
         {"move_speed_weight", &WarFormulaModel::move_speed_weight},
         {"atk_range_weight", &WarFormulaModel::atk_range_weight},
         {"defense_weight", &WarFormulaModel::defense_weight},
         {"magic_resist_weight", &WarFormulaModel::magic_resist_weight},
         {"critical_chance_weight", &WarFormulaModel::critical_chance_weight},
         {"evade_weight", &WarFormulaModel::evade_weight},
         {"lvl_adj_standard_value", &WarFormulaModel::lvl_adj_standard_value},
         {"lvl_adj_standard_level", &WarFormulaModel::lvl_adj_standard_level}});
    (void)kInit;
}

GuildwarInfo::GuildwarInfo() {
    static const bool kInit =
        Bean::initBean<GuildwarInfo>({{"battle_request_time", &GuildwarInfo::battle_request_time},
                                      {"battle_delay", &GuildwarInfo::battle_delay}});
    (void)kInit;
}

GuildwarRankModel::GuildwarRankModel() {
    static const bool kInit =
        Bean::initBean<GuildwarRankModel>({{"grade", &GuildwarRankModel::grade},
                                           {"league", &GuildwarRankModel::league},
                                           {"name", &GuildwarRankModel::name},
                                           {"point", &GuildwarRankModel::point},
                                           {"reward_count", &GuildwarRankModel::reward_count}});
    (void)kInit;
}

// Only leagues 1 to 4 have a text key; anything else gives an empty string without asking Locale.
// League 3 looks up "FORCEFIGHT_LEAGUE_3". The row's own name field plays no part.
std::string GuildwarRankModel::getName() const {
    if (league < 1 || league > 4) return "";
    return Locale::get("FORCEFIGHT_LEAGUE_" + std::to_string(league));
}

// The text keys are numbered in the opposite direction to the grades, hence 11 - grade: grade 1
// reads key 10, grade 4 reads key 7 and grade 10 reads key 1. Grades outside 1 to 10 give an empty
// string, which also keeps the key number within 1 to 10.
std::string GuildwarRankModel::getGradeName() const {
    if (grade < 1 || grade > 10) return "";
    return Locale::get("FORCEFIGHT_GRADE_NAME_" + std::to_string(11 - grade));
}

GuildwarResearchModel::GuildwarResearchModel() {
    static const bool kInit =
        Bean::initBean<GuildwarResearchModel>({{"type", &GuildwarResearchModel::type},
                                               {"level", &GuildwarResearchModel::level},
                                               {"name", &GuildwarResearchModel::name},
                                               {"value", &GuildwarResearchModel::value},
                                               {"next_exp", &GuildwarResearchModel::next_exp}});
    (void)kInit;
}

// reward1Count and reward2Count are left out of the table because they are not read from the data;
// setdata derives them from the two reward texts.
GuildwarSeasonReward::GuildwarSeasonReward() {
    static const bool kInit =
        Bean::initBean<GuildwarSeasonReward>({{"id", &GuildwarSeasonReward::id},
                                              {"grade", &GuildwarSeasonReward::grade},
                                              {"rank", &GuildwarSeasonReward::rank},
                                              {"reward1", &GuildwarSeasonReward::reward1},
                                              {"reward2", &GuildwarSeasonReward::reward2}});
    (void)kInit;
}

// fillPlain has to come first, since the counts are parsed from the reward texts it fills in. Code
// that changes reward1 or reward2 later must work out the matching count again, as nothing else
// keeps them in step.
void GuildwarSeasonReward::setdata(const json::Value& json) {
    fillPlain(json);
    reward1Count = warRewardCount(reward1);
    reward2Count = warRewardCount(reward2);
}

WarInfo::WarInfo() {
    static const bool kInit = Bean::initBean<WarInfo>({{"start_day", &WarInfo::start_day},
                                                       {"end_day", &WarInfo::end_day},
                                                       {"start_hour", &WarInfo::start_hour},
                                                       {"end_hour", &WarInfo::end_hour},
                                                       {"start_min", &WarInfo::start_min},
                                                       {"end_min", &WarInfo::end_min},
                                                       {"start_time", &WarInfo::start_time},
                                                       {"end_time", &WarInfo::end_time},
                                                       {"war_available", &WarInfo::war_available},
                                                       {"season_date", &WarInfo::season_date},
                                                       {"season_time", &WarInfo::season_time},
                                                       {"reward_date", &WarInfo::reward_date},
                                                       {"next_season_date", &WarInfo::next_season_date},
                                                       {"tourny_start_date", &WarInfo::tourny_start_date},
                                                       {"tourny_end_date", &WarInfo::tourny_end_date},
                                                       {"tourny_season_date", &WarInfo::tourny_season_date},
                                                       {"tourny_season_time", &WarInfo::tourny_season_time},
                                                       {"patch_atk", &WarInfo::patch_atk},
                                                       {"publi_atk", &WarInfo::publi_atk},
                                                       {"cheat_atk", &WarInfo::cheat_atk},
                                                       {"none_atk", &WarInfo::none_atk}});
    (void)kInit;
}

// The answer is worked out from the clock at each call and nothing is cached, so it can change
// between two calls without new data arriving.
bool WarInfo::isInSeason() const {
    return inWindow(start_time, end_time);
}

// Same test as isInSeason over the tournament's own pair of times; the two windows are independent
// and both can be open at once.
bool WarInfo::isInTourSeason() const {
    return inWindow(tourny_start_date, tourny_end_date);
}

// Two of these fields carry logic in WarMain: order is the sort key of the queues, and player_id
// is what isJoined compares with the current player.
WarOrderUser::WarOrderUser() {
    static const bool kInit = Bean::initBean<WarOrderUser>({{"order", &WarOrderUser::order},
                                                            {"player_id", &WarOrderUser::player_id},
                                                            {"name", &WarOrderUser::name},
                                                            {"skin", &WarOrderUser::skin},
                                                            {"level1", &WarOrderUser::level1},
                                                            {"group", &WarOrderUser::group},
                                                            {"atk", &WarOrderUser::atk},
                                                            {"war_mode", &WarOrderUser::war_mode}});
    (void)kInit;
}

// The two order queues are not in this table, because they are lists of beans under keys that
// differ from the member names; setdata reads them.
WarMain::WarMain() {
    static const bool kInit = Bean::initBean<WarMain>({{"war_id", &WarMain::war_id},
                                                       {"state", &WarMain::state},
                                                       {"battle_at", &WarMain::battle_at},
                                                       {"start_at", &WarMain::start_at},
                                                       {"end_at", &WarMain::end_at},
                                                       {"guild1_id", &WarMain::guild1_id},
                                                       {"guild2_id", &WarMain::guild2_id},
                                                       {"guild1_legion", &WarMain::guild1_legion},
                                                       {"guild2_legion", &WarMain::guild2_legion},
                                                       {"cur_battle_id1", &WarMain::cur_battle_id1},
                                                       {"cur_battle_id2", &WarMain::cur_battle_id2},
                                                       {"current_tick", &WarMain::current_tick},
                                                       {"win", &WarMain::win}});
    (void)kInit;
}

// Fills the plain fields, then replaces both queues, so a queue missing from the data becomes null
// instead of keeping its earlier entries.
void WarMain::setdata(const json::Value& json) {
    fillPlain(json);
    guild1OrderList = warListOf<WarOrderUser>(json, "guild1_queue");
    guild2OrderList = warListOf<WarOrderUser>(json, "guild2_queue");
    // A queue whose key was absent is null and must not be dereferenced. The sort is stable so
    // that entries with the same order value stay in the order the data gave them.
    if (guild1OrderList) std::stable_sort(guild1OrderList->begin(), guild1OrderList->end(), compareOrder);
    if (guild2OrderList) std::stable_sort(guild2OrderList->begin(), guild2OrderList->end(), compareOrder);
}

// Looks for the current player in one queue only: guild1's when the player's guild is guild1, and
// guild2's in every other case, including a guild that is neither side. A missing queue or a
// player not yet loaded counts as not joined.
bool WarMain::isJoined() const {
    // Bound by reference, so choosing the queue copies no shared pointer; both branches are
    // members of this object.
    const auto& list = PlayerDataSet::getGuildId() == guild1_id ? guild1OrderList : guild2OrderList;
    if (!list) return false;
    const auto& player = PlayerDataSet::player;
    if (!player) return false;
    return std::any_of(list->begin(), list->end(), [&](const auto& u) { return u->player_id == player->id; });
}

// In these side getters isAlly == 1 means that the ally is guild1, and any other value means
// guild2. With isAlly 1 this returns guild1OrderList and getEnemyOrderUser returns
// guild2OrderList; with 0 they swap. The result refers to the member itself, so it may be a null
// list, it changes when setdata runs again, and it must not be kept beyond the WarMain.
const WarList<WarOrderUser>& WarMain::getAllyOrderUser(int isAlly) const {
    return isAlly == 1 ? guild1OrderList : guild2OrderList;
}

const WarList<WarOrderUser>& WarMain::getEnemyOrderUser(int isAlly) const {
    return isAlly == 1 ? guild2OrderList : guild1OrderList;
}

// Picks a side by the same isAlly rule as the queues, so a caller must pass the same value to all
// of these getters to get a matching queue and battle id.
int32_t WarMain::getAllyBattleId(int isAlly) const {
    return isAlly == 1 ? cur_battle_id1 : cur_battle_id2;
}

int32_t WarMain::getEnemyBattleId(int isAlly) const {
    return isAlly == 1 ? cur_battle_id2 : cur_battle_id1;
}

// Uses a strict less-than, as std::stable_sort requires: equal orders must compare false both ways
// round. Both pointers are dereferenced unchecked, so the queues may not hold null entries.
bool WarMain::compareOrder(const std::shared_ptr<WarOrderUser>& one,
                           const std::shared_ptr<WarOrderUser>& two) {
    return one->order < two->order;
}

GuildWar::GuildWar() {
    static const bool kInit = Bean::initBean<GuildWar>({{"key", &GuildWar::key},
                                                        {"name", &GuildWar::name},
                                                        {"guild_id", &GuildWar::guild_id},
                                                        {"state", &GuildWar::state},
                                                        {"war_ticket", &GuildWar::war_ticket},
                                                        {"research1_level", &GuildWar::research1_level},
                                                        {"research1_exp", &GuildWar::research1_exp},
                                                        {"research2_level", &GuildWar::research2_level},
                                                        {"research2_exp", &GuildWar::research2_exp},
                                                        {"research3_level", &GuildWar::research3_level},
                                                        {"research3_exp", &GuildWar::research3_exp},
                                                        {"research4_level", &GuildWar::research4_level},
                                                        {"research4_exp", &GuildWar::research4_exp},
                                                        {"request_at", &GuildWar::request_at},
                                                        {"rank", &GuildWar::rank},
                                                        {"grade", &GuildWar::grade},
                                                        {"ticket_charge_time", &GuildWar::ticket_charge_time},
                                                        {"win", &GuildWar::win},
                                                        {"lose", &GuildWar::lose},
                                                        {"legion", &GuildWar::legion}});
    (void)kInit;
}

WarPlayer::WarPlayer() {
    static const bool kInit =
        Bean::initBean<WarPlayer>({{"war_key", &WarPlayer::war_key},
                                   {"guild_id", &WarPlayer::guild_id},
                                   {"player_level", &WarPlayer::player_level},
                                   {"player_name", &WarPlayer::player_name},
                                   {"player_skin", &WarPlayer::player_skin},
                                   {"force_point", &WarPlayer::force_point},
                                   {"get_season_reward", &WarPlayer::get_season_reward},
                                   {"available_season_reward", &WarPlayer::available_season_reward},
                                   {"is_join", &WarPlayer::is_join},
                                   {"reorder_at", &WarPlayer::reorder_at},
                                   {"view_last_war", &WarPlayer::view_last_war},
                                   {"view_last_war_at", &WarPlayer::view_last_war_at},
                                   {"join_battle", &WarPlayer::join_battle}});
    (void)kInit;
}

// The guardian lists are absent from this table because they go through the party size limit;
// setdata reads them one by one.
WarBattleLog::WarBattleLog() {
    static const bool kInit =
        Bean::initBean<WarBattleLog>({{"guild1_id", &WarBattleLog::guild1_id},
                                      {"guild2_id", &WarBattleLog::guild2_id},
                                      {"guild1_war_mode", &WarBattleLog::guild1_war_mode},
                                      {"guild2_war_mode", &WarBattleLog::guild2_war_mode},
                                      {"guild1_legion", &WarBattleLog::guild1_legion},
                                      {"guild2_legion", &WarBattleLog::guild2_legion},
                                      {"guild1_atk", &WarBattleLog::guild1_atk},
                                      {"guild1_last_atk", &WarBattleLog::guild1_last_atk},
                                      {"guild1_hp", &WarBattleLog::guild1_hp},
                                      {"guild1_result_hp", &WarBattleLog::guild1_result_hp},
                                      {"guild2_atk", &WarBattleLog::guild2_atk},
                                      {"guild2_last_atk", &WarBattleLog::guild2_last_atk},
                                      {"guild2_hp", &WarBattleLog::guild2_hp},
                                      {"guild2_result_hp", &WarBattleLog::guild2_result_hp},
                                      {"is_critical", &WarBattleLog::is_critical},
                                      {"atk_first_pos", &WarBattleLog::atk_first_pos},
                                      {"round", &WarBattleLog::round},
                                      {"win_pos", &WarBattleLog::win_pos}});
    (void)kInit;
}

void WarBattleLog::setdata(const json::Value& json) {
    fillPlain(json);
    // The append helpers add to what is there and count it toward the party limit. Without these
    // clears, filling the same log twice would mix two battles and drop the later guardians as
    // surplus. Clearing here also leaves a list empty when its key is missing from the new data.
    battle_guardians1.clear();
    battle_guardians2.clear();
    for (auto* list : {&round1_defeat_guardians1, &round1_defeat_guardians2, &round2_defeat_guardians1,
                       &round2_defeat_guardians2, &round3_defeat_guardians1, &round3_defeat_guardians2})
        list->clear();
    // The two full parties use the logging helper and become BattleGuardianInfo objects, while the
    // per-round defeat lists below stay plain texts.
    appendGuardians(json, "battle_guardians1", battle_guardians1);
    appendGuardians(json, "battle_guardians2", battle_guardians2);
    appendTexts(json, "round1_defeat_guardians1", round1_defeat_guardians1);
    appendTexts(json, "round1_defeat_guardians2", round1_defeat_guardians2);
    appendTexts(json, "round2_defeat_guardians1", round2_defeat_guardians1);
    appendTexts(json, "round2_defeat_guardians2", round2_defeat_guardians2);
    appendTexts(json, "round3_defeat_guardians1", round3_defeat_guardians1);
    appendTexts(json, "round3_defeat_guardians2", round3_defeat_guardians2);
}

// Positions are 1 for guild1 and 2 for guild2, so isAlly is first turned into the ally's position
// and then compared. With win_pos 2, isAlly 1 gives false and isAlly 0 gives true. Any win_pos
// other than 1 or 2 gives false for both sides, so false alone does not prove that the enemy won.
bool WarBattleLog::isAllyWin(int isAlly) const {
    return win_pos == (isAlly == 1 ? 1 : 2);
}
// Compares atk_first_pos by the same 1 and 2 positions as isAllyWin, and it too is false for both
// sides on any other value.
bool WarBattleLog::isAllyAtkFirst(int isAlly) const {
    return atk_first_pos == (isAlly == 1 ? 1 : 2);
}
// The paired getters from here on turn the guild1 and guild2 fields into ally and enemy figures.
// Each enemy getter is the exact mirror of its ally getter, so for one isAlly value the two never
// read the same field: with guild1_atk 300 and guild2_atk 200, isAlly 1 gives 300 and 200, and
// isAlly 0 gives 200 and 300.
int32_t WarBattleLog::getAllyAtk(int isAlly) const {
    return isAlly == 1 ? guild1_atk : guild2_atk;
}
int32_t WarBattleLog::getEnemyAtk(int isAlly) const {
    return isAlly == 1 ? guild2_atk : guild1_atk;
}
int32_t WarBattleLog::getAllyLastAtk(int isAlly) const {
    return isAlly == 1 ? guild1_last_atk : guild2_last_atk;
}
int32_t WarBattleLog::getEnemyLastAtk(int isAlly) const {
    return isAlly == 1 ? guild2_last_atk : guild1_last_atk;
}
int32_t WarBattleLog::getAllyHp(int isAlly) const {
    return isAlly == 1 ? guild1_hp : guild2_hp;
}
int32_t WarBattleLog::getEnemyHp(int isAlly) const {
    return isAlly == 1 ? guild2_hp : guild1_hp;
}
int32_t WarBattleLog::getAllyResultHp(int isAlly) const {
    return isAlly == 1 ? guild1_result_hp : guild2_result_hp;
}
int32_t WarBattleLog::getEnemyResultHp(int isAlly) const {
    return isAlly == 1 ? guild2_result_hp : guild1_result_hp;
}

WarBattlePlayer::WarBattlePlayer() {
    static const bool kInit = Bean::initBean<WarBattlePlayer>({{"player_id", &WarBattlePlayer::player_id},
                                                               {"name", &WarBattlePlayer::name},
                                                               {"skin", &WarBattlePlayer::skin},
                                                               {"level1", &WarBattlePlayer::level1},
                                                               {"kill", &WarBattlePlayer::kill},
                                                               {"group", &WarBattlePlayer::group},
                                                               {"damage", &WarBattlePlayer::damage},
                                                               {"war_mode", &WarBattlePlayer::war_mode}});
    (void)kInit;
}

WarUserInfo::WarUserInfo() {
    static const bool kInit = Bean::initBean<WarUserInfo>({{"reward", &WarUserInfo::reward},
                                                           {"con", &WarUserInfo::con},
                                                           {"con_bonus", &WarUserInfo::con_bonus},
                                                           {"coin", &WarUserInfo::coin},
                                                           {"kill", &WarUserInfo::kill},
                                                           {"rank", &WarUserInfo::rank}});
    (void)kInit;
}

WarResultView::WarResultView() {
    static const bool kInit =
        Bean::initBean<WarResultView>({{"is_win", &WarResultView::is_win},
                                       {"ladder", &WarResultView::ladder},
                                       {"point", &WarResultView::point},
                                       {"get_guild_exp", &WarResultView::get_guild_exp},
                                       {"rank", &WarResultView::rank},
                                       {"kill", &WarResultView::kill},
                                       {"get_force_point", &WarResultView::get_force_point},
                                       {"get_force_add_point", &WarResultView::get_force_add_point},
                                       {"get_guild_per_exp", &WarResultView::get_guild_per_exp},
                                       {"get_force_coin", &WarResultView::get_force_coin},
                                       {"prev_grade", &WarResultView::prev_grade},
                                       {"cur_grade", &WarResultView::cur_grade},
                                       {"rank1_name", &WarResultView::rank1_name},
                                       {"rank1_skin", &WarResultView::rank1_skin},
                                       {"rank1_kill", &WarResultView::rank1_kill},
                                       {"rank2_name", &WarResultView::rank2_name},
                                       {"rank2_skin", &WarResultView::rank2_skin},
                                       {"rank2_kill", &WarResultView::rank2_kill},
                                       {"rank3_name", &WarResultView::rank3_name},
                                       {"rank3_skin", &WarResultView::rank3_skin},
                                       {"rank3_kill", &WarResultView::rank3_kill}});
    (void)kInit;
}

// Reading a result also has an effect outside this object: when the data carries a war_player, the
// shared WarDataSet::warPlayer is replaced. The whole json is passed on, not the inner value,
// because setWarPlayer looks up the key itself.
void WarResultView::setdata(const json::Value& json) {
    fillPlain(json);
    if (json.contains("war_player")) WarDataSet::setWarPlayer(json);
}

WarHistoryView::WarHistoryView() {
    static const bool kInit = Bean::initBean<WarHistoryView>({{"is_win", &WarHistoryView::is_win},
                                                              {"name_me", &WarHistoryView::name_me},
                                                              {"league_me", &WarHistoryView::league_me},
                                                              {"remain_me", &WarHistoryView::remain_me},
                                                              {"total_me", &WarHistoryView::total_me},
                                                              {"prev_ladder", &WarHistoryView::prev_ladder},
                                                              {"get_point", &WarHistoryView::get_point},
                                                              {"legion_me", &WarHistoryView::legion_me},
                                                              {"legion_oppo", &WarHistoryView::legion_oppo},
                                                              {"name_oppo", &WarHistoryView::name_oppo},
                                                              {"league_oppo", &WarHistoryView::league_oppo},
                                                              {"remain_oppo", &WarHistoryView::remain_oppo},
                                                              {"total_oppo", &WarHistoryView::total_oppo},
                                                              {"mvp", &WarHistoryView::mvp},
                                                              {"mvp_kill", &WarHistoryView::mvp_kill},
                                                              {"start_at", &WarHistoryView::start_at}});
    (void)kInit;
}

WarSeasonHOFView::WarSeasonHOFView() {
    static const bool kInit =
        Bean::initBean<WarSeasonHOFView>({{"season", &WarSeasonHOFView::season},
                                          {"ff_guild", &WarSeasonHOFView::ff_guild},
                                          {"ff_point", &WarSeasonHOFView::ff_point},
                                          {"tourny_guild", &WarSeasonHOFView::tourny_guild},
                                          {"tourny_mvp", &WarSeasonHOFView::tourny_mvp}});
    (void)kInit;
}

// One row type serves two uses in WarDataSet: the entries of each league's list and the single row
// kept in myRank.
WarLeagueRankView::WarLeagueRankView() {
    static const bool kInit = Bean::initBean<WarLeagueRankView>({{"rank", &WarLeagueRankView::rank},
                                                                 {"name", &WarLeagueRankView::name},
                                                                 {"level", &WarLeagueRankView::level},
                                                                 {"id", &WarLeagueRankView::id},
                                                                 {"legion", &WarLeagueRankView::legion},
                                                                 {"ladder", &WarLeagueRankView::ladder},
                                                                 {"grade", &WarLeagueRankView::grade},
                                                                 {"emblem", &WarLeagueRankView::emblem},
                                                                 {"lose", &WarLeagueRankView::lose},
                                                                 {"win", &WarLeagueRankView::win}});
    (void)kInit;
}

WarResearchUserRank::WarResearchUserRank() {
    static const bool kInit =
        Bean::initBean<WarResearchUserRank>({{"rank", &WarResearchUserRank::rank},
                                             {"player_id", &WarResearchUserRank::player_id},
                                             {"player_name", &WarResearchUserRank::player_name},
                                             {"player_level", &WarResearchUserRank::player_level},
                                             {"use_exp", &WarResearchUserRank::use_exp}});
    (void)kInit;
}

// ---- tables

void WarDataSet::setDataSet(const json::Value& json) {
    // Data that is not an object changes nothing, so the tables from an earlier read stay in use.
    if (!json.isObject()) return;
    // Every table is read first; a throw on an unreadable row leaves all of them as they were.
    std::shared_ptr<GuildwarInfo> info;
    // info stays null when the key is absent, and that null is what later tells the final step to
    // keep the current guildwarInfo.
    if (const auto v = json.find("guildwar_info"); v.present()) info = Bean::makeBean<GuildwarInfo>(v);

    // Presence is remembered apart from the rows, because no rows can mean two things: a table
    // that is present but empty replaces the current one with nothing, while an absent table
    // leaves it alone.
    const bool hasRank = json.contains("guildwar_rank_model");
    auto rankRows = tableList<GuildwarRankModel>(json, "guildwar_rank_model");
    decltype(guildwarRankDict) rankDict;
    rankDict.reserve(rankRows.size());
    for (auto& row : rankRows) {
        // The grade is copied out before the row pointer is given away, so the key and the log
        // line do not depend on a pointer that may have been moved from.
        const int grade = row->grade;
        // try_emplace leaves an existing entry as it is, so the first row of a grade wins. With
        // two rows of grade 3, the second is dropped and logged.
        if (!rankDict.try_emplace(grade, std::move(row)).second)
            Log::w(kWarDataSetTag, "repeated war grade row, the first kept", grade);
    }

    const bool hasReward = json.contains("guildwar_reward");
    auto rewardRows = tableList<GuildwarSeasonReward>(json, "guildwar_reward");
    decltype(guildwarRewardDict) rewardDict;
    rewardDict.reserve(rewardRows.size());
    // Keeps the accepted rows in table order beside the lookup by id. getSeasonRewardModel returns
    // the first match, so its answer depends on this order.
    std::vector<std::shared_ptr<GuildwarSeasonReward>> rewardOrder;
    for (auto& row : rewardRows) {
        // The row is copied into the dictionary, not moved, because the order list below needs it
        // too; both containers then share the same object.
        if (!rewardDict.try_emplace(row->id, row).second) {
            Log::w(kWarDataSetTag, "repeated war reward row, the first kept", row->id);
            // Skipping the rest keeps a repeated id out of the order list as well, so the
            // dictionary and the list hold exactly the same rows.
            continue;
        }
        rewardOrder.push_back(std::move(row));
    }

    const bool hasResearch = json.contains("guildwar_research");
    decltype(guildwarResearchDict) researchDict;
    for (auto& row : tableList<GuildwarResearchModel>(json, "guildwar_research")) {
        const int type = row->type, level = row->level;
        // Rows are filed by type and then by level, and indexing creates the inner map the first
        // time a type is met. Only a repeat of the same type and level is refused; the same level
        // under another type is a separate entry.
        if (!researchDict[type].try_emplace(level, std::move(row)).second)
            Log::w(kWarDataSetTag, "repeated war research row, the first kept", type, level);
    }

    // From here on the finished tables are only moved into place, each one whole and only if its
    // key was in the data. A set holding just guildwar_research therefore replaces that table and
    // leaves the other three readings alone. The reward dictionary and its order list must be
    // replaced together.
    if (info) guildwarInfo = std::move(info);
    if (hasRank) guildwarRankDict = std::move(rankDict);
    if (hasReward) {
        guildwarRewardDict = std::move(rewardDict);
        guildwarRewardOrder = std::move(rewardOrder);
    }
    if (hasResearch) guildwarResearchDict = std::move(researchDict);
}

// Uses find at both levels, because indexing would add an empty entry for every unknown type asked
// about. An unknown type or level gives null.
std::shared_ptr<const GuildwarResearchModel> WarDataSet::getRearchModelOne(int type, int level) {
    auto it = guildwarResearchDict.find(type);
    if (it == guildwarResearchDict.end()) return nullptr;
    auto jt = it->second.find(level);
    return jt == it->second.end() ? nullptr : jt->second;
}

// Returns the table's own row and not a copy, so a change made through the pointer is seen by
// every other reader. An unknown grade gives null.
std::shared_ptr<GuildwarRankModel> WarDataSet::getWarRankModel(int grade) {
    auto it = guildwarRankDict.find(grade);
    return it == guildwarRankDict.end() ? nullptr : it->second;
}

// The rank matters only in grade 1. For grade 3 and rank 7 the first grade 3 row is returned
// whatever its rank; for grade 1 and rank 2 the row must have rank 2 as well, and null is returned
// if there is none.
std::shared_ptr<GuildwarSeasonReward> WarDataSet::getSeasonRewardModel(int grade, int rank) {
    for (const auto& row : guildwarRewardOrder) {
        if (row->grade != grade) continue;
        if (grade != 1 || row->rank == rank) return row;
    }
    return nullptr;
}

// Gives the caller a new vector, so sorting or trimming it leaves guildwarRewardOrder alone,
// though the rows inside are still shared. An empty table gives null and not an empty list.
WarList<GuildwarSeasonReward> WarDataSet::getSeasonRewardModelList() {
    if (guildwarRewardOrder.empty()) return nullptr;
    return std::make_shared<std::vector<std::shared_ptr<GuildwarSeasonReward>>>(guildwarRewardOrder);
}

// ---- live state

void WarDataSet::setWarInfo(const json::Value& json) {
    // Data without the key keeps the last known value. When the key is present a new object takes
    // its place and the old one is not altered, so a pointer copied earlier goes on showing the
    // old state; the other single-bean setters here work the same way.
    if (const auto v = json.find("war_info_response"); v.present()) warInfo = Bean::makeBean<WarInfo>(v);
}

void WarDataSet::setWarMain(const json::Value& json) {
    if (const auto v = json.find("war_data"); v.present()) warMain = Bean::makeBean<WarMain>(v);
}

void WarDataSet::setGuildWar(const json::Value& json) {
    const auto v = json.find("guild_war");
    if (!v.present()) return;
    // The two beans are built separately from the same value, so they start out equal but are
    // distinct objects. A later setAllyGuildWar replaces allyGuildwar only, and curGuildwar keeps
    // what this call gave it.
    curGuildwar = Bean::makeBean<GuildWar>(v);
    allyGuildwar = Bean::makeBean<GuildWar>(v);
}

void WarDataSet::setOppoGuildWar(const json::Value& json) {
    if (const auto v = json.find("oppo_guild_war"); v.present()) oppoGuildWar = Bean::makeBean<GuildWar>(v);
}

// Reads the guild1 half of a two-sided reply into the ally slot, while setEnemyGuildWar reads
// guild2 into the opponent slot. After both, the slots stand for guild1 and guild2, which is the
// layout getAllyGuildwar and getEnemyGuildwar count on when isWatch is set.
void WarDataSet::setAllyGuildWar(const json::Value& json) {
    const auto side = json.find("guild1");
    if (!side.isObject()) return;
    if (const auto v = side.find("guild_war"); v.present()) allyGuildwar = Bean::makeBean<GuildWar>(v);
}

// Writes the same oppoGuildWar slot as setOppoGuildWar, so whichever of the two ran last with
// usable data decides its content.
void WarDataSet::setEnemyGuildWar(const json::Value& json) {
    const auto side = json.find("guild2");
    if (!side.isObject()) return;
    if (const auto v = side.find("guild_war"); v.present()) oppoGuildWar = Bean::makeBean<GuildWar>(v);
}

// Reached both directly and through WarResultView::setdata, so warPlayer can change while a result
// is being read.
void WarDataSet::setWarPlayer(const json::Value& json) {
    const auto v = json.find("war_player");
    if (!v.present()) return;
    Log::d(kWarDataSetTag, "war_player", json::excerpt(v));
    warPlayer = Bean::makeBean<WarPlayer>(v);
}

// Unlike the setters that keep the old value, a missing flag here is stored as false. Passing data
// without these keys therefore takes the player out of both states.
void WarDataSet::setJoin(const json::Value& json) {
    isJoin = json::getBool(json, "is_join", false);
    isAutoJoin = json::getBool(json, "is_auto_join", false);
}

void WarDataSet::setResearchRankList(const json::Value& json) {
    // An absent key stores null and so drops the previous list, where setWarRankList leaves an
    // empty one behind.
    researchRankList = warListOf<WarResearchUserRank>(json, "research_rank_list");
}

void WarDataSet::setWarRankList(int league, const json::Value& json) {
    // The old list is emptied in place, so anyone still holding it from getWarRankList sees it go
    // empty, even when the reply brings no new rows. New rows arrive in a separate vector, so such
    // a holder has to ask again to see them.
    if (auto it = leagueRankList.find(league); it != leagueRankList.end() && it->second) it->second->clear();
    if (const auto v = json.find("war_rank_list"); v.present())
        leagueRankList[league] = warList<WarLeagueRankView>(v);
}

void WarDataSet::setMyRank(const json::Value& json) {
    if (const auto v = json.find("war_rank"); v.present()) myRank = Bean::makeBean<WarLeagueRankView>(v);
}

// Null means that nothing was ever stored for the league, while an empty list can mean that the
// last reply brought no rows. The pointer is to the live list, which the next setWarRankList for
// the same league clears.
WarList<WarLeagueRankView> WarDataSet::getWarRankList(int league) {
    auto it = leagueRankList.find(league);
    return it == leagueRankList.end() ? nullptr : it->second;
}

// Outside watching, the ally slot is returned as it stands, possibly null, and isAlly is ignored.
// While watching, the slots stand for guild1 and guild2 and isAlly picks one; both must be loaded,
// so a caller never gets one side of a war whose other side is missing.
std::shared_ptr<GuildWar> WarDataSet::getAllyGuildwar(bool isWatch, int isAlly) {
    if (!isWatch) return allyGuildwar;
    if (!allyGuildwar || !oppoGuildWar) return nullptr;
    return isAlly == 1 ? allyGuildwar : oppoGuildWar;
}

// Mirrors getAllyGuildwar with the same null rules: watching with isAlly 1, the ally call returns
// allyGuildwar and this one oppoGuildWar, and any other value swaps them.
std::shared_ptr<GuildWar> WarDataSet::getEnemyGuildwar(bool isWatch, int isAlly) {
    if (!isWatch) return oppoGuildWar;
    if (!allyGuildwar || !oppoGuildWar) return nullptr;
    return isAlly == 1 ? oppoGuildWar : allyGuildwar;
}

// Clears the war tables along with the live state, so after a reset the lookups return null until
// setDataSet has run again. A new static field needs its own line here, or its value survives the
// reset. Lists and beans already handed out live on with their holders, since only the references
// held here are dropped.
void WarDataSet::reset() {
    guildwarInfo.reset();
    guildwarRankDict.clear();
    guildwarResearchDict.clear();
    guildwarRewardDict.clear();
    guildwarRewardOrder.clear();
    warInfo.reset();
    warMain.reset();
    curGuildwar.reset();
    allyGuildwar.reset();
    oppoGuildWar.reset();
    warPlayer.reset();
    isJoin = false;
    tournyData.reset();
    isAutoJoin = false;
    researchRankList.reset();
    leagueRankList.clear();
    myRank.reset();
    tourScheduleList.reset();
    tourMatchScheduleList.reset();
    tourNextMatchGuildList.reset();
    myGuildTour.reset();
    tourLeagueViewList.reset();
}

namespace {
// The war's part of the guild table set: the attack figure's weights, then the war's own tables.
const bool kWarDataSetGuildTables = GuildDataSet::readWarTables.provide([](const json::Value& set) {
    // The formula row is built first but installed last. If building it throws, nothing has
    // changed yet; if setDataSet throws on a bad row, the line that installs the formula is not
    // reached. Either way the old weights stay together with the old tables.
    std::shared_ptr<WarFormulaModel> formulaRow;
    if (const auto formula = set.find("war_formula_model"); formula.isObject())
        formulaRow = Bean::makeBean<WarFormulaModel>(formula);
    WarDataSet::setDataSet(set);
    // Without a formula object in the set the row is still null, and the weights already in
    // GuildDataSet are kept rather than wiped.
    if (formulaRow) GuildDataSet::war_formula_model = formulaRow;
});
}  // namespace

}  // namespace game
