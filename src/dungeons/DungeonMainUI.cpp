// The dungeon main screen.
#include "dungeons/DungeonMainUI.h"

#include <algorithm>
#include <string>
#include <vector>

#include "battle/ui/BattleDeckPopup.h"
#include "battle/ui/BattleTooltipPopup.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/net/CommUi.h"
#include "core/platform/AdsPlugIn.h"
#include "core/platform/PluginControl.h"
#include "core/time/TimeControl.h"
#include "dungeons/DungeonLogic.h"
#include "platform/ui/Find.h"
#include "player/HubLinks.h"
#include "player/ResourceBarUI.h"
#include "player/StoryDataSet.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Shows the dungeon screen from DungeonDataSet and sends the player's choices through
// DungeonLogic. build looks up the elements once, then fills level, tickets, weekday, cards and ad
// button, each by its own method that can be run again alone. Two timers owned by the screen
// refresh the time to the next dungeon day and the wait for the next ad, while the ticket line is
// redrawn on every update. The deck popup works through callbacks: a choice goes out as a request,
// and its reply refills the popup from the data set.
const bool kDungeonMainUIRegistered = UIRegistry::add<DungeonMainUI>("DungeonMainUI");
constexpr const char* kDungeonMainUITag = "[DungeonMainUI]";
constexpr const char* kCardsPath = "Main/Middle/FrameScroll/Horizontal Scroll Snap/Content/";

// An element missing from the layout stays null, so texts are written through this test and the
// rest of the screen still works.
void setMainText(platform::ui::Text* t, const std::string& s) {
    if (t) t->text = s;
}

std::string mainText(const std::string& key, const std::vector<std::string>& params) {
    return CommUi::fill(Locale::get(key), params);
}

// Takes the size of the party list at the moment of the call, so it has to run after the reply has
// been stored, as it does in the two deck callbacks.
void countDeployedGuide() {
    StoryDataSet::updateGuideQuestCount(GuideQuestType::dungeon_deploy, "", false,
                                        static_cast<int>(DungeonDataSet::partyList().size()));
}

}  // namespace

void DungeonMainUI::init() {
    // build calls this each time the screen opens; without the flag the buttons would be bound and
    // the timers created anew on each visit.
    if (onInit) return;
    using namespace platform::ui;
    auto* root = gameObject();
    playerLvText = requireElement<Text>(root, "Main/Top/Dungeon_Level/Text_upper");
    playerExpText = requireElement<Text>(root, "Main/Top/Dungeon_Level/Text_below");
    ticketCountText = requireElement<Text>(root, "Main/Top/Dungeon_Ticket/Text_upper");
    ticketTimeText = requireElement<Text>(root, "Main/Top/Dungeon_Ticket/Text_below");
    todayText = requireElement<Text>(root, "Main/Bottom/Text_upper");
    remainTodayText = requireElement<Text>(root, "Main/Bottom/Text_below");
    for (size_t i = 0; i < dungeonSlotArr.size(); ++i) {
        // The first card has no number in the layout: i = 0 gives "DungeonSlot", i = 1 gives
        // "DungeonSlot (1)", and i = 5 the last, "DungeonSlot (5)".
        const std::string name = i == 0 ? "DungeonSlot" : "DungeonSlot (" + std::to_string(i) + ")";
        if (auto* card = requireObject(root, kCardsPath + name)) {
            dungeonSlotArr[i] = card->getComponent<DungeonSlot>();
            // The layout object may come without the script component, which is then added. A card
            // object that is missing leaves null in the array, so loops over it test each entry.
            if (!dungeonSlotArr[i]) dungeonSlotArr[i] = card->addComponent<DungeonSlot>();
        }
    }
    for (auto* t : {playerLvText, playerExpText, ticketCountText, ticketTimeText, todayText, remainTodayText})
        if (t) Locale::setFontByLocale(t);
    mainBackBtn.bind(root, "Main/Top/Btn_Back", [this] {
        SoundControl::playEffectBtn(1);
        back();
    });
    mainTipBtn.bind(root, "Main/Top/Btn_Tip", [this] { onClickTip(); });
    mainDeckBtn.bind(root, "Main/Bottom/Btn_Deck", [this] { onClickDeck(); });
    adBtn.bind(root, "Main/Bottom/Btn_ad", [this] { onClickAd(); });
    advDim = requireObject(root, "Main/Bottom/Btn_ad/dim");
    adRemainTimeText = requireElement<Text>(root, "Main/Bottom/Btn_ad/remain_time");
    if (adRemainTimeText) Locale::setFontByLocale(adRemainTimeText);
    dayRemainTimer = std::make_unique<RemainTimer>();
    dayRemainTimer->setTickCallback([this] { buildRemainDay(); });
    // When the day runs out, the weekday and the cards are rebuilt from the data set; buildDay
    // also sets this timer again from nextDayAt.
    dayRemainTimer->setCompleteCallback([this] {
        buildDay();
        buildSlots();
    });
    advTimer = std::make_unique<RemainTimer>();
    advTimer->setTickCallback([this] { adTick(); });
    advTimer->setCompleteCallback([this] { adComplete(); });
    onInit = true;
}

