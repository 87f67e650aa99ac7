// The frame the transcendence and transforce result popups share: title, guardian figure, name, grade
// star, the before and after attack and health texts, and the OK button.
//
// layout elements (all required): Result/Title/Text, Result/GuardianStat/Title/Text, Result/btn_Confirm
// (button) with Text, Result/Guardian (figure), Result/Guardian_Name/Text_name, Result/Star/icon_grade_1
// to 7, Result/GuardianStat/Stat/Stat_Before/Dmg/Text, Stat_Before/Life/Text, Stat_After/Text_Dmg,
// Stat_After/Text_Life (texts)
#pragma once

#include <array>
#include <functional>
#include <string>

#include "guardians/data/Guardian.h"
#include "platform/Skeleton.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"

namespace game {

class GrowthResultPanel {
  public:
    // Looks the frame up below root; the OK button runs onOk.
    void bind(platform::GameObject* root, std::function<void()> onOk);
    // The title and stat title texts and the OK label, each in the current language's font.
    void setTexts(const std::string& titleKey, const std::string& statTitleKey);
    // The name of type, and the figure in its worn skin and the star of its grade when g is given.
    void showGuardian(const std::string& type, const Guardian* g);
    void release() { ok_.release(); }

    platform::ui::Text *beforeAtk = nullptr, *beforeHp = nullptr, *afterAtk = nullptr, *afterHp = nullptr;

  private:
    platform::ui::Text *title_ = nullptr, *statTitle_ = nullptr, *okLabel_ = nullptr, *name_ = nullptr;
    platform::SkeletonAnimation* model_ = nullptr;
    std::array<platform::GameObject*, 7> stars_{};
    PopupButton ok_;
};

}  // namespace game
