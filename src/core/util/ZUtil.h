// Shared display formatting and rules used by the screens of every content, and the progress snapshot
// ("sfggm") of the client-held progress with its level-up queues.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/foundation/BigDouble.h"
#include "core/foundation/Provided.h"
#include "core/foundation/RewardType.h"
#include "core/foundation/UnitEnums.h"
#include "platform/KeyIndex.h"
#include "platform/Routine.h"
#include "platform/ui/Geometry.h"

namespace game {

class Guardian;
class MineWorker;

// One value of an enumeration with its name. An enumeration that can be read from text offers its
// values through a function enumNames(E) found by argument-dependent look-up, returning a range of
// EnumName<E>.
template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

// Records by type, in the order in which the types were first added; a type stands at most once.
template <class T>
class LevelUpQueue {
public:
    using Entry = std::pair<std::string, std::shared_ptr<T>>;

    // Adds the record, or replaces the record already queued under the type (keeping its place).
    void put(const std::string& type, std::shared_ptr<T> record) {
        // Looked up by type: a login on a new device queues every guardian it holds.
        const size_t hash = platform::KeyIndex::hashOf(type);
        const uint32_t at = placeOf(type, hash);
        if (at != platform::KeyIndex::npos) {
            entries_[at].second = std::move(record);
            return;
        }
        index_.add(hash, [this](size_t place) { return hashes_[place]; });
        entries_.emplace_back(type, std::move(record));
        hashes_.push_back(hash);
    }
    void erase(const std::string& type) {
        if (placeOf(type, platform::KeyIndex::hashOf(type)) != platform::KeyIndex::npos)
            eraseIf([&](const Entry& entry) { return entry.first == type; });
    }
    // Removes, in one pass in queue order, the entries for which drop(entry) holds.
    template <class Pred>
    void eraseIf(Pred drop) {
        size_t kept = 0;
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (drop(std::as_const(entries_[i]))) continue;
            if (kept != i) {
                entries_[kept] = std::move(entries_[i]);
                hashes_[kept] = hashes_[i];
            }
            ++kept;
        }
        if (kept == entries_.size()) return;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
        hashes_.resize(kept);
        index_.rebuild(kept, [this](size_t place) { return hashes_[place]; });
    }
    std::shared_ptr<T> find(const std::string& type) const {
        const uint32_t at = placeOf(type, platform::KeyIndex::hashOf(type));
        return at == platform::KeyIndex::npos ? nullptr : entries_[at].second;
    }
    // Starts loading the slot where a look-up of type begins, for a put soon after.
    void prefetch(const std::string& type) const { index_.prefetch(platform::KeyIndex::hashOf(type)); }
    const std::vector<Entry>& entries() const { return entries_; }
    size_t size() const { return entries_.size(); }
    // Room for count entries in all without growing.
    void reserve(size_t count) {
        entries_.reserve(count);
        hashes_.reserve(count);
        index_.reserve(count, [this](size_t place) { return hashes_[place]; });
    }
    bool empty() const { return entries_.empty(); }
    void clear() {
        entries_.clear();
        hashes_.clear();
        index_.clear();
    }

private:
    uint32_t placeOf(const std::string& type, size_t hash) const {
        return index_.find(hash, [&](uint32_t place) { return entries_[place].first == type; });
    }

    std::vector<Entry> entries_;
    std::vector<size_t> hashes_;  // of each entry's type
    platform::KeyIndex index_;    // type to its place in entries_
};

class ZUtil {
public:
    enum class StrColorType { red = 0, yellow = 1, gray = 2, white = 3, etc = 4 };
    enum class EntryLimitType {
        none = 0,
        patch = 1,
        publi = 2,
        cheat = 3,
        star3 = 4,
        star4 = 5,
        star5 = 6,
        a = 7,  // attack attribute "A"
        p = 8,  // attack attribute "P"
        melee = 9,
        range = 10,
    };
    // A content's entry limit; none when the content has no limit.
    using EntryLimit = std::optional<std::vector<EntryLimitType>>;

    // The shared one-second wait of the one-second tick.
    static inline platform::WaitSeconds waitOneSec{1.0};
    // Seconds a deck slot must be held before the guardian's detail popup opens.
    static constexpr float GUARDIAN_SLOT_POINTER_DOWN_TIME = 0.7f;
    static const platform::ui::Color hilightColor;       // "FDFCB7"
    static const platform::ui::Color noselectColor;      // "8B6B63"
    static const platform::ui::Color tourselectColor;    // "C49F8C"
    static const platform::ui::Color tourNoselectColor;  // "FFFFFF"

