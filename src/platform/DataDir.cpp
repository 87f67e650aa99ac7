// Data folder: a setting with a default under the user's data home.
#include "platform/DataDir.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

#include "platform/Reset.h"

namespace platform {
namespace {
struct DataDirState {
    std::mutex mutex;
    std::optional<std::filesystem::path> path;  // none: the default
    bool created = false;
};
DataDirState& dataDirState() {
    static DataDirState* s = new DataDirState;  // never destroyed: threads may still ask at exit
    return *s;
}
const bool kDataDirReset = onReset([] { DataDir::reset(); });

std::filesystem::path defaultPath() {
    // Only absolute values count, as for the other XDG folders.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "idle-client";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "idle-client";
    return std::filesystem::path("idle-client");
}
}  // namespace

void DataDir::set(std::filesystem::path path) {
    auto& s = dataDirState();
    std::lock_guard lock(s.mutex);
    s.path = std::move(path);
    s.created = false;
}

std::filesystem::path DataDir::get() {
    auto& s = dataDirState();
    std::lock_guard lock(s.mutex);
    if (!s.path) s.path = defaultPath();
    if (!s.created) {
        std::error_code ec;
        std::filesystem::create_directories(*s.path, ec);
        s.created = !ec;
    }
    return *s.path;
}

void DataDir::reset() {
    auto& s = dataDirState();
    std::lock_guard lock(s.mutex);
    s.path.reset();
    s.created = false;
}

}  // namespace platform
