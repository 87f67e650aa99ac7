// The folder that holds the client's own files on this machine (preference store, save file).
#pragma once

#include <filesystem>

namespace platform {

// Safe from any thread.
class DataDir {
public:
    static void set(std::filesystem::path path);
    // The folder, created when first asked for (a failure to create it shows when a file is opened).
    // Default: $XDG_DATA_HOME/idle-client, else $HOME/.local/share/idle-client.
    static std::filesystem::path get();
    // Back to the default.
    static void reset();
};

}  // namespace platform