    // Big numbers and integers.

    // The short text of a big number: below 1000 its fixed-point form with underThousandDigit
    // decimals; otherwise 1 to 1000 of a unit (K, M, B, T, then a to z, aa, ab, ...), written with
    // up to two decimals for underFloat 2 or as a whole number for underFloat 0.
    static std::string getSimplifiedBigDouble(const BigDouble& value, int underThousandDigit = 0, int underFloat = 2);
    // Decimal digits grouped by three with ",": 1234567 gives "1,234,567"; 0 gives "0".
    static std::string commaInt(int64_t num);
    static std::string getRaidBossHp(int64_t value) { return commaInt(value); }
    // The current count (device grouping) in red below the need, else white, then " / " and the need.
    static std::string checkCountEnableText(int curCount, int reqCount);

    // Clock texts of whole seconds.

    // Above 9 the decimal number, else "0" followed by it (7 gives "07").
    static std::string TwoDigitInt(int64_t num);
    // Total hours, minutes and seconds joined by ":" (90061 gives "25:01:01").
    static std::string toTimeStr(int64_t count);
    // Minutes within the hour and seconds joined by ":" (3725 gives "02:05").
    static std::string toTimeStrMin(int64_t count);

    // Colours.

    // "<color='#" + hex + "'>" + msg + "</color>": red F35967, yellow FAD725, gray 476F72, else FFFFFF.
    static std::string getColorMsg(StrColorType type, const std::string& msg);
    static platform::ui::Color getColor(StrColorType type);
    // "RRGGBB" or "RRGGBBAA", with any "0x" and "#" removed first. Shorter or non-hex text is a
    // caller error: logged, white returned.
    static platform::ui::Color hexToColor(std::string_view hex);
    static platform::ui::Color getGradeColor(int grade);
    static platform::ui::Color getWarLeagueColor(int league);

    // Guardian rules (checkBannedGuardian and checkEntryGuardian read the guardian's definition and are
    // defined with the guardians, in guardians/data/GuardianEntryLimit.cpp).

    // "Patch"/"patch", "Publi"/"publi", "Cheat"/"cheat"; any other text, or none, None.
    static UnitGroup getGroupType(const std::optional<std::string>& groupName);
    static EntryLimitType groupTypeToLimitType(const std::optional<std::string>& group);
    // Patch counters Publi, Publi counters Cheat, Cheat counters Patch.
    static bool checkCounter(UnitGroup thisType, UnitGroup otherType);
    // True when the guardian matches at least one entry (none: false).
    static bool checkBannedGuardian(const Guardian& g, const EntryLimit& entry_limit);
    // True when the guardian matches every entry (none: true).
    static bool checkEntryGuardian(const Guardian& g, const EntryLimit& entry_limit);

    // Names and texts.

    // The reward kind of a resource name ("Flask", "Diamond", ...); any other name logs and gives feather.
    static RewardType getResourceType(const std::optional<std::string>& resourceType);
    static std::string getTournyGroupName(std::string_view value);  // "A" to "D"
    static std::string getTournyRoundName(int value);                // 1 to 7
    static std::string getTournyNextRoundName(int value);            // 1 to 7
    // Backslash-n pairs, then every "^", become line breaks; none or empty unchanged.
    static std::optional<std::string> replacecrnl(const std::optional<std::string>& data);
    static std::string getDot(int count);
    // True when a uniform draw of the engine's random source from 0 to 1 is below prob.
    static bool isHitProb(float prob);
    // The value of E whose name equals s ignoring case, or whose number s is in decimal;
    // defaultValue otherwise.
    template <class E>
        requires requires(E e) { enumNames(e); }
    static E stringToEnum(std::string_view s, E defaultValue);

    // The progress snapshot.

