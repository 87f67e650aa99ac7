// The invention slot family's parts and drawing steps.
#include "inventions/widgets/InventionSlot.h"

#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "guardians/data/Guardian.h"
#include "inventions/InventionDataSet.h"
#include "platform/ui/Find.h"
#include "shell/assets/ResourceManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;

// Pairs each bookmark group with the path of its marker below the slot. InventionBaseSlot::init
// turns these rows into _bookmarkObjDic and buildBookmark walks that map, so a new group needs a
// row here before its marker can be switched. None has no row, which is why passing it matches
// nothing and hides every marker.
const std::pair<Invention::Bookmark, const char*> kInventionSlotBookmarks[] = {
    {Invention::Bookmark::Patch, "Item/Bookmark/BookmarkPatch"},
    {Invention::Bookmark::Publi, "Item/Bookmark/BookmarkPubli"},
    {Invention::Bookmark::Cheat, "Item/Bookmark/BookmarkCheat"},
    {Invention::Bookmark::Stage, "Item/Bookmark/BookmarkStage"},
    {Invention::Bookmark::ForceFight, "Item/Bookmark/BookmarkForceFight"}};

// A listener id of 0 stands for no subscription. The slots start at 0 and return to 0 in
// onDestroy, so a second destroy, or one before init, removes nothing.
void inventionSlotUnwire(platform::ui::Button* button, int listener) {
    if (button && listener) button->onClick.removeListener(listener);
}

}  // namespace

// ---- base

void InventionBaseSlot::init() {
    // Only looks elements up and draws nothing. The derived init methods guard this call with
    // onInit and make it before adding their own elements, because the drawing steps work on the
    // pointers filled here.
    auto* root = gameObject();
    bgImage = requireElement<platform::ui::Image>(root, "Item/BGImage");
    frameImage = requireElement<platform::ui::Image>(root, "Item/FrameImage");
    inventionImage = requireElement<platform::ui::Image>(root, "Item/ItemImage");
    amountText = requireElement<platform::ui::Text>(root, "Item/text_amount");
    gradeImage = requireElement<platform::ui::Image>(root, "Item/GradeImage");
    disabledObj = requireObject(root, "Item/Disabled");
    if (disabledObj) disabledText = requireElement<platform::ui::Text>(disabledObj, "text");
    typeImage = requireElement<platform::ui::Image>(root, "Item/Icon_type");
    _bookmarkObjDic.clear();
    for (const auto& [mark, path] : kInventionSlotBookmarks) _bookmarkObjDic[mark] = requireObject(root, path);
    reinforceText = requireElement<platform::ui::Text>(root, "Item/text_level");
}

// Virtual, so reloadLocale reaches the derived version, which calls this one and then handles its
// own texts.
void InventionBaseSlot::initLocale() { applyLocaleFont({amountText, disabledText, reinforceText}); }

// Like the other steps that draw from im, this does nothing while im is null and leaves the sprite
// and visibility of the previous build in place. A caller that reuses a slot must set im first.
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

// The two images are handled apart, so a missing one does not stop the other. The type icon is
// switched on here, so a method that clears the slot has to do so before this call.
void InventionBaseSlot::buildInventionImage() {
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
    // Sized after the sprite is assigned, so that the size comes from this grade's stars and not
    // from the sprite drawn before.
    gradeImage->setNativeSize();
    setShown(gradeImage, true);
}

// Sets every marker on each call: going from Patch to Stage hides the first and shows the second
// with no clear in between.
void InventionBaseSlot::buildBookmark(Invention::Bookmark bookmark) {
    for (const auto& [mark, obj] : _bookmarkObjDic) setShown(obj, mark == bookmark);
}

void InventionBaseSlot::buildReinforce(const Invention* invention) {
    if (!reinforceText) return;
    // A reinforcement of 0 hides the label, 1 gives "Lv.2" and 4 gives "Lv.5". A null invention
    // hides it too, so an empty slot can pass its pointer as it is.
    const bool shown = invention && invention->inven_reinforcement >= 1;
    if (shown) reinforceText->text = "Lv." + Util::digit(invention->inven_reinforcement + 1);
    setShown(reinforceText, shown);
}

// ---- clickable slot

