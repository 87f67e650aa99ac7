// The hatchery popup.
#include "dmons/DmonHatcheryPopup.h"

#include "core/config/Setting.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/platform/AdsPlugIn.h"
#include "core/platform/PluginControl.h"
#include "core/time/TimeControl.h"
#include "dmons/DMonLogic.h"
#include "dmons/DmonDataSet.h"
#include "dmons/DmonHatchAniPopup.h"
#include "dmons/DmonHatchResultPopup.h"
#include "platform/Prefs.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Sells eggs and leads each purchase to its hatch. A tap on a row stores the egg in eggModel, then
// an ad or a yes in the cost popup leads to buyEgg, which sends the request; the reply arrives in
// afterBuyEgg, which opens the next popup and redraws the numbers. The ad row has two states,
// driven by DmonDataSet::adv_remain: a counter while ads are left, or a countdown run by _advTimer
// until the refill. The skip switch lives in the preferences, so it is kept between openings.
const bool kDmonHatcheryPopupRegistered = UIRegistry::add<DmonHatcheryPopup>("DmonHatcheryPopup");

// A key without a text gives an empty string, so the callers can assign the result directly.
std::string hatcheryText(const std::string& key, const std::vector<std::string>& params) {
    return Locale::getValue(key, params).value_or("");
}

// Takes a pointer to the member to read, so one null check serves every constant; the result is 0
// while the constants are not loaded.
int hatcheryConst(int DmonDungeonConstModel::*field) {
    return DmonDataSet::dmonDungeonConstModel ? (*DmonDataSet::dmonDungeonConstModel).*field : 0;
}

std::string dailyBuyText() {
    return hatcheryText("DEMON_EGG_DAILY_BUY", {Util::digit(DmonDataSet::remainDailyBuyEggCount()),
                                                Util::digit(hatcheryConst(&DmonDungeonConstModel::max_daily_buy_egg_count))});
}

}  // namespace

void DmonHatcheryPopup::init() {
    if (onInit) return;
    using platform::ui::requireElement;
    using platform::ui::Text;
    auto* root = gameObject();
    dim_.bind(root, "dim", [this] { onClickClose(); });
    close_.bind(root, "Popup/btn_close", [this] { onClickClose(); });
    skipOn_.bind(root, "Popup/Skip/btn_on", [this] { onClickSkipOn(); });
    skipOff_.bind(root, "Popup/Skip/btn_off", [this] { onClickSkipOff(); });
    tutorialBtn_.bind(root, "TutorialObj/btn", [this] { onClickTutorial(); });
    title_ = requireElement<Text>(root, "Popup/Title/Text");
    cash_ = requireElement<Text>(root, "Popup/Cash/Text");
    skipOnText_ = requireElement<Text>(root, "Popup/Skip/btn_on/Text");
    skipOffText_ = requireElement<Text>(root, "Popup/Skip/btn_off/Text");
    chinaText_ = requireElement<Text>(root, "Popup/ChinaLimit/Text");
    // The line is shown and hidden through the text's parent node, so that whatever else sits on
    // that node goes with it.
    chinaObj_ = chinaText_ ? chinaText_->gameObject()->parent() : nullptr;
    if (auto dim = root->find("Popup/List/Ad/Dim")) adDim_ = dim.get();
    if (auto obj = root->find("TutorialObj")) tutorialObj_ = obj.get();
    for (size_t i = 0; i < kRows.size(); ++i) {
        const std::string row = std::string("Popup/List/") + kRows[i];
        names_[i] = requireElement<Text>(root, row + "/Name");
        descriptions_[i] = requireElement<Text>(root, row + "/Description");
        buyTexts_[i] = requireElement<Text>(root, row + "/btn_buy/Text");
        if (i > 0) prices_[i] = requireElement<Text>(root, row + "/btn_buy/Price");
        // The ad row has no position of its own, so the paid rows are shifted by one: row 3,
        // Publi, buys the egg at position 2. The index is captured by value because the loop
        // variable is gone when the tap comes.
        if (i == 0)
            buy_[i].bind(root, row + "/btn_buy", [this] { onClickAd(); });
        else
            buy_[i].bind(root, row + "/btn_buy", [this, i] { onClickBuy(static_cast<int>(i) - 1); });
    }
    _advTimer.setTickCallback([this] {
        if (!buyTexts_[0]) return;
        // With at least one second left the button shows the time; below that it falls back to the
        // counter, so no zero countdown is shown.
        buyTexts_[0]->text = TimeControl::getRemainTime(DmonDataSet::adv_refresh_at) >= 1
                                 ? TimeControl::getRemainTimeHourMinSecStr(DmonDataSet::adv_refresh_at)
                                 : adCounterText();
    });
    // The refill is local: no request.
    _advTimer.setCompleteCallback([this] {
        DmonDataSet::adv_remain = hatcheryConst(&DmonDungeonConstModel::daily_adv_count);
        _advTimer.tickOff();
        if (buyTexts_[0]) buyTexts_[0]->text = adCounterText();
        // With the counter refilled, the row takes its counter branch, which also lifts the dim
        // cover.
        buildAdRow();
    });
    onInit = true;
    reloadLocale();
}

