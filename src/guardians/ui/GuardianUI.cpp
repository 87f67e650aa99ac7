// The guardian screen: opening sequence, tabs and party toggles, the row list, join and swap, the party
// choice, the event-bus refreshes of the shown rows, the filter, soul dust and the tutorial hook.
#include "guardians/ui/GuardianUI.h"

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianLogic.h"
#include "guardians/data/GuardianSortingSystem.h"
#include "guardians/data/PartyListScope.h"
#include "guardians/ui/GuardianFilterUI.h"
#include "guardians/ui/GuardianListUI.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/start/GameView.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using Key = Updater::CallbackKey;
using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;
using platform::ui::Toggle;

// Shows the guardians of the current party or those waiting as a recycled list of rows, and keeps
// it in step with the data. build() prepares the widgets, and afterActivate() then selects the tab
// and party toggles, whose handlers lead to buildSlot(). openUIState tells those handlers whether
// a change comes from the opening or from a tap. Party changes and deploys pass beginRequest(), so
// that one waits for the other, and rebuild the list when done. Between linkCallback() and
// unlinkCallback() the Updater events refresh the shown rows or rebuild the list.
constexpr const char* kGuardianUITag = "[GuardianUI]";
const bool kGuardianUIRegistered = UIRegistry::add<GuardianUI>("GuardianUI");

// The .f matters: 253 / 255 in whole numbers would be 0, and the colour would turn black.
const platform::ui::Color kSelected{253 / 255.f, 252 / 255.f, 183 / 255.f, 1};
const platform::ui::Color kUnselected{136 / 255.f, 113 / 255.f, 106 / 255.f, 1};

// 0 without a player; partyToggle(0) is null, so no toggle is touched in that case.
int currentDeck() {
    return PlayerDataSet::player ? PlayerDataSet::player->current_guardian_deck : 0;
}

// The guardian type of the first element of a key's payload; empty when there is none.
std::string typeOf(const ObjectArray* param) {
    if (!param || param->empty()) return "";
    // The pointer form of any_cast gives null for another type instead of throwing, so an odd
    // payload reads as "no guardian".
    const auto* s = std::any_cast<std::string>(&param->front());
    return s ? *s : "";
}

// A payload that is too short, or an element that is not a bool, counts as false.
bool flagAt(const ObjectArray* param, size_t i) {
    if (!param || param->size() <= i) return false;
    const auto* b = std::any_cast<bool>(&(*param)[i]);
    return b && *b;
}

// Reports the party count held by the data set. Both callers rebuild the list first, which asks
// for the party list again.
void setDeployCount() {
    StoryDataSet::updateGuideQuestCount(GuideQuestType::stage_deploy, "", false,
                                        GuardianDataSet::curPartyCount);
}

}  // namespace

// ---- set-up

