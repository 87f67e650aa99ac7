// The promotion rank information popup.
#include "guardians/widgets/GuardianRankInfoUI.h"

#include <string>

#include "guardians/data/GuardianDataSet.h"
#include "platform/ui/Find.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;

// Registers the popup under its name and fills it from a guardian model with attribute icons and a
// list of promotion effects. build first hides everything that depends on the guardian, then
// buildIcon and buildPromotionEffect switch on what applies. That order matters, because the
// builders mostly show objects and rely on clear to have hidden the rest. The reached ranks come
// from the guardian's record in GuardianDataSet, not from the model passed in.
const bool kGuardianRankInfoUIRegistered = UIRegistry::add<GuardianRankInfoUI>("GuardianRankInfoUI");

}  // namespace

UIParam GuardianRankInfoUI::makeParam(std::shared_ptr<const GuardianModel> model) {
    auto p = newParam();
    (*p)["guardian_model"] = std::move(model);
    return p;
}

void GuardianRankInfoUI::init() {
    if (onInit) return;
    auto* root = gameObject();
    attributeTitleText = requireElement<Text>(root, "Popup/frame/attribute/Text_subject");
    skillTitleText = requireElement<Text>(root, "Popup/frame/SpecialSkill/Text_subject");
    // A press on the dimmed background closes the popup.
    exitDim.bind(root, "dim", [this] { UIManager::unload(this); });
    const std::string c = "Popup/frame/attribute/content/";
    iconPatchObj = requireObject(root, c + "group/icon/patch");
    iconPubliObj = requireObject(root, c + "group/icon/publi");
    iconCheatObj = requireObject(root, c + "group/icon/cheat");
    groupText = requireElement<Text>(root, c + "group/text");
    iconPhyObj = requireObject(root, c + "attack_type/icon/phy");
    iconMagObj = requireObject(root, c + "attack_type/icon/mag");
    atkTypeText = requireElement<Text>(root, c + "attack_type/text");
    iconMiliObj = requireObject(root, c + "attack_range/icon/mili");
    iconRangedObj = requireObject(root, c + "attack_range/icon/ranged");
    atkRangeText = requireElement<Text>(root, c + "attack_range/text");
    iconGroundObj = requireObject(root, c + "move_type/icon/ground");
    iconSkyObj = requireObject(root, c + "move_type/icon/sky");
    movTypeText = requireElement<Text>(root, c + "move_type/text");
    atkAvalText = requireElement<Text>(root, "Popup/frame/attribute/attack_aval/text");
    promoteEffectObj = requireObject(root, "Popup/frame/SpecialSkill");
    // Rows are named from 1 and the arrays count from 0, so index 0 holds the row "content/1",
    // which shows rank 1.
    for (int i = 0; i < RANK_COUNT; ++i) {
        const std::string row = "Popup/frame/SpecialSkill/content/" + std::to_string(i + 1);
        effectObj[i] = requireObject(root, row);
        effectText[i] = requireElement<Text>(root, row + "/text");
        effectIconOnObj[i] = requireObject(root, row + "/text/icon_on");
        effectIconOffObj[i] = requireObject(root, row + "/text/icon_off");
    }
    onInit = true;
    initLocale();
}

// Only the two titles get their words here; the other labels depend on the guardian, so they get
// just the font and are written during build.
void GuardianRankInfoUI::initLocale() {
    for (auto* t :
         {attributeTitleText, skillTitleText, groupText, atkTypeText, atkRangeText, movTypeText, atkAvalText})
        Locale::setFontByLocale(t);
    for (auto* t : effectText) Locale::setFontByLocale(t);
    if (attributeTitleText) attributeTitleText->text = Locale::get("ATTRIBUTE");
    if (skillTitleText) skillTitleText->text = Locale::get("PROMOTION_SKILL_TITLE_TEXT");
}

void GuardianRankInfoUI::reloadLocale() {
    if (onInit)
        initLocale();
    else
        init();
}

void GuardianRankInfoUI::build(const UIParam& param) {
    init();
    guardianInfo = paramOr<std::shared_ptr<const GuardianModel>>(param, "guardian_model", nullptr);
    // Clearing comes before the null check, so a popup opened without a model shows no icons or
    // effect rows, not those of the previous guardian.
    clear();
    if (!guardianInfo) return;
    buildIcon();
    buildPromotionEffect();
}

