// The rebirth popup and the local reset of a rebirth.
#include "recruit/RebirthUI.h"

#include <any>
#include <string>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/platform/AchievementControl.h"
#include "core/platform/PluginControl.h"
#include "core/util/ZUtil.h"
#include "guardians/data/GuardianDataSet.h"
#include "market/CashDataSet.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "recruit/HeroDataSet.h"
#include "recruit/HeroLogic.h"
#include "recruit/HeroRebirthAskPopup.h"
#include "recruit/RebirthResultUI.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"
#include "stats/StatManager.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::Text;
// Previews the gains of a rebirth, has the player confirm it and applies the local reset once the
// server has answered. Control runs from a button through openAsk to the ask popup, back into
// onConfirmRebirth, on to HeroLogic::rebirth and finally into afterRebirth. openAsk saves the gain
// texts in members, which afterRebirth hands to the result popup. The battle is paused from build
// until exitUI or afterRebirth lifts it.
constexpr const char* kRebirthUITag = "[RebirthUI]";

const bool kRebirthUIRegistered = UIRegistry::add<RebirthUI>("RebirthUI");

// Sets the font with the text and skips a missing element, so callers need no null checks.
void writeRebirthText(Text* text, const std::string& value) {
    if (!text) return;
    Locale::setFontByLocale(text);
    text->text = value;
}

std::string rebirthShortText(const BigDouble& value) { return ZUtil::getSimplifiedBigDouble(value, 0, 2); }

}  // namespace

// Forwards to a function that the guild code supplies, which keeps this popup free of a dependency
// on it.
BigDouble RebirthUI::rebirthWelfarePoint() { return guildWelfarePoint(); }

// The division drops the remainder: stage 1250 gives 12 + 2 = 14, so a level 10 hero is shown 14
// while a level 20 hero stays at 20.
int RebirthUI::expectedLevel(int level, int stage) { return std::max(level, stage / 100 + 2); }

void RebirthUI::init() {
    if (onInit_) return;
    auto* root = gameObject();
    title_ = requireElement<Text>(root, "PopUp/txt_title");
    description_ = requireElement<Text>(root, "PopUp/txt_description");
    gainTitle_ = requireElement<Text>(root, "PopUp/txt_gain_title");
    gemLabel_ = requireElement<Text>(root, "PopUp/Gem/txt_label");
    gemValue_ = requireElement<Text>(root, "PopUp/Gem/txt_value");
    stageLabel_ = requireElement<Text>(root, "PopUp/Stage/txt_label");
    stageValue_ = requireElement<Text>(root, "PopUp/Stage/txt_value");
    levelLabel_ = requireElement<Text>(root, "PopUp/Level/txt_label");
    levelValue_ = requireElement<Text>(root, "PopUp/Level/txt_value");
    welfareLabel_ = requireElement<Text>(root, "PopUp/Welfare/txt_label");
    welfareValue_ = requireElement<Text>(root, "PopUp/Welfare/txt_value");
    specialTitle_ = requireElement<Text>(root, "PopUp/btn_special/txt_title");
    specialBonus_ = requireElement<Text>(root, "PopUp/btn_special/txt_bonus");
    specialPrice_ = requireElement<Text>(root, "PopUp/btn_special/txt_price");
    normalText_ = requireElement<Text>(root, "PopUp/btn_normal/Text");
    doubleEvent_ = platform::ui::requireObject(root, "PopUp/double_event");
    tutorialMark = platform::ui::requireObject(root, "PopUp/btn_normal/tutorial_mark");
    special_.bind(root, "PopUp/btn_special", [this] { onClickSpecialRebirth(); });
    normal_.bind(root, "PopUp/btn_normal", [this] { onClickNormalRebirth(); });
    close_.bind(root, "PopUp/btn_close", [this] { exitUI(); });
    tutorial_.bind(root, "PopUp/btn_normal/tutorial_mark/btn_tutorial", [this] { onClickTutorial(); });
    // Set before initLocale so that a later reloadLocale takes effect; until then reloadLocale
    // does nothing.
    onInit_ = true;
    initLocale();
}

