// The expedition's party picker.
#include "dungeons/DispatchDeckPopup.h"

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "dungeons/DispatchPreparationPopup.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/IGuardianFilter.h"
#include "platform/ui/Find.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Runs the common deck popup on the party lists held in DispatchDataSet and keeps no copy of the
// party here. build binds the layout once, gives the base its callbacks, then looks up the slot's
// quest and sets up the condition indicators. A change of party goes through deploy, which edits
// the shared lists, redraws and then notifies through Updater. addParty deploys at once while
// there is room and turns to the swap choice when the party is full.
const bool kDispatchDeckPopupRegistered = UIRegistry::add<DispatchDeckPopup>("DispatchDeckPopup");

}  // namespace

UIParam DispatchDeckPopup::makeParam(const std::shared_ptr<Dispatch>& dispatch) {
    auto p = newParam();
    (*p)["dispatch"] = dispatch;
    return p;
}

// Binds the base's parts from this layout's own paths, so that the base's binding is skipped.
void DispatchDeckPopup::initDispatch() {
    // build calls this each time, so the flag keeps the element look-ups and button bindings to
    // the first call.
    if (dispatchInit_) return;
    using platform::ui::requireElement;
    using platform::ui::Toggle;
    auto* root = gameObject();
    titleText = requireElement<platform::ui::Text>(root, "PopUP/frame/Title/Text");
    questTitleText_ = requireElement<platform::ui::Text>(root, "PopUP/frame/Condition/Text");
    conditionUIDic = bindDispatchIndicators(root, "PopUP/frame/Condition/Grid");
    bindPartyTabs(root, "PopUP/frame/Tab/Tab_Menu/Party", "PopUP/frame/Tab/Tab_Menu/Standby");
    bindGuardianList(platform::ui::requireObject(root, "PopUP/frame/Scroll"));
    bindOwnButtons(root);
    finishOwnBinding();
    // Set only after the binding, because reloadLocale takes this flag as proof that the texts,
    // list and tabs exist.
    dispatchInit_ = true;
    initLocale();
}

void DispatchDeckPopup::initLocale() {
    for (auto* t : {titleText, questTitleText_})
        if (t) Locale::setFontByLocale(t);
    if (titleText) titleText->text = Locale::get("DISPATCH_DECK_TITLE");
    if (questTitleText_) questTitleText_->text = Locale::get("DISPATCH_QUEST_CONDITION");
}

void DispatchDeckPopup::build(const UIParam& param) {
    initDispatch();
    BattleDeckPopup::build(BattleDeckPopup::makeParam(
        DeckType::dispatch, [this](bool selected) { changeParty(selected); }, nullptr,
        [this](const std::string& join, const std::string& exit) { deploy(join, exit); }));
    dispatch = paramOr<std::shared_ptr<Dispatch>>(param, "dispatch", nullptr);
    // dm stays null for a missing slot record or a quest without a table row, and the indicators
    // are then set up with a null quest.
    dm = dispatch ? DispatchDataSet::questOf(*dispatch) : nullptr;
    initDispatchConditions(conditionUIDic, dm.get());
    buildDispatchConditions(conditionUIDic);
    gameObject()->setActive(true);
}

void DispatchDeckPopup::setInfo(bool refresh) {
    BattleDeckPopup::setInfo(DispatchDataSet::partyList(), DispatchDataSet::standbyList(), isParty, 1,
                             refresh);
    labelPartyTab();
}

void DispatchDeckPopup::labelPartyTab() {
    if (partyTab)
        partyTab->setText(true, static_cast<int>(DispatchDataSet::partyGList.size()),
                          DispatchDataSet::DISPATCH_DECK_COUNT);
}

void DispatchDeckPopup::addParty(const std::string& gType) {
    SoundControl::playEffectBtn(1);
    joinGuardianType = gType;
    // With seven members the join goes ahead; with eight nothing changes yet, and joinGuardianType
    // remembers who wants to join.
    if (static_cast<int>(DispatchDataSet::partyGList.size()) >= DispatchDataSet::DISPATCH_DECK_COUNT) {
        buildSelectSwapGuardian();
        return;
    }
    UIManager::playToast(joinedText(gType));
    deploy(gType, "");
    clearGuardianType();
}

void DispatchDeckPopup::deploy(const std::string& join, const std::string& exit) {
    // The leaving type goes first, so a swap in a full party passes from 8 to 7 and back to 8 and
    // never exceeds the limit.
    DispatchDataSet::removeParty(exit);
    DispatchDataSet::addParty(join);
    setInfo(true);
    buildDispatchConditions(conditionUIDic);
    // Runs last, so listeners find the party and this popup already updated.
    Updater::runCallback(Updater::CallbackKey::dispatch_change_guardian);
}

void DispatchDeckPopup::reloadLocale() {
    if (!dispatchInit_) return;
    initLocale();
    reloadListLocale();
    labelPartyTab();
    for (auto& [type, ui] : conditionUIDic) ui->reloadLocale();
}

}  // namespace game
