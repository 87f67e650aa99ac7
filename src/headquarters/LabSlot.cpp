// A research row of the lab tabs.
#include "headquarters/LabSlot.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "core/foundation/Log.h"
#include "core/foundation/ObjectArray.h"
#include "core/foundation/Updater.h"
#include "core/platform/PluginControl.h"
#include "core/util/ZUtil.h"
#include "headquarters/CommandCenterDataSet.h"
#include "headquarters/CommandCenterLogic.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "shell/assets/ResourceManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::Text;
constexpr const char* kLabSlotTag = "[LabSlot]";

// Finds a node the row can do without: if the layout lacks it, a warning is logged and null comes
// back, which labSlotShow ignores. The pointer does not own the node, so it must not be used once
// the layout is gone.
platform::GameObject* labSlotNode(platform::GameObject* root, const std::string& path) {
    auto go = platform::ui::findElement(root, path);
    if (!go) Log::w(kLabSlotTag, "layout without " + path);
    return go.get();
}

void labSlotShow(platform::GameObject* go, bool on) {
    if (go) go->setActive(on);
}

std::string labSlotPrice(const BigDouble& cost) { return ZUtil::getSimplifiedBigDouble(cost, 0, 2); }

// Without a player the balance counts as zero, so a step with a price above zero gets its disabled
// button.
BigDouble labSlotFlask() {
    const auto& player = PlayerDataSet::player;
    return player ? player->flask() : BigDouble::Zero;
}

}  // namespace

// The keys must match those build reads; with a different key build falls back to an empty type
// and place 0.
UIParam LabSlot::makeParam(const std::string& researchType, int idx) {
    auto p = newParam();
    (*p)["research"] = researchType;
    (*p)["idx"] = idx;
    return p;
}

// Squad, Incentive and Display give a bare whole number, HollywoodAction one decimal with "%",
// EnergyDrink one decimal without a unit, and other types a whole percentage. For HollywoodAction
// 0.25 scales to 2.5, rounds to 2 and comes out as "0.2%"; for an unlisted type 3 comes out as
// "3%".
std::string LabSlot::effectIncrementText(const std::string& researchType, float increment) {
    int decimals = 0;
    const char* unit = "%";
    if (researchType == "Squad" || researchType == "Incentive" || researchType == "Display") {
        unit = "";
    } else if (researchType == "HollywoodAction") {
        decimals = 1;
    } else if (researchType == "EnergyDrink") {
        decimals = 1;
        unit = "";
    }
    const double scale = decimals == 1 ? 10.0 : 1.0;
    // nearbyint rounds halves to even in the default rounding mode.
    const double rounded = std::nearbyint(static_cast<double>(increment) * scale) / scale;
    char buf[32];
    // "%.15g" drops trailing zeros, so 2.0 prints as "2". The comparison with zero turns a
    // negative zero into a plain one: -0.04 at one decimal rounds to -0, which would otherwise
    // print as "-0".
    std::snprintf(buf, sizeof buf, "%.15g", rounded == 0.0 ? 0.0 : rounded);
    return std::string(buf) + unit;
}

platform::ui::RectTransform* LabSlot::rectTransform() const {
    return gameObject()->getComponent<platform::ui::RectTransform>();
}

// The price goes only to the button that will be seen. The other pair is not touched, so a row
// that moves from unlocking to levelling up must be cleared first or both groups stay visible.
void LabSlot::Pair::show(bool enabled, const std::string& price) {
    labSlotShow(group, true);
    if (enabled) {
        if (enableCost) enableCost->text = price;
    } else if (disableCost) {
        disableCost->text = price;
    }
    if (enableBtn.button) labSlotShow(enableBtn.button->gameObject(), enabled);
    if (disableBtn.button) labSlotShow(disableBtn.button->gameObject(), !enabled);
}

void LabSlot::Pair::hide() {
    labSlotShow(group, false);
    if (enableBtn.button) labSlotShow(enableBtn.button->gameObject(), false);
    if (disableBtn.button) labSlotShow(disableBtn.button->gameObject(), false);
}

