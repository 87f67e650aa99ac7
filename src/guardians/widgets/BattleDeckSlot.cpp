// The deck popup's rows: build, tap and long press; the swap row.
#include "guardians/widgets/BattleDeckSlot.h"

#include "core/util/ZUtil.h"
#include "guardians/screens/GuardianDeckDetailUI.h"
#include "platform/ui/Find.h"
#include "shell/ui/UIManager.h"

namespace game {

// Builds the rows of the deck popup from keyed parameters and tells a tap on them from a long
// press. Pressing starts a timed routine, and releasing early cancels it. If the wait runs out,
// the routine sets isActivePointerDown and opens the deck detail, and the next click only clears
// that flag. A build goes through buildRow, which the party row overrides to leave out the rank
// name. The swap row reads its own keys, with the callback under "cb", and has no long press.
UIParam BattleDeckSlot::makeParam(std::shared_ptr<Guardian> g, bool isParty, ClickCb cb, bool isBan) {
    auto p = newParam();
    (*p)["guardian"] = std::move(g);
    (*p)["is_party"] = isParty;
    (*p)["click_callback"] = std::move(cb);
    (*p)["is_ban"] = isBan;
    return p;
}

// Every build calls this, so a button already found ends it at once; otherwise a rebuilt row would
// add its listeners again and start several waits per press.
void BattleDeckSlot::bindPress() {
    if (pressBtn_) return;
    pressBtn_ = platform::ui::getElement<platform::ui::Button>(gameObject(), "ButtonArea");
    if (!pressBtn_) return;
    pressObj_ = pressBtn_->gameObject()->weak_from_this();
    downListener_ = pressBtn_->onPointerDown.addListener([this] { OnPointerDown(); });
    upListener_ = pressBtn_->onPointerUp.addListener([this] { OnPointerUp(); });
}

void BattleDeckSlot::build(const UIParam& param) {
    init();
    bindPress();
    clear();
    guardianInfo = paramOr<std::shared_ptr<Guardian>>(param, "guardian", nullptr);
    const bool isParty = paramOr<bool>(param, "is_party", false);
    clickCb = paramOr<ClickCb>(param, "click_callback", nullptr);
    const bool isBan = paramOr<bool>(param, "is_ban", false);
    buildRow(isParty);
    if (isBan) buildOnlyLockObj();
}

void BattleDeckSlot::buildRow(bool isParty) {
    buildCommon(true, true);
    buildReinforce();
    // The flag asks for the add button, so a waiting guardian (isParty false) gets add and a party
    // member gets remove.
    buildAddRemoveBtn(!isParty);
    buildPromote();
}

void BattleDeckPartySlot::buildRow(bool isParty) {
    buildCommon(true, true);
    buildReinforce();
    buildAddRemoveBtn(!isParty);
}

void BattleDeckSlot::OnPointerClick() {
    // Read before it is cleared: the click that ends a long press is dropped, and the one after it
    // counts as a tap again.
    const bool longPress = isActivePointerDown;
    isActivePointerDown = false;
    if (!longPress) GuardianListSlot::OnPointerClick();
}

void BattleDeckSlot::OnPointerDown() {
    // Stopping an earlier wait keeps at most one running, so one press cannot open the detail
    // twice.
    if (pointerDownWait) pointerDownWait->stop();
    pointerDownWait = startRoutine(waitLongPress());
}

void BattleDeckSlot::OnPointerUp() {
    if (pointerDownWait) pointerDownWait->stop();
    pointerDownWait = nullptr;
}

platform::Routine BattleDeckSlot::waitLongPress() {
    co_await platform::waitSeconds(ZUtil::GUARDIAN_SLOT_POINTER_DOWN_TIME);
    isActivePointerDown = true;
    // The routine is about to end by itself, so it drops its own handle and the coming release
    // finds nothing to stop.
    pointerDownWait = nullptr;
    UIManager::load(UI::Type::guardian_deck_detail, GuardianDeckDetailUI::makeParam(guardianInfo, false));
}

void BattleDeckSlot::onDestroy() {
    stopAllRoutines();
    // pressBtn_ is a raw pointer and may outlive its button; the weak reference shows whether the
    // button's object still exists before the listeners are removed through it.
    if (pressBtn_ && pressObj_.lock()) {
        pressBtn_->onPointerDown.removeListener(downListener_);
        pressBtn_->onPointerUp.removeListener(upListener_);
    }
    pressBtn_ = nullptr;
    GuardianListSlot::onDestroy();
}

UIParam BattleDeckSwapSlot::makeParam(std::shared_ptr<Guardian> g, ClickCb cb) {
    auto p = newParam();
    (*p)["guardian"] = std::move(g);
    (*p)["cb"] = std::move(cb);
    return p;
}

void BattleDeckSwapSlot::build(const UIParam& param) {
    init();
    clear();
    guardianInfo = paramOr<std::shared_ptr<Guardian>>(param, "guardian", nullptr);
    buildCommon(true, true);
    clickCb = paramOr<ClickCb>(param, "cb", nullptr);
}

}  // namespace game
