// The player's guardians and the guardian definitions, held for the run.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/foundation/BigDouble.h"
#include "core/foundation/FlatMap.h"
#include "guardians/data/ActiveSkillModel.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianEffectModels.h"
#include "guardians/data/GuardianModel.h"
#include "guardians/souldust/PlayerSouldust.h"
#include "guardians/souldust/RecruitExcludeGuardian.h"
#include "platform/Json.h"
#include "platform/KeyIndex.h"
#include "stats/Stat.h"

namespace game {

// The guardian rows by type, in the order of their types, with a hashed index of the types beside
// them: a login looks up one row per guardian, tens of thousands at a time.
class GuardianModelTable {
public:
    using Map = FlatMap<std::string, std::shared_ptr<const GuardianModel>>;
    using key_type = Map::key_type;
    using mapped_type = Map::mapped_type;
    using value_type = Map::value_type;
    using iterator = Map::iterator;
    using const_iterator = Map::const_iterator;

    mapped_type& operator[](const std::string& type) {
        const auto [it, added] = rows_.try_emplace(type);
        if (added) filed(it);
        return it->second;
    }
    template <class Key, class Row>
    iterator emplace_hint(const_iterator hint, Key&& type, Row&& row) {
        const size_t before = rows_.size();
        const iterator it = rows_.emplace_hint(hint, std::forward<Key>(type), std::forward<Row>(row));
        if (rows_.size() != before) filed(it);
        return it;
    }
    // The rows of a whole table at once, as FlatMap::placeAll puts them.
    template <class Seen>
    void placeAll(Map::Slots rows, Seen&& seen) {
        rows_.placeAll(std::move(rows), std::forward<Seen>(seen));
        index_.rebuild(rows_.size(), placeHash());
    }
    // The row held under type; none when there is none.
    const mapped_type* find(std::string_view type) const {
        const uint32_t at = index_.find(platform::KeyIndex::hashOf(type),
                                        [&](uint32_t place) { return rows_.begin()[place].first == type; });
        return at == platform::KeyIndex::npos ? nullptr : &rows_.begin()[at].second;
    }
    // Starts loading the index slot where a look-up of type begins.
    void prefetch(std::string_view type) const { index_.prefetch(platform::KeyIndex::hashOf(type)); }
    // Room for count rows without growing the index.
    void reserve(size_t count) {
        rows_.reserve(count);
        index_.reserve(count, placeHash());
    }
    size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    void clear() {
        rows_.clear();
        index_.clear();
    }
    iterator begin() { return rows_.begin(); }
    iterator end() { return rows_.end(); }
    const_iterator begin() const { return rows_.begin(); }
    const_iterator end() const { return rows_.end(); }

private:
    // The hash of the row at a place, for the index to file it afresh as it grows.
    struct PlaceHash {
        const GuardianModelTable* table;
        size_t operator()(size_t place) const {
            return platform::KeyIndex::hashOf(table->rows_.begin()[place].first);
        }
    };
    PlaceHash placeHash() const { return {this}; }
    // A row put after every type held takes the next place; one put among them moves the places after it.
    void filed(const_iterator it) {
        if (it + 1 == rows_.end())
            index_.add(platform::KeyIndex::hashOf(it->first), placeHash());
        else
            index_.rebuild(rows_.size(), placeHash());
    }

    Map rows_;
    platform::KeyIndex index_;  // type to its place in rows_
};

class GuardianDataSet {
public:
    static constexpr int INIT_MAX_PARTY = 5;
    static constexpr int MAX_PARTY_EXPAND = 10;
    static constexpr int TRANSTONE_CHANGE_RATE = 5;
    static constexpr int MAX_RANK = 7;
    // Offer walks stop after this many steps.
    static constexpr int MAX_OFFER_STEPS = 100000;

    using GuardianPtr = std::shared_ptr<Guardian>;
    using GuardianList = std::vector<GuardianPtr>;

