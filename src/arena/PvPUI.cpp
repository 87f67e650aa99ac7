// The arena screen and its world-tour slots.
#include "arena/PvPUI.h"

#include <algorithm>
#include <string>
#include <utility>

#include "arena/ArenaLogic.h"
#include "arena/PvPInfoPopup.h"
#include "arena/RankingPopup.h"
#include "battle/ui/BattleDeckPopup.h"
#include "battle/ui/BattleTitleUI.h"
#include "battle/ui/BattleTooltipPopup.h"
#include "core/config/Setting.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "core/time/TimeControl.h"
#include "core/util/ZUtil.h"
#include "market/CashDataSet.h"
#include "platform/Engine.h"
#include "platform/ui/Find.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/HubLinks.h"
#include "player/PlayerDataSet.h"
#include "player/ResourceBarUI.h"
#include "player/StoryDataSet.h"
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
using platform::ui::Vec2;
using Country = PvPUI::Country;

// Runs the arena screen from its data to the start of a battle. build redraws everything from
// ArenaDataSet, and two timers keep the season and credit texts moving. A tapped slot stores
// currentCountry, passes the credit or cash checks and reaches battleStart, whose routine plays
// the banner and the flight before sending the start request. The reply leads either to the battle
// screens or to an undo of the challenge. Replies and popup callbacks that touch the screen first
// check that it still exists, through the weak pointer from handle().
constexpr const char* kPvPUITag = "[PvPUI]";
const bool kPvPUIRegistered = UIRegistry::add<PvPUI>("PvPUI");

struct PvPCountryNodes {
    Country country;
    const char* flag;
    const char* slot;
};
// Ties each country to its flag and its slot. init fills both dictionaries from these rows, so a
// country without a row gets neither a destination for the plane nor a slot to tap.
constexpr PvPCountryNodes kPvPCountries[] = {
    {Country::US, "Img/Icon_flag/Us", "EnemySelect/EnemySlot/Enemy1_us"},
    {Country::UK, "Img/Icon_flag/Uk", "EnemySelect/EnemySlot/Enemy2_uk"},
    {Country::Spain, "Img/Icon_flag/Spain", "EnemySelect/EnemySlot/Enemy3_spain"},
    {Country::Russia, "Img/Icon_flag/Russia", "EnemySelect/EnemySlot/Enemy4_russia"},
    {Country::China, "Img/Icon_flag/China", "EnemySelect/EnemySlot/Enemy5_china"},
    {Country::Korea, "Img/Icon_flag/Korea", "EnemySelect/EnemySlot/Enemy6_korea"},
    {Country::Japan, "Img/Icon_flag/Japan", "EnemySelect/EnemySlot/Enemy7_japan"},
    {Country::Mexico, "Img/Icon_flag/Mexico", "EnemySelect/EnemySlot/Enemy8_mexico"},
};

void pvpSet(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

// The localized text is the template, and its numbered places such as {0} take the parameters in
// order.
std::string pvpFill(const std::string& key, const std::vector<std::string>& params) {
    return CommUi::fill(Locale::get(key), params);
}

// The node's pivot in canvas units, summed up the tree (no canvas scale).
Vec2 pvpCanvasPos(const platform::GameObject* go) {
    Vec2 pos;
    // The topmost rect has no parent and is not added. A node at (10, 5) in a panel at (100, 20)
    // directly under that root gives (110, 25).
    for (auto* r = platform::ui::rectOf(go); r && r->parentRect(); r = r->parentRect()) pos = pos + r->localPosition();
    return pos;
}

}  // namespace

// ---- slot

void PvPEnemySlot::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    objOn = requireObject(root, "on");
    objOff = requireObject(root, "off");
    objSelect = requireObject(root, "select");
    // The three handlers look up their callback at the moment of the click, so the build methods
    // can replace callbacks freely without binding the buttons again. An empty callback makes the
    // button do nothing.
    on_.bind(root, "on", [this] {
        if (onCb) onCb();
    });
    off_.bind(root, "off", [this] {
        if (offCb) offCb();
    });
    select_.bind(root, "select", [this] {
        if (selectCb) selectCb(country);
    });
    onInit = true;
}

