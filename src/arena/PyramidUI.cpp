// The tower screen.
#include "arena/PyramidUI.h"

#include <algorithm>
#include <string>
#include <utility>

#include "arena/RankingLogic.h"
#include "arena/TowerLogic.h"
#include "battle/BattlePartyManager.h"
#include "battle/ui/BattleDeckPopup.h"
#include "battle/ui/BattleResultUI.h"
#include "battle/ui/BattleTitleUI.h"
#include "battle/ui/BattleTooltipPopup.h"
#include "battle/ui/BattleUI.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/net/CommUi.h"
#include "core/platform/AdsPlugIn.h"
#include "core/time/TimeControl.h"
#include "core/util/ZUtil.h"
#include "dungeons/ClearResultPopup.h"
#include "platform/Skeleton.h"
#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "player/GetRewardPopup.h"
#include "player/HubLinks.h"
#include "player/MonsterPoolModel.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SDManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;

// Runs the tower screen: the current floor's panel, the floor list, the tickets, and the ways to
// try, train, clear or watch an ad. build() picks the floor with SetCurrentTower(), and the panel
// and list are drawn from it; the counts come from TowerDataSet::player_tower. Actions check the
// season and the tickets or diamonds, send a TowerLogic request and redraw from its reply. A
// battle runs from towerStart() through afterTowerStart() to afterResult() or onBattleBack(), and
// unLoadBattle() brings the screen back. Three countdowns cover tickets, season and ads.
constexpr const char* kPyramidUITag = "[PyramidUI]";
const bool kPyramidUIRegistered = UIRegistry::add<PyramidUI>("PyramidUI");

void pyramidSet(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

std::string pyramidFill(const std::string& key, const std::vector<std::string>& params) {
    return CommUi::fill(Locale::get(key), params);
}

int pyramidDailyStarts() {
    // Without the constants the daily limit counts as 0.
    return TowerDataSet::tower_const_model ? TowerDataSet::tower_const_model->cash_start_count : 0;
}

PlayerTower& pyramidRecord() {
    // Creates a default record when there is none, so callers can use the result without a null
    // test. The reference belongs to the record held now; callbacks that run later call this
    // again, since the pointer may have been replaced meanwhile.
    if (!TowerDataSet::player_tower) TowerDataSet::player_tower = std::make_shared<PlayerTower>();
    return *TowerDataSet::player_tower;
}

}  // namespace

// ---- set-up

