// The arena's information popup, its three list panels and their rows.
#include "arena/PvPInfoPopup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "arena/ArenaLogic.h"
#include "arena/RankingDataSet.h"
#include "arena/RankingLogic.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/time/TimeControl.h"
#include "core/util/RichText.h"
#include "guardians/ui/GuardianListUI.h"
#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"
#include "shell/ui/ZorvToggleType.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::setShown;
using PvPInfoKey = Updater::CallbackKey;
constexpr const char* kPvPInfoPopupTag = "[PvPInfoPopup]";
// The initializer calls UIRegistry::add during static initialization, so the popup is registered
// under its name without an explicit call. The bool exists only to give that call a place to run.
const bool kPvPInfoPopupRegistered = UIRegistry::add<PvPInfoPopup>("PvPInfoPopup");

// Seconds in 100-ns ticks.
constexpr int64_t kPvPInfoTicksPerSecond = 10'000'000;

// Used for texts with inserted values. The params fill the text stored under the key, for example
// DAY_AGO with a day count.
std::string pvpInfoText(const std::string& key, const std::vector<std::string>& params) {
    return Locale::getValueDataDefault(key, "", params);
}

void pvpInfoFonts(std::initializer_list<platform::ui::Text*> texts) {
    // Null entries are skipped, because a text element missing from a layout leaves its pointer
    // null. One absent element then does not stop the fonts of the others.
    for (auto* t : texts)
        if (t) Locale::setFontByLocale(t);
}

void pvpInfoSet(platform::ui::Text* t, const std::string& text) {
    // The same null tolerance as pvpInfoFonts, so callers can write to every text without checking
    // whether it was bound.
    if (t) t->text = text;
}

template <class T>
std::shared_ptr<T> pvpInfoRecord(const UIParam& param, const char* key) {
    // Returns the record stored under the key, or null when the parameter is null, the key is
    // absent or the value has another type. T must match the stored type exactly, constness
    // included: a league stored as shared_ptr<const ArenaLeagueModel> is not found when asked for
    // as shared_ptr<ArenaLeagueModel>.
    if (!param) return nullptr;
    const auto it = param->find(key);
    if (it == param->end()) return nullptr;
    // The pointer form of any_cast gives null on a type mismatch, where the reference form would
    // throw.
    if (const auto* v = std::any_cast<std::shared_ptr<T>>(&it->second)) return *v;
    return nullptr;
}

}  // namespace

// ---- hall-of-fame row ----

UIParam PvPInfoFameSlot::makeParam(std::shared_ptr<ArenaSeasonHistory> history) {
    // The key and the pointer type stored here must stay in step with the pvpInfoRecord call in
    // build.
    auto p = newParam();
    (*p)["season_history"] = std::move(history);
    return p;
}

platform::ui::RectTransform* PvPInfoFameSlot::rectTransform() const {
    // Looked up on first use and then cached. The field is mutable because this method is const.
    if (!thisRect) thisRect = gameObject()->getComponent<platform::ui::RectTransform>();
    return thisRect;
}

void PvPInfoFameSlot::init() {
    // Runs its body once, however often build and reloadLocale call it, so the team button is
    // bound a single time. initLocale comes last because it writes to the texts bound above it.
    if (onInit) return;
    onInit = true;
    auto* root = gameObject();
    seasonText = requireElement<platform::ui::Text>(root, "Frame_rank/text_season");
    seasonValueText = requireElement<platform::ui::Text>(root, "Frame_rank/text_number");
    usernameText = requireElement<platform::ui::Text>(root, "text_nickname");
    rankText = requireElement<platform::ui::Text>(root, "text_rank");
    pointText = requireElement<platform::ui::Text>(root, "text_point");
    teamBtn_.bind(root, "Btn_team", [this] { onClickTeamBtn(); });
    initLocale();
}

void PvPInfoFameSlot::initLocale() {
    pvpInfoFonts({seasonText, seasonValueText, usernameText, rankText, pointText});
    pvpInfoSet(seasonText, Locale::get("SEASON_ENG"));
}

