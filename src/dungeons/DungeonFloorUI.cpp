// The floor list of one daily dungeon.
#include "dungeons/DungeonFloorUI.h"

#include <string>
#include <vector>

#include "battle/ui/BattleTooltipPopup.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/net/CommUi.h"
#include "core/time/TimeControl.h"
#include "player/ResourceBarUI.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"
#include "stats/StatManager.h"

namespace game {
namespace {

// Shows the stages of one dungeon as a scrolling list, with the dungeon level, experience and
// tickets above it. build() fixes the dungeon and the best cleared stage first, since the rows,
// the multiplier and the resource bar depend on them, then fills the list through the pool that
// init() made. The scroll view borrows and gives back rows through GetSlot() and ReturnSlot().
// After that only the ticket texts keep changing: buildTicket() is run again by the ticket clock,
// by received mail and by the sweep's result popup.
const bool kDungeonFloorUIRegistered = UIRegistry::add<DungeonFloorUI>("DungeonFloorUI");

void setFloorText(platform::ui::Text* t, const std::string& s) {
    if (t) t->text = s;
}

}  // namespace

UIParam DungeonFloorUI::makeParam(std::shared_ptr<const DungeonSettingModel> dungeonSetting) {
    auto p = newParam();
    (*p)["dungeon_setting"] = std::move(dungeonSetting);
    return p;
}

BigDouble DungeonFloorUI::increaseReward(const DungeonSettingModel& setting) {
    if (setting.dungeon_name == DungeonDataSet::kCrackedHistory) return BigDouble::One;
    const BigDouble a = StatManager::getEndStat(Stat::inc_dungeon_material, StatManager::BattleMode::story);
    const BigDouble b = StatManager::getEndStat(Stat::inc_dungeon_resource, StatManager::BattleMode::story);
    // The two bonuses add up instead of multiplying, and the sum comes to a + b + 1. With 0.5 and
    // 0.25 the multiplier is 1.75, not 1.875; with no bonus it is 1, leaving the table's amount
    // unchanged.
    return (a + BigDouble::One) + (b + BigDouble::One) - BigDouble::One;
}

void DungeonFloorUI::init() {
    // A second run would replace the pool, whose rows may be in use in the list, and add the
    // button listeners again.
    if (onInit) return;
    FloorUI::init();
    if (scrollRect && scrollRect->content) {
        auto layout = PrefabManager::getInstancePrefab("floor_slot");
        if (!layout) Log::w("[DungeonFloorUI]", "no row template floor_slot");
        floorSlotPool = std::make_unique<ObjectPool<DungeonFloorSlot>>(
            [layout](platform::GameObject* parent) -> std::shared_ptr<platform::GameObject> {
                // The factory keeps its own reference to the template, so rows can still be made
                // after init() returns. Without a template it supplies a bare object instead of
                // null.
                return layout ? layout->instantiate(parent) : platform::GameObject::create("missing_slot");
            },
            *scrollRect->content->gameObject(), kFloorPoolSize);
    }
    initLocale();
    if (closeBtn) closeListener_ = closeBtn->onClick.addListener([this] { onClickCloseBtn(); });
    if (tipBtn) tipListener_ = tipBtn->onClick.addListener([this] { onClickTipBtn(); });
    onInit = true;
}

void DungeonFloorUI::onDestroy() {
    if (!onInit) return;
    if (closeBtn) closeBtn->onClick.removeListener(closeListener_);
    if (tipBtn) tipBtn->onClick.removeListener(tipListener_);
}

void DungeonFloorUI::initLocale() {
    for (auto* t : {playerLvText, playerExpText, dungeonTicketCountText, dungeonTicketTimeText})
        if (t) Locale::setFontByLocale(t);
}

void DungeonFloorUI::build(const UIParam& param) {
    init();
    dungeonSetting = paramOr<std::shared_ptr<const DungeonSettingModel>>(param, "dungeon_setting", nullptr);
    // The steps after this dereference dungeonSetting without a check of their own, so an opening
    // without one stops here.
    if (!dungeonSetting) {
        Log::w("[DungeonFloorUI]", "opened without a dungeon");
        return;
    }
    currentFloor = DungeonDataSet::getDungeonCurrentFloor(*dungeonSetting);
    gameObject()->setActive(true);
    // Cleared before the list is built; buildSlot() sets it and afterActivate() reads it, so a
    // value from an earlier opening must not linger.
    isLastScroll = false;
    clear();
    buildResourceBar();
    buildSlot();
    buildPlayerLv();
    buildTicket();
    // Not taken back on close: the next dungeon screen shown takes it.
    if (DungeonDataSet::remainTimer)
        DungeonDataSet::remainTimer->setTickCallback(
            [this, alive = gameObject()->weak_from_this()] {
                // The clock outlives this screen and keeps the callback after a close, so the weak
                // pointer is tested before this is touched. Once the object is gone, a tick does
                // nothing.
                if (!alive.expired()) buildTicket();
            });
}

void DungeonFloorUI::buildResourceBar() {
    auto* bar = ResourceBarUI::instance();
    if (!bar) return;
    if (dungeonSetting->dungeon_name == DungeonDataSet::kCrackedHistory)
        bar->buildCrackedHistory();
    else
        bar->buildDungeon();
}

void DungeonFloorUI::buildSlot() {
    // Worked out once and handed to each row, so all rows of one build show the same multiplier.
    const BigDouble m = increaseReward(*dungeonSetting);
    ParamList items;
    if (auto stages = DungeonDataSet::getDungeonStageList(dungeonSetting->dungeon_name))
        for (const auto& row : *stages) items.push_back(DungeonFloorSlot::makeParam(dungeonSetting, row, currentFloor, m));
    // A dungeon without stages still passes an empty list on, so rows of a dungeon shown before
    // are not left standing.
    isLastScroll = buildList(this, std::move(items), currentFloor);
}

void DungeonFloorUI::buildPlayerLv() {
    if (dungeonLvObj) dungeonLvObj->setActive(true);
    const auto& pd = DungeonDataSet::player_dungeon;
    const int level = pd ? pd->level : 0;
    setFloorText(playerLvText, CommUi::fill(Locale::get("DUNGEON_LEVEL"), {Util::digit(level)}));
    // The goal is the total experience in the row of the next level: at level 3 with 120, and 200
    // in the row of level 4, the text is "120 / 200". When there is no such row, the level is the
    // highest and the maximum text is shown instead.
    const auto next = DungeonDataSet::getDungeonLevelModel(level + 1);
    setFloorText(playerExpText, next ? std::to_string(pd ? pd->exp : 0) + " / " + std::to_string(next->accum_exp)
                                     : Locale::get("MAXLEVEL_ENG"));
}

void DungeonFloorUI::buildTicket() {
    if (dungeonTicketObj) dungeonTicketObj->setActive(true);
    const auto& pd = DungeonDataSet::player_dungeon;
    const auto& c = DungeonDataSet::dungeon_const_model;
    const int count = pd ? pd->ticket_count : 0;
    const int cap = c ? c->max_ticket_count : 0;
    setFloorText(dungeonTicketCountText, std::to_string(count) + " / " + std::to_string(cap));
    // The time appears only below the cap: 3 of 5 shows the countdown, while 7 of 5, which is
    // allowed, shows the maximum text. pd is tested because its next ticket time is read; without
    // a record the maximum text is shown too.
    setFloorText(dungeonTicketTimeText, count < cap && pd
                                            ? "(" + TimeControl::getRemainTimeMinSecStr(pd->ticket_update_at) + ")"
                                            : Locale::get("MAX_ENG"));
}

void DungeonFloorUI::afterActivate() {
    // Opened at its end: the end stays in view.
    if (isLastScroll && scrollRect) scrollRect->setVerticalNormalizedPosition(1.0f);
}

void DungeonFloorUI::linkCallback() {
    Updater::addCallback(Updater::CallbackKey::mail_recv, this, &DungeonFloorUI::mailRecieveReloadTicket);
}

void DungeonFloorUI::unlinkCallback() {
    // Key, object and method must match those given in linkCallback(), or the entry stays and
    // calls a screen that has been closed.
    Updater::removeCallback(Updater::CallbackKey::mail_recv, this, &DungeonFloorUI::mailRecieveReloadTicket);
}

void DungeonFloorUI::mailRecieveReloadTicket(const ObjectArray*) { buildTicket(); }

bool DungeonFloorUI::onBack() {
    UIManager::load(UI::Type::dungeon_main);
    return true;
}

void DungeonFloorUI::onClickCloseBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::dungeon_main);
}