void PyramidUI::init() {
    // Runs once per screen; a second pass would bind the buttons and create the row pool again.
    if (onInit) return;
    auto* root = gameObject();
    // Without the scroll node scrollRect stays null: no pool is made, GetSlot() returns null and
    // buildSlot() builds no list, while the rest of the screen still works.
    if (auto node = root->find("FrameScroll/Loop Vertical Scroll Rect"))
        scrollRect = RecycleScrollList::attachTo(node.get());
    else
        Log::w(kPyramidUITag, "FrameScroll/Loop Vertical Scroll Rect missing");
    ticketCountText = requireElement<Text>(root, "Top/Pyramid_Ticket/Text_upper");
    ticketTimeText = requireElement<Text>(root, "Top/Pyramid_Ticket/Text_below");
    seasonTitleText = requireElement<Text>(root, "Top/Pyramid_Season/Text_upper");
    seasonTimeText = requireElement<Text>(root, "Top/Pyramid_Season/Text_below");
    floorText = requireElement<Text>(root, "FloorInfo/Title/Text");
    if (auto* figure = requireObject(root, "FloorInfo/Guardians/Guardian")) {
        bossSD = figure->getComponent<platform::SkeletonAnimation>();
        // The layout's own skeleton component is reused when it has one; a second is not added.
        if (!bossSD) bossSD = figure->addComponent<platform::SkeletonAnimation>();
    }
    immuneObj = requireObject(root, "FloorInfo/Frame_immune");
    immuneAdIcon = requireObject(root, "FloorInfo/Frame_immune/Icon/ad");
    immuneApIcon = requireObject(root, "FloorInfo/Frame_immune/Icon/ap");
    immuneValueText = requireElement<Text>(root, "FloorInfo/Frame_immune/text_num");
    immuneLabelText = requireElement<Text>(root, "FloorInfo/Frame_immune/text_immune");
    tryCountText = requireElement<Text>(root, "FloorInfo/Middle/Text_upper");
    bonusText = requireElement<Text>(root, "FloorInfo/Middle/Grid_Bonus/Text");
    // Despite the element name, a CanEnter object marks a ban: buildCurrentFloor() shows the one
    // whose group the floor disables.
    banMarks[UnitGroup::Patch] = requireObject(root, "FloorInfo/Middle/Grid_Group/Icon_Patch/CanEnter");
    banMarks[UnitGroup::Publi] = requireObject(root, "FloorInfo/Middle/Grid_Group/Icon_Publi/CanEnter");
    banMarks[UnitGroup::Cheat] = requireObject(root, "FloorInfo/Middle/Grid_Group/Icon_Cheat/CanEnter");
    trainingBtn = requireObject(root, "FloorInfo/BtnGrid/Btn_Green");
    trainingText = requireElement<Text>(root, "FloorInfo/BtnGrid/Btn_Green/Text");
    tryBtn = requireObject(root, "FloorInfo/BtnGrid/Btn_Yellow");
    tryText = requireElement<Text>(root, "FloorInfo/BtnGrid/Btn_Yellow/Grid/Text");
    clearBtn = requireObject(root, "FloorInfo/BtnGrid/Btn_Clear");
    clearText = requireElement<Text>(root, "FloorInfo/BtnGrid/Btn_Clear/Text");
    bossLabelText = requireElement<Text>(root, "FloorInfo/Text_boss");
    adTimeText = requireElement<Text>(root, "Btn_ad/remain_time");
    adDimObj = requireObject(root, "Btn_ad/dim");
    bonusLabelText = requireElement<Text>(root, "FloorInfo/Middle/Text_middle");
    rankingTitleText = requireElement<Text>(root, "Btn_Ranking/text_rank");
    rankingScoreText = requireElement<Text>(root, "Btn_Ranking/text_point");

    // Each path is paired with its handler, so a new button needs one more line here and nothing
    // in the loop.
    const std::pair<const char*, void (PyramidUI::*)()> clicks[] = {
        {"Top/Btn_Back", &PyramidUI::onClickBack},
        {"Top/Btn_Tip", &PyramidUI::onClickTip},
        {"FloorInfo/BtnGrid/Btn_Green", &PyramidUI::onClickTraining},
        {"FloorInfo/BtnGrid/Btn_Yellow", &PyramidUI::onClickTryBtn},
        {"Btn_Deck", &PyramidUI::onClickDeck},
        {"FloorInfo/BtnGrid/Btn_Clear", &PyramidUI::onClickClear},
        {"Btn_Ranking", &PyramidUI::onClickRanking},
        {"Btn_ad", &PyramidUI::onClickAd},
    };
    // The vector takes its final size before the first bind, so no bound button is moved by later
    // growth.
    buttons_.resize(std::size(clicks));
    for (size_t i = 0; i < std::size(clicks); ++i) {
        // Copied out of the table, which is gone once init() returns, while the bound lambda lives
        // on.
        const auto handler = clicks[i].second;
        buttons_[i].bind(root, clicks[i].first, [this, handler] { (this->*handler)(); });
    }

    // The callbacks hold a bare this, so the timers must be stopped before the screen is gone;
    // onDestroy() does that. The ticket timer is settled on the client, the season and ad timers
    // share onPageComplete() and ask for the page again.
    ticketTimer.setTickCallback([this] { onTicketTick(); });
    ticketTimer.setCompleteCallback([this] { onTicketComplete(); });
    seasonTimer.setTickCallback([this] { onSeasonTick(); });
    seasonTimer.setCompleteCallback([this] { onPageComplete(seasonTimer); });
    advTimer.setTickCallback([this] { onAdTick(); });
    advTimer.setCompleteCallback([this] { onPageComplete(advTimer); });

    if (scrollRect && scrollRect->content) {
        auto layout = PrefabManager::getInstancePrefab("pyramid_slot");
        if (!layout) Log::w(kPyramidUITag, "no row template pyramid_slot");
        // The pool's factory keeps its own hold on the template. If the template is missing it
        // returns an empty object instead of null, so the pool still has something to build a row
        // on.
        slotPool = std::make_unique<ObjectPool<PyramidSlot>>(
            [layout](platform::GameObject* parent) -> std::shared_ptr<platform::GameObject> {
                return layout ? layout->instantiate(parent) : platform::GameObject::create("missing_slot");
            },
            *scrollRect->content->gameObject(), kSlotPoolSize);
    }
    // May be null when the deck popup has not been loaded yet; setDeckUI() looks it up again.
    battleDeck = dynamic_cast<BattleDeckPopup*>(UIManager::getUI(UI::Type::battle_deck));
    // Must come before reloadLocale(), which does nothing while the flag is false and here sets
    // the first fonts and titles.
    onInit = true;
    reloadLocale();
}

void PyramidUI::onDestroy() {
    // The buttons' handlers and the timers' callbacks all point at this screen.
    for (auto& b : buttons_) b.release();
    ticketTimer.tickOff();
    seasonTimer.tickOff();
    advTimer.tickOff();
}

std::weak_ptr<platform::GameObject> PyramidUI::handle() const {
    // Requests, fades and popups can outlive the screen. Their callbacks capture this weak handle
    // next to this and touch the screen only if lock() succeeds. Without a game object the handle
    // is empty, so such callbacks do nothing.
    return gameObject() ? gameObject()->weak_from_this() : std::weak_ptr<platform::GameObject>();
}

