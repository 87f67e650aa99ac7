// The party of one limited dungeon entry.
#include "dungeons/LimitedDungeonDeckPopup.h"

#include <vector>

#include "battle/BattlePartyManager.h"
#include "core/foundation/Log.h"
#include "core/net/CommUi.h"
#include "dungeons/LimitedDungeonLogic.h"
#include "dungeons/LimitedDungeonFloorUI.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianSortingSystem.h"
#include "guardians/ui/GuardianFilterUI.h"
#include "platform/ui/Find.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Nothing reads this constant; it exists so that its initializer registers the class under its
// name during static initialization.
const bool kLimitedDungeonDeckPopupRegistered = UIRegistry::add<LimitedDungeonDeckPopup>("LimitedDungeonDeckPopup");
constexpr const char* kLimitedDungeonDeckPopupTag = "[LimitedDungeonDeckPopup]";
using ELT = ZUtil::EntryLimitType;

}  // namespace

// The key and the pointer type have to agree with the paramOr call in build, which falls back to
// nullptr and then leaves the popup unopened.
UIParam LimitedDungeonDeckPopup::makeParam(LimitedDungeonDataSet::InfoPtr info) {
    auto p = newParam();
    (*p)["limited_dungeon_info"] = std::move(info);
    return p;
}

// Called on every build, but onInit lets the lookups, slot creation and button bindings run only
// once. The flag is set last, so reloadLocale and onDestroy do nothing until the widgets are
// bound.
void LimitedDungeonDeckPopup::init() {
    if (onInit) return;
    using namespace platform::ui;
    auto* root = gameObject();
    const std::string f = "PopUP/frame/";
    titleText = requireElement<Text>(root, f + "Title/Text");
    if (titleText) titleText->richText = false;  // it carries the server's entry name
    partyTitleText = requireElement<Text>(root, f + "Party/frame_title/text");
    standbyTitleText = requireElement<Text>(root, f + "Waiting/frame_title/text");
    entryText = requireElement<Text>(root, f + "CanEnter/text");
    for (int i = 0; i < kLimitedPartyPlaces; ++i) {
        // The first place has no number and the rest carry their index: i = 0 gives
        // "GuardianListSlot", i = 3 gives "GuardianListSlot (3)".
        const std::string name = i == 0 ? "GuardianListSlot" : "GuardianListSlot (" + std::to_string(i) + ")";
        auto* obj = requireObject(root, f + "Party/frame_party/GridGroup/" + name);
        // A place that is not found stays nullptr in partySlotArr, which is why later loops test
        // the slot before using it.
        if (!obj) continue;
        auto* slot = obj->getComponent<BattleDeckPartySlot>();
        partySlotArr[i] = slot ? slot : obj->addComponent<BattleDeckPartySlot>();
    }
    const std::string icons = f + "CanEnter/horizontalGroup/";
    entryObjDic = {{ELT::patch, requireObject(root, icons + "Group/Patch")},
                   {ELT::publi, requireObject(root, icons + "Group/Publi")},
                   {ELT::cheat, requireObject(root, icons + "Group/Cheat")},
                   {ELT::a, requireObject(root, icons + "AtkType/a")},
                   {ELT::p, requireObject(root, icons + "AtkType/p")},
                   {ELT::melee, requireObject(root, icons + "AtkPosition/melee")},
                   {ELT::range, requireObject(root, icons + "AtkPosition/ranged")}};
    cancelBtnText = requireElement<Text>(root, f + "BtnGrid/Btn_cancel/text");
    confirmBtnText = requireElement<Text>(root, f + "BtnGrid/Btn_ok/text");
    // Has to follow the six text lookups, because it works on the pointers as they are at this
    // moment.
    initLocale();
    if (auto* node = requireObject(root, f + "Waiting/frame_waiting/FrameScroll"))
        scroll = RecycleScrollList::attachTo(node);
    // The pool creates its slots under the list's content object, so it needs both. Without a
    // pool, GetSlot returns nullptr.
    if (scroll && scroll->content) {
        if (auto layout = PrefabManager::getInstancePrefab("guardian_list_slot"))
            slotPool = std::make_unique<ObjectPool<BattleDeckSlot>>(
                [layout](platform::GameObject* p) { return layout->instantiate(p); }, *scroll->content->gameObject(),
                kLimitedDeckPoolSize);
        else
            Log::w(kLimitedDungeonDeckPopupTag, "no slot template guardian_list_slot");
    }
    GuardianFilterAssistant::init(*this);
    entryInfo_.bind(root, f + "CanEnter/Icon_info", [this] { onClickEntryInfoBtn(); });
    entryInfoBtn = entryInfo_.button;
    filter_.bind(root, f + "Waiting/btn_filter", [this] { onClickFilterBtn(); });
    filterBtn = filter_.button;
    cancel_.bind(root, f + "BtnGrid/Btn_cancel", [this] { onClickCancelBtn(); });
    cancelBtn = cancel_.button;
    // The dim area sits at the root, outside the frame, and shares the cancel handler, so pressing
    // it closes the popup without confirming.
    dim_.bind(root, "dim", [this] { onClickCancelBtn(); });
    dimBtn = dim_.button;
    confirm_.bind(root, f + "BtnGrid/Btn_ok", [this] { onClickConfirmBtn(); });
    confirmBtn = confirm_.button;
    onInit = true;
}

