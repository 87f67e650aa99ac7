// Handles to components of scene objects that do not outlive their object.
#pragma once

#include <memory>

#include "platform/Engine.h"

namespace platform::ui {

// A reference from one component to another (a scroll view's content, a toggle's group). It reads null
// once the referenced component's scene object is gone, and for a component on no scene object.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* c) { set(c); }  // NOLINT: assigned from plain pointers on purpose
    Ref& operator=(T* c) {
        set(c);
        return *this;
    }
    T* get() const { return ptr_ && !owner_.expired() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* c) const { return get() == c; }

private:
    void set(T* c) {
        ptr_ = c;
        owner_.reset();
        if (c && c->gameObject()) owner_ = c->gameObject()->weak_from_this();
    }
    T* ptr_ = nullptr;
    std::weak_ptr<GameObject> owner_;
};

// A shared handle to a component that keeps its scene object alive (for code that holds images by
// shared or weak pointer, such as picture downloads). Null for null or for a component on no object.
template <class T>
std::shared_ptr<T> shareComponent(T* c) {
    if (!c || !c->gameObject()) return nullptr;
    return std::shared_ptr<T>(c->gameObject()->shared_from_this(), c);
}

}  // namespace platform::ui
