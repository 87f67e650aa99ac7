// The recruit chance popup.
#include "recruit/RecruitChanceUI.h"

#include <vector>

#include "platform/ui/Find.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "recruit/ChanceText.h"
#include "recruit/RecruitChanceSlot.h"
#include "shell/assets/PrefabManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::setShown;
using platform::ui::Text;

// Shows recruit chances on two tabs of one popup, filled on each build from lists handed over in
// the UI parameter. build looks up the layout, fills both panels and sets isBuild; afterActivate
// then runs buildTab, which selects the overall tab. From there the toggle listeners drive the
// tabs: the handler that gets true swaps the panels, the one that gets false only dims its label.
// curTab and isBuild together decide whether a selection is a repeat to ignore. Guardian rows are
// kept in curSlotDict and reused by later builds.
const bool kRecruitChanceUIRegistered = UIRegistry::add<RecruitChanceUI>("RecruitChanceUI");

constexpr platform::ui::Color kRecruitChanceUnselected{136 / 255.0f, 113 / 255.0f, 106 / 255.0f, 1};
constexpr platform::ui::Color kRecruitChanceSelected{253 / 255.0f, 254 / 255.0f, 183 / 255.0f, 1};

std::string recruitChanceNumbered(const char* key, int n) {
    return Locale::getValue(key, std::vector<std::string>{std::to_string(n)}).value_or("");
}

void recruitChanceWrite(Text* t, const std::string& value) {
    if (!t) return;
    Locale::setFontByLocale(t);
    t->text = value;
}

}  // namespace

// build reads these three keys back by the same names and types through paramOf, so a change to
// one has to be made in both.
UIParam RecruitChanceUI::makeParam(const RecruitLogic::GuardianChances& guardianList,
                                   const RecruitLogic::EventChances& eventList,
                                   const RecruitLogic::GradeChances& gradeList) {
    auto p = newParam();
    (*p)["guardian_list"] = guardianList;
    (*p)["event_list"] = eventList;
    (*p)["grade_list"] = gradeList;
    return p;
}

void RecruitChanceUI::init() {
    // build calls this each time, while the lookups and listeners below must be made only once; a
    // second pass would add each listener again.
    if (onInit) return;
    onInit = true;
    auto* root = gameObject();
    titleText = requireElement<Text>(root, "PopUp/Title");
    overallTabText = requireElement<Text>(root, "PopUp/Tab/Overall/Text");
    guardianTabText = requireElement<Text>(root, "PopUp/Tab/Guardian/Text");
    overallObj = platform::ui::requireObject(root, "PopUp/Overall");
    const std::string o = "PopUp/Overall/";
    overallUpperBarGradeText = requireElement<Text>(root, o + "Upper/Bar/Grade");
    overallUpperBarNormalText = requireElement<Text>(root, o + "Upper/Bar/Normal");
    overallUpperBarEventText = requireElement<Text>(root, o + "Upper/Bar/Event");
    // Array index 0 belongs to Row1, which is grade 1; buildOverall relies on this shift when it
    // writes to index grade - 1.
    for (int i = 0; i < kGrades; ++i) {
        const std::string row = o + "Upper/Row" + std::to_string(i + 1) + "/";
        overallUpprGradeText[i] = requireElement<Text>(root, row + "Grade");
        overallUpperNormalChanceText[i] = requireElement<Text>(root, row + "Normal");
        overallUpperEventChanceText[i] = requireElement<Text>(root, row + "Event");
    }
    overallBelowTitleText = requireElement<Text>(root, o + "Below/Title");
    overallBelowDescText = requireElement<Text>(root, o + "Below/Desc");
    overallBelowBarCountText = requireElement<Text>(root, o + "Below/Bar/Count");
    overallBelowBarNormalText = requireElement<Text>(root, o + "Below/Bar/Normal");
    overallBelowBarEventText = requireElement<Text>(root, o + "Below/Bar/Event");
    for (int i = 0; i < kEventCounts; ++i) {
        const std::string row = o + "Below/Row" + std::to_string(i + 1) + "/";
        overallBelowCountText[i] = requireElement<Text>(root, row + "Count");
        overallBelowNormalChanceText[i] = requireElement<Text>(root, row + "Normal");
        overallBelowEventChanceText[i] = requireElement<Text>(root, row + "Event");
    }
    guardianObj = platform::ui::requireObject(root, "PopUp/Guardian");
    guardianTitleText = requireElement<Text>(root, "PopUp/Guardian/Title");
    guardianDescText = requireElement<Text>(root, "PopUp/Guardian/Desc");
    guardianNameText = requireElement<Text>(root, "PopUp/Guardian/Bar/Name");
    guardianChanceText = requireElement<Text>(root, "PopUp/Guardian/Bar/Chance");
    screctScroll = requireElement<platform::ui::ScrollRect>(root, "PopUp/Guardian/Scroll");
    trContent = platform::ui::requireObject(root, "PopUp/Guardian/Scroll/Viewport/Content");
    slotTemplate = PrefabManager::getInstancePrefab("guardian_chance_slot");
    overallToggle = requireElement<platform::ui::Toggle>(root, "PopUp/Tab/Overall");
    guardianToggle = requireElement<platform::ui::Toggle>(root, "PopUp/Tab/Guardian");
    // The returned listener ids are kept because onDestroy needs them to detach these lambdas,
    // which hold this.
    if (overallToggle)
        overallListener = overallToggle->onValueChanged.addListener([this](bool on) { onOverallValueChanged(on); });
    if (guardianToggle)
        guardianListener = guardianToggle->onValueChanged.addListener([this](bool on) { onGuardianValueChanged(on); });
    exitBtn.bind(root, "PopUp/close_icon", [this] { onClickExit(); });
    initLocale();
}

