// A fresh data folder for one benchmark or test program, removed at the end; every process-wide state is
// cleared on the way in and out.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/DataDir.h"
#include "platform/Prefs.h"
#include "platform/Reset.h"

namespace testing_support {

struct TempDataFolder {
    std::filesystem::path dir;

    explicit TempDataFolder(const std::string& name)
        : dir(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(dir);
        platform::resetAll();  // before the folder is set: the reset forgets it
        platform::DataDir::set(dir);
    }
    ~TempDataFolder() {
        platform::Prefs::close();  // the store in this folder
        platform::resetAll();
        std::filesystem::remove_all(dir);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;
};

}  // namespace testing_support
