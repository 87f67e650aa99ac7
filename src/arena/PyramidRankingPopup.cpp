// The tower ranking popup and its ranking row.
#include "arena/PyramidRankingPopup.h"

#include <string>

#include "arena/RankingDataSet.h"
#include "arena/RankingLogic.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/util/RichText.h"
#include "guardians/ui/GuardianListUI.h"
#include "platform/ui/Find.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "player/PlayerDataSet.h"
#include "player/ResourceTexts.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"
#include "shell/ui/ZorvToggleType.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;
using Key = Updater::CallbackKey;

constexpr const char* kPyramidRankingPopupTag = "PyramidRankingPopup";
// Registers the popup under its name during static initialization, before anything can ask for it
// by that name.
const bool kPyramidRankingPopupRegistered = UIRegistry::add<PyramidRankingPopup>("PyramidRankingPopup");
constexpr int kPyramidRankingTowerTab = 4;  // the board request's tower tab

void rankingPopupSet(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

// A pool of rows made from a slot template under the list's content; none without either.
template <class Row>
std::unique_ptr<ObjectPool<Row>> rankingPopupPool(const char* templateName, RecycleScrollList* list) {
    // Rows are created under the list's content, so a missing list or content means no pool;
    // GetSlot then answers null.
    auto* content = list && list->content ? list->content->gameObject() : nullptr;
    if (!content) return nullptr;
    // Checked once up front, so a missing template gives one warning and no pool rather than a
    // failure for each row made.
    if (!PrefabManager::getInstancePrefab(templateName)) {
        Log::w(kPyramidRankingPopupTag, "row template missing", templateName);
        return nullptr;
    }
    // The name is copied into the closure because the maker is kept by the pool and outlives this
    // call.
    auto make = [name = std::string(templateName)](platform::GameObject* parent) {
        return PrefabManager::newRowObject(name, parent, kPyramidRankingPopupTag);
    };
    return std::make_unique<ObjectPool<Row>>(make, *content, PyramidRankingPopup::kPoolSize);
}

RecycleScrollList* rankingPopupList(platform::GameObject* area) {
    if (!area) return nullptr;
    auto* node = requireObject(area, "Loop Vertical Scroll Rect");
    return node ? RecycleScrollList::attachTo(node) : nullptr;
}

}  // namespace

// ---- ranking row

UIParam PyramidRankingSlot::makeParam(std::shared_ptr<TowerRankView> record) {
    // build reads the record back under this key and with this exact pointer type; a mismatch
    // there gives a row without a record.
    auto p = newParam();
    (*p)["tower_rank_view"] = std::move(record);
    return p;
}

platform::ui::RectTransform* PyramidRankingSlot::rectTransform() const {
    if (!thisRect_ && gameObject()) thisRect_ = gameObject()->getComponent<platform::ui::RectTransform>();
    return thisRect_;
}

void PyramidRankingSlot::init() {
    if (onInit) return;
    auto* root = gameObject();
    // The icon objects are named from 1 while the array starts at 0: index 0 holds "Rank/Icon/1".
    for (size_t i = 0; i < rankObjArr.size(); ++i)
        rankObjArr[i] = requireObject(root, "Rank/Icon/" + std::to_string(i + 1));
    rankText = requireElement<Text>(root, "Rank/Text");
    nameText = requireElement<Text>(root, "text_nickname");
    scoreText = requireElement<Text>(root, "text_rank");
    descText = requireElement<Text>(root, "text_floor");
    partyBtn_.bind(root, "Btn_team", [this] { onClickPartyBtn(); });
    onInit = true;
    for (auto* t : {rankText, nameText, scoreText, descText})
        if (t) Locale::setFontByLocale(t);
}

void PyramidRankingSlot::build(const UIParam& param) {
    init();
    const auto* record = paramOf<std::shared_ptr<TowerRankView>>(param, "tower_rank_view");
    towerRank = record ? *record : nullptr;
    // The player's own row is built again and again, so it may have shown the no-entry state
    // before; the flag must be cleared or fill would go back to that state.
    showsEmpty_ = false;
    fill();
    setShown(gameObject(), true);
}

