// The screen manager.
#include "shell/ui/UIManager.h"

#include <optional>

#include "core/config/Setting.h"
#include "core/foundation/Lock.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "platform/Device.h"
#include "platform/Reset.h"
#include "shell/locale/Locale.h"
#include "shell/start/GameView.h"
#include "shell/ui/AlertPopup.h"
#include "shell/ui/BelowFadeInOutPopup.h"
#include "shell/ui/CommLoading.h"
#include "shell/ui/ResourcePopup.h"
#include "shell/ui/UIRegistry.h"
#include "shell/ui/YesNoCostPopup.h"
#include "shell/ui/YesNoPopup.h"

namespace game {
namespace {

using platform::GameObject;
using platform::ui::Layout;
using platform::ui::RectTransform;

// Empty until table() is first called. reset drops it, so the next use builds new rows that hold
// no pointers to screens of the former scene.
std::optional<std::map<UI::Type, UIData>> gTable;

// The value itself is not used; its initialiser registers reset with the platform while statics
// are being set up.
const bool kUIManagerReset = platform::onReset([] { UIManager::reset(); });

// Back-key order of the layers above below.
constexpr UILayer kBackOrder[] = {UILayer::system_popup, UILayer::review_popup, UILayer::direction_popup,
                                  UILayer::popup6,       UILayer::popup5,       UILayer::popup4,
                                  UILayer::popup3,       UILayer::popup2,       UILayer::popup};

// The layers that count for isExistOpenedPopup. The system, review and direction popups are not
// among them, although the back key visits those.
constexpr UILayer kPopupLayers[] = {UILayer::popup,  UILayer::popup2, UILayer::popup3,
                                    UILayer::popup4, UILayer::popup5, UILayer::popup6};

std::string nameOf(UI::Type type) {
    return uiTypeName(type);
}

// An empty layout standing for a screen whose class is not registered: one node over the whole holder.
UIManager::LayoutPtr emptyLayout(const std::string& key) {
    return Layout::fromJson(R"({"rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}})", key);
}

// The widget object under parent by name; logged when the canvas lacks it.
GameObject* widget(GameObject* parent, const std::string& name) {
    // A null parent is passed over without a log, so a lookup can be chained on layerObject.
    // preloadUI has already logged the missing layer by then.
    if (!parent) return nullptr;
    auto go = parent->find(name);
    if (!go) Log::w("[UIManager] no canvas object", parent->name() + "/" + name);
    return go.get();
}

// The screen class of a shared widget, or a plain screen when that class is not registered.
UI* attachWidget(const std::string& className, GameObject* obj) {
    if (!obj) return nullptr;
    if (UI* ui = UIRegistry::attach(className, *obj)) return ui;
    Log::w("[UIManager] " + className + " has no registered class: its widget is a plain screen");
    // The base operations do nothing, so callers can build the widget and reload its locale
    // without knowing whether its class was found.
    return obj->addComponent<UI>();
}

}  // namespace

// ---- the table

std::map<UI::Type, UIData>& UIManager::table() {
    if (!gTable) {
        gTable.emplace();
        for (auto& row : screenTableRows()) {
            // The key is copied out before the row is moved into the map, so it never depends on a
            // moved-from row. emplace keeps the first row when a type occurs twice.
            UI::Type t = row.type;
            gTable->emplace(t, std::move(row));
        }
    }
    return *gTable;
}

UIManager::UIData* UIManager::data(UI::Type type) {
    auto& t = table();
    auto it = t.find(type);
    // The pointer leads into a map node, which stays where it is while the table lives. That is
    // why the open and hidden dictionaries can store such pointers until reset.
    return it == t.end() ? nullptr : &it->second;
}

UIManager::UIData* UIManager::openedOn(UILayer layer) {
    auto it = loaded_ui_dict_.find(layer);
    return it == loaded_ui_dict_.end() ? nullptr : it->second;
}

UIManager::UIData* UIManager::hiddenOn(UILayer layer) {
    auto it = hide_ui_dict_.find(layer);
    return it == hide_ui_dict_.end() ? nullptr : it->second;
}

