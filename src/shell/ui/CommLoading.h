// The communication spinner: an overlay shown around requests, whose picture appears at once or after
// a second.
#pragma once

#include <memory>
#include <string>

#include "platform/Engine.h"

namespace game {

// Sits on the UI canvas child "loading"; its own object is the overlay.
// layout elements: UI-Loading (the picture, required), UI-Loading/BG/Char (the animated character, required)
class CommLoading : public platform::Component {
public:
    static inline const double DELAY_SECONDS = 1.0;
    static inline const std::string CHARACTER = "coin";

    platform::GameObject* character = nullptr;
    platform::GameObject* loadingObj = nullptr;
    bool onInit = false;
    bool isSetting = false;  // the character has been dressed

    // Finds the picture and the character; once.
    void initUI();
    // Shows the overlay; the picture at once, or with isDelay after DELAY_SECONDS.
    void startLoading(bool isDelay);
    // Hides the picture and the overlay and cancels a pending show.
    void endLoading();

private:
    void dressCharacter();
    void cancelPendingShow();
    platform::Routine showAfterDelay();
    std::shared_ptr<platform::RoutineState> pendingShow_;
};

}  // namespace game
