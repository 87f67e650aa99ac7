// The stat vocabulary: every stat, how its contributions combine, and its descriptor.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/foundation/BigDouble.h"
#include "platform/KeyIndex.h"

namespace game {

// The largest size of a stat value a table row gives (an option, an effect or its growth per level,
// a transcendence effect): the tables' percents and flat adds stay in the thousands, and a million
// times any 32-bit level, summed over every source, stays a finite float far from overflow.
inline constexpr double MAX_TABLE_STAT_VALUE = 1e6;

// Why a table row's stat value cannot be taken: not a number, infinite, or past
// MAX_TABLE_STAT_VALUE either way; nullptr when it can.
inline const char* tableStatValueFault(double value) {
    if (std::isnan(value)) return "stat value not a number";
    if (std::isinf(value)) return "stat value infinite";
    if (std::fabs(value) > MAX_TABLE_STAT_VALUE) return "stat value past its bound";
    return nullptr;
}
// The first fault of a row's stat values.
inline const char* tableStatValueFault(std::initializer_list<double> values) {
    for (double v : values)
        if (const char* fault = tableStatValueFault(v)) return fault;
    return nullptr;
}

// 0 to 80 act on units in battle, 81 to 102 on the economy.
enum class Stat : int {
    attack,
    health,
    inc_health,
    defense,
    inc_defense,
    dec_defense,
    magic_resist,
    inc_magic_resist,
    dec_magic_resist,
    attack_speed,
    inc_attack_speed,
    attack_range,
    inc_attack_range,
    move_speed,
    inc_move_speed,
    critical_chance,
    inc_critical_chance,
    dec_critical_chance,
    critical_damage,
    inc_critical_damage,
    dec_critical_damage,
    inc_damage,
    dec_damage,
    inc_phy_damage_reduce_chance,
    inc_mag_damage_reduce_chance,
    inc_phy_damage_reduce_duration,
    inc_mag_damage_reduce_duration,
    inc_phy_damage_reduce,
    inc_mag_damage_reduce,
    ignore_dec_resistance,
    range_damage_reduce,
    inc_damage_reduce,
    evade,
    inc_evade,
    inc_absolute_evade,
    life_steal,
    inc_skill_cast_chance,
    dec_skill_cast_chance,
    skill_cast_chance_fix,
    status_id,
    attack_speed_fix,
    attack_stun_chance,
    attack_stun,
    stun_immune,
    attack_slow_chance,
    attack_slow_amount,
    attack_slow,
    slow_immune,
    attack_knockback_chance,
    attack_knockback,
    knockback_immune,
    inc_story_damage,
    inc_story_health,
    inc_pvp_damage,
    inc_pvp_health,
    inc_pyramid_damage,
    inc_dungeon_damage,
    inc_raid_damage,
    multi_shot,
    ultimate_dash,
    attack_stack,
    inc_guardian_level,
    absolute_evade,
    absolute_evade_chance,
    temporary_immune,
    passive_level_up,
    inc_passive_level_bonus,
    immune_bubble,
    absolute_damage,
    total_immune,
    patch_immune,
    publi_immune,
    cheat_immune,
    range_immune,
    melee_immune,
    phy_immune,
    mag_immune,
    group_damage_buff,
    attack_range_damage,
    group_only_move_speed,
    group_only_attack_speed,
    inc_miner_collecting_value,
    dec_miner_unlock_price,
    inc_chest_harvesting,
    flask_increase,
    dec_unit_level_up_cost,
    inc_dragon_gem,
    inc_rebirth_stage,
    inc_dungeon_resource,
    inc_dungeon_material,
    game_speed_up,
    game_speed_up_chance,
    stage_skip_chance,
    stage_skip_chance_2,
    inc_power_force,
    inc_power_pirate,
    no_deck_stage_skip_chance,
    no_deck_stage_skip_chance_2,
    no_deck_game_speed_up_chance,
    dec_research_cost,
    dec_research2_cost,
    inc_max_party,
    absent_time_spd_inc,
};

inline constexpr int kStatCount = 103;

// The identifier of a stat, which is also its text form in the tables.
std::string_view statName(Stat stat);
// The stat whose identifier is exactly name; none for any other text.
std::optional<Stat> statFromName(std::string_view name);
// The same, ignoring letter case.
std::optional<Stat> statFromNameIgnoreCase(std::string_view name);
// Every stat in numeric order.
const std::array<Stat, kStatCount>& allStats();

enum class OperationType { add = 0, multiply = 1 };

// The descriptor of one stat; exactly one exists per stat (StatData::stat_info_dict).
class StatInfo {
  public:
    // op_type is kept only for a percent stat; any other stat adds.
    StatInfo(Stat stat, OperationType op_type, bool is_battle_stat, bool is_percent_stat);

