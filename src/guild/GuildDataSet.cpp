// The guild state of the process: the tables of the set "guild", the player's guild and the welfare buffs.
#include "guild/GuildDataSet.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>

#include "core/foundation/Log.h"
#include "core/foundation/TableSet.h"
#include "core/foundation/Updater.h"
#include "core/login/GameLogin.h"
#include "core/net/Comm.h"
#include "core/time/TimeControl.h"
#include "core/util/ZUtil.h"
#include "market/CashDataSet.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "recruit/RebirthUI.h"
#include "shell/assets/PrefabManager.h"
#include "shell/data/ModelControl.h"
#include "stats/StatManager.h"

namespace game {
namespace {

// Turns server JSON into shared records held in static fields and answers lookups over them. The
// record and list writers use two readers that tell an absent key, which leaves the state alone,
// from a null one, which empties it, and that log unreadable values instead of throwing. The table
// loader catches nothing, so a parse error ends the load. Member lists are sorted on writing
// because readers take the stored order as it is. A successful welfare write pushes the whole buff
// set to StatManager. The namespace-scope constants register the reset, error texts, login steps,
// loader and rebirth rule during static initialisation.
constexpr const char* kGuildDataSetTag = "GuildDataSet";

// The constant exists for its initialiser: it registers the reset before main code asks for any
// guild state, and its value is not read.
const bool kGuildDataSetReset = platform::onReset([] { GuildDataSet::reset(); });

// The welfare rows in table order (the map holds them by id).
std::vector<std::shared_ptr<const GuildWelfareModel>> guildDataSetWelfareOrder;

// The waiting time left until a server moment, as hours, minutes and seconds.
std::string guildDataSetRemainText(int64_t moment) {
    // A moment already past gives a negative remainder, which the clamp turns into a zero time.
    return ZUtil::toTimeStr(std::max<int64_t>(0, TimeControl::getRemainTimeSe(moment)));
}

// The refusals of a member who left a guild too recently show the time left.
using GuildDataSetTextValues = std::optional<std::vector<std::string>>;
// The lambda reads the member record and the constants row when it is called, so whatever was
// loaded after registration counts. Without a member record there is no moment to count from and
// it returns no values.
const bool kRejoinDelayText = Comm::addErrorParams("SERVER_rejoin_delay", []() -> GuildDataSetTextValues {
    const auto member = GuildDataSet::getCurPlayerGuild();
    if (!member) return std::nullopt;
    int delay = 0;
    if (GuildDataSet::guild_info_model)
        delay = GuildDataSet::guild_info_model->rejoin_delay;
    else
        Log::w("Comm.openError", "no guild constants row: rejoin delay taken as 0");
    // exit_at is the start of the wait: 5000 with a delay of 3600 counts down to 8600. With the
    // delay taken as 0 the target is exit_at itself.
    return std::vector<std::string>{guildDataSetRemainText(member->exit_at + delay)};
});
// Unlike the rejoin text, research_join_at is already the end of the wait, so no delay is added
// and the constants row is not needed.
const bool kResearchJoinDelayText = Comm::addErrorParams("SERVER_research_join_delay", []() -> GuildDataSetTextValues {
    const auto member = GuildDataSet::getCurPlayerGuild();
    if (!member) return std::nullopt;
    return std::vector<std::string>{guildDataSetRemainText(member->research_join_at)};
});

// One record of the object under `key`: false when the key is absent or cannot be read (logged);
// a null value gives none.
template <class T>
bool guildDataSetRecord(const platform::json::Value& json, const char* key, std::shared_ptr<T>& out) {
    const platform::json::Value v = json.find(key);
    // Returns before out is touched, so a reply that does not mention the key changes nothing in
    // the caller.
    if (!v.present()) return false;
    if (v.isNull()) {
        // Null is a real answer, not a failure: true with an empty out is how a reply of "guild":
        // null drops the held guild.
        out.reset();
        return true;
    }
    if (!v.isObject()) {
        Log::w(kGuildDataSetTag, key, "is no object, ignored", platform::json::excerpt(v));
        return false;
    }
    try {
        // The assignment happens after parsing has succeeded, so a JsonError leaves the previous
        // record in out.
        out = Bean::makeBean<T>(v);
        return true;
    } catch (const platform::JsonError& e) {
        Log::e(kGuildDataSetTag, key, "not read", e.what());
        return false;
    }
}

// The records of the array under `key`: false when the key is absent or the list cannot be read
// (logged); a null value gives an empty list.
template <class T>
bool guildDataSetList(const platform::json::Value& json, const char* key, std::vector<std::shared_ptr<T>>& out) {
    const platform::json::Value v = json.find(key);
    if (!v.present()) return false;
    if (v.isNull()) {
        // Null counts as a list without entries and returns true, so the caller goes on to replace
        // its held list with an empty one.
        out.clear();
        return true;
    }
    if (!v.isArray()) {
        Log::w(kGuildDataSetTag, key, "is no array, ignored", platform::json::excerpt(v));
        return false;
    }
    try {
        // As with single records, a throw leaves out unchanged, and the callers return on false
        // before they touch their own state.
        out = Bean::makeBeanList<T>(v);
        return true;
    } catch (const platform::JsonError& e) {
        Log::e(kGuildDataSetTag, key, "not read", e.what());
        return false;
    }
}

// The records of list but those whose key an earlier record holds; what is left out is logged in one
// line naming the repeat (`what`), the first key repeated and the count.
template <class T, class Key>
std::vector<std::shared_ptr<T>> guildDataSetFirstOfEach(std::vector<std::shared_ptr<T>> list, Key T::*key,
                                                        const char* what) {
    // Order is preserved. Keys 7, 3, 7, 3, 7 keep the first 7 and the first 3, and the single log
    // line names 7 with a count of 3.
    std::unordered_set<Key> seen;
    seen.reserve(list.size());
    std::vector<std::shared_ptr<T>> kept;
    kept.reserve(list.size());
    std::optional<Key> firstRepeat;
    size_t repeats = 0;
    for (auto& r : list) {
        // Null records are dropped without being counted as repeats, so callers may dereference
        // each record they get back.
        if (!r) continue;
        if (!seen.insert((*r).*key).second) {
            if (!firstRepeat) firstRepeat = (*r).*key;
            ++repeats;
            continue;
        }
        kept.push_back(std::move(r));
    }
    if (firstRepeat) Log::w(kGuildDataSetTag, what, *firstRepeat, "records left out:", repeats);
    return kept;
}

// Stable, so members equal in grade and level keep their relative order; one just pushed to the
// back lands after its equals.
void guildDataSetSortMembers() {
    std::stable_sort(GuildDataSet::memberList.begin(), GuildDataSet::memberList.end(),
                     GuildDataSet::compareMember);
}

void guildDataSetRemoveMember(int playerId) {
    auto& list = GuildDataSet::memberList;
    // Removes every record of that player and does nothing when there is none. The order of the
    // rest is unchanged, so no new sort is needed afterwards.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [playerId](const auto& m) { return m && m->player_id == playerId; }),
               list.end());
}

// The full set goes over each time, even after a change to one buff.
void guildDataSetWelfareToStats() { StatManager::updateGuild(GuildDataSet::getGuildWelfareList()); }

}  // namespace

