// The urgent-notice ticker's scrolling.
#include "core/net/UrgentMessage.h"

#include "platform/ui/Find.h"

namespace game {

// Scrolls a notice across its frame in a repeating pass. init looks up the elements and must run
// before a notice can be shown; urgentOn sets the text and restarts the pass, and update moves it
// by one step per call until urgentOff.
void UrgentMessage::init() {
    scrollRectTr = platform::ui::requireElement<platform::ui::RectTransform>(gameObject(), "Frame/Grid");
    toastText = platform::ui::requireElement<platform::ui::Text>(gameObject(), "Frame/Grid/text");
    curNoticePos = kEdge;
}

void UrgentMessage::urgentOn(const std::string& msg) {
    if (toastText) toastText->text = msg;
    curNoticePos = -kEdge;
    placeFrame(kEdge);
    isUrgentOn = true;
}

void UrgentMessage::urgentOff() {
    // Only stops the movement; the text and the frame stay where they are.
    isUrgentOn = false;
}

void UrgentMessage::update(double) {
    if (!isUrgentOn) return;
    if (curNoticePos < kEdge)
        curNoticePos += kStep;
    else
        curNoticePos = -kEdge;
    // The position counts up from -kEdge while the frame gets its negative, so x runs from kEdge
    // down, matching the start set in urgentOn.
    placeFrame(-curNoticePos);
}

void UrgentMessage::placeFrame(float x) {
    if (!scrollRectTr) return;
    // Both offsets take the same x, so the frame shifts without its width changing between steps;
    // y is read back and kept.
    scrollRectTr->setOffsetMin({x, scrollRectTr->offsetMin().y});
    scrollRectTr->setOffsetMax({x, scrollRectTr->offsetMax().y});
}

}  // namespace game