void PvPInfoFameSlot::reloadLocale() {
    // A row that was never set up needs only init, which applies the current language itself. It
    // has no record yet either, since build calls init before storing one.
    if (!onInit) {
        init();
        return;
    }
    initLocale();
    // The league name and the score text depend on the language, so they are written again from
    // the record kept by build.
    if (seasonHistory) buildInfo();
}

void PvPInfoFameSlot::build(const UIParam& param) {
    // The texts must be bound before buildInfo writes to them, because a row fresh from the
    // template has only null pointers.
    init();
    seasonHistory = pvpInfoRecord<ArenaSeasonHistory>(param, "season_history");
    if (!seasonHistory) Log::w(kPvPInfoPopupTag, "fame row without a season history");
    buildInfo();
    gameObject()->setActive(true);
}

void PvPInfoFameSlot::buildInfo() {
    if (!seasonHistory) return;
    pvpInfoSet(seasonValueText, std::to_string(seasonHistory->season_id));
    // The name is player data shown in a text that understands markup. Escaping makes tags inside
    // the name appear as plain characters.
    pvpInfoSet(usernameText, RichText::escape(seasonHistory->winner_name));
    pvpInfoSet(rankText, Locale::getPvPRankName(seasonHistory->league_id));
    pvpInfoSet(pointText, pvpInfoText("SCORE", {Util::digit(seasonHistory->score)}));
}

void PvPInfoFameSlot::onClickTeamBtn() {
    SoundControl::playEffectBtn(1);
    if (!seasonHistory) return;
    // The reply can arrive after the row is destroyed. The callback holds a weak reference to the
    // row's object and touches the row only if that object still exists.
    RankingLogic::rankingTeam(seasonHistory->winner_name, [self = gameObject()->weak_from_this(), this] {
        if (self.lock()) afterTeam();
    });
}

void PvPInfoFameSlot::afterTeam() {
    if (!seasonHistory) return;
    // Runs from the rankingTeam callback. The title inserts the escaped winner name into
    // SOMEONE_ALLY, while the request itself used the unescaped name.
    const std::string title = pvpInfoText("SOMEONE_ALLY", {RichText::escape(seasonHistory->winner_name)});
    // The picker receives a newly made list built from RankingDataSet::teamGuardianList, so
    // replacing that shared list later does not change what the picker was given.
    UIManager::load(UI::Type::guardian_list,
                    GuardianListUI::makeParam(title, GuardianListUI::GuardianListType::team, 0, nullptr,
                                              std::make_shared<GuardianListUI::GuardianList>(
                                                  RankingDataSet::teamGuardianList),
                                              0));
}

// The button's handler captures this row, so the binding is released before the row goes away.
void PvPInfoFameSlot::onDestroy() { teamBtn_.release(); }

// ---- battle-history row ----

UIParam PvPInfoBattleSlot::makeParam(std::shared_ptr<ArenaBattleHistory> history) {
    auto p = newParam();
    (*p)["battle_history"] = std::move(history);
    return p;
}

std::string PvPInfoBattleSlot::timeAgo(int64_t battleTick) {
    // The span is divided from ticks down to whole seconds, and a moment ahead of the clock counts
    // as 0 seconds. For example, 73,250,000,000 ticks give 7325 seconds: below a day but at least
    // an hour, so 7325 % 86400 / 3600 yields HOUR_AGO with 2.
    const int64_t seconds = std::max<int64_t>(0, TimeControl::getTimeSpan(battleTick) / kPvPInfoTicksPerSecond);
    // The tests run from the largest unit down, and the first match wins. Fractions are dropped:
    // 90,061 seconds is shown as 1 day, and 3599 seconds as 59 minutes.
    if (seconds >= 86400) return pvpInfoText("DAY_AGO", {std::to_string(seconds / 86400)});
    if (seconds >= 3600) return pvpInfoText("HOUR_AGO", {std::to_string(seconds % 86400 / 3600)});
    if (seconds >= 60) return pvpInfoText("MINUTE_AGO", {std::to_string(seconds % 3600 / 60)});
    return pvpInfoText("SECOND_AGO", {std::to_string(seconds % 60)});
}