GameObject* UIManager::layerObject(UILayer layer) {
    auto it = curLayerTransformDict_.find(layer);
    return it == curLayerTransformDict_.end() ? nullptr : it->second;
}

// ---- start-up

void UIManager::init(platform::RoutineHost* mb, GameObject* canvas) {
    // load refuses to open anything while this is null, so init has to come before the first
    // screen.
    mb_ = mb;
    uiCanvas_ = canvas;
    uiCanvasRect_ = platform::ui::rectOf(canvas);
    // Read once here and not followed afterwards; the canvas must have its final width by now.
    canvasWidth_ = uiCanvasRect_ ? uiCanvasRect_->size().x : 0;
    if (mb_) mb_->startRoutine(preloadUI(canvas));
    initCommLoading(canvas);
    initCoverScreen(canvas);
    // The request layer's alerts and toasts.
    CommUi::alert = [](const std::string& text, bool quitOnConfirm) {
        // The quitting variant opens the blocking alert, with a callback that leaves through
        // Comm::onQuitApp; the other one has no callback.
        if (quitOnConfirm)
            openAlertPopupCallBlock(text, [](const ObjectArray*) { Comm::onQuitApp(); });
        else
            openAlertPopup(text);
    };
    // playToast looks the toast manager up on each call, so this hook can be set now although
    // initToast makes the manager later.
    CommUi::toast = [](const std::string& text) { playToast(text); };
    // Their texts come from the language's table.
    CommUi::text = [](const std::string& key, const std::vector<std::string>& params) {
        return Locale::getValueDataDefault(key, key, params);
    };
}

platform::Routine UIManager::preloadUI(GameObject* canvas) {
    // Emptied first, so that no layer keeps pointing at an object of an earlier canvas.
    curLayerTransformDict_.clear();
    for (int i = 0; i < kUILayerCount; ++i) {
        // The enum is walked by number, so the UILayer values must run from 0 to kUILayerCount - 1
        // without gaps. A layer the canvas lacks gets no entry, and its screens cannot be made.
        auto layer = static_cast<UILayer>(i);
        if (GameObject* go = widget(canvas, uiLayerName(layer))) curLayerTransformDict_[layer] = go;
    }
    for (auto& [type, row] : table()) {
        if (!row.is_title_use) continue;
        // Nothing is loaded here: a title screen is made only if addPrefab has already stored its
        // layout. Otherwise it is left for instantiated to make on demand.
        if (prefab_dict.count(type))
            preloadUISingle(type, row, row.layer);
        else
            Log::d("[UIManager] title layout not loaded", nameOf(type));
    }

    GameObject* below = layerObject(UILayer::below);
    if (GameObject* bar = widget(below, "UI-Resource_bar")) {
        resourceBar_ = attachWidget("ResourceBarUI", bar);
        // The bar is no table row and never passes through openNow, so it is built by hand,
        // without parameters.
        resourceBar_->build(nullptr);
    }
    if (GameObject* fade = widget(below, "UI-FadeInOut")) {
        belowFade_ = attachWidget("BelowFadeInOutPopup", fade);
        // Only hidden, not built: belowFadeOutIn hands over the parameters each time it is used.
        fade->setActive(false);
    }
    belowRect_ = platform::ui::rectOf(below);
    // A second instance of the same fade class, under the direction popups; allFadeIn and
    // allFadeOutIn drive this one.
    if (GameObject* fade = widget(layerObject(UILayer::direction_popup), "UI-FadeInOut")) {
        allFade_ = attachWidget("BelowFadeInOutPopup", fade);
        fade->setActive(false);
    }
    // The game-speed widget lives on "SpeedUp"; it starts hidden and is shown by the stage.
    gameSpeedObj_ = widget(layerObject(UILayer::frame), "SpeedUp");
    if (gameSpeedObj_) {
        gameSpeedUI_ = attachWidget("GameSpeedUI", gameSpeedObj_);
        gameSpeedUI_->build(nullptr);
        gameSpeedObj_->setActive(false);
    }

    // The lock is released one frame after the title screens and shared widgets were made, not in
    // the same frame.
    co_await platform::nextFrame();
    Lock::end("title_prefab");
}

