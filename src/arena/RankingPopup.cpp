// The global ranking board, its player rows and its department tab.
#include "arena/RankingPopup.h"

#include <algorithm>
#include <charconv>

#include "arena/RankingLogic.h"
#include "core/foundation/Log.h"
#include "core/foundation/Util.h"
#include "core/util/RichText.h"
#include "guardians/screens/GuardianModelDetailUI.h"
#include "guardians/ui/GuardianListUI.h"
#include "platform/ui/Find.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "player/PlayerDataSet.h"
#include "raid/GuildRaidLogic.h"
#include "raid/GuildbossDataSet.h"
#include "raid/RaidSeasonInfoPopup.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"
#include "shell/ui/ZorvToggleType.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;
using PopupType = RankingSlot::PopupType;

// Shows the ranking boards one tab at a time. Switching a toggle on is what starts a tab: its
// listener stores the tab in popupType, then either requests a player board, whose reply fills
// RankingDataSet and after that the own row and the recycled list, or hands over to the raid
// panel. Rows get their record through a UIParam and keep it, so a locale change can redraw them
// without a new request. Callbacks of requests hold a weak handle on the object that asked and do
// nothing once it is gone.
constexpr const char* kRankingPopupTag = "RankingPopup";
const bool kRankingPopupRegistered = UIRegistry::add<RankingPopup>("RankingPopup");

// Both arrays are in tab order and must stay in step with the toggle and handler arrays in init.
// An index is one less than its PopupType value: "PvP" is index 2, pvp is 3.
constexpr const char* kRankingTabPaths[5] = {"Hero", "Guardians", "PvP", "Pyramid", "Dept"};
constexpr const char* kRankingTabTexts[5] = {"ALLY_NAME_1", "GUARDIAN_RANKING", "PVP_RANKING", "PYRAMID_RANKING",
                                             "RAID_RANKING"};
// Guardian ranks of the four count columns, first column first.
constexpr int kRankingGradeColumns[4] = {7, 6, 5, 4};

// Accepts null so that an element missing from the layout costs only its own text, not the whole
// row.
void rankingSetText(Text* t, std::string value) {
    if (t) t->text = std::move(value);
}

// A key without a text gives an empty string, so callers can show the result directly.
std::string rankingValue(const char* key, const std::string& arg) {
    return Locale::getValue(key, std::vector<std::string>{arg}).value_or("");
}

// The key and the shared_ptr type written here must match what buildInfo reads for the same tab;
// change both together. A null record is stored as well, and the row then takes its missing-record
// form.
template <class T>
UIParam rankingRowParam(PopupType type, const char* key, std::shared_ptr<T> rank) {
    auto p = UI::newParam();
    (*p)["type"] = type;
    (*p)[key] = std::move(rank);
    return p;
}

// A weak handle on a component's object: a reply arriving after the popup is gone builds nothing.
std::weak_ptr<platform::GameObject> rankingHandle(platform::Component* c) {
    // A component without an object yields an empty handle, whose lock fails, so the callback does
    // nothing. Callers capture the raw this beside the handle and may use it only after a
    // successful lock.
    return c->gameObject() ? c->gameObject()->weak_from_this() : std::weak_ptr<platform::GameObject>();
}

}  // namespace

// ---- row

UIParam RankingSlot::makeHeroParam(std::shared_ptr<HeroLevelRankView> rank) {
    return rankingRowParam(PopupType::Hero, "hero_rank", std::move(rank));
}
UIParam RankingSlot::makeGuardianParam(std::shared_ptr<GuardianCountRankView> rank) {
    return rankingRowParam(PopupType::guardians, "guardian_rank", std::move(rank));
}
UIParam RankingSlot::makePvPParam(std::shared_ptr<ArenaRankView> rank) {
    return rankingRowParam(PopupType::pvp, "arena_rank", std::move(rank));
}
UIParam RankingSlot::makePyramidParam(std::shared_ptr<TowerRankView> rank) {
    return rankingRowParam(PopupType::pyramid, "tower_rank", std::move(rank));
}
UIParam RankingSlot::makeDeptParam(std::shared_ptr<GuildbossRankView> rank) {
    return rankingRowParam(PopupType::department, "dept_rank", std::move(rank));
}

