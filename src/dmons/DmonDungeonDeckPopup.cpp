// The dmon dungeon party editor.
#include "dmons/DmonDungeonDeckPopup.h"

#include "core/foundation/Log.h"
#include "core/util/ZUtil.h"
#include "dmons/DmonDataSet.h"
#include "dmons/DmonDungeonLogic.h"
#include "dmons/DmonDungeonPreparationPopup.h"
#include "guardians/data/GuardianSortingSystem.h"
#include "guardians/ui/GuardianFilterUI.h"
#include "platform/ui/Find.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Edits the dmon dungeon decks on top of BattleDeckPopup. initDeck binds this layout once, then
// build stores the floor row and hands the base three callbacks, for the tab, the deck number and
// a deploy. Deck changes and deploys go out through DmonDungeonLogic, whose callbacks lead back to
// setInfo; that sorts the lists in DmonDataSet by the floor's limits and passes them to the base.
// buildScroll turns the list of the open tab into slots.
const bool kDmonDungeonDeckPopupRegistered = UIRegistry::add<DmonDungeonDeckPopup>("DmonDungeonDeckPopup");

using DeckLimit = ZUtil::EntryLimitType;
// Pairs an entry limit with the name of its icon object under Ban/Grid. The two spellings can
// differ, as DeckLimit::a uses "ap" and DeckLimit::p uses "ad", so go by the pair. A limit without
// a row here gets no icon.
constexpr std::pair<DeckLimit, const char*> kDmonDeckBanIcons[] = {
    {DeckLimit::patch, "patch"}, {DeckLimit::publi, "publi"}, {DeckLimit::cheat, "cheat"},
    {DeckLimit::star3, "3star"}, {DeckLimit::star4, "4star"}, {DeckLimit::star5, "5star"},
    {DeckLimit::a, "ap"},        {DeckLimit::p, "ad"},
};

// Without a floor row there are no limits at all, so the callers can sort and check guardians
// without testing ddm themselves.
ZUtil::EntryLimit deckLimits(const DmonDungeonModel* ddm) {
    if (!ddm) return std::nullopt;
    return ddm->entry_limit;
}

}  // namespace

// The key is spelled "demon_dungeon_model" here and in build, while the preparation popup uses
// "dmon_dungeon_model", so the params of the two popups can't be swapped.
UIParam DmonDungeonDeckPopup::makeParam(std::shared_ptr<const DmonDungeonModel> ddm) {
    auto p = newParam();
    (*p)["demon_dungeon_model"] = std::move(ddm);
    return p;
}

// Binds the base's parts from this layout's own paths, so that the base's binding is skipped.
void DmonDungeonDeckPopup::initDeck() {
    // build comes here on each call. A second pass would append the icons to banIcons_ again and
    // bind the buttons twice.
    if (deckInit_) return;
    using platform::ui::requireElement;
    using platform::ui::requireObject;
    using platform::ui::Toggle;
    auto* root = gameObject();
    titleText = requireElement<platform::ui::Text>(root, "Deck/PopUP/frame/Title/Text");
    banTitle_ = requireElement<platform::ui::Text>(root, "Deck/PopUP/frame/Ban/Title/Text");
    for (const auto& [limit, name] : kDmonDeckBanIcons)
        if (auto* icon = requireObject(root, std::string("Deck/PopUP/frame/Ban/Grid/") + name))
            banIcons_.emplace_back(static_cast<int>(limit), icon);
    bindPartyTabs(root, "Deck/PopUP/frame/Tab/Tab_Menu/Party", "Deck/PopUP/frame/Tab/Tab_Menu/Standby");
    bindDeckToggles(root, "Deck/PopUP/frame/Btn/Btn_Group", "Deck/PopUP/frame/Btn/Btn_Group/Group_1",
                    "Deck/PopUP/frame/Btn/Btn_Group/Group_2");
    bindGuardianList(requireObject(root, "Deck/PopUP/frame/FrameScroll/LoopVerticalScroll"));
    closeBtn_.bind(root, "Deck/PopUP/close_icon", [this] {
        SoundControl::playEffectBtn(1);
        close();
    });
    // closeBtn, like titleText and filterBtn, is a field of the base, filled from this layout's
    // own elements.
    closeBtn = closeBtn_.button;
    dimBtn_.bind(root, "Deck/dim", [this] {
        SoundControl::playEffectBtn(1);
        close();
    });
    filterBtn_.bind(root, "Deck/PopUP/frame/Tab/Btn_filter", [this] {
        SoundControl::playEffectBtn(1);
        UIManager::load(UI::Type::guardian_filter, GuardianFilterUI::makeParam(this));
    });
    filterBtn = filterBtn_.button;
    tooltipBtn_.bind(root, "Deck/PopUP/frame/Ban/Btn_tooltip",
                     [] { UIManager::load(UI::Type::dmon_dungeon_icon_info); });
    // Has to come after the bindings above and before build calls the base's build.
    finishOwnBinding();
    deckInit_ = true;
    initLocale();
}

