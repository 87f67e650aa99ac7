// Test drivers for UI trees.
#include "support/UiDriver.h"

#include "platform/ui/PointerHandler.h"

#include <gtest/gtest.h>

namespace testing_support {
namespace {

using platform::GameObject;

// Drives a UI tree by looking an element up below a root and calling the element's own action,
// whose result tells whether it took effect. Most drivers go through need, which records a test
// failure with the tree's outline but returns null, so the test runs on and the driver gives false
// or an empty text. The failMissing functions throw as well, for callers that need a reference.
template <class T>
T* need(Root root, std::string_view nameOrPath, const char* kind) {
    T* c = platform::ui::getElement<T>(root, nameOrPath);
    if (!c)
        ADD_FAILURE() << "no " << kind << " \"" << nameOrPath << "\" below "
                      << (root.go ? root.go->name() : std::string("(null root)")) << "\n"
                      << outline(root);
    return c;
}

// Walks depth first, a parent before its children, two spaces per level: a grandchild of the root
// is indented by four. Only a node's own switch is marked, so an active child below an inactive
// parent carries no mark itself.
void outlineInto(const GameObject& go, int depth, std::string& out) {
    out += std::string(depth * 2, ' ') + go.name();
    if (!go.activeSelf()) out += " (inactive)";
    if (auto* t = go.getComponent<platform::ui::Text>()) out += " \"" + t->text + "\"";
    out += "\n";
    for (auto& c : go.children()) outlineInto(*c, depth + 1, out);
}

}  // namespace

bool press(Root root, std::string_view nameOrPath) {
    auto* b = need<platform::ui::Button>(root, nameOrPath, "button");
    return b && b->click();
}

bool pointerDownOn(Root root, std::string_view nameOrPath) {
    auto* b = need<platform::ui::Button>(root, nameOrPath, "button");
    return b && b->pointerDown();
}

bool pointerUpOn(Root root, std::string_view nameOrPath) {
    auto* b = need<platform::ui::Button>(root, nameOrPath, "button");
    return b && b->pointerUp();
}

namespace {
// Unlike need, this reports nothing to the test: a missing node, one hidden by itself or by a
// parent, and one without a handler all give null, which the callers turn into false.
platform::ui::PointerHandler* pointerTarget(Root root, std::string_view nameOrPath) {
    auto go = platform::ui::findElement(root, nameOrPath);
    if (!go || !go->activeInHierarchy()) return nullptr;
    return go->getComponent<platform::ui::PointerHandler>();
}
}  // namespace

bool pointerDown(Root root, std::string_view nameOrPath) {
    auto* h = pointerTarget(root, nameOrPath);
    if (h) h->onPointerDown();
    return h != nullptr;
}

bool pointerUp(Root root, std::string_view nameOrPath) {
    auto* h = pointerTarget(root, nameOrPath);
    if (h) h->onPointerUp();
    return h != nullptr;
}

std::string textOf(Root root, std::string_view nameOrPath) {
    auto* t = need<platform::ui::Text>(root, nameOrPath, "text");
    return t ? t->text : std::string();
}

bool typeInto(Root root, std::string_view nameOrPath, const std::string& text) {
    auto* f = need<platform::ui::InputField>(root, nameOrPath, "input field");
    // Checked before the text is cleared, so a field that cannot be used keeps what it holds.
    if (!f || !f->canBeUsed()) return false;
    f->setText("");
    return f->type(text);
}

bool clickToggle(Root root, std::string_view nameOrPath) {
    auto* t = need<platform::ui::Toggle>(root, nameOrPath, "toggle");
    return t && t->click();
}

bool slideTo(Root root, std::string_view nameOrPath, float value) {
    auto* s = need<platform::ui::Slider>(root, nameOrPath, "slider");
    return s && s->slideTo(value);
}

bool isShown(Root root, std::string_view nameOrPath) {
    auto go = platform::ui::findElement(root, nameOrPath);
    return go && go->activeInHierarchy();
}

std::string outline(Root root) {
    std::string out;
    if (root.go) outlineInto(*root.go, 0, out);
    return out;
}

void failMissing(Root root, std::string_view nameOrPath, const char* kind, const char* file, int line) {
    const std::string what = "no " + std::string(kind) + " \"" + std::string(nameOrPath) + "\" below " +
                             (root.go ? root.go->name() : std::string("(null root)"));
    // The failure is recorded at the caller's place first, with the outline; recording alone does
    // not stop the test, so the throw does. The exception carries only the short text.
    ADD_FAILURE_AT(file, line) << what << "\n" << outline(root);
    throw Missing(what);
}

void failMissing(std::string_view what, const char* file, int line) {
    ADD_FAILURE_AT(file, line) << "missing: " << what;
    throw Missing("missing: " + std::string(what));
}

platform::GameObject& nodeOf(Root root, std::string_view nameOrPath, const char* file, int line) {
    auto go = platform::ui::findElement(root, nameOrPath);
    // failMissing never returns, so go is not null below.
    if (!go) failMissing(root, nameOrPath, "node", file, line);
    return *go;
}

}  // namespace testing_support
