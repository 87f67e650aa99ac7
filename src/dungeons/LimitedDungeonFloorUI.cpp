// The floor list of one limited dungeon entry.
#include "dungeons/LimitedDungeonFloorUI.h"

#include <string>
#include <vector>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/net/CommUi.h"
#include "core/time/TimeControl.h"
#include "dungeons/DungeonDataSet.h"
#include "dungeons/FloorUI.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/ui/Find.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SDManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Builds the screen that lists an entry's floors, and registers it by name during static
// initialisation so that it can be created from that name. Building stores the entry, fills
// points, tickets and banner, then hands one parameter set per floor to the recycling list, which
// borrows rows through GetSlot() and gives them back through ReturnSlot(). Afterwards the ticket
// timer and two update callbacks redraw only the points or tickets. Points, tickets and progress
// come from the shared player record, which may be absent and then counts as 0.
const bool kLimitedDungeonFloorUIRegistered = UIRegistry::add<LimitedDungeonFloorUI>("LimitedDungeonFloorUI");
constexpr const char* kLimitedDungeonFloorUITag = "[LimitedDungeonFloorUI]";

// A text missing from the layout stays null and is skipped, so the rest of the screen can still be
// filled.
void setLimitedFloorText(platform::ui::Text* t, const std::string& s) {
    if (t) t->text = s;
}

}  // namespace

UIParam LimitedDungeonFloorUI::makeParam(LimitedDungeonDataSet::InfoPtr info) {
    auto p = newParam();
    (*p)["limited_dungeon_info"] = std::move(info);
    return p;
}

void LimitedDungeonFloorUI::init() {
    // The screen can be built repeatedly; a second pass would bind the buttons again and replace
    // the pool while the list may still hold its rows.
    if (onInit) return;
    using namespace platform::ui;
    auto* root = gameObject();
    pointIconImage = requireElement<Image>(root, "Floorlist/Top/Dungeon_Level/Upper/icon_eventpoint");
    havePointTitleText = requireElement<Text>(root, "Floorlist/Top/Dungeon_Level/Upper/Text");
    havePointValueText = requireElement<Text>(root, "Floorlist/Top/Dungeon_Level/Text_below");
    currentTicketText = requireElement<Text>(root, "Floorlist/Top/Dungeon_Ticket/Text_upper");
    ticketTimeText = requireElement<Text>(root, "Floorlist/Top/Dungeon_Ticket/Text_below");
    if (auto* node = requireObject(root, "Floorlist/FrameScroll/LoopScroll")) scroll = RecycleScrollList::attachTo(node);
    bannerText = requireElement<Text>(root, "Banner/text/eventTitle");
    if (bannerText) bannerText->richText = false;  // the server's entry name is never markup
    if (auto* figure = requireObject(root, "Banner/guardian/guardian3")) {
        bannerGuardianSD = figure->getComponent<platform::SkeletonAnimation>();
        if (!bannerGuardianSD) bannerGuardianSD = figure->addComponent<platform::SkeletonAnimation>();
    }
    bannerDescText = requireElement<Text>(root, "Banner/text/detail_1");
    bannerDescText2 = requireElement<Text>(root, "Banner/text/detail_2");
    initLocale();
    tip_.bind(root, "Floorlist/Top/Btn_Tip", [this] { onClickTipBtn(); });
    tipBtn = tip_.button;
    back_.bind(root, "Floorlist/Top/Btn_Back", [this] { onClickBackBtn(); });
    backBtn = back_.button;
    if (scroll && scroll->content) {
        // The pool's factory keeps the row template. Without the template it creates an empty
        // object instead, so the pool still receives something to attach a row to.
        auto layout = PrefabManager::getInstancePrefab("limited_dungeon_floor_slot");
        if (!layout) Log::w(kLimitedDungeonFloorUITag, "no row template limited_dungeon_floor_slot");
        slotPool = std::make_unique<ObjectPool<LimitedDungeonFloorSlot>>(
            [layout](platform::GameObject* parent) -> std::shared_ptr<platform::GameObject> {
                return layout ? layout->instantiate(parent) : platform::GameObject::create("missing_slot");
            },
            *scroll->content->gameObject(), kLimitedFloorPoolSize);
    }
    onInit = true;
}

