// The guild war reward popup, its three panels and the reward rows.
#include "guildwar/ForcefightSeasonRewardPopup.h"

#include <string>
#include <utility>

#include "core/foundation/BigDouble.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "guildwar/TournyDataSet.h"
#include "guildwar/WarDataSet.h"
#include "guildwar/WarLogic.h"
#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "player/PlayerDataSet.h"
#include "player/ResourceTexts.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;
using Key = Updater::CallbackKey;

constexpr const char* kForcefightSeasonRewardPopupTag = "[ForcefightSeasonRewardPopup]";
const bool kForcefightSeasonRewardPopupRegistered =
    UIRegistry::add<ForcefightSeasonRewardPopup>("ForcefightSeasonRewardPopup");
constexpr const char* kSeasonRewardListContent = "frame_List/ScrollView/Viewport/Content";

void seasonRewardSet(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

void seasonRewardFixed(Text* text, const char* key) {
    if (!text) return;
    applyLocaleFont(text);
    text->text = Locale::get(key);
}

std::string seasonRewardText(const char* key, const std::vector<std::string>& params) {
    return Locale::getValueDataDefault(key, "", params);
}

// The grade's name; it depends on the grade alone, so a grade without its rank row is named too.
std::string seasonRewardGradeName(int grade) {
    if (const auto row = WarDataSet::getWarRankModel(grade)) return row->getGradeName();
    GuildwarRankModel named;
    named.grade = grade;
    return named.getGradeName();
}

// The row at list position n, made from the template under content on first need.
template <class Row>
Row* seasonRewardRowAt(std::map<int, Row*>& dict, platform::GameObject* content, const char* templateName,
                       int n) {
    if (auto it = dict.find(n); it != dict.end()) return it->second;
    auto* row = PrefabManager::newRow<Row>(templateName, content, kForcefightSeasonRewardPopupTag);
    if (row) dict[n] = row;
    return row;
}

// A weak handle on a component's object: a reply arriving after the popup is gone builds nothing.
std::weak_ptr<platform::GameObject> seasonRewardHandle(platform::Component* c) {
    return c->gameObject() ? c->gameObject()->weak_from_this() : std::weak_ptr<platform::GameObject>();
}

}  // namespace

// ---- league row

void ForcefightLeagueRewardSlot::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    textName = requireElement<Text>(root, "frame/Text_League");
    textWinReward = requireElement<Text>(root, "frame/ForceCoin/Text");
    textDiamond = requireElement<Text>(root, "frame/SeasonRewawrd/Diamond/Text");
    textForceCoin = requireElement<Text>(root, "frame/SeasonRewawrd/ForceCoin/Text");
    onInit = true;
    initLocale();
}

void ForcefightLeagueRewardSlot::initLocale() {
    applyLocaleFont({textName, textWinReward, textDiamond, textForceCoin});
}

void ForcefightLeagueRewardSlot::Build(std::shared_ptr<const GuildwarSeasonReward> reward) {
    initUI();
    rewardData = std::move(reward);
    if (!rewardData) return;
    const GuildwarSeasonReward& r = *rewardData;
    const std::string name = seasonRewardGradeName(r.grade);
    if (r.grade == 1 && r.rank > 3)
        seasonRewardSet(textName, seasonRewardText("FORCEFIGHT_LEAGUE_REWARD_SLOT_NAME", {name, "4", "10"}));
    else if (r.grade == 1)
        seasonRewardSet(textName,
                        seasonRewardText("FORCEFIGHT_HISTORY_GRADE_RANK", {name, std::to_string(r.rank)}));
    else
        seasonRewardSet(textName, name);
    const auto rankRow = WarDataSet::getWarRankModel(r.grade);
    if (!rankRow) Log::w(kForcefightSeasonRewardPopupTag, "no rank row for the reward grade", r.grade);
    if (textName) textName->color = ZUtil::getWarLeagueColor(rankRow ? rankRow->league : 0);
    seasonRewardSet(textWinReward, Util::digit(rankRow ? rankRow->reward_count : 0));
    seasonRewardSet(textDiamond, Util::digit(r.reward1Count));
    seasonRewardSet(textForceCoin, Util::digit(r.reward2Count));
}

// ---- tournament row

void ForcefightTourRewardSlot::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    textRank = requireElement<Text>(root, "frame/Text_League");
    textRewardType = requireElement<Text>(root, "frame/RewardType/Text");
    textDiamond = requireElement<Text>(root, "frame/TournamentReward/Diamond/Text");
    textForceCoin = requireElement<Text>(root, "frame/TournamentReward/ForceCoin/Text");
    onInit = true;
    initLocale();
}