void GuardianUI::init() {
    if (onInit) return;
    auto* root = gameObject();
    partyText = requireElement<Text>(root, "Tab/Tab_Menu/Party/Label");
    waitText = requireElement<Text>(root, "Tab/Tab_Menu/StandBy/Label");
    if (auto node = platform::ui::findElement(root, "loop_scroll"))
        scrollRect = RecycleScrollList::attachTo(node.get());
    else
        platform::ui::detail::warnMissing(root, "loop_scroll", false);
    soulstoneBtn.bind(root, "Tab/Menu/PartySlot/Icon_SoulStone", [this] { onClickSoulstoneBtn(); });
    partyTabToggle = requireElement<Toggle>(root, "Tab/Tab_Menu/Party");
    waitTabToggle = requireElement<Toggle>(root, "Tab/Tab_Menu/StandBy");
    partyTabNewObj = requireObject(root, "Tab/Tab_Menu/Party/icon_new");
    waitTabNewObj = requireObject(root, "Tab/Tab_Menu/StandBy/icon_new");
    partyToggle1 = requireElement<Toggle>(root, "Tab/Menu/PartySlot/1");
    partyToggle2 = requireElement<Toggle>(root, "Tab/Menu/PartySlot/2");
    partyToggle3 = requireElement<Toggle>(root, "Tab/Menu/PartySlot/3");
    filterBtn.bind(root, "Tab/Btn_filter", [this] { onClickFilterBtn(); });
    // Without a scroll content there is no pool; GetSlot() then returns null and ReturnSlot() does
    // nothing.
    if (scrollRect && scrollRect->content) {
        auto layout = PrefabManager::getInstancePrefab("guardian_slot");
        if (!layout) Log::w(kGuardianUITag, "no row template guardian_slot");
        slotPool = std::make_unique<ObjectPool<GuardianSlot>>(
            [layout](platform::GameObject* parent) -> std::shared_ptr<platform::GameObject> {
                // With no template the pool still gets an object, an empty one, so making a row
                // does not hand it a null.
                return layout ? layout->instantiate(parent) : platform::GameObject::create("missing_slot");
            },
            *scrollRect->content->gameObject(), POOL_SIZE);
    }
    // onGuardianLevelup() sets the count; when it runs out, the multi buttons of the shown rows
    // are hidden.
    multiBtnHideTimer.setCompleteCallback([this] { multiBtnHide(); });
    // The two arrays go by the same index: toggle i reports to handler i. Add or reorder in both,
    // and keep listeners_ large enough.
    Toggle* toggles[5] = {partyTabToggle, waitTabToggle, partyToggle1, partyToggle2, partyToggle3};
    void (GuardianUI::*handlers[5])(bool) = {&GuardianUI::partyTabChanged, &GuardianUI::waitTabChanged,
                                             &GuardianUI::party1Changed, &GuardianUI::party2Changed,
                                             &GuardianUI::party3Changed};
    for (int i = 0; i < 5; ++i)
        if (toggles[i])
            listeners_[i] =
                toggles[i]->onValueChanged.addListener([this, h = handlers[i]](bool on) { (this->*h)(on); });
    Locale::setFontByLocale(partyText);
    Locale::setFontByLocale(waitText);
    GuardianFilterAssistant::init(*this);
    onInit = true;
}

void GuardianUI::onDestroy() {
    // The timer callback holds this, so the timer is stopped first, and even when init() never
    // ran.
    multiBtnHideTimer.tickOff();
    unlinkCallback();
    if (!onInit) return;
    // The tab and party toggles are on child objects, destroyed before this screen: their listeners
    // went with them.
    soulstoneBtn.release();
    filterBtn.release();
}

// ---- opening

void GuardianUI::build(const UIParam&) {
    init();
    GuardianFilterAssistant::setBase(*this);
    // Each opening starts on the party tab. The list is not built here but in afterActivate().
    curMenu = 1;
}

// Runs the handler exactly as if the toggle had just been chosen. A toggle that is already on
// would send no change, so its handler is called directly; one that is off is switched on and its
// listener does the call.
void GuardianUI::reselect(Toggle* toggle, void (GuardianUI::*handler)(bool), GuardianUI* self) {
    if (!toggle) return;
    if (toggle->isOn())
        (self->*handler)(true);
    else
        toggle->setIsOn(true);
}

void GuardianUI::afterActivate() {
    // State 1: the party tab is selected without building the list, since the party toggle builds
    // it in the next state. Otherwise an opening would build it twice.
    openUIState = 1;
    if (curMenu == 1)
        reselect(partyTabToggle, &GuardianUI::partyTabChanged, this);
    else
        reselect(waitTabToggle, &GuardianUI::waitTabChanged, this);
    // State 2: partyChanged() builds the list for the deck already in use and sends no party
    // change.
    openUIState = 2;
    const int deck = currentDeck();
    void (GuardianUI::*handlers[3])(bool) = {&GuardianUI::party1Changed, &GuardianUI::party2Changed,
                                             &GuardianUI::party3Changed};
    // A deck outside 1 to 3 has no toggle and would also index past the handlers.
    if (deck >= 1 && deck <= 3) reselect(partyToggle(deck), handlers[deck - 1], this);
    // State 0 is normal use: from here on a change of a toggle counts as a tap. It must be back at
    // 0 before the player can act, or party taps would rebuild without changing the party.
    openUIState = 0;
    Updater::runCallback(Key::load_guardian);
}

Toggle* GuardianUI::partyToggle(int party) const {
    switch (party) {
        case 1:
            return partyToggle1;
        case 2:
            return partyToggle2;
        case 3:
            return partyToggle3;
        default:
            return nullptr;
    }
}

// ---- tabs and party toggles

void GuardianUI::setTabColor(Text* label, bool selected) {
    if (label) label->color = selected ? kSelected : kUnselected;
}