void UIManager::initCommLoading(GameObject* canvas) {
    if (GameObject* loading = widget(canvas, "loading")) {
        loadingMain_ = loading->addComponent<CommLoading>();
        loadingMain_->initUI();
        // The widget is put into its ended state before the hooks below let the request layer
        // start it. If the canvas has no "loading" object, those hooks are not set here.
        loadingMain_->endLoading();
        CommUi::startCommLoading = [](bool isDelay) { UIManager::startCommLoading(isDelay); };
        CommUi::endCommLoading = [] { UIManager::endCommLoading(); };
    }
    // The sleep-mode overlay: shown and hidden as a whole; it starts ended.
    screenSaver_ = widget(canvas, "protect");
    endSaver();
}

void UIManager::initCoverScreen(GameObject* canvas) {
    // Its visibility is left as the layout has it, unlike the saver, which is hidden at once.
    cover_screen_ = widget(canvas, "cover_screen");
}

void UIManager::initAllUI(platform::RoutineHost* mb) {
    if (mb) mb->startRoutine(preloadAllUI());
    // Needs uiCanvas_, so init has to have run. With a null canvas no toast area is found and none
    // is made.
    initToast();
    // Released as soon as the preload routine has been started; it does not wait for that routine
    // to end.
    Lock::end("title");
}

platform::Routine UIManager::preloadAllUI() {
    // Rows made already (title use, or opened on demand) keep their instance.
    auto order = prefab_order;
    // The loop runs over a copy, so a layout added to prefab_order while a screen is being made
    // cannot invalidate the iteration.
    for (UI::Type type : order) {
        UIData* row = data(type);
        // The row is null when a layout was added for a type the table does not have; such a
        // layout is skipped.
        if (row && !row->ui) preloadUISingle(type, *row, row->layer);
    }
    co_await platform::nextFrame();
}

void UIManager::initToast() {
    // The toast area sits on "toast"; toasts asked for before it exists are dropped.
    toastArea_ = widget(uiCanvas_, "toast");
    // An existing manager is kept, so calling initAllUI again does not add a second one.
    if (!toastArea_ || toastMgr_) return;
    toastMgr_ = toastArea_->addComponent<ToastManager>();
    toastMgr_->init();
}

void UIManager::preloadUISingle(UI::Type type, UIData& data, UILayer layer) {
    auto it = prefab_dict.find(type);
    GameObject* parent = layerObject(layer);
    // Any of the failures leaves data.ui null, which is how instantiated notices them. When both
    // layer and layout are missing, the log names the layer.
    if (it == prefab_dict.end() || !it->second || !parent) {
        Log::e("[UIManager] cannot instantiate", nameOf(type), parent ? "no layout" : "no layer");
        return;
    }
    auto instance = it->second->instantiate();
    UI* ui = UIRegistry::attach(data.script, *instance);
    if (!ui) {
        // A table row whose class is not registered still opens, as a plain screen.
        Log::e("[UIManager] " + data.script + " has no registered class: " + nameOf(type) +
               " opens as a plain screen");
        ui = instance->addComponent<UI>();
    }
    // unload(UI*) finds the row through this field, so it has to be set before the screen can be
    // opened.
    ui->type = type;

    // The screen sits in a holder stretched over the layer. Opening and closing switch the holder,
    // so the active flag of the layout's own root is left alone.
    auto holder = parent->addChild("UI_" + nameOf(type));
    holder->addComponent<RectTransform>()->stretch();
    holder->attach(instance);

    data.ui = ui;
    data.obj = holder;
    // Starts hidden; openNow shows the holder only after the screen has been built.
    holder->setActive(false);
}

// ---- layouts

void UIManager::addPrefab(UI::Type type, LayoutPtr layout) {
    if (!layout) return;
    // A type enters the order once. A replaced layout keeps its place there, and an instance
    // already made from the old one is not touched.
    if (!prefab_dict.count(type)) prefab_order.push_back(type);
    prefab_dict[type] = std::move(layout);
}