platform::ui::RectTransform* PvPInfoBattleSlot::rectTransform() const {
    if (!thisRect) thisRect = gameObject()->getComponent<platform::ui::RectTransform>();
    return thisRect;
}

void PvPInfoBattleSlot::init() {
    // One-time setup. The Attack and Defense objects are kept for switching the icons, and their
    // child labels are bound separately so that initLocale can translate both, even the one not
    // shown.
    if (onInit) return;
    onInit = true;
    auto* root = gameObject();
    attackObj = platform::ui::requireObject(root, "Attack");
    defenseObj = platform::ui::requireObject(root, "Defense");
    apponentNameText = requireElement<platform::ui::Text>(root, "text_nickname");
    resultText = requireElement<platform::ui::Text>(root, "text_result");
    pointText = requireElement<platform::ui::Text>(root, "text_point");
    timeText = requireElement<platform::ui::Text>(root, "text_time");
    attackText = requireElement<platform::ui::Text>(root, "Attack/Text");
    defenseText = requireElement<platform::ui::Text>(root, "Defense/Text");
    initLocale();
}

void PvPInfoBattleSlot::initLocale() {
    pvpInfoFonts({apponentNameText, resultText, pointText, timeText, attackText, defenseText});
    pvpInfoSet(attackText, Locale::get("ATTACK"));
    pvpInfoSet(defenseText, Locale::get("DEFENCE"));
}

void PvPInfoBattleSlot::reloadLocale() {
    if (!onInit) {
        init();
        return;
    }
    initLocale();
    // Only the texts are written again, which also recalculates the elapsed time. The icons do not
    // depend on the language, and their labels were just set by initLocale.
    if (battleHistory) buildInfo();
}

void PvPInfoBattleSlot::build(const UIParam& param) {
    init();
    battleHistory = pvpInfoRecord<ArenaBattleHistory>(param, "battle_history");
    if (!battleHistory) Log::w(kPvPInfoPopupTag, "battle row without a battle history");
    // A row from the pool may still show the icon of its previous battle. Both icons are hidden
    // first, because buildIcon only ever switches one on.
    clear();
    buildIcon();
    buildInfo();
    gameObject()->setActive(true);
}

void PvPInfoBattleSlot::clear() {
    setShown(attackObj, false);
    setShown(defenseObj, false);
}

void PvPInfoBattleSlot::buildIcon() {
    if (!battleHistory) return;
    // The opponent attacked: the player defended.
    if (battleHistory->opponent_position == "Attacker") setShown(defenseObj, true);
    else if (battleHistory->opponent_position == "Defender") setShown(attackObj, true);
}

void PvPInfoBattleSlot::buildInfo() {
    if (!battleHistory) return;
    const auto& h = *battleHistory;
    pvpInfoSet(apponentNameText, RichText::escape(h.opponent_name));
    // The comparison is exact and case-sensitive. A result other than Win or Lose empties the
    // text, so a reused row does not keep the outcome of an earlier battle.
    if (h.result == "Win")
        pvpInfoSet(resultText, "<color=\"#6BCDFF\">" + Locale::get("WIN") + "</color>");
    else if (h.result == "Lose")
        pvpInfoSet(resultText, "<color=\"#F3742E\">" + Locale::get("LOSE") + "</color>");
    else
        pvpInfoSet(resultText, "");
    // The change follows the score in brackets and has no plus sign when positive: a gain of 15
    // shows as (15), a loss of 15 as (-15).
    pvpInfoSet(pointText, pvpInfoText("SCORE", {Util::digit(h.score)}) + "(" + std::to_string(h.score_change) + ")");
    pvpInfoSet(timeText, timeAgo(h.battle_tick));
}

// ---- league row ----

UIParam PvPInfoLeagueSlot::makeParam(std::shared_ptr<const ArenaLeagueModel> row) {
    // The model is stored as a pointer to const, and build has to ask for that same const type to
    // find it.
    auto p = newParam();
    (*p)["league_model"] = std::move(row);
    return p;
}

platform::ui::RectTransform* PvPInfoLeagueSlot::rectTransform() const {
    if (!thisRect) thisRect = gameObject()->getComponent<platform::ui::RectTransform>();
    return thisRect;
}

