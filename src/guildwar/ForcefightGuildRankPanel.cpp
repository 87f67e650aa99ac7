// The ranking tabs of the guild war history popup.
#include "guildwar/ForcefightGuildRankPanel.h"

#include <string>

#include "core/foundation/Bean.h"
#include "core/foundation/Log.h"
#include "core/util/RichText.h"
#include "guild/GuildDataSet.h"
#include "guildwar/WarDataSet.h"
#include "guildwar/WarLogic.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/assets/PooledRow.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;

// Shared by the three ranking panels and the own guild head, as are the list paths below by the
// panels: each panel's layout needs the same frame_List structure.
constexpr const char* kForcefightGuildRankPanelTag = "[ForcefightRankTabs]";
constexpr const char* kRankTabsContent = "frame_List/ScrollView/Viewport/Content";
constexpr const char* kRankTabsEmpty = "frame_List/DeptInfo_0";

// Accepts a null text; the tournament head, for one, has no score element.
void rankTabsSet(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

// Sets the font along with the text, for labels whose wording is fixed by a key. Texts filled from
// data get their font through applyLocaleFont and their wording in the build methods.
void rankTabsFixed(Text* text, const char* key) {
    if (!text) return;
    Locale::setFontByLocale(text);
    text->text = Locale::get(key);
}

// Passes the numbers as strings in the order win, lose: 7 wins and 3 losses fill the message with
// "7" and "3".
std::string rankTabsWinLose(int win, int lose) {
    return Locale::getValueDataDefault("FORCEFIGHT_WINLOSE_VIEW_MSG", "", {std::to_string(win), std::to_string(lose)});
}

template <class Row>
void rankTabsHide(const std::map<int, Row*>& rows) {
    // Rows are hidden and stay in the map under their position, so the next build can take them up
    // again through pooledRow.
    for (const auto& [p, row] : rows) setShown(row->gameObject(), false);
}

}  // namespace

// ---- own guild head

void WarOwnGuildHead::bind(platform::GameObject* panel, bool withScore) {
    textRank = requireElement<Text>(panel, "DeptRankingInfo/Text_ranking");
    imgEmblem = requireElement<platform::ui::Image>(panel, "DeptRankingInfo/Embelm/Sample");
    objMagi = requireObject(panel, "DeptRankingInfo/Embelm/icon_magi");
    objMeca = requireObject(panel, "DeptRankingInfo/Embelm/icon_mecha");
    textName = requireElement<Text>(panel, "DeptRankingInfo/Text_name");
    textLevel = requireElement<Text>(panel, "DeptRankingInfo/Text_Level");
    textWinLose = requireElement<Text>(panel, "DeptRankingInfo/Text_winningrate");
    textGrade = requireElement<Text>(panel, "DeptRankingInfo/Text_DeptRankingGrade");
    // Bound for the league panel alone. With withScore false textScore is left as it was, which is
    // why initLocale tests it separately.
    if (withScore) textScore = requireElement<Text>(panel, "DeptRankingInfo/Text_ForcefightScore");
}

void WarOwnGuildHead::initLocale() {
    applyLocaleFont({textRank, textName, textLevel, textWinLose, textGrade});
    if (textScore) applyLocaleFont(textScore);
}

void WarOwnGuildHead::setGuild(int emblem, const std::string& legion, const std::string& name, int level) {
    if (imgEmblem) imgEmblem->sprite = GuildDataSet::getEmblemSprite(emblem);
    // Only the exact text "Meca" selects the second icon; any other legion, an empty one included,
    // shows the first. One of the two is therefore shown at a time.
    const bool meca = legion == "Meca";
    setShown(objMagi, !meca);
    setShown(objMeca, meca);
    // Guild names are written by players, so they are escaped and their markup characters appear
    // as plain text.
    rankTabsSet(textName, RichText::escape(name));
    rankTabsSet(textLevel, "Lv." + std::to_string(level));
}

void WarOwnGuildHead::setOwnGuild() {
    const auto guild = GuildDataSet::getCurGuild();
    // Without a held guild the emblem, name and level keep what they showed before; the callers
    // fill rank, record and grade on their own.
    if (!guild) {
        Log::w(kForcefightGuildRankPanelTag, "no guild held");
        return;
    }
    setGuild(guild->emblem, guild->legion, guild->name, guild->level);
}

// ---- guild-war league ranking

