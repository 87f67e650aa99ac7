// The invention inventory popup.
#include "inventions/InventionPopup.h"

#include <algorithm>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "core/platform/PluginControl.h"
#include "guardians/data/GuardianDataSet.h"
#include "inventions/InventionAssemblePopup.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionDetailPopup.h"
#include "inventions/InventionDisassemblePopup.h"
#include "inventions/InventionFilterUI.h"
#include "inventions/InventionLogic.h"
#include "market/CashDataSet.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/PrefabManager.h"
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
using Key = Updater::CallbackKey;
using B = Invention::Bookmark;
constexpr const char* kInventionPopupTag = "[InventionPopup]";

const bool kInventionPopupRegistered = UIRegistry::add<InventionPopup>("InventionPopup");

const std::pair<B, const char*> kInventionPopupMarks[] = {{B::Patch, "BookmarkPatch"},
                                                          {B::Publi, "BookmarkPubli"},
                                                          {B::Cheat, "BookmarkCheat"},
                                                          {B::Stage, "BookmarkStage"},
                                                          {B::ForceFight, "BookmarkForceFight"}};

std::string inventionPopupFilled(const std::string& key, const std::vector<std::string>& values) {
    return Locale::getValue(key, values).value_or(key);
}

}  // namespace

UIParam InventionPopup::makeParam(const std::string& type) {
    auto p = newParam();
    (*p)["guardian_type"] = type;
    return p;
}

void InventionPopup::init() {
    if (onInit_) return;
    auto* root = gameObject();
    const std::string frame = "PopUp/frame/";
    materialText_ = requireElement<platform::ui::Text>(root, frame + "ResourceBar_Grid/MicroChip/Text");
    cashText_ = requireElement<platform::ui::Text>(root, frame + "ResourceBar_Grid/Diamond/Text");
    if (auto* node = requireObject(root, frame + "FrameScroll/LoopScroll")) list_ = RecycleScrollList::attachTo(node);
    const char* slotPaths[] = {"BG/InventionBigSlot", "BG/InventionBigSlot2"};
    for (int i = 0; i < 2; ++i) {
        auto* node = requireObject(root, frame + slotPaths[i]);
        if (!node) continue;
        slots_[i] = node->getComponent<InventionEquipSlot>();
        if (!slots_[i]) slots_[i] = node->addComponent<InventionEquipSlot>();
        slots_[i]->init();
    }
    assemble_.bind(root, frame + "Panel/Btn_compose", [this] { onClickAssembleBtn(); });
    assembleText_ = requireElement<platform::ui::Text>(root, frame + "Panel/Btn_compose/text");
    disassemble_.bind(root, frame + "Panel/Btn_decompose", [this] { onClickDisassembleBtn(); });
    disassembleText_ = requireElement<platform::ui::Text>(root, frame + "Panel/Btn_decompose/text");
    unEquipAll_.bind(root, frame + "Panel/Btn_UnEquipAll", [this] { onClickUnEquipAllBtn(); });
    unEquipAllObj_ = unEquipAll_.button ? unEquipAll_.button->gameObject() : nullptr;
    unEquipAllText_ = requireElement<platform::ui::Text>(root, frame + "Panel/Btn_UnEquipAll/text");
    expand_.bind(root, frame + "Owned/btn", [this] { onClickExpandBtn(); });
    ownedText_ = requireElement<platform::ui::Text>(root, frame + "Owned/text");
    close_.bind(root, "PopUp/close_icon", [this] { onClickCloseBtn(); });
    dim_.bind(root, "dim", [this] { onClickCloseBtn(); });
    filter_.bind(root, "PopUp/Btn_filter", [this] { onClickFilterBtn(); });
    tutorialObj_ = requireObject(root, "PopUp/tutorial");
    tutorial_.bind(root, "PopUp/tutorial/frame/Button", [this] { onClickTutorialBtn(); });
    for (const auto& [group, name] : kInventionPopupMarks) {
        auto* toggle = requireElement<platform::ui::Toggle>(root, frame + "Filter/" + name);
        bookmarkToggles_[group] = toggle;
        if (!toggle) continue;
        const int id = toggle->onValueChanged.addListener([this, g = group](bool on) { onChangeBookmark(g, on); });
        toggleHooks_.push_back({toggle, toggle->gameObject()->weak_from_this(), id});
    }
    if (list_ && list_->content) {
        auto layout = PrefabManager::getInstancePrefab("invention_list_slot");
        slotPool_ = std::make_unique<ObjectPool<InventionListSlot>>(
            [layout](platform::GameObject* p) {
                return layout ? layout->instantiate(p) : platform::GameObject::create("missing_slot");
            },
            *list_->content->gameObject(), POOL_SIZE);
    }
    InventionFilterAssistant::init(*this);
    onInit_ = true;
    initLocale();
}

