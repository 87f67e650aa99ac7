// The picture of one look.
#include "recruit/GuardianClothesBaseSlot.h"

#include "core/foundation/Log.h"
#include "core/foundation/Util.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/ui/Find.h"
#include "recruit/GuardianClothesDataSet.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SDManager.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;

}  // namespace

UIParam GuardianClothesBaseSlot::makeParam(const ClothesInfo& clothesInfo) {
    auto p = newParam();
    (*p)["clothes_info"] = clothesInfo;
    return p;
}

// Runs its body once per slot. onInit is set before the look-ups because initLocale, called at the
// end, returns at once while the flag is still false.
void GuardianClothesBaseSlot::init() {
    if (onInit) return;
    onInit = true;
    auto* root = gameObject();
    // A layout without BG/Figure only logs a warning: clothesSD stays null and buildSD then does
    // nothing. Where the node exists without a skeleton component, one is added, so clothesSD is
    // set from here on.
    if (auto figure = platform::ui::findElement(root, "BG/Figure")) {
        clothesSD = figure->getComponent<platform::SkeletonAnimation>();
        if (!clothesSD) clothesSD = figure->addComponent<platform::SkeletonAnimation>();
    } else {
        platform::ui::detail::warnMissing(root, "BG/Figure", false);
    }
    bgImage = requireElement<platform::ui::Image>(root, "BG");
    thisBtn = requireElement<platform::ui::Button>(root, "BG");
    frameImage = requireElement<platform::ui::Image>(root, "Frame");
    gradeObj = requireObject(root, "Grade");
    gradeImage = requireElement<platform::ui::Image>(root, "Grade/Icon");
    countText = requireElement<platform::ui::Text>(root, "Count");
    transcedenceText = requireElement<platform::ui::Text>(root, "Transcendence");
    dimObj = requireObject(root, "Dim");
    selectedObj = requireObject(root, "Selected");
    equipIconObj = requireObject(root, "Equipped");
    initLocale();
}

void GuardianClothesBaseSlot::initLocale() {
    if (!onInit) return;
    Locale::setFontByLocale(countText);
    Locale::setFontByLocale(transcedenceText);
}

// init comes first because clear works on the parts it finds, and being virtual it also reaches a
// derived slot's version. clear then hides what an earlier look may have left on a reused slot,
// such as its count or dim cover.
void GuardianClothesBaseSlot::build(const UIParam& param) {
    init();
    clear();
    clothesInfo = paramOr<ClothesInfo>(param, "clothes_info", ClothesInfo::nullValue());
    buildSD();
    buildSlotImage();
}

void GuardianClothesBaseSlot::clear() {
    setShown(countText, false);
    setShown(transcedenceText, false);
    setShown(dimObj, false);
    setShown(selectedObj, false);
    setShown(equipIconObj, false);
}

void GuardianClothesBaseSlot::buildSD() {
    if (!clothesSD) return;
    auto model = GuardianDataSet::getGuardianModel(clothesInfo.guardianType);
    // Without a guardian row there is nothing to draw, so the figure is hidden; otherwise a reused
    // slot would go on showing the previous look.
    if (!model) {
        setShown(clothesSD->gameObject(), false);
        return;
    }
    SDManager::buildSkinGuardianSD(clothesSD, *model, clothesInfo.skeletonSkinName, "idle", false, true, true);
    setShown(clothesSD->gameObject(), true);
}

void GuardianClothesBaseSlot::buildSlotImage() { setGradeImages(clothesInfo.clothesGrade); }

void GuardianClothesBaseSlot::setGradeImages(int grade) {
    if (bgImage) bgImage->sprite = ResourceManager::getGradeBGSprite(grade);
    if (frameImage) frameImage->sprite = ResourceManager::getGradeFrameSprite(grade);
    // A grade without a star sprite leaves the old sprite in the image but hides the whole Grade
    // node, so a stale icon is not seen.
    auto icon = GuardianClothesModel::getGradeSprte(grade);
    if (icon && gradeImage) gradeImage->sprite = icon;
    setShown(gradeObj, icon != nullptr);
}

void GuardianClothesBaseSlot::buildCount() {
    if (!countText) return;
    countText->text = clothesInfo.count != 0 ? "x" + Util::digit(clothesInfo.count) : "";
    setShown(countText, true);
}

void GuardianClothesBaseSlot::buildTranscedence() {
    if (!transcedenceText) return;
    transcedenceText->text =
        clothesInfo.transcendence != 0 ? "<color=\"#EF6BFF\">+" + Util::digit(clothesInfo.transcendence) + "</color>" : "";
    setShown(transcedenceText, true);
}

// A slot holds at most one listener of its own: the earlier one is taken off first, so adding
// again on a rebuild does not make one tap fire twice.
void GuardianClothesBaseSlot::addListener(std::function<void()> cb) {
    if (!thisBtn) return;
    removeListener();
    listener_ = thisBtn->onClick.addListener(std::move(cb));
    hasListener_ = true;
}

void GuardianClothesBaseSlot::removeListener() {
    // hasListener_ decides whether listener_ means anything; the id alone does not, as it keeps
    // its old value after removal.
    if (thisBtn && hasListener_) thisBtn->onClick.removeListener(listener_);
    hasListener_ = false;
}

void GuardianClothesBaseSlot::setDimActive(bool isActive) { setShown(dimObj, isActive); }

void GuardianClothesBaseSlot::onDestroy() {
    // The button goes with the same object: nothing to take off.
    hasListener_ = false;
}

}  // namespace game