std::shared_ptr<GuildInfoModel> GuildDataSet::guild_info_model;
std::shared_ptr<PlayerGuild> GuildDataSet::curPlayerGuild;
std::optional<std::string> GuildDataSet::chatUrl;

bool GuildDataSet::compareMember(const std::shared_ptr<PlayerGuild>& a, const std::shared_ptr<PlayerGuild>& b) {
    // Null records sort last, and two nulls compare false both ways, which keeps the strict weak
    // ordering that std::stable_sort requires.
    if (!a || !b) return static_cast<bool>(a) && !b;
    // Level decides only between equal grades: grade 3 at level 10 comes before grade 2 at level
    // 90.
    if (a->grade != b->grade) return a->grade > b->grade;
    return a->player_level > b->player_level;
}

bool GuildDataSet::isGuildMaster() {
    // Both tests must hold: grade 3 alone is not enough unless the guild also names this player as
    // master. False while either record is missing.
    return curPlayerGuild && curGuild && curPlayerGuild->grade == 3 && curPlayerGuild->player_id == curGuild->master_id;
}

// The field starts at 0 and reset puts it back there, so the fallback also covers the time before
// a reply brings a period.
int GuildDataSet::getRefreshInfo() { return add_info_refresh_time < 1 ? 10 : add_info_refresh_time; }