// Being switched off just dims the label; the work is done by the toggle that is switched on.
void GuardianUI::partyTabChanged(bool selected) {
    if (!selected) {
        setTabColor(partyText, false);
        return;
    }
    // The tab is already shown. While opening this test must not hold, as build() has set curMenu
    // to 1 and the label still needs its colour.
    if (curMenu == 1 && openUIState == 0) return;
    curMenu = 1;
    if (openUIState != 1) buildSlot(true);
    setTabColor(partyText, true);
}

void GuardianUI::waitTabChanged(bool selected) {
    if (!selected) {
        setTabColor(waitText, false);
        return;
    }
    if (curMenu == 2) return;
    // Set before buildSlot(), which picks list, sorting and row kind by curMenu.
    curMenu = 2;
    buildSlot(true);
    setTabColor(waitText, true);
}

// Has three outcomes for a toggle switched on: while opening it builds the list, a tap on the
// current party does nothing, and another party is asked for through GuardianLogic. The list
// changes only in the success callback.
void GuardianUI::partyChanged(int party, bool selected) {
    if (!selected) return;
    if (openUIState == 2) {
        buildSlot(true);
        return;
    }
    if (openUIState != 0) return;
    // With a change under way even the current party goes on to beginRequest(). Say party 1 is
    // current and 2 is asked for: a tap on 1 is refused there and the toggle goes back to 2, not
    // left on 1.
    if (party == currentDeck() && pendingParty_ == 0) return;
    if (!beginRequest()) {
        // A party change or deploy is on its way: the toggle goes back to what it showed.
        if (auto* t = partyToggle(pendingParty_ ? pendingParty_ : currentDeck()))
            t->setIsOnWithoutNotify(true);
        return;
    }
    // Set before the call, so that the callbacks, which put it back to 0, have the last word.
    pendingParty_ = party;
    GuardianLogic::changeParty(
        party,
        [this] {
            pendingParty_ = 0;
            afterChangeParty();
        },
        [this] {
            // On failure the current deck has not moved to the tapped party, so the toggle is put
            // back, without a notification that would start another request.
            pendingParty_ = 0;
            restorePartyToggle();
        });
}

void GuardianUI::restorePartyToggle() {
    if (auto* t = partyToggle(currentDeck())) t->setIsOnWithoutNotify(true);
}

// Party changes and deploys block each other, because a deploy names the current deck and a change
// of party would move it.
bool GuardianUI::requestPending() {
    return GuardianLogic::isInFlight(GuardianLogic::Group::party) ||
           GuardianLogic::isInFlight(GuardianLogic::Group::deploy);
}

// Only tests and sends nothing; the caller must start its request right after a true.
bool GuardianUI::beginRequest() {
    if (!requestPending()) return true;
    Log::d(kGuardianUITag, "a party request is on its way: tap ignored");
    return false;
}

void GuardianUI::afterChangeParty() {
    // currentDeck() is read after the change, so the toast names the new party.
    UIManager::playToast(Locale::getValueDataDefault("ALLY_CHANGE_PARTY_MESSAGE", "ALLY_CHANGE_PARTY_MESSAGE",
                                                     {std::to_string(currentDeck())}));
    buildSlot(true);
    setDeployCount();
}

// ---- the list

void GuardianUI::buildSlot(bool isInit) {
    // Each party slot's figures ask for the story party: one reading of the held records serves them.
    const PartyListScope parties;
    // A full build drops the old cells before the new list is read; a refresh leaves them for
    // scrollRect to update.
    if (isInit && scrollRect) scrollRect->clearCells();
    auto list = GuardianDataSet::withDefinition(GuardianDataSet::getPartyList(currentDeck(), curMenu));
    // The waiting list follows the sorting chosen for this screen, while the party list has the
    // fixed base sort.
    list =
        curMenu == 2 ? GuardianSortingSystem::selectSort(list, this) : GuardianSortingSystem::baseSort(list);
    // Kept for guardianJoinCb(), which decides by it between joining a free place and swapping. It
    // is read after getPartyList().
    partyCount = GuardianDataSet::curPartyCount;
    writeTabLabels();
    setShown(partyTabNewObj, GuardianDataSet::curPartyHasNew);
    setShown(waitTabNewObj, GuardianDataSet::curWaitHasNew);
    ParamList entries;
    // One more than the list, for the extra row of the party tab.
    entries.reserve(list.size() + 1);
    for (const auto& g : list)
        entries.push_back(GuardianSlot::makeParam(g->guardian_type, curMenu == 1, false));
    // While the party can still be expanded, the party tab ends with a row that has no guardian.
    // Code that walks the shown rows must therefore expect a null guardianInfo.
    if (curMenu == 1 && !GuardianDataSet::isMaxExpand())
        entries.push_back(GuardianSlot::makeParam("", false, true));
    // Labels and new marks are written above, so they are right even without a scroll list.
    if (!scrollRect) return;
    if (isInit) {
        ++listBuilds;
        scrollRect->build(RecycleScrollList::makeParam(this, std::move(entries), 0, false, 0, 5000, false));
    } else {
        scrollRect->refresh(std::move(entries));
    }
}