platform::ui::RectTransform* RankingSlot::rectTransform() const {
    return gameObject()->getComponent<platform::ui::RectTransform>();
}

void RankingSlot::init() {
    // A recycled row is built again and again, so the lookups and the button binding are done only
    // the first time.
    if (onInit) return;
    auto* root = gameObject();
    // The medal objects are named from 1, so index 0 is the medal of first place.
    for (size_t i = 0; i < rankObj.size(); ++i) rankObj[i] = requireObject(root, "Rank/Icon/" + std::to_string(i + 1));
    rankText = requireElement<Text>(root, "Rank/Text");
    nicknameText = requireElement<Text>(root, "Nickname");
    pointText = requireElement<Text>(root, "text_point");
    guardianInfo = requireObject(root, "Guardians");
    for (size_t i = 0; i < gradeAmountTextArr.size(); ++i) {
        const std::string col = "Guardians/Text_grade/" + std::to_string(i + 1);
        gradeAmountTextArr[i] = requireElement<Text>(root, col + "/Text_amount");
        gradeText[i] = requireElement<Text>(root, col + "/Text_grade");
    }
    pvpInfo = requireObject(root, "PvP");
    pvpRankText = requireElement<Text>(root, "PvP/text_rank");
    pvpPointText = requireElement<Text>(root, "PvP/text_point");
    teamBtn_.bind(root, "Btn_Team", [this] { onClickTeamBtn(); });
    onInit = true;
    initLocale();
}

void RankingSlot::initLocale() {
    applyLocaleFont({rankText, nicknameText, pointText, pvpRankText, pvpPointText});
    for (size_t i = 0; i < gradeText.size(); ++i) {
        applyLocaleFont({gradeAmountTextArr[i], gradeText[i]});
        // Column 0 is labelled with guardian rank 7 and column 3 with rank 4, the order in which
        // buildGuardian fills the amounts.
        rankingSetText(gradeText[i], Locale::getGuardianRankName(kRankingGradeColumns[i]));
    }
}

void RankingSlot::reloadLocale() {
    if (!onInit) return;
    initLocale();
    // No clear is needed first: the record is unchanged, so the same cells are shown again with
    // new texts.
    fillInfo();
}

// The order matters. init finds the elements that clear hides, and clear must come before
// buildInfo because the build methods only switch parts on; without it a reused row could keep the
// medal of the player it showed before.
void RankingSlot::build(const UIParam& param) {
    init();
    clear();
    buildInfo(param);
    gameObject()->setActive(true);
}

// The nickname is not hidden, since each of the four player builders writes it, with an empty text
// when the record is missing.
void RankingSlot::clear() {
    for (auto* m : rankObj) setShown(m, false);
    setShown(rankText, false);
    setShown(pointText, false);
    setShown(guardianInfo, false);
    setShown(pvpInfo, false);
}

void RankingSlot::buildInfo(const UIParam& param) {
    slotType = paramOr<PopupType>(param, "type", PopupType::Hero);
    // All records are dropped before one is read, so a reused row holds at most the record of its
    // current tab.
    hRank.reset();
    gRank.reset();
    pRank.reset();
    tRank.reset();
    dRank.reset();
    switch (slotType) {
    case PopupType::Hero: hRank = paramOr<std::shared_ptr<HeroLevelRankView>>(param, "hero_rank", nullptr); break;
    case PopupType::guardians:
        gRank = paramOr<std::shared_ptr<GuardianCountRankView>>(param, "guardian_rank", nullptr);
        break;
    case PopupType::pvp: pRank = paramOr<std::shared_ptr<ArenaRankView>>(param, "arena_rank", nullptr); break;
    case PopupType::pyramid: tRank = paramOr<std::shared_ptr<TowerRankView>>(param, "tower_rank", nullptr); break;
    case PopupType::department:
        dRank = paramOr<std::shared_ptr<GuildbossRankView>>(param, "dept_rank", nullptr);
        break;
    }
    fillInfo();
}

