// The guild raid tables, the raid state the replies store and the raid party's type lists.
#include "raid/GuildbossDataSet.h"

#include <algorithm>

#include "core/foundation/BeanObject.h"
#include "core/foundation/Log.h"
#include "core/foundation/TableSet.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/ui/GuardianPartyLists.h"
#include "guild/GuildDataSet.h"
#include "platform/Reset.h"
#include "shell/data/ModelControl.h"

namespace game {
namespace {

namespace json = platform::json;

// Keeps the raid's tables and the state brought by the server's replies. initModel fills the
// tables; the reply setters then store one member each and keep the held value when it is missing,
// except for the floor flag and the daily rewards. The party and standby lists are derived from
// the guardians' raid flags and playerGuildBoss->current_party, so that record must be stored
// before SetPartyMember or AfterDeploy runs. Constants in the unnamed namespaces register the
// reset, the table loader and two party lists.
constexpr const char* kGuildbossDataSetTag = "GuildbossDataSet";

const bool kGuildbossDataSetReset = platform::onReset([] { GuildbossDataSet::reset(); });

// Rows by key; a repeated key keeps the first row, logged.
template <class T, class Key>
FlatMap<int, std::shared_ptr<const T>> guildbossKeyed(const std::vector<std::shared_ptr<T>>& rows, Key key,
                                                      const char* table, std::vector<int>* order = nullptr) {
    FlatMap<int, std::shared_ptr<const T>> dict;
    dict.reserve(rows.size());
    for (const auto& row : rows) {
        // emplace leaves an existing key alone. The continue also keeps the repeated key out of
        // order, which would otherwise list the first row twice.
        if (!dict.emplace(key(*row), row).second) {
            Log::w(kGuildbossDataSetTag, table, "repeats key", key(*row), "; the first row is kept");
            continue;
        }
        if (order) order->push_back(key(*row));
    }
    return dict;
}

// A null result means that there is no record to store; each setter tests for it and keeps what it
// holds.
template <class T>
std::shared_ptr<T> guildbossRecord(const json::Value& payload, const char* key) {
    return beanOfObject<T>(payload.find(key), kGuildbossDataSetTag, key);
}

// The records of an array member; none when the member is absent or unreadable.
template <class T>
GuildbossDataSet::List<T> guildbossRecords(const json::Value& payload, const char* key) {
    const json::Value v = payload.find(key);
    if (!v.isArray()) return nullptr;
    // A JsonError gives up the whole list, so a caller never stores part of one. An empty array is
    // no failure: it yields an empty list, which does replace the held one.
    try {
        return std::make_shared<std::vector<std::shared_ptr<T>>>(Bean::makeBeanList<T>(v));
    } catch (const platform::JsonError& e) {
        Log::e(kGuildbossDataSetTag, key, "not read", e.what());
        return nullptr;
    }
}

// Sorts by compareBattle and numbers the rows from 1. Ranks are positions and are not shared:
// damages of 90, 90 and 40 get 1, 2 and 3, with the earlier damage_change_at first among the equal
// ones.
void guildbossSortBattles(std::vector<std::shared_ptr<GuildbossBattle>>& list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return GuildbossDataSet::compareBattle(*a, *b) < 0;
    });
    int rank = 0;
    for (auto& b : list) b->rank = ++rank;
}

// The parties have separate flags, so a guardian can be in both. Any other party number matches
// nobody.
bool guildbossInParty(const Guardian& g, int party) {
    if (party == 1) return g.guildboss_party;
    if (party == 2) return g.guildboss_party_2;
    return false;
}

void guildbossRemoveType(std::vector<std::string>& list, const std::string& type) {
    list.erase(std::remove(list.begin(), list.end(), type), list.end());
}

}  // namespace

