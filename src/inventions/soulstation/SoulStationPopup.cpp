// The soul station popup: the tab machine, the resource bar, the refresh area and the buttons.
#include "inventions/soulstation/SoulStationPopup.h"

#include <string>

#include "core/foundation/Updater.h"
#include "core/foundation/Util.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionLogic.h"
#include "inventions/soulstation/ChangeSoulState.h"
#include "inventions/soulstation/ShardShopState.h"
#include "inventions/soulstation/SoulStationInventionState.h"
#include "inventions/soulstation/SoulStationSlot.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"
#include "shell/ui/ZorvToggleType.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::requireObject;
using Key = Updater::CallbackKey;

// Runs the soul station window: open requests the shop page, and build then finds the elements and
// shows the soulstone tab. A toggle calls changeState, which passes the tab's key to fsmSystem;
// the tab states work on the shared slots, explanation text and refresh area. Updater callbacks
// redraw the resource bar between linkCallback and unlinkCallback. init adds the states and binds
// the buttons, so it must run before a state change, and onDestroy undoes its listeners.
const bool kSoulStationPopupRegistered = UIRegistry::add<SoulStationPopup>("SoulStationPopup");

}  // namespace

void SoulStationPopup::open() {
    // Loading waits for the continuation because the tabs read their products from the data set,
    // which the reply fills first.
    InventionLogic::shopPage([] { UIManager::load(UI::Type::soul_station); });
}

void SoulStationPopup::init() {
    // build calls this on every run; a second pass would add the toggle listeners and the states
    // again.
    if (onInit_) return;
    onInit_ = true;
    auto* root = gameObject();
    materialValueText_ = requireElement<platform::ui::Text>(root, "PopUP/frame/ResourceBar_Grid/MicroChip/Text");
    shardValueText_ = requireElement<platform::ui::Text>(root, "PopUP/frame/ResourceBar_Grid/Flake/Text");
    cashValueText_ = requireElement<platform::ui::Text>(root, "PopUP/frame/ResourceBar_Grid/Diamond/Text");
    resourceBarRect_ = requireElement<platform::ui::RectTransform>(root, "PopUP/frame/ResourceBar_Grid");
    const std::pair<ShopType, const char*> tabs[] = {{ShopType::disassemble, "Soulstone"},
                                                     {ShopType::shard, "Flake"},
                                                     {ShopType::material, "Invention"}};
    for (const auto& [type, name] : tabs) {
        const std::string path = std::string("PopUP/frame/Tab/Tab_menu/") + name;
        auto* toggle = requireElement<platform::ui::Toggle>(root, path);
        toggleDic_[type] = toggle;
        toggleLabels_[type] = requireElement<platform::ui::Text>(root, path + "/Label");
        if (!toggle) continue;
        // An existing component is left as it is; init is called here just for one added on the
        // spot.
        if (!toggle->gameObject()->getComponent<ZorvToggleType2>())
            toggle->gameObject()->addComponent<ZorvToggleType2>()->init();
        // The key is copied into the listener, since the loop's own variable is gone when the
        // toggle fires.
        const int id = toggle->onValueChanged.addListener([this, t = type](bool isOn) { onToggle(t, isOn); });
        // The listener id and a weak link to the object are kept so that onDestroy can remove the
        // listener without touching a dead toggle.
        toggleHooks_.push_back({toggle, toggle->gameObject()->weak_from_this(), id});
    }
    explainText = requireElement<platform::ui::Text>(root, "PopUP/frame/Desc_text");
    refreshCountText_ = requireElement<platform::ui::Text>(root, "PopUP/frame/Refresh/Text_Renew");
    refreshTimeText_ = requireElement<platform::ui::Text>(root, "PopUP/frame/Refresh/Text_Time");
    for (int i = 0; i < SLOT_COUNT; ++i) {
        // The first slot's name has no number: index 0 gives "SoulShopSlot", index 3 gives
        // "SoulShopSlot (3)".
        const std::string path =
            i == 0 ? "PopUP/frame/Grid/SoulShopSlot" : "PopUP/frame/Grid/SoulShopSlot (" + std::to_string(i) + ")";
        if (auto* obj = requireObject(root, path)) {
            slotArr[i] = obj->getComponent<SoulStationSlot>();
            if (!slotArr[i]) slotArr[i] = obj->addComponent<SoulStationSlot>();
        }
    }
    tutorialObj = requireObject(root, "PopUP/tutorial");
    // Must follow the lookups above, as it writes to the texts and labels they found.
    initLocale();
    fsmSystem.addState(std::make_shared<SoulStationInitState>(this));
    fsmSystem.addState(std::make_shared<ChangeSoulState>(this));
    fsmSystem.addState(std::make_shared<ShardShopState>(this));
    fsmSystem.addState(std::make_shared<SoulStationInventionState>(this));
    refreshBtn_.bind(root, "PopUP/frame/Refresh/Icon", [this] { onClickRefreshBtn(); });
    infoBtn_.bind(root, "PopUP/frame/icon_InfoProbability", [this] { onClickInfoBtn(); });
    closeBtn_.bind(root, "PopUP/close_icon", [this] { onClickCloseBtn(); });
    dimBtn_.bind(root, "dim", [this] { onClickCloseBtn(); });
    tutorialBtn_.bind(root, "PopUP/tutorial/frame/Button", [this] { onClickTutorialBtn(); });
}

