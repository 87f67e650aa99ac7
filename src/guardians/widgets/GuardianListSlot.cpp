// The guardian portrait tile's parts, clearing, builders and tap.
#include "guardians/widgets/GuardianListSlot.h"

#include "core/foundation/Log.h"
#include "core/foundation/Util.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/ui/Find.h"
#include "recruit/ClothesInfo.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SDManager.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

using platform::ui::requireObject;
using platform::ui::setShown;
using platform::GameObject;
using platform::ui::Button;
using platform::ui::Image;
using platform::ui::Text;

}  // namespace

void GuardianListSlot::init() {
    if (onInit) return;
    using platform::ui::requireElement;
    auto* root = gameObject();
    portraitObj = requireObject(root, "Portrait");
    if (auto figure = platform::ui::findElement(root, "Portrait/BGImage/Guardians")) {
        guardianSd = figure->getComponent<platform::SkeletonAnimation>();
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
    tap_.bind(root, "ButtonArea", [this] { OnPointerClick(); });
    onInit = true;
    initLocale();
}

void GuardianListSlot::initLocale() {
    for (auto* t : {textLocaleSelected, promoteText, reinforceText, soulstoneText, soulstoneAmountText})
        Locale::setFontByLocale(t);
    if (textLocaleSelected) textLocaleSelected->text = Locale::get("SELECTED");
}

void GuardianListSlot::reloadLocale() {
    if (onInit)
        initLocale();
    else
        init();
}

void GuardianListSlot::clear() {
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
    setShown(lockImageObj, true);
}

void GuardianListSlot::setPortraitActive(bool flag) { setShown(portraitObj, flag); }

void GuardianListSlot::setSelected(bool flag) {
    isSelected = flag;
    setShown(selectObj, flag);
}

void GuardianListSlot::drawGrade(int grade) {
    if (bgImage) bgImage->sprite = ResourceManager::getGradeBGSprite(grade);
    if (frameImage) frameImage->sprite = ResourceManager::getGradeFrameSprite(grade);
    if (gradeImage) {
        gradeImage->sprite = ResourceManager::getGradeStarSprite(grade);
        gradeImage->setNativeSize();
        setShown(gradeImage, true);
    }
}

void GuardianListSlot::showGroupIcon(const std::string& group) {
    setShown(patchIconObj, group == "Patch");
    setShown(publiIconObj, group == "Publi");
    setShown(cheatIconObj, group == "Cheat");
}

void GuardianListSlot::buildCommon(bool promotedSd, bool promotedFrame) {
    if (!guardianInfo) return;
    auto model = guardianInfo->model();
    if (!model) {
        Log::w("[GuardianListSlot] no definition of", guardianInfo->guardian_type);
        return;
    }
    drawGrade(promotedFrame ? guardianInfo->grade : model->grade);
    if (promotedSd)
        SDManager::buildSkinGuardianSD(guardianSd, *model, ClothesInfo::getCurrentClothesSkeletonSkinName(*guardianInfo),
                                       SDManager::ANIM_IDLE, true, true, true);
    else
        SDManager::buildGuardianModelSD(guardianSd, *model, SDManager::ANIM_IDLE, true, true, true);
    showGroupIcon(model->group);
}

void GuardianListSlot::buildReinforce() {
    if (!guardianInfo || !reinforceText) return;
    reinforceText->text = "+" + Util::digit(guardianInfo->reinforcement);
    setShown(reinforceText, true);
}

void GuardianListSlot::buildAddRemoveBtn(bool isAdd) {
    setShown(partyJoinObj, true);
    setShown(partyAddBtn, isAdd);
    setShown(partyRemoveBtn, !isAdd);
}

void GuardianListSlot::buildPromote() {
    if (!guardianInfo || !promoteText) return;
    promoteText->text = Locale::getGuardianRankName(guardianInfo->rank);
    setShown(promoteText, true);
}

void GuardianListSlot::buildOnlyLockObj() {
    setShown(lockObj, true);
    setShown(lockImageObj, false);
}

void GuardianListSlot::buildSoulstoneRewardCount(int count) {
    if (count < 1) {
        setShown(soulstoneObj, false);
        return;
    }
    setShown(soulstoneObj, true);
    if (soulstoneText) soulstoneText->text = Util::digit(count);
}

void GuardianListSlot::buildSouldustSlot() {
    if (!guardianInfo) return;
    setShown(soulstoneObj, true);
    if (soulstoneText) soulstoneText->text = Util::digit(guardianInfo->soul_stone);
    if (!guardianInfo->is_has_ally) buildLockObj();
}

void GuardianListSlot::buildLockObj() {
    setShown(lockObj, true);
    setShown(lockImageObj, true);
}

void GuardianListSlot::refreshSoulstone() {
    if (!guardianInfo) return;
    if (auto current = GuardianDataSet::getGuardian(guardianInfo->guardian_type)) guardianInfo = current;
    if (soulstoneText) soulstoneText->text = Util::digit(guardianInfo->soul_stone);
}

void GuardianListSlot::build(const UIParam&) {
    Log::w("[GuardianListSlot] the list build of the plain tile (makeParam, buildCommonRaid) not built yet");
}

platform::ui::RectTransform* GuardianListSlot::rectTransform() const {
    if (!thisRect_) thisRect_ = platform::ui::rectOf(gameObject());
    return thisRect_;
}

void GuardianListSlot::OnPointerClick() {
    if (isBlocked || isSelected || !clickCb) return;
    clickCb(guardianInfo ? guardianInfo->guardian_type : std::string());
}

void GuardianListSlot::onDestroy() { tap_.release(); }

}  // namespace game
