// The recruit attempt result popup.
#include "recruit/RecruitResultUI.h"

#include <string>
#include <vector>

#include "core/foundation/Util.h"
#include "guardians/data/GuardianDataSet.h"
#include "recruit/RecruitDataSet.h"
#include "recruit/RecruitFigure.h"
#include "guardians/ui/GuardianFigure.h"
#include "shell/assets/SDManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::Text;
// Shows how one recruit attempt ended, optionally after a short scene of the attempt itself.
// makeParam packs the outcome, build reads it back, looks up the candidate's model and hides each
// part, and afterActivate then picks the part to show from resultType. An attempt scene starts a
// routine that waits 1.5 seconds and moves on to success or failure; the direct kinds go there at
// once. The outcome is decided by the caller, and nothing here sends a request.
constexpr double kRecruitResultTryWait = 1.5;

const bool kRecruitResultUIRegistered = UIRegistry::add<RecruitResultUI>("RecruitResultUI");

}  // namespace

// The three keys must match those build reads, since a missing one falls back to 0 or false there.
UIParam RecruitResultUI::makeParam(int resultType, int slot, bool isNew) {
    auto p = newParam();
    (*p)["result_type"] = resultType;
    (*p)["slot"] = slot;
    (*p)["is_new"] = isNew;
    return p;
}

// Binds what the Success and Fail parts have in common; the elements found only under Success are
// bound in init.
void RecruitResultUI::bindPart(Part& part, const std::string& path) {
    auto* root = gameObject();
    part.root = requireObject(root, path);
    part.title = requireElement<Text>(root, path + "/Title/Text");
    part.name = requireElement<Text>(root, path + "/text_name");
    part.group = requireElement<Text>(root, path + "/text_group");
    part.ok = requireElement<Text>(root, path + "/btn_ok/Text");
    part.hero = bindFigure(root, path + "/hero");
    // Element grade/1 lands at index 0 and grade/6 at index 5.
    for (int g = 1; g <= 6; ++g) part.grades[g - 1] = requireObject(root, path + "/grade/" + std::to_string(g));
    part.okBtn.bind(root, path + "/btn_ok", [this] { onClickExit(); });
}

void RecruitResultUI::init() {
    if (onInit) return;
    auto* root = gameObject();
    tryPart_ = requireObject(root, "Try");
    tryTitle_ = requireElement<Text>(root, "Try/Title/Text");
    tryPaper_ = requireElement<Text>(root, "Try/Paper/Text");
    tryHero_ = bindFigure(root, "Try/hero");
    bindPart(success_, "Success");
    bindPart(fail_, "Fail");
    desc_ = requireElement<Text>(root, "Success/Desc");
    newMark_ = requireObject(root, "Success/new");
    soulStone_ = requireObject(root, "Success/SoulStone");
    soulText_ = requireElement<Text>(root, "Success/SoulStone/Text");
    onInit = true;
    initLocale();
}

void RecruitResultUI::initLocale() {
    setLocaleText(tryTitle_, "RECRUITING");
    setLocaleText(tryPaper_, "RECRUITING_DESCRIPTION_1");
    setLocaleText(fail_.title, "FAILED_RECRUIT");
    setLocaleText(fail_.ok, "DIALOG_OK");
    setLocaleText(success_.title, "RECRUITING_SUCCESS");
    setLocaleText(desc_, "RECRUITING_DUPLICATED_DETAIL_DESCRIPTION");
    setLocaleText(success_.ok, "DIALOG_OK");
    for (auto* t : {success_.name, success_.group, fail_.name, fail_.group, soulText_})
        if (t) Locale::setFontByLocale(t);
}

