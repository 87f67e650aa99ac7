// Taking a benchmark's or test's data folder away once nothing of the client writes into it any more.
#pragma once

#include <filesystem>

#include "platform/Prefs.h"
#include "platform/Reset.h"
#include "shell/data/DataManager.h"

namespace testing_support {

// Takes the scenes and services down and waits for the save writer and the preference store: nothing
// writes into the data folder afterwards, so it may be removed.
inline void stopWriters() {
    platform::resetAll();
    game::DataManager::waitForSave();  // a save asked for by a line the reset logged
    platform::Prefs::close();
}

// The writers stopped first, then the folder removed.
inline void removeDataFolder(const std::filesystem::path& dir) {
    stopWriters();
    std::filesystem::remove_all(dir);
}

}  // namespace testing_support
