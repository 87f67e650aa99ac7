// The guild war lobby.
#include "guildwar/ForceFightMainUI.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/time/TimeControl.h"
#include "core/util/RichText.h"
#include "core/util/ZUtil.h"
#include "guardians/data/GuardianDataSet.h"
#include "guild/GuildDataSet.h"
#include "guildwar/ForcefightPvpUI.h"
#include "guildwar/WarDataSet.h"
#include "guildwar/WarLogic.h"
#include "platform/Skeleton.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/start/GameView.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;
using Key = Updater::CallbackKey;

// Shows the guild war lobby in one of three views, season, tournament or season ended, which
// curView() picks from the war info's dates. build() binds the widgets once and asks WarLogic for
// war data; the answer runs BuildMain(), which clears the view and refills it from WarDataSet,
// GuildDataSet and PlayerDataSet. update() then rewrites the button countdowns and asks for fresh
// data on a timer, each answer ending in BuildMain() again. Answers that touch the screen first
// check a weak handle to its object, as they can arrive after it is gone.
constexpr const char* kForceFightMainUITag = "[ForceFightMainUI]";
// The initialiser runs during static initialisation, which is what registers the screen; the bool
// only gives that call a place to live.
const bool kForceFightMainUIRegistered = UIRegistry::add<ForceFightMainUI>("ForceFightMainUI");

