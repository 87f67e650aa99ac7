// One side of a lane battle: its units, their entry order and order on the lane, its hero or portal,
// the rule by which it has lost, and in the story the stage's flask budget.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/BigDouble.h"

namespace game {

class UnitObject;
class HeroObject;
class PortalObject;
class GuardianStatInfo;
class MonsterStatInfo;

class UnitParty {
  public:
    enum class PartySide : int { LEFT = 1, RIGHT = -1 };                // also the walking direction
    enum class PartyType : int { NONE = 0, PLAYER = 1, MONSTER = -1 };  // NONE: the raid boss's side

    using GuardianList = std::vector<std::shared_ptr<GuardianStatInfo>>;
    using MonsterList = std::vector<std::shared_ptr<MonsterStatInfo>>;

    static constexpr int ONE_UNIT_DROP_AMOUNT = 5;        // flask pieces of one monster's share
    static constexpr int DEFAULT_PORTAL_DROP_COUNT = 20;  // flask pieces of the portal's rest

    UnitParty() = default;
    UnitParty(int team, PartySide side);

    float GENERATE_INTERVAL = 0.4f;  // game seconds between two entries
    float WAVE_INTERVAL = 4.0f;      // the one wave pause
    int teamId = 0;
    PartySide party_side = PartySide::LEFT;
    PartyType party_type = PartyType::NONE;
    float start_pos = 0;  // x at which the side's units, hero and portal are placed
    UnitParty* oppoParty = nullptr;
    HeroObject* heroObj = nullptr;
    PortalObject* portalObj = nullptr;
    UnitObject* groundHead = nullptr;
    UnitObject* groundTail = nullptr;
    UnitObject* skyHead = nullptr;
    UnitObject* skyTail = nullptr;
    UnitObject* partyHead = nullptr;
    BigDouble stage_skill_dmg;     // largest result attack x critical damage among the guardians
    BigDouble highest_unit_hp;     // largest result health among the units
    BigDouble portal_hp;           // smallest result health among the units: the portal's health
    BigDouble stage_flask_amount;  // story: the flask still to pay out
    int init_appear_count = 0;     // enemy units before the wave pause
    std::deque<UnitObject*> unitEntry;
    std::deque<UnitObject*> priorityEntry;
    std::vector<UnitObject*> unitList;  // every unit that entered, hero, portal and dead included
    double next_gen_time = 0;
    bool all_unit_gen = false;
    bool all_unit_dead = false;
    BigDouble flask_per_one_unit;  // story: one monster's share

    int side() const { return static_cast<int>(party_side); }

    // Fill the party for a new battle: guardians always in a random order, monsters too unless the
    // pool is a boss pool. Units are rented from the unit pool.
    void initParty(const GuardianList& guardian_list);
    void initParty(const MonsterList& monster_list, bool is_boss_pool);
    void addToPartyEntry(const std::shared_ptr<GuardianStatInfo>& gd, UnitObject* unit);
    void addToPartyEntry(const std::shared_ptr<MonsterStatInfo>& mon, UnitObject* unit);
    void setHero(HeroObject* hero, const std::string& skin_key);
    void setPortal(PortalObject* portal, const std::string& key);
    // The hero, then the portal, enter before any other unit.
    void genHeroOrPortal();
    // At most one waiting unit enters per call: priority entries first, 0.4 s apart, one 4 s pause
    // on a monster side after init_appear_count monsters.
    void genUnit();
    // Orders unitList front-most first, finds the heads, then checkAllUnitDead.
    void sortAll();
    // Sets all_unit_dead once only the hero (and portal) or only the portal stand; always false.
    bool checkAllUnitDead();
    bool checkPartyDefeat() const;
    int liveUnitCount() const;
    int deadUnitCount() const { return static_cast<int>(unitList.size()) - liveUnitCount(); }
    // A living unit drawn uniformly from the battle's own stream; none when nobody lives.
    UnitObject* getRandomAliveTarget() const;

    // (stage / 25 + 30) x (1 + the story end stat flask_increase).
    static BigDouble getStageFlaskAmount(int stage);
    // The budget and each waiting monster's share; with no monster waiting the portal pays it all.
    void setStageCoin(int stage);
    // A dying story monster pays its share, the portal whatever is left.
    void spreadStageCoin(UnitObject* unit);

    void setStartPos(float pos) { start_pos = pos; }
    void setPartyType(PartyType type) { party_type = type; }
    void setOppoParty(UnitParty* party) { oppoParty = party; }

  private:
    void clearForFill();
    UnitObject* rentAttached();
};

}  // namespace game