void GuardianUI::writeTabLabels() {
    if (partyText)
        partyText->text = Locale::get("PARTY_TITLE") + "(" + std::to_string(GuardianDataSet::curPartyCount) +
                          "/" + std::to_string(GuardianDataSet::getPartyCount()) + ")";
    if (waitText)
        waitText->text =
            Locale::get("WAITING_TITLE") + "(" + std::to_string(GuardianDataSet::curWaitCount) + ")";
}

void GuardianUI::updateNewMark() {
    setShown(partyTabNewObj, GuardianDataSet::curPartyHasNew);
    setShown(waitTabNewObj, GuardianDataSet::curWaitHasNew);
    for (auto* s : shownSlots()) s->updateNew();
    writeTabLabels();
}

// Gives a snapshot of the rows on screen, not of the whole list; rows scrolled out of view get
// their values when they are filled again. Slots of another type are left out.
std::vector<GuardianSlot*> GuardianUI::shownSlots() const {
    std::vector<GuardianSlot*> out;
    if (!scrollRect) return out;
    for (auto* s : scrollRect->getISlotList())
        if (auto* g = dynamic_cast<GuardianSlot*>(s)) out.push_back(g);
    return out;
}

ISlotUI* GuardianUI::GetSlot() {
    if (!slotPool) return nullptr;
    auto* slot = slotPool->GetObj();
    if (!slot) return nullptr;
    // Sizes are set each time a slot is handed out. The width is left as it is until the canvas
    // width is known.
    if (auto* rect = slot->rectTransform()) {
        if (GameView::fixedCanvasWidth > 0) rect->sizeDelta.x = GameView::fixedCanvasWidth;
        rect->sizeDelta.y = ROW_HEIGHT;
    }
    return slot;
}

// A slot of another type, or one coming back without a pool, is ignored.
void GuardianUI::ReturnSlot(ISlotUI* slot) {
    if (auto* g = dynamic_cast<GuardianSlot*>(slot); g && slotPool) slotPool->ReturnObj(g);
}

// ---- join and swap

void GuardianUI::guardianJoinCb(const std::string& joinGd) {
    // With 4 of 5 places taken the guardian joins at once and the exit name is empty. With 5 of 5
    // it is remembered in joinGuardian, and the player picks who leaves; guardianSwap() then sends
    // both names.
    if (partyCount < GuardianDataSet::getPartyCount()) {
        if (!beginRequest()) return;
        GuardianLogic::guardianDeploy(
            currentDeck(), joinGd, "",
            [this](bool isJoin, const std::string& type) { afterDeployChange(isJoin, type); }, true);
        return;
    }
    joinGuardian = joinGd;
    GuardianListUI::openPartyExchange(currentDeck(), [this](const std::string& exitGd) { guardianSwap(exitGd); });
}

void GuardianUI::guardianSwap(const std::string& exitGd) {
    // The request test is made here and not when the exchange list opens, as another request may
    // have started while the player was choosing.
    if (joinGuardian.empty() || !beginRequest()) return;
    GuardianLogic::guardianDeploy(
        currentDeck(), joinGuardian, exitGd,
        [this](bool isJoin, const std::string& type) { afterDeployChange(isJoin, type); }, true);
}