// A null text is skipped, so a widget missing from the layout costs its own line and not the rest
// of the build.
void lobbySet(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

// Seconds left until a server time; a countdown never shows less than 0.
std::string lobbyTime(int64_t at) { return ZUtil::toTimeStr(std::max<int64_t>(0, TimeControl::getRemainTimeSe(at))); }

// A guide line: its key filled with one empty argument.
std::string lobbyGuide(const char* key) { return Locale::getValueDataDefault(key, "", {""}); }

// Wins 3 and losses 1 go into the locale's sentence as "3" and "1", and the result is wrapped in
// parentheses.
std::string lobbyWinLose(int64_t win, int64_t lose) {
    return "(" + Locale::getValueDataDefault("FORCEFIGHT_WINLOSE_VIEW_MSG", "",
                                             {std::to_string(win), std::to_string(lose)}) +
           ")";
}

// This and the two helpers below give 0 until the guild info model is held. A maximum of 0 means
// no ticket countdown, and a wait of 0 makes a deadline equal to its starting time.
int32_t lobbyTicketMax() { return GuildDataSet::guild_info_model ? GuildDataSet::guild_info_model->guildwar_ticket_max : 0; }
int64_t lobbyRefreshTime() {
    return GuildDataSet::guild_info_model ? GuildDataSet::guild_info_model->guildwar_refresh_time : 0;
}
int64_t lobbyReadyTime() { return GuildDataSet::guild_info_model ? GuildDataSet::guild_info_model->guildwar_ready_time : 0; }

// The unsigned char parameter matters: std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string lowerCase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

// The index ties a name to its layout node: entry 0 stands at guardian1 and entry 10 at
// guardian11. The same string also looks up the player's own guardian and, in lower case, names
// the skeleton asset, so its spelling and case must match the guardian data.
const std::array<const char*, 11> ForceFightMainUI::guardianAllyMap = {
    "Jeonseogoo", "DogLeader", "Publi", "ambitus", "Dog2", "FireElemental", "Trado", "Olivia", "Hexomino",
    "Brainy", "Mod"};
// Same indexing as the ally list, for the nodes under enemy. Both arrays must stay at 11 entries,
// the count the loops in initUI() and BuildTop() use.
const std::array<const char*, 11> ForceFightMainUI::guardianEnemyMap = {
    "HungryBird", "Consecro", "Patch", "Machina", "Shaopang", "IceElemental", "Persto", "Sho", "Sincere",
    "BlackKnight", "Merci"};

// ---- binding

void ForceFightMainUI::initUI() {
    // build() calls this every time. The guard keeps the buttons from being bound again and the
    // safe area offset below from being subtracted twice.
    if (onInit) return;
    auto* root = gameObject();
    // Finds the object, then reuses its skeleton component or adds one, so the layout need not
    // carry it. A missing object gives null, which BuildSpineSD() skips.
    auto figure = [root](const std::string& path) -> platform::SkeletonAnimation* {
        auto* obj = requireObject(root, path);
        if (!obj) return nullptr;
        auto* anim = obj->getComponent<platform::SkeletonAnimation>();
        return anim ? anim : obj->addComponent<platform::SkeletonAnimation>();
    };
    // These two objects hold the in-season figures; TopOnOff() switches them together, opposite to
    // the season_end object.
    objInseasonTopObj[0] = requireObject(root, "Top/guardians");
    objInseasonTopObj[1] = requireObject(root, "Top/guardian_hero");
    guardianMain = figure("Top/guardian_hero");
    for (size_t i = 0; i < 11; ++i) {
        guardianAlly[i] = figure("Top/guardians/ally/guardian" + std::to_string(i + 1));
        guardianEnemy[i] = figure("Top/guardians/enemy/guardian" + std::to_string(i + 1));
    }
    objSeasonEnd = requireObject(root, "Top/season_end");
    objTourBanner = requireObject(root, "Top/ForceFightTournament");
    textTourBanner = requireElement<Text>(root, "Top/ForceFightTournament/Text");

    imgEmblem = requireElement<platform::ui::Image>(root, "Main/Embelm/Sample");
    objIconMagi = requireObject(root, "Main/Embelm/icon_magi");
    objIconMeca = requireObject(root, "Main/Embelm/icon_mecha");
    textGuildName = requireElement<Text>(root, "Main/text_DeptName");
    textGuildLevel = requireElement<Text>(root, "Main/FrameLevel/Text");
    textGuide = requireElement<Text>(root, "Main/Text");
    // Binds the texts the three information areas have in common. The period and time arguments
    // name child nodes that differ between areas; a null time, as for the ended season, leaves the
    // time texts unbound, and nothing later writes to them.
    auto area = [root](Area& a, const std::string& path, const char* period, const char* time) {
        a.obj = requireObject(root, path);
        a.title = requireElement<Text>(root, path + "/Title");
        a.ranking = requireElement<Text>(root, path + "/Text_Ranking");
        a.winRate = requireElement<Text>(root, path + "/Text_WinningRate");
        a.periodTitle = requireElement<Text>(root, path + "/" + period + "/Text_Title");
        a.periodDate = requireElement<Text>(root, path + "/" + period + "/Text_Date");
        if (time) {
            a.timeTitle = requireElement<Text>(root, path + "/" + time + "/Text_Title");
            a.timeDate = requireElement<Text>(root, path + "/" + time + "/Text_Date");
        }
    };
    area(areaSeason, "Main/SeasonRanking_info", "SeasonTime", "ParticipationTime");
    area(areaEnded, "Main/Season_End", "next_season", nullptr);
    area(areaTourny, "Main/TournamentRanking_info", "SeasonTime", "ParticipationTime");

    objResearchBtn = requireObject(root, "Main/Btn_forceResearch");
    objScheduleBtn = requireObject(root, "Main/Btn_tournament_schedule");
    objMatchingBtn = requireObject(root, "Main/Btn_Matching");
    objCancelBtn = requireObject(root, "Main/Btn_MatchingCancel");
    objJoinBtn = requireObject(root, "Main/Btn_Join");
    objReadyBtn = requireObject(root, "Main/Btn_tournament_ready");
    objBattleStartBtn = requireObject(root, "Main/Btn_BattleStart");
    objWatchBtn = requireObject(root, "Main/Btn_watchagame");
    objAutoJoin = requireObject(root, "Main/AutoParticipation");
    objCheckmark = requireObject(root, "Main/AutoParticipation/background/Toggle/Background/Checkmark");
    textTicket = requireElement<Text>(root, "Main/Btn_Matching/ForceFightTicket/Text");
    textMatching = requireElement<Text>(root, "Main/Btn_Matching/Text");
    textCancel = requireElement<Text>(root, "Main/Btn_MatchingCancel/Text");
    textJoin = requireElement<Text>(root, "Main/Btn_Join/Text");
    textJoinComplete = requireElement<Text>(root, "Main/Btn_Join/Text_Complete");
    textReady = requireElement<Text>(root, "Main/Btn_tournament_ready/Text");
    textBattleStart = requireElement<Text>(root, "Main/Btn_BattleStart/Text");
    textWatch = requireElement<Text>(root, "Main/Btn_watchagame/Text");
    textWatchFrame = requireElement<Text>(root, "Main/Btn_watchagame/frame/Text");
    textAutoJoin = requireElement<Text>(root, "Main/AutoParticipation/background/Text");
    textResearch = requireElement<Text>(root, "Main/Btn_forceResearch/icon/Text");
    textSchedule = requireElement<Text>(root, "Main/Btn_tournament_schedule/icon/Text");
    textSeasonReward = requireElement<Text>(root, "Main/Btn_SeasonReward/icon/Text");
    textDeck = requireElement<Text>(root, "Main/Btn_menu/btn_ForcefightDeck/Text");
    textHistory = requireElement<Text>(root, "Main/Btn_menu/btn_History/Text");
    textExit = requireElement<Text>(root, "Main/Btn_menu/btn_Exit/Text");

    // The screen's metrics: the information block centred over the lower band, the top above it.
    if (auto* rect = platform::ui::rectOf(requireObject(root, "Main")))
        rect->setOffsetMax(
            {0, GameView::BELOW_HEIGHT + (GameView::curMaxHeight - GameView::BELOW_HEIGHT - 436.0f) / 2.0f});
    if (auto* rect = platform::ui::rectOf(requireObject(root, "Top"))) rect->setOffsetMin({0, GameView::BELOW_HEIGHT});
    // Moves the banner clear of the screen's safe area inset. With an anchored y of -20 and an
    // inset of 44 it ends at -64. An inset of 0 leaves it where the layout put it.
    if (GameView::lastSafeY > 0 && GameView::lastSafeX >= 0)
        if (auto* rect = platform::ui::rectOf(objTourBanner))
            rect->anchoredPosition = {rect->anchoredPosition.x, rect->anchoredPosition.y - GameView::lastSafeY};

    // Pairs each button's path with its member handler, so one loop can bind them all with the
    // same click sound.
    const std::pair<const char*, void (ForceFightMainUI::*)()> clicks[] = {
        {"Main/Btn_forceResearch/icon", &ForceFightMainUI::onClickResearch},
        {"Main/Btn_tournament_schedule/icon", &ForceFightMainUI::onClickSchedule},
        {"Main/Btn_menu/btn_ForcefightDeck/button", &ForceFightMainUI::onClickDeck},
        {"Main/Btn_menu/btn_History/button", &ForceFightMainUI::onClickHistory},
        {"Main/Btn_SeasonReward/icon", &ForceFightMainUI::onClickSeasonReward},
        {"Main/Btn_menu/btn_Exit/button", &ForceFightMainUI::onClickExit},
        {"Main/Btn_Matching", &ForceFightMainUI::onClickMatching},
        {"Main/Btn_MatchingCancel", &ForceFightMainUI::onClickCancel},
        {"Main/Btn_Join", &ForceFightMainUI::onClickJoin},
        {"Main/Btn_tournament_ready", &ForceFightMainUI::onClickTourReady},
        {"Main/Btn_BattleStart", &ForceFightMainUI::onClickBattleStart},
        {"Main/Btn_watchagame", &ForceFightMainUI::onClickWatch},
    };
    // Sized in full before the first bind, 12 table entries plus the switch, so no button moves in
    // memory once bound.
    buttons_.resize(std::size(clicks) + 1);
    for (size_t i = 0; i < std::size(clicks); ++i) {
        // Copied out and captured by value, because the table is local to this method and is gone
        // by the time a click arrives.
        const auto handler = clicks[i].second;
        buttons_[i].bind(root, clicks[i].first, [this, handler] {
            SoundControl::playEffectBtn(1);
            (this->*handler)();
        });
    }
    // The switch plays no sound.
    buttons_.back().bind(root, "Main/AutoParticipation/buttonarea", [this] { onChangeAuthJoin(); });
    // From here on reloadLocale() acts, as every text is now bound. BuildTop() comes last because
    // it needs the figures found above.
    onInit = true;
    initLocale();
    BuildTop();
}

void ForceFightMainUI::initLocale() {
    // Labels whose words depend on the locale alone. Some of them, such as the cancel and battle
    // start buttons, are later overwritten by a build method that adds a countdown.
    const std::pair<Text*, const char*> fixed[] = {
        {areaSeason.title, "FORCEFIGHT_STATICS"},
        {areaSeason.periodTitle, "FORCEFIGHT_SEASON_OPEN_TITLE"},
        {areaSeason.timeTitle, "FORCEFIGHT_OPEN_TIME_TITLE"},
        {areaEnded.title, "FORCEFIGHT_SEASON_RESULT_TITLE"},
        {areaEnded.periodTitle, "FORCEFIGHT_NEXT_SEASON_TITLE"},
        {areaTourny.title, "TOURNAMENT_SEASON_TITLE"},
        {areaTourny.periodTitle, "TOURNAMENT_SEASON_OPEN_TITLE"},
        {areaTourny.timeTitle, "TOURNAMENT_OPEN_TIME_TITLE"},
        {textTourBanner, "TOURNAMENT_TITLE"},
        {textResearch, "FORCEFIGHT_RESEARCH"},
        {textSchedule, "TOURNAMENT_BUTTON_NAME1"},
        {textDeck, "FORCEFIGHT_DECK"},
        {textHistory, "FORCEFIGHT_HISTORY"},
        {textSeasonReward, "RAID_REWARD_SEASON"},
        {textExit, "TREASURE_ISLAND_BUTTON_EXIT"},
        {textMatching, "FORCEFIGHT_MATCHING_MATCHING"},
        {textCancel, "FORCEFIGHT_MATCHING_CANCEL"},
        {textJoinComplete, "FORCEFIGHT_MATCHING_COMPLETE"},
        {textBattleStart, "FORCEFIGHT_JOIN_BATTLE_MSG"},
        {textWatch, "TOURNAMENT_WATCH_BUTTON"},
        {textWatchFrame, "FORCEFIGHT_LIVE_VIEW_MSG"},
        {textAutoJoin, "FORCEFIGHT_AUTO_ATTEND"},
    };
    for (const auto& [text, key] : fixed) {
        // Skips texts that were not found in the layout.
        if (!text) continue;
        Locale::setFontByLocale(text);
        text->text = Locale::get(key);
    }
    // These texts carry live data, so only their font is set here; their words come with the next
    // BuildMain() or update().
    for (auto* t : {textGuildName, textGuildLevel, textGuide, textTicket, textJoin, textReady, areaSeason.ranking,
                    areaSeason.winRate, areaSeason.periodDate, areaSeason.timeDate, areaEnded.ranking,
                    areaEnded.winRate, areaEnded.periodDate, areaTourny.ranking, areaTourny.winRate,
                    areaTourny.periodDate, areaTourny.timeDate})
        if (t) Locale::setFontByLocale(t);
    // The guild's name is the players' own text: its markup is shown, not applied.
    if (textGuildName) textGuildName->richText = false;
}

void ForceFightMainUI::reloadLocale() {
    // Before initUI() there are no bound texts to change, and initUI() sets the locale itself.
    if (onInit) initLocale();
}

std::weak_ptr<platform::GameObject> ForceFightMainUI::handle() const {
    // Without a game object the handle is empty, its lock() fails, and an answer holding it does
    // nothing.
    return gameObject() ? gameObject()->weak_from_this() : std::weak_ptr<platform::GameObject>();
}

void ForceFightMainUI::onDestroy() {
    // The updater's entry and the button handlers both point at this screen, so they are dropped
    // before it goes.
    unlinkCallback();
    for (auto& b : buttons_) b.release();
}

// ---- screen operations

void ForceFightMainUI::build(const UIParam&) {
    // Binding comes before the request, so the widgets exist whenever the answer runs BuildMain().
    initUI();
    // Cleared while the lobby is open; onBack() and onClickExit() set it again, and a new way out
    // to the stage must do the same.
    GameMain::isRun = false;
    WarLogic::reqWarData([self = handle(), this] {
        if (self.lock()) BuildMain();
    });
}

void ForceFightMainUI::afterActivate() {
    // Reads only the player record, so the switch is right at once, without waiting for the war
    // data.
    BuildAutoJoin();
    Updater::runCallback(Key::load_forcefight);
}

void ForceFightMainUI::linkCallback() {
    // The flag keeps a second call from registering the handler twice, which would run it twice
    // for one event.
    if (linked_) return;
    Updater::addCallback(Key::forcefight_watch_battle, this, &ForceFightMainUI::onCallWatchBattle);
    linked_ = true;
}

void ForceFightMainUI::unlinkCallback() {
    // Pairs with linkCallback(); calling it again, or without a link, does nothing, so onDestroy()
    // can call it freely.
    if (!linked_) return;
    Updater::removeCallback(Key::forcefight_watch_battle, this, &ForceFightMainUI::onCallWatchBattle);
    linked_ = false;
}

bool ForceFightMainUI::onBack() {
    UIManager::unload(this, false);
    // The state is changed only if the game is still in the guild war mode, so going back does not
    // disturb another mode. onClickExit() changes it without this test and opens the guild screen
    // as well.
    if (GameMain::currentState == GameMain::GAME_MODE::FORCE_FIGHT && GameMain::instance)
        GameMain::instance->changeState(GameMain::GAME_MODE::STAGE);
    GameMain::isRun = true;
    return true;
}

// ---- calendar

ForceFightMainUI::View ForceFightMainUI::curView() const {
    // The season is tested before the tournament, so it wins if both periods overlap. No war info
    // counts as an ended season.
    const auto& info = WarDataSet::warInfo;
    if (!info) return View::seasonEnded;
    if (info->isInSeason()) return View::season;
    // The start is included and the end is not. With a start of 1000 and an end of 2000, the view
    // is tournament at 1000 and at 1999, and ended at 2000. A start below 1 is no date; without
    // that test it would pass as one long gone.
    if (info->tourny_start_date >= 1 && TimeControl::getRemainTimeSe(info->tourny_start_date) <= 0 &&
        TimeControl::getRemainTimeSe(info->tourny_end_date) >= 1)
        return View::tournament;
    return View::seasonEnded;
}

// ---- building

void ForceFightMainUI::BuildMain() {
    // Must run first: the builders below mostly show objects and count on the previous view's
    // being hidden.
    Clear();
    BuildSeasonInfo();
    BuildGuildInfo();
    BuildAutoJoin();
    TopOnOff();
    Updater::runCallback(Key::fade_in_event);
}

// Leaves out the research button and the tournament banner, since BuildSeasonInfo() sets both for
// every view. The tournament buttons hidden here come back with the next update(), which calls
// BuildTourBtn().
void ForceFightMainUI::Clear() {
    for (auto* obj : {objScheduleBtn, objMatchingBtn, objCancelBtn, objJoinBtn, objReadyBtn, objBattleStartBtn,
                      objWatchBtn, objSeasonEnd, areaSeason.obj, areaEnded.obj, areaTourny.obj})
        setShown(obj, false);
    lobbySet(textGuide, "");
}

void ForceFightMainUI::BuildSeasonInfo() {
    // Defaults for the season and ended views; the tournament branch below reverses both.
    setShown(objResearchBtn, true);
    setShown(objTourBanner, false);
    const auto& info = WarDataSet::warInfo;
    const auto& guild = WarDataSet::curGuildwar;
    // Null when there is no guild war record or no rank row for its grade; both cases end as
    // unranked below.
    const auto rankRow = guild ? WarDataSet::getWarRankModel(static_cast<int32_t>(guild->grade)) : nullptr;
    const View view = curView();
    if (view == View::season) {
        lobbySet(textGuide, lobbyGuide("FORCEFIGHT_INTRO"));
        setShown(areaSeason.obj, true);
        // Grade name and rank need both records. If either is missing the area reads unranked with
        // 0 wins and 0 losses, even if the guild record holds other numbers.
        if (guild && rankRow) {
            lobbySet(areaSeason.ranking, Locale::getValueDataDefault("FORCEFIGHT_HISTORY_GRADE_RANK", "",
                                                                     {rankRow->getGradeName(), std::to_string(guild->rank)}));
            lobbySet(areaSeason.winRate, lobbyWinLose(guild->win, guild->lose));
        } else {
            lobbySet(areaSeason.ranking, Locale::get("UNRANK"));
            lobbySet(areaSeason.winRate, lobbyWinLose(0, 0));
        }
        lobbySet(areaSeason.periodDate, info ? info->season_date : "");
        lobbySet(areaSeason.timeDate, info ? info->season_time : "");
        BuildInSeason();
    } else {
        setShown(objScheduleBtn, false);
        if (view == View::seasonEnded) {
            setShown(areaEnded.obj, true);
            lobbySet(textGuide, lobbyGuide("FORCEFIGHT_END_SEASON"));
            lobbySet(areaEnded.ranking, guild && rankRow ? rankRow->getGradeName() : Locale::get("UNRANK"));
            // Unlike the season view, this keeps the guild's real wins and losses even when no
            // rank row matches its grade.
            lobbySet(areaEnded.winRate, guild ? lobbyWinLose(guild->win, guild->lose) : lobbyWinLose(0, 0));
            lobbySet(areaEnded.periodDate, info ? info->next_season_date : "");
            // The button is shown out of season too, but onClickMatching() answers a press with a
            // toast while the war info says no season is on.
            setShown(objMatchingBtn, true);
            BuildMatchingTicket();
        } else {
            setShown(areaTourny.obj, true);
            setShown(objTourBanner, true);
            setShown(objResearchBtn, false);
            setShown(objScheduleBtn, false);
            lobbySet(textGuide, lobbyGuide("TOURNAMENT_INTRO_DESCRIPTION"));
            // info needs no test here, because curView() gives tournament only when the war info
            // exists.
            lobbySet(areaTourny.periodDate, info->tourny_season_date);
            lobbySet(areaTourny.timeDate, info->tourny_season_time);
            lobbySet(areaTourny.ranking, "");
            lobbySet(areaTourny.winRate, "");
            if (const auto& tourny = WarDataSet::tournyData) {
                // A league below 1 means the guild has no place in the tournament, so both lines
                // say so instead of naming a league and group.
                if (tourny->league < 1) {
                    lobbySet(areaTourny.ranking, Locale::get("TOURNAMENT_SEASON_NOREAGUE"));
                    lobbySet(areaTourny.winRate, Locale::get("TOURNAMENT_SEASON_NOGROUP"));
                } else {
                    lobbySet(areaTourny.ranking,
                             Locale::getValueDataDefault(
                                 "TOURNAMENT_MATCH_LEAGUE", "",
                                 {std::to_string(tourny->league) + " " + ZUtil::getTournyGroupName(tourny->group)}));
                    // With no next round the line is blank; otherwise it is the round's time in
                    // parentheses followed by the round's name.
                    lobbySet(areaTourny.winRate, tourny->next_round < 1
                                                     ? std::string()
                                                     : "(" + tourny->next_round_time + ") " +
                                                           ZUtil::getTournyNextRoundName(tourny->next_round));
                }
                // The schedule button appears only when tournament data is held.
                setShown(objScheduleBtn, true);
            } else {
                lobbySet(areaTourny.ranking, Locale::get("TOURNAMENT_MATCH_EMPTY"));
            }
        }
    }
    // An ended war the player fought in and has not seen the result of.
    const auto& war = WarDataSet::warMain;
    const auto& warPlayer = WarDataSet::warPlayer;
    // The answer is ignored and nothing is marked here, so each BuildMain() repeats the request
    // until the player record carries this war's id.
    if (war && war->state == 10 && warPlayer && warPlayer->view_last_war != war->war_id && war->isJoined())
        WarLogic::reqWarResultView(war->war_id, [] {});
}

// Shows one button by the guild's war state: 0 can ask for a match, 1 is waiting for one and can
// cancel, 2 and 3 have a war to enter. Another state, or no record, shows none.
void ForceFightMainUI::BuildInSeason() {
    const auto& guild = WarDataSet::curGuildwar;
    if (!guild) return;
    switch (guild->state) {
        case 0:
            setShown(objMatchingBtn, true);
            BuildMatchingTicket();
            break;
        case 1:
            setShown(objCancelBtn, true);
            BuildMatchingCancel();
            break;
        case 2:
        case 3:
            setShown(objJoinBtn, true);
            BuildJoinMatching();
            break;
        default: break;
    }
}

// Also called from update(), so the countdown keeps moving. With 3 tickets of 5, a charge time of
// 1000 and a refresh time of 600, the line is "3/5" and the time left until 1600. At the maximum
// or above there is no countdown.
void ForceFightMainUI::BuildMatchingTicket() {
    const auto& guild = WarDataSet::curGuildwar;
    if (!guild) return;
    const int32_t max = lobbyTicketMax();
    std::string line = std::to_string(guild->war_ticket) + "/" + std::to_string(max);
    if (guild->war_ticket < max) line += " (" + lobbyTime(guild->ticket_charge_time + lobbyRefreshTime()) + ")";
    lobbySet(textTicket, std::move(line));
}

void ForceFightMainUI::BuildMatchingCancel() {
    const auto& guild = WarDataSet::curGuildwar;
    std::string label = Locale::get("FORCEFIGHT_MATCHING_CANCEL");
    if (guild) {
        const int64_t at = guild->request_at + lobbyReadyTime();
        // The deadline is the request time plus the ready time. Once it has passed only the plain
        // label is left, while update() asks the server for the new state.
        if (TimeControl::getRemainTimeSe(at) > 0) label += "\n (" + lobbyTime(at) + ")";
    }
    lobbySet(textCancel, std::move(label));
}

void ForceFightMainUI::BuildJoinMatching() {
    const auto& guild = WarDataSet::curGuildwar;
    const auto& war = WarDataSet::warMain;
    // State 2 or higher means a match was found, but the war record is needed too, for the label
    // and the start time.
    if (!guild || guild->state < 2 || !war) return;
    // While the war is in state 1 the button offers joining to everyone. After that it does so
    // only for those who joined, and the rest are offered watching.
    std::string label = Locale::get(war->state == 1 || war->isJoined() ? "FORCEFIGHT_MATCHING_JOIN" : "TOURNAMENT_WATCH_BUTTON");
    if (TimeControl::getRemainTimeSe(war->start_at) > 0) label += "\n (" + lobbyTime(war->start_at) + ")";
    lobbySet(textJoin, std::move(label));
}

// Writes to the battle start button, which BuildTourBtn() shows only for a matched guild, so the
// label is always the joining one.
void ForceFightMainUI::BuildJoinTourMatching() {
    const auto& war = WarDataSet::warMain;
    if (!war) return;
    std::string label = Locale::get("FORCEFIGHT_MATCHING_JOIN");
    if (TimeControl::getRemainTimeSe(war->start_at) > 0) label += "\n (" + lobbyTime(war->start_at) + ")";
    lobbySet(textBattleStart, std::move(label));
}

void ForceFightMainUI::BuildTourBtn() {
    // Called on every update() of the tournament view, so all three buttons are hidden first and
    // each path below shows one at most.
    setShown(objReadyBtn, false);
    setShown(objWatchBtn, false);
    setShown(objBattleStartBtn, false);
    const auto& tourny = WarDataSet::tournyData;
    if (!tourny) {
        setShown(objReadyBtn, true);
        lobbySet(textReady, Locale::get("TOURNAMENT_PREPARE"));
        return;
    }
    const auto& guild = WarDataSet::curGuildwar;
    // The guild's own war in state 2 or 3 takes precedence in tournament states 1 and 3: its
    // members get the battle button, not a watch or ready one.
    const bool matched = guild && (guild->state == 2 || guild->state == 3);
    switch (tourny->state) {
        case 1:
        case 3: {
            if (matched) {
                setShown(objBattleStartBtn, true);
                BuildJoinTourMatching();
                return;
            }
            std::string label;
            // Chosen together with the shown button, so the countdown and the final write below
            // serve both cases.
            Text* target = nullptr;
            if (tourny->is_watch) {
                setShown(objWatchBtn, true);
                target = textWatch;
                label = Locale::get(tourny->state == 1 ? "FORCEFIGHT_TOUR_STATE_WATCH_PREPARE_MSG" : "TOURNAMENT_WATCH_BUTTON");
            } else {
                setShown(objReadyBtn, true);
                target = textReady;
                label = Locale::get(tourny->state == 1 ? "FORCEFIGHT_TOUR_STATE_PREPARE_MSG" : "FORCEFIGHT_TOUR_STATE_BATTLE_MSG");
            }
            // Only state 1 counts down to the next battle; in state 3 the labels speak of a battle
            // to watch or under way.
            if (tourny->state == 1 && TimeControl::getRemainTimeSe(tourny->next_battle_at) >= 1)
                label += "\n (" + lobbyTime(tourny->next_battle_at) + ")";
            lobbySet(target, std::move(label));
            return;
        }
        case 7:
        case 10: {
            setShown(objReadyBtn, true);
            // Round 0 means nothing is left to play for this guild, so the button says ended and
            // shows no countdown.
            if (tourny->next_round == 0) {
                lobbySet(textReady, Locale::get("TOURNAMENT_ENDED"));
                return;
            }
            std::string label = Locale::get("TOURNAMENT_PREPARE");
            if (TimeControl::getRemainTimeSe(tourny->next_match_at) > 0) label += "\n" + lobbyTime(tourny->next_match_at);
            lobbySet(textReady, std::move(label));
            return;
        }
        // Any other state leaves all three buttons hidden.
        default: return;
    }
}

void ForceFightMainUI::BuildGuildInfo() {
    const auto& guild = GuildDataSet::curGuild;
    if (!guild) return;
    if (imgEmblem) imgEmblem->sprite = GuildDataSet::getEmblemSprite(guild->emblem);
    lobbySet(textGuildName, RichText::escape(guild->name));
    lobbySet(textGuildLevel, "Lv." + std::to_string(guild->level));
    // The comparison is exact and case-sensitive; any other legion value gets the magi icon, so
    // one of the two is always shown.
    const bool meca = guild->legion == "Meca";
    setShown(objIconMeca, meca);
    setShown(objIconMagi, !meca);
}

void ForceFightMainUI::BuildAutoJoin() {
    setShown(objAutoJoin, true);
    const auto& player = PlayerDataSet::player;
    // Without a player record the switch is drawn unchecked.
    setShown(objCheckmark, player && player->war_mode == 1);
}

void ForceFightMainUI::TopOnOff() {
    // The season and the tournament share the guardian figures; only the ended view replaces them.
    // Both sides are set on each call, so the two are never shown together.
    const bool decorated = curView() != View::seasonEnded;
    for (auto* obj : objInseasonTopObj) setShown(obj, decorated);
    setShown(objSeasonEnd, !decorated);
}

// ---- decoration

void ForceFightMainUI::BuildTop() {
    // Called from initUI(), so the figures are set up once for the screen's life and not at each
    // refresh.
    BuildSpineSD(guardianMain, mainGuardian, "Mechagic");
    for (size_t i = 0; i < 11; ++i) {
        BuildSpineSD(guardianAlly[i], guardianAllyMap[i], "normal");
        BuildSpineSD(guardianEnemy[i], guardianEnemyMap[i], "normal");
    }
}

void ForceFightMainUI::BuildSpineSD(platform::SkeletonAnimation* figure, const std::string& type,
                                    const std::string& skin) {
    // A figure whose node was missing is skipped and the others still build.
    if (!figure) return;
    // Hidden while its skeleton and skin change, so a half-built figure is not seen; shown again
    // in the last line.
    setShown(figure->gameObject(), false);
    // Asset names use the lower-cased type: "DogLeader" asks for "dogleader_SkeletonData".
    figure->skeletonDataAsset = ResourceManager::getUnitSpine(lowerCase(type) + "_SkeletonData");
    figure->initialSkinName = skin;
    if (!figure->initialize()) Log::w(kForceFightMainUITag, "no figure", type, skin);
    // A guardian the player owns takes its own skin instead of the one passed in, on the enemy
    // side too. That needs a second initialize(), as the first has already run with the default.
    if (type != "Hero")
        if (const auto owned = GuardianDataSet::getGuardian(type)) {
            std::string key = owned->getSkinKey();
            const auto& data = figure->skeletonDataAsset;
            // The order of these two tests makes a chain: a missing awaken_02 becomes awaken_01,
            // and if that is missing as well, normal. Other keys are used unchecked.
            if (key == "awaken_02" && !(data && data->hasSkin(key))) key = "awaken_01";
            if (key == "awaken_01" && !(data && data->hasSkin(key))) key = "normal";
            figure->initialSkinName = key;
            if (!figure->initialize()) Log::w(kForceFightMainUITag, "no figure", type, key);
        }
    figure->scaleX = 1;
    figure->scaleY = 1;
    // The state is fetched after the last initialize(), so the looping idle is set on the figure
    // in its final skin.
    if (auto* state = figure->animationState()) state->setAnimation(0, "idle", true);
    setShown(figure->gameObject(), true);
}

// ---- buttons

void ForceFightMainUI::onClickResearch() {
    // The screen opens only from the answer, so the ranking request is done first. The callback
    // captures nothing of the lobby and so needs no handle.
    WarLogic::reqWarResearchRank([] { UIManager::load(UI::Type::forcefight_research); });
}

void ForceFightMainUI::onClickSchedule() {
    WarLogic::reqTournyInfoPage([] { UIManager::load(UI::Type::tour_schedule); });
}

void ForceFightMainUI::onClickDeck() { UIManager::load(UI::Type::forcefight_deck); }

void ForceFightMainUI::onClickHistory() { UIManager::load(UI::Type::forcefight_history); }

void ForceFightMainUI::onClickSeasonReward() { UIManager::load(UI::Type::forcefight_reward); }

void ForceFightMainUI::onClickExit() {
    // After the unload only static calls follow, so the order does not depend on this object still
    // being there.
    UIManager::unload(this, false);
    if (GameMain::instance) GameMain::instance->changeState(GameMain::GAME_MODE::STAGE);
    GameMain::isRun = true;
    UIManager::load(UI::Type::guild_main);
}

void ForceFightMainUI::onClickMatching() {
    const auto& info = WarDataSet::warInfo;
    // Stops a request the button still allows out of season. With no war info held, the request is
    // sent.
    if (info && !info->isInSeason()) {
        UIManager::playToast(Locale::get("DIALOG_FORCEFIGHT_SEASONOFF"));
        return;
    }
    WarLogic::reqWarRequest([self = handle(), this] {
        if (self.lock()) BuildMain();
    });
}

void ForceFightMainUI::onClickCancel() {
    WarLogic::reqWarRequestCancel([self = handle(), this] {
        if (self.lock()) BuildMain();
    });
}

void ForceFightMainUI::onClickJoin() {
    const auto& war = WarDataSet::warMain;
    if (!war) return;
    // A war in state 1 must be joined before its battle opens, so the screen changes only in the
    // answer. In other states it opens at once, for fighters and watchers alike.
    if (war->state == 1) {
        WarLogic::reqWarJoin([self = handle(), this] {
            if (self.lock()) openBattle(ForcefightPvpUI::makeParam(false, 0));
        });
        return;
    }
    openBattle(ForcefightPvpUI::makeParam(false, 0));
}

// Same path as the season's join button; the war record alone decides whether a join request comes
// first.
void ForceFightMainUI::onClickBattleStart() { onClickJoin(); }

void ForceFightMainUI::onClickTourReady() {}

void ForceFightMainUI::onClickWatch() {
    const auto& tourny = WarDataSet::tournyData;
    if (!tourny) return;
    // The watch button is already shown before the battle begins; until the start time a press
    // gives only a toast.
    if (tourny->state == 1 && TimeControl::getRemainTimeSe(tourny->next_battle_at) > 0) {
        UIManager::playToast(Locale::get("SERVER_war_invalid"));
        return;
    }
    UIManager::load(UI::Type::tour_watch);
}

void ForceFightMainUI::onChangeAuthJoin() {
    const auto& player = PlayerDataSet::player;
    // Mode 0 sends 2; any other mode, or no player record, sends 1. The check mark is redrawn from
    // the player record only after the answer, never ahead of it.
    const int flag = player && player->war_mode == 0 ? 2 : 1;
    WarLogic::reqWarChangeMode(flag, [self = handle(), this] {
        if (self.lock()) BuildAutoJoin();
    });
}

void ForceFightMainUI::onCallWatchBattle(const ObjectArray* array) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the
    // sender must pass a plain int; an int64_t, for example, is refused with the warning below.
    const int* warId = array && !array->empty() ? std::any_cast<int>(&array->front()) : nullptr;
    if (!warId) {
        Log::w(kForceFightMainUITag, "watch request without a war id");
        return;
    }
    if (*warId <= 0) return;
    curWarId = *warId;
    WarLogic::reqWatchWarLogFirst(curWarId, [self = handle(), this] {
        if (!self.lock()) return;
        // Read only in the answer: whether the player's side takes part is judged from the war
        // record held at that moment, and own wars cannot be watched.
        const auto& war = WarDataSet::warMain;
        if (war && war->isJoined()) {
            UIManager::playToast(Locale::get("CANT_WATCH_OWN_GUILD"));
            return;
        }
        openBattle(ForcefightPvpUI::makeParam(true, curWarId));
    });
}

