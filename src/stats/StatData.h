// The stat accumulator: each source's contributions per target bucket, with their log lines.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/foundation/UnitEnums.h"
#include "stats/Stat.h"

namespace game {

class Player;
class Guardian;
class Equipment;
struct PlayerResearch;
struct Dmon;
class Invention;
struct GuildWelfare;
struct GuardianClothes;
struct GuardianClothesCollectionOptionModel;

// A log line's reason: one pointer wide. The text is made once and shared by every copy of the line
// (a source's lines are copied into each sum it is part of); it goes with the last copy.
class LogText {
  public:
    LogText() = default;
    LogText(std::string_view text);  // NOLINT: read as the text it holds
    LogText(const char* text) : LogText(std::string_view(text)) {}
    LogText(const std::string& text) : LogText(std::string_view(text)) {}
    LogText(const LogText& other) noexcept : held_(other.held_) {
        if (held_) held_->refs.fetch_add(1, std::memory_order_relaxed);
    }
    LogText(LogText&& other) noexcept : held_(std::exchange(other.held_, nullptr)) {}
    LogText& operator=(LogText other) noexcept {
        std::swap(held_, other.held_);
        return *this;
    }
    ~LogText() { release(); }

    std::string_view view() const { return held_ ? std::string_view(held_->text, held_->size) : std::string_view(); }
    const char* data() const { return held_ ? held_->text : ""; }
    size_t size() const { return held_ ? held_->size : 0; }
    operator std::string_view() const { return view(); }  // NOLINT
    operator std::string() const { return std::string(view()); }  // NOLINT
    friend bool operator==(const LogText& a, const LogText& b) { return a.held_ == b.held_ || a.view() == b.view(); }
    friend bool operator==(const LogText& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const LogText& a, const char* b) { return a.view() == b; }
    friend bool operator==(const LogText& a, const std::string& b) { return a.view() == b; }

  private:
    struct Held {
        std::atomic<uint32_t> refs;
        uint32_t size;
        char text[1];
    };
    void release() noexcept;
    Held* held_ = nullptr;
};

// One contribution as it was combined: after the percent adjustment.
struct StatLog {
    Stat stat;
    LogText reason;
    BigDouble amount;

    // Empty when amount is the stat's base value; else reason, "( ", the amount, " )".
    std::string ToString() const;
};

using StatLogDict = StatTable<std::vector<StatLog>>;

// What a guardian's sources are made of, as its record held it: whether the record passes their gate
// (a definition, a level and a grade of at least 1) and its grade, rank and transforce.
struct GuardianStatInputs {
    bool passes = false;
    int32_t grade = 0;
    int32_t rank = 0;
    int32_t transforce = 0;

    static GuardianStatInputs of(const Guardian& guardian);
};

// What an invention's source is made of, as its record held it: its catalogue row, its reinforcement,
// the guardian that wears it and its three confirmed options.
struct InventionStatInputs {
    int32_t model_id = 0;
    int32_t inven_reinforcement = 0;
    int32_t options[3] = {0, 0, 0};
    std::string guardian;

    static InventionStatInputs of(const Invention& invention);
};

using Reason = std::optional<std::string_view>;  // none writes no log line

class StatData {
  public:
    enum class RangeType { melee = 0, range = 1 };

    // The class-wide tables.
    static const std::array<StatInfo, kStatCount>& stat_info_dict();
    static const StatInfo& info(Stat s) { return stat_info_dict()[static_cast<size_t>(s)]; }
    static const std::unordered_map<std::string, const StatInfo*>& option_to_stat_info_dict();
    static const StatInfo* optionInfo(std::string_view option_name);
    static const std::vector<Stat>& group_stat();
    static bool isGroupStat(Stat s);
    // Chance stat to its paired stat's descriptor (may be none); only the twelve chance stats are keys.
    static const std::map<Stat, const StatInfo*>& chance_based_stat();