// Works only from slotType and the stored record, which lets build and reloadLocale share it. A
// department row draws nothing here, as that tab uses RaidSeasonRankingSlot rows.
void RankingSlot::fillInfo() {
    switch (slotType) {
    case PopupType::Hero: buildHero(); break;
    case PopupType::guardians: buildGuardian(); break;
    case PopupType::pvp: buildPvP(); break;
    case PopupType::pyramid: buildPyramid(); break;
    case PopupType::department: break;
    }
}

void RankingSlot::showRankText(const std::string& text) {
    rankingSetText(rankText, text);
    setShown(rankText, true);
}

// Shows either a medal or the rank text and relies on clear having hidden both. Rank 2 lights
// rankObj[1] and leaves the text hidden; rank 57 with percent "-1" shows the place 57; rank 57
// with percent "12" shows "12%"; rank -1 with "30" shows "30%".
void RankingSlot::buildRank(int rank, const std::string& percent) {
    if (rank >= 1 && rank <= 3) {
        setShown(rankObj[static_cast<size_t>(rank - 1)], true);
        return;
    }
    if (rank == -1) showRankText(percent + "%");
    else if (rank == 0) showRankText("-");
    else if (percent == "-1") showRankText(rankingValue("PYRAMID_SEASON_RANKING", Util::digit(rank)));
    else showRankText(percent + "%");
}

void RankingSlot::buildRankText(const std::string& rank, const std::string& percent) {
    int value = 0;
    const char* end = rank.data() + rank.size();
    const auto [ptr, ec] = std::from_chars(rank.data(), end, value);
    // The whole text has to be consumed: "12a" stops before the end, "+5" does not parse, and a
    // number too large for int sets ec, so all three show "-". "-1" parses and goes on to the
    // percentage form.
    if (rank.empty() || ec != std::errc() || ptr != end) {
        Log::w(kRankingPopupTag, "rank is no whole number", rank);
        showRankText("-");
        return;
    }
    buildRank(value, percent);
}

// A row whose record is missing: logged, no name, the place "-" left hidden.
void RankingSlot::missingRecord(const char* what) {
    // The log names the local player, with id 0 and no name when no player is loaded.
    const auto& p = PlayerDataSet::player;
    Log::w(std::string(what) + " Is Null : " + (p ? std::to_string(p->id) : std::string("0")) + " " +
           (p ? p->name : std::string()));
    rankingSetText(rankText, "-");
    // An empty name turns the team button off. Without this a reused row would ask for the team of
    // the player it showed before.
    playerName.clear();
    rankingSetText(nicknameText, "");
}

void RankingSlot::buildHero() {
    // Returning here leaves pvpInfo hidden, so a hero row without a record shows no level or
    // stage.
    if (!hRank) {
        missingRecord("HeroLevelRankView");
        return;
    }
    // The name is kept raw because rankingTeam sends it to the server; only the texts on screen
    // get the escaped form.
    playerName = hRank->player_name;
    rankingSetText(nicknameText, RichText::escape(playerName));
    buildRank(hRank->rank, hRank->percent_rank);
    // The arena cells double as the hero board's cells: the rank text holds the level and the
    // point text the stage.
    rankingSetText(pvpRankText, rankingValue("DISPATCH_LV_ENG", Util::digit(hRank->player_level)));
    int stage = hRank->player_max_stage;
    const auto& p = PlayerDataSet::player;
    // On the player's own row, recognised by name, the local stage wins when it is ahead of the
    // board's. With 120 in the record and 125 locally the row shows 125; with 130 in the record it
    // stays 130.
    if (p && hRank->player_name == p->name) stage = std::max(p->stage(), stage);
    rankingSetText(pvpPointText, rankingValue("STAGE", Util::digit(stage)));
    setShown(pvpInfo, true);
}