// The five bindings capture this, so they are released along with the popup. Before init has run
// there is nothing to release.
void LimitedDungeonDeckPopup::onDestroy() {
    if (!onInit) return;
    for (auto* b : {&entryInfo_, &filter_, &cancel_, &confirm_, &dim_}) b->release();
}

// The title gets its font here but not its text, which depends on the entry and is written by
// buildTitle.
void LimitedDungeonDeckPopup::initLocale() {
    applyLocaleFont({titleText, partyTitleText, standbyTitleText, entryText, cancelBtnText, confirmBtnText});
    const std::pair<platform::ui::Text*, const char*> texts[] = {{partyTitleText, "PARTY_TITLE"},
                                                                 {entryText, "LIMITED_DUNGEON_DECK_ENTER_TEXT"},
                                                                 {standbyTitleText, "WAITING_TITLE"},
                                                                 {cancelBtnText, "DIALOG_CANCEL"},
                                                                 {confirmBtnText, "GUILD_RAID_OK"}};
    for (const auto& [t, key] : texts)
        if (t) t->text = Locale::get(key);
}

// The order matters: clear hides the icons of the previous entry, since buildEnter only turns
// icons on, and setParty fills the shared party and standby lists before buildParty and
// buildScroll read them.
void LimitedDungeonDeckPopup::build(const UIParam& param) {
    init();
    clear();
    limitedDungeonInfo = paramOr<LimitedDungeonDataSet::InfoPtr>(param, "limited_dungeon_info", nullptr);
    if (!limitedDungeonInfo) {
        Log::w(kLimitedDungeonDeckPopupTag, "opened without an entry");
        return;
    }
    LimitedDungeonDataSet::setParty(limitedDungeonInfo->set_idx);
    GuardianFilterAssistant::setBase(*this);
    buildTitle();
    buildParty();
    buildScroll(false);
    buildEnter();
    gameObject()->setActive(true);
}

// No entry gives nullopt, which is distinct from an entry whose rule list is empty.
ZUtil::EntryLimit LimitedDungeonDeckPopup::entryLimit() const {
    if (!limitedDungeonInfo) return std::nullopt;
    return ZUtil::EntryLimit(limitedDungeonInfo->enter_group_arr);
}

void LimitedDungeonDeckPopup::clear() {
    for (auto& [type, icon] : entryObjDic) platform::ui::setShown(icon, false);
}

void LimitedDungeonDeckPopup::clearParty() {
    for (auto* slot : partySlotArr) platform::ui::setShown(slot, false);
}

void LimitedDungeonDeckPopup::buildTitle() {
    if (titleText && limitedDungeonInfo)
        titleText->text = CommUi::fill(Locale::get("LIMITED_DUNGEON_DECK_TITLE"), {limitedDungeonInfo->getName()});
}

// Members barred by the rules are drawn too, marked by the last slot argument. The sort gets
// nullptr instead of this popup, so the filter never hides a party member. With three members,
// places 0 to 2 are shown and the rest stay hidden from clearParty.
void LimitedDungeonDeckPopup::buildParty() {
    clearParty();
    const auto limits = entryLimit();
    const auto party = GuardianSortingSystem::entrySort(LimitedDungeonDataSet::partyList(), limits, nullptr);
    for (size_t i = 0; i < party.size() && i < partySlotArr.size(); ++i) {
        auto* slot = partySlotArr[i];
        if (!slot) continue;
        const auto& g = party[i];
        slot->build(BattleDeckSlot::makeParam(g, true, [this](const std::string& t) { removeParty(t); },
                                              !ZUtil::checkEntryGuardian(*g, limits)));
        slot->gameObject()->setActive(true);
    }
}

