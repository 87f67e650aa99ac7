// The raid deck popup.
#include "raid/RaidEditDeckPopup.h"

#include "core/foundation/Log.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianSortingSystem.h"
#include "guardians/data/IGuardianFilter.h"
#include "guardians/ui/GuardianFilterUI.h"
#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "raid/GuildRaidLogic.h"
#include "raid/GuildbossDataSet.h"
#include "raid/RaidBossInfoPopup.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using platform::ui::setShown;
using platform::ui::Text;

// Adapts the shared deck popup to raids, adding the floor's ban, passives and immunity. build
// binds this layout's elements, hands the base three callbacks for tab, deck and deploy, and shows
// the floor's penalties. The lists are loaded by setInfo, first from afterActivate and then after
// each tab change, deck change or deploy reply. Both lists are ordered by the floor's ban, and
// addParty checks that ban again before a guardian joins.
const bool kRaidEditDeckPopupRegistered = UIRegistry::add<RaidEditDeckPopup>("RaidEditDeckPopup");
constexpr const char* kRaidEditDeckPopupTag = "RaidEditDeckPopup";
// Kept in the same order as objImmuneIcon, where BuildPenalty uses entry 0 for magic immunity and
// entry 1 for the other kind.
constexpr const char* kRaidDeckImmuneIcons[9] = {"icon_ap",       "icon_ad",    "icon_air",
                                                 "icon_ground",   "icon_guardian", "icon_melee",
                                                 "icon_npc",      "icon_ranged", "icon_target"};

void raidDeckSet(Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

// Gives an empty text when the key has no entry, so the toast never shows a raw key.
std::string raidDeckWithName(const char* key, const std::string& value) {
    return Locale::getValue(key, std::vector<std::string>{value}).value_or("");
}

}  // namespace

UIParam RaidEditDeckPopup::makeParam(int floor) {
    auto p = newParam();
    (*p)["floor"] = floor;
    return p;
}

// Binds the base's parts from this layout's own paths, so that the base's binding is skipped.
void RaidEditDeckPopup::initUI() {
    // Separate from the base's own state: it guards this binding, and also tells reloadLocale and
    // onDestroy whether there is anything to work on.
    if (deckInit_) return;
    using platform::ui::Toggle;
    auto* root = gameObject();
    const std::string f = "PopUp/frame/";
    deckType = DeckType::guildboss;
    titleText = requireElement<Text>(root, f + "title/Text");
    textLocaleGuide1 = requireElement<Text>(root, f + "Text");
    textLocaleBossInfo = requireElement<Text>(root, f + "frame_inner/title_frame/Text");
    textBossInfo = requireElement<Text>(root, f + "frame_inner/Text");
    textBan = requireElement<Text>(root, f + "frame_inner/Ban/Text");
    textImmune = requireElement<Text>(root, f + "frame_inner/Immunity/Text");
    const char* groups[3] = {"icon_patch", "icon_publi", "icon_cheat"};
    for (size_t i = 0; i < 3; ++i)
        objGroupIcon[i] = requireObject(root, f + "frame_inner/Ban/icon/GroupIcon/" + groups[i]);
    for (size_t i = 0; i < 9; ++i)
        objImmuneIcon[i] = requireObject(root, f + "frame_inner/Immunity/icon/" + kRaidDeckImmuneIcons[i]);
    const std::string g = f + "GuardiansParty/";
    bindPartyTabs(root, g + "Tab/Toggle_party", g + "Tab/Toggle_standby");
    bindDeckToggles(root, g + "Btn/Btn_Group", g + "Btn/Btn_Group/Group_1",
                    g + "Btn/Btn_Group/Group_2");
    bindGuardianList(requireObject(root, g + "loop_scroll"));
    closeBtn_.bind(root, "close_icon", [this] { onClickClose(); });
    // The base's button field is pointed at the one bound here, so both refer to the same button.
    // The wrapper keeps the click binding and is the one released in onDestroy.
    closeBtn = closeBtn_.button;
    filterBtn_.bind(root, g + "Tab/Btn_filter", [this] { onClickFilterBtn(); });
    filterBtn = filterBtn_.button;
    // Comes after the base's parts are filled in and before build calls the base's build, which
    // would otherwise meet parts that are not bound yet.
    finishOwnBinding();
    deckInit_ = true;
    initLocale();
}

