// The registry of the player's stat sources, the per-battle stats, end stats and monster line-ups.
// The stats keep the sources, their sums and the monster tables by name; what builds the battle's unit
// records (the per-battle stats, end stats, line-ups, deck report) is defined above the battle's units,
// in battle/stats/, and the contents' own modes in their folders.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/foundation/UnitEnums.h"
#include "shell/game/GameMain.h"
#include "stats/StatData.h"

namespace game {

class Player;
class Guardian;
class Equipment;
struct PlayerResearch;
struct Dmon;
class Invention;
struct GuildWelfare;
struct GuardianClothes;
class GuardianModel;
class InventionDungeonPenaltyModel;
class TargetDataView;
struct GuildWar;
class UnitManager;
class UnitStatInfo;
class GuardianStatInfo;
class MonsterStatInfo;
class EnemyStatDataModel;
class GuildbossFloorModel;
struct DmonDungeonModel;
class InventionDungeonModel;
class LimitedDungeonFloor;

class StatManager {
  public:
    enum class BattleMode {
        story,
        dungeon,
        tower,
        raid,
        arena,
        force_fight,
        island,
        dmon_dungeon,
        invention_dungeon,
        limited_dungeon
    };
    enum class StatMainAgentType { guardian, equipment, research, dmon, invention, clothes, end };

    using SdPtr = std::shared_ptr<StatData>;
    using SdDict = OrderedMap<std::string, SdPtr>;
    using GuardianList = std::vector<std::shared_ptr<Guardian>>;
    using ResultList = std::vector<std::shared_ptr<GuardianStatInfo>>;

    // Registry.
    static inline bool all_processed = false;
    static inline int owner_player_id = 0;  // the player whose sources are held; 0 for none
    static inline SdPtr hero_stat_data, guild_stat_data, guild_welfare_stat_data, guardian_stat_data,
        equipment_stat_data, research_stat_data, dmon_stat_data;
    static inline SdPtr summarize_stat_data = std::make_shared<StatData>();
    static inline SdDict equipment_stat_data_dict, research_stat_data_dict, in_deck_dmon_stat_data_dict,
        dmon_stat_data_dict;
    // A guardian's in-deck and standby sources are made when read, of what its record held at its
    // last update: a login of many guardians makes none of them per record.
    struct GuardianSources {
        std::shared_ptr<Guardian> guardian;
        GuardianStatInputs inputs;
        SdPtr in_deck;  // kept once made, until the next update
    };
    // By guardian type, in the order of first update.
    static inline OrderedMap<std::string, GuardianSources> guardian_stat_data_dict;
    // The in-deck source of the player's guardian of that type; none without one.
    static SdPtr inDeckGuardianStatData(const std::string& guardian_type);
    // Every guardian's in-deck source, in the order of guardian_stat_data_dict.
    static SdDict inDeckGuardianStatDataDict();
    // The guardians' part: every standby source summed in that order.
    static SdPtr guardianStandbyPart();
    // An invention's in-deck source is made when read, of what its record held at its last update: a
    // login of many inventions makes none of them per record.
    struct InventionSources {
        std::shared_ptr<Invention> invention;
        InventionStatInputs inputs;
        SdPtr in_deck;  // kept once made, until the next update
    };
    // By invention id, in the order of first update.
    static inline OrderedMap<int64_t, InventionSources> invention_stat_data_dict;
    // The in-deck source of the player's invention of that id; none without one.
    static SdPtr inDeckInventionStatData(int64_t id);
    // Every invention's in-deck source by its id's text, in the order of invention_stat_data_dict.
    static SdDict inDeckInventionStatDataDict();
    static inline SdPtr clothesStatData = std::make_shared<StatData>();
    static inline OrderedMap<int, SdPtr> clothesStatDataDic, clothesCollectionStatDataDic;

    // Story result cache and the other modes' last results.
    static inline SdPtr end_sd, end_guar_sd, end_invention_sd, end_dmon_sd;
    static inline std::optional<std::map<std::string, StatDict>> result_stat_dict;
    static inline std::vector<std::string> end_party_types;  // the story party the cache was computed for
    static inline SdPtr ff_end_sd = std::make_shared<StatData>(),
                        ff_end_guar_sd = std::make_shared<StatData>(),
                        ff_end_invention_sd = std::make_shared<StatData>(),
                        ff_end_dmon_sd = std::make_shared<StatData>();
    static inline SdPtr pirate_end_sd = std::make_shared<StatData>(),
                        pirate_end_guar_sd = std::make_shared<StatData>(),
                        pirate_end_invention_sd = std::make_shared<StatData>(),
                        pirate_end_dmon_sd = std::make_shared<StatData>();
    static inline SdPtr tempo_end_sd = std::make_shared<StatData>(),
                        tempo_end_guar_sd = std::make_shared<StatData>(),
                        tempo_end_invention_sd = std::make_shared<StatData>(),
                        tempo_end_dmon_sd = std::make_shared<StatData>();
    static inline int story_computations = 0;  // how many story results were computed (diagnostics)

