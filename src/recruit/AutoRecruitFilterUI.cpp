// The auto refresh grade picker.
#include "recruit/AutoRecruitFilterUI.h"

#include "core/foundation/Updater.h"
#include "recruit/RecruitDataSet.h"
#include "shell/assets/SoundControl.h"
#include "shell/data/DataManager.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// A popup in which the player picks grade 3, 4 or 5 for the auto refresh. Opening it loads the
// stored grade and turns its toggle on; a toggle switched on writes its grade to autoRecruitGrade,
// which is memory only. Confirming stores that grade, sets the auto refresh setting to 1, asks for
// the popup to close and runs change_auto_recruit; cancelling closes it without storing.
const bool kAutoRecruitFilterUIRegistered = UIRegistry::add<AutoRecruitFilterUI>("AutoRecruitFilterUI");

}  // namespace

void AutoRecruitFilterUI::init() {
    // build calls this at each opening, so the guard keeps the toggles from getting a second
    // listener.
    if (onInit) return;
    auto* root = gameObject();
    using platform::ui::requireElement;
    using platform::ui::Text;
    title_ = requireElement<Text>(root, "Popup/Title");
    desc_ = requireElement<Text>(root, "Popup/Desc");
    cancelText_ = requireElement<Text>(root, "Popup/btn_cancel/Text");
    confirmText_ = requireElement<Text>(root, "Popup/btn_confirm/Text");
    for (int i = 0; i < 3; ++i) {
        // Index 0 to 2 stands for grade 3 to 5, so toggle_3 lands in toggles_[0].
        const int grade = i + 3;
        toggles_[i] = requireElement<platform::ui::Toggle>(root, "Popup/Toggles/toggle_" + std::to_string(grade));
        if (toggles_[i])
            listeners_[i] = toggles_[i]->onValueChanged.addListener([this, grade](bool on) {
                // Switching to another toggle also reports the old one going off; only the one
                // going on may write, or the old toggle could overwrite the new choice.
                if (on) autoRecruitGrade = grade;
            });
    }
    cancel_.bind(root, "Popup/btn_cancel", [this] { onClickCancel(); });
    confirm_.bind(root, "Popup/btn_confirm", [this] { onClickConfirm(); });
    onInit = true;
    initLocale();
}

void AutoRecruitFilterUI::initLocale() {
    setLocaleText(title_, "AUTO_RECRUIT_TITLE");
    setLocaleText(desc_, "AUTO_RECRUIT_DESC");
    setLocaleText(cancelText_, "DIALOG_CANCEL");
    setLocaleText(confirmText_, "DIALOG_OK");
}

void AutoRecruitFilterUI::build(const UIParam&) {
    init();
    autoRecruitGrade =
        DataManager::GetInt(RecruitDataSet::AUTO_RECRUIT_GRADE, RecruitDataSet::AUTO_RECRUIT_DEFAULT_GRADE);
    // A stored grade outside 3 to 5 turns none on; the toggles keep the last opening's state.
    if (autoRecruitGrade >= 3 && autoRecruitGrade <= 5) {
        auto* toggle = toggles_[autoRecruitGrade - 3];
        if (toggle && !toggle->isOn()) toggle->setIsOn(true);
    }
}

void AutoRecruitFilterUI::onClickCancel() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(UI::Type::auto_recruit_grade, false);
}

void AutoRecruitFilterUI::onClickConfirm() {
    SoundControl::playEffectBtn(1);
    // Both settings are stored before change_auto_recruit runs, so whoever answers that callback
    // reads the new values.
    DataManager::SetInt(RecruitDataSet::AUTO_RECRUIT_GRADE, autoRecruitGrade);
    DataManager::SetInt(RecruitDataSet::AUTO_RECRUIT, 1);
    UIManager::unload(UI::Type::auto_recruit_grade, false);
    Updater::runCallback(Updater::CallbackKey::change_auto_recruit);
}

void AutoRecruitFilterUI::onDestroy() {
    // A listener of -1 means init found no toggle for that grade or never ran, so there is nothing
    // to remove.
    for (int i = 0; i < 3; ++i)
        if (toggles_[i] && listeners_[i] >= 0) toggles_[i]->onValueChanged.removeListener(listeners_[i]);
    cancel_.release();
    confirm_.release();
}

}  // namespace game
