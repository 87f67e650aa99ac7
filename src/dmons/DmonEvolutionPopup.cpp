// The evolution success popup.
#include "dmons/DmonEvolutionPopup.h"

#include <sstream>

#include "core/foundation/Log.h"
#include "dmons/DmonDataSet.h"
#include "dmons/DmonIdle.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/ui/Find.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Shows the result of a dmon's evolution from the record passed in, whose phase is read as the one
// just reached. build finds the parts on first use through init, then derives the grade step, the
// new option line and the lit grade icon from that phase. The static text functions compose the
// option line from table rows and locale strings. Once the popup is active its animation starts,
// and OK unloads it.
const bool kDmonEvolutionPopupRegistered = UIRegistry::add<DmonEvolutionPopup>("DmonEvolutionPopup");

}  // namespace

UIParam DmonEvolutionPopup::makeParam(std::shared_ptr<Dmon> dmon) {
    auto p = newParam();
    (*p)["dmon"] = std::move(dmon);
    return p;
}

// A condition other than the two tested here leaves the text empty, so the result is an empty pair
// of colour tags and the option line still gets its first argument.
std::string DmonEvolutionPopup::conditionText(const std::string& condition) {
    std::string text;
    if (condition == "Passive")
        text = Locale::get("PROMOTION_CONDITION_3");
    else if (condition == "Possession")
        text = Locale::get("PROMOTION_CONDITION_7");
    return "<color=#55CE20>" + text + "</color>";
}

// Stream output drops trailing zeros and keeps six significant digits: 5.0 gives 5 and 2.5 gives
// 2.5, where std::to_string would give 5.000000.
std::string DmonEvolutionPopup::valueText(float value) {
    std::ostringstream out;
    out << value;
    return "<color=#FAD725>" + out.str() + "</color>";
}

std::string DmonEvolutionPopup::basicOptionText(const DmonBasicOptionModel& row, float value) {
    return Locale::getValue(Locale::getDmonBasicOptionKey(row),
                            std::vector<std::string>{conditionText(row.condition), valueText(value)})
               .value_or("") +
           Locale::getPromotionApplyTarget(row.target);
}

// Phases 3 and 6 show basic options 2 and 3 at their base value, phases 2 and 4 show options 1 and
// 2 with the increase added, and phase 5 shows the special option. Other phases, and a missing
// table row, give nullopt.
std::optional<std::string> DmonEvolutionPopup::newOptionText(const Dmon& d, const DmonModel& model) {
    auto basic = [](int id, bool increased) -> std::optional<std::string> {
        const auto row = DmonDataSet::getDmonBasicOption(id);
        if (!row) {
            Log::w("[DmonEvolutionPopup]", "no basic option row", id);
            return std::nullopt;
        }
        // The increase is added, not multiplied: with an option_value of 10 and an
        // option_incre_rate of 5, basic option 2 reads 10 at phase 3 and 15 at phase 4.
        return basicOptionText(*row, row->option_value + (increased ? row->option_incre_rate : 0.0f));
    };
    switch (d.phase) {
        case 2: return basic(model.basic_option_1, true);
        case 3: return basic(model.basic_option_2, false);
        case 4: return basic(model.basic_option_2, true);
        case 6: return basic(model.basic_option_3, false);
        case 5: {
            const auto guardian = GuardianDataSet::getGuardian(model.matching_guardian);
            // The row depends on the matching guardian's rank; when no guardian is found, rank 1
            // is used.
            const auto row = DmonDataSet::getDmonSpecialOption(model.special_option, guardian ? guardian->rank : 1);
            if (!row) {
                Log::w("[DmonEvolutionPopup]", "no special option row", model.special_option);
                return std::nullopt;
            }
            std::vector<std::string> values{conditionText(row->condition)};
            // Target "Me" puts the guardian's name between the condition and the two numbers, so
            // that locale string gets four arguments and the others three.
            if (row->target_1 == "Me") values.push_back(Locale::getGuardianName(model.matching_guardian));
            values.push_back(valueText(row->option_value_1));
            values.push_back(valueText(row->option_value_2));
            return Locale::getValue(Locale::getDmonSpecialOptionKey(*row), values).value_or("");
        }
        default: return std::nullopt;
    }
}

void DmonEvolutionPopup::init() {
    if (onInit) return;
    using platform::ui::requireElement;
    using platform::ui::Text;
    auto* root = gameObject();
    animator_ = requireElement<platform::Animator>(root, "Result");
    if (auto o = root->find("Result/DemonIdle")) {
        idle_ = o->getComponent<DmonIdle>();
        if (!idle_) idle_ = o->addComponent<DmonIdle>();
    }
    bonus_ = requireElement<Text>(root, "Result/Bonus");
    plus_ = requireElement<Text>(root, "Result/Plus");
    newOption_ = requireElement<Text>(root, "Result/NewOption");
    title_ = requireElement<Text>(root, "Result/Title");
    okText_ = requireElement<Text>(root, "Result/btn_ok/Text");
    for (size_t i = 0; i < grades_.size(); ++i)
        if (auto o = root->find("Result/Grade/icon_grade_" + std::to_string(i + 1))) grades_[i] = o.get();
    ok_.bind(root, "Result/btn_ok", [this] { onClickOk(); });
    onInit = true;
    // onInit has to be set before this call, since reloadLocale returns at once while it is false.
    reloadLocale();
}

void DmonEvolutionPopup::reloadLocale() {
    if (!onInit) return;
    for (auto* t : {bonus_, plus_, newOption_, title_, okText_})
        if (t) Locale::setFontByLocale(t);
    if (title_) title_->text = Locale::get("DMON_EVO_SUCCESS");
    if (okText_) okText_->text = Locale::get("GUILD_RAID_OK");
}

void DmonEvolutionPopup::build(const UIParam& param) {
    init();
    for (auto* g : grades_)
        if (g) g->setActive(false);
    dmon = paramOr<std::shared_ptr<Dmon>>(param, "dmon", nullptr);
    if (!dmon) {
        Log::w("[DmonEvolutionPopup]", "opened without a dmon");
        return;
    }
    dmonModel = DmonDataSet::getDmonModel(dmon->dmon_type);
    if (idle_) idle_->setInfo(*dmon);
    if (bonus_)
        bonus_->text = Locale::getValue("DMON_EVO_INFORMATION_DESCRIPTION",
                                        std::vector<std::string>{Locale::getDmonGradeName(dmon->phase - 1),
                                                                 Locale::getDmonGradeName(dmon->phase)})
                           .value_or("");
    if (dmonModel && newOption_)
        if (auto line = newOptionText(*dmon, *dmonModel)) newOption_->text = *line;
    // Phases count from 1 and the array from 0: phase 4 lights grades_[3], which is icon_grade_4.
    // The range check keeps a phase of 0 or 8 from indexing outside the seven entries.
    if (dmon->phase >= 1 && dmon->phase <= static_cast<int>(grades_.size()))
        if (auto* g = grades_[static_cast<size_t>(dmon->phase - 1)]) g->setActive(true);
}

void DmonEvolutionPopup::afterActivate() {
    if (!animator_) return;
    animator_->rebind();
    animator_->play("EvolutionResultAni", 0, 0);
}

void DmonEvolutionPopup::onClickOk() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(UI::Type::dmon_evolution, false);
}

void DmonEvolutionPopup::onDestroy() { ok_.release(); }

}  // namespace game
