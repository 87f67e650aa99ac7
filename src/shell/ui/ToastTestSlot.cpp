// A toast slot and its animation.
#include "shell/ui/ToastTestSlot.h"

#include <algorithm>

#include "core/foundation/Log.h"
#include "platform/ui/Find.h"
#include "platform/ui/TextMetrics.h"
#include "shell/ui/LocaleFont.h"

namespace game {
namespace {

using platform::ui::Text;

// Bytes of the UTF-8 character that starts with lead byte b (a stray byte counts as one).
size_t charLength(unsigned char b) {
    // The ranges are tested from the top down. 0xEA fails here, passes the next test and counts as
    // 3; 0xF9 fails here too, and the next test gives it 1. Continuation bytes 0x80 to 0xBF fall
    // through to the final 1.
    if (b >= 0xF0 && b < 0xF8) return 4;
    if (b >= 0xE0) return b < 0xF0 ? 3 : 1;
    if (b >= 0xC0) return 2;
    return 1;
}

void showText(Text* t, bool on) {
    if (t && t->gameObject()) t->gameObject()->setActive(on);
}

}  // namespace

// ---- the animation

void ToastSlotAnimator::bindTarget(platform::GameObject* target) {
    target_ = target;
    // Cleared before the null check, so unbinding leaves no group of the former target behind;
    // setAlpha then does nothing.
    group_ = nullptr;
    if (!target_) return;
    group_ = target_->getComponent<platform::ui::CanvasGroup>();
    if (!group_) group_ = target_->addComponent<platform::ui::CanvasGroup>();
}

void ToastSlotAnimator::rebind() {
    // The old run is stopped before the target is reset; otherwise its fade would go on writing
    // alpha and hide the target in the middle of the next show.
    if (playing_) playing_->stop();
    playing_.reset();
    state_.clear();
    if (target_) target_->setActive(true);
    setAlpha(0);
}

void ToastSlotAnimator::play(const std::string& state) {
    if (state != kShowState) {
        Log::w("[ToastSlotAnimator] no state", state);
        return;
    }
    // rebind clears state_, so it has to run before the new state is stored.
    rebind();
    state_ = state;
    playing_ = startRoutine(run());
}

platform::Routine ToastSlotAnimator::run() {
    double t = 0;
    while (t < FADE_IN_TIME) {
        // Linear in frame time: 0.06 s into the 0.15 s fade gives an alpha of 0.4.
        setAlpha(static_cast<float>(t / FADE_IN_TIME));
        co_await platform::nextFrame();
        t += platform::FrameLoop::deltaTime();
    }
    // The loop ends on the first frame at or past FADE_IN_TIME without writing alpha, so full
    // opacity is set here.
    setAlpha(1);
    co_await platform::waitSeconds(HOLD_TIME);
    t = 0;
    while (t < FADE_OUT_TIME) {
        // The same ramp downwards: 0.07 s into the 0.35 s fade gives 0.8.
        setAlpha(static_cast<float>(1 - t / FADE_OUT_TIME));
        co_await platform::nextFrame();
        t += platform::FrameLoop::deltaTime();
    }
    setAlpha(0);
    // Only the bound target is hidden, which for a slot is its background; the slot object stays
    // active.
    if (target_) target_->setActive(false);
    state_.clear();
    playing_.reset();
}

void ToastSlotAnimator::setAlpha(float a) {
    if (group_) group_->alpha = a;
}

// ---- the slot

void ToastTestSlot::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    toastAnim = root->getComponent<ToastSlotAnimator>();
    if (!toastAnim) toastAnim = root->addComponent<ToastSlotAnimator>();
    for (int j = 0; j < LINE_COUNT; ++j) {
        const std::string line = "background/Text" + std::to_string(j + 1);
        realText[j] = platform::ui::requireElement<Text>(root, line + "/Image/Text");
        toastText[j] = platform::ui::requireElement<Text>(root, line);
    }
    trBack = platform::ui::requireElement<platform::ui::RectTransform>(root, "background");
    textZ = platform::ui::requireElement<Text>(root, "background/Text0");
    showText(textZ, false);
    if (trBack) {
        toastAnim->bindTarget(trBack->gameObject());
        // Taken from the layout before build first resizes the background. build adds to this base
        // each time, so reading the size again later would make the toasts grow.
        oneLineHeight_ = trBack->size().y;
    }
    // The height of the first text serves as the step for each further line. Without its rectangle
    // the step stays 0 and build leaves the background's size alone.
    if (toastText[0])
        if (auto* r = platform::ui::rectOf(toastText[0]->gameObject())) lineHeight_ = r->size().y;
    onInit = true;
    initLocale();
}

