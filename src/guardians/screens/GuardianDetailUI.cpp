// The guardian detail screen: its own binding, opening, event-bus refreshes and the growth and party
// actions; the panels come from GuardianDetailPanels.
#include "guardians/screens/GuardianDetailUI.h"

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianLogic.h"
#include "guardians/ui/GuardianListUI.h"
#include "guardians/ui/GuardianUI.h"
#include "guardians/widgets/GuardianLook.h"
#include "market/CashDataSet.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "player/Reward.h"
#include "player/StoryDataSet.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Exists for its initializer: registering while statics are set up lets the UI registry know this
// screen by name before anything opens it.
const bool kGuardianDetailUIRegistered = UIRegistry::add<GuardianDetailUI>("GuardianDetailUI");
constexpr const char* kGuardianDetailUITag = "[GuardianDetailUI]";

using Key = Updater::CallbackKey;
using platform::ui::requireElement;
using platform::ui::setShown;

// Null when no guardian screen is open, or when the object found is of another type, so the
// helpers below then do nothing.
GuardianUI* guardianScreen() {
    return dynamic_cast<GuardianUI*>(UIManager::getUI(UI::Type::guardian));
}

// The guardian screen's rows and its deployment toast, when that screen is open.
void refreshGuardianRows() {
    if (auto* screen = guardianScreen()) screen->buildSlot(false);
}
// A free function that captures nothing, so it can be handed to guardianDeploy as a callback that
// still works after this detail screen has closed.
void guardianDeployChange(bool isJoin, const std::string& type) {
    if (auto* screen = guardianScreen()) screen->afterDeployChange(isJoin, type);
}

}  // namespace

GuardianDetailUI::GuardianDetailUI() : GuardianDetailPanels(kGuardianDetailUITag, "PopUp/portrait/background/guardian") {}

// A negative cost means the price is unknown and becomes nullopt. The texts then show "-" and
// onConfirmReinforceReset refuses the paid reset, while the free one is not affected.
std::optional<int> GuardianDetailUI::reinforceResetCost() {
    const int32_t cost = CashDataSet::getCashCost("REINFORCE_RESET_COST");
    return cost < 0 ? std::nullopt : std::optional<int>(cost);
}

// ---- binding

void GuardianDetailUI::bindOwn() {
    auto* root = gameObject();
    const std::string P = "PopUp/";
    clothes_.bind(root, P + "portrait/btn_GuardianClothes", [this] { onClickClothesBtn(); });
    reinforceEffect_ = requireElement<platform::Animator>(root, P + "portrait/reinforce_effect");

    const std::string B = P + "btn/";
    reinforce_.bind(root, B + "PowerUP/btn_PowerUP", [this] { onClickReinforce(); });
    reinforceCost_ = text(B + "PowerUP/btn_PowerUP/DragonStone/Text");
    // The array is indexed from 0 but the layout names and the methods count from 1: mult_[0]
    // belongs to Btn_PowerUP_Small1 and its tap calls onClickReinforceMult(1).
    for (int i = 0; i < 2; ++i) {
        const std::string base = B + "PowerUP/Btn_PowerUP_Small" + std::to_string(i + 1);
        MultiBtn& m = mult_[i];
        m.animator = requireElement<platform::Animator>(root, base);
        m.buttonObj = find(base + "/button");
        m.count = text(base + "/button/Text");
        m.price = text(base + "/button/price/Text");
        m.button.bind(root, base + "/button", [this, i] { onClickReinforceMult(i + 1); });
    }
    admin_.bind(root, B + "Admin/btn_admin", [this] { onClickAdmin(); });
    adminAnimator_ = requireElement<platform::Animator>(root, B + "Admin/Btn_S");
    const std::string R = B + "Admin/Btn_S/ResetPowerUP/";
    resetFree_.bind(root, R + "Btn_ResetPowerUp/button", [this] { onClickReinforceResetFree(); });
    resetPaid_.bind(root, R + "Btn_ResetPowerUpDiamond/button", [this] { onClickeReinforceReset(); });
    resetFreeObj_ = find(R + "Btn_ResetPowerUp/button");
    resetPaidObj_ = find(R + "Btn_ResetPowerUpDiamond/button");
    resetPrice_ = text(R + "Btn_ResetPowerUpDiamond/button/price/Text");
    party_.bind(root, B + "Admin/Btn_S/Btn_Party/button", [this] { onClickDeploy(); });
    joinIcon_ = find(B + "Admin/Btn_S/Btn_Party/button/icon_join");
    quitIcon_ = find(B + "Admin/Btn_S/Btn_Party/button/icon_quit");
    promote_.bind(root, B + "btn_Promote", [this] { onClickPromote(); });
    transcend_.bind(root, B + "btn_Awakening", [this] { onClickTranscend(); });

    // When the countdown started by buildMultiOffer runs out, the bulk buttons slide away and
    // their counts drop to 0.
    multiBtnHideTimer.setCompleteCallback([this] { multiBtnHideAll(); });

    transcendTutorial_ = find("TranscendenceTutorial");
    // The order matters because DIM8 picks by index: script step 1307 shows entry 0, the
    // transcendence tutorial, and 1310 shows entry 3, the admin button's.
    tutorialObjs_ = {transcendTutorial_, find(B + "btn_Promote/Tutorial"),
                     find(B + "PowerUP/btn_PowerUP/Tutorial"), find(B + "Admin/btn_admin/Tutorial")};
    for (int i = 0; i < 4; ++i) {
        // An entry that find did not deliver is skipped, so its frame stays unbound; DIM8 makes
        // the same check before showing one.
        if (!tutorialObjs_[i]) continue;
        tutorialFrames_[i].bind(tutorialObjs_[i], "frame", [this, i] {
            if (i == 3) UIManager::unload(UI::Type::guardian_detail, false);
            setShown(tutorialObjs_[i], false);
            Updater::runCallback(Key::tutorial_message);
        });
    }
}