std::shared_ptr<const GuildLevelModel> GuildDataSet::getGuildLevelModel(int level) {
    auto it = guild_level_model_dict.find(level);
    return it == guild_level_model_dict.end() ? nullptr : it->second;
}

// Exact, case-sensitive comparison; the first match in member order wins.
std::shared_ptr<PlayerGuild> GuildDataSet::getPlayerGuild(const std::string& playerName) {
    for (const auto& m : memberList)
        if (m && m->player_name == playerName) return m;
    return nullptr;
}

// An empty result means that the id is not in the held member list or that the member's name is
// itself empty.
std::string GuildDataSet::getUserName(int userId) {
    for (const auto& m : memberList)
        if (m && m->player_id == userId) return m->player_name;
    return {};
}

std::shared_ptr<GuildResearch> GuildDataSet::getResearch(int id) {
    auto it = researchDict.find(id);
    return it == researchDict.end() ? nullptr : it->second;
}

// The vector is new but the request records are shared with requestDict, so a change to one shows
// in both.
std::vector<std::shared_ptr<GuildRequest>> GuildDataSet::getRequestList() {
    std::vector<std::shared_ptr<GuildRequest>> list;
    list.reserve(requestDict.size());
    for (const auto& [id, request] : requestDict) list.push_back(request);
    return list;
}

std::shared_ptr<const GuildWelfareModel> GuildDataSet::getGuildWelfareModel(int id) {
    auto it = guildWelfareModelDic.find(id);
    return it == guildWelfareModelDic.end() ? nullptr : it->second;
}

const std::vector<std::shared_ptr<const GuildWelfareModel>>& GuildDataSet::getGuildWelfareModelList() {
    // This is the live list, which initModel refills in place; iterators into it do not survive a
    // table load.
    return guildDataSetWelfareOrder;
}

std::vector<std::shared_ptr<GuildWelfare>> GuildDataSet::getGuildWelfareList() {
    std::vector<std::shared_ptr<GuildWelfare>> list;
    list.reserve(guildWelfareDic.size());
    for (const auto& [id, welfare] : guildWelfareDic) list.push_back(welfare);
    return list;
}

std::shared_ptr<GuildWelfare> GuildDataSet::getGuildWelfare(int id) {
    // An entry holding a null pointer is treated like a missing one, so the caller gets a usable
    // buff in either case. Changes made to the fresh buff are lost, as the next call builds
    // another.
    if (auto it = guildWelfareDic.find(id); it != guildWelfareDic.end() && it->second) return it->second;
    auto fresh = std::make_shared<GuildWelfare>();
    fresh->init(id);
    return fresh;
}