    // What the snapshot reads of the contents, each registered by the content that holds it: the
    // player (PlayerDataSet), the workforce (CommandCenterDataSet), a queued guardian's and a queued
    // miner's values (Guardian, MineWorker).
    struct SnapshotPlayer {
        int id = 0;
        int stage = 0;
        int64_t time = 0;  // the progress stamp
        BigDouble flask;
        BigDouble gold;
    };
    struct SnapshotLevel {
        int level = 0;
        int awaken = 0;       // guardians only
        uint32_t writes = 0;  // the record's store write count
    };
    // The current player's values; none without a current player.
    static inline constinit Provided<std::optional<SnapshotPlayer>()> snapshotPlayer{"ZUtil.snapshotPlayer"};
    // The current player's id; none without a current player.
    static inline constinit Provided<std::optional<int>()> snapshotPlayerId{"ZUtil.snapshotPlayerId"};
    static inline constinit Provided<BigDouble()> snapshotWorkforce{"ZUtil.snapshotWorkforce"};
    static inline constinit Provided<SnapshotLevel(const Guardian&)> snapshotGuardian{"ZUtil.snapshotGuardian"};
    static inline constinit Provided<SnapshotLevel(const MineWorker&)> snapshotMiner{"ZUtil.snapshotMiner"};
    // Writes a value of the local save (DataManager::SetString): the progress stamp of saveLastSentTime.
    static inline constinit Provided<void(const std::string& key, const std::string& value)> saveValue{
        "ZUtil.saveValue"};

    // Guardians and miners whose level changed on the device and that no acknowledged snapshot has
    // carried yet, with their current records.
    static LevelUpQueue<Guardian> level_up_guardian_dict;
    static LevelUpQueue<MineWorker> level_up_miner_dict;
    // The progress stamp carried by the last snapshot built.
    static int64_t last_sent_time;
    // Refusals of a snapshot as too large in this run (snapshotTooLarge); each halves the entries of
    // the later snapshots.
    static int snapshot_refusals;
    // The most queue entries the next snapshot carries: SettingInfo::snapshotMaxEntries, halved once
    // for every refusal.
    static int64_t snapshotEntryBudget();

    // The snapshot of the current player's client-held progress as compact JSON, enciphered with
    // CryptUtil::Encrypt under SettingInfo::crypt_key: the text of the request field "sfggm". It
    // carries the queued guardians, then the queued miners, up to snapshotEntryBudget() entries in
    // queue order; when some are left out its "time" is one second before the progress stamp, so that
    // the server's copy never looks as new as the device's while it lacks them. The queues stay as
    // they are until saveLastSentTime. Empty text, with an error line, when there is no current
    // player or the cipher fails.
    static std::string getSfggmParam();
    // A request that carried a snapshot was refused as too large (413; seen on the request layer's
    // comm_fail): later snapshots carry half as many entries (logged).
    static void snapshotTooLarge();
    // Called by the reply handlers of requests that carried a snapshot, on success: stores
    // last_sent_time under the player id + "_last_sent_time" and takes off the queues every entry
    // that the last snapshot carried with the values it still has.
    static void saveLastSentTime();
    // The snapshot's "guardian" and "miner" arrays as text.
    static std::string getLevelUpGuardianStr();
    static std::string getLevelUpMinerStr();

    static void reset();

private:
    static bool equalsIgnoreCase(std::string_view a, std::string_view b);
    static std::optional<long long> parseInteger(std::string_view s);

    // The record sent and its store write count then, with the values sent.
    struct SentGuardian {
        std::string type;
        std::shared_ptr<const Guardian> record;
        uint32_t writes;
        int level;
        int awaken;
    };
    struct SentMiner {
        std::string type;
        std::shared_ptr<const MineWorker> record;
        uint32_t writes;
        int level;
    };
    // What the last snapshot built carried, for saveLastSentTime.
    static std::vector<SentGuardian> sent_guardians;
    static std::vector<SentMiner> sent_miners;
};

std::span<const EnumName<ZUtil::StrColorType>> enumNames(ZUtil::StrColorType);
std::span<const EnumName<ZUtil::EntryLimitType>> enumNames(ZUtil::EntryLimitType);

template <class E>
    requires requires(E e) { enumNames(e); }
E ZUtil::stringToEnum(std::string_view s, E defaultValue) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    for (const auto& entry : enumNames(defaultValue))
        if (equalsIgnoreCase(entry.name, s)) return entry.value;
    // A number is taken only when it is one of the enumeration's values.
    if (const auto number = parseInteger(s)) {
        for (const auto& entry : enumNames(defaultValue))
            if (static_cast<long long>(entry.value) == *number) return entry.value;
    }
    return defaultValue;
}

}  // namespace game
