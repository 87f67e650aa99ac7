// The weekday dungeons' tables and the player's dungeon state of the process.
#include "dungeons/DungeonDataSet.h"

#include <algorithm>
#include <optional>

#include "battle/BattlePartyManager.h"
#include "core/foundation/Log.h"
#include "core/foundation/TableSet.h"
#include "core/login/GameLogin.h"
#include "core/platform/NotiControl.h"
#include "core/time/TimeControl.h"
#include "core/util/ZUtil.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/PartyListScope.h"
#include "guardians/data/PartyTypeList.h"
#include "guardians/ui/GuardianPartyLists.h"
#include "platform/Reset.h"
#include "shell/data/ModelControl.h"

namespace game {
namespace {

namespace json = platform::json;
// Holds the dungeon state in static members that a table loader, login steps and later server
// answers fill, and that one reset empties. Tables are parsed into locals and then published,
// while a new player record replaces the old one, splits the owned guardians into party and
// standby types and restarts the ticket clock. The clock needs the timer, the record and the
// constants, so both loading paths call setTimerTime and the later one starts it. On completion it
// adds a ticket and arms itself again until the cap. Look-ups answer a missing row with null,
// nullopt or zero.
constexpr const char* kDungeonDataSetTag = "[DungeonDataSet]";

const bool kDungeonDataSetReset = platform::onReset([] { DungeonDataSet::reset(); });

// The six dungeons and their best-stage fields.
struct DungeonField {
    const char* name;
    // A pointer to member rather than an address, because setPlayerDungeon replaces the whole
    // record and an address into the old one would dangle.
    int32_t PlayerDungeon::*stage;
};
// A dungeon that the tables list but this array lacks has no best stage: the look-ups log it and
// return 0.
constexpr DungeonField kDungeonFields[] = {
    {"HungryBird", &PlayerDungeon::hungry_bird_stage},
    {"FightersFury", &PlayerDungeon::fighters_fury_stage},
    {"GuardiansGameRoom", &PlayerDungeon::guardians_game_room_stage},
    {"DragonGuest", &PlayerDungeon::dragon_guest_stage},
    {"LastFantasy", &PlayerDungeon::last_fantasy_stage},
    {DungeonDataSet::kCrackedHistory, &PlayerDungeon::cracked_history_stage},
};

const DungeonField* dungeonField(const std::string& name) {
    for (const auto& f : kDungeonFields)
        if (name == f.name) return &f;
    return nullptr;
}

// Nullopt means an unknown dungeon name, while 0 also covers a known dungeon when no player record
// is loaded. Callers rely on the difference to log only the first case.
std::optional<int> bestStage(const std::string& name) {
    const DungeonField* f = dungeonField(name);
    if (!f) return std::nullopt;
    return DungeonDataSet::player_dungeon ? (*DungeonDataSet::player_dungeon).*(f->stage) : 0;
}

// Every number other than 1 reads the second flag, so the caller has to rule out anything but 1
// and 2 first.
bool partyFlag(const Guardian& g, int party) { return party == 1 ? g.dungeon_one : g.dungeon_two; }

}  // namespace

DungeonConstModel::DungeonConstModel() {
    // The function-local static registers the column map once, at the first construction, and
    // later instances skip it. The other row types here use the same pattern, and the void cast
    // only marks the variable as used.
    static const bool kInit = Bean::initBean<DungeonConstModel>({
        {"max_ticket_count", &DungeonConstModel::max_ticket_count},
        {"ticket_tick", &DungeonConstModel::ticket_tick},
        {"ticket_use", &DungeonConstModel::ticket_use},
        {"cash_start_count", &DungeonConstModel::cash_start_count},
        {"ticket_use_advanced", &DungeonConstModel::ticket_use_advanced},
        {"cash_start_count_advanced", &DungeonConstModel::cash_start_count_advanced},
        {"max_limited_ticket_count", &DungeonConstModel::max_limited_ticket_count},
        {"max_limited_cash_start_count", &DungeonConstModel::max_limited_cash_start_count},
        {"daily_adv_count", &DungeonConstModel::daily_adv_count},
    });
    (void)kInit;
}

DungeonLevelModel::DungeonLevelModel() {
    // The level is required because initModel uses it as the key of the level table.
    static const bool kInit = Bean::initBean<DungeonLevelModel>({
        {"adventure_level", &DungeonLevelModel::adventure_level, Bean::required},
        {"accum_exp", &DungeonLevelModel::accum_exp},
        {"one_star_equip_chance", &DungeonLevelModel::one_star_equip_chance},
        {"two_star_equip_chance", &DungeonLevelModel::two_star_equip_chance},
        {"three_star_equip_chance", &DungeonLevelModel::three_star_equip_chance},
        {"four_star_equip_chance", &DungeonLevelModel::four_star_equip_chance},
        {"five_star_equip_chance", &DungeonLevelModel::five_star_equip_chance},
        {"six_star_equip_chance", &DungeonLevelModel::six_star_equip_chance},
        {"seven_star_equip_chance", &DungeonLevelModel::seven_star_equip_chance},
        {"eight_star_equip_chance", &DungeonLevelModel::eight_star_equip_chance},
        {"nine_star_equip_chance", &DungeonLevelModel::nine_star_equip_chance},
    });
    (void)kInit;
}

int32_t DungeonLevelModel::weight(int star) const {
    const int32_t weights[] = {one_star_equip_chance,   two_star_equip_chance,   three_star_equip_chance,
                               four_star_equip_chance,  five_star_equip_chance,  six_star_equip_chance,
                               seven_star_equip_chance, eight_star_equip_chance, nine_star_equip_chance};
    // Stars count from 1 and the array from 0, so star 3 reads weights[2]. A star outside 1 to 9
    // gives 0 instead of reading past the array.
    return star >= 1 && star <= 9 ? weights[star - 1] : 0;
}

DungeonSettingModel::DungeonSettingModel() {
    static const bool kInit = Bean::initBean<DungeonSettingModel>({
        {"dungeon_name", &DungeonSettingModel::dungeon_name, Bean::required},
        {"enter_day", &DungeonSettingModel::enter_day},
        {"disabled_group", &DungeonSettingModel::disabled_group},
        {"resource_type", &DungeonSettingModel::resource_type},
    });
    (void)kInit;
}

DungeonStageModel::DungeonStageModel() {
    // The attack, health, reward and effect value columns are not in this map, because they are
    // BigDouble fields that setdata converts itself.
    static const bool kInit = Bean::initBean<DungeonStageModel>({
        {"dungeon", &DungeonStageModel::dungeon, Bean::required},
        {"stage", &DungeonStageModel::stage, Bean::required},
        {"monster_pool_id", &DungeonStageModel::monster_pool_id},
        {"init_monster_appear_count", &DungeonStageModel::init_monster_appear_count},
        {"normal_immune_type", &DungeonStageModel::normal_immune_type},
        {"normal_status_effect_type", &DungeonStageModel::normal_status_effect_type},
        {"boss_immune_type", &DungeonStageModel::boss_immune_type},
        {"boss_status_effect_type", &DungeonStageModel::boss_status_effect_type},
        {"adventure_exp", &DungeonStageModel::adventure_exp},
    });
    (void)kInit;
}

// Runs in two passes: fillPlain takes the mapped columns, then the BigDouble columns are read one
// by one. A column that is absent or null leaves its field as it was.
void DungeonStageModel::setdata(const json::Value& j) {
    fillPlain(j);
    if (!j.isObject()) return;
    for (auto [key, field] : {std::pair{"monster_attack", &DungeonStageModel::monster_attack},
                              std::pair{"monster_health", &DungeonStageModel::monster_health},
                              std::pair{"reward_amount", &DungeonStageModel::reward_amount}}) {
        const json::Value v = j.find(key);
        if (!v.present() || v.isNull()) continue;
        try {
            this->*field = BigDouble(v);
        } catch (const BigDoubleError& e) {
            // Rethrown as a JsonError with the column's name in front, so the log shows which
            // column could not be read.
            throw platform::JsonError(std::string(key) + ": " + e.what());
        }
    }
    // These fields belong to the base MonsterEffectColumns, hence the base-typed member pointer.
    // Going through toInt reads the column as an integer before it becomes a BigDouble, whereas
    // floatColumn below lets fractions through.
    const auto intColumn = [&](const char* key, BigDouble MonsterEffectColumns::*field) {
        if (const json::Value v = j.find(key); v.present() && !v.isNull()) this->*field = BigDouble(v.toInt(key));
    };
    const auto floatColumn = [&](const char* key, BigDouble MonsterEffectColumns::*field) {
        if (const json::Value v = j.find(key); v.present() && !v.isNull())
            this->*field = BigDouble(static_cast<double>(v.toFloat(key)));
    };
    intColumn("normal_immune_value", &MonsterEffectColumns::normal_immune_value);
    intColumn("normal_status_effect_chance", &MonsterEffectColumns::normal_status_effect_chance);
    floatColumn("normal_status_effect_value", &MonsterEffectColumns::normal_status_effect_value);
    floatColumn("normal_status_effect_duration", &MonsterEffectColumns::normal_status_effect_duration);
    intColumn("boss_immune_value", &MonsterEffectColumns::boss_immune_value);
    intColumn("boss_status_effect_chance", &MonsterEffectColumns::boss_status_effect_chance);
    floatColumn("boss_status_effect_value", &MonsterEffectColumns::boss_status_effect_value);
    floatColumn("boss_status_effect_duration", &MonsterEffectColumns::boss_status_effect_duration);
}

// Keeps one row per stage number, in the order the numbers first appeared. Filing stages 1, 2 and
// 2 again leaves two rows, with the later stage 2 in the second place. Null rows are ignored.
void DungeonStageList::file(std::shared_ptr<const DungeonStageModel> row) {
    if (!row) return;
    if (const auto it = positionOf.find(row->stage); it != positionOf.end()) {
        rows[it->second] = std::move(row);
        return;
    }
    // The position has to be recorded before the push, while rows.size() is still the index the
    // new row will get, and before the move empties row.
    positionOf.emplace(row->stage, rows.size());
    rows.push_back(std::move(row));
}

// Finds a row by its stage number whatever its position, unlike getDungeonStageModel, which counts
// positions.
std::shared_ptr<const DungeonStageModel> DungeonStageList::byNumber(int32_t stage) const {
    const auto it = positionOf.find(stage);
    return it == positionOf.end() ? nullptr : rows[it->second];
}

PlayerDungeon::PlayerDungeon() {
    static const bool kInit = Bean::initBean<PlayerDungeon>({
        {"level", &PlayerDungeon::level},
        {"exp", &PlayerDungeon::exp},
        {"hungry_bird_stage", &PlayerDungeon::hungry_bird_stage},
        {"fighters_fury_stage", &PlayerDungeon::fighters_fury_stage},
        {"guardians_game_room_stage", &PlayerDungeon::guardians_game_room_stage},
        {"dragon_guest_stage", &PlayerDungeon::dragon_guest_stage},
        {"last_fantasy_stage", &PlayerDungeon::last_fantasy_stage},
        {"cracked_history_stage", &PlayerDungeon::cracked_history_stage},
        {"current_party", &PlayerDungeon::current_party},
        {"cash_start_count", &PlayerDungeon::cash_start_count},
        {"cash_start_count_advanced", &PlayerDungeon::cash_start_count_advanced},
        {"ticket_count", &PlayerDungeon::ticket_count},
        {"ticket_update_at", &PlayerDungeon::ticket_update_at},
        {"adv_remain_count", &PlayerDungeon::adv_remain_count},
        {"adv_refresh_at", &PlayerDungeon::adv_refresh_at},
    });
    (void)kInit;
}

// Time until the tickets are full: what remains for the next ticket plus one full period for each
// ticket after it. With a cap of 10, 7 tickets, a period of 600 and 120 remaining, that is 120 +
// 600 * 2 = 1320. It is 0 when the tickets are full, when no ticket can grow, or when the next one
// is already due.
int PlayerDungeon::getMaxTicketTick() const {
    const auto& c = DungeonDataSet::dungeon_const_model;
    if (!c || c->ticket_tick <= 0 || ticket_count >= c->max_ticket_count) return 0;
    const int64_t r = TimeControl::getRemainTime(ticket_update_at);
    if (r < 1) return 0;
    return static_cast<int>(r + int64_t{c->ticket_tick} * (c->max_ticket_count - ticket_count - 1));
}

// ---- loading

bool DungeonDataSet::initModel(const json::Value& j) {
    // A set that is not there returns false before anything is touched.
    const json::Value set = tableSet(j, "dungeon_model_set");
    if (!set.present()) return false;
    std::shared_ptr<DungeonConstModel> constants;
    std::vector<std::shared_ptr<DungeonLevelModel>> levels;
    std::vector<std::shared_ptr<DungeonSettingModel>> settings;
    std::vector<std::shared_ptr<EnemyStatDataModel>> enemies;
    std::vector<std::shared_ptr<DungeonStageModel>> stages;
    // Everything is parsed into locals first, so an exception in any list leaves all the tables as
    // they were.
    try {
        if (const json::Value c = set.find("dungeon_const_model"); c.isObject())
            constants = Bean::makeBean<DungeonConstModel>(c);
        levels = tableList<DungeonLevelModel>(set, "dungeon_level_model_list");
        settings = tableList<DungeonSettingModel>(set, "dungeon_setting_model_list");
        enemies = tableList<EnemyStatDataModel>(set, "dungeon_enemy_stat_data_model_list");
        stages = tableList<DungeonStageModel>(set, "dungeon_stage_model_list");
    } catch (const std::runtime_error& e) {
        Log::e(kDungeonDataSetTag, "dungeon tables not read, kept", e.what());
        return false;
    }
    // Missing constants do not stop the load: the earlier ones stay in use and the other tables
    // are still replaced.
    if (constants) dungeon_const_model = constants;
    else Log::e(kDungeonDataSetTag, "the set has no dungeon_const_model");
    if (constants && constants->ticket_tick <= 0)
        Log::w(kDungeonDataSetTag, "ticket_tick not positive: no ticket grows", constants->ticket_tick);

    // Built aside and moved in when complete. Since emplace does not overwrite, the first row of a
    // repeated level wins.
    decltype(dungeon_level_model_dict) levelDict;
    levelDict.reserve(levels.size());
    for (auto& row : levels)
        if (!levelDict.emplace(row->adventure_level, row).second)
            Log::w(kDungeonDataSetTag, "repeated adventure_level, first kept", row->adventure_level);
    dungeon_level_model_dict = std::move(levelDict);

    // A list despite the member's name, so the settings keep the table's order for
    // getDungeonSettingList. That is why repeats are searched for by hand.
    decltype(dungeon_setting_model_dict) settingList;
    for (auto& row : settings) {
        const bool repeated = std::any_of(settingList.begin(), settingList.end(),
                                          [&](const auto& s) { return s->dungeon_name == row->dungeon_name; });
        if (repeated) Log::w(kDungeonDataSetTag, "repeated dungeon_name, first kept", row->dungeon_name);
        else settingList.push_back(row);
    }
    dungeon_setting_model_dict = std::move(settingList);

    decltype(dungeon_enemy_stat_data_model_dict) enemyDict;
    enemyDict.reserve(enemies.size());
    for (auto& row : enemies) {
        // Called before the row is filed, so that look-ups never meet an enemy row on which
        // setData has not run.
        row->setData();
        if (!enemyDict.emplace(row->guardian_type, row).second)
            Log::w(kDungeonDataSetTag, "repeated enemy guardian_type, first kept", row->guardian_type);
    }
    dungeon_enemy_stat_data_model_dict = std::move(enemyDict);

    // Stages are filed into the lists already held instead of into a fresh table. Here the last
    // row of a repeated stage wins, the opposite of the tables above.
    for (auto& row : stages) dungeon_stage_model_dict[row->dungeon].file(row);

    // The data set owns this timer, so a repeated load frees the old one first. The callback is
    // set before setTimerTime, which may start the clock at once. If no player record has arrived
    // yet, setTimerTime does nothing and setPlayerDungeon starts the clock later.
    delete remainTimer;
    remainTimer = new RemainTimer();
    remainTimer->setCompleteCallback(timerComplete);
    setTimerTime();
    return true;
}

// ---- the player's record

void DungeonDataSet::setDungeonData(const json::Value& j) {
    // An answer without player_dungeon leaves the current record, party and clock alone.
    if (const json::Value pd = j.find("player_dungeon"); pd.present()) setPlayerDungeon(pd);
}

void DungeonDataSet::setPlayerDungeon(const json::Value& j) {
    if (!j.present()) return;
    if (!j.isObject()) {
        Log::w(kDungeonDataSetTag, "player_dungeon is not an object, kept");
        return;
    }
    try {
        // The assignment happens only after the whole record has been read, so a failed read keeps
        // the previous one.
        player_dungeon = Bean::makeBean<PlayerDungeon>(j);
    } catch (const platform::JsonError& e) {
        Log::e(kDungeonDataSetTag, "player_dungeon not read, kept", e.what());
        return;
    }
    // Both calls read the static record, so they must follow the assignment above.
    setCurrentParty(player_dungeon->current_party);
    setTimerTime();
    // The notification's source is cleared by every reset; each record sets it again.
    NotiControl::setFullTickSource(NotiControl::NotiEnum::dungeon, []() -> std::optional<int> {
        // Evaluated when the notification side asks, against the record of that moment. Nullopt
        // says the data is not there, which differs from 0 for nothing to wait for.
        if (!player_dungeon || !dungeon_const_model) return std::nullopt;
        return player_dungeon->getMaxTicketTick();
    });
}

void DungeonDataSet::setCurrentParty(int party) {
    if (!player_dungeon) {
        Log::w(kDungeonDataSetTag, "setCurrentParty without a dungeon record");
        return;
    }
    player_dungeon->current_party = party;
    // Both lists are emptied before the number is checked, so an invalid party leaves no types of
    // the former party behind. The number itself is stored in the record either way.
    partyGuardianTypeList.clear();
    standbyGuardianTypeList.clear();
    if (party != 1 && party != 2) {
        Log::w(kDungeonDataSetTag, "no dungeon party", party);
        return;
    }
    // The chosen flag decides the side: for party 2, owned guardians are divided by dungeon_two.
    splitOwnedTypes(party == 1 ? &Guardian::dungeon_one : &Guardian::dungeon_two, partyGuardianTypeList,
                    standbyGuardianTypeList);
}

void DungeonDataSet::afterPage(const json::Value& playerDungeon, int weekday, int64_t nextDay) {
    setPlayerDungeon(playerDungeon);
    // Weekdays 1 to 6 are stored unchanged and 7 becomes 0, so today runs from 0 to 6.
    today = weekday == 7 ? 0 : weekday;
    nextDayAt = nextDay;
}

void DungeonDataSet::afterStartDungeon(int battleId, const std::string& dungeon) {
    battle_id = battleId;
    const auto setting = getDungeonSetting(dungeon);
    // A dungeon without a setting row passes nullopt as its group, while one with a row passes its
    // disabled_group, even if that is empty.
    const std::optional<std::string> group =
        setting ? std::optional<std::string>(setting->disabled_group) : std::nullopt;
    // The party is resolved at this moment from the stored types, so the party has to be set
    // before a battle starts.
    BattlePartyManager::setPartyDataEntryLimit(partyList(),
                                               ZUtil::EntryLimit{{ZUtil::groupTypeToLimitType(group)}});
}

void DungeonDataSet::setAfterReward(const json::Value& rewardJson, const BigDouble& eventValue, int exp,
                                    bool win) {
    event_value = eventValue;
    get_exp = exp;
    is_win = win;
    setClearReward(rewardJson);
}

void DungeonDataSet::setClearReward(const json::Value& rewardJson) {
    // A missing or null reward silently keeps the previous one; one that is present but unreadable
    // is kept out too, with a warning.
    if (!rewardJson.present() || rewardJson.isNull()) return;
    if (auto r = Reward::fromJson(rewardJson)) reward = *r;
    else Log::w(kDungeonDataSetTag, "unreadable reward, the previous one kept");
}

// Updates the guardians from the answer and moves each between the two type lists to match its
// flag, without splitting all owned guardians again.
void DungeonDataSet::setAfterDeployParty(const json::Value& guardians) {
    if (!guardians.isArray()) {
        Log::w(kDungeonDataSetTag, "guardian_list is not an array");
        return;
    }
    guardians.forEach([](const json::Value& element) {
        // An element is skipped here only if setGuardian refused it and it is not an object. A
        // refused object goes on, since its type may still name a known guardian.
        if (!GuardianDataSet::setGuardian(element, false) && !element.isObject()) return;
        const json::Value type = element.find("guardian_type");
        const auto name = type.present() ? type.toText("guardian_type") : std::nullopt;
        // Looked up after setGuardian, so the flag tested below comes from the guardian data as it
        // stands after the update.
        const auto g = name ? GuardianDataSet::getGuardian(*name) : nullptr;
        if (!g) return;
        const int party = player_dungeon ? player_dungeon->current_party : 0;
        // With no valid party the guardians are still updated but the lists stay as they are. The
        // check also protects partyFlag, which would treat any other number as party 2.
        if (party != 1 && party != 2) return;
        if (partyFlag(*g, party)) {
            // Adding once and erasing from the other list keeps a type on one side only, even if
            // the answer names the same guardian twice.
            appendTypeOnce(partyGuardianTypeList, g->guardian_type);
            eraseType(standbyGuardianTypeList, g->guardian_type);
        } else {
            eraseType(partyGuardianTypeList, g->guardian_type);
            appendTypeOnce(standbyGuardianTypeList, g->guardian_type);
        }
    });
}

DungeonDataSet::GuardianList DungeonDataSet::partyList() {
    // Only type names are stored, so the guardians are fetched anew at each call.
    return GuardianDataSet::getOwnedGuardianList(partyGuardianTypeList);
}

DungeonDataSet::GuardianList DungeonDataSet::standbyList() {
    return GuardianDataSet::getOwnedGuardianList(standbyGuardianTypeList);
}

// ---- look-ups

std::shared_ptr<const DungeonSettingModel> DungeonDataSet::getDungeonSetting(const std::string& dungeon) {
    for (const auto& s : dungeon_setting_model_dict)
        if (s->dungeon_name == dungeon) return s;
    return nullptr;
}

std::vector<std::shared_ptr<const DungeonSettingModel>> DungeonDataSet::getDungeonSettingList() {
    return dungeon_setting_model_dict;
}

std::optional<std::vector<std::shared_ptr<const DungeonStageModel>>> DungeonDataSet::getDungeonStageList(
    const std::string& dungeon) {
    const auto it = dungeon_stage_model_dict.find(dungeon);
    // An unknown dungeon and one without rows give the same nullopt, so a returned list has at
    // least one row.
    if (it == dungeon_stage_model_dict.end() || it->second.rows.empty()) return std::nullopt;
    return it->second.rows;
}

std::shared_ptr<const DungeonStageModel> DungeonDataSet::getDungeonStageModel(const std::string& dungeon,
                                                                              int stage) {
    const auto it = dungeon_stage_model_dict.find(dungeon);
    if (it == dungeon_stage_model_dict.end()) return nullptr;
    const auto& rows = it->second.rows;
    // The stage is taken as a position counted from 1 in filing order, so stage 1 is rows[0].
    // Zero, negative numbers and anything past the end give null; the sign is tested first because
    // the cast would turn a negative number into a huge one.
    if (stage < 1 || static_cast<size_t>(stage) > rows.size()) return nullptr;
    return rows[static_cast<size_t>(stage - 1)];
}

int DungeonDataSet::getDungeonStageCount(const std::string& dungeon) {
    const auto it = dungeon_stage_model_dict.find(dungeon);
    return it == dungeon_stage_model_dict.end() ? 0 : static_cast<int>(it->second.size());
}

std::shared_ptr<const DungeonLevelModel> DungeonDataSet::getDungeonLevelModel(int level) {
    const auto it = dungeon_level_model_dict.find(level);
    return it == dungeon_level_model_dict.end() ? nullptr : it->second;
}

int DungeonDataSet::getDungeonCurrentFloor(const DungeonSettingModel& setting) {
    // Tests whether the optional holds a value, not whether the stage is nonzero, so a known
    // dungeon at stage 0 returns 0 without a log line.
    if (const auto best = bestStage(setting.dungeon_name)) return *best;
    Log::w("This stage doesn't exist. Stage name is " + setting.dungeon_name);
    return 0;
}

int DungeonDataSet::getDungeonLastStage(const std::string& dungeon) {
    if (const auto best = bestStage(dungeon)) return *best;
    Log::w("This dungeon doesn't exist. dungeon is " + dungeon);
    return 0;
}

std::vector<int32_t> DungeonDataSet::getDungeonLevelEquipProb(int level) {
    // Ten entries let the star itself be the index; entry 0 stays 0. The values are the raw
    // weights, not percentages, and an unknown level gives all zeros.
    std::vector<int32_t> out(10, 0);
    const auto row = getDungeonLevelModel(level);
    if (!row) {
        Log::w(kDungeonDataSetTag, "no dungeon level row", level);
        return out;
    }
    for (int star = 1; star <= 9; ++star) out[static_cast<size_t>(star)] = row->weight(star);
    return out;
}

// The star's share of the level's total weight, in percent. With weights 50, 30 and 20 for the
// first three stars and 0 for the rest, star 2 gives 30 / 100 * 100 = 30.
float DungeonDataSet::getDungeonLevelEquipProb(int level, int star) {
    if (star < 1 || star > 9) return 0;
    const auto row = getDungeonLevelModel(level);
    if (!row) {
        Log::w(kDungeonDataSetTag, "no dungeon level row", level);
        return 0;
    }
    int32_t sum = 0;
    for (int s = 1; s <= 9; ++s) sum += row->weight(s);
    // Without this check a row with all weights 0 would divide zero by zero and return NaN.
    if (sum == 0) {
        Log::w(kDungeonDataSetTag, "dungeon level weights sum to 0", level);
        return 0;
    }
    // Both sides are cast before dividing, since integer division would cut any share below the
    // whole down to 0.
    return static_cast<float>(row->weight(star)) / static_cast<float>(sum) * 100.0f;
}

// ---- the ticket clock

void DungeonDataSet::setTimerTime() {
    // Safe to call at any stage of loading: until the timer, the record and the constants all
    // exist it does nothing, and the call made after the last of them arrives sets the clock.
    if (!remainTimer || !player_dungeon || !dungeon_const_model) return;
    const PlayerDungeon& pd = *player_dungeon;
    // Without a positive period no ticket grows (logged at the table load).
    if (pd.ticket_count >= dungeon_const_model->max_ticket_count || dungeon_const_model->ticket_tick <= 0) {
        // Stops a clock that may still be running from an earlier record with fewer tickets.
        remainTimer->tickOff();
        return;
    }
    if (pd.ticket_update_at <= 0) {
        Log::w(kDungeonDataSetTag, "tickets below the cap without ticket_update_at: the clock stops");
        remainTimer->tickOff();
        return;
    }
    // Started also when the time has passed: one overdue ticket arrives per tick.
    remainTimer->end_time = pd.ticket_update_at;
    remainTimer->tickOn();
}

// The next due time is counted from the last due time, not from now, so time already waited is not
// lost. With a period of 600, a due time of 1000 and the clock at 2300, tickets arrive for 1000,
// 1600 and 2200, and the next is due at 2800. setTimerTime ends the chain at the cap.
void DungeonDataSet::timerComplete() {
    if (!player_dungeon || !dungeon_const_model || dungeon_const_model->ticket_tick <= 0) return;
    player_dungeon->ticket_count += 1;
    player_dungeon->ticket_update_at += dungeon_const_model->ticket_tick;
    setTimerTime();
}

void DungeonDataSet::reset() {
    dungeon_const_model.reset();
    dungeon_level_model_dict.clear();
    dungeon_setting_model_dict.clear();
    dungeon_stage_model_dict.clear();
    dungeon_enemy_stat_data_model_dict.clear();
    player_dungeon.reset();
    partyGuardianTypeList.clear();
    standbyGuardianTypeList.clear();
    battle_id = 0;
    reward = Reward();
    event_value = BigDouble::Zero;
    get_exp = 0;
    is_win = false;
    // Deleting the timer and clearing the pointer lets a later reset or table load delete it again
    // without harm. Until initModel makes a new one, setTimerTime has no effect.
    delete remainTimer;
    remainTimer = nullptr;
    today = 0;
    nextDayAt = 0;
}

namespace {

const bool kDungeonDataSetLoader = ModelControl::addLoader("dungeon", DungeonDataSet::initModel);

// The record step comes first because the party step reads current_party from it. setPlayerDungeon
// has already split the party once; the second step repeats the split with the guardians owned by
// then.
const bool kDungeonDataSetLoginSteps = GameLogin::addSteps({
    {"DungeonDataSet.setDungeonData", [](const json::Value& v) { DungeonDataSet::setDungeonData(v); }},
    {"DungeonDataSet.setCurrentParty",
     [](const json::Value&) {
         if (DungeonDataSet::player_dungeon)
             DungeonDataSet::setCurrentParty(DungeonDataSet::player_dungeon->current_party);
         else
             Log::w(kDungeonDataSetTag, "login without a dungeon record: no dungeon party");
     }},
});

}  // namespace

namespace {
// The list is built when asked for, so it follows later party changes; the int argument is not
// used.
const bool kDungeonDataSetPartyList = GuardianPartyLists::add("dungeon_party", [](int) { return DungeonDataSet::partyList(); });
}  // namespace

}  // namespace game