void RankingSlot::buildGuardian() {
    if (gRank) {
        playerName = gRank->player_name;
        rankingSetText(nicknameText, RichText::escape(playerName));
        buildRankText(gRank->rank, gRank->percent_rank);
        // Highest guardian rank first, matching the column labels set in initLocale.
        const int counts[4] = {gRank->rank7, gRank->rank6, gRank->rank5, gRank->rank4};
        for (size_t i = 0; i < gradeAmountTextArr.size(); ++i)
            rankingSetText(gradeAmountTextArr[i], Util::digit(counts[i]));
    } else {
        missingRecord("GuardianRankView");
        // Without a record the four columns are still shown, so they are set to zero rather than
        // left with a previous player's counts.
        for (auto* t : gradeAmountTextArr) rankingSetText(t, "0");
    }
    setShown(guardianInfo, true);
}

void RankingSlot::buildPvP() {
    if (pRank) {
        playerName = pRank->player_name;
        rankingSetText(nicknameText, RichText::escape(playerName));
        // This record carries its rank as text, hence the parsing variant; the hero and tower
        // records hold a number and call buildRank directly.
        buildRankText(pRank->rank, pRank->percent_rank);
        rankingSetText(pvpRankText, Locale::getPvPRankName(pRank->league_id));
        rankingSetText(pvpPointText, rankingValue("SCORE", Util::digit(pRank->score)));
    } else {
        missingRecord("ArenaRankView");
    }
    setShown(pvpInfo, true);
}

void RankingSlot::buildPyramid() {
    if (!tRank) {
        missingRecord("TowerRankView");
        return;
    }
    playerName = tRank->player_name;
    rankingSetText(nicknameText, RichText::escape(playerName));
    // The percentage is a number in this record. Turned into text, -1 becomes "-1", the value for
    // which buildRank shows the place instead of a percentage.
    buildRank(tRank->rank, std::to_string(tRank->percent_rank));
    rankingSetText(pointText, rankingValue("FLOOR", Util::digit(tRank->floor)));
    setShown(pointText, true);
}

void RankingSlot::onClickTeamBtn() {
    SoundControl::playEffectBtn(1);
    if (playerName.empty()) return;
    // The row can be destroyed with the popup while the request is under way, so the handle is
    // checked before this is touched.
    RankingLogic::rankingTeam(playerName, [self = rankingHandle(this), this] {
        if (self.lock()) afterTeamList();
    });
}

void RankingSlot::afterTeamList() {
    const std::string title = Locale::getValue("SOMEONE_ALLY", std::vector<std::string>{RichText::escape(playerName)})
                                  .value_or("");
    // The team itself is not passed along: afterRankingTeam has already put it into RankingDataSet
    // when this callback runs.
    UIManager::load(UI::Type::guardian_list_rank,
                    GuardianListUI::makeParam(title, GuardianListUI::GuardianListType::team, 0,
                                              &RankingSlot::loadCatalogueInfoPopup, nullptr, 0));
}

// Static, so its address can be handed to the list as a plain function that does not depend on
// this row still existing.
void RankingSlot::loadCatalogueInfoPopup(const std::string& guardianType) {
    UIManager::load(UI::Type::guardian_model_detail, GuardianModelDetailUI::makeParam(guardianType, true));
}

// The button's handler captures this, so the binding is given up together with the row.
void RankingSlot::onDestroy() { teamBtn_.release(); }

// ---- department tab

