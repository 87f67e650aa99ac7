// The battle deck popup: parts and toggles, title, the content's lists, the list's rows, add, remove,
// swap and the filter.
#include "battle/ui/BattleDeckPopup.h"

#include "core/foundation/Log.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianSortingSystem.h"
#include "guardians/ui/GuardianFilterUI.h"
#include "guardians/ui/GuardianListUI.h"
#include "platform/ui/Find.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Runs a popup that shows either the party or the standby guardians and turns taps into callbacks
// to the content. build binds the parts once, resets the deck toggles and stores the callbacks;
// setInfo then brings the lists and fills the scroll. Adding and removing do not edit the lists
// here: the change goes out through deployCb, and the rows follow when setInfo is called with new
// lists. When the party is full, the guardian picker supplies the member to leave before deployCb
// is called.
const bool kBattleDeckPopupRegistered = UIRegistry::add<BattleDeckPopup>("BattleDeckPopup");

constexpr const char* kBattleDeckPopupTag = "[BattleDeckPopup]";
using DT = BattleDeckPopup::DeckType;
using LT = GuardianListUI::GuardianListType;

std::string withName(const char* key, const std::string& value) {
    // A key without a value gives an empty text.
    return Locale::getValue(key, std::vector<std::string>{value}).value_or("");
}

LT pickerTypeOf(DT type) {
    switch (type) {
        case DT::pyramid: return LT::pyramid_party;
        case DT::pvp: return LT::pvp_party;
        case DT::invention_dungeon: return LT::invention_dungeon_party;
        case DT::dispatch: return LT::dispatch_deck;
        case DT::guildboss: return LT::guildboss_party;
        case DT::dmon_dungeon: return LT::dmon_party;
        // DeckType::dungeon has no case of its own and takes this branch.
        default: return LT::dungeon_party;
    }
}

DeckTabUI* tabOn(platform::ui::Toggle* toggle) {
    if (!toggle) return nullptr;
    auto* obj = toggle->gameObject();
    auto* tab = obj->getComponent<DeckTabUI>();
    // The tab component is added when the toggle's object lacks one; init runs in both cases.
    if (!tab) tab = obj->addComponent<DeckTabUI>();
    tab->init();
    return tab;
}

void turnOn(platform::ui::Toggle* t, bool on) {
    // Skips a toggle that already has the wanted state, so nothing that setIsOn sets off is
    // repeated.
    if (t && t->isOn() != on) t->setIsOn(on);
}

}  // namespace

UIParam BattleDeckPopup::makeParam(DeckType deckType, PartyCb partyCb, DeckCb deckCb, DeployCb deployCb) {
    // The keys must match those build reads; a missing one falls back there to the dungeon type or
    // an empty callback.
    auto p = newParam();
    (*p)["deck_type"] = deckType;
    (*p)["party_cb"] = std::move(partyCb);
    (*p)["deck_cb"] = std::move(deckCb);
    (*p)["deploy_cb"] = std::move(deployCb);
    return p;
}

void BattleDeckPopup::bindPartyTabs(platform::GameObject* root, const std::string& party,
                                    const std::string& standby) {
    partyToggle = platform::ui::requireElement<platform::ui::Toggle>(root, party);
    standbyToggle = platform::ui::requireElement<platform::ui::Toggle>(root, standby);
    partyTab = tabOn(partyToggle);
    standbyTab = tabOn(standbyToggle);
}

void BattleDeckPopup::bindDeckToggles(platform::GameObject* root, const std::string& group,
                                      const std::string& first, const std::string& second) {
    deckBtns = platform::ui::requireObject(root, group);
    // The same path gives both the object that buildTitle shows or hides and the group that
    // ResetToggle loosens.
    deckToggleGroup = platform::ui::requireElement<platform::ui::ToggleGroup>(root, group);
    firstDeckToggle = platform::ui::requireElement<platform::ui::Toggle>(root, first);
    secondDeckToggle = platform::ui::requireElement<platform::ui::Toggle>(root, second);
    firstDeckTab = tabOn(firstDeckToggle);
    secondDeckTab = tabOn(secondDeckToggle);
}

