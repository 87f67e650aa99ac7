// The dmon dungeon's rows and player records, and the dungeon state of the dmon data set: the party lists,
// the start data and the end and sweep results.
#include "battle/BattlePartyManager.h"
#include "core/foundation/Log.h"
#include "dmons/DmonDataSet.h"
#include "dungeons/FloorColumns.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/PartyTypeList.h"
#include "player/RewardResult.h"

namespace game {
namespace {

// Turns the dmon dungeon's JSON into floor, quest and player records and keeps the dungeon part of
// the static state of DmonDataSet. Constructors register the plain columns by name, and setdata
// reads them and, where a row needs it, its nested values. A battle passes through three steps in
// order: the floor's record is remembered when the start is sent, the start reply picks the row
// and hands the party over, and the end reply updates the records and works out the reward dmon.
// Player records are replaced by new objects, not edited in place, so a pointer taken earlier
// keeps the earlier values.
constexpr const char* kDmonDungeonDataTag = "DmonDungeonData";

// The integers of a comma list; an element that is no integer is left out (logged).
std::vector<int> dmonDungeonIntList(const platform::json::Value& json, const char* key, int difficulty, int stage) {
    // An absent key, a value that is no list and an empty text all end as an empty result, so
    // callers need no error path. Difficulty and stage serve the log lines only.
    std::vector<int> out;
    const platform::json::Value v = json.find(key);
    if (!v.present()) return out;
    const auto text = floor_columns::listText(v, key);
    if (!text) {
        Log::w(kDmonDungeonDataTag, "floor", difficulty, stage, key, "is not a comma list, left empty");
        return out;
    }
    for (const auto& part : floor_columns::splitInts(*text)) {
        // A bad element costs only itself: "1,x,4" gives 1 and 4 with one warning for "x". An
        // empty part is passed over silently only when the whole text is empty, which simply means
        // no entries; inside a longer text it is logged.
        if (part.value)
            out.push_back(*part.value);
        else if (!(part.text.empty() && text->empty()))
            Log::w(kDmonDungeonDataTag, "floor", difficulty, stage, key, "element left out", part.text);
    }
    return out;
}

// A reward object read by the reward reader.
std::optional<Reward> dmonDungeonReward(const platform::json::Value& r) {
    return Reward::fromJson(r);
}

}  // namespace

DmonDungeonModel::DmonDungeonModel() {
    using M = DmonDungeonModel;
    // The function-local static makes the registration run once, at the first construction, so the
    // column table exists before any instance is filled. The reward, entry_limit and mission
    // columns are not registered here because they are no plain values; setdata reads them itself.
    static const bool kInit = Bean::initBean<M>({{"difficulty", &M::difficulty},
                                                 {"stage", &M::stage},
                                                 {"monster_pool_id", &M::monster_pool_id},
                                                 {"init_monster_appear_count", &M::init_monster_appear_count},
                                                 {"monster_attack", &M::monster_attack},
                                                 {"monster_health", &M::monster_health},
                                                 {"guardian_number_limit", &M::guardian_number_limit},
                                                 {"normal_immune_type", &M::normal_immune_type},
                                                 {"normal_immune_value", &M::normal_immune_value},
                                                 {"normal_status_effect_type", &M::normal_status_effect_type},
                                                 {"normal_status_effect_chance", &M::normal_status_effect_chance},
                                                 {"normal_status_effect_value", &M::normal_status_effect_value},
                                                 {"normal_status_effect_duration", &M::normal_status_effect_duration},
                                                 {"boss_immune_type", &M::boss_immune_type},
                                                 {"boss_immune_value", &M::boss_immune_value},
                                                 {"boss_status_effect_type", &M::boss_status_effect_type},
                                                 {"boss_status_effect_chance", &M::boss_status_effect_chance},
                                                 {"boss_status_effect_value", &M::boss_status_effect_value},
                                                 {"boss_status_effect_duration", &M::boss_status_effect_duration},
                                                 {"dmon_type", &M::dmon_type}});
    (void)kInit;
}

void DmonDungeonModel::setdata(const platform::json::Value& json) {
    // The plain columns go first because the steps below use difficulty and stage in their
    // warnings; in another order those would name floor 0 0.
    fillPlain(json);
    if (const platform::json::Value r = json.find("reward"); r.isObject()) {
        // A reward that does not read leaves the member as it was and the rest of the row is still
        // taken.
        if (auto read = dmonDungeonReward(r))
            reward = *read;
        else
            Log::w(kDmonDungeonDataTag, "floor", difficulty, stage, "reward not read");
    }
    if (json.contains("entry_limit")) {
        // Cleared only when the key is there: a row without it keeps its limits, while a present
        // but unreadable list leaves none. Each number must also map to a known limit, so an
        // integer can pass the list reader and still be dropped here.
        entry_limit.clear();
        for (int n : dmonDungeonIntList(json, "entry_limit", difficulty, stage)) {
            if (const auto code = floor_columns::entryLimitOf(n))
                entry_limit.push_back(*code);
            else
                Log::w(kDmonDungeonDataTag, "floor", difficulty, stage, "entry limit left out", n);
        }
    }
    if (json.contains("mission")) mission = dmonDungeonIntList(json, "mission", difficulty, stage);
}

std::string DmonDungeonModel::dmonSpriteName(int index) const {
    // The egg has a single picture, so the index is ignored for it. For a type "X" and index 2 the
    // line below gives "XADemon-Idle_2" on difficulty 3 and "XDemon-Idle_2" on the others.
    if (dmon_type == "None") return "DemonNormalEgg-Hatch_1";
    return dmon_type + (difficulty == 3 ? "ADemon-Idle_" : "Demon-Idle_") + std::to_string(index);
}

PlayerDmonDungeon::PlayerDmonDungeon() {
    using P = PlayerDmonDungeon;
    static const bool kInit = Bean::initBean<P>({{"stage_unlocked_easy", &P::stage_unlocked_easy},
                                                 {"stage_unlocked_medium", &P::stage_unlocked_medium},
                                                 {"stage_unlocked_hard", &P::stage_unlocked_hard},
                                                 {"star_collected_easy", &P::star_collected_easy},
                                                 {"star_collected_medium", &P::star_collected_medium},
                                                 {"star_collected_hard", &P::star_collected_hard},
                                                 {"ticket_count", &P::ticket_count},
                                                 {"cash_count", &P::cash_count},
                                                 {"current_party", &P::current_party},
                                                 {"refresh_at", &P::refresh_at}});
    (void)kInit;
}

int PlayerDmonDungeon::getStage(int difficulty) const {
    // There is no range check: 0 or 7 falls through to the easy value. Callers that may hold
    // another difficulty have to test it first, as unlockDifficulty does.
    return difficulty == 2 ? stage_unlocked_medium : difficulty == 3 ? stage_unlocked_hard : stage_unlocked_easy;
}

int PlayerDmonDungeon::getStarCollect(int difficulty) const {
    return difficulty == 2 ? star_collected_medium : difficulty == 3 ? star_collected_hard : star_collected_easy;
}

bool PlayerDmonDungeon::unlockDifficulty(int difficulty) const {
    // The range test has to come before getStage. Without it difficulty 4 would read the easy
    // floor and count as open whenever easy is.
    return difficulty >= 1 && difficulty <= 3 && getStage(difficulty) >= 1;
}

PlayerDmonStage::PlayerDmonStage() {
    using P = PlayerDmonStage;
    static const bool kInit = Bean::initBean<P>({{"stage", &P::stage},
                                                 {"difficulty", &P::difficulty},
                                                 {"entries_left", &P::entries_left},
                                                 {"mission1", &P::mission1},
                                                 {"mission2", &P::mission2},
                                                 {"mission3", &P::mission3}});
    (void)kInit;
}

DmonQuestModel::DmonQuestModel() {
    static const bool kInit = Bean::initBean<DmonQuestModel>(
        {{"difficulty", &DmonQuestModel::difficulty}, {"star_count", &DmonQuestModel::star_count}});
    (void)kInit;
}

void DmonQuestModel::setdata(const platform::json::Value& json) {
    fillPlain(json);
    if (const platform::json::Value r = json.find("reward"); r.isObject()) {
        if (auto read = dmonDungeonReward(r)) reward = *read;
    }
}

PlayerDmonQuest::PlayerDmonQuest() {
    static const bool kInit = Bean::initBean<PlayerDmonQuest>(
        {{"difficulty", &PlayerDmonQuest::difficulty}, {"stars", &PlayerDmonQuest::stars}});
    (void)kInit;
}

std::optional<std::vector<std::shared_ptr<const DmonQuestModel>>> DmonDataSet::getDmonQuestModelList(int difficulty) {
    const auto d = dmon_quest_model_dict.find(difficulty);
    // A difficulty filed with an empty list is reported like an unknown one, so a returned list
    // has at least one row. The caller gets a copy of the vector that shares the rows.
    if (d == dmon_quest_model_dict.end() || d->second.empty()) return std::nullopt;
    return d->second;
}

std::shared_ptr<const DmonQuestModel> DmonDataSet::getDmonQuestModel(int difficulty, int star) {
    const auto d = dmon_quest_model_dict.find(difficulty);
    if (d == dmon_quest_model_dict.end()) return nullptr;
    // The match is exact and the first one wins: with rows for 10 and 20 stars, asking for 15
    // finds nothing.
    for (const auto& row : d->second)
        if (row && row->star_count == star) return row;
    return nullptr;
}

void DmonDataSet::setPlayerDmonQuest(const platform::json::Value& array) {
    if (!array.isArray()) {
        Log::w(kDmonDungeonDataTag, "claimed star quests without a list, kept");
        return;
    }
    // The records are collected apart and the stored claims cleared only after the whole array has
    // been walked. An empty array is a valid answer and removes every claim.
    std::vector<std::shared_ptr<PlayerDmonQuest>> read;
    array.forEach([&read](const platform::json::Value& element) {
        auto record = std::make_shared<PlayerDmonQuest>();
        try {
            // Thrown inside the try so that an element of the wrong kind takes the same
            // log-and-skip path as one that fails to read. The catch sits inside the callback, so
            // the elements after it are still visited.
            if (!element.isObject()) throw platform::JsonError("not an object");
            record->setdata(element);
        } catch (const platform::JsonError& e) {
            Log::e(kDmonDungeonDataTag, "claimed star quest not read, skipped", e.what());
            return;
        }
        read.push_back(record);
    });
    player_dmon_quest_dict.clear();
    for (auto& r : read) addPlayerDmonQuest(r);
}

void DmonDataSet::addPlayerDmonQuest(const std::shared_ptr<PlayerDmonQuest>& pdq) {
    // Difficulty and stars together are the key, so a second record of the same quest replaces the
    // first.
    if (pdq) player_dmon_quest_dict[pdq->difficulty][pdq->stars] = pdq;
}

std::shared_ptr<PlayerDmonQuest> DmonDataSet::getPlayerDmonQuest(int difficulty, int stars) {
    // Looked up with find, not the index operator, which would insert empty entries for quests
    // that are merely asked about. A null result means the quest is not claimed.
    const auto d = player_dmon_quest_dict.find(difficulty);
    if (d == player_dmon_quest_dict.end()) return nullptr;
    const auto s = d->second.find(stars);
    return s == d->second.end() ? nullptr : s->second;
}

void DmonDataSet::setDmonQuestComplete(const platform::json::Value& reward,
                                       const platform::json::Value& playerDmonQuest) {
    // Reward and record are handled independently: a reward that does not read does not stop the
    // claim from being filed.
    if (reward.isObject()) {
        if (auto read = dmonDungeonReward(reward))
            questCompleteReward = *read;
        else
            Log::w(kDmonDungeonDataTag, "claim reward not read");
    }
    if (playerDmonQuest.isObject()) {
        auto record = std::make_shared<PlayerDmonQuest>();
        try {
            record->setdata(playerDmonQuest);
            // Added to the existing claims, unlike setPlayerDmonQuest, which replaces them all.
            addPlayerDmonQuest(record);
        } catch (const platform::JsonError& e) {
            Log::e(kDmonDungeonDataTag, "claimed star quest not read", e.what());
        }
    }
}

std::shared_ptr<const DmonDungeonModel> DmonDataSet::getDmonDungeonModel(int difficulty, int stage) {
    const auto d = dmon_dungeon_model_dict.find(difficulty);
    if (d == dmon_dungeon_model_dict.end()) return nullptr;
    // OrderedMap's find gives a pointer to the stored value, or null, and not an iterator as the
    // outer lookup does.
    const auto* row = d->second.find(stage);
    return row ? *row : nullptr;
}

std::optional<std::vector<std::shared_ptr<const DmonDungeonModel>>> DmonDataSet::getDmonDungeonModelList(
    int difficulty) {
    const auto d = dmon_dungeon_model_dict.find(difficulty);
    if (d == dmon_dungeon_model_dict.end() || d->second.empty()) return std::nullopt;
    std::vector<std::shared_ptr<const DmonDungeonModel>> out;
    out.reserve(d->second.size());
    for (const auto& [stage, row] : d->second) out.push_back(row);
    return out;
}

int DmonDataSet::totalStarCount(int difficulty) {
    const auto d = dmon_dungeon_model_dict.find(difficulty);
    // Three stars a floor, one for each mission flag of PlayerDmonStage: 20 floor rows give 60. It
    // counts the table's rows, not the floors the player has opened.
    return d == dmon_dungeon_model_dict.end() ? 0 : static_cast<int>(d->second.size()) * 3;
}

std::shared_ptr<PlayerDmonStage> DmonDataSet::getPlayerDmonStage(int difficulty, int stage) {
    const auto d = player_dmon_stage_dict.find(difficulty);
    if (d == player_dmon_stage_dict.end()) return nullptr;
    const auto s = d->second.find(stage);
    return s == d->second.end() ? nullptr : s->second;
}

std::shared_ptr<PlayerDmonStage> DmonDataSet::getPlayerDmonStage(const DmonDungeonModel& ddm) {
    return getPlayerDmonStage(ddm.difficulty, ddm.stage);
}

std::shared_ptr<const DmonDungeonModel> DmonDataSet::getDmonDungeonModelByDmonType(int difficulty,
                                                                                    const std::string& dmonType) {
    const auto d = dmon_dungeon_model_dict.find(difficulty);
    if (d == dmon_dungeon_model_dict.end()) return nullptr;
    for (const auto& [stage, row] : d->second)
        if (row && row->dmon_type == dmonType) return row;
    return nullptr;
}

std::shared_ptr<const DmonDungeonMissionModel> DmonDataSet::getMissionModel(int id) {
    const auto it = dmon_dungeon_mission_model_dict.find(id);
    return it == dmon_dungeon_mission_model_dict.end() ? nullptr : it->second;
}

void DmonDataSet::setPlayerDmonDungeon(const platform::Json* json) {
    // For callers holding an optional member: a null pointer leaves the stored record alone.
    if (json) setPlayerDmonDungeon(platform::json::Value(*json));
}

void DmonDataSet::setPlayerDmonDungeon(const platform::json::Value& json) {
    if (!json.isObject()) return;
    // Read into a fresh object and stored only once the read succeeds, so a failure never leaves a
    // half-filled record. Nothing carries over from the previous record.
    auto record = std::make_shared<PlayerDmonDungeon>();
    try {
        record->setdata(json);
    } catch (const platform::JsonError& e) {
        Log::e(kDmonDungeonDataTag, "player_dmon_dungeon not read, kept", e.what());
        return;
    }
    player_dmon_dungeon = record;
}

void DmonDataSet::setPlayerDmonStageList(const platform::json::Value& array) {
    if (!array.isArray()) return;
    array.forEach([](const platform::json::Value& element) {
        auto record = std::make_shared<PlayerDmonStage>();
        try {
            if (!element.isObject()) throw platform::JsonError("not an object");
            record->setdata(element);
        } catch (const platform::JsonError& e) {
            Log::e(kDmonDungeonDataTag, "floor record not read, skipped", e.what());
            return;
        }
        // Merged into the stored floors, so a reply listing one floor leaves the others untouched.
        // The entry gets a new object; playerDmonStageBeforeStart may still point to the old one
        // and must keep showing the stars from before the battle.
        player_dmon_stage_dict[record->difficulty][record->stage] = record;
    });
}

std::vector<std::shared_ptr<Guardian>> DmonDataSet::partyList() {
    // Only type names are stored, and the guardians are looked up at each call.
    return GuardianDataSet::getGuardianList(partyGuardianTypeList);
}

std::vector<std::shared_ptr<Guardian>> DmonDataSet::standbyList() {
    return GuardianDataSet::getGuardianList(standbyGuardianTypeList);
}

void DmonDataSet::setPartyGuardians(int party) {
    // Cleared before the party is checked, so an invalid number leaves both lists empty instead of
    // showing the previous party.
    partyGuardianTypeList.clear();
    standbyGuardianTypeList.clear();
    if (party != 1 && party != 2) return;
    for (const auto& g : GuardianDataSet::getGuardianList()) {
        // Only the chosen party's flag counts: with party 2, a guardian that is in party 1 alone
        // goes to standby. Each guardian lands in exactly one of the lists.
        const bool member = party == 1 ? g->dmon_dungeon_party : g->dmon_dungeon_party_2;
        (member ? partyGuardianTypeList : standbyGuardianTypeList).push_back(g->guardian_type);
    }
}

void DmonDataSet::setDeployGuardians(const platform::json::Value& array) {
    if (!array.isArray()) return;
    // The party number comes from the stored dungeon record, 0 without one, so a changed
    // current_party has to be stored before the deploy reply is applied.
    const int party = player_dmon_dungeon ? player_dmon_dungeon->current_party : 0;
    applyDeployedGuardians(
        array, kDmonDungeonDataTag, party,
        [](const Guardian& g, int p) { return p == 1 ? g.dmon_dungeon_party : g.dmon_dungeon_party_2; },
        partyGuardianTypeList, standbyGuardianTypeList);
}

void DmonDataSet::setDmonDungeonStartData(int difficulty, int stage) {
    // Call this before the end reply is applied. It keeps the old record object, so if the battle
    // earns mission2, this one still has mission2 false and the two can be compared.
    playerDmonStageBeforeStart = getPlayerDmonStage(difficulty, stage);
}

void DmonDataSet::setDmonDungeonStart(int battleId, int difficulty, int stage) {
    battle_id = battleId;
    battleDmonDungeonModel = getDmonDungeonModel(difficulty, stage);
    // Stays empty when the floor has no row; the party is then still handed over, with no entry
    // limits.
    ZUtil::EntryLimit limits;
    if (battleDmonDungeonModel)
        limits = battleDmonDungeonModel->entry_limit;
    else
        Log::w(kDmonDungeonDataTag, "start of a floor without a row", difficulty, stage);
    // The party is taken from partyGuardianTypeList as it stands now, so the lists must be up to
    // date before the start reply arrives.
    BattlePartyManager::setPartyDataEntryLimit(partyList(), limits);
}

namespace {

bool dmonDungeonNewDmon(const std::string& type) {
    // An empty type means the reply gave no dmon. A stored record at phase 0 does not count as
    // owned, so gaining that type is still new.
    if (type.empty()) return false;
    const auto held = DmonDataSet::getDmon(type);
    return !(held && held->phase > 0);
}

}  // namespace

void DmonDataSet::setDmonDungeonEnd(bool isWin, const platform::json::Value& itemResponse,
                                    const platform::json::Value& playerDmonDungeon,
                                    const platform::json::Value& playerDmonStageList,
                                    const std::string& rewardDmonType) {
    is_win = isWin;
    setPlayerDmonDungeon(playerDmonDungeon);
    setPlayerDmonStageList(playerDmonStageList);
    // Must be asked before the reward is applied below: once the dmon is stored with a phase above
    // 0, the same test would answer false.
    const bool isNew = dmonDungeonNewDmon(rewardDmonType);
    RewardResult::setdata(itemResponse);
    // Fetched after the reward so that it is the record as it stands then; setDmon swaps the
    // stored pointer, and an earlier fetch could hold the outdated object.
    dungeonWinRewardDmon = rewardDmonType.empty() ? nullptr : getDmon(rewardDmonType);
    dungeonWinNewDmon = isNew;
}

void DmonDataSet::setDmonDungeonClear(const platform::json::Value& playerDmonDungeon,
                                      const platform::json::Value& playerDmonStageList,
                                      const platform::json::Value& itemResponse, const std::string& rewardDmonType) {
    setPlayerDmonDungeon(playerDmonDungeon);
    setPlayerDmonStageList(playerDmonStageList);
    // The same order as in setDmonDungeonEnd: test for new, apply the reward, then fetch the
    // record. A sweep has its own result fields and leaves is_win and the last battle's reward
    // dmon unchanged.
    dungeonClearNewDmon = dmonDungeonNewDmon(rewardDmonType);
    RewardResult::setdata(itemResponse);
    dungeonClearRewardDmon = rewardDmonType.empty() ? nullptr : getDmon(rewardDmonType);
}

}  // namespace game
