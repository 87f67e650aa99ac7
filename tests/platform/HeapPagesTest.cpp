#include "platform/HeapPages.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

constexpr const char* kOut = "HEAP_PAGES_TEST_OUT";

void writeTo(const char* path, const std::string& line) {
    std::ofstream(path) << line;
}

// Run again by useLargeHeapPages from a test below: this program writes the setting it was run with and
// ends before any test runs.
const bool kRunAgain = [] {
    if (const char* out = std::getenv(kOut)) {
        const char* tunables = std::getenv("GLIBC_TUNABLES");
        writeTo(out, std::string("ran again with ") + (tunables ? tunables : "(none)"));
        std::_Exit(0);
    }
    return false;
}();

bool largePagesOnRequest() {
    std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    return std::getline(mode, line) && line.find("[madvise]") != std::string::npos;
}

// What a child that calls useLargeHeapPages with `tunables` in its environment writes.
std::string childWith(const std::optional<std::string>& tunables) {
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("heap-pages-" + std::to_string(getpid()) + ".txt");
    std::filesystem::remove(out);
    const pid_t child = fork();
    if (child == 0) {
        if (tunables)
            setenv("GLIBC_TUNABLES", tunables->c_str(), 1);
        else
            unsetenv("GLIBC_TUNABLES");
        setenv(kOut, out.c_str(), 1);
        char self[] = "heap-pages-test";
        char* argv[] = {self, nullptr};
        platform::useLargeHeapPages(argv);
        const char* now = std::getenv("GLIBC_TUNABLES");
        writeTo(out.c_str(), std::string("returned with ") + (now ? now : "(none)"));
        std::_Exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove(out);
    return text.str();
}

// The program runs again with the heap's setting added to those it was given; one that has the setting
// (whatever its value) is left as it is.
TEST(HeapPagesTest, RunsTheProgramAgainWithTheHeapSettingAddedToThoseGiven) {
    (void)kRunAgain;
    if (!largePagesOnRequest()) GTEST_SKIP() << "large pages are not given on request here";
    struct Case {
        std::optional<std::string> given;
        std::string written;
    };
    const Case cases[] = {
        {std::nullopt, "ran again with glibc.malloc.hugetlb=1"},
        {"", "ran again with glibc.malloc.hugetlb=1"},
        {"glibc.malloc.tcache_count=7", "ran again with glibc.malloc.tcache_count=7:glibc.malloc.hugetlb=1"},
        {"glibc.malloc.hugetlb=0", "returned with glibc.malloc.hugetlb=0"},
        {"glibc.malloc.check=0:glibc.malloc.hugetlb=1",
         "returned with glibc.malloc.check=0:glibc.malloc.hugetlb=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given.value_or("(none)"));
        EXPECT_EQ(childWith(c.given), c.written);
    }
}

}  // namespace
