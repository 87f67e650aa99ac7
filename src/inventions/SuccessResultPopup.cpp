// The success result popup, its invention picture and the material cell.
#include "inventions/SuccessResultPopup.h"

#include "core/foundation/Log.h"
#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "platform/ui/Find.h"
#include "player/Reward.h"
#include "player/RewardSlot.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;

// Shows the outcome of a finished action in one popup with a section for each kind of result.
// Callers pack the result with makeDisassembleParam or makeInventionParam; build hides all
// sections, then lets success_type choose buildMaterial or buildInvention, which reveals and fills
// its own. The invention picture is drawn by SuccessResultInventionSlot, an InventionSlot with its
// own set of build steps. MaterialSlot stands apart: it is filled directly through setInfo and
// needs no build call.
const bool kSuccessResultPopupRegistered = UIRegistry::add<SuccessResultPopup>("SuccessResultPopup");

}  // namespace

// The model is shared and const, so the param keeps it alive without copying it. build must read
// it back under the same key and type.
UIParam SuccessResultInventionSlot::makeParam(std::shared_ptr<const InventionModel> im) {
    auto p = newParam();
    (*p)["invention_model"] = std::move(im);
    return p;
}

void SuccessResultInventionSlot::build(const UIParam& param) {
    init();
    // Stored before the build steps, which take no argument and work on the slot's own state. A
    // missing param gives null.
    im = paramOr<std::shared_ptr<const InventionModel>>(param, "invention_model", nullptr);
    buildBG();
    buildFrame();
    buildGradeOut();
    buildInventionImage();
    // Comes after the build steps so that the base's gradeImage ends hidden whatever they did with
    // it.
    setShown(gradeImage, false);
    gameObject()->setActive(true);
}

UIParam SuccessResultPopup::makeDisassembleParam(int material) {
    auto p = newParam();
    (*p)["success_type"] = SuccessType::MATERIAL;
    (*p)["material"] = material;
    return p;
}

// The title arrives as finished text, so the caller chooses the wording for an assembly or a
// purchase and has already resolved the locale.
UIParam SuccessResultPopup::makeInventionParam(std::shared_ptr<const InventionModel> im, const std::string& title) {
    auto p = newParam();
    (*p)["success_type"] = SuccessType::INVENTION;
    (*p)["invention_model"] = std::move(im);
    (*p)["title"] = title;
    return p;
}

// Runs its body once; later builds reuse the pointers found here.
void SuccessResultPopup::init() {
    if (onInit_) return;
    onInit_ = true;
    auto* root = gameObject();
    title_ = requireElement<platform::ui::Text>(root, "PopUP/Title/Text");
    ok_.bind(root, "PopUP/Btn_ok", [this] { onClickOk(); });
    okText_ = requireElement<platform::ui::Text>(root, "PopUP/Btn_ok/Text");
    inventionObj_ = requireObject(root, "PopUP/Invention");
    if (auto* slot = requireObject(root, "PopUP/Invention/InventionSlot")) {
        // Prefers a slot component already on the node and adds one only when there is none.
        inventionSlot_ = slot->getComponent<SuccessResultInventionSlot>();
        if (!inventionSlot_) inventionSlot_ = slot->addComponent<SuccessResultInventionSlot>();
    }
    inventionName_ = requireElement<platform::ui::Text>(root, "PopUP/Invention/text_name");
    rewardObj_ = requireObject(root, "PopUP/Reward");
    rewardSlot_ = RewardSlot::attachTo(requireObject(root, "PopUP/Reward/RewardSlot"));
    rewardName_ = requireElement<platform::ui::Text>(root, "PopUP/Reward/text_name");
    guardianObj_ = requireObject(root, "PopUP/Guardian");
    ownedText_ = requireElement<platform::ui::Text>(root, "PopUP/Guardian/Owned/text_desc");
    // Needs the text pointers above, so it must stay at the end.
    initLocale();
}

