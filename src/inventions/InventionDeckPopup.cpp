// The invention pick popup of the deck screens and its read-only detail.
#include "inventions/InventionDeckPopup.h"

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "guardians/data/GuardianDataSet.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionDetailPopup.h"
#include "inventions/InventionFilterUI.h"
#include "inventions/InventionLogic.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/ResourceManager.h"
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
using Text = platform::ui::Text;
constexpr const char* kInventionDeckPopupTag = "[InventionDeckPopup]";

const bool kInventionDeckPopupRegistered = UIRegistry::add<InventionDeckPopup>("InventionDeckPopup");
const bool kInventionDeckDetailPopupRegistered = UIRegistry::add<InventionDeckDetailPopup>("InventionDeckDetailPopup");

void deckSetText(Text* t, const std::string& s) {
    if (t) t->text = s;
}

std::string deckCash() { return Util::digit(PlayerDataSet::player ? PlayerDataSet::player->cash : 0); }

std::string deckMaterial() {
    auto pi = InventionDataSet::getPlayerInvention();
    return Util::digit(pi ? pi->material : 0);
}

}  // namespace

// ---- pick popup

UIParam InventionDeckPopup::makeParam(const std::string& type) {
    auto p = newParam();
    (*p)["guardian_type"] = type;
    return p;
}

void InventionDeckPopup::init() {
    if (onInit_) return;
    auto* root = gameObject();
    const std::string frame = "PopUp/frame/";
    materialText_ = requireElement<Text>(root, frame + "ResourceBar_Grid/MicroChip/Text");
    cashText_ = requireElement<Text>(root, frame + "ResourceBar_Grid/Diamond/Text");
    if (auto* node = requireObject(root, frame + "FrameScroll/LoopScroll")) list_ = RecycleScrollList::attachTo(node);
    const char* slotPaths[] = {"BG/InventionBigSlot", "BG/InventionBigSlot2"};
    for (int i = 0; i < 2; ++i) {
        auto* node = requireObject(root, frame + slotPaths[i]);
        if (!node) continue;
        slots_[i] = node->getComponent<InventionEquipSlot>();
        if (!slots_[i]) slots_[i] = node->addComponent<InventionEquipSlot>();
        slots_[i]->init();
    }
    dim_.bind(root, "dim", [this] { onClickCloseBtn(); });
    close_.bind(root, "PopUp/close_icon", [this] { onClickCloseBtn(); });
    filter_.bind(root, "PopUp/Btn_filter", [this] { onClickFilterBtn(); });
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
    reloadLocale();
}

void InventionDeckPopup::reloadLocale() {
    if (!onInit_) return;
    applyLocaleFont({materialText_, cashText_});
    if (list_)
        for (auto* s : list_->getISlotList())
            if (auto* ui = dynamic_cast<UI*>(s)) ui->reloadLocale();
    if (slotPool_) slotPool_->reloadLocale();
}

std::shared_ptr<Guardian> InventionDeckPopup::guardian() const {
    return guardianType.empty() ? nullptr : GuardianDataSet::getGuardian(guardianType);
}

void InventionDeckPopup::build(const UIParam& param) {
    init();
    for (auto* s : slots_) setShown(s ? s->gameObject() : nullptr, false);
    inventionList = InventionDataSet::getInventionList();
    guardianType = param ? paramOr<std::string>(param, "guardian_type", "") : "";
    InventionFilterAssistant::setBase(*this);
    buildCash();
    buildMaterial();
    buildScroll(false);
    buildSelected();
    gameObject()->setActive(true);
}

void InventionDeckPopup::buildCash() { deckSetText(cashText_, deckCash()); }
void InventionDeckPopup::buildMaterial() { deckSetText(materialText_, deckMaterial()); }

void InventionDeckPopup::buildScroll(bool refresh) {
    selectedInventionList = InventionSortingSystem::selectSort(InventionDataSet::getNotEquipInventionList(), this);
    if (!list_) return;
    auto g = guardian();
    ParamList params;
    params.reserve(selectedInventionList.size());
    for (const auto& invention : selectedInventionList)
        params.push_back(InventionListSlot::makeParam(invention, g, [this, id = invention->id] { openDetail(id); }));
    if (refresh) list_->refresh(std::move(params));
    else list_->build(RecycleScrollList::makeParam(this, std::move(params), 0, false, 0, 5000, false));
}

void InventionDeckPopup::buildSelected() {
    auto g = guardian();
    for (int n = 1; n <= 2; ++n) {
        auto* slot = slots_[n - 1];
        if (!slot) continue;
        if (!g) {
            slot->build(InventionEquipSlot::makeParam(n, nullptr, nullptr, nullptr));
            continue;
        }
        auto worn = InventionDataSet::getInvention(n == 1 ? g->invention1 : g->invention2);
        slot->build(InventionEquipSlot::makeParam(n, worn, g, [this, n] {
            auto now = guardian();
            const int64_t id = now ? (n == 1 ? now->invention1 : now->invention2) : 0;
            if (id > 0) openDetail(id);
        }));
    }
}

