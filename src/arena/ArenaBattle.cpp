// The arena's and the tower's battles: their set-ups and end reports for the battle engine, the tower
// monsters' scaling and the tower's result page.
#include "arena/ArenaDataSet.h"
#include "arena/ArenaLogic.h"
#include "arena/TowerDataSet.h"
#include "arena/TowerLogic.h"
#include "battle/BattlePartyManager.h"
#include "battle/UnitStatInfo.h"
#include "battle/ui/BattleResultUI.h"
#include "battle/units/BattleUnitManager.h"
#include "core/foundation/Log.h"
#include "core/util/ZUtil.h"
#include "player/StoryDataSet.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

// Plugs the battle modes "PVP" and "PYRAMID" into the battle engine, plus a result page for the
// second. Each mode pairs a set-up, which fills the engine's Setup from the arena or tower data
// set, with an end report, which sends the result through ArenaLogic or TowerLogic and goes on in
// the reply's callback. The registrations are initializers of namespace-scope constants, so they
// run during static initialization, before the data sets hold a player record.
constexpr const char* kArenaBattleTag = "[UnitManager]";
using ArenaBattleUnits = BattleUnitManager;

// The player's arena party against the opponent's snapshot, each with its hero and portal.
void setUpPvp(ArenaBattleUnits::Setup& s, const ArenaBattleUnits::Start&) {
    s.guardians = ArenaBattleUnits::partyStats(ArenaDataSet::partyList(), StatManager::BattleMode::arena);
    s.versus = true;
    const auto target = ArenaDataSet::target_data_view;
    // A missing snapshot does not stop the battle: enemyGuardians is left alone, and the skin and
    // main_dmon fall back to "" and "None" below.
    if (!target) {
        Log::w(kArenaBattleTag, "setPvpStage: no opponent snapshot: the opponent fights with hero and portal only");
    } else if (auto list = StatManager::getGuardianStatDict(target->getArenaPartyList(), *target)) {
        s.enemyGuardians = *list;
    }
    s.enemySkin = target ? target->skin : "";
    s.enemyDmon = target ? target->main_dmon : "None";
}

void setUpPyramid(ArenaBattleUnits::Setup& s, const ArenaBattleUnits::Start& start) {
    const int floor = start.floor;
    s.guardians = ArenaBattleUnits::partyStats(BattlePartyManager::totalGuardianList, StatManager::BattleMode::tower);
    ArenaBattleUnits::minusBanned(s.guardians);
    if (const auto tower = TowerDataSet::player_tower) {
        // The bonus comes after minusBanned, so it goes to just the guardians left in the set-up.
        // It changes attack and health in place: with a tower_bonus of 2, an attack of 200 becomes
        // 400. A guardian without one of the two stats keeps its others unchanged.
        for (const auto& g : s.guardians) {
            if (!g) continue;
            g->clearCache();
            for (Stat stat : {Stat::attack, Stat::health})
                if (auto* v = g->stat_dict.find(stat)) *v = *v * tower->tower_bonus;
        }
    }
    s.monsters = StatManager::getTowerMonsterStatInfoList(floor);
    auto row = TowerDataSet::getTowerModel(floor);
    // A floor without a row borrows the boss flag and appear count of the floor below: if the rows
    // end at 100, floor 101 uses row 100. The monsters above are still requested for the floor
    // itself.
    if (!row) row = TowerDataSet::getTowerModel(floor - 1);
    if (row) {
        s.isBossPool = StoryDataSet::checkBossStage(row->monster_pool_id);
        s.appearCount = row->init_monster_appear_count;
    } else {
        Log::w(kArenaBattleTag, "setPyramidStage: no tower row for", floor, "nor", floor - 1,
               "no boss pool, no wave pause");
    }
}

// The arena shows its own win or loss screen a second after the reply.
void reportPvpEnd(GameMain* root, bool isWin, std::function<void()>) {
    // The engine's own continuation, the unnamed third parameter, is not called in this mode; the
    // screen loaded here takes its place. Without a root there is nothing to carry the delay, and
    // no screen is loaded.
    ArenaLogic::arenaEnd(isWin, [root, isWin] {
        const auto screen = isWin ? UI::Type::pvp_win : UI::Type::pvp_lose;
        if (root) root->delayAction([screen] { UIManager::load(screen); }, 1);
    });
}

void reportPyramidEnd(GameMain*, bool isWin, std::function<void()> raise) {
    // raise travels inside the callback, so the result is raised when towerEnd calls back and not
    // at the moment the battle ends.
    TowerLogic::towerEnd(isWin, "", ZUtil::getSfggmParam(), "", [raise] {
        ZUtil::saveLastSentTime();
        raise();
    });
}

const bool kArenaBattleModes = ArenaBattleUnits::addMode("PVP", {setUpPvp, reportPvpEnd}) &&
                               ArenaBattleUnits::addMode("PYRAMID", {setUpPyramid, reportPyramidEnd});

// The tickets left and the guide quest of the best floor.
BattleResultUI::Page towerResultPage() {
    // The page is built during static initialization, so its entries are functions that look up
    // the tower record when they are called; values copied here would predate any login.
    BattleResultUI::Page page;
    page.tickets = [] {
        auto& pt = TowerDataSet::player_tower;
        auto& cm = TowerDataSet::tower_const_model;
        if (!pt || !cm) Log::w("[BattleResultUI]", "no tower record or constants: the tickets read 0");
        return ticketText(pt ? pt->ticket_count : 0, cm ? cm->max_ticket : 0);
    };
    page.cleared = [] {
        if (auto& pt = TowerDataSet::player_tower)
            StoryDataSet::updateGuideQuestCount(GuideQuestType::tower_floor, "", false, pt->best_floor);
    };
    return page;
}

const bool kArenaResultPage = BattleResultUI::addPage("PYRAMID", towerResultPage());

}  // namespace

void MonsterStatInfo::towerAdjust(const TowerModel& row) {
    // The row holds factors and not absolute values; stats other than attack and health are not
    // touched here.
    multiplyStat(Stat::attack, row.monster_attack);
    multiplyStat(Stat::health, row.monster_health);
}

}  // namespace game
