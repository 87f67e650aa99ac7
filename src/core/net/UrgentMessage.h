// The urgent-notice ticker: a text that scrolls from right to left across its frame while it is on.
#pragma once

#include <string>

#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

// layout elements: Frame/Grid (rectangle, moved), Frame/Grid/text (text)
class UrgentMessage : public platform::Component {
  public:
    // Horizontal offsets in layout units: the text enters at +kEdge and leaves at -kEdge.
    static constexpr float kEdge = 1500;
    static constexpr float kStep = 5;  // per frame

    platform::ui::RectTransform* scrollRectTr = nullptr;
    platform::ui::Text* toastText = nullptr;
    float curNoticePos = 0;
    bool isUrgentOn = false;

    // Finds the frame and the text below this component's object.
    void init();
    // Shows msg at the right edge and starts scrolling.
    void urgentOn(const std::string& msg);
    // Stops scrolling; the text stays where it is.
    void urgentOff();

    // One step to the left per frame while on, back to the right edge after the left one.
    void update(double dt) override;

  private:
    void placeFrame(float x);
};

}  // namespace game