void RecruitChanceUI::initLocale() {
    recruitChanceWrite(titleText, Locale::get("RECRUIT_CHANCE_TITLE"));
    recruitChanceWrite(overallTabText, Locale::get("RECRUIT_CHANCE_OVERALL_TAB"));
    recruitChanceWrite(guardianTabText, Locale::get("RECRUIT_CHANCE_GUARDIAN_TAB"));
    recruitChanceWrite(overallUpperBarGradeText, Locale::get("GRADE"));
    recruitChanceWrite(overallUpperBarNormalText, Locale::get("RECRUIT_CHANCE_GRADE_NORMAL"));
    recruitChanceWrite(overallUpperBarEventText, Locale::get("RECRUIT_CHANCE_GRADE_EVENT"));
    for (int i = 0; i < kGrades; ++i)
        recruitChanceWrite(overallUpprGradeText[i], recruitChanceNumbered("GUARDIAN_GRADE", i + 1));
    recruitChanceWrite(overallBelowTitleText, Locale::get("RECRUIT_CHANCE_EVENT_TITLE"));
    recruitChanceWrite(overallBelowDescText, Locale::get("RECRUIT_CHANCE_EVENT_DESC"));
    recruitChanceWrite(overallBelowBarCountText, recruitChanceNumbered("GUARDIAN_OF_GRADE", 5));
    recruitChanceWrite(overallBelowBarNormalText, Locale::get("RECRUIT_CHANCE_EVENT_NORMAL"));
    recruitChanceWrite(overallBelowBarEventText, Locale::get("RECRUIT_CHANCE_EVENT_TARGET"));
    for (int i = 0; i < kEventCounts; ++i)
        recruitChanceWrite(overallBelowCountText[i], recruitChanceNumbered("RECRUIT_CHANCE_EVENT_GUARDIAN_COUNT", i + 1));
    recruitChanceWrite(guardianTitleText, Locale::get("RECRUIT_CHANCE_GUARDIAN_TITLE"));
    recruitChanceWrite(guardianDescText, Locale::get("RECRUIT_CHANCE_GUARDIAN_DESC"));
    recruitChanceWrite(guardianNameText, Locale::get("GUARDIAN_NAME"));
    recruitChanceWrite(guardianChanceText, Locale::get("GUARDIAN_CHANCE"));
    // The chance cells get only the font: their numbers come from buildOverall and stay as written
    // when the locale changes.
    for (auto* t : overallUpperNormalChanceText) Locale::setFontByLocale(t);
    for (auto* t : overallUpperEventChanceText) Locale::setFontByLocale(t);
    for (auto* t : overallBelowNormalChanceText) Locale::setFontByLocale(t);
    for (auto* t : overallBelowEventChanceText) Locale::setFontByLocale(t);
}

void RecruitChanceUI::build(const UIParam& param) {
    UI::build(param);
    init();
    clear();
    // Raised so that the first selection after a build gets past the repeat check in its handler,
    // although curTab already names the overall tab.
    isBuild = true;
    curTab = 1;
    buildOverall(paramOf<RecruitLogic::GradeChances>(param, "grade_list"),
                 paramOf<RecruitLogic::EventChances>(param, "event_list"));
    buildGuardian(paramOf<RecruitLogic::GuardianChances>(param, "guardian_list"));
}

void RecruitChanceUI::clear() {
    if (overallTabText) overallTabText->color = kRecruitChanceUnselected;
    if (guardianTabText) guardianTabText->color = kRecruitChanceUnselected;
}

