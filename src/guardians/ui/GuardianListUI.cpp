// The guardian picker: its parts and pools, the lists of the thirteen types and the pick.
#include "guardians/ui/GuardianListUI.h"

#include <typeinfo>

#include "core/foundation/Log.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianSortingSystem.h"
#include "guardians/ui/GuardianPartyLists.h"
#include "platform/ui/Find.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Lets the player pick a guardian from a scrolling list whose source, order and tile class depend
// on the list type. build gathers the guardians through listOf, turns each into tile parameters
// and gives them to the scroll list, which takes this object as its tile source. GetSlot and
// ReturnSlot then lend tiles from four pools and take them back. A click comes back through
// selectSlotCb or selectSlotCbWithNoClose to the caller's callback. The list type must be set
// before the scroll list is built, since GetSlot chooses the pool by it.
const bool kGuardianListUIRegistered = UIRegistry::add<GuardianListUI>("GuardianListUI");

constexpr const char* kGuardianListUITag = "[GuardianListUI]";
using LT = GuardianListUI::GuardianListType;

// The factory keeps its own copy of layout, so the pool can still create tiles after init's local
// variable is gone.
template <class T>
std::unique_ptr<ObjectPool<T>> makePool(const PrefabManager::LayoutPtr& layout,
                                        platform::GameObject& content, int size) {
    return std::make_unique<ObjectPool<T>>([layout](platform::GameObject* p) { return layout->instantiate(p); },
                                           content, size);
}

// Each waiting tile taken out, its texts reloaded, and put back.
template <class T>
void reloadWaiting(ObjectPool<T>* pool) {
    if (!pool) return;
    // The count is read once, because each tile goes back into the pool and a live count would not
    // reach zero.
    for (int n = pool->queueCount(); n > 0; --n) {
        T* slot = pool->GetObj();
        if (!slot) return;
        slot->reloadLocale();
        pool->ReturnObj(slot);
    }
}

// The name a content registers the party list of a list type under.
const char* partyListName(LT type) {
    // Types that listOf serves from the data set itself have no name here and give null, which
    // listOf takes as no registered list. dispatch_deck does have one, for when the caller passes
    // no list.
    switch (type) {
        case LT::team: return "team";
        case LT::dungeon_party: return "dungeon_party";
        case LT::pyramid_party: return "pyramid_party";
        case LT::pvp_party: return "pvp_party";
        case LT::dmon_party: return "dmon_party";
        case LT::creed_party: return "creed_party";
        case LT::invention_dungeon_party: return "invention_dungeon_party";
        case LT::dispatch_deck: return "dispatch_deck";
        case LT::raid_party: return "raid_party";
        case LT::guildboss_party: return "guildboss_party";
        default: return nullptr;
    }
}

// Gives the tile as the common slot interface, so GetSlot can treat the four pools alike; a pool
// that was not made gives null.
template <class T>
ISlotUI* take(ObjectPool<T>* pool) {
    return pool ? pool->GetObj() : nullptr;
}

}  // namespace

// The meaning of param depends on the type: a deck for party, a sort argument for material, and
// the argument of the registered function for the named party lists.
UIParam GuardianListUI::makeParam(const std::string& title, GuardianListType type, int param, SelectCb cb,
                                  std::shared_ptr<GuardianList> unableList, int needSoulstone) {
    auto p = newParam();
    (*p)["title"] = title;
    (*p)["type"] = type;
    (*p)["param"] = param;
    (*p)["cb"] = std::move(cb);
    (*p)["unable_guardian_list"] = std::move(unableList);
    (*p)["need_soulstone"] = needSoulstone;
    return p;
}

void GuardianListUI::openPartyExchange(int deck, SelectCb cb) {
    UIManager::load(UI::Type::guardian_list, makeParam(Locale::get("SELECT_CHANGE_ALLY"), GuardianListType::party,
                                                       deck, std::move(cb), nullptr, 0));
}

