// The tournament schedule popup, its calendar panel and round rows.
#include "guildwar/TourSchedulePopup.h"

#include <string>
#include <vector>

#include "core/foundation/BigDouble.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "guildwar/MatchPanel.h"
#include "guildwar/WarDataSet.h"
#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "player/PlayerDataSet.h"
#include "player/ResourceTexts.h"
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

// Shows the tournament calendar and, behind a second tab, the bracket panel. build binds the
// layout once and calls BuildMain, which writes the resource bar, colours the tabs and builds just
// the panel of curTab. A toggle going on leads through onClickTab1 or onClickTab2 to
// changeMainTab, which stores the new curTab and runs BuildMain again. The calendar reads
// WarDataSet::tourScheduleList and hands each usable entry to the row of its round. Elements
// missing from the layout stay null, so the code tests the pointers before using them.
const bool kTourSchedulePopupRegistered = UIRegistry::add<TourSchedulePopup>("TourSchedulePopup");
constexpr const char* kTourScheduleTag = "[TourSchedulePopup]";
// First round that gets the live mark, itself included: the test in the row's Build is a
// less-than, so round 3 gets an empty text and round 4 the watch text.
constexpr int kLiveFromRound = 4;

void scheduleSet(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

// A text with its one parameter; empty when the key is missing.
std::string scheduleValue(const char* key, const std::string& param) {
    return Locale::getValue(key, std::vector<std::string>{param}).value_or("");
}

std::string scheduleShortNumber(const BigDouble& value) { return ZUtil::getSimplifiedBigDouble(value, 0, 2); }

// The calendar row of a round: day 1 rounds 1 to 3, day 2 rounds 4 and 5, day 3 rounds 6 and 7.
struct RoundPlace {
    int day;
    int row;
};
// Indexed by round - 1, in step with SchedulePanel::roundSlots. Round 6, for example, is index 5,
// {3, 1}, which initUI turns into the path "day3/Round1". The table needs one entry per round,
// because the size is kRounds and entries left out would become day 0, row 0.
constexpr RoundPlace kRoundPlaces[SchedulePanel::kRounds] = {{1, 1}, {1, 2}, {1, 3}, {2, 1},
                                                              {2, 2}, {3, 1}, {3, 2}};

}  // namespace

// ---- round row

void TourScheduleRoundSlot::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    textTime = requireElement<Text>(root, "Time/Text");
    textGame = requireElement<Text>(root, "Info/Text_game");
    textRound = requireElement<Text>(root, "Info/Text_round");
    textDelay = requireElement<Text>(root, "Info/Text_delay");
    textRealtime = requireElement<Text>(root, "Info/Text_realtime");
    onInit = true;
    initLocale();
}

// Fonts only; the words of a row depend on its schedule entry and are written by Build.
void TourScheduleRoundSlot::initLocale() {
    applyLocaleFont({textTime, textGame, textRound, textDelay, textRealtime});
}

// Writes all five texts, including the empty ones, so a row filled a second time keeps nothing of
// its earlier entry.
void TourScheduleRoundSlot::Build(const TourSchedule& schedule) {
    initUI();
    scheduleSet(textTime, schedule.time);
    scheduleSet(textGame, scheduleValue("TOURNAMENT_SCHEDULE_MATCH", std::to_string(schedule.round)));
    scheduleSet(textRound, ZUtil::getTournyRoundName(schedule.round));
    scheduleSet(textDelay, "");
    scheduleSet(textRealtime, schedule.round < kLiveFromRound ? "" : Locale::get("TOURNAMENT_SCHEDULE_WATCH"));
}

// ---- calendar