bool GuildbossDataSet::initModel(const json::Value& document) {
    const json::Value json = tableSet(document, "guildboss_model_set");
    if (!json.present()) return false;
    try {
        // All parsing goes into locals first. A JsonError up to the last tableList call therefore
        // leaves every held table as it was, with no mix of old and new rows.
        const json::Value battle = json.find("guildboss_battle_model");
        const json::Value constants = json.find("guildboss_const_model");
        auto battleRow = battle.isObject() ? Bean::makeBean<GuildbossBattleModel>(battle) : nullptr;
        auto constRow = constants.isObject() ? Bean::makeBean<GuildbossConstModel>(constants) : nullptr;
        auto floors = tableList<GuildbossFloorModel>(json, "guildboss_floor_model_list");
        auto seasonRewards = tableList<GuildbossSeasonRewardModel>(json, "guildboss_season_reward_model_list");
        auto passives = tableList<GuildbossBossPassiveModel>(json, "guildboss_boss_passive_model_list");
        auto boxes = tableList<GuildbossRandomRewardModel>(json, "guildboss_random_reward_model_list");

        // Null when the member was not an object, and that null replaces the held row, so users of
        // either row must test it.
        guildboss_battle_model = battleRow;
        guildboss_const_model = constRow;
        guildboss_floor_model_dict =
            guildbossKeyed(floors, [](const GuildbossFloorModel& r) { return r.floor; }, "guildboss_floor_model_list");
        // Relies on FlatMap iterating in ascending key order, which makes the last key the highest
        // floor.
        maxBattleModelFloor = guildboss_floor_model_dict.empty() ? 0 : guildboss_floor_model_dict.rbegin()->first;
        // guildbossKeyed appends to this list, so the old order must go first. It keeps the
        // table's own row order for getGuildbossSeasonRewardModelList.
        seasonRewardOrder.clear();
        guildboss_season_reward_model_dict =
            guildbossKeyed(seasonRewards, [](const GuildbossSeasonRewardModel& r) { return r.group; },
                           "guildboss_season_reward_model_list", &seasonRewardOrder);
        guildboss_boss_passive_model_dict = guildbossKeyed(
            passives, [](const GuildbossBossPassiveModel& r) { return r.id; }, "guildboss_boss_passive_model_list");
        // Rows may share an id here and are gathered under it in table order, so guildbossKeyed,
        // which keeps one row per key, does not fit. Without the clear a second load would append
        // every row again.
        guildboss_random_reward_model_dict.clear();
        for (const auto& row : boxes) guildboss_random_reward_model_dict[row->id].push_back(row);
    } catch (const platform::JsonError& e) {
        Log::e(kGuildbossDataSetTag, "table set not read, the tables stay", e.what());
        return false;
    }
    return true;
}

// Floors beyond the table reuse its highest row: with rows 1 to 50, floor 63 gets row 50. A gap
// below the highest floor, or a floor under the first row, gives null.
std::shared_ptr<const GuildbossFloorModel> GuildbossDataSet::getCurFloorModel(int floor) {
    if (guildboss_floor_model_dict.empty()) return nullptr;
    const auto it = guildboss_floor_model_dict.find(floor);
    if (it != guildboss_floor_model_dict.end()) return it->second;
    if (floor <= maxBattleModelFloor) return nullptr;
    const auto last = guildboss_floor_model_dict.find(maxBattleModelFloor);
    return last == guildboss_floor_model_dict.end() ? nullptr : last->second;
}

std::shared_ptr<const GuildbossBossPassiveModel> GuildbossDataSet::getBossPassiveModel(int id) {
    const auto it = guildboss_boss_passive_model_dict.find(id);
    return it == guildboss_boss_passive_model_dict.end() ? nullptr : it->second;
}