void InventionDeckPopup::openDetail(int64_t inventionId) {
    UIManager::load(UI::Type::invention_deck_detail, InventionDeckDetailPopup::makeParam(inventionId, guardianType));
}

void InventionDeckPopup::onClickCloseBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(this);
    Updater::runCallback(Key::unload_invention_deck_popup);
}

void InventionDeckPopup::onClickFilterBtn() {
    UIManager::load(UI::Type::invention_filter, InventionFilterUI::makeParam(this));
}

void InventionDeckPopup::onCashChange() {
    buildCash();
    buildMaterial();
}

void InventionDeckPopup::onInventoryChange() {
    inventionList = InventionDataSet::getInventionList();
    buildScroll(false);
    buildMaterial();
}

void InventionDeckPopup::onEquipChange() {
    inventionList = InventionDataSet::getInventionList();
    buildScroll(false);
    buildSelected();
}

void InventionDeckPopup::linkCallback() {
    Updater::addCallbackNoParam(Key::resource_change_cash, this, &InventionDeckPopup::onCashChange);
    Updater::addCallbackNoParam(Key::invention_option_change, this, &InventionDeckPopup::buildMaterial);
    Updater::addCallbackNoParam(Key::invention_assemble, this, &InventionDeckPopup::onInventoryChange);
    Updater::addCallbackNoParam(Key::invention_disassemble, this, &InventionDeckPopup::onInventoryChange);
    Updater::addCallbackNoParam(Key::invention_equip, this, &InventionDeckPopup::onEquipChange);
}

void InventionDeckPopup::unlinkCallback() {
    Updater::removeCallback(Key::resource_change_cash, this, &InventionDeckPopup::onCashChange);
    Updater::removeCallback(Key::invention_option_change, this, &InventionDeckPopup::buildMaterial);
    Updater::removeCallback(Key::invention_assemble, this, &InventionDeckPopup::onInventoryChange);
    Updater::removeCallback(Key::invention_disassemble, this, &InventionDeckPopup::onInventoryChange);
    Updater::removeCallback(Key::invention_equip, this, &InventionDeckPopup::onEquipChange);
}

ISlotUI* InventionDeckPopup::GetSlot() { return slotPool_ ? slotPool_->GetObj() : nullptr; }

void InventionDeckPopup::ReturnSlot(ISlotUI* slot) {
    if (auto* s = dynamic_cast<InventionListSlot*>(slot); s && slotPool_) slotPool_->ReturnObj(s);
}

void InventionDeckPopup::onDestroy() {
    for (auto* b : {&dim_, &close_, &filter_}) b->release();
}

// ---- deck detail

UIParam InventionDeckDetailPopup::makeParam(int64_t id, const std::string& type) {
    return InventionDetailPopup::makeParam(id, type);
}

void InventionDeckDetailPopup::init() {
    if (onInit_) return;
    auto* root = gameObject();
    const std::string f = "PopUp/frame/";
    materialText_ = requireElement<Text>(root, f + "ResourceBar_Grid/MicroChip/Text");
    shardText_ = requireElement<Text>(root, f + "ResourceBar_Grid/Flake/Text");
    cashText_ = requireElement<Text>(root, f + "ResourceBar_Grid/Diamond/Text");
    info_.bind(root, f);
    equip_.bind(root, f + "BtnGrid/btn_equip", [this] { onClickEquipBtn(); });
    equipBtnText_ = requireElement<Text>(root, f + "BtnGrid/btn_equip/Text");
    unequip_.bind(root, f + "BtnGrid/btn_cancel", [this] { onClickUnequipBtn(); });
    unequipBtnText_ = requireElement<Text>(root, f + "BtnGrid/btn_cancel/Text");
    dim_.bind(root, "dim", [this] { onClickCloseBtn(); });
    close_.bind(root, "PopUp/close_icon", [this] { onClickCloseBtn(); });
    onInit_ = true;
    initLocale();
}

void InventionDeckDetailPopup::initLocale() {
    if (!onInit_) return;
    applyLocaleFont({materialText_, shardText_, cashText_, equipBtnText_, unequipBtnText_});
    info_.initLocale();
    deckSetText(equipBtnText_, Locale::get("INVENTION_EQUIP"));
    deckSetText(unequipBtnText_, Locale::get("INVENTION_UNEQUIP"));
}

void InventionDeckDetailPopup::reloadLocale() {
    initLocale();
    if (InventionDataSet::getInvention(inventionId)) buildInvention();
}

std::shared_ptr<Guardian> InventionDeckDetailPopup::guardian() const {
    return guardianType.empty() ? nullptr : GuardianDataSet::getGuardian(guardianType);
}