void InventionPopup::initLocale() {
    if (!onInit_) return;
    applyLocaleFont({materialText_, cashText_, ownedText_, assembleText_, disassembleText_, unEquipAllText_});
    if (assembleText_) assembleText_->text = Locale::get("INVENTION_ASSEMBLE");
    if (disassembleText_) disassembleText_->text = Locale::get("INVENTION_DISASSEMBLE");
    if (unEquipAllText_) unEquipAllText_->text = Locale::get("INVENTION_ALL_UNEQUIPED");
}

void InventionPopup::reloadLocale() {
    initLocale();
    if (list_)
        for (auto* s : list_->getISlotList())
            if (auto* ui = dynamic_cast<UI*>(s)) ui->reloadLocale();
    if (slotPool_) slotPool_->reloadLocale();
    buildOwnedText();
}

std::shared_ptr<Guardian> InventionPopup::guardian() const {
    return guardianType.empty() ? nullptr : GuardianDataSet::getGuardian(guardianType);
}

void InventionPopup::build(const UIParam& param) {
    init();
    for (auto* s : slots_) setShown(s ? s->gameObject() : nullptr, false);
    inventionList = InventionDataSet::getInventionList();
    guardianType = param ? paramOr<std::string>(param, "guardian_type", "") : "";
    setShown(unEquipAllObj_, !guardianType.empty());
    for (auto& [group, toggle] : bookmarkToggles_)
        if (toggle) toggle->setIsOn(false);
    _currentBookmark = B::None;
    InventionFilterAssistant::setBase(*this);
    setShown(tutorialObj_, false);
    buildCash();
    buildMaterial();
    buildScroll(false);
    buildOwnedText();
    buildSelected();
    gameObject()->setActive(true);
    PluginControl::tracking("island_lab_enter");
}

void InventionPopup::buildCash() {
    if (cashText_) cashText_->text = Util::digit(PlayerDataSet::player ? PlayerDataSet::player->cash : 0);
}

void InventionPopup::buildMaterial() {
    auto pi = InventionDataSet::getPlayerInvention();
    if (materialText_) materialText_->text = Util::digit(pi ? pi->material : 0);
}

void InventionPopup::buildOwnedText() {
    if (!ownedText_) return;
    auto pi = InventionDataSet::getPlayerInvention();
    ownedText_->text = Util::digit(InventionDataSet::getInventionListCount()) + "/" +
                       Util::digit(pi ? pi->currentInventory() : 0);
}

void InventionPopup::buildScroll(bool refresh) {
    selectedInventionList = InventionSortingSystem::selectSort(InventionDataSet::getNotEquipInventionList(), this);
    if (_currentBookmark != B::None)
        std::erase_if(selectedInventionList, [this](const auto& i) { return i->bookmark != _currentBookmark; });
    if (!list_) return;
    auto g = guardian();
    ParamList params;
    params.reserve(selectedInventionList.size());
    for (const auto& invention : selectedInventionList)
        params.push_back(InventionListSlot::makeParam(invention, g, [this, id = invention->id] { openDetail(id); }));
    if (refresh) list_->refresh(std::move(params));
    else list_->build(RecycleScrollList::makeParam(this, std::move(params), 0, false, 0, 5000, false));
}

void InventionPopup::buildSelected() {
    auto g = guardian();
    for (int n = 1; n <= 2; ++n) {
        auto* slot = slots_[n - 1];
        if (!slot) continue;
        if (g) {
            auto worn = InventionDataSet::getInvention(n == 1 ? g->invention1 : g->invention2);
            slot->build(InventionEquipSlot::makeParam(n, worn, g, [this, n] { onClickSlot(n); }));
        } else {
            slot->build(InventionEquipSlot::makeParam(n, nullptr, nullptr, nullptr));
        }
    }
}

