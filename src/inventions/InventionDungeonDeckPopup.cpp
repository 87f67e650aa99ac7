// The invention dungeon's party editor.
#include "inventions/InventionDungeonDeckPopup.h"

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/util/ZUtil.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianSortingSystem.h"
#include "guardians/data/IGuardianFilter.h"
#include "inventions/InventionDungeonLogic.h"
#include "platform/ui/Find.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Edits who stands in the dungeon's two decks and shows the floor's penalties, on top of the
// shared deck popup. build binds the layout once, hands the base its callbacks and keeps the floor
// row, whose entry limits sort and mark both lists. A deck change or a deploy only sends a
// request: its reply renews the data set's lists, then setInfo passes them to the base and Updater
// tells the listeners. What is shown thus follows the replies, not the clicks.
const bool kInventionDungeonDeckPopupRegistered =
    UIRegistry::add<InventionDungeonDeckPopup>("InventionDungeonDeckPopup");
constexpr const char* kInventionDungeonDeckPopupTag = "[InventionDungeonDeckPopup]";

}  // namespace

// The key has to match the one build reads, or the popup opens without a floor.
UIParam InventionDungeonDeckPopup::makeParam(std::shared_ptr<const InventionDungeonModel> idm) {
    auto p = newParam();
    (*p)["invention_dungeon_model"] = std::move(idm);
    return p;
}

// Binds the base's parts from this layout's own paths, so that the base's binding is skipped.
void InventionDungeonDeckPopup::initInventionDungeon() {
    if (deckInit_) return;
    using platform::ui::requireElement;
    using platform::ui::Toggle;
    auto* root = gameObject();
    deckType = DeckType::invention_dungeon;
    titleText = requireElement<platform::ui::Text>(root, "PopUP/frame/Title/Text");
    penaltyTitleText = requireElement<platform::ui::Text>(root, "PopUP/frame/Mission/Title/Text");
    // The layout counts its texts from 1 and the array from 0, so i = 0 binds Text1 and i = 2
    // binds Text3.
    for (int i = 0; i < 3; ++i)
        penaltyTexts[static_cast<size_t>(i)] =
            requireElement<platform::ui::Text>(root, "PopUP/frame/Mission/Frame/Text" + std::to_string(i + 1));
    bindPartyTabs(root, "PopUP/frame/Tab/Tab_Menu/Party", "PopUP/frame/Tab/Tab_Menu/Standby");
    bindDeckToggles(root, "PopUP/frame/Btn/Btn_Group", "PopUP/frame/Btn/Btn_Group/Group_1",
                    "PopUP/frame/Btn/Btn_Group/Group_2");
    bindGuardianList(platform::ui::requireObject(root, "PopUP/frame/FrameScroll/LoopScroll"));
    bindOwnButtons(root);
    finishOwnBinding();
    // Set only once the parts are bound, because reloadLocale takes it as leave to touch them.
    deckInit_ = true;
    initLocale();
}

void InventionDungeonDeckPopup::initLocale() {
    for (auto* t : {titleText, penaltyTitleText})
        if (t) Locale::setFontByLocale(t);
    for (auto* t : penaltyTexts)
        if (t) Locale::setFontByLocale(t);
    if (titleText) titleText->text = Locale::get("DISPATCH_DECK_TITLE");
    if (penaltyTitleText) penaltyTitleText->text = Locale::get("INVENTION_DUNGEON_PENALTY");
}

void InventionDungeonDeckPopup::build(const UIParam& param) {
    // Has to come before the base's build, which would otherwise bind its parts itself.
    initInventionDungeon();
    BattleDeckPopup::build(BattleDeckPopup::makeParam(
        DeckType::invention_dungeon, [this](bool selected) { changeParty(selected); },
        [this](int deck) { changeDeck(deck); },
        [this](const std::string& join, const std::string& exit) { deploy(join, exit); }));
    idm = paramOr<std::shared_ptr<const InventionDungeonModel>>(param, "invention_dungeon_model", nullptr);
    // A missing floor is only logged: the lists are then sorted without limits, nobody counts as
    // banned and the penalty ids fall back to 0.
    if (!idm) Log::w(kInventionDungeonDeckPopupTag, "opened without a floor");
    buildPenalty();
    gameObject()->setActive(true);
}

