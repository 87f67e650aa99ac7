// The evolution success popup: the evolved dmon, the step between the two phases and the option the new
// phase brought. The back key does nothing; only OK closes it.
//
// layout elements (required): Result (animator); Result/DemonIdle (the idle picture's node);
// Result/Bonus, Result/Plus, Result/NewOption, Result/Title (texts); Result/Grade/icon_grade_1 to
// icon_grade_7 (nodes); Result/btn_ok (button) with Text
#pragma once

#include <array>
#include <optional>
#include <memory>
#include <string>

#include "dmons/DmonOptionModels.h"
#include "platform/Effects.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

struct Dmon;
class DmonIdle;

class DmonEvolutionPopup : public UI {
  public:
    // {"dmon": the evolved record}.
    static UIParam makeParam(std::shared_ptr<Dmon> dmon);

    std::shared_ptr<Dmon> dmon;
    std::shared_ptr<const DmonModel> dmonModel;
    bool onInit = false;

    void build(const UIParam& param) override;
    // Plays "EvolutionResultAni" from the start.
    void afterActivate() override;
    bool onBack() override { return true; }
    void reloadLocale() override;
    void onDestroy() override;
    void onClickOk();

    // The option line a phase brought (the phase rule); none for a phase that brought none.
    static std::optional<std::string> newOptionText(const Dmon& dmon, const DmonModel& model);
    // "PROMOTION_DESCRIPTION_<option_id>" with the condition and value, then the target.
    static std::string basicOptionText(const DmonBasicOptionModel& row, float value);
    // The texts of the option lines: the condition and a value, in their colour tags.
    static std::string conditionText(const std::string& condition);
    static std::string valueText(float value);
    platform::Animator* animator() const { return animator_; }

  private:
    void init();
    PopupButton ok_;
    platform::Animator* animator_ = nullptr;
    DmonIdle* idle_ = nullptr;
    std::array<platform::GameObject*, 7> grades_{};
    platform::ui::Text *bonus_ = nullptr, *plus_ = nullptr, *newOption_ = nullptr, *title_ = nullptr,
                       *okText_ = nullptr;
};

}  // namespace game