// Writes the row from its stored state alone, without parameters, so that reloadLocale can repeat
// it in a new language.
void PyramidRankingSlot::fill() {
    if (showsEmpty_) {
        buildEmptyMySlot();
        return;
    }
    clear();
    buildRank();
    buildInfo();
}

// Pooled rows carry over the last record's medal or rank text. Both are hidden here because
// buildRank only ever shows one of them.
void PyramidRankingSlot::clear() {
    for (auto* medal : rankObjArr) setShown(medal, false);
    setShown(rankText, false);
}

// Ranks 1 to 3 show a medal, everything else a text. With percent_rank 12, rank -1 gives "12%" and
// so does rank 57; with percent_rank -1, rank 57 gives the localized ranking text with its number.
// Rank 0 gives "-" whatever the percentage.
void PyramidRankingSlot::buildRank() {
    if (!towerRank) return;
    const int rank = towerRank->rank;
    if (rank >= 1 && rank <= 3) {
        // Rank 2, for example, shows index 1; the rank text stays hidden as clear left it.
        setShown(rankObjArr[static_cast<size_t>(rank - 1)], true);
        return;
    }
    std::string text;
    if (rank == -1)
        text = std::to_string(towerRank->percent_rank) + "%";
    else if (rank == 0)
        text = "-";
    else if (towerRank->percent_rank == -1)
        text = Locale::getValueDataDefault("PYRAMID_SEASON_RANKING", "", {Util::digit(rank)});
    else
        text = std::to_string(towerRank->percent_rank) + "%";
    rankingPopupSet(rankText, std::move(text));
    setShown(rankText, true);
}

void PyramidRankingSlot::buildInfo() {
    if (!towerRank) return;
    // Names are chosen by players, so markup characters in them are escaped to appear as plain
    // characters instead of styling the text.
    rankingPopupSet(nameText, RichText::escape(towerRank->player_name));
    rankingPopupSet(scoreText,
                    Locale::getValueDataDefault("PYRAMID_SEASON_SCORE", "", {Util::digit(towerRank->score)}));
    // The number shown is one below the record's floor and never negative: floor 12 gives 11, and
    // floors 1 and 0 both give 0.
    const int passed = towerRank->floor - 1 < 0 ? 0 : towerRank->floor - 1;
    rankingPopupSet(descText, Locale::getValueDataDefault("PYRAMID_RANKING_SLOT_SCORE", "",
                                                          {Util::digit(passed), Util::digit(towerRank->best_floor)}));
}

void PyramidRankingSlot::buildEmptyMySlot() {
    // Can be reached without build, so it does its own setup; after the first time this returns at
    // once.
    init();
    // Without an entry there is no team to ask for.
    towerRank.reset();
    // Remembers the choice for reloadLocale: fill then comes back here instead of drawing an empty
    // record. This method never calls fill, so the two do not loop.
    showsEmpty_ = true;
    clear();
    rankingPopupSet(rankText, Locale::get("PYRAMID_SEASON_NOT_JOIN"));
    setShown(rankText, true);
    const auto& player = PlayerDataSet::player;
    // Without a record the name comes from the local player's data, or stays empty if there is
    // none.
    rankingPopupSet(nameText, RichText::escape(player ? player->name : std::string()));
    rankingPopupSet(scoreText, Locale::getValueDataDefault("PYRAMID_SEASON_SCORE", "", {"-"}));
    rankingPopupSet(descText, Locale::getValueDataDefault("PYRAMID_RANKING_SLOT_SCORE", "", {"-", "-"}));
}

void PyramidRankingSlot::onClickPartyBtn() {
    SoundControl::playEffectBtn(1);
    // Covers the no-entry state as well as a row built without a record: the click sound plays,
    // but no request goes out.
    if (!towerRank) return;
    // Copied because the row may be rebuilt for another record before the answer arrives; the
    // title then still names the player whose team was asked for.
    const std::string name = towerRank->player_name;
    auto self = gameObject()->weak_from_this();
    RankingLogic::rankingTeam(name, [self, this, name] {
        // The row may be destroyed while the request runs, so its object is checked before the
        // bare this is used.
        if (self.lock()) afterParty(name);
    });
}