void PyramidUI::reloadLocale() {
    if (!onInit) return;
    for (auto* t : {ticketCountText, ticketTimeText, seasonTitleText, seasonTimeText, floorText, immuneLabelText,
                    immuneValueText, tryCountText, bonusText, trainingText, tryText, clearText, bossLabelText,
                    adTimeText, rankingTitleText, rankingScoreText, bonusLabelText})
        if (t) Locale::setFontByLocale(t);
    pyramidSet(bonusLabelText, Locale::get("BONUS"));
    pyramidSet(trainingText, Locale::get("PYRAMID_TRAINING"));
    pyramidSet(tryText, Locale::get("PYRAMID_START"));
    pyramidSet(immuneLabelText, Locale::get("IMMUNE_ENG"));
    pyramidSet(seasonTitleText, Locale::get("PYRAMID_SEASON_RESET_TITLE"));
    pyramidSet(clearText, Locale::get("PYRAMID_CLEAR_BTN"));
    pyramidSet(rankingTitleText, Locale::get("PYRAMID_RANKING_BTN"));
    pyramidSet(bossLabelText, Locale::get("BOSS_ENG"));
    // init() can get here before a tower record exists: the fixed titles are set by then, and the
    // texts below need the record.
    if (!TowerDataSet::player_tower) return;
    // onSeasonTick() reads the season's closing time, so it is not called without a season.
    if (TowerDataSet::currentSeason) onSeasonTick();
    buildTicket();
    buildRankingBtn();
    const auto& record = *TowerDataSet::player_tower;
    pyramidSet(floorText, pyramidFill("FLOOR", {Util::digit(record.floor)}));
    pyramidSet(tryCountText, pyramidFill("TRY_COUNT", {Util::digit(record.try_count)}));
    // The list gives the rows it holds, then the pool is told as well, so that rows taken from it
    // later are in the right language too.
    if (scrollRect)
        for (auto* s : scrollRect->getISlotList())
            if (auto* row = dynamic_cast<PyramidSlot*>(s)) row->reloadLocale();
    if (slotPool) slotPool->reloadLocale();
}

// ---- build

void PyramidUI::build(const UIParam&) {
    init();
    // The deck starts on the party side after each build, whatever side was open before.
    isParty = true;
    SetCurrentTower();
    // Happens when neither the player's floor nor the one below it has a row. The return comes
    // before the panels, the timers and the activation of the screen.
    if (!currentTower) {
        Log::w(kPyramidUITag, "no floor rows: the tower is not shown");
        return;
    }
    buildSeason();
    buildCurrentFloor();
    buildTicket();
    buildSlot();
    if (TowerDataSet::prevSeasonResult) UIManager::load(UI::Type::pyramid_season);
    if (TowerDataSet::reward) {
        UIManager::load(UI::Type::get_reward, GetRewardPopup::makeParam(GetRewardPopup::GetRewardType::pyramid,
                                                                         *TowerDataSet::reward, nullptr));
        // Cleared once it has been handed to the popup, or the next build would show the same
        // reward again.
        TowerDataSet::reward.reset();
    }
    buildRankingBtn();
    buildAdBtn();
    gameObject()->setActive(true);
    // Runs last, when the panels, list and buttons are filled.
    Updater::runCallback(Updater::CallbackKey::load_pyramid);
}

void PyramidUI::SetCurrentTower() {
    const int floor = pyramidRecord().floor;
    // After the top floor is cleared, the player's floor has no row. With 100 floors and floor 101
    // the first lookup fails, maxFloorClear becomes true and floor 100 is shown instead. With an
    // empty table both lookups fail and currentTower stays null.
    currentTower = TowerDataSet::getTowerModel(floor);
    maxFloorClear = !currentTower;
    if (!currentTower) currentTower = TowerDataSet::getTowerModel(floor - 1);
}

void PyramidUI::buildSeason() {
    // Writes the text at once rather than leaving the old one until the timer's first tick.
    onSeasonTick();
    if (TowerDataSet::currentSeason) seasonTimer.setTime(TowerDataSet::currentSeason->close_at);
}

void PyramidUI::onSeasonTick() {
    // A closed season shows the calculation notice and leaves before close_at is read from
    // currentSeason.
    if (TowerDataSet::isSeasonClosed()) {
        pyramidSet(seasonTimeText, Locale::get("GUILD_RAID_IN_CALCULATE"));
        return;
    }
    const int64_t end = TowerDataSet::currentSeason->close_at;
    pyramidSet(seasonTimeText, pyramidFill("PYRAMID_SEASON_REMAIN", {TimeControl::getRemainTimeDay(end),
                                                                      TimeControl::getRemainTimeHourMinSecStr(end)}));
}

void PyramidUI::onPageComplete(RemainTimer& timer) {
    // Stopped before the request goes out, so the finished countdown does not go on ticking while
    // the reply is awaited.
    timer.tickOff();
    // A hidden screen asks nothing; its next build sets the countdowns again.
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    // The reply rebuilds the whole screen, which also sets the countdowns to the new times.
    // build() ignores its parameter, so null is enough.
    TowerLogic::towerPage([self = handle(), this] {
        if (self.lock()) build(nullptr);
    });
}