// Serves joins and swaps alike. The list is refreshed without clearing its cells, unlike after a
// change of party, where the rows are different ones.
void GuardianUI::afterDeployChange(bool isJoin, const std::string& guardianType) {
    const char* key = isJoin ? "PARTY_SUCCESS_PARTICIPATE" : "PARTY_SUCCESS_EXCEPT";
    UIManager::playToast(Locale::getValueDataDefault(
        key, key, {Locale::getGuardianName(guardianType), std::to_string(currentDeck())}));
    buildSlot(false);
    setDeployCount();
}

// ---- filter, soul stones

void GuardianUI::onClickFilterBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::guardian_filter, GuardianFilterUI::makeParam(this));
}

void GuardianUI::completeGuardianFilter() {
    buildSlot(true);
}

void GuardianUI::onClickSoulstoneBtn() {
    GuardianLogic::souldustPage([] { UIManager::load(UI::Type::guardian_souldust_list); });
}

// ---- event bus

void GuardianUI::linkCallback() {
    // Makes repeated calls harmless: a second registration would run each handler twice per event.
    if (linked_) return;
    linked_ = true;
    Updater::addCallback(Key::guardian_levelup, this, &GuardianUI::onGuardianLevelup);
    Updater::addCallback(Key::guardian_transcendence, this, &GuardianUI::onTranscendence);
    Updater::addCallback(Key::guardian_transforce, this, &GuardianUI::onTransforce);
    Updater::addCallback(Key::guardian_reinforce, this, &GuardianUI::onReinforce);
    // A reset of the reinforcement redraws the same part of the row, so it shares the handler.
    Updater::addCallback(Key::guardian_reinforce_reset, this, &GuardianUI::onReinforce);
    Updater::addCallback(Key::guardian_promote, this, &GuardianUI::onPromote);
    Updater::addCallbackNoParam(Key::resource_change_gold, this, &GuardianUI::onGoldChange);
    Updater::addCallbackNoParam(Key::rebirth, this, &GuardianUI::onRebuild);
    Updater::addCallbackNoParam(Key::guardian_deploy, this, &GuardianUI::onRebuild);
    Updater::addCallbackNoParam(Key::exit_hero, this, &GuardianUI::onHeroExit);
    Updater::addCallbackNoParam(Key::invention_equip, this, &GuardianUI::onStatOnly);
    Updater::addCallbackNoParam(Key::invention_option_change, this, &GuardianUI::onStatOnly);
    Updater::addCallbackNoParam(Key::guardian_earn, this, &GuardianUI::updateNewMark);
}

void GuardianUI::unlinkCallback() {
    // Each key and handler added in linkCallback() needs its match here, or the bus would go on
    // calling a destroyed screen.
    if (!linked_) return;
    linked_ = false;
    Updater::removeCallback(Key::guardian_levelup, this, &GuardianUI::onGuardianLevelup);
    Updater::removeCallback(Key::guardian_transcendence, this, &GuardianUI::onTranscendence);
    Updater::removeCallback(Key::guardian_transforce, this, &GuardianUI::onTransforce);
    Updater::removeCallback(Key::guardian_reinforce, this, &GuardianUI::onReinforce);
    Updater::removeCallback(Key::guardian_reinforce_reset, this, &GuardianUI::onReinforce);
    Updater::removeCallback(Key::guardian_promote, this, &GuardianUI::onPromote);
    Updater::removeCallback(Key::resource_change_gold, this, &GuardianUI::onGoldChange);
    Updater::removeCallback(Key::rebirth, this, &GuardianUI::onRebuild);
    Updater::removeCallback(Key::guardian_deploy, this, &GuardianUI::onRebuild);
    Updater::removeCallback(Key::exit_hero, this, &GuardianUI::onHeroExit);
    Updater::removeCallback(Key::invention_equip, this, &GuardianUI::onStatOnly);
    Updater::removeCallback(Key::invention_option_change, this, &GuardianUI::onStatOnly);
    Updater::removeCallback(Key::guardian_earn, this, &GuardianUI::updateNewMark);
}

