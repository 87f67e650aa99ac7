// The quest screen: tabs, rows, red dots, claims and the renewal countdown.
#include "hub/QuestUI.h"

#include <string>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/time/TimeControl.h"
#include "core/util/ZUtil.h"
#include "hub/QuestLogic.h"
#include "hub/WorldMapUI.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/PrefabManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::Text;
using Cycle = QuestDataSet::CycleType;
// Runs the quest screen from the lists and renewal times in QuestDataSet. build prepares
// resources, tabs, dots and the timer but fills no rows; that falls to afterActivate, which drives
// the daily tab's handler. A tab handler picks the cycle or event list, and fillRows shows it
// through rows cached by quest id. When the timer completes, the quest page is requested again and
// the tab in view is refreshed. A claim in a row comes back through afterQuestRecv.
constexpr const char* kQuestUITag = "[QuestUI]";
const bool kQuestUIRegistered = UIRegistry::add<QuestUI>("QuestUI");

constexpr platform::ui::Color kLabelSelected{195 / 255.0f, 157 / 255.0f, 132 / 255.0f, 1};
constexpr platform::ui::Color kLabelNotSelected{83 / 255.0f, 60 / 255.0f, 45 / 255.0f, 1};
// Read by tab index for tabs 0 to 2; the bound in reloadLocale must follow the length of this
// array.
constexpr const char* kTabLabels[] = {"EVENT", "DAILY", "WEEKLY"};

// The list of a tab: 0 the event quests, 1 to 3 the cycles.
QuestDataSet::QuestList listOf(int tab) {
    // The cast holds only while the CycleType values equal the tab numbers 1 to 3.
    return tab == 0 ? QuestDataSet::getEventQuestList() : QuestDataSet::getQuestList(static_cast<Cycle>(tab));
}

// The same rule by which QuestSlot::buildBtn shows the claim button: 5 of 5 and not done counts, 4
// of 5 does not. Dots and buttons must agree on it.
bool claimable(const PlayerQuestView& q) { return !q.is_done && q.count >= q.max_count; }

}  // namespace

void QuestUI::init() {
    if (onInit) return;
    auto* root = gameObject();
    tipText = requireElement<Text>(root, "PopUP/frame/Text_Tip");
    diamondText = requireElement<Text>(root, "PopUP/frame/ResourceBar/Diamond/Text");
    dragonGemText = requireElement<Text>(root, "PopUP/frame/ResourceBar/Dragonston/Text");
    goldText = requireElement<Text>(root, "PopUP/frame/ResourceBar/Gold/Text");
    clearedText = requireElement<Text>(root, "PopUP/frame/Text_Quest");
    timeText = requireElement<Text>(root, "PopUP/frame/frame_Time/text_time");
    scroll = requireElement<platform::ui::ScrollRect>(root, "PopUP/frame/frame_Questlist/Scroll View");
    grid = requireElement<platform::ui::GridLayoutGroup>(root,
                                                         "PopUP/frame/frame_Questlist/Scroll View/Viewport/Content");
    if (grid) content = grid->gameObject();
    slotTemplate = PrefabManager::getInstancePrefab("quest_slot");
    // Both callbacks hold a bare this, so the timer has to be off before the screen goes;
    // onClickExit and onDestroy see to that.
    chargeTimer.setTickCallback([this] { buildTimeText(); });
    chargeTimer.setCompleteCallback([this] { timerDone(); });
    closeBtn.bind(root, "PopUP/close_icon", [this] { onClickExit(); });
    // Indexed by tab number, so the order must stay event, daily, weekly, monthly.
    void (QuestUI::*const handlers[kTabCount])(bool) = {&QuestUI::onTab0ValueChanged, &QuestUI::onTab1ValueChanged,
                                                       &QuestUI::onTab2ValueChanged, &QuestUI::onTab3ValueChanged};
    for (int i = 0; i < kTabCount; ++i) {
        const std::string path = "PopUP/frame/Tab/Tab_Menu/" + std::to_string(i);
        Tab& tab = tabs[i];
        tab.toggle = requireElement<platform::ui::Toggle>(root, path);
        tab.redDot = platform::ui::findElement(root, path + "/icon_new").get();
        if (!tab.redDot) Log::e(kQuestUITag, "missing element", path + "/icon_new");
        tab.label = requireElement<Text>(root, path + "/Label");
        if (!tab.toggle) continue;
        // A weak reference beside the raw toggle pointer; onDestroy uses it to tell whether the
        // toggle still exists.
        tab.obj = tab.toggle->gameObject()->weak_from_this();
        // op is captured by value because the handlers array ends with init.
        tab.listener = tab.toggle->onValueChanged.addListener([this, op = handlers[i]](bool on) { (this->*op)(on); });
    }
    onInit = true;
    reloadLocale();
}