void BattleDeckPopup::init() {
    // build calls init each time, so this guard keeps the binding and the listeners to a single
    // run.
    if (onInit) return;
    using platform::ui::requireElement;
    using platform::ui::Toggle;
    auto* root = gameObject();
    titleText = requireElement<platform::ui::Text>(root, "PopUp/Title/Text");
    contentText = requireElement<platform::ui::Text>(root, "PopUp/Text_Desc");
    bindPartyTabs(root, "PopUp/Tabs/Toggle_Party", "PopUp/Tabs/Toggle_Standby");
    if (partyTab) {
        partyTextOff = partyTab->unselectedText;
        partyTextOn = partyTab->selectedText;
    }
    if (standbyTab) {
        standbyTextOff = standbyTab->unselectedText;
        standbyTextOn = standbyTab->selectedText;
    }
    bindDeckToggles(root, "PopUp/DeckBtns", "PopUp/DeckBtns/Toggle_Deck1", "PopUp/DeckBtns/Toggle_Deck2");
    bindGuardianList(platform::ui::requireObject(root, "PopUp/Scroll"));
    applyLocaleFont({titleText, contentText, partyTextOff, partyTextOn, standbyTextOff, standbyTextOn});
    // Has to follow the binding of the toggles, because hook passes over a null toggle.
    addToggleListener();
    close_.bind(root, "PopUp/Btn_Close", [this] { onClickClose(); });
    closeBtn = close_.button;
    filter_.bind(root, "PopUp/Btn_Filter", [this] { onClickFilter(); });
    filterBtn = filter_.button;
    GuardianFilterAssistant::init(*this);
    onInit = true;
}

void BattleDeckPopup::bindGuardianList(platform::GameObject* scrollNode) {
    if (scrollNode) scroll = RecycleScrollList::attachTo(scrollNode);
    // Without a scroll or its content no pool is made, and GetSlot then returns null.
    if (!scroll || !scroll->content) return;
    // The pool creates rows by instantiating this template; if it is missing, a warning is logged
    // and the list has no slots to show.
    if (auto layout = PrefabManager::getInstancePrefab("guardian_list_slot"))
        slotPool = std::make_unique<ObjectPool<BattleDeckSlot>>(
            [layout](platform::GameObject* p) { return layout->instantiate(p); }, *scroll->content->gameObject(),
            POOL_SIZE);
    else
        Log::w(kBattleDeckPopupTag, "no slot template guardian_list_slot");
}

// Must run before build, whose call to init would otherwise look for the base layout's paths.
void BattleDeckPopup::finishOwnBinding() {
    addToggleListener();
    GuardianFilterAssistant::init(*this);
    onInit = true;  // the base's own binding stays unused
}

void BattleDeckPopup::hook(Hook& h, platform::ui::Toggle* toggle, void (BattleDeckPopup::*handler)(bool)) {
    // A hook already in use is left alone, so calling addToggleListener again does not make one
    // tap count twice.
    if (h.on || !toggle) return;
    h.toggle = toggle;
    // The toggle is kept as a plain pointer, so this weak reference is what later tells unhook
    // whether its object still exists.
    h.obj = toggle->gameObject()->weak_from_this();
    h.id = toggle->onValueChanged.addListener([this, handler](bool on) { (this->*handler)(on); });
    h.on = true;
}

void BattleDeckPopup::unhook(Hook& h) {
    // The toggle is touched only while its object is alive; otherwise the hook is just cleared.
    if (h.on && h.obj.lock()) h.toggle->onValueChanged.removeListener(h.id);
    h.on = false;
    h.toggle = nullptr;
}

void BattleDeckPopup::addToggleListener() {
    hook(partyHook_, partyToggle, &BattleDeckPopup::onPartyToggle);
    hook(standbyHook_, standbyToggle, &BattleDeckPopup::onStandbyToggle);
    hook(firstHook_, firstDeckToggle, &BattleDeckPopup::onFirstDeckToggle);
    hook(secondHook_, secondDeckToggle, &BattleDeckPopup::onSecondDeckToggle);
}

void BattleDeckPopup::removeToggleListener() {
    for (Hook* h : {&partyHook_, &standbyHook_, &firstHook_, &secondHook_}) unhook(*h);
}

void BattleDeckPopup::build(const UIParam& param) {
    // Comes first because the steps below use the bound toggles and texts.
    init();
    ResetToggle();
    deckType = paramOr<DeckType>(param, "deck_type", DT::dungeon);
    buildTitle();
    partyToggleCb = paramOr<PartyCb>(param, "party_cb", nullptr);
    deckToggleCb = paramOr<DeckCb>(param, "deck_cb", nullptr);
    deployCb = paramOr<DeployCb>(param, "deploy_cb", nullptr);
    GuardianFilterAssistant::setBase(*this);
    gameObject()->setActive(true);
}

