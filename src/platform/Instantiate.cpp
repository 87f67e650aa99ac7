// Copies of scene objects: GameObject::clone.
#include "platform/Engine.h"

namespace platform {

std::shared_ptr<GameObject> GameObject::clone(GameObject* parent) const {
    auto copy = create(name_);
    copy->active_ = active_;
    copy->layer = layer;
    copy->position = position;
    copy->rotation = rotation;
    copy->scale = scale;
    for (auto& c : components_) {
        auto made = c->clone();
        // A component whose clone() gives null is left out, so the copy may hold fewer components
        // than the original.
        if (!made) continue;
        made->owner_ = copy.get();
        made->enabled = c->enabled;
        copy->components_.push_back(std::move(made));
    }
    // Recurses through the whole subtree; each child's copy is attached to this copy by its own
    // call's parent step, so the result is not used here.
    for (auto& child : children_) child->clone(copy.get());
    if (parent) parent->attach(copy);
    return copy;
}

}  // namespace platform
