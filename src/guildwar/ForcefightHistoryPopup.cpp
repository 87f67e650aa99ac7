// The guild war history popup and its history tab.
#include "guildwar/ForcefightHistoryPopup.h"

#include <string>

#include "core/foundation/Bean.h"
#include "core/foundation/BigDouble.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/time/TimeControl.h"
#include "core/util/RichText.h"
#include "core/util/ZUtil.h"
#include "guild/GuildDataSet.h"
#include "guildwar/WarDataSet.h"
#include "guildwar/WarLogic.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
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

const bool kForcefightHistoryPopupRegistered = UIRegistry::add<ForcefightHistoryPopup>("ForcefightHistoryPopup");
constexpr const char* kForcefightHistoryPopupTag = "[ForcefightHistoryPopup]";
constexpr float kHistoryRowSpacing = 8;  // layout units between two war rows

// The three tables run in parallel: entry i belongs to tab i + 1, the number held in curTab. Tab
// 3, for example, reads index 2 in each, giving Tab_TournamentRanking, TOURNAMENT_RANKING and the
// TournamentRanking panel. Reordering one table means reordering the other two, the panel creation
// in initUI and the switch in BuildMain.
constexpr const char* kHistoryTabs[ForcefightHistoryPopup::kTabs] = {
    "PopUP/frame/TabMenu/tab/Tab_History", "PopUP/frame/TabMenu/tab/Tab_DeptRanking",
    "PopUP/frame/TabMenu/tab/Tab_TournamentRanking", "PopUP/frame/TabMenu/tab/Tab_HallofFame"};
constexpr const char* kHistoryTabKeys[ForcefightHistoryPopup::kTabs] = {"FORCEFIGHT_HISTORY", "GUILD_RANKING",
                                                                        "TOURNAMENT_RANKING", "HALL_OF_FAME"};
constexpr const char* kHistoryPanels[ForcefightHistoryPopup::kTabs] = {
    "PopUP/frame/History", "PopUP/frame/DeptRanking", "PopUP/frame/TournamentRanking", "PopUP/frame/HallofFame"};

// Skips a null text, so an element missing from the layout costs its own value and the rest still
// gets drawn.
void historySet(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

// Exactly one mark is shown. The comparison is with "Meca" alone, so any other value, an empty
// string included, shows the magi mark.
void historyLegion(platform::GameObject* magi, platform::GameObject* meca, const std::string& legion) {
    const bool isMeca = legion == "Meca";
    setShown(magi, !isMeca);
    setShown(meca, isMeca);
}

// The grade name of the rank-table row of grade; empty without one.
std::string historyGradeName(int64_t grade) {
    const auto row = WarDataSet::getWarRankModel(static_cast<int>(grade));
    return row ? row->getGradeName() : "";
}

// The brackets are added around the localized text here, so a translation need not carry them. The
// win count is the first argument and the loss count the second.
std::string historyWinLose(int win, int lose) {
    return "(" +
           Locale::getValueDataDefault("FORCEFIGHT_WINLOSE_VIEW_MSG", "", {std::to_string(win), std::to_string(lose)}) +
           ")";
}

}  // namespace

// ---- history row

void ForcefightHistorySlot::initUI() {
    // GetSlot and Build both call this, and rows are reused, so the flag keeps the element lookup
    // to the first call.
    if (onInit) return;
    auto* root = gameObject();
    // Both sides have the same elements below them, so one lambda binds either from its path
    // prefix: "frame/DeptInfo" gives "frame/DeptInfo/icon/icon_magi", and the enemy side differs
    // by the prefix alone.
    auto bindSide = [root](Side& side, const std::string& at) {
        side.textName = requireElement<Text>(root, at + "/Text_name");
        side.textGrade = requireElement<Text>(root, at + "/Text_Grade");
        side.objMagi = requireObject(root, at + "/icon/icon_magi");
        side.objMeca = requireObject(root, at + "/icon/icon_mecha");
    };
    bindSide(me, "frame/DeptInfo");
    bindSide(oppo, "frame/DeptInfo_Enemy");
    objVictory = requireObject(root, "frame/BattleResult/Image_Victory");
    objDefeat = requireObject(root, "frame/BattleResult/Image_Defeat");
    textMember = requireElement<Text>(root, "frame/VS/Text_DeptMember");
    textEnemyMember = requireElement<Text>(root, "frame/VS/Text_EnemyDeptMember");
    textTime = requireElement<Text>(root, "frame/frame/Text_time");
    textScore = requireElement<Text>(root, "frame/frame/ForceFightScore/Text_Score");
    textMvp = requireElement<Text>(root, "frame/frame/ForceFightMVP/Text_mvp");
    textMvpKill = requireElement<Text>(root, "frame/frame/ForceFightMVP/Text_Win");
    onInit = true;
    initLocale();
}

