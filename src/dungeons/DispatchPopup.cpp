// The expedition board.
#include "dungeons/DispatchPopup.h"

#include <algorithm>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/time/TimeControl.h"
#include "dungeons/DispatchDataSet.h"
#include "dungeons/DispatchLogic.h"
#include "market/CashDataSet.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Runs the expedition board: a level line, resource counters, a reset countdown and a recycled
// list of DispatchSlot rows. DispatchLogic sends the requests, and the build steps draw from
// DispatchDataSet when the replies come in. Updater callbacks repaint single parts when cash,
// material or an expedition changes. When the countdown ends, the board asks for a new page and
// builds itself again, which sets the countdown anew; open_ breaks that cycle once the popup is
// closed.
const bool kDispatchPopupRegistered = UIRegistry::add<DispatchPopup>("DispatchPopup");
constexpr const char* kDispatchPopupTag = "[DispatchPopup]";
// Starting size only; GetSlot() adds a row when every pooled one is in use.
constexpr int kDispatchPoolSize = 10;
using DispatchBoardState = Dispatch::DispatchState;
using DispatchBoardKey = Updater::CallbackKey;

}  // namespace

// The popup is loaded from the callback of the page request, so build() runs after the request has
// been answered.
void DispatchPopup::open() {
    DispatchLogic::page([] { UIManager::load(UI::Type::dispatch); });
}

// Does the lookups, button bindings and pool creation once. Both build() and reloadLocale() call
// it, and onInit_ turns repeated calls into no-ops.
void DispatchPopup::init() {
    if (onInit_) return;
    using platform::ui::requireElement;
    using platform::ui::Text;
    auto* root = gameObject();
    materialValueText_ = requireElement<Text>(root, "PopUp/frame/ResourceBar_Grid/MicroChip/Text");
    shardValueText_ = requireElement<Text>(root, "PopUp/frame/ResourceBar_Grid/Flake/Text");
    cashValueText_ = requireElement<Text>(root, "PopUp/frame/ResourceBar_Grid/Diamond/Text");
    dispatchLvText_ = requireElement<Text>(root, "PopUp/frame/Info/grid/text");
    descText_ = requireElement<Text>(root, "PopUp/frame/Text");
    infoBtn_.bind(root, "PopUp/frame/Info/grid/btn", [this] { onClickInfoBtn(); });
    refreshBtn_.bind(root, "PopUp/frame/Info/btn_refresh", [this] { onClickRefreshBtn(); });
    closeBtn_.bind(root, "PopUp/close_icon", [this] { onClickCloseBtn(); });
    dimBtn_.bind(root, "dim", [this] { onClickCloseBtn(); });
    if (auto node = root->find("PopUp/frame/FrameScroll/LoopScroll"))
        scroll_ = RecycleScrollList::attachTo(node.get());
    else
        Log::w(kDispatchPopupTag, "PopUp/frame/FrameScroll/LoopScroll missing");
    // Without the scroll or its content no rows are pooled; buildScroll(), shownRows() and
    // GetSlot() therefore check scroll_ themselves.
    if (scroll_ && scroll_->content) {
        if (auto layout = PrefabManager::getInstancePrefab("dispatch_slot")) {
            for (int i = 0; i < kDispatchPoolSize; ++i) {
                auto obj = layout->instantiate(scroll_->content->gameObject());
                obj->addComponent<DispatchSlot>();
                // Inactive means free: GetSlot() hands out the first pooled object that is not
                // active.
                obj->setActive(false);
                slotPool_.push_back(obj);
            }
        }
    }
    resetTimer.setCompleteCallback([this] { completeResetTimer(); });
    onInit_ = true;
    for (auto* t : {materialValueText_, shardValueText_, cashValueText_, dispatchLvText_, descText_})
        if (t) Locale::setFontByLocale(t);
    if (descText_) descText_->text = Locale::get("DISPATCH_DESC");
}

// init() has to come first because the build steps write to the elements it finds. The param is
// not read, which is why afterPage() can pass nullptr.
void DispatchPopup::build(const UIParam&) {
    init();
    open_ = true;
    buildDispatchLv();
    buildScroll(false);
    buildMaterial();
    buildShard();
    buildCash();
    buildReset();
    gameObject()->setActive(true);
}