void PvPEnemySlot::show(State s) {
    // Makes the slot usable whichever comes first, its initUI from the screen or one of the build
    // methods.
    initUI();
    state = s;
    setShown(objOn, s == State::on);
    setShown(objOff, s == State::off);
    setShown(objSelect, s == State::select);
}

void PvPEnemySlot::buildSelect(Country c, std::function<void(Country)> cb) {
    // Kept because the select button hands this country back to selectCb.
    country = c;
    selectCb = std::move(cb);
    show(State::select);
}

void PvPEnemySlot::buildOff(std::function<void()> cb) {
    offCb = std::move(cb);
    show(State::off);
}

void PvPEnemySlot::buildOn(std::function<void()> cb) {
    onCb = std::move(cb);
    show(State::on);
}

void PvPEnemySlot::onDestroy() {
    for (auto* b : {&on_, &off_, &select_}) b->release();
}

// ---- set-up

void PvPUI::init() {
    if (onInit) return;
    auto* root = gameObject();
    textSeason = requireElement<Text>(root, "Top/PvP_season/Text_upper");
    textSeasonTime = requireElement<Text>(root, "Top/PvP_season/Text_below");
    textCredit = requireElement<Text>(root, "Top/PvP_Ticket/Text_upper");
    textCreditTime = requireElement<Text>(root, "Top/PvP_Ticket/Text_below");
    textMyInfo = requireElement<Text>(root, "Frame_myinfo/text");
    textHero = requireElement<Text>(root, "Img/Player/Hero_text");
    objFlagSelect = requireObject(root, "Img/Icon_flag/select");
    objAirplane = requireObject(root, "Icon_airplane");
    objChallenger = requireObject(root, "Challenger");
    objBlock = requireObject(root, "block");
    for (const auto& c : kPvPCountries) {
        // Missing nodes are left out of the dictionaries, which is why later code searches with
        // find and copes with no match.
        if (auto* flag = requireObject(root, c.flag)) flagTransformDic[c.country] = platform::ui::rectOf(flag);
        if (auto* slotObj = requireObject(root, c.slot)) {
            auto* slot = slotObj->getComponent<PvPEnemySlot>();
            if (!slot) slot = slotObj->addComponent<PvPEnemySlot>();
            slot->initUI();
            enemySlotDic[c.country] = slot;
        }
    }
    // Taken before any flight has moved the plane; clearChallenge puts it back here, so each
    // flight starts from the layout's position.
    if (auto* plane = platform::ui::rectOf(objAirplane)) airplaneBasePos = plane->anchoredPosition;

    // The tick callbacks are the same methods that build uses, so each tick rewrites the text and
    // sets the timer's end again. They hold a bare this, and onDestroy must therefore switch both
    // timers off.
    seasonTimer.setTickCallback([this] { setSeasonTime(); });
    seasonTimer.setCompleteCallback([this] { completeSeasonTime(); });
    creditTimer.setTickCallback([this] { setCreditTime(); });
    creditTimer.setCompleteCallback([this] { completeCreditTime(); });

    const std::pair<const char*, void (PvPUI::*)()> clicks[] = {
        {"Top/Btn_Back", &PvPUI::onClickBack},         {"Top/Btn_Tip", &PvPUI::onClickTip},
        {"Btn_Deck", &PvPUI::onClickDeckBtn},          {"Grid_btn/Icon_history", &PvPUI::onClickHistory},
        {"Grid_btn/Icon_rank", &PvPUI::onClickRanking}, {"Grid_btn/Icon_hof", &PvPUI::onClickHallOfFame},
        {"Grid_btn/Icon_reward", &PvPUI::onClickReward},
    };
    // Sized once before binding, so the loop binds the buttons in place and the vector does not
    // grow under them.
    buttons_.resize(std::size(clicks));
    for (size_t i = 0; i < std::size(clicks); ++i) {
        // Copied out of the local table and captured by value, since the click comes long after
        // the table is gone.
        const auto handler = clicks[i].second;
        buttons_[i].bind(root, clicks[i].first, [this, handler] { (this->*handler)(); });
    }
    objRewardBtn = requireObject(root, "Grid_btn/Icon_reward");
    if (Setting::isChina) setShown(objRewardBtn, false);
    // May be null while the deck popup has not been created; setDeckUI looks again when it needs
    // it.
    battleDeck = dynamic_cast<BattleDeckPopup*>(UIManager::getUI(UI::Type::battle_deck));
    // Must come before reloadLocale, which returns at once while this is false and would leave the
    // fonts and the hero caption unset.
    onInit = true;
    reloadLocale();
}

