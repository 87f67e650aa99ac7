// Test entry: every test starts from a clean process state, an empty data folder and a quiet log.
#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdlib>

#include <filesystem>

#include "platform/DataDir.h"
#include "platform/LogSink.h"
#include "platform/Reset.h"
#include "platform/SaveFile.h"
#include "shell/data/DataManager.h"

namespace {

std::filesystem::path gDataRoot;

// Save files that tests make derive their key in this many rounds instead of the real count, which costs
// a tenth of a second a client start under the sanitizers; a test that needs more sets them itself.
constexpr uint32_t kTestKeyRounds = 1000;

void cleanState() {
    // A save in flight (an error line starts one) finishes before the services are reset under it.
    game::DataManager::waitForSave();
    platform::resetAll();
    std::error_code ec;
    std::filesystem::remove_all(gDataRoot, ec);
    std::filesystem::create_directories(gDataRoot, ec);
    platform::DataDir::set(gDataRoot);
}

// The tests' files (data folders, save files, the preference store) live in memory where the system has a
// memory file system with room to spare: each test's syncs and folder removals cost milliseconds on a disk.
void useMemoryTemp() {
    constexpr unsigned long long kRoom = 1ull << 30;
    struct statvfs fs {};
    if (getenv("TMPDIR") || access("/dev/shm", W_OK | X_OK) != 0 || statvfs("/dev/shm", &fs) != 0) return;
    if (static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize >= kRoom) setenv("TMPDIR", "/dev/shm", 1);
}

class ResetListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { cleanState(); }
    void OnTestEnd(const testing::TestInfo&) override { cleanState(); }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    useMemoryTemp();
    if (!getenv("GAME_TEST_LOG")) platform::setLogEcho(false);
    gDataRoot = std::filesystem::temp_directory_path() / ("idle-client-test-" + std::to_string(getpid()));
    // A reset forgets the folder set above; the default one is then inside it too, never the user's.
    setenv("XDG_DATA_HOME", (gDataRoot / "home").c_str(), 1);
    // Registered after every service's own reset, so it holds after each one.
    platform::onReset([] { platform::SaveFile::setNewKeyRounds(kTestKeyRounds); });
    testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
    int rc = RUN_ALL_TESTS();
    game::DataManager::waitForSave();
    platform::resetAll();
    std::error_code ec;
    std::filesystem::remove_all(gDataRoot, ec);
    return rc;
}