void PvPInfoLeagueSlot::init() {
    if (onInit) return;
    onInit = true;
    auto* root = gameObject();
    gradeText = requireElement<platform::ui::Text>(root, "Left/Text_grade");
    point1_1 = requireElement<platform::ui::Text>(root, "Left/Text_point1-1");
    point1_2 = requireElement<platform::ui::Text>(root, "Left/Text_point1-2");
    point2 = requireElement<platform::ui::Text>(root, "Left/Text_point2");
    worldRewardText = requireElement<platform::ui::Text>(root, "Reward_trip/Text");
    seasonRewardDiaText = requireElement<platform::ui::Text>(root, "Reward_season_dia/Text");
    seasonRewardHonorText = requireElement<platform::ui::Text>(root, "Reward_season_honor/Text");
    initLocale();
}

void PvPInfoLeagueSlot::initLocale() {
    pvpInfoFonts({gradeText, point1_1, point1_2, point2, worldRewardText, seasonRewardDiaText,
                  seasonRewardHonorText});
}

void PvPInfoLeagueSlot::reloadLocale() {
    if (!onInit) {
        init();
        return;
    }
    initLocale();
    // The league name, the points and the rank text are all localized, so the whole row is filled
    // again.
    if (leagueModel) buildInfo();
}

void PvPInfoLeagueSlot::build(const UIParam& param) {
    init();
    leagueModel = pvpInfoRecord<const ArenaLeagueModel>(param, "league_model");
    if (!leagueModel) Log::w(kPvPInfoPopupTag, "league row without a league");
    buildInfo();
    gameObject()->setActive(true);
}

void PvPInfoLeagueSlot::clear() {
    // buildInfo uses either the pair point1_1 and point1_2 or point2 alone. All three are emptied
    // first, so a reused row cannot show both arrangements at once.
    pvpInfoSet(point1_1, "");
    pvpInfoSet(point1_2, "");
    pvpInfoSet(point2, "");
}

void PvPInfoLeagueSlot::buildInfo() {
    clear();
    if (!leagueModel) return;
    const auto& m = *leagueModel;
    pvpInfoSet(gradeText, Locale::getPvPRankName(m.id));
    const std::string points = pvpInfoText("OVER_SCORE", {Util::digit(m.league_point)});
    // A rank of -1 on either side means the league has no rank range, and the points stand alone
    // in point2. Otherwise the points go to point1_1 and the range to point1_2.
    if (m.max_rank == -1 || m.min_rank == -1) {
        pvpInfoSet(point2, points);
    } else {
        pvpInfoSet(point1_1, points);
        // Equal bounds collapse to one number: max_rank 1 with min_rank 1 gives 1, while max_rank
        // 2 with min_rank 10 gives 2~10.
        const std::string range = m.max_rank == m.min_rank
                                      ? Util::digit(m.max_rank)
                                      : Util::digit(m.max_rank) + "~" + Util::digit(m.min_rank);
        pvpInfoSet(point1_2, pvpInfoText("RANK", {range}));
    }
    pvpInfoSet(worldRewardText, Util::digit(m.world_reward_count));
    pvpInfoSet(seasonRewardDiaText, Util::digit(m.season_reward_a_count));
    pvpInfoSet(seasonRewardHonorText, Util::digit(m.season_reward_b_count));
}

// ---- panels ----

template <class Row>
void PvPInfoPanel<Row>::init() {
    // The order below matters. The list must exist before the pool, whose rows are placed under
    // its content, and bindTexts must precede initLocale, which writes to those texts. bindTexts,
    // templateName and initLocale are supplied by each concrete panel.
    if (onInit) return;
    onInit = true;
    auto* root = gameObject();
    // Without this node scrollRect stays null. The panel can still be opened with its description
    // texts, since buildSlot and shownRows both check the pointer.
    if (auto node = root->find("ScrollFrame/Loop Vertical Scroll Rect"))
        scrollRect = RecycleScrollList::attachTo(node.get());
    else
        Log::w(kPvPInfoPopupTag, root->name(), "ScrollFrame/Loop Vertical Scroll Rect missing");
    bindTexts();
    // The factory captures the template by value, so the pool can go on creating rows after init
    // has returned. If the content or the template is missing there is no pool, and GetSlot
    // returns null.
    if (scrollRect && scrollRect->content) {
        if (auto layout = PrefabManager::getInstancePrefab(templateName()))
            slotPool = std::make_unique<ObjectPool<Row>>(
                [layout](platform::GameObject* parent) { return layout->instantiate(parent); },
                *scrollRect->content->gameObject(), kPoolSize);
        else
            Log::e(kPvPInfoPopupTag, "no template", templateName());
    }
    initLocale();
}

