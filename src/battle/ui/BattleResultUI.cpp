// The battle result screen: its parts and labels, the six build operations and the buttons.
#include "battle/ui/BattleResultUI.h"

#include <string>
#include <vector>

#include "battle/CombatLog.h"
#include "battle/units/UnitObject.h"
#include "core/foundation/Log.h"
#include "core/foundation/NameRegistry.h"
#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/ui/Find.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Composes the result screen from small parts that each show one group of objects. Each of the six
// public build operations looks up its content's page, calls begin to hide everything and draw the
// ranking, then adds reward, buttons and ticket text, and shows the clear or fail panel last. The
// mode stored by begin selects the icons on the buttons, and the callbacks stored with the buttons
// are what the click handlers run. Music is paused by begin and resumed by a timed routine or by a
// click, whichever comes first.
const bool kBattleResultUIRegistered = UIRegistry::add<BattleResultUI>("BattleResultUI");

constexpr const char* kBattleResultUITag = "[BattleResultUI]";
using Mode = GameMain::GAME_MODE;
using platform::ui::setShown;

std::string shortText(const BigDouble& v) { return ZUtil::getSimplifiedBigDouble(v, 0, 2); }

void setText(platform::ui::Text* t, const std::string& v) {
    if (t) t->text = v;
}

// Tells whether the current mode is the story stage, in which retry and next do nothing. The
// static state stands in while there is no GameMain instance.
bool inStoryStage() {
    const Mode mode = GameMain::instance ? GameMain::instance->game_mode : GameMain::currentState;
    return mode == Mode::STAGE;
}

// A function-local static is built on first use, so addPage can run from another source file's
// static initialiser whatever the initialisation order.
NameRegistry<BattleResultUI::Page>& registeredPages() {
    static NameRegistry<BattleResultUI::Page> registry("result page");
    return registry;
}

// The page of a mode; none, logged, when its content registered none.
const BattleResultUI::Page* pageOf(std::string_view name) {
    const BattleResultUI::Page* page = registeredPages().find(name);
    if (!page) Log::e(kBattleResultUITag, "result page not registered", name);
    return page;
}

// Falls back to "0 / 0" when the page is missing or gives no ticket function, so the buttons never
// keep the text of an earlier result.
std::string ticketsOf(const BattleResultUI::Page* page) {
    return page && page->tickets ? page->tickets() : ticketText(0, 0);
}

void clearedOn(const BattleResultUI::Page* page) {
    if (page && page->cleared) page->cleared();
}

}  // namespace

std::string ticketText(int held, int max) { return std::to_string(held) + " / " + std::to_string(max); }

// These strings must match the names the build operations pass to pageOf, since checkPages tests
// the registrations against this list alone.
const std::vector<std::string_view>& BattleResultUI::pageNames() {
    static const std::vector<std::string_view> names = {"DUNGEON", "PYRAMID", "INVENTION_DUNGEON"};
    return names;
}

bool BattleResultUI::addPage(std::string_view name, Page page) {
    return registeredPages().add(name, std::move(page));
}

std::vector<std::string> BattleResultUI::checkPages() {
    registeredPages().warnUnregistered(pageNames(), kBattleResultUITag);
    return registeredPages().check(pageNames());
}