std::string GuildDataSet::getEmblemSpriteName(int value) {
    // Value 1 has no case of its own and takes the default, as do 0 and unknown values.
    // getEmblemSprite looks sprites up by these strings, so changing a spelling changes which
    // sprite is asked for.
    switch (value) {
        case 2: return "ui_dept_emblem_mobile";
        case 3: return "ui_dept_emblem_classic";
        case 4: return "ui_dept_emblem_racing";
        case 5: return "ui_dept_emblem_rhythm";
        case 6: return "ui_dept_emblem_shooting";
        case 7: return "ui_dept_emblem_sports";
        case 8: return "ui_dept_emblem_simulation";
        case 9: return "ui_dept_emblem_horor";
        case 10: return "ui_dept_emblem_adventure";
        case 11: return "ui_dept_emblem_puzzle";
        case 12: return "ui_dept_emblem_fps";
        case 13: return "ui_dept_emblem_rpg";
        case 14: return "ui_dept_emblem_adult";
        case 15: return "ui_dept_emblem_arcade";
        case 16: return "ui_dept_emblem_kids";
        default: return "ui_dept_emblem_action";
    }
}

std::shared_ptr<platform::Sprite> GuildDataSet::getEmblemSprite(int value) {
    return PrefabManager::getSprite(getEmblemSpriteName(value));
}

int GuildDataSet::resetGuildWelfareCost() { return CashDataSet::getCashCost("GUILD_WELFARE_RESET"); }

// Worked example: rows at hero levels 100 (stage_restriction 20) and 200, hero level 200. The
// second row stops the scan, so the first applies and the bound is (200 - 20) * 100 = 18000. Stage
// 18000 yields nothing; stage 18350 yields 18200.
BigDouble GuildDataSet::rebirthWelfarePoint(
    int heroLevel, int stage, const std::vector<std::shared_ptr<const GuildWelfareRestrictionModel>>& rows) {
    if (rows.empty()) return BigDouble::Zero;
    // The row before the first whose hero level reaches the hero's; the last when none does.
    const GuildWelfareRestrictionModel* before = nullptr;
    bool stopped = false;
    for (const auto& row : rows) {
        if (!row) continue;
        // A row whose level equals the hero's already stops the scan, so the row below it applies.
        // This relies on the rows rising by hero_level; nothing here sorts them.
        if (row->hero_level >= heroLevel) {
            stopped = true;
            break;
        }
        before = row.get();
    }
    if (!before) {
        // Logged only when a row was met that already reaches the hero; a list of nothing but null
        // rows ends here silently.
        if (stopped) Log::d(kGuildDataSetTag, "no welfare restriction row below hero level", heroLevel);
        return BigDouble::Zero;
    }
    // Widened to 64 bits before the multiplication so that a large level cannot overflow int.
    const int64_t bound = (static_cast<int64_t>(heroLevel) - before->stage_restriction) * 100;
    if (stage <= bound) return BigDouble::Zero;
    // The points are the stage less 100, cut to whole hundreds: 18350 gives 182.5, the cast drops
    // the fraction and 182 * 100 is 18200. The cast truncates toward zero, so a stage of 50 would
    // give 0, not -100.
    const float hundreds = static_cast<float>(stage - 100) * 0.01f;
    return BigDouble(static_cast<double>(static_cast<int64_t>(hundreds) * 100));
}

BigDouble GuildDataSet::getRebirthWelfarePoint() {
    // Level and stage are read at the time of the call; without a player, or before the
    // restriction rows are loaded, the result is zero.
    const auto& player = PlayerDataSet::player;
    if (!player) return BigDouble::Zero;
    return rebirthWelfarePoint(player->level, player->stage(), guildWelfareRestrictionModelList);
}

void GuildDataSet::updateGuildData(const platform::json::Value& json) {
    // An absent or unreadable key ends here without raising the callback. A null one clears the
    // guild and still raises it.
    if (!guildDataSetRecord(json, "guild", curGuild)) return;
    Updater::runCallback(Updater::CallbackKey::resource_change_guild_gear);
}

void GuildDataSet::updatePlayerGuild(const platform::json::Value& json) {
    if (!guildDataSetRecord(json, "player_guild", curPlayerGuild)) return;
    // Raised after the record is stored, because listeners read it back: the resource bar text
    // from addGuildGearText hangs on this key and takes welfare_point from curPlayerGuild.
    Updater::runCallback(Updater::CallbackKey::resource_change_player_gear);
}