    Stat stat;
    OperationType op_type;
    BigDouble base_value;  // 1 for a multiplying stat, else 0
    bool is_battle_stat;
    bool is_percent_inc_stat;

    bool multiplies() const { return op_type == OperationType::multiply; }
};

// A map keyed by Stat that yields its entries in the order they were first added. It is one pointer
// wide: the entries live in one block of their own, made with the first entry. A few entries are found
// by a scan; from kIndexFrom entries on, a table of places by stat is kept beside them.
template <class T>
class StatTable {
  public:
    using Entry = std::pair<Stat, T>;

    StatTable() = default;
    StatTable(const StatTable& other) {
        if (!other.block_ || other.block_->size == 0) return;
        block_ = allocate(other.block_->size);
        for (uint32_t i = 0; i < other.block_->size; ++i) {
            new (entries() + i) Entry(other.entries()[i]);
            ++block_->size;
        }
        if (other.block_->index) block_->index = new Index(*other.block_->index);
    }
    StatTable& operator=(const StatTable& other) {
        if (this != &other) {
            StatTable copy(other);
            std::swap(block_, copy.block_);
        }
        return *this;
    }
    StatTable(StatTable&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    StatTable& operator=(StatTable&& other) noexcept {
        if (this != &other) {
            release();
            block_ = std::exchange(other.block_, nullptr);
        }
        return *this;
    }
    ~StatTable() { release(); }

    T* find(Stat s) {
        const int i = indexOf(s);
        return i < 0 ? nullptr : &entries()[i].second;
    }
    const T* find(Stat s) const {
        const int i = indexOf(s);
        return i < 0 ? nullptr : &entries()[i].second;
    }
    bool contains(Stat s) const { return indexOf(s) >= 0; }
    // The entry of s, added with T's initial value when missing.
    T& operator[](Stat s) {
        int i = indexOf(s);
        if (i < 0) i = add(s);
        return entries()[i].second;
    }
    void set(Stat s, T value) { (*this)[s] = std::move(value); }
    size_t size() const { return block_ ? block_->size : 0; }
    bool empty() const { return size() == 0; }
    const Entry* begin() const { return entries(); }
    const Entry* end() const { return entries() + size(); }
    Entry* begin() { return entries(); }
    Entry* end() { return entries() + size(); }
    // The same entries in the same order.
    friend bool operator==(const StatTable& a, const StatTable& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

    static constexpr size_t kIndexFrom = 12;

  private:
    using Index = std::array<int16_t, kStatCount>;
    // The entries follow the block's head.
    struct Block {
        uint32_t size = 0;
        uint32_t capacity = 0;
        Index* index = nullptr;
    };
    static_assert(sizeof(Block) % alignof(Entry) == 0);

    static Block* allocate(uint32_t capacity) {
        void* raw = ::operator new(sizeof(Block) + capacity * sizeof(Entry));
        Block* block = new (raw) Block;
        block->capacity = capacity;
        return block;
    }
    Entry* entries() const { return block_ ? reinterpret_cast<Entry*>(block_ + 1) : nullptr; }
    void release() noexcept {
        if (!block_) return;
        Entry* items = entries();
        for (uint32_t i = 0; i < block_->size; ++i) items[i].~Entry();
        delete block_->index;
        block_->~Block();
        ::operator delete(block_);
        block_ = nullptr;
    }
    int indexOf(Stat s) const {
        if (!block_) return -1;
        if (block_->index) return (*block_->index)[static_cast<size_t>(s)];
        const Entry* items = entries();
        for (uint32_t i = 0; i < block_->size; ++i)
            if (items[i].first == s) return static_cast<int>(i);
        return -1;
    }
    int add(Stat s) {
        if (!block_ || block_->size == block_->capacity) {
            const uint32_t held = block_ ? block_->size : 0;
            Block* grown = allocate(std::min<uint32_t>(std::max<uint32_t>(2, held * 2), kStatCount));
            Entry* from = entries();
            Entry* to = reinterpret_cast<Entry*>(grown + 1);
            for (uint32_t i = 0; i < held; ++i) {
                new (to + i) Entry(std::move(from[i]));
                ++grown->size;
            }
            if (block_) grown->index = std::exchange(block_->index, nullptr);
            release();
            block_ = grown;
        }
        const uint32_t i = block_->size;
        new (entries() + i) Entry(s, T{});
        ++block_->size;
        if (block_->index) {
            (*block_->index)[static_cast<size_t>(s)] = static_cast<int16_t>(i);
        } else if (block_->size >= kIndexFrom) {
            block_->index = new Index;
            block_->index->fill(-1);
            const Entry* items = entries();
            for (uint32_t k = 0; k < block_->size; ++k)
                (*block_->index)[static_cast<size_t>(items[k].first)] = static_cast<int16_t>(k);
        }
        return static_cast<int>(i);
    }

    Block* block_ = nullptr;
};

// A map that yields its entries in the order they were first added. A few entries are found by a scan;
// from kIndexFrom entries on, an open-addressed index holds one slot per entry (its place beside part
// of its key's hash, so that a probe reads only the entries whose hash matches). The index stands
// apart, so a small map is only its list and one pointer.
template <class K, class V>
class OrderedMap {
  public:
    OrderedMap() = default;
    OrderedMap(const OrderedMap& other)
        : items_(other.items_), index_(other.index_ ? std::make_unique<Index>(*other.index_) : nullptr) {}
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            OrderedMap copy(other);
            std::swap(items_, copy.items_);
            std::swap(index_, copy.index_);
        }
        return *this;
    }
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    V* find(const K& key) {
        const size_t i = indexOf(key);
        return i == kNone ? nullptr : &items_[i].second;
    }
    const V* find(const K& key) const {
        const size_t i = indexOf(key);
        return i == kNone ? nullptr : &items_[i].second;
    }
    bool contains(const K& key) const { return indexOf(key) != kNone; }
    V& operator[](const K& key) {
        if (const size_t i = indexOf(key); i != kNone) return items_[i].second;
        items_.emplace_back(key, V{});
        added();
        return items_.back().second;
    }
    // Adds an entry for a key the map does not hold: the caller knows it (a check would be the
    // look-up this saves).
    V& addNew(K key, V value) {
        items_.emplace_back(std::move(key), std::move(value));
        added();
        return items_.back().second;
    }
    // Starts loading the index slot where a look-up of key begins, for a look-up or an add soon after.
    void prefetch(const K& key) const {
        if (index_) index_->prefetch(hashOf(key));
    }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() {
        index_.reset();
        items_.clear();
    }
    // Room for n entries without moving them or growing the index again.
    void reserve(size_t n) {
        items_.reserve(n);
        if (!index_) {
            if (n < kIndexFrom) return;
            index_ = std::make_unique<Index>();
            index_->rebuild(items_.size(), placeHash());
        }
        index_->reserve(n, placeHash());
    }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    // The same entries in the same order.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.items_ == b.items_; }