void SoulStationPopup::initLocale() {
    for (auto* t : {materialValueText_, shardValueText_, cashValueText_, explainText, refreshCountText_,
                    refreshTimeText_})
        if (t) Locale::setFontByLocale(t);
    const std::pair<ShopType, const char*> labels[] = {{ShopType::disassemble, "SOULSTATION_CHANGE_SOULSTONE"},
                                                       {ShopType::shard, "SOULSTATION_SHARD_SHOP"},
                                                       {ShopType::material, "SOULSTATION_INVENTION_SHOP"}};
    for (const auto& [type, key] : labels)
        if (auto* label = toggleLabels_[type]) {
            Locale::setFontByLocale(label);
            label->text = Locale::get(key);
        }
}

void SoulStationPopup::reloadLocale() {
    initLocale();
    // The explanation text belongs to the current tab, so that tab writes it again in the new
    // language.
    if (auto* s = dynamic_cast<SoulStationState*>(fsmSystem.getCurrentState())) s->initLocale();
    for (auto* slot : slotArr)
        if (slot) slot->reloadLocale();
}

void SoulStationPopup::build(const UIParam&) {
    // init comes first: the resource texts and the tab states used below do not exist until it has
    // run.
    init();
    currentState = ShopType::disassemble;
    buildMaterial();
    buildShard();
    buildCash();
    changeState(ShopType::disassemble);
}

void SoulStationPopup::afterActivate() {
    // Brings the tab menu in line with currentState after opening. A toggle that is already on is
    // left alone, and a state without a toggle, such as init, does nothing.
    if (auto* toggle = toggleDic_[currentState]; toggle && !toggle->isOn()) toggle->setIsOn(true);
}

void SoulStationPopup::linkCallback() {
    Updater::addCallbackNoParam(Key::resource_change_cash, this, &SoulStationPopup::buildCash);
    Updater::addCallbackNoParam(Key::resource_change_shard, this, &SoulStationPopup::buildShard);
    Updater::addCallbackNoParam(Key::resource_change_material, this, &SoulStationPopup::buildMaterial);
    Updater::addCallback(Key::banner_link_market, this, &SoulStationPopup::unloadSoulStation);
}

// Takes back the four registrations of linkCallback with the same keys and methods, so a callback
// added there needs its removal here. The state change depends on onInit_ because the states are
// added in init.
void SoulStationPopup::unlinkCallback() {
    Updater::removeCallback(Key::resource_change_cash, this, &SoulStationPopup::buildCash);
    Updater::removeCallback(Key::resource_change_shard, this, &SoulStationPopup::buildShard);
    Updater::removeCallback(Key::resource_change_material, this, &SoulStationPopup::buildMaterial);
    Updater::removeCallback(Key::banner_link_market, this, &SoulStationPopup::unloadSoulStation);
    // Closed or hidden: no tab is shown; the tab countdowns keep running.
    if (onInit_) changeState(ShopType::init);
}