void DmonDungeonDeckPopup::initLocale() {
    applyLocaleFont({titleText, banTitle_});
    if (titleText) titleText->text = Locale::get("DMON_PARTY_TITLE");
    if (banTitle_) banTitle_->text = Locale::get("DMON_BLOCK_TITLE");
}

// The order matters: initDeck binds the parts first, and ddm is set before the base's build
// because setInfo and buildScroll read the limits from it.
void DmonDungeonDeckPopup::build(const UIParam& param) {
    initDeck();
    ddm = paramOr<std::shared_ptr<const DmonDungeonModel>>(param, "demon_dungeon_model", nullptr);
    BattleDeckPopup::build(BattleDeckPopup::makeParam(
        DeckType::dmon_dungeon, [this](bool selected) { changeParty(selected); },
        [this](int deck) { changeDeck(deck); },
        [this](const std::string& join, const std::string& exit) { deploy(join, exit); }));
    // Icons are hidden first and then shown by the floor's limits, otherwise the bans of a floor
    // opened earlier would stay visible.
    for (auto& [limit, icon] : banIcons_) platform::ui::setShown(icon, false);
    if (ddm)
        for (auto& [limit, icon] : banIcons_)
            for (DeckLimit l : ddm->entry_limit)
                if (static_cast<int>(l) == limit) platform::ui::setShown(icon, true);
    gameObject()->setActive(true);
}

// Each activation starts on the party tab, whichever tab was open before.
void DmonDungeonDeckPopup::afterActivate() {
    isParty = true;
    setInfo(false);
}

// Sorts afresh from DmonDataSet on each call, so it must run after a reply has been stored there.
void DmonDungeonDeckPopup::setInfo(bool refresh) {
    const auto limits = deckLimits(ddm.get());
    const auto& record = DmonDataSet::player_dmon_dungeon;
    BattleDeckPopup::setInfo(GuardianSortingSystem::entryLimitSort(DmonDataSet::partyList(), limits),
                             GuardianSortingSystem::entryLimitSort(DmonDataSet::standbyList(), limits),
                             isParty, record ? record->current_party : 0, refresh);
}

void DmonDungeonDeckPopup::buildScroll(bool isRefresh) {
    const auto limits = deckLimits(ddm.get());
    ParamList params;
    // A tap on a party slot removes that guardian, and a tap on a standby slot adds it. Only the
    // standby list goes through selectSort with this popup's filter. The last argument marks a
    // banned guardian; it does not keep it out of the list.
    if (isParty) {
        for (auto& g : partyList)
            params.push_back(BattleDeckSlot::makeParam(
                g, true, [this](const std::string& t) { removeParty(t); },
                ZUtil::checkBannedGuardian(*g, limits)));
    } else {
        for (auto& g : GuardianSortingSystem::selectSort(standbyList, this))
            params.push_back(BattleDeckSlot::makeParam(
                g, false, [this](const std::string& t) { addParty(t); },
                ZUtil::checkBannedGuardian(*g, limits)));
    }
    if (!scroll) return;
    // A refresh feeds new params to the existing list, while a build sets the list up again.
    // deploy asks for the refresh; tab and deck changes ask for the build.
    if (isRefresh)
        scroll->refresh(std::move(params));
    else
        scroll->build(RecycleScrollList::makeParam(this, std::move(params), 0, false, 0, 5000, false));
}

void DmonDungeonDeckPopup::changeParty(bool selected) {
    isParty = selected;
    setInfo(false);
}

// The lists are redrawn in the callback, once the reply has put the chosen deck's guardians into
// DmonDataSet.
void DmonDungeonDeckPopup::changeDeck(int deck) {
    DmonDungeonLogic::ChangeParty(deck, [this] { setInfo(false); });
}

void DmonDungeonDeckPopup::deploy(const std::string& join, const std::string& exit) {
    const auto& record = DmonDataSet::player_dmon_dungeon;
    DmonDungeonLogic::dmonDungeonDeploy(record ? record->current_party : 1, join, exit,
                                        [this] { setInfo(true); });
}

void DmonDungeonDeckPopup::close() {
    // The cast gives null when the preparation popup is not there, and the rebuild is then
    // skipped. It runs before the unload so that the party shown underneath already matches the
    // edit.
    if (auto* prep =
            dynamic_cast<DmonDungeonPreparationPopup*>(UIManager::getUI(UI::Type::dmon_dungeon_preparation)))
        prep->buildParty();
    GuardianFilterAssistant::setBase(*this);
    UIManager::unload(UI::Type::dmon_dungeon_deck, false);
}

bool DmonDungeonDeckPopup::onBack() {
    close();
    // True reports the back key as handled; it takes the same way out as the close button.
    return true;
}

void DmonDungeonDeckPopup::reloadLocale() {
    if (!deckInit_) return;
    initLocale();
    reloadListLocale();
}

void DmonDungeonDeckPopup::onDestroy() {
    if (!deckInit_) return;
    removeToggleListener();
    // The button handlers capture this, so they are released before the object goes away.
    for (PopupButton* b : {&closeBtn_, &dimBtn_, &filterBtn_, &tooltipBtn_}) b->release();
}

}  // namespace game
