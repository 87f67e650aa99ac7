// The battle HUD: its rows from the battle party, the timer, the damage meter and the result hand-over.
#include "battle/ui/BattleUI.h"

#include <cmath>

#include "battle/BattlePartyManager.h"
#include "battle/CombatLog.h"
#include "battle/UnitParty.h"
#include "battle/units/UnitObject.h"
#include "core/foundation/Updater.h"
#include "core/util/ZUtil.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/ui/Find.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Drives the battle HUD: fills three guardian rows from the battle party, shows the time left and
// passes live damage to the rows. linkCallback subscribes to the win and defeat events and to the
// damage meter, and unlinkCallback takes the same three subscriptions back. Meter reports go
// through onCallMeter, which picks the row by attack attribute, while the result goes straight to
// the callback given to build.
const bool kBattleUIRegistered = UIRegistry::add<BattleUI>("BattleUI");

using Key = Updater::CallbackKey;
using Mode = GameMain::GAME_MODE;

}  // namespace

UIParam BattleUI::makeParam(GameMain::GAME_MODE type, ResultCb cb) {
    auto p = newParam();
    (*p)["type"] = type;
    (*p)["result_cb"] = std::move(cb);
    return p;
}

void BattleUI::init() {
    if (onInit) return;
    using platform::ui::requireElement;
    auto* root = gameObject();
    typeText = requireElement<platform::ui::Text>(root, "Top/Text_Type");
    battleRemainTimeText = requireElement<platform::ui::Text>(root, "Top/Text_Time");
    // The order fixes the row numbers used elsewhere: build pairs them with its three lists,
    // onCallMeter writes to 0 and 1, and index 2 is set up as the ban row.
    const char* rows[] = {"Rows/Row_P", "Rows/Row_A", "Rows/Row_Ban"};
    for (int i = 0; i < 3; ++i) {
        auto* obj = platform::ui::requireObject(root, rows[i]);
        if (!obj) continue;
        auto* row = obj->getComponent<BattleSlot>();
        if (!row) row = obj->addComponent<BattleSlot>();
        row->init(i == 2);
        battleSlotArr[i] = row;
    }
    onInit = true;
    applyLocaleFont({typeText, battleRemainTimeText});
}

void BattleUI::build(const UIParam& param) {
    init();
    uiType = paramOr<Mode>(param, "type", Mode::DUNGEON);
    buildType();
    const BattlePartyManager::GuardianList* lists[] = {&BattlePartyManager::pGuardianList,
                                                       &BattlePartyManager::aGuardianList,
                                                       &BattlePartyManager::banGuardianList};
    for (int i = 0; i < 3; ++i)
        if (battleSlotArr[i]) battleSlotArr[i]->buildBase(*lists[i]);
    resultCb = paramOr<ResultCb>(param, "result_cb", nullptr);
    // Written before the HUD is activated, so it does not open with the time of an earlier battle.
    updateTimer();
    gameObject()->setActive(true);
}

void BattleUI::buildType() {
    const char* key = nullptr;
    switch (uiType) {
        case Mode::DUNGEON:
        case Mode::INVENTION_DUNGEON: key = "DUNGEON_REMAIN_TIME"; break;
        case Mode::PYRAMID: key = "PYRAMID_REMAIN_TIME"; break;
        case Mode::DMON_DUNGEON: key = "DEMONDUNGEON_REMAIN_TIME"; break;
        case Mode::LIMITED_DUNGEON: key = "LIMITED_DUNGEON_FIGHT_REMAIN_TIME"; break;
        // Other modes leave the label as it was instead of looking up a null key.
        default: return;
    }
    if (typeText) typeText->text = Locale::get(key);
}

void BattleUI::linkCallback() {
    Updater::addCallbackNoParam(Key::battle_win, this, &BattleUI::battleWin);
    Updater::addCallbackNoParam(Key::battle_defeat, this, &BattleUI::battleDefeat);
    // The observer is registered under this object and captures it, so it has to be removed before
    // the object is destroyed.
    CombatLog::registerDamageMeterCheck(
        this, [this](const UnitObject* unit, const BigDouble& total) { onCallMeter(unit, total); });
}

// onDestroy calls this too, so it can run again after the subscriptions are already gone.
void BattleUI::unlinkCallback() {
    Updater::removeCallback(Key::battle_win, this, &BattleUI::battleWin);
    Updater::removeCallback(Key::battle_defeat, this, &BattleUI::battleDefeat);
    CombatLog::unregisterDamageMeterCheck(this);
}

void BattleUI::battleWin() {
    if (resultCb) resultCb(true);
}

void BattleUI::battleDefeat() {
    if (resultCb) resultCb(false);
}

void BattleUI::onCallMeter(const UnitObject* unitObj, const BigDouble& damage) {
    // Heroes and units of a monster party have no place in the rows, so they are dropped before
    // the guardian lookup.
    if (!unitObj || unitObj->isHero()) return;
    if (unitObj->party && unitObj->party->party_type == UnitParty::PartyType::MONSTER) return;
    auto g = GuardianDataSet::getGuardian(unitObj->unit_type());
    if (!g) return;
    auto model = g->model();
    if (!model) return;
    int row;
    // "P" goes to row 0 and "A" to row 1; any other attribute is ignored. The barred row therefore
    // gets no damage from here and stays as buildBase left it.
    if (model->attack_attribute == "P")
        row = 0;
    else if (model->attack_attribute == "A")
        row = 1;
    else
        return;
    if (battleSlotArr[row]) battleSlotArr[row]->changeDamage(*g, damage, unitObj->is_dead);
}

std::string BattleUI::remainTimeText(double seconds) {
    double whole = std::trunc(seconds);
    // The negated test also catches NaN, which fails every comparison and must not reach the
    // integer cast. So 75.9 becomes 75, while -3 and NaN become 0.
    if (!(whole > 0)) whole = 0;
    return ZUtil::toTimeStrMin(static_cast<int64_t>(whole));
}

void BattleUI::updateTimer() {
    if (!battleRemainTimeText) return;
    // Without a running GameMain the timer reads as zero.
    const double left = GameMain::instance ? GameMain::instance->getRemainStageTime() : 0;
    battleRemainTimeText->text = remainTimeText(left);
}

void BattleUI::update(double) { updateTimer(); }

void BattleUI::reloadLocale() {
    if (!onInit) return;
    applyLocaleFont({typeText, battleRemainTimeText});
    buildType();
    // The rows are refreshed from here, after the label has been fetched again in the new
    // language.
    for (auto* row : battleSlotArr)
        if (row) row->reloadLocale();
}

}  // namespace game