void BattleResultUI::init() {
    if (onInit) return;
    using platform::ui::requireElement;
    using platform::ui::requireObject;
    using Text = platform::ui::Text;
    using Button = platform::ui::Button;
    auto* root = gameObject();
    clearObj = requireObject(root, "Clear");
    clearBtns = requireObject(root, "Clear/Btns");
    clearBtnPyramidObj = requireObject(root, "Clear/Btns_Pyramid");
    failedObj = requireObject(root, "Failed");
    failedBtns = requireObject(root, "Failed/Btns");
    // Ties a button's path to its click handler and to the public field that receives the found
    // button.
    struct Bind {
        const char* path;
        void (BattleResultUI::*handler)();
        Button** field;
    };
    // The order is shared: entry i fills buttons_[i] and buttonLabels[i], and labelKeys in
    // initLocale follows the same sequence. A new button needs a place in all of them and larger
    // arrays, because the loop runs over buttons_.size().
    const Bind binds[] = {
        {"Clear/Btns/Btn_Confirm", &BattleResultUI::onClickConfirm, &clearConfirmBtn},
        {"Clear/Btns/Btn_Retry", &BattleResultUI::onClickRetry, &clearRetryBtn},
        {"Clear/Btns/Btn_Next", &BattleResultUI::onClickNext, &clearNextFloorBtn},
        {"Clear/Btns_Pyramid/Btn_Confirm", &BattleResultUI::onClickConfirm, &clearPyramidConfirmBtn},
        {"Clear/Btns_Pyramid/Btn_Next", &BattleResultUI::onClickNext, &clearPyramidNextFloorBtn},
        {"Failed/Btns/Btn_Confirm", &BattleResultUI::onClickConfirm, &failedConfirmBtn},
        {"Failed/Btns/Btn_Retry", &BattleResultUI::onClickRetry, &failedRetryBtn},
    };
    for (size_t i = 0; i < buttons_.size(); ++i) {
        // Copied out of the local table, which is gone by the time a click runs the lambda.
        auto handler = binds[i].handler;
        buttons_[i].bind(root, binds[i].path, [this, handler] { (this->*handler)(); });
        *binds[i].field = buttons_[i].button;
        buttonLabels[i] = requireElement<Text>(root, std::string(binds[i].path) + "/Text");
    }
    clearRetryTicketText = requireElement<Text>(root, "Clear/Btns/Btn_Retry/Text_Ticket");
    clearNextFloorTicketText = requireElement<Text>(root, "Clear/Btns/Btn_Next/Text_Ticket");
    clearPyramidNextFloorTicketText = requireElement<Text>(root, "Clear/Btns_Pyramid/Btn_Next/Text_Ticket");
    failedRetryTicketText = requireElement<Text>(root, "Failed/Btns/Btn_Retry/Text_Ticket");
    // No pyramid entry here, as the pyramid's clear row has no retry button.
    clearRetryIconDic = {{Mode::DUNGEON, requireObject(root, "Clear/Btns/Btn_Retry/Icon_Dungeon")},
                         {Mode::INVENTION_DUNGEON, requireObject(root, "Clear/Btns/Btn_Retry/Icon_Invention")}};
    // The pyramid icon lies under its own button row, while the other two share the common next
    // button.
    clearNextIconDic = {{Mode::DUNGEON, requireObject(root, "Clear/Btns/Btn_Next/Icon_Dungeon")},
                        {Mode::PYRAMID, requireObject(root, "Clear/Btns_Pyramid/Btn_Next/Icon_Pyramid")},
                        {Mode::INVENTION_DUNGEON, requireObject(root, "Clear/Btns/Btn_Next/Icon_Invention")}};
    failedRetryIconDic = {{Mode::DUNGEON, requireObject(root, "Failed/Btns/Btn_Retry/Icon_Dungeon")},
                          {Mode::PYRAMID, requireObject(root, "Failed/Btns/Btn_Retry/Icon_Pyramid")},
                          {Mode::INVENTION_DUNGEON, requireObject(root, "Failed/Btns/Btn_Retry/Icon_Invention")}};

    rankingObj = requireObject(root, "Ranking");
    damageRankText = requireElement<Text>(root, "Ranking/Text_Title");
    // A slot object without the component gets one added. A missing object leaves a null entry,
    // which buildRanking and reloadLocale skip.
    for (int i = 0; i < 3; ++i) {
        auto* obj = requireObject(root, "Ranking/Slot" + std::to_string(i));
        if (!obj) continue;
        auto* slot = obj->getComponent<GuardianDamageSlot>();
        guardianDamageSlotArr[i] = slot ? slot : obj->addComponent<GuardianDamageSlot>();
    }
    noGuardianObj = requireObject(root, "Ranking/NoGuardian");
    noDealAllyText = requireElement<Text>(root, "Ranking/NoGuardian/Text");

    resourceObj = requireObject(root, "Resource");
    clearResourceObj = requireObject(root, "Resource/Clear");
    rewardDungeonResourceText = requireElement<Text>(root, "Resource/Clear/Text_Title");
    rewardMoneyObj = requireObject(root, "Resource/Clear/Money");
    rewardMoneyIconImage = requireElement<platform::ui::Image>(root, "Resource/Clear/Money/Icon");
    rewardMoneyText = requireElement<Text>(root, "Resource/Clear/Money/Text");
    rewardMoneyExpObj = requireObject(root, "Resource/Clear/MoneyExp");
    rewardMoneyExpIconImage = requireElement<platform::ui::Image>(root, "Resource/Clear/MoneyExp/Icon");
    rewardMoneyExp_MoneyText = requireElement<Text>(root, "Resource/Clear/MoneyExp/Text_Money");
    rewardMoneyExp_ExpText = requireElement<Text>(root, "Resource/Clear/MoneyExp/Text_Exp");
    failedResourceObj = requireObject(root, "Resource/Failed");
    failedRewardDungeonResourceText = requireElement<Text>(root, "Resource/Failed/Text_Title");
    failedResourceText = requireElement<Text>(root, "Resource/Failed/Text");
    // Both names point to the same text, so the label set by initLocale is the whole message of
    // the failed resource panel.
    couldNotObtainText = failedResourceText;
    inventionDungeonObj = requireObject(root, "Resource/Invention");
    inventionSlotObj = requireObject(root, "Resource/Invention/InventionBigSlot");
    inventionFragmentSlotObj = requireObject(root, "Resource/Invention/InventionFragmentSlot");
    materialSlotObj = requireObject(root, "Resource/Invention/MaterialSlot");
    onInit = true;
    initLocale();
}

