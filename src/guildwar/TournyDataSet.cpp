// The tournament records' readings, the tournament reward table and the war data set's tournament slots.
#include "guildwar/TournyDataSet.h"

#include <algorithm>

#include "core/foundation/Log.h"
#include "core/foundation/TableSet.h"
#include "guildwar/WarDataSet.h"
#include "platform/Reset.h"
#include "shell/data/ModelControl.h"

namespace game {
namespace json = platform::json;

namespace {
// Turns the server's tournament replies and the "tourny" reward table into records that the rest
// of the game reads as shared state. Each record's constructor registers its plain fields by key,
// and a record with nested lists or derived figures overrides setdata to fill the plain fields
// first and then the rest. The reward table arrives through the loader registered below and
// replaces the static table in TournyDataSet only once it is fully read. The WarDataSet setters
// each take one key of a reply, and they differ in what a missing key does: some keep the old
// value, others drop it.
constexpr const char* kTournyDataSetTag = "TournyDataSet";

// Both constants exist for their initialisers, which register the reset hook and the table loader
// during static initialisation, before anything here is called by name.
const bool kTournyDataSetReset = platform::onReset([] { TournyDataSet::reset(); });
const bool kTournyDataSetLoader = ModelControl::addLoader("tourny", TournyDataSet::initModel);

// A missing key gives a null list, while a key that is present gives a list even when it holds no
// entries. Readers therefore have to test the pointer before looping, and can tell "not sent" from
// "sent empty".
template <class T>
WarList<T> tournyListOf(const json::Value& obj, std::string_view key) {
    const json::Value array = obj.find(key);
    if (!array.present()) return nullptr;
    return std::make_shared<std::vector<std::shared_ptr<T>>>(Bean::makeBeanList<T>(array));
}

// The record's letters: the first two wins, or a single win.
bool firstTwoWon(const std::string& record) {
    // A record of one letter is judged on that letter alone, so the answer can turn back as the
    // record grows: "W" is true, "WW" stays true, "WL" becomes false. An empty record is false.
    if (record.size() == 1) return record[0] == 'W';
    return record.size() >= 2 && record[0] == 'W' && record[1] == 'W';
}

// Looks at the second letter only, whatever the first was: "LW" and "WW" are true, "W" is false
// because the second war is not there yet.
bool secondWon(const std::string& record) {
    return record.size() >= 2 && record[1] == 'W';
}
}  // namespace

// The static local makes the field registration run once, at the first construction, however many
// rows are built. A new plain field has to be added to this map as well as to the struct, or it
// keeps its default value. The two counts are left out because setdata derives them.
TournyRewardModel::TournyRewardModel() {
    static const bool kInit =
        Bean::initBean<TournyRewardModel>({{"id", &TournyRewardModel::id},
                                           {"league", &TournyRewardModel::league},
                                           {"rank_start", &TournyRewardModel::rank_start},
                                           {"rank_end", &TournyRewardModel::rank_end},
                                           {"reward_fc", &TournyRewardModel::reward_fc},
                                           {"reward_d", &TournyRewardModel::reward_d}});
    (void)kInit;
}

// The counts are parsed from the reward texts, so fillPlain has to run first; in the other order
// they would be read from texts not yet filled.
void TournyRewardModel::setdata(const json::Value& json) {
    fillPlain(json);
    rewardFcCount = warRewardCount(reward_fc);
    rewardDCount = warRewardCount(reward_d);
}

TournyDataView::TournyDataView() {
    static const bool kInit =
        Bean::initBean<TournyDataView>({{"state", &TournyDataView::state},
                                        {"next_round", &TournyDataView::next_round},
                                        {"next_round_delayed", &TournyDataView::next_round_delayed},
                                        {"next_round_time", &TournyDataView::next_round_time},
                                        {"next_match_at", &TournyDataView::next_match_at},
                                        {"next_battle_at", &TournyDataView::next_battle_at},
                                        {"league", &TournyDataView::league},
                                        {"group", &TournyDataView::group},
                                        {"is_watch", &TournyDataView::is_watch},
                                        {"rank", &TournyDataView::rank}});
    (void)kInit;
}

TourSchedule::TourSchedule() {
    static const bool kInit = Bean::initBean<TourSchedule>({{"day", &TourSchedule::day},
                                                            {"time", &TourSchedule::time},
                                                            {"tick", &TourSchedule::tick},
                                                            {"round", &TourSchedule::round},
                                                            {"delayed", &TourSchedule::delayed}});
    (void)kInit;
}

TournyGuild::TournyGuild() {
    static const bool kInit = Bean::initBean<TournyGuild>({{"name", &TournyGuild::name},
                                                           {"legion", &TournyGuild::legion},
                                                           {"emblem", &TournyGuild::emblem},
                                                           {"lose1", &TournyGuild::lose1},
                                                           {"lose2", &TournyGuild::lose2},
                                                           {"group_winner1", &TournyGuild::group_winner1},
                                                           {"group_winner2", &TournyGuild::group_winner2},
                                                           {"league", &TournyGuild::league},
                                                           {"level", &TournyGuild::level},
                                                           {"win", &TournyGuild::win},
                                                           {"loss", &TournyGuild::loss},
                                                           {"position", &TournyGuild::position},
                                                           {"group", &TournyGuild::group},
                                                           {"placementId1", &TournyGuild::placementId1},
                                                           {"placementId2", &TournyGuild::placementId2},
                                                           {"record1", &TournyGuild::record1},
                                                           {"record2", &TournyGuild::record2}});
    (void)kInit;
}

// The win tests take their answer from the letters of the record text, not from the win and loss
// fields, which are separate figures from the server.
bool TournyGuild::isFirstBattleWin() const {
    return firstTwoWon(record1);
}
bool TournyGuild::isFirstBattleWin2() const {
    return secondWon(record1);
}
// One letter stands for one war, so the length is the number of wars fought: "WL" gives 2, an
// empty record 0.
int TournyGuild::getFirstRoundBattleCount() const {
    return static_cast<int>(record1.size());
}
bool TournyGuild::isSecondFirstBattleWin() const {
    return firstTwoWon(record2);
}
bool TournyGuild::isSecondFirstBattleWin2() const {
    return secondWon(record2);
}
// Not the opposite of isSecondFirstBattleWin. For an empty record both are false, and for "WL"
// both are false too, since the first war was won but not the first two.
bool TournyGuild::isSecondFirstBattleLose() const {
    return !record2.empty() && record2[0] == 'L';
}
int TournyGuild::getSecondRoundBattleCount() const {
    return static_cast<int>(record2.size());
}

// Only league is registered here; the three guild lists are nested records, which setdata reads by
// hand.
TourMatchSchedule::TourMatchSchedule() {
    static const bool kInit = Bean::initBean<TourMatchSchedule>({{"league", &TourMatchSchedule::league}});
    (void)kInit;
}

// Each of the three lists is replaced on its own, and one whose key is missing becomes null, so a
// bracket may carry a guild list and still have no top_8 or top_2.
void TourMatchSchedule::setdata(const json::Value& json) {
    fillPlain(json);
    guildList = tournyListOf<TournyGuild>(json, "guild");
    if (const auto top8 = json.find("top_8"); top8.present())
        Log::d(kTournyDataSetTag, "top_8 =", json::excerpt(top8));
    top8List = tournyListOf<TournyGuild>(json, "top_8");
    if (const auto top2 = json.find("top_2"); top2.present())
        Log::d(kTournyDataSetTag, "top_2 =", json::excerpt(top2));
    top2List = tournyListOf<TournyGuild>(json, "top_2");
    if (top2List)
        for (const auto& g : *top2List) Log::d(kTournyDataSetTag, "top_2 guildOne =", g->name);
}

TournyGuildLeagueView::TournyGuildLeagueView() {
    static const bool kInit =
        Bean::initBean<TournyGuildLeagueView>({{"league", &TournyGuildLeagueView::league}});
    (void)kInit;
}

void TournyGuildLeagueView::setdata(const json::Value& json) {
    fillPlain(json);
    guildList = tournyListOf<TournyGuild>(json, "guild_list");
}

TournyMatchView::TournyMatchView() {
    static const bool kInit = Bean::initBean<TournyMatchView>(
        {{"war_id", &TournyMatchView::war_id}, {"war_end_at", &TournyMatchView::war_end_at}});
    (void)kInit;
}

// The guilds list is null when the match comes without the "guilds" key, and its length is not
// checked here, so readers have to test both before taking a left and a right guild.
void TournyMatchView::setdata(const json::Value& json) {
    fillPlain(json);
    guilds = tournyListOf<TournyGuild>(json, "guilds");
}

TournyMatchLeagueView::TournyMatchLeagueView() {
    static const bool kInit =
        Bean::initBean<TournyMatchLeagueView>({{"league", &TournyMatchLeagueView::league}});
    (void)kInit;
}

void TournyMatchLeagueView::setdata(const json::Value& json) {
    fillPlain(json);
    matchList = tournyListOf<TournyMatchView>(json, "match_list");
}

// ---- reward table

bool TournyDataSet::initModel(const json::Value& json) {
    const json::Value set = tableSet(json, "tourny_model_set");
    if (!set.present()) return false;
    if (!set.contains("tourny_reward_model_list")) {
        Log::e(kTournyDataSetTag, "the tournament set has no reward list");
        return false;
    }
    // Everything is built in locals from here on, and the static table is touched only by the
    // three moves at the end. An exception on the way leaves the earlier table whole.
    auto rows = tableList<TournyRewardModel>(set, "tourny_reward_model_list");  // may throw: nothing replaced
    auto league1 = std::make_shared<std::vector<std::shared_ptr<TournyRewardModel>>>();
    auto league2 = std::make_shared<std::vector<std::shared_ptr<TournyRewardModel>>>();
    decltype(tourny_reward_model_dict) dict;
    dict.reserve(rows.size());
    for (auto& row : rows) {
        // The dictionary takes a copy of the pointer, so row is still valid for the move into a
        // league list below. A repeated id is skipped before that move and so enters neither list:
        // ids 5, 3, 5 give a dictionary of two rows, and the lists hold the first 5 but not the
        // second.
        if (!dict.try_emplace(row->id, row).second) {
            Log::w(kTournyDataSetTag, "repeated tournament reward row, the first kept", row->id);
            continue;
        }
        (row->league == 1 ? league1 : league2)->push_back(std::move(row));
    }
    // The lists are kept by id, not by rank_start, so rows show in rank order only as far as the
    // table numbers them that way. The repeats are gone by now, so no two rows compare equal.
    std::stable_sort(league1->begin(), league1->end(), compareOrder);
    std::stable_sort(league2->begin(), league2->end(), compareOrder);
    tourny_reward_model_dict = std::move(dict);
    league1RewardModelList = std::move(league1);
    league2RewardModelList = std::move(league2);
    return true;
}

// Returns a reference to the static pointer, which is null before the first load and after a
// reset. A caller that keeps the reference sees a later reload, while one that copies the pointer
// holds on to the list it got.
const WarList<TournyRewardModel>& TournyDataSet::getLeagueRewardList(int league) {
    return league == 1 ? league1RewardModelList : league2RewardModelList;
}

bool TournyDataSet::compareOrder(const std::shared_ptr<TournyRewardModel>& one,
                                 const std::shared_ptr<TournyRewardModel>& two) {
    return one->id < two->id;
}

// The lists go back to null rather than to empty, the same state as before the first load. Lists
// already copied out by callers stay alive through their own pointers.
void TournyDataSet::reset() {
    tourny_reward_model_dict.clear();
    league1RewardModelList.reset();
    league2RewardModelList.reset();
}

// ---- the war data set's tournament slots

void WarDataSet::setTournyData(const json::Value& json) {
    // A reply without the key leaves the earlier state in place, unlike the list setters below,
    // which overwrite theirs with null.
    if (const auto v = json.find("tourny_data"); v.present()) tournyData = Bean::makeBean<TournyDataView>(v);
}

// A reply without "schedule" clears the stored schedule, so this should be given only replies that
// are meant to carry it.
void WarDataSet::setTourScheduleList(const json::Value& json) {
    tourScheduleList = tournyListOf<TourSchedule>(json, "schedule");
}

void WarDataSet::setTourMatchScheduleList(const json::Value& json) {
    tourMatchScheduleList = tournyListOf<TourMatchSchedule>(json, "match");
}

void WarDataSet::setTourNextMatchScheduleList(const json::Value& json) {
    if (const auto v = json.find("next_match"); v.present())
        Log::d(kTournyDataSetTag, "next_match", json::excerpt(v));
    tourNextMatchGuildList = tournyListOf<TournyGuild>(json, "next_match");
}

// A missing key is meaningful here: it sets the own guild's entry to null, so an entry from an
// earlier reply does not linger.
void WarDataSet::setMyGuildTour(const json::Value& json) {
    const auto v = json.find("tourny_guild");
    Log::d(kTournyDataSetTag, "tourny_guild", v.present() ? json::excerpt(v) : std::string());
    myGuildTour = v.present() ? Bean::makeBean<TournyGuild>(v) : nullptr;
}

void WarDataSet::setTourLeagueViewList(const json::Value& json) {
    tourLeagueViewList = tournyListOf<TournyGuildLeagueView>(json, "league_list");
}

// Null means either that no brackets are stored or that none is for this league. Should a league
// appear twice, the first entry is returned. The shared pointer keeps the bracket alive even if
// the list is replaced while the caller uses it.
std::shared_ptr<TourMatchSchedule> WarDataSet::getTourSchedule(int league) {
    if (!tourMatchScheduleList) return nullptr;
    for (const auto& s : *tourMatchScheduleList)
        if (s->league == league) return s;
    return nullptr;
}

}  // namespace game
