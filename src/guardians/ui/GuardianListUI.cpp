// The guardian picker: its parts, the content deck lists and the pick.
#include "guardians/ui/GuardianListUI.h"

#include "arena/ArenaDataSet.h"
#include "arena/TowerDataSet.h"
#include "battle/ui/BattleDeckSlot.h"
#include "core/foundation/Log.h"
#include "dmons/DmonDataSet.h"
#include "dungeons/DispatchDataSet.h"
#include "dungeons/DungeonDataSet.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianSortingSystem.h"
#include "inventions/InventionDungeonDataSet.h"
#include "platform/ui/Find.h"
#include "raid/GuildbossDataSet.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

const bool kRegistered = UIRegistry::add<GuardianListUI>("GuardianListUI");

constexpr const char* kTag = "[GuardianListUI]";
using LT = GuardianListUI::GuardianListType;

}  // namespace

UIParam GuardianListUI::makeParam(const std::string& title, GuardianListType type, int param, SelectCb cb,
                                  std::shared_ptr<GuardianList> unableList, bool needSoulstone) {
    auto p = newParam();
    (*p)["title"] = title;
    (*p)["type"] = type;
    (*p)["param"] = param;
    (*p)["cb"] = std::move(cb);
    (*p)["unable_guardian_list"] = std::move(unableList);
    (*p)["need_soulstone"] = needSoulstone ? 1 : 0;
    return p;
}

void GuardianListUI::init() {
    if (onInit) return;
    using platform::ui::requireElement;
    auto* root = gameObject();
    titleText = requireElement<platform::ui::Text>(root, "PopUp/frame/text_content");
    if (auto* node = platform::ui::requireObject(root, "PopUp/frame/frame_inner/loop_scroll"))
        scrollRect = RecycleScrollList::attachTo(node);
    exit_.bind(root, "PopUp/close_icon", [this] { onClickExit(); });
    if (scrollRect && scrollRect->content) {
        auto layout = PrefabManager::getInstancePrefab("guardian_list_slot");
        if (layout)
            swapSlotPool = std::make_unique<ObjectPool<BattleDeckSwapSlot>>(
                [layout](platform::GameObject* p) { return layout->instantiate(p); }, *scrollRect->content->gameObject(),
                SWAP_POOL_SIZE);
        else
            Log::w(kTag, "no slot template guardian_list_slot");
    }
    onInit = true;
    applyLocaleFont(titleText);
}

std::optional<GuardianListUI::GuardianList> GuardianListUI::partyListOf(GuardianListType type,
                                                                        const std::shared_ptr<GuardianList>& given,
                                                                        int param) {
    switch (type) {
        case LT::party: return GuardianDataSet::getPartyList(param, 1);
        case LT::dungeon_party: return DungeonDataSet::partyList;
        case LT::pyramid_party: return TowerDataSet::partyList;
        case LT::pvp_party: return ArenaDataSet::partyList;
        case LT::dmon_party: return DmonDataSet::partyList;
        case LT::invention_dungeon_party: return InventionDungeonDataSet::partyList;
        case LT::dispatch_deck: return given ? *given : DispatchDataSet::partyList;
        case LT::guildboss_party: return GuildbossDataSet::partyList;
        case LT::forcefight_party: return GuardianDataSet::getWarParty();
        default: return std::nullopt;
    }
}

void GuardianListUI::build(const UIParam& param) {
    init();
    if (titleText) titleText->text = paramOr<std::string>(param, "title", "");
    selectCb = paramOr<SelectCb>(param, "cb", nullptr);
    listType = paramOr<GuardianListType>(param, "type", LT::dungeon_party);
    auto given = paramOr<std::shared_ptr<GuardianList>>(param, "unable_guardian_list", nullptr);
    if (scrollRect) scrollRect->clearCells();
    auto list = partyListOf(listType, given, paramOr<int>(param, "param", 0));
    if (!list) {
        Log::w(kTag, "the list of type", static_cast<int>(listType), "not built yet");
        list.emplace();
    }
    const bool noClick = listType == LT::dispatch_deck && given;
    ParamList params;
    for (auto& g : GuardianSortingSystem::baseSort(GuardianDataSet::withDefinition(*list))) {
        GuardianListSlot::ClickCb cb;
        if (!noClick) cb = [this](const std::string& type) { selectSlotCb(type); };
        params.push_back(BattleDeckSwapSlot::makeParam(g, std::move(cb)));
    }
    if (scrollRect) scrollRect->build(RecycleScrollList::makeParam(this, std::move(params), 0, false, 0, 5000, false));
    gameObject()->setActive(true);
}

void GuardianListUI::selectSlotCb(const std::string& guardianType) {
    auto cb = selectCb;
    if (cb) cb(guardianType);
    UIManager::unload(this, false);
}

void GuardianListUI::onClickExit() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(this, false);
}

bool GuardianListUI::onBack() {
    UIManager::unload(this, false);
    return true;
}

ISlotUI* GuardianListUI::GetSlot() { return swapSlotPool ? swapSlotPool->GetObj() : nullptr; }

void GuardianListUI::ReturnSlot(ISlotUI* slot) {
    if (!slot || !swapSlotPool) return;
    if (auto* s = dynamic_cast<BattleDeckSwapSlot*>(slot)) swapSlotPool->ReturnObj(s);
}

void GuardianListUI::reloadLocale() {
    if (!onInit) return;
    applyLocaleFont(titleText);
    if (scrollRect)
        for (auto* s : scrollRect->getISlotList())
            if (auto* ui = dynamic_cast<UI*>(s)) ui->reloadLocale();
    if (swapSlotPool) swapSlotPool->reloadLocale();
}

void GuardianListUI::onDestroy() { exit_.release(); }

}  // namespace game