void LimitedDungeonDeckPopup::buildScroll(bool refresh) {
    const auto limits = entryLimit();
    const auto standby = GuardianSortingSystem::entrySort(LimitedDungeonDataSet::standbyList(), limits, this);
    ParamList params;
    params.reserve(standby.size());
    for (const auto& g : standby)
        params.push_back(BattleDeckSlot::makeParam(g, false, [this](const std::string& t) { addParty(t); },
                                                   !ZUtil::checkEntryGuardian(*g, limits)));
    if (!scroll) return;
    // After a deploy the list is refreshed in place; on opening or after a filter change it is
    // built anew.
    if (refresh)
        scroll->refresh(std::move(params));
    else
        scroll->build(RecycleScrollList::makeParam(this, std::move(params), 0, false, 0, 5000, false));
}

// A rule without an icon in entryObjDic is passed over, and a repeated rule just shows the same
// icon again.
void LimitedDungeonDeckPopup::buildEnter() {
    if (!limitedDungeonInfo) return;
    for (auto rule : limitedDungeonInfo->enter_group_arr)
        if (auto it = entryObjDic.find(rule); it != entryObjDic.end()) platform::ui::setShown(it->second, true);
}

// The limit counts the whole party, so members barred by the rules take up places as well. Nothing
// is redrawn here; that waits for the deploy callback. The joining guardian goes in deploy's
// second argument, the leaving one in its third.
void LimitedDungeonDeckPopup::addParty(const std::string& guardianType) {
    if (!limitedDungeonInfo) return;
    if (static_cast<int>(LimitedDungeonDataSet::partyList().size()) == GuardianDataSet::getPartyCount()) {
        UIManager::playToast(Locale::get("SERVER_max_party"));
        return;
    }
    LimitedDungeonLogic::deploy(limitedDungeonInfo->set_idx, guardianType, "", [this] { afterDeploy(); });
}

// There is no lower limit here; an emptied party is stopped at the confirm button instead.
void LimitedDungeonDeckPopup::removeParty(const std::string& guardianType) {
    if (!limitedDungeonInfo) return;
    LimitedDungeonLogic::deploy(limitedDungeonInfo->set_idx, "", guardianType, [this] { afterDeploy(); });
}

// Both lists are redrawn because a move takes a guardian from one to the other. It relies on the
// data set already holding the new split.
void LimitedDungeonDeckPopup::afterDeploy() {
    buildParty();
    buildScroll(true);
}

void LimitedDungeonDeckPopup::onClickConfirmBtn() {
    SoundControl::playEffectBtn(1);
    if (!limitedDungeonInfo) return;
    BattlePartyManager::setPartyDataEntry(LimitedDungeonDataSet::partyList(), entryLimit());
    // The split above must come first, as it fills this list with the admitted members. In a party
    // of three with one barred, two remain and the floor list opens; with all three barred, the
    // toast appears and the popup stays.
    if (BattlePartyManager::noBanGuardianList.empty()) {
        UIManager::playToast(Locale::get("CANNOT_ENTRY_PYRAMID_REASON_NO_IN_PARTY"));
        return;
    }
    // The local shared pointer keeps the entry usable after unload, from which point no member of
    // this popup is touched.
    auto info = limitedDungeonInfo;
    UIManager::unload(UI::Type::limited_dungeon_deck, false);
    UIManager::load(UI::Type::limited_dungeon_floor, LimitedDungeonFloorUI::makeParam(info));
}

// Moves already made are kept, since each one was sent as its own request; cancelling only closes
// the popup.
void LimitedDungeonDeckPopup::onClickCancelBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(UI::Type::limited_dungeon_deck, false);
}

void LimitedDungeonDeckPopup::onClickFilterBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::guardian_filter, GuardianFilterUI::makeParam(this));
}

void LimitedDungeonDeckPopup::onClickEntryInfoBtn() { SoundControl::playEffectBtn(1); }

// The filter applies to the waiting guardians only, so the party places need no rebuild.
void LimitedDungeonDeckPopup::completeGuardianFilter() { buildScroll(false); }

ISlotUI* LimitedDungeonDeckPopup::GetSlot() { return slotPool ? slotPool->GetObj() : nullptr; }

void LimitedDungeonDeckPopup::ReturnSlot(ISlotUI* slot) {
    // A slot of another type fails the cast and is not put into the pool.
    if (auto* s = dynamic_cast<BattleDeckSlot*>(slot); s && slotPool) slotPool->ReturnObj(s);
}

// The title is rebuilt separately because initLocale leaves its text alone and the entry name
// depends on the language. Slots are relabelled where they are, without rebuilding the list.
void LimitedDungeonDeckPopup::reloadLocale() {
    if (!onInit) return;
    initLocale();
    buildTitle();
    for (auto* slot : partySlotArr)
        if (slot) slot->reloadLocale();
    if (slotPool) slotPool->reloadLocale();
    if (scroll)
        for (auto* s : scroll->getISlotList())
            if (auto* ui = dynamic_cast<UI*>(s)) ui->reloadLocale();
}

}  // namespace game
