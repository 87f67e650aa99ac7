// A fresh data folder for one benchmark or test program, removed at the end; every process-wide state is
// cleared on the way in and out.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/DataDir.h"
#include "platform/Reset.h"
#include "support/DataFolder.h"

namespace testing_support {

struct TempDataFolder {
    std::filesystem::path dir;

    explicit TempDataFolder(const std::string& name)
        : dir(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(dir);
        // A reset forgets the folder set below; the default one is then inside this folder too.
        if (const char* xdg = std::getenv("XDG_DATA_HOME")) savedXdg_ = xdg;
        setenv("XDG_DATA_HOME", (dir / "home").c_str(), 1);
        platform::resetAll();  // before the folder is set: the reset forgets it
        platform::DataDir::set(dir);
    }
    ~TempDataFolder() {
        removeDataFolder(dir);
        if (savedXdg_)
            setenv("XDG_DATA_HOME", savedXdg_->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

private:
    std::optional<std::string> savedXdg_;
};

}  // namespace testing_support