    // ---- tables, each replaced whole by a load
    static inline std::shared_ptr<const GuardianConstModel> guardian_const_model;
    static inline GuardianModelTable guardian_model_dict;  // by type
    static inline FlatMap<int, std::shared_ptr<const PromotionEffectModel>> promotion_effect_model_dict;
    static inline FlatMap<int, std::shared_ptr<const PromotionEffectModel>> promotion_possession_effect_model_dict;
    static inline FlatMap<int, std::shared_ptr<const TransforceResetModel>> transforce_rest_1_3_model_dict;
    static inline FlatMap<int, std::shared_ptr<const TransforceResetModel>> transforce_rest_4_6_model_dict;
    // Active skill rows of guardians and monsters, by skill id.
    static inline FlatMap<std::string, std::shared_ptr<const ActiveSkillModel>> active_skill_model_dict;
    static inline FlatMap<int, std::shared_ptr<const SouldustModel>> souldust_model_dict;  // by grade
    static inline FlatMap<int, FlatMap<int, std::shared_ptr<const TranscendenceModel>>> transcendence_model_dict;
    static inline FlatMap<std::string, FlatMap<int, std::shared_ptr<const PromotionModel>>> promotion_model_dict;
    static inline FlatMap<int, FlatMap<int, std::shared_ptr<const PromotionCostValueModel>>>
        promotion_cost_value_model_dict;
    static inline FlatMap<int, FlatMap<int, std::shared_ptr<const TransforceModel>>> transforce_model_dict;
    static inline FlatMap<std::string, FlatMap<int, std::shared_ptr<const PassiveSkillModel>>>
        passive_skill_model_dict;
    // Guardian type to guardian id; names and passive texts are keyed by the id.
    static inline FlatMap<std::string, int> guardianIdDict;
    static inline FlatMap<std::string, std::shared_ptr<const GuardianExcludeModel>> guardian_exclude_model_dict;

    // ---- the player's state
    // The player's records by type, owned or not, in the order each type was first added.
    static inline OrderedMap<std::string, GuardianPtr> guardian_dict;
    // Exclusions from soul-stone assembly as the soul dust page last sent them (read by nothing).
    static inline std::map<std::string, std::shared_ptr<RecruitExcludeGuardian>> exclude_dict;
    static inline std::shared_ptr<PlayerSouldust> playerSouldust;

    // Counts of the last getPartyList: guardians in the deck and waiting ones, and whether either
    // holds a new guardian.
    static inline int curPartyCount = 0;
    static inline int curWaitCount = 0;
    static inline bool curPartyHasNew = false;
    static inline bool curWaitHasNew = false;
    // The highest level and reinforcement among the guardians read so far.
    static inline int guardianHighestLevel = 0;
    static inline int guardianHighestReinforce = 0;
    // Types logged for having no definition.
    static inline std::set<std::string> undefinedTypesLogged;

    // ---- table look-ups; none when a key is absent
    static std::shared_ptr<const GuardianModel> getModel(const std::string& guardian_type);
    static std::shared_ptr<const GuardianModel> getGuardianModel(const std::string& guardian_type) {
        return getModel(guardian_type);
    }
    static std::shared_ptr<const TranscendenceModel> getTranscendenceModel(int grade, int transcendence);
    static std::shared_ptr<const TranscendenceModel> GetTranscendenceModel(int grade, int transcendence) {
        return getTranscendenceModel(grade, transcendence);
    }
    static std::shared_ptr<const TransforceModel> GetTransforceModel(int grade, int transforce);
    static std::shared_ptr<const PromotionModel> getPromotionModel(const std::string& guardianType, int rank);
    static std::shared_ptr<const PromotionEffectModel> getPromotionEffectModel(int id);
    static std::shared_ptr<const PromotionEffectModel> getPromotionPossessionEffectModel(int id);
    static std::shared_ptr<const PromotionCostValueModel> getPromotionCostValueModel(int grade, int rank);
    // The active skill row of that id; none for an empty id, "0" or an id without a row.
    static std::shared_ptr<const ActiveSkillModel> getActiveModel(const std::string& id);
    static std::shared_ptr<const PassiveSkillModel> getPassiveModel(const std::string& guardianType, int seq);
    static std::shared_ptr<const SouldustModel> getSouldustModel(int grade);
    static std::shared_ptr<const GuardianExcludeModel> getGuardianExcludeModel(const std::string& guardianType);

    // Loader of the table set "guardian" ("guardian_model_set"), in this order: constants, guardian
    // rows (with their derived values), promotion and possession effects, the two transforce reset
    // tables, active skills, soul dust, then transcendence, promotion, promotion cost, transforce and
    // passive rows by their two keys, the id list and the exclusions (kept when the set has none).
    // Every dictionary is replaced whole; a key met twice in one list is logged and its first row
    // kept. A row that cannot be read leaves the tables as they were (platform::JsonError); a set
    // without that object or "guardian_model_list" is refused (false) and leaves them as they were.
    static bool initModel(const platform::json::Value& json);