// The base runs first for the fonts and shared labels; this adds the fixed button texts. Prices
// and counts are not set here, as the build methods write them from the guardian's state.
void GuardianDetailUI::initLocale() {
    GuardianDetailPanels::initLocale();
    const std::string B = "PopUp/btn/";
    auto* root = gameObject();
    auto fixed = [root](const std::string& path, const char* key) {
        // A path without a text element is passed over, so one absent label does not stop the
        // others from being translated.
        if (auto* t = platform::ui::getText(root, path)) t->text = Locale::get(key);
    };
    fixed(B + "btn_Awakening/Text", "TRANSCEND");
    fixed(B + "Admin/Btn_S/ResetPowerUP/Btn_ResetPowerUp/button/Text", "RESET_REINFORCEMENT");
    fixed(B + "Admin/Btn_S/ResetPowerUP/Btn_ResetPowerUpDiamond/button/Text", "RESET_REINFORCEMENT");
    fixed(B + "PowerUP/btn_PowerUP/Text", "REINFORCEMENT");
    fixed(B + "btn_Promote/Text", "PROMOTION");
    fixed(B + "Admin/btn_admin/Text", "GUARDIAN_ADMIN");
}

void GuardianDetailUI::reloadLocale() {
    // Until onInit is set there is nothing to translate, so a language change is ignored.
    if (!onInit) return;
    initLocale();
    buildInvention();
}

// ---- opening

void GuardianDetailUI::clearOwn() {
    // Both icons start hidden; buildPartyBtn, called from fillOwn, then shows the one that fits.
    setShown(joinIcon_, false);
    setShown(quitIcon_, false);
    // Drops bulk offers left from an earlier opening, whose counts and costs may belong to another
    // guardian.
    initHideTimer();
}

// Runs with guardianInfo already set: the two reinforcement builders read it without a null check.
void GuardianDetailUI::fillOwn() {
    buildPartyBtn();
    buildReinforceBtn();
    buildReinforceResetBtn();
}

// The slot number is not used: the picker is opened by guardian type, so both slots lead to the
// same list.
void GuardianDetailUI::openInventionPopup(int) {
    if (guardianInfo) openInventionList(guardianInfo->guardian_type);
}

// ---- the other refreshes

void GuardianDetailUI::linkCallback() {
    // Each key and method pair added here needs its twin in unlinkCallback, otherwise the event
    // bus would keep a listener to a screen that is gone. Change the two lists together.
    Updater::addCallback(Key::guardian_transcendence, this, &GuardianDetailUI::updateTranscendence);
    Updater::addCallback(Key::guardian_transforce, this, &GuardianDetailUI::updateTransforce);
    Updater::addCallback(Key::guardian_reinforce, this, &GuardianDetailUI::updateReinforce);
    Updater::addCallback(Key::guardian_reinforce_reset, this, &GuardianDetailUI::updateReinforceReset);
    // The five invention events share one listener.
    for (Key k : {Key::invention_equip, Key::invention_option_change, Key::invention_bookmark,
                  Key::invention_reinforce, Key::invention_reinforce_reset})
        Updater::addCallback(k, this, &GuardianDetailUI::equipInventionLink);
    Updater::addCallback(Key::banner_link_market, this, &GuardianDetailUI::exitUIParam);
    Updater::addCallback(Key::guardian_clothes_change, this, &GuardianDetailUI::changePortrait);
}

