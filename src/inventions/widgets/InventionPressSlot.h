// A list slot of one owned invention whose long press opens the invention's detail popup; the tap
// that ends a long press is not a click.
#pragma once

#include <memory>

#include "inventions/widgets/InventionSlot.h"
#include "platform/Routine.h"
#include "shell/ui/RecycleScrollList.h"

namespace game {

class InventionPressSlot : public InventionSlot, public ISlotUI {
  public:
    std::shared_ptr<Invention> invention;

    void init() override;
    void OnPointerDown();
    void OnPointerUp();
    platform::ui::RectTransform* rectTransform() const override;
    void onDestroy() override;

  protected:
    // True, once, for the click that ends a long press.
    bool consumeLongPress();
    // Takes param's "invention" and draws what every list row of it shows: background, frame, picture,
    // bookmark and reinforcement; false, logged under tag, without one.
    bool buildOwned(const UIParam& param, const char* tag);

  private:
    platform::Routine waitLongPress();

    bool slotInit_ = false;
    bool longPressed_ = false;
    std::shared_ptr<platform::RoutineState> pointerDownWait_;
    int downListener_ = 0, upListener_ = 0;
    mutable platform::ui::RectTransform* thisRect_ = nullptr;
};

}  // namespace game