void InventionPopup::onClickSlot(int slot) {
    auto g = guardian();
    if (!g) return;
    const int64_t id = slot == 1 ? g->invention1 : g->invention2;
    if (id > 0) openDetail(id);
}

void InventionPopup::openDetail(int64_t inventionId) {
    UIManager::load(UI::Type::invention_detail, InventionDetailPopup::makeParam(inventionId, guardianType));
}

int InventionPopup::expandCost() {
    const auto& constants = InventionDataSet::invention_const_model;
    if (!constants) return -1;
    return CashDataSet::getCashCost(constants->inventory_expand_cost_key);
}

void InventionPopup::onClickExpandBtn() {
    SoundControl::playEffectBtn(1);
    const auto& constants = InventionDataSet::invention_const_model;
    const int cost = expandCost();
    if (!constants || cost < 0) {
        Log::w(kInventionPopupTag, "no expansion price for",
               constants ? constants->inventory_expand_cost_key : std::string("(no constants)"));
        return;
    }
    auto pi = InventionDataSet::getPlayerInvention();
    const int left = constants->inventory_max_expand - (pi ? pi->inventory_expand : 0);
    const std::string count = inventionPopupFilled(
        "INVENTION_EXPAND_INVENTORY_LIMIT", {Util::digit(left), Util::digit(constants->inventory_max_expand)});
    UIManager::loadYesNoCostPopup(Locale::get("INVENTION_EXPAND_INVENTORY"), RewardType::cash, Util::digit(cost),
                                  count, false,
                                  [this](const ObjectArray*) { InventionLogic::inventoryExpand([this] { afterExpand(); }); },
                                  nullptr, nullptr, nullptr, true);
}

void InventionPopup::afterExpand() {
    buildCash();
    buildOwnedText();
    Updater::runCallback(Key::resource_change_cash);
    auto pi = InventionDataSet::getPlayerInvention();
    UIManager::openAlertPopup(
        inventionPopupFilled("INVENTION_INVENTORY_EXPAND_SUCCESS", {Util::digit(pi ? pi->currentInventory() : 0)}));
}

void InventionPopup::onClickAssembleBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::invention_assemble, InventionAssemblePopup::makeParam(selectedInventionList));
}

void InventionPopup::onClickDisassembleBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::invention_disassemble, InventionDisassemblePopup::makeParam(selectedInventionList));
}

void InventionPopup::onClickUnEquipAllBtn() {
    UIManager::loadYesNoPopup(Locale::get("INVENTION_ALL_UNEQUIPED_ASK"), [this](const ObjectArray*) { unEquipAll(); });
}

void InventionPopup::unEquipAll() {
    auto g = guardian();
    if (!g) {
        Log::w(kInventionPopupTag, "unequip-all: no guardian", guardianType);
        return;
    }
    InventionLogic::UnEquipAll([this] { afterUnEquipAll(); }, g->guardian_type);
}

void InventionPopup::afterUnEquipAll() {
    UIManager::openAlertPopup(Locale::get("INVENTION_ALL_UNEQUIPED_SUCCESS"));
    Updater::runCallback(Key::invention_equip);
    buildScroll(false);
    buildSelected();
}

void InventionPopup::onClickFilterBtn() {
    UIManager::load(UI::Type::invention_filter, InventionFilterUI::makeParam(this));
}

void InventionPopup::onClickCloseBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(UI::Type::invention_list);
}

void InventionPopup::onClickTutorialBtn() {
    setShown(tutorialObj_, false);
    onClickCloseBtn();
    Updater::runCallback(Key::tutorial_message);
}

void InventionPopup::onChangeBookmark(B group, bool on) {
    if (!on) {
        for (auto& [g, toggle] : bookmarkToggles_)
            if (toggle && toggle->isOn()) return;  // another group took over
    }
    const B next = on ? group : B::None;
    if (next == _currentBookmark) return;
    _currentBookmark = next;
    buildScroll(false);
}

