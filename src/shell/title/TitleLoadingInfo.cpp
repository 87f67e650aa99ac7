// The title's first loading panel.
#include "shell/title/TitleLoadingInfo.h"

#include <string>

#include "core/config/Setting.h"
#include "core/foundation/Log.h"
#include "platform/ui/Find.h"
#include "shell/locale/Locale.h"

namespace game {

using platform::ui::requireElement;
using platform::ui::Text;

// Shows loading progress beside a randomly chosen animated character. attach collects the elements
// and leaves the panel cleared and hidden; Build fills in the texts for the region, sets the gauge
// to zero and starts the character. BuildGauge can then be called repeatedly as loading advances.
// dataSets has to be filled before Build, or no character is set up.
TitleLoadingInfo* TitleLoadingInfo::attach(platform::GameObject& obj) {
    auto* info = obj.addComponent<TitleLoadingInfo>();
    for (int i = 0; i < 2; ++i) {
        info->textTitle[i] = requireElement<Text>(obj, "Title_" + std::to_string(i));
        info->textDesc[i] = requireElement<Text>(obj, "Desc_" + std::to_string(i));
    }
    info->sliderGauge = requireElement<platform::ui::Slider>(obj, "Slider");
    info->textLoading = requireElement<Text>(obj, "Text");
    // Without this node character stays null, and Build stops after the texts and the gauge.
    if (auto node = platform::ui::findElement(obj, "Character")) {
        info->character = node->addComponent<platform::SkeletonAnimation>();
    } else {
        Log::w("[TitleLoadingInfo] no element Character");
    }
    info->clear();
    obj.setActive(false);
    return info;
}

void TitleLoadingInfo::clear() {
    for (int i = 0; i < 2; ++i) {
        for (Text* t : {textTitle[i], textDesc[i]}) {
            // Elements that the layout lacks are null and are skipped, so the rest of the panel is
            // still cleared.
            if (!t) continue;
            t->text.clear();
            Locale::setFontByLocale(t);
        }
    }
    if (textLoading) {
        textLoading->text.clear();
        Locale::setFontByLocale(textLoading);
    }
    if (sliderGauge) sliderGauge->setValue(0);
}

void TitleLoadingInfo::Build() {
    // Both regions' texts are blanked first, because only one pair is filled below and the other
    // must not keep old text.
    clear();
    const int region = Setting::isChina ? 1 : 0;
    if (textTitle[region]) textTitle[region]->text = Locale::get("TITLE_LOADING_INFO_SUBJECT");
    if (textDesc[region]) textDesc[region]->text = Locale::get("TITLE_LOADING_INFO_DESC");
    BuildGauge(0);

    if (!character) return;
    // An empty list has no valid index, so it must be caught before the random pick.
    if (dataSets.empty()) {
        Log::w("[TitleLoadingInfo] no loading characters");
        return;
    }
    // Relies on range leaving out its upper bound: with 3 entries the index may be 0, 1 or 2.
    character->skeletonDataAsset = dataSets[platform::Random::range(0, static_cast<int>(dataSets.size()))];
    character->initialSkinName = "normal";
    character->scaleX = 1;
    character->scaleY = 1;
    // The asset and skin are set before initialize, which builds the skeleton from them. The
    // animation state is tested as well, and "idle" then loops on track 0.
    if (character->initialize() && character->animationState())
        character->animationState()->setAnimation(0, "idle", true);
    character->gameObject()->setActive(true);
}

// Takes a percentage: 45 shows "45%" and sets the slider to 0.45. The value is not clamped here,
// so callers should keep it within 0 to 100.
void TitleLoadingInfo::BuildGauge(int value) {
    if (textLoading) textLoading->text = std::to_string(value) + "%";
    if (sliderGauge) sliderGauge->setValue(static_cast<float>(value) / 100.0f);
}

}  // namespace game