void GuildDataSet::updatePlayerGuild(std::shared_ptr<PlayerGuild> record) {
    // As no callback is raised, texts linked to the gear key keep their old value until something
    // else raises it.
    if (record) curPlayerGuild = std::move(record);
}

// Drops only the guild. The player's own record and the member list stay, though shownMemberCount
// then returns 0.
void GuildDataSet::clearGuildData() { curGuild.reset(); }

size_t GuildDataSet::shownMemberCount(const char* tag) {
    // Clamped before the cast, since a negative max_member would turn into a huge size_t and lift
    // the cap. With max_member 30 and 32 members held, 30 is returned and 2 are logged.
    const size_t cap = curGuild ? static_cast<size_t>(std::max(0, curGuild->max_member)) : 0;
    if (memberList.size() <= cap) return memberList.size();
    Log::w(tag, memberList.size() - cap, "members past the guild's max_member", cap, "not shown");
    return cap;
}

void GuildDataSet::updateGuildMemberList(const platform::json::Value& json) {
    // Read into a local list first, so an unreadable reply leaves the held members in place.
    std::vector<std::shared_ptr<PlayerGuild>> list;
    if (!guildDataSetList(json, "guild_member_list", list)) return;
    memberList = guildDataSetFirstOfEach(std::move(list), &PlayerGuild::player_id,
                                         "repeated member player_id, the first kept");
    guildDataSetSortMembers();
}

void GuildDataSet::addGuildMemberList(const platform::json::Value& json) {
    std::shared_ptr<PlayerGuild> member;
    // The second test is needed because a null "new_member" counts as read and leaves member
    // empty.
    if (!guildDataSetRecord(json, "new_member", member) || !member) return;
    memberList.push_back(std::move(member));
    guildDataSetSortMembers();
}

void GuildDataSet::updateGuildMember(std::shared_ptr<PlayerGuild> record) {
    // An empty list stays empty, so a single record cannot pass for the whole membership.
    if (!record || memberList.empty()) return;
    // The old record goes first so that the player is not listed twice. A player not yet in the
    // list is simply added, and the sort that follows places a changed grade or level.
    guildDataSetRemoveMember(record->player_id);
    memberList.push_back(std::move(record));
    guildDataSetSortMembers();
}

void GuildDataSet::deleteGuildMember(int delId) { guildDataSetRemoveMember(delId); }

void GuildDataSet::updateChatUrl(const platform::json::Value& json) {
    const platform::json::Value v = json.find("chat_url");
    if (!v.present()) return;
    try {
        // Assigned only after the conversion succeeds, so a failed read keeps the earlier URL.
        chatUrl = v.toText("chat_url");
    } catch (const platform::JsonError& e) {
        Log::e(kGuildDataSetTag, "chat_url not read", e.what());
    }
}

void GuildDataSet::updateInfoRefreshTime(const platform::json::Value& json) {
    const platform::json::Value v = json.find("add_info_refresh_time");
    if (!v.present()) return;
    try {
        add_info_refresh_time = v.toInt("add_info_refresh_time");
    } catch (const platform::JsonError& e) {
        Log::e(kGuildDataSetTag, "add_info_refresh_time not read", e.what());
    }
}

void GuildDataSet::updateRequestCount(const platform::json::Value& json) {
    const platform::json::Value v = json.find("request_count");
    if (!v.present()) return;
    try {
        request_count = v.toInt("request_count");
    } catch (const platform::JsonError& e) {
        Log::e(kGuildDataSetTag, "request_count not read", e.what());
    }
}

// The map indexes the same records as the list, so the two are emptied together.
void GuildDataSet::ClearRearchchList() {
    researchDict.clear();
    researchList.clear();
}