void LimitedDungeonFloorUI::onDestroy() {
    if (!onInit) return;
    tip_.release();
    back_.release();
}

// Only the points heading has fixed wording. The other texts get just their font here and their
// contents from the build methods.
void LimitedDungeonFloorUI::initLocale() {
    applyLocaleFont({havePointTitleText, havePointValueText, currentTicketText, ticketTimeText, bannerText,
                     bannerDescText, bannerDescText2});
    setLimitedFloorText(havePointTitleText, Locale::get("LIMITED_DUNGEON_POSSESSED_POINT"));
}

void LimitedDungeonFloorUI::build(const UIParam& param) {
    init();
    limitedDungeonInfo = paramOr<LimitedDungeonDataSet::InfoPtr>(param, "limited_dungeon_info", nullptr);
    // Cleared on each build, so a value left from an earlier opening cannot move the list in
    // afterActivate().
    isLastScroll = false;
    // buildScroll() reads the entry without checking it, so a missing one must stop the build
    // here, before the timer is hooked and the screen activated.
    if (!limitedDungeonInfo) {
        Log::w(kLimitedDungeonFloorUITag, "opened without an entry");
        return;
    }
    buildPoints();
    buildTicket();
    buildBanner();
    buildScroll();
    // Not taken back on close: the next limited dungeon screen built takes it.
    if (LimitedDungeonDataSet::ticketTimer)
        LimitedDungeonDataSet::ticketTimer->setTickCallback([this, alive = gameObject()->weak_from_this()] {
            if (!alive.expired()) buildTicket();
        });
    gameObject()->setActive(true);
}

void LimitedDungeonFloorUI::buildPoints() {
    const auto& pld = LimitedDungeonDataSet::playerLimitedDungeon;
    setLimitedFloorText(havePointValueText, Util::digit(pld ? pld->point : 0));
}

// With 3 tickets and a cap of 5 this shows "3 / 5" and the time left in brackets; with 5 of 5 it
// shows the maximum mark. It runs on build, on each timer tick, on a ticket change and on a
// language change.
void LimitedDungeonFloorUI::buildTicket() {
    const auto& pld = LimitedDungeonDataSet::playerLimitedDungeon;
    const auto& c = DungeonDataSet::dungeon_const_model;
    const int count = pld ? pld->ticket_count : 0;
    const int cap = c ? c->max_limited_ticket_count : 0;
    setLimitedFloorText(currentTicketText, CommUi::fill("{0} / {1}", {Util::digit(count), Util::digit(cap)}));
    // The record is tested as well because refresh_at is read from it. Without one the count is 0,
    // which can be below the cap, and the maximum mark is shown instead.
    setLimitedFloorText(ticketTimeText, count < cap && pld
                                            ? "(" + TimeControl::getRemainTimeHourMinSecStr(pld->refresh_at) + ")"
                                            : Locale::get("MAX_ENG"));
}

void LimitedDungeonFloorUI::buildBanner() {
    // reloadLocale() can get here after a build that was given no entry, so the check is repeated.
    if (!limitedDungeonInfo) return;
    const std::string& type = limitedDungeonInfo->target_guardian;
    if (auto model = GuardianDataSet::getGuardianModel(type); model && bannerGuardianSD)
        SDManager::buildBannerGuardianModelSD(bannerGuardianSD, *model, kBannerOffset);
    else
        Log::w(kLimitedDungeonFloorUITag, "no guardian", type, "for the banner");
    // The texts are filled even when the guardian's model is not found; only the figure depends on
    // it.
    setLimitedFloorText(bannerDescText,
                        CommUi::fill(Locale::get("LIMITED_DUNGEON_INFO_BANNER_TEXT"), {Locale::getGuardianName(type)}));
    const auto& event = LimitedDungeonDataSet::limitedDungeon;
    setLimitedFloorText(bannerDescText2, CommUi::fill(Locale::get("LIMITED_DUNGEON_INFO_BANNER_TEXT2"),
                                                      {Util::digit(event ? event->target_guardian_bonus : 0)}));
    setLimitedFloorText(bannerText, limitedDungeonInfo->getName());
}

