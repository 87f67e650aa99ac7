// The shared parts, clearing and builders of the guardian portrait tiles.
#include "guardians/widgets/GuardianTile.h"

#include "core/foundation/Log.h"
#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianModel.h"
#include "guardians/widgets/GuardianLook.h"
#include "platform/ui/Find.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SDManager.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Button;
using platform::ui::Image;
using platform::ui::Text;

}  // namespace

// Binds the nodes of a portrait tile and draws a guardian into them in layers. bindParts has to
// run first, then clear, then the guardian is set, and after that the builders add figure, grade,
// badges and covers as the tile needs them. They share guardianInfo, and most return early without
// it; only the preparation cell has a look of its own for that case. The same state decides
// whether a tap reaches the click action.
void GuardianTile::bindParts(platform::GameObject* root) {
    if (auto figure = platform::ui::findElement(root, "Portrait/BGImage/Guardians")) {
        guardianSd = figure->getComponent<platform::SkeletonAnimation>();
        // Added on the spot when the node has no skeleton view, so a missing node is what leaves
        // guardianSd null.
        if (!guardianSd) guardianSd = figure->addComponent<platform::SkeletonAnimation>();
    } else {
        platform::ui::detail::warnMissing(root, "Portrait/BGImage/Guardians", false);
    }
    selectObj = requireObject(root, "Portrait/Select");
    textLocaleSelected = requireElement<Text>(root, "Portrait/Select/Text");
    lockObj = requireObject(root, "Portrait/Lock");
    lockImageObj = requireObject(root, "Portrait/Lock/icon");
    partyJoinObj = requireObject(root, "Portrait/PartyJoin");
    partyAddBtn = requireElement<Button>(root, "Portrait/PartyJoin/Btn_Add");
    partyRemoveBtn = requireElement<Button>(root, "Portrait/PartyJoin/Btn_Remove");
    reinforceText = requireElement<Text>(root, "Portrait/text_power");
    soulstoneObj = requireObject(root, "Portrait/soulstone");
    soulstoneText = requireElement<Text>(root, "Portrait/soulstone/Text");
    patchIconObj = requireObject(root, "Portrait/GroupIcon/patch");
    publiIconObj = requireObject(root, "Portrait/GroupIcon/publi");
    cheatIconObj = requireObject(root, "Portrait/GroupIcon/cheat");
    promoteText = requireElement<Text>(root, "Text_Promote");
    soulstoneAmountObj = requireObject(root, "SoulStone_Amount");
    soulstoneAmountText = requireElement<Text>(root, "SoulStone_Amount/Text");
    bgImage = requireElement<Image>(root, "Portrait/BGImage");
    frameImage = requireElement<Image>(root, "Portrait/FrameImage");
    gradeImage = requireElement<Image>(root, "GradeImage");
}

void GuardianTile::initLocale() {
    for (auto* t : {textLocaleSelected, promoteText, reinforceText, soulstoneText, soulstoneAmountText})
        Locale::setFontByLocale(t);
    // The only fixed text among these; the other labels are written by the builders.
    if (textLocaleSelected) textLocaleSelected->text = Locale::get("SELECTED");
}

void GuardianTile::clear() {
    // Both the click action and the soul-stone need are lost here, so a tile that is reused has to
    // get them again after clear.
    clickCb = nullptr;
    isBlocked = false;
    isSelected = false;
    soulstoneNeed = 0;
    for (auto* go : {selectObj, lockObj, partyJoinObj, soulstoneObj, patchIconObj, publiIconObj, cheatIconObj,
                     soulstoneAmountObj})
        setShown(go, false);
    setShown(reinforceText, false);
    setShown(promoteText, false);
    setShown(gradeImage, false);
    setShown(partyAddBtn, false);
    setShown(partyRemoveBtn, false);
    // buildOnlyLockObj may have hidden the icon in an earlier use of the tile.
    setShown(lockImageObj, true);
}

// The flag also blocks taps: onClickThis ignores a selected tile.
void GuardianTile::setSelected(bool flag) {
    isSelected = flag;
    setShown(selectObj, flag);
}

void GuardianTile::refreshGuardian() {
    if (!guardianInfo) return;
    // When the data set has no guardian of this type, the present record stays. Nothing is redrawn
    // here.
    if (auto current = GuardianDataSet::getGuardian(guardianInfo->guardian_type)) guardianInfo = current;
}

void GuardianTile::drawGrade(int grade) {
    if (bgImage) bgImage->sprite = ResourceManager::getGradeBGSprite(grade);
    if (frameImage) frameImage->sprite = ResourceManager::getGradeFrameSprite(grade);
    if (gradeImage) {
        gradeImage->sprite = ResourceManager::getGradeStarSprite(grade);
        // The natural size comes from the sprite, so this has to follow the assignment above.
        gradeImage->setNativeSize();
        setShown(gradeImage, true);
    }
}