void GuardianDetailUI::unlinkCallback() {
    Updater::removeCallback(Key::guardian_transcendence, this, &GuardianDetailUI::updateTranscendence);
    Updater::removeCallback(Key::guardian_transforce, this, &GuardianDetailUI::updateTransforce);
    Updater::removeCallback(Key::guardian_reinforce, this, &GuardianDetailUI::updateReinforce);
    Updater::removeCallback(Key::guardian_reinforce_reset, this, &GuardianDetailUI::updateReinforceReset);
    for (Key k : {Key::invention_equip, Key::invention_option_change, Key::invention_bookmark,
                  Key::invention_reinforce, Key::invention_reinforce_reset})
        Updater::removeCallback(k, this, &GuardianDetailUI::equipInventionLink);
    Updater::removeCallback(Key::banner_link_market, this, &GuardianDetailUI::exitUIParam);
    Updater::removeCallback(Key::guardian_clothes_change, this, &GuardianDetailUI::changePortrait);
}

// Takes no event argument and is not among the listeners of linkCallback, so it has to be called
// directly once a promotion is through.
void GuardianDetailUI::updateRank() {
    if (!guardianInfo) return;
    // Must come first: the builders below read guardianInfo, and without the renewal they would
    // redraw the old values.
    renewGuardianInfo();
    buildStat();
    // Grade marks and skeleton are rebuilt only when the new rank is 2 or 7; a step from 3 to 4,
    // for instance, changes just the stats, the rank text and the soul stones.
    if (guardianInfo->rank == 2 || guardianInfo->rank == 7) {
        buildGrade();
        buildSkeleton();
    }
    buildRankText();
    buildSoulStone();
}

void GuardianDetailUI::updateTranscendence(const ObjectArray*) {
    if (!guardianInfo) return;
    renewGuardianInfo();
    buildStat();
    buildTranscendence();
    buildSoulStone();
}

void GuardianDetailUI::updateTransforce(const ObjectArray*) {
    if (!guardianInfo) return;
    renewGuardianInfo();
    buildStat();
    buildTransforce();
    buildSoulStone();
}

void GuardianDetailUI::changePortrait(const ObjectArray* param) {
    if (!guardianInfo || !param || param->empty()) return;
    // The pointer form of any_cast gives null for another type instead of throwing. The sender
    // must put in a std::string; a plain character pointer would be ignored here. Events about
    // other guardians are dropped as well.
    const auto* type = std::any_cast<std::string>(&param->front());
    if (!type || *type != guardianInfo->guardian_type) return;
    renewGuardianInfo();
    buildPortrait();
}

// Only opens the picker. The portrait changes later, when guardian_clothes_change reaches
// changePortrait.
void GuardianDetailUI::onClickClothesBtn() {
    if (!guardianInfo) return;
    SoundControl::playEffectBtn(1);
    GuardianLook::openPicker(guardianInfo->guardian_type, guardianInfo->clothes_id);
}

void GuardianDetailUI::exitUI() {
    // The rows of the guardian screen are refreshed before this screen closes, so changes made
    // here show when the player returns to them.
    refreshGuardianRows();
    GuardianDetailPanels::exitUI();
}

// ---- reinforcement

void GuardianDetailUI::buildPartyBtn() {
    setShown(quitIcon_, isInParty);
    setShown(joinIcon_, !isInParty);
}

void GuardianDetailUI::buildReinforceBtn() {
    // The cost is looked up by the current level, so it is the price of the next single step.
    setText(reinforceCost_, shortNum(GuardianDataSet::getReinforceCost(guardianInfo->reinforcement), 0));
}

void GuardianDetailUI::buildReinforceResetBtn() {
    const auto price = reinforceResetCost();
    setText(resetPrice_, price ? std::to_string(*price) : "-");
    // From REINFORCE_THRESHOLD on the reset costs diamonds and below it is free. Exactly one of
    // the two buttons is shown, and onConfirmReinforceReset applies the same test.
    const bool paid = guardianInfo->reinforcement >= REINFORCE_THRESHOLD;
    setShown(resetFreeObj_, !paid);
    setShown(resetPaidObj_, paid);
}

