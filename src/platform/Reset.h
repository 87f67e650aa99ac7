// Process-wide state registers how to clear itself, so that each test starts from a clean process.
#pragma once

#include <functional>

namespace platform {

// Registers a function that puts one service back to its start state. Usually called from a
// namespace-scope initialiser in the service's own source file.
bool onReset(std::function<void()> fn);

// Runs every registered reset, in registration order.
void resetAll();

}  // namespace platform