void PvPUI::onDestroy() {
    for (auto& b : buttons_) b.release();
    seasonTimer.tickOff();
    creditTimer.tickOff();
}

// Callbacks that can outlive the screen carry this weak pointer and lock it before using this.
// Without a game object it is empty, so the lock fails and the callback does nothing.
std::weak_ptr<platform::GameObject> PvPUI::handle() const {
    return gameObject() ? gameObject()->weak_from_this() : std::weak_ptr<platform::GameObject>();
}

void PvPUI::reloadLocale() {
    if (!onInit) return;
    for (auto* t : {textSeason, textSeasonTime, textCredit, textCreditTime, textMyInfo, textHero})
        if (t) Locale::setFontByLocale(t);
    pvpSet(textHero, Locale::get("HERO_ENG"));
    // These texts mix wording with live values, so a language change rebuilds them from the
    // current data.
    setSeasonTime();
    setCreditTime();
    buildMyInfo();
}

// ---- build

void PvPUI::build(const UIParam&) {
    init();
    isParty = true;
    // Clears what an earlier challenge left visible, since a screen that is built again still has
    // its old banner, marker and plane position.
    clearChallenge();
    const auto& season = ArenaDataSet::arena_season;
    pvpSet(textSeason, CommUi::fill("{0} <color=\"#FBFAB6\">{1}</color>",
                                    {Locale::get("SEASON_ENG"), std::to_string(season ? season->id : 0)}));
    setSeasonTime();
    buildCredit();
    buildSlots();
    buildMyInfo();
    // Both popups depend on pending data, not on how the screen was opened, so they appear at
    // whichever build first finds that data.
    if (ArenaDataSet::preseason_result) UIManager::load(UI::Type::pvp_new_season);
    if (ArenaDataSet::world_reward) UIManager::load(UI::Type::pvp_world);
    if (auto* bar = ResourceBarUI::instance()) bar->buildPvp();
    gameObject()->setActive(true);
    Updater::runCallback(Updater::CallbackKey::load_pvp);
}

void PvPUI::clearChallenge() {
    // The routine is stopped before anything is hidden; otherwise a waiting sequence could resume
    // and show the plane and marker again. The cover screen, the back lock and GameMain::isRun are
    // not touched here: afterFailStartArena releases those.
    if (sequence_) sequence_->stop();
    sequence_.reset();
    setShown(objFlagSelect, false);
    setShown(objChallenger, false);
    setShown(objBlock, false);
    setShown(objAirplane, false);
    if (auto* plane = platform::ui::rectOf(objAirplane)) plane->anchoredPosition = airplaneBasePos;
    airplaneRotationY = 0;
}

void PvPUI::setSeasonTime() {
    if (ArenaDataSet::isSeasonClosed()) {
        pvpSet(textSeasonTime, Locale::get("GUILD_RAID_IN_CALCULATE"));
        return;
    }
    // Reads the season without a null check, and so relies on isSeasonClosed() being true when
    // there is none.
    const int64_t end = ArenaDataSet::arena_season->end_at;
    pvpSet(textSeasonTime,
           pvpFill("PVP_REMAIN", {TimeControl::getRemainTimeDay(end), TimeControl::getRemainTimeHourMinSecStr(end)}));
    // Aims the countdown at the season's end; reaching it runs completeSeasonTime.
    seasonTimer.setTime(end);
}

void PvPUI::completeSeasonTime() {
    // The countdown ending means the local season data is out of date, so the arena page is
    // requested again and the whole screen is rebuilt on its reply.
    ArenaLogic::arenaPage([self = handle(), this] {
        if (self.lock()) build(nullptr);
    });
}