// Resets the bulk offer without playing the closing animations, unlike multiBtnHideAll. With the
// flags false the next multiBtnUnhide plays its opening animation again, and with the counts at 0
// a tap does nothing.
void GuardianDetailUI::initHideTimer() {
    multiBtnHideTimer.tickOff();
    multiReinforceBtnAval1 = multiReinforceBtnAval2 = false;
    multReinforce1 = multReinforce2 = 0;
}

void GuardianDetailUI::onClickReinforce() {
    if (!guardianInfo) return;
    auto player = PlayerDataSet::player;
    const BigDouble cost = GuardianDataSet::getReinforceCost(guardianInfo->reinforcement);
    if (!player || player->dragon_gem < cost) {
        UIManager::playToast(Locale::get("DIALOG_NOT_ENOUGH_HONOR_TOKEN"));
        return;
    }
    // Copied so that the popup's answer depends neither on this screen nor on which guardian it
    // shows by then.
    const std::string type = guardianInfo->guardian_type;
    // This one step would reach the threshold, after which a reset is no longer free, so the
    // player is asked first.
    if (guardianInfo->reinforcement == REINFORCE_THRESHOLD - 1) {
        UIManager::loadYesNoPopup(Locale::get("DIALOG_REINFORCEMENT_DESCRIPTION_3"),
                                  [type](const ObjectArray*) { GuardianLogic::guardianReinforce(type, 1); });
        return;
    }
    GuardianLogic::guardianReinforce(type, 1);
}

// Works out the bulk buttons from the largest multi-step offer at the current level. It is called
// after a reinforcement, so the buttons appear only once the player has upgraded.
void GuardianDetailUI::buildMultiOffer() {
    const auto offer = GuardianDataSet::getMaxMultiReinforce(guardianInfo->reinforcement);
    if (!offer) {
        multiBtnHideAll();
        multiBtnHideTimer.tickOff();
        return;
    }
    // An offer of 120 gives +50 on the first button and +120 on the second; 51 gives +50 and +51.
    // An offer of 50 or less fills the first button alone, as a second would repeat it.
    if (offer->reinforce >= 51) {
        multReinforce1 = 50;
        multCost1 = offer->cost50;
        multReinforce2 = offer->reinforce;
        multCost2 = offer->cost;
        multiBtnUnhide(2);
    } else {
        multReinforce1 = offer->reinforce;
        multCost1 = offer->cost;
        // Hide before clearing: multiBtnHide plays the closing animation if the button was out,
        // but returns early otherwise, so the count is zeroed here in both cases.
        multiBtnHide(2);
        multReinforce2 = 0;
        multCost2 = BigDouble();
    }
    multiBtnUnhide(1);
    // Each new offer starts the countdown afresh, so the buttons stay out while the player keeps
    // upgrading.
    multiBtnHideTimer.setCount(MULTI_BTN_HIDE_TIMER);
}

// n is 1 or 2, and the matching count and cost must be set beforehand, since the texts are taken
// from them.
void GuardianDetailUI::multiBtnUnhide(int n) {
    MultiBtn& m = mult_[n - 1];
    const int count = n == 1 ? multReinforce1 : multReinforce2;
    setText(m.price, shortNum(n == 1 ? multCost1 : multCost2, 0));
    setText(m.count, "+" + Util::digit(count));
    setShown(m.buttonObj, true);
    bool& aval = n == 1 ? multiReinforceBtnAval1 : multiReinforceBtnAval2;
    // Texts are rewritten on each call, but the slide plays only if the button was away; otherwise
    // repeated upgrades would restart the animation each time.
    if (!aval) {
        restartPlay(m.animator, n == 1 ? "BtnPowerUPSlide1_On" : "BtnPowerUPSlide2_On");
        aval = true;
    }
}

// The object itself stays active and only slides out. Zeroing the count is what makes a tap during
// the animation harmless, because onClickReinforceMult ignores counts of 0.
void GuardianDetailUI::multiBtnHide(int n) {
    bool& aval = n == 1 ? multiReinforceBtnAval1 : multiReinforceBtnAval2;
    if (!aval) return;
    restartPlay(mult_[n - 1].animator, n == 1 ? "BtnPowerUPSlide1_Off" : "BtnPowerUPSlide2_Off");
    aval = false;
    (n == 1 ? multReinforce1 : multReinforce2) = 0;
}