// Sets fonts and fixed labels, both at the end of init and on a language change. Tickets and
// reward amounts get only their font here, because their text comes from the build operations.
void BattleResultUI::initLocale() {
    // One key for each button in the order of the binds table in init: confirm, retry and next of
    // the clear row, confirm and next of the pyramid row, confirm and retry of the fail row.
    const char* labelKeys[] = {"GUILD_RAID_OK", "RESTART", "NEXT_FLOOR", "GUILD_RAID_OK",
                               "NEXT_FLOOR",    "GUILD_RAID_OK", "RESTART"};
    for (size_t i = 0; i < buttonLabels.size(); ++i) {
        applyLocaleFont(buttonLabels[i]);
        setText(buttonLabels[i], Locale::get(labelKeys[i]));
    }
    // Pairs a fixed text with its locale key, so one loop can set both font and wording.
    struct Label {
        platform::ui::Text* text;
        const char* key;
    };
    const Label labels[] = {
        {damageRankText, "DAMAGE_RANK"},
        {noDealAllyText, "NO_DEAL_ALLY"},
        {rewardDungeonResourceText, "REWARD_DUNGEON_RESOURCE"},
        {failedRewardDungeonResourceText, "REWARD_DUNGEON_RESOURCE"},
        {couldNotObtainText, "COULD_NOT_OBTAIN_ANY_DUNGEON_RESOURCE"},
    };
    for (const Label& l : labels) {
        applyLocaleFont(l.text);
        setText(l.text, Locale::get(l.key));
    }
    applyLocaleFont({clearRetryTicketText, clearNextFloorTicketText, clearPyramidNextFloorTicketText,
                     failedRetryTicketText, rewardMoneyText, rewardMoneyExp_MoneyText, rewardMoneyExp_ExpText});
}

void BattleResultUI::reloadLocale() {
    // Before init there are no parts to relabel; init reads the current language itself when it
    // runs.
    if (!onInit) return;
    initLocale();
    for (auto* slot : guardianDamageSlotArr)
        if (slot) slot->reloadLocale();
}

void BattleResultUI::build(const UIParam&) {
    init();
    gameObject()->setActive(true);
    // Unloads the popup only if it is loaded and visible at this moment; each pointer is tested
    // before the next step uses it.
    if (auto* row = UIManager::data(UI::Type::yes_no_popup); row && row->obj && row->obj->activeInHierarchy())
        UIManager::unload(UI::Type::yes_no_popup, true);
}