void ForcefightHistorySlot::initLocale() {
    applyLocaleFont({me.textName, me.textGrade, oppo.textName, oppo.textGrade, textMember, textEnemyMember, textTime,
                     textScore, textMvp, textMvpKill});
}

UIParam ForcefightHistorySlot::makeParam(std::shared_ptr<WarHistoryView> view) {
    // The key and the stored shared_ptr type must stay the same as those build reads with paramOf,
    // or the row finds no war to draw.
    auto p = UI::newParam();
    (*p)["view"] = std::move(view);
    return p;
}

platform::ui::RectTransform* ForcefightHistorySlot::rectTransform() const {
    return gameObject() ? gameObject()->getComponent<platform::ui::RectTransform>() : nullptr;
}

// A parameter without a view becomes a null pointer, which Build accepts.
void ForcefightHistorySlot::build(const UIParam& param) {
    const auto* view = UI::paramOf<std::shared_ptr<WarHistoryView>>(param, "view");
    Build(view ? *view : nullptr);
}

// Binding comes first so that a row not yet set up can be built directly. After a null view the
// row keeps what it showed before, which matters because rows are reused for other wars.
void ForcefightHistorySlot::Build(std::shared_ptr<WarHistoryView> view) {
    initUI();
    if (!view) return;
    const auto& v = *view;
    // Names are escaped so that markup characters in them are shown as typed instead of styling
    // the text. The opponent's name and the MVP's get the same treatment below.
    historySet(me.textName, RichText::escape(v.name_me));
    historySet(me.textGrade, historyGradeName(v.league_me));
    historyLegion(me.objMagi, me.objMeca, v.legion_me);
    historySet(oppo.textName, RichText::escape(v.name_oppo));
    historySet(oppo.textGrade, historyGradeName(v.league_oppo));
    historyLegion(oppo.objMagi, oppo.objMeca, v.legion_oppo);
    // One flag drives both images, so there is no third state: a war that is not a win shows the
    // defeat image.
    setShown(objVictory, v.is_win);
    setShown(objDefeat, !v.is_win);
    // Remaining members over the total: 12 left out of 30 reads "12/30".
    historySet(textMember, std::to_string(v.remain_me) + "/" + std::to_string(v.total_me));
    historySet(textEnemyMember, std::to_string(v.remain_oppo) + "/" + std::to_string(v.total_oppo));
    historySet(textTime, TimeControl::getTimeToStrWarHistory(v.start_at));
    // The earlier ladder score goes in first and the points of this war second; the localized text
    // refers to them by that order.
    historySet(textScore, Locale::getValueDataDefault("FORCEFIGHT_HISTORY_SCORE", "",
                                                      {std::to_string(v.prev_ladder), std::to_string(v.get_point)}));
    historySet(textMvp, RichText::escape(v.mvp));
    historySet(textMvpKill, Locale::getValueDataDefault("FORCEFIGHT_RESULT_RANKING_2", "", {std::to_string(v.mvp_kill)}));
}

// ---- history panel

