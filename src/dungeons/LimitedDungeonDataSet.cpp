// The limited dungeon's records, their readings and the event's data set.
#include "dungeons/LimitedDungeonDataSet.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "core/foundation/Log.h"
#include "dungeons/DungeonDataSet.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/PartyTypeList.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

namespace json = platform::json;
// Holds the state of the limited dungeon in static members: the event, its entries, floors and
// products, the player's record, the ticket timer and the party lists. The after... methods take
// the fields of a server reply and pass them to the setters, which read each JSON object through
// ldRead into a new record. Storing a player record also restarts or stops the ticket timer, which
// depends on the constants in DungeonDataSet. Getters look records up by entry and floor number,
// and reset returns everything to its starting state.
constexpr const char* kLimitedDungeonDataSetTag = "[LimitedDungeonDataSet]";

// Registered during static initialisation, so a platform reset also clears this data.
const bool kLimitedDungeonDataSetReset = platform::onReset([] { LimitedDungeonDataSet::reset(); });

// A decimal number carried as text (or as a number); throws platform::JsonError for anything else.
BigDouble ldDecimal(const json::Value& v, const char* key) {
    if (v.isNumber()) return BigDouble(v.toDouble(key));
    if (const auto text = v.string()) {
        const std::string s(*text);
        char* end = nullptr;
        const double d = std::strtod(s.c_str(), &end);
        // The whole text has to be used up: "1.5" is read, while "1.5x" and "" fall through to the
        // throw.
        if (!s.empty() && end && *end == '\0') return BigDouble(d);
    }
    throw platform::JsonError(std::string(key) + ": not a decimal number");
}

// Returns null both for a value that is no object and for one whose setdata throws JsonError, so
// one bad row costs that row and not the list. Other exception types pass through, which is why
// the setdata methods below turn their own errors into JsonError.
template <class T>
std::shared_ptr<T> ldRead(const json::Value& v, const char* what) {
    if (!v.isObject()) {
        Log::w(kLimitedDungeonDataSetTag, what, "is not an object: kept");
        return nullptr;
    }
    auto record = std::make_shared<T>();
    try {
        record->setdata(v);
    } catch (const platform::JsonError& e) {
        Log::e(kLimitedDungeonDataSetTag, what, "not read:", e.what());
        return nullptr;
    }
    return record;
}

}  // namespace

// ---- records

LimitedDungeon::LimitedDungeon() {
    using M = LimitedDungeon;
    // A function-local static, so the column table is registered once, by the first record
    // constructed, and later constructions skip it.
    static const bool kInit = Bean::initBean<M>({{"id", &M::id},
                                                 {"start_date", &M::start_date},
                                                 {"dungeon_end_date", &M::dungeon_end_date},
                                                 {"end_date", &M::end_date},
                                                 {"target_guardian_bonus", &M::target_guardian_bonus},
                                                 {"first_clear_bonus", &M::first_clear_bonus}});
    (void)kInit;
}

// set_idx is marked as required because it is the key under which the data set stores the entry
// and by which floors refer to it.
LimitedDungeonInfo::LimitedDungeonInfo() {
    using M = LimitedDungeonInfo;
    static const bool kInit =
        Bean::initBean<M>({{"set_idx", &M::set_idx, Bean::required}, {"target_guardian", &M::target_guardian}});
    (void)kInit;
}

// Pairs each JSON column with the language under which setdata stores its text. A further language
// needs a row here and no other change in the reading code.
const std::vector<std::pair<const char*, Language>>& LimitedDungeonInfo::nameKeys() {
    static const std::vector<std::pair<const char*, Language>> keys = {
        {"korean", Language::Korean},
        {"english", Language::English},
        {"chinese_traditional", Language::ChineseTraditional},
        {"chinese_simplified", Language::ChineseSimplified},
        {"vietnamese", Language::Vietnamese},
        {"thai", Language::Thai},
        {"spanish", Language::Spanish},
        {"russian", Language::Russian},
        {"portuguese", Language::Portuguese},
        {"japanese", Language::Japanese},
        {"italian", Language::Italian},
        {"indonesian", Language::Indonesian},
        {"german", Language::German},
        {"french", Language::French},
    };
    return keys;
}