void ForcefightTourRewardSlot::initLocale() {
    applyLocaleFont({textRank, textDiamond, textForceCoin});
    seasonRewardFixed(textRewardType, "RAID_REWARD_SEASON");
}

void ForcefightTourRewardSlot::Build(std::shared_ptr<const TournyRewardModel> rewardModel) {
    initUI();
    rewardData = std::move(rewardModel);
    if (!rewardData) return;
    const TournyRewardModel& r = *rewardData;
    seasonRewardSet(textRank,
                    seasonRewardText(r.rank_end > 8 ? "RANK_TIED" : "RANK", {std::to_string(r.rank_end)}));
    seasonRewardSet(textDiamond, Util::digit(r.rewardDCount));
    seasonRewardSet(textForceCoin, Util::digit(r.rewardFcCount));
}

// ---- season panel

void ForcefightSeasonRewardPanel::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    textTitle = requireElement<Text>(root, "frame_inner/title_frame/Text");
    objSeasonInfo = requireObject(root, "frame_inner/SeasonInfo");
    textSeasonInfo = requireElement<Text>(root, "frame_inner/SeasonInfo/Text");
    textInfoPeriod = requireElement<Text>(root, "frame_inner/SeasonInfo/RewardTime/frame/Text");
    textInfoDate = requireElement<Text>(root, "frame_inner/SeasonInfo/RewardTime/Text_Date");
    objSeasonResult = requireObject(root, "frame_inner/SeasonResult");
    textGrade = requireElement<Text>(root, "frame_inner/SeasonResult/Grade/Text_Grade");
    textWinLose = requireElement<Text>(root, "frame_inner/SeasonResult/Grade/Text_WiningRate");
    textResultPeriod = requireElement<Text>(root, "frame_inner/SeasonResult/RewardTime/frame/Text");
    textResultDate = requireElement<Text>(root, "frame_inner/SeasonResult/RewardTime/Text_Date");
    textRewardLabel = requireElement<Text>(root, "frame_inner/SeasonResult/Reward/frame/Text");
    textRewardForceCoin = requireElement<Text>(root, "frame_inner/SeasonResult/Reward/ForceCoin/Text");
    textRewardDiamond = requireElement<Text>(root, "frame_inner/SeasonResult/Reward/Diamond/Text");
    textSubject = requireElement<Text>(root, "Text_Subject");
    textGuide = requireElement<Text>(root, "Text");
    textRewardAmount = requireElement<Text>(root, "text_RewardAmount");
    textReceive = requireElement<Text>(root, "Btn_ReceiveReward/button/Text");
    btnReward_.bind(root, "Btn_ReceiveReward/button", [this] { onClickReward(); });
    onInit = true;
    initLocale();
}

void ForcefightSeasonRewardPanel::initLocale() {
    seasonRewardFixed(textTitle, "FORCEFIGHT_REWARD_RESULT_TITLE");
    seasonRewardFixed(textSeasonInfo, "FORCEFIGHT_REWARD_SEASONOPEN");
    seasonRewardFixed(textInfoPeriod, "FORCEFIGHT_REWARD_RESULT_PERIOD");
    seasonRewardFixed(textResultPeriod, "FORCEFIGHT_REWARD_RESULT_PERIOD");
    seasonRewardFixed(textRewardLabel, "TOURNAMENT_REWARD");
    seasonRewardFixed(textSubject, "FORCEFIGHT_REWARD_SEASON_TITLE");
    seasonRewardFixed(textGuide, "FORCEFIGHT_REWARD_PRESEASON_DESCRIPTION");
    seasonRewardFixed(textReceive, "RECEIVE_REWARD");
    applyLocaleFont({textInfoDate, textGrade, textWinLose, textResultDate, textRewardForceCoin,
                     textRewardDiamond, textRewardAmount});
}

