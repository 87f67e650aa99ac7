// Screen classes by name, for the screen table: each class registers its constructor once, and the
// screen manager attaches the class that a row names.
//
//   // in MailUI.cpp
//   static const bool kRegistered = UIRegistry::add<MailUI>("MailUI");
#pragma once

#include <functional>
#include <string>

#include "platform/Engine.h"
#include "shell/ui/UI.h"

namespace game {

class UIRegistry {
public:
    // Attaches a new screen of the class to the object and returns it.
    using Factory = std::function<UI*(platform::GameObject& obj)>;

    // Registers a class for the life of the process (from a namespace-scope initialiser). A second
    // registration of a name is logged and ignored. Returns true, for use as an initialiser.
    static bool add(const std::string& className, Factory make);
    template <class T>
    static bool add(const std::string& className) {
        return add(className, [](platform::GameObject& obj) -> UI* { return obj.addComponent<T>(); });
    }

    // Stands in for a class until the next reset, over any registration (tests).
    static void substitute(const std::string& className, Factory make);
    template <class T>
    static void substitute(const std::string& className) {
        substitute(className, [](platform::GameObject& obj) -> UI* { return obj.addComponent<T>(); });
    }

    // Treats a registered class as unregistered until the next reset (tests).
    static void withdraw(const std::string& className);

    static bool has(const std::string& className);
    // Attaches the class's screen to obj; null, attaching nothing, when the class is not registered.
    static UI* attach(const std::string& className, platform::GameObject& obj);

    // Drops the substitutes and the withdrawals.
    static void reset();
};

}  // namespace game