// Called only from build(), after the entry has been checked. If the entry has no floor list, the
// list is built with no rows.
void LimitedDungeonFloorUI::buildScroll() {
    ParamList items;
    if (const auto floors = LimitedDungeonDataSet::getLimitedDungeonFloorList(limitedDungeonInfo->set_idx))
        for (const auto& floor : *floors) items.push_back(LimitedDungeonFloorSlot::makeParam(floor));
    const auto& pld = LimitedDungeonDataSet::playerLimitedDungeon;
    const int p = pld ? pld->getFloor(limitedDungeonInfo->set_idx) : 0;
    // Has to come before the next line, which moves the items away; their number would no longer
    // be reliable after that.
    const int first = FloorUI::openIndex(static_cast<int>(items.size()), p, FloorUI::rowsInView(), isLastScroll);
    if (scroll) scroll->build(RecycleScrollList::makeParam(this, std::move(items), p, false, first, 5000, false));
}

void LimitedDungeonFloorUI::afterActivate() {
    // Without the flag the list stays at the opening index worked out in buildScroll().
    if (isLastScroll && scroll) scroll->setVerticalNormalizedPosition(1.0f);
}

void LimitedDungeonFloorUI::linkCallback() {
    Updater::addCallbackNoParam(Updater::CallbackKey::resource_change_limited_dungeon_ticket, this,
                                &LimitedDungeonFloorUI::buildTicket);
    // A row's finished sweep runs this key. Only the points are redrawn; the rows are not rebuilt.
    Updater::addCallbackNoParam(Updater::CallbackKey::limited_dungeon_clear, this, &LimitedDungeonFloorUI::buildPoints);
}

// Each removal names the same key, object and method as its registration in linkCallback(), so the
// two lists must be changed together.
void LimitedDungeonFloorUI::unlinkCallback() {
    Updater::removeCallback(Updater::CallbackKey::resource_change_limited_dungeon_ticket, this,
                            &LimitedDungeonFloorUI::buildTicket);
    Updater::removeCallback(Updater::CallbackKey::limited_dungeon_clear, this, &LimitedDungeonFloorUI::buildPoints);
}

// Leads to the same screen as the back button, but without the click sound.
bool LimitedDungeonFloorUI::onBack() {
    UIManager::load(UI::Type::limited_dungeon);
    return true;
}

void LimitedDungeonFloorUI::onClickTipBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::limited_dungeon_info);
}

void LimitedDungeonFloorUI::onClickBackBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::limited_dungeon);
}

void LimitedDungeonFloorUI::reloadLocale() {
    if (!onInit) return;
    // Fonts and the fixed heading come first, then the texts that mix translated wording with
    // data, and last the rows, both through the pool and through the list's own slots.
    initLocale();
    buildPoints();
    buildTicket();
    buildBanner();
    if (slotPool) slotPool->reloadLocale();
    if (scroll)
        for (auto* s : scroll->getISlotList())
            if (auto* row = dynamic_cast<LimitedDungeonFloorSlot*>(s)) row->reloadLocale();
}

ISlotUI* LimitedDungeonFloorUI::GetSlot() { return slotPool ? slotPool->GetObj() : nullptr; }

void LimitedDungeonFloorUI::ReturnSlot(ISlotUI* slot) {
    auto* row = dynamic_cast<LimitedDungeonFloorSlot*>(slot);
    // Slots of another type give a null cast and are ignored, so only floor rows enter the pool.
    if (row && slotPool) slotPool->ReturnObj(row);
}

}  // namespace game