void RaidEditDeckPopup::initLocale() {
    applyLocaleFont({titleText, textLocaleGuide1, textLocaleBossInfo, textBossInfo, textBan, textImmune});
    raidDeckSet(titleText, Locale::get("GUILD_RAID_DECK_TITLE"));
    raidDeckSet(textLocaleGuide1, Locale::get("RAID_DECK_DESCRIPTION"));
    raidDeckSet(textLocaleBossInfo, Locale::get("BOSS_INFORMATION"));
}

// The order matters: elements are bound before Clear and the base use them, and floor is set
// before BuildPenalty looks up its row. A missing floor row is only logged, and the popup still
// opens with empty penalty texts.
void RaidEditDeckPopup::build(const UIParam& param) {
    initUI();
    Clear();
    BattleDeckPopup::build(BattleDeckPopup::makeParam(
        DeckType::guildboss, [this](bool party) { ChangeParty(party); }, [this](int deck) { ChangeDeck(deck); },
        [this](const std::string& join, const std::string& exit) { Deploy(join, exit); }));
    floor = paramOr<int>(param, "floor", 0);
    if (!GuildbossDataSet::getCurFloorModel(floor)) Log::w(kRaidEditDeckPopupTag, "no floor row", floor);
    BuildPenalty();
    gameObject()->setActive(true);
}

void RaidEditDeckPopup::afterActivate() {
    // Opening starts on the party tab, whichever tab was shown last.
    isParty = true;
    setInfo(false);
}

// Looks the row up on each call, so the result follows the current floor. A floor without a row
// gives an empty limit.
ZUtil::EntryLimit RaidEditDeckPopup::ban() const {
    const auto row = GuildbossDataSet::getCurFloorModel(floor);
    if (!row) return std::nullopt;
    return row->banGroup;
}

// Collects both lists and the current party number, then lets the base's setInfo take over.
// Without player raid data the party number is 0. The refresh flag is passed through: true after a
// deploy, false after a tab or deck change.
void RaidEditDeckPopup::setInfo(bool refresh) {
    const auto limits = ban();
    const auto& own = GuildbossDataSet::playerGuildBoss;
    BattleDeckPopup::setInfo(GuardianSortingSystem::entryLimitSort(GuildbossDataSet::partyList(), limits),
                             GuardianSortingSystem::entryLimitSort(GuildbossDataSet::standbyList(), limits), isParty,
                             own ? own->current_party : 0, refresh);
}

void RaidEditDeckPopup::buildScroll(bool isRefresh) {
    const auto limits = ban();
    ParamList params;
    // Banned members stay in the party tab, marked by the last argument, so that the player can
    // see them and take them out.
    if (isParty) {
        params.reserve(partyList.size());
        for (auto& g : partyList)
            params.push_back(BattleDeckSlot::makeParam(
                g, true, [this](const std::string& t) { removeParty(t); }, ZUtil::checkBannedGuardian(*g, limits)));
    } else {
        // The standby tab leaves banned guardians out altogether: with eight on standby and two
        // banned, six slots are made. That is why the banned argument below is a plain false.
        for (auto& g : GuardianSortingSystem::selectSort(standbyList, this))
            if (!ZUtil::checkBannedGuardian(*g, limits))
                params.push_back(BattleDeckSlot::makeParam(
                    g, false, [this](const std::string& t) { addParty(t); }, false));
    }
    if (!scroll) return;
    // refresh hands new slot data to the existing list, while build sets the list up anew.
    if (isRefresh)
        scroll->refresh(std::move(params));
    else
        scroll->build(RecycleScrollList::makeParam(this, std::move(params), 0, false, 0, 5000, false));
}