void InventionSlot::init() {
    // The build methods call init each time. Without this guard a second run would add another
    // click listener and overwrite the id of the first, so one click would act twice and onDestroy
    // could remove only the later one.
    if (onInit) return;
    onInit = true;
    InventionBaseSlot::init();
    auto* root = gameObject();
    bgNoObj = requireObject(root, "Item/BGNo");
    frameNoObj = requireObject(root, "Item/FrameNo");
    frameRewardObj = requireObject(root, "Item/FrameReward");
    selectObj = requireObject(root, "Item/select");
    if (selectObj) selectText = requireElement<platform::ui::Text>(selectObj, "text");
    equipIconObj = requireObject(root, "Item/Icon_equip");
    addIconObj = requireObject(root, "Item/Icon_add");
    lockIconObj = requireObject(root, "Item/Icon_lock");
    pieceIconObj = requireObject(root, "Item/Icon_piece");
    soulstoneIconObj = requireObject(root, "Item/Icon_soulstone");
    gradeOutImage = requireElement<platform::ui::Image>(root, "GradeOutImage");
    optionCountText = requireElement<platform::ui::Text>(root, "Text");
    // Has to follow the lookups, since it sets the fonts and the selected label on the texts found
    // above.
    initLocale();
    thisBtn = root->getComponent<platform::ui::Button>();
    // The lambda holds a bare this, so the listener must be removed before the slot goes away,
    // which onDestroy does. The call is virtual: derived slots receive the click by overriding
    // onClickThisBtn.
    if (thisBtn) thisListener_ = thisBtn->onClick.addListener([this] { onClickThisBtn(); });
}

void InventionSlot::initLocale() {
    InventionBaseSlot::initLocale();
    applyLocaleFont({optionCountText, selectText});
    if (selectText) selectText->text = Locale::get("INVENTION_SELECTED");
}

void InventionSlot::buildGradeOut() {
    if (!im || !gradeOutImage) return;
    gradeOutImage->sprite = ResourceManager::getGradeStarBigSprite(im->grade);
    setShown(gradeOutImage, true);
    gradeOutImage->setNativeSize();
}

void InventionSlot::onDestroy() {
    inventionSlotUnwire(thisBtn, thisListener_);
    thisListener_ = 0;
}

// ---- list row

UIParam InventionListSlot::makeParam(std::shared_ptr<Invention> invention, std::shared_ptr<Guardian> g,
                                     std::function<void()> cb) {
    // The keys and value types must stay in step with those build reads; a key that is absent
    // there falls back to null.
    auto p = newParam();
    (*p)["invention"] = std::move(invention);
    (*p)["guardian"] = std::move(g);
    (*p)["cb"] = std::move(cb);
    return p;
}

void InventionListSlot::build(const UIParam& param) {
    init();
    invention = paramOr<std::shared_ptr<Invention>>(param, "invention", nullptr);
    g = paramOr<std::shared_ptr<Guardian>>(param, "guardian", nullptr);
    cb = paramOr<std::function<void()>>(param, "cb", nullptr);
    if (!invention) {
        Log::e("[InventionListSlot]", "built without an invention");
        return;
    }
    // Must be set before the drawing steps, which read im. Bookmark and level come from the owned
    // invention instead, so they are still updated when the catalogue has no row for model_id.
    im = InventionDataSet::getInventionModel(invention->model_id);
    buildBG();
    buildFrame();
    buildGrade();
    buildInventionImage();
    buildBookmark(invention->bookmark);
    buildReinforce(invention.get());
    gameObject()->setActive(true);
}

void InventionListSlot::onClickThisBtn() {
    if (cb) cb();
}

platform::ui::RectTransform* InventionListSlot::rectTransform() const {
    // Looked up on first use and then kept; the field is mutable so that this const method can
    // store it. A null result is not remembered as final, and the next call looks again.
    if (!thisRect_) thisRect_ = gameObject()->getComponent<platform::ui::RectTransform>();
    return thisRect_;
}

// ---- a guardian's slot

UIParam InventionEquipSlot::makeParam(int slotId, std::shared_ptr<Invention> invention, std::shared_ptr<Guardian> g,
                                      std::function<void()> cb) {
    auto p = newParam();
    (*p)["slot_id"] = slotId;
    (*p)["invention"] = std::move(invention);
    (*p)["guardian"] = std::move(g);
    (*p)["cb"] = std::move(cb);
    return p;
}

void InventionEquipSlot::init() {
    if (onInit) return;
    onInit = true;
    InventionBaseSlot::init();
    addObj = requireObject(gameObject(), "Item/add");
    // The button sits on the Item child here, not on the slot's root as in InventionSlot.
    thisBtn = requireElement<platform::ui::Button>(gameObject(), "Item");
    if (thisBtn) thisListener_ = thisBtn->onClick.addListener([this] { onClickThisBtn(); });
}

void InventionEquipSlot::build(const UIParam& param) {
    init();
    slotId = paramOr<int>(param, "slot_id", 0);
    invention = paramOr<std::shared_ptr<Invention>>(param, "invention", nullptr);
    guardian = paramOr<std::shared_ptr<Guardian>>(param, "guardian", nullptr);
    clickCb = paramOr<std::function<void()>>(param, "cb", nullptr);
    // Reset to null for an empty slot, so that the row of an invention worn earlier does not
    // linger in im.
    im = invention ? InventionDataSet::getInventionModel(invention->model_id) : nullptr;
    // Clearing comes first because buildSlot only switches on what its case needs; the add marker
    // or lock of the previous build would otherwise stay beside the new content.
    clear();
    buildSlot();
    buildBookmark(invention ? invention->bookmark : Invention::Bookmark::None);
    buildReinforce(invention.get());
    gameObject()->setActive(true);
}

