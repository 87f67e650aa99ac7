#include "platform/HeapPages.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace platform {

namespace {

constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kHeapSetting = "glibc.malloc.hugetlb";

// True when the system backs with large pages only the mappings that ask for them.
bool largePagesOnRequest() {
    std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    return std::getline(mode, line) && line.find("[madvise]") != std::string::npos;
}

}  // namespace

void useLargeHeapPages(char** argv) {
#if defined(__GLIBC__)
    if (!argv || !argv[0]) return;
    const char* const now = std::getenv(kTunables);
    if (now && std::strstr(now, kHeapSetting)) return;
    if (!largePagesOnRequest()) return;
    const std::string before = now ? now : "";
    const std::string setting = std::string(kHeapSetting) + "=1";
    const std::string with = before.empty() ? setting : before + ":" + setting;
    if (setenv(kTunables, with.c_str(), 1) != 0) return;
    execv("/proc/self/exe", argv);
    // Not run again: the environment as it was.
    if (now)
        setenv(kTunables, before.c_str(), 1);
    else
        unsetenv(kTunables);
#else
    (void)argv;
#endif
}

}  // namespace platform
