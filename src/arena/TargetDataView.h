// Another player's build for an arena battle, read from the arena start reply's "target_data_view".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/foundation/Bean.h"

namespace game {

class Guardian;
class Equipment;
struct PlayerResearch;
struct Dmon;
class Invention;

class TargetDataView : public Bean {
  public:
    static constexpr int MAX_ARENA_PARTY = 10;  // the arena deck's size: a side's slots on the battle screen

    TargetDataView();

    std::string target_name;
    std::string skin;  // the opponent hero's skin
    int32_t current_guardian_deck = 0;
    int32_t current_equipment_deck = 0;                    // decides the opponent's "Equip" equipment effects
    std::string main_dmon;                                 // the dmon type shown with the opponent's hero
    std::vector<std::shared_ptr<Guardian>> guardian_list;  // in reply order
    std::vector<std::shared_ptr<PlayerResearch>> player_research_list;
    std::vector<std::shared_ptr<Equipment>> equipment_list;
    std::vector<std::shared_ptr<Dmon>> dmon_list;
    std::vector<std::shared_ptr<Invention>> invention_list;
    // The JSON text the snapshot was read from; the opponent stat cache is reused only for the same
    // text. Empty for a snapshot not read from JSON, which never reuses the cache.
    std::string contents;

    // The plain fields, then the five lists with the plain reading of each record kind, so that
    // nothing of the opponent reaches the player's own records, store or stat sources. A missing
    // sub-object or array gives an empty list; an element that cannot be read is logged and skipped.
    // The arena party holds its first MAX_ARENA_PARTY guardians; the others stand by (logged).
    void setdata(const platform::json::Value& json) override;

    // The owned guardians placed in the arena party, in list order; a new list.
    std::vector<std::shared_ptr<Guardian>> getArenaPartyList() const;
    // The opponent's guardian of a type; none when the snapshot holds none.
    std::shared_ptr<Guardian> getGuardian(const std::string& guardian_type) const;
};

}  // namespace game