void PvpRaidRankingPanel::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    objRanking = requireObject(root, "Content_BeforeRanking");
    screctList = requireObject(root, "Content_BeforeRanking/List");
    trContent = requireObject(root, "Content_BeforeRanking/List/Viewport/Content");
    if (auto* own = requireObject(root, "DeptRank")) {
        // Uses the row component the layout already has and adds one only when there is none. It
        // is initialised before initLocale below passes the locale on to it.
        myGuildInfo = own->getComponent<RaidSeasonRankingSlot>();
        if (!myGuildInfo) myGuildInfo = own->addComponent<RaidSeasonRankingSlot>();
        myGuildInfo->initUI();
    }
    initLocale();
}

void PvpRaidRankingPanel::initLocale() {
    if (myGuildInfo) myGuildInfo->initLocale();
    // Covers hidden rows too, because slotAt hands them out again later without setting their
    // locale.
    for (auto& [n, row] : slotDict) row->initLocale();
}

void PvpRaidRankingPanel::close() {
    setShown(myGuildInfo, false);
    setShown(objRanking, false);
}

// Rows are hidden, not destroyed, and stay in slotDict for the next ranking.
void PvpRaidRankingPanel::ClearSlot() {
    for (auto& [n, row] : slotDict) setShown(row, false);
}

void PvpRaidRankingPanel::Build() {
    ClearSlot();
    // The callback brings no data; BuildMain reads the ranking from GuildbossDataSet.
    GuildRaidLogic::reqGuildbossRankingPage([self = rankingHandle(this), this] {
        if (self.lock()) BuildMain();
    });
}

// Rows are made on demand and reused by position. After a ranking of five guilds, one of three
// takes rows 1 to 3 again while 4 and 5 stay hidden. A row that could not be made is not stored,
// so the next ranking tries again.
RaidSeasonRankingSlot* PvpRaidRankingPanel::slotAt(int n) {
    if (auto it = slotDict.find(n); it != slotDict.end()) return it->second;
    auto* row = PrefabManager::newRow<RaidSeasonRankingSlot>("guild_raid_season_ranking_slot", trContent,
                                                             kRankingPopupTag);
    if (row) slotDict[n] = row;
    return row;
}

void PvpRaidRankingPanel::BuildMain() {
    setShown(myGuildInfo, true);
    setShown(objRanking, true);
    if (myGuildInfo) {
        if (GuildbossDataSet::curRank) myGuildInfo->Build(GuildbossDataSet::curRank);
        else setShown(myGuildInfo, false);
    }
    const auto& list = GuildbossDataSet::curRankList;
    // With no list the rows simply stay hidden, as ClearSlot left them.
    if (!list || list->empty()) return;
    int n = 0;
    for (const auto& view : *list) {
        // Counting up before the call makes the first row position 1.
        auto* row = slotAt(++n);
        // Later rows come from the same template, so filling ends at the first one that cannot be
        // made.
        if (!row) break;
        row->Build(view);
        setShown(row, true);
    }
}

// ---- popup

UIParam RankingPopup::makeParam(PopupType type) {
    auto p = newParam();
    (*p)["type"] = type;
    return p;
}