void DungeonMainUI::onDestroy() {
    for (auto* b : {&mainBackBtn, &mainTipBtn, &mainDeckBtn, &adBtn}) b->release();
}

// init has to come first, since the build methods write to the elements and timers it sets up. The
// object is activated only once it is filled, and load_dungeon runs after that.
void DungeonMainUI::build(const UIParam&) {
    init();
    isParty = true;
    buildLevel();
    buildTicket();
    buildDay();
    buildSlots();
    buildAdBtn();
    if (auto* bar = ResourceBarUI::instance()) bar->buildDungeon();
    // This timer belongs to DungeonDataSet and can outlive the screen, so the callback holds a
    // weak reference to the game object and does nothing once that is gone.
    if (DungeonDataSet::remainTimer)
        DungeonDataSet::remainTimer->setTickCallback(
            [this, alive = gameObject()->weak_from_this()] {
                if (!alive.expired()) buildTicket();
            });
    gameObject()->setActive(true);
    Updater::runCallback(Updater::CallbackKey::load_dungeon);
    PluginControl::tracking("dungeon_enter");
}

void DungeonMainUI::update(double) {
    // Redrawn on each update while visible, which keeps the ticket countdown moving without a
    // timer of the screen's own.
    if (gameObject()->activeInHierarchy()) buildTicket();
}

void DungeonMainUI::buildLevel() {
    const auto& pd = DungeonDataSet::player_dungeon;
    const int level = pd ? pd->level : 0;
    setMainText(playerLvText, mainText("DUNGEON_LEVEL", {Util::digit(level)}));
    // The goal shown is the accum_exp of the next level. At level 4 with 120 exp, and 300 as
    // accum_exp of level 5, the text is "120 / 300"; when there is no model for the next level,
    // the maximum text stands instead.
    const auto next = DungeonDataSet::getDungeonLevelModel(level + 1);
    setMainText(playerExpText, next ? std::to_string(pd ? pd->exp : 0) + " / " + std::to_string(next->accum_exp)
                                    : Locale::get("MAXLEVEL_ENG"));
}

void DungeonMainUI::buildTicket() {
    const auto& pd = DungeonDataSet::player_dungeon;
    const auto& c = DungeonDataSet::dungeon_const_model;
    const int count = pd ? pd->ticket_count : 0;
    const int cap = c ? c->max_ticket_count : 0;
    setMainText(ticketCountText, std::to_string(count) + " / " + std::to_string(cap));
    // The countdown shows only below the cap: 3 of 5 tickets gives "3 / 5" with the time, 5 of 5
    // or more gives the maximum text. Without the constants the cap is 0, which also ends in the
    // maximum text.
    setMainText(ticketTimeText, pd && count < cap
                                    ? "(" + TimeControl::getRemainTimeMinSecStr(pd->ticket_update_at) + ")"
                                    : Locale::get("MAX_ENG"));
}

void DungeonMainUI::buildDay() {
    setMainText(todayText, mainText("TODAY_IS", {Locale::getDayOfWeek(DungeonDataSet::today)}));
    // Copied before the timer is set and before buildRemainDay, because the countdown text is
    // worked out from this copy.
    dayUpdateAt = DungeonDataSet::nextDayAt;
    if (dayRemainTimer) dayRemainTimer->setTime(dayUpdateAt);
    buildRemainDay();
}