    // The arena opponent's sources, built for the snapshot of that name and JSON text.
    static inline std::optional<std::string> arena_summarize_stat_data_name;
    static inline std::string arena_summarize_stat_data_contents;
    static inline SdPtr arena_summarize_stat_data;
    static inline SdDict arena_in_deck_guardian_stat_data_dict, arena_in_deck_invention_stat_data_dict,
        arena_in_deck_dmon_stat_data_dict;

    static const std::vector<Stat>& bannedStats(BattleMode mode);

    // The sources of the player's summary, in the order their parts are summed (a float sum depends
    // on it).
    static const std::vector<std::string_view>& sourceNames();
    // What a content gives for its source, registered under the source's name from a namespace-scope
    // initialiser of its own folder. Each member may be empty.
    struct Source {
        // Adds the part made of items to the accumulator; deck is the equipment deck "Equip" effects
        // follow (none: the player's). Empty: each item, in key order.
        std::function<void(StatData& sum, const SdDict& items, std::optional<int> deck)> add;
        // Follows a change of a guardian's source (the dmon of the guardian's type).
        std::function<void(const std::shared_ptr<Guardian>&)> followGuardian;
    };
    // True, for use as an initialiser; a second registration is kept as an error and ignored.
    static bool addSource(std::string_view name, Source source);
    // The registration errors, each logged: a source registered twice or not on the list; a name on
    // the list without a source is logged. Run at start-up.
    static std::vector<std::string> checkSources();
    // The part of a source made of items with what its content adds over them.
    static SdPtr sourcePart(std::string_view name, const SdDict& items, std::optional<int> deck = std::nullopt);

    // Updates of the sources; records of another player are ignored where the record names one.
    static void updateHero(const Player& player);
    static void updateGuild(int guild_level);
    static void updateGuild(const std::vector<std::shared_ptr<GuildWelfare>>& guild_welfare_list);
    static void updateGuardian(const std::shared_ptr<Guardian>& guardian);
    static void updateDmon(const std::shared_ptr<Dmon>& dmon, const std::shared_ptr<Guardian>& guardian);
    static void updateEquipment(const std::shared_ptr<Equipment>& equipment);
    static void updatePlayerResearch(const std::shared_ptr<PlayerResearch>& player_research);
    static void updateInvention(const std::shared_ptr<Invention>& invention);
    static void updateGuardianClothes(const std::shared_ptr<GuardianClothes>& guardianClothes);
    static void procAll();
    static void resetEndResult(const std::string& from);

    static SdPtr summarize();
    // The parts by source name, summed in the order of sourceNames(); a part not given adds nothing.
    using Parts = std::map<std::string_view, const StatData*>;
    static SdPtr summarize(const Parts& parts);
    static SdPtr createStatData(const SdDict& sd_dict);
    // The sum with the set bonuses of the items in equipment_deck (none: the current player's deck).
    static SdPtr procEquipment(const SdDict& equipment_sd_dict,
                               std::optional<int> equipment_deck = std::nullopt);
    static SdPtr procClothes();
    static void calculateClothes(const GuardianClothes& item);

    // Per-battle stats of a party; none without a summary.
    static std::optional<ResultList> getGuardianStatDict(const GuardianList& party, BattleMode mode);
    static std::optional<ResultList> getGuardianStatDict(
        const GuardianList& party, const StatData* summarized_sd, const StatData* guild_welfare_sd,
        const SdDict& in_deck_guardian_sd_dict, const SdDict& in_deck_dmon_stat_data_dict,
        const SdDict& in_deck_invention_sd_dict, BattleMode mode);
    // The arena opponent's party stats; rebuilds the opponent cache unless it was built for a snapshot
    // of the same name and JSON text.
    static std::optional<ResultList> getGuardianStatDict(const GuardianList& enemy_guardian_list,
                                                         const TargetDataView& target_data_view);
    // Builds the opponent summary and in-deck maps from the snapshot into the cache (not its key).
    static void getArenaSummarizeStatData(const TargetDataView& target_data_view);
    static BigDouble calcNGetStatValue(const GuardianModel& guardian_model, const StatInfo& target_stat_info,
                                       const StatData& target_stat_data);
    static void calcToUnitStatInfo(UnitStatInfo* unit_stat_info, const StatInfo& target_stat_info,
                                   const BigDouble& target_value);
    static int getLevelFixValue(BattleMode mode) { return mode == BattleMode::story ? -1 : 1; }
    static int getReinforcementFixValue(BattleMode mode) {
        return (mode == BattleMode::tower || mode == BattleMode::dmon_dungeon) ? 1 : -1;
    }

