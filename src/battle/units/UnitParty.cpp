// A lane battle side: filling, entry cadence, ordering, defeat rules and the story flask budget.
#include "battle/UnitParty.h"

#include <algorithm>
#include <limits>

#include "battle/DropItemManager.h"
#include "battle/ObjectManager.h"
#include "battle/StageUtil.h"
#include "battle/UnitStatInfo.h"
#include "battle/stage/PortalObject.h"
#include "battle/units/HeroObject.h"
#include "battle/units/UnitEffects.h"
#include "battle/units/UnitObject.h"
#include "core/foundation/Log.h"
#include "core/foundation/UnitEnums.h"
#include "core/foundation/Updater.h"
#include "platform/Engine.h"
#include "shell/game/GameMain.h"
#include "stats/StatManager.h"

namespace game {
namespace {

// Runs one side of a lane battle through raw unit pointers: initParty fills the waiting queues,
// genUnit moves one unit at a time from a queue into unitList, and sortAll orders that list and
// picks the heads and tails. genHeroOrPortal puts the hero and portal into the same list, so they
// are sorted and counted with the other units. The defeat checks read the heads and flags left by
// the latest sortAll, so their answer is as fresh as that call. The flask budget is split by the
// number of queued units, then paid out unit by unit, with the portal taking the remainder.
bool alive(const UnitObject* u) {
    return u && !u->is_dead;
}

}  // namespace

UnitParty::UnitParty(int team, PartySide side) : teamId(team), party_side(side) {}

// Units are reset before the lists are emptied, because the lists hold the pointers the loops
// need. unitList also holds a hero or portal added by genHeroOrPortal, so those are reset too.
// init_appear_count goes back to 0, so a value for the new fill has to be set after initParty.
void UnitParty::clearForFill() {
    all_unit_gen = false;
    all_unit_dead = false;
    groundHead = groundTail = skyHead = skyTail = partyHead = nullptr;
    stage_flask_amount = flask_per_one_unit = portal_hp = highest_unit_hp = stage_skill_dmg = BigDouble::Zero;
    init_appear_count = 0;
    for (UnitObject* u : unitEntry)
        if (u) u->reset();
    for (UnitObject* u : unitList)
        if (u) u->reset();
    unitEntry.clear();
    unitList.clear();
}

// When no unit can be rented this returns null, and both initParty overloads then leave that entry
// out of the queue.
UnitObject* UnitParty::rentAttached() {
    UnitObject* unit = ObjectManager::rentUnitObject();
    if (unit && GameMain::instance) GameMain::instance->attachToUnitTransform(unit->gameObject());
    return unit;
}

void UnitParty::initParty(const GuardianList& guardian_list) {
    clearForFill();
    // portal_hp ends as the lowest health in the list and highest_unit_hp as the highest: healths
    // of 500, 300 and 800 give 300 and 800. With an empty list or a null first entry the search
    // starts from the largest float instead.
    portal_hp = guardian_list.empty() || !guardian_list.front() ? BigDouble(std::numeric_limits<float>::max())
                                                                : guardian_list.front()->getResultHealth();
    for (const auto& gd : StageUtil::shuffleList(guardian_list)) {
        if (!gd) continue;
        const BigDouble h = gd->getResultHealth();
        if (portal_hp >= h) portal_hp = h;
        if (highest_unit_hp < h) highest_unit_hp = h;
        // Keeps the largest product, not the largest attack: 100 attack with 2.0 critical damage
        // gives 200 and beats 150 with 1.2, which gives 180.
        const BigDouble dmg = gd->getResultAttack(0) * gd->getResultCriticalDamage();
        if (dmg > stage_skill_dmg) stage_skill_dmg = dmg;
        if (UnitObject* unit = rentAttached()) addToPartyEntry(gd, unit);
    }
}

void UnitParty::initParty(const MonsterList& monster_list, bool is_boss_pool) {
    clearForFill();
    portal_hp = monster_list.empty() || !monster_list.front() ? BigDouble(std::numeric_limits<float>::max())
                                                              : monster_list.front()->getResultHealth();
    // A boss pool enters in the order of its list; other monsters are shuffled on each fill.
    const MonsterList order = is_boss_pool ? monster_list : StageUtil::shuffleList(monster_list);
    for (const auto& mon : order) {
        if (!mon) continue;
        const BigDouble h = mon->getResultHealth();
        if (portal_hp >= h) portal_hp = h;
        if (highest_unit_hp < h) highest_unit_hp = h;
        if (UnitObject* unit = rentAttached()) addToPartyEntry(mon, unit);
    }
}

void UnitParty::addToPartyEntry(const std::shared_ptr<GuardianStatInfo>& gd, UnitObject* unit) {
    unit->setReady(gd, this, true);
    // genUnit empties priorityEntry before it touches unitEntry, so these guardians enter ahead of
    // the shuffled rest.
    if (gd->checkStageStartUltimateDash())
        priorityEntry.push_back(unit);
    else
        unitEntry.push_back(unit);
}

void UnitParty::addToPartyEntry(const std::shared_ptr<MonsterStatInfo>& mon, UnitObject* unit) {
    unit->setReady(mon, this);
    unitEntry.push_back(unit);
}

// setHero and setPortal both write party_type, even for a null object, so on a side that gets
// both, the later call decides which defeat rules apply.
void UnitParty::setHero(HeroObject* hero, const std::string& skin_key) {
    heroObj = hero;
    party_type = PartyType::PLAYER;
    if (!hero) return;
    if (GameMain::instance) GameMain::instance->attachToUnitTransform(hero->gameObject());
    hero->setHero(skin_key, this);
}

void UnitParty::setPortal(PortalObject* portal, const std::string& key) {
    portalObj = portal;
    party_type = PartyType::MONSTER;
    if (!portal) return;
    if (GameMain::instance) GameMain::instance->attachToUnitTransform(portal->gameObject());
    portal->setPortal(key, this);
}

void UnitParty::genHeroOrPortal() {
    if (heroObj) {
        heroObj->load();
        unitList.push_back(heroObj);
    }
    if (portalObj) unitList.push_back(portalObj);
}

// Lets at most one unit enter per call. all_unit_gen is set on the first call that finds both
// queues empty, without waiting for next_gen_time, and checkAllUnitDead does nothing until then.
void UnitParty::genUnit() {
    if (all_unit_gen) return;
    auto& queue = priorityEntry.empty() ? unitEntry : priorityEntry;
    if (queue.empty()) {
        all_unit_gen = true;
        return;
    }
    if (next_gen_time > GameMain::game_time) return;
    UnitObject* unit = queue.front();
    queue.pop_front();
    unit->load();
    unitList.push_back(unit);

    float interval = GENERATE_INTERVAL;
    if (party_type == PartyType::MONSTER) {
        // The extra 1 stands for the portal, which genHeroOrPortal has put in unitList. With
        // init_appear_count at 3, the third monster brings the size to 4, and the longer-named
        // WAVE_INTERVAL pause replaces GENERATE_INTERVAL once.
        if (static_cast<int>(unitList.size()) == init_appear_count + 1) interval = WAVE_INTERVAL;
    } else if (party_type == PartyType::PLAYER) {
        unitInstantEff("fx_ally_spawn", unit->getGroundPos(), unit->unit_scale_ratio, 1, 0);
    }
    next_gen_time = GameMain::game_time + interval;
}

void UnitParty::sortAll() {
    if (unitList.empty()) return;
    // A stable insertion sort: the list is short and nearly in order from the frame before, and unlike
    // std::stable_sort it needs no buffer from the heap.
    for (size_t i = 1; i < unitList.size(); ++i) {
        UnitObject* u = unitList[i];
        size_t j = i;
        for (; j > 0 && u->isFrontFrom(unitList[j - 1]); --j) unitList[j] = unitList[j - 1];
        unitList[j] = u;
    }
    groundHead = groundTail = skyHead = skyTail = nullptr;
    // The list now runs from front to back, so the first living unit of each move type is its head
    // and the last one seen is its tail. Dead units stay in the list but can't become either.
    for (UnitObject* u : unitList) {
        if (!alive(u)) continue;
        if (u->moveType == UnitMoveType::Ground) {
            if (!groundHead) groundHead = u;
            groundTail = u;
        } else if (u->moveType == UnitMoveType::Sky) {
            if (!skyHead) skyHead = u;
            skyTail = u;
        }
    }
    if (groundHead && skyHead)
        partyHead = groundHead->isFrontFrom(skyHead) ? groundHead : skyHead;
    else if (groundHead)
        partyHead = groundHead;
    else if (skyHead)
        partyHead = skyHead;
    // Has to come last, since it compares the heads chosen just above.
    checkAllUnitDead();
}

// The outcome is left in all_unit_dead. Nothing happens while units still wait in a queue, while a
// flying unit leads or while the leading flyer lives; after that, only the hero or portal at the
// head of the party can mean that the rest have fallen.
bool UnitParty::checkAllUnitDead() {
    if (!all_unit_gen || all_unit_dead || partyHead != groundHead || alive(skyHead)) return false;
    if (party_type == PartyType::PLAYER && heroObj && partyHead == heroObj) {
        if (!portalObj) return false;
        portalObj->setPortalHp(BigDouble::One);
        // The two allowed survivors are the hero and the portal, which are both counted because
        // both sit in unitList.
        if (liveUnitCount() <= 2) all_unit_dead = true;
    } else if (party_type == PartyType::MONSTER && portalObj && partyHead == portalObj) {
        all_unit_dead = true;
        portalObj->setPortalHp(BigDouble::One);
    }
    return false;
}

// In PVP a side loses by all_unit_dead or by its portal. Elsewhere monsters lose only with their
// portal, and players by standing alone with the hero or by the hero being pushed back.
bool UnitParty::checkPartyDefeat() const {
    const bool pvp = GameMain::instance && GameMain::instance->game_mode == GameMain::GAME_MODE::PVP;
    if (pvp) return all_unit_dead || (portalObj && portalObj->is_dead);
    if (party_type == PartyType::MONSTER) return portalObj && portalObj->is_dead;
    if (party_type != PartyType::PLAYER || !heroObj) return false;
    const bool onlyHeroOnGround = groundHead == heroObj && groundTail == heroObj;
    // skyHead dates from the last sort and may have died since. If it was also the tail, it was
    // the only flyer, so no flyer is left.
    const bool noSky = !skyHead || (skyHead->is_dead && skyHead == skyTail);
    if (onlyHeroOnGround && noSky) return true;
    // The 0.1 margin tolerates small steps back: with start_pos at -5.0 the side loses once pos_x
    // is below -5.1.
    return heroObj->pos_x < start_pos - 0.1f;
}

int UnitParty::liveUnitCount() const {
    return static_cast<int>(std::count_if(unitList.begin(), unitList.end(), alive));
}

UnitObject* UnitParty::getRandomAliveTarget() const {
    std::vector<UnitObject*> living;
    for (UnitObject* u : unitList)
        if (alive(u)) living.push_back(u);
    if (living.empty()) return nullptr;
    return living[static_cast<size_t>(StageUtil::range(static_cast<int>(living.size())))];
}

// Dividing as double keeps the growth smooth: stage 10 gives 30.4 and stage 50 gives 32. A
// flask_increase of 0.5 turns that 32 into 48.
BigDouble UnitParty::getStageFlaskAmount(int stage) {
    const double base = static_cast<double>(stage) / 25.0 + 30.0;
    return BigDouble(base) *
           (BigDouble::One + StatManager::getEndStat(Stat::flask_increase, StatManager::BattleMode::story));
}

// Call it after initParty and before genUnit starts taking units out, because the share is divided
// by the current size of unitEntry. A budget of 40 over 20 monsters gives 2 each.
void UnitParty::setStageCoin(int stage) {
    stage_flask_amount = getStageFlaskAmount(stage);
    if (unitEntry.empty()) {
        // Nothing to share: the portal pays the whole budget.
        Log::w("[UnitParty]", "story stage without monsters", stage, "the portal pays all flask");
        flask_per_one_unit = BigDouble::Zero;
        return;
    }
    flask_per_one_unit = stage_flask_amount / BigDouble(static_cast<int>(unitEntry.size()));
}

void UnitParty::spreadStageCoin(UnitObject* unit) {
    if (!unit) return;
    const bool isPortal = unit == portalObj;
    const BigDouble amount = isPortal ? stage_flask_amount : flask_per_one_unit;
    const int pieces = isPortal ? DEFAULT_PORTAL_DROP_COUNT : ONE_UNIT_DROP_AMOUNT;
    // What is paid leaves the budget, so the portal later gets only the remainder: from 40,
    // fifteen monsters at 2 take 30 and the portal pays 10. The portal's own payment brings the
    // budget to zero.
    stage_flask_amount = stage_flask_amount - amount;
    if (GameMain::instance) GameMain::instance->addPlayerFlask(amount);
    Updater::runCallback(Updater::CallbackKey::drop_item_flask);
    DropItemManager::setDropItem(Reward::Type::flask, unit->getGroundPos(), pieces, nullptr, false, 1);
}

}  // namespace game