// The registered columns are filled first; the group list and the names follow by hand, since they
// don't map one column to one plain field. An absent or null column leaves its member as it was.
void LimitedDungeonInfo::setdata(const json::Value& j) {
    fillPlain(j);
    if (!j.isObject()) return;
    if (const json::Value group = j.find("enter_group"); group.present() && !group.isNull()) {
        // toText also accepts a single group written as a number, so 3 and "3" read alike.
        const std::string text = group.toText("enter_group").value_or("");
        // Cleared so that a second setdata on the same record replaces the groups instead of
        // adding to them.
        enter_group_arr.clear();
        size_t start = 0;
        while (true) {
            const size_t comma = text.find(',', start);
            const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            // One element is pushed for each part, even an empty one, so positions match the text:
            // "1,,2" gives three elements. A part that can't be converted has none as its
            // fallback.
            enter_group_arr.push_back(ZUtil::stringToEnum(part, ZUtil::EntryLimitType::none));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    for (const auto& [key, language] : nameKeys())
        if (const json::Value v = j.find(key); v.present() && !v.isNull())
            if (auto name = v.toText(key)) nameDic[language] = *name;
}

// An empty string means that the entry came without a name in the current language; no other
// language is tried.
std::string LimitedDungeonInfo::getName() const {
    const auto it = nameDic.find(Locale::getCurLocaleLang());
    return it == nameDic.end() ? std::string() : it->second;
}

LimitedDungeonFloor::LimitedDungeonFloor() {
    using M = LimitedDungeonFloor;
    // The two required columns form the key of a floor: set_idx selects the entry, floor the row
    // within it.
    static const bool kInit = Bean::initBean<M>({{"set_idx", &M::set_idx, Bean::required},
                                                 {"floor", &M::floor, Bean::required},
                                                 {"point", &M::point},
                                                 {"monster_pool_id", &M::monster_pool_id},
                                                 {"init_monster_appear_count", &M::init_monster_appear_count},
                                                 {"normal_immune_type", &M::normal_immune_type},
                                                 {"normal_status_effect_type", &M::normal_status_effect_type},
                                                 {"boss_immune_type", &M::boss_immune_type},
                                                 {"boss_status_effect_type", &M::boss_status_effect_type}});
    (void)kInit;
}

void LimitedDungeonFloor::setdata(const json::Value& j) {
    fillPlain(j);
    if (!j.isObject()) return;
    // These two go through BigDouble's own JSON reading, not through ldDecimal. Absent or null
    // columns keep the record's defaults.
    for (auto [key, field] : {std::pair{"monster_attack", &LimitedDungeonFloor::monster_attack},
                              std::pair{"monster_health", &LimitedDungeonFloor::monster_health}}) {
        const json::Value v = j.find(key);
        if (!v.present() || v.isNull()) continue;
        try {
            this->*field = BigDouble(v);
        } catch (const BigDoubleError& e) {
            // Rethrown as JsonError, the type that ldRead catches; a BigDoubleError would escape
            // and break off the reading of the whole floor list.
            throw platform::JsonError(std::string(key) + ": " + e.what());
        }
    }
    using C = MonsterEffectColumns;
    // The fields belong to MonsterEffectColumns, so the member pointers are taken from that type
    // and applied to this record.
    for (auto [key, field] : {std::pair{"normal_immune_value", &C::normal_immune_value},
                              std::pair{"normal_status_effect_chance", &C::normal_status_effect_chance},
                              std::pair{"normal_status_effect_value", &C::normal_status_effect_value},
                              std::pair{"normal_status_effect_duration", &C::normal_status_effect_duration},
                              std::pair{"boss_immune_value", &C::boss_immune_value},
                              std::pair{"boss_status_effect_chance", &C::boss_status_effect_chance},
                              std::pair{"boss_status_effect_value", &C::boss_status_effect_value},
                              std::pair{"boss_status_effect_duration", &C::boss_status_effect_duration}}) {
        const json::Value v = j.find(key);
        if (!v.present() || v.isNull()) continue;
        // An empty text means no value here. Without this line ldDecimal would throw on it and the
        // whole floor would be dropped.
        if (const auto text = v.string(); text && text->empty()) continue;
        this->*field = ldDecimal(v, key);
    }
}

// Looked up at each call, so it follows a newly loaded entry list; null when no entry has this
// number.
std::shared_ptr<const LimitedDungeonInfo> LimitedDungeonFloor::getLimitedDungeonInfo() const {
    return LimitedDungeonDataSet::getLimitedDungeonInfo(set_idx);
}

LimitedDungeonProduct::LimitedDungeonProduct() {
    using M = LimitedDungeonProduct;
    static const bool kInit = Bean::initBean<M>({{"id", &M::id, Bean::required},
                                                 {"point", &M::point},
                                                 {"reward_count", &M::reward_count},
                                                 {"is_repeat", &M::is_repeat}});
    (void)kInit;
}

void LimitedDungeonProduct::setdata(const json::Value& j) {
    fillPlain(j);
    if (!j.isObject()) return;
    const json::Value code = j.find("reward");
    // The code has to be a JSON string: a number gives no text and ends in the throw below, as
    // does a missing or unknown code. ldRead then leaves the product out.
    const auto text = code.isString() ? code.toText("reward") : std::nullopt;
    const auto r = text ? Reward::RewardOf(*text) : std::nullopt;
    if (!r) throw platform::JsonError("reward: not a reward code");
    reward = *r;
}

PlayerLimitedDungeon::PlayerLimitedDungeon() {
    using M = PlayerLimitedDungeon;
    static const bool kInit = Bean::initBean<M>({{"player_id", &M::player_id},
                                                 {"ticket_count", &M::ticket_count},
                                                 {"cash_start_count", &M::cash_start_count},
                                                 {"point", &M::point},
                                                 {"shop_idx", &M::shop_idx},
                                                 {"floor1", &M::floor1},
                                                 {"floor2", &M::floor2},
                                                 {"floor3", &M::floor3},
                                                 {"floor4", &M::floor4},
                                                 {"floor5", &M::floor5},
                                                 {"floor6", &M::floor6},
                                                 {"refresh_at", &M::refresh_at}});
    (void)kInit;
}

// idx counts from 1, matching the column names. Any number outside 1 to 6 gives 0, the same as an
// entry with no progress.
int PlayerLimitedDungeon::getFloor(int idx) const {
    switch (idx) {
        case 1: return floor1;
        case 2: return floor2;
        case 3: return floor3;
        case 4: return floor4;
        case 5: return floor5;
        case 6: return floor6;
        default: return 0;
    }
}

// ---- the data set

void LimitedDungeonDataSet::init() {
    // Makes repeated calls harmless, as afterPage calls this for each page reply; reset clears the
    // flag again.
    if (onInit) return;
    onInit = true;
    initTicketTimer();
}

void LimitedDungeonDataSet::initTicketTimer() {
    // Has its own guard besides onInit, because setTicketTimer can get here before init has run.
    // The timer belongs to this class and is deleted in reset.
    if (ticketTimer) return;
    ticketTimer = new RemainTimer();
    ticketTimer->setCompleteCallback([] { ticketTimerComplete(); });
}

// A null pointer becomes an empty Value, which the other overload ignores, so the current record
// stays.
void LimitedDungeonDataSet::setPlayerLimitedDungeon(const platform::Json* value) {
    setPlayerLimitedDungeon(value ? json::Value(*value) : json::Value());
}

void LimitedDungeonDataSet::setPlayerLimitedDungeon(const json::Value& value) {
    if (!value.present() || value.isNull()) return;
    auto record = ldRead<PlayerLimitedDungeon>(value, "player_limited_dungeon");
    // A record that can't be read leaves the old one and its running timer untouched.
    if (!record) return;
    playerLimitedDungeon = std::move(record);
    setTicketTimer();
}

// Brings the timer in line with the current record. Each case without a refill to wait for stops
// it explicitly, since it may still be running for the previous record.
void LimitedDungeonDataSet::setTicketTimer() {
    initTicketTimer();
    const auto& constants = DungeonDataSet::dungeon_const_model;
    if (!playerLimitedDungeon) {
        ticketTimer->tickOff();
        return;
    }
    if (!constants) {
        Log::w(kLimitedDungeonDataSetTag, "no dungeon constants: the ticket timer stays stopped");
        ticketTimer->tickOff();
        return;
    }
    // At or above the maximum there is nothing to refill: with a maximum of 3, counts of 3 and 4
    // stop the timer and 2 lets it run.
    if (playerLimitedDungeon->ticket_count >= constants->max_limited_ticket_count) {
        ticketTimer->tickOff();
        return;
    }
    // Without a time from the server there is no refill to count down to.
    if (playerLimitedDungeon->refresh_at <= 0) {
        Log::w(kLimitedDungeonDataSetTag, "refresh_at", playerLimitedDungeon->refresh_at,
               "without a refill time: the ticket timer stays stopped");
        ticketTimer->tickOff();
        return;
    }
    ticketTimer->setTime(playerLimitedDungeon->refresh_at);
    // Also for a time already past: the refill then comes on the next tick.
    ticketTimer->tickOn();
}

void LimitedDungeonDataSet::ticketTimerComplete() {
    const auto& constants = DungeonDataSet::dungeon_const_model;
    // The record or the constants may have gone since the timer was started.
    if (!playerLimitedDungeon || !constants) return;
    // The refill is made on a copy that then replaces the record, so a holder of the old pointer
    // keeps unchanged values.
    auto refilled = std::make_shared<PlayerLimitedDungeon>(*playerLimitedDungeon);
    refilled->ticket_count = constants->max_limited_ticket_count;
    refilled->cash_start_count = constants->max_limited_cash_start_count;
    playerLimitedDungeon = std::move(refilled);
    // ticket_count now equals the maximum, so this call stops the timer instead of starting it
    // again with the same refresh_at.
    setTicketTimer();
}

void LimitedDungeonDataSet::setLimitedDungeon(const json::Value& value) {
    if (!value.present() || value.isNull()) return;
    if (auto record = ldRead<LimitedDungeon>(value, "limited_dungeon")) limitedDungeon = std::move(record);
}

void LimitedDungeonDataSet::setLimitedDungeonInfo(const json::Value& array) {
    if (!array.present() || array.isNull()) return;
    if (!array.isArray()) {
        Log::w(kLimitedDungeonDataSetTag, "limited_dungeon_info_list is not an array: entries kept");
        return;
    }
    // Both containers are filled aside and put in place together at the end. A missing or
    // malformed array returns earlier and keeps the old entries, while an empty array does replace
    // them with nothing.
    std::map<int, InfoPtr> dic;
    std::vector<int> order;
    array.forEach([&](const json::Value& element) {
        auto info = ldRead<LimitedDungeonInfo>(element, "limited dungeon entry");
        if (!info) return;
        // A repeated entry number: the later row takes the earlier one's place.
        if (dic.find(info->set_idx) == dic.end()) order.push_back(info->set_idx);
        else Log::w(kLimitedDungeonDataSetTag, "entry", info->set_idx, "repeated: the later row kept");
        // Runs for new and repeated numbers alike. A repeated one keeps its first position in
        // order, so entries 2, 1, 2 are listed as 2, 1 with the last row's data for 2.
        dic[info->set_idx] = std::move(info);
    });
    limitedDungeonInfoDic = std::move(dic);
    limitedDungeonInfoOrder = std::move(order);
}

void LimitedDungeonDataSet::setLimitedDungeonFloor(const json::Value& array) {
    if (!array.present() || array.isNull()) return;
    if (!array.isArray()) {
        Log::w(kLimitedDungeonDataSetTag, "limited_dungeon_floor_list is not an array: floors kept");
        return;
    }
    // The same floors are held twice: dic finds one by entry and floor number, order keeps them in
    // the sequence they arrived in. Both must hold the same pointers, so a change to one needs the
    // matching change to the other.
    std::map<int, std::map<int, FloorPtr>> dic;
    std::map<int, std::vector<FloorPtr>> order;
    array.forEach([&](const json::Value& element) {
        auto floor = ldRead<LimitedDungeonFloor>(element, "limited dungeon floor");
        if (!floor) return;
        auto& byFloor = dic[floor->set_idx];
        auto& list = order[floor->set_idx];
        if (const auto it = byFloor.find(floor->floor); it != byFloor.end()) {
            Log::w(kLimitedDungeonDataSetTag, "floor", floor->set_idx, floor->floor, "repeated: the later row kept");
            // Swaps the pointer within the list, so the floor keeps its place. This has to come
            // before the assignment to byFloor below, because it->second is still the old pointer
            // to search for.
            std::replace(list.begin(), list.end(), it->second, FloorPtr(floor));
        } else {
            list.push_back(floor);
        }
        byFloor[floor->floor] = std::move(floor);
    });
    limitedDungeonFloorDic = std::move(dic);
    limitedDungeonFloorOrder = std::move(order);
}

void LimitedDungeonDataSet::setLimitedDungeonProduct(const json::Value& array) {
    // Unlike the entries and floors, products are cleared before the checks, so a missing, null or
    // malformed array leaves the list empty rather than keeping the old products.
    limitedDungeonProductList.clear();
    if (!array.present() || array.isNull()) return;
    if (!array.isArray()) {
        Log::w(kLimitedDungeonDataSetTag, "limited_dungeon_product_list is not an array: no products");
        return;
    }
    array.forEach([](const json::Value& element) {
        if (auto product = ldRead<LimitedDungeonProduct>(element, "limited dungeon product (left out)"))
            limitedDungeonProductList.push_back(std::move(product));
    });
}

// Follows the arrival order kept beside the map; the map alone would give the entries sorted by
// number.
std::vector<LimitedDungeonDataSet::InfoPtr> LimitedDungeonDataSet::getLimitedDungeonInfoList() {
    std::vector<InfoPtr> out;
    for (int idx : limitedDungeonInfoOrder)
        if (auto info = getLimitedDungeonInfo(idx)) out.push_back(std::move(info));
    return out;
}

LimitedDungeonDataSet::InfoPtr LimitedDungeonDataSet::getLimitedDungeonInfo(int idx) {
    const auto it = limitedDungeonInfoDic.find(idx);
    return it == limitedDungeonInfoDic.end() ? nullptr : it->second;
}

// No value stands for an entry that is unknown or has no floors, so a list that is returned has at
// least one floor. It is a copy, and a later load doesn't change it.
std::optional<std::vector<LimitedDungeonDataSet::FloorPtr>> LimitedDungeonDataSet::getLimitedDungeonFloorList(
    int infoIdx) {
    const auto it = limitedDungeonFloorOrder.find(infoIdx);
    if (it == limitedDungeonFloorOrder.end() || it->second.empty()) return std::nullopt;
    return it->second;
}

// Uses find at both levels, since operator[] would add empty entries for unknown numbers. Null
// means that the entry or the floor is not there.
LimitedDungeonDataSet::FloorPtr LimitedDungeonDataSet::getLimitedDungeonFloor(int infoIdx, int floorIdx) {
    const auto entry = limitedDungeonFloorDic.find(infoIdx);
    if (entry == limitedDungeonFloorDic.end()) return nullptr;
    const auto it = entry->second.find(floorIdx);
    return it == entry->second.end() ? nullptr : it->second;
}

// Returns the live list: the next setLimitedDungeonProduct or reset changes what the caller's
// reference sees.
const std::vector<LimitedDungeonDataSet::ProductPtr>& LimitedDungeonDataSet::getLimitedDungeonProductList() {
    return limitedDungeonProductList;
}

// Limited dungeon monsters have no table of their own; they share the one in DungeonDataSet. An
// unknown type gives null.
std::shared_ptr<EnemyStatDataModel> LimitedDungeonDataSet::getEnemyStatDataModel(const std::string& monsterType) {
    const auto& dict = DungeonDataSet::dungeon_enemy_stat_data_model_dict;
    const auto it = dict.find(monsterType);
    return it == dict.end() ? nullptr : it->second;
}

// Rebuilds both lists for entry idx from GuardianDataSet, so each guardian lands in exactly one of
// them. There is a single pair of lists, and choosing another entry overwrites it.
void LimitedDungeonDataSet::setParty(int idx) {
    partyGTypeList.clear();
    standbyGTypeList.clear();
    for (const auto& g : GuardianDataSet::getGuardianList()) {
        if (!g) continue;
        (g->isLimitedDungeonParty(idx) ? partyGTypeList : standbyGTypeList).push_back(g->guardian_type);
    }
}

// The list keeps guardian types, not records; they are resolved at each call and so reflect the
// current guardian data.
LimitedDungeonDataSet::GuardianList LimitedDungeonDataSet::partyList() {
    return GuardianDataSet::getOwnedGuardianList(partyGTypeList);
}

LimitedDungeonDataSet::GuardianList LimitedDungeonDataSet::standbyList() {
    return GuardianDataSet::getOwnedGuardianList(standbyGTypeList);
}

// The dungeon constants should be loaded before this: setting the player record decides on the
// timer at once, and without them the timer stays stopped until a later record is set. Parts
// missing from the reply keep their old values, but the reward flag is overwritten each time.
void LimitedDungeonDataSet::afterPage(const json::Value& player_limited_dungeon, const json::Value& limited_dungeon,
                                      const json::Value& info_list, const json::Value& floor_list,
                                      bool is_reward_aval) {
    init();
    setPlayerLimitedDungeon(player_limited_dungeon);
    setLimitedDungeon(limited_dungeon);
    setLimitedDungeonInfo(info_list);
    setLimitedDungeonFloor(floor_list);
    isRewardAval = is_reward_aval;
}

void LimitedDungeonDataSet::afterStart(int battle_id) { battleId = battle_id; }

void LimitedDungeonDataSet::afterEnd(bool win, int point_gain, int guardian_bonus_point, int first_clear_point,
                                     bool is_reward_aval, const json::Value& player,
                                     const json::Value& player_limited_dungeon) {
    is_win = win;
    getRewardPoint = point_gain;
    // The two extra gains are shown as one sum, apart from the points of the battle: a bonus of 30
    // and a first clear of 100 give 130.
    getAddRewardPoint = guardian_bonus_point + first_clear_point;
    // A reply without a player object leaves the player data as it is.
    if (player.isObject()) PlayerDataSet::setPlayer(player);
    setPlayerLimitedDungeon(player_limited_dungeon);
    isRewardAval = is_reward_aval;
}

// Shares the result fields with afterEnd but has no first-clear part, and leaves is_win at its
// previous value.
void LimitedDungeonDataSet::AfterClear(int pointGain, int guardianBonus, const json::Value& playerJson,
                                       const json::Value& playerLimitedDungeonJson, bool recvAval) {
    getRewardPoint = pointGain;
    getAddRewardPoint = guardianBonus;
    if (playerJson.isObject()) PlayerDataSet::setPlayer(playerJson);
    setPlayerLimitedDungeon(playerLimitedDungeonJson);
    isRewardAval = recvAval;
}

// Updates the lists for the guardians in the reply alone; the others stay where setParty put them.
// infoIdx should be the entry last given to setParty, as the lists don't record which one they
// belong to.
void LimitedDungeonDataSet::afterDeploy(int infoIdx, const json::Value& guardian_list) {
    if (!guardian_list.present() || guardian_list.isNull()) return;
    if (!guardian_list.isArray()) {
        Log::w(kLimitedDungeonDataSetTag, "guardian_list is not an array");
        return;
    }
    guardian_list.forEach([infoIdx](const json::Value& element) {
        // setGuardian comes first because the party test below reads the guardian from
        // GuardianDataSet, not from this element. If it returns false, an object is still looked
        // up by its type; anything else is skipped.
        if (!GuardianDataSet::setGuardian(element, false) && !element.isObject()) return;
        const json::Value type = element.find("guardian_type");
        const auto name = type.present() ? type.toText("guardian_type") : std::nullopt;
        const auto g = name ? GuardianDataSet::getGuardian(*name) : nullptr;
        if (!g) return;
        if (g->isLimitedDungeonParty(infoIdx)) {
            // A guardian added to one list is removed from the other in the same step, which keeps
            // the two lists disjoint.
            appendTypeOnce(partyGTypeList, g->guardian_type);
            eraseType(standbyGTypeList, g->guardian_type);
        } else {
            eraseType(partyGTypeList, g->guardian_type);
            appendTypeOnce(standbyGTypeList, g->guardian_type);
        }
    });
}

// The products are replaced even when the reply has none, which empties the list, while a missing
// player record keeps the old one.
void LimitedDungeonDataSet::afterRecv(const json::Value& player_limited_dungeon,
                                      const json::Value& limited_dungeon_product, bool is_reward_aval) {
    setPlayerLimitedDungeon(player_limited_dungeon);
    setLimitedDungeonProduct(limited_dungeon_product);
    isRewardAval = is_reward_aval;
}

void LimitedDungeonDataSet::reset() {
    limitedDungeon.reset();
    limitedDungeonInfoDic.clear();
    limitedDungeonInfoOrder.clear();
    limitedDungeonFloorDic.clear();
    limitedDungeonFloorOrder.clear();
    limitedDungeonProductList.clear();
    playerLimitedDungeon.reset();
    // Has to go back to false together with deleting the timer, or the next init would return
    // early without creating a new one.
    onInit = false;
    delete ticketTimer;
    // Set to null so that initTicketTimer builds a new timer instead of using the deleted one.
    ticketTimer = nullptr;
    partyGTypeList.clear();
    standbyGTypeList.clear();
    battleId = 0;
    getRewardPoint = 0;
    getAddRewardPoint = 0;
    isRewardAval = false;
    is_win = false;
}

}  // namespace game