void RebirthUI::initLocale() {
    writeRebirthText(title_, Locale::get("REBIRTH_TITLE"));
    writeRebirthText(description_, Locale::get("REBIRTH_DESCRIPTION"));
    writeRebirthText(gainTitle_, Locale::get("DRAGON_GEM_GAIN_VALUE"));
    writeRebirthText(gemLabel_, Locale::get("REBIRTH_REWARD_TITLE_1"));
    writeRebirthText(stageLabel_, Locale::get("REBIRTH_REWARD_TITLE_4"));
    writeRebirthText(levelLabel_, Locale::get("REBIRTH_REWARD_TITLE_2"));
    writeRebirthText(welfareLabel_, Locale::get("REBIRTH_REWARD_TITLE_3"));
    writeRebirthText(specialTitle_, Locale::get("SPECIAL_REBIRTH"));
    writeRebirthText(specialBonus_, Locale::get("REBIRTH_DOUBLE_BONUS"));
    writeRebirthText(normalText_, Locale::get("REBIRTH"));
}

void RebirthUI::reloadLocale() {
    if (onInit_) initLocale();
}

void RebirthUI::build(const UIParam&) {
    init();
    // Each way out has to clear this again, or the battle stays paused: exitUI does so on closing
    // and afterRebirth after a completed rebirth.
    GameMain::is_pause = true;
    if (doubleEvent_) doubleEvent_->setActive(false);
    if (tutorialMark) tutorialMark->setActive(false);
    writeRebirthText(specialPrice_, std::to_string(CashDataSet::getCashCost("REBIRTH_COST")));
    buildResult();
}

void RebirthUI::buildResult() {
    const auto player = PlayerDataSet::player;
    const int stage = GameMain::cur_stage_idx();
    // Without a player the preview starts from level 1.
    const int level = player ? player->level : 1;
    writeRebirthText(gemValue_, rebirthShortText(HeroDataSet::getRebirthDragonGem()));
    writeRebirthText(stageValue_, Locale::getValueDataDefault("STAGE", "", {ZUtil::commaInt(stage)}));
    writeRebirthText(welfareValue_, rebirthShortText(rebirthWelfarePoint()));
    // The current level is coloured and the expected one follows it: level 10 at stage 1250 reads
    // "Lv.10 > Lv.14".
    writeRebirthText(levelValue_, "<color=#4E7C80>Lv." + ZUtil::commaInt(level) + "</color> > Lv." +
                                      ZUtil::commaInt(expectedLevel(level, stage)));
}

void RebirthUI::openAsk(int type) {
    const BigDouble gems = HeroDataSet::getRebirthDragonGem();
    const BigDouble points = rebirthWelfarePoint();
    const std::string g = rebirthShortText(gems);
    // Type 2 shows the bonus as a second, coloured amount: if g is "12", the text reads "12(+12)".
    // Both texts are fixed now because afterRebirth changes the player's stage before it opens the
    // result popup.
    lastGemEarnText = type == 2 ? g + "<color=#14DBFF>(+" + g + ")</color>" : g;
    lastWelfarePointEarnText = rebirthShortText(points);
    const char* question = type == 2 ? "DIALOG_DOUBLE_BONUS_REBIRTH_SURE" : "DIALOG_REBIRTH_SURE";
    // The popup gets the plain gem amount for both types. The type travels as an int in the
    // argument array and comes back as arr[0] in onConfirmRebirth.
    UIManager::load(UI::Type::hero_rebirth_ask_popup,
                    HeroRebirthAskPopup::makeParam(Locale::get(question), gems, points,
                                                   [this](const ObjectArray* arr) { onConfirmRebirth(arr); },
                                                   std::make_shared<const ObjectArray>(ObjectArray{std::any(type)})));
}

void RebirthUI::onClickNormalRebirth() { openAsk(1); }

void RebirthUI::onClickSpecialRebirth() {
    // Only a negative price is refused; a price of 0 goes on to the question.
    if (CashDataSet::getCashCost("REBIRTH_COST") < 0) {
        Log::e(kRebirthUITag, "double-bonus rebirth without a price (REBIRTH_COST), refused");
        return;
    }
    openAsk(2);
}