// Checks the ban first, then the room in the party, and asks for the deploy only when both allow
// it.
void RaidEditDeckPopup::addParty(const std::string& guardianType) {
    SoundControl::playEffectBtn(1);
    // Set before the checks because the swap branch returns without clearing it, leaving the
    // chosen guardian recorded while the player picks whom to replace.
    joinGuardianType = guardianType;
    const auto g = GuardianDataSet::getGuardian(guardianType);
    // The standby tab already hides banned guardians, but this method can be called with any type,
    // so the rule is enforced here as well.
    if (g && ZUtil::checkBannedGuardian(*g, ban())) {
        UIManager::playToast(Locale::get("INVENTION_DUNGEON_ENTRY_LIMIT_GUARDIAN"));
        return;
    }
    // With room for five, a sixth guardian cannot simply join: the swap selection opens instead
    // and no request is sent from here.
    if (static_cast<int>(partyList.size()) == GuardianDataSet::getPartyCount()) {
        buildSelectSwapGuardian();
        return;
    }
    UIManager::playToast(raidDeckWithName("PARTY_SUCCESS_PARTICIPATE", Locale::getGuardianName(guardianType)));
    if (deployCb) {
        // Calls a copy, so the function object stays alive even if deployCb is replaced during the
        // call.
        auto cb = deployCb;
        cb(joinGuardianType, "");
    }
    // Has to follow the callback, which is given joinGuardianType.
    clearGuardianType();
}

void RaidEditDeckPopup::Deploy(const std::string& join, const std::string& exit) {
    const auto& own = GuildbossDataSet::playerGuildBoss;
    GuildRaidLogic::reqGuildbossDeploy(own ? own->current_party : 0, join, exit,
                                       [self = gameObject()->weak_from_this(), this] {
                                           if (self.lock()) setInfo(true);
                                       });
}

void RaidEditDeckPopup::ChangeDeck(int deck) {
    // Guarded like the deploy reply. The lists are read again only once the change of party has
    // come back.
    GuildRaidLogic::ChangeParty(deck, [self = gameObject()->weak_from_this(), this] {
        if (self.lock()) setInfo(false);
    });
}

// Switching between party and standby only changes what is displayed, so it needs no request.
void RaidEditDeckPopup::ChangeParty(bool party) {
    isParty = party;
    setInfo(false);
}

void RaidEditDeckPopup::Clear() {
    for (auto* o : objGroupIcon) setShown(o, false);
    for (auto* o : objImmuneIcon) setShown(o, false);
    raidDeckSet(textBossInfo, "");
    raidDeckSet(textImmune, "");
    raidDeckSet(textBan, "");
}

// Only shows icons and never hides any, so it relies on the Clear made earlier in build.
void RaidEditDeckPopup::BuildPenalty() {
    const auto row = GuildbossDataSet::getCurFloorModel(floor);
    if (!row) return;
    const int n = row->banGroupNumber();
    // Keeps the index n - 1 within the three group icons: group 3 uses entry 2. Other numbers show
    // neither icon nor ban text.
    if (n >= 1 && n <= 3) {
        setShown(objGroupIcon[static_cast<size_t>(n - 1)], true);
        // The texts come from the boss information popup's builders, so both popups word the same
        // floor alike.
        raidDeckSet(textBan, RaidBossInfoPopup::banText(n));
    }
    raidDeckSet(textBossInfo, RaidBossInfoPopup::passiveText(*row));
    bool magic = false;
    raidDeckSet(textImmune, RaidBossInfoPopup::immuneText(*row, magic));
    setShown(objImmuneIcon[magic ? 0 : 1], true);
}

void RaidEditDeckPopup::onClickClose() {
    SoundControl::playEffectBtn(2);
    UIManager::unload(this, false);
}

void RaidEditDeckPopup::onClickFilterBtn() {
    SoundControl::playEffectBtn(1);
    // Passes this popup as the filter's owner. buildScroll gives the same object to selectSort,
    // which orders the standby list by it.
    UIManager::load(UI::Type::guardian_filter, GuardianFilterUI::makeParam(this));
}

bool RaidEditDeckPopup::onBack() {
    UIManager::unload(this, false);
    return true;
}

void RaidEditDeckPopup::reloadLocale() {
    if (!deckInit_) return;
    initLocale();
    // The slots hold their own localized texts, which initLocale does not reach. The pool may not
    // exist yet.
    if (slotPool) slotPool->reloadLocale();
}

void RaidEditDeckPopup::onDestroy() {
    if (!deckInit_) return;
    // The tab and deck toggles are bound in initUI together with the two buttons, so all of them
    // are let go here, and only if that binding took place.
    removeToggleListener();
    closeBtn_.release();
    filterBtn_.release();
}

}  // namespace game