void PyramidUI::buildCurrentFloor() {
    // The branches below only switch things on, so the immunity icons and ban marks of the
    // previous floor must go first.
    for (auto* o : {immuneObj, immuneAdIcon, immuneApIcon}) setShown(o, false);
    for (auto& [group, mark] : banMarks) setShown(mark, false);
    if (!currentTower) return;
    const auto& record = pyramidRecord();
    // Shows the stage of the displayed row, which is one below the record's floor once the top has
    // been cleared.
    pyramidSet(floorText, pyramidFill("FLOOR", {Util::digit(currentTower->stage)}));

    const auto pool = StoryDataSet::monster_pool_model_dict.find(currentTower->monster_pool_id);
    if (pool == StoryDataSet::monster_pool_model_dict.end() || !pool->second) {
        Log::w(kPyramidUITag, "no monster pool", currentTower->monster_pool_id, "for the boss figure");
    } else {
        for (const auto& entry : pool->second->pool_monster_info_list) {
            // The first boss entry of the pool is drawn and the search ends; null entries are
            // skipped. A pool without a boss leaves the figure as it was.
            if (!entry || !entry->is_boss) continue;
            SDManager::buildPoolMonsterBossGuardianSD(bossSD, *entry);
            break;
        }
    }

    // "P" lights the ad icon and "A" the ap icon. With another value the frame stays hidden, and
    // with it the percentage below, which is written in each case because its text lies inside the
    // frame.
    if (currentTower->boss_immune_type == "P") {
        setShown(immuneObj, true);
        setShown(immuneAdIcon, true);
    } else if (currentTower->boss_immune_type == "A") {
        setShown(immuneObj, true);
        setShown(immuneApIcon, true);
    }
    pyramidSet(immuneValueText, CommUi::fill("{0}%", {std::to_string(currentTower->boss_immune_value)}));
    pyramidSet(tryCountText, pyramidFill("TRY_COUNT", {Util::digit(record.try_count)}));
    // tower_bonus is a multiplier, and the text shows what it adds: 1.25 gives (1.25 - 1) * 100 =
    // 25 before formatting.
    const BigDouble percent = (record.tower_bonus - BigDouble(1.0)) * BigDouble(100.0);
    pyramidSet(bonusText, CommUi::fill("+{0}%", {ZUtil::getSimplifiedBigDouble(percent, 0, 2)}));
    const auto group = ZUtil::getGroupType(currentTower->disabled_group);
    // A floor that bans none of the three groups finds no entry here and shows no mark.
    if (auto it = banMarks.find(group); it != banMarks.end()) setShown(it->second, true);

    // With no floor left to try, training is all that remains. Otherwise try is shown next to
    // either clear or training: floor 5 with best 8 was reached before and can be cleared at once,
    // while floor 9 with best 8 offers training.
    if (maxFloorClear) {
        setShown(clearBtn, false);
        setShown(trainingBtn, true);
        setShown(tryBtn, false);
    } else {
        setShown(clearBtn, record.best_floor >= record.floor);
        setShown(trainingBtn, record.best_floor < record.floor);
        setShown(tryBtn, true);
    }
}

void PyramidUI::buildTicket() {
    auto& record = pyramidRecord();
    // Without the constants the cap is 0, so a count of 0 or more reads as full and no countdown
    // runs.
    const int cap = TowerDataSet::tower_const_model ? TowerDataSet::tower_const_model->max_ticket : 0;
    pyramidSet(ticketCountText, CommUi::fill("{0}/{1}", {std::to_string(record.ticket_count), std::to_string(cap)}));
    // The count may also lie above the cap; such a surplus is kept and shown, for example 12/10,
    // and the countdown stops.
    if (record.ticket_count >= cap) {
        pyramidSet(ticketTimeText, Locale::get("MAX_ENG"));
        ticketTimer.tickOff();
        return;
    }
    // A time of 0 means none is set and is not taken as passed. onTicketComplete() ends by calling
    // this method again, so this branch leaves the drawing to that call.
    if (record.ticket_update_at > 0 && TimeControl::getRemainTime(record.ticket_update_at) < 1) {
        // The next ticket's time passed while nothing counted it.
        onTicketComplete();
        return;
    }
    ticketTimer.setTime(record.ticket_update_at);
    // Shows the remaining time now instead of at the next tick.
    onTicketTick();
}

void PyramidUI::onTicketTick() {
    const auto& record = pyramidRecord();
    const int cap = TowerDataSet::tower_const_model ? TowerDataSet::tower_const_model->max_ticket : 0;
    // The count can reach the cap while the countdown runs, so each tick checks it again and stops
    // the timer when no ticket is due.
    if (record.ticket_count < cap) {
        pyramidSet(ticketTimeText, "(" + TimeControl::getRemainTimeMinSecStr(record.ticket_update_at) + ")");
        return;
    }
    pyramidSet(ticketTimeText, Locale::get("MAX_ENG"));
    ticketTimer.tickOff();
}

void PyramidUI::onTicketComplete() {
    auto& record = pyramidRecord();
    const auto& c = TowerDataSet::tower_const_model;
    // Without the constants there is neither a period nor a cap to count with.
    if (!c) return;
    if (c->ticket_tick < 1) {
        Log::w(kPyramidUITag, "ticket_tick", c->ticket_tick, "counts one ticket only");
        if (record.ticket_count < c->max_ticket) record.ticket_count += 1;
        ticketTimer.tickOff();
    } else {
        // Every whole period passed brings its ticket, up to the cap.
        do {
            // The first ticket is added without a test, since the caller found its time passed.
            // With a period of 600, a ticket time 1500 behind and 2 of 10 tickets, the passes give
            // 3, 4 and 5 tickets, and the next time lies 300 ahead. The time moves by whole
            // periods, so the part already waited is kept. The loop ends at the cap or at a future
            // time, so the buildTicket() call below does not lead back here.
            record.ticket_count += 1;
            record.ticket_update_at += c->ticket_tick;
        } while (record.ticket_count < c->max_ticket && TimeControl::getRemainTime(record.ticket_update_at) < 1);
    }
    // Draws the new count and either restarts the countdown for the next ticket or stops it at the
    // cap.
    buildTicket();
}