template <class Row>
void PvPInfoPanel<Row>::build(const UIParam&) {
    init();
    // The rows are read from the data set at this moment, so the popup calls build for a history
    // only after its reply has arrived.
    buildSlot();
    gameObject()->setActive(true);
}

template <class Row>
void PvPInfoPanel<Row>::buildSlot() {
    // The panel passes itself along with the row parameters. As the list's ILoopScroll it hands
    // out rows through GetSlot and takes them back through ReturnSlot.
    if (scrollRect) scrollRect->build(RecycleScrollList::makeParam(this, rowParams(), 0, false, 0, 5000, false));
}

template <class Row>
void PvPInfoPanel<Row>::unLoad() {
    gameObject()->setActive(false);
}

template <class Row>
void PvPInfoPanel<Row>::reloadLocale() {
    // Nothing to do before init, which applies the current language itself when it runs.
    if (!onInit) return;
    initLocale();
    // Rows held by the list and rows held by the pool are refreshed separately, so a row waiting
    // for reuse does not come back in the old language.
    for (auto* row : shownRows()) row->reloadLocale();
    if (slotPool) slotPool->reloadLocale();
}

template <class Row>
ISlotUI* PvPInfoPanel<Row>::GetSlot() {
    return slotPool ? slotPool->GetObj() : nullptr;
}

template <class Row>
void PvPInfoPanel<Row>::ReturnSlot(ISlotUI* slot) {
    // The list knows its rows only as ISlotUI. The cast recovers the concrete type the pool needs,
    // and a null slot or one of another type is ignored.
    if (auto* row = dynamic_cast<Row*>(slot); row && slotPool) slotPool->ReturnObj(row);
}

template <class Row>
std::vector<Row*> PvPInfoPanel<Row>::shownRows() const {
    std::vector<Row*> out;
    if (!scrollRect) return out;
    // Entries that are not of this panel's row type are left out of the result.
    for (auto* s : scrollRect->getISlotList())
        if (auto* row = dynamic_cast<Row*>(s)) out.push_back(row);
    return out;
}

// The template's members are defined in this source file, so each row type has to be instantiated
// here. A panel with a new row type needs its own line, or its users fail to link.
template class PvPInfoPanel<PvPInfoFameSlot>;
template class PvPInfoPanel<PvPInfoBattleSlot>;
template class PvPInfoPanel<PvPInfoLeagueSlot>;

ParamList PvPInfoPopupFame::rowParams() const {
    ParamList rows;
    // Walks the list backwards without altering it: stored seasons 1, 2, 3 become rows 3, 2, 1.
    // Null entries produce no row.
    for (auto it = ArenaDataSet::season_history_list.rbegin(); it != ArenaDataSet::season_history_list.rend(); ++it)
        if (*it) rows.push_back(PvPInfoFameSlot::makeParam(*it));
    return rows;
}

void PvPInfoPopupFame::bindTexts() { descText = requireElement<platform::ui::Text>(gameObject(), "Desc_fame/Text"); }

void PvPInfoPopupFame::initLocale() {
    pvpInfoFonts({descText});
    pvpInfoSet(descText, Locale::get("PVP_HONOR_RANKING_DESCRIPTION"));
}

ParamList PvPInfoPopupBattle::rowParams() const {
    ParamList rows;
    // Keeps the order of the data set and skips null entries, so each row gets a record.
    for (const auto& h : ArenaDataSet::battle_history_list)
        if (h) rows.push_back(PvPInfoBattleSlot::makeParam(h));
    return rows;
}