    // ---- intake
    // The object's "guardian_list" through setGuardianList; nothing without it. Login data comes
    // with earned false, a reward result with true.
    static void setGuardianData(const platform::json::Value& json, bool isEarn);
    // One record per element, each read through its own reading (reconciliation and stats), then
    // stored in order. An element that cannot be read is logged and skipped; nothing for a non-array.
    static void setGuardianList(const platform::json::Value& array, bool isEarn);
    static void setGuardianList(const GuardianList& list, bool isEarn);
    // Builds and stores one record; false for a missing or non-object value.
    static bool setGuardian(const platform::json::Value& json, bool isEarn);
    static bool setGuardian(const platform::Json* json, bool isEarn) {
        return setGuardian(json ? platform::json::Value(*json) : platform::json::Value(), isEarn);
    }
    // Stores the record in place of the held one of its type (or adds it). True only when the
    // record is owned and no owned one was held. With isEarn it is marked new, the current story
    // deck recounted, the guide quest's guardian count set and guardian_earn raised. Raises the
    // highest level and reinforcement. A record without a type is logged and not stored.
    static bool setGuardian(const GuardianPtr& record, bool isEarn);
    // Replaces the dust record when the object is present.
    static void setPlayerSouldust(const platform::json::Value& json);
    static void setPlayerSouldust(const platform::Json* json) {
        setPlayerSouldust(json ? platform::json::Value(*json) : platform::json::Value());
    }
    static std::shared_ptr<PlayerSouldust> getPlayerSouldust() { return playerSouldust; }
    // Replaces the exclusions (one per type) when the array is present.
    static void setExcludeGuardianList(const platform::json::Value& array);
    static void setExcludeGuardianList(const platform::Json* array) {
        setExcludeGuardianList(array ? platform::json::Value(*array) : platform::json::Value());
    }
    static void setExcludeGuardianList(const std::vector<std::shared_ptr<RecruitExcludeGuardian>>& list);

    // ---- queries; none changes a record
    // The held record of that type, owned or not; none when there is none.
    static GuardianPtr getGuardian(const std::string& type);
    // Whether the record's type has a definition; a type without one is logged once (until reset).
    // Lists for choosing leave such records out.
    static bool hasDefinition(const Guardian& guardian);
    // The records of the list that have a definition, in their order.
    static GuardianList withDefinition(const GuardianList& list);
    // Every held record but "Hero", owned or not, in dictionary order.
    static GuardianList getAllGuardian();
    // The owned records, in the base order.
    static GuardianList getGuardianList();
    // The held records of the types (each once; a type without a record adds nothing), base order.
    static GuardianList getGuardianList(const std::vector<std::string>& types);
    // The owned records among those, base order.
    static GuardianList getOwnedGuardianList(const std::vector<std::string>& types);
    // The held record of the type of the first element of the object's "guardian_list"; builds no
    // record. None for a missing object, list or type.
    static GuardianPtr getGuardianFromRewardJson(const platform::json::Value& json);
    static GuardianPtr getGuardianFromRewardJson(const platform::Json* json) {
        return json ? getGuardianFromRewardJson(platform::json::Value(*json)) : nullptr;
    }
    // Status 1: the owned members of story deck `slot`; status 2: the owned others. Recounts the
    // four party counters. The player's current deck holds at most getPartyCount() members: flagged
    // ones past it (in dictionary order) count as others (logged). A slot other than 1 to 3 makes every
    // owned guardian a member; any other status gives every owned guardian and moves no counter.
    static GuardianList getPartyList(int slot, int status);
    // 5 plus the story end value of inc_max_party, as a float rounded half to even.
    static int getPartyCount();
    static bool isMaxExpand() { return getPartyCount() > 9; }
    static GuardianList getWarParty();
    // The owned guardians of treasure island deck 1 or 2, in dictionary order; empty for any other deck.
    static GuardianList getIslandParty(int deck);

    // ---- growth on the device
    struct LevelupOffer {
        int level = 0;
        BigDouble cost;
    };
    struct ReinforceOffer {
        int reinforce = 0;
        BigDouble cost;
        BigDouble cost50;  // zero when no 50-step offer was recorded
    };
    // The level-up reduction: the story end value of dec_unit_level_up_cost; at or below 0 logged
    // and taken as 1.
    static BigDouble getLevelupReduction();
    // Gold for the step from guardianLevel to the next.
    static BigDouble getLevelupCost(int guardianLevel);
    // The largest ladder count (10 .. 90, 100 .. 900, ...) whose whole cost the gold covers.
    static std::optional<LevelupOffer> getMaxMultiLevelup(int guardianLevel);
    // Up to amount affordable steps: the level stored, the gold charged. None without a record.
    static GuardianPtr guardianLevelUp(const std::string& guardianType, int amount);
    // Sets awaken to the level's hundreds. None without a record.
    static GuardianPtr guardianAwake(const std::string& guardianType);
    // Dragon gems for the reinforcement from guardianReinforce to the next.
    static BigDouble getReinforceCost(int guardianReinforce);
    // Dragon gems of the reinforcements 0 .. reinforceCount - 1, rounded as the game shows them.
    static BigDouble getReinforceCostFromZero(int reinforceCount);
    // The largest ladder count of reinforcements the dragon gems cover, with the 50-step cost.
    static std::optional<ReinforceOffer> getMaxMultiReinforce(int guardianReinforce);
    // After a rebirth: every record at level 1 and awaken 0, stats rebuilt, nothing left queued.
    static void resetGuardianLevel();

    static void reset();
};

}  // namespace game