// Hides each part a build operation may show, including icons of other modes, so that a later
// result with another mode leaves nothing over from the previous one. Texts and callbacks are
// kept; the build operations overwrite those they use.
void BattleResultUI::clear() {
    for (auto* obj : {clearObj, failedObj, clearBtns, clearBtnPyramidObj, failedBtns, rankingObj, noGuardianObj,
                      resourceObj, clearResourceObj, rewardMoneyObj, rewardMoneyExpObj, failedResourceObj,
                      inventionDungeonObj})
        setShown(obj, false);
    setShown(inventionSlotObj, false);
    for (auto* dic : {&clearRetryIconDic, &clearNextIconDic, &failedRetryIconDic})
        for (auto& [mode, icon] : *dic) setShown(icon, false);
    for (auto* slot : guardianDamageSlotArr) setShown(slot, false);
    setShown(rewardMoneyIconImage, false);
    setShown(rewardMoneyExpIconImage, false);
    setShown(inventionFragmentSlotObj, false);
    setShown(materialSlotObj, false);
}

// Must run before the other steps of a build operation: its clear would hide whatever they had
// already shown, and the icon lookups need the mode it stores.
void BattleResultUI::begin(bool isClear, Mode mode) {
    init();
    SoundControl::pauseBGM();
    SoundControl::playEffect(isClear ? "result_clear" : "result_fail");
    // Cancels the resume timer of an earlier result, which could otherwise bring the music back in
    // the middle of this jingle.
    stopAllRoutines();
    // The waiting time is read after playEffect, so that it belongs to the jingle just started.
    startRoutine(resumeMusicAfter(SoundControl::getEffectTime()));
    resultUIType = mode;
    // Comes before buildRanking, since the ranking objects are among those it hides.
    clear();
    buildRanking();
}

platform::Routine BattleResultUI::resumeMusicAfter(double seconds) {
    co_await platform::waitSeconds(seconds);
    SoundControl::playResume();
}

// Fills the slots in the order CombatLog returns. With five dealers only the first three are used;
// with two, the third slot stays hidden from clear. An empty ranking shows the "no guardian"
// notice instead.
void BattleResultUI::buildRanking() {
    const auto ranking = CombatLog::getDamageRanking();
    if (ranking.empty()) {
        setShown(noGuardianObj, true);
    } else {
        for (size_t i = 0; i < ranking.size() && i < guardianDamageSlotArr.size(); ++i) {
            auto* slot = guardianDamageSlotArr[i];
            if (!slot) continue;
            // The ranking holds battle units, while the slot needs the guardian record, so it is
            // looked up by unit type.
            auto g = GuardianDataSet::getGuardian(ranking[i]->unit_type());
            slot->build(GuardianDamageSlot::makeParam(g, static_cast<int>(i), CombatLog::getDamage(ranking[i])));
        }
    }
    setShown(rankingObj, true);
}

void BattleResultUI::showPanel(bool isClear) { setShown(isClear ? clearObj : failedObj, true); }

// Stores the callbacks and shows the icons of the mode set by begin. A mode without an entry shows
// no icon, as clear has hidden them all.
void BattleResultUI::buildClearButtons(Callback confirm, Callback retry, Callback next) {
    confirmCb = std::move(confirm);
    retryCb = std::move(retry);
    nextFloorCb = std::move(next);
    if (auto it = clearRetryIconDic.find(resultUIType); it != clearRetryIconDic.end()) setShown(it->second, true);
    if (auto it = clearNextIconDic.find(resultUIType); it != clearNextIconDic.end()) setShown(it->second, true);
    setShown(clearBtns, true);
}

// Leaves nextFloorCb untouched, because the fail row has no next button.
void BattleResultUI::buildFailedButtons(Callback confirm, Callback retry) {
    confirmCb = std::move(confirm);
    retryCb = std::move(retry);
    if (auto it = failedRetryIconDic.find(resultUIType); it != failedRetryIconDic.end()) setShown(it->second, true);
    setShown(failedBtns, true);
}