void PvPInfoPopupBattle::bindTexts() { descText = requireElement<platform::ui::Text>(gameObject(), "Desc_Battle"); }

void PvPInfoPopupBattle::initLocale() {
    pvpInfoFonts({descText});
    pvpInfoSet(descText, Locale::get("PVP_HONOR_HISTORY_DESCRIPTION"));
}

ParamList PvPInfoPopupLeague::rowParams() const {
    ParamList rows;
    // Each row shares the model with the data set instead of copying it, and can only read it.
    for (const auto& m : ArenaDataSet::arena_league_model_list)
        if (m) rows.push_back(PvPInfoLeagueSlot::makeParam(m));
    return rows;
}

void PvPInfoPopupLeague::bindTexts() {
    auto* root = gameObject();
    leftDescText = requireElement<platform::ui::Text>(root, "Desc_League/Text_left");
    middleDescText = requireElement<platform::ui::Text>(root, "Desc_League/Text_middle");
    rightDescText = requireElement<platform::ui::Text>(root, "Desc_League/Text_right");
}

void PvPInfoPopupLeague::initLocale() {
    pvpInfoFonts({leftDescText, middleDescText, rightDescText});
    pvpInfoSet(leftDescText, Locale::get("LEAGUE_SCORE_TITLE"));
    pvpInfoSet(middleDescText, Locale::get("ALLCLEAR_REWARD_TITLE"));
    pvpInfoSet(rightDescText, Locale::get("SEASON_REWARD_TITLE"));
}

// ---- the popup ----

UIParam PvPInfoPopup::makeParam(InfoPopupType type) {
    // build reads this value back as InfoPopupType and falls back to the fame tab when it is
    // absent.
    auto p = newParam();
    (*p)["info_popup_type"] = type;
    return p;
}

// Callbacks of outstanding requests keep this weak reference, so they can tell whether the popup
// still exists without keeping it alive.
std::weak_ptr<platform::GameObject> PvPInfoPopup::handle() const { return gameObject()->weak_from_this(); }

namespace {

template <class Panel>
Panel* pvpInfoPanel(platform::GameObject* root, const char* path) {
    // Uses the panel component already on the object, or adds one if there is none. Returns null
    // when the object is missing, which is why each panel pointer is checked before use.
    auto* obj = platform::ui::requireObject(root, path);
    if (!obj) return nullptr;
    auto* panel = obj->getComponent<Panel>();
    if (!panel) panel = obj->addComponent<Panel>();
    return panel;
}

}  // namespace

void PvPInfoPopup::init() {
    // Guards the one-time setup. A second pass would add a second listener to each toggle, and a
    // single tab change would then run its handler twice.
    if (onInit) return;
    onInit = true;
    auto* root = gameObject();
    fame = pvpInfoPanel<PvPInfoPopupFame>(root, "PopUP/frame/Fame");
    battle = pvpInfoPanel<PvPInfoPopupBattle>(root, "PopUP/frame/Battle");
    league = pvpInfoPanel<PvPInfoPopupLeague>(root, "PopUP/frame/League");
    reward = pvpInfoPanel<PvpInfoPopupReward>(root, "PopUP/frame/Reward");
    // All panels are set up now, not on first selection, so later language changes reach them even
    // if their tab was never opened.
    if (fame) fame->init();
    if (battle) battle->init();
    if (league) league->init();
    if (reward) reward->init();
    honorText = requireElement<platform::ui::Text>(root, "PopUP/frame/ResourceBar_Grid/Honor/Text");
    diaText = requireElement<platform::ui::Text>(root, "PopUP/frame/ResourceBar_Grid/Diamond/Text");
    closeBtn_.bind(root, "PopUP/close_icon", [this] { onClickCloseBtn(); });
    // The table holds the addresses of the member pointers, so one loop can fill the fields and
    // attach the handlers for all four tabs. The History entry, for example, looks up
    // PopUP/frame/Tab/Tab_Menu/History and drives battleToggle, historyText and
    // onChangeBattleToggle.
    const struct {
        const char* name;
        platform::ui::Toggle** toggle;
        platform::ui::Text** label;
        void (PvPInfoPopup::*handler)(bool);
    } tabs[] = {
        {"Fame", &fameToggle, &frameText, &PvPInfoPopup::onChangeFameToggle},
        {"History", &battleToggle, &historyText, &PvPInfoPopup::onChangeBattleToggle},
        {"League", &leagueToggle, &leagueText, &PvPInfoPopup::onChangeLeagueToggle},
        {"Reward", &rewardToggle, &rewardToggleText, &PvPInfoPopup::onChangeRewardToggle},
    };
    for (const auto& tab : tabs) {
        const std::string path = std::string("PopUP/frame/Tab/Tab_Menu/") + tab.name;
        *tab.toggle = requireElement<platform::ui::Toggle>(root, path);
        *tab.label = requireElement<platform::ui::Text>(root, path + "/Label");
        auto* toggle = *tab.toggle;
        // A missing toggle leaves its field null and gets no listener. build and clear check for
        // that.
        if (!toggle) continue;
        // The component is added and initialized only where the object has none yet.
        if (!toggle->gameObject()->getComponent<ZorvToggleType2>())
            toggle->gameObject()->addComponent<ZorvToggleType2>()->init();
        // The handler is copied into the listener because the table is local to init, while the
        // listener lives on. The returned id is what onDestroy needs to remove it.
        const int id = toggle->onValueChanged.addListener([this, h = tab.handler](bool isOn) { (this->*h)(isOn); });
        // The raw toggle pointer cannot show whether the toggle still exists, so a weak reference
        // to its object is stored beside it.
        toggleHooks_.push_back({toggle, toggle->gameObject()->weak_from_this(), id});
    }
    initLocale();
}

