// The guardian row: its parts, the party, waiting and expansion builds, level-up on the device,
// awakening and the refreshes the guardian screen calls.
#include "guardians/ui/GuardianSlot.h"

#include <cmath>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/platform/PluginControl.h"
#include "core/util/ZUtil.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/screens/GuardianDetailUI.h"
#include "guardians/ui/GuardianUI.h"
#include "guardians/widgets/GuardianLook.h"
#include "platform/ui/Find.h"
#include "player/HubLinks.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SDManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "stats/GuardianFigures.h"
#include "stats/StatManager.h"

namespace game {
namespace {

using platform::ui::Image;
using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;

// Draws one row of the guardian list in one of three forms (party, waiting or expansion) and
// handles its buttons. build first runs init, which looks up the parts once, then resets the row
// and fills it from guardianInfo, the record that the refreshes share. Stat texts come from
// GuardianFigures, while the cached levelupCost and incDmg feed the level-up buttons. Level-up and
// awakening go through GuardianDataSet, keep the record it returns and redraw the party buttons. A
// level-up is then announced through Updater, and a clothes-change callback held from init to
// onDestroy redraws the portrait.
constexpr const char* kGuardianSlotTag = "[GuardianSlot]";

// One number format for the stats, costs and factors of the row, so that a cost on the single
// button reads like the one on the multi-level button.
std::string shortText(const BigDouble& v) {
    return ZUtil::getSimplifiedBigDouble(v, 0, 2);
}

// Returns null after a warning when the node is missing, so callers must test the result before
// playing a clip. A node without an Animator gets one added.
platform::Animator* animatorAt(platform::GameObject* root, const char* path) {
    auto node = platform::ui::findElement(root, path);
    if (!node) {
        platform::ui::detail::warnMissing(root, path, false);
        return nullptr;
    }
    auto* a = node->getComponent<platform::Animator>();
    return a ? a : node->addComponent<platform::Animator>();
}

}  // namespace

// The value types must match what build asks for: a std::string and two bools. is_btn wins over
// is_party, since build does not read is_party for the expansion row.
UIParam GuardianSlot::makeParam(const std::string& guardian, bool isParty, bool isBtn) {
    auto p = newParam();
    (*p)["guardian"] = guardian;
    (*p)["is_party"] = isParty;
    (*p)["is_btn"] = isBtn;
    return p;
}

// ---- set-up

void GuardianSlot::init() {
    // Rows are built again and again, but lookups, button bindings and the Updater callback must
    // happen once, so later calls stop here.
    if (onInit) return;
    auto* root = gameObject();
    guardianSlotObj = requireObject(root, "Guardians");
    guardianExpandBtn.bind(root, "ExpandBtn", [this] { onClickExpand(); });
    expandBtnText = requireElement<Text>(root, "ExpandBtn/content/text");
    const std::string g = "Guardians/";
    const std::string portrait = g + "GuardiansPortrait/";
    reinforceText = requireElement<Text>(root, portrait + "text_power");
    bgImg = requireElement<Image>(root, portrait + "bg");
    frameImg = requireElement<Image>(root, portrait + "frame");
    if (auto figure = platform::ui::findElement(root, portrait + "bg/Guardians")) {
        guardianSd = figure->getComponent<platform::SkeletonAnimation>();
        // guardianSd stays null only when the figure node itself is missing; a node without the
        // component is given one.
        if (!guardianSd) guardianSd = figure->addComponent<platform::SkeletonAnimation>();
    } else {
        platform::ui::detail::warnMissing(root, portrait + "bg/Guardians", false);
    }
    groupIconImg = requireElement<Image>(root, portrait + "GroupIcon");
    newObj = requireObject(root, portrait + "icon_new");
    infoTutorialObj = requireObject(root, portrait + "Tutorial");
    infoTutorialBtn.bind(root, portrait + "Tutorial/frame", [this] { onClickInfoTutorialBtn(); });
    const std::string power = g + "Guardians_Info/Power/";
    nameText = requireElement<Text>(root, power + "text_name");
    transcendenceText = requireElement<Text>(root, power + "text_transcendence");
    transforceIconImg = requireElement<Image>(root, power + "icon_transforce");
    starImg = requireElement<Image>(root, power + "icon_star");
    const std::string stat = g + "Guardians_Info/Stat/";
    atkIconImg = requireElement<Image>(root, stat + "Dmg/icon");
    defIconImg = requireElement<Image>(root, stat + "Armor/icon");
    atkText = requireElement<Text>(root, stat + "Dmg/text");
    hpText = requireElement<Text>(root, stat + "Hp/text");
    armorText = requireElement<Text>(root, stat + "Armor/text");
    for (int k = 0; k < PASSIVE_COUNT; ++k) {
        // The layout numbers the skills from 1 while the arrays start at 0, so k = 0 reads Skill1
        // and k = 4 reads Skill5.
        const std::string skill = g + "Guardians_Info/PassiveSkill/Skill" + std::to_string(k + 1) + "/";
        passiveIconImg[k] = requireElement<Image>(root, skill + "SkillIcon/Sample");
        skillLock[k] = requireObject(root, skill + "lock");
    }
    levelText = requireElement<Text>(root, g + "text_Level");
    incLevelText = requireElement<Text>(root, g + "text_Level2");
    // The animator sits on Btn_sub, the parent of the button, so showing or hiding its object
    // covers the button, its price and its label together.
    levelupMultiBtnSlideAnim = animatorAt(root, "Guardians/Btn_sub");
    levelupMultiBtn.bind(root, g + "Btn_sub/button", [this] { onClickLevelupMult(); });
    levelupMultiCostText = requireElement<Text>(root, g + "Btn_sub/button/price/Text");
    levelupMultiText = requireElement<Text>(root, g + "Btn_sub/button/Text");
    awakeningBtnObj = requireObject(root, g + "Btn/Awakening");
    awakeningBtn.bind(root, g + "Btn/Awakening/btn", [this] { onClickAwake(); });
    awakeningBtnText = requireElement<Text>(root, g + "Btn/Awakening/btn/Text");
    awakeningAtkText = requireElement<Text>(root, g + "Btn/Awakening/btn/atk_amount/Text");
    awakeningHpText = requireElement<Text>(root, g + "Btn/Awakening/btn/life_amount/Text");
    joinPartyBtnObj = requireObject(root, g + "Btn/JoinParty");
    joinPartyBtn.bind(root, g + "Btn/JoinParty/btn", [this] { onClickJoin(); });
    joinBtnText = requireElement<Text>(root, g + "Btn/JoinParty/btn/Text");
    levelupBtnObj = requireObject(root, g + "Btn/LevelUP");
    levelupBtn.bind(root, g + "Btn/LevelUP/on", [this] { onClickLevelup(); });
    levelupIncText = requireElement<Text>(root, g + "Btn/LevelUP/on/Text");
    levelupCostText = requireElement<Text>(root, g + "Btn/LevelUP/on/price/Text");
    // The enabled and disabled level-up buttons are separate objects with their own texts. Every
    // cost or gain text has to be written to both, because buildLevelupOrAwake merely switches
    // which one is visible.
    levelupDisableBtn.bind(root, g + "Btn/LevelUP/disable", [this] { onClickLevelupDisabled(); });
    levelupDisableIncText = requireElement<Text>(root, g + "Btn/LevelUP/disable/Text");
    levelupDisableCostText = requireElement<Text>(root, g + "Btn/LevelUP/disable/price/Text");
    levelUpTutorialObj = requireObject(root, g + "Btn/Tutorial");
    levelUpTutorialBtn.bind(root, g + "Btn/Tutorial/frame", [this] { onClickLevelUpTutorialBtn(); });
    guardianTutorialObj = requireObject(root, g + "Tutorial");
    guardianTutorialBtn.bind(root, g + "Tutorial/frame", [this] { onClickGuardianTutorialBtn(); });
    thisBtn.bind(root, g + "button_area", [this] { onClickThis(); });
    upgradeAnim = animatorAt(root, "Guardians/VFX");
    onInit = true;
    // Must follow the lookups above, because it sets fonts and captions on the text elements they
    // found.
    initLocale();
    // The callback is registered with a raw this, so it has to be removed before the row goes
    // away; clothesLinked_ tells onDestroy that there is something to remove.
    Updater::addCallback(Updater::CallbackKey::guardian_clothes_change, this, &GuardianSlot::changeClothes);
    clothesLinked_ = true;
}

void GuardianSlot::initLocale() {
    for (auto* t : {expandBtnText, reinforceText, nameText, transcendenceText, atkText, hpText, armorText,
                    levelText, incLevelText, levelupMultiCostText, levelupMultiText, awakeningBtnText,
                    awakeningAtkText, awakeningHpText, joinBtnText, levelupIncText, levelupCostText,
                    levelupDisableIncText, levelupDisableCostText})
        Locale::setFontByLocale(t);
    // These three captions do not depend on the guardian. Texts that do, such as the name and the
    // level-up caption, are rewritten by reloadLocale.
    if (joinBtnText) joinBtnText->text = Locale::get("PARTICIPATE_TO_PARTY_TITLE");
    if (awakeningBtnText) awakeningBtnText->text = Locale::get("TRANSCEND_1");
    if (expandBtnText) expandBtnText->text = Locale::get("EXTENSION_PARTY");
}

void GuardianSlot::reloadLocale() {
    // Before the first build there is no guardian to name, so preparing the parts is enough; init
    // sets the fonts and fixed captions itself.
    if (!built_) {
        init();
        return;
    }
    initLocale();
    if (nameText) nameText->text = guardianInfo ? Locale::getGuardianName(guardianInfo->guardian_type) : "";
    // Reuses the cached incDmg, so a language change rewrites the caption without reading the
    // stats again.
    setLevelupTexts();
}

void GuardianSlot::onDestroy() {
    for (auto* b :
         {&guardianExpandBtn, &levelupMultiBtn, &awakeningBtn, &joinPartyBtn, &levelupBtn, &levelupDisableBtn,
          &levelUpTutorialBtn, &guardianTutorialBtn, &infoTutorialBtn, &thisBtn})
        b->release();
    // A row destroyed before init ran has no callback to remove. Clearing the flag afterwards
    // makes a second call skip the removal.
    if (clothesLinked_)
        Updater::removeCallback(Updater::CallbackKey::guardian_clothes_change, this,
                                &GuardianSlot::changeClothes);
    clothesLinked_ = false;
}

platform::ui::RectTransform* GuardianSlot::rectTransform() const {
    // The lookup is kept in a mutable member because this method is const. A null result is not
    // remembered and is looked up again on the next call.
    if (!thisRect_) thisRect_ = platform::ui::rectOf(gameObject());
    return thisRect_;
}

// ---- build

void GuardianSlot::build(const UIParam& param) {
    init();
    built_ = true;
    // Everything the last build left is reset before the new parameters are read. multLevel and
    // isMultiBtnAvailable go back together, so an offer for one guardian cannot carry over to the
    // next.
    guardianInfo = nullptr;
    isInParty = false;
    isMultiBtnAvailable = false;
    multLevel = 0;
    clearLocks();
    // buildPartyBtn and buildWaitBtn show their own group without hiding the others. Without this
    // step, a row that changes from party to waiting would keep its level-up button beside the
    // join button.
    for (auto* go : {awakeningBtnObj, joinPartyBtnObj, levelupBtnObj}) setShown(go, false);
    if (levelupMultiBtnSlideAnim) setShown(levelupMultiBtnSlideAnim->gameObject(), false);
    const std::string type = paramOr<std::string>(param, "guardian", "");
    // An empty or unlisted type leaves guardianInfo null, which the refreshes treat as a row with
    // nothing to update.
    if (!type.empty()) guardianInfo = GuardianDataSet::getGuardian(type);
    if (!paramOr<bool>(param, "is_btn", false)) {
        buildPartySlot(paramOr<bool>(param, "is_party", false));
        setShown(guardianSlotObj, true);
        setShown(guardianExpandBtn.button, false);
    } else {
        setShown(guardianSlotObj, false);
        setShown(guardianExpandBtn.button, true);
    }
}

void GuardianSlot::clearLocks() {
    for (auto* lock : skillLock) setShown(lock, false);
}

void GuardianSlot::buildPartySlot(bool inParty) {
    if (guardianInfo) {
        auto model = guardianInfo->model();
        if (nameText) nameText->text = Locale::getGuardianName(guardianInfo->guardian_type);
        // Without a model the group and attack icons keep their sprites, but the name, stats and
        // grade art are still drawn.
        if (model) {
            if (groupIconImg) groupIconImg->sprite = ResourceManager::getGroupIconSprite(model->group);
            if (atkIconImg)
                atkIconImg->sprite = PrefabManager::getSprite(
                    model->attack_attribute == "P" ? "ui_icon_dmg" : "ui_icon_magic");
        }
        buildPortrait();
        buildReinforce();
        buildTranscendence();
        buildTransforce();
        // One read of the figures serves the stat texts and the skill locks.
        const auto figures = buildStatTexts();
        buildSkillIcons();
        buildSkillLocks(figures.get());
        setShown(newObj, guardianInfo->is_new);
    }
    // Kept for later use: updateHeroExit picks the buttons to rebuild by it and openDetail passes
    // it on to the detail screen.
    isInParty = inParty;
    if (inParty)
        buildPartyBtn();
    else
        buildWaitBtn();
}

void GuardianSlot::buildPortrait() {
    const int grade = guardianInfo->grade;
    if (bgImg) bgImg->sprite = ResourceManager::getGradeBGSprite(grade);
    if (frameImg) frameImg->sprite = ResourceManager::getGradeFrameSprite(grade);
    if (starImg) starImg->sprite = ResourceManager::getGradeStarSprite(grade);
    auto model = guardianInfo->model();
    // The grade art above needs the record alone, while the figure needs the model for its skin,
    // so a missing model leaves the old figure in place.
    if (!model) return;
    SDManager::buildSkinGuardianSD(guardianSd, *model,
                                   GuardianLook::wornSkin(*guardianInfo),
                                   SDManager::ANIM_IDLE, true, true, true);
}

void GuardianSlot::buildReinforce() {
    const bool on = guardianInfo->reinforcement >= 1;
    setShown(reinforceText, on);
    if (on && reinforceText) reinforceText->text = "+" + Util::digit(guardianInfo->reinforcement);
}

void GuardianSlot::buildTranscendence() {
    const bool on = guardianInfo->transcendence >= 1;
    setShown(transcendenceText, on);
    if (on && transcendenceText) transcendenceText->text = "+" + std::to_string(guardianInfo->transcendence);
}

void GuardianSlot::buildTransforce() {
    const bool on = guardianInfo->transforce >= 1;
    setShown(transforceIconImg, on);
    if (on && transforceIconImg)
        transforceIconImg->sprite = ResourceManager::getTransforceIconSprite(guardianInfo->transforce);
}

std::shared_ptr<GuardianFigures> GuardianSlot::buildStatTexts() {
    // Reset first so that the missing-figures path below shows a gain of +0 instead of the gain of
    // an earlier guardian.
    incDmg = BigDouble::Zero;
    auto info = GuardianFigures::of(guardianInfo->guardian_type);
    if (!info) {
        if (atkText) atkText->text = "0";
        if (hpText) hpText->text = "0";
        if (armorText) armorText->text = "0%";
        setLevelupTexts();
        return info;
    }
    if (incLevelText)
        incLevelText->text =
            "(+" + Util::digit(static_cast<int>(info->getStat(Stat::inc_guardian_level))) + ")";
    const BigDouble attack = info->getResultAttack(0);
    if (atkText) atkText->text = shortText(attack);
    if (hpText) hpText->text = shortText(info->getResultHealth());
    const BigDouble def = info->getResultDefense();
    const BigDouble mres = info->getResultMagicResist();
    // One icon and one text serve both defences, and the larger is shown. With defence 30 and
    // magic resist 45 the row shows the magic icon and 45%; on a tie it shows the plain armor
    // icon.
    const bool magic = mres > def;
    if (defIconImg)
        defIconImg->sprite = PrefabManager::getSprite(magic ? "ui_icon_armor_magic" : "ui_icon_armor");
    if (armorText) armorText->text = std::to_string(static_cast<int>(magic ? mres : def)) + "%";
    // The gain is the difference between two full attack results, so it includes whatever bonuses
    // the figures apply. It must be set before setLevelupTexts, which prints it.
    incDmg = info->getLevelPlusOneResultAttack() - attack;
    setLevelupTexts();
    return info;
}

void GuardianSlot::setLevelupTexts() {
    const std::string text = Locale::get("LEVEL_UP") + "\n<size=20>+" + shortText(incDmg) + "</size>";
    if (levelupIncText) levelupIncText->text = text;
    if (levelupDisableIncText) levelupDisableIncText->text = text;
}

void GuardianSlot::buildSkillIcons() {
    for (int k = 0; k < PASSIVE_COUNT; ++k) {
        auto passive = GuardianDataSet::getPassiveModel(guardianInfo->guardian_type, k + 1);
        if (passive && passiveIconImg[k])
            passiveIconImg[k]->sprite =
                ResourceManager::getSpriteFromAtlas("skill_icon_atlas", passive->icon_key());
    }
}

void GuardianSlot::buildSkillLocks() {
    buildSkillLocks(GuardianFigures::of(guardianInfo->guardian_type).get());
}

// Locks follow the level unless the passive_level_up stat is at least 1 after truncation. In that
// case nothing is touched, so callers run clearLocks first to leave every skill open. A null info
// falls through to the level rule.
void GuardianSlot::buildSkillLocks(const GuardianFigures* info) {
    if (info && static_cast<int>(info->getStat(Stat::passive_level_up)) > 0) return;
    const int level = guardianInfo->level();
    // Skill k + 1 opens at level 20 * (k + 1). At level 19 all five are locked, level 20 opens the
    // first, level 59 leaves the third locked and level 100 opens the last.
    for (int k = 0; k < PASSIVE_COUNT; ++k) setShown(skillLock[k], level <= 20 * (k + 1) - 1);
}

void GuardianSlot::buildPartyBtn() {
    if (!guardianInfo) return;
    if (levelText) levelText->text = "Lv " + Util::digit(guardianInfo->level());
    // Must be computed before buildLevelupOrAwake, which compares the player's gold with it. It
    // stays cached, so refreshLevelupEnable can test changed gold without asking for the cost
    // again.
    levelupCost = GuardianDataSet::getLevelupCost(guardianInfo->level());
    if (levelupCostText) levelupCostText->text = shortText(levelupCost);
    if (levelupDisableCostText) levelupDisableCostText->text = shortText(levelupCost);
    setShown(levelupBtnObj, true);
    buildLevelupOrAwake();
}

bool GuardianSlot::buildLevelupOrAwake() {
    // Integer division rounds the level down to a full hundred: 250 gives 200, and 99 gives 0. An
    // awakening is due while awaken() is below that mark, so below level 100 none is due for an
    // awaken() of 0.
    const int mark = guardianInfo->level() / 100 * 100;
    if (guardianInfo->awaken() >= mark) {
        setShown(awakeningBtnObj, false);
        const auto player = PlayerDataSet::player;
        // No player counts as not enough gold, which shows the disabled button. Gold exactly equal
        // to the cost is enough.
        const bool enough = player && player->gold() >= levelupCost;
        setShown(levelupBtn.button, enough);
        setShown(levelupDisableBtn.button, !enough);
        return false;
    }
    setShown(awakeningBtnObj, true);
    // The factor doubles for each hundred between awaken() and the mark. At level 250 the mark is
    // 200, so awaken() of 100 gives 2 to the power 1 and shows x2, while awaken() of 0 gives x4.
    const std::string factor =
        "x" +
        shortText(BigDouble::Pow(BigDouble(2.0), static_cast<double>((mark - guardianInfo->awaken()) / 100)));
    if (awakeningAtkText) awakeningAtkText->text = factor;
    if (awakeningHpText) awakeningHpText->text = factor;
    // Both level-up buttons are hidden while an awakening is due, so the single level-up cannot be
    // pressed until the awakening has been done.
    setShown(levelupBtn.button, false);
    setShown(levelupDisableBtn.button, false);
    return true;
}

void GuardianSlot::buildWaitBtn() {
    if (guardianInfo && levelText) levelText->text = "Lv " + Util::digit(guardianInfo->level());
    setShown(joinPartyBtnObj, true);
}

// Fills multLevel, which the multi-level button later passes to procGuardianLevelup. When there is
// no offer nothing changes, and the caller must run multiBtnHide if an earlier offer is still up.
bool GuardianSlot::showMultiOffer() {
    auto offer = GuardianDataSet::getMaxMultiLevelup(guardianInfo->level());
    if (!offer) return false;
    multLevel = offer->level;
    if (levelupMultiCostText) levelupMultiCostText->text = shortText(offer->cost);
    if (levelupMultiText) levelupMultiText->text = "+" + Util::digit(offer->level);
    if (levelupMultiBtnSlideAnim) setShown(levelupMultiBtnSlideAnim->gameObject(), true);
    return true;
}

// ---- refreshes

void GuardianSlot::reread() {
    // Fetches the record again by type. The result may be null, which is why the refreshes test
    // guardianInfo a second time after calling this.
    if (guardianInfo) guardianInfo = GuardianDataSet::getGuardian(guardianInfo->guardian_type);
}

void GuardianSlot::updateStat(bool update_stat_manager) {
    if (!guardianInfo) return;
    if (update_stat_manager) {
        // The stat manager has to recompute before buildStatTexts reads the figures, or the row
        // would show the old values. Passing false redraws from the figures as they stand.
        StatManager::updateGuardian(guardianInfo);
        ++statUpdates;
    }
    buildStatTexts();
}

void GuardianSlot::updateNew() {
    if (!guardianInfo) return;
    reread();
    if (guardianInfo) setShown(newObj, guardianInfo->is_new);
}

void GuardianSlot::refreshLevelupEnable() {
    if (!guardianInfo) return;
    if (buildLevelupOrAwake()) return;
    // This refresh updates or withdraws an offer that is already up, but does not start one; that
    // happens in procGuardianLevelup.
    if (!isMultiBtnAvailable) return;
    if (!showMultiOffer()) multiBtnHide();
}

void GuardianSlot::multiBtnHide() {
    isMultiBtnAvailable = false;
    // The object stays active so that the slide-off clip can play. With multLevel at 0, a tap
    // during the slide ends in procGuardianLevelup at the amount check.
    multLevel = 0;
    if (levelupMultiBtnSlideAnim) {
        // rebind returns the animator to its default state, so the clip starts from the beginning
        // even if another one was still running.
        levelupMultiBtnSlideAnim->rebind();
        levelupMultiBtnSlideAnim->play("BtnSlide_Off");
    }
}

void GuardianSlot::updateTranscendence() {
    if (!guardianInfo) return;
    reread();
    if (!guardianInfo) return;
    // Stats are redrawn along with the mark, so the attack, health and level-up gain are read
    // again together with the new step.
    buildStatTexts();
    buildTranscendence();
}

void GuardianSlot::updateTransforce() {
    if (!guardianInfo) return;
    reread();
    if (!guardianInfo) return;
    buildStatTexts();
    buildTransforce();
}

void GuardianSlot::updateReinforce() {
    if (!guardianInfo) return;
    reread();
    if (!guardianInfo) return;
    buildStatTexts();
    buildReinforce();
}

void GuardianSlot::updateRank() {
    if (!guardianInfo) return;
    reread();
    // The record is refreshed for every rank, but the grade art and figure are rebuilt just for
    // these two.
    if (guardianInfo && (guardianInfo->rank == 2 || guardianInfo->rank == 7)) buildPortrait();
}

void GuardianSlot::updateHeroExit() {
    if (!guardianInfo) return;
    buildStatTexts();
    if (isInParty)
        buildPartyBtn();
    else
        buildWaitBtn();
}

void GuardianSlot::changeClothes(const ObjectArray* param) {
    if (!guardianInfo || !param || param->empty()) return;
    // The pointer form of any_cast gives null instead of throwing when the element is not exactly
    // a std::string, so an event with another payload is ignored. Every row receives the event,
    // and rows with a different guardian stop at the comparison.
    const auto* type = std::any_cast<std::string>(&param->front());
    if (!type || *type != guardianInfo->guardian_type) return;
    reread();
    if (guardianInfo) buildPortrait();
}

// ---- level-up and awakening

void GuardianSlot::procGuardianLevelup(int amount) {
    if (!guardianInfo) return;
    SoundControl::playEffectBtn(1);
    // Comes after the click sound, so a press without an offer still sounds but changes nothing.
    if (amount < 1) return;
    SoundControl::playEffect("btn_upgrade");
    // Level and type are copied before the level-up, since the record may be replaced and
    // reached20 needs the old level.
    const int before = guardianInfo->level();
    const std::string type = guardianInfo->guardian_type;
    // A null result keeps the current record, so the redraw below still has a guardian to work
    // with.
    if (auto g = GuardianDataSet::guardianLevelUp(type, amount)) guardianInfo = g;
    // buildSkillLocks may return without touching the locks, so they are cleared first.
    clearLocks();
    buildSkillLocks();
    buildPartyBtn();
    const bool offer = showMultiOffer();
    if (offer) {
        // The slide-on clip plays just when the offer first appears. While it stays up, further
        // level-ups change its cost and amount without replaying the slide.
        if (!isMultiBtnAvailable && levelupMultiBtnSlideAnim) {
            levelupMultiBtnSlideAnim->rebind();
            levelupMultiBtnSlideAnim->play("BtnSlide_On");
        }
        isMultiBtnAvailable = true;
    } else if (isMultiBtnAvailable) {
        multiBtnHide();
    }
    // True when amount covers the distance to the next multiple of 20. From level 18 the distance
    // is 2, so an amount of 2 gives true and 1 gives false; from level 20 the distance is a full
    // 20.
    const bool reached20 = amount >= 20 - before % 20;
    // Listeners get the values by position: the guardian type, whether a multi-level offer is up,
    // and whether a multiple of 20 was reached. Changing the order or the types breaks code that
    // casts them.
    const ObjectArray levelup{std::any(type), std::any(offer), std::any(reached20)};
    Updater::runParamCallback(Updater::CallbackKey::guardian_levelup, levelup);
    Updater::runCallback(Updater::CallbackKey::resource_change_gold);
    if (upgradeAnim) {
        upgradeAnim->rebind();
        upgradeAnim->play("LevelUP_VFX");
    }
}

void GuardianSlot::onClickLevelup() {
    procGuardianLevelup(1);
}

void GuardianSlot::onClickLevelupMult() {
    procGuardianLevelup(multLevel);
}

void GuardianSlot::onClickLevelupDisabled() {
    UIManager::playToast(Locale::get("DIALOG_NOT_ENOUGH_GOLD"));
}

void GuardianSlot::onClickAwake() {
    if (!guardianInfo) return;
    if (auto g = GuardianDataSet::guardianAwake(guardianInfo->guardian_type)) guardianInfo = g;
    // Recomputes the stats from the awakened record before the buttons are rebuilt. buildPartyBtn
    // then checks the mark again and brings back a level-up button if no further awakening is due.
    updateStat(true);
    buildPartyBtn();
    if (upgradeAnim) {
        upgradeAnim->rebind();
        upgradeAnim->play("Transcend_VFX");
    }
    SoundControl::playEffect("get_reward_1");
}

// ---- other handlers

void GuardianSlot::openDetail() {
    UIManager::load(UI::Type::guardian_detail, GuardianDetailUI::makeParam(guardianInfo, isInParty));
}

void GuardianSlot::onClickThis() {
    if (!guardianInfo) return;
    openDetail();
}

void GuardianSlot::onClickJoin() {
    if (!guardianInfo) return;
    // The cast also gives null when no guardian screen is found, so both cases end in the log
    // line.
    if (auto* screen = dynamic_cast<GuardianUI*>(UIManager::getUI(UI::Type::guardian)))
        screen->guardianJoinCb(guardianInfo->guardian_type);
    else
        Log::w(kGuardianSlotTag, "no guardian screen for the join of", guardianInfo->guardian_type);
}

void GuardianSlot::onClickExpand() {
    // The main screen's headquarters tab on its lab page.
    if (!HubLinks::linkToLab()) Log::w(kGuardianSlotTag, "no main screen for the lab link");
}

void GuardianSlot::onClickLevelUpTutorialBtn() {
    // Takes the same path as the normal button, so the tutorial press raises the level and sends
    // the same events before the tutorial message goes out.
    procGuardianLevelup(1);
    setShown(levelUpTutorialObj, false);
    Updater::runCallback(Updater::CallbackKey::tutorial_message);
    PluginControl::trackingOnce("tutorial_button_script_guardian_2");
}

void GuardianSlot::onClickGuardianTutorialBtn() {
    openDetail();
    setShown(guardianTutorialObj, false);
    // The tutorial message must wait until the detail screen is fully open, so it is sent from a
    // routine instead of here.
    startRoutine(waitDetailOpened());
}

void GuardianSlot::onClickInfoTutorialBtn() {
    openDetail();
    setShown(infoTutorialObj, false);
    startRoutine(waitDetailOpened());
}

// The screen is looked up again on each check, so the wait also covers the time before it exists.
// It ends once the object is active and its scale is exactly 1 on all three axes.
platform::Routine GuardianSlot::waitDetailOpened() {
    auto opened = platform::waitUntil([] {
        auto* d = UIManager::data(UI::Type::guardian_detail);
        if (!d || !d->obj || !d->obj->activeInHierarchy()) return false;
        const auto& s = d->obj->scale;
        return s.x == 1 && s.y == 1 && s.z == 1;
    });
    co_await opened;
    Updater::runCallback(Updater::CallbackKey::tutorial_message);
}

}  // namespace game