void DungeonMainUI::buildRemainDay() {
    setMainText(remainTodayText, "(" + Locale::get("REMAIN_TIME_NEXT_DAY_OF_WEEK") + " <color=\"#ffffff\">" +
                                     TimeControl::getRemainTimeHourMinSecStr(dayUpdateAt) + "</color>)");
}

void DungeonMainUI::buildSlots() {
    // auto makes a copy of the list, so the reordering below does not touch the order kept by the
    // data set.
    auto settings = DungeonDataSet::getDungeonSettingList();
    const std::string today = std::to_string(DungeonDataSet::today);
    // Moves today's dungeons to the front and keeps the order inside both groups. With days "1,4",
    // "2,5", "3", "2,6" and today 2, the cards show the second, fourth, first and third setting.
    std::stable_partition(settings.begin(), settings.end(),
                          [&](const auto& s) { return s->enter_day.find(today) != std::string::npos; });
    if (settings.size() != dungeonSlotArr.size())
        Log::w(kDungeonMainUITag, settings.size(), "dungeon settings for", dungeonSlotArr.size(),
               "cards: the others are hidden");
    // Each card is filled or hidden on every pass, so a card left over from a longer list does not
    // keep its old dungeon.
    for (size_t i = 0; i < dungeonSlotArr.size(); ++i) {
        DungeonSlot* card = dungeonSlotArr[i];
        if (!card) continue;
        if (i < settings.size())
            card->setInfo(settings[i], DungeonDataSet::today);
        else
            card->unLoad();
    }
}

// ---- the ad button

void DungeonMainUI::buildAdBtn() {
    // Back to a neutral state first: no running timer, no dimming. The branches below then add
    // only what they need, and without a player record the button stays in this state.
    if (advTimer) advTimer->tickOff();
    if (advDim) advDim->setActive(false);
    const auto& pd = DungeonDataSet::player_dungeon;
    const auto& c = DungeonDataSet::dungeon_const_model;
    if (!pd) return;
    // With no ad left the button is dimmed and counts down to adv_refresh_at. Otherwise it shows
    // what is left of the daily number, such as 2 and 3 for two of three ads.
    if (pd->adv_remain_count < 1) {
        setMainText(adRemainTimeText, TimeControl::getRemainTimeHourMinSecStr(pd->adv_refresh_at));
        if (advDim) advDim->setActive(true);
        if (advTimer) advTimer->setTime(pd->adv_refresh_at);
    } else {
        setMainText(adRemainTimeText, mainText("DUNGEON_MAKING_FREE_GACHA", {std::to_string(pd->adv_remain_count),
                                                                            std::to_string(c ? c->daily_adv_count : 0)}));
    }
}

void DungeonMainUI::adTick() {
    const auto& pd = DungeonDataSet::player_dungeon;
    const auto& c = DungeonDataSet::dungeon_const_model;
    if (!pd) return;
    // The time is shown while at least one unit of it remains; below that the text changes to the
    // ad count.
    if (TimeControl::getRemainTime(pd->adv_refresh_at) >= 1)
        setMainText(adRemainTimeText, TimeControl::getRemainTimeHourMinSecStr(pd->adv_refresh_at));
    else
        setMainText(adRemainTimeText, mainText("DUNGEON_MAKING_FREE_GACHA", {std::to_string(pd->adv_remain_count),
                                                                            std::to_string(c ? c->daily_adv_count : 0)}));
}

void DungeonMainUI::adComplete() {
    // Grants one ad in the local record without a request. This has to precede buildAdBtn, which
    // would otherwise find a count of 0, dim the button and set the timer to the same time again.
    if (DungeonDataSet::player_dungeon) DungeonDataSet::player_dungeon->adv_remain_count = 1;
    if (advTimer) advTimer->tickOff();
    buildAdBtn();
}

void DungeonMainUI::onClickAd() {
    SoundControl::playEffectBtn(1);
    const auto& pd = DungeonDataSet::player_dungeon;
    // The sound plays on any tap, but with no record or no ad left nothing else happens, even
    // though the dimmed button can still call this.
    if (!pd || pd->adv_remain_count <= 0) return;
    // The reward is requested only from the ad's callback, and the texts are redrawn only from the
    // reply's, when the handler has already passed on the new data.
    AdsPlugIn::showAd(AdsInfo::AdType::ad_dungeon, [this] {
        DungeonLogic::RewardAd([this] {
            buildTicket();
            buildAdBtn();
        });
    });
}

