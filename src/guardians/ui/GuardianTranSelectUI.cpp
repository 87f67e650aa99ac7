// The transcendence choice popup, its result popup and the help popup.
#include "guardians/ui/GuardianTranSelectUI.h"

#include <vector>

#include "core/foundation/Log.h"
#include "core/foundation/Util.h"
#include "core/platform/PluginControl.h"
#include "core/util/ZUtil.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianEffectModels.h"
#include "guardians/data/GuardianLogic.h"
#include "guardians/data/GuardianModel.h"
#include "guardians/ui/GuardianTransforceUI.h"
#include "player/PlayerDataSet.h"
#include "player/Reward.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"
#include "stats/GuardianFigures.h"
#include "stats/StatManager.h"
#include "shell/ui/LocaleFont.h"
#include "platform/ui/Find.h"

namespace game {
namespace {

using platform::ui::requireObject;

// Runs the transcendence popups: the choice, its result and a help page. The choice popup shows
// the stones and current steps, asks for the cost, and on confirmation stores attack and health
// before handing over to GuardianLogic. Its callback opens the result popup with those stored
// values, and that popup reads the new figures itself to show before and after. Each popup looks
// up its parts once in init, which build calls first, and releases its buttons in onDestroy.
constexpr const char* kGuardianTranSelectUITag = "[GuardianTranSelectUI]";
// Registration happens as a side effect of initialising this constant. The calls are chained with
// &&, so a failed add skips the ones after it.
const bool kGuardianTranSelectUIRegistered =
    UIRegistry::add<GuardianTranSelectUI>("GuardianTranSelectUI") &&
    UIRegistry::add<GuardianTranscendResultUI>("GuardianTranscendResultUI") &&
    UIRegistry::add<TranselectGuideUI>("TranselectGuideUI");

// Shown as a toast when GuardianFigures has no figures for the guardian, both before and after the
// transcendence.
const std::string kGuardianTranSelectUIStatErrorKey = "STAT_INFORMATION_ERROR";
// A current step cost above this refuses the transcendence.
constexpr int kMaxTranscendCost = 9999;

// A key without a text gives an empty string, so the label goes blank and the popup carries on.
std::string withValue(const std::string& key, const std::string& value) {
    return Locale::getValue(key, std::vector<std::string>{value}).value_or("");
}

}  // namespace

// ---- choice popup

UIParam GuardianTranSelectUI::makeParam(std::shared_ptr<Guardian> guardian) {
    // The entry must hold exactly a std::shared_ptr<Guardian>, the type build asks for. The popup
    // then shares the record with its caller.
    auto p = newParam();
    (*p)["guardian"] = std::move(guardian);
    return p;
}

void GuardianTranSelectUI::init() {
    if (onInit) return;
    auto* root = gameObject();
    using platform::ui::requireElement;
    using platform::ui::Text;
    const std::string f = "PopUp/frame/";
    title_ = requireElement<Text>(root, f + "Text");
    tranTitle_ = requireElement<Text>(root, f + "Awakening/Title/text");
    forceTitle_ = requireElement<Text>(root, f + "Enhance/Title/text");
    tranLabel_ = requireElement<Text>(root, f + "Btn_awakening/text");
    maxLabel_ = requireElement<Text>(root, f + "Btn_awakening_max/text");
    forceLabel_ = requireElement<Text>(root, f + "Btn_Enhance/text");
    const char* groups[3] = {"Patch", "Publi", "Cheat"};
    // The order of groups must match counts in build, because both are joined by index: stones_[0]
    // is the Patch bar and takes patch_transtone.
    for (int i = 0; i < 3; ++i) stones_[i] = requireElement<Text>(root, f + "ResourceBar_Grid/" + groups[i] + "/Text");
    tranStep_ = requireElement<Text>(root, f + "Awakening/Grid/text1");
    tranBonus_ = requireElement<Text>(root, f + "Awakening/Grid/text2");
    forceStep_ = requireElement<Text>(root, f + "Enhance/Grid/text1");
    forceBuff_ = requireElement<Text>(root, f + "Enhance/Grid/text2");
    forceSkill_ = requireElement<Text>(root, f + "Enhance/Grid/text3");
    // The max label sits under this object, so hiding the mark hides its label as well.
    maxMark_ = requireObject(root, f + "Btn_awakening_max");
    transcend_.bind(root, f + "Btn_awakening", [this] { onClickTranscendence(); });
    transforce_.bind(root, f + "Btn_Enhance", [this] { onClickTransforce(); });
    guide_.bind(root, f + "info", [this] { onClickGuide(); });
    dim_.bind(root, "dim", [this] { onClickClose(); });
    onInit = true;
    // Needs the text elements found above, so it comes last.
    initLocale();
}

void GuardianTranSelectUI::initLocale() {
    setLocaleText(title_, "TRANSCEND");
    setLocaleText(tranTitle_, "TRAN_SELECT_CUR_TRANSCEND");
    setLocaleText(forceTitle_, "TRAN_SELECT_CUR_TRANSFORCE");
    setLocaleText(tranLabel_, "TRANSCEND");
    setLocaleText(maxLabel_, "MAX_UPPER_ENG");
    setLocaleText(forceLabel_, "TRANSFORCE");
}

void GuardianTranSelectUI::build(const UIParam& param) {
    init();
    guardianInfo = paramOr<std::shared_ptr<Guardian>>(param, "guardian", nullptr);
    const auto& player = PlayerDataSet::player;
    // Without a player the three bars show 0.
    const int counts[3] = {player ? player->patch_transtone : 0, player ? player->publi_transtone : 0,
                           player ? player->cheat_transtone : 0};
    for (int i = 0; i < 3; ++i)
        if (stones_[i]) stones_[i]->text = Util::digit(counts[i]);
    // The stone counts are already drawn at this point; everything below reads the guardian, so it
    // has to stop here.
    if (!guardianInfo) {
        Log::w(kGuardianTranSelectUITag, "opened without a guardian");
        return;
    }
    const int g = guardianInfo->grade;
    const int t = guardianInfo->transcendence;
    const auto cur = GuardianDataSet::GetTranscendenceModel(g, t);
    // A rise needs a row for the current step and one for the next. If the last row is step 5, a
    // guardian at step 5 finds no row 6 and gets the max mark in place of the button.
    const bool canRise = cur && GuardianDataSet::GetTranscendenceModel(g, t + 1);
    if (tranStep_) tranStep_->text = withValue("TRAN_SELECT_TRANSCEND_CURRENT", "+" + std::to_string(t));
    if (tranBonus_)
        tranBonus_->text = withValue("TRAN_SELECT_TRANSCEND_BONUS",
                                     "+" + std::to_string(cur ? cur->attack_bonus : 0) + "%");
    // The button and the max mark are switched in opposite directions, so exactly one of them is
    // active.
    if (transcend_.button) transcend_.button->gameObject()->setActive(canRise);
    if (maxMark_) maxMark_->setActive(!canRise);

    const int f = guardianInfo->transforce;
    const auto force = GuardianDataSet::GetTransforceModel(g, f);
    // A missing row is logged and the popup still opens, showing +0% for the team buff and +0 for
    // the skill levels.
    if (!force) Log::w(kGuardianTranSelectUITag, "no transforce row for grade", g, "step", f);
    if (forceStep_) forceStep_->text = withValue("TRAN_SELECT_TRANSFORCE_CURRENT", "+" + std::to_string(f));
    if (forceBuff_)
        forceBuff_->text = withValue("TRAN_SELECT_TRANSFORCE_BONUS",
                                     "+" + std::to_string(force ? force->transforce_team_buff : 0) + "%");
    if (forceSkill_)
        forceSkill_->text = withValue("TRAN_SELECT_TRANSFORCE_SKILL_BONUS",
                                      "+" + std::to_string(force ? force->passive_level_incre : 0));
}

void GuardianTranSelectUI::onClickTranscendence() {
    if (!guardianInfo) return;
    const auto model = guardianInfo->model();
    const int d = model ? model->grade : 0;
    const int t = guardianInfo->transcendence;
    const auto cur = GuardianDataSet::GetTranscendenceModel(d, t);
    const auto next = GuardianDataSet::GetTranscendenceModel(d, t + 1);
    // The rows are checked again at the press, independently of the button's visibility. A cost of
    // 9999 still passes and 10000 is refused.
    if (!cur || !next || cur->soul_stone_cost > kMaxTranscendCost) {
        UIManager::playToast(Locale::get("DIALOG_FAIL_TRANSCEND_DESCRIPTION"));
        return;
    }
    // The bonus comes from the next row and the cost from the current one: at step 2 the question
    // names the bonus of step 3 and the price stored with step 2.
    UIManager::loadYesNoCostPopup(withValue("DIALOG_TRANSCEND_DESCRIPTION", std::to_string(next->attack_bonus)),
                                  Reward::Type::soul_stone, std::to_string(cur->soul_stone_cost), false,
                                  [this](const ObjectArray* p) { onConfirmTranscendence(p); });
}

void GuardianTranSelectUI::onConfirmTranscendence(const ObjectArray*) {
    if (!guardianInfo) return;
    auto stat = GuardianFigures::of(guardianInfo->guardian_type);
    // Without figures there would be nothing to compare with on the result popup, so it stops
    // before the transcendence is started.
    if (!stat) {
        UIManager::playToast(Locale::get(kGuardianTranSelectUIStatErrorKey));
        return;
    }
    // Has to be read before guardianTranscend, since afterwards the figures can already include
    // the new step. The values are members because the callback runs outside this call's locals.
    lastAtk = stat->getResultAttack(0);
    lastHp = stat->getResultHealth();
    GuardianLogic::guardianTranscend(guardianInfo->guardian_type, [this] { onAfterTranscend(); });
}

// Checks the guardian and its figures once more, because the result popup needs both. The event is
// tracked after that popup has been requested, so an early return here also skips the tracking.
void GuardianTranSelectUI::onAfterTranscend() {
    if (!guardianInfo) return;
    if (!GuardianFigures::of(guardianInfo->guardian_type)) {
        UIManager::playToast(Locale::get(kGuardianTranSelectUIStatErrorKey));
        return;
    }
    UIManager::load(Type::guardian_transcend_result,
                    GuardianTranscendResultUI::makeParam(guardianInfo->guardian_type, lastAtk, lastHp));
    PluginControl::tracking("guardian_transcend");
}

void GuardianTranSelectUI::onClickTransforce() {
    UIManager::load(Type::guardian_transforce, GuardianTransforceUI::makeParam(guardianInfo));
}

void GuardianTranSelectUI::onClickGuide() { UIManager::load(Type::transelect_guide); }

void GuardianTranSelectUI::onClickClose() { UIManager::unload(Type::guardian_transelect, false); }

void GuardianTranSelectUI::onDestroy() {
    // The button handlers capture this, so they are released together with the popup.
    for (auto* b : {&transcend_, &transforce_, &guide_, &dim_}) b->release();
}

// ---- result popup

UIParam GuardianTranscendResultUI::makeParam(const std::string& guardian, const BigDouble& prevAtk,
                                             const BigDouble& prevHp) {
    // build reads the two figures as BigDouble and the guardian as a std::string; a value of
    // another type would not match what it asks for.
    auto p = newParam();
    (*p)["guardian_type"] = guardian;
    (*p)["prev_atk"] = prevAtk;
    (*p)["prev_hp"] = prevHp;
    return p;
}

void GuardianTranscendResultUI::init() {
    if (onInit) return;
    auto* root = gameObject();
    panel_.bind(root, [this] { onClickOk(); });
    step_ = platform::ui::requireElement<platform::ui::Text>(root, "Result/Guardian_Name/Text_Awakening");
    const std::string dmg = "Result/GuardianStat/Stat/Stat_Before/Dmg/icon/";
    phy_ = requireObject(root, dmg + "phy");
    mag_ = requireObject(root, dmg + "mag");
    onInit = true;
    // The panel must be bound first, since initLocale writes its titles through it.
    initLocale();
}

void GuardianTranscendResultUI::initLocale() { panel_.setTexts("TRANSCEND_SUCCESS_TITLE", "TRANSCEND_BONUS_TITLE"); }

void GuardianTranscendResultUI::build(const UIParam& param) {
    init();
    const auto type = paramOr<std::string>(param, "guardian_type", "");
    const auto prevAtk = paramOr<BigDouble>(param, "prev_atk", BigDouble());
    const auto prevHp = paramOr<BigDouble>(param, "prev_hp", BigDouble());
    // The record is fetched by type instead of being passed in, so the step shown is the one held
    // after the transcendence. An unknown type gives +0 and 0 for both after values.
    const auto g = GuardianDataSet::getGuardian(type);
    const auto model = g ? g->model() : nullptr;
    panel_.showGuardian(type, g.get());
    if (step_) step_->text = "+" + std::to_string(g ? g->transcendence : 0);
    // Anything other than "P", including a missing model, shows the magic icon, so one of the two
    // icons is always the one switched on.
    const bool physical = model && model->attack_attribute == "P";
    if (phy_) phy_->setActive(physical);
    if (mag_) mag_->setActive(!physical);
    // The before values can come only from the parameters, because the stats read below describe
    // the guardian as it is now.
    if (panel_.beforeAtk) panel_.beforeAtk->text = ZUtil::getSimplifiedBigDouble(prevAtk, 0, 2);
    if (panel_.beforeHp) panel_.beforeHp->text = ZUtil::getSimplifiedBigDouble(prevHp, 0, 2);
    auto stat = g ? GuardianFigures::of(type) : nullptr;
    if (panel_.afterAtk)
        panel_.afterAtk->text = stat ? ZUtil::getSimplifiedBigDouble(stat->getResultAttack(0), 0, 2) : "0";
    if (panel_.afterHp)
        panel_.afterHp->text = stat ? ZUtil::getSimplifiedBigDouble(stat->getResultHealth(), 0, 2) : "0";
}

void GuardianTranscendResultUI::onClickOk() { UIManager::unload(Type::guardian_transcend_result, true); }

void GuardianTranscendResultUI::onDestroy() { panel_.release(); }

// ---- help popup

void TranselectGuideUI::init() {
    if (onInit) return;
    auto* root = gameObject();
    // These paths pair by index with the keys in initLocale, so both lists must change together.
    // Index 3 is Text_2/Text and gets TRANSFORCE_INFO_2, while index 4 is Text_3/Text and gets
    // TRANSFORCE_INFO.
    const char* paths[8] = {"Text_subject1", "Text_1/Text", "Text_subject2", "Text_2/Text",
                            "Text_3/Text",   "Text_subject3", "Text_5/Text", "Text_6/Text"};
    for (int i = 0; i < 8; ++i)
        texts_[i] = platform::ui::requireElement<platform::ui::Text>(root, std::string("PopUP/Frame/") + paths[i]);
    dim_.bind(root, "dim", [] { UIManager::unload(Type::transelect_guide, false); });
    onInit = true;
    initLocale();
}

void TranselectGuideUI::initLocale() {
    const char* keys[8] = {"TRANSCEND",        "TRANSCEND_INFO",  "TRANSFORCE",
                           "TRANSFORCE_INFO_2", "TRANSFORCE_INFO", "TRANSFORCE_UNDO",
                           "TRANSFORCE_UNDO_DESCRIPTION", "TRANSFORCE_UNDO_DESCRIPTION_2"};
    for (int i = 0; i < 8; ++i) setLocaleText(texts_[i], keys[i]);
}

// The page holds fixed texts, so the parameters are ignored and a second build changes nothing.
void TranselectGuideUI::build(const UIParam&) { init(); }

void TranselectGuideUI::onDestroy() { dim_.release(); }

}  // namespace game
