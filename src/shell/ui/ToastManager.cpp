// The toast area.
#include "shell/ui/ToastManager.h"

#include "core/foundation/Log.h"
#include "shell/assets/PrefabManager.h"
#include "shell/locale/Locale.h"

namespace game {

// Shows short messages in a fixed ring of slots, plus one urgent notice. init creates the slots
// and the urgent ticker from their templates, leaving an entry null when its template is missing,
// while initTitle puts slots on objects already supplied. playToast puts the newest message at
// height 0 and raises the targets of the others, and update moves each slot towards its target.
// update waits for isInit, which init sets last.
void ToastManager::init() {
    auto* area = gameObject();
    auto slotLayout = PrefabManager::getInstancePrefab(kSlotTemplate);
    for (int i = 0; i < SLOT_COUNT; ++i) {
        toast[i] = nullptr;
        if (!slotLayout) continue;
        auto obj = slotLayout->instantiate(area);
        toast[i] = obj->addComponent<ToastTestSlot>();
        toast[i]->initUI();
    }
    if (auto urgentLayout = PrefabManager::getInstancePrefab(kUrgentTemplate)) {
        auto urgentObj = urgentLayout->instantiate(area);
        urgentObj->setActive(false);
        urgent = urgentObj->addComponent<UrgentMessage>();
        urgent->init();
    }
    isInit = true;
}

void ToastManager::initTitle() {
    for (int i = 0; i < SLOT_COUNT; ++i) {
        toast[i] = nullptr;
        if (!toastSlotTitle[i]) continue;
        toast[i] = toastSlotTitle[i]->addComponent<ToastTestSlot>();
        toast[i]->initUI();
    }
    Log::i("initTitle toas");
}

void ToastManager::initLocale() {
    for (auto* slot : toast)
        if (slot) slot->initLocale();
}

void ToastManager::playToast(const std::string& text) {
    ToastTestSlot* shown = toast[curToastIdx];
    if (!shown) {
        Log::w("[ToastManager] no toast slot", curToastIdx);
        return;
    }
    // Position and target are both reset because a reused slot still holds the height it was
    // raised to in its last showing.
    shown->build(text);
    shown->setLocalY(0);
    shown->targetPos = 0;
    for (int i = 0; i < SLOT_COUNT; ++i)
        if (i != curToastIdx && toast[i]) startRoutine(raiseAfterFrame(toast[i], shown));
    // The index wraps, so after slot SLOT_COUNT - 1 comes slot 0 and the message shown longest ago
    // is replaced.
    curToastIdx = (curToastIdx + 1) % SLOT_COUNT;
}

platform::Routine ToastManager::raiseAfterFrame(ToastTestSlot* slot, ToastTestSlot* shown) {
    co_await platform::nextFrame();
    // The height is read one frame after build gave the slot its text. It is added to the target,
    // so raises add up: after toasts 40 and 60 high, an older slot stands 100 plus two gaps
    // higher.
    slot->targetPos += shown->backHeight() + TOAST_GAP;
}

void ToastManager::playRewardMessages(std::vector<std::string> rewardMsgs) {
    startRoutine(rewardSequence(std::move(rewardMsgs)));
}

// The list is taken by value so that it lives in the routine across the waits. The wait comes
// before each toast, so even the first appears one interval after the call.
platform::Routine ToastManager::rewardSequence(std::vector<std::string> rewardMsgs) {
    for (const std::string& msg : rewardMsgs) {
        co_await platform::waitSeconds(REWARD_TOAST_INTERVAL);
        playToast(Locale::getValue("OBTAINED_BY_POST", std::vector<std::string>{msg}).value_or(""));
    }
}

void ToastManager::setUrgentToast(bool flag, const std::string& msg) {
    if (!urgent) {
        Log::w("[ToastManager] no urgent-notice ticker here");
        return;
    }
    urgent->gameObject()->setActive(flag);
    if (flag)
        urgent->urgentOn(msg);
    else
        urgent->urgentOff();
}

void ToastManager::update(double) {
    if (!isInit) return;
    for (auto* slot : toast) {
        if (!slot) continue;
        const float y = slot->localY();
        // The step is per frame and not scaled by elapsed time. A slot within SNAP_DISTANCE of its
        // target, or above it, is put straight on the target, so it cannot overshoot and stay
        // there.
        slot->setLocalY(slot->targetPos - y > SNAP_DISTANCE ? y + SCROLL_SPEED : slot->targetPos);
    }
}

}  // namespace game
