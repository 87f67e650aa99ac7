// Finding UI elements below a node: by name anywhere below it, or by path, and typed look-ups of the
// element's component. Every look-up returns null when the node or the component is missing.
#pragma once

#include <memory>
#include <string_view>

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace platform::ui {

// The node to search below: a scene object by pointer (may be null), reference or shared pointer.
struct Root {
    const GameObject* go;
    Root(const GameObject* g) : go(g) {}   // NOLINT: implicit on purpose
    Root(const GameObject& g) : go(&g) {}  // NOLINT
    template <class P>
    Root(const std::shared_ptr<P>& p) : go(p.get()) {}  // NOLINT
};

// The nearest node named name below root (breadth first; root itself does not count).
std::shared_ptr<GameObject> findDeep(Root root, std::string_view name);
// A path with '/' ("PopUp/btn/btn_yes") from root's children down; a plain name anywhere below (findDeep).
std::shared_ptr<GameObject> findElement(Root root, std::string_view nameOrPath);

template <class T>
T* getElement(Root root, std::string_view nameOrPath) {
    auto go = findElement(root, nameOrPath);
    return go ? go->getComponent<T>() : nullptr;
}

// As getElement, and a missing node or component writes a warning naming root and the element (for
// elements a screen requires).
template <class T>
T* requireElement(Root root, std::string_view nameOrPath);

inline Text* getText(Root root, std::string_view p) {
    return getElement<Text>(root, p);
}
inline Image* getImage(Root root, std::string_view p) {
    return getElement<Image>(root, p);
}
inline Button* getButton(Root root, std::string_view p) {
    return getElement<Button>(root, p);
}
inline Toggle* getToggle(Root root, std::string_view p) {
    return getElement<Toggle>(root, p);
}
inline ToggleGroup* getToggleGroup(Root root, std::string_view p) {
    return getElement<ToggleGroup>(root, p);
}
inline Slider* getSlider(Root root, std::string_view p) {
    return getElement<Slider>(root, p);
}
inline InputField* getInputField(Root root, std::string_view p) {
    return getElement<InputField>(root, p);
}
inline ScrollRect* getScrollRect(Root root, std::string_view p) {
    return getElement<ScrollRect>(root, p);
}
inline GridLayoutGroup* getGrid(Root root, std::string_view p) {
    return getElement<GridLayoutGroup>(root, p);
}
inline CanvasGroup* getCanvasGroup(Root root, std::string_view p) {
    return getElement<CanvasGroup>(root, p);
}
inline RectTransform* getRect(Root root, std::string_view p) {
    return getElement<RectTransform>(root, p);
}

namespace detail {
void warnMissing(Root root, std::string_view nameOrPath, bool nodeFound);
}

template <class T>
T* requireElement(Root root, std::string_view nameOrPath) {
    auto go = findElement(root, nameOrPath);
    T* c = go ? go->getComponent<T>() : nullptr;
    if (!c) detail::warnMissing(root, nameOrPath, go != nullptr);
    return c;
}

// The scene object of a required element (its rect), or null with a warning.
inline GameObject* requireObject(Root root, std::string_view path) {
    auto* rect = requireElement<RectTransform>(root, path);
    return rect ? rect->gameObject() : nullptr;
}

// Shows or hides an element's scene object; nothing for a null one.
inline void setShown(GameObject* go, bool on) {
    if (go) go->setActive(on);
}
inline void setShown(Component* c, bool on) {
    if (c) setShown(c->gameObject(), on);
}

}  // namespace platform::ui
