// The arena battle screen: the two decks, the names, the clock, the fallen stamps and the given-up close.
#include "arena/PvPBattleUI.h"

#include <algorithm>
#include <cmath>

#include "arena/ArenaDataSet.h"
#include "arena/ArenaLogic.h"
#include "battle/CombatLog.h"
#include "battle/UnitParty.h"
#include "battle/ui/BattleGuardianSlot.h"
#include "battle/units/UnitObject.h"
#include "core/foundation/Log.h"
#include "core/util/RichText.h"
#include "core/util/ZUtil.h"
#include "guardians/data/Guardian.h"
#include "platform/Reset.h"
#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "player/PlayerDataSet.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::Text;

// Runs the arena battle's screen: build binds the layout once, fills both decks and notes the
// starting score, and update then refreshes the clock. While linked, the screen listens to the
// damage record and stamps the portrait of a guardian reported dead, finding it by type in the
// dictionary that buildDeck filled. It also provides the way out when ArenaLogic gives up on the
// end report, swapping the battle screens for the main and arena screens.
constexpr const char* kPvPBattleUITag = "[PvPBattleUI]";
const bool kPvPBattleUIRegistered = UIRegistry::add<PvPBattleUI>("PvPBattleUI");
const bool kPvPBattleUIReset = platform::onReset([] { PvPBattleUI::startScore.reset(); });

// The portrait's node name at index i of a grid.
std::string pvpSlotName(int i) {
    return i == 0 ? std::string("BattleGuardianSlot") : "BattleGuardianSlot (" + std::to_string(i) + ")";
}

}  // namespace

void PvPBattleUI::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    timeText = requireElement<Text>(root, "PvPBattle/Time/Text");
    playerNameText = requireElement<Text>(root, "PvPBattle/Deck_left/Frame_name/text");
    enemyNameText = requireElement<Text>(root, "PvPBattle/Deck_right/Frame_name/text");
    const std::pair<const char*, SlotArr*> decks[2] = {{"PvPBattle/Deck_left/Grid/", &playerDeckSlotArr},
                                                       {"PvPBattle/Deck_right/Grid/", &enemyDeckSlotArr}};
    for (const auto& [grid, slots] : decks) {
        for (int i = 0; i < kSlotCount; ++i) {
            // A missing portrait leaves its array entry null, which is why the later loops over
            // the slots test each pointer.
            auto* obj = requireObject(root, grid + pvpSlotName(i));
            if (!obj) continue;
            auto* slot = obj->getComponent<BattleGuardianSlot>();
            // The component is added only if the layout's node lacks one, and initialized before
            // it is stored for use.
            if (!slot) slot = obj->addComponent<BattleGuardianSlot>();
            slot->init();
            (*slots)[i] = slot;
        }
    }
    if (timeText) Locale::setFontByLocale(timeText);
    onInit = true;
}

void PvPBattleUI::build(const UIParam&) {
    initUI();
    const auto& player = PlayerDataSet::player;
    // Names are escaped so that markup characters in them show as plain text.
    if (playerNameText) playerNameText->text = RichText::escape(player ? player->name : "");
    const auto& target = ArenaDataSet::target_data_view;
    if (!target) Log::w(kPvPBattleUITag, "no opponent: its deck shows empty");
    if (enemyNameText) enemyNameText->text = RichText::escape(target ? target->target_name : "");
    buildDeck(playerDeckSlotArr, playerSlotDic, playerDieList, ArenaDataSet::partyList());
    buildDeck(enemyDeckSlotArr, enemySlotDic, enemyDieList,
              target ? target->getArenaPartyList() : std::vector<std::shared_ptr<Guardian>>{});
    const auto record = ArenaDataSet::getPlayerArena();
    // Without a record the score is emptied, so a value from an earlier battle can't be taken for
    // this one's start.
    startScore = record ? std::optional<int>(record->score) : std::nullopt;
    buildTimeText();
    gameObject()->setActive(true);
}