bool InventionPopup::startTutorialRoutine(const std::string& routine, int stepId) {
    if (routine != "DIM_DEFAULT") return false;
    startRoutine(DIM_DEFAULT(stepId));
    return true;
}

platform::Routine InventionPopup::DIM_DEFAULT(int) {
    co_await platform::nextFrame();
    if (tutorialObj_) TutorialHost::activeTutorialObj(tutorialObj_);
}

// ---- listeners

void InventionPopup::onCashChange() {
    buildCash();
    buildMaterial();
}

void InventionPopup::onMaterialChange() { buildMaterial(); }

void InventionPopup::onInventoryChange() {
    inventionList = InventionDataSet::getInventionList();
    buildScroll(false);
    buildMaterial();
    buildOwnedText();
    handToWorkshop();
}

void InventionPopup::onEquipChange() {
    inventionList = InventionDataSet::getInventionList();
    buildScroll(false);
    buildSelected();
}

void InventionPopup::onInventionRefresh() {
    buildScroll(true);
    buildSelected();
    handToWorkshop();
}

void InventionPopup::handToWorkshop() {
    if (auto* assemble = dynamic_cast<InventionAssemblePopup*>(UIManager::getUI(UI::Type::invention_assemble)))
        assemble->setSelectedInventionList(selectedInventionList);
    if (auto* disassemble = dynamic_cast<InventionDisassemblePopup*>(UIManager::getUI(UI::Type::invention_disassemble)))
        disassemble->setSelectedInventionList(selectedInventionList);
}

void InventionPopup::linkCallback() {
    Updater::addCallbackNoParam(Key::resource_change_cash, this, &InventionPopup::onCashChange);
    Updater::addCallbackNoParam(Key::resource_change_material, this, &InventionPopup::onMaterialChange);
    Updater::addCallbackNoParam(Key::invention_option_change, this, &InventionPopup::onMaterialChange);
    Updater::addCallbackNoParam(Key::invention_assemble, this, &InventionPopup::onInventoryChange);
    Updater::addCallbackNoParam(Key::invention_disassemble, this, &InventionPopup::onInventoryChange);
    Updater::addCallbackNoParam(Key::invention_equip, this, &InventionPopup::onEquipChange);
    Updater::addCallbackNoParam(Key::invention_bookmark, this, &InventionPopup::onInventionRefresh);
    Updater::addCallbackNoParam(Key::invention_reinforce, this, &InventionPopup::onInventionRefresh);
    Updater::addCallbackNoParam(Key::invention_reinforce_reset, this, &InventionPopup::onInventionRefresh);
}

void InventionPopup::unlinkCallback() {
    Updater::removeCallback(Key::resource_change_cash, this, &InventionPopup::onCashChange);
    Updater::removeCallback(Key::resource_change_material, this, &InventionPopup::onMaterialChange);
    Updater::removeCallback(Key::invention_option_change, this, &InventionPopup::onMaterialChange);
    Updater::removeCallback(Key::invention_assemble, this, &InventionPopup::onInventoryChange);
    Updater::removeCallback(Key::invention_disassemble, this, &InventionPopup::onInventoryChange);
    Updater::removeCallback(Key::invention_equip, this, &InventionPopup::onEquipChange);
    Updater::removeCallback(Key::invention_bookmark, this, &InventionPopup::onInventionRefresh);
    Updater::removeCallback(Key::invention_reinforce, this, &InventionPopup::onInventionRefresh);
    Updater::removeCallback(Key::invention_reinforce_reset, this, &InventionPopup::onInventionRefresh);
}

ISlotUI* InventionPopup::GetSlot() { return slotPool_ ? slotPool_->GetObj() : nullptr; }

void InventionPopup::ReturnSlot(ISlotUI* slot) {
    if (auto* s = dynamic_cast<InventionListSlot*>(slot); s && slotPool_) slotPool_->ReturnObj(s);
}

void InventionPopup::onDestroy() {
    for (auto& h : toggleHooks_)
        if (h.obj.lock()) h.toggle->onValueChanged.removeListener(h.id);
    toggleHooks_.clear();
    for (auto* b : {&dim_, &close_, &expand_, &assemble_, &disassemble_, &unEquipAll_, &filter_, &tutorial_})
        b->release();
}

}  // namespace game
