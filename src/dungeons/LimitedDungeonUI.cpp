// The limited dungeon screen.
#include "dungeons/LimitedDungeonUI.h"

#include <string>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/net/CommUi.h"
#include "core/time/TimeControl.h"
#include "dungeons/DungeonDataSet.h"
#include "platform/ui/Find.h"
#include "player/HubLinks.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Registers the limited dungeon screen under its name and fills it from shared state in
// LimitedDungeonDataSet. build finds the parts once, takes the cards back out of the scroll and
// then fills each section. Tickets and the shop indicator are also refreshed by themselves,
// through Updater callbacks and, for tickets, the data set's timer. The cards are reused between
// builds: they wait hidden under slotParent and move into the scroll when they get an entry.
const bool kLimitedDungeonUIRegistered = UIRegistry::add<LimitedDungeonUI>("LimitedDungeonUI");

void setLimitedText(platform::ui::Text* t, const std::string& s) {
    if (t) t->text = s;
}

}  // namespace

void LimitedDungeonUI::init() {
    if (onInit) return;
    using namespace platform::ui;
    auto* root = gameObject();
    pointIconImage = requireElement<Image>(root, "Main/Top/Dungeon_Level/Upper/icon_eventpoint");
    havePointTitleText = requireElement<Text>(root, "Main/Top/Dungeon_Level/Upper/Text");
    havePointValueText = requireElement<Text>(root, "Main/Top/Dungeon_Level/Text_below");
    currentTicketText = requireElement<Text>(root, "Main/Top/Dungeon_Ticket/Text_upper");
    ticketTimeText = requireElement<Text>(root, "Main/Top/Dungeon_Ticket/Text_below");
    scroll = requireObject(root, "Main/Middle/FrameScroll/Horizontal Scroll Snap");
    scrollSlotParent = requireObject(root, "Main/Middle/FrameScroll/Horizontal Scroll Snap/Content");
    slotParent = requireObject(root, "Main/Middle/SlotParent");
    for (size_t i = 0; i < slotArr.size(); ++i) {
        // The first card has no number in its name; index 3 gives "LimitedDungeonSlot (3)".
        const std::string name = i == 0 ? "LimitedDungeonSlot" : "LimitedDungeonSlot (" + std::to_string(i) + ")";
        auto* card = requireObject(root, "Main/Middle/SlotParent/" + name);
        // A card that is not found leaves a null in slotArr, which is why the loops over the array
        // test each element.
        if (!card) continue;
        slotArr[i] = card->getComponent<LimitedDungeonSlot>();
        if (!slotArr[i]) slotArr[i] = card->addComponent<LimitedDungeonSlot>();
        // Initialised here and not just on its first build, since a card's reloadLocale does
        // nothing before init.
        slotArr[i]->init();
    }
    eventPeriodText = requireElement<Text>(root, "Main/Bottom/Text_upper");
    eventPeriodValueText = requireElement<Text>(root, "Main/Bottom/Text_below");
    shopBtnAvailableObj = requireObject(root, "Main/Bottom/Btn_EventReward/icon_indicator");
    tipBtn.bind(root, "Main/Top/Btn_Tip", [this] { onClickTipBtn(); });
    backBtn.bind(root, "Main/Top/Btn_Back", [this] { onClickBackBtn(); });
    shopBtn.bind(root, "Main/Bottom/Btn_EventReward", [this] { onClickShopBtn(); });
    onInit = true;
    initLocale();
}

void LimitedDungeonUI::initLocale() {
    for (auto* t : {havePointTitleText, havePointValueText, currentTicketText, ticketTimeText, eventPeriodText,
                    eventPeriodValueText})
        if (t) Locale::setFontByLocale(t);
    setLimitedText(havePointTitleText, Locale::get("LIMITED_DUNGEON_POSSESSED_POINT"));
    setLimitedText(eventPeriodText, Locale::get("LIMITED_DUNGEON_TERM"));
}

void LimitedDungeonUI::onDestroy() {
    for (auto* b : {&tipBtn, &backBtn, &shopBtn}) b->release();
}

void LimitedDungeonUI::build(const UIParam&) {
    // init comes first because the steps below use the parts it finds, and clear must come before
    // buildScroll, or it would hide the cards just filled.
    init();
    clear();
    buildPoints();
    buildTicket();
    buildScroll();
    buildEventTime();
    buildShopBtnAvailable();
    if (LimitedDungeonDataSet::ticketTimer)
        LimitedDungeonDataSet::ticketTimer->setTickCallback([this, alive = gameObject()->weak_from_this()] {
            if (!alive.expired()) buildTicket();
        });
    gameObject()->setActive(true);
}