void DmonHatcheryPopup::reloadLocale() {
    if (!onInit) return;
    for (auto* t : {title_, cash_, chinaText_, skipOnText_, skipOffText_})
        if (t) Locale::setFontByLocale(t);
    if (title_) title_->text = Locale::get("DEMONWORLD_HATCHERY");
    // Row i names the egg at position max(i - 1, 0); its id is position + 1.
    for (size_t i = 0; i < kRows.size(); ++i) {
        const int position = i == 0 ? 0 : static_cast<int>(i) - 1;
        for (auto* t : {names_[i], descriptions_[i], buyTexts_[i], prices_[i]})
            if (t) Locale::setFontByLocale(t);
        if (names_[i]) names_[i]->text = Locale::getDmonEggName(position + 1);
        // The ad row shares the first egg's name but has a description of its own: row 0 reads
        // name 1 and description 0, while row 1 reads name 1 and description 1.
        if (descriptions_[i])
            descriptions_[i]->text = Locale::get("DEMONHATCHERY_DESCRIPTION_" + std::to_string(i == 0 ? 0 : position + 1));
        // The ad row stops here: it has no price, and its button text belongs to buildAdRow and
        // the timer.
        if (i == 0) continue;
        if (buyTexts_[i]) buyTexts_[i]->text = Locale::get("BUY");
        // The egg row's own cost, the one the server charges.
        const auto egg = DmonDataSet::getDmonEggModel(position);
        if (prices_[i]) prices_[i]->text = egg ? Util::digit(egg->cost) : "";
    }
    buildChinaLimit();
}

void DmonHatcheryPopup::build(const UIParam&) {
    init();
    // init does this on the first build alone; the call here brings the egg names and prices up to
    // date on later builds too.
    reloadLocale();
    // Both switch buttons are hidden first, so that exactly the one matching the stored setting is
    // shown below.
    if (skipOn_.button) skipOn_.button->gameObject()->setActive(false);
    if (skipOff_.button) skipOff_.button->gameObject()->setActive(false);
    if (cash_) cash_->text = Util::digit(PlayerDataSet::player ? PlayerDataSet::player->cash : 0);
    const bool skip = platform::Prefs::GetInt(kSkipKey, 0) == 1;
    if (auto* b = (skip ? skipOn_ : skipOff_).button) b->gameObject()->setActive(true);
    buildChinaLimit();
    buildAdRow();
    PluginControl::tracking("dmonworld_hatcher_enter");
}

void DmonHatcheryPopup::buildChinaLimit() {
    if (chinaObj_) chinaObj_->setActive(Setting::isChina);
    if (Setting::isChina && chinaText_) chinaText_->text = dailyBuyText();
}

std::string DmonHatcheryPopup::adCounterText() const {
    return hatcheryText("DMON_HATCHERY_MAKING_FREE_GACHA",
                        {Util::digit(DmonDataSet::adv_remain), Util::digit(hatcheryConst(&DmonDungeonConstModel::daily_adv_count))});
}

void DmonHatcheryPopup::buildAdRow() {
    // A countdown from an earlier call is stopped first, so that its ticks cannot write over the
    // text chosen here.
    _advTimer.tickOff();
    if (adDim_) adDim_->setActive(false);
    if (DmonDataSet::adv_remain < 1) {
        // Written here as well as in the tick, so the button is right before the timer's first
        // tick.
        if (buyTexts_[0]) buyTexts_[0]->text = TimeControl::getRemainTimeHourMinSecStr(DmonDataSet::adv_refresh_at);
        if (adDim_) adDim_->setActive(true);
        _advTimer.setTime(DmonDataSet::adv_refresh_at);
    } else if (buyTexts_[0]) {
        buyTexts_[0]->text = adCounterText();
    }
}

void DmonHatcheryPopup::onClickClose() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(UI::Type::dmon_hatchery, true);
}

