// The recruit help popup.
#include "recruit/RecruitGuideUI.h"

#include <string>
#include <vector>

#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "recruit/RecruitChanceUI.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Fills the recruit help popup with fixed chance texts and, on request, opens the popup with the
// chances from the server. build runs init once, which binds the texts and buttons and ends in
// initLocale; reloadLocale repeats only that last step. The info button goes through
// RecruitLogic::recruitChance, and the reply's three lists are passed on to RecruitChanceUI. The
// fixed table and the fetched lists are never compared or merged.
const bool kRecruitGuideUIRegistered = UIRegistry::add<RecruitGuideUI>("RecruitGuideUI");

// Grades 5 to 1: the interview chance, its doubled chance and the recruit chance, as shown.
struct RecruitGuideRow {
    const char* interview;
    const char* interviewDouble;
    const char* recruit;
};
// Row i belongs to grade kGrades - i, the same order as the text arrays: row 0 (1.5, 3, 10) is
// grade 5 and row 4 (31, 62, 45) is grade 1. Reordering one without the other would put chances
// beside the wrong grade.
constexpr std::array<RecruitGuideRow, RecruitGuideUI::kGrades> kRecruitGuideTable = {{
    {"1.5", "3", "10"},
    {"7.5", "15", "15"},
    {"25", "50", "25"},
    {"35", "70", "35"},
    {"31", "62", "45"},
}};

std::string recruitGuideGradeName(int grade) {
    return Locale::getValue("GUARDIAN_GRADE", std::vector<std::string>{std::to_string(grade)}).value_or("");
}

}  // namespace

void RecruitGuideUI::build(const UIParam& param) {
    UI::build(param);
    init();
}

void RecruitGuideUI::init() {
    // A repeated build must not bind the buttons a second time.
    if (onInit) return;
    onInit = true;
    auto* root = gameObject();
    using platform::ui::requireElement;
    interviewTitleText = requireElement<platform::ui::Text>(root, "PopUp/grade/Title");
    recruitTitleText = requireElement<platform::ui::Text>(root, "PopUp/common/Title");
    for (int i = 0; i < kGrades; ++i) {
        // Element names count down while i counts up: i = 0 binds Text5, i = 4 binds Text1.
        const std::string n = std::to_string(kGrades - i);
        interviewText[i] = requireElement<platform::ui::Text>(root, "PopUp/grade/Text" + n);
        recruitText[i] = requireElement<platform::ui::Text>(root, "PopUp/common/Text" + n);
    }
    infoBtn.bind(root, "PopUp/grade/btn_info", [this] { onClickInfo(); });
    exitDim.bind(root, "dim", [this] { onClickExit(); });
    initLocale();
}

void RecruitGuideUI::initLocale() {
    Locale::setFontByLocale(interviewTitleText);
    Locale::setFontByLocale(recruitTitleText);
    if (interviewTitleText) interviewTitleText->text = Locale::get("CHANCEINFO_INTERVIEW_TITLE");
    if (recruitTitleText) recruitTitleText->text = Locale::get("CHANCEINFO_RECRUIT_TITLE");
    for (int i = 0; i < kGrades; ++i) {
        const std::string grade = recruitGuideGradeName(kGrades - i);
        const auto& row = kRecruitGuideTable[i];
        if (auto* t = interviewText[i]) {
            Locale::setFontByLocale(t);
            // The values are passed in a fixed order: for i = 1 they are the name of grade 4, then
            // 7.5 and 15.
            t->text = Locale::getValue("CHANCEINFO_INTERVIEW_DESCRIPTION",
                                       std::vector<std::string>{grade, row.interview, row.interviewDouble})
                          .value_or("");
        }
        if (auto* t = recruitText[i]) {
            Locale::setFontByLocale(t);
            t->text = Locale::getValue("CHANCEINFO_RECRUIT_DESCRIPTION", std::vector<std::string>{grade, row.recruit})
                          .value_or("");
        }
    }
}

void RecruitGuideUI::onClickInfo() {
    // The chance popup opens only once the reply has arrived; a refused request leaves this popup
    // as it is.
    RecruitLogic::recruitChance([this](const RecruitLogic::GuardianChances& guardians,
                                       const RecruitLogic::EventChances& events,
                                       const RecruitLogic::GradeChances& grades) {
        onAfterGuideChance(guardians, events, grades);
    });
}

void RecruitGuideUI::onAfterGuideChance(const RecruitLogic::GuardianChances& guardianList,
                                        const RecruitLogic::EventChances& eventList,
                                        const RecruitLogic::GradeChances& gradeList) {
    UIManager::load(UI::Type::recruit_chance, RecruitChanceUI::makeParam(guardianList, eventList, gradeList));
}

void RecruitGuideUI::onClickExit() { UIManager::unload(this, false); }

void RecruitGuideUI::onDestroy() {
    infoBtn.release();
    exitDim.release();
}

}  // namespace game