void PvPUI::buildCredit() {
    const auto& record = ArenaDataSet::player_arena;
    const auto& c = ArenaDataSet::arena_const_model;
    // Reads as "3 / 5" for three credits of at most five; a missing record or constant counts as
    // 0.
    pvpSet(textCredit, std::to_string(record ? record->credit_count : 0) + " / " +
                           std::to_string(c ? c->max_credit_count : 0));
    setCreditTime();
}

void PvPUI::setCreditTime() {
    const auto& record = ArenaDataSet::player_arena;
    const auto& c = ArenaDataSet::arena_const_model;
    const int cap = c ? c->max_credit_count : 0;
    // No countdown is needed when the credits are full or no next credit is scheduled, which is an
    // update time below 1. Without the constants the cap is 0, so any count from 0 up also reads
    // as full.
    if (!record || record->credit_update_at < 1 || record->credit_count >= cap) {
        pvpSet(textCreditTime, Locale::get("MAX_ENG"));
        creditTimer.tickOff();
        return;
    }
    if (TimeControl::getRemainTime(record->credit_update_at) < 1) {
        // The next credit's time has passed while nothing counted it (the device slept).
        completeCreditTime();
        // completeCreditTime ends in buildCredit, which calls this method again with the new due
        // time. The text and timer are therefore already set, and going on would only repeat the
        // work.
        return;
    }
    pvpSet(textCreditTime, "(" + TimeControl::getRemainTimeMinSecStr(record->credit_update_at) + ")");
    creditTimer.setTime(record->credit_update_at);
}

void PvPUI::completeCreditTime() {
    const auto& record = ArenaDataSet::player_arena;
    const auto& c = ArenaDataSet::arena_const_model;
    if (!record || !c) return;
    // The credit is added to the shared player_arena record, the same one that onClickEnemySlot
    // tests, so a credit that comes in while the screen is open can be spent right away.
    const int cap = c->max_credit_count;
    if (c->credit_tick < 1) {
        Log::w(kPvPUITag, "credit_tick", c->credit_tick, "counts one credit only");
        if (record->credit_count < cap) record->credit_count += 1;
        creditTimer.tickOff();
    } else {
        // The first pass is unconditional because the caller has already seen one due time pass.
        // With a cap of 5, 2 credits, a due time of 1000, a tick of 600 and a clock at 1700, the
        // first pass gives 3 credits due at 1600, the second 4 due at 2200, and the loop stops
        // with 500 to go. Adding to the old due time, not to the clock, keeps the part of a period
        // already waited.
        do {
            record->credit_count += 1;
            record->credit_update_at += c->credit_tick;
        } while (record->credit_count < cap && TimeControl::getRemainTime(record->credit_update_at) < 1);
    }
    if (record->credit_count >= cap) creditTimer.tickOff();
    // Redraws the count and, through setCreditTime, starts the countdown to the next due time or
    // shows the full state.
    buildCredit();
}

void PvPUI::buildSlots() {
    const auto& record = ArenaDataSet::player_arena;
    // Without slot data the slots stay as they are.
    if (!record || record->arena_slot_dict.empty()) return;
    for (const auto& [country, cleared] : record->arena_slot_dict) {
        auto it = enemySlotDic.find(country);
        // The data may name a country whose slot node is missing from the layout.
        if (it == enemySlotDic.end()) continue;
        // A cleared country gets an empty callback, so tapping its button does nothing; the others
        // can be challenged.
        if (cleared)
            it->second->buildOff(nullptr);
        else
            it->second->buildSelect(country, [this](Country c) { onClickEnemySlot(c); });
    }
}

void PvPUI::buildMyInfo() {
    const auto& record = ArenaDataSet::player_arena;
    const int league = record ? record->league_id : 0;
    const int score = record ? record->score : 0;
    // The score is placed into its own localized phrase first, and the finished phrase then
    // becomes {1} after the coloured league name.
    pvpSet(textMyInfo, CommUi::fill("<color=\"#EECD25\">{0}</color> {1}",
                                    {Locale::getPvPRankName(league), pvpFill("SCORE", {ZUtil::commaInt(score)})}));
}

// ---- challenge