bool UIManager::loadPrefab(UI::Type type) {
    if (prefab_dict.count(type)) return true;
    UIData* row = data(type);
    if (!row) return false;
    std::string key = Layout::keyOf(row->prefab);
    // The row's own layout is read only if its class is registered; otherwise the empty one stands
    // in, so the type can still be instantiated and opened.
    LayoutPtr layout = UIRegistry::has(row->script) ? Layout::load(key) : emptyLayout(key);
    if (!layout) {
        Log::e("[UIManager] layout not loaded", nameOf(type), key);
        return false;
    }
    addPrefab(type, std::move(layout));
    return true;
}

// The row with an instance, loading and instantiating it on demand; null when that fails.
UIManager::UIData* UIManager::instantiated(UI::Type type) {
    UIData* row = data(type);
    if (!row) {
        Log::e("[UIManager] no screen type", static_cast<int>(type));
        return nullptr;
    }
    if (row->ui) return row;
    // Tested before loading, so no layout is read for a screen that could not be placed anyway.
    if (!layerObject(row->layer)) {
        Log::e("[UIManager] no layer for", nameOf(type));
        return nullptr;
    }
    if (!loadPrefab(type)) return nullptr;
    preloadUISingle(type, *row, row->layer);
    // preloadUISingle returns nothing; a ui that is still null is the only sign that it failed.
    return row->ui ? row : nullptr;
}

// ---- opening, closing, look-up

void UIManager::load(UI::Type type, UIParam param) {
    Log::i("[UI load begin] " + nameOf(type));
    if (!mb_) {
        Log::e("[UIManager] load before init", nameOf(type));
        return;
    }
    mb_->startRoutine(loadUI(type, std::move(param)));
}

platform::Routine UIManager::loadUI(UI::Type type, UIParam param) {
    // type and param are taken by value, so they live in the routine's own frame across the wait
    // below. When opening fails, the end is not logged.
    if (!openNow(type, param)) co_return;
    co_await platform::nextFrame();
    Log::i("[UI load end] " + nameOf(type));
}

bool UIManager::openNow(UI::Type type, const UIParam& param) {
    UIData* row = instantiated(type);
    if (!row) return false;
    Log::i("load ui ");
    UILayer layer = row->layer;
    if (UIData* open = openedOn(layer); open == row) {
        // Opened again while open: rebuilt in place, not remembered as hidden under itself, so that a
        // close leaves it closed (and the screen hidden below it, if any, comes back).
        row->ui->unlinkCallback();
        // Together with the unlink above this brings the screen back to the closed state, so the
        // linkCallback further down does not subscribe its listeners twice and build runs while it
        // is hidden.
        row->obj->setActive(false);
    } else if (open && layer != UILayer::system_popup) {
        // Each layer remembers one hidden screen. If A is open, B hides A, then C hides B and
        // takes A's place in the dictionary; closing C without wholeLayer brings B back, and
        // closing B after that brings back nothing. A system popup hides nothing: the earlier one
        // stays visible and linked beneath it.
        hideUI(*open);
    }
    loaded_ui_dict_[layer] = row;

    UI* ui = row->ui;
    // The order matters: the screen is filled while hidden, then linked, so no event reaches it
    // half built, then shown, and only then told through afterActivate that all of this is done.
    // isLoaded lets reloadLocale include it from now on.
    ui->build(param);
    ui->isLoaded = true;
    ui->linkCallback();
    row->obj->setActive(true);
    ui->afterActivate();
    // Holds the below screen opened last through this method; closing it does not clear the value.
    if (layer == UILayer::below) currentBelowType_ = type;
    return true;
}

UI* UIManager::getUI(UI::Type type) {
    // The instance is made if needed but neither built nor opened, so a caller may get a screen
    // whose isLoaded is still false.
    UIData* row = instantiated(type);
    return row ? row->ui : nullptr;
}

void UIManager::unload(UI* ui, bool wholeLayer) {
    if (ui) unload(ui->type, wholeLayer);
}

