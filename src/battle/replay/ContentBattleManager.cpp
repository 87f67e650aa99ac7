// Building and clearing the two sides of a replay.
#include "battle/replay/ContentBattleManager.h"

#include <algorithm>
#include <cctype>

#include "battle/BattlePartyManager.h"
#include "battle/ObjectManager.h"
#include "battle/StageUtil.h"
#include "battle/replay/ContentBattleObjManager.h"
#include "battle/replay/ContentBattleUnitObject.h"
#include "battle/units/UnitEffects.h"
#include "core/foundation/Log.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianModel.h"

namespace game {
namespace {

// Turns a line-up into the units of one side of a replay and takes them away again. The four
// public build methods differ only in the side, the stopping rule and whether types are recorded;
// buildSide does the work for them all. It draws units from the pools of ContentBattleObjManager,
// while the parties hold plain pointers to them. init must come first, because it links the two
// parties as opponents.
constexpr const char* kContentBattleManagerTag = "[ContentBattleManager]";

std::string lower(std::string s) {
    // The character goes through unsigned char because std::tolower is undefined for negative
    // values other than EOF.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The player's own record of the type, when the player owns it.
std::shared_ptr<Guardian> ownedGuardian(const std::string& type) {
    auto g = GuardianDataSet::getGuardian(type);
    return g && g->is_has_ally ? g : nullptr;
}

// Goes by the unit's state alone; null entries stay in the list. The unit is neither hidden nor
// given back to its pool here: that happens when its side is next cleared.
void removeDead(UnitParty& party, std::vector<std::string>& types) {
    auto& list = party.unitList;
    // The index moves on only when an entry is kept, since erasing shifts the next one into its
    // place. With die, die, idle, index 0 is erased twice, then idle is kept and the loop ends at
    // 1.
    for (size_t i = 0; i < list.size();) {
        UnitObject* unit = list[i];
        if (!unit || unit->state != UnitSpineControl::STATE::die) {
            ++i;
            continue;
        }
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        if (auto it = std::find(types.begin(), types.end(), unit->unit_type()); it != types.end())
            types.erase(it);
    }
}

}  // namespace

void ContentBattleManager::init() {
    playerGTypeList = {};
    playerParty = UnitParty(1, UnitParty::PartySide::LEFT);
    enemyGTypeList = {};
    enemyParty = UnitParty(2, UnitParty::PartySide::RIGHT);
    // The links are set after both parties are assigned, as assigning a party replaces its whole
    // value. They point at members of this manager, so they hold only while it stays at the same
    // address.
    playerParty.setOppoParty(&enemyParty);
    enemyParty.setOppoParty(&playerParty);
}

void ContentBattleManager::buildPlayerUnits(const LineUp& gTypeList, float moveDistance) {
    buildSide(Side::player, Rule::creedPlayer, gTypeList, moveDistance, true);
}

void ContentBattleManager::buildEnemyUnits(const LineUp& gTypeList, float moveDistance) {
    buildSide(Side::enemy, Rule::creedEnemy, gTypeList, moveDistance, true);
}

void ContentBattleManager::buildPlayerUnitsForcefight(const LineUp& gTypeList, float moveDistance) {
    buildSide(Side::player, Rule::forcefight, gTypeList, moveDistance, true);
}

void ContentBattleManager::buildEnemyUnitsForcefight(const LineUp& gTypeList, float moveDistance) {
    buildSide(Side::enemy, Rule::forcefight, gTypeList, moveDistance, false);
}

// The side's earlier units go back to their pool before new ones are picked, so the same objects
// can be used again. The party list is emptied as well, or it would still point at units now free
// for reuse.
void ContentBattleManager::buildSide(Side side, Rule rule, const LineUp& gTypeList, float moveDistance,
                                     bool recordTypes) {
    const bool player = side == Side::player;
    UnitParty& party = player ? playerParty : enemyParty;
    std::vector<std::string>& types = player ? playerGTypeList : enemyGTypeList;
    if (player)
        ContentBattleObjManager::clearPlayerUnits();
    else
        ContentBattleObjManager::clearEnemyUnits();
    clearUnitList(party.unitList);
    types = {};

    for (size_t i = 0; i < gTypeList.size(); ++i) {
        const BattleGuardianInfo& entry = gTypeList[i];
        // The limit counts units built, not entries read, so a skipped entry takes no place. With
        // a limit of 5 and 8 entries of which the second has no guardian row, entries 0, 2, 3, 4
        // and 5 are built, and the loop stops at index 6 and logs 8 - 6 = 2 skipped.
        if (party.unitList.size() >= maxSideUnits) {
            Log::w(kContentBattleManagerTag, "a replay side holds", maxSideUnits,
                   "units:", gTypeList.size() - i, "line-up entries past them skipped");
            break;
        }
        auto model = GuardianDataSet::getGuardianModel(entry.guardianType);
        if (!model) {
            Log::w(kContentBattleManagerTag, "replay line-up entry without a guardian row skipped",
                   entry.guardianType);
            continue;
        }
        std::shared_ptr<Guardian> own = rule == Rule::creedPlayer ? ownedGuardian(entry.guardianType) : nullptr;
        float stop = moveDistance;
        // The offset is drawn anew for each unit. With moveDistance 5 and attack_range 3, the stop
        // lies between 5 - 1.7 = 3.3 and 5 - 1.3 = 3.7, so units with a longer range stop earlier.
        if (rule != Rule::forcefight)
            stop = moveDistance - (model->attack_range * 0.5f +
                                   StageUtil::rangeInclusive(-STOP_OFFSET_RANGE, STOP_OFFSET_RANGE));
        ContentBattleUnitObject* unit =
            player ? ContentBattleObjManager::getPlayerUnit() : ContentBattleObjManager::getEnemyUnit();
        if (!unit) {
            Log::e(kContentBattleManagerTag, "no replay unit to build", entry.guardianType);
            continue;
        }
        // A unit that refuses its info joins neither the party nor the type list, so the two stay
        // in step.
        if (!unit->setInfo(entry.guardianType, stop, player, &party)) continue;
        // The player's island units wear what the player has them wear now; every other side (and a
        // type the player does not own) what the battle log says.
        const std::string skin = own ? guardianSkinName(*own) : UnitLooks::clothesSkin(entry.clothesId);
        // The skeleton is looked up by the type in lower case, while the type list keeps the
        // spelling of the line-up.
        unit->setSkeleton(lower(entry.guardianType), skin);
        unit->changeState(UnitSpineControl::STATE::idle);
        party.unitList.push_back(unit);
        if (recordTypes) types.push_back(entry.guardianType);
        unit->load();
    }
}

// Only hides the objects; they belong to the scene and can be picked from the pool again.
void ContentBattleManager::clearUnitList(std::vector<UnitObject*>& unitList) {
    for (UnitObject* unit : unitList)
        if (unit && unit->gameObject()) unit->gameObject()->setActive(false);
    unitList.clear();
}

void ContentBattleManager::clearAllUnit() {
    ContentBattleObjManager::clearPlayerUnits();
    ContentBattleObjManager::clearEnemyUnits();
    clearUnitList(playerParty.unitList);
    clearUnitList(enemyParty.unitList);
}

void ContentBattleManager::clearDeadUnits() {
    removeDead(playerParty, playerGTypeList);
    removeDead(enemyParty, enemyGTypeList);
    ObjectManager::resetEffectObject();
    ObjectManager::resetSpineFxObject();
    ObjectManager::resetShotEffObject();
}

}  // namespace game