void DungeonFloorUI::onClickTipBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::battle_tooltip, BattleTooltipPopup::makeParam(BattleTooltipPopup::TooltipType::dungeon));
}

void DungeonFloorUI::reloadLocale() {
    // This can be called before a dungeon has been set, when there are no level or ticket texts to
    // renew.
    if (dungeonSetting) {
        const auto& pd = DungeonDataSet::player_dungeon;
        setFloorText(playerLvText, CommUi::fill(Locale::get("DUNGEON_LEVEL"), {Util::digit(pd ? pd->level : 0)}));
        buildTicket();
    }
    initLocale();
    if (scrollRect)
        for (auto* s : scrollRect->getISlotList())
            if (auto* row = dynamic_cast<DungeonFloorSlot*>(s)) row->reloadLocale();
    // Rows in the scroll view and rows waiting in the pool are reached separately, so a pooled row
    // does not come back later in the former language.
    if (floorSlotPool) floorSlotPool->reloadLocale();
}

// There is no pool when the layout had no scroll content at init(), and the caller then gets null.
ISlotUI* DungeonFloorUI::GetSlot() { return floorSlotPool ? floorSlotPool->GetObj() : nullptr; }

void DungeonFloorUI::ReturnSlot(ISlotUI* slot) {
    // Only rows of this list's own type go back into the pool; any other slot, or null, is
    // ignored.
    auto* row = dynamic_cast<DungeonFloorSlot*>(slot);
    if (row && floorSlotPool) floorSlotPool->ReturnObj(row);
}

}  // namespace game