    // Queries.
    static std::shared_ptr<GuardianStatInfo> getGuardianStat(const std::string& target_guardian_type);
    static BigDouble getEndStat(Stat stat, BattleMode mode);
    static BigDouble getStat(Stat stat, UnitGroup group, StatMainAgentType agentType,
                             StatData::RangeType range);
    static UnitMoveType getMoveType(const std::string& move_type);
    static UnitAttackType getAttackType(const std::string& attack_type);
    // The current story deck's party.
    static GuardianList storyParty();

    // Monster line-ups per mode; the contents define those of their own modes.
    using MonsterList = std::vector<std::shared_ptr<MonsterStatInfo>>;
    // The monster tables the line-ups are built from, registered by name from their contents' folders:
    // the row of a monster type, or none.
    using MonsterTable = std::function<std::shared_ptr<EnemyStatDataModel>(const std::string& monster_type)>;
    static const std::vector<std::string_view>& monsterTableNames();
    // True, for use as an initialiser; a second registration is kept as an error and ignored.
    static bool addMonsterTables(std::initializer_list<std::pair<std::string_view, MonsterTable>> tables);
    // The registration errors of the monster tables, each logged (part of checkSources).
    static std::vector<std::string> checkMonsterTables();
    // The row of a monster type in the named table; none for an unknown type, or a table not registered
    // (logged).
    static std::shared_ptr<EnemyStatDataModel> monsterRow(std::string_view table, const std::string& monster_type);
    // The pool's pick of count monsters (-1: the pool's own count), each built from its row of the named
    // table and adjusted; an unknown pool gives nothing. picked: whether the pick held any monster.
    static MonsterList pickMonsters(const std::string& pool_id, int count, std::string_view table,
                                    const std::function<void(MonsterStatInfo&)>& adjust, bool* picked = nullptr);
    static MonsterList getStoryMonsterStatInfoList(int stage);
    static MonsterList getDungeonMonsterStatInfoList(const std::string& dungeon, int stage);
    static MonsterList getTowerMonsterStatInfoList(int stage);
    static MonsterList getRaidMonsterStatInfoList(const GuildbossFloorModel& model);
    static MonsterList getDmonDungeonMonsterStatInfo(const DmonDungeonModel* ddm);
    static MonsterList getInventionDungeonMonsterStatInfo(const InventionDungeonModel* idm,
                                                          ResultList& guardian_stat_info);
    static MonsterList getLimitedDungeonMonsterStatInfo(const LimitedDungeonFloor& floor,
                                                        ResultList& guardian_stat_info);

    // War attack power: one unit's figure (1 to 2147483646; 0 without the weight table), and the group
    // sums and total (keys Patch, Publi, Cheat, None) of the guild war party (force_fight) or an island
    // deck; none for another mode, without the weight table or without the party's stats. Sums saturate.
    using WarAttackDict = OrderedMap<UnitGroup, int32_t>;
    static int getWarAttack(int player_level, UnitStatInfo& unit_stat_info, BattleMode mode);
    static std::optional<WarAttackDict> getWarAttackDict(BattleMode mode, int deck);
    // The war party's sums raised by the guild's war research.
    static std::optional<WarAttackDict> getWarAttackDict(const GuildWar& guild_war);
    static void printWarAttack(BattleMode mode, int deck);

    // Developer reports, written to the platform log with colour tags; keys from the server are escaped.
    static void printStatManager(const StatData* endSD, const StatData* herSD, const StatData* guiSD,
                                 const StatData* gweSD, const StatData* guaSD, const StatData* equSD,
                                 const StatData* resSD, const StatData* dmoSD, const StatData* invSD);
    static void printSM();
    static void printTempoSM();
    // gua_list none computes nothing and prints the registry only.
    static void printDeckStat(const GuardianList* gua_list, BattleMode mode);
    static void printDeckStat(const UnitManager* unitManager, GameMain::GAME_MODE mode);
    // One source by name ("end", "hero", "guild", "guild_welfare", "guardian", "equipment", "research",
    // "dmon", "invention"); empty for another name or a source that does not exist yet.
    static std::string getStatDataStr(std::string_view type);
    static void printStatistics();

    // Invention-dungeon penalties.
    static bool checkPenaltyCondition(const ResultList& guardian_stat_info,
                                      const InventionDungeonPenaltyModel& penalty);
    static void applyPenalty(ResultList& guardian_stat_info, MonsterList& enemy_stat_info,
                             const InventionDungeonPenaltyModel& penalty);

    static void reset();

  private:
    static bool own(int player_id);
    // Takes source out of total; false when that cannot be done exactly (a zero factor): rebuild instead.
    static bool takeOut(StatData& total, const StatData* source);
    static void updateStatDataDict(const std::string& key, SdPtr new_stat_data, SdDict& target_dict,
                                   SdPtr* target_stat_data);
    static void dropPlayerSources();
    // Runs the followers of a guardian's change (the dmon source's).
    static void followGuardian(const std::shared_ptr<Guardian>& guardian);
};

}  // namespace game