void UIManager::unload(UI::Type type, bool wholeLayer) {
    UIData* row = data(type);
    // The row is looked up without instantiating, so closing never creates a screen.
    if (!row || !row->ui) {
        Log::w("[UIManager] unload of a screen never made", nameOf(type));
        return;
    }
    const UILayer layer = row->layer;
    // Runs even when the screen is closed or hidden and therefore already unlinked, which is why
    // unlinkCallback has to bear a second call.
    row->ui->unlinkCallback();
    row->obj->setActive(false);
    if (openedOn(layer) == row) {
        loaded_ui_dict_.erase(layer);
        if (!wholeLayer) {
            unhideUI(layer);
        } else if (UIData* hidden = hiddenOn(layer)) {
            // hideUI has already made this screen invisible, so it only has to be forgotten; it
            // will not come back when the layer's next screen closes.
            hidden->ui->unlinkCallback();
            hide_ui_dict_.erase(layer);
        }
    } else if (hiddenOn(layer) == row) {
        // A screen closed while hidden is not shown again.
        hide_ui_dict_.erase(layer);
    }
    // A screen that is not the layer's open one (closed already, or a system popup opened over)
    // leaves the layer's registration to the screen that holds it.
    Log::i("[UI unload] " + nameOf(type));
}

void UIManager::unload(UILayer layer) {
    UIData* row = openedOn(layer);
    if (!row) return;
    // Closes just the layer's open screen. One hidden beneath it is not shown and keeps its entry
    // in hide_ui_dict_, unlike in the overload that takes a type.
    row->ui->unlinkCallback();
    row->obj->setActive(false);
    loaded_ui_dict_.erase(layer);
}

void UIManager::hideUI(UIData& data) {
    hide_ui_dict_[data.layer] = &data;
    data.ui->unlinkCallback();
    data.obj->setActive(false);
}

void UIManager::unhideUI(UILayer layer) {
    UIData* row = hiddenOn(layer);
    if (!row) return;
    // The screen moves from the hidden to the open dictionary before its callbacks run, so if it
    // closes itself from one of them, unload finds it as the open one.
    hide_ui_dict_.erase(layer);
    loaded_ui_dict_[layer] = row;
    row->ui->linkCallback();
    row->obj->setActive(true);
    row->ui->afterReactivate();
}

void UIManager::onPressBackButon() {
    // While locked, the key is swallowed: neither a screen's onBack nor the quit question is
    // reached.
    if (lockBackBtn) return;
    // One press reaches one screen, the open one on the first occupied layer. With a popup on
    // popup2 and another on popup, the first press goes to popup2.
    for (UILayer layer : kBackOrder) {
        if (UIData* row = openedOn(layer)) {
            onBackCall(*row, false);
            return;
        }
    }
    // Reached only when none of the layers above holds an open screen; passing true allows the
    // quit question.
    if (UIData* row = openedOn(UILayer::below)) onBackCall(*row, true);
}

void UIManager::onBackCall(UIData& curData, bool isLastChk) {
    if (isLastChk && curData.is_last_layer) {
        // For a last-layer screen the question replaces the usual handling: its onBack is not
        // called and it stays open behind the popup.
        loadYesNoPopup(Locale::getDefault("QUIT_GAME", ""), onExit);
        return;
    }
    // Closing by the back key takes the whole layer: with A hidden under B, one press closes B and
    // also drops A.
    if (!curData.ui->onBack()) unload(curData.ui, true);
}

void UIManager::onExit(const ObjectArray*) {
    Log::i("[UIManager] quit");
    platform::Device::quit();
}

bool UIManager::isExistOpenedPopup() {
    for (UILayer layer : kPopupLayers)
        if (openedOn(layer)) return true;
    return false;
}

float UIManager::getBelowHeight() {
    if (!belowRect_) return 0;
    // The offset counts as part of the height, so a menu raised by 30 and cut down to 170 still
    // reports 200.
    return belowRect_->size().y + belowRect_->anchoredPosition.y;
}

// ---- generic popups

