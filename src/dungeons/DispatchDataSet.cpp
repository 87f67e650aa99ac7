// The dispatch tables, slots, pieces, completion timer and party preparation.
#include "dungeons/DispatchDataSet.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <optional>
#include <set>

#include "core/foundation/Log.h"
#include "core/foundation/TableSet.h"
#include "core/foundation/Updater.h"
#include "core/login/GameLogin.h"
#include "core/time/RemainTimer.h"
#include "core/time/TimeControl.h"
#include "core/util/ZUtil.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianModel.h"
#include "guardians/ui/GuardianPartyLists.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "player/RewardResult.h"
#include "shell/data/ModelControl.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

namespace json = platform::json;
// Holds the shared dispatch state: the tables read from model JSON, the player's slots and pieces,
// and the party being prepared for one quest. Records bind their plain fields once and read nested
// values in setdata. Replies enter through the after... functions, which store what is present
// and, where needed, rebuild dispatchGList or arm the completion timer again. Party work starts
// with initPartyData; addParty and removeParty then keep partyGList, standbyGList and curPartyDic
// in step, and checkDispatchRestrictionCount reads the result.
constexpr const char* kDispatchDataSetTag = "[DispatchDataSet]";

const bool kDispatchDataSetReset = platform::onReset([] { DispatchDataSet::reset(); });

// Table gaps already reported since the last reset.
std::set<std::string> gDispatchGapsLogged;

// True only the first time a text comes in. Callers put the kind in front, as in "quest 5" or
// "piece 5", so equal ids of different kinds are both reported.
bool dispatchFirstReport(const std::string& what) {
    return gDispatchGapsLogged.insert(what).second;
}

// A reward object; kind none (logged by the reader) when it cannot be read.
Reward dispatchRewardOf(const json::Value& obj) {
    if (!obj.isObject()) return Reward{};
    return Reward::fromJson(obj).value_or(Reward{});
}

// Decimal ids separated by commas; a token that is no whole number is logged and left out.
std::vector<int> dispatchIdList(const std::string& text, int questId) {
    std::vector<int> ids;
    size_t start = 0;
    // After the last token start becomes text.size() + 1, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::string_view token(text.data() + start, end - start);
        while (!token.empty() && token.front() == ' ') token.remove_prefix(1);
        while (!token.empty() && token.back() == ' ') token.remove_suffix(1);
        if (!token.empty()) {
            int value = 0;
            auto [p, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
            // The whole token must be used up: "12, 7x,30" gives 12 and 30, because parsing 7x
            // stops at the x. A number too large for int sets ec and is dropped the same way.
            if (ec == std::errc{} && p == token.data() + token.size())
                ids.push_back(value);
            else
                Log::w(kDispatchDataSetTag, "quest", questId, "restriction id unreadable, skipped",
                       std::string(token));
        }
        start = end + 1;
    }
    return ids;
}