// The match is exact, including case. Setting all three each time also removes the icon of an
// earlier guardian.
void GuardianTile::showGroupIcon(const std::string& group) {
    setShown(patchIconObj, group == "Patch");
    setShown(publiIconObj, group == "Publi");
    setShown(cheatIconObj, group == "Cheat");
}

std::string GuardianTile::number(int value) const { return Util::digit(value); }

// Reads guardianInfo without a check; buildCommon calls it only after making sure there is one.
void GuardianTile::buildPromotedFigure(const GuardianModel& model) {
    SDManager::buildSkinGuardianSD(guardianSd, model, GuardianLook::wornSkin(*guardianInfo),
                                   SDManager::ANIM_IDLE, true, true, true);
}

void GuardianTile::buildCommon(bool promotedSd, bool promotedFrame) {
    if (!guardianInfo) return;
    auto model = guardianInfo->model();
    // Without a definition nothing is drawn, and the tile keeps whatever it showed before.
    if (!model) {
        Log::w("[GuardianTile] no definition of", guardianInfo->guardian_type);
        return;
    }
    // The two flags are independent. For a guardian of grade 5 whose definition has grade 4,
    // promotedFrame gives the grade 5 frame, otherwise the grade 4 one, whichever figure is chosen
    // below.
    drawGrade(promotedFrame ? guardianInfo->grade : model->grade);
    if (promotedSd)
        buildPromotedFigure(*model);
    else
        SDManager::buildGuardianModelSD(guardianSd, *model, SDManager::ANIM_IDLE, true, true, true);
    showGroupIcon(model->group);
}

void GuardianTile::buildReinforce() {
    if (!guardianInfo || !reinforceText) return;
    reinforceText->text = "+" + number(guardianInfo->reinforcement);
    setShown(reinforceText, true);
}

// One button is shown and the other hidden, so a switch from add to remove needs no clear in
// between.
void GuardianTile::buildAddRemoveBtn(bool isAdd) {
    setShown(partyJoinObj, true);
    setShown(partyAddBtn, isAdd);
    setShown(partyRemoveBtn, !isAdd);
}

void GuardianTile::buildPromote() {
    if (!guardianInfo || !promoteText) return;
    promoteText->text = Locale::getGuardianRankName(guardianInfo->rank);
    setShown(promoteText, true);
}

void GuardianTile::buildOnlyLockObj() {
    setShown(lockObj, true);
    setShown(lockImageObj, false);
}

void GuardianTile::buildLockObj() {
    setShown(lockObj, true);
    // Shown explicitly, because buildOnlyLockObj leaves the icon hidden when it ran before.
    setShown(lockImageObj, true);
}

void GuardianTile::buildSouldustSlot() {
    if (!guardianInfo) return;
    buildSoulstone();
    if (!guardianInfo->is_has_ally) buildLockObj();
}

void GuardianTile::buildSoulstone() {
    if (!guardianInfo) return;
    setShown(soulstoneObj, true);
    if (soulstoneText) soulstoneText->text = number(guardianInfo->soul_stone);
}

void GuardianTile::buildPreparation() {
    if (!guardianInfo) {
        if (bgImage) bgImage->sprite = ResourceManager::getGradeBGSprite(1);
        if (frameImage) frameImage->sprite = ResourceManager::getGradeFrameSprite(1);
        // The cell may have held a guardian before, whose figure would otherwise stay visible.
        if (guardianSd) setShown(guardianSd->gameObject(), false);
        return;
    }
    // Undoes the hiding done for an empty cell; buildCommon sets up the figure but does not show
    // its object again.
    if (guardianSd) setShown(guardianSd->gameObject(), true);
    buildCommon(true, true);
    // Has to come after buildCommon, which shows the stars through drawGrade.
    setShown(gradeImage, false);
}

// The need has to be set between clear, which zeroes it, and this call. With a need of 0 the text
// is built against 0.
void GuardianTile::buildIngredientSlot() {
    if (!guardianInfo) return;
    buildCommon(true, false);
    setShown(soulstoneAmountObj, true);
    if (soulstoneAmountText)
        soulstoneAmountText->text = ZUtil::checkCountEnableText(guardianInfo->soul_stone, soulstoneNeed);
}

// Only the number is rewritten; whether the badge is visible stays as the last builder left it.
// The record is replaced first so that the count is the current one.
void GuardianTile::refreshSoulstone() {
    if (!guardianInfo) return;
    refreshGuardian();
    if (soulstoneText) soulstoneText->text = number(guardianInfo->soul_stone);
}

void GuardianTile::onClickThis() {
    // Calling an empty std::function would throw, hence the last test.
    if (isBlocked || isSelected || !clickCb) return;
    clickCb(guardianInfo ? guardianInfo->guardian_type : std::string());
}

}  // namespace game
