// The invention dungeon's battle: its set-up and end report for the battle engine, its monsters'
// scaling and its result page (tickets, and the invention, fragments and material won).
#include "battle/BattlePartyManager.h"
#include "battle/UnitStatInfo.h"
#include "battle/ui/BattleResultUI.h"
#include "battle/units/BattleUnitManager.h"
#include "core/foundation/Log.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionDungeonDataSet.h"
#include "inventions/InventionDungeonLogic.h"
#include "inventions/SuccessResultPopup.h"
#include "inventions/widgets/InventionSlot.h"
#include "player/StoryDataSet.h"

namespace game {
namespace {

using InventionBattleUnits = BattleUnitManager;

// Fills the battle set-up from the start data. The guardians come first because the monsters'
// stats are worked out with s.guardians as an input.
void setUpInventionDungeon(InventionBattleUnits::Setup& s, const InventionBattleUnits::Start& start) {
    s.guardians = InventionBattleUnits::partyStats(BattlePartyManager::noBanGuardianList,
                                                   StatManager::BattleMode::invention_dungeon);
    const auto row = InventionDungeonDataSet::getDungeonModel(start.stage);
    s.monsters = StatManager::getInventionDungeonMonsterStatInfo(row.get(), s.guardians);
    // For a stage without a row, isBossPool and appearCount keep the values the set-up came with,
    // and the log says so.
    if (row) {
        s.isBossPool = StoryDataSet::checkBossStage(row->monster_pool_id);
        s.appearCount = InventionBattleUnits::parseAppearCount(row->init_monster_appear_count, "invention dungeon");
    } else {
        Log::w("[UnitManager]", "setInventionDungeonStage: no row for", start.stage, "no boss pool, no wave pause");
    }
}

// Gives null only when the panel has no node of that name. A node that lacks the component gets
// one added, so the layout need not carry it.
template <class Slot>
Slot* inventionRewardSlot(platform::GameObject& panel, const char* name) {
    auto node = panel.find(name);
    if (!node) return nullptr;
    auto* slot = node->getComponent<Slot>();
    return slot ? slot : node->addComponent<Slot>();
}

// The invention won (its catalogue picture), the material and the fragments above zero.
void showInventionRewards(platform::GameObject& panel) {
    // The value is an invention id, and 0 means that none was won; the big slot is then left
    // untouched.
    const int invention = InventionDungeonDataSet::reward_invention;
    auto* inventionSlot = inventionRewardSlot<InventionBigSlot>(panel, "InventionBigSlot");
    auto* materialSlot = inventionRewardSlot<MaterialSlot>(panel, "MaterialSlot");
    auto* fragmentSlot = inventionRewardSlot<InventionFragmentSlot>(panel, "InventionFragmentSlot");
    if (invention != 0 && inventionSlot) {
        if (auto model = InventionDataSet::getInventionModel(invention)) {
            inventionSlot->buildBase(model);
        } else {
            // An id missing from the catalogue is logged and drawn as a null slot, so the page
            // still opens.
            Log::e("[BattleResultUI]", "no catalogue row of invention", invention);
            inventionSlot->buildNull("");
        }
    }
    // The material is written even when it is 0, while the fragments are written only above 0.
    if (materialSlot) materialSlot->setInfo(BigDouble(InventionDungeonDataSet::reward_material));
    const int fragments = InventionDungeonDataSet::reward_invention_fragment;
    if (fragments > 0 && fragmentSlot) fragmentSlot->setInfo(BigDouble(fragments));
}

// Ties the mode name to its set-up and its end report. battle_id is read when the battle ends, so
// it is the one stored by afterStart. raise is passed on to the logic rather than called here.
const bool kInventionDungeonBattleMode = InventionBattleUnits::addMode(
    "INVENTION_DUNGEON", {setUpInventionDungeon, [](GameMain*, bool isWin, std::function<void()> raise) {
                              InventionDungeonLogic::end(InventionDungeonDataSet::battle_id, isWin, std::move(raise));
                          }});

// The tickets left and the rewards won.
BattleResultUI::Page inventionDungeonResultPage() {
    BattleResultUI::Page page;
    // The page is built once during static initialisation, before any player record is loaded. The
    // counts are therefore read inside the lambda, each time it is called.
    page.tickets = [] {
        auto& pi = InventionDungeonDataSet::pInventionDungeon;
        auto& cm = InventionDungeonDataSet::constModel;
        if (!pi || !cm) Log::w("[BattleResultUI]", "no invention dungeon record or constants: the tickets read 0");
        // Each half falls back to 0 by itself: with 2 tickets and no constants the text is made
        // from 2 and 0.
        return ticketText(pi ? pi->ticket_count : 0, cm ? cm->max_ticket_count : 0);
    };
    page.reward = showInventionRewards;
    return page;
}

// The page name has to equal the mode name above for both to belong to the same battle.
const bool kInventionDungeonResultPage = BattleResultUI::addPage("INVENTION_DUNGEON", inventionDungeonResultPage());

}  // namespace

// The floor's attack and health columns are factors applied to the stats the monster already has,
// not replacements for them. The effect columns of the same row are applied afterwards.
void MonsterStatInfo::inventionDungeonAdjust(const InventionDungeonModel& idm) {
    multiplyStat(Stat::attack, idm.monster_attack);
    multiplyStat(Stat::health, idm.monster_health);
    applyEffectColumns(idm);
}

}  // namespace game
