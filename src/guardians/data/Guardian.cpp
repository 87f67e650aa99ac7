// Field table of the guardian record, its device-held level and awaken level, and its definition look-up.
#include "guardians/data/Guardian.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "core/foundation/Log.h"
#include "core/time/TimeControl.h"
#include "core/util/ZUtil.h"
#include "guardians/data/GuardianDataSet.h"
#include "player/PlayerDataSet.h"
#include "shell/data/DataManager.h"
#include "stats/StatManager.h"

namespace game {

Guardian::Guardian() {
    // Static, so the field table is registered once, by the first record built. The sent level and
    // awaken are not in it: serverFields reads them apart, because they must pass reconcileLevels
    // before they may replace the device's values.
    static const bool kInit = Bean::initBean<Guardian>({
        {"player_id", &Guardian::player_id},
        {"guardian_type", &Guardian::guardian_type},
        {"grade", &Guardian::grade},
        {"rank", &Guardian::rank},
        {"reinforcement", &Guardian::reinforcement},
        {"transcendence", &Guardian::transcendence},
        {"transforce", &Guardian::transforce},
        {"soul_stone", &Guardian::soul_stone},
        {"party_one", &Guardian::party_one},
        {"party_two", &Guardian::party_two},
        {"party_three", &Guardian::party_three},
        {"war_party", &Guardian::war_party},
        {"arena_party", &Guardian::arena_party},
        {"dmon_dungeon_party", &Guardian::dmon_dungeon_party},
        {"dmon_dungeon_party_2", &Guardian::dmon_dungeon_party_2},
        {"island_one", &Guardian::island_one},
        {"island_two", &Guardian::island_two},
        {"dungeon_one", &Guardian::dungeon_one},
        {"dungeon_two", &Guardian::dungeon_two},
        {"tower_one", &Guardian::tower_one},
        {"tower_two", &Guardian::tower_two},
        {"guildboss_party", &Guardian::guildboss_party},
        {"guildboss_party_2", &Guardian::guildboss_party_2},
        {"is_has_ally", &Guardian::is_has_ally},
        {"invention1", &Guardian::invention1},
        {"invention2", &Guardian::invention2},
        {"invention_party1", &Guardian::invention_party1},
        {"invention_party2", &Guardian::invention_party2},
        {"limited_party1", &Guardian::limited_party1},
        {"limited_party2", &Guardian::limited_party2},
        {"limited_party3", &Guardian::limited_party3},
        {"limited_party4", &Guardian::limited_party4},
        {"limited_party5", &Guardian::limited_party5},
        {"limited_party6", &Guardian::limited_party6},
        {"clothes_id", &Guardian::clothes_id}});
    (void)kInit;
}

// readFields must finish first: reconcileLevels compares the new player_id and builds its store
// keys from the new guardian_type.
void Guardian::setdata(const platform::json::Value& json) { finishData(readFields(json)); }

// Settles the levels before the stats are refreshed, so that StatManager works from the final
// values. Another player's record leaves the stats alone, and so does one that no shared_ptr owns,
// since there is no pointer to hand over.
void Guardian::finishData(const ServerFields& fields) {
    reconcileLevels(fields);
    if (other_player_) return;
    if (auto self = weak_from_this().lock()) StatManager::updateGuardian(self);
}

// The clothes decide the index when they are 0, 1000001 or 1000002, giving 0, 1 or 2. With other
// clothes the awaken value stays as the index. Without a definition the result is 0.
int Guardian::getShotObjectId() const {
    const auto m = model();
    if (!m) return 0;
    int idx = getAwakenValue();
    if (clothes_id == 0) idx = 0;
    else if (clothes_id == 1000001) idx = 1;
    else if (clothes_id == 1000002) idx = 2;
    return m->getShotObjectId(idx);
}

// Stats at the held level plus an offset, with the held awaken level and reinforcement. Growth
// counts from zero, so level 1 with no offset gives n = 0, where the level adds nothing.
StatDict Guardian::getStatData(int level_incre) {
    return calcStatData(level() - 1 + level_incre, awaken(), reinforcement);
}

// Stats at a given level, with the awaken level derived from it instead of read: level 250 gives n
// = 249 and an awaken level of 200. A negative reinforcement_fix means the record's own
// reinforcement.
StatDict Guardian::getStatData(int level_fix, int reinforcement_fix) {
    const int n = level_fix - 1;
    return calcStatData(n, (n / 100) * 100, reinforcement_fix < 0 ? reinforcement : reinforcement_fix);
}

namespace {

// 123.8099 and 1.05 as the single-precision constants they are in the formula.
const BigDouble kHundredStep(static_cast<double>(123.8099f));
const BigDouble kLevelStep(static_cast<double>(1.05f));

// The common multiplier of attack and health. Each full 99 of n applies the large step and the
// rest the 5 percent step; each full 100 of a doubles the result. For n = 249, a = 200, r = 2 it
// is 123.8099^2 * 1.05^51 * 2^2 * 1.05^2 * 1.2. The integer divisions are intended: a = 199
// doubles only once.
BigDouble growth(int n, int a, int r) {
    const BigDouble reinforce = BigDouble::fromFloat(1.0f + 0.1f * static_cast<float>(r));
    return BigDouble::Pow(kHundredStep, n / 99) * BigDouble::Pow(kLevelStep, n % 99) *
           BigDouble::Pow(BigDouble(2.0), a / 100) * BigDouble::Pow(kLevelStep, r) * reinforce;
}

}  // namespace

// Builds the base stats from the definition row. Without a row it returns an empty set and leaves
// level_plus_one_attack as it was.
StatDict Guardian::calcStatData(int n, int a, int r) {
    StatDict stats;
    const auto m = model();
    if (!m) {
        Log::w("Guardian", "no definition, no base stats", guardian_type);
        return stats;
    }
    BigDouble atk_factor = BigDouble::One;
    BigDouble hp_factor = BigDouble::One;
    // The bonus row is looked up by the definition's grade, not by the record's own grade, which
    // may be higher. Bonuses are percentages: 25 gives a factor of 1.25. Without a row both
    // factors stay 1.
    if (auto t = GuardianDataSet::getTranscendenceModel(m->grade, transcendence)) {
        atk_factor = BigDouble(static_cast<double>(1.0f + static_cast<float>(t->attack_bonus) / 100.0f));
        hp_factor = BigDouble(static_cast<double>(1.0f + static_cast<float>(t->health_bonus) / 100.0f));
    }
    const BigDouble g = growth(n, a, r);
    stats.set(Stat::attack, BigDouble(m->attack) * g * atk_factor);
    stats.set(Stat::health, BigDouble(m->health) * g * hp_factor);
    // From here on the stats are the definition's values unchanged; level, awaken, reinforcement
    // and transcendence raise only attack and health.
    stats.set(Stat::defense, BigDouble(m->defense));
    stats.set(Stat::magic_resist, BigDouble(m->magic_resist));
    stats.set(Stat::attack_speed, BigDouble(m->attack_speed));
    stats.set(Stat::attack_range, BigDouble(m->attack_range));
    stats.set(Stat::move_speed, BigDouble(m->move_speed));
    stats.set(Stat::critical_chance, BigDouble(m->critical_rate));
    stats.set(Stat::critical_damage, BigDouble(m->critical_damage));
    stats.set(Stat::evade, BigDouble(m->evade));
    // Attack one level further, with awaken and reinforcement held. It follows the n of this call,
    // so a call for another level also moves it.
    level_plus_one_attack = BigDouble(m->attack) * growth(n + 1, a, r) * atk_factor;
    return stats;
}

// Builds the store key from the signed-in player, the guardian type and the suffix. Without a
// player it returns false and leaves out untouched, so callers must check before using the key.
bool Guardian::storeKey(const char* suffix, std::string& out) const {
    const auto& player = PlayerDataSet::player;
    if (!player) return false;
    player->recordKey(out, guardian_type, suffix);
    return true;
}

int Guardian::read(const char* suffix, int default_value) const {
    // Read for every guardian at each list and stat pass: the key is made in room kept for it.
    thread_local std::string key;
    return storeKey(suffix, key) ? DataManager::GetInt(key, default_value) : default_value;
}

// Queues the record under its type for the progress snapshot. The queue takes a shared pointer, so
// the record must already be owned by a shared_ptr; otherwise this only logs.
void Guardian::enqueue() {
    if (auto self = weak_from_this().lock()) {
        ZUtil::level_up_guardian_dict.put(guardian_type, std::move(self));
    } else {
        Log::e("Guardian", "record not shared, not queued for the snapshot", guardian_type);
    }
}

// Stores one value, counts the write, queues the record and moves the player's update time. This
// path stamps each time, whether or not a StampBatch is open; only writeLevels heeds the batch.
void Guardian::write(const char* suffix, int value) {
    thread_local std::string key;
    if (!storeKey(suffix, key)) {
        Log::e("Guardian", "no signed-in player, value not stored", guardian_type, suffix, value);
        return;
    }
    DataManager::SetInt(key, value);
    ++store_writes_;
    enqueue();
    PlayerDataSet::player->set_sfg_update_at(TimeControl::getServerConvertedTime2());
}

namespace {

// Shared by all guardians, so that one batch can span the writes of many records.
struct StampBatchState {
    bool open = false;
    bool stamped = false;  // a write of the batch has stamped
    bool owed = false;     // a later one has not
};
StampBatchState gStampBatch;

}  // namespace

// Batches must not be nested: opening one resets the shared state, and the end of the inner one
// would close the outer.
Guardian::StampBatch::StampBatch() {
    gStampBatch = {true, false, false};
}

// The flag is copied before the state is cleared. With three writeLevels calls in a batch, the
// first stamps, the other two only set owed, and one stamp here covers both; a batch with a single
// write adds none.
Guardian::StampBatch::~StampBatch() {
    const bool owed = gStampBatch.owed;
    gStampBatch = {};
    if (owed && PlayerDataSet::player)
        PlayerDataSet::player->set_sfg_update_at(TimeControl::getServerConvertedTime2());
}

// Needs a signed-in player, since the stamp key is taken from it unchecked; reconcileLevels makes
// sure of that before calling. An absent value leaves its stored counterpart alone, and with both
// absent nothing is written, queued or stamped.
void Guardian::writeLevels(std::optional<int> level, std::optional<int> awaken) {
    if (!level && !awaken) return;
    // As set_level, then set_awaken, with one reading of the clock (the second stamp would write the
    // same value again), in one batch of writes to the store. Within a stamp batch only the first
    // write stamps; the batch's end stamps for the others.
    const bool stamps = !gStampBatch.stamped;
    if (gStampBatch.open) {
        if (stamps)
            gStampBatch.stamped = true;
        else
            gStampBatch.owed = true;
    }
    char digits[24];
    const char* end =
        stamps ? std::to_chars(digits, digits + sizeof digits, TimeControl::getServerConvertedTime2()).ptr
               : digits;
    const DataManager::Write stamp{PlayerDataSet::player->stampKey(), 0, true,
                                   std::string_view(digits, static_cast<size_t>(end - digits))};
    thread_local std::string levelKey, awakenKey;
    // Three entries are the most that can occur: level, stamp, awaken. The stamp goes in once,
    // behind the first value written, so with only an awaken level the list is awaken, stamp.
    DataManager::Write writes[3];
    size_t count = 0;
    if (level) {
        storeKey("_glevel", levelKey);
        writes[count++] = {levelKey, *level, false, {}};
        if (stamps) writes[count++] = stamp;
        // Counted per value, not per batch, as two separate set calls would count; the snapshot
        // reads this count through storeWrites().
        ++store_writes_;
    }
    if (awaken) {
        storeKey("_gawaken", awakenKey);
        writes[count++] = {awakenKey, *awaken, false, {}};
        if (!level && stamps) writes[count++] = stamp;
        ++store_writes_;
    }
    DataManager::SetAll({writes, count});
    enqueue();
}

namespace {

using ServerFields = Guardian::ServerFields;

ServerFields::Number numberOf(const platform::json::Value& found, const char* key) {
    // Absent, fractional or non-numeric input gives an empty Number, which serverValue later
    // reports as not being a whole number.
    if (!found.isInteger()) return {};
    // Only an unsigned number beyond the signed range fails to read: it counts as the largest.
    int64_t wide = INT64_MAX;
    try {
        wide = found.toLong(key);
    } catch (const platform::JsonError&) {
    }
    return {true, wide};
}

// The values beside the registered fields, found in one pass over the object's fields.
ServerFields serverFields(const platform::json::Value& json) {
    // The order of the names fixes the indexes into found below; change both together.
    static const std::string kNames[] = {"player_id", "level", "awaken"};
    thread_local platform::json::Value::KeyOrder order;
    platform::json::Value found[std::size(kNames)];
    json.findFields(kNames, found, order);
    return {found[0].present(), numberOf(found[1], "level"), numberOf(found[2], "awaken")};
}

// The whole number found under key within [min, Guardian::MAX_LEVEL]; none (logged) when it is
// missing, not a whole number or out of bounds.
std::optional<int> serverValue(const ServerFields::Number& found, const char* key, const std::string& type,
                               int min) {
    if (found.whole) {
        // The bounds are tested on the 64-bit value before it is narrowed, so an enormous number
        // is refused instead of wrapping into a plausible level.
        if (found.value >= min && found.value <= Guardian::MAX_LEVEL) return static_cast<int>(found.value);
        Log::w("Guardian", "value out of bounds, the held one kept", type, key, found.value);
        return std::nullopt;
    }
    Log::w("Guardian", "no whole-number value, the held one kept", type, key);
    return std::nullopt;
}

std::optional<int> serverLevel(const ServerFields& fields, const std::string& type) {
    // Levels start at 1 while awaken starts at 0, matching the defaults that level() and awaken()
    // use for a missing key.
    return serverValue(fields.level, "level", type, 1);
}

std::optional<int> serverAwaken(const ServerFields& fields, const std::string& type) {
    return serverValue(fields.awaken, "awaken", type, 0);
}

}  // namespace

// Each value is taken on its own: a bad level does not stop a good awaken level, and a refused one
// leaves the held value in place.
void Guardian::readHeld(const ServerFields& fields) {
    if (const auto v = serverLevel(fields, guardian_type)) held_level_ = *v;
    if (const auto v = serverAwaken(fields, guardian_type)) held_awaken_ = *v;
}

// The flag turns level() and awaken() to the held fields, so this data neither reads nor writes
// the current player's store. The cached definition is dropped because guardian_type may have
// changed.
void Guardian::setOtherPlayerData(const platform::json::Value& json) {
    other_player_ = true;
    fillPlain(json);
    model_.reset();
    readHeld(serverFields(json));
}

// As setdata, but without the stats refresh.
void Guardian::setGuardianData(const platform::json::Value& json) { reconcileLevels(readFields(json)); }

Guardian::ServerFields Guardian::readFields(const platform::json::Value& json) {
    fillPlain(json);
    model_.reset();
    return serverFields(json);
}

// Decides whose record this is and which side's levels count. A record with a different player_id,
// or one already marked, keeps its levels in memory only. For the current player the levels live
// in the device's store and the sent ones are weighed against them.
void Guardian::reconcileLevels(const ServerFields& fields) {
    const auto& player = PlayerDataSet::player;
    // An absent player_id does not make the record foreign, because fields.playerId tells a sent
    // id from one merely left in the field.
    if (other_player_ || (player && fields.playerId && player_id != player->id)) {
        other_player_ = true;
        readHeld(fields);
        return;
    }
    if (!player) {
        Log::e("Guardian", "no current player, levels not read", guardian_type);
        return;
    }
    // Past this point the sent levels may overwrite the store or queue the record, so a type the
    // player refuses to mark stops here with its stored levels unchanged.
    if (!player->markGuardianSfgProcessed(guardian_type)) return;
    const auto sentLevel = serverLevel(fields, guardian_type);
    const auto sentAwaken = serverAwaken(fields, guardian_type);
    // Either the sent values replace the stored ones, or the stored ones stay and a difference
    // only queues the record. With 42 stored and 40 sent, the second case keeps 42 and queues it
    // for the snapshot. A missing or refused value counts as no difference.
    if (player->takesServerLevels()) {
        writeLevels(sentLevel, sentAwaken);
    } else if ((sentLevel && *sentLevel != level()) || (sentAwaken && *sentAwaken != awaken())) {
        enqueue();
    }
}

// Decks count from 1; other numbers, 0 included, are in no party.
bool Guardian::inParty(int deck) const {
    switch (deck) {
        case 1: return party_one;
        case 2: return party_two;
        case 3: return party_three;
        default: return false;
    }
}

bool Guardian::isLimitedDungeonParty(int idx) const {
    switch (idx) {
        case 1: return limited_party1;
        case 2: return limited_party2;
        case 3: return limited_party3;
        case 4: return limited_party4;
        case 5: return limited_party5;
        case 6: return limited_party6;
        default: return false;
    }
}

namespace {

// The progress snapshot reads a queued guardian through ZUtil.
const bool kSnapshotGuardian = ZUtil::snapshotGuardian.provide([](const Guardian& guardian) {
    // Reads the values when the snapshot asks, not when the guardian was queued, so changes made
    // in between are included.
    return ZUtil::SnapshotLevel{guardian.level(), guardian.awaken(), guardian.storeWrites()};
});

}  // namespace

int Guardian::level() const {
    return other_player_ ? held_level_ : read("_glevel", 1);
}

void Guardian::set_level(int value) {
    if (other_player_) {
        held_level_ = value;
        return;
    }
    write("_glevel", value);
}

int Guardian::awaken() const {
    return other_player_ ? held_awaken_ : read("_gawaken", 0);
}

void Guardian::set_awaken(int value) {
    if (other_player_) {
        held_awaken_ = value;
        return;
    }
    write("_gawaken", value);
}

// Looked up on first use and kept. A failed look-up is not remembered and is tried again next
// time. Code that changes guardian_type must reset model_, or the old type's row stays in use.
std::shared_ptr<const GuardianModel> Guardian::model() const {
    if (!model_) model_ = GuardianDataSet::getModel(guardian_type);
    return model_;
}

// How many grades the record stands above its definition: grade 5 over a row of grade 3 gives 2.
// It is a different figure from awaken(), which comes from the store, and it does not go below 0.
int Guardian::getAwakenValue() const {
    const auto row = model();
    return row ? std::max(0, grade - row->grade) : 0;
}

std::string Guardian::active_key() const {
    const auto row = model();
    return row ? row->active_key() : std::string();
}

std::string Guardian::getSdKey() const {
    std::string key = guardian_type;
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

std::string Guardian::getName() const {
    const auto row = model();
    return row ? row->getName() : std::string();
}

// An awakened look needs rank 2 or more as well as a raised grade. Three or more grades above the
// definition fall back to "normal".
std::string Guardian::getSkinKey() const {
    const int awaken_value = getAwakenValue();
    if (awaken_value < 1 || rank < 2) return "normal";
    if (awaken_value == 1) return "awaken_01";
    if (awaken_value == 2) return "awaken_02";
    return "normal";
}

}  // namespace game