// The pyramid's clear row has only confirm and next, so retryCb is not set here. The map lookup by
// index relies on init having added the pyramid entry, which begin ensures.
void BattleResultUI::buildPyramidButtons(Callback confirm, Callback next) {
    confirmCb = std::move(confirm);
    nextFloorCb = std::move(next);
    setShown(clearNextIconDic[Mode::PYRAMID], true);
    setShown(clearBtnPyramidObj, true);
}

// Shows the won amount in one of two rows: money alone, or money with experience. The reward count
// already contains the bonus, so the bonus is taken out and written separately: a count of 120
// with a bonus of 20 becomes 100 and 20 joined by " + ". With a bonus of zero only the full count
// is written.
void BattleResultUI::buildClearResource(const Reward& reward, const BigDouble& exp, const BigDouble& bonus) {
    const BigDouble base = BigDouble(reward.count) - bonus;
    std::string amount = shortText(base);
    if (bonus > BigDouble::Zero) amount += " + " + shortText(bonus);
    // Experience below 1 counts as none: 0.5 selects the plain money row, exactly 1 the row with
    // experience.
    const bool withExp = !(exp < BigDouble::One);
    platform::ui::Image* icon = withExp ? rewardMoneyExpIconImage : rewardMoneyIconImage;
    if (withExp) {
        setText(rewardMoneyExp_MoneyText, amount);
        // A missing locale entry gives an empty text rather than leaving the previous result's
        // experience in place.
        setText(rewardMoneyExp_ExpText,
                Locale::getValue("OBTAIN_DUNGEON_EXP", std::vector<std::string>{shortText(exp)}).value_or(""));
    } else {
        setText(rewardMoneyText, amount);
    }
    if (icon) {
        icon->sprite = ResourceManager::getResourceSprite(reward.reward_type);
        icon->setNativeSize();
        // The icon needs its own call because clear hides the image itself as well as the row
        // around it.
        setShown(icon, true);
    }
    setShown(withExp ? rewardMoneyExpObj : rewardMoneyObj, true);
    setShown(resourceObj, true);
    setShown(clearResourceObj, true);
}

// Reuses the plain money row with the coin icon. The failed pyramid calls it too, so the coins
// appear under Resource/Clear even on the fail panel.
void BattleResultUI::buildHonorCoin(int honorCoin) {
    setText(rewardMoneyText, Util::digit(honorCoin));
    if (rewardMoneyIconImage) {
        rewardMoneyIconImage->sprite = ResourceManager::getResourceSprite(Reward::Type::honor_coin);
        rewardMoneyIconImage->setNativeSize();
        setShown(rewardMoneyIconImage, true);
    }
    setShown(rewardMoneyObj, true);
    setShown(resourceObj, true);
    setShown(clearResourceObj, true);
}

// Lets the content fill the invention panel before it is shown. The three slots inside were hidden
// by clear, so the content's function has to show those it uses. Without a page or a reward
// function the panel appears with no slot.
void BattleResultUI::buildPageReward(const Page* page) {
    if (page && page->reward && inventionDungeonObj) page->reward(*inventionDungeonObj);
    setShown(resourceObj, true);
    setShown(clearResourceObj, true);
    setShown(inventionDungeonObj, true);
}

void BattleResultUI::buildFailedResource() {
    setShown(resourceObj, true);
    setShown(failedResourceObj, true);
}

void BattleResultUI::buildClearDungeon(const Reward& reward, Callback confirm, Callback retry, Callback next,
                                       const BigDouble& exp) {
    const Page* page = pageOf("DUNGEON");
    begin(true, Mode::DUNGEON);
    // A page without a bonus function counts as a bonus of zero, so the whole reward is written as
    // one amount.
    buildClearResource(reward, exp, page && page->bonus ? page->bonus() : BigDouble::Zero);
    buildClearButtons(std::move(confirm), std::move(retry), std::move(next));
    // Read once for both buttons, and before clearedOn, so the text gives the tickets as they
    // stood before the clear was counted.
    const std::string tickets = ticketsOf(page);
    setText(clearRetryTicketText, tickets);
    setText(clearNextFloorTicketText, tickets);
    clearedOn(page);
    showPanel(true);
}

