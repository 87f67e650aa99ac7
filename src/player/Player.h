// The current player's record and the progress the device holds for it (stage, gold, flask and the
// progress stamp), kept in the local save under the player's id, with the once-per-run reconciliation
// of that progress against the server's copy.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/foundation/Bean.h"
#include "core/foundation/BigDouble.h"
#include "core/foundation/Provided.h"
#include "platform/KeyIndex.h"

namespace game {

class Player : public Bean {
public:
    Player();

    // Bounds of the values read from the server; a value outside them is logged and the held one kept.
    // Stages: the next stage adds at most four, and every stage number stays well inside int.
    static constexpr int MAX_STAGE = 1'000'000'000;
    // Hero levels: the offline maximum, 100 x level, stays a stage number.
    static constexpr int MAX_LEVEL = MAX_STAGE / 100;
    // Amounts (gold, flask, dragon gems, dungeon resources) are at least zero and within the double
    // range, where their conversions out saturate; no grant or price of the tables comes near it.
    static constexpr double MAX_AMOUNT_EXPONENT = 308;
    // Story decks are 1 to 3; the server's value outside them is taken as deck 1.
    static constexpr int DECK_COUNT = 3;

    // Recomputes the stats that read the player's record (the hero's and the equipment's), run after
    // every fill; the stats give it.
    static inline constinit Provided<void(const Player&)> recomputeStats{"Player.recomputeStats"};

    int32_t id = 0;  // read when the record is made; a later fill never changes it
    int32_t cash = 0;
    std::string name;  // empty until the player has chosen a nickname
    int32_t level = 0;  // the hero level
    std::string skin;   // the hero skin, a skin name of the hero's skeleton data
    int32_t rebirth_count = 0;
    BigDouble dragon_gem;
    int32_t force_coin = 0;
    int32_t patch_transtone = 0;
    int32_t publi_transtone = 0;
    int32_t cheat_transtone = 0;
    std::string main_dmon;
    int32_t honor_coin = 0;
    int32_t promotion_ticket = 0;
    int32_t current_guardian_deck = 0;
    int32_t current_equipment_deck = 0;
    int32_t war_mode = 0;  // 1: joins guild wars on its own
    int32_t guild_id = 0;  // 0: no guild
    std::string guild_name;
    int64_t last_login_at = 0;  // server unix seconds
    // Dungeon resources, from "dungeon_resource_data".
    BigDouble feather, glove, name_tag, slime, crystal, yellow_gem;

    // Per-run bookkeeping by player id: the stored progress stamp and the server's progress stamp as
    // read at the id's latest fill, and whether the id's first fill has reconciled its progress.
    static std::map<int, int64_t> last_sfg_update_at;
    static std::map<int, int64_t> sfg_update_at_server;
    static std::map<int, bool> sfg_processed;
    // Guardian and miner types whose level this run has reconciled, per player id.
    static std::map<int, platform::KeySet> guardian_sfg_processed_dict;
    static std::map<int, std::set<std::string>> mine_worker_sfg_processed_dict;

    // The client-held story stage, 1 when nothing is stored, within 1 .. MAX_STAGE. Writing (brought
    // within the same bounds) stamps the progress time and, once this id is reconciled, saves the
    // local store.
    int stage() const;
    void set_stage(int value);
    // The client-held gold and flask, zero when nothing (or an empty text) is stored. Writing stamps
    // the progress time and keeps the value within boundedAmount's bounds: a negative value is zero and
    // one past the bound (or infinite) is MAX_AMOUNT; not-a-number keeps the held value and writes
    // nothing (each logged once a run). Neither write saves the store by itself.
    BigDouble gold() const;
    void set_gold(const BigDouble& value);
    BigDouble flask() const;
    void set_flask(const BigDouble& value);
    // Server unix seconds of the last local change of the client-held progress; 0 when nothing, or
    // no decimal number, is stored.
    int64_t sfg_update_at() const;
    void set_sfg_update_at(int64_t value);
    // The progress stamp of the last snapshot the server acknowledged; 0 when none (or no number).
    int64_t last_sent_time() const;

    // The local-save key of one of this player's values: the id in decimal followed by suffix.
    std::string key(const std::string& suffix) const;
    // The store key of one of this player's records: the id, "_", the record's type, then suffix.
    std::string recordKey(std::string_view type, std::string_view suffix) const;
    // The same key put into out, whose room is reused.
    void recordKey(std::string& out, std::string_view type, std::string_view suffix) const;
    // The key of the progress stamp that set_sfg_update_at writes (made once per id).
    const std::string& stampKey() const;

    // Reads "id" and the fields the object carries, nothing else: the reading of any player record
    // (the account list's too). Throws platform::JsonError on an unreadable plain field; an amount
    // that cannot be read or is out of its bounds, a hero level out of its bounds, is logged and the
    // held value kept; a deck other than 1 to 3 is deck 1 (logged).
    void setdata(const platform::json::Value& json) override;
    // Applies a player object to the current player: the fields it carries (never the id), the
    // bookkeeping, and at this id's first fill in the run the reconciliation of stage, gold and flask,
    // each read on its own: one that cannot be read or is out of its bounds is logged and the held
    // one kept. Throws as setdata; fields before the unreadable one keep their new values.
    void fillData(const platform::json::Value& json);

    // The amount of a JSON wire object when it is readable, at least zero and within
    // MAX_AMOUNT_EXPONENT; nothing otherwise.
    static std::optional<BigDouble> boundedAmount(const platform::json::Value& json);
    // The largest amount: the highest significand the stored six-decimal text keeps at
    // MAX_AMOUNT_EXPONENT.
    static const BigDouble MAX_AMOUNT;

    // Whether the guardian or miner type was reconciled in this run for this player; the setters mark it.
    bool guardianSfgProcessed(const std::string& type) const;
    void setGuardianSfgProcessed(const std::string& type);
    // Marks the guardian type as reconciled; false when it was marked already.
    bool markGuardianSfgProcessed(const std::string& type);
    bool mineWorkerSfgProcessed(const std::string& type) const;
    void setMineWorkerSfgProcessed(const std::string& type);
    // Whether a first read of a device-held level takes the server's value: on another device, or
    // when the server's progress stamp is at least the stored one of this id's latest fill.
    bool takesServerLevels() const;

    // A dungeon resource by name ("Feather", "Glove", "NameTag", "Slime", "Crystal"); zero otherwise.
    BigDouble getDungeonResource(const std::string& name) const;

    static void reset();

private:
    void readFields(const platform::json::Value& json);
    BigDouble readBigDouble(const std::string& suffix) const;
    int64_t readStamp(const std::string& suffix) const;
    // The value to store for an amount: within [0, MAX_AMOUNT], none for not-a-number; what says
    // which amount, for the log.
    std::optional<BigDouble> storedAmount(const BigDouble& value, const char* what) const;
    void stampProgress();

    // The key of the progress stamp, kept for the id it was made for.
    mutable int stamp_key_id_ = 0;
    mutable std::string stamp_key_;

    // The amounts whose cap, zero floor or not-a-number this run has logged already.
    static std::set<std::string> capped_logged;
};

}  // namespace game