void GuildDataSet::updateResearchList(const platform::json::Value& json) {
    std::vector<std::shared_ptr<GuildResearch>> list;
    if (!guildDataSetList(json, "research_list", list)) return;
    researchList =
        guildDataSetFirstOfEach(std::move(list), &GuildResearch::id, "repeated research id, the first kept");
    // Rebuilt from the list after repeats and nulls are gone, so each id is free when inserted and
    // list and map hold the same records.
    researchDict.clear();
    for (const auto& r : researchList) researchDict.emplace(r->id, r);
}

void GuildDataSet::ClearReqDict() { requestDict.clear(); }

void GuildDataSet::updateGuildRequest(const platform::json::Value& json) {
    std::vector<std::shared_ptr<GuildRequest>> list;
    if (!guildDataSetList(json, "guild_req_list", list)) return;
    // Cleared only once the new list has been read; a failed read keeps the waiting requests.
    requestDict.clear();
    for (auto& r : list) {
        if (!r) continue;
        // requestDict is a vector of pairs, which keeps the server's order but does not enforce
        // unique ids, so they are searched for by hand.
        const bool held = std::any_of(requestDict.begin(), requestDict.end(),
                                      [&r](const auto& entry) { return entry.first == r->id; });
        if (held) {
            Log::w(kGuildDataSetTag, "repeated join request id, the first kept", r->id);
            continue;
        }
        requestDict.emplace_back(r->id, std::move(r));
    }
}

void GuildDataSet::setGuildWelfareList(const platform::json::Value& array) {
    // Cleared before reading, unlike the other lists: old buffs do not outlive an absent or
    // unreadable list.
    guildWelfareDic.clear();
    if (array.isArray()) {
        try {
            for (auto& w : Bean::makeBeanList<GuildWelfare>(array))
                if (w && !guildWelfareDic.emplace(w->welfare_id, w).second)
                    Log::w(kGuildDataSetTag, "repeated welfare id in the buffs, the first kept", w->welfare_id);
        } catch (const platform::JsonError& e) {
            guildWelfareDic.clear();
            Log::e(kGuildDataSetTag, "welfare list not read", e.what());
        }
    } else if (array.present() && !array.isNull()) {
        // Only a present value of another type is logged; absent and null simply mean no buffs.
        Log::w(kGuildDataSetTag, "welfare list is no array, taken as none", platform::json::excerpt(array));
    }
    // Reached on each path, including a failed read, so the stat model also loses buffs that were
    // just cleared.
    guildDataSetWelfareToStats();
}

void GuildDataSet::setGuildWelfare(const platform::json::Value& json) {
    if (!json.isObject()) {
        Log::w(kGuildDataSetTag, "welfare buff is no object, ignored", platform::json::excerpt(json));
        return;
    }
    try {
        auto w = Bean::makeBean<GuildWelfare>(json);
        // std::move is only a cast here; the key is read from w before the map entry's assignment
        // takes the pointer. An existing buff of the same id is overwritten.
        guildWelfareDic[w->welfare_id] = std::move(w);
    } catch (const platform::JsonError& e) {
        Log::e(kGuildDataSetTag, "welfare buff not read", e.what());
        // Nothing was changed, so the stat model needs no update.
        return;
    }
    guildDataSetWelfareToStats();
}

