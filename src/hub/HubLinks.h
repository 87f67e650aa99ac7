// Call sites of the hub screens whose contents are not built yet: each logs its name once and the
// screen goes on without it.
#pragma once

#include <string>

namespace game {

struct HubLinks {
    // Logs, once per name, that name is not built yet.
    static void missing(const std::string& name);
};

}  // namespace game
