// The screen manager: instantiates screens from the screen table, opens and closes them on the canvas
// layers (one open and at most one remembered hidden screen per layer), answers look-ups, handles the
// back key and the quit question, and fronts the shared widgets of the UI canvas.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/RewardType.h"
#include "platform/Engine.h"
#include "platform/Routine.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "shell/ui/ToastManager.h"
#include "shell/ui/UI.h"
#include "shell/ui/UIType.h"

namespace game {

class CommLoading;

// Expects a canvas whose children are the eleven layers, named after UILayer, and "loading" (the
// spinner), "protect" (the sleep-mode overlay), "cover_screen" and "toast"; under "below" the objects
// "UI-Resource_bar" and "UI-FadeInOut", under "direction_popup" a second "UI-FadeInOut", under
// "frame" "SpeedUp".
class UIManager {
public:
    using UILayer = game::UILayer;
    using UIData = game::UIData;
    using LayoutPtr = std::shared_ptr<const platform::ui::Layout>;

    // Loaded layouts by type; prefab_order keeps the order in which they were added.
    static inline std::map<UI::Type, LayoutPtr> prefab_dict;
    static inline std::vector<UI::Type> prefab_order;
    // True while the back key does nothing.
    static inline bool lockBackBtn = false;
    // Cleared by the title after its first pass.
    static inline bool isFirstLogin = true;

    // ---- start-up
    // Keeps the host and the canvas, runs the first preload up to its pause (instantiates the
    // title-use rows whose layouts are loaded, attaches the canvas widgets; "title_prefab" is lowered
    // one frame later), then sets up the spinner, the sleep-mode overlay and the input cover.
    static void init(platform::RoutineHost* mb, platform::GameObject* canvas);
    // Instantiates every loaded layout not instantiated yet, in the order loaded; sets up the toast
    // area; lowers "title".
    static void initAllUI(platform::RoutineHost* mb);
    // Makes the row's instance under its layer, hidden.
    static void preloadUISingle(UI::Type type, UIData& data, UILayer layer);

    // ---- layouts
    // Adds a loaded layout (the layout loader's entry).
    static void addPrefab(UI::Type type, LayoutPtr layout);
    // Loads the row's layout into prefab_dict now, unless it is there: "ui/" + prefab from the asset
    // catalog, or an empty layout for a row whose class is not registered. False when it cannot load.
    static bool loadPrefab(UI::Type type);

    // ---- opening, closing, look-up
    // Opens the screen with its parameters (null for none); built and shown when the call returns.
    static void load(UI::Type type, UIParam param = nullptr);
    // The screen of a type, instantiated if needed but not opened; null when its layout cannot load.
    static UI* getUI(UI::Type type);
    static void unload(UI* ui, bool wholeLayer = false);
    // Closes the screen. When it is the layer's open screen, the layer's hidden screen is shown again,
    // or with wholeLayer forgotten; a screen closed while hidden is forgotten; the registration of
    // another screen is never touched.
    static void unload(UI::Type type, bool wholeLayer = false);
    // Closes the layer's registered screen, leaving its hidden screen as it is.
    static void unload(UILayer layer);
    static void hideUI(UIData& data);
    static void unhideUI(UILayer layer);

    // The back key (called by the first scene each frame the key is released).
    static void onPressBackButon();
    static void onBackCall(UIData& curData, bool isLastChk);
    // Quits the application.
    static void onExit(const ObjectArray* param);
    // True when one of the layers popup to popup6 has an open screen.
    static bool isExistOpenedPopup();

    static UI::Type currentBelowType() { return currentBelowType_; }
    // The resource bar under the below layer (a ResourceBarUI); null before init.
    static UI* resourceBar() { return resourceBar_; }
    // The below layer's height plus its vertical position, in canvas units.
    static float getBelowHeight();
    static float canvasWidth() { return canvasWidth_; }

    // The screen table; built on first use.
    static std::map<UI::Type, UIData>& table();
    // The row of a type; null for a value outside the table.
    static UIData* data(UI::Type type);
    // The row registered as open on the layer, or null.
    static UIData* openedOn(UILayer layer);
    // The row remembered as hidden on the layer, or null.
    static UIData* hiddenOn(UILayer layer);
    // The layer's object on the canvas; null before init.
    static platform::GameObject* layerObject(UILayer layer);