void RankingPopup::init() {
    if (onInit) return;
    auto* root = gameObject();
    const std::string pvp = "PopUP/frame/PvP/";
    const std::string tabs = pvp + "Tab/Tab_Menu";
    toggleGroup = requireElement<platform::ui::ToggleGroup>(root, tabs);
    // Addresses of the members, so that one loop can assign all five toggles. The order is that of
    // kRankingTabPaths.
    std::array<platform::ui::Toggle**, 5> toggles = {&heroToggle, &guardianToggle, &pvpToggle, &pyramidToggle,
                                                     &deptToggle};
    for (size_t i = 0; i < toggles.size(); ++i) {
        const std::string path = tabs + "/" + kRankingTabPaths[i];
        *toggles[i] = requireElement<platform::ui::Toggle>(root, path);
        toggleText[i] = requireElement<Text>(root, path + "/Label");
        // A toggle missing from the layout is skipped here and at the listeners below; the other
        // tabs keep working.
        if (auto* t = *toggles[i]) {
            auto* style = t->gameObject()->getComponent<ZorvToggleType2>();
            if (!style) style = t->gameObject()->addComponent<ZorvToggleType2>();
            style->init();
        }
    }
    if (auto* node = requireObject(root, pvp + "FrameScroll/Loop Vertical Scroll Rect"))
        scrollRect = RecycleScrollList::attachTo(node);
    noRankObj = requireObject(root, pvp + "FrameScroll/NoRank");
    noRankObjText = requireElement<Text>(root, pvp + "FrameScroll/NoRank");
    closeBtn_.bind(root, "PopUP/close_icon", [this] { onClickCloseBtn(); });
    if (auto* own = requireObject(root, pvp + "MyInfo")) {
        myInfo = own->getComponent<RankingSlot>();
        if (!myInfo) myInfo = own->addComponent<RankingSlot>();
        myInfo->init();
    }
    titleText = requireElement<Text>(root, "PopUP/Title/Text");
    if (auto* panel = requireObject(root, "PopUP/frame/PvP")) {
        // Added without looking for an existing component, which relies on the onInit check above
        // letting this run once per popup.
        raidRankingPanel = panel->addComponent<PvpRaidRankingPanel>();
        raidRankingPanel->initUI();
    }
    onInit = true;
    initLocale();
    // Without a list or its content no pool is made, and GetSlot then returns null.
    if (scrollRect && scrollRect->content) {
        auto layout = PrefabManager::getInstancePrefab("pvp_ranking_slot");
        if (!layout) Log::w(kRankingPopupTag, "no row template", "pvp_ranking_slot");
        slotPool = std::make_unique<ObjectPool<RankingSlot>>(
            [layout](platform::GameObject* p) {
                // Without the template the pool still gets an object, an empty one, instead of
                // null. The layout is captured by value, so it stays usable after init returns.
                return layout ? layout->instantiate(p) : platform::GameObject::create("missing_slot");
            },
            *scrollRect->content->gameObject(), POOL_SIZE);
    }
    // Same order as the toggles, so that listener i reports the tab of toggle i.
    const std::array<void (RankingPopup::*)(bool), 5> handlers = {
        &RankingPopup::onChangeHeroToggle, &RankingPopup::onChangeGuardianToggle, &RankingPopup::onChangePvPToggle,
        &RankingPopup::onChangePyramidToggle, &RankingPopup::onChangeDeptToggle};
    for (size_t i = 0; i < toggles.size(); ++i)
        if (auto* t = *toggles[i])
            toggleListener_[i] = t->onValueChanged.addListener([this, h = handlers[i]](bool on) { (this->*h)(on); });
    // Starts with all tabs off, so that build's switching on is a real change that reaches the
    // listener. The off notices this may raise are ignored by onChangeToggle.
    clear();
}

void RankingPopup::initLocale() {
    applyLocaleFont({titleText, noRankObjText});
    rankingSetText(titleText, Locale::get("RANKING"));
    rankingSetText(noRankObjText, Locale::get("NO_RANKED_YET"));
    for (size_t i = 0; i < toggleText.size(); ++i) {
        applyLocaleFont(toggleText[i]);
        rankingSetText(toggleText[i], Locale::get(kRankingTabTexts[i]));
    }
}

void RankingPopup::reloadLocale() {
    if (!onInit) return;
    initLocale();
    if (myInfo) myInfo->reloadLocale();
    if (scrollRect)
        for (auto* s : scrollRect->getISlotList())
            if (auto* ui = dynamic_cast<UI*>(s)) ui->reloadLocale();
    if (slotPool) slotPool->reloadLocale();
    if (raidRankingPanel) raidRankingPanel->initLocale();
}