void GuardianDetailUI::multiBtnHideAll() {
    multiBtnHide(1);
    multiBtnHide(2);
}

void GuardianDetailUI::onClickReinforceMult(int n) {
    if (!guardianInfo) return;
    const int count = n == 1 ? multReinforce1 : multReinforce2;
    if (count <= 0) return;
    const int r = guardianInfo->reinforcement;
    // Asks only when this purchase crosses the threshold. From five levels below it, +5 asks and
    // +4 does not; at or above it there is no question, as the free reset is already gone.
    if (r <= REINFORCE_THRESHOLD - 1 && r + count >= REINFORCE_THRESHOLD) {
        UIManager::loadYesNoPopup(Locale::get("DIALOG_REINFORCEMENT_DESCRIPTION_3"),
                                  [this, n](const ObjectArray*) { procReinforceMult(n); });
        return;
    }
    procReinforceMult(n);
}

// Reads the count again instead of keeping the one from the tap. If the countdown hid the buttons
// while the question was open, the count is 0 and nothing is sent.
void GuardianDetailUI::procReinforceMult(int n) {
    const int count = n == 1 ? multReinforce1 : multReinforce2;
    if (count > 0 && guardianInfo) GuardianLogic::guardianReinforce(guardianInfo->guardian_type, count);
}

void GuardianDetailUI::updateReinforce(const ObjectArray*) {
    if (!guardianInfo) return;
    // Has to precede the rest, as the next price and the next bulk offer are both computed from
    // the renewed level.
    renewGuardianInfo();
    buildStat();
    buildReinforceText();
    buildReinforceBtn();
    buildMultiOffer();
    // The upgrade spent dragon gems, so the resource bar is redrawn too.
    buildBar();
    buildReinforceResetBtn();
    restartPlay(reinforceEffect_, "GuardianPowerupVFX");
    StoryDataSet::updateGuideQuestCount(GuideQuestType::guardian_reinforce, "", false,
                                        GuardianDataSet::guardianHighestReinforce);
}

// The paid flag chooses only the wording. Whether diamonds are really needed is decided in
// onConfirmReinforceReset from the level at that time.
void GuardianDetailUI::askReinforceReset(bool paid) {
    if (!guardianInfo) return;
    const int r = guardianInfo->reinforcement;
    if (r <= 0) {
        UIManager::playToast(Locale::get("DIALOG_RESET_REINFORCEMENT_FAIL"));
        return;
    }
    // The refund shown is the summed cost of going from level 0 to the present one.
    const BigDouble refund = GuardianDataSet::getReinforceCostFromZero(r);
    const auto price = reinforceResetCost();
    const std::string key = paid ? "DIALOG_REINFORCEMENT_DESCRIPTION_2" : "DIALOG_REINFORCEMENT_DESCRIPTION";
    // If the language has no such text, the key itself is displayed instead of an empty question.
    const std::string question = Locale::getValue(key, {price ? std::to_string(*price) : "-"}).value_or(key);
    UIManager::loadYesNoCostPopup(question, Reward::Type::dragon_gem, shortNum(refund, 0), true,
                                  [this](const ObjectArray*) { onConfirmReinforceReset(); });
}

void GuardianDetailUI::onConfirmReinforceReset() {
    if (!guardianInfo) return;
    if (guardianInfo->reinforcement >= REINFORCE_THRESHOLD) {
        const auto price = reinforceResetCost();
        // Without a known price the player could not be checked for enough diamonds, so the reset
        // is refused and logged.
        if (!price) {
            Log::w(kGuardianDetailUITag, "paid reset refused: its diamond price is unknown");
            return;
        }
        auto player = PlayerDataSet::player;
        if (!player || player->cash < *price) {
            UIManager::loadCashBuyPopup();
            return;
        }
    }
    GuardianLogic::guardianReinforceReset(guardianInfo->guardian_type);
}

void GuardianDetailUI::updateReinforceReset(const ObjectArray*) {
    if (!guardianInfo) return;
    UIManager::playToast(Locale::get("REINFORCEMENT_RESET_COMPLETE"));
    // The level has changed, so price, texts and the choice between free and paid reset are
    // derived again from the renewed record. The bar is included because the refund alters the
    // dragon gems.
    renewGuardianInfo();
    buildStat();
    buildReinforceText();
    buildReinforceBtn();
    buildBar();
    buildReinforceResetBtn();
}

// ---- promotion, transcendence, admin, party

