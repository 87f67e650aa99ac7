// The current player's record and the progress the device holds for it (stage, gold, flask and the
// progress stamp), kept in the local save under the player's id.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/foundation/Bean.h"
#include "core/foundation/BigDouble.h"

namespace game {

class Player : public Bean {
public:
    Player();

    int32_t id = 0;
    std::string name;  // empty until the player has chosen a nickname
    int32_t level = 0;  // the hero level
    int32_t current_guardian_deck = 0;  // the current story guardian deck
    int32_t current_equipment_deck = 0;  // the current equipment deck, 1 to 3
    std::string skin;  // the hero skin the player wears, a skin name of the hero's skeleton data

    // Whether this id's first fill in this run has reconciled the client-held progress; from then
    // on a stage write also saves the local store.
    static std::map<int, bool> sfg_processed;

    // The client-held story stage, 1 when nothing is stored. Writing stamps the progress time.
    int stage() const;
    void set_stage(int value);
    // The client-held gold and flask, zero when nothing (or an empty text) is stored. Writing stamps
    // the progress time; neither write saves the store by itself.
    BigDouble gold() const;
    void set_gold(const BigDouble& value);
    BigDouble flask() const;
    void set_flask(const BigDouble& value);
    // Server unix seconds of the last local change of the client-held progress; 0 when nothing, or
    // no decimal number, is stored.
    int64_t sfg_update_at() const;
    void set_sfg_update_at(int64_t value);

    // The local-save key of one of this player's values: the id in decimal followed by suffix.
    std::string key(const std::string& suffix) const;

    static void reset();

private:
    BigDouble readBigDouble(const std::string& suffix) const;
    void stampProgress();
};

}  // namespace game