void UIManager::loadYesNoPopup(const std::string& text, UICallback yesCallback, UICallbackParam yesParameter,
                               UICallback noCallback, UICallbackParam noParameter) {
    load(UI::Type::yes_no_popup, YesNoPopup::makeParam(text, std::move(yesCallback), std::move(yesParameter),
                                                       std::move(noCallback), std::move(noParameter)));
}

void UIManager::openYesPopup(const std::string& text, UICallback callback) {
    loadYesNoPopup(text, std::move(callback));
}

void UIManager::loadYesNoCostPopup(const std::string& text, RewardType type, const std::string& cost,
                                   bool isEarn, UICallback yesCallback, UICallbackParam yesParameter,
                                   UICallback noCallback, UICallbackParam noParameter) {
    load(UI::Type::yes_no_cost_popup,
         YesNoCostPopup::makeParam(text, type, cost, isEarn, std::move(yesCallback), std::move(yesParameter),
                                   std::move(noCallback), std::move(noParameter)));
}

void UIManager::loadYesNoCostPopup(const std::string& text, RewardType type, const std::string& cost,
                                   const std::string& countContent, bool isEarn, UICallback yesCallback,
                                   UICallbackParam yesParameter, UICallback noCallback,
                                   UICallbackParam noParameter, bool isLimit) {
    // The count text is used only under this condition; otherwise countContent is dropped and the
    // shorter overload opens the popup without it.
    if (Setting::isChina || isLimit) {
        load(UI::Type::yes_no_cost_popup,
             YesNoCostPopup::makeCountParam(text, type, cost, countContent, isEarn, std::move(yesCallback),
                                            std::move(yesParameter), std::move(noCallback),
                                            std::move(noParameter)));
    } else {
        loadYesNoCostPopup(text, type, cost, isEarn, std::move(yesCallback), std::move(yesParameter),
                           std::move(noCallback), std::move(noParameter));
    }
}

void UIManager::loadResourcePopup(const std::string& text, RewardType type, const std::string& cost,
                                  UICallback yesCallback, UICallbackParam yesParameter) {
    load(UI::Type::resource_popup,
         ResourcePopup::makeParam(text, type, cost, std::move(yesCallback), std::move(yesParameter)));
}

void UIManager::loadCashBuyPopup() {
    // Created on the first call and shared by later ones, which works because it captures nothing.
    // It is passed as the yes callback, so declining does not lead to the market.
    static const UICallback toMarket = [](const ObjectArray*) {
        Updater::runParamCallback(Updater::CallbackKey::banner_link_market,
                                  ObjectArray{std::string("4"), std::string("1"), std::string("1")});
    };
    loadYesNoPopup(Locale::get("DIALOG_NOT_ENOUGH_DIAMOND"), toMarket);
}

void UIManager::openAlertPopup(const std::string& text) {
    Log::i("text =- " + text);
    // The three alert openers differ only in the callback and in this last flag, which
    // openAlertPopupCallBlock alone sets to true.
    load(UI::Type::alert, AlertPopup::makeParam(text, nullptr, nullptr, false));
}

void UIManager::openAlertPopupCall(const std::string& text, UICallback callback) {
    load(UI::Type::alert, AlertPopup::makeParam(text, std::move(callback), nullptr, false));
}

void UIManager::openAlertPopupCallBlock(const std::string& text, UICallback callback) {
    load(UI::Type::alert, AlertPopup::makeParam(text, std::move(callback), nullptr, true));
}

// ---- toasts

void UIManager::playToast(const std::string& text) {
    if (toastMgr_) toastMgr_->playToast(text);
}

void UIManager::setUrgent(bool flag, const std::string& msg) {
    // A notice that arrives before initToast is dropped like a toast; it is not kept for later.
    if (toastMgr_) toastMgr_->setUrgentToast(flag, msg);
}

void UIManager::advFailedMsg() {
    playToast(Locale::get("ADV_FAILED"));
}

// ---- screen covers