void QuestUI::reloadLocale() {
    for (Text* t : {tipText, diamondText, dragonGemText, goldText, clearedText, timeText}) Locale::setFontByLocale(t);
    if (tipText) tipText->text = Locale::get("QUEST_DESCRIPTION");
    for (int i = 0; i < kTabCount; ++i) {
        Locale::setFontByLocale(tabs[i].label);
        if (i < 3 && tabs[i].label) tabs[i].label->text = Locale::get(kTabLabels[i]);
    }
    for (auto& [id, slot] : curSlotDict) slot->reloadLocale();
}

void QuestUI::build(const UIParam& param) {
    (void)param;
    init();
    // Makes the next tab handler fill the rows even if its tab was already the current one, as the
    // lists may have changed since.
    isBuild = true;
    buildResource();
    buildTab();
    buildRedDot();
    setTimer();
}

void QuestUI::buildResource() {
    const auto& p = PlayerDataSet::player;
    if (!p) return;
    if (diamondText) diamondText->text = Util::digit(p->cash);
    if (dragonGemText) dragonGemText->text = ZUtil::getSimplifiedBigDouble(p->dragon_gem, 0, 2);
    if (goldText) goldText->text = ZUtil::getSimplifiedBigDouble(p->gold(), 0, 2);
}

void QuestUI::buildTab() {
    // A tab whose list is empty is hidden altogether.
    for (int i = 0; i < kTabCount; ++i)
        if (tabs[i].toggle) tabs[i].toggle->gameObject()->setActive(!listOf(i).empty());
}

void QuestUI::buildRedDot() {
    for (int i = 0; i < kTabCount; ++i) {
        if (!tabs[i].redDot) continue;
        bool dot = false;
        for (const auto& q : listOf(i)) dot = dot || claimable(*q);
        tabs[i].redDot->setActive(dot);
    }
}

// None means that no renewal time is known, which differs from a time already past; setTimer and
// buildTimeText rely on the map in the same way.
std::optional<int64_t> QuestUI::remainOf(CycleType cycle) {
    auto it = QuestDataSet::refresh_at.find(cycle);
    if (it == QuestDataSet::refresh_at.end()) return std::nullopt;
    return TimeControl::getRemainTime(it->second);
}

void QuestUI::setTimer() {
    auto it = QuestDataSet::refresh_at.find(curCycleType);
    // Without a renewal time there is nothing to count down to.
    if (it == QuestDataSet::refresh_at.end()) {
        chargeTimer.tickOff();
        return;
    }
    // A time already past starts nothing. Otherwise a page reply that still carries the old time
    // could complete the timer at once and request the page again and again.
    if (TimeControl::getRemainTime(it->second) > 0) chargeTimer.setTime(it->second);
}

void QuestUI::buildTimeText() {
    if (!timeText) return;
    const auto remain = remainOf(curCycleType);
    // An unknown time and one with less than a second left both show zeros. The operator[] is
    // reached only for a cycle that remainOf found, so it adds no entry to the map.
    const std::string left = !remain || *remain < 1
                                 ? "00:00:00"
                                 : TimeControl::getRemainTimeDayHourMinSecStr(QuestDataSet::refresh_at[curCycleType]);
    timeText->text = Locale::getValueDataDefault("NETX_QUEST_REFRESH_IN", "NETX_QUEST_REFRESH_IN", {left});
}

void QuestUI::timerDone() {
    // The screen may be closed before the reply comes, so the lambda checks its object before
    // using this.
    QuestLogic::questPage([this, alive = std::weak_ptr<platform::GameObject>(gameObject()->weak_from_this())] {
        if (!alive.expired()) refreshQuest();
    });
}

void QuestUI::refreshQuest() {
    if (isEvent) buildEventQuest();
    else buildQuest();
    buildTimeText();
    setTimer();
}

void QuestUI::afterActivate() {
    Tab& daily = tabs[1];
    if (!daily.toggle) return;
    // Switching the toggle on lets its listener do the work. If it is on already there is no
    // change to report, so the handler is called by hand below.
    if (!daily.toggle->isOn()) {
        daily.toggle->setIsOn(true);
        return;
    }
    // Any cycle other than daily would do: it keeps onCycleTab from taking the daily tab as
    // already shown.
    curCycleType = Cycle::weekly;
    onTab1ValueChanged(true);
}

void QuestUI::onCycleTab(int tab, CycleType cycle, bool on) {
    Text* label = tabs[tab].label;
    if (!on) {
        if (label) label->color = kLabelNotSelected;
        return;
    }
    // A repeated event for the shown tab is ignored. The isEvent test matters because the event
    // tab also sets curCycleType to daily; without it, going from event to daily would leave the
    // event rows up.
    if (!isBuild && curCycleType == cycle && !isEvent) return;
    // Set before the two builds, which both read it.
    curCycleType = cycle;
    buildQuest();
    buildTimeText();
    isBuild = false;
    isEvent = false;
    if (label) label->color = kLabelSelected;
}