std::shared_ptr<const GuildbossSeasonRewardModel> GuildbossDataSet::getSeasonRewardModel(int id) {
    const auto it = guildboss_season_reward_model_dict.find(id);
    return it == guildboss_season_reward_model_dict.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<const GuildbossSeasonRewardModel>> GuildbossDataSet::getGuildbossSeasonRewardModelList() {
    std::vector<std::shared_ptr<const GuildbossSeasonRewardModel>> out;
    out.reserve(seasonRewardOrder.size());
    for (int group : seasonRewardOrder)
        if (auto row = getSeasonRewardModel(group)) out.push_back(row);
    return out;
}

const std::vector<std::shared_ptr<const GuildbossRandomRewardModel>>*
GuildbossDataSet::getGuildbossRandomRewardModelList(int rewardId) {
    // The result points into the dictionary, so it must not be kept across the next initModel or
    // reset.
    const auto it = guildboss_random_reward_model_dict.find(rewardId);
    return it == guildboss_random_reward_model_dict.end() ? nullptr : &it->second;
}

// ---- reply setters

void GuildbossDataSet::setGuildbossSeason(const json::Value& json) {
    // The held pointer is replaced and the old record is not changed, so code that still holds
    // that record keeps its former values. The record setters below work the same way.
    if (auto r = guildbossRecord<GuildbossSeason>(json, "guildboss_season")) guildbossSeason = r;
}

void GuildbossDataSet::setGuildbossMain(const json::Value& json) {
    if (auto r = guildbossRecord<GuildbossMain>(json, "guildboss_main")) guildbossMain = r;
}

void GuildbossDataSet::setPlayerGuildBoss(const json::Value& json) {
    if (auto r = guildbossRecord<PlayerGuildboss>(json, "player_guildboss")) playerGuildBoss = r;
}

void GuildbossDataSet::setPrevPlayerGuildBoss(const json::Value& json) {
    if (auto r = guildbossRecord<PlayerGuildboss>(json, "prev_player_guildboss")) prevPlayerGuildBoss = r;
}

void GuildbossDataSet::setGuildbossBattleList(const json::Value& json) {
    auto list = guildbossRecords<GuildbossBattle>(json, "guildboss_battle_list");
    if (!list) return;
    // Sorting comes before the bound, so that the rows cut off are the lowest ranked ones.
    guildbossSortBattles(*list);
    boundBattleList(*list);
    guildbossBattleList = list;
}

void GuildbossDataSet::setGuildbossBattleOne(const json::Value& json) {
    auto one = guildbossRecord<GuildbossBattle>(json, "guildboss_battle");
    if (!one) return;
    if (!guildbossBattleList || guildbossBattleList->empty()) {
        one->rank = 1;
        guildbossBattleList = std::make_shared<std::vector<std::shared_ptr<GuildbossBattle>>>(1, one);
        return;
    }
    // This edits the held list in place, so whoever shares the pointer sees the new battle, unlike
    // after setGuildbossBattleList.
    auto& list = *guildbossBattleList;
    // Searches from the back, so the lowest ranked row of the player is the one replaced; another
    // row of the same player would stay.
    const auto last = std::find_if(list.rbegin(), list.rend(),
                                   [&](const auto& b) { return b->player_id == one->player_id; });
    // The base of a reverse iterator lies one past its element. For a match at index 2,
    // last.base() is index 3 and next(last).base() is index 2, the row to erase.
    if (last != list.rend()) list.erase(std::next(last).base());
    list.push_back(one);
    guildbossSortBattles(list);
    boundBattleList(list);
}

// The most battles to keep: max_member of the current guild or, without a guild, the largest in
// the level table, so rows of 20, 30 and 25 give 30. A negative value counts as 0. No guild and no
// level rows give nullopt, which means no bound, not a bound of zero.
std::optional<size_t> GuildbossDataSet::maxBattleCount() {
    if (const auto& guild = GuildDataSet::curGuild)
        return static_cast<size_t>(std::max(guild->max_member, 0));
    std::optional<size_t> most;
    for (const auto& row : GuildDataSet::guildLevelModelList)
        if (row) most = std::max(most.value_or(0), static_cast<size_t>(std::max(row->max_member, 0)));
    return most;
}

// Cuts from the end, so the list must already be sorted. With a bound of 30, a list of 33 loses
// its last three rows.
void GuildbossDataSet::boundBattleList(std::vector<std::shared_ptr<GuildbossBattle>>& list) {
    const auto most = maxBattleCount();
    if (!most || list.size() <= *most) return;
    Log::w(kGuildbossDataSetTag, "battles past the guild's", *most, "members left out:", list.size() - *most);
    list.resize(*most);
}

void GuildbossDataSet::setFloorRewarded(const json::Value& json) {
    const json::Value v = json.find("is_rewarded");
    // An absent or non-boolean member counts as not rewarded; the earlier flag is not kept.
    isRewarded = v.isBool() && v.toBool();
}

void GuildbossDataSet::setDailyRewardList(const json::Value& json) {
    const json::Value v = json.find("daily_reward");
    // Null and empty differ afterwards: null means the reply had no reward array, empty means the
    // array had no readable reward.
    if (!v.isArray()) {
        dailyRewardList.reset();
        return;
    }
    auto list = std::make_shared<std::vector<Reward>>();
    v.forEach([&](const json::Value& element) {
        // One unreadable reward costs only itself, whereas guildbossRecords gives up its whole
        // list.
        if (auto r = Reward::fromJson(element))
            list->push_back(*r);
        else
            Log::w(kGuildbossDataSetTag, "daily reward element skipped");
    });
    dailyRewardList = list;
}

void GuildbossDataSet::setGuildbossSeasonReward(const json::Value& json) {
    if (auto r = guildbossRecord<GuildbossSeasonReward>(json, "guildboss_season_reward")) guildbossSeasonReward = r;
}

void GuildbossDataSet::updateCurRankList(const json::Value& json) {
    if (auto list = guildbossRecords<GuildbossRankView>(json, "guildboss_rank_list")) curRankList = list;
}

void GuildbossDataSet::updateCurRank(const json::Value& json) {
    if (auto r = guildbossRecord<GuildbossRankView>(json, "guildboss_rank")) curRank = r;
}

void GuildbossDataSet::updatePrevRankList(const json::Value& json) {
    if (auto list = guildbossRecords<GuildbossRankView>(json, "guildboss_rank_list")) prevRankList = list;
}

void GuildbossDataSet::updatePrevRank(const json::Value& json) {
    if (auto r = guildbossRecord<GuildbossRankView>(json, "guildboss_rank")) prevRank = r;
}

void GuildbossDataSet::updatePlayerGuildbossList(const json::Value& json) {
    auto list = guildbossRecords<PlayerGuildboss>(json, "player_guildboss_list");
    if (!list) return;
    // Sorted and ranked before it is stored, so the held list is never seen without its ranks.
    std::stable_sort(list->begin(), list->end(),
                     [](const auto& a, const auto& b) { return comparePlayerGuildboss(*a, *b) < 0; });
    int rank = 0;
    for (auto& p : *list) p->rank = ++rank;
    playerGuildbossList = list;
}

// ---- parties

void GuildbossDataSet::SetPartyMember() {
    // Without a record the lists stay as they are. With a record whose party is neither 1 nor 2
    // both end up empty, because they are cleared before that test.
    if (!playerGuildBoss) return;
    partyTypeList.clear();
    standbyTypeList.clear();
    const int party = playerGuildBoss->current_party;
    if (party != 1 && party != 2) return;
    // Each guardian goes into exactly one list. With party 2 current, a guardian flagged only for
    // party 1 is on standby.
    for (const auto& g : GuardianDataSet::getGuardianList())
        (guildbossInParty(*g, party) ? partyTypeList : standbyTypeList).push_back(g->guardian_type);
}

void GuildbossDataSet::AfterDeploy(const json::Value& changeJArr) {
    if (!changeJArr.isArray()) return;
    changeJArr.forEach([](const json::Value& element) {
        // Stored first, so that the guardian looked up next carries the raid flags of this reply.
        GuardianDataSet::setGuardian(element, false);
        const auto g = GuardianDataSet::getGuardian(json::getText(element, "guardian_type").value_or(std::string()));
        if (!g) return;
        // Without a current party the guardian is still updated, but the lists are not touched; a
        // later SetPartyMember picks up its flags.
        const int party = playerGuildBoss ? playerGuildBoss->current_party : 0;
        if (party != 1 && party != 2) return;
        const std::string type = g->guardian_type;
        // Taken out of both lists before it joins one, so a type never stands twice or in both. A
        // guardian that stays in its party still moves to the end of the list.
        guildbossRemoveType(partyTypeList, type);
        guildbossRemoveType(standbyTypeList, type);
        (guildbossInParty(*g, party) ? partyTypeList : standbyTypeList).push_back(type);
    });
}

// Only type names are stored; the guardians are looked up at each call.
GuildbossDataSet::GuardianList GuildbossDataSet::partyList() { return GuardianDataSet::getGuardianList(partyTypeList); }

GuildbossDataSet::GuardianList GuildbossDataSet::standbyList() {
    return GuardianDataSet::getGuardianList(standbyTypeList);
}

GuildbossDataSet::GuardianList GuildbossDataSet::getCurRaidGuardianList(int floor) {
    GuardianList out;
    const auto row = getCurFloorModel(floor);
    if (!row || !playerGuildBoss) return out;
    const int party = playerGuildBoss->current_party;
    // Indexed by the floor's ban number: 1 bans "Patch", 2 "Publi" and 3 "Cheat". Slot 0 only
    // shifts the index, and a number outside 1 to 3 bans nothing.
    static const char* const kBanned[] = {nullptr, "Patch", "Publi", "Cheat"};
    const int ban = row->banGroupNumber();
    const char* banned = ban >= 1 && ban <= 3 ? kBanned[ban] : nullptr;
    for (const auto& g : GuardianDataSet::getGuardianList()) {
        // Reads the flags and not partyTypeList, so the result does not depend on SetPartyMember
        // having run. Without a current party of 1 or 2 nobody passes.
        if (!guildbossInParty(*g, party)) continue;
        if (banned) {
            const auto model = g->model();
            // A guardian whose model is not found cannot be matched to a group and stays in.
            if (model && model->group == banned) continue;
        }
        out.push_back(g);
    }
    return out;
}

// Negative puts one first: higher damage, then the earlier change. Of two battles with 500 damage,
// the one changed at tick 10 stands before the one changed at tick 12.
int GuildbossDataSet::compareBattle(const GuildbossBattle& one, const GuildbossBattle& two) {
    if (one.damage != two.damage) return one.damage > two.damage ? -1 : 1;
    if (one.damage_change_at != two.damage_change_at) return one.damage_change_at < two.damage_change_at ? -1 : 1;
    return 0;
}

// Equal totals fall back to the lower player_id, so the order does not hang on how the reply
// listed the members.
int GuildbossDataSet::comparePlayerGuildboss(const PlayerGuildboss& one, const PlayerGuildboss& two) {
    if (one.total_damage != two.total_damage) return one.total_damage > two.total_damage ? -1 : 1;
    if (one.player_id != two.player_id) return one.player_id < two.player_id ? -1 : 1;
    return 0;
}

// Drops the tables along with the player's state, so lookups find nothing until initModel has run
// again.
void GuildbossDataSet::reset() {
    guildboss_battle_model.reset();
    guildboss_const_model.reset();
    guildboss_floor_model_dict.clear();
    guildboss_season_reward_model_dict.clear();
    guildboss_random_reward_model_dict.clear();
    guildboss_boss_passive_model_dict.clear();
    maxBattleModelFloor = 0;
    seasonRewardOrder.clear();
    partyTypeList.clear();
    standbyTypeList.clear();
    guildbossSeason.reset();
    guildbossMain.reset();
    playerGuildBoss.reset();
    prevPlayerGuildBoss.reset();
    guildbossBattleList.reset();
    isRewarded = false;
    dailyRewardList.reset();
    guildbossSeasonReward.reset();
    curRankList.reset();
    prevRankList.reset();
    curRank.reset();
    prevRank.reset();
    playerGuildbossList.reset();
}

namespace {

const bool kGuildbossDataSetLoader = ModelControl::addLoader("guildboss", GuildbossDataSet::initModel);

}  // namespace

namespace {
// Returns the stored partyTypeList, so it is current only after SetPartyMember or AfterDeploy;
// "raid_party" below reads the guardians' flags at each call. Both ignore the number they are
// given.
const bool kGuildbossDataSetPartyList =
    GuardianPartyLists::add("guildboss_party", [](int) { return GuildbossDataSet::partyList(); });

// The raid's current party (1 or 2) by the guardians' own raid flags; none while it has no party.
const bool kGuildbossDataSetRaidPartyList = GuardianPartyLists::add("raid_party", [](int) {
    GuardianPartyLists::List list;
    const int party = GuildbossDataSet::playerGuildBoss ? GuildbossDataSet::playerGuildBoss->current_party : 0;
    if (party != 1 && party != 2) return list;
    for (const auto& g : GuardianDataSet::getGuardianList())
        if (party == 1 ? g->guildboss_party : g->guildboss_party_2) list.push_back(g);
    return list;
});
}  // namespace

}  // namespace game