void ForcefightGuildRankPanel::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    const char* buttons[kLeagues] = {"Btn_ForcefightRanking/btn_makina", "Btn_ForcefightRanking/btn_trato",
                                     "Btn_ForcefightRanking/btn_fehrsto", "Btn_ForcefightRanking/btn_muto"};
    for (int i = 0; i < kLeagues; ++i) {
        // Leagues count from 1 and the arrays from 0: button 0 asks for league 1 and carries
        // FORCEFIGHT_LEAGUE_1. The lambda copies the number, since i is gone when the button is
        // clicked.
        const int league = i + 1;
        leagueBtn_[static_cast<size_t>(i)].bind(root, buttons[i], [this, league] { onClickLeague(league); });
        textLeague[static_cast<size_t>(i)] = requireElement<Text>(root, std::string(buttons[i]) + "/Text");
    }
    head.bind(root, true);
    trContent = requireObject(root, kRankTabsContent);
    textEmpty = requireElement<Text>(root, kRankTabsEmpty);
    onInit = true;
    initLocale();
}

void ForcefightGuildRankPanel::initLocale() {
    const char* keys[kLeagues] = {"FORCEFIGHT_LEAGUE_1", "FORCEFIGHT_LEAGUE_2", "FORCEFIGHT_LEAGUE_3",
                                  "FORCEFIGHT_LEAGUE_4"};
    for (int i = 0; i < kLeagues; ++i) rankTabsFixed(textLeague[static_cast<size_t>(i)], keys[i]);
    rankTabsFixed(textEmpty, "FORCEFIGHT_RANKING_EMPTY");
    head.initLocale();
    // Rows already created are not rebuilt on a language change, so they are told one by one.
    for (auto& [p, row] : slotDict) row->initLocale();
}

void ForcefightGuildRankPanel::BuildMain() {
    initUI();
    // Clears the view before the request goes out, so the rows of the previous league do not stand
    // under the new choice while the reply is pending.
    rankTabsHide(slotDict);
    setShown(textEmpty, false);
    // The reply may come after the panel is destroyed, so the callback locks this weak pointer
    // before it reads curTab or calls afterCall.
    std::weak_ptr<platform::GameObject> self = gameObject()->weak_from_this();
    // A late reply of a league no longer shown draws nothing (its list is stored all the same).
    WarLogic::reqWarRanking(curTab, [self, this](int league) {
        if (self.lock() && league == curTab) afterCall(league);
    });
}

void ForcefightGuildRankPanel::afterCall(int league) {
    // Fills emblem, name and level from the guild data; the ranking record below supplies just
    // rank, record, grade and score.
    head.setOwnGuild();
    if (const auto& own = WarDataSet::myRank) {
        rankTabsSet(head.textWinLose, rankTabsWinLose(own->win, own->lose));
        rankTabsSet(head.textRank, Locale::getValueDataDefault("RANK", "", {std::to_string(own->rank)}));
        // The grade is looked up in the rank models; one without a model leaves the grade text
        // empty.
        const auto grade = WarDataSet::getWarRankModel(own->grade);
        rankTabsSet(head.textGrade, grade ? grade->getName() : "");
        rankTabsSet(head.textScore, Locale::getValueDataDefault("POINT", "", {std::to_string(own->ladder)}));
    } else {
        // A guild without a ranking record still gets a complete head, with zeros and the unranked
        // text, so no values of an earlier reply remain.
        rankTabsSet(head.textWinLose, rankTabsWinLose(0, 0));
        rankTabsSet(head.textRank, Locale::get("UNRANK"));
        rankTabsSet(head.textGrade, "");
        rankTabsSet(head.textScore, Locale::getValueDataDefault("POINT", "", {"0"}));
    }
    const auto list = WarDataSet::getWarRankList(league);
    if (!list || list->empty()) {
        setShown(textEmpty, true);
        return;
    }
    // Position in the list is the key of the row: three entries use rows 0 to 2, and rows from a
    // longer earlier list stay hidden since BuildMain.
    int p = 0;
    for (const auto& entry : *list) {
        auto* row = pooledRow(slotDict, p++, "war_ranking_slot", trContent, kForcefightGuildRankPanelTag);
        // Without a row the loop ends; the rows built so far stay visible.
        if (!row) return;
        row->Build(entry);
        // Needed for reused rows too, because BuildMain hid them; shown after Build so that they
        // do not appear with their old content.
        setShown(row->gameObject(), true);
    }
}

void ForcefightGuildRankPanel::onClickLeague(int league) {
    SoundControl::playEffectBtn(1);
    // A click on the league already shown plays the sound but sends no new request.
    if (league == curTab) return;
    curTab = league;
    BuildMain();
}

void ForcefightGuildRankPanel::onDestroy() {
    for (auto& b : leagueBtn_) b.release();
}

// ---- tournament ranking