int PyramidUI::startOffsetOf(int n, int stage) {
    // The list runs from the top floor down, so with n floors numbered from 1 stage s is item n -
    // s, and the offset starts one row above it. With 100 floors, stage 50 gives 49, the row of
    // stage 51. Near the ground the list starts higher: stage 1 gives 97, the row of stage 3, and
    // stage 2 gives 96, the row of stage 4.
    int offset = n - stage - 1;
    if (stage <= 1)
        offset = n - 3;
    else if (stage == 2)
        offset = n - 4;
    // The top floor, and towers with few rows, would give a negative offset: stage 100 of 100
    // gives -1, which becomes 0.
    return std::max(0, offset);
}

void PyramidUI::buildSlot() {
    ParamList items;
    const auto rows = TowerDataSet::getTowerList();
    // Walks the rows backwards, so the highest floor becomes the first item.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) items.push_back(PyramidSlot::makeParam(*it, (*it)->stage));
    // The ground comes last, below the lowest floor. It is not counted in the size given to
    // startOffsetOf(), whose arithmetic covers floors only.
    items.push_back(PyramidSlot::makeParam(nullptr, -1));
    const int stage = currentTower ? currentTower->stage : 1;
    startOffset = startOffsetOf(static_cast<int>(rows.size()), stage);
    if (scrollRect)
        scrollRect->build(RecycleScrollList::makeParam(this, std::move(items), stage, true, startOffset, 5000, false));
}

void PyramidUI::buildRankingBtn() {
    pyramidSet(rankingScoreText, pyramidFill("PYRAMID_RANKING_BTN_SCORE", {Util::digit(pyramidRecord().score)}));
}

void PyramidUI::buildAdBtn() {
    // Ends a countdown left from an earlier build; the branch with ads remaining starts none.
    advTimer.tickOff();
    setShown(adDimObj, false);
    const auto& record = pyramidRecord();
    // With no ad left the button is dimmed and counts down to the refresh time. When that ends,
    // onPageComplete() fetches the page and this method runs again as part of the build.
    if (record.adv_remain_count < 1) {
        pyramidSet(adTimeText, TimeControl::getRemainTimeHourMinSecStr(record.adv_refresh_at));
        setShown(adDimObj, true);
        advTimer.setTime(record.adv_refresh_at);
        return;
    }
    const int total = TowerDataSet::tower_const_model ? TowerDataSet::tower_const_model->daily_adv_count : 0;
    pyramidSet(adTimeText, pyramidFill("TOWER_MAKING_FREE_GACHA",
                                       {std::to_string(record.adv_remain_count), std::to_string(total)}));
}

void PyramidUI::onAdTick() {
    const auto& record = pyramidRecord();
    // Once less than one unit is left, the text turns from the time to the counts held in the
    // record; fresh counts come with the page that onPageComplete() asks for.
    if (TimeControl::getRemainTime(record.adv_refresh_at) >= 1) {
        pyramidSet(adTimeText, TimeControl::getRemainTimeHourMinSecStr(record.adv_refresh_at));
        return;
    }
    const int total = TowerDataSet::tower_const_model ? TowerDataSet::tower_const_model->daily_adv_count : 0;
    pyramidSet(adTimeText, pyramidFill("TOWER_MAKING_FREE_GACHA",
                                       {std::to_string(record.adv_remain_count), std::to_string(total)}));
}

// Mail can bring tickets, so its arrival redraws the count. unlinkCallback() has to name the same
// key, object and method to remove this entry.
void PyramidUI::linkCallback() { Updater::addCallbackNoParam(Updater::CallbackKey::mail_recv, this, &PyramidUI::buildTicket); }

void PyramidUI::unlinkCallback() { Updater::removeCallback(Updater::CallbackKey::mail_recv, this, &PyramidUI::buildTicket); }

ISlotUI* PyramidUI::GetSlot() { return slotPool ? slotPool->GetObj() : nullptr; }

void PyramidUI::ReturnSlot(ISlotUI* slot) {
    // A slot of another type, or one returned without a pool, is ignored.
    auto* row = dynamic_cast<PyramidSlot*>(slot);
    if (row && slotPool) slotPool->ReturnObj(row);
}

// ---- try

bool PyramidUI::checkEntry() {
    // Shared by try, training, clear and ad, which all stop with a toast while the season is
    // closed. Deck, tip and ranking stay open.
    if (TowerDataSet::isSeasonClosed()) {
        UIManager::playToast(Locale::get("GUILD_RAID_NOT_SEASON"));
        return false;
    }
    return true;
}

