// The screen tests' shared fixture and toast readers.
#include "support/ScreenTest.h"

#include "core/net/CommUi.h"
#include "shell/ui/ToastManager.h"
#include "shell/ui/ToastTestSlot.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenCanvas.h"

namespace testing_support {

// Gives one entry for each visible, non-empty line, with the slots in array order; toastTexts
// instead joins the lines of a slot.
std::vector<std::string> toastLines() {
    std::vector<std::string> out;
    auto* mgr = game::UIManager::toastMgr();
    if (!mgr) return out;
    for (auto* slot : mgr->toast) {
        if (!slot) continue;
        for (auto* line : slot->realText)
            if (line->gameObject()->activeInHierarchy() && !line->text.empty()) out.push_back(line->text);
    }
    return out;
}

std::vector<std::string> toastTexts() {
    std::vector<std::string> out;
    auto* mgr = game::UIManager::toastMgr();
    if (!mgr) return out;
    for (int k = 0; k < game::ToastManager::SLOT_COUNT; ++k) {
        // Starts at curToastIdx and wraps round: with three slots and an index of 2 the order is
        // 2, 0, 1.
        auto* slot = mgr->toast[(mgr->curToastIdx + k) % game::ToastManager::SLOT_COUNT];
        if (!slot) continue;
        std::string text;
        for (auto* line : slot->realText)
            if (line->gameObject()->activeInHierarchy()) text += line->text;
        // The lines are joined without a separator; a slot with no visible text gives no entry.
        if (!text.empty()) out.push_back(text);
    }
    return out;
}

void ScreenTest::openScreens(bool client) {
    canvas = client ? openClientCanvas(host, server.baseUrl()) : openScreenCanvas(host, server.baseUrl());
    // Returns from this method only, so callers need ASSERT_NO_FATAL_FAILURE to stop too. On
    // failure the alert hook below is not installed.
    ASSERT_TRUE(canvas);
    game::CommUi::alert = [this](const std::string& text, bool) { alerts.push_back(text); };
}

}  // namespace testing_support