void DmonHatcheryPopup::onClickSkipOn() {
    SoundControl::playEffectBtn(1);
    // The buttons show the present state, not the action: btn_on is visible while skipping is on,
    // so tapping it stores 0 and swaps to btn_off.
    platform::Prefs::SetInt(kSkipKey, 0);
    if (skipOn_.button) skipOn_.button->gameObject()->setActive(false);
    if (skipOff_.button) skipOff_.button->gameObject()->setActive(true);
}

void DmonHatcheryPopup::onClickSkipOff() {
    SoundControl::playEffectBtn(1);
    platform::Prefs::SetInt(kSkipKey, 1);
    if (skipOff_.button) skipOff_.button->gameObject()->setActive(false);
    if (skipOn_.button) skipOn_.button->gameObject()->setActive(true);
}

void DmonHatcheryPopup::onClickAd() {
    SoundControl::playEffectBtn(1);
    // The ad always pays for the egg at position 0. It is stored before the ad starts because
    // buyEgg reads it once the ad has ended.
    eggModel = DmonDataSet::getDmonEggModel(0);
    if (DmonDataSet::adv_remain < 1) return;
    // The popup can be closed while the ad runs. The weak pointer lets the callback see that and
    // drop the purchase instead of calling into a destroyed object.
    auto alive = std::weak_ptr<platform::GameObject>(gameObject()->weak_from_this());
    AdsPlugIn::showAd(AdsInfo::AdType::ad_egg, [this, alive] {
        if (!alive.expired()) buyEgg(true);
    });
}

void DmonHatcheryPopup::onClickBuy(int position) {
    SoundControl::playEffectBtn(1);
    // Kept in the member because the yes callback carries no egg; buyEgg takes the id from here.
    eggModel = DmonDataSet::getDmonEggModel(position);
    if (!eggModel) {
        Log::w("[DmonHatcheryPopup]", "no egg row at", position);
        return;
    }
    const std::string text =
        hatcheryText("DIALOG_BUY_DESCRIPTION", {Locale::getDmonEggName(eggModel->id)});
    UIManager::loadYesNoCostPopup(
        text, RewardType::cash, Util::digit(eggModel->cost), dailyBuyText(), false,
        [this](const ObjectArray*) { buyEgg(false); }, nullptr, nullptr, nullptr, false);
}

void DmonHatcheryPopup::buyEgg(bool isAd) {
    // Covers the ad path, where onClickAd goes on to the ad without checking that the egg row was
    // found.
    if (!eggModel) return;
    DMonLogic::buyDmonEgg(eggModel->id, isAd, [this](bool stamped) { afterBuyEgg(stamped); });
}

void DmonHatcheryPopup::afterBuyEgg(bool stamped) {
    // The setting is read when the reply comes, so a switch changed after the tap still counts.
    if (platform::Prefs::GetInt(kSkipKey, 0) == 1)
        UIManager::load(UI::Type::dmon_hatch_result, DmonHatchResultPopup::makeParam(stamped));
    else
        UIManager::load(UI::Type::dmon_hatch_ani, DmonHatchAniPopup::makeParam(eggModel ? eggModel->id : 0, stamped));
    // The purchase can change the daily limit, the cash and the ads left, so all three are drawn
    // again from the data sets. The callback at the end passes the cash change on to its listeners
    // outside this popup.
    buildChinaLimit();
    if (cash_) cash_->text = Util::digit(PlayerDataSet::player ? PlayerDataSet::player->cash : 0);
    buildAdRow();
    Updater::runCallback(Updater::CallbackKey::resource_change_cash);
}

void DmonHatcheryPopup::onClickTutorial() {
    onClickClose();
    if (tutorialObj_) tutorialObj_->setActive(false);
    Updater::runCallback(Updater::CallbackKey::tutorial_message);
}

bool DmonHatcheryPopup::startTutorialRoutine(const std::string& routine, int stepId) {
    // DIM_DEFAULT is the one routine known here; false tells the caller that nothing was started.
    if (routine != "DIM_DEFAULT") return false;
    startRoutine(DIM_DEFAULT(stepId));
    return true;
}

platform::Routine DmonHatcheryPopup::DIM_DEFAULT(int) {
    co_await platform::nextFrame();
    if (tutorialObj_) TutorialHost::activeTutorialObj(tutorialObj_);
}

void DmonHatcheryPopup::onDestroy() {
    // The timer and button callbacks capture this, so they are let go before the popup is gone.
    _advTimer.tickOff();
    for (auto* b : {&dim_, &close_, &skipOn_, &skipOff_, &tutorialBtn_}) b->release();
    for (auto& b : buy_) b.release();
}

}  // namespace game