void GuardianListUI::init() {
    if (onInit) return;
    using platform::ui::requireElement;
    auto* root = gameObject();
    titleText = requireElement<platform::ui::Text>(root, "PopUp/frame/text_content");
    if (auto* node = platform::ui::requireObject(root, "PopUp/frame/frame_inner/loop_scroll"))
        scrollRect = RecycleScrollList::attachTo(node);
    exit_.bind(root, "PopUp/close_icon", [this] { onClickExit(); });
    // Without scroll content or the tile template the pools stay null; GetSlot then gives null and
    // ReturnSlot drops the tile without error.
    if (scrollRect && scrollRect->content) {
        auto& content = *scrollRect->content->gameObject();
        if (auto layout = PrefabManager::getInstancePrefab("guardian_list_slot")) {
            gradeSlotPool = makePool<GuardianIngredientSlot>(layout, content, GRADE_POOL_SIZE);
            partySlotPool = makePool<SettingCatalogueSlot>(layout, content, PARTY_POOL_SIZE);
            teamSlotPool = makePool<GuardianTeamSlot>(layout, content, TEAM_POOL_SIZE);
            swapSlotPool = makePool<BattleDeckSwapSlot>(layout, content, SWAP_POOL_SIZE);
        } else {
            Log::w(kGuardianListUITag, "no slot template guardian_list_slot");
        }
    }
    onInit = true;
    applyLocaleFont(titleText);
}

// Chooses the guardians for a type and their order. Material uses the soulstone sort over all
// guardians, and the other types use the base sort. Each source passes through withDefinition
// before it is sorted.
GuardianListUI::GuardianList GuardianListUI::listOf(GuardianListType type, int param,
                                                    const std::shared_ptr<GuardianList>& given) {
    auto base = [](const GuardianList& list) {
        return GuardianSortingSystem::baseSort(GuardianDataSet::withDefinition(list));
    };
    switch (type) {
        case LT::material:
            return GuardianSortingSystem::soulstoneSort(GuardianDataSet::withDefinition(GuardianDataSet::getAllGuardian()),
                                                        param);
        case LT::party: return base(GuardianDataSet::getPartyList(param, 1));
        case LT::forcefight_party: return base(GuardianDataSet::getWarParty());
        case LT::dispatch_deck:
            // A list from the caller wins for dispatch_deck; without one, the break leads on to
            // the registered party list of that name.
            if (given) return base(*given);
            break;
        default: break;
    }
    if (const char* name = partyListName(type)) {
        // Both a missing entry and an entry holding an empty function count as not registered;
        // calling an empty std::function would throw.
        if (const GuardianPartyLists::Fn* list = GuardianPartyLists::find(name); list && *list)
            return base((*list)(param));
        Log::w(kGuardianListUITag, "party list not registered", name);
        return {};
    }
    Log::w(kGuardianListUITag, "unknown list type", static_cast<int>(type));
    return {};
}

void GuardianListUI::build(const UIParam& param) {
    init();
    if (titleText) titleText->text = paramOr<std::string>(param, "title", "");
    selectCb = paramOr<SelectCb>(param, "cb", nullptr);
    listType = paramOr<GuardianListType>(param, "type", LT::dungeon_party);
    const int arg = paramOr<int>(param, "param", 0);
    // This list has two uses: for material it is handed to each tile, and for dispatch_deck it is
    // the list to show.
    auto unable = paramOr<std::shared_ptr<GuardianList>>(param, "unable_guardian_list", nullptr);
    const int need = paramOr<int>(param, "need_soulstone", 0);
    // Old cells leave before the new list is built. listType may already differ from theirs, which
    // does no harm because ReturnSlot goes by the tile's own class.
    if (scrollRect) scrollRect->clearCells();
    // Material tiles are 30 units taller than the rest, 185 against 155. GetSlot applies the size,
    // so it must be set before the scroll list asks for tiles.
    cellSize = listType == LT::material ? platform::ui::Vec2{122, 185} : platform::ui::Vec2{122, 155};

    auto close = [this](const std::string& type) { selectSlotCb(type); };
    ParamList params;
    for (auto& g : listOf(listType, arg, unable)) {
        switch (listType) {
            case LT::material: params.push_back(GuardianIngredientSlot::makeParam(g, need, unable, close)); break;
            case LT::party: params.push_back(SettingCatalogueSlot::makeParam(g, false, close, true)); break;
            case LT::team:
                // Team picks keep the picker open, so several guardians can be picked in a row;
                // the other clickable types close it after one.
                params.push_back(GuardianTeamSlot::makeParam(
                    g, [this](const std::string& type) { selectSlotCbWithNoClose(type); }));
                break;
            case LT::dispatch_deck:
                // When the caller supplied the list, its tiles get an empty callback and a click
                // picks nothing; otherwise a click picks and closes.
                params.push_back(BattleDeckSwapSlot::makeParam(g, unable ? GuardianListSlot::ClickCb() : close));
                break;
            default: params.push_back(BattleDeckSwapSlot::makeParam(g, close)); break;
        }
    }
    // The tile class of these parameters must match the pool GetSlot uses for listType, so a new
    // type needs the same choice in both switches.
    if (scrollRect) scrollRect->build(RecycleScrollList::makeParam(this, std::move(params), 0, false, 0, 5000, false));
    gameObject()->setActive(true);
}