void ForcefightHistoryPanel::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    imgEmblem = requireElement<platform::ui::Image>(root, "Info/Embelm/Sample");
    objMagi = requireObject(root, "Info/Embelm/icon_magi");
    objMeca = requireObject(root, "Info/Embelm/icon_mecha");
    textName = requireElement<Text>(root, "Info/text_name");
    textLevel = requireElement<Text>(root, "Info/FrameLevel/Text");
    textSubTitle = requireElement<Text>(root, "Info/Text");
    textGrade = requireElement<Text>(root, "Info/ForceFight/Text_Grade");
    textWinLose = requireElement<Text>(root, "Info/ForceFight/Text_WiningRate");
    textEmpty = requireElement<Text>(root, "frame_List/DeptInfo_0");
    trContent = requireObject(root, "frame_List/ScrollView/Viewport/Content");
    if (auto* node = requireObject(root, "frame_List/ScrollView"))
        scrollList = RecycleScrollList::attachTo(node);
    if (scrollList) scrollList->spacing = kHistoryRowSpacing;
    // The pool creates its rows below the list's content object, so it can be set up only once the
    // list has one. Without the list or the template slotPool stays null, GetSlot returns null,
    // and the head of the panel still works.
    if (scrollList && scrollList->content) {
        if (auto layout = PrefabManager::getInstancePrefab("war_history_slot"))
            slotPool = std::make_unique<ObjectPool<ForcefightHistorySlot>>(
                [layout](platform::GameObject* parent) { return layout->instantiate(parent); },
                *scrollList->content->gameObject(), 0);
        else
            Log::e(kForcefightHistoryPopupTag, "no template war_history_slot");
    }
    onInit = true;
    initLocale();
}

void ForcefightHistoryPanel::initLocale() {
    applyLocaleFont({textName, textLevel, textGrade, textWinLose});
    setLocaleText(textSubTitle, "FORCEFIGHT_STATICS");
    setLocaleText(textEmpty, "FORCEFIGHT_NO_HISTORY_MEMBER");
    // Reaches the rows that already exist when the language changes. Rows made later take their
    // fonts from their own initUI.
    if (trContent)
        for (const auto& child : trContent->children())
            if (auto* row = child->getComponent<ForcefightHistorySlot>()) row->initLocale();
}

void ForcefightHistoryPanel::Build() {
    initUI();
    // Without a guild the head keeps its former contents, and the history is requested all the
    // same.
    if (const auto guild = GuildDataSet::getCurGuild()) {
        if (imgEmblem) imgEmblem->sprite = GuildDataSet::getEmblemSprite(guild->emblem);
        historySet(textName, RichText::escape(guild->name));
        historySet(textLevel, "Lv." + std::to_string(guild->level));
        historyLegion(objMagi, objMeca, guild->legion);
    } else {
        Log::w(kForcefightHistoryPopupTag, "no guild held");
    }
    const auto& own = WarDataSet::curGuildwar;
    // Null in two cases: there is no war record, or its grade has no row in the rank table. Both
    // are drawn as unranked with 0 wins and 0 losses, so a record with 5 wins but an unknown grade
    // also shows zeros.
    const auto rankRow = own ? WarDataSet::getWarRankModel(static_cast<int>(own->grade)) : nullptr;
    if (rankRow) {
        historySet(textGrade, Locale::getValueDataDefault("FORCEFIGHT_HISTORY_GRADE_RANK", "",
                                                          {rankRow->getGradeName(), std::to_string(own->rank)}));
        historySet(textWinLose, historyWinLose(own->win, own->lose));
    } else {
        historySet(textGrade, Locale::get("UNRANK"));
        historySet(textWinLose, historyWinLose(0, 0));
    }
    // The old rows, list and empty text go before the request is sent, so nothing from an earlier
    // reply stands on screen while the new one is awaited.
    if (scrollList) scrollList->clearCells();
    historyList.reset();
    setShown(textEmpty, false);
    // The reply can arrive after the popup has been destroyed. The callbacks capture a raw this,
    // so they may touch it only after this weak pointer has locked.
    std::weak_ptr<platform::GameObject> self = gameObject()->weak_from_this();
    WarLogic::reqWarHistoryView(
        [self, this](const platform::json::Value& body) {
            // With the panel alive, afterWarHistoryView ends the spinner. Otherwise it has to be
            // ended here, or it would stay up after the popup is gone.
            if (self.lock())
                afterWarHistoryView(body);
            else
                UIManager::endCommLoading();
        },
        [self, this] {
            if (self.lock()) afterMissing();
        });
}