void GuardianDetailUI::onClickPromote() {
    if (!guardianInfo) return;
    auto row = GuardianDataSet::getPromotionCostValueModel(guardianInfo->grade, guardianInfo->rank);
    // No cost row for this grade and rank, or a ticket cost of 0, means there is no further
    // promotion, and a toast says so.
    if (row && row->ticket_cost > 0) {
        auto p = newParam();
        (*p)["guardian"] = guardianInfo;
        UIManager::load(UI::Type::guardian_promote, p);
        return;
    }
    UIManager::playToast(Locale::get("DIALOG_PROMOTION_MAX_ALREADY"));
}

void GuardianDetailUI::onClickTranscend() {
    if (!guardianInfo) return;
    auto p = newParam();
    (*p)["guardian"] = guardianInfo;
    UIManager::load(UI::Type::guardian_transelect, p);
}

void GuardianDetailUI::onClickAdmin() {
    restartPlay(adminAnimator_, "AdminSlide_On");
}

// Three cases: a member leaves, a guardian joins a free place, or a full party needs an exchange.
// With room for 5, a party of 4 takes the guardian directly, while a party of 5 opens the list to
// choose who goes.
void GuardianDetailUI::onClickDeploy() {
    if (!guardianInfo) return;
    auto player = PlayerDataSet::player;
    const int deck = player ? player->current_guardian_deck : 0;
    const std::string type = guardianInfo->guardian_type;
    auto after = [this](bool isJoin, const std::string& t) { afterChangeDeploy(isJoin, t); };
    if (isInParty) {
        // The last member cannot leave, so the party never becomes empty through this button.
        if (GuardianDataSet::curPartyCount <= 1) {
            UIManager::playToast(Locale::get("DIALOG_PARTY_NEED_OVER_ONE_ALLY"));
            return;
        }
        GuardianLogic::guardianDeploy(deck, "", type, after, false);
        return;
    }
    if (GuardianDataSet::curPartyCount < GuardianDataSet::getPartyCount()) {
        GuardianLogic::guardianDeploy(deck, type, "", after, true);
        return;
    }
    GuardianListUI::openPartyExchange(deck, [this](const std::string& exit) { afterSelectExitGuardian(exit); });
}

// Runs once the deployment reports back: the guardian screen is told first, then this one closes.
void GuardianDetailUI::afterChangeDeploy(bool isJoin, const std::string& guardianType) {
    guardianDeployChange(isJoin, guardianType);
    exitUI();
}

void GuardianDetailUI::afterSelectExitGuardian(const std::string& exitType) {
    // Checked again because the choice is made later, in another screen.
    if (!guardianInfo) return;
    auto player = PlayerDataSet::player;
    const int deck = player ? player->current_guardian_deck : 0;
    // Passes the free function, not afterChangeDeploy, because exitUI follows at once without
    // waiting for the result; the callback must not need this screen.
    GuardianLogic::guardianDeploy(deck, guardianInfo->guardian_type, exitType, guardianDeployChange, true);
    exitUI();
}

// ---- tutorial

bool GuardianDetailUI::startTutorialRoutine(const std::string& routine, int stepId) {
    // False tells the caller that the routine is not one of this screen's.
    if (routine != "DIM8") return false;
    startRoutine(DIM8(stepId));
    return true;
}

platform::Routine GuardianDetailUI::DIM8(int scriptId) {
    // Waits one frame before the tutorial object is looked up and activated.
    co_await platform::nextFrame();
    platform::GameObject* obj = nullptr;
    // Step 1309 gives index 2, the tutorial on the reinforce button. Steps outside 1307 to 1310
    // leave obj null and show nothing.
    if (scriptId >= 1307 && scriptId <= 1310) obj = tutorialObjs_[scriptId - 1307];
    if (obj) TutorialHost::activeTutorialObj(obj);
}

void GuardianDetailUI::onDestroy() {
    // Stopped first, since its completion callback uses this screen.
    multiBtnHideTimer.tickOff();
    // The handlers bound in bindOwn capture this screen, so a button added there must be added to
    // this list as well. The base cleans up its own part last.
    for (auto* b : {&clothes_, &reinforce_, &admin_, &resetFree_, &resetPaid_, &party_, &promote_, &transcend_,
                    &mult_[0].button, &mult_[1].button})
        b->release();
    for (auto& f : tutorialFrames_) f.release();
    GuardianDetailPanels::onDestroy();
}

}  // namespace game
