// The main screen's process-wide state that code outside the screen reads. The screen itself is not
// built yet; its class completes this one.
#pragma once

namespace game {

class MainUI {
  public:
    // Set while the developer QA panel is on (its toggle exists only in non-live builds); cleared when
    // the main screen's current tab changes. While set, GameMain::gameSpd follows the panel's ratio.
    static inline bool qa_panel_on = false;
};

}  // namespace game
