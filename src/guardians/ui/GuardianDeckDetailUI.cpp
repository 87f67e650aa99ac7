// The deck guardian detail: its parts, the guardian's look and name, the close.
#include "guardians/ui/GuardianDeckDetailUI.h"

#include "core/foundation/Log.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/ui/Find.h"
#include "recruit/ClothesInfo.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SDManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Shows one guardian's name, grade images and figure in a popup opened with the parameters from
// makeParam. This constant registers the class by name while the program's statics are
// initialised. On opening, build runs init, which binds the parts once, and then draws the data
// set's record. The close button and the dim share one handler, and onDestroy releases both.
const bool kRegistered = UIRegistry::add<GuardianDeckDetailUI>("GuardianDeckDetailUI");

}  // namespace

UIParam GuardianDeckDetailUI::makeParam(std::shared_ptr<Guardian> g, bool inParty) {
    auto p = newParam();
    (*p)["guardian"] = std::move(g);
    (*p)["in_party"] = inParty;
    return p;
}

void GuardianDeckDetailUI::init() {
    // build calls this on each opening, so the flag keeps the buttons from being bound twice.
    if (onInit) return;
    using platform::ui::requireElement;
    auto* root = gameObject();
    nameText = requireElement<platform::ui::Text>(root, "PopUp/Text_Name");
    bgImage = requireElement<platform::ui::Image>(root, "PopUp/Portrait/BG");
    frameImage = requireElement<platform::ui::Image>(root, "PopUp/Portrait/Frame");
    // The skeleton view is added when the node lacks one, so the layout needs to supply only the
    // node; a missing node is reported and leaves guardianSd null.
    if (auto figure = platform::ui::findElement(root, "PopUp/Portrait/BG/Guardians")) {
        guardianSd = figure->getComponent<platform::SkeletonAnimation>();
        if (!guardianSd) guardianSd = figure->addComponent<platform::SkeletonAnimation>();
    } else {
        platform::ui::detail::warnMissing(root, "PopUp/Portrait/BG/Guardians", false);
    }
    close_.bind(root, "PopUp/Btn_Close", [this] { onClickClose(); });
    dim_.bind(root, "Dim", [this] { onClickClose(); });
    onInit = true;
    applyLocaleFont(nameText);
}

void GuardianDeckDetailUI::build(const UIParam& param) {
    init();
    auto given = paramOr<std::shared_ptr<Guardian>>(param, "guardian", nullptr);
    inParty = paramOr<bool>(param, "in_party", false);
    // The guardian passed in only supplies its type; what is shown comes from the data set's
    // record for that type, which may be null.
    guardian = given ? GuardianDataSet::getGuardian(given->guardian_type) : nullptr;
    if (given && !guardian) Log::w("[GuardianDeckDetailUI] the data set holds no guardian", given->guardian_type);
    // With no record the name is emptied, so a name from an earlier opening does not remain.
    if (nameText) nameText->text = guardian ? Locale::getGuardianName(guardian->guardian_type) : std::string();
    if (guardian) {
        if (bgImage) bgImage->sprite = ResourceManager::getGradeBGSprite(guardian->grade);
        if (frameImage) frameImage->sprite = ResourceManager::getGradeFrameSprite(guardian->grade);
        if (auto model = guardian->model(); model && guardianSd)
            SDManager::buildSkinGuardianSD(guardianSd, *model,
                                           ClothesInfo::getCurrentClothesSkeletonSkinName(*guardian),
                                           SDManager::ANIM_IDLE, true, true, true);
    }
    gameObject()->setActive(true);
}

void GuardianDeckDetailUI::onClickClose() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(UI::Type::guardian_deck_detail, false);
}

// Closes like the button but without its click sound; returning true marks the back action as
// handled.
bool GuardianDeckDetailUI::onBack() {
    UIManager::unload(UI::Type::guardian_deck_detail, false);
    return true;
}

void GuardianDeckDetailUI::reloadLocale() {
    // Before init there are no bound texts, and build will fetch the name in the current language
    // anyway.
    if (!onInit) return;
    applyLocaleFont(nameText);
    if (nameText && guardian) nameText->text = Locale::getGuardianName(guardian->guardian_type);
}

void GuardianDeckDetailUI::onDestroy() {
    close_.release();
    dim_.release();
}

}  // namespace game
