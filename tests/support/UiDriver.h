// Test drivers for UI trees: press buttons, read texts, type into fields, click toggles, as a player would.
// Elements are found by name or path below a root (see platform/ui/Find.h). A missing element fails the
// running test with an outline of the tree; an element that cannot be used only returns false.
#pragma once

#include <stdexcept>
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

// Thrown once the running test has been failed for something missing: it ends that test alone (the test
// framework reports it), where a read through a null pointer would end the whole suite's process.
struct Missing : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// Fails the running test at the caller's file and line, naming what is missing (below root, with the tree's
// outline), and throws Missing.
[[noreturn]] void failMissing(Root root, std::string_view nameOrPath, const char* kind, const char* file,
                              int line);
[[noreturn]] void failMissing(std::string_view what, const char* file, int line);

// The node at nameOrPath below root, or its component T; a missing one fails and ends the test.
platform::GameObject& nodeOf(Root root, std::string_view nameOrPath, const char* file = __builtin_FILE(),
                             int line = __builtin_LINE());
template <class T>
T& elementOf(Root root, std::string_view nameOrPath, const char* file = __builtin_FILE(),
             int line = __builtin_LINE()) {
    if (T* c = platform::ui::getElement<T>(root, nameOrPath)) return *c;
    failMissing(root, nameOrPath, "element with the component asked for", file, line);
}
// What p points to; a null p fails and ends the test, naming what.
template <class P>
auto& ref(const P& p, std::string_view what, const char* file = __builtin_FILE(),
          int line = __builtin_LINE()) {
    if (!p) failMissing(what, file, line);
    return *p;
}

}  // namespace testing_support