    StatData() = default;
    explicit StatData(const Player& player);
    explicit StatData(int guild_level);
    explicit StatData(const std::vector<std::shared_ptr<GuildWelfare>>& guild_welfare_list);
    explicit StatData(const std::shared_ptr<Guardian>& guardian);
    StatData(const std::shared_ptr<Guardian>& guardian, bool in_party);
    // The same source made of inputs the record held earlier.
    StatData(const std::shared_ptr<Guardian>& guardian, const GuardianStatInputs& inputs, bool in_party);
    // An "Equip" effect counts when the item sits in equipment_deck; none: the current player's deck.
    explicit StatData(const std::shared_ptr<Equipment>& equipment,
                      std::optional<int> equipment_deck = std::nullopt);
    explicit StatData(const std::shared_ptr<PlayerResearch>& player_research);
    // The special option row is chosen by target_guar's rank; without one, by the rank of the player's
    // guardian of the dmon's type when player_rank is set, else rank 1.
    StatData(const std::shared_ptr<Dmon>& dmon, bool in_party, const std::shared_ptr<Guardian>& target_guar,
             bool player_rank = true);
    explicit StatData(const std::shared_ptr<Invention>& invention);
    // The same source made of inputs the record held earlier.
    StatData(const std::shared_ptr<Invention>& invention, const InventionStatInputs& inputs);
    explicit StatData(const GuardianClothes& guardianClothes);
    explicit StatData(const GuardianClothesCollectionOptionModel& optionModel);

    OrderedMap<std::string, StatDict> obj_stat_enum_dict;
    StatDict all_stat_enum_dict, patch_stat_enum_dict, publi_stat_enum_dict, cheat_stat_enum_dict,
        range_stat_enum_dict, melee_stat_enum_dict, patch_melee_stat_enum_dict, publi_melee_stat_enum_dict,
        cheat_melee_stat_enum_dict, patch_range_stat_enum_dict, publi_range_stat_enum_dict,
        cheat_range_stat_enum_dict, none_stat_enum_dict;
    // The record the source was made of, where its content reads it back (a research source keeps none).
    std::shared_ptr<Guardian> guardian;
    std::shared_ptr<Equipment> equipment;
    std::shared_ptr<Dmon> dmon;
    std::shared_ptr<Invention> invention;
    OrderedMap<std::string, StatLogDict> obj_stat_log_dict;
    StatLogDict all_stat_log_dict, patch_stat_log_dict, publi_stat_log_dict, cheat_stat_log_dict,
        range_stat_log_dict, melee_stat_log_dict, patch_melee_stat_log_dict, publi_melee_stat_log_dict,
        cheat_melee_stat_log_dict, patch_range_stat_log_dict, publi_range_stat_log_dict,
        cheat_range_stat_log_dict, none_stat_log_dict;

    // One contribution to one stat of one bucket; none as target map does nothing.
    static void calculate(StatDict* target_dict, Stat target_stat, const BigDouble& target_value,
                          bool do_adjust, StatLogDict* sl_dict, Reason reason);
    static void neglect(StatDict* target_dict, Stat target_stat, const BigDouble& target_value,
                        bool do_adjust, StatLogDict* sl_dict, Reason reason);
    // Every entry of calc_dict, adjusted, without log lines.
    static void calculate(StatDict* target_dict, const StatDict& calc_dict, Reason reason);
    static void neglect(StatDict* target_dict, const StatDict& neg_dict, Reason reason);
    static void addToStatLog(StatLogDict* sl_dict, Stat stat, std::string_view reason,
                             const BigDouble& amount);
    static void addToStatLog(StatLogDict* sl_dict, Stat stat, const StatLog& sl);
    static void removeFromStatLog(StatLogDict* sl_dict, Stat stat, std::string_view reason);
    static void removeFromStatLog(StatLogDict* sl_dict, Stat stat, const StatLog& sl) {
        removeFromStatLog(sl_dict, stat, sl.reason);
    }
    // Product for a multiplying percent stat, sum otherwise; one value comes back unchanged.
    static BigDouble endCalculate(const StatInfo& target_stat_info, std::span<const BigDouble> values);

    // Merges source into this accumulator, or takes it out; none does nothing.
    void calculate(const StatData* target_stat_data, Reason reason = std::nullopt);
    void neglect(const StatData* target_stat_data, Reason reason = std::nullopt);
    // calculate(&source) for a source none of whose per-object keys this one holds: its per-object
    // buckets are moved in, after those held.
    void calculateNewObjects(StatData&& source);
    // Whether any multiplying entry holds 0 (taking such a source out cannot be undone by division).
    bool holdsZeroFactor() const;
    // The same values in every bucket and per-object bucket (the log lines are not compared).
    bool sameValues(const StatData& other) const;

    StatDict* getBattleStatEnumDict(Stat target_stat, std::optional<std::string_view> target_type,
                                    std::optional<std::string_view> obj_key);
    StatLogDict* getStatLogDict(Stat target_stat, std::optional<std::string_view> target_type,
                                std::optional<std::string_view> obj_key);