void LabSlot::init() {
    // A pooled row runs build again for each research it shows; the guard keeps lookups and button
    // bindings to a single pass.
    if (onInit) return;
    auto* root = gameObject();
    iconImg = requireElement<platform::ui::Image>(root, "LabPortrait/LabMask/LabResearch");
    nameText = requireElement<Text>(root, "text_name");
    descText = requireElement<Text>(root, "text");
    levelText = requireElement<Text>(root, "text_Level");
    heroLevelObj = labSlotNode(root, "Btn/HeroLevel");
    heroLevelText = requireElement<Text>(root, "Btn/HeroLevel/Text");
    maxLevelObj = labSlotNode(root, "Btn/LevelMAX");
    maxLevelText = requireElement<Text>(root, "Btn/LevelMAX/Text");
    const std::pair<Pair*, const char*> pairs[] = {{&unlock_, "Btn/Lab_Research"}, {&levelup_, "Btn/LevelUP"}};
    // Both pairs share one inner layout, so their texts are found in a loop; the buttons are bound
    // separately because each has its own handler.
    for (const auto& [pair, path] : pairs) {
        const std::string base = path;
        pair->group = labSlotNode(root, base);
        pair->enableText = requireElement<Text>(root, base + "/on/Text");
        pair->enableCost = requireElement<Text>(root, base + "/on/price/Text");
        pair->disableText = requireElement<Text>(root, base + "/disable/Text");
        pair->disableCost = requireElement<Text>(root, base + "/disable/price/Text");
    }
    unlock_.enableBtn.bind(root, "Btn/Lab_Research/on", [this] { onClickUnlock(); });
    unlock_.disableBtn.bind(root, "Btn/Lab_Research/disable", [this] { onClickUnlockDisabled(); });
    levelup_.enableBtn.bind(root, "Btn/LevelUP/on", [this] { onClickLevlup(); });
    levelup_.disableBtn.bind(root, "Btn/LevelUP/disable", [this] { onClickLevlupDisabled(); });
    upgradeAnim = requireElement<platform::Animator>(root, "LevelUP_VFX");
    tutorialObj = labSlotNode(root, "Btn/Tutorial");
    if (tutorialObj) tutorialBtn.bind(tutorialObj, "frame", [this] { onClickTutorialBtn(); });
    onInit = true;
    initLocale();
}

// Sets fonts and the texts that are the same for every research. Name, description, level and the
// level-up label depend on the record and are written by buildConst and buildChangable.
void LabSlot::initLocale() {
    for (Text* text : {nameText, descText, levelText, heroLevelText, maxLevelText, unlock_.enableText,
                       unlock_.disableText, unlock_.enableCost, unlock_.disableCost, levelup_.enableText,
                       levelup_.disableText, levelup_.enableCost, levelup_.disableCost})
        if (text) Locale::setFontByLocale(text);
    for (Text* text : {unlock_.enableText, unlock_.disableText})
        if (text) text->text = Locale::get("LEARNING");
    if (maxLevelText) maxLevelText->text = Locale::get("MAX_UPPER_ENG");
}

void LabSlot::reloadLocale() {
    // init already ends with initLocale, so a row that was not set up yet must not run it a second
    // time.
    if (!onInit) {
        init();
        return;
    }
    initLocale();
}

void LabSlot::build(const UIParam& param) {
    init();
    // The row may still show another research. Hiding the level, requirement, MAX badge and both
    // pairs first lets buildChangable switch on just what the new state needs.
    clear();
    if (iconImg) iconImg->sprite = nullptr;
    const std::string type = paramOr<std::string>(param, "research", "");
    researchInfo = CommandCenterDataSet::GetPlayerResearch(type);
    curIdx = paramOr<int>(param, "idx", 0);
    // Without a record the row stays in its cleared state, and the click handlers return early
    // because researchInfo is null.
    if (!researchInfo) {
        Log::w(kLabSlotTag, "no research record", type);
        return;
    }
    buildSlot();
}

// Hides the parts that depend on progress but leaves icon, name and description alone, so
// afterResearchUpgrade can follow it with buildChangable only.
void LabSlot::clear() {
    labSlotShow(levelText ? levelText->gameObject() : nullptr, false);
    labSlotShow(heroLevelObj, false);
    labSlotShow(maxLevelObj, false);
    unlock_.hide();
    levelup_.hide();
}

void LabSlot::buildSlot() {
    buildConst();
    buildChangable();
}

// Writes what does not change with the research level, which is why an upgrade need not run it
// again.
void LabSlot::buildConst() {
    const auto model = researchInfo ? researchInfo->model() : nullptr;
    if (!model) return;
    if (iconImg) iconImg->sprite = ResourceManager::getSpriteFromAtlas("research_icon_atlas", model->icon);
    if (nameText) nameText->text = Locale::getResearchName(model->seq);
    const std::string label = Locale::get("LEVEL_UP") + "\n<size=20> +" +
                              effectIncrementText(model->research_type, model->effect_value_incre) + "</size>";
    for (Text* text : {levelup_.enableText, levelup_.disableText})
        if (text) text->text = label;
}

// A missing model or player counts as below the requirement, so no purchase is offered then.
// Equality passes: with a requirement of 10, hero level 9 is below and 10 is not.
bool LabSlot::heroBelow() const {
    const auto model = researchInfo ? researchInfo->model() : nullptr;
    const auto& player = PlayerDataSet::player;
    return !model || !player || player->level < model->unlock_hero_level;
}

int LabSlot::level() const { return researchInfo ? researchInfo->level : 0; }

