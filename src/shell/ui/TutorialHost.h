// A screen that offers the tutorial's highlight routines, and the lift of its pointers above the
// tutorial overlay.
#pragma once

#include <string>

#include "platform/Engine.h"

namespace game {

// A screen that offers the tutorial's highlight routines (DIM1 to DIM12, DIM_DEFAULT).
class TutorialHost {
public:
    virtual ~TutorialHost() = default;
    // Starts the routine named `routine` for the step id; false when the screen has none by that name.
    virtual bool startTutorialRoutine(const std::string& routine, int stepId) = 0;

    // Lifts obj above the overlay (kept in place, scale 1, shown) so it takes taps.
    static void activeTutorialObj(platform::GameObject* tutorialObj);
};

}  // namespace game