void ForcefightSeasonRewardPanel::Build() {
    initUI();
    setShown(objSeasonInfo, false);
    setShown(objSeasonResult, false);
    const auto& info = WarDataSet::warInfo;
    if (!info) return;
    const int joined = WarDataSet::warPlayer ? WarDataSet::warPlayer->join_battle : 0;
    if (info->isInSeason()) {
        setShown(objSeasonInfo, true);
        seasonRewardSet(textInfoDate, info->reward_date);
        seasonRewardSet(textSubject, Locale::get("FORCEFIGHT_REWARD_SEASON_TITLE"));
        seasonRewardSet(textGuide, Locale::get("FORCEFIGHT_REWARD_PRESEASON_DESCRIPTION"));
    } else {
        seasonRewardSet(textSubject, Locale::get("FORCEFIGHT_REWARD_ENDSEASON_TITLE"));
        seasonRewardSet(textGuide, Locale::get("FORCEFIGHT_REWARD_ENDSEASON_DESCRIPTION"));
        setShown(objSeasonResult, true);
        const auto& guild = WarDataSet::curGuildwar;
        const auto rankRow = guild ? WarDataSet::getWarRankModel(static_cast<int>(guild->grade)) : nullptr;
        if (rankRow) {
            seasonRewardSet(textGrade,
                            seasonRewardText("FORCEFIGHT_HISTORY_GRADE_RANK",
                                             {rankRow->getGradeName(), std::to_string(guild->rank)}));
            seasonRewardSet(textWinLose,
                            seasonRewardText("FORCEFIGHT_WINLOSE_VIEW_MSG",
                                             {std::to_string(guild->win), std::to_string(guild->lose)}));
            const auto reward =
                WarDataSet::getSeasonRewardModel(rankRow->grade, static_cast<int>(guild->rank));
            seasonRewardSet(textRewardForceCoin, reward ? Util::digit(reward->reward2Count) : "");
            seasonRewardSet(textRewardDiamond, reward ? Util::digit(reward->reward1Count) : "");
        } else {
            seasonRewardSet(textGrade, Locale::get("UNRANK"));
            seasonRewardSet(textWinLose, seasonRewardText("FORCEFIGHT_WINLOSE_VIEW_MSG", {"0", "0"}));
            seasonRewardSet(textRewardForceCoin, "");
            seasonRewardSet(textRewardDiamond, "");
        }
        seasonRewardSet(textResultDate, info->reward_date);
    }
    seasonRewardSet(
        textRewardAmount,
        seasonRewardText("FORCE_REWARD_COUNT", {std::to_string(joined), std::to_string(kRewardBattles)}) +
            "\n" + Locale::get("FORCEFIGHT_REWARD_ACCEPT_INFO"));
}

void ForcefightSeasonRewardPanel::onClickReward() {
    SoundControl::playEffectBtn(1);
    WarLogic::reqWarSeasonReward([self = seasonRewardHandle(this), this] {
        if (self.lock()) afterGetReward();
    });
}

void ForcefightSeasonRewardPanel::afterGetReward() {
    UIManager::playToast(Locale::get("REWARD_ACCEPT"));
    Build();
    if (onRewarded) onRewarded();
}

void ForcefightSeasonRewardPanel::onDestroy() {
    btnReward_.release();
}

// ---- league panel

void ForcefightLeagueRewardPanel::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    textLeague = requireElement<Text>(root, "Text_League");
    textWinReward = requireElement<Text>(root, "Text_VictoryReard");
    textSeasonReward = requireElement<Text>(root, "Text_SeasonReward");
    textGuide = requireElement<Text>(root, "text/Text");
    content = requireObject(root, kSeasonRewardListContent);
    onInit = true;
    initLocale();
}

void ForcefightLeagueRewardPanel::initLocale() {
    seasonRewardFixed(textLeague, "FORCEFIGHT_REWARD_LEAGUE");
    seasonRewardFixed(textWinReward, "FORCEFIGHT_REWARD_WIN");
    seasonRewardFixed(textSeasonReward, "FORCEFIGHT_REWARD_SEASON");
    seasonRewardFixed(textGuide, "FORCEFIGHT_REWARD_INFO");
    for (auto& [n, row] : slotDict) row->initLocale();
}

ForcefightLeagueRewardSlot* ForcefightLeagueRewardPanel::slotAt(int n) {
    return seasonRewardRowAt(slotDict, content, "league_reward_slot", n);
}

void ForcefightLeagueRewardPanel::Build() {
    initUI();
    for (auto& [n, row] : slotDict) setShown(row->gameObject(), false);
    const auto rewards = WarDataSet::getSeasonRewardModelList();
    if (!rewards) return;
    int n = 0;
    for (const auto& reward : *rewards) {
        if (reward->grade == 1 && reward->rank > 4) continue;
        auto* row = slotAt(n++);
        if (!row) return;
        setShown(row->gameObject(), true);
        row->Build(reward);
    }
}

