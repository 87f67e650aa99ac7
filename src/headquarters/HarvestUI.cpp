// The vault popup.
#include "headquarters/HarvestUI.h"

#include <string>
#include <vector>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/platform/NotiControl.h"
#include "core/time/TimeControl.h"
#include "core/util/ZUtil.h"
#include "headquarters/CommandCenterDataSet.h"
#include "headquarters/CommandCenterLogic.h"
#include "headquarters/HqUI.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::Text;
// Shows the vault and turns a harvest into gold on the device. build binds the layout once through
// init, fills the texts from CommandCenterDataSet and starts the countdown. Both harvest buttons
// pass checkReady, send a CommandCenterLogic request and end in afterHarvest, which adds the gold,
// refreshes the texts and tells the headquarters screen and the event bus. When the countdown
// ends, timerDone reads the vault again and starts the next one. The shared flag alive_ ties a
// late reply to the popup's life: onDestroy clears it, and the reply then does nothing here.
const bool kHarvestUIRegistered = UIRegistry::add<HarvestUI>("HarvestUI");

int harvestTime() {
    const auto& c = CommandCenterDataSet::mine_const_model;
    return c ? c->harvest_time : 0;
}

// Gold in one box: the present workforce times harvest_multiplier. A workforce of 50 and a
// multiplier of 100 give 5000; without the mine constants the result is 0.
BigDouble boxGold() {
    const auto& c = CommandCenterDataSet::mine_const_model;
    return CommandCenterDataSet::getWorkforce() * BigDouble(c ? c->harvest_multiplier : 0);
}

int readyCount() {
    const auto& mine = CommandCenterDataSet::player_mine;
    return mine ? mine->getHarvestCount() : 0;
}

int64_t nextBoxAt() {
    const auto& mine = CommandCenterDataSet::player_mine;
    return mine ? mine->getHarvestUpdateAt() : 0;
}

}  // namespace

void HarvestUI::init() {
    // build calls init at every opening, so this keeps the buttons and timer callbacks from being
    // set up twice.
    if (onInit) return;
    auto* root = gameObject();
    titleText = requireElement<Text>(root, "PopUp/text_subject");
    earnTitleText = requireElement<Text>(root, "PopUp/frame_inner/title_frame/Text");
    goldText = requireElement<Text>(root, "PopUp/frame_inner/gold_amount/Text");
    countText = requireElement<Text>(root, "PopUp/frame_inner/Text_Boxcount");
    guideText = requireElement<Text>(root, "PopUp/text_content");
    timerText = requireElement<Text>(root, "PopUp/Text_time");
    harvestBtnText = requireElement<Text>(root, "PopUp/btn/btn_open/text_subject");
    _harvestAllBtnText = requireElement<Text>(root, "PopUp/btn_All/btn_ReceiveAll/text_subject");
    harvestAnim = requireElement<platform::Animator>(root, "PopUp/SafeBoxOPEN_VFX");
    // Unlike the other elements this node is shared-owned, since TutorialAni8_Vault moves it under
    // another parent. Without it the popup still works: later uses test for null.
    tutorialObj = platform::ui::findElement(root, "PopUp/btn/Tutorial");
    if (!tutorialObj) Log::w("[HarvestUI]", "layout without PopUp/btn/Tutorial");
    harvestTimer = std::make_unique<RemainTimer>();
    harvestTimer->setTickCallback([this] { buildTimeText(); });
    harvestTimer->setCompleteCallback([this] { timerDone(); });
    exitBtn.bind(root, "PopUp/close_icon", [this] { onClickExit(); });
    harvestBtn.bind(root, "PopUp/btn/btn_open", [this] { onClickHarvest(); });
    _harvestAllBtn.bind(root, "PopUp/btn_All/btn_ReceiveAll", [this] { OnClickHarvestAll(); });
    if (tutorialObj) tutorialBtn.bind(tutorialObj, "frame", [this] { onClickTutorialBtn(); });
    onInit = true;
    initLocale();
}

void HarvestUI::initLocale() {
    for (Text* text : {titleText, earnTitleText, harvestBtnText, _harvestAllBtnText, guideText, goldText, countText,
                       timerText})
        if (text) Locale::setFontByLocale(text);
    if (titleText) titleText->text = Locale::get("MINE_HARVEST_TITLE");
    if (harvestBtnText) harvestBtnText->text = Locale::get("MINE_HARVEST_TITLE");
    if (earnTitleText) earnTitleText->text = Locale::get("HARVEST_COLLECT_VALUE_TITLE");
    if (_harvestAllBtnText) _harvestAllBtnText->text = Locale::get("MINE_HARVEST_ALL_TITLE");
}

void HarvestUI::build(const UIParam&) {
    init();
    const auto& c = CommandCenterDataSet::mine_const_model;
    // The order of the three values matters to the text: harvest time, multiplier, capacity. If
    // the locale has no such text, the guide stays blank.
    if (guideText)
        guideText->text = Locale::getValue("MINE_HARVEST_DESCRIPTION",
                                           std::vector<std::string>{std::to_string(harvestTime()),
                                                                    std::to_string(c ? c->harvest_multiplier : 0),
                                                                    std::to_string(CommandCenterDataSet::getHarvestMaxCount())})
                              .value_or("");
    if (goldText) goldText->text = "+" + ZUtil::getSimplifiedBigDouble(boxGold(), 0, 2);
    buildCountText();
    buildTimeText();
    setTimer();
}

