// What `make run` builds: the client and the local game server, and none of the tests, benchmarks or the
// shared library they link.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "GamePaths.h"

namespace {

namespace fs = std::filesystem;

// The output of a shell command, and whether it ended with status 0.
struct MakeRunBuildOutput {
    bool ok = false;
    std::string text;
};

MakeRunBuildOutput makeRunBuildShell(const std::string& command) {
    MakeRunBuildOutput out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buf{};
    for (size_t n; (n = fread(buf.data(), 1, buf.size(), pipe)) > 0;) out.text.append(buf.data(), n);
    out.ok = pclose(pipe) == 0;
    return out;
}

// The value of a CMake cache entry of the build folder; empty when absent.
std::string makeRunBuildCacheValue(const fs::path& build, const std::string& name) {
    std::ifstream in(build / "CMakeCache.txt");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(name + ":")) return line.substr(line.find('=') + 1);
    return "";
}

std::vector<std::string> makeRunBuildWords(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

}  // namespace

TEST(MakeRunBuildTest, MakeRunBuildsTheClientAndTheServerOnly) {
    // The test programs stand in the build folder itself.
    const fs::path build = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path source = fs::path(GAME_TEST_DATA_DIR).parent_path();
    if (makeRunBuildCacheValue(build, "CMAKE_GENERATOR") != "Ninja") GTEST_SKIP() << "not a Ninja build";
    const std::string ninja = makeRunBuildCacheValue(build, "CMAKE_MAKE_PROGRAM");
    ASSERT_FALSE(ninja.empty());

    // The targets of the build step of `make run`, as make would run it.
    const auto plan =
        makeRunBuildShell("env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -s -n --no-print-directory -C '" +
                          source.string() + "' run");
    ASSERT_TRUE(plan.ok) << plan.text;
    std::vector<std::string> targets;
    std::istringstream lines(plan.text);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("cmake --build") == std::string::npos) continue;
        const auto words = makeRunBuildWords(line);
        const auto at = std::find(words.begin(), words.end(), "--target");
        ASSERT_NE(at, words.end()) << "make run builds everything: " << line;
        targets.assign(at + 1, words.end());
    }
    ASSERT_FALSE(targets.empty()) << plan.text;

    // Every command those targets need, built or not.
    std::string command = "'" + ninja + "' -C '" + build.string() + "' -t commands";
    for (const auto& t : targets) command += " " + t;
    const auto needed = makeRunBuildShell(command);
    ASSERT_TRUE(needed.ok) << needed.text;
    EXPECT_NE(needed.text.find("-o client "), std::string::npos) << "the client is not built";
    EXPECT_NE(needed.text.find("-o game-server "), std::string::npos) << "the game server is not built";
    std::istringstream steps(needed.text);
    int count = 0;
    for (std::string step; std::getline(steps, step); ++count) {
        for (const char* other :
             {"CMakeFiles/test_", "/tests", "bench_", "benchmark", "libgame_all", "gtest"})
            EXPECT_EQ(step.find(other), std::string::npos) << other << " in " << step.substr(0, 300);
    }
    EXPECT_GT(count, 20);
}