    void calculateOption(std::string_view option_name, std::string_view target_type,
                         std::optional<std::string_view> obj_key, const BigDouble& value, bool do_adjust,
                         Reason reason);
    void calculateStat(Stat target_stat, std::string_view target_type,
                       std::optional<std::string_view> obj_key, const BigDouble& value, bool do_adjust,
                       Reason reason);

    // A guardian's value from All, its group, its range and its group-and-range bucket.
    BigDouble getBattleStatValue(Stat target_stat, UnitGroup group_type, RangeType range_type) const;
    static BigDouble getBattleStatValue(const StatInfo& stat_info, const StatDict* target_dict);
    BigDouble getNonBattleStatValue(Stat target_stat) const;

    BigDouble getIncAttackStatistics(UnitGroup g, RangeType r) const {
        return getBattleStatValue(Stat::inc_damage, g, r);
    }
    BigDouble getIncHealthStatistics(UnitGroup g, RangeType r) const {
        return getBattleStatValue(Stat::inc_health, g, r);
    }
    BigDouble getIncAttackSpeedStatistics(UnitGroup g, RangeType r) const {
        return getBattleStatValue(Stat::inc_attack_speed, g, r);
    }
    BigDouble getIncMoveSpeedStatistics(UnitGroup g, RangeType r) const {
        return getBattleStatValue(Stat::inc_move_speed, g, r);
    }
    BigDouble getIncCriticalChanceStatistics(UnitGroup g, RangeType r) const {
        return getBattleStatValue(Stat::inc_critical_chance, g, r);
    }
    BigDouble getIncCriticalDamageStatistics(UnitGroup g, RangeType r) const {
        return getBattleStatValue(Stat::inc_critical_damage, g, r);
    }
    BigDouble getIncDefenseStatistics(UnitGroup g, RangeType r) const {
        return getBattleStatValue(Stat::inc_defense, g, r);
    }
    BigDouble getIncMagicResistStatistics(UnitGroup g, RangeType r) const {
        return getBattleStatValue(Stat::inc_magic_resist, g, r);
    }
    BigDouble getIncDamageReduceStatistics(UnitGroup g, RangeType r) const {
        return getBattleStatValue(Stat::inc_damage_reduce, g, r);
    }
    BigDouble getIncMinerCollecting() const {
        return getNonBattleStatValue(Stat::inc_miner_collecting_value);
    }
    BigDouble getIncDragonGem() const { return getNonBattleStatValue(Stat::inc_dragon_gem); }
    BigDouble getDecMinerUnlockPrice() const { return getNonBattleStatValue(Stat::dec_miner_unlock_price); }
    BigDouble getDecUnitLevelUpCost() const { return getNonBattleStatValue(Stat::dec_unit_level_up_cost); }
    BigDouble getIncFlask() const { return getNonBattleStatValue(Stat::flask_increase); }
    BigDouble getIncDungeonResource() const {
        return getNonBattleStatValue(Stat::inc_dungeon_material) +
               getNonBattleStatValue(Stat::inc_dungeon_resource);
    }

    // Developer dumps with colour tags. One bucket: empty when the map is missing, else its heading and
    // one line per stat (with its log lines when print_detail is set). The whole accumulator: the title,
    // the 13 shared buckets, then the per-object buckets that hold a stat. Keys and reasons are escaped.
    static std::string getStatDictBlock(std::string_view block_title, const StatDict* stat_enum_dict,
                                        const StatLogDict* stat_log_dict, bool print_detail);
    std::string printStatData(std::optional<std::string_view> title, bool print_detail) const;

    // The shared buckets in merge order, with their log sides.
    static constexpr size_t kBucketCount = 13;
    static const std::array<StatDict StatData::*, kBucketCount> kValueBuckets;
    static const std::array<StatLogDict StatData::*, kBucketCount> kLogBuckets;

  private:
    // The bucket index of a target type; -1 for "Me", -2 for a text outside the table.
    static int bucketIndex(std::string_view target_type);
    // Prepares the value and log maps of "Me" under key.
    void prepareMe(const std::string& key, bool with_log);
    void promotionWalk(const Guardian& g, int rank, bool in_party);
    // The shared buckets' part of calculate.
    void calculateShared(const StatData& source);
};

}  // namespace game
