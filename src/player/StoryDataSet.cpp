// Loading of the story tables, the stage and background look-ups, and the current guide quest.
#include "player/StoryDataSet.h"

#include <algorithm>
#include <type_traits>

#include "core/foundation/Log.h"
#include "core/foundation/TableSet.h"
#include "core/foundation/Updater.h"
#include "core/login/GameLogin.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "shell/data/ModelControl.h"

namespace game {
namespace {

using platform::Json;
namespace json = platform::json;

// Builds the story tables from one JSON set and answers the look-ups on them. Static initialisers
// register the reset, the login step and the "story" loader, so initModel and setGuideQuestInfo
// are reached through those registries. Stage look-ups rest on two parallel lists, the rows sorted
// by start_stage and the running maximum of their ends, and the background look-ups for a stage go
// through them. The current guide quest is a pointer into its table, while its id and count live
// in the preference store under the player's id.
constexpr const char* kStoryDataSetTag = "StoryDataSet";

// The constant exists only so that the registration runs during static initialisation.
const bool kStoryDataSetReset = platform::onReset([] { StoryDataSet::reset(); });

// A missing table is read as an empty array with a warning, so the remaining tables still load.
json::Value arrayOf(const json::Value& set, const char* key) {
    static const Json kEmpty = Json::array();
    const json::Value v = set.find(key);
    if (!v.present()) {
        Log::w(kStoryDataSetTag, "the table set has no", key);
        return kEmpty;
    }
    return v;
}

// A guide-quest value's key: the current player's id followed by the suffix.
std::string guideKey(const char* suffix) {
    // Player 42 gives "42_guide_id". Without a player the id is 0, so such reads and writes share
    // the keys that begin with "0".
    const int id = PlayerDataSet::player ? PlayerDataSet::player->id : 0;
    return std::to_string(id) + suffix;
}

// Rows keyed by key(row); a key met again keeps the first row. Row may be const: the rows are read
// as the plain type.
template <class Row, class Key, class KeyOf>
FlatMap<Key, std::shared_ptr<Row>> keyed(const json::Value& array, const char* table, KeyOf keyOf) {
    // The rows are built through the non-const type because they have to be filled; they become
    // const on entering the map.
    auto rows = Bean::makeBeanList<std::remove_const_t<Row>>(array);
    FlatMap<Key, std::shared_ptr<Row>> dict;
    dict.reserve(rows.size());
    for (auto& row : rows) {
        // The key is copied out before the row is moved away, so the log line below can still
        // print it.
        const Key key = keyOf(*row);
        if (!placeInOrder(dict, key, std::move(row)))
            Log::e(kStoryDataSetTag, table, "key listed twice, later row dropped", key);
    }
    return dict;
}

}  // namespace

// Works in two phases: everything that reads JSON goes into locals, and only then are the members
// replaced. Keep new parsing above the first assignment, otherwise a throwing row would leave old
// and new tables mixed.
bool StoryDataSet::initModel(const json::Value& root) {
    const json::Value set = root.find("story_model_set");
    if (!set.isObject()) {
        Log::e(kStoryDataSetTag, "the table set has no object \"story_model_set\"");
        return false;
    }
    // Stays null when the set has no such row, and a reload then also drops the row held before.
    std::shared_ptr<const GoldBoxConstModel> constRow;
    if (const json::Value v = set.find("gold_box_const_model"); v.present())
        constRow = Bean::makeBean<GoldBoxConstModel>(v);
    auto goldBoxes =
        keyed<const GoldBoxModel, int32_t>(arrayOf(set, "gold_box_model_list"), "gold_box_model_list",
                                           [](const GoldBoxModel& r) { return r.id; });
    auto enemies = keyed<EnemyStatDataModel, std::string>(arrayOf(set, "story_enemy_stat_data_model_list"),
                                                          "story_enemy_stat_data_model_list",
                                                          [](const EnemyStatDataModel& r) { return r.guardian_type; });
    // Runs on the locals as well, so a throw here still leaves the old tables in place.
    for (auto& [type, row] : enemies) row->setData();
    auto stages = Bean::makeBeanList<StageInfoModel>(arrayOf(set, "stage_info_model_list"));
    // getStageInfoModel searches by halves and needs this order. The stable sort lets the row
    // listed first win when two rows share a start and both cover the stage.
    std::stable_sort(stages.begin(), stages.end(),
                     [](const auto& a, const auto& b) { return a->start_stage < b->start_stage; });
    auto pools = keyed<const MonsterPoolModel, std::string>(arrayOf(set, "monster_pool_model_list"),
                                                            "monster_pool_model_list",
                                                            [](const MonsterPoolModel& r) { return r.id; });
    auto backgrounds =
        keyed<const BattleBgModel, int32_t>(arrayOf(set, "battle_bg_model_list"), "battle_bg_model_list",
                                            [](const BattleBgModel& r) { return r.id; });
    auto quests = keyed<const GuideQuestModel, int32_t>(arrayOf(set, "guide_quest_model_list"),
                                                        "guide_quest_model_list",
                                                        [](const GuideQuestModel& r) { return r.id; });

    gold_box_const_model = std::move(constRow);
    // The sums are 64-bit so that adding many weights does not overflow. Ad weights of 30 beside
    // other weights of 70 give 30 / 100 = 0.3. Rows dropped as duplicates are already gone and do
    // not count.
    int64_t adWeight = 0, allWeight = 0;
    for (const auto& [id, row] : goldBoxes) {
        allWeight += row->chance;
        if (row->ad) adWeight += row->chance;
    }
    gold_box_model_dict = std::move(goldBoxes);
    goldboxAdvProb = allWeight == 0 ? 0.0f : static_cast<float>(adWeight) / static_cast<float>(allWeight);
    story_enemy_stat_data_model_dict = std::move(enemies);
    stage_info_model_list.clear();
    max_end_prefix_.clear();
    // Must go back to -1 before the loop, or a reload with shorter ranges would keep the old
    // maximum.
    max_end_stage = -1;
    for (auto& row : stages) {
        // The background ids are parsed while the row is still mutable; the list holds it as
        // const.
        row->init();
        max_end_stage = std::max(max_end_stage, row->end_stage);
        // One entry per row at the same index as in stage_info_model_list. Ends 5, 12, 9 give 5,
        // 12, 12, which never falls and so can be searched by halves.
        max_end_prefix_.push_back(max_end_stage);
        stage_info_model_list.push_back(std::move(row));
    }
    monster_pool_model_dict = std::move(pools);
    battle_bg_model_dict = std::move(backgrounds);
    guide_quest_dict = std::move(quests);
    return true;
}

// With a last stage of 20, stage 45 becomes 5, and stage 40 leaves 0 and becomes 20. A stage given
// as 0 is also read as 20. The check for a maximum below 1 comes first because the remainder would
// otherwise divide by zero.
std::shared_ptr<const StageInfoModel> StoryDataSet::getStageInfoModel(int stage) {
    if (stage_info_model_list.empty() || max_end_stage < 1) return nullptr;
    if (stage > max_end_stage) stage %= max_end_stage;
    if (stage == 0) stage = max_end_stage;
    // Rows starting at or below the stage form a prefix; the first of them reaching the stage is
    // where the running maximum of end_stage first reaches it.
    const auto startsAfter = std::upper_bound(stage_info_model_list.begin(), stage_info_model_list.end(), stage,
                                              [](int s, const auto& row) { return s < row->start_stage; });
    // With rows 1-5, 3-12 and 10-20 the running maxima are 5, 12, 20. Stage 11 has all three
    // starts at or below it, and the first maximum reaching 11 is at index 1, so row 3-12 is
    // returned.
    const auto count = startsAfter - stage_info_model_list.begin();
    const auto prefixEnd = max_end_prefix_.begin() + count;
    const auto it = std::lower_bound(max_end_prefix_.begin(), prefixEnd, stage);
    // Reached for a gap between rows: with 1-5 and 10-20, stage 7 leaves only the maximum 5 in the
    // prefix. A stage below the first start has an empty prefix and ends here too.
    if (it == prefixEnd) return nullptr;
    return stage_info_model_list[static_cast<size_t>(it - max_end_prefix_.begin())];
}

// An unknown pool id counts as not a boss pool.
bool StoryDataSet::checkBossStage(const std::string& monster_pool_id) {
    const auto pool = getMonsterPoolModel(monster_pool_id);
    return pool && pool->is_boss_pool;
}

// The returned pointer shares ownership, so a row in use stays alive across a reload or reset.
std::shared_ptr<const MonsterPoolModel> StoryDataSet::getMonsterPoolModel(const std::string& id) {
    const auto it = monster_pool_model_dict.find(id);
    return it == monster_pool_model_dict.end() ? nullptr : it->second;
}

// Unlike the other look-ups this hands out the mutable row itself, so a change made through it is
// seen by everyone holding that row.
std::shared_ptr<EnemyStatDataModel> StoryDataSet::getEnemyStatDataModel(const std::string& guardian_type) {
    const auto it = story_enemy_stat_data_model_dict.find(guardian_type);
    return it == story_enemy_stat_data_model_dict.end() ? nullptr : it->second;
}

// Two steps that can each fail: the stage must have a range, and the id drawn from that range must
// have a row. Only the first failure gives null.
std::shared_ptr<const BattleBgModel> StoryDataSet::getBattleBgModel(int stage) {
    const auto row = getStageInfoModel(stage);
    if (!row) {
        Log::e("stage id [", stage, "] is invalid stage id. check this out");
        return nullptr;
    }
    // A range without backgrounds yields 0, which is then looked up like any other id and normally
    // leads to the fallback.
    const int id = row->getRandomBg();
    const auto it = battle_bg_model_dict.find(id);
    if (it != battle_bg_model_dict.end()) return it->second;
    // Built anew on each such call and not added to the table. Its keys are set before init runs.
    auto fallback = std::make_shared<BattleBgModel>();
    fallback->bg_key = "ingame_bg_herbal_village";
    fallback->portal_key = "herbal_village";
    fallback->init();
    Log::e("default bg model returned. check this out");
    return fallback;
}

std::shared_ptr<const BattleBgModel> StoryDataSet::getRandomBattleBgModel() {
    if (battle_bg_model_dict.empty()) return nullptr;
    auto it = battle_bg_model_dict.begin();
    // Offsets run from 0 to size - 1; the empty check above keeps the end iterator from being
    // dereferenced.
    std::advance(it, platform::Random::range(0, static_cast<int>(battle_bg_model_dict.size())));
    return it->second;
}

// Names are compared exactly, including case. A known name can still give null when the table
// lacks its id.
std::shared_ptr<const BattleBgModel> StoryDataSet::getDungeonBattleBgModel(const std::string& dungeon) {
    static const std::pair<const char*, int> kDungeons[] = {
        {"DragonGuest", 1001},  {"LastFantasy", 1002}, {"GuardiansGameRoom", 1003},
        {"FightersFury", 1004}, {"HungryBird", 1005},  {"CrackedHistory", 1006}};
    for (const auto& [name, id] : kDungeons)
        if (dungeon == name) return fixedBg(id);
    return nullptr;
}

std::shared_ptr<const BattleBgModel> StoryDataSet::getPyramidBGModel() { return fixedBg(PYRAMID_BG_ID); }
std::shared_ptr<const BattleBgModel> StoryDataSet::getDmonDungeonBGModel() { return fixedBg(DMON_DUNGEON_BG_ID); }
std::shared_ptr<const BattleBgModel> StoryDataSet::getInventionDungeonBGModel() {
    return fixedBg(INVENTION_DUNGEON_BG_ID);
}
std::shared_ptr<const BattleBgModel> StoryDataSet::getForceFightBgModel() { return fixedBg(FORCE_FIGHT_BG_ID); }

std::shared_ptr<const BattleBgModel> StoryDataSet::getLimitedDungeonBGModel() {
    // Stages past the last one wrap, so with 40 stages a draw of 87 uses stage 7, and a draw of 0
    // uses the last stage.
    return getBattleBgModel(platform::Random::range(0, 100));
}

std::shared_ptr<const BattleBgModel> StoryDataSet::fixedBg(int id) {
    const auto it = battle_bg_model_dict.find(id);
    if (it != battle_bg_model_dict.end()) return it->second;
    // The error is held back while max_end_stage is -1, because before the tables load a missing
    // row is expected.
    if (max_end_stage >= 0) Log::e(kStoryDataSetTag, "the background table lacks id", id);
    return nullptr;
}

// These accessors build the key on each call and cache nothing, so a change of player switches to
// that player's quest state.
int StoryDataSet::curGuideQuestId() { return platform::Prefs::GetInt(guideKey("_guide_id"), 0); }
void StoryDataSet::setCurGuideQuestId(int id) { platform::Prefs::SetInt(guideKey("_guide_id"), id); }
int StoryDataSet::curGuideQuestCount() { return platform::Prefs::GetInt(guideKey("_guide_count"), 0); }
void StoryDataSet::setCurGuideQuestCount(int count) { platform::Prefs::SetInt(guideKey("_guide_count"), count); }

// Three outcomes, tested in this order: no table, no row for the id, and a row. The empty table
// must come first, or an early login would look like the end of the quests and overwrite the
// stored id with 0.
void StoryDataSet::setGuideQuestInfo(int id) {
    if (guide_quest_dict.empty()) {
        // No table: the stored quest and its count stay for a later login that has one.
        curGuideQuest.reset();
        Log::w(kStoryDataSetTag, "no guide-quest table, quest", id, "not made current");
        return;
    }
    const auto it = guide_quest_dict.find(id);
    if (it == guide_quest_dict.end()) {
        curGuideQuest.reset();
        // The stored count is left alone; a later quest has a different id from 0 and is seeded
        // afresh.
        setCurGuideQuestId(0);
        Log::i(kStoryDataSetTag, "no guide quest", id, "the guide quests end");
        return;
    }
    curGuideQuest = it->second;
    // A repeated login with the same quest stops here, so the progress made so far is not replaced
    // by the seed.
    if (id == curGuideQuestId()) return;
    setCurGuideQuestId(id);
    // A hero_level quest with goal 10, taken at level 14, is stored as 10 and is claimable at
    // once.
    setCurGuideQuestCount(std::min(getGuideQuestSeed(*curGuideQuest), curGuideQuest->value));
}

// With goal 10 and count 8, adding 5 stores 10. Setting the value 3 instead stores 3, so a set can
// also lower the count.
void StoryDataSet::updateGuideQuestCount(GuideQuestType condition, const std::string& subCondition, bool isInc,
                                         int value) {
    // The local pointer keeps the quest alive to the end of the call, even if the current quest is
    // replaced meanwhile.
    const auto quest = curGuideQuest;
    if (!quest || quest->condition != condition) return;
    const int count = curGuideQuestCount();
    // Once the goal is reached the count is frozen until another quest is made current, and the
    // callback is no longer raised.
    if (count >= quest->value) return;
    if (!quest->sub_condition.empty() && !subCondition.empty() && subCondition != quest->sub_condition) return;
    // The sum is taken in 64 bits, since count + value could overflow an int before the cap
    // applies.
    const int64_t next = isInc ? int64_t{count} + value : int64_t{value};
    setCurGuideQuestCount(static_cast<int>(std::min<int64_t>(next, quest->value)));
    // Raised after the new count is stored, so that listeners reading it get the new value.
    Updater::runCallback(Updater::CallbackKey::update_guide_quest);
}

bool StoryDataSet::isGuideQuestRecvAval() {
    return curGuideQuest && curGuideQuestCount() >= curGuideQuest->value;
}

int StoryDataSet::getGuideQuestSeed(const GuideQuestModel& quest) {
    using T = GuideQuestType;
    const auto player = PlayerDataSet::player;
    switch (quest.condition) {
        case T::hero_level: return player ? player->level : 0;
        case T::rebirth_count: return player ? player->rebirth_count : 0;
        // These conditions start from 0 whatever the player has done before.
        case T::harvest:
        case T::recruit_refresh:
        case T::dungeon_start:
        case T::equipment_refresh:
        case T::equipment_buy:
        case T::equipment_equip:
        case T::arena_start:
        case T::tower_start:
        case T::guildboss_start:
        case T::play_time:
        case T::story_stage1:
        case T::story_stage2:
        case T::none: return 0;
        default: break;
    }
    // The other conditions count a content's state.
    const auto* fns = GuideQuestConditions::find(quest.condition);
    // A condition without an entry, or an entry without a seed function, also starts from 0.
    return fns && fns->seed ? fns->seed(quest) : 0;
}

// Clears memory only; the quest id and count in the preference store remain for the next login.
void StoryDataSet::reset() {
    gold_box_const_model.reset();
    gold_box_model_dict.clear();
    story_enemy_stat_data_model_dict.clear();
    stage_info_model_list.clear();
    max_end_prefix_.clear();
    monster_pool_model_dict.clear();
    battle_bg_model_dict.clear();
    // At -1 getStageInfoModel returns null and fixedBg stops logging missing ids.
    max_end_stage = -1;
    guide_quest_dict.clear();
    goldboxAdvProb = 0;
    curGuideQuest.reset();
    // Also lifts the cool-down that StoryLogic::stageSync checks.
    syncCooldownEndAt = 0;
}

namespace {

// The login hand-over steps this data set receives.
const bool kStoryDataSetLoginSteps = GameLogin::addSteps({
    {"StoryDataSet.setGuideQuestInfo",
     [](const json::Value& v) { StoryDataSet::setGuideQuestInfo(v.toInt("guide_quest_id")); }},
});
// Registered during static initialisation, like the login step above.
const bool kStoryDataSetLoader = ModelControl::addLoader("story", StoryDataSet::initModel);

}  // namespace

}  // namespace game