void RankingPopup::build(const UIParam& param) {
    init();
    // Must be set before buildRanking, which picks the toggle by it.
    popupType = paramOr<PopupType>(param, "type", PopupType::Hero);
    buildRanking();
    // Closed only after a tab has been chosen, because clear leaves the group open for having none
    // on.
    if (toggleGroup) toggleGroup->allowSwitchOff = false;
    gameObject()->setActive(true);
}

platform::ui::Toggle* RankingPopup::toggleOf(PopupType type) const {
    switch (type) {
    case PopupType::Hero: return heroToggle;
    case PopupType::guardians: return guardianToggle;
    case PopupType::pvp: return pvpToggle;
    case PopupType::pyramid: return pyramidToggle;
    case PopupType::department: return deptToggle;
    }
    // Reached for a value outside the enum; buildRanking then logs it and requests nothing.
    return nullptr;
}

// Switching the toggle on reaches buildTab through its listener, so calling buildTab in that
// branch as well would send the request twice.
void RankingPopup::buildRanking() {
    auto* toggle = toggleOf(popupType);
    if (!toggle) {
        Log::w(kRankingPopupTag, "no tab", static_cast<int>(popupType));
        return;
    }
    // Opened again without having been closed through the popup: the tab asks again.
    if (toggle->isOn()) buildTab(popupType);
    else toggle->setIsOn(true);
}

void RankingPopup::onChangeToggle(bool on, PopupType type) {
    // Changing tabs reports the old toggle going off and the new one coming on; only the second
    // starts a board.
    if (!on) return;
    SoundControl::playEffectBtn(1);
    // Stored before buildTab because requestBoard sends popupType as the tab number.
    popupType = type;
    buildTab(type);
}

void RankingPopup::onChangeHeroToggle(bool on) { onChangeToggle(on, PopupType::Hero); }
void RankingPopup::onChangeGuardianToggle(bool on) { onChangeToggle(on, PopupType::guardians); }
void RankingPopup::onChangePvPToggle(bool on) { onChangeToggle(on, PopupType::pvp); }
void RankingPopup::onChangePyramidToggle(bool on) { onChangeToggle(on, PopupType::pyramid); }
void RankingPopup::onChangeDeptToggle(bool on) { onChangeToggle(on, PopupType::department); }

void RankingPopup::buildTab(PopupType type) {
    switch (type) {
    case PopupType::Hero: buildHeroRanking(); break;
    case PopupType::guardians: buildGuardianRanking(); break;
    case PopupType::pvp: buildPvPRanking(); break;
    case PopupType::pyramid: buildPyramidRanking(); break;
    case PopupType::department: buildDeptRanking(); break;
    }
}

// Common path of the four player boards: the raid panel makes room for the list at once, and the
// reply runs the given after method. For the arena tab this sends 3 and ends in afterPvpRanking.
void RankingPopup::requestBoard(void (RankingPopup::*after)()) {
    if (raidRankingPanel) raidRankingPanel->close();
    prevRankOnOff(true);
    RankingLogic::rankingPage(static_cast<int>(popupType), [self = rankingHandle(this), this, after] {
        if (self.lock()) (this->*after)();
    });
}

void RankingPopup::buildHeroRanking() { requestBoard(&RankingPopup::afterHeroRanking); }
void RankingPopup::buildGuardianRanking() { requestBoard(&RankingPopup::afterGuardianRanking); }
void RankingPopup::buildPvPRanking() { requestBoard(&RankingPopup::afterPvpRanking); }
void RankingPopup::buildPyramidRanking() { requestBoard(&RankingPopup::afterPyramidRanking); }

// The reverse of requestBoard: the player list and own row are hidden, and the panel sends its own
// request.
void RankingPopup::buildDeptRanking() {
    prevRankOnOff(false);
    if (raidRankingPanel) raidRankingPanel->Build();
}

void RankingPopup::prevRankOnOff(bool on) {
    setShown(scrollRect, on);
    setShown(myInfo, on);
}