void SoulStationPopup::changeState(ShopType state) {
    // Set before the machine moves, so code run by the change already sees the new tab.
    currentState = state;
    fsmSystem.changeState(state);
}

void SoulStationPopup::onToggle(ShopType type, bool isOn) {
    // The tab being left reports off; acting on that too would play the sound and switch back to
    // it.
    if (!isOn) return;
    SoundControl::playEffectBtn(1);
    changeState(type);
}

void SoulStationPopup::setRefreshData(int remainCount, int maxCount, std::function<void()> cb) {
    if (refreshCountText_)
        refreshCountText_->text = Locale::getValueDataDefault("SOULSTATION_REFRESH_TIME", "SOULSTATION_REFRESH_TIME",
                                                              {Util::digit(remainCount), Util::digit(maxCount)});
    // Each call replaces the action, so the button serves the tab that called last. An empty cb
    // leaves the button without effect.
    refreshCb = std::move(cb);
}

void SoulStationPopup::setRefreshTime(const std::string& text) {
    if (refreshTimeText_) refreshTimeText_->text = text;
}

void SoulStationPopup::buildMaterial() {
    const auto pi = InventionDataSet::getPlayerInvention();
    // Without a player record the bar shows 0; the shard and cash texts follow the same rule.
    if (materialValueText_) materialValueText_->text = Util::digit(pi ? pi->material : 0);
}

void SoulStationPopup::buildShard() {
    const auto pi = InventionDataSet::getPlayerInvention();
    if (shardValueText_) shardValueText_->text = Util::digit(pi ? pi->shard : 0);
}

void SoulStationPopup::buildCash() {
    if (cashValueText_) cashValueText_->text = Util::digit(PlayerDataSet::player ? PlayerDataSet::player->cash : 0);
}

void SoulStationPopup::unloadSoulStation(const ObjectArray*) { UIManager::unload(UI::Type::soul_station, false); }

void SoulStationPopup::onClickRefreshBtn() {
    if (!refreshCb) return;
    SoundControl::playEffectBtn(1);
    // Runs a copy because the action may lead to setRefreshData, which would replace refreshCb
    // while it is still executing.
    auto cb = refreshCb;
    cb();
}

void SoulStationPopup::onClickInfoBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::load(UI::Type::invention_probability);
}

void SoulStationPopup::onClickCloseBtn() {
    SoundControl::playEffectBtn(1);
    UIManager::unload(UI::Type::soul_station, false);
}

void SoulStationPopup::onClickTutorialBtn() {
    if (tutorialObj) tutorialObj->setActive(false);
    onClickCloseBtn();
    // Sent after the highlight is hidden and the unload is requested, so listeners run with both
    // already done.
    Updater::runCallback(Key::tutorial_message);
}

platform::Routine SoulStationPopup::DIM12(int) {
    co_await platform::nextFrame();
    if (tutorialObj) TutorialHost::activeTutorialObj(tutorialObj);
}

bool SoulStationPopup::startTutorialRoutine(const std::string& routine, int stepId) {
    // False tells the caller that the name is not handled here. True means the routine has
    // started, not that the highlight is already visible.
    if (routine != "DIM12") return false;
    startRoutine(DIM12(stepId));
    return true;
}

void SoulStationPopup::onDestroy() {
    for (auto* b : {&refreshBtn_, &infoBtn_, &closeBtn_, &dimBtn_, &tutorialBtn_}) b->release();
    // The raw toggle pointer is valid only while its object lives. The lock tests that, and a
    // toggle destroyed earlier is skipped.
    for (auto& h : toggleHooks_)
        if (h.obj.lock()) h.toggle->onValueChanged.removeListener(h.id);
    toggleHooks_.clear();
}

}  // namespace game
