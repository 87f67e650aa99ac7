// Test drivers for UI trees: press buttons, read texts, type into fields, click toggles, as a player would.
// Elements are found by name or path below a root (see platform/ui/Find.h). A missing element fails the
// running test with an outline of the tree; an element that cannot be used only returns false.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/Find.h"

namespace testing_support {

using platform::ui::Root;

// Clicks the button; false when it cannot be used (not interactable, hidden, blocked).
bool press(Root root, std::string_view nameOrPath);
// The pointer goes down on the button, or is lifted from it; false when it cannot be used.
bool pointerDownOn(Root root, std::string_view nameOrPath);
bool pointerUpOn(Root root, std::string_view nameOrPath);
// The text of the text element; empty when missing.
std::string textOf(Root root, std::string_view nameOrPath);
// Empties the input field and types text into it; false when it cannot be used.
bool typeInto(Root root, std::string_view nameOrPath, const std::string& text);
// Clicks the toggle; false when it cannot be used.
bool clickToggle(Root root, std::string_view nameOrPath);
// Drags the slider to value; false when it cannot be used.
bool slideTo(Root root, std::string_view nameOrPath, float value);
// The pointer goes down on (up from) the node's pointer handler; false when it has none or is hidden.
bool pointerDown(Root root, std::string_view nameOrPath);
bool pointerUp(Root root, std::string_view nameOrPath);
// True when the node exists and is active in the hierarchy (a missing node is not a failure here).
bool isShown(Root root, std::string_view nameOrPath);
// One line per node below root, indented: name, "(inactive)" when switched off, and its text if any.
std::string outline(Root root);

}  // namespace testing_support
