// The sound popup.
#include "settings/SettingSoundSliderPopup.h"

#include <algorithm>
#include <cmath>

#include "core/foundation/Updater.h"
#include "platform/Prefs.h"
#include "platform/ui/Find.h"
#include "shell/assets/SoundControl.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::Slider;

// Registers the sound popup and moves two volumes between the preferences and the sliders. build
// sets up the sliders once and then loads the stored percentages into them. Moving a slider
// applies nothing here; the complete button reads both, sets and stores the volumes, tells the
// listeners and unloads the popup.
const bool kSettingSoundSliderPopupRegistered =
    UIRegistry::add<SettingSoundSliderPopup>("SettingSoundSliderPopup");

void percentRange(Slider* slider) {
    if (!slider) return;
    slider->setMinValue(0);
    slider->setMaxValue(100);
    slider->setWholeNumbers(true);
}

int percentOf(const Slider* slider, int fallback) {
    if (!slider) return fallback;
    // Rounds to the nearest whole percent, then clamps: 49.6 gives 50 and 100.7 gives 100.
    return std::clamp(static_cast<int>(std::lround(slider->value())), 0, 100);
}

}  // namespace

void SettingSoundSliderPopup::init() {
    if (onInit) return;
    auto* root = gameObject();
    sliderBgm = platform::ui::requireElement<Slider>(root, "Popup/BGM/Slider");
    sliderSfx = platform::ui::requireElement<Slider>(root, "Popup/SFX/Slider");
    percentRange(sliderBgm);
    percentRange(sliderSfx);
    complete_.bind(root, "Popup/btn_complete", [this] { onClickCompleteBtn(); });
    onInit = true;
}

void SettingSoundSliderPopup::build(const UIParam& /*param*/) {
    init();
    // Set without notifying, so that showing the stored value does not count as a user's change.
    if (sliderBgm) sliderBgm->setValueWithoutNotify(static_cast<float>(platform::Prefs::GetInt("BGM", 100)));
    if (sliderSfx) sliderSfx->setValueWithoutNotify(static_cast<float>(platform::Prefs::GetInt("SFX", 100)));
}

void SettingSoundSliderPopup::onClickCompleteBtn() {
    // The stored value is the fallback, so a missing slider leaves its volume as it was.
    const int bgm = percentOf(sliderBgm, platform::Prefs::GetInt("BGM", 100));
    const int sfx = percentOf(sliderSfx, platform::Prefs::GetInt("SFX", 100));
    SoundControl::playEffectBtn(1);
    SoundControl::playStopAndResume();
    SoundControl::setBgmVolume(bgm * 0.01f);
    platform::Prefs::SetInt("BGM", bgm);
    SoundControl::setEffectVolume(sfx * 0.01f);
    platform::Prefs::SetInt("SFX", sfx);
    // Raised after both volumes are stored, so a listener that reads the preferences finds the new
    // ones.
    Updater::runCallback(Updater::CallbackKey::change_sound);
    UIManager::unload(UI::Type::setting_sound_slider, false);
}

void SettingSoundSliderPopup::onDestroy() {
    complete_.release();
}

}  // namespace game