void BattleResultUI::buildFailedDungeon(Callback confirm, Callback retry) {
    const Page* page = pageOf("DUNGEON");
    begin(false, Mode::DUNGEON);
    buildFailedResource();
    buildFailedButtons(std::move(confirm), std::move(retry));
    setText(failedRetryTicketText, ticketsOf(page));
    showPanel(false);
}

// The coins go through the money row and the tickets to the pyramid row's own next button, so the
// common clear buttons stay hidden.
void BattleResultUI::buildClearPyramid(int honorCoin, Callback confirm, Callback next) {
    const Page* page = pageOf("PYRAMID");
    begin(true, Mode::PYRAMID);
    buildHonorCoin(honorCoin);
    buildPyramidButtons(std::move(confirm), std::move(next));
    setText(clearPyramidNextFloorTicketText, ticketsOf(page));
    clearedOn(page);
    showPanel(true);
}

// Unlike the other two failures this one still shows a reward, and so leaves out
// buildFailedResource. It does not call clearedOn, as only a clear is counted.
void BattleResultUI::buildFailedPyramid(int honorCoin, Callback confirm, Callback retry) {
    const Page* page = pageOf("PYRAMID");
    begin(false, Mode::PYRAMID);
    buildHonorCoin(honorCoin);
    buildFailedButtons(std::move(confirm), std::move(retry));
    setText(failedRetryTicketText, ticketsOf(page));
    showPanel(false);
}

// Differs from the dungeon's clear in the reward alone, which the registered page draws itself
// instead of getting a Reward from the caller.
void BattleResultUI::buildClearInventionDungeon(Callback confirm, Callback retry, Callback next) {
    const Page* page = pageOf("INVENTION_DUNGEON");
    begin(true, Mode::INVENTION_DUNGEON);
    buildPageReward(page);
    buildClearButtons(std::move(confirm), std::move(retry), std::move(next));
    const std::string tickets = ticketsOf(page);
    setText(clearRetryTicketText, tickets);
    setText(clearNextFloorTicketText, tickets);
    clearedOn(page);
    showPanel(true);
}

void BattleResultUI::buildFailedInventionDungeon(Callback confirm, Callback retry) {
    const Page* page = pageOf("INVENTION_DUNGEON");
    begin(false, Mode::INVENTION_DUNGEON);
    buildFailedResource();
    buildFailedButtons(std::move(confirm), std::move(retry));
    setText(failedRetryTicketText, ticketsOf(page));
    showPanel(false);
}

void BattleResultUI::onClickConfirm() {
    // Brings the music back at once when the click comes before the jingle's timer has run out.
    SoundControl::playResume();
    SoundControl::playEffectBtn(1);
    if (!confirmCb) return;
    // The copy keeps the function alive while it runs, even if it opens another result and so
    // replaces confirmCb.
    auto cb = confirmCb;
    // Without the fade screen the callback runs at once rather than being lost.
    if (UIManager::allFade())
        UIManager::allFadeOutIn(cb, 0.3f);
    else
        cb();
}

void BattleResultUI::onClickRetry() {
    SoundControl::playResume();
    SoundControl::playEffectBtn(1);
    // In the story stage the click still sounds and resumes the music, but the callback is not
    // run. Confirm has no such condition, so the screen can still be left.
    if (retryCb && !inStoryStage()) {
        auto cb = retryCb;
        cb();
    }
}

void BattleResultUI::onClickNext() {
    SoundControl::playResume();
    SoundControl::playEffectBtn(1);
    if (nextFloorCb && !inStoryStage()) {
        // Called through a copy for the same reason as in onClickConfirm: going on may build the
        // next result, which assigns nextFloorCb anew.
        auto cb = nextFloorCb;
        cb();
    }
}

void BattleResultUI::onDestroy() {
    stopAllRoutines();
    if (!onInit) return;
    // The click handlers capture this screen, so the bindings are released before it goes away.
    // Without init nothing was bound, hence the return above.
    for (auto& b : buttons_) b.release();
}

}  // namespace game
