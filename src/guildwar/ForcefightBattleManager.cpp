// The guild war's battle replay: the teams, their entry, and the round-by-round script of one log.
#include "guildwar/ForcefightBattleManager.h"

#include <any>

#include "battle/CameraManager.h"
#include "battle/MapManager.h"
#include "battle/replay/ContentBattleUnitObject.h"
#include "core/foundation/Log.h"
#include "core/foundation/ObjectArray.h"
#include "core/foundation/Updater.h"
#include "shell/assets/ResourceManager.h"
#include "shell/game/GameMain.h"

namespace game {
namespace {

constexpr const char* kForcefightBattleManagerTag = "[ForcefightBattleManager]";

using STATE = UnitSpineControl::STATE;

// The cast yields null for a null entry as well as for a unit of another class, so callers need
// one check for both.
ContentBattleUnitObject* replayUnit(UnitObject* unit) { return dynamic_cast<ContentBattleUnitObject*>(unit); }

void setLayer(platform::GameObject& obj, int layer) {
    obj.layer = layer;
    for (auto& child : obj.children()) setLayer(*child, layer);
}

ForcefightTeam* attachTeam(platform::GameObject* root, const std::string& path) {
    auto obj = root ? root->find(path) : nullptr;
    if (!obj) {
        Log::e(kForcefightBattleManagerTag, "the replay layout lacks", path);
        return nullptr;
    }
    // A component already on the object is reused, so a repeated init of the manager finds the
    // same team, and the team's onInit flag then keeps its first side and party.
    auto* team = obj->getComponent<ForcefightTeam>();
    return team ? team : obj->addComponent<ForcefightTeam>();
}

void sortParty(ForcefightTeam* team) {
    if (team && team->unitParty) team->unitParty->sortAll();
}

}  // namespace

// ---- the team

void ForcefightTeam::init(bool isPlayer_, UnitParty* unitParty_) {
    if (onInit) return;
    onInit = true;
    isPlayer = isPlayer_;
    unitParty = unitParty_;
    auto list = gameObject() ? gameObject()->find("UnitList") : nullptr;
    unitParent = list.get();
    if (!unitParent) Log::e(kForcefightBattleManagerTag, "a team without UnitList", gameObject() ? gameObject()->name() : "");
}

void ForcefightTeam::setReadyPos() {
    if (!unitParty) return;
    const auto& units = unitParty->unitList;
    // Lanes are counted over the whole list, so a skipped entry still takes up its lane: with 3
    // entries and the second one null, the others stand on lanes 0 and 2 of 3.
    const int n = static_cast<int>(units.size());
    if (n == 0) return;
    const float h = CameraManager::getCamHalfSize().x;
    for (int i = 0; i < n; ++i) {
        ContentBattleUnitObject* unit = replayUnit(units[static_cast<size_t>(i)]);
        if (!unit || !unit->gameObject()) continue;
        const float y = MapManager::getForceFightPosY(n, i, unit->moveType == UnitMoveType::Sky);
        platform::GameObject* go = unit->gameObject();
        if (unitParent) go->setParent(unitParent, false);
        go->scale = {1, 1, 1};
        // With a half width of 5 the left team starts at -5 facing 1 and the right team at 5
        // facing -1. The position fields are filled before setInitPos is called.
        unit->initPosX = isPlayer ? -h : h;
        unit->initPosY = y;
        unit->setInitPos();
        unit->dir = isPlayer ? 1 : -1;
        unit->setDir(unit->dir);
    }
}

void ForcefightTeam::attack(int type) {
    if (!unitParty) return;
    for (UnitObject* unit : unitParty->unitList)
        if (unit && !unit->is_dead) unit->useContentBattleAttack(type);
}

void ForcefightTeam::dead(const std::vector<std::string>& deadList) {
    if (!unitParty || deadList.empty()) return;
    // Each listed entry fells at most one unit, which the break ensures. With {"A", "A"} and three
    // standing units of type A, the first two fall and the third stays up.
    for (const std::string& type : deadList) {
        for (UnitObject* unit : unitParty->unitList) {
            // A second listed guardian of a type fells the second unit of it, not the fallen one again.
            if (!unit || unit->is_dead || !unit->statInfo || unit->statInfo->unit_type != type) continue;
            unit->doDie();
            break;
        }
    }
}

void ForcefightTeam::moveUnits() {
    if (!unitParty) return;
    for (UnitObject* unit : unitParty->unitList)
        if (auto* u = replayUnit(unit)) u->forcefightMoveStart();
}

void ForcefightTeam::IdleUnits() {
    if (!unitParty) return;
    for (UnitObject* unit : unitParty->unitList) {
        auto* u = replayUnit(unit);
        if (!u) continue;
        // The state machine's state takes precedence, and the unit's own field stands in where
        // there is no machine. A unit in the die state is left out because idling would bring a
        // fallen guardian back to its feet.
        const STATE current = u->fsmSystem ? u->fsmSystem->getCurrentStateEnum() : u->state;
        if (current != STATE::die) u->forcefightIdel();
    }
}

// ---- the manager

void ForcefightBattleManager::init() {
    ContentBattleManager::init();
    maxSideUnits = WarBattleLog::MAX_WAR_PARTY;
    platform::GameObject* go = gameObject();
    if (go && !scene) {
        // A layout already under the manager is taken over, so a second one is instantiated only
        // when none is found. The scene pointer does not own the object.
        if (auto existing = go->find(SCENE_KEY)) {
            scene = existing.get();
        } else if (auto layout = ResourceManager::getStagePrefab(SCENE_KEY)) {
            if (auto obj = layout->instantiate(go)) {
                setLayer(*obj, GameMain::stageLayer);
                scene = obj.get();
            }
        }
    }
    if (!scene) Log::e(kForcefightBattleManagerTag, "no replay layout; the guild war shows no teams");
    playerTeam = attachTeam(go, std::string(SCENE_KEY) + "/AllyTeam");
    if (playerTeam) playerTeam->init(true, &playerParty);
    enemyTeam = attachTeam(go, std::string(SCENE_KEY) + "/EnemyTeam");
    if (enemyTeam) enemyTeam->init(false, &enemyParty);
    // Each party needs the other as its opponent, so the link is made only once both teams exist
    // and hold their parties.
    if (playerTeam && enemyTeam && playerTeam->unitParty && enemyTeam->unitParty) {
        playerTeam->unitParty->setOppoParty(enemyTeam->unitParty);
        enemyTeam->unitParty->setOppoParty(playerTeam->unitParty);
    }
}

void ForcefightBattleManager::buildWait() {
    if (!playerTeam) return;
    playerTeam->setReadyPos();
    if (platform::GameObject* obj = playerTeam->gameObject()) {
        obj->setWorldPosition({0, 0, 0});
        obj->setActive(true);
    }
    if (enemyTeam && enemyTeam->gameObject()) enemyTeam->gameObject()->setActive(false);
}

void ForcefightBattleManager::startBattle() {
    // The old routine has to end before the units are rebuilt, or it would go on driving attacks
    // and announcing rounds of the former battle.
    stopBattle();
    // A half width of 13.05 gives a distance of about 2, so the left team gets -2 and the right
    // team 2.
    const float d = CameraManager::getCamHalfSize().x / STOP_DISTANCE_DIVISOR;
    const bool guild1Left = isAlly == 1;
    buildPlayerUnitsForcefight(guild1Left ? battleLog.battle_guardians1 : battleLog.battle_guardians2, -d);
    buildEnemyUnitsForcefight(guild1Left ? battleLog.battle_guardians2 : battleLog.battle_guardians1, d);
    if (playerTeam) playerTeam->setReadyPos();
    if (enemyTeam) enemyTeam->setReadyPos();
    battleRoutine = startRoutine(battle());
}

void ForcefightBattleManager::forcefightStart(int ally) {
    isAlly = ally;
    startBattle();
}

void ForcefightBattleManager::moveTeam() {
    if (playerTeam) playerTeam->moveUnits();
    if (enemyTeam) enemyTeam->moveUnits();
}

void ForcefightBattleManager::setDead(const std::vector<std::string>& typeList, bool isPlayer) {
    if (ForcefightTeam* team = isPlayer ? playerTeam : enemyTeam) team->dead(typeList);
}

void ForcefightBattleManager::stopBattle() {
    if (battleRoutine) battleRoutine->stop();
    // Dropping the handle makes isBattleRunning answer false at once.
    battleRoutine.reset();
}

bool ForcefightBattleManager::isBattleRunning() const {
    return battleRoutine && battleRoutine->alive && !battleRoutine->finished;
}

platform::Routine ForcefightBattleManager::battle() {
    using Key = Updater::CallbackKey;
    const double W = BATTLE_WAIT_TIME;
    auto resort = [this] {
        sortParty(playerTeam);
        sortParty(enemyTeam);
    };
    auto attackBoth = [](ForcefightTeam* a, int typeA, ForcefightTeam* b, int typeB) {
        if (a) a->attack(typeA);
        if (b) b->attack(typeB);
    };
    // The damage event carries the round as an int. The battle panel answers it by moving the HP
    // bars and calling setDead, so the falls of a round happen inside this call, before the next
    // blows.
    auto damage = [](int r) { Updater::runParamCallback(Key::forcefight_battle_damage, ObjectArray{std::any(r)}); };
    auto idleBoth = [this] {
        if (playerTeam) playerTeam->IdleUnits();
        if (enemyTeam) enemyTeam->IdleUnits();
    };

    // A critical battle has one exchange, in which the winner plays the skill attack and the loser
    // the normal one. With a wait time of 1 the blows come at second 1, the damage of round 1 at
    // 2, the idle at 3 and the end at 4.5.
    if (battleLog.is_critical) {
        resort();
        moveTeam();
        co_await platform::waitSeconds(1.0);
        resort();
        if (battleLog.isAllyWin(isAlly))
            attackBoth(playerTeam, 2, enemyTeam, 1);
        else
            attackBoth(playerTeam, 1, enemyTeam, 2);
        co_await platform::waitSeconds(W);
        damage(1);
        co_await platform::waitSeconds(W);
        idleBoth();
        co_await platform::waitSeconds(1.5 * W);
        Updater::runCallback(Key::forcefight_battle_end);
        co_return;
    }

    // The first attacker, the second and the winner, and the round under way.
    resort();
    // Order, winner and round count are read before the first wait, so a log set during the replay
    // does not alter the fight under way.
    const bool allyFirst = battleLog.isAllyAtkFirst(isAlly);
    ForcefightTeam* firstTeam = allyFirst ? playerTeam : enemyTeam;
    ForcefightTeam* secondTeam = allyFirst ? enemyTeam : playerTeam;
    ForcefightTeam* winTeam = battleLog.isAllyWin(isAlly) ? playerTeam : enemyTeam;
    const int rounds = battleLog.round;
    moveTeam();
    co_await platform::waitSeconds(1.0);
    resort();
    int round = 1;
    // Two rounds won by the first attacker, with a wait time of 1: blows at seconds 1 and 2,
    // damage 1 and the next blow at 3, damage 2 at 4, the end at 5.5. If the second attacker wins,
    // it still strikes at 4, so damage 2 comes at 5 and the end at 6.5. With 0 rounds the loop is
    // skipped and just the end is announced.
    while (round <= rounds) {
        resort();
        attackBoth(firstTeam, 2, secondTeam, 1);
        co_await platform::waitSeconds(W);
        // In the last round a winning first attacker decides the fight with its own blow, so the
        // answering attack is left out.
        if (round == rounds && winTeam == firstTeam) {
            damage(round);
            ++round;
            continue;
        }
        resort();
        attackBoth(firstTeam, 1, secondTeam, 2);
        co_await platform::waitSeconds(W);
        damage(round);
        ++round;
    }
    firstTeam = secondTeam = winTeam = nullptr;
    idleBoth();
    co_await platform::waitSeconds(1.5 * W);
    Updater::runCallback(Key::forcefight_battle_end);
}

}  // namespace game