void PvPInfoPopup::initLocale() {
    pvpInfoFonts({honorText, diaText, frameText, historyText, leagueText, rewardToggleText});
    pvpInfoSet(frameText, Locale::get("HALL_OF_FAME"));
    pvpInfoSet(historyText, Locale::get("BATTLE_HISTORY"));
    pvpInfoSet(leagueText, Locale::get("LEAGUE_INFORMATION"));
    pvpInfoSet(rewardToggleText, Locale::get("PVP_BATTLE_COUNT_REWARD"));
}

void PvPInfoPopup::build(const UIParam& param) {
    init();
    // Must be reset before a tab is selected below, because the tab handlers return at once while
    // it is set.
    isLoading = false;
    buildResource();
    const auto type = paramOr<InfoPopupType>(param, "info_popup_type", InfoPopupType::fame);
    platform::ui::Toggle* toggle = nullptr;
    switch (type) {
        case InfoPopupType::fame: toggle = fameToggle; break;
        case InfoPopupType::battle: toggle = battleToggle; break;
        case InfoPopupType::league: toggle = leagueToggle; break;
        case InfoPopupType::reward: toggle = rewardToggle; break;
    }
    gameObject()->setActive(true);
    // build loads no panel itself. Both branches below end in the selected tab's handler with
    // true, which fills and shows the panel.
    if (!toggle) return;
    if (toggle->isOn()) {
        // Opened again while open on this tab: select it afresh.
        toggle->onValueChanged.invoke(true);
    } else {
        toggle->setIsOn(true);
    }
}

void PvPInfoPopup::buildResource() {
    // Also called by Updater when cash or honor changes, so it may run without a player. Both
    // amounts then show as 0.
    const auto& player = PlayerDataSet::player;
    pvpInfoSet(honorText, Util::digit(player ? player->honor_coin : 0));
    pvpInfoSet(diaText, Util::digit(player ? player->cash : 0));
}

void PvPInfoPopup::linkCallback() {
    // Each registration here needs a matching removal in unlinkCallback with the same key, object
    // and method.
    Updater::addCallbackNoParam(PvPInfoKey::resource_change_cash, this, &PvPInfoPopup::buildResource);
    Updater::addCallbackNoParam(PvPInfoKey::resource_change_honor, this, &PvPInfoPopup::buildResource);
}

void PvPInfoPopup::unlinkCallback() {
    Updater::removeCallback(PvPInfoKey::resource_change_cash, this, &PvPInfoPopup::buildResource);
    Updater::removeCallback(PvPInfoKey::resource_change_honor, this, &PvPInfoPopup::buildResource);
}