void PvPUI::onClickEnemySlot(Country country) {
    if (ArenaDataSet::isSeasonClosed()) {
        UIManager::playToast(Locale::get("GUILD_RAID_NOT_SEASON"));
        return;
    }
    // Stored before the credit check because the cash question's callback carries no country; the
    // sequence, the flight and the undo after a failure all read it from here.
    currentCountry = country;
    SoundControl::playEffect("pvp_challenger");
    const auto& record = ArenaDataSet::player_arena;
    // A start without credits is not refused but turned into the paid question; battleStart is
    // then reached from onConfirmUseCash.
    if (!record || record->credit_count < 1) {
        loadUseCash();
        return;
    }
    battleStart(false);
}

void PvPUI::loadUseCash() {
    const auto& record = ArenaDataSet::player_arena;
    const auto cost = ArenaLogic::cashStartCost();
    UIManager::loadYesNoCostPopup(
        pvpFill("DIALOG_NOT_ENOUGH_DUNGEON_TICKET",
                {std::to_string(record ? record->cash_start_count : 0), ZUtil::commaInt(ArenaDataSet::CASH_COUNT)}),
        RewardType::cash, cost ? ZUtil::commaInt(*cost) : "-", false,
        [self = handle(), this](const ObjectArray*) {
            if (self.lock()) onConfirmUseCash();
        });
}

void PvPUI::onConfirmUseCash() {
    // Price, cash and remaining paid starts are read again here, since they may have changed while
    // the question was open. Nothing is deducted at this point: the paid start is only passed on
    // as a flag with the request.
    const auto cost = ArenaLogic::cashStartCost();
    if (!cost) {
        Log::w(kPvPUITag, "no price ARENA_CASH_START_COST: the paid start is refused");
        return;
    }
    const auto& player = PlayerDataSet::player;
    if (!player || player->cash < *cost) {
        UIManager::playToast(Locale::get("NOT_ENOUGH_CASH"));
        return;
    }
    const auto& record = ArenaDataSet::player_arena;
    if (!record || record->cash_start_count <= 0) {
        UIManager::playToast(Locale::get("NOT_ENOUGH_CASH_COUNT"));
        return;
    }
    battleStart(true);
}

void PvPUI::battleStart(bool isUseCash) {
    // Both the free and the paid path pass through here. The sequence sets isRun to false, so a
    // second tap during a running challenge is turned away by this test.
    if (!GameMain::isRun) {
        UIManager::playToast(Locale::get("STAGE_CHANGING_TRY_LATER"));
        return;
    }
    if (ArenaDataSet::partyList().empty()) {
        UIManager::playToast(Locale::get("DIALOG_PARTY_NEED_OVER_ONE_ALLY"));
        return;
    }
    setShown(objChallenger, true);
    // Kept so that clearChallenge can stop the sequence partway.
    sequence_ = startRoutine(challengerSequence(isUseCash));
}

platform::Routine PvPUI::challengerSequence(bool isUseCash) {
    SoundControl::stopBgm();
    // The cover screen, isRun and the back lock together keep the player from leaving or starting
    // something else until the reply. A new exit from this sequence must release them, as
    // afterFailStartArena does.
    UIManager::loadCoverScreen();
    GameMain::isRun = false;
    UIManager::lockBackBtn = true;
    co_await platform::waitSeconds(kChallengerWait);
    setShown(objChallenger, false);
    setShown(objAirplane, true);
    auto flagIt = flagTransformDic.find(currentCountry);
    // Marker and flags share the parent Img/Icon_flag, so the flag's anchored position can be
    // copied as it is. If either is missing, the marker stays where it was and the challenge goes
    // on.
    if (auto* marker = platform::ui::rectOf(objFlagSelect); marker && flagIt != flagTransformDic.end() && flagIt->second)
        marker->anchoredPosition = flagIt->second->anchoredPosition;
    setShown(objFlagSelect, true);
    // Shows the slot as being challenged, with no action on its button; a failed start turns it
    // back to select.
    if (auto it = enemySlotDic.find(currentCountry); it != enemySlotDic.end()) it->second->buildOn(nullptr);
    co_await flight(isUseCash);
}

