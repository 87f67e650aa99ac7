// The stat registry: sources collected at login, the summary swapped on every change afterwards.
#include "stats/StatManager.h"

#include "core/foundation/Log.h"
#include "core/foundation/NameRegistry.h"
#include "core/foundation/Updater.h"
#include "core/login/GameLogin.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"

namespace game {
namespace {

// The initialiser runs for its side effect: it hooks StatManager::reset into the platform reset
// before the game starts using the sources.
const bool kStatManagerReset = platform::onReset([] { StatManager::reset(); });

// Counts the changes of the player's sources (each clears the cached results; procAll sums them) that
// a listener of invention_option_change may not have seen, and its value when the guild level last
// raised it (none after a reset: the next level raises it). Until a listener is added after a reset,
// no screen holds figures made before a change.
uint64_t gSourceChanges = 0;
uint64_t gSignalledChanges = ~uint64_t{0};

// The count moves at most one step ahead of the signalled value. With both at 4 and a listener
// present, the first change makes it 5, and later changes leave it at 5 until updateGuild(int)
// signals. Without a listener nothing is counted, so no signal becomes due.
void sourcesChanged() {
    if (gSignalledChanges != gSourceChanges) return;  // already to be raised
    if (Updater::hasEntry(Updater::CallbackKey::invention_option_change)) ++gSourceChanges;
}

// A function-local static is built on first use, so addSource works from namespace-scope
// initialisers in other source files, whatever order those run in.
NameRegistry<StatManager::Source>& registeredSources() {
    static NameRegistry<StatManager::Source> registry("stat source");
    return registry;
}

const StatManager::Source* sourceOf(std::string_view name) {
    return registeredSources().find(name);
}

}  // namespace

bool StatManager::own(int player_id) {
    const auto& player = PlayerDataSet::player;
    return player && player->id == player_id;
}

// On false the total is untouched. A factor of zero has wiped out the product it went into, so
// dividing it back out cannot recover the other factors. A null source was not part of the total
// and counts as taken out.
bool StatManager::takeOut(StatData& total, const StatData* source) {
    if (!source) return true;
    if (source->holdsZeroFactor()) return false;
    total.neglect(source);
    return true;
}

// reset() also zeroes the owner id, so it is carried across the call.
void StatManager::dropPlayerSources() {
    const int owner = owner_player_id;
    reset();
    owner_player_id = owner;
}

// Swaps one entry and adjusts its source's total by the difference instead of summing every item
// again. The summary and the cached results are not touched here.
void StatManager::updateStatDataDict(const std::string& key, SdPtr new_stat_data, SdDict& target_dict,
                                     SdPtr* target_stat_data) {
    SdPtr old;
    if (SdPtr* slot = target_dict.find(key)) {
        // The old value is kept because it must still be taken out of the total after its slot is
        // overwritten.
        old = std::move(*slot);
        *slot = new_stat_data;
    } else {
        target_dict[key] = new_stat_data;
    }
    // Until procAll has run, only the dictionary is filled; procAll then sums all entries once.
    if (!target_stat_data || !all_processed) return;
    if (!*target_stat_data) *target_stat_data = std::make_shared<StatData>();
    if (!takeOut(**target_stat_data, old.get())) {
        *target_stat_data = createStatData(target_dict);
        // The rebuilt total already includes the new entry, so going on to calculate would count
        // it twice.
        return;
    }
    (*target_stat_data)->calculate(new_stat_data.get());
}

void StatManager::updateHero(const Player& player) {
    // An owner of 0 means nobody's sources are held, so the first hero after a reset drops nothing
    // that arrived before it.
    if (owner_player_id != 0 && owner_player_id != player.id) {
        Log::i("StatManager", "the player changed: sources of the former player dropped", owner_player_id,
               player.id);
        // This also clears all_processed, so the code below only stores the new hero source, and
        // the summary waits for procAll.
        dropPlayerSources();
    }
    owner_player_id = player.id;
    bool exact = true;
    // The old source has to leave the summary before the pointer is replaced; a rebuild, if
    // needed, has to come after, so that it reads the new one.
    if (all_processed) exact = takeOut(*summarize_stat_data, hero_stat_data.get());
    hero_stat_data = std::make_shared<StatData>(player);
    if (all_processed) {
        if (exact)
            summarize_stat_data->calculate(hero_stat_data.get());
        else
            summarize_stat_data = summarize();
    }
    resetEndResult("player");
}

// Every progress report carries the guild level and the welfare list: a source rebuilt with the same
// values leaves the summary and the cached results as they are, and the screens that refresh on the
// signal are not told again while no source changed since they were last told (or since they listen).
void StatManager::updateGuild(int guild_level) {
    auto rebuilt = std::make_shared<StatData>(guild_level);
    // A missing guild source counts as a change, so the first level after a reset is taken in even
    // if its values are empty.
    if (!guild_stat_data || !guild_stat_data->sameValues(*rebuilt)) {
        bool exact = true;
        if (all_processed) exact = takeOut(*summarize_stat_data, guild_stat_data.get());
        guild_stat_data = std::move(rebuilt);
        if (all_processed) {
            if (exact)
                summarize_stat_data->calculate(guild_stat_data.get());
            else
                summarize_stat_data = summarize();
        }
        resetEndResult("guild");
    }
    // Reached even when the level is unchanged, because this is also where changes of other
    // sources, such as a new hero, get signalled.
    if (gSignalledChanges == gSourceChanges) return;
    // Set before the callback runs, so that a source changed by a listener counts as a new change
    // instead of being marked as already signalled.
    gSignalledChanges = gSourceChanges;
    Updater::runCallback(Updater::CallbackKey::invention_option_change);
}

// The welfare source is not among the summary's parts, so nothing is taken out or added there;
// only the cached results are dropped. The signal waits for the next guild level.
void StatManager::updateGuild(const std::vector<std::shared_ptr<GuildWelfare>>& guild_welfare_list) {
    auto rebuilt = std::make_shared<StatData>(guild_welfare_list);
    if (guild_welfare_stat_data && guild_welfare_stat_data->sameValues(*rebuilt)) return;
    guild_welfare_stat_data = std::move(rebuilt);
    resetEndResult("guild_welfare");
}

void StatManager::followGuardian(const std::shared_ptr<Guardian>& guardian) {
    if (const Source* dmon = sourceOf("dmon"); dmon && dmon->followGuardian) dmon->followGuardian(guardian);
}

StatManager::SdPtr StatManager::procClothes() {
    auto sd = std::make_shared<StatData>();
    for (const auto& [id, s] : clothesStatDataDic) sd->calculate(s.get());
    for (const auto& [id, s] : clothesCollectionStatDataDic) sd->calculate(s.get());
    return sd;
}

// The four parts must be ready before summarize() reads them. Hero, guild and clothes are used as
// they stand. Once all_processed is set, updates adjust the totals in place.
void StatManager::procAll() {
    guardian_stat_data = guardianStandbyPart();
    equipment_stat_data = sourcePart("equipment", equipment_stat_data_dict);
    research_stat_data = sourcePart("research", research_stat_data_dict);
    dmon_stat_data = sourcePart("dmon", dmon_stat_data_dict);
    summarize_stat_data = summarize();
    all_processed = true;
    sourcesChanged();
}

StatManager::SdPtr StatManager::createStatData(const SdDict& sd_dict) {
    auto sd = std::make_shared<StatData>();
    for (const auto& [key, s] : sd_dict) sd->calculate(s.get());
    return sd;
}

// A new source needs its name here and its part in summarize(); a part whose name is not listed is
// left out of the sum without notice.
const std::vector<std::string_view>& StatManager::sourceNames() {
    static const std::vector<std::string_view> names = {"hero",     "guild", "guardian", "equipment",
                                                        "research", "dmon",  "clothes"};
    return names;
}

bool StatManager::addSource(std::string_view name, Source source) {
    return registeredSources().add(name, std::move(source));
}

std::vector<std::string> StatManager::checkSources() {
    // Names without a source are only logged and do not enter the returned errors.
    registeredSources().warnUnregistered(sourceNames(), "StatManager");
    std::vector<std::string> errors = registeredSources().check(sourceNames());
    for (std::string& error : checkMonsterTables()) errors.push_back(std::move(error));
    return errors;
}

StatManager::SdPtr StatManager::sourcePart(std::string_view name, const SdDict& items, std::optional<int> deck) {
    const Source* source = sourceOf(name);
    if (!source || !source->add) return createStatData(items);
    auto sd = std::make_shared<StatData>();
    // The callback starts from an empty sum and replaces the plain summing above, so it has to add
    // the items themselves as well as its extras.
    source->add(*sd, items, deck);
    return sd;
}

StatManager::SdPtr StatManager::summarize() {
    // The map borrows raw pointers for this call only; the shared pointers held by the class keep
    // them alive.
    return summarize({{"hero", hero_stat_data.get()},
                      {"guild", guild_stat_data.get()},
                      {"guardian", guardian_stat_data.get()},
                      {"equipment", equipment_stat_data.get()},
                      {"research", research_stat_data.get()},
                      {"dmon", dmon_stat_data.get()},
                      {"clothes", clothesStatData.get()}});
}

StatManager::SdPtr StatManager::summarize(const Parts& parts) {
    auto sd = std::make_shared<StatData>();
    // Walking the names, not the map, fixes the order: the map sorts alphabetically and would
    // start with clothes and dmon, where the list starts with hero and guild.
    for (std::string_view name : sourceNames()) {
        auto it = parts.find(name);
        if (it != parts.end()) sd->calculate(it->second);
    }
    return sd;
}

StatManager::SdPtr StatManager::procEquipment(const SdDict& equipment_sd_dict, std::optional<int> equipment_deck) {
    return sourcePart("equipment", equipment_sd_dict, equipment_deck);
}

// The argument is not used. Null marks a story result as not computed; the ff, pirate and tempo
// results stay until reset().
void StatManager::resetEndResult(const std::string&) {
    sourcesChanged();
    end_sd.reset();
    end_guar_sd.reset();
    end_invention_sd.reset();
    end_dmon_sd.reset();
    result_stat_dict.reset();
    end_party_types.clear();
}

void StatManager::reset() {
    // No real count matches this value, so the sourcesChanged call made through resetEndResult
    // below returns at once, and the next guild level raises the signal.
    gSignalledChanges = ~uint64_t{0};
    all_processed = false;
    owner_player_id = 0;
    hero_stat_data.reset();
    guild_stat_data.reset();
    guild_welfare_stat_data.reset();
    guardian_stat_data.reset();
    equipment_stat_data.reset();
    research_stat_data.reset();
    dmon_stat_data.reset();
    summarize_stat_data = std::make_shared<StatData>();
    guardian_stat_data_dict.clear();
    invention_stat_data_dict.clear();
    for (SdDict* d : {&equipment_stat_data_dict, &research_stat_data_dict, &in_deck_dmon_stat_data_dict,
                      &dmon_stat_data_dict})
        d->clear();
    clothesStatData = std::make_shared<StatData>();
    clothesStatDataDic.clear();
    clothesCollectionStatDataDic.clear();
    resetEndResult("reset");
    // These go back to empty objects, their starting state, whereas the story results go back to
    // null.
    for (SdPtr* p : {&ff_end_sd, &ff_end_guar_sd, &ff_end_invention_sd, &ff_end_dmon_sd, &pirate_end_sd,
                     &pirate_end_guar_sd, &pirate_end_invention_sd, &pirate_end_dmon_sd, &tempo_end_sd,
                     &tempo_end_guar_sd, &tempo_end_invention_sd, &tempo_end_dmon_sd})
        *p = std::make_shared<StatData>();
    story_computations = 0;
    // Name and contents form the key of the opponent cache, so they are cleared together with the
    // data built for them.
    arena_summarize_stat_data_name.reset();
    arena_summarize_stat_data_contents.clear();
    arena_summarize_stat_data.reset();
    arena_in_deck_guardian_stat_data_dict.clear();
    arena_in_deck_invention_stat_data_dict.clear();
    arena_in_deck_dmon_stat_data_dict.clear();
}

namespace {

// The login hand-over steps this data set receives.
const bool kStatManagerLoginSteps = GameLogin::addSteps({
    {"StatManager.updateGuild",
     [](const platform::json::Value& v) { StatManager::updateGuild(v.toInt("guild_level")); }},
    {"StatManager.procAll", [](const platform::json::Value&) { StatManager::procAll(); }},
});

}  // namespace

}  // namespace game