namespace {

// False, with the alert, when the floor's ban leaves no guardian of the party.
bool pyramidPartyAllowed(const std::shared_ptr<const TowerModel>& floor) {
    // Without a floor there is no group to ban, so the limit is built from an empty option.
    const std::optional<std::string> group =
        floor ? std::optional<std::string>(floor->disabled_group) : std::nullopt;
    // More than a test: it applies the limit to the party and leaves the outcome in
    // BattlePartyManager's two guardian lists, which the next line reads.
    BattlePartyManager::setPartyDataEntryLimit(TowerDataSet::partyList(),
                                               ZUtil::EntryLimit{{ZUtil::groupTypeToLimitType(group)}});
    // One guardian left in either list is enough to enter.
    if (!BattlePartyManager::pGuardianList.empty() || !BattlePartyManager::aGuardianList.empty()) return true;
    UIManager::openAlertPopup(Locale::get("CANNOT_ENTRY_PYRAMID_REASON_NO_IN_PARTY"));
    return false;
}

}  // namespace

void PyramidUI::onClickTryBtn() {
    SoundControl::playEffectBtn(1);
    if (!checkEntry()) return;
    const auto& record = pyramidRecord();
    // Asks for the record's own floor and not for currentTower, which falls back to the last floor
    // once the top is cleared. The next-floor button of the result screen comes through here too,
    // so a hidden try button does not make this test needless.
    if (!TowerDataSet::getTowerModel(record.floor)) {
        UIManager::playToast(Locale::get("ALERT_LAST_STAGE"));
        return;
    }
    if (!pyramidPartyAllowed(currentTower)) return;
    // A ticket is used before diamonds are offered, and without a question.
    if (record.ticket_count > 0) {
        towerStart(false, false);
        return;
    }
    // cash_start_count is what is left for today; the alert names the daily limit instead.
    if (record.cash_start_count < 1) {
        UIManager::openAlertPopup(
            pyramidFill("CANNOT_ENTRY_DUNGEON_REASON_EXCESS_DIA_BUY_COUNT", {Util::digit(pyramidDailyStarts())}));
        return;
    }
    loadCashQuestion([self = handle(), this] {
        if (!self.lock()) return;
        const auto& player = PlayerDataSet::player;
        // The balance is compared when the player says yes, not when the question opens, because
        // it can change in between.
        if (!player || player->cash < TowerDataSet::cash_value) {
            UIManager::playToast(Locale::get("NOT_ENOUGH_DIAMOND_2"));
            return;
        }
        // The daily count is tested a second time for the same reason: the question may have been
        // open while the record changed.
        if (pyramidRecord().cash_start_count < 1) return;
        towerStart(true, false);
    });
}

void PyramidUI::loadCashQuestion(std::function<void()> yes) {
    // The question names the starts left and the daily limit, and its cost is
    // TowerDataSet::cash_value. It does no checks of its own: what must hold after the answer is
    // up to the callback passed in.
    const auto& record = pyramidRecord();
    UIManager::loadYesNoCostPopup(
        pyramidFill("DIALOG_NOT_ENOUGH_DUNGEON_TICKET",
                    {std::to_string(record.cash_start_count), std::to_string(pyramidDailyStarts())}),
        RewardType::cash, std::to_string(TowerDataSet::cash_value), false,
        [yes = std::move(yes)](const ObjectArray*) { yes(); });
}

void PyramidUI::towerStart(bool diamond, bool isAd) {
    // The retry and next-floor buttons start from the result screen, so it is closed before the
    // request is sent.
    UIManager::unload(UI::Type::battle_result, false);
    TowerLogic::towerStart(
        [self = handle(), this] {
            if (self.lock()) afterTowerStart();
        },
        diamond, isAd);
}

void PyramidUI::afterTowerStart() {
    // Counted once the start has been accepted, not on the click, so a refused start adds nothing
    // to the quest.
    StoryDataSet::updateGuideQuestCount(GuideQuestType::tower_start, "", true, 1);
    UIManager::allFadeOutIn(
        [self = handle(), this] {
            // Read inside the fade, so the stage and the title both use the floor the record holds
            // at that moment.
            const int floor = pyramidRecord().floor;
            // The stage is started before the battle and title screens are loaded. Both receive
            // callbacks that lead back here: the end of the battle goes to afterResult(), leaving
            // it by the title screen to onBattleBack().
            if (GameMain::instance) GameMain::instance->startPyramid(floor);
            UIManager::unload(UI::Type::main, false);
            UIManager::load(UI::Type::battle, BattleUI::makeParam(GameMain::GAME_MODE::PYRAMID, [self, this](bool win) {
                                if (self.lock()) afterResult(win);
                            }));
            UIManager::load(UI::Type::battle_title,
                            BattleTitleUI::makeParam(
                                GameMain::GAME_MODE::PYRAMID, Locale::get("PYRAMID"),
                                CommUi::fill("~ {0} ~", {pyramidFill("STAGE", {Util::digit(floor)})}), [self, this] {
                                    if (self.lock()) onBattleBack();
                                }));
        },
        kFadeTime);
}

