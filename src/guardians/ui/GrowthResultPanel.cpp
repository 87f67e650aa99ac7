// The shared frame of the transcendence and transforce result popups.
#include "guardians/ui/GrowthResultPanel.h"

#include "guardians/data/GuardianModel.h"
#include "guardians/ui/GuardianFigure.h"
#include "guardians/widgets/GuardianLook.h"
#include "platform/ui/Find.h"
#include "shell/assets/SDManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"

namespace game {
// Finds the result popup's nodes once, then fills them with locale texts and one guardian's
// figure, name and grade star. bind has to run first, because the other methods write through the
// pointers it stores. The attack and health texts are only looked up here, and the owning popup
// writes them through the public pointers.
void GrowthResultPanel::bind(platform::GameObject* root, std::function<void()> onOk) {
    using platform::ui::requireElement;
    using platform::ui::Text;
    title_ = requireElement<Text>(root, "Result/Title/Text");
    statTitle_ = requireElement<Text>(root, "Result/GuardianStat/Title/Text");
    okLabel_ = requireElement<Text>(root, "Result/btn_Confirm/Text");
    name_ = requireElement<Text>(root, "Result/Guardian_Name/Text_name");
    const std::string s = "Result/GuardianStat/Stat/";
    beforeAtk = requireElement<Text>(root, s + "Stat_Before/Dmg/Text");
    beforeHp = requireElement<Text>(root, s + "Stat_Before/Life/Text");
    afterAtk = requireElement<Text>(root, s + "Stat_After/Text_Dmg");
    afterHp = requireElement<Text>(root, s + "Stat_After/Text_Life");
    // Node names count from 1 and the array from 0, so icon_grade_1 is held in stars_[0].
    for (int i = 0; i < 7; ++i)
        stars_[i] = platform::ui::requireObject(root, "Result/Star/icon_grade_" + std::to_string(i + 1));
    model_ = bindFigure(root, "Result/Guardian");
    ok_.bind(root, "Result/btn_Confirm", std::move(onOk));
}

void GrowthResultPanel::setTexts(const std::string& titleKey, const std::string& statTitleKey) {
    setLocaleText(title_, titleKey);
    setLocaleText(statTitle_, statTitleKey);
    setLocaleText(okLabel_, "DIALOG_OK");
}

void GrowthResultPanel::showGuardian(const std::string& type, const Guardian* g) {
    const auto model = g ? g->model() : nullptr;
    // Clearing comes first, so with no guardian or no model the figure stays hidden instead of
    // showing the previous one.
    clearFigure(model_);
    if (model) {
        showFigure(model_);
        SDManager::buildSkinGuardianSD(model_, *model, GuardianLook::wornSkin(*g),
                                       SDManager::ANIM_IDLE, false, true, true);
    }
    // All stars go off first, so one lit by an earlier call does not stay on.
    for (auto* s : stars_)
        if (s) s->setActive(false);
    if (name_) name_->text = Locale::getGuardianName(type);
    const int grade = g ? g->grade : 0;
    // Grade 3 lights stars_[2]; grade 0, used for a null guardian, and grades above 7 light none.
    if (grade >= 1 && grade <= 7 && stars_[grade - 1]) stars_[grade - 1]->setActive(true);
}

}  // namespace game