void RecruitChanceUI::buildOverall(const RecruitLogic::GradeChances* gradeList,
                                   const RecruitLogic::EventChances* eventList) {
    if (gradeList)
        for (const auto& row : *gradeList) {
            // The grade indexes the arrays, so anything outside 1 to 5 is dropped: grade 5 goes to
            // index 4, grade 6 is skipped. A grade without a row in the list keeps the text its
            // cells had.
            if (!row || row->grade < 1 || row->grade > kGrades) continue;
            if (auto* t = overallUpperNormalChanceText[row->grade - 1]) t->text = ChanceText::gradeCell(row->normal_chance);
            if (auto* t = overallUpperEventChanceText[row->grade - 1]) t->text = ChanceText::gradeCell(row->event_chance);
        }
    if (eventList)
        for (const auto& row : *eventList) {
            // The number of featured guardians picks the row here: a count of 2 goes to index 1,
            // which init bound to Below/Row2.
            if (!row || row->event_guardian_count < 1 || row->event_guardian_count > kEventCounts) continue;
            const int i = row->event_guardian_count - 1;
            if (auto* t = overallBelowNormalChanceText[i]) t->text = ChanceText::eventCell(row->non_event_guardian_chance);
            if (auto* t = overallBelowEventChanceText[i]) t->text = ChanceText::eventCell(row->event_guardian_chance);
        }
}

// Hides the rows of an earlier build without destroying them; buildGuardian shows again those
// whose type is in the new list.
void RecruitChanceUI::initSlot() {
    for (auto& [type, slot] : curSlotDict) setShown(slot->gameObject(), false);
}

void RecruitChanceUI::buildGuardian(const RecruitLogic::GuardianChances* guardianList) {
    initSlot();
    if (!guardianList || guardianList->empty()) return;
    for (const auto& row : *guardianList) {
        if (!row) continue;
        RecruitChanceSlot* slot = nullptr;
        // One slot per guardian type: a type seen before, in an earlier build or earlier in this
        // list, is written over, so of two rows with the same type the later chance shows.
        if (auto it = curSlotDict.find(row->guardian_type); it != curSlotDict.end()) {
            slot = it->second;
        } else {
            // Nothing can be created without the template and its parent, so the loop ends instead
            // of trying each further row.
            if (!slotTemplate || !trContent) break;
            auto obj = slotTemplate->instantiate(trContent);
            if (!obj) break;
            obj->scale = {1, 1, 1};
            slot = obj->getComponent<RecruitChanceSlot>();
            if (!slot) slot = obj->addComponent<RecruitChanceSlot>();
            slot->init();
            curSlotDict[row->guardian_type] = slot;
        }
        setShown(slot->gameObject(), true);
        slot->buildSlot(row->guardian_type, row->chance);
    }
    if (screctScroll) screctScroll->setVerticalNormalizedPosition(0);
}

// Runs from afterActivate, once the panels are filled. Whichever branch is taken, the handler has
// to run, as it is what shows one panel, hides the other and lowers isBuild.
void RecruitChanceUI::buildTab() {
    auto* toggle = curTab == 2 ? guardianToggle : overallToggle;
    if (!toggle) return;
    // The toggle of the current tab stays on in its group; its handler runs with true either way.
    if (toggle->isOn()) {
        if (curTab == 2) onGuardianValueChanged(true);
        else onOverallValueChanged(true);
    } else {
        toggle->setIsOn(true);
    }
}

void RecruitChanceUI::onOverallValueChanged(bool selected) {
    // The tab being left only dims its label; the panels are switched by the handler of the tab
    // being entered.
    if (!selected) {
        if (overallTabText) overallTabText->color = kRecruitChanceUnselected;
        return;
    }
    // Selecting the shown tab again is ignored, except right after a build: then isBuild is true
    // and curTab 1 passes, so the panels are set at least once.
    if (!isBuild && curTab == 1) return;
    curTab = 1;
    setShown(overallObj, true);
    setShown(guardianObj, false);
    if (overallTabText) overallTabText->color = kRecruitChanceSelected;
    isBuild = false;
}

void RecruitChanceUI::onGuardianValueChanged(bool selected) {
    if (!selected) {
        if (guardianTabText) guardianTabText->color = kRecruitChanceUnselected;
        return;
    }
    // Mirror of the overall handler. Coming from the overall tab, curTab is 1, so the check passes
    // and the panels swap; a second true finds curTab 2 and returns.
    if (!isBuild && curTab == 2) return;
    curTab = 2;
    setShown(guardianObj, true);
    setShown(overallObj, false);
    if (guardianTabText) guardianTabText->color = kRecruitChanceSelected;
    isBuild = false;
}

bool RecruitChanceUI::onBack() {
    exitUI();
    return true;
}

void RecruitChanceUI::exitUI() { UIManager::unload(this, false); }

void RecruitChanceUI::reloadLocale() {
    // Before init there are no texts to rewrite, and init runs initLocale itself.
    if (!onInit) return;
    initLocale();
    // Slots hidden at the moment are included, since a later build may show them again.
    for (auto& [type, slot] : curSlotDict) slot->reloadLocale();
}

void RecruitChanceUI::onDestroy() {
    // Without init no listener or button was bound, so there is nothing to detach.
    if (!onInit) return;
    if (overallToggle) overallToggle->onValueChanged.removeListener(overallListener);
    if (guardianToggle) guardianToggle->onValueChanged.removeListener(guardianListener);
    exitBtn.release();
}

}  // namespace game