void ForcefightTourRankPanel::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    // The tournament head has no score element.
    head.bind(root, false);
    textLeagueTitle = requireElement<Text>(root, "League/LeagueFrame/Text");
    prev_.bind(root, "League/Btn_prev", [this] { onClickPrev(); });
    next_.bind(root, "League/Btn_next", [this] { onClickNext(); });
    objPrev = requireObject(root, "League/Btn_prev");
    objNext = requireObject(root, "League/Btn_next");
    trContent = requireObject(root, kRankTabsContent);
    textEmpty = requireElement<Text>(root, kRankTabsEmpty);
    onInit = true;
    initLocale();
}

void ForcefightTourRankPanel::initLocale() {
    rankTabsFixed(textEmpty, "FORCEFIGHT_RANKING_EMPTY");
    applyLocaleFont(textLeagueTitle);
    head.initLocale();
    for (auto& [p, row] : slotDict) row->initLocale();
}

void ForcefightTourRankPanel::BuildMain() {
    initUI();
    rankTabsHide(slotDict);
    // Both arrows stay hidden while the request runs; afterCall decides from the reply which one
    // returns.
    setShown(objPrev, false);
    setShown(objNext, false);
    setShown(textEmpty, false);
    std::weak_ptr<platform::GameObject> self = gameObject()->weak_from_this();
    // The request names no league. afterCall picks the view of curTab when the reply arrives, so a
    // reply to an earlier click draws the league chosen last.
    WarLogic::reqTournyRankingPage([self, this] {
        if (self.lock()) afterCall();
    });
}

void ForcefightTourRankPanel::afterCall() {
    if (const auto& own = WarDataSet::myGuildTour) {
        Log::d(kForcefightGuildRankPanelTag, "exist myguild");
        rankTabsSet(head.textWinLose, rankTabsWinLose(own->win, own->loss));
        rankTabsSet(head.textRank, Locale::getValueDataDefault("RANK", "", {std::to_string(own->position)}));
        // This is the league the own guild plays in, which can differ from curTab, the league
        // being viewed.
        rankTabsSet(head.textGrade,
                    Locale::getValueDataDefault("TOURNAMENT_MATCH_LEAGUE", "", {std::to_string(own->league)}));
        // With a tournament record the head is drawn from that record, not from the guild data;
        // the branch below falls back to the latter.
        head.setGuild(own->emblem, own->legion, own->name, own->level);
    } else {
        Log::d(kForcefightGuildRankPanelTag, "no myguild");
        rankTabsSet(head.textWinLose, rankTabsWinLose(0, 0));
        rankTabsSet(head.textRank, Locale::get("UNRANK"));
        rankTabsSet(head.textGrade, "");
        head.setOwnGuild();
    }
    setShown(objPrev, false);
    setShown(objNext, false);
    rankTabsSet(textLeagueTitle, Locale::getValueDataDefault("TOURNAMENT_MATCH_LEAGUE", "", {std::to_string(curTab)}));

    const auto& leagues = WarDataSet::tourLeagueViewList;
    if (!leagues || leagues->empty()) {
        setShown(textEmpty, true);
        return;
    }
    // With a single league there is nowhere to go and both arrows stay hidden. With two, league 1
    // offers next and league 2 offers previous.
    if (leagues->size() > 1) {
        setShown(objNext, curTab == 1);
        setShown(objPrev, curTab != 1);
    }
    // Picks the view by its league number, not its place in the list. Null views are skipped, and
    // if two carry the same number the later one wins.
    std::shared_ptr<TournyGuildLeagueView> shown;
    for (const auto& view : *leagues)
        if (view && view->league == curTab) shown = view;
    // A missing view, a view without a list and an empty list all end in the same empty text; the
    // arrows set above remain usable.
    if (!shown || !shown->guildList || shown->guildList->empty()) {
        setShown(textEmpty, true);
        return;
    }
    int p = 0;
    for (const auto& guild : *shown->guildList) {
        auto* row = pooledRow(slotDict, p++, "tour_rank_slot", trContent, kForcefightGuildRankPanelTag);
        if (!row) return;
        row->Build(guild);
        setShown(row->gameObject(), true);
    }
}

void ForcefightTourRankPanel::onClickPrev() {
    SoundControl::playEffectBtn(1);
    // The arrows jump to a fixed league, 1 here and 2 in onClickNext, instead of stepping, so
    // curTab cannot leave that range through them. A third league would need this changed.
    curTab = 1;
    BuildMain();
}

void ForcefightTourRankPanel::onClickNext() {
    SoundControl::playEffectBtn(1);
    curTab = 2;
    BuildMain();
}

void ForcefightTourRankPanel::onDestroy() {
    prev_.release();
    next_.release();
}

// ---- hall of fame

