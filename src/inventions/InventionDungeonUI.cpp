// The invention dungeon's floor list.
#include "inventions/InventionDungeonUI.h"

#include <string>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/time/TimeControl.h"
#include "player/ResourceBarUI.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Shows the dungeon's floors as a scrolling list of pooled rows, with the ticket count and its
// refill countdown above shared record data. Each build clears the list, hands one parameter set
// per floor to FloorUI::buildList and redraws the tickets; GetSlot and ReturnSlot lend rows from
// the pool and take them back. The timer's ticks redraw only the countdown, while its completion
// fills the tickets in the record. Sweeps and ticket changes reach buildTicket through Updater.
// The close button and the back action both leave through close.
const bool kInventionDungeonUIRegistered = UIRegistry::add<InventionDungeonUI>("InventionDungeonUI");

using Key = Updater::CallbackKey;

void setInventionFloorText(platform::ui::Text* t, const std::string& s) {
    if (t) t->text = s;
}

}  // namespace

void InventionDungeonUI::init() {
    if (onInit) return;
    // Comes first, since the rest of init works on the inherited buttons, timer and scroll rect.
    FloorUI::init();
    initLocale();
    if (closeBtn) closeListener_ = closeBtn->onClick.addListener([this] { onClickCloseBtn(); });
    if (tipBtn) tipListener_ = tipBtn->onClick.addListener([this] { onClickTipBtn(); });
    // The timer may call back after the game object is gone, so both callbacks test this weak
    // pointer before they touch this.
    auto alive = gameObject()->weak_from_this();
    ticketRemainTimer->setTickCallback([this, alive] {
        if (!alive.expired()) setTicketRemainTime();
    });
    ticketRemainTimer->setCompleteCallback([this, alive] {
        if (!alive.expired()) completeTicketRemainTime();
    });
    if (scrollRect && scrollRect->content) {
        // Fetched once and kept by the pool's factory for every row. Without the template the
        // factory still returns an object, a bare "missing_slot", so the pool is never given null.
        auto layout = PrefabManager::getInstancePrefab("floor_slot");
        if (!layout) Log::w("[InventionDungeonUI]", "no row template floor_slot");
        slotPool = std::make_unique<ObjectPool<InventionDungeonSlot>>(
            [layout](platform::GameObject* parent) -> std::shared_ptr<platform::GameObject> {
                return layout ? layout->instantiate(parent) : platform::GameObject::create("missing_slot");
            },
            *scrollRect->content->gameObject(), kFloorPoolSize);
    }
    onInit = true;
}

void InventionDungeonUI::onDestroy() {
    if (!onInit) return;
    if (closeBtn) closeBtn->onClick.removeListener(closeListener_);
    if (tipBtn) tipBtn->onClick.removeListener(tipListener_);
    // Stops the ticking that init's callbacks hang on.
    if (ticketRemainTimer) ticketRemainTimer->tickOff();
}

void InventionDungeonUI::initLocale() {
    for (auto* t : {inventionTicketCountText, inventionTicketTimeText})
        if (t) Locale::setFontByLocale(t);
}

void InventionDungeonUI::build(const UIParam&) {
    init();
    gameObject()->setActive(true);
    isLastScroll = false;
    clear();
    buildSlot();
    buildTicket();
    // Switches the shared resource bar to its dungeon form; close has to switch it back.
    if (auto* bar = ResourceBarUI::instance()) bar->buildInventionDungeon();
}

void InventionDungeonUI::buildSlot() {
    const auto& record = InventionDungeonDataSet::pInventionDungeon;
    // Without a record the list is built as for floor 0. Every row gets the same value and works
    // out its own state from it and its floor id.
    currentFloor = record ? record->current_stage : 0;
    ParamList items;
    for (const auto& row : InventionDungeonDataSet::getDungeonModelList())
        items.push_back(InventionDungeonSlot::makeParam(row, currentFloor));
    // The result is kept because the scroll position is set later, in afterActivate.
    isLastScroll = FloorUI::buildList(this, std::move(items), currentFloor);
}

