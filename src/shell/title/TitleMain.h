// The title scene's component: the log-in road from a started process to the game scene as one
// stepwise routine of sixteen steps ordered by locks, the title screen's gauges and texts, and the
// offer to retry a step whose request failed.
//
// layout elements (ui/Title/TitleScene; all required unless marked):
//   Panel (rectangle; the title panel), the root's canvas scaler
//   Panel/BG_0, Panel/BG_1 (backgrounds), Panel/Logo (image), Panel/Logos/* (images, the logo sprites)
//   Panel/TouchArea (button: touch to start)
//   Panel/Region_0 and Panel/Region_1, each with TabToStart (touch prompt), Gauge (group) holding
//     GaugeBar, Slider (slider) and Text (text), Option (row) holding btn_setting (button), Version (text)
//   Panel/Caution, Panel/Notice, Panel/DevData (texts)
//   Panel/GlobalObjs/* (objects shown after the first gauge), Panel/StartAnimation, Panel/TitleEffect,
//   Panel/ResourceLoad, Panel/LoadingInfo (the first loading panel, see TitleLoadingInfo.h)
//   Panel/Toast/Slot_0 .. Slot_2 (toast slots)
//   PersonalDataPopup, TitleSettingPopup, TitleYesNoPopup, TitleOKPopup, TitleIosAttPopup (popups)
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/ObjectArray.h"
#include "core/foundation/Provided.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Routine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

class TitleLoadingInfo;
class PersonalDataPopupUI;
class TitleSettingPopupUI;
class TitleYesNoPopupUI;
class TitleOKPopupUI;
class TitleIosAttPopup;
class ToastManager;

class TitleMain : public platform::Component {
  public:
    static inline const std::string kLayoutKey = "ui/Title/TitleScene";
    // The maker's notice line under the title on the editions other than China.
    static inline const std::string kNoticeLine = "(c) Idle Guardians Team. All rights reserved.";
    static constexpr double SIGN_IN_WAIT = 5.0;      // seconds of frame time
    static constexpr double FIRST_GAUGE_TIME = 3.0;  // seconds of frame time
    // The yes/no popup of a failed step: built first as type 2 for its texts ("retry" / "quit"), then
    // with this type, which lists no buttons of its own and so keeps those texts, while its confirm
    // button runs the retry (type 2's confirm only closes the popup).
    static constexpr int RETRY_POPUP_TYPE = 7;

    // ---- widgets, per region (0 on the other editions, 1 on China builds)
    std::array<platform::GameObject*, 2> objTitleBG{};
    std::array<platform::GameObject*, 2> objTabToStart{};
    std::array<platform::GameObject*, 2> objGauge{};
    std::array<platform::GameObject*, 2> objGaugeBar{};
    std::array<platform::ui::Text*, 2> textGauge{};
    std::array<platform::ui::Slider*, 2> sliderMainGauge{};
    std::array<platform::GameObject*, 2> objOption{};
    std::array<platform::ui::Text*, 2> textVersion{};

    // ---- single widgets
    platform::ui::Text* textCaution = nullptr;
    platform::ui::Text* textNotice = nullptr;
    platform::ui::Text* textMainDevData = nullptr;
    std::vector<platform::GameObject*> objGlobalObjs;
    platform::GameObject* objStartAnimation = nullptr;
    platform::GameObject* titleEffect = nullptr;
    platform::GameObject* objResourceLoad = nullptr;
    TitleLoadingInfo* loadInfo = nullptr;
    PersonalDataPopupUI* agreementUI = nullptr;
    TitleSettingPopupUI* settingUI = nullptr;
    TitleYesNoPopupUI* yesnoPopup = nullptr;
    TitleOKPopupUI* okPopup = nullptr;
    TitleIosAttPopup* iosAttPopup = nullptr;
    ToastManager* toastManager = nullptr;
    std::vector<platform::ui::Image*> imgLogos;
    platform::ui::Image* imgLogoBasic = nullptr;
    platform::ui::RectTransform* recttrPanel = nullptr;
    platform::ui::CanvasScaler* canvasScaler = nullptr;
    platform::AudioClipPtr mainBgm;
    platform::AudioClipPtr clickSound;

    // True only while touch to start is accepted.
    bool onCheckClick = false;

    // Registers the scene "Title": the title layout with this component, the popups, the loading panel,
    // the toast area and the two edition components.
    static void registerScene();
    // The running title component; null when no title scene has started.
    static TitleMain* instance();
    // The login gave a current player that has no name yet (a new account): the title asks for one.
    static inline constinit Provided<bool()> playerUnnamed{"TitleMain.playerUnnamed"};

    // Finds the widgets under the layout's root and attaches the popups, the loading panel and the
    // toast area; missing elements are logged and left null.
    void bind(platform::GameObject& layout);

    void start() override;
    void onDestroy() override;

    // ---- handlers of the layout
    // Touch to start: asks for the account list (only while onCheckClick is set).
    void onClickTouch();
    // Shows and builds the title settings popup.
    void onClickSetting();

    // ---- event-bus listeners
    void reloadLocale();
    // [type (int), message (string), confirm, other, server-select (TitleAction, each optional)].
    void openYesNo(const ObjectArray* param);
    // [text (string)]: a toast of the title.
    void openToast(const ObjectArray* param);

    // ---- the server check and its actions
    void check();
    static void linkDownload();
    static void releaseLock();
    static void exit();

    // The account popup's selection: lowers "title_touch" and stores the player under "last_player_id".
    static void afterSettingAccount();
    // After a withdrawn account was restored: logs in again, then loads the game scene.
    void afterActivate();
    // Loads the game scene, which replaces the title scene.
    static void finishLoading();
    // Shows the iOS consent popup (not called in this edition's sequence).
    void buildIOSAgreementUI();
    // Fonts and texts of the title's own widgets.
    void initLocale();

  private:
    // A step whose request may fail and leave its lock raised.
    enum class RetryStep { none, serverTime, accountList, staticTables, gameLogin };

    platform::Routine run();
    platform::Routine loginAgain();
    platform::Routine loadLayouts(bool firstRun);
    platform::Routine loadTables();

    void setMainBaseUrl();
    void setLogo();
    void clearScreen();
    void showGaugeProgress(float progress, const std::string& doneKey);
    void startModelLoad();
    void subscribe();
    void unsubscribe();
    void linkRetry();
    void unlinkRetry();

    // The retry offer: the step waits with its request in flight; a central failure of that request
    // shows the retry popup once; its confirm sends the step's request again.
    void setRetryStep(RetryStep step);
    void onCommFail();
    // A login reply without its login data: offered like a failed login request.
    void onUnusableLoginReply();
    // Shows the retry popup; code is the number the failure text shows.
    void offerRetry(const std::string& code);
    void retry();

    int regionIdx_ = 0;
    double signInWait_ = 0;
    double gaugeTime_ = 0;
    std::string loadingMsg_;
    bool isLoadingTracking_ = false;
    double dotTime_ = 0;

    RetryStep retryStep_ = RetryStep::none;
    bool retryOffered_ = false;
    std::shared_ptr<platform::RoutineState> modelLoad_;
};

}  // namespace game