void SchedulePanel::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    const std::string content = "frame_List/ScrollView/Viewport/Content/";
    for (int d = 0; d < 3; ++d)
        textDay[d] = requireElement<Text>(root, content + "day" + std::to_string(d + 1) + "/Title/Text");
    for (int r = 0; r < kRounds; ++r) {
        const RoundPlace& place = kRoundPlaces[r];
        auto* obj = requireObject(root, content + "day" + std::to_string(place.day) + "/Round" +
                                            std::to_string(place.row));
        // A missing row object leaves null in roundSlots for that round; BuildMain and initLocale
        // skip it and the other rounds still work.
        if (!obj) continue;
        // A component already on the object is reused, so the row object does not end up with two
        // of them.
        auto* row = obj->getComponent<TourScheduleRoundSlot>();
        if (!row) row = obj->addComponent<TourScheduleRoundSlot>();
        row->initUI();
        roundSlots[r] = row;
    }
    textGuide = requireElement<Text>(root, "text/Text");
    onInit = true;
    initLocale();
}

// Needs the pointers bound by initUI and can run again at each language change; the day titles are
// numbered from 1 while the array counts from 0.
void SchedulePanel::initLocale() {
    for (int d = 0; d < 3; ++d)
        if (auto* t = textDay[d]) {
            Locale::setFontByLocale(t);
            t->text = scheduleValue("TOURNAMENT_SCHEDULE_DAY", std::to_string(d + 1));
        }
    if (textGuide) {
        Locale::setFontByLocale(textGuide);
        textGuide->text = Locale::get("TOURNAMENT_SCHEDULE_INFO");
    }
    for (auto* row : roundSlots)
        if (row) row->initLocale();
}

void SchedulePanel::BuildMain() {
    initUI();
    const auto& list = WarDataSet::tourScheduleList;
    // Without a schedule list the rows are left untouched rather than emptied.
    if (!list) return;
    for (const auto& entry : *list) {
        if (!entry) continue;
        // Guards the index below: only rounds 1 to 7 give a place within roundSlots, 0 to 6.
        if (entry->round < 1 || entry->round > kRounds) {
            Log::d(kTourScheduleTag, "round outside the calendar", entry->round);
            continue;
        }
        if (auto* row = roundSlots[static_cast<size_t>(entry->round - 1)]) row->Build(*entry);
    }
}

// ---- popup

void TourSchedulePopup::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    hilightColor = ZUtil::hilightColor;
    noselectColor = ZUtil::noselectColor;
    const std::string f = "PopUP/frame/";
    textDiamond = requireElement<Text>(root, f + "ResourceBar/Diamond/Text");
    textForceCoin = requireElement<Text>(root, f + "ResourceBar/ForceCoin/Text");
    textFp = requireElement<Text>(root, f + "ResourceBar/FP/Text");
    textGold = requireElement<Text>(root, f + "ResourceBar/Gold/Text");
    resourceTexts.addCash(textDiamond);
    resourceTexts.addGold(textGold);
    const char* tabs[2] = {"TabMenu/tab/Tab_Schedule", "TabMenu/tab/Tab_ListofMatches"};
    for (int i = 0; i < 2; ++i) {
        toggleTab[i] = requireElement<platform::ui::Toggle>(root, f + tabs[i]);
        textTab[i] = requireElement<Text>(root, f + tabs[i] + "/Label");
        // The index is captured by value because the listener outlives the loop. The number
        // addListener returns is kept, since onDestroy needs it to remove this listener again.
        if (toggleTab[i])
            toggleListener_[i] = toggleTab[i]->onValueChanged.addListener([this, i](bool on) {
                if (i == 0)
                    onClickTab1(on);
                else
                    onClickTab2(on);
            });
    }
    objMatch = requireObject(root, f + "ListofMatches");
    objSchedule = requireObject(root, f + "Schedule");
    // The panels are bound here, before the first BuildMain, so that it can build either of them
    // at once. If the object is missing, the panel pointer stays null and its tab shows nothing.
    if (objMatch) {
        matchPanel = objMatch->getComponent<MatchPanel>();
        if (!matchPanel) matchPanel = objMatch->addComponent<MatchPanel>();
        matchPanel->initUI();
    }
    if (objSchedule) {
        schedulePanel = objSchedule->getComponent<SchedulePanel>();
        if (!schedulePanel) schedulePanel = objSchedule->addComponent<SchedulePanel>();
        schedulePanel->initUI();
    }
    close_.bind(root, "PopUP/close_icon", [this] { onClickClose(); });
    onInit = true;
    initLocale();
}