bool GuildDataSet::initModel(const platform::json::Value& json) {
    const platform::json::Value set = tableSet(json, "guild_model_set");
    if (!set.present()) return false;
    // Everything is read before anything is replaced, so a refused row leaves the tables as they were.
    std::shared_ptr<GuildInfoModel> infoRow;
    // A set without this object leaves infoRow empty, and the constants row already held then
    // stays.
    if (const auto info = set.find("guild_info_model"); info.isObject())
        infoRow = Bean::makeBean<GuildInfoModel>(info);
    auto levels = acceptedRows(tableList<GuildLevelModel>(set, "guildboss_level_model_list"),
                               kGuildDataSetTag, "guildboss_level_model_list",
                               [](const GuildLevelModel& r) { return tableStatValueFault(r.buf_value); });
    // Remembers whether the list was sent at all: an absent list keeps the held rows, while an
    // empty one clears them. The restriction rows follow the same rule.
    const bool hasWelfare = set.contains("guild_welfare_model_list");
    auto welfare = acceptedRows(tableList<GuildWelfareModel>(set, "guild_welfare_model_list"),
                                kGuildDataSetTag, "guild_welfare_model_list", [](const GuildWelfareModel& r) {
                                    return tableStatValueFault(r.effect_inc_rate);
                                });
    const bool hasRestriction = set.contains("guild_welfare_restriction_model_list");
    auto restriction = tableList<GuildWelfareRestrictionModel>(set, "guild_welfare_restriction_model_list");
    readWarTables(set);  // the last that may refuse a row, before anything is replaced

    if (infoRow) guild_info_model = infoRow;
    // The level rows have no such flag and are replaced by every load that gets this far.
    guildLevelModelList.clear();
    guild_level_model_dict.clear();
    guild_level_model_dict.reserve(levels.size());
    for (auto& l : levels) {
        // A repeat is left out of the dictionary and the list alike, so both hold the same rows:
        // levels 1, 2, 2 give two entries and one log line.
        if (!guild_level_model_dict.emplace(l->level, l).second) {
            Log::e(kGuildDataSetTag, "repeated guild level row, the first kept", l->level);
            continue;
        }
        guildLevelModelList.push_back(l);
    }
    if (hasWelfare) {
        guildWelfareModelDic.clear();
        guildWelfareModelDic.reserve(welfare.size());
        // The order list is cleared and refilled along with the map, as it holds the same rows.
        guildDataSetWelfareOrder.clear();
        for (auto& w : welfare) {
            if (!guildWelfareModelDic.emplace(w->id, w).second) {
                Log::e(kGuildDataSetTag, "repeated welfare row, the first kept", w->id);
                continue;
            }
            guildDataSetWelfareOrder.push_back(w);
        }
    }
    if (hasRestriction) {
        // The rows keep their table order, which rebirthWelfarePoint depends on when it scans
        // them.
        guildWelfareRestrictionModelList.assign(restriction.begin(), restriction.end());
    }
    return true;
}

// Covers tables and live state alike, including war_formula_model, which the war's tables set. It
// raises no callback and pushes nothing to StatManager.
void GuildDataSet::reset() {
    guild_info_model.reset();
    war_formula_model.reset();
    guildLevelModelList.clear();
    guild_level_model_dict.clear();
    guildWelfareModelDic.clear();
    guildDataSetWelfareOrder.clear();
    guildWelfareRestrictionModelList.clear();
    guildWelfareDic.clear();
    login_in_guild = 0;
    curPlayerGuild.reset();
    curGuild.reset();
    memberList.clear();
    chatUrl.reset();
    add_info_refresh_time = 0;
    researchList.clear();
    researchDict.clear();
    request_count = 0;
    requestDict.clear();
}

namespace {

// The login hand-over steps this data set receives.
const bool kGuildDataSetLoginSteps = GameLogin::addSteps({
    {"GuildDataSet.setGuildWelfareList",
     [](const platform::json::Value& v) { GuildDataSet::setGuildWelfareList(v); }},
    {"GuildDataSet.login_in_guild",
     [](const platform::json::Value& v) { GuildDataSet::login_in_guild = v.toInt("is_in_guild"); }},
});
// Registers initModel for the table set "guild"; it returns false, with the tables unchanged, when
// the set lacks its object.
const bool kGuildDataSetLoader = ModelControl::addLoader("guild", GuildDataSet::initModel);

}  // namespace

namespace {
// Hands over the function rather than a value, so the points are worked out afresh at each call.
const bool kGuildDataSetRebirthPoint = RebirthUI::guildWelfarePoint.provide(&GuildDataSet::getRebirthWelfarePoint);
}  // namespace

}  // namespace game