void ForcefightHistoryPanel::afterWarHistoryView(const platform::json::Value& body) {
    const auto wars = body.find("war_history_list");
    // A payload whose war_history_list is absent or not an array leaves the list null, which
    // BuildList treats like an empty one.
    historyList = wars.isArray() ? std::make_shared<std::vector<std::shared_ptr<WarHistoryView>>>(
                                       Bean::makeBeanList<WarHistoryView>(wars))
                                 : nullptr;
    UIManager::endCommLoading();
    BuildList();
}

// Build has already cleared the rows and the list, so the empty text is all that is left to show.
void ForcefightHistoryPanel::afterMissing() { setShown(textEmpty, true); }

void ForcefightHistoryPanel::BuildList() {
    if (!historyList || historyList->empty()) {
        setShown(textEmpty, true);
        return;
    }
    // One parameter per war, in the order of the reply. The list receives this panel as its source
    // of rows and gets them through GetSlot and ReturnSlot.
    ParamList rows;
    rows.reserve(historyList->size());
    for (const auto& war : *historyList) rows.push_back(ForcefightHistorySlot::makeParam(war));
    if (scrollList)
        scrollList->build(RecycleScrollList::makeParam(this, std::move(rows), 0, false, 0, 5000, false));
}

// A new row is bound here, before the list uses it; for a reused one initUI returns at once. The
// result is null when there is no pool.
ISlotUI* ForcefightHistoryPanel::GetSlot() {
    auto* row = slotPool ? slotPool->GetObj() : nullptr;
    if (row) row->initUI();
    return row;
}

// The list hands rows back by their interface, so the cast recovers the pool's type. A null or a
// slot of another type is ignored.
void ForcefightHistoryPanel::ReturnSlot(ISlotUI* slot) {
    if (auto* row = dynamic_cast<ForcefightHistorySlot*>(slot); row && slotPool) slotPool->ReturnObj(row);
}

// ---- popup

void ForcefightHistoryPopup::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    for (int i = 0; i < kTabs; ++i) {
        const auto n = static_cast<size_t>(i);
        toggleTab[n] = requireElement<platform::ui::Toggle>(root, kHistoryTabs[i]);
        textTab[n] = requireElement<Text>(root, std::string(kHistoryTabs[i]) + "/Label");
        // The returned id is kept because onDestroy needs it to remove the listener. The index is
        // captured by value, as the loop variable is gone by the time a toggle fires.
        if (toggleTab[n])
            toggleListener_[n] = toggleTab[n]->onValueChanged.addListener([this, i](bool on) {
                // Reacts to the toggle going on and ignores the one going off, so that a switch
                // between two tabs leads to one rebuild.
                if (on) changeMainTab(i + 1);
            });
        objPanel[n] = requireObject(root, kHistoryPanels[i]);
    }
    // The panel components are added in code to the layout's objects. A missing object leaves its
    // panel pointer null, which is why later uses test it.
    if (auto* o = objPanel[0]) (historyPanel = o->addComponent<ForcefightHistoryPanel>())->initUI();
    if (auto* o = objPanel[1]) (rankingPanel = o->addComponent<ForcefightGuildRankPanel>())->initUI();
    if (auto* o = objPanel[2]) (tourRankPanel = o->addComponent<ForcefightTourRankPanel>())->initUI();
    if (auto* o = objPanel[3]) (famePanel = o->addComponent<ForcefightFamePanel>())->initUI();
    const std::string bar = "PopUP/frame/ResourceBar/";
    textDiamond = requireElement<Text>(root, bar + "Diamond/Text");
    textForceCoin = requireElement<Text>(root, bar + "ForceCoin/Text");
    textFp = requireElement<Text>(root, bar + "FP/Text");
    textGold = requireElement<Text>(root, bar + "Gold/Text");
    // Diamond and gold are handed to resourceTexts, which linkCallback links. Force coin and FP
    // are written by BuildMain alone, so they change on opening and on a tab switch.
    resourceTexts.addCash(textDiamond);
    resourceTexts.addGold(textGold);
    close_.bind(root, "PopUP/close_icon", [this] { onClickClose(); });
    dim_.bind(root, "dim", [this] { onClickClose(); });
    onInit = true;
    initLocale();
}

