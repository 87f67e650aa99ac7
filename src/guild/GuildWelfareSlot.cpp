// A welfare row of the welfare tab.
#include "guild/GuildWelfareSlot.h"

#include <string>

#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildLogic.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/assets/ResourceManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;

// Drives one welfare row from binding to level-up. init() ties the row to its table model and
// widgets once; build() then hides the five button objects, fills icon and texts, and shows the
// one object that btnStateOf() picks from level, pool and price. Buff and guild are looked up in
// GuildDataSet on each build, not kept in the row, so a rebuild picks up what is held there. A
// click goes through GuildLogic, and its answer rebuilds this row alone.
void welfareSlotSet(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

}  // namespace

// The level cap is tested first, so a topped row shows max whatever the pool holds. Below it,
// level 0 picks the research pair and higher levels the level-up pair. With a cap of 10, a pool of
// 50 and a cost of 50, level 0 gives research and level 3 gives levelUp; a cost of 51 gives
// cantResearch and cantLevelUp.
GuildWelfareSlot::BtnState GuildWelfareSlot::btnStateOf(int level, int maxLevel, const BigDouble& pool,
                                                        const BigDouble& cost) {
    if (level >= maxLevel) return BtnState::max;
    const bool affordable = pool >= cost;
    if (level == 0) return affordable ? BtnState::research : BtnState::cantResearch;
    return affordable ? BtnState::levelUp : BtnState::cantLevelUp;
}

std::shared_ptr<GuildWelfare> GuildWelfareSlot::guildWelfare() const {
    return guildWelfareModel ? GuildDataSet::getGuildWelfare(guildWelfareModel->id) : nullptr;
}

std::shared_ptr<Guild> GuildWelfareSlot::guild() const {
    return GuildDataSet::getCurGuild();
}

// A second call returns before the model is taken, so a row stays bound to its first model for
// life.
void GuildWelfareSlot::init(std::shared_ptr<const GuildWelfareModel> model) {
    if (onInit) return;
    guildWelfareModel = std::move(model);
    auto* root = gameObject();
    iconImage = requireElement<platform::ui::Image>(root, "BuffPortrait/BuffMask/icon_Buff");
    titleText = requireElement<Text>(root, "text_name");
    descText = requireElement<Text>(root, "text");
    levelText = requireElement<Text>(root, "text_Level");
    // The object pointer is set only when bind succeeds; otherwise researchBtn stays null. Both
    // buttons share one handler, since research is just the step up from level 0.
    if (researchButton_.bind(root, "Btn/Dept_Research/on", [this] { onClickLevelUpBtn(); }))
        researchBtn = researchButton_.button->gameObject();
    researchPriceText = requireElement<Text>(root, "Btn/Dept_Research/on/price/Text");
    researchBtnText = requireElement<Text>(root, "Btn/Dept_Research/on/Text");
    cantResearchObj = requireObject(root, "Btn/Dept_Research/disable");
    cantResearchPriceText = requireElement<Text>(root, "Btn/Dept_Research/disable/price/Text");
    cantResearchObjText = requireElement<Text>(root, "Btn/Dept_Research/disable/Text");
    if (levelUpButton_.bind(root, "Btn/LevelUP/on", [this] { onClickLevelUpBtn(); }))
        levelUpBtn = levelUpButton_.button->gameObject();
    levelUpPriceText = requireElement<Text>(root, "Btn/LevelUP/on/price/Text");
    levelUpBtnText = requireElement<Text>(root, "Btn/LevelUP/on/Text");
    cantLevelUpObj = requireObject(root, "Btn/LevelUP/disable");
    cantLevelUpPriceText = requireElement<Text>(root, "Btn/LevelUP/disable/price/Text");
    cantLevelUpObjText = requireElement<Text>(root, "Btn/LevelUP/disable/Text");
    maxResearchObj = requireObject(root, "Btn/LevelMAX");
    maxResearchObjText = requireElement<Text>(root, "Btn/LevelMAX/Text");
    onInit = true;
    initLocale();
}