void PyramidRankingSlot::afterParty(const std::string& playerName) {
    // Only the title gets the escaped name; the request was sent with the name as it is.
    const std::string title = Locale::getValueDataDefault("SOMEONE_ALLY", "", {RichText::escape(playerName)});
    UIManager::load(UI::Type::guardian_list,
                    GuardianListUI::makeParam(title, GuardianListUI::GuardianListType::team, 0, nullptr, nullptr, 0));
}

// Fonts, and the texts again in the language now chosen.
void PyramidRankingSlot::reloadLocale() {
    if (!onInit) return;
    for (auto* t : {rankText, nameText, scoreText, descText})
        if (t) Locale::setFontByLocale(t);
    // The texts are built from localized formats, so a new font alone would leave the old language
    // on show.
    fill();
}

void PyramidRankingSlot::onDestroy() {
    partyBtn_.release();
}

// ---- popup

void PyramidRankingPopup::open() {
    // The popup is loaded from the request's callback, not beside it, because the tabs read their
    // lists from RankingDataSet when they are built.
    RankingLogic::rankingPage(kPyramidRankingTowerTab, [] { UIManager::load(UI::Type::pyramid_ranking); });
}

UIParam PyramidRankingPopup::makeParam(Tab tab) {
    auto p = newParam();
    (*p)["tab"] = tab;
    return p;
}

void PyramidRankingPopup::init() {
    if (onInit) return;
    auto* root = gameObject();
    cashValueText = requireElement<Text>(root, "PopUP/frame/ResourceBar_Grid/Diamond/Text");
    // Registers the text with resourceTexts, whose write in build fills in the amount.
    resourceTexts.addCash(cashValueText);
    // Each entry ties a toggle's path to the members that receive the toggle and its label and to
    // its change handler, so that one loop sets up all three tabs.
    struct TabPart {
        const char* path;
        platform::ui::Toggle** toggle;
        Text** label;
        void (PyramidRankingPopup::*handler)(bool);
    };
    const TabPart tabs[] = {
        {"PopUP/frame/Tab/Tab_Menu/reward", &rewardToggle, &rewardToggleText,
         &PyramidRankingPopup::onChangedRewardToggle},
        {"PopUP/frame/Tab/Tab_Menu/rank", &rankingToggle, &rankingToggleText,
         &PyramidRankingPopup::onChangedRankingToggle},
        {"PopUP/frame/Tab/Tab_Menu/previous", &prevRankingToggle, &prevRankingToggleText,
         &PyramidRankingPopup::onChangedPrevRankingToggle},
    };
    for (const auto& tab : tabs) {
        *tab.toggle = requireElement<platform::ui::Toggle>(root, tab.path);
        *tab.label = requireElement<Text>(root, std::string(tab.path) + "/Label");
        auto* toggle = *tab.toggle;
        // A missing toggle only loses its own tab's handler; the other tabs are still set up.
        if (!toggle) continue;
        // Runs before the listener is added, so a change made to the toggle during this setup does
        // not reach the popup's handler.
        toggle->gameObject()->addComponent<ZorvToggleType2>()->init();
        const auto handler = tab.handler;
        // The handler pointer is copied since the table is local to this method. The closure holds
        // a bare this, which is why the listener's id is kept for onDestroy.
        const int id = toggle->onValueChanged.addListener([this, handler](bool on) { (this->*handler)(on); });
        toggleHooks_.push_back({toggle, toggle->gameObject()->weak_from_this(), id});
    }
    rewardObj = requireObject(root, "PopUP/frame/seasonreward");
    rewardScroll = rankingPopupList(rewardObj);
    rankingObj = requireObject(root, "PopUP/frame/ranking");
    rankingScroll = rankingPopupList(rankingObj);
    // The player's own row uses the same class as the list rows but sits on a fixed object and
    // never passes through the pool.
    if (auto* mine = requireObject(root, "PopUP/frame/MyInfo")) myRankingSlot = mine->addComponent<PyramidRankingSlot>();
    if (myRankingSlot) myRankingSlot->init();
    closeBtn_.bind(root, "PopUP/close_icon", [this] { onClickCloseBtn(); });
    dimBtn_.bind(root, "dim", [this] { onClickCloseBtn(); });
    // The pools come after the lists because they create their rows under each list's content.
    rankSlotPool = rankingPopupPool<PyramidRankingSlot>("pyramid_ranking_slot", rankingScroll);
    rewardSlotPool = rankingPopupPool<PyramidSeasonRewardSlot>("pyramid_season_reward_slot", rewardScroll);
    onInit = true;
    initLocale();
}