void GuardianListUI::selectSlotCb(const std::string& guardianType) {
    // The local copy keeps the callable alive while it runs, even if the callback causes selectCb
    // to be replaced.
    auto cb = selectCb;
    if (cb) cb(guardianType);
    // Unloading comes after the callback, so the pick is delivered while the picker is still
    // loaded; with no callback it simply closes.
    UIManager::unload(this, false);
}

void GuardianListUI::selectSlotCbWithNoClose(const std::string& guardianType) {
    auto cb = selectCb;
    if (cb) cb(guardianType);
}

void GuardianListUI::onClickExit() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(this, false);
}

bool GuardianListUI::onBack() {
    UIManager::unload(this, false);
    return true;
}

ISlotUI* GuardianListUI::GetSlot() {
    ISlotUI* slot = nullptr;
    switch (listType) {
        case LT::material: slot = take(gradeSlotPool.get()); break;
        case LT::team: slot = take(teamSlotPool.get()); break;
        case LT::party: slot = take(partySlotPool.get()); break;
        default: slot = take(swapSlotPool.get()); break;
    }
    // The size is set each time a tile is lent, so a reused tile does not depend on the size it
    // had before.
    if (slot && slot->rectTransform()) slot->rectTransform()->setSize(cellSize);
    return slot;
}

void GuardianListUI::ReturnSlot(ISlotUI* slot) {
    if (!slot) return;
    // The class of the tile decides its pool, since listType may have changed since it was lent.
    const auto& cls = typeid(*slot);
    if (cls == typeid(GuardianIngredientSlot)) {
        if (gradeSlotPool) gradeSlotPool->ReturnObj(static_cast<GuardianIngredientSlot*>(slot));
    } else if (cls == typeid(GuardianTeamSlot)) {
        if (teamSlotPool) teamSlotPool->ReturnObj(static_cast<GuardianTeamSlot*>(slot));
    } else if (cls == typeid(BattleDeckSwapSlot)) {
        // The exact typeid match is what makes the static_cast valid here and in the branches
        // above.
        if (swapSlotPool) swapSlotPool->ReturnObj(static_cast<BattleDeckSwapSlot*>(slot));
    } else if (auto* s = dynamic_cast<SettingCatalogueSlot*>(slot)) {
        if (partySlotPool) partySlotPool->ReturnObj(s);
    } else {
        Log::w(kGuardianListUITag, "a tile of no pool given back");
    }
}

void GuardianListUI::reloadLocale() {
    if (!onInit) return;
    applyLocaleFont(titleText);
    // Tiles on show are out of their pools, so they are reloaded here and the waiting ones below;
    // together this covers tiles that will be reused later.
    if (scrollRect)
        for (auto* s : scrollRect->getISlotList())
            if (auto* ui = dynamic_cast<UI*>(s)) ui->reloadLocale();
    reloadWaiting(gradeSlotPool.get());
    reloadWaiting(partySlotPool.get());
    reloadWaiting(teamSlotPool.get());
    reloadWaiting(swapSlotPool.get());
}

void GuardianListUI::onDestroy() { exit_.release(); }

}  // namespace game