void InventionDeckDetailPopup::build(const UIParam& param) {
    init();
    guardianType = paramOr<std::string>(param, "guardian_type", "");
    inventionId = paramOr<int64_t>(param, "invention_id", 0);
    missing_ = !InventionDataSet::getInvention(inventionId);
    if (missing_) {
        Log::w(kInventionDeckPopupTag, "Invention is null. Invention ID is " + std::to_string(inventionId));
        return;
    }
    buildCounters();
    buildInvention();
    buildBtn();
    gameObject()->setActive(true);
}

void InventionDeckDetailPopup::afterActivate() {
    if (missing_) UIManager::unload(UI::Type::invention_deck_detail);
}

void InventionDeckDetailPopup::buildCash() { deckSetText(cashText_, deckCash()); }
void InventionDeckDetailPopup::buildMaterial() { deckSetText(materialText_, deckMaterial()); }

void InventionDeckDetailPopup::buildCounters() {
    buildMaterial();
    auto pi = InventionDataSet::getPlayerInvention();
    deckSetText(shardText_, Util::digit(pi ? pi->shard : 0));
    buildCash();
}

void InventionDeckDetailPopup::buildInvention() {
    auto inv = InventionDataSet::getInvention(inventionId);
    if (!inv) return;
    if (info_.bigSlot) info_.bigSlot->buildBase(inv->model());
    info_.showTexts(*inv);
    auto grade = InventionDataSet::getInventionGrade(*inv);
    if (!grade || grade->option_count < 1) deckSetText(info_.countText, "");
    else
        deckSetText(info_.countText, Locale::getValue("INVENTION_REMAIN_CHANGE_OPTION", {Util::digit(inv->option_change_count)})
                                    .value_or(Util::digit(inv->option_change_count)));
}

void InventionDeckDetailPopup::buildBtn() {
    setShown(equip_.button ? equip_.button->gameObject() : nullptr, false);
    setShown(unequip_.button ? unequip_.button->gameObject() : nullptr, false);
    auto g = guardian();
    if (!g) return;
    const bool worn = InventionDetailPopup::wornSlotOf(*g, inventionId) != 0;
    PopupButton& shown = worn ? unequip_ : equip_;
    setShown(shown.button ? shown.button->gameObject() : nullptr, true);
}

void InventionDeckDetailPopup::onClickEquipBtn() {
    SoundControl::playEffectBtn(1);
    auto g = guardian();
    if (!g || !InventionDataSet::getInvention(inventionId)) return;
    const int slot = InventionDetailPopup::equipSlotFor(*g);
    if (slot < 0) {
        UIManager::playToast(Locale::get("INVENTION_NOT_UNLOCK"));
        return;
    }
    if (slot == 0) {
        UIManager::load(UI::Type::invention_change,
                        InventionChangePopup::makeParam(g->invention1, g->invention2, inventionId, g->guardian_type));
        return;
    }
    InventionLogic::equip(g->guardian_type, slot, inventionId, [this] { afterEquip(); });
}

void InventionDeckDetailPopup::onClickUnequipBtn() {
    SoundControl::playEffectBtn(1);
    auto g = guardian();
    if (!g) return;
    const int slot = InventionDetailPopup::wornSlotOf(*g, inventionId);
    if (slot == 0) {
        Log::w(kInventionDeckPopupTag, "unequip: invention", inventionId, "is not worn by", guardianType);
        return;
    }
    InventionLogic::unequip(g->guardian_type, slot, [this] { afterEquip(); });
}

void InventionDeckDetailPopup::afterEquip() {
    Updater::runCallback(Key::invention_equip);
    UIManager::unload(UI::Type::invention_deck_detail);
}

void InventionDeckDetailPopup::onClickCloseBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(UI::Type::invention_deck_detail);
}

void InventionDeckDetailPopup::linkCallback() {
    Updater::addCallbackNoParam(Key::invention_option_change, this, &InventionDeckDetailPopup::buildInvention);
    Updater::addCallbackNoParam(Key::resource_change_cash, this, &InventionDeckDetailPopup::buildCash);
    Updater::addCallbackNoParam(Key::invention_equip, this, &InventionDeckDetailPopup::buildBtn);
    Updater::addCallbackNoParam(Key::resource_change_material, this, &InventionDeckDetailPopup::buildMaterial);
}

void InventionDeckDetailPopup::unlinkCallback() {
    Updater::removeCallback(Key::invention_option_change, this, &InventionDeckDetailPopup::buildInvention);
    Updater::removeCallback(Key::resource_change_cash, this, &InventionDeckDetailPopup::buildCash);
    Updater::removeCallback(Key::invention_equip, this, &InventionDeckDetailPopup::buildBtn);
    Updater::removeCallback(Key::resource_change_material, this, &InventionDeckDetailPopup::buildMaterial);
}

void InventionDeckDetailPopup::onDestroy() {
    for (auto* b : {&dim_, &close_, &equip_, &unequip_}) b->release();
}

}  // namespace game