void RebirthUI::onConfirmRebirth(const ObjectArray* arr) {
    const auto player = PlayerDataSet::player;
    // The emptiness check has to come before the access to element 0 below.
    if (!player || !arr || arr->empty()) return;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The element
    // must hold exactly an int, as openAsk stores it.
    const int* type = std::any_cast<int>(&(*arr)[0]);
    if (!type) {
        Log::e(kRebirthUITag, "confirmation without a rebirth type");
        return;
    }
    // Sends the rebirth count from before this rebirth. The reset waits for the callback, so
    // nothing local changes on the confirmation alone.
    HeroLogic::rebirth(*type, player->rebirth_count, ZUtil::getSfggmParam(),
                       [this](int prevLevel) { afterRebirth(prevLevel); });
}

void RebirthUI::afterRebirth(int prevLevel) {
    const auto player = PlayerDataSet::player;
    if (!player) return;
    ZUtil::saveLastSentTime();
    // Worked out before set_stage below, because it scales the stage reached so far. A stat of
    // 0.25 at stage 200 keeps stage 50.
    const BigDouble kept = StatManager::getEndStat(Stat::inc_rebirth_stage, StatManager::BattleMode::story) *
                           BigDouble(static_cast<double>(player->stage()));
    const int newStage = static_cast<int>(kept);
    resetMineData();
    GuardianDataSet::resetGuardianLevel();
    player->set_gold(BigDouble::Zero);
    // Never below stage 1: a stat of 0 gives a kept stage of 0, which becomes 1.
    player->set_stage(newStage > 1 ? newStage : 1);
    UIManager::load(UI::Type::rebirth_result, RebirthResultUI::makeParam(lastGemEarnText, lastWelfarePointEarnText));
    // From here on the code uses only static members, the local player and prevLevel, not the
    // popup's own fields, which must not be relied on once it is unloaded. Keep reads of those
    // fields above this line.
    UIManager::unload(UI::Type::rebirth, false);
    rebirthMineScene();
    GameMain::isRun = false;
    // Lifts the pause set in build, since this path does not go through exitUI.
    GameMain::is_pause = false;
    GameMain::is_review = false;
    // The stage index is read again here, after the new stage was set, rather than reusing a value
    // from before the reset.
    if (GameMain::instance) GameMain::instance->startStage(GameMain::cur_stage_idx());
    Updater::runCallback(Updater::CallbackKey::rebirth);
    PluginControl::tracking("rebirth");
    PluginControl::trackingOnce("first_rebirth");
    // The guide quests get the player's level and rebirth count as they stand after the reply.
    StoryDataSet::updateGuideQuestCount(GuideQuestType::hero_level, "", false, player->level);
    StoryDataSet::updateGuideQuestCount(GuideQuestType::rebirth_count, "", false, player->rebirth_count);
    // Needs the level from before the rebirth as well as the new one, which is why the reply's
    // callback carries prevLevel.
    AchievementControl::updateAchievement(prevLevel, player->level);
}

// Leaves without a rebirth. The pause is a static flag that outlives the popup, so it is cleared
// here.
void RebirthUI::exitUI() {
    GameMain::is_pause = false;
    UIManager::unload(UI::Type::rebirth, false);
}

bool RebirthUI::onBack() {
    exitUI();
    return true;
}

bool RebirthUI::startTutorialRoutine(const std::string& routine, int stepId) {
    // Returning false reports that the routine is not one of this popup's.
    if (routine != "DIM7") return false;
    startRoutine(DIM7(stepId));
    return true;
}

platform::Routine RebirthUI::DIM7(int) {
    // The mark is activated one frame later, after build has hidden it and the current frame is
    // over. The step id is not used.
    co_await platform::nextFrame();
    if (tutorialMark) TutorialHost::activeTutorialObj(tutorialMark);
}

void RebirthUI::onClickTutorial() {
    // The tutorial button stands in for the normal one, so it opens the same question. The mark is
    // hidden next, and then the tutorial is told that the step was clicked.
    onClickNormalRebirth();
    if (tutorialMark) tutorialMark->setActive(false);
    Updater::runCallback(Updater::CallbackKey::tutorial_message);
}

// The four handlers capture this and are released along with the popup.
void RebirthUI::onDestroy() {
    special_.release();
    normal_.release();
    close_.release();
    tutorial_.release();
}

}  // namespace game