    static constexpr size_t kIndexFrom = 9;

  private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    using Index = platform::KeyIndex;

    static size_t hashOf(const K& key) {
        uint64_t h = static_cast<uint64_t>(std::hash<K>{}(key));
        // Integer keys hash to themselves: spread them over the index.
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        return static_cast<size_t>(h);
    }
    // The hash of the entry at a place, for the index to file it afresh as it grows.
    auto placeHash() const {
        return [this](size_t place) { return hashOf(items_[place].first); };
    }
    size_t indexOf(const K& key) const {
        if (!index_) {
            for (size_t i = 0; i < items_.size(); ++i)
                if (items_[i].first == key) return i;
            return kNone;
        }
        const uint32_t at = index_->find(hashOf(key), [&](uint32_t place) { return items_[place].first == key; });
        return at == Index::npos ? kNone : at;
    }
    // Files the last entry; the index is made when the map reaches kIndexFrom entries.
    void added() {
        if (index_) {
            index_->add(hashOf(items_.back().first), placeHash());
            return;
        }
        if (items_.size() < kIndexFrom) return;
        index_ = std::make_unique<Index>();
        index_->rebuild(items_.size(), placeHash());
    }

    std::vector<std::pair<K, V>> items_;
    std::unique_ptr<Index> index_;
};

using StatDict = StatTable<BigDouble>;

}  // namespace game
