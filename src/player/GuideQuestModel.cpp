// Names of the guide-quest conditions and the reading of a guide-quest row.
#include "player/GuideQuestModel.h"

#include <iterator>
#include <set>

#include "core/foundation/Log.h"
#include "core/foundation/NameRegistry.h"

namespace game {
namespace {

// Turns condition names into enum values and back, and keeps the functions that contents register
// for the conditions they count. A row's text becomes a GuideQuestType in setdata; that value's
// name is then the key under which GuideQuestConditions stores and finds the functions. This array
// is indexed by the enum's value, so its order must match GuideQuestType exactly: "harvest" is
// entry 3 and value 3. A name inserted in only one of the two shifts every later condition.
const char* const kNames[] = {
    "miner_level", "guardian_level", "hero_level", "harvest", "recruit_refresh", "stage_deploy",
    "research_level", "guardian_count", "rebirth_count", "guardian_reinforce", "dungeon_deploy",
    "dungeon_start", "daily_quest", "equipment_refresh", "equipment_buy", "equipment_equip",
    "arena_deploy", "arena_start", "dungeon_level", "equipment_reinforce", "tower_deploy",
    "tower_start", "tower_floor", "guild_join", "guildboss_start", "play_time", "story_stage1",
    "story_stage2", "none"};

// The conditions whose state a content counts; the others start from the player's record or from 0.
constexpr GuideQuestType kCountedConditions[] = {
    GuideQuestType::miner_level,        GuideQuestType::guardian_level,  GuideQuestType::stage_deploy,
    GuideQuestType::research_level,     GuideQuestType::guardian_count,  GuideQuestType::guardian_reinforce,
    GuideQuestType::dungeon_deploy,     GuideQuestType::daily_quest,     GuideQuestType::arena_deploy,
    GuideQuestType::dungeon_level,      GuideQuestType::equipment_reinforce, GuideQuestType::tower_deploy,
    GuideQuestType::tower_floor,        GuideQuestType::guild_join,
};

// A local static, built on first use: contents register from namespace-scope initialisers, whose
// order across source files is not fixed, so a plain global might not be constructed yet.
NameRegistry<GuideQuestConditions::Condition>& conditions() {
    static NameRegistry<GuideQuestConditions::Condition> registry("guide quest condition");
    return registry;
}

}  // namespace

bool GuideQuestConditions::add(GuideQuestType condition, Condition fns) {
    return conditions().add(guideQuestTypeName(condition), std::move(fns));
}

const GuideQuestConditions::Condition* GuideQuestConditions::find(GuideQuestType condition) {
    const char* name = guideQuestTypeName(condition);
    const Condition* fns = conditions().find(name);
    if (!fns) {
        // The views point at the string literals of kNames, which live as long as the program, so
        // no copies are needed.
        static std::set<std::string_view> logged;
        if (logged.insert(name).second) Log::w("GuideQuest", name, "condition not counted");
    }
    return fns;
}

std::vector<std::string_view> GuideQuestConditions::names() {
    std::vector<std::string_view> list;
    for (GuideQuestType c : kCountedConditions) list.emplace_back(guideQuestTypeName(c));
    return list;
}

// Compares what was registered with the counted conditions, so it is meaningful only after the
// contents' initialisers have run.
std::vector<std::string> GuideQuestConditions::check() {
    return conditions().check(names());
}

const char* guideQuestTypeName(GuideQuestType type) {
    auto i = static_cast<int>(type);
    // Tested as a signed int so that a negative value cast to the enum is caught as well as one
    // past the end.
    if (i < 0 || i >= static_cast<int>(std::size(kNames))) return "none";
    return kNames[i];
}

GuideQuestModel::GuideQuestModel() {
    // The static makes the field table register once, at the first construction. condition is not
    // in it because it is read by name in setdata.
    static const bool kInit = Bean::initBean<GuideQuestModel>({{"id", &GuideQuestModel::id},
                                                               {"sub_condition", &GuideQuestModel::sub_condition},
                                                               {"value", &GuideQuestModel::value},
                                                               {"reward", &GuideQuestModel::reward}});
    (void)kInit;
}

void GuideQuestModel::setdata(const platform::json::Value& json) {
    // Fills id first, which the warning below prints.
    fillPlain(json);
    const std::string name = platform::json::getText(json, "condition").value_or("");
    // Set before the search so that a reused object does not keep its former condition. A row that
    // says "none" matches the last entry and returns quietly; a missing or unlisted name also ends
    // as none but is logged.
    condition = GuideQuestType::none;
    for (size_t i = 0; i < std::size(kNames); ++i) {
        if (name == kNames[i]) {
            condition = static_cast<GuideQuestType>(i);
            return;
        }
    }
    Log::w("GuideQuestModel", "unknown condition of quest", id, name);
}

}  // namespace game