void RecruitResultUI::build(const UIParam& param) {
    init();
    resultType = paramOr<int>(param, "result_type", 0);
    slot = paramOr<int>(param, "slot", 0);
    isNew = paramOr<bool>(param, "is_new", false);
    const auto& state = RecruitDataSet::recruit;
    // The candidate is looked up from the held state, so the popup must be built before another
    // refresh replaces the candidates. Any slot but 1 means the second.
    const std::string type = !state ? std::string() : slot == 1 ? state->guardian_one_type : state->guardian_two_type;
    guardianModel = GuardianDataSet::getModel(type);
    guardianInfo = GuardianDataSet::getGuardian(type);
    // A wait left from an earlier build would otherwise end later and show its outcome over the
    // new one.
    if (wait_) wait_->stop();
    for (auto* o : {tryPart_, success_.root, fail_.root, newMark_, soulStone_})
        if (o) o->setActive(false);
}

void RecruitResultUI::afterActivate() {
    switch (resultType) {
        case 1: buildTry(true); break;
        case 2: buildTry(false); break;
        case 3: buildSuccess(true); break;
        case 4: buildFailed(true); break;
        // Other values, including the default 0, leave every part hidden.
        default: break;
    }
}

void RecruitResultUI::buildTry(bool isSuccess) {
    SoundControl::playRecruitSE(3);
    buildRecruitFigure(tryHero_, guardianModel ? guardianModel->guardian_type : "", guardianModel.get(),
                       SDManager::ANIM_IDLE, true);
    if (tryPart_) tryPart_->setActive(true);
    // Kept so that build can stop the wait.
    wait_ = startRoutine(waitTry(isSuccess));
}

platform::Routine RecruitResultUI::waitTry(bool isSuccess) {
    co_await platform::waitSeconds(kRecruitResultTryWait);
    if (isSuccess)
        buildSuccess(false);
    else
        buildFailed(false);
}

// Without a model the group is blank and the grade is 0.
void RecruitResultUI::fillPart(Part& part) {
    const std::string type = guardianModel ? guardianModel->guardian_type : "";
    if (part.name) part.name->text = Locale::getGuardianName(type);
    if (part.group) part.group->text = guardianModel ? Locale::getGroupName(guardianModel->group) : "";
    showRecruitGrade(part.grades, guardianModel ? guardianModel->grade : 0);
}

// isSkip means the attempt scene was not played. A new guardian shows the new mark, one already
// owned shows soul stones with the count from its model.
void RecruitResultUI::buildSuccess(bool isSkip) {
    SoundControl::playRecruitSE(1);
    fillPart(success_);
    if (isNew) {
        if (newMark_) newMark_->setActive(true);
    } else {
        if (soulStone_) soulStone_->setActive(true);
        if (soulText_)
            soulText_->text = Locale::getValue("RECRUITING_DUPLICATED_DESCRIPTION",
                                               std::vector<std::string>{std::to_string(
                                                   guardianModel ? guardianModel->getSoulStoneCount() : 0)})
                                  .value_or("");
    }
    buildRecruitFigure(success_.hero, guardianModel ? guardianModel->guardian_type : "", guardianModel.get(),
                       SDManager::ANIM_IDLE, true);
    // After an attempt scene the Try part is still up and has to make way; on a direct result
    // build has already hidden it.
    if (!isSkip && tryPart_) tryPart_->setActive(false);
    if (success_.root) success_.root->setActive(true);
}

void RecruitResultUI::buildFailed(bool isSkip) {
    SoundControl::playRecruitSE(2);
    fillPart(fail_);
    // A failure shows the same candidate with the damage animation in place of the idle one.
    buildRecruitFigure(fail_.hero, guardianModel ? guardianModel->guardian_type : "", guardianModel.get(),
                       SDManager::ANIM_GUARDIAN_DAMAGE, false);
    if (!isSkip && tryPart_) tryPart_->setActive(false);
    if (fail_.root) fail_.root->setActive(true);
}

void RecruitResultUI::onClickExit() { UIManager::unload(UI::Type::recruit_result, false); }

void RecruitResultUI::onDestroy() {
    success_.okBtn.release();
    fail_.okBtn.release();
}

}  // namespace game