void PyramidUI::afterResult(bool isWin) {
    // The result screen has to be loaded before getUI() can hand it out; if it is of another type
    // or missing, nothing more is shown.
    UIManager::load(UI::Type::battle_result);
    auto* result = dynamic_cast<BattleResultUI*>(UIManager::getUI(UI::Type::battle_result));
    if (!result) {
        Log::w(kPyramidUITag, "no battle result screen");
        return;
    }
    const auto self = handle();
    // Used by both outcomes: it closes the result screen and goes back to the tower.
    auto confirm = [self, this] {
        if (!self.lock()) return;
        UIManager::unload(UI::Type::battle_result, false);
        unLoadBattle();
    };
    if (isWin) {
        result->buildClearPyramid(TowerDataSet::earn_honor_coin, confirm, [self, this] {
            if (!self.lock()) return;
            // Picks the floor again before the next try, because onClickTryBtn() tests the party
            // against the ban of currentTower and would otherwise use the floor just won.
            SetCurrentTower();
            onClickTryBtn();
        });
    } else {
        // A retry keeps currentTower and goes straight through the usual checks, tickets included.
        result->buildFailedPyramid(TowerDataSet::earn_honor_coin, confirm, [self, this] {
            if (self.lock()) onClickTryBtn();
        });
    }
}

void PyramidUI::onBattleBack() {
    // Halts the running battle before the request, so it does not play on while the reply is
    // awaited.
    GameMain::isRun = false;
    TowerLogic::towerEnd(false, "", ZUtil::getSfggmParam(), "", [self = handle(), this] {
        // Runs even when the screen is gone by then; only the return to the tower depends on it.
        ZUtil::saveLastSentTime();
        UIManager::allFadeOutIn(
            [self, this] {
                if (self.lock()) unLoadBattle();
            },
            kFadeTime);
    });
}

void PyramidUI::unLoadBattle() {
    UIManager::unload(UI::Type::battle_title, false);
    UIManager::unload(UI::Type::battle_start_ani, false);
    // The main screen is loaded first and the tower after it, since afterTowerStart() had unloaded
    // main for the battle.
    UIManager::load(UI::Type::main);
    UIManager::load(UI::Type::pyramid);
    // Undoes startPyramid(): the game goes back to the stage it was on before the tower battle.
    if (GameMain::instance) GameMain::instance->restoreCurStage();
}

// ---- training, clear, ad

void PyramidUI::onClickTraining() {
    SoundControl::playEffectBtn(1);
    // The season and the tickets are checked after the yes, in onTrainingYes(), so they reflect
    // the state at that time.
    UIManager::loadYesNoPopup(Locale::get("DIALOG_PYRAMID_TRANING"), [self = handle(), this](const ObjectArray*) {
        if (self.lock()) onTrainingYes();
    });
}

void PyramidUI::onTrainingYes() {
    if (!checkEntry()) return;
    const auto& record = pyramidRecord();
    const auto self = handle();
    // Without tickets, one training can be bought with diamonds while today's count allows it.
    if (record.ticket_count < 1) {
        if (record.cash_start_count < 1) {
            UIManager::openAlertPopup(
                pyramidFill("CANNOT_ENTRY_DUNGEON_REASON_EXCESS_DIA_BUY_COUNT", {Util::digit(pyramidDailyStarts())}));
            return;
        }
        loadCashQuestion([self, this] {
            if (!self.lock() || pyramidRecord().cash_start_count < 1) return;
            // A bought training counts as one for the guide quest.
            trainedTicket = 1;
            TowerLogic::towerTrain(true, [self, this] {
                if (self.lock()) afterTraining();
            });
        });
        return;
    }
    // Noted before the request, because the reply changes the count and afterTraining() needs the
    // number held before it: with 4 tickets the quest advances by 4.
    trainedTicket = record.ticket_count;
    TowerLogic::towerTrain(false, [self, this] {
        if (self.lock()) afterTraining();
    });
}

void PyramidUI::afterTraining() {
    UIManager::load(UI::Type::clear_result);
    if (auto* popup = dynamic_cast<ClearResultPopup*>(UIManager::getUI(UI::Type::clear_result)))
        popup->buildPyramid(TowerDataSet::used_ticket, TowerDataSet::prev_bonus, TowerDataSet::cur_bonus,
                            TowerDataSet::earn_honor_coin);
    else
        Log::w(kPyramidUITag, "no training result popup");
    // Redraws the count, and with the floor panel the bonus and the number of tries. The list of
    // floors is left as it is.
    buildTicket();
    buildCurrentFloor();
    StoryDataSet::updateGuideQuestCount(GuideQuestType::tower_start, "", true, trainedTicket);
    // Reset so that the number cannot be counted for a later training.
    trainedTicket = 0;
}

void PyramidUI::onClickClear() {
    SoundControl::playEffectBtn(1);
    if (!checkEntry()) return;
    const auto& record = pyramidRecord();
    const auto self = handle();
    // The same follow-up serves the ticket and the diamond path. The diamond path copies it into
    // the question's callback, which runs after this method has returned.
    auto after = [self, this] {
        if (self.lock()) afterClear();
    };
    if (record.ticket_count > 0) {
        TowerLogic::towerClear(false, after);
        return;
    }
    if (record.cash_start_count < 1) {
        UIManager::openAlertPopup(
            pyramidFill("CANNOT_ENTRY_DUNGEON_REASON_EXCESS_DIA_BUY_COUNT", {Util::digit(pyramidDailyStarts())}));
        return;
    }
    loadCashQuestion([after] { TowerLogic::towerClear(true, after); });
}