void UIManager::belowFadeOutIn(std::function<void()> cb, float time) {
    // If the canvas has no fade widget, the method returns at once and cb is not called.
    if (!belowFade_) return;
    // The covers are no table rows, so build and afterActivate are called by hand as openNow would
    // do. They appear in neither dictionary, and the back key and unload do not see them.
    belowFade_->build(BelowFadeInOutPopup::makeFadeOutInParam(std::move(cb), time));
    belowFade_->afterActivate();
}

void UIManager::allFadeIn(bool isWait, std::function<void()> cb, float time) {
    if (!allFade_) return;
    allFade_->build(BelowFadeInOutPopup::makeFadeInParam(isWait, std::move(cb), time));
    allFade_->afterActivate();
}

void UIManager::allFadeOutIn(std::function<void()> cb, float time) {
    if (!allFade_) return;
    allFade_->build(BelowFadeInOutPopup::makeFadeOutInParam(std::move(cb), time, true));
    allFade_->afterActivate();
}

// ---- shared widgets

void UIManager::startCommLoading(bool isDelay) {
    if (loadingMain_) loadingMain_->startLoading(isDelay);
}

void UIManager::endCommLoading() {
    if (loadingMain_) loadingMain_->endLoading();
}

void UIManager::loadCoverScreen() {
    if (cover_screen_) cover_screen_->setActive(true);
}

void UIManager::unloadCoverScreen() {
    if (cover_screen_) cover_screen_->setActive(false);
}

void UIManager::startSaver() {
    if (screenSaver_) screenSaver_->setActive(true);
}

void UIManager::endSaver() {
    if (screenSaver_) screenSaver_->setActive(false);
}

bool UIManager::isViewScreenSaver() {
    // Also false when the canvas has no "protect" object.
    return screenSaver_ && screenSaver_->activeSelf();
}

void UIManager::setGameSpeedUIActive(bool isActive) {
    if (gameSpeedObj_) gameSpeedObj_->setActive(isActive);
}

void UIManager::notch(RectTransform* rect) {
    if (!rect) return;
    // Insets of 0 and 44 lower the top edge by 44; when both are 0, the rectangle keeps its layout
    // offset. UIMain::start is stricter and asks for both to be positive.
    if (GameView::lastSafeX > 0 || (GameView::lastSafeX == 0 && GameView::lastSafeY > 0))
        rect->setOffsetMax({0, -GameView::lastSafeY});
}

void UIManager::reloadLocale() {
    // Closed and hidden screens are included once they have been built, since a hidden one comes
    // back without a rebuild. An instance never built is skipped; its first build is still to
    // come.
    for (auto& [type, row] : table())
        if (row.ui && row.ui->isLoaded) row.ui->reloadLocale();
    // The toast area and the shared widgets are not in the table, so each of them is reloaded by
    // name.
    if (toastMgr_) toastMgr_->initLocale();
    if (resourceBar_) resourceBar_->reloadLocale();
    if (gameSpeedUI_) gameSpeedUI_->reloadLocale();
}

void UIManager::reset() {
    // The open and hidden dictionaries point into this table, so between here and their clearing
    // below nothing may follow those pointers. Screens are neither unlinked nor hidden here; the
    // manager just lets go of them.
    gTable.reset();
    prefab_dict.clear();
    prefab_order.clear();
    lockBackBtn = false;
    isFirstLogin = true;
    mb_ = nullptr;
    uiCanvas_ = nullptr;
    uiCanvasRect_ = nullptr;
    canvasWidth_ = 0;
    belowRect_ = nullptr;
    curLayerTransformDict_.clear();
    currentBelowType_ = {};
    loadingMain_ = nullptr;
    screenSaver_ = nullptr;
    toastArea_ = nullptr;
    // With this null again, the next initToast makes a new manager on the new canvas.
    toastMgr_ = nullptr;
    resourceBar_ = nullptr;
    belowFade_ = nullptr;
    allFade_ = nullptr;
    gameSpeedObj_ = nullptr;
    gameSpeedUI_ = nullptr;
    loaded_ui_dict_.clear();
    hide_ui_dict_.clear();
    cover_screen_ = nullptr;
}

}  // namespace game
