// What the start routine, the title and the game scene do with a content, as steps by name: shell keeps
// the list of names in the order the scenes run them and knows none of the code behind them; each
// content registers its steps from a namespace-scope initialiser in its own folder:
//   const bool kHubScene = SceneSteps::add("MainUI.buildGoldBox", [] { ... });
// Registrations are code: they live for the process and survive resets.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class SceneSteps {
public:
    using Fn = std::function<void()>;

    // Registers fn under name; a name registered twice is kept as an error for check(). True, for use
    // as an initialiser.
    static bool add(std::string_view name, Fn fn);
    // Runs the step registered under name. A listed name without a registration is logged and skipped
    // (a part the program was made without); a name off the list is an error, logged, and not run.
    static void run(std::string_view name);
    // The names of the list, in the order the scenes run them (only those registered, when asked).
    static std::vector<std::string_view> names(bool registeredOnly = false);
    // The registration errors, each logged: a name registered twice, a name registered but not on the
    // list. Run at start-up.
    static std::vector<std::string> check();
};

}  // namespace game