// Starts by dropping the old lookup and death list, so the screen can be built again for another
// battle. It visits every slot, not just the list's length: with three guardians, slots 0 to 2 are
// filled and 3 to 9 are drawn empty. If a type occurs twice, the later slot takes the dictionary
// entry.
void PvPBattleUI::buildDeck(SlotArr& slots, SlotDic& dic, std::vector<std::string>& dieList,
                            const std::vector<std::shared_ptr<Guardian>>& list) {
    dic.clear();
    dieList.clear();
    for (int i = 0; i < kSlotCount; ++i) {
        BattleGuardianSlot* slot = slots[i];
        if (!slot) continue;
        const std::shared_ptr<Guardian> g = static_cast<size_t>(i) < list.size() ? list[i] : nullptr;
        if (!g) {
            slot->buildEmpty();
            continue;
        }
        slot->buildPvPBattle(g);
        dic[g->guardian_type] = slot;
    }
}

void PvPBattleUI::linkCallback() {
    CombatLog::registerDamageMeterCheck(this, [this](const UnitObject* unit, const BigDouble&) { onCallMeter(unit); });
    // The lambda captures nothing and closeBattle is static, so this callback doesn't depend on
    // the screen object.
    ArenaLogic::onEndGivenUp = [] { closeBattle(); };
}

void PvPBattleUI::unlinkCallback() {
    CombatLog::unregisterDamageMeterCheck(this);
    ArenaLogic::onEndGivenUp = nullptr;
}

void PvPBattleUI::onDestroy() {
    // The observer holds this pointer, so it must not stay registered once the object is gone.
    CombatLog::unregisterDamageMeterCheck(this);
}

void PvPBattleUI::reloadLocale() {
    if (!onInit) return;
    if (timeText) Locale::setFontByLocale(timeText);
    for (SlotArr* slots : {&playerDeckSlotArr, &enemyDeckSlotArr})
        for (auto* slot : *slots)
            if (slot) slot->reloadLocale();
}

void PvPBattleUI::update(double) { buildTimeText(); }

std::string PvPBattleUI::remainTimeText(double seconds) {
    double whole = std::trunc(seconds);
    // Written as a negated comparison so that NaN also becomes 0 before the integer cast. 75.8 is
    // shown as 75 seconds, and -2.5 as 0.
    if (!(whole > 0)) whole = 0;
    return ZUtil::toTimeStrMin(static_cast<int64_t>(whole));
}

void PvPBattleUI::buildTimeText() {
    if (!timeText) return;
    timeText->text = remainTimeText(GameMain::instance ? GameMain::instance->getRemainStageTime() : 0);
}

// Living units, heroes and portals are ignored, since only fallen guardians are stamped. A unit
// without a party is looked up on the enemy side.
void PvPBattleUI::onCallMeter(const UnitObject* unit) {
    if (!unit || unit->isHero() || unit->isPortal() || !unit->is_dead) return;
    if (unit->party && unit->party->party_side == UnitParty::PartySide::LEFT)
        markDeath(playerSlotDic, playerDieList, unit->unit_type());
    else
        markDeath(enemySlotDic, enemyDieList, unit->unit_type());
}

// A dead unit can be reported more than once; the list lets only the first report stamp the
// portrait. A type without a slot, such as a guardian past the tenth, is neither stamped nor
// recorded.
void PvPBattleUI::markDeath(SlotDic& dic, std::vector<std::string>& dieList, const std::string& type) {
    if (std::find(dieList.begin(), dieList.end(), type) != dieList.end()) return;
    auto it = dic.find(type);
    if (it == dic.end() || !it->second) return;
    it->second->buildDeath();
    dieList.push_back(type);
}

void PvPBattleUI::closeBattle() {
    Log::w(kPvPBattleUITag, "the end report was given up: back to the arena screen");
    UIManager::allFadeOutIn(
        [] {
            // The swap runs inside the fade's callback. The battle screens are unloaded before the
            // main and arena screens load, and the stage that arenaStart saved is restored last.
            UIManager::unload(UI::Type::pvp_battle, true);
            UIManager::unload(UI::Type::battle_title);
            UIManager::load(UI::Type::main);
            UIManager::load(UI::Type::pvp);
            if (GameMain::instance) GameMain::instance->restoreCurStage();
        },
        kCloseFadeTime);
}

}  // namespace game
