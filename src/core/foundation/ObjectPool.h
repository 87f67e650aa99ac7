// A pool of inactive copies of a template scene object, handed out as one of their components.
#pragma once

#include <concepts>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>

#include "core/foundation/Log.h"
#include "platform/Engine.h"

namespace game {

// T is the component handed out (added to a copy that lacks one). Screen is the component whose
// reloadLocale() re-applies a waiting copy's texts; slot pools of screens leave it as T.
template <class T, class Screen = T>
    requires std::derived_from<T, platform::Component> && std::default_initializable<T>
class ObjectPool {
public:
    // Makes initSize copies of createdObj under parent at once, each inactive and queued.
    ObjectPool(platform::GameObject& parent, std::shared_ptr<platform::GameObject> createdObj, int initSize)
        : parent(&parent), createdObj(std::move(createdObj)) {
        if (!this->createdObj) {
            Log::w("ObjectPool", "no template object");
            return;
        }
        for (int i = 0; i < initSize; ++i) poolQueue.push_back(CreateObj());
    }

    // The oldest waiting copy, or a new one when none waits; moved last among its siblings and active.
    // Null only for a pool without a template.
    T* GetObj() {
        std::shared_ptr<platform::GameObject> obj;
        if (poolQueue.empty()) {
            if (!createdObj && !make) return nullptr;
            obj = CreateObj();
        } else {
            obj = poolQueue.front();
            poolQueue.pop_front();
        }
        return InitObj(obj);
    }

    // Queues the copy that holds obj again, inactive. Each handed-out object comes back once.
    void ReturnObj(T* obj) {
        if (!obj || !obj->gameObject()) {
            Log::w("ObjectPool", "return of no object");
            return;
        }
        auto go = obj->gameObject()->shared_from_this();
        go->setActive(false);
        poolQueue.push_back(std::move(go));
    }

    int queueCount() const { return static_cast<int>(poolQueue.size()); }

    // Re-applies fonts and texts of the waiting copies, stopping at the first one without a screen.
    void reloadLocale() {
        auto snapshot = poolQueue;
        for (auto& obj : snapshot) {
            auto* screen = obj->template getComponent<Screen>();
            if (!screen) break;
            screen->reloadLocale();
        }
    }

    // Copies made by a maker (a layout's instantiation, which keeps every component) instead of
    // GameObject::clone; initSize made at once, as above.
    using Maker = std::function<std::shared_ptr<platform::GameObject>(platform::GameObject* parent)>;
    ObjectPool(Maker maker, platform::GameObject& parent, int initSize)
        : parent(&parent), make(std::move(maker)) {
        if (!make) {
            Log::w("ObjectPool", "no maker");
            return;
        }
        for (int i = 0; i < initSize; ++i) poolQueue.push_back(CreateObj());
    }

    // A new inactive copy of the template under parent, at position zero.
    std::shared_ptr<platform::GameObject> CreateObj() {
        auto obj = make ? make(parent) : createdObj->clone(parent);
        obj->position = {};
        obj->setActive(false);
        return obj;
    }

    // Moves a copy last among its siblings, activates it and gives its T component.
    T* InitObj(const std::shared_ptr<platform::GameObject>& transform) {
        if (auto* p = transform->parent()) p->attach(transform);
        transform->setActive(true);
        T* item = transform->template getComponent<T>();
        if (!item) item = transform->template addComponent<T>();
        return item;
    }

    std::deque<std::shared_ptr<platform::GameObject>> poolQueue;
    platform::GameObject* parent;
    std::shared_ptr<platform::GameObject> createdObj;
    Maker make;
};

}  // namespace game
