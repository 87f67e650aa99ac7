// The base of the treasure-island and guild-war replay managers: the two parties of a replay, built
// from the server's line-ups one pooled replay unit per guardian, and their clearing between fights.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "battle/UnitParty.h"
#include "platform/Engine.h"

namespace game {

struct BattleGuardianInfo;
class ContentBattleUnitObject;
class UnitObject;

class ContentBattleManager : public platform::Component {
  public:
    using LineUp = std::vector<BattleGuardianInfo>;

    static constexpr float STOP_OFFSET_RANGE = 0.2f;  // the random offset of a treasure-island stop, +-

    // In step with the party's unit list: the guardian type of each unit, in building order.
    std::vector<std::string> playerGTypeList;
    UnitParty playerParty;
    std::vector<std::string> enemyGTypeList;  // stays empty in guild-war replays
    UnitParty enemyParty;
    // The units a side holds; the entries of a line-up past it are skipped with a log line.
    size_t maxSideUnits = std::numeric_limits<size_t>::max();

    // New empty type lists and parties (team 1 LEFT, team 2 RIGHT), each the other's opponent. The
    // replay managers call it first from their own init.
    virtual void init();
    // The waiting line-up before a fight and the start of a fight; nothing in the base.
    virtual void buildWait() {}
    virtual void startBattle() {}

    // Each builds one side afresh from a line-up: the previous units freed and hidden, then one idle,
    // dressed, loaded unit per entry, maxSideUnits at most. An entry whose type has no guardian row is
    // skipped (logged).
    // Treasure island: each stops at moveDistance - (attack_range / 2 +- 0.2); the player's units wear
    // the player's current clothes.
    void buildPlayerUnits(const LineUp& gTypeList, float moveDistance);
    void buildEnemyUnits(const LineUp& gTypeList, float moveDistance);
    // Guild war: every unit stops at moveDistance (the ranged factor is applied by the unit).
    void buildPlayerUnitsForcefight(const LineUp& gTypeList, float moveDistance);
    void buildEnemyUnitsForcefight(const LineUp& gTypeList, float moveDistance);

    // Hides every unit of the list, then empties it.
    static void clearUnitList(std::vector<UnitObject*>& unitList);
    // Frees both pools and hides and empties both parties; the type lists stay.
    void clearAllUnit();
    // Takes every unit in the die state out of its party, with one occurrence of its type, then ends
    // the pooled effects, skeleton effects and projectiles.
    void clearDeadUnits();

  private:
    enum class Side { player, enemy };
    enum class Rule { creedPlayer, creedEnemy, forcefight };
    void buildSide(Side side, Rule rule, const LineUp& gTypeList, float moveDistance, bool recordTypes);
};

}  // namespace game
