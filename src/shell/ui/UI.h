// The base of every screen and popup, its parameter dictionary, and UIAniState, through which a
// layout's animation calls back into its screen.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/foundation/ObjectArray.h"
#include "platform/Engine.h"
#include "shell/ui/UIType.h"

namespace game {

// A screen's open arguments by key; null when the opener passed none. Screens write theirs in a static
// makeParam(...) and read the same keys back in build.
using ParamDict = std::map<std::string, std::any>;
using UIParam = std::shared_ptr<const ParamDict>;

// The generic callback of popups, run with the object array that the opener paired with it (null
// when none).
using UICallback = std::function<void(const ObjectArray*)>;
using UICallbackParam = std::shared_ptr<const ObjectArray>;

// A screen: attached by the screen manager to its layout instance, shown and hidden there for the life
// of the UI scene. The base operations do nothing.
class UI : public platform::Component {
public:
    using Type = UIType;

    Type type{};
    bool isLoaded = false;  // set by every build through the screen manager; never cleared

    // Fills the screen; called on every open, also while it is open already.
    virtual void build(const UIParam& param) { (void)param; }
    // The screen is built, linked and visible.
    virtual void afterActivate() {}
    // Visible again after the screen that hid it on its layer closed; not rebuilt.
    virtual void afterReactivate() {}
    virtual void reload() {}
    // Subscribes the screen's event-bus listeners.
    virtual void linkCallback() {}
    // Removes them; may be called twice in a row.
    virtual void unlinkCallback() {}
    // The back key reached this screen: true when handled, false to have the manager close it.
    virtual bool onBack() { return false; }
    virtual void reloadLocale() {}

    // A new, empty dictionary for makeParam.
    static std::shared_ptr<ParamDict> newParam() { return std::make_shared<ParamDict>(); }
    // The value under key, or null when the dictionary or the key is absent; a value of another type
    // is logged and reads as absent.
    template <class T>
    static const T* paramOf(const UIParam& param, const std::string& key) {
        if (!param) return nullptr;
        auto it = param->find(key);
        if (it == param->end()) return nullptr;
        if (const T* v = std::any_cast<T>(&it->second)) return v;
        logWrongType(key);
        return nullptr;
    }
    template <class T>
    static T paramOr(const UIParam& param, const std::string& key, T fallback) {
        const T* v = paramOf<T>(param, key);
        return v ? *v : std::move(fallback);
    }

private:
    static void logWrongType(const std::string& key);
};

// Placed on an animated part of a layout: the animation calls runCallback and runCallback2 at its
// marked points, which run the actions the screen stored.
class UIAniState : public platform::Component {
public:
    std::function<void()> callback;
    std::function<void()> callback2;

    void setCallback(std::function<void()> call) { callback = std::move(call); }
    void setCallback2(std::function<void()> call) { callback2 = std::move(call); }
    void runCallback() {
        if (callback) callback();
    }
    void runCallback2() {
        if (callback2) callback2();
    }
};

}  // namespace game