// Shared by init and reloadLocale. It gives all five texts the locale's font but sets only the two
// fixed captions; the title and the names depend on the result and get their text while building.
void SuccessResultPopup::initLocale() {
    applyLocaleFont({title_, okText_, inventionName_, rewardName_, ownedText_});
    if (okText_) okText_->text = Locale::get("GUILD_RAID_OK");
    if (ownedText_) ownedText_->text = Locale::get("RECRUITING_DUPLICATED_DETAIL_DESCRIPTION");
}

void SuccessResultPopup::reloadLocale() {
    // Before init there are no elements to update, and init applies the current locale itself.
    if (!onInit_) return;
    initLocale();
    if (rewardSlot_) rewardSlot_->reloadLocale();
    if (inventionSlot_) inventionSlot_->reloadLocale();
}

void SuccessResultPopup::build(const UIParam& param) {
    init();
    // All sections are hidden first, so a popup that showed material before does not keep that
    // section beside an invention.
    setShown(rewardObj_, false);
    setShown(inventionObj_, false);
    setShown(guardianObj_, false);
    SoundControl::playEffect("recruit_success");
    // The type decides which other keys are read: material for MATERIAL, invention_model and title
    // for INVENTION.
    const auto type = paramOr<SuccessType>(param, "success_type", SuccessType::ITEM);
    if (type == SuccessType::INVENTION) buildInvention(param);
    else if (type == SuccessType::MATERIAL) buildMaterial(paramOr<int>(param, "material", 0));
    gameObject()->setActive(true);
}

void SuccessResultPopup::buildInvention(const UIParam& param) {
    const auto im = paramOr<std::shared_ptr<const InventionModel>>(param, "invention_model", nullptr);
    if (title_) title_->text = paramOr<std::string>(param, "title", "");
    setShown(inventionObj_, true);
    if (inventionSlot_) inventionSlot_->build(SuccessResultInventionSlot::makeParam(im));
    // A null model gives an empty name instead of leaving the name of an earlier result.
    if (inventionName_) inventionName_->text = im ? im->getName() : std::string();
}

void SuccessResultPopup::buildMaterial(int material) {
    if (title_) title_->text = Locale::get("INVENTION_DISASSEMBLE_SUCCESS");
    setShown(rewardObj_, true);
    if (rewardSlot_) {
        // Cleared before the new info is set, so nothing from an earlier reward stays in the cell.
        rewardSlot_->clear();
        // The plain amount is wrapped as a material reward because the cell takes its contents in
        // that form.
        rewardSlot_->setInfo(Reward(Reward::Type::material, material));
        rewardSlot_->buildMaterial();
    }
    // The amount fills the placeholder of the locale text; if that text is missing, the key is
    // shown.
    if (rewardName_)
        rewardName_->text = Locale::getValue("INVENTION_DISASSEMBLE_RESULT", std::vector<std::string>{Util::digit(material)})
                                .value_or("INVENTION_DISASSEMBLE_RESULT");
}

void SuccessResultPopup::onClickOk() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(UI::Type::success_result);
}

void SuccessResultPopup::onDestroy() { ok_.release(); }

// Called from setInfo and reloadLocale, so the cell works whichever comes first.
void MaterialSlot::init() {
    if (onInit) return;
    onInit = true;
    amountText = requireElement<platform::ui::Text>(gameObject(), "Frame/Text");
    applyLocaleFont(amountText);
}

void MaterialSlot::setInfo(const BigDouble& amount) {
    init();
    if (amountText) amountText->text = ZUtil::getSimplifiedBigDouble(amount, 0, 2);
    gameObject()->setActive(true);
}

void MaterialSlot::reloadLocale() {
    // init applies the font itself, so either branch applies it once. Unlike the popup, an unused
    // cell is set up here rather than skipped.
    if (onInit) applyLocaleFont(amountText);
    else init();
}

}  // namespace game