void ToastTestSlot::initLocale() {
    applyLocaleFont(textZ);
    for (int j = 0; j < LINE_COUNT; ++j) applyLocaleFont({toastText[j], realText[j]});
}

std::vector<std::string> ToastTestSlot::breakLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string current;
    for (size_t i = 0; i < text.size();) {
        // The minimum keeps a character cut off at the end of the text inside it: a lone 0xE3 as
        // the last byte counts as 1, not 3.
        const size_t n = std::min(charLength(static_cast<unsigned char>(text[i])), text.size() - i);
        current.append(text, i, n);
        i += n;
        float width = 0;
        // textZ serves as the ruler. Without it the width stays 0 and the whole text becomes one
        // line.
        if (textZ) {
            textZ->text = current;
            width = platform::ui::preferredWidth(*textZ);
        }
        // Strictly greater: with maxWidth 490, a line of exactly 490 stays open and takes one more
        // character.
        if (width > static_cast<float>(maxWidth)) {
            lines.push_back(std::move(current));
            current.clear();
        }
    }
    // The rest that never passed the width. It is empty when the last character closed a line, and
    // then no blank line is added.
    if (!current.empty()) lines.push_back(std::move(current));
    return lines;
}

void ToastTestSlot::build(const std::string& text) {
    // All five pairs are emptied and hidden first, so a shorter text does not show lines left from
    // the toast before.
    for (int j = 0; j < LINE_COUNT; ++j) {
        for (Text* t : {toastText[j], realText[j]}) {
            if (!t) continue;
            t->text.clear();
            showText(t, false);
        }
    }
    const auto lines = breakLines(text);
    if (lines.empty()) return;
    if (lines.size() > LINE_COUNT) Log::d("[ToastTestSlot] toast cut to five lines of", lines.size());

    const int shown = std::min<int>(static_cast<int>(lines.size()), LINE_COUNT);
    for (int j = 0; j < shown; ++j) {
        for (Text* t : {toastText[j], realText[j]}) {
            if (!t) continue;
            t->text = lines[j];
            showText(t, true);
        }
    }
    if (trBack && lineHeight_ > 0) {
        // The base already holds one line, hence shown - 1: a base of 40 and a step of 24 give 88
        // for three lines.
        trBack->setSize({trBack->size().x, oneLineHeight_ + lineHeight_ * static_cast<float>(shown - 1)});
    }
    if (toastAnim) {
        toastAnim->rebind();
        toastAnim->play(ToastSlotAnimator::kShowState);
    }
}

platform::ui::RectTransform* ToastTestSlot::thisRect() {
    // A flag of its own, because a null result is remembered too; a slot without a rectangle is
    // not looked up again.
    if (!rectLooked_) {
        thisRect_ = platform::ui::rectOf(gameObject());
        rectLooked_ = true;
    }
    return thisRect_;
}

float ToastTestSlot::localY() {
    if (auto* r = thisRect()) return r->anchoredPosition.y;
    // setLocalY chooses between rectangle and object position in the same way, so what is written
    // there is read back here.
    return static_cast<float>(gameObject()->position.y);
}

void ToastTestSlot::setLocalY(float y) {
    if (auto* r = thisRect())
        r->anchoredPosition = {0, y};
    else
        gameObject()->position = {0, y, 0};
}

float ToastTestSlot::backHeight() const {
    return trBack ? trBack->size().y : 0;
}

}  // namespace game