void InventionDungeonDeckPopup::buildPenalty() {
    const int ids[] = {idm ? idm->penalty1 : 0, idm ? idm->penalty2 : 0, idm ? idm->penalty3 : 0};
    // Each text is written even without a row, so nothing stays from an earlier floor.
    for (size_t i = 0; i < 3; ++i) {
        const auto row = InventionDungeonDataSet::getPenaltyModel(ids[i]);
        if (penaltyTexts[i]) penaltyTexts[i]->text = row ? row->getPenalty() : "";
    }
}

bool InventionDungeonDeckPopup::banned(const Guardian& g) const {
    return idm && ZUtil::checkBannedGuardian(g, idm->entry_limit);
}

void InventionDungeonDeckPopup::setInfo(bool refresh) {
    // A named local, because limits is a reference and needs something to refer to for the whole
    // call when there is no floor.
    const ZUtil::EntryLimit none;
    const auto& limits = idm ? idm->entry_limit : none;
    const auto& record = InventionDungeonDataSet::pInventionDungeon;
    BattleDeckPopup::setInfo(GuardianSortingSystem::entryLimitSort(InventionDungeonDataSet::partyList(), limits),
                             GuardianSortingSystem::entryLimitSort(InventionDungeonDataSet::standbyList(), limits),
                             isParty, record ? record->current_party : 0, refresh);
}

void InventionDungeonDeckPopup::changeDeck(int deck) {
    // The callback runs after the reply has been applied, so setInfo reads the chosen deck's
    // lists. The key then makes the preparation popup rebuild its party slots while it is linked.
    InventionDungeonLogic::changeParty(deck, [this] {
        setInfo(false);
        Updater::runCallback(Updater::CallbackKey::invention_dungeon_change_deck);
    });
}

void InventionDungeonDeckPopup::deploy(const std::string& join, const std::string& exit) {
    const auto& record = InventionDungeonDataSet::pInventionDungeon;
    InventionDungeonLogic::deploy(record ? record->current_party : 0, join, exit, [this] {
        setInfo(true);
        Updater::runCallback(Updater::CallbackKey::invention_dungeon_change_deck);
    });
}

void InventionDungeonDeckPopup::addParty(const std::string& gType) {
    SoundControl::playEffectBtn(1);
    joinGuardianType = gType;
    const auto g = GuardianDataSet::getGuardian(gType);
    if (g && banned(*g)) {
        UIManager::playToast(Locale::get("INVENTION_DUNGEON_ENTRY_LIMIT_GUARDIAN"));
        return;
    }
    // A full party needs a swap: with a limit of 5, four members let the newcomer join at once,
    // while five open the choice of who leaves.
    if (static_cast<int>(partyList.size()) >= GuardianDataSet::getPartyCount()) {
        buildSelectSwapGuardian();
        return;
    }
    UIManager::playToast(joinedText(gType));
    // The exit type is empty because a place is free and nobody has to leave.
    deploy(gType, "");
    clearGuardianType();
}

void InventionDungeonDeckPopup::buildScroll(bool isRefresh) {
    ParamList params;
    // Party members keep the order setInfo gave them, while the standby list is sorted once more
    // with this popup as argument. Entries are dereferenced for the ban mark, so neither list may
    // hold a null guardian.
    if (isParty) {
        for (auto& g : partyList)
            params.push_back(BattleDeckSlot::makeParam(
                g, true, [this](const std::string& t) { removeParty(t); }, banned(*g)));
    } else {
        for (auto& g : GuardianSortingSystem::selectSort(standbyList, this))
            params.push_back(BattleDeckSlot::makeParam(
                g, false, [this](const std::string& t) { addParty(t); }, banned(*g)));
    }
    if (!scroll) return;
    if (isRefresh)
        scroll->refresh(std::move(params));
    else
        scroll->build(RecycleScrollList::makeParam(this, std::move(params), 0, false, 0, 5000, false));
}

// Can be called before the first build, when no text is bound yet. The penalties are filled again
// because their text comes from the locale too.
void InventionDungeonDeckPopup::reloadLocale() {
    if (!deckInit_) return;
    initLocale();
    buildPenalty();
    reloadListLocale();
}

}  // namespace game