void BattleDeckPopup::buildTitle() {
    const char* nameKey = nullptr;
    bool showDecks = true;
    switch (deckType) {
        case DT::dungeon: nameKey = "ENTRY_DAY_OF_WEEK_DUNGEON"; break;
        case DT::pyramid: nameKey = "PYRAMID"; break;
        case DT::pvp:
            nameKey = "PVP_TITLE";
            showDecks = false;
            break;
        // Other deck types leave the texts and the deck buttons as they are.
        default: return;
    }
    const std::string name = Locale::get(nameKey);
    if (titleText) titleText->text = withName("ALLY_PARTY_TITLE", name);
    if (contentText) contentText->text = withName("ALLY_PARTY_DESCRIPTION", name);
    // Set in both directions, so a dungeon build after a pvp build brings the deck buttons back.
    platform::ui::setShown(deckBtns, showDecks);
}

void BattleDeckPopup::ResetToggle() {
    if (!deckToggleGroup) return;
    // Both decks may be off only while the group allows it; setInfo takes the permission back.
    deckToggleGroup->allowSwitchOff = true;
    // The deck handlers ignore a change to off, so the reset sends no deck callback.
    turnOn(firstDeckToggle, false);
    turnOn(secondDeckToggle, false);
}

void BattleDeckPopup::setInfo(const GuardianList& party, const GuardianList& standby, bool party_, int deck,
                              bool isRefresh) {
    // The vectors are copied but the guardians in them stay shared with the content.
    partyList = party;
    standbyList = standby;
    isParty = party_;
    // When the content calls setInfo in answer to a tab tap, the toggle is already on and turnOn
    // does nothing.
    turnOn(isParty ? partyToggle : standbyToggle, true);
    if (partyTab) {
        partyTab->select(isParty);
        partyTab->setText(true, static_cast<int>(partyList.size()), GuardianDataSet::getPartyCount());
    }
    if (standbyTab) {
        standbyTab->select(!isParty);
        standbyTab->setText(false, static_cast<int>(standbyList.size()), 0);
    }
    buildScroll(isRefresh);
    if (firstDeckToggle && secondDeckToggle) {
        if (deck == 2) {
            turnOn(firstDeckToggle, false);
            turnOn(secondDeckToggle, true);
        } else if (deck == 1) {
            turnOn(secondDeckToggle, false);
            turnOn(firstDeckToggle, true);
        }
        // Follows the deck selection, since after ResetToggle both toggles can still be off up to
        // this point.
        if (deckToggleGroup) deckToggleGroup->allowSwitchOff = false;
    }
}

void BattleDeckPopup::buildScroll(bool isRefresh) {
    ParamList params;
    if (isParty) {
        params.reserve(partyList.size());
        // The row callbacks hold a plain pointer to this popup, so they must not be called after
        // it is gone.
        for (auto& g : partyList)
            params.push_back(
                BattleDeckSlot::makeParam(g, true, [this](const std::string& t) { removeParty(t); }, false));
    } else {
        // Only the standby list goes through selectSort, which is handed this popup; the party
        // keeps the content's order.
        const auto shown = GuardianSortingSystem::selectSort(standbyList, this);
        params.reserve(shown.size());
        for (auto& g : shown)
            params.push_back(
                BattleDeckSlot::makeParam(g, false, [this](const std::string& t) { addParty(t); }, false));
    }
    if (!scroll) return;
    // A refresh passes just the new rows, while build also hands the scroll this popup, whose
    // GetSlot and ReturnSlot serve the slots.
    if (isRefresh)
        scroll->refresh(std::move(params));
    else
        scroll->build(RecycleScrollList::makeParam(this, std::move(params), 0, false, 0, 5000, false));
}

void BattleDeckPopup::removeParty(const std::string& gType) {
    SoundControl::playEffectBtn(1);
    exitGuardianType = gType;
    // The last member cannot leave: a party of one gets only the toast, a party of two goes on to
    // deployCb.
    if (partyList.size() == 1) {
        UIManager::playToast(Locale::get("DIALOG_PARTY_NEED_OVER_ONE_ALLY"));
        return;
    }
    if (!deployCb) return;
    UIManager::playToast(withName("PARTY_SUCCESS_EXCEPT", Locale::getGuardianName(gType)));
    // The copy keeps the running function alive if the content's answer leads to build, which
    // assigns a new deployCb. The popup itself must outlive the call, as its members are cleared
    // afterwards.
    auto cb = deployCb;
    cb("", gType);
    clearGuardianType();
}

void BattleDeckPopup::addParty(const std::string& gType) {
    SoundControl::playEffectBtn(1);
    // Stored before the size check because the swap needs it later, in afterSelectSwarGuardian.
    joinGuardianType = gType;
    // If getPartyCount gives 5, a fifth guardian joins directly, while a tap with five in the
    // party opens the picker.
    if (static_cast<int>(partyList.size()) == GuardianDataSet::getPartyCount()) {
        buildSelectSwapGuardian();
        return;
    }
    if (!deployCb) return;
    UIManager::playToast(withName("PARTY_SUCCESS_PARTICIPATE", Locale::getGuardianName(gType)));
    auto cb = deployCb;
    cb(gType, "");
    clearGuardianType();
}