void QuestUI::onTab0ValueChanged(bool on) {
    Text* label = tabs[0].label;
    if (!on) {
        if (label) label->color = kLabelNotSelected;
        return;
    }
    if (!isBuild && isEvent) return;
    // The event tab has no cycle of its own, so the countdown text shows the daily renewal.
    curCycleType = Cycle::daily;
    buildEventQuest();
    buildTimeText();
    isBuild = false;
    isEvent = true;
    if (label) label->color = kLabelSelected;
}

void QuestUI::onTab1ValueChanged(bool on) { onCycleTab(1, Cycle::daily, on); }
void QuestUI::onTab2ValueChanged(bool on) { onCycleTab(2, Cycle::weekly, on); }
void QuestUI::onTab3ValueChanged(bool on) { onCycleTab(3, Cycle::monthly, on); }

void QuestUI::initSlot() {
    for (auto& [id, slot] : curSlotDict) slot->gameObject()->setActive(false);
}

QuestSlot* QuestUI::slotFor(int32_t questId) {
    // A quest met before gets its old row back, hidden or not, so switching tabs creates rows only
    // for new quest ids.
    if (auto it = curSlotDict.find(questId); it != curSlotDict.end()) return it->second;
    if (!slotTemplate || !content) return nullptr;
    auto row = slotTemplate->instantiate(content);
    if (!row) return nullptr;
    row->scale = {1, 1, 1};
    row->setName("QuestSlot" + std::to_string(questId));
    auto* slot = row->addComponent<QuestSlot>();
    // Set before the row can be clicked, so that a claim finds the screen to report to.
    slot->owner = this;
    slot->init();
    curSlotDict[questId] = slot;
    return slot;
}

int QuestUI::fillRows(const QuestDataSet::QuestList& list, const char* countedCycle) {
    // Rows are hidden, not destroyed; those of the new list are shown again one by one below.
    initSlot();
    int done = 0;
    for (const auto& quest : list) {
        QuestSlot* slot = slotFor(quest->quest_id);
        if (!slot) {
            Log::e(kQuestUITag, "no quest row template");
            break;
        }
        auto* row = slot->gameObject();
        // Attaching the row to its own parent again moves it behind the others, so the rows end up
        // in list order even when reused.
        if (auto* parent = row->parent()) parent->attach(row->shared_from_this());
        slot->clear();
        row->setActive(true);
        slot->setInfo(quest);
        slot->buildSlot();
        // Only done quests of the counted cycle add up, while the total is the whole list: two
        // such quests among five give "2/5".
        if (quest->is_done && quest->cycle_type == countedCycle) ++done;
    }
    fitContent();
    if (!list.empty() && scroll) scroll->setVerticalNormalizedPosition(1);
    if (clearedText)
        clearedText->text =
            Locale::getValueDataDefault("CLEARED_QUEST", "CLEARED_QUEST",
                                        {std::to_string(done) + "/" + std::to_string(list.size())});
    return done;
}

void QuestUI::fitContent() {
    // The content takes the height of its shown rows, so that the scroll view moves over them.
    if (!grid) return;
    // The layout has to run before its preferred size is read, since rows were just shown and
    // hidden.
    grid->setLayout();
    if (auto* rect = platform::ui::rectOf(content)) rect->sizeDelta.y = grid->preferredSize().y;
}

void QuestUI::buildQuest() { fillRows(QuestDataSet::getQuestList(curCycleType), QuestDataSet::cycleName(curCycleType)); }

void QuestUI::buildEventQuest() { fillRows(QuestDataSet::getEventQuestList(), QuestDataSet::cycleName(curCycleType)); }

void QuestUI::afterQuestRecv() {
    // Called from within a row's own afterReward. The row survives the rebuild because rows are
    // kept and refilled in place.
    if (isEvent) buildEventQuest();
    else buildQuest();
    buildRedDot();
    // The mark follows the player's quests after the claim: any quest not done at its goal, of any
    // cycle or the event tab.
    bool aval = false;
    for (const auto& q : QuestDataSet::quest_dict.inOrder()) aval = aval || claimable(*q);
    // Stored before the callback runs, so that listeners find the new value.
    QuestMarks::questAval = aval;
    Updater::runCallback(Updater::CallbackKey::quest_aval);
    buildResource();
    // The world map may not be loaded, or its entry may hold no such screen; then there is no mark
    // to update.
    if (auto* data = UIManager::data(UI::Type::worldmap))
        if (auto* map = dynamic_cast<WorldMapUI*>(data->ui)) map->buildQuestMark(aval);
}

void QuestUI::onClickExit() {
    chargeTimer.tickOff();
    UIManager::unload(this);
}

bool QuestUI::onBack() {
    onClickExit();
    return true;
}

void QuestUI::onDestroy() {
    chargeTimer.tickOff();
    closeBtn.release();
    for (auto& tab : tabs) {
        // The toggle pointer is used only while its object is alive, as the layout may be torn
        // down before this runs.
        if (tab.toggle && tab.obj.lock()) tab.toggle->onValueChanged.removeListener(tab.listener);
        tab.toggle = nullptr;
    }
}

}  // namespace game
