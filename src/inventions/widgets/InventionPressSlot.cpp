// The long press of an invention list slot.
#include "inventions/widgets/InventionPressSlot.h"

#include "core/foundation/Log.h"
#include "core/util/ZUtil.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionDetailPopup.h"
#include "shell/ui/UIManager.h"

namespace game {

// Tells a long press from a tap on a list slot. Pointer down starts a timed routine and pointer up
// stops it; if the wait runs out first, the routine sets longPressed_ and opens the detail popup
// of the invention that buildOwned stored. The flag then lets a click handler drop the click that
// follows, through consumeLongPress. Repeated init calls reach the base each time but add the
// listeners once.
void InventionPressSlot::init() {
    InventionSlot::init();
    if (slotInit_) return;
    slotInit_ = true;
    if (thisBtn) {
        downListener_ = thisBtn->onPointerDown.addListener([this] { OnPointerDown(); });
        upListener_ = thisBtn->onPointerUp.addListener([this] { OnPointerUp(); });
    }
}

bool InventionPressSlot::consumeLongPress() {
    if (!longPressed_) return false;
    // Reading the flag also clears it, so the next ordinary tap counts as a click again.
    longPressed_ = false;
    return true;
}

bool InventionPressSlot::buildOwned(const UIParam& param, const char* tag) {
    invention = paramOr<std::shared_ptr<Invention>>(param, "invention", nullptr);
    if (!invention) {
        Log::e(tag, "built without an invention");
        return false;
    }
    im = InventionDataSet::getInventionModel(invention->model_id);
    buildBG();
    buildFrame();
    buildInventionImage();
    buildBookmark(invention->bookmark);
    buildReinforce(invention.get());
    return true;
}

void InventionPressSlot::OnPointerDown() {
    // A long press may end without a click to consume the flag; clearing it here keeps the next
    // short tap from being swallowed.
    longPressed_ = false;
    if (pointerDownWait_) pointerDownWait_->stop();
    pointerDownWait_ = startRoutine(waitLongPress());
}

void InventionPressSlot::OnPointerUp() {
    if (pointerDownWait_) pointerDownWait_->stop();
    pointerDownWait_ = nullptr;
}

platform::Routine InventionPressSlot::waitLongPress() {
    co_await platform::waitSeconds(ZUtil::GUARDIAN_SLOT_POINTER_DOWN_TIME);
    // The routine is past its wait, so the handle is dropped before the popup loads, and a later
    // pointer up finds nothing to stop.
    pointerDownWait_ = nullptr;
    longPressed_ = true;
    if (invention) UIManager::load(UI::Type::invention_detail, InventionDetailPopup::makeParam(invention->id, ""));
}

platform::ui::RectTransform* InventionPressSlot::rectTransform() const {
    if (!thisRect_) thisRect_ = gameObject()->getComponent<platform::ui::RectTransform>();
    return thisRect_;
}

void InventionPressSlot::onDestroy() {
    // The waiting routine and both listeners use this slot, so they are ended before the base is
    // torn down.
    stopAllRoutines();
    if (thisBtn && thisBtn->gameObject()) {
        thisBtn->onPointerDown.removeListener(downListener_);
        thisBtn->onPointerUp.removeListener(upListener_);
    }
    InventionSlot::onDestroy();
}

}  // namespace game