void ForceFightMainUI::openBattle(UIParam param) {
    // param was taken by value, so it stays valid after the lobby is unloaded.
    UIManager::unload(this, false);
    UIManager::load(UI::Type::forcefight_battle, std::move(param));
}

// ---- frame step

void ForceFightMainUI::sendRefresh() {
    WarLogic::reqWarDataRefresh([self = handle(), this] {
        if (self.lock()) BuildMain();
    });
}

void ForceFightMainUI::update(double dt) {
    const auto step = static_cast<float>(dt);
    // Two timers run side by side: one for the regular refresh, the other for the least gap
    // between the extra requests made below when a matching deadline has passed.
    curCheckValue += step;
    stateChangeResend += step;
    if (curCheckValue > kCheckPeriod) {
        // Reset before sending, so a slow answer does not cause a new request on every frame.
        curCheckValue = 0;
        sendRefresh();
    }
    const auto& info = WarDataSet::warInfo;
    if (!info) return;
    if (curView() == View::season) {
        const auto& guild = WarDataSet::curGuildwar;
        if (!guild) return;
        if (guild->state == 1) {
            BuildMatchingCancel();
            // Waits two seconds past the deadline before asking for the new state. With a request
            // at 1000 and a ready time of 60, that is from 1062 on. The resend timer spaces the
            // repeats while the state stays 1.
            if (TimeControl::getRemainTimeSe(guild->request_at + lobbyReadyTime()) <= -2 &&
                stateChangeResend >= kStateResend) {
                // The regular timer starts over too, so its own refresh does not follow right
                // behind this one.
                curCheckValue = 0;
                stateChangeResend = 0;
                sendRefresh();
            }
        } else if (guild->state == 0) {
            BuildMatchingTicket();
        } else {
            // Covers every state but 0 and 1; BuildJoinMatching() itself returns for anything
            // below 2.
            BuildJoinMatching();
        }
        return;
    }
    // Outside the season the tournament's dates decide which buttons are kept current: the
    // tournament ones, or the ticket line on the matching button.
    if (TimeControl::getRemainTimeSe(info->tourny_start_date) < 1 && TimeControl::getRemainTimeSe(info->tourny_end_date) > 0)
        BuildTourBtn();
    else
        BuildMatchingTicket();
}

}  // namespace game