void ForcefightFameSlot::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    textSeasonLabel = requireElement<Text>(root, "frame/Season/Text");
    textSeason = requireElement<Text>(root, "frame/Season/Text_count");
    textFirstName = requireElement<Text>(root, "frame/ForceFight1st_Info/Text_name");
    textFirstScore = requireElement<Text>(root, "frame/ForceFight1st_Info/Text_Score");
    textWinnerName = requireElement<Text>(root, "frame/ForceFightWinner_Info/Text_name");
    textMvp = requireElement<Text>(root, "frame/ForceFightWinner_Info/MVP/Text_Score");
    onInit = true;
    initLocale();
}

void ForcefightFameSlot::initLocale() {
    rankTabsFixed(textSeasonLabel, "HALL_OF_FAME_SEASON_INBOX");
    applyLocaleFont({textSeason, textFirstName, textFirstScore, textWinnerName, textMvp});
}

void ForcefightFameSlot::Build(std::shared_ptr<WarSeasonHOFView> view) {
    // The slot binds itself on its first build, so whoever creates a row needs no separate setup
    // call.
    initUI();
    // A null season returns before anything is written, so a reused row keeps its former texts.
    if (!view) return;
    curView = std::move(view);
    // Reads through the member, because the parameter is empty after the move.
    const auto& v = *curView;
    rankTabsSet(textSeason, std::to_string(v.season));
    // Guild and player names go through the same escaping as in the head; season and points are
    // numbers and need none.
    rankTabsSet(textFirstName, RichText::escape(v.ff_guild));
    rankTabsSet(textFirstScore,
                Locale::getValueDataDefault("FORCEFIGHT_RESULT_RANK_POINT_VALUE", "", {std::to_string(v.ff_point)}));
    rankTabsSet(textWinnerName, RichText::escape(v.tourny_guild));
    rankTabsSet(textMvp, RichText::escape(v.tourny_mvp));
}

void ForcefightFamePanel::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    textSeason = requireElement<Text>(root, "Text_Season");
    textFirst = requireElement<Text>(root, "Text_forcefight1st");
    textWinner = requireElement<Text>(root, "Text_Winner");
    trContent = requireObject(root, kRankTabsContent);
    textEmpty = requireElement<Text>(root, kRankTabsEmpty);
    onInit = true;
    initLocale();
}

void ForcefightFamePanel::initLocale() {
    rankTabsFixed(textSeason, "HALL_OF_FAME_SEASON");
    rankTabsFixed(textFirst, "HALL_OF_FAME_FF_NUMBERONE");
    rankTabsFixed(textWinner, "HALL_OF_FAME_TOURNAMENT");
    rankTabsFixed(textEmpty, "FORCEFIGHT_RANKING_EMPTY");
    for (auto& [p, row] : slotDict) row->initLocale();
}

void ForcefightFamePanel::Build() {
    initUI();
    rankTabsHide(slotDict);
    setShown(textEmpty, false);
    // Drops the previous seasons, so the panel holds no stale list while the request is pending or
    // if it brings no body.
    fameList.reset();
    std::weak_ptr<platform::GameObject> self = gameObject()->weak_from_this();
    // Two outcomes are handled: a reply with a body goes to afterCall, and the second callback
    // shows the empty text.
    WarLogic::reqWarHallOfFamePage(
        [self, this](const platform::json::Value& body) {
            // The loading display has to be ended here on both paths: afterCall does it while the
            // panel lives, and the other branch does it when the panel is gone. Otherwise it would
            // stay up after a closed popup.
            if (self.lock())
                afterCall(body);
            else
                UIManager::endCommLoading();
        },
        [self, this] {
            if (self.lock()) afterMissing();
        });
}

void ForcefightFamePanel::afterCall(const platform::json::Value& body) {
    const auto seasons = body.find("season_list");
    // A "season_list" that is absent or not an array becomes a null list, which BuildList treats
    // like an empty one.
    fameList = seasons.isArray() ? std::make_shared<std::vector<std::shared_ptr<WarSeasonHOFView>>>(
                                       Bean::makeBeanList<WarSeasonHOFView>(seasons))
                                 : nullptr;
    UIManager::endCommLoading();
    BuildList();
}

void ForcefightFamePanel::afterMissing() { setShown(textEmpty, true); }

void ForcefightFamePanel::BuildList() {
    // Covers both the null list from afterCall and an array without seasons.
    if (!fameList || fameList->empty()) {
        setShown(textEmpty, true);
        return;
    }
    int p = 0;
    // Seasons appear in the order of the reply; nothing is sorted here.
    for (const auto& season : *fameList) {
        auto* row = pooledRow(slotDict, p++, "war_fame_slot", trContent, kForcefightGuildRankPanelTag);
        if (!row) return;
        row->Build(season);
        setShown(row->gameObject(), true);
    }
}

}  // namespace game