void DispatchPopup::buildDispatchLv() {
    if (!dispatchLvText_) return;
    // A missing dispatch record is shown as level 0.
    const int level = DispatchDataSet::playerDispatch ? DispatchDataSet::playerDispatch->level : 0;
    dispatchLvText_->text =
        Locale::getValue("DISPATCH_LV", std::vector<std::string>{Util::digit(level)}).value_or("DISPATCH_LV");
}

// Sorts the slots into three groups and joins them, keeping the data set's order inside each. For
// example, an AVAILABLE slot, a PROCESSING one with 40 seconds left and a PROCESSING one with 0
// left come out as third, first, second. DONE slots and slots without a quest are left out.
std::vector<std::shared_ptr<Dispatch>> DispatchPopup::listedSlots() {
    std::vector<std::shared_ptr<Dispatch>> finished, available, rest;
    for (const auto& d : DispatchDataSet::getDispatchList()) {
        if (d->state == DispatchBoardState::DONE) continue;
        if (!DispatchDataSet::questOf(*d)) continue;  // logged once
        // An expedition whose time is up can still be PROCESSING in its record, so the remaining
        // time decides whether it counts as finished.
        if (d->state == DispatchBoardState::PROCESSING && TimeControl::getRemainTime(d->reward_at) < 1)
            finished.push_back(d);
        else if (d->state == DispatchBoardState::AVAILABLE)
            available.push_back(d);
        else
            rest.push_back(d);
    }
    finished.insert(finished.end(), available.begin(), available.end());
    finished.insert(finished.end(), rest.begin(), rest.end());
    return finished;
}

// Passing this to the list makes the popup its row source, through GetSlot() and ReturnSlot(). The
// items carry only the slot records; each row draws itself from its record.
void DispatchPopup::buildScroll(bool refresh) {
    ParamList items;
    for (const auto& d : listedSlots()) items.push_back(DispatchSlot::makeParam(d));
    if (!scroll_) return;
    if (refresh)
        scroll_->refresh(std::move(items));
    else
        scroll_->build(RecycleScrollList::makeParam(this, std::move(items), 0, false, 0, 5000, false));
}

void DispatchPopup::buildMaterial() {
    if (materialValueText_) materialValueText_->text = Util::digit(DispatchDataSet::inventionMaterial());
}

void DispatchPopup::buildShard() {
    if (shardValueText_) shardValueText_->text = Util::digit(DispatchDataSet::inventionShard());
}

void DispatchPopup::buildCash() {
    const auto& p = PlayerDataSet::player;
    if (cashValueText_) cashValueText_->text = Util::digit(p ? p->cash : 0);
}

// Without a dispatch record there is no reset time, so a countdown left from an earlier build is
// stopped before it can request a page.
void DispatchPopup::buildReset() {
    if (DispatchDataSet::playerDispatch)
        resetTimer.setTime(DispatchDataSet::playerDispatch->refresh_at);
    else
        resetTimer.tickOff();
}

// Handler of dispatch_changed, which is raised when an expedition starts, runs out or is
// collected. A full list build is needed because each of these can move a slot to another group.
void DispatchPopup::updateDispatchScroll() {
    buildDispatchLv();
    buildScroll(false);
}

void DispatchPopup::linkCallback() {
    Updater::addCallbackNoParam(DispatchBoardKey::resource_change_cash, this, &DispatchPopup::buildCash);
    Updater::addCallbackNoParam(DispatchBoardKey::resource_change_material, this,
                                &DispatchPopup::buildMaterial);
    Updater::addCallbackNoParam(DispatchBoardKey::dispatch_changed, this,
                                &DispatchPopup::updateDispatchScroll);
}

// Each removal names the same key and method as its registration in linkCallback(), so the two
// lists have to be changed together.
void DispatchPopup::unlinkCallback() {
    Updater::removeCallback(DispatchBoardKey::resource_change_cash, this, &DispatchPopup::buildCash);
    Updater::removeCallback(DispatchBoardKey::resource_change_material, this, &DispatchPopup::buildMaterial);
    Updater::removeCallback(DispatchBoardKey::dispatch_changed, this, &DispatchPopup::updateDispatchScroll);
}