// ---- tournament panel

void ForcefightTourRewardPanel::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    textTitle = requireElement<Text>(root, "Text_TournamentReward");
    textRewardType = requireElement<Text>(root, "Text_RewardType");
    textLeagueHead = requireElement<Text>(root, "Text_League");
    textLeague = requireElement<Text>(root, "League/LeagueFrame/Text");
    textGuide = requireElement<Text>(root, "text/Text");
    objPrev = requireObject(root, "League/Btn_prev");
    objNext = requireObject(root, "League/Btn_next");
    btnPrev_.bind(root, "League/Btn_prev", [this] { onClickPrev(); });
    btnNext_.bind(root, "League/Btn_next", [this] { onClickNext(); });
    content = requireObject(root, kSeasonRewardListContent);
    onInit = true;
    initLocale();
}

void ForcefightTourRewardPanel::initLocale() {
    seasonRewardFixed(textTitle, "TOURNAMENT_REWARD");
    seasonRewardFixed(textRewardType, "TOURNAMENT_REWARD_TYPE");
    seasonRewardFixed(textLeagueHead, "FORCEFIGHT_REWARD_LEAGUE");
    seasonRewardFixed(textGuide, "TOURNAMENT_REWARD_INFO");
    applyLocaleFont(textLeague);
    for (auto& [n, row] : slotDict) row->initLocale();
}

ForcefightTourRewardSlot* ForcefightTourRewardPanel::slotAt(int n) {
    return seasonRewardRowAt(slotDict, content, "tour_reward_slot", n);
}

void ForcefightTourRewardPanel::Build() {
    initUI();
    seasonRewardSet(textLeague, seasonRewardText("TOURNAMENT_MATCH_LEAGUE", {std::to_string(curTab)}));
    setShown(objPrev, curTab != 1);
    setShown(objNext, curTab == 1);
    for (auto& [n, row] : slotDict) setShown(row->gameObject(), false);
    const auto& rewards = TournyDataSet::getLeagueRewardList(curTab);
    if (!rewards) return;
    int n = 0;
    for (const auto& reward : *rewards) {
        auto* row = slotAt(n++);
        if (!row) return;
        setShown(row->gameObject(), true);
        row->Build(reward);
    }
}

void ForcefightTourRewardPanel::onClickPrev() {
    SoundControl::playEffectBtn(1);
    curTab = 1;
    Build();
}

void ForcefightTourRewardPanel::onClickNext() {
    SoundControl::playEffectBtn(1);
    curTab = 2;
    Build();
}

void ForcefightTourRewardPanel::onDestroy() {
    btnPrev_.release();
    btnNext_.release();
}

// ---- popup

void ForcefightSeasonRewardPopup::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    hilightColor = ZUtil::hexToColor("FDFCB7");
    noselectColor = ZUtil::hexToColor("8B6B63");
    const std::string f = "PopUP/frame/";
    textDiamond = requireElement<Text>(root, f + "ResourceBar/Diamond/Text");
    textForceCoin = requireElement<Text>(root, f + "ResourceBar/ForceCoin/Text");
    textFp = requireElement<Text>(root, f + "ResourceBar/FP/Text");
    textGold = requireElement<Text>(root, f + "ResourceBar/Gold/Text");
    resourceTexts.addCash(textDiamond);
    resourceTexts.addGold(textGold);
    const char* tabs[3] = {"Tab_SeasonReward", "Tab_LeagueReward", "Tab_TournamentReward"};
    void (ForcefightSeasonRewardPopup::*handlers[3])(bool) = {&ForcefightSeasonRewardPopup::onClickSeason,
                                                              &ForcefightSeasonRewardPopup::onClickLeague,
                                                              &ForcefightSeasonRewardPopup::onClickTour};
    for (size_t i = 0; i < 3; ++i) {
        const std::string path = f + "TabMenu/tab/" + tabs[i];
        toggleTab[i] = requireElement<platform::ui::Toggle>(root, path);
        textTab[i] = requireElement<Text>(root, path + "/Label");
        if (auto* t = toggleTab[i])
            toggleListener_[i] =
                t->onValueChanged.addListener([this, h = handlers[i]](bool on) { (this->*h)(on); });
    }
    if (auto* o = requireObject(root, f + "SeasonReward"))
        seasonPanel = o->addComponent<ForcefightSeasonRewardPanel>();
    if (auto* o = requireObject(root, f + "LeagueReward"))
        leaguePanel = o->addComponent<ForcefightLeagueRewardPanel>();
    if (auto* o = requireObject(root, f + "TournamentReward"))
        tourPanel = o->addComponent<ForcefightTourRewardPanel>();
    if (seasonPanel) {
        seasonPanel->initUI();
        seasonPanel->onRewarded = [self = seasonRewardHandle(this), this] {
            if (self.lock()) BuildResource();
        };
    }
    if (leaguePanel) leaguePanel->initUI();
    if (tourPanel) tourPanel->initUI();
    close_.bind(root, "PopUP/close_icon", [this] { onClickClose(); });
    dim_.bind(root, "dim", [this] { onClickClose(); });
    onInit = true;
    initLocale();
}