platform::Routine PvPUI::flight(bool isUseCash) {
    auto* plane = platform::ui::rectOf(objAirplane);
    auto flagIt = flagTransformDic.find(currentCountry);
    // Without a plane or flag only the animation is skipped; the start request below is still
    // sent.
    if (plane && flagIt != flagTransformDic.end() && flagIt->second) {
        const Vec2 startAnchored = plane->anchoredPosition;
        // Plane and flag hang under different parents, so their anchored positions cannot be
        // compared. The path is the difference of their canvas positions added to the plane's own
        // start: from canvas (300, 200) to (500, 260) with an anchored start of (50, 0), the plane
        // ends at (250, 60).
        const Vec2 start = pvpCanvasPos(objAirplane);
        const Vec2 dest = pvpCanvasPos(flagIt->second->gameObject());
        airplaneRotationY = dest.x > start.x ? 180.f : 0.f;
        SoundControl::playEffect("pvp_airplane_1shot");
        double t = 0;
        while (t < 1) {
            const float f = static_cast<float>(std::clamp(t, 0.0, 1.0));
            plane->anchoredPosition = {startAnchored.x + (dest.x - start.x) * f,
                                       startAnchored.y + (dest.y - start.y) * f};
            // At game speed 1 a frame of 0.02 s adds 0.05, so the flight takes 20 such frames or
            // 0.4 s; speed 2 halves that.
            t += platform::FrameLoop::deltaTime() * kFlightSpeed * GameMain::gameSpd();
            co_await platform::nextFrame();
        }
        // The loop last drew a position with t below 1, so the plane is set exactly on the flag
        // here.
        plane->anchoredPosition = {startAnchored.x + dest.x - start.x, startAnchored.y + dest.y - start.y};
    }
    const auto self = handle();
    const bool sent = ArenaLogic::arenaStart(
        false, PlayerArena::countryName(currentCountry), isUseCash,
        [self, this] {
            if (self.lock()) afterStartArena();
        },
        [self, this] {
            if (self.lock()) afterFailStartArena();
        });
    // A request that was not sent is handled like a failed reply, so the locks taken by
    // challengerSequence are released in this case too.
    if (!sent) afterFailStartArena();
}

void PvPUI::afterStartArena() {
    // The screens are swapped inside the fade callback, while the lines after this call do not
    // wait for it. The back button stays locked until the swap, so the player cannot leave between
    // the two screens.
    UIManager::allFadeOutIn(
        [self = handle(), this] {
            UIManager::lockBackBtn = false;
            if (GameMain::instance) GameMain::instance->startPvp();
            UIManager::unload(UI::Type::main, false);
            UIManager::load(UI::Type::pvp_battle);
            const auto& record = ArenaDataSet::player_arena;
            UIManager::load(UI::Type::battle_title,
                            BattleTitleUI::makeParam(GameMain::GAME_MODE::PVP, Locale::get("PVP"),
                                                     Locale::getPvPRankName(record ? record->league_id : 0),
                                                     [self, this] {
                                                         // The battle title bar can outlive this screen, so
                                                         // the give-up callback checks the handle first.
                                                         if (self.lock()) backBattleConfirmCb();
                                                     }));
        },
        kFadeTime);
    Updater::runCallback(Updater::CallbackKey::resource_change_cash);
    UIManager::unloadCoverScreen();
    StoryDataSet::updateGuideQuestCount(GuideQuestType::arena_start, "", true, 1);
    // Only lets go of the finished sequence, so a later clearChallenge has nothing old to stop.
    sequence_.reset();
}

void PvPUI::afterFailStartArena() {
    Log::w(kPvPUITag, "the arena start failed: challenge undone");
    UIManager::unloadCoverScreen();
    UIManager::lockBackBtn = false;
    // Undoes the third lock from challengerSequence; without it battleStart would keep answering
    // that the stage is changing.
    GameMain::isRun = true;
    clearChallenge();
    // clearChallenge does not touch the slots, so the one switched to on is made open for a
    // challenge again here.
    if (auto it = enemySlotDic.find(currentCountry); it != enemySlotDic.end())
        it->second->buildSelect(currentCountry, [this](Country c) { onClickEnemySlot(c); });
}