void TourSchedulePopup::initLocale() {
    applyLocaleFont({textDiamond, textForceCoin, textFp, textGold});
    const char* keys[2] = {"TOURNAMENT_SCHEDULE", "TOURNAMENT_MATCH"};
    for (int i = 0; i < 2; ++i)
        if (auto* t = textTab[i]) {
            Locale::setFontByLocale(t);
            t->text = Locale::get(keys[i]);
        }
}

void TourSchedulePopup::build(const UIParam&) {
    initUI();
    BuildMain();
}

void TourSchedulePopup::afterActivate() { BuildToggle(); }

// Brings the toggle in line with curTab. Should switching it on raise the change event,
// changeMainTab finds the same tab and returns, so there is no sound and no second build. Tab 2,
// for example, uses toggleTab[1].
void TourSchedulePopup::BuildToggle() {
    if (curTab < kTabSchedule || curTab > kTabMatch) return;
    if (auto* t = toggleTab[static_cast<size_t>(curTab - 1)]) t->setIsOn(true);
}

void TourSchedulePopup::BuildMain() {
    const auto& wp = WarDataSet::warPlayer;
    // Without a war player the force points show as 0; without a player, below, the force coin
    // text keeps what it showed.
    scheduleSet(textFp, scheduleShortNumber(BigDouble(static_cast<double>(wp ? wp->force_point : 0))));
    resourceTexts.write();
    if (const auto& p = PlayerDataSet::player) scheduleSet(textForceCoin, Util::digit(p->force_coin));
    const bool calendar = curTab == kTabSchedule;
    if (auto* t = textTab[0]) t->color = calendar ? hilightColor : noselectColor;
    if (auto* t = textTab[1]) t->color = calendar ? noselectColor : hilightColor;
    setShown(objSchedule, calendar);
    setShown(objMatch, !calendar);
    // Only the visible panel is built; the other one is built when its tab is chosen, so it then
    // reads the data of that moment.
    if (calendar) {
        if (schedulePanel) schedulePanel->Build();
    } else if (matchPanel) {
        matchPanel->Build();
    }
}

void TourSchedulePopup::onClickTab1(bool isOn) {
    // The event also comes when a toggle goes off; acting on that as well would switch to the tab
    // being left.
    if (isOn) changeMainTab(kTabSchedule);
}

void TourSchedulePopup::onClickTab2(bool isOn) {
    if (isOn) changeMainTab(kTabMatch);
}

void TourSchedulePopup::changeMainTab(int n) {
    if (n == curTab) return;
    SoundControl::playEffectBtn(3);
    // Must be set before BuildMain, which takes the colours, the visible panel and the panel to
    // build from curTab.
    curTab = n;
    BuildMain();
}

void TourSchedulePopup::onClickClose() {
    SoundControl::playEffectBtn(2);
    UIManager::unload(this, false);
}

bool TourSchedulePopup::onBack() {
    UIManager::unload(this, false);
    return true;
}

void TourSchedulePopup::reloadLocale() {
    if (!onInit) return;
    initLocale();
    // The popup's own initLocale covers just the resource bar and tab labels, so the panels are
    // told separately.
    if (matchPanel) matchPanel->initLocale();
    if (schedulePanel) schedulePanel->initLocale();
}

void TourSchedulePopup::onDestroy() {
    // Comes before the onInit test, so the resource texts are unlinked even if the layout was
    // never bound. The button and toggle listeners exist only after initUI and are released behind
    // the test.
    unlinkCallback();
    if (!onInit) return;
    close_.release();
    for (int i = 0; i < 2; ++i)
        if (auto* t = toggleTab[i]) t->onValueChanged.removeListener(toggleListener_[i]);
}

}  // namespace game
