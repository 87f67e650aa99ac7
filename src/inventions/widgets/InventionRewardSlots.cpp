// The big invention slot and the material and fragment slots.
#include "inventions/widgets/InventionRewardSlots.h"

#include "core/util/ZUtil.h"
#include "platform/ui/Find.h"
#include "shell/assets/ResourceManager.h"
#include "shell/ui/LocaleFont.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::setShown;

// Draws invention slots from a model, and plain amounts for materials and fragments. The base slot
// binds the elements below "Item/" and offers small build steps; the big slot runs them in
// buildBase, or shows just a name through buildNull. The material and fragment slots skip that
// binding and find their one text on first use. The order of these names fixes which index of
// bookmarkObjs stands for which bookmark.
const char* const kBookmarks[] = {"BookmarkPatch", "BookmarkPubli", "BookmarkCheat", "BookmarkStage",
                                  "BookmarkForceFight"};

// The field is taken by reference, so the lookup and the font are done once and later calls return
// the stored text. A lookup that found nothing is tried again at the next call.
platform::ui::Text* amountOf(UI& slot, platform::ui::Text*& field) {
    if (!field) {
        field = requireElement<platform::ui::Text>(slot.gameObject(), "Frame/Text");
        applyLocaleFont(field);
    }
    return field;
}

}  // namespace

void InventionBaseSlot::init() {
    auto* root = gameObject();
    bgImage = requireElement<platform::ui::Image>(root, "Item/BGImage");
    frameImage = requireElement<platform::ui::Image>(root, "Item/FrameImage");
    inventionImage = requireElement<platform::ui::Image>(root, "Item/ItemImage");
    amountText = requireElement<platform::ui::Text>(root, "Item/text_amount");
    gradeImage = requireElement<platform::ui::Image>(root, "Item/GradeImage");
    disabledObj = platform::ui::requireObject(root, "Item/Disabled");
    // This text is looked up relative to the disabled mark and not to the slot's root, so it can
    // be searched for only when the mark exists.
    if (disabledObj) disabledText = requireElement<platform::ui::Text>(disabledObj, "text");
    typeImage = requireElement<platform::ui::Image>(root, "Item/Icon_type");
    // The index runs over bookmarkObjs but also reads kBookmarks, so that array must not grow
    // beyond the five names. Index 0 looks up "Item/Bookmark/BookmarkPatch".
    for (size_t i = 0; i < bookmarkObjs.size(); ++i)
        bookmarkObjs[i] = platform::ui::requireObject(root, std::string("Item/Bookmark/") + kBookmarks[i]);
    reinforceText = requireElement<platform::ui::Text>(root, "Item/text_level");
    initLocale();
}

void InventionBaseSlot::initLocale() { applyLocaleFont({amountText, disabledText, reinforceText}); }

void InventionBaseSlot::buildBG() {
    if (!im || !bgImage) return;
    bgImage->sprite = ResourceManager::getGradeBGSprite(im->grade);
    setShown(bgImage, true);
}

void InventionBaseSlot::buildFrame() {
    if (!im || !frameImage) return;
    frameImage->sprite = ResourceManager::getGradeFrameSprite(im->grade);
    setShown(frameImage, true);
}

void InventionBaseSlot::buildInventionImage() {
    // Without a model both pictures keep their state. The item picture and the type icon are
    // checked apart, so a layout lacking one still gets the other.
    if (!im) return;
    if (inventionImage) {
        inventionImage->sprite = ResourceManager::getInventionSprite(im->id);
        setShown(inventionImage, true);
    }
    if (typeImage) {
        typeImage->sprite = ResourceManager::getInventionTypeSprite(im->type);
        setShown(typeImage, true);
    }
}

void InventionBaseSlot::buildGrade() {
    if (!im || !gradeImage) return;
    gradeImage->sprite = ResourceManager::getGradeStarSprite(im->grade);
    // The size follows from the sprite, so this must come after the assignment.
    gradeImage->setNativeSize();
    setShown(gradeImage, true);
}

void InventionBaseSlot::buildNoBookmark() {
    for (auto* obj : bookmarkObjs) setShown(obj, false);
}

void InventionBigSlot::init() {
    // Both build methods call init each time; the guard makes the lookups happen only once.
    if (onInit) return;
    InventionBaseSlot::init();
    nameText = requireElement<platform::ui::Text>(gameObject(), "Item/text_name");
    applyLocaleFont(nameText);
    onInit = true;
}

void InventionBigSlot::reloadLocale() {
    // Before init there are no bound texts, and init applies the fonts itself, so an early locale
    // change loses nothing.
    if (!onInit) return;
    initLocale();
    applyLocaleFont(nameText);
}

void InventionBigSlot::clear() {
    setShown(amountText, false);
    setShown(nameText, false);
    setShown(disabledObj, false);
    setShown(typeImage, false);
    buildNoBookmark();
}

void InventionBigSlot::buildBase(std::shared_ptr<const InventionModel> model) {
    // The model is stored before the build steps, which all read im; with a null model they return
    // without drawing.
    im = std::move(model);
    init();
    // Clearing has to precede the build steps: it hides the type icon, and buildInventionImage
    // shows it again when there is a model. In the reverse order the icon would stay hidden.
    clear();
    buildBG();
    buildFrame();
    buildGrade();
    buildInventionImage();
    buildNoBookmark();
    if (nameText) nameText->text = im ? im->getName() : std::string();
    gameObject()->setActive(true);
}

void InventionBigSlot::buildNull(const std::string& name) {
    init();
    clear();
    if (nameText) nameText->text = name;
    gameObject()->setActive(true);
}

void MaterialSlot::setInfo(const BigDouble& amount) {
    if (auto* t = amountOf(*this, amountText)) t->text = ZUtil::getSimplifiedBigDouble(amount, 0, 2);
    gameObject()->setActive(true);
}

void MaterialSlot::reloadLocale() {
    // With the text already bound only the font is renewed; otherwise amountOf looks it up and
    // applies the font in the same call.
    if (amountText)
        applyLocaleFont(amountText);
    else
        amountOf(*this, amountText);
}

void InventionFragmentSlot::setInfo(const BigDouble& amount) {
    // The text is looked up here if needed, so setInfo works without a separate init; the slot is
    // activated even when the layout lacks the text.
    if (auto* t = amountOf(*this, amountText)) t->text = ZUtil::getSimplifiedBigDouble(amount, 0, 2);
    gameObject()->setActive(true);
}

void InventionFragmentSlot::reloadLocale() {
    if (amountText)
        applyLocaleFont(amountText);
    else
        amountOf(*this, amountText);
}

}  // namespace game
