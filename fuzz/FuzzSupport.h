// Shared set-up of the fuzz targets: a quiet log and a data folder of their own, removed at exit.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/DataDir.h"
#include "platform/LogSink.h"

namespace fuzz_support {

inline std::filesystem::path& dataDir() {
    static std::filesystem::path dir;
    return dir;
}

inline void removeDataDir() {
    std::error_code ec;
    std::filesystem::remove_all(dataDir(), ec);
}

// Called from LLVMFuzzerInitialize.
inline void init() {
    platform::setLogEcho(false);
    dataDir() = std::filesystem::temp_directory_path() / ("idle-client-fuzz-" + std::to_string(getpid()));
    platform::DataDir::set(dataDir());
    std::atexit(removeDataDir);
}

}  // namespace fuzz_support