void ForcefightSeasonRewardPopup::initLocale() {
    const char* keys[3] = {"FORCEFIGHT_REWARD_SEASON_TITLE", "FORCEFIGHT_REWARD_LEAGUE_TITLE",
                           "TOURNAMENT_REWARD"};
    for (size_t i = 0; i < 3; ++i) seasonRewardFixed(textTab[i], keys[i]);
    applyLocaleFont({textDiamond, textForceCoin, textFp, textGold});
}

void ForcefightSeasonRewardPopup::build(const UIParam&) {
    initUI();
    BuildMain();
}

void ForcefightSeasonRewardPopup::afterActivate() {
    BuildToggle();
}

void ForcefightSeasonRewardPopup::BuildToggle() {
    if (curTab < 1 || curTab > 3) return;
    if (auto* t = toggleTab[static_cast<size_t>(curTab - 1)]) t->setIsOn(true);
}

void ForcefightSeasonRewardPopup::BuildResource() {
    resourceTexts.write();
    const int64_t fp = WarDataSet::warPlayer ? WarDataSet::warPlayer->force_point : 0;
    seasonRewardSet(textFp, ZUtil::getSimplifiedBigDouble(BigDouble(static_cast<double>(fp)), 0, 2));
    if (const auto& p = PlayerDataSet::player) seasonRewardSet(textForceCoin, Util::digit(p->force_coin));
}

void ForcefightSeasonRewardPopup::BuildMain() {
    BuildResource();
    for (size_t i = 0; i < 3; ++i)
        if (auto* t = textTab[i]) t->color = static_cast<int>(i) + 1 == curTab ? hilightColor : noselectColor;
    if (leaguePanel) setShown(leaguePanel->gameObject(), curTab == 2);
    if (seasonPanel) setShown(seasonPanel->gameObject(), curTab == 1);
    if (tourPanel) setShown(tourPanel->gameObject(), curTab == 3);
    if (curTab == 1 && seasonPanel) seasonPanel->Build();
    if (curTab == 2 && leaguePanel) leaguePanel->Build();
    if (curTab == 3 && tourPanel) tourPanel->Build();
}

void ForcefightSeasonRewardPopup::onClickSeason(bool isOn) {
    if (isOn) changeMainTab(1);
}

void ForcefightSeasonRewardPopup::onClickLeague(bool isOn) {
    if (isOn) changeMainTab(2);
}

void ForcefightSeasonRewardPopup::onClickTour(bool isOn) {
    if (isOn) changeMainTab(3);
}

void ForcefightSeasonRewardPopup::changeMainTab(int n) {
    if (n == curTab) return;
    SoundControl::playEffectBtn(3);
    curTab = n;
    BuildMain();
}

void ForcefightSeasonRewardPopup::onClickClose() {
    SoundControl::playEffectBtn(2);
    UIManager::unload(this, false);
}

bool ForcefightSeasonRewardPopup::onBack() {
    UIManager::unload(this, false);
    return true;
}

void ForcefightSeasonRewardPopup::linkCallback() {
    resourceTexts.link();
    if (leaguePanel) leaguePanel->linkEvent();
}

void ForcefightSeasonRewardPopup::unlinkCallback() {
    resourceTexts.unlink();
}

void ForcefightSeasonRewardPopup::reloadLocale() {
    if (onInit) initLocale();
}

void ForcefightSeasonRewardPopup::onDestroy() {
    close_.release();
    dim_.release();
    for (size_t i = 0; i < 3; ++i)
        if (auto* t = toggleTab[i]) t->onValueChanged.removeListener(toggleListener_[i]);
}

}  // namespace game
