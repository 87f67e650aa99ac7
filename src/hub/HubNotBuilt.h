// Call sites of screens and data sets that are not built yet: each logs its name once per run.
#pragma once

namespace game {

// Logs "<name> not built yet" the first time a name is met (until the next process reset).
void hubNotBuilt(const char* name);

}  // namespace game