// The payload is the guardian type, whether to offer the multi button and the reached20 flag. The
// levelled row gets new figures; the other guardian rows just check again whether a level-up is
// possible. With reached20 set, the figures of all shown rows are renewed.
void GuardianUI::onGuardianLevelup(const ObjectArray* param) {
    if (curMenu != 1) return;
    const std::string type = typeOf(param);
    const bool offer = flagAt(param, 1);
    const bool reached20 = flagAt(param, 2);
    for (auto* s : shownSlots()) {
        const bool match = s->guardianInfo && s->guardianInfo->guardian_type == type;
        if (reached20 || match) s->updateStat(true);
        if (s->guardianInfo && !match) s->refreshLevelupEnable();
    }
    // A further offer sets the full time again, so the buttons stay while the player keeps
    // levelling.
    if (offer) multiBtnHideTimer.setCount(static_cast<float>(MULTI_BTN_HIDE_TIMER));
}

void GuardianUI::onTranscendence(const ObjectArray* param) {
    const std::string type = typeOf(param);
    for (auto* s : shownSlots())
        if (s->guardianInfo && s->guardianInfo->guardian_type == type) s->updateTranscendence();
}

void GuardianUI::onTransforce(const ObjectArray* param) {
    const std::string type = typeOf(param);
    // Each updateStat() asks for party figures; the scope lets the loop share one reading.
    const PartyListScope parties;
    for (auto* s : shownSlots()) {
        // Transforce carries a team buff, so the figures of the other rows can change too. The
        // step display is renewed just for the guardian named in the payload.
        s->updateStat(false);
        if (s->guardianInfo && s->guardianInfo->guardian_type == type) s->updateTransforce();
    }
}

void GuardianUI::onReinforce(const ObjectArray* param) {
    const std::string type = typeOf(param);
    for (auto* s : shownSlots())
        if (s->guardianInfo && s->guardianInfo->guardian_type == type) s->updateReinforce();
}

void GuardianUI::onPromote(const ObjectArray* param) {
    const std::string type = typeOf(param);
    const PartyListScope parties;
    // As with transforce, all shown rows get new figures and one row its new rank.
    for (auto* s : shownSlots()) {
        s->updateStat(false);
        if (s->guardianInfo && s->guardianInfo->guardian_type == type) s->updateRank();
    }
}

void GuardianUI::onGoldChange() {
    // Waiting rows offer no level-up, so a change of gold does not concern them.
    if (curMenu != 1) return;
    for (auto* s : shownSlots()) s->refreshLevelupEnable();
}

void GuardianUI::onRebuild() {
    buildSlot(true);
}

void GuardianUI::onHeroExit() {
    for (auto* s : shownSlots()) s->updateHeroExit();
}

void GuardianUI::onStatOnly() {
    const PartyListScope parties;
    for (auto* s : shownSlots()) s->updateStat(false);
}

void GuardianUI::multiBtnHide() {
    for (auto* s : shownSlots())
        if (s->isMultiBtnAvailable) s->multiBtnHide();
}

// ---- language, tutorial

void GuardianUI::reloadLocale() {
    // A change of language can arrive before the first build(), when the labels are not bound yet.
    init();
    Locale::setFontByLocale(partyText);
    Locale::setFontByLocale(waitText);
    if (slotPool) {
        slotPool->reloadLocale();
        // Slots resting in the pool are not among the shown ones and would come back in the old
        // language. The count is taken once at the start, because each slot is returned after its
        // turn and the pool would never run empty.
        for (int n = slotPool->queueCount(); n > 0; --n) {
            auto* slot = slotPool->GetObj();
            if (!slot) break;
            slot->reloadLocale();
            slotPool->ReturnObj(slot);
        }
    }
    for (auto* s : shownSlots()) s->reloadLocale();
    writeTabLabels();
}

// False tells the caller that the routine is not one of this screen's.
bool GuardianUI::startTutorialRoutine(const std::string& routine, int stepId) {
    if (routine != "DIM4") return false;
    startRoutine(DIM4(stepId));
    return true;
}

platform::Routine GuardianUI::DIM4(int scriptId) {
    // Waits one frame before looking for rows, then works on the first one shown. With no rows it
    // ends quietly, and a step number other than the three below highlights nothing.
    co_await platform::nextFrame();
    auto slots = shownSlots();
    if (slots.empty()) co_return;
    GuardianSlot* first = slots.front();
    platform::GameObject* obj = nullptr;
    if (scriptId == 409)
        obj = first->levelUpTutorialObj;
    else if (scriptId == 700)
        obj = first->guardianTutorialObj;
    else if (scriptId == 1306)
        obj = first->infoTutorialObj;
    if (obj) TutorialHost::activeTutorialObj(obj);
}

}  // namespace game