// ---- buttons and keys

void DungeonMainUI::back() {
    // The resource bar was switched to its dungeon form in build, so leaving has to switch it back
    // to the base form.
    HubLinks::openWorldMap();
    if (auto* bar = ResourceBarUI::instance()) bar->buildBase();
}

bool DungeonMainUI::onBack() {
    back();
    return true;
}

void DungeonMainUI::onClickTip() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::battle_tooltip, BattleTooltipPopup::makeParam(BattleTooltipPopup::TooltipType::dungeon));
}

void DungeonMainUI::onClickDeck() {
    SoundControl::playEffectBtn(1);
    isParty = true;
    // The popup gets three callbacks: party or standby view, party choice, and guardian exchange.
    // The first only redraws from local data; the other two send a request and redraw when it is
    // answered.
    UIManager::load(UI::Type::battle_deck,
                    BattleDeckPopup::makeParam(
                        BattleDeckPopup::DeckType::dungeon,
                        [this](bool party) {
                            isParty = party;
                            setDeckInfo(false);
                        },
                        [this](int party) {
                            // The popup's own fill selects the current party's toggle: nothing to send.
                            const auto& pd = DungeonDataSet::player_dungeon;
                            // Without this test, opening the popup would send a ChangeParty for
                            // the party that is already chosen.
                            if (pd && pd->current_party == party) return;
                            DungeonLogic::changeParty(party, [this] {
                                setDeckInfo(false);
                                countDeployedGuide();
                            });
                        },
                        [this](const std::string& join, const std::string& leave) {
                            const auto& pd = DungeonDataSet::player_dungeon;
                            // The party is read when the exchange is made, not when the popup
                            // opens, so a party changed in between is the one that gets the
                            // guardian.
                            DungeonLogic::guardianDungeonDeploy(pd ? pd->current_party : 0, join, leave, [this] {
                                setDeckInfo(true);
                                countDeployedGuide();
                            });
                        }));
    // Comes after the load because setDeckInfo looks the popup up in UIManager and can fill only
    // one that is there.
    setDeckInfo(false);
}

void DungeonMainUI::setDeckInfo(bool refresh) {
    // Looked up again on each call, since a reply can arrive when the popup is no longer there;
    // the cast then gives null and the refresh is dropped with a log line.
    battleDeck = dynamic_cast<BattleDeckPopup*>(UIManager::getUI(UI::Type::battle_deck));
    if (!battleDeck) {
        Log::w(kDungeonMainUITag, "no deck popup");
        return;
    }
    const auto& pd = DungeonDataSet::player_dungeon;
    battleDeck->setInfo(DungeonDataSet::partyList(), DungeonDataSet::standbyList(), isParty,
                        pd ? pd->current_party : 0, refresh);
}

void DungeonMainUI::linkCallback() {
    Updater::addCallback(Updater::CallbackKey::mail_recv, this, &DungeonMainUI::mailRecv);
}

// Has to name the same key, object and method as linkCallback for the removal to match. The day
// timer is stopped as well, and the next build sets it again through buildDay.
void DungeonMainUI::unlinkCallback() {
    Updater::removeCallback(Updater::CallbackKey::mail_recv, this, &DungeonMainUI::mailRecv);
    if (dayRemainTimer) dayRemainTimer->tickOff();
}

void DungeonMainUI::mailRecv(const ObjectArray*) { buildTicket(); }

void DungeonMainUI::reloadLocale() {
    for (auto* t : {playerLvText, playerExpText, ticketCountText, ticketTimeText, todayText, remainTodayText})
        if (t) Locale::setFontByLocale(t);
    const auto& pd = DungeonDataSet::player_dungeon;
    setMainText(playerLvText, mainText("DUNGEON_LEVEL", {Util::digit(pd ? pd->level : 0)}));
    // Rewrites the weekday and countdown in the new language; as a side effect it sets the day
    // timer again to the same nextDayAt.
    buildDay();
    for (auto* card : dungeonSlotArr)
        if (card) card->reloadLocale();
}

}  // namespace game
