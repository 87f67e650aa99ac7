// The main screen's process-wide state and its reset.
#include "hub/MainUI.h"

#include "platform/Reset.h"

namespace game {
namespace {
const bool kReset = platform::onReset([] { MainUI::qa_panel_on = false; });
}  // namespace
}  // namespace game