void GuildWelfareSlot::initLocale() {
    // Fonts go to every text, but only the two research labels get fixed words here. The other
    // texts depend on the buff and are filled by buildInfo() and buildBtn().
    for (auto* t : {titleText, descText, levelText, researchPriceText, researchBtnText, cantResearchPriceText,
                    cantResearchObjText, levelUpPriceText, levelUpBtnText, cantLevelUpPriceText,
                    cantLevelUpObjText, maxResearchObjText})
        if (t) Locale::setFontByLocale(t);
    welfareSlotSet(researchBtnText, Locale::get("LEARNING"));
    welfareSlotSet(cantResearchObjText, Locale::get("LEARNING"));
}

void GuildWelfareSlot::build() {
    // Must come before buildBtn(), which only shows an object and would leave the previous state's
    // button visible beside the new one.
    clear();
    buildIcon();
    buildInfo();
    buildBtn();
    setShown(gameObject(), true);
}

void GuildWelfareSlot::clear() {
    for (auto* o : {researchBtn, cantResearchObj, levelUpBtn, cantLevelUpObj, maxResearchObj}) setShown(o, false);
}

void GuildWelfareSlot::buildIcon() {
    if (iconImage && guildWelfareModel)
        iconImage->sprite = ResourceManager::getSpriteFromAtlas("skill_icon_atlas", guildWelfareModel->icon);
}

void GuildWelfareSlot::buildInfo() {
    if (!guildWelfareModel) return;
    const auto buff = guildWelfare();
    welfareSlotSet(titleText, guildWelfareModel->getName());
    // Without a held buff the description is blank and the level reads 0.
    welfareSlotSet(descText, buff ? buff->getDesc() : "");
    welfareSlotSet(levelText,
                   Locale::getValueDataDefault("DISPATCH_LV_ENG", "", {Util::digit(buff ? buff->level : 0)}));
}

void GuildWelfareSlot::buildBtn() {
    const auto buff = guildWelfare();
    // With no buff there is no price to compare, so after clear() the row shows no button at all.
    if (!buff || !guildWelfareModel) return;
    const auto g = guild();
    const BigDouble pool = g ? g->welfare_point : BigDouble();
    const BigDouble cost = buff->getUpgradeCost();
    const std::string price = ZUtil::getSimplifiedBigDouble(cost, 0, 2);
    switch (btnStateOf(buff->level, guildWelfareModel->max_level, pool, cost)) {
        case BtnState::max:
            setShown(maxResearchObj, true);
            break;
        case BtnState::research:
            setShown(researchBtn, true);
            welfareSlotSet(researchPriceText, price);
            break;
        case BtnState::cantResearch:
            setShown(cantResearchObj, true);
            welfareSlotSet(cantResearchPriceText, price);
            break;
        case BtnState::levelUp:
            setShown(levelUpBtn, true);
            welfareSlotSet(levelUpPriceText, price);
            // The level-up label is what the next level adds, so it is rewritten on each build.
            welfareSlotSet(levelUpBtnText, buff->getLevelUpAddValueText());
            break;
        case BtnState::cantLevelUp:
            setShown(cantLevelUpObj, true);
            welfareSlotSet(cantLevelUpPriceText, price);
            welfareSlotSet(cantLevelUpObjText, buff->getLevelUpAddValueText());
            break;
    }
}

void GuildWelfareSlot::onClickLevelUpBtn() {
    const auto own = GuildDataSet::getCurPlayerGuild();
    // Grade 1 is turned away here with a toast; any other grade, or no member record, goes on to
    // the request.
    if (own && own->grade == 1) {
        UIManager::playToast(Locale::get("GUILD_WELFARE_LEVELUP_ONLY_MASTER"));
        return;
    }
    if (!guildWelfareModel) return;
    // The answer may come after the row is gone, so the weak handle is checked before this is
    // used.
    auto self = gameObject()->weak_from_this();
    GuildLogic::welfareLevelUp(guildWelfareModel->id, [self, this] {
        if (self.lock()) afterWelfareLevelUp();
    });
}

void GuildWelfareSlot::afterWelfareLevelUp() {
    build();
}

void GuildWelfareSlot::reloadLocale() {
    // Leaves out build(), so a locale change neither reloads the icon nor shows a hidden row.
    initLocale();
    clear();
    buildInfo();
    buildBtn();
}

void GuildWelfareSlot::onDestroy() {
    researchButton_.release();
    levelUpButton_.release();
}

}  // namespace game
