// One offered guardian of the recycling popup, and its press-and-hold plus and minus buttons.
//
// layout elements below the slot (all required): grade/BG (image) with grade/BG/GuardianSD (figure),
// grade/BG/frame (image), grade/BG/Dim; grade/effect_Full; text_forchange, text_remain (texts);
// arrow_Up, arrow_Down (nodes that take the pointer; an animator on them is optional)
#pragma once

#include <memory>

#include "guardians/souldust/DelCorporationData.h"
#include "platform/Effects.h"
#include "platform/Routine.h"
#include "platform/Skeleton.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Text.h"

namespace game {

class DelCorporationSlot;

class DelCorporationSlotButton : public platform::ui::PointerHandler {
public:
    enum class SlotType : int { ADD = 0, MINUS = 1 };
    static constexpr float CHANGE_VALUE_DELAY_TIME = 0.2f;  // seconds between two repeats
    static constexpr int CHANGE_VALUE_MAX = 10;             // the largest step

    SlotType slotType = SlotType::ADD;
    DelCorporationSlot* slot = nullptr;
    int count = 0;  // the current step; 0 when not held
    platform::Animator* btnAnim = nullptr;

    // Starts the repeat (the first change at once) and plays "Pressed".
    void onPointerDown() override;
    // Stops the repeat and plays "Normal".
    void onPointerUp() override;
    // Stops the repeat without the animation.
    void stop();
    bool repeating() const { return repeat_ && repeat_->alive && !repeat_->finished; }

private:
    platform::Routine repeat();
    void play(const char* state);
    std::shared_ptr<platform::RoutineState> repeat_;
};

class DelCorporationSlot : public platform::Component {
public:
    std::shared_ptr<DelCorporationData> playerDelData;  // none for an empty offer position

    // Finds the parts and adds the two buttons; once.
    void init();
    // Keeps the entry and draws it; an empty entry (none, or 0 offered) draws an empty slot.
    void build(std::shared_ptr<DelCorporationData> data);
    // Within 0 to the offered count (stored back clamped); always 0 for an empty slot.
    int currentCount();
    // Stores n and raises update_del_corporation_count.
    void setCurrentCount(int n);
    // An offer position with nothing to put in.
    bool isEmpty() const { return !playerDelData || playerDelData->soulstoneCount <= 0; }
    bool isFull();
    // The smaller of the offered count and the soul stones held.
    void autoSelect();
    void addValue(int step);
    void minValue(int step);
    // Nothing put in; both counts redrawn.
    void initCount();
    void buildCurrentCount();
    void buildHaveCount();

    DelCorporationSlotButton *upBtn = nullptr, *downBtn = nullptr;

private:
    int heldSoulStones() const;
    bool noRunLeft() const;

    int _currentCount = 0;
    bool onInit_ = false;
    platform::SkeletonAnimation* sd_ = nullptr;
    platform::ui::Image *bg_ = nullptr, *frame_ = nullptr;
    platform::GameObject *dim_ = nullptr, *full_ = nullptr;
    platform::ui::Text *countText_ = nullptr, *haveText_ = nullptr;
};

}  // namespace game