void HarvestUI::buildCountText() {
    if (!countText) return;
    const std::string value =
        std::to_string(readyCount()) + "/" + std::to_string(CommandCenterDataSet::getHarvestMaxCount());
    // With 2 boxes ready of 10, value is "2/10"; it is shown bare when the locale has no REMAIN
    // text.
    countText->text = Locale::getValue("REMAIN", std::vector<std::string>{value}).value_or(value);
}

void HarvestUI::buildTimeText() {
    if (!timerText) return;
    const int64_t t = nextBoxAt();
    auto* go = timerText->gameObject();
    // Below 1 the whole line is hidden, so a finished countdown leaves no text. The line must be
    // switched on again below once a new box time is set.
    if (TimeControl::getRemainTime(t) < 1) {
        go->setActive(false);
        return;
    }
    go->setActive(true);
    timerText->text = Locale::get("HARVEST_REMAIN_DESCRIPTION") + " : " + TimeControl::getRemainTimeMinSecStr(t);
}

void HarvestUI::setTimer() {
    // Takes the next box time from player_mine as it is now, so call this after the vault has
    // changed, as afterHarvest and timerDone do.
    if (harvestTimer) harvestTimer->setTime(nextBoxAt());
}

void HarvestUI::onClickExit() { UIManager::unload(this, false); }

bool HarvestUI::checkReady() {
    // Tested on the device before any request is sent: with no box ready the player gets the toast
    // and neither harvest goes out.
    if (readyCount() >= 1) return true;
    UIManager::playToast(
        Locale::getValue("DIALOG_CANNOT_HARVEST", std::vector<std::string>{std::to_string(harvestTime())})
            .value_or(""));
    return false;
}

void HarvestUI::onClickHarvest() {
    if (!checkReady()) return;
    // The lambda holds its own share of the flag, which therefore outlives the popup. It has to be
    // tested before this is touched.
    CommandCenterLogic::harvest([this, alive = alive_](int n) {
        if (*alive) afterHarvest(n);
    });
}

void HarvestUI::OnClickHarvestAll() {
    if (!checkReady()) return;
    // Here n is the number of boxes in the reply, so the same continuation pays for one box or
    // many.
    CommandCenterLogic::HarvestAll([this, alive = alive_](int n) {
        if (*alive) afterHarvest(n);
    });
}

void HarvestUI::afterHarvest(int harvestCount) {
    if (harvestAnim) {
        harvestAnim->rebind();
        harvestAnim->play("SafeBoxOPEN_On");
    }
    SoundControl::playEffect("get_reward_1");
    // With 5000 gold a box and harvestCount 3, the player gains 15000.
    if (const auto& player = PlayerDataSet::player)
        player->set_gold(player->gold() + boxGold() * BigDouble(harvestCount));
    buildCountText();
    // The cast gives null when the headquarters screen is not there, and its count and timer are
    // then left alone.
    if (auto* hq = dynamic_cast<HqUI*>(UIManager::getUI(UI::Type::hq))) hq->buildHarvest();
    // Runs after the gold is stored: HqUI::refreshGuageTimer answers this key by rechecking its
    // miner rows, which must see the new amount.
    Updater::runCallback(Updater::CallbackKey::resource_change_gold);
    buildTimeText();
    setTimer();
    NotiControl::setNotification(NotiControl::NotiEnum::mine);
    // The last argument is 1 whatever harvestCount is, also after a harvest of all boxes.
    StoryDataSet::updateGuideQuestCount(GuideQuestType::harvest, "", true, 1);
}

// Needs no request: the ready count and next box time are read again from player_mine, and the
// timer starts over for the box after this one.
void HarvestUI::timerDone() {
    buildCountText();
    buildTimeText();
    setTimer();
}

void HarvestUI::onClickTutorialBtn() {
    // This is a real harvest, with the same check and request as the normal button. The highlight
    // goes and the tutorial message runs without waiting for the reply.
    onClickHarvest();
    if (tutorialObj) tutorialObj->setActive(false);
    Updater::runCallback(Updater::CallbackKey::tutorial_message);
}

platform::Routine HarvestUI::TutorialAni8_Vault(platform::GameObject* parent) {
    co_await platform::nextFrame();
    if (!tutorialObj || !parent) co_return;
    tutorialObj->setParent(parent, false);
    tutorialObj->setActive(true);
}

// Clears the flag first, so a reply still on its way skips afterHarvest, then stops the timer,
// whose callbacks hold this.
void HarvestUI::onDestroy() {
    *alive_ = false;
    if (harvestTimer) harvestTimer->tickOff();
    exitBtn.release();
    harvestBtn.release();
    _harvestAllBtn.release();
    tutorialBtn.release();
}

}  // namespace game