void LimitedDungeonUI::clear() {
    for (auto* card : slotArr) {
        if (!card) continue;
        card->gameObject()->setActive(false);
        // Moving the cards out again leaves the scroll's content to the cards that buildScroll
        // fills next. With four entries after an earlier six, the last two stay here, hidden.
        if (slotParent) card->gameObject()->setParent(slotParent, false);
    }
}

void LimitedDungeonUI::buildPoints() {
    const auto record = playerLimitedDungeon();
    setLimitedText(havePointValueText, Util::digit(record ? record->point : 0));
}

// Called by build, by each timer tick, by the ticket change callback and by a language change, so
// it reads the record and the constants anew each time and keeps no state.
void LimitedDungeonUI::buildTicket() {
    const auto record = playerLimitedDungeon();
    const auto& constants = DungeonDataSet::dungeon_const_model;
    const int count = record ? record->ticket_count : 0;
    const int max = constants ? constants->max_limited_ticket_count : 0;
    setLimitedText(currentTicketText, CommUi::fill("{0} / {1}", {Util::digit(count), Util::digit(max)}));
    // The countdown runs just below the maximum: 3 of 5 shows "3 / 5" with the time to refresh_at
    // in brackets, while 5 of 5, or more than the maximum, shows the MAX_ENG text.
    setLimitedText(ticketTimeText,
                   count < max ? CommUi::fill("({0})", {TimeControl::getRemainTimeHourMinSecStr(
                                                           record ? record->refresh_at : 0)})
                               : Locale::get("MAX_ENG"));
}

void LimitedDungeonUI::buildScroll() {
    size_t n = 0;
    for (const auto& entry : LimitedDungeonDataSet::getLimitedDungeonInfoList()) {
        // Six cards: a seventh entry is not shown.
        if (n >= slotArr.size()) break;
        // Entries and cards are paired by position, so the index moves on even when the card is
        // null, and later entries keep their own cards.
        LimitedDungeonSlot* card = slotArr[n++];
        if (!card) continue;
        card->build(LimitedDungeonSlot::makeParam(entry));
        if (scrollSlotParent) card->gameObject()->setParent(scrollSlotParent, false);
        // Set after the change of parent, so the card starts from zero in its new place whatever
        // position it had before.
        card->gameObject()->position = {0, 0, 0};
    }
}

void LimitedDungeonUI::buildEventTime() {
    const auto& event = LimitedDungeonDataSet::limitedDungeon;
    // Start and end go through different formatters. Without an event both dates are passed as 0.
    setLimitedText(eventPeriodValueText,
                   CommUi::fill("{0} ~ {1}", {TimeControl::getTimeToStrMMddHHmm(event ? event->start_date : 0),
                                              TimeControl::getTimeToStrWarHistory(event ? event->dungeon_end_date : 0)}));
}

void LimitedDungeonUI::buildShopBtnAvailable() {
    if (shopBtnAvailableObj) shopBtnAvailableObj->setActive(LimitedDungeonDataSet::isRewardAval);
}

void LimitedDungeonUI::onClickTipBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::limited_dungeon_info);
}

void LimitedDungeonUI::onClickShopBtn() {
    SoundControl::playEffectBtn(1);
    HubLinks::openLimitedDungeonEvents();
}

void LimitedDungeonUI::onClickBackBtn() {
    SoundControl::playEffectBtn(1);
    back();
}

// Shared by the back button and onBack; the button adds the click sound.
void LimitedDungeonUI::back() {
    HubLinks::openWorldMap();
}

bool LimitedDungeonUI::onBack() {
    back();
    return true;
}

// Each pair of key and method added here needs its match in unlinkCallback.
void LimitedDungeonUI::linkCallback() {
    Updater::addCallbackNoParam(Updater::CallbackKey::resource_change_limited_dungeon_ticket, this,
                                &LimitedDungeonUI::buildTicket);
    Updater::addCallbackNoParam(Updater::CallbackKey::event_quest_aval, this,
                                &LimitedDungeonUI::buildShopBtnAvailable);
}

void LimitedDungeonUI::unlinkCallback() {
    // Removal names the same key, object and method as the registration. A callback added above
    // but left out here would stay registered for this screen.
    Updater::removeCallback(Updater::CallbackKey::resource_change_limited_dungeon_ticket, this,
                            &LimitedDungeonUI::buildTicket);
    Updater::removeCallback(Updater::CallbackKey::event_quest_aval, this, &LimitedDungeonUI::buildShopBtnAvailable);
}

void LimitedDungeonUI::reloadLocale() {
    // Before init there are no parts to fill, and init sets the texts itself.
    if (!onInit) return;
    initLocale();
    buildPoints();
    buildTicket();
    for (auto* card : slotArr)
        if (card) card->reloadLocale();
}

}  // namespace game