void PyramidRankingPopup::initLocale() {
    const std::pair<Text*, const char*> labels[] = {{rewardToggleText, "PYRAMID_SEASON_REWARD_TAB"},
                                                    {rankingToggleText, "PYRAMID_SEASON_RANKING_TAB"},
                                                    {prevRankingToggleText, "PYRAMID_SEASON_PREV_RANKING_TAB"}};
    for (const auto& [text, key] : labels) {
        if (!text) continue;
        Locale::setFontByLocale(text);
        text->text = Locale::get(key);
    }
    if (cashValueText) Locale::setFontByLocale(cashValueText);
}

void PyramidRankingPopup::build(const UIParam& param) {
    init();
    // Only stores the wanted tab, the current ranking by default; the tab itself is opened in
    // afterActivate.
    openTab_ = paramOr<Tab>(param, "tab", Tab::ranking);
    resourceTexts.write();
}

void PyramidRankingPopup::afterActivate() {
    auto* toggle = toggleOf(openTab_);
    if (!toggle) return;
    // Turning the toggle on runs its change handler, which builds the tab. If it is already on,
    // setting it again would be no change and no handler would run, so the switch below builds the
    // tab directly, without the tab sound.
    if (!toggle->isOn()) {
        toggle->setIsOn(true);  // its change handler builds the tab
        return;
    }
    switch (openTab_) {
        case Tab::reward: buildReward(); break;
        case Tab::ranking: buildRanking(); break;
        case Tab::prevRanking: buildPrevRanking(); break;
    }
}

platform::ui::Toggle* PyramidRankingPopup::toggleOf(Tab tab) const {
    switch (tab) {
        case Tab::reward: return rewardToggle;
        case Tab::ranking: return rankingToggle;
        case Tab::prevRanking: return prevRankingToggle;
    }
    return nullptr;
}

// Returns the first toggle found on, in the order reward, ranking, previous ranking; nothing if
// none is on.
std::optional<PyramidRankingPopup::Tab> PyramidRankingPopup::currentTab() const {
    for (Tab t : {Tab::reward, Tab::ranking, Tab::prevRanking})
        if (auto* toggle = toggleOf(t); toggle && toggle->isOn()) return t;
    return std::nullopt;
}

void PyramidRankingPopup::onChangedRewardToggle(bool selected) {
    // The change event also comes when a toggle goes off. Only the one switched on builds, or the
    // tab being left would draw over the new one.
    if (!selected) return;
    SoundControl::playEffectBtn(3);
    buildReward();
}

void PyramidRankingPopup::onChangedRankingToggle(bool selected) {
    if (!selected) return;
    SoundControl::playEffectBtn(3);
    buildRanking();
}

void PyramidRankingPopup::onChangedPrevRankingToggle(bool selected) {
    if (!selected) return;
    SoundControl::playEffectBtn(3);
    buildPrevRanking();
}

// Two views serve three tabs: the current and the previous ranking share rankingObj and differ
// only in the data put in it.
void PyramidRankingPopup::clear() {
    setShown(rewardObj, false);
    setShown(rankingObj, false);
}

void PyramidRankingPopup::buildRankingOf(const std::vector<std::shared_ptr<TowerRankView>>* list,
                                         const std::shared_ptr<TowerRankView>& own) {
    clear();
    ParamList rows;
    // No list is treated as an empty one: the list is still built with zero rows, so rows of the
    // tab shown before do not stay.
    if (list) {
        rows.reserve(list->size());
        for (const auto& record : *list) rows.push_back(PyramidRankingSlot::makeParam(record));
    }
    // Shown first, so that the list fills a view that is there.
    setShown(rankingObj, true);
    if (rankingScroll) rankingScroll->build(RecycleScrollList::makeParam(this, std::move(rows), 0, false, 0, 5000, false));
    buildMyInfo(own);
}

