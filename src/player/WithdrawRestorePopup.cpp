// The restore popup of a withdrawn account.
#include "player/WithdrawRestorePopup.h"

#include "core/foundation/Log.h"
#include "core/login/GameLogin.h"
#include "core/time/TimeControl.h"
#include "player/PlayerLogic.h"
#include "shell/ui/LocaleFont.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Shows how long a withdrawn account can still be restored and lets the player cancel or restore
// it. build prepares the elements once through init, draws the time and starts the timer, whose
// ticks redraw it from the end time held in GameLogin. A restore goes through PlayerLogic and then
// closes the popup and runs the kept action.
const bool kWithdrawRestorePopupRegistered = UIRegistry::add<WithdrawRestorePopup>("WithdrawRestorePopup");

}  // namespace

UIParam WithdrawRestorePopup::makeParam(Callback cb) {
    auto p = newParam();
    (*p)["cb"] = std::move(cb);
    return p;
}

void WithdrawRestorePopup::init() {
    if (onInit) return;
    auto* root = gameObject();
    txtTime = platform::ui::requireElement<platform::ui::Text>(root, "Popup/Time/text");
    no_.bind(root, "Popup/btn_no", [this] { onClickCancel(); });
    ok_.bind(root, "Popup/btn_ok", [this] { onClickRestore(); });
    timer = std::make_unique<RemainTimer>();
    timer->setTickCallback([this] { onTick(); });
    timer->setCompleteCallback([] {});
    onInit = true;
}

int64_t WithdrawRestorePopup::endTime() const {
    return GameLogin::deactivatedPlayer ? GameLogin::deactivatedPlayer->deactivation_at_tick : 0;
}

void WithdrawRestorePopup::build(const UIParam& param) {
    init();
    if (const Callback* c = paramOf<Callback>(param, "cb")) cb = *c;
    applyLocaleFont(txtTime);
    if (!GameLogin::deactivatedPlayer) {
        Log::w("[WithdrawRestorePopup] opened without a withdrawn account");
        // The timer may still run from an earlier build; left on, its next tick would write over
        // the cleared text.
        timer->tickOff();
        if (txtTime) txtTime->text.clear();
        return;
    }
    onTick();
    timer->setTime(endTime());
}

void WithdrawRestorePopup::onTick() {
    if (txtTime) txtTime->text = TimeControl::getRemainTimeDayHourMinSecStr(endTime());
}

void WithdrawRestorePopup::onClickCancel() {
    UIManager::unload(UI::Type::withdraw_restore, false);
}

void WithdrawRestorePopup::onClickRestore() {
    // The callback can outlive the popup. alive_ has no other owner, so the weak pointer expires
    // with the popup, and it must be tested before cb or another member is read.
    PlayerLogic::activatePlayer([this, alive = std::weak_ptr<char>(alive_)] {
        if (alive.expired()) return;
        Callback run = cb;  // the action may open this popup again
        UIManager::unload(UI::Type::withdraw_restore, false);
        if (run) run();
    });
}

void WithdrawRestorePopup::onDestroy() {
    if (timer) timer->tickOff();
    no_.release();
    ok_.release();
}

}  // namespace game