void BattleDeckPopup::clearGuardianType() {
    joinGuardianType.clear();
    exitGuardianType.clear();
}

void BattleDeckPopup::buildSelectSwapGuardian() {
    // The picker answers later through the callback, so joinGuardianType has to stay set until
    // then.
    UIManager::load(UI::Type::guardian_list,
                    GuardianListUI::makeParam(Locale::get("SELECT_CHANGE_ALLY"), pickerTypeOf(deckType), 0,
                                              [this](const std::string& t) { afterSelectSwarGuardian(t); }, nullptr,
                                              0));
}

void BattleDeckPopup::afterSelectSwarGuardian(const std::string& gType) {
    exitGuardianType = gType;
    if (!deployCb) return;
    UIManager::playToast(withName("PARTY_SUCCESS_PARTICIPATE", Locale::getGuardianName(joinGuardianType)));
    auto cb = deployCb;
    // The callback receives references to these two members, which is why they are cleared only
    // after it returns.
    cb(joinGuardianType, exitGuardianType);
    clearGuardianType();
}

void BattleDeckPopup::onPartyToggle(bool on) {
    // A tab change can turn one toggle off and the other on; reacting only to on gives one sound
    // and one callback.
    if (!on) return;
    SoundControl::playEffectBtn(1);
    // Only the flag changes here; the rows and the tab looks wait for setInfo.
    isParty = true;
    if (partyToggleCb) partyToggleCb(true);
}

void BattleDeckPopup::onStandbyToggle(bool on) {
    // As for the party toggle, the change to off is left to the other handler.
    if (!on) return;
    SoundControl::playEffectBtn(1);
    isParty = false;
    if (partyToggleCb) partyToggleCb(false);
}

void BattleDeckPopup::onFirstDeckToggle(bool on) {
    if (!on) return;
    SoundControl::playEffectBtn(1);
    // Unlike the party tabs, the deck tabs are restyled here at once, because setInfo does not
    // select them itself.
    if (firstDeckTab) firstDeckTab->select(true);
    if (secondDeckTab) secondDeckTab->select(false);
    if (deckToggleCb) deckToggleCb(1);
}

void BattleDeckPopup::onSecondDeckToggle(bool on) {
    if (!on) return;
    SoundControl::playEffectBtn(1);
    if (firstDeckTab) firstDeckTab->select(false);
    if (secondDeckTab) secondDeckTab->select(true);
    // The number is the same deck value that setInfo takes, so the content can hand it back
    // unchanged.
    if (deckToggleCb) deckToggleCb(2);
}

void BattleDeckPopup::onClickClose() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(UI::Type::battle_deck, false);
}

bool BattleDeckPopup::onBack() {
    // The same unload as the close button, without the button sound.
    UIManager::unload(UI::Type::battle_deck, false);
    return true;
}

void BattleDeckPopup::onClickFilter() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::guardian_filter, GuardianFilterUI::makeParam(this));
}

// Builds the rows again from the lists already held, so the content is not asked for them.
void BattleDeckPopup::completeGuardianFilter() { buildScroll(false); }

ISlotUI* BattleDeckPopup::GetSlot() { return slotPool ? slotPool->GetObj() : nullptr; }

void BattleDeckPopup::ReturnSlot(ISlotUI* slot) {
    if (!slot || !slotPool) return;
    // A slot that is not a BattleDeckSlot casts to null and stays out of the pool.
    if (auto* s = dynamic_cast<BattleDeckSlot*>(slot)) slotPool->ReturnObj(s);
}

void BattleDeckPopup::reloadLocale() {
    // Until init has run there are no bound texts or rows to renew.
    if (!onInit) return;
    applyLocaleFont({titleText, contentText});
    // The title has a translated name placed inside a translated sentence, so both are looked up
    // again.
    buildTitle();
    reloadListLocale();
}

void BattleDeckPopup::reloadListLocale() {
    if (partyTab) partyTab->reloadLocale();
    if (standbyTab) standbyTab->reloadLocale();
    if (slotPool) slotPool->reloadLocale();
    // The scroll's own slots are reached separately from the pool; one that is not a UI is passed
    // over.
    if (scroll)
        for (auto* s : scroll->getISlotList())
            if (auto* ui = dynamic_cast<UI*>(s)) ui->reloadLocale();
}

void BattleDeckPopup::onDestroy() {
    if (!onInit) return;
    // The toggle listeners and both button handlers capture this popup, so they are released
    // before it goes away.
    removeToggleListener();
    close_.release();
    filter_.release();
}

}  // namespace game