void PvPInfoPopup::onChangeFameToggle(bool isOn) {
    if (isLoading) return;
    if (!isOn) {
        // Leaving the tab hides its panel and sends no request.
        if (fame) fame->unLoad();
        return;
    }
    SoundControl::playEffectBtn(3);
    // Set before the request starts, so a callback that runs immediately can clear it without
    // being overwritten afterwards. Both the success and the failure path clear it; otherwise the
    // tabs would stay blocked.
    isLoading = true;
    auto self = handle();
    // Each callback checks the weak handle before using this, because the popup may be destroyed
    // while the request is under way.
    ArenaLogic::arenaSeasonHistory(
        [self, this] {
            if (self.lock()) afterSeasonHistory();
        },
        [self, this] {
            if (self.lock()) afterFailHistory();
        });
}

void PvPInfoPopup::onChangeBattleToggle(bool isOn) {
    if (isLoading) return;
    if (!isOn) {
        if (battle) battle->unLoad();
        return;
    }
    SoundControl::playEffectBtn(3);
    // Works like the fame tab: the flag blocks further tab handling until afterBattleHistory or
    // afterFailHistory clears it.
    isLoading = true;
    auto self = handle();
    ArenaLogic::arenaBattleHistory(
        [self, this] {
            if (self.lock()) afterBattleHistory();
        },
        [self, this] {
            if (self.lock()) afterFailHistory();
        });
}

void PvPInfoPopup::onChangeLeagueToggle(bool isOn) {
    if (isLoading || !league) return;
    if (!isOn) {
        league->unLoad();
        return;
    }
    SoundControl::playEffectBtn(3);
    // The league table is taken from data already held in ArenaDataSet, so the panel is built at
    // once and isLoading is not touched. The null parameter is fine because the panel does not
    // read it.
    league->build(nullptr);
}

void PvPInfoPopup::onChangeRewardToggle(bool isOn) {
    if (isLoading || !reward) return;
    if (!isOn) {
        reward->unLoad();
        return;
    }
    SoundControl::playEffectBtn(3);
    // Built directly as well, without a history request from this popup.
    reward->build(nullptr);
}

void PvPInfoPopup::afterSeasonHistory() {
    // The tabs are released first, then the panel is filled from the list the reply has updated.
    isLoading = false;
    if (fame) fame->build(nullptr);
}

void PvPInfoPopup::afterBattleHistory() {
    isLoading = false;
    if (battle) battle->build(nullptr);
}

void PvPInfoPopup::afterFailHistory() { isLoading = false; }

void PvPInfoPopup::onClickCloseBtn() {
    SoundControl::playEffectBtn(2);
    // Takes the same closing steps as onBack, with a button sound before them.
    UIManager::unload(UI::Type::pvp_info, false);
    clear();
}

bool PvPInfoPopup::onBack() {
    UIManager::unload(UI::Type::pvp_info, false);
    clear();
    return true;
}

void PvPInfoPopup::clear() {
    // Leaves the tabs off for the next opening, so that build's setIsOn(true) is a real change and
    // triggers the handler. Switching a tab off also runs its handler with false, which hides the
    // panel unless a request is outstanding.
    for (auto* t : {fameToggle, battleToggle, leagueToggle, rewardToggle})
        if (t) t->setIsOn(false);
}

void PvPInfoPopup::reloadLocale() {
    // An unopened popup needs nothing, since init applies the current language. Afterwards each
    // panel passes the change on to its own texts and rows.
    if (!onInit) return;
    initLocale();
    if (fame) fame->reloadLocale();
    if (battle) battle->reloadLocale();
    if (league) league->reloadLocale();
    if (reward) reward->reloadLocale();
}

void PvPInfoPopup::onDestroy() {
    closeBtn_.release();
    // The listeners capture this popup, so they must be gone before it is. The weak reference is
    // tested first, because the raw toggle pointer is valid only while the toggle's object exists.
    for (auto& h : toggleHooks_)
        if (h.obj.lock()) h.toggle->onValueChanged.removeListener(h.id);
    toggleHooks_.clear();
}

}  // namespace game