void ForcefightHistoryPopup::initLocale() {
    for (size_t i = 0; i < textTab.size(); ++i) setLocaleText(textTab[i], kHistoryTabKeys[i]);
    applyLocaleFont({textDiamond, textForceCoin, textFp, textGold});
}

void ForcefightHistoryPopup::build(const UIParam& param) {
    (void)param;
    initUI();
    BuildMain();
}

// build has already drawn curTab. If switching its toggle on fires the listener, changeMainTab
// finds the same tab and returns, so there is no click sound and no second request.
void ForcefightHistoryPopup::afterActivate() { BuildToggle(); }

void ForcefightHistoryPopup::BuildToggle() {
    // curTab - 1 is used as an array index below, so a value outside 1 to 4 must stop here.
    if (curTab < 1 || curTab > kTabs) return;
    if (auto* t = toggleTab[static_cast<size_t>(curTab - 1)]) t->setIsOn(true);
}

// Leaves no panel visible and no label lit; BuildMain relies on this and then turns on just the
// current one.
void ForcefightHistoryPopup::Clear() {
    for (auto* t : textTab)
        if (t) t->color = ZUtil::noselectColor;
    for (auto* o : objPanel) setShown(o, false);
}

void ForcefightHistoryPopup::BuildMain() {
    Clear();
    resourceTexts.write();
    const auto& wp = WarDataSet::warPlayer;
    // A missing war player counts as 0 points, whereas a missing player on the next line leaves
    // the force coin text as it was.
    historySet(textFp, ZUtil::getSimplifiedBigDouble(BigDouble(static_cast<double>(wp ? wp->force_point : 0)), 0, 2));
    if (const auto& p = PlayerDataSet::player) historySet(textForceCoin, Util::digit(p->force_coin));
    // Comes after Clear and the resource bar, so a tab out of range still updates the bar but
    // shows no panel.
    if (curTab < 1 || curTab > kTabs) return;
    const auto n = static_cast<size_t>(curTab - 1);
    if (auto* t = textTab[n]) t->color = ZUtil::hilightColor;
    setShown(objPanel[n], true);
    switch (curTab) {
        case 1:
            if (historyPanel) historyPanel->Build();
            break;
        case 2:
            if (rankingPanel) rankingPanel->Build();
            break;
        case 3:
            if (tourRankPanel) tourRankPanel->Build();
            break;
        // Tab 4; the range check above has ruled out every other value.
        default:
            if (famePanel) famePanel->Build();
            break;
    }
}

void ForcefightHistoryPopup::changeMainTab(int tab) {
    // Needed for BuildToggle, which sets the toggle of the tab already drawn; without it that tab
    // would be built twice.
    if (tab == curTab) return;
    SoundControl::playEffectBtn(3);
    // Must be set before BuildMain, which takes the tab to draw from it.
    curTab = tab;
    BuildMain();
}

void ForcefightHistoryPopup::onClickClose() {
    SoundControl::playEffectBtn(2);
    UIManager::unload(this, false);
}

// Closes the same way as onClickClose but without the sound.
bool ForcefightHistoryPopup::onBack() {
    UIManager::unload(this, false);
    return true;
}

void ForcefightHistoryPopup::reloadLocale() {
    // Before initUI nothing is bound, and initUI applies the locale itself when it runs.
    if (!onInit) return;
    initLocale();
    // For the history panel this renews fonts and fixed labels; texts composed from data, such as
    // grade and score, are written again by the next Build.
    if (historyPanel) historyPanel->initLocale();
    if (rankingPanel) rankingPanel->initLocale();
    if (tourRankPanel) tourRankPanel->initLocale();
    if (famePanel) famePanel->initLocale();
}

void ForcefightHistoryPopup::onDestroy() {
    // Stands before the onInit test so that the resource texts are unlinked even if the popup was
    // never built.
    unlinkCallback();
    if (!onInit) return;
    close_.release();
    dim_.release();
    // The listeners hold a raw this, so they are removed before the popup goes. A toggle missing
    // from the layout never got a listener and is skipped.
    for (size_t i = 0; i < toggleTab.size(); ++i)
        if (auto* t = toggleTab[i]) t->onValueChanged.removeListener(toggleListener_[i]);
}

}  // namespace game