    // ---- generic popups
    static void loadYesNoPopup(const std::string& text, UICallback yesCallback,
                               UICallbackParam yesParameter = nullptr, UICallback noCallback = nullptr,
                               UICallbackParam noParameter = nullptr);
    static void openYesPopup(const std::string& text, UICallback callback);
    // The yes/no question with a cost line; cost is the amount formatted already.
    static void loadYesNoCostPopup(const std::string& text, RewardType type, const std::string& cost,
                                   bool isEarn, UICallback yesCallback, UICallbackParam yesParameter = nullptr,
                                   UICallback noCallback = nullptr, UICallbackParam noParameter = nullptr);
    // The counted form, with the line countContent, where Setting::isChina or isLimit holds; otherwise
    // the plain form without that line.
    static void loadYesNoCostPopup(const std::string& text, RewardType type, const std::string& cost,
                                   const std::string& countContent, bool isEarn, UICallback yesCallback,
                                   UICallbackParam yesParameter, UICallback noCallback,
                                   UICallbackParam noParameter, bool isLimit);
    // The one-button notice with a resource icon and its amount (cost, formatted already).
    static void loadResourcePopup(const std::string& text, RewardType type, const std::string& cost,
                                  UICallback yesCallback = nullptr, UICallbackParam yesParameter = nullptr);
    // The not-enough-diamonds question; yes opens the market on its diamond product.
    static void loadCashBuyPopup();
    // The alert without callback, closable by the back key.
    static void openAlertPopup(const std::string& text);
    // The alert with a callback run on its button, closable by the back key.
    static void openAlertPopupCall(const std::string& text, UICallback callback);
    // The alert with a callback; the back key does not close it.
    static void openAlertPopupCallBlock(const std::string& text, UICallback callback);

    // ---- toasts (dropped before initAllUI has made the toast area)
    static void playToast(const std::string& text);
    // One toast per reward, 0.15 s apart (ToastManager::playMultiRewardToast).
    template <class RewardList>
    static void playMultiRewardToast(const RewardList& rewardList, bool isBeforePick) {
        if (toastMgr_) toastMgr_->playMultiRewardToast(rewardList, isBeforePick);
    }
    // Shows and starts, or hides and stops, the urgent-notice ticker.
    static void setUrgent(bool flag, const std::string& msg);
    // The toast of a rewarded advert that failed to show.
    static void advFailedMsg();
    static ToastManager* toastMgr() { return toastMgr_; }

    // ---- screen covers (times in seconds; callers pass BelowFadeInOutPopup::FADE_TIME)
    // The cover above the bottom menu darkens, runs cb at full black and uncovers.
    static void belowFadeOutIn(std::function<void()> cb, float time);
    // The whole-screen cover uncovers (after a running fade, with isWait), running cb first.
    static void allFadeIn(bool isWait, std::function<void()> cb, float time);
    // The whole-screen cover darkens, releases unreferenced assets, runs cb and uncovers.
    static void allFadeOutIn(std::function<void()> cb, float time);
    static UI* belowFade() { return belowFade_; }
    static UI* allFade() { return allFade_; }

    // ---- shared widgets
    static void startCommLoading(bool isDelay);
    static void endCommLoading();
    static CommLoading* commLoading() { return loadingMain_; }
    static void loadCoverScreen();
    static void unloadCoverScreen();
    static void startSaver();
    static void endSaver();
    static bool isViewScreenSaver();
    static void setGameSpeedUIActive(bool isActive);
    // The speed widget on "SpeedUp" (its class attached by name, "GameSpeedUI"); null before init.
    static UI* gameSpeedUI() { return gameSpeedUI_; }
    // Lowers a top bar under a screen notch: with a safe-area inset its upper-right offset becomes
    // (0, -GameView::lastSafeY).
    static void notch(platform::ui::RectTransform* rect);
    // Re-applies fonts and texts of every screen opened at least once, after a language change.
    static void reloadLocale();

    static void reset();

private:
    static platform::Routine preloadUI(platform::GameObject* canvas);
    static platform::Routine preloadAllUI();
    static platform::Routine loadUI(UI::Type type, UIParam param);
    static bool openNow(UI::Type type, const UIParam& param);
    static UIData* instantiated(UI::Type type);
    static void initCommLoading(platform::GameObject* canvas);
    static void initCoverScreen(platform::GameObject* canvas);
    static void initToast();

    static inline platform::RoutineHost* mb_ = nullptr;
    static inline platform::GameObject* uiCanvas_ = nullptr;
    static inline platform::ui::RectTransform* uiCanvasRect_ = nullptr;
    static inline float canvasWidth_ = 0;
    static inline platform::ui::RectTransform* belowRect_ = nullptr;
    static inline std::map<UILayer, platform::GameObject*> curLayerTransformDict_;
    static inline UI::Type currentBelowType_{};
    static inline CommLoading* loadingMain_ = nullptr;
    static inline platform::GameObject* screenSaver_ = nullptr;
    static inline platform::GameObject* toastArea_ = nullptr;
    static inline ToastManager* toastMgr_ = nullptr;
    static inline UI* resourceBar_ = nullptr;
    static inline UI* belowFade_ = nullptr;
    static inline UI* allFade_ = nullptr;
    static inline platform::GameObject* gameSpeedObj_ = nullptr;
    static inline UI* gameSpeedUI_ = nullptr;
    static inline std::map<UILayer, UIData*> loaded_ui_dict_;
    static inline std::map<UILayer, UIData*> hide_ui_dict_;
    static inline platform::GameObject* cover_screen_ = nullptr;
};

}  // namespace game