void DispatchPopup::onClickInfoBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::dispatch_level);
}

void DispatchPopup::onClickRefreshBtn() {
    SoundControl::playEffectBtn(1);
    const int cost = CashDataSet::getCashCost("DISPATCH_REFRESH_COST");
    // A negative cost means there is no price, and the refresh stops before the confirmation
    // popup. A cost of 0 still goes on to it.
    if (cost < 0) {
        Log::w(kDispatchPopupTag, "no price DISPATCH_REFRESH_COST, refresh refused");
        return;
    }
    UIManager::loadYesNoCostPopup(Locale::get("DISPATCH_REFRESH_ALARM"), RewardType::cash, Util::digit(cost),
                                  false, [this](const ObjectArray*) { onClickRefreshPopupConfirmBtn(); });
}

void DispatchPopup::onClickRefreshPopupConfirmBtn() {
    DispatchLogic::refresh([this] { afterRefresh(); });
}

// Raising the cash event instead of calling buildCash() directly also updates other listeners to
// the player's cash.
void DispatchPopup::afterRefresh() {
    buildScroll(false);
    Updater::runCallback(DispatchBoardKey::resource_change_cash);
}

// Asks for a fresh page when the countdown ends. open_ is checked here and again in afterPage(),
// since the popup can be closed before the request or while it is pending.
void DispatchPopup::completeResetTimer() {
    if (!open_) return;
    DispatchLogic::page([this] { afterPage(); });
}

void DispatchPopup::afterPage() {
    if (!open_) return;  // closed while the page was on its way
    build(nullptr);
}

// open_ is cleared so that a page reply arriving later does not show the board again. The shown
// rows' timers are stopped too, because a row that runs out raises dispatch_changed.
void DispatchPopup::onClickCloseBtn() {
    SoundControl::playEffectBtn(1);
    open_ = false;
    resetTimer.tickOff();
    UIManager::unload(UI::Type::dispatch, false);
    for (auto* row : shownRows()) row->stopTimer();
}

std::vector<DispatchSlot*> DispatchPopup::shownRows() const {
    std::vector<DispatchSlot*> out;
    if (!scroll_) return out;
    for (auto* s : scroll_->getISlotList())
        if (auto* row = dynamic_cast<DispatchSlot*>(s)) out.push_back(row);
    return out;
}

// Reuses the first inactive pooled row and creates one only when all are active. Returns nullptr
// if the scroll content or the row prefab is missing.
ISlotUI* DispatchPopup::GetSlot() {
    for (auto& obj : slotPool_) {
        if (obj->activeSelf()) continue;
        obj->setActive(true);
        return obj->getComponent<DispatchSlot>();
    }
    if (!scroll_ || !scroll_->content) return nullptr;
    auto layout = PrefabManager::getInstancePrefab("dispatch_slot");
    if (!layout) return nullptr;
    auto obj = layout->instantiate(scroll_->content->gameObject());
    // The new row joins the pool, so it can be reused after ReturnSlot() and is reached by
    // reloadLocale().
    slotPool_.push_back(obj);
    return obj->addComponent<DispatchSlot>();
}

// Stops the timer before hiding the row, so a row back in the pool cannot fire its completion.
// Deactivating it is what marks it free for GetSlot().
void DispatchPopup::ReturnSlot(ISlotUI* slot) {
    auto* row = dynamic_cast<DispatchSlot*>(slot);
    if (!row) return;
    row->stopTimer();
    row->gameObject()->setActive(false);
}

void DispatchPopup::reloadLocale() {
    init();
    for (auto* t : {materialValueText_, shardValueText_, cashValueText_, dispatchLvText_, descText_})
        if (t) Locale::setFontByLocale(t);
    if (descText_) descText_->text = Locale::get("DISPATCH_DESC");
    // Walks the whole pool, not just shownRows(), so rows waiting for reuse get the new language
    // as well.
    for (auto& obj : slotPool_)
        if (auto* row = obj->getComponent<DispatchSlot>()) row->reloadLocale();
    buildDispatchLv();
}

void DispatchPopup::onDestroy() {
    resetTimer.tickOff();
    infoBtn_.release();
    refreshBtn_.release();
    closeBtn_.release();
    dimBtn_.release();
}

}  // namespace game