void GuardianRankInfoUI::clear() {
    for (auto* go : {iconPatchObj, iconPubliObj, iconCheatObj, iconPhyObj, iconMagObj, iconMiliObj,
                     iconRangedObj, iconGroundObj, iconSkyObj, promoteEffectObj})
        setShown(go, false);
    for (int i = 0; i < RANK_COUNT; ++i) {
        setShown(effectObj[i], false);
        setShown(effectIconOnObj[i], false);
        setShown(effectIconOffObj[i], false);
    }
}

void GuardianRankInfoUI::buildIcon() {
    const GuardianModel& m = *guardianInfo;
    auto setText = [](Text* t, const std::string& s) {
        if (t) t->text = s;
    };
    // The outer test admits just these three groups, which lets the last branch below stand for
    // "Cheat". An unknown group shows no icon.
    if (m.group == "Patch" || m.group == "Publi" || m.group == "Cheat") {
        setText(groupText, Locale::getGroupName(m.group));
        setShown(m.group == "Patch" ? iconPatchObj : m.group == "Publi" ? iconPubliObj : iconCheatObj, true);
    }
    // A value other than "P" or "A" leaves both icons hidden, as clear set them; the move type
    // below works the same way.
    if (m.attack_attribute == "P") {
        setShown(iconPhyObj, true);
        setText(atkTypeText, Locale::get("DAMAGE_TYPE_1"));
    } else if (m.attack_attribute == "A") {
        setShown(iconMagObj, true);
        setText(atkTypeText, Locale::get("DAMAGE_TYPE_2"));
    }
    if (m.move_type == "G") {
        setShown(iconGroundObj, true);
        setText(movTypeText, Locale::get("MOVE_TYPE_1"));
    } else if (m.move_type == "S") {
        setShown(iconSkyObj, true);
        setText(movTypeText, Locale::get("MOVE_TYPE_2"));
    }
    // attack_type tells which targets can be hit, ground, sky or both, and is shown as text only.
    // It is separate from move_type, which describes how the guardian itself moves.
    if (m.attack_type == "G")
        setText(atkAvalText, Locale::get("GROUND_ATTACK"));
    else if (m.attack_type == "S")
        setText(atkAvalText, Locale::get("SKY_ATTACK"));
    else if (m.attack_type == "G/S")
        setText(atkAvalText, Locale::get("BOTH_ATTACK"));
    // A yes or no choice, so one of the two range icons is always shown, unlike the attributes
    // above.
    const bool melee = m.isMeleeGuardian();
    setShown(melee ? iconMiliObj : iconRangedObj, true);
    setText(atkRangeText, Locale::get(melee ? "ATTACK_RANGE_1" : "ATTACK_RANGE_2"));
}

void GuardianRankInfoUI::buildPromotionEffect() {
    // Uses the model's base grade. Below 4 the whole skill section stays hidden, as clear left it.
    if (guardianInfo->grade < 4) return;
    setShown(promoteEffectObj, true);
    auto record = GuardianDataSet::getGuardian(guardianInfo->guardian_type);
    // No record, or a rank below 2, counts as rank 1. With a record of rank 3, rows 1 to 3 are
    // drawn as reached and any later ones as not reached.
    const int reachedRank = record && record->rank >= 2 ? record->rank : 1;
    for (int n = 1; n <= RANK_COUNT; ++n) {
        auto promotion = GuardianDataSet::getPromotionModel(guardianInfo->guardian_type, n);
        auto effect = promotion ? GuardianDataSet::getPromotionEffectModel(promotion->effect_id) : nullptr;
        // A rank without a promotion or without its effect is skipped and its row stays hidden.
        // Past this point promotion cannot be null, because effect is only looked up through it.
        if (!effect) continue;
        auto possession = GuardianDataSet::getPromotionPossessionEffectModel(promotion->possession_effect_id);
        const int i = n - 1;
        const bool reached = n == 1 || reachedRank >= n;
        setShown(effectObj[i], true);
        setShown(effectIconOnObj[i], reached);
        setShown(effectIconOffObj[i], !reached);
        // The colour covers just the rank name and the colon, white when reached and grey when
        // not; the effect text is told the state through its own argument.
        std::string text = reached ? "<color=#ffffff>" : "<color=#808080ff>";
        text += Locale::getGuardianRankName(n) + " : </color>" +
                Locale::getPromoteEffectText(*effect, reached, false);
        // The possession effect is optional and goes on a second line of the same label.
        if (possession) text += "\n" + Locale::getPromoteEffectText(*possession, reached, true);
        if (effectText[i]) effectText[i]->text = text;
    }
}

void GuardianRankInfoUI::onDestroy() {
    exitDim.release();
}

}  // namespace game