void PyramidRankingPopup::buildRanking() {
    // The list is passed as a plain pointer, read only during this call; each row keeps its own
    // shared pointer to its record.
    buildRankingOf(RankingDataSet::towerRankingList.get(), RankingDataSet::myTowerRanking);
}

void PyramidRankingPopup::buildPrevRanking() {
    buildRankingOf(RankingDataSet::prevTowerRankingList.get(), RankingDataSet::prevMyTowerRanking);
}

void PyramidRankingPopup::buildReward() {
    clear();
    ParamList rows;
    for (const auto& model : TowerDataSet::getSeasonRewardModelList()) rows.push_back(PyramidSeasonRewardSlot::makeParam(model));
    setShown(rewardObj, true);
    if (rewardScroll) rewardScroll->build(RecycleScrollList::makeParam(this, std::move(rows), 0, false, 0, 5000, false));
    // There is no own entry for rewards, so this tab shows the player's current ranking, the same
    // as the ranking tab.
    buildMyInfo(RankingDataSet::myTowerRanking);
}

void PyramidRankingPopup::buildMyInfo(const std::shared_ptr<TowerRankView>& own) {
    if (!myRankingSlot) return;
    if (own)
        myRankingSlot->build(PyramidRankingSlot::makeParam(own));
    else
        myRankingSlot->buildEmptyMySlot();
}

ISlotUI* PyramidRankingPopup::GetSlot() {
    // The list asks for rows while it is being built, and the pool is chosen by the toggles, so
    // the tab's toggle must be on before its build method runs. Both ways in keep to that: the
    // change handlers and afterActivate. With neither ranking toggle on, the row comes from the
    // reward pool.
    const bool ranking = (rankingToggle && rankingToggle->isOn()) || (prevRankingToggle && prevRankingToggle->isOn());
    if (ranking) return rankSlotPool ? rankSlotPool->GetObj() : nullptr;
    return rewardSlotPool ? rewardSlotPool->GetObj() : nullptr;
}

void PyramidRankingPopup::ReturnSlot(ISlotUI* slot) {
    // Sorted by the row's own type and not by the toggles, since a row may be returned after the
    // tab has changed and must still reach the pool it came from.
    if (auto* row = dynamic_cast<PyramidRankingSlot*>(slot)) {
        if (rankSlotPool) rankSlotPool->ReturnObj(row);
    } else if (auto* reward = dynamic_cast<PyramidSeasonRewardSlot*>(slot)) {
        if (rewardSlotPool) rewardSlotPool->ReturnObj(reward);
    }
}

void PyramidRankingPopup::onClickCloseBtn() {
    SoundControl::playEffectBtn(2);
    UIManager::unload(UI::Type::pyramid_ranking, false);
}

void PyramidRankingPopup::reloadLocale() {
    if (!onInit) return;
    initLocale();
    // The pools and the rows now held by the lists are refreshed separately, so reused rows also
    // appear in the new language.
    if (rankSlotPool) rankSlotPool->reloadLocale();
    if (rewardSlotPool) rewardSlotPool->reloadLocale();
    // Both lists are covered, including the hidden one. The cast to UI serves both row types, as
    // the list only knows its rows as ISlotUI.
    for (auto* list : {rankingScroll, rewardScroll})
        if (list)
            for (auto* slot : list->getISlotList())
                if (auto* ui = dynamic_cast<UI*>(slot)) ui->reloadLocale();
    if (myRankingSlot) myRankingSlot->reloadLocale();
}

void PyramidRankingPopup::onDestroy() {
    closeBtn_.release();
    dimBtn_.release();
    for (auto& h : toggleHooks_)
        if (h.obj.lock()) h.toggle->onValueChanged.removeListener(h.id);
    // Emptied so that a second call has no listener left to remove.
    toggleHooks_.clear();
}

}  // namespace game