void InventionEquipSlot::clear() {
    setShown(gradeImage, false);
    setShown(inventionImage, false);
    setShown(disabledObj, false);
    setShown(addObj, false);
    setShown(typeImage, false);
    if (thisBtn) thisBtn->interactable = true;
}

// Picks one of four looks: the worn invention, a bare slot without a guardian, the add marker once
// the guardian's rank is high enough, or the lock with its text. The last three share the grade 1
// background and frame.
void InventionEquipSlot::buildSlot() {
    if (invention) {
        buildBG();
        buildFrame();
        buildGrade();
        buildInventionImage();
        return;
    }
    if (bgImage) {
        bgImage->sprite = ResourceManager::getGradeBGSprite(1);
        setShown(bgImage, true);
    }
    if (frameImage) {
        frameImage->sprite = ResourceManager::getGradeFrameSprite(1);
        setShown(frameImage, true);
    }
    if (!guardian) {
        // Only this case turns the button off. A locked slot stays clickable, so clickCb has to
        // cope with a click on it.
        if (thisBtn) thisBtn->interactable = false;
        return;
    }
    const auto& constants = InventionDataSet::invention_const_model;
    // Without constants the required rank is -1, so a guardian of rank 0 already gets the add
    // marker. With constants, a rank equal to the required one is enough.
    const int unlockRank = constants ? constants->getUnlockRank(slotId) : -1;
    if (guardian->rank >= unlockRank) {
        setShown(addObj, true);
        return;
    }
    setShown(disabledObj, true);
    if (disabledText) disabledText->text = constants ? constants->getUnlockText(slotId) : std::string();
}

void InventionEquipSlot::onClickThisBtn() {
    if (clickCb) clickCb();
}

void InventionEquipSlot::onDestroy() {
    inventionSlotUnwire(thisBtn, thisListener_);
    thisListener_ = 0;
}

// ---- big picture

void InventionBigSlot::init() {
    if (onInit) return;
    onInit = true;
    InventionBaseSlot::init();
    nameText = requireElement<platform::ui::Text>(gameObject(), "Item/text_name");
    // Called once nameText is found, because the override also sets the font of that text.
    initLocale();
}

void InventionBigSlot::initLocale() {
    InventionBaseSlot::initLocale();
    applyLocaleFont(nameText);
}

void InventionBigSlot::clear() {
    setShown(amountText, false);
    setShown(nameText, false);
    setShown(disabledObj, false);
    setShown(typeImage, false);
    buildBookmark(Invention::Bookmark::None);
}

// The order matters: clear hides the type icon and buildInventionImage shows it again for the new
// model. A null model makes the drawing steps return early and gives an empty name.
void InventionBigSlot::buildBase(std::shared_ptr<const InventionModel> model) {
    im = std::move(model);
    init();
    clear();
    buildBG();
    buildFrame();
    buildGrade();
    buildInventionImage();
    buildBookmark(Invention::Bookmark::None);
    if (nameText) nameText->text = im ? im->getName() : std::string();
    gameObject()->setActive(true);
}

void InventionBigSlot::buildInvention(const std::shared_ptr<Invention>& invention) {
    init();
    if (!invention) return;
    buildBase(InventionDataSet::getInventionModel(invention->model_id));
    // buildBase ends with no bookmark shown and leaves the level label alone, so both are set from
    // the invention after it.
    buildBookmark(invention->bookmark);
    buildReinforce(invention.get());
}

void InventionBigSlot::buildNull(const std::string& name) {
    init();
    clear();
    if (nameText) nameText->text = name;
    gameObject()->setActive(true);
}

// ---- fragments

void InventionFragmentSlot::init() {
    // Both setInfo and reloadLocale may be the first call on the slot; whichever comes first does
    // the lookup.
    if (onInit) return;
    onInit = true;
    amountText = requireElement<platform::ui::Text>(gameObject(), "Frame/Text");
    applyLocaleFont(amountText);
}

void InventionFragmentSlot::setInfo(const BigDouble& amount) {
    init();
    if (amountText) amountText->text = ZUtil::getSimplifiedBigDouble(amount, 0, 2);
    gameObject()->setActive(true);
}

void InventionFragmentSlot::reloadLocale() {
    // The first init already applies the font, so either path leaves the text with the current
    // one.
    if (onInit) applyLocaleFont(amountText);
    else init();
}

}  // namespace game
