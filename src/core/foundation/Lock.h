// Named start-up flags: a step raises one before work that ends elsewhere; waiters poll it each frame.
// frame.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace game {

class Lock {
public:
    // Raises the flag; raising a raised flag changes nothing.
    static void start(std::string_view key);
    // Lowers the flag; lowering a lowered flag changes nothing.
    static void end(std::string_view key);
    // True while the flag is raised.
    static bool onLock(std::string_view key);

    static void reset();

    // The raised flags.
    static inline std::set<std::string, std::less<>> dict;
};

}  // namespace game