void PyramidUI::afterClear() {
    // Comes first, because the floor panel and the list below are drawn from currentTower. After
    // the last floor this also sets maxFloorClear, which leaves training as the one button.
    SetCurrentTower();
    buildTicket();
    buildCurrentFloor();
    // The list is built anew so that its rows take their looks from the new floor and it starts at
    // the right place.
    buildSlot();
    buildRankingBtn();
    if (TowerDataSet::reward) {
        UIManager::load(UI::Type::get_reward, GetRewardPopup::makeParam(GetRewardPopup::GetRewardType::pyramid,
                                                                         *TowerDataSet::reward, nullptr));
        TowerDataSet::reward.reset();
    }
    // A clear counts as one tower start for the guide quest, like a battle.
    StoryDataSet::updateGuideQuestCount(GuideQuestType::tower_start, "", true, 1);
}

void PyramidUI::onClickAd() {
    SoundControl::playEffectBtn(1);
    if (!checkEntry()) return;
    // The party is tested before the ad, so that nobody watches one for an entry the floor's ban
    // would refuse.
    if (!pyramidPartyAllowed(currentTower)) return;
    if (pyramidRecord().adv_remain_count < 1) return;
    const auto self = handle();
    // The reward request is sent from the ad's own callback, and the tickets and the button are
    // redrawn when its reply arrives.
    AdsPlugIn::showAd(AdsInfo::AdType::ad_tower, [self, this] {
        TowerLogic::RewardAd([self, this] {
            if (!self.lock()) return;
            buildTicket();
            buildAdBtn();
        });
    });
}

// ---- deck, tip, ranking, back

void PyramidUI::onClickDeck() {
    SoundControl::playEffectBtn(1);
    const auto self = handle();
    // The popup gets three callbacks: switching between party and standby redraws it from local
    // data, while choosing another party or swapping guardians sends a request and redraws on the
    // reply.
    UIManager::load(UI::Type::battle_deck,
                    BattleDeckPopup::makeParam(
                        BattleDeckPopup::DeckType::pyramid,
                        [self, this](bool party) {
                            if (!self.lock()) return;
                            isParty = party;
                            setDeckUI(false);
                        },
                        [self, this](int party) {
                            // The popup's own fill selects the current party's toggle: nothing to send.
                            if (pyramidRecord().current_party == party) return;
                            // The redraw waits for the reply, as setDeckUI() reads the party and
                            // standby lists from TowerDataSet.
                            TowerLogic::changeParty(party, [self, this] {
                                if (!self.lock()) return;
                                setDeckUI(false);
                                StoryDataSet::updateGuideQuestCount(GuideQuestType::tower_deploy, "", false,
                                                                    static_cast<int>(TowerDataSet::partyList().size()));
                            });
                        },
                        [self, this](const std::string& join, const std::string& leave) {
                            TowerLogic::guardianTowerDeploy(pyramidRecord().current_party, join, leave, [self, this] {
                                if (!self.lock()) return;
                                setDeckUI(true);
                                // Reports the size of the party after the swap, the same number a
                                // change of party reports.
                                StoryDataSet::updateGuideQuestCount(GuideQuestType::tower_deploy, "", false,
                                                                    static_cast<int>(TowerDataSet::partyList().size()));
                            });
                        }));
    // The first fill, once the popup is loaded; loading alone gives it the callbacks but no
    // guardians.
    setDeckUI(false);
}

void PyramidUI::setDeckUI(bool isRefresh) {
    // Covers the case where init() ran before the popup existed; the pointer is kept from then on.
    if (!battleDeck) battleDeck = dynamic_cast<BattleDeckPopup*>(UIManager::getUI(UI::Type::battle_deck));
    if (!battleDeck) {
        Log::w(kPyramidUITag, "no deck popup");
        return;
    }
    battleDeck->setInfo(TowerDataSet::partyList(), TowerDataSet::standbyList(), isParty, pyramidRecord().current_party,
                        isRefresh);
}

void PyramidUI::onClickTip() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::battle_tooltip,
                    BattleTooltipPopup::makeParam(BattleTooltipPopup::TooltipType::pyramid));
}

void PyramidUI::onClickRanking() {
    SoundControl::playEffectBtn(1);
    // The popup is loaded from the reply and not at the click, because it draws the board that the
    // reply has stored.
    RankingLogic::rankingPage(4, [] { UIManager::load(UI::Type::pyramid_ranking); });
}

void PyramidUI::onClickBack() {
    SoundControl::playEffectBtn(1);
    back();
}

bool PyramidUI::onBack() {
    // Leaves in the same way as the back button, but without the click sound.
    back();
    return true;
}

void PyramidUI::back() {
    // Stops all three countdowns before leaving, so none of them ticks for a screen that is no
    // longer in view; the next build sets those it needs.
    seasonTimer.tickOff();
    ticketTimer.tickOff();
    advTimer.tickOff();
    HubLinks::openWorldMap();
}

}  // namespace game
