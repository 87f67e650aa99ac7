// The named sequence counters.
#include "core/net/Request.h"

#include <unordered_map>

#include "platform/Reset.h"

namespace game {
namespace {

// Counts per name in one map for the process, built on first use so that it is ready even for a
// call made during static initialisation.
std::unordered_map<std::string, int32_t>& counters() {
    static std::unordered_map<std::string, int32_t> map;
    return map;
}

const bool kRequestReset = platform::onReset([] { Counter::reset(); });

}  // namespace

// operator[] creates a missing counter at 0, so the first call returns 1.
int32_t Counter::next(const std::string& key) { return ++counters()[key]; }

void Counter::reset() { counters().clear(); }

}  // namespace game