void LabSlot::buildChangable() {
    const auto model = researchInfo ? researchInfo->model() : nullptr;
    if (!model) {
        Log::w(kLabSlotTag, "no research row", researchInfo ? researchInfo->research_type : "");
        return;
    }
    const int L = level();
    // Level 0 means not yet learned; the level text then stays hidden, as clear left it.
    if (L > 0 && levelText) {
        levelText->text = "Lv." + std::to_string(L);
        labSlotShow(levelText->gameObject(), true);
    }
    float value = model->getEffectValue(L);
    // The description shows these two types with a fixed amount on top of the model's value: a
    // value of 3 reads as 18 for Incentive and 8 for Squad.
    if (model->research_type == "Incentive") value += 15;
    if (model->research_type == "Squad") value += 5;
    if (descText) descText->text = Locale::getResearchDesc(model->seq, value);
    // The hero requirement comes before price and maximum: a row below it shows neither pair nor
    // the MAX badge.
    if (heroBelow()) {
        if (heroLevelText)
            heroLevelText->text = Locale::getValue("REQUIRED_HERO_LEVEL_DESCRIPTION",
                                                   std::vector<std::string>{std::to_string(model->unlock_hero_level)})
                                      .value_or("");
        labSlotShow(heroLevelObj, true);
        return;
    }
    if (L < model->max_level) {
        // The click handlers send this stored price with the request, so it must be set whenever a
        // pair is built. At level 0 the unlock pair is used, from level 1 the level-up pair. A
        // balance equal to the price is enough, since only a smaller one disables the button.
        curCost = model->getCostValue(L);
        Pair& pair = L < 1 ? unlock_ : levelup_;
        pair.show(!(labSlotFlask() < curCost), labSlotPrice(curCost));
        return;
    }
    labSlotShow(maxLevelObj, true);
}

void LabSlot::refreshLevelupEnable() {
    const auto model = researchInfo ? researchInfo->model() : nullptr;
    // Repeats the branches of buildChangable without clearing, so it relies on the right pair
    // being on display already. Rows showing the hero requirement or MAX have no pair to update.
    if (!model || heroBelow()) return;
    const int L = level();
    if (L >= model->max_level) return;
    const BigDouble price = model->getCostValue(L);
    Pair& pair = L < 1 ? unlock_ : levelup_;
    pair.show(!(labSlotFlask() < price), labSlotPrice(price));
}

void LabSlot::onClickUnlock() {
    if (!researchInfo) return;
    // The type is copied because the row may be rebuilt for another research before the answer
    // arrives. The shared alive flag outlives the row, so a late completion can test it before
    // touching any member.
    const std::string type = researchInfo->research_type;
    CommandCenterLogic::researchUnlock(
        type, [this, alive = alive_, type] { if (*alive) afterResearchUpgrade(type); }, curCost);
}

void LabSlot::onClickLevlup() {
    if (!researchInfo) return;
    const std::string type = researchInfo->research_type;
    CommandCenterLogic::researchLevelUp(
        type, [this, alive = alive_, type] { if (*alive) afterResearchUpgrade(type); }, curCost);
}

void LabSlot::onClickUnlockDisabled() { UIManager::playToast(Locale::get("DIALOG_NOT_ENOUGH_FLAST")); }
void LabSlot::onClickLevlupDisabled() { UIManager::playToast(Locale::get("DIALOG_NOT_ENOUGH_FLAST")); }

void LabSlot::afterResearchUpgrade(const std::string& researchType) {
    // A pooled row may show another research by now: only the row that still shows this one rebuilds.
    if (researchInfo && researchInfo->research_type == researchType) {
        // The first unlock changes which pair is needed, from unlock to level-up, and show does
        // not hide the other one.
        clear();
        researchInfo = CommandCenterDataSet::GetPlayerResearch(researchType);
        buildChangable();
        if (upgradeAnim) {
            upgradeAnim->rebind();
            upgradeAnim->play("LabPortrait_LevelUPVFX");
        }
    }
    // Runs even when the row has moved on to another research, because the listeners and the guide
    // quest concern the upgraded research, not what this row displays. The record is fetched again
    // so the quest receives the level after the upgrade, or 0 without a record.
    Updater::runParamCallback(Updater::CallbackKey::research_upgrade, ObjectArray{researchType});
    const auto research = CommandCenterDataSet::GetPlayerResearch(researchType);
    StoryDataSet::updateGuideQuestCount(GuideQuestType::research_level, researchType, false,
                                        research ? research->level : 0);
}

void LabSlot::onClickTutorialBtn() {
    // Takes the same path as the unlock button, so the price is again curCost from the last build.
    onClickUnlock();
    if (tutorialObj) tutorialObj->setActive(false);
    Updater::runCallback(Updater::CallbackKey::tutorial_message);
    PluginControl::trackingOnce("tutorial_button_script_lab_2");
}

void LabSlot::onDestroy() {
    *alive_ = false;
    // The handlers capture this row, so the bindings are let go together with it.
    unlock_.enableBtn.release();
    levelup_.enableBtn.release();
    unlock_.disableBtn.release();
    levelup_.disableBtn.release();
    tutorialBtn.release();
}

}  // namespace game