void RankingPopup::fillList(ParamList rows) {
    // The popup passes itself as the source of rows, which are supplied through GetSlot and taken
    // back through ReturnSlot. An empty set of rows is passed on too.
    if (scrollRect) scrollRect->build(RecycleScrollList::makeParam(this, std::move(rows), 0, false, 0, 5000, false));
}

namespace {

// A null list gives no rows, but a null record inside a list still gives one, in the
// missing-record form. The maker fixes which tab the rows belong to.
template <class T>
ParamList rankingRows(const RankingDataSet::List<T>& list, UIParam (*maker)(std::shared_ptr<T>)) {
    ParamList rows;
    if (!list) return rows;
    rows.reserve(list->size());
    for (const auto& r : *list) rows.push_back(maker(r));
    return rows;
}

}  // namespace

void RankingPopup::afterHeroRanking() {
    // The own row takes the same kind of parameter as the list rows; when the player has no record
    // it shows the missing-record form.
    if (myInfo) myInfo->build(RankingSlot::makeHeroParam(RankingDataSet::myHeroRanking));
    fillList(rankingRows(RankingDataSet::heroRankingList, &RankingSlot::makeHeroParam));
}

void RankingPopup::afterGuardianRanking() {
    if (myInfo) myInfo->build(RankingSlot::makeGuardianParam(RankingDataSet::myGuardianRanking));
    fillList(rankingRows(RankingDataSet::guardianRankingList, &RankingSlot::makeGuardianParam));
}

void RankingPopup::afterPvpRanking() {
    if (myInfo) myInfo->build(RankingSlot::makePvPParam(RankingDataSet::myArenaRanking));
    fillList(rankingRows(RankingDataSet::arenaRankingList, &RankingSlot::makePvPParam));
}

void RankingPopup::afterPyramidRanking() {
    if (myInfo) myInfo->build(RankingSlot::makePyramidParam(RankingDataSet::myTowerRanking));
    fillList(rankingRows(RankingDataSet::towerRankingList, &RankingSlot::makePyramidParam));
}

ISlotUI* RankingPopup::GetSlot() { return slotPool ? slotPool->GetObj() : nullptr; }

void RankingPopup::ReturnSlot(ISlotUI* slot) {
    // A slot of another type, or one arriving when there is no pool, is ignored.
    if (auto* s = dynamic_cast<RankingSlot*>(slot); s && slotPool) slotPool->ReturnObj(s);
}

void RankingPopup::onClickCloseBtn() {
    SoundControl::playEffectBtn(2);
    UIManager::unload(UI::Type::ranking, false);
    // Switching the tabs off here lets the next opening start its board through the toggle again.
    clear();
    if (scrollRect) scrollRect->clearCells();
}

bool RankingPopup::onBack() {
    UIManager::unload(UI::Type::ranking, false);
    clear();
    return true;
}

void RankingPopup::clear() {
    if (!toggleGroup) {
        // Without a group the toggles are switched off one by one, each if it exists.
        for (auto* t : {heroToggle, guardianToggle, pvpToggle, pyramidToggle, deptToggle})
            if (t) t->setIsOn(false);
        return;
    }
    // build forbids having no tab on, so this has to be allowed again before all of them go off.
    toggleGroup->allowSwitchOff = true;
    toggleGroup->setAllTogglesOff();
}

void RankingPopup::onDestroy() {
    closeBtn_.release();
    std::array<platform::ui::Toggle*, 5> toggles = {heroToggle, guardianToggle, pvpToggle, pyramidToggle, deptToggle};
    // The listeners capture this and must not outlive the popup. An entry of 0 means that no
    // listener was added for that toggle.
    for (size_t i = 0; i < toggles.size(); ++i)
        if (toggles[i] && toggleListener_[i]) toggles[i]->onValueChanged.removeListener(toggleListener_[i]);
}

}  // namespace game