// ---- give-up

void PvPUI::backBattleConfirmCb() {
    // An id of 0 means no battle is running, so a late or repeated confirmation reports nothing.
    if (ArenaDataSet::battle_id == 0) return;
    // Halts the game before the loss is reported, so the battle does not play on while the reply
    // is awaited.
    GameMain::isRun = false;
    ArenaLogic::arenaEnd(false, [self = handle(), this] {
        if (self.lock()) afterEnd();
    });
}

void PvPUI::afterEnd() {
    UIManager::allFadeOutIn(
        [self = handle(), this] {
            UIManager::unload(UI::Type::pvp_battle, false);
            UIManager::unload(UI::Type::battle_title, false);
            UIManager::load(UI::Type::main);
            UIManager::load(UI::Type::pvp);
            if (GameMain::instance) GameMain::instance->restoreCurStage();
            // The screen changes above use only shared managers; this line alone needs the object,
            // which may be gone by the end of the fade.
            if (self.lock()) buildCredit();
        },
        kFadeTime);
}

// ---- deck and other buttons

void PvPUI::onClickDeckBtn() {
    SoundControl::playEffectBtn(1);
    // The popup is loaded before setDeckUI fills it, because it may not exist until then.
    // Switching between party and standby refills it at once, while a deployment is refilled only
    // after its reply, so the lists shown are the updated ones.
    UIManager::load(UI::Type::battle_deck,
                    BattleDeckPopup::makeParam(
                        BattleDeckPopup::DeckType::pvp,
                        [self = handle(), this](bool party) {
                            if (!self.lock()) return;
                            isParty = party;
                            setDeckUI(false);
                        },
                        nullptr,
                        [self = handle(), this](const std::string& join, const std::string& leave) {
                            ArenaLogic::guardianArenaDeploy(join, leave, [self, this] {
                                if (self.lock()) setDeckUI(true);
                            });
                        }));
    setDeckUI(false);
}

void PvPUI::setDeckUI(bool isRefresh) {
    // init may have run before the popup existed, so the lookup is repeated until it succeeds.
    if (!battleDeck) battleDeck = dynamic_cast<BattleDeckPopup*>(UIManager::getUI(UI::Type::battle_deck));
    if (!battleDeck) {
        Log::w(kPvPUITag, "no deck popup");
        return;
    }
    const auto party = ArenaDataSet::partyList();
    battleDeck->setInfo(party, ArenaDataSet::standbyList(), isParty, -1, isRefresh);
    // Reports the current party size as the quest's progress on each refill, not only after a
    // deployment.
    StoryDataSet::updateGuideQuestCount(GuideQuestType::arena_deploy, "", false, static_cast<int>(party.size()));
}

void PvPUI::onClickTip() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::battle_tooltip, BattleTooltipPopup::makeParam(BattleTooltipPopup::TooltipType::pvp));
}

void PvPUI::onClickHistory() {
    SoundControl::playEffectBtn(1);
    // History, hall of fame and reward share one popup and differ only in the type passed to it.
    UIManager::load(UI::Type::pvp_info, PvPInfoPopup::makeParam(PvPInfoPopup::InfoPopupType::battle));
}

void PvPUI::onClickHallOfFame() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::pvp_info, PvPInfoPopup::makeParam(PvPInfoPopup::InfoPopupType::fame));
}

void PvPUI::onClickReward() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::pvp_info, PvPInfoPopup::makeParam(PvPInfoPopup::InfoPopupType::reward));
}

void PvPUI::onClickRanking() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::ranking, RankingPopup::makeParam(RankingPopup::PopupType::pvp));
}

void PvPUI::onClickBack() {
    SoundControl::playEffectBtn(1);
    // Goes through onBack so that the button and the back key leave the screen in the same way.
    onBack();
}

bool PvPUI::onBack() {
    HubLinks::openWorldMap();
    return true;
}

void PvPUI::unlinkCallback() {
    // Counterpart of the buildPvp call in build: without it the bar would keep its arena layout on
    // the next screen.
    if (auto* bar = ResourceBarUI::instance()) bar->buildBase();
}

}  // namespace game