void InventionDungeonUI::afterActivate() {
    if (isLastScroll && scrollRect) scrollRect->setVerticalNormalizedPosition(1.0f);
}

void InventionDungeonUI::buildTicket() {
    if (inventionTicketObj) inventionTicketObj->setActive(true);
    const auto& record = InventionDungeonDataSet::pInventionDungeon;
    const auto& c = InventionDungeonDataSet::constModel;
    // 3 tickets with a maximum of 5 read "3 / 5"; a missing record or constant reads as 0.
    setInventionFloorText(inventionTicketCountText, std::to_string(record ? record->ticket_count : 0) + " / " +
                                                        std::to_string(c ? c->max_ticket_count : 0));
    if (ticketRemainTimer) ticketRemainTimer->setTime(record ? record->refresh_at : 0);
    // Draws the countdown at once instead of leaving the old text until the next tick.
    setTicketRemainTime();
}

void InventionDungeonUI::setTicketRemainTime() {
    const auto& record = InventionDungeonDataSet::pInventionDungeon;
    // A refresh_at below 1 means no refill is pending, so the maximum label replaces the
    // countdown.
    if (!record || record->refresh_at < 1) {
        setInventionFloorText(inventionTicketTimeText, Locale::get("MAX_ENG"));
        return;
    }
    setInventionFloorText(inventionTicketTimeText,
                          "(" + TimeControl::getRemainTimeHourMinSecStr(record->refresh_at) + ")");
}

void InventionDungeonUI::completeTicketRemainTime() {
    // A non-const reference, because the shared record itself is changed: 1 ticket of 5 becomes 5
    // for every reader. If the record or the constants are missing only the redraw happens.
    auto& record = InventionDungeonDataSet::pInventionDungeon;
    const auto& c = InventionDungeonDataSet::constModel;
    if (record && c) record->ticket_count = c->max_ticket_count;
    buildTicket();
}

// A row's afterClear raises the first key. unlinkCallback must name the same keys, object and
// method, or a registration stays behind.
void InventionDungeonUI::linkCallback() {
    Updater::addCallbackNoParam(Key::invention_dungeon_clear, this, &InventionDungeonUI::buildTicket);
    Updater::addCallbackNoParam(Key::resource_change_invention_dungeon_ticket, this, &InventionDungeonUI::buildTicket);
}

void InventionDungeonUI::unlinkCallback() {
    Updater::removeCallback(Key::invention_dungeon_clear, this, &InventionDungeonUI::buildTicket);
    Updater::removeCallback(Key::resource_change_invention_dungeon_ticket, this, &InventionDungeonUI::buildTicket);
}

void InventionDungeonUI::close() {
    if (auto* bar = ResourceBarUI::instance()) bar->buildBase();
    UIManager::load(UI::Type::invention);
}

bool InventionDungeonUI::onBack() {
    // Goes straight to close, so the back action plays no button sound.
    close();
    return true;
}

void InventionDungeonUI::onClickCloseBtn() {
    SoundControl::playEffectBtn(1);
    close();
}

void InventionDungeonUI::onClickTipBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::invention_dungeon_tooltip);
}

void InventionDungeonUI::reloadLocale() {
    if (!onInit) return;
    buildTicket();
    initLocale();
    // Rows now in the list are reloaded here one by one; the pool is then told as well.
    if (scrollRect)
        for (auto* s : scrollRect->getISlotList())
            if (auto* row = dynamic_cast<InventionDungeonSlot*>(s)) row->reloadLocale();
    if (slotPool) slotPool->reloadLocale();
}

// Null when init found no scroll content and so made no pool.
ISlotUI* InventionDungeonUI::GetSlot() { return slotPool ? slotPool->GetObj() : nullptr; }

void InventionDungeonUI::ReturnSlot(ISlotUI* slot) {
    // The list hands back the plain interface; a slot of another type is ignored rather than put
    // in the pool.
    auto* row = dynamic_cast<InventionDungeonSlot*>(slot);
    if (row && slotPool) slotPool->ReturnObj(row);
}

}  // namespace game