// Splits at commas and drops empty parts, so "a,,b" gives a and b. Unlike dispatchIdList it does
// not trim spaces; they stay part of the type.
std::vector<std::string> dispatchTypes(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// Replaces the whole map. The key is a member pointer, so levels can be filed under dispatch_level
// and the other rows under id. Rows are shared, so one still held by drmList or
// currentDispatchModel outlives a refill.
template <class Map, class T>
bool dispatchFillById(Map& into, const std::vector<std::shared_ptr<T>>& rows, int T::*key, const char* what) {
    into.clear();
    for (const auto& row : rows) {
        if (into.contains(row.get()->*key)) {
            Log::w(kDispatchDataSetTag, what, "id repeated, first kept", row.get()->*key);
            continue;
        }
        into[row.get()->*key] = row;
    }
    return true;
}

// Needs a map whose values can be null, such as shared pointers. pieceModelDic stores its rows by
// value and is therefore searched directly.
template <class Map>
auto dispatchLookUp(const Map& map, int key) -> std::remove_cvref_t<decltype(*map.find(key))> {
    auto* v = map.find(key);
    return v ? *v : nullptr;
}

bool dispatchHas(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

// Removing one entry is enough for partyGList, since addParty lets no type in twice.
void dispatchEraseFirst(std::vector<std::string>& list, const std::string& s) {
    auto it = std::find(list.begin(), list.end(), s);
    if (it != list.end()) list.erase(it);
}

void dispatchEraseAll(std::vector<std::string>& list, const std::string& s) {
    list.erase(std::remove(list.begin(), list.end(), s), list.end());
}

}  // namespace

// ---- records

DispatchModel::DispatchModel() {
    // A function-local static is initialized once, so the first object constructed binds the
    // fields for all later ones. The other records follow the same pattern.
    static const bool kInit = Bean::initBean<DispatchModel>({{"id", &DispatchModel::id},
                                                             {"grade", &DispatchModel::grade},
                                                             {"tick", &DispatchModel::tick},
                                                             {"exp", &DispatchModel::exp},
                                                             {"key", &DispatchModel::key}});
    (void)kInit;
}

void DispatchModel::setdata(const json::Value& json) {
    // Comes first because dispatchIdList below needs the filled id for its log lines.
    fillPlain(json);
    if (!json.isObject()) return;
    reward = dispatchRewardOf(json.find("reward"));
    restrictionArr.clear();
    if (const json::Value r = json.find("restriction"); r.present()) {
        // The value may be text or a bare number: "3,7" gives {3, 7} and the number 3 gives {3}.
        // Any other kind leaves the list empty.
        if (const auto text = r.string())
            restrictionArr = dispatchIdList(std::string(*text), id);
        else if (r.isInteger())
            restrictionArr.push_back(r.toInt("restriction"));
    }
}

std::string DispatchModel::name() const {
    // Built from key, not id: key 12 looks up DISPATCH_QUEST_NAME_12.
    return Locale::get("DISPATCH_QUEST_NAME_" + std::to_string(key));
}

DispatchRestrictionModel::DispatchRestrictionModel() {
    static const bool kInit =
        Bean::initBean<DispatchRestrictionModel>({{"id", &DispatchRestrictionModel::id},
                                                  {"type", &DispatchRestrictionModel::type},
                                                  {"value", &DispatchRestrictionModel::value},
                                                  {"count", &DispatchRestrictionModel::count}});
    (void)kInit;
}

void DispatchRestrictionModel::setdata(const json::Value& json) {
    fillPlain(json);
    // Has to follow fillPlain, which sets the type and value used here.
    condition_type = deriveType(type, value);
}

// Packs kind and value into one number: groups take 1 to 3, ranks 4 to 10 and grades 11 to 17.
// Rank 2 becomes 3 + 2 = 5, and grade 2 becomes 10 + 2 = 12, so the order of ConditionType must
// match these offsets. A value out of range or another type text gives NONE, which no guardian
// meets.
ConditionType DispatchRestrictionModel::deriveType(const std::string& type, int value) {
    if (type == "group" && value >= 1 && value <= 3) return static_cast<ConditionType>(value);
    if (type == "rank" && value >= 1 && value <= 7) return static_cast<ConditionType>(3 + value);
    if (type == "grade" && value >= 1 && value <= 7) return static_cast<ConditionType>(10 + value);
    return ConditionType::NONE;
}

DispatchLevelModel::DispatchLevelModel() {
    using M = DispatchLevelModel;
    static const bool kInit = Bean::initBean<M>({{"dispatch_level", &M::dispatch_level},
                                                 {"accum_exp", &M::accum_exp},
                                                 {"dispatch_count", &M::dispatch_count},
                                                 {"min_grade", &M::min_grade},
                                                 {"max_grade", &M::max_grade},
                                                 {"change_1", &M::change_1},
                                                 {"change_2", &M::change_2},
                                                 {"change_3", &M::change_3},
                                                 {"change_4", &M::change_4},
                                                 {"change_5", &M::change_5},
                                                 {"change_6", &M::change_6},
                                                 {"change_7", &M::change_7},
                                                 {"change_8", &M::change_8}});
    (void)kInit;
}

// A grade outside 1 to 8 counts as 0, so callers need no range check.
int DispatchLevelModel::change(int grade) const {
    switch (grade) {
        case 1:
            return change_1;
        case 2:
            return change_2;
        case 3:
            return change_3;
        case 4:
            return change_4;
        case 5:
            return change_5;
        case 6:
            return change_6;
        case 7:
            return change_7;
        case 8:
            return change_8;
        default:
            return 0;
    }
}

// The total is whatever the row holds: 60, 30 and 10 with zeros elsewhere make 100, but nothing
// here forces that sum.
int DispatchLevelModel::totalProb() const {
    int sum = 0;
    for (int g = 1; g <= 8; ++g) sum += change(g);
    return sum;
}

PieceModel::PieceModel() {
    static const bool kInit =
        Bean::initBean<PieceModel>({{"id", &PieceModel::id}, {"piece_count", &PieceModel::piece_count}});
    (void)kInit;
}

// Delegates to the default constructor so that the fields are bound even if the first piece is
// built by hand.
PieceModel::PieceModel(int id_, int pieceCount, Reward reward_) : PieceModel() {
    id = id_;
    piece_count = pieceCount;
    reward = std::move(reward_);
}

void PieceModel::setdata(const json::Value& json) {
    fillPlain(json);
    if (json.isObject()) reward = dispatchRewardOf(json.find("reward"));
}

PlayerPiece::PlayerPiece() {
    static const bool kInit =
        Bean::initBean<PlayerPiece>({{"piece_id", &PlayerPiece::piece_id}, {"count", &PlayerPiece::count}});
    (void)kInit;
}

Dispatch::Dispatch() {
    static const bool kInit = Bean::initBean<Dispatch>({{"slot", &Dispatch::slot},
                                                        {"dispatch_id", &Dispatch::dispatch_id},
                                                        {"reward_at", &Dispatch::reward_at},
                                                        {"lock_refresh", &Dispatch::lock_refresh}});
    (void)kInit;
}

void Dispatch::setdata(const json::Value& json) {
    fillPlain(json);
    if (!json.isObject()) return;
    if (const json::Value s = json.find("state"); s.present())
        state = static_cast<DispatchState>(s.toInt("state"));
    // An absent key leaves the list as it was; a value that cannot be read as text empties it.
    if (const json::Value g = json.find("cur_guardian"); g.present()) {
        if (auto text = g.toText("cur_guardian"))
            cur_guardian_arr = dispatchTypes(*text);
        else
            cur_guardian_arr.clear();
    }
}

PlayerDispatch::PlayerDispatch() {
    static const bool kInit = Bean::initBean<PlayerDispatch>({{"level", &PlayerDispatch::level},
                                                              {"exp", &PlayerDispatch::exp},
                                                              {"refresh_at", &PlayerDispatch::refresh_at}});
    (void)kInit;
}

// ---- filling

bool DispatchDataSet::initModel(const json::Value& json) {
    const json::Value set = tableSet(json, "dispatch_model_set");
    if (!set.present()) return false;
    // All lists are read into locals before a table is touched, so a JsonError in the last one
    // still leaves the old tables whole and matching each other.
    std::vector<std::shared_ptr<DispatchModel>> quests;
    std::vector<std::shared_ptr<DispatchRestrictionModel>> restrictions;
    std::vector<std::shared_ptr<DispatchLevelModel>> levels;
    std::vector<std::shared_ptr<PieceModel>> pieces;
    try {
        quests = tableList<DispatchModel>(set, "dispatch_model_list");
        restrictions = tableList<DispatchRestrictionModel>(set, "dispatch_restriction_list");
        levels = tableList<DispatchLevelModel>(set, "dispatch_level_list");
        pieces = tableList<PieceModel>(set, "dispatch_piece_list");
    } catch (const platform::JsonError& e) {
        Log::e(kDispatchDataSetTag, "dispatch tables not read, kept", e.what());
        return false;
    }
    dispatchFillById(dispatchModelDic, quests, &DispatchModel::id, "quest");
    dispatchFillById(restrictionModelDic, restrictions, &DispatchRestrictionModel::id, "restriction");
    dispatchFillById(levelModelDic, levels, &DispatchLevelModel::dispatch_level, "level");
    // Pieces are copied in by value, unlike the shared rows above. Pointers handed out by
    // getPieceModel lead into this map and end with this clear.
    pieceModelDic.clear();
    for (const auto& row : pieces) {
        if (pieceModelDic.contains(row->id)) {
            Log::w(kDispatchDataSetTag, "piece id repeated, first kept", row->id);
            continue;
        }
        pieceModelDic[row->id] = *row;
    }
    curPartyDic.clear();
    return true;
}

void DispatchDataSet::setLoginDispatchData(const json::Value& json) {
    // setPlayerPiece only adds or replaces, so this clear is what removes pieces of an earlier
    // login. Slots need none, because a list given to setDispatch replaces them all.
    playerPieceDic.clear();
    if (const json::Value list = json.find("player_piece_list"); list.present()) setPlayerPiece(list);
    if (const json::Value list = json.find("dispatch_list"); list.present()) setDispatch(list);
    setCheckCompleteDispatchTimer();
}

void DispatchDataSet::setPlayerDispatch(const json::Value& json) {
    if (!json.isObject()) {
        Log::w(kDispatchDataSetTag, "player_dispatch is no object, kept");
        return;
    }
    // The record is replaced whole, so a field missing from the JSON does not keep its earlier
    // value.
    playerDispatch = Bean::makeBean<PlayerDispatch>(json);
}

void DispatchDataSet::setDispatch(const json::Value& value) {
    // A list is the full set of slots, while a single object changes its own slot only. With slots
    // 1, 2 and 3 stored, a list holding just slot 1 leaves one slot; the object for slot 1 leaves
    // all three.
    if (value.isArray()) {
        dispatchDic.clear();
        value.forEach([](const json::Value& element) {
            if (!element.isObject()) {
                Log::w(kDispatchDataSetTag, "slot entry is no object, skipped");
                return;
            }
            auto d = Bean::makeBean<Dispatch>(element);
            dispatchDic[d->slot] = d;
        });
        return;
    }
    if (!value.isObject()) {
        Log::w(kDispatchDataSetTag, "dispatch is neither list nor object, kept");
        return;
    }
    auto d = Bean::makeBean<Dispatch>(value);
    // Stores a new object instead of editing the old one, so a holder of the earlier pointer keeps
    // the earlier values and must look the slot up again.
    dispatchDic[d->slot] = d;
}

void DispatchDataSet::setPlayerPiece(const json::Value& value) {
    // Each element comes back through this function, so a list and a single entry follow the same
    // rules. Pieces the list does not name keep their count.
    if (value.isArray()) {
        value.forEach([](const json::Value& element) { setPlayerPiece(element); });
        return;
    }
    if (!value.isObject()) {
        Log::w(kDispatchDataSetTag, "piece entry is no object, skipped");
        return;
    }
    setPlayerPiece(Bean::makeBean<PlayerPiece>(value));
}

void DispatchDataSet::setPlayerPiece(const std::shared_ptr<PlayerPiece>& piece) {
    if (piece) playerPieceDic[piece->piece_id] = piece;
}

// ---- reply appliers

void DispatchDataSet::afterPage(const json::Value& player, const json::Value& pd, const json::Value& dispatch) {
    // Parts absent from the reply are skipped, so their stored values stay.
    if (player.present()) PlayerDataSet::setPlayer(player);
    if (pd.present()) setPlayerDispatch(pd);
    if (dispatch.present()) setDispatch(dispatch);
}

void DispatchDataSet::afterRefresh(const json::Value& player, const json::Value& pd, const json::Value& dispatch) {
    afterPage(player, pd, dispatch);
    // The new slots may have a different earliest reward time.
    setCheckCompleteDispatchTimer();
}

void DispatchDataSet::afterDispatchStart(const json::Value& dispatch) {
    if (dispatch.present()) setDispatch(dispatch);
    // Has to follow setDispatch, because the list is rebuilt from the stored slots. Without it,
    // isGuardianDispatching would still call a guardian just sent out free.
    initDispatchGList();
    setCheckCompleteDispatchTimer();
}

void DispatchDataSet::afterDispatchEnd(const json::Value& player, const json::Value& reward,
                                       const json::Value& rewardResult, const json::Value& pd,
                                       const json::Value& dispatch) {
    if (player.present()) PlayerDataSet::setPlayer(player);
    // Assigned even when the reply has no readable reward, so the reward of the previous quest
    // does not linger.
    dispatchReward = dispatchRewardOf(reward);
    dispatchPrevGuardian = GuardianDataSet::getGuardianFromRewardJson(rewardResult);
    takeRewardedDmon(rewardResult);
    RewardResult::setdata(rewardResult);
    if (pd.present()) setPlayerDispatch(pd);
    if (dispatch.present()) setDispatch(dispatch);
    // Frees the guardians that the updated slots no longer name.
    initDispatchGList();
    setCheckCompleteDispatchTimer();
}

void DispatchDataSet::afterPieceAssemble(const json::Value& player, const json::Value& reward,
                                         const json::Value& rewardResult, const json::Value& piece) {
    if (player.present()) PlayerDataSet::setPlayer(player);
    pieceAssembleReward = dispatchRewardOf(reward);
    pieceAssembleGuardian = GuardianDataSet::getGuardianFromRewardJson(rewardResult);
    RewardResult::setdata(rewardResult);
    // The entry holds the new count, which replaces the old one; nothing is subtracted here.
    if (piece.present()) setPlayerPiece(piece);
}

void DispatchDataSet::afterRefreshLock(const json::Value& dispatch) {
    if (dispatch.present()) setDispatch(dispatch);
}

// ---- look-ups

std::shared_ptr<DispatchModel> DispatchDataSet::getDispatchModel(int id) {
    return dispatchLookUp(dispatchModelDic, id);
}
std::shared_ptr<DispatchRestrictionModel> DispatchDataSet::getRestrictionModel(int id) {
    return dispatchLookUp(restrictionModelDic, id);
}
std::shared_ptr<DispatchLevelModel> DispatchDataSet::getLevelModel(int lv) {
    return dispatchLookUp(levelModelDic, lv);
}
std::shared_ptr<Dispatch> DispatchDataSet::getDispatch(int slot) {
    return dispatchLookUp(dispatchDic, slot);
}
std::shared_ptr<PlayerPiece> DispatchDataSet::getPlayerPiece(int pieceID) {
    return dispatchLookUp(playerPieceDic, pieceID);
}

// Null when there is no row. The pointer leads into pieceModelDic, so do not keep it across
// initModel or reset.
const PieceModel* DispatchDataSet::getPieceModel(int pmID) {
    return pieceModelDic.find(pmID);
}

std::vector<std::shared_ptr<Dispatch>> DispatchDataSet::getDispatchList() {
    std::vector<std::shared_ptr<Dispatch>> out;
    out.reserve(dispatchDic.size());
    for (const auto& [slot, d] : dispatchDic) out.push_back(d);
    return out;
}

std::vector<std::shared_ptr<PlayerPiece>> DispatchDataSet::getPlayerPieceList() {
    std::vector<std::shared_ptr<PlayerPiece>> out;
    for (const auto& [id, p] : playerPieceDic) out.push_back(p);
    return out;
}

std::vector<const PieceModel*> DispatchDataSet::getPieceModelList() {
    std::vector<const PieceModel*> out;
    for (const auto& [id, p] : pieceModelDic) out.push_back(&p);
    return out;
}

// Callers must expect null for a quest without a row. The gap is logged once per quest id until
// the next reset, however often the slot is asked about.
std::shared_ptr<DispatchModel> DispatchDataSet::questOf(const Dispatch& d) {
    auto dm = getDispatchModel(d.dispatch_id);
    if (!dm && dispatchFirstReport("quest " + std::to_string(d.dispatch_id)))
        Log::w(kDispatchDataSetTag, "slot", d.slot, "names a quest without a row, not shown", d.dispatch_id);
    return dm;
}

// Returns a reference to the argument or into pieceModelDic, so the result must not outlive
// either. Only one step is taken: the row's reward is returned even if it is a piece again.
const Reward& DispatchDataSet::pictureOf(const Reward& reward) {
    if (reward.reward_type != Reward::Type::piece) return reward;
    if (const PieceModel* pm = getPieceModel(reward.pieceId)) return pm->reward;
    if (dispatchFirstReport("piece " + std::to_string(reward.pieceId)))
        Log::w(kDispatchDataSetTag, "piece reward without a piece row, shown as itself", reward.pieceId);
    return reward;
}

// One timer is enough, since it runs to the earliest reward time: if that has not come, no later
// one has. Without a timer the answer is false.
bool DispatchDataSet::isExistFinishDispatch() {
    return checkCompleteDispatchTimer && checkCompleteDispatchTimer->getRemainCount() < 1;
}

// ---- party preparation

void DispatchDataSet::initPartyData(const std::shared_ptr<DispatchModel>& dm) {
    currentDispatchModel = dm;
    // Must precede the standby loop, which leaves out the guardians in dispatchGList.
    initDispatchGList();
    partyGList.clear();
    standbyGList.clear();
    for (const auto& g : GuardianDataSet::getGuardianList())
        if (!dispatchHas(dispatchGList, g->guardian_type)) standbyGList.push_back(g->guardian_type);
    drmList.clear();
    curPartyDic.clear();
    // Without a quest the standby list is still filled, but there are no conditions, so
    // checkDispatchRestrictionCount answers true.
    if (!dm) return;
    for (int id : dm->restrictionArr) {
        auto drm = getRestrictionModel(id);
        if (!drm) {
            if (dispatchFirstReport("restriction " + std::to_string(dm->id) + "/" + std::to_string(id)))
                Log::w(kDispatchDataSetTag, "quest", dm->id, "names a restriction without a row, skipped",
                       id);
            continue;
        }
        drmList.push_back(drm);
        // The subscript alone creates an empty member list, so a condition nobody meets yet can be
        // found. Two restrictions of one type share it.
        curPartyDic[drm->condition_type];
    }
}

// Takes the guardians of each slot whatever its state, so a finished quest holds its party until
// the slot record stops naming them.
void DispatchDataSet::initDispatchGList() {
    dispatchGList.clear();
    for (const auto& [slot, d] : dispatchDic)
        for (const auto& t : d->cur_guardian_arr) dispatchGList.push_back(t);
}

DispatchDataSet::GuardianList DispatchDataSet::partyList() {
    return GuardianDataSet::getGuardianList(partyGList);
}

DispatchDataSet::GuardianList DispatchDataSet::standbyList() {
    return GuardianDataSet::getGuardianList(standbyGList);
}

// An empty name, a full party or a guardian already in it changes nothing, and the caller is not
// told.
void DispatchDataSet::addParty(const std::string& gType) {
    if (gType.empty() || static_cast<int>(partyGList.size()) >= DISPATCH_DECK_COUNT ||
        dispatchHas(partyGList, gType))
        return;
    partyGList.push_back(gType);
    dispatchEraseAll(standbyGList, gType);
    auto g = GuardianDataSet::getGuardian(gType);
    for (const auto& drm : drmList) {
        auto& members = curPartyDic[drm->condition_type];
        // Two restrictions of one type share a list; without this test the guardian would count
        // twice.
        if (dispatchHas(members, gType)) continue;
        // A type that resolves to no guardian stays in the party but counts towards no condition.
        if (g && isCorrectCondition(*drm, *g)) members.push_back(gType);
    }
}

void DispatchDataSet::removeParty(const std::string& gType) {
    if (gType.empty() || !dispatchHas(partyGList, gType)) return;
    dispatchEraseFirst(partyGList, gType);
    // Goes to the end, not to its earlier place, so adding and removing a guardian changes the
    // standby order.
    standbyGList.push_back(gType);
    // One guardian may meet several conditions, so all the lists are searched.
    for (auto& [type, members] : curPartyDic) dispatchEraseAll(members, gType);
}

// Fills the party anew, preferring guardians that meet many open conditions at once and, among
// those, the lowest grade and rank. Returns true when the party comes out as it was, in the same
// order, so true means nothing changed.
bool DispatchDataSet::autoSelect() {
    // The copy is needed twice: removeParty shortens partyGList during the loop, and the old party
    // is compared at the end.
    const std::vector<std::string> before = partyGList;
    for (const auto& t : before) removeParty(t);

    // Read after the removals, so that former members are candidates too.
    GuardianList sorted = standbyList();
    std::stable_sort(sorted.begin(), sorted.end(), [](const GuardianPtr& a, const GuardianPtr& b) {
        if (a->grade != b->grade) return a->grade < b->grade;
        return a->rank < b->rank;
    });

    // Each candidate with the set of condition types it meets, one bit per type that has candidates
    // (bits in the order of first use); a set bit of `open` is a condition type still open.
    struct Candidate {
        const std::string* type;
        uint32_t meets;
    };
    std::vector<ConditionType> bitTypes;
    // Gives a type its bit on first use: the first gets 1, the next 2, then 4. NONE is never met,
    // so at most 17 bits are used.
    auto bitOf = [&bitTypes](ConditionType t) {
        for (size_t b = 0; b < bitTypes.size(); ++b)
            if (bitTypes[b] == t) return static_cast<uint32_t>(1u << b);
        bitTypes.push_back(t);
        return static_cast<uint32_t>(1u << (bitTypes.size() - 1));
    };
    std::vector<Candidate> candidates;
    candidates.reserve(sorted.size());
    for (const auto& g : sorted) {
        uint32_t meets = 0;
        for (const auto& drm : drmList)
            if (isCorrectCondition(*drm, *g)) meets |= bitOf(drm->condition_type);
        // The pointer leads to the name inside the guardian, so sorted must stay in place while
        // candidates is used.
        if (meets) candidates.push_back({&g->guardian_type, meets});
    }
    // Three types give (1 << 3) - 1 = 7, all open. A type that no candidate meets has no bit and
    // so cannot hold up the search.
    uint32_t open = bitTypes.empty() ? 0 : static_cast<uint32_t>((uint64_t{1} << bitTypes.size()) - 1);
    auto bitIfOpen = [&](ConditionType t) -> uint32_t {
        for (size_t b = 0; b < bitTypes.size(); ++b)
            if (bitTypes[b] == t) return open & (1u << b);
        return 0;
    };

    // k is how many open types a candidate must meet. Say A needs two members and B one; X meets
    // A, Y meets both. At k = 2, Y joins and closes B, so k becomes 1; X then joins and closes A.
    // A pass that closes nothing lowers k by one, so the loop ends even when a count cannot be
    // reached.
    int k = std::popcount(open);
    std::vector<bool> taken(candidates.size(), false);
    while (k > 0) {
        bool closed = false;
        for (size_t c = 0; c < candidates.size() && !closed; ++c) {
            if (taken[c] || std::popcount(candidates[c].meets & open) != k) continue;
            addParty(*candidates[c].type);
            // Set even when a full party made addParty refuse, so the candidate is not tried
            // again.
            taken[c] = true;
            uint32_t closing = 0;
            for (const auto& drm : drmList) {
                const uint32_t bit = bitIfOpen(drm->condition_type);
                if (!bit) continue;
                const auto* members = curPartyDic.find(drm->condition_type);
                if (members && static_cast<int>(members->size()) >= drm->count) closing |= bit;
            }
            open &= ~closing;
            // Ends the pass, because the remaining candidates now meet fewer open types and must
            // be judged again from the lowest grade up.
            closed = closing != 0;
        }
        if (closed)
            k = std::popcount(open);
        else
            --k;
    }
    return partyGList == before;
}

// A group must match exactly, while rank and grade are lower limits: a restriction of grade 4 is
// also met by grade 5.
bool DispatchDataSet::isCorrectCondition(const DispatchRestrictionModel& drm, const Guardian& g) {
    using CT = ConditionType;
    const auto t = drm.condition_type;
    if (t == CT::NONE) return false;
    if (t >= CT::GROUP_PATCH && t <= CT::GROUP_CHEAT) {
        auto model = g.model();
        if (!model) return false;
        // UnitGroup values lie one below the group conditions, so condition 2 asks for group 1.
        const UnitGroup want = static_cast<UnitGroup>(static_cast<int>(t) - 1);
        return ZUtil::getGroupType(model->group) == want;
    }
    if (t >= CT::RANK_1 && t <= CT::RANK_7) return g.rank >= drm.value;
    if (t >= CT::GRADE_1 && t <= CT::GRADE_7) return g.grade >= drm.value;
    return false;
}

// One met condition is enough here, unlike in checkDispatchRestrictionCount, which needs them all.
bool DispatchDataSet::isCorrectCondition(const Guardian& g) {
    for (const auto& drm : drmList)
        if (isCorrectCondition(*drm, g)) return true;
    return false;
}

// True when there are no conditions. Restrictions of one type needing 1 and 3 read the same list,
// so three members satisfy both, not four.
bool DispatchDataSet::checkDispatchRestrictionCount() {
    for (const auto& drm : drmList) {
        const auto* members = curPartyDic.find(drm->condition_type);
        if (!members || static_cast<int>(members->size()) < drm->count) return false;
    }
    return true;
}

// Answers from the last initDispatchGList, not from the slots themselves.
bool DispatchDataSet::isGuardianDispatching(const Guardian& g) {
    return dispatchHas(dispatchGList, g.guardian_type);
}

// ---- completion timer

void DispatchDataSet::setCheckCompleteDispatchTimer() {
    // Dropped first, so that no old timer remains when no slot is processing.
    checkCompleteDispatchTimer.reset();
    const Dispatch* earliest = nullptr;
    // With reward times 500 and 300 the timer is set to 300; a later call of this function has to
    // move it on to 500.
    for (const auto& [slot, d] : dispatchDic)
        if (d->state == Dispatch::DispatchState::PROCESSING &&
            (!earliest || d->reward_at < earliest->reward_at))
            earliest = d.get();
    if (!earliest) return;
    checkCompleteDispatchTimer = std::make_unique<RemainTimer>();
    checkCompleteDispatchTimer->setCompleteCallback(&DispatchDataSet::completeDispatchTimer);
    checkCompleteDispatchTimer->setTime(earliest->reward_at);
}

// Only passes the news on; the slot states stay as they are until setDispatch stores new ones.
void DispatchDataSet::completeDispatchTimer() {
    Updater::runCallback(Updater::CallbackKey::dispatch_new_finished);
}

// Clears the tables as well as the player's data, so initModel must run again before look-ups find
// a row. Gaps already logged are forgotten too and will be reported anew.
void DispatchDataSet::reset() {
    dispatchModelDic.clear();
    restrictionModelDic.clear();
    levelModelDic.clear();
    pieceModelDic.clear();
    playerDispatch.reset();
    dispatchDic.clear();
    playerPieceDic.clear();
    currentDispatchModel.reset();
    dispatchGList.clear();
    partyGList.clear();
    standbyGList.clear();
    drmList.clear();
    curPartyDic.clear();
    dispatchReward = Reward{};
    dispatchPrevGuardian.reset();
    pieceAssembleReward = Reward{};
    pieceAssembleGuardian.reset();
    checkCompleteDispatchTimer.reset();
    gDispatchGapsLogged.clear();
}

namespace {

// These registrations run during static initialization, so the loader and the login step are in
// place without a direct call.
const bool kDispatchDataSetLoader = ModelControl::addLoader("dispatch", DispatchDataSet::initModel);
const bool kDispatchDataSetLoginSteps = GameLogin::addSteps({
    {"DispatchDataSet.setLoginDispatchData",
     [](const platform::json::Value& v) { DispatchDataSet::setLoginDispatchData(v); }},
});

}  // namespace

namespace {
// The party is asked for at each call, so the result follows later changes; the int argument is
// not used.
const bool kDispatchDataSetPartyList =
    GuardianPartyLists::add("dispatch_deck", [](int) { return DispatchDataSet::partyList(); });
}  // namespace

}  // namespace game
