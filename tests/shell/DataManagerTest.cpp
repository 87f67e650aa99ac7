// Local save: both copies, reads and fall-backs, damaged files, the background writer and the log hook.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "core/config/SettingInfo.h"
#include "core/foundation/Log.h"
#include "platform/DataDir.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"
#include "platform/SaveFile.h"
#include "shell/data/DataManager.h"
#include "support/PrefsRows.h"

using game::DataManager;
using platform::LogKind;
using platform::Prefs;
using platform::SaveFile;
namespace fs = std::filesystem;

namespace {

constexpr auto kSealing = SaveFile::WriteStep::sealing;

// Holds every write of the save file, before it takes the entries, until released; counts the writes.
class Gate {
public:
    bool enter() {
        std::unique_lock lock(mutex_);
        calls_++;
        changed_.notify_all();
        changed_.wait(lock, [&] { return open_; });
        return true;
    }
    void waitForCalls(int n) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return calls_ >= n; });
    }
    void release() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    int calls() {
        std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    int calls_ = 0;
};

class DataManagerTest : public testing::Test {
protected:
    void TearDown() override {
        gate_.release();
        DataManager::waitForSave();
        SaveFile::setWriteHook({});
        if (listener_) platform::removeLogListener(listener_);
    }

    fs::path dir() const { return platform::DataDir::get(); }
    fs::path savePath() const { return dir() / "0.es3"; }

    void holdWrites() {
        SaveFile::setWriteHook(
            [this](SaveFile::WriteStep step) { return step != kSealing || gate_.enter(); });
    }
    void hookLog() {
        listener_ = platform::addLogListener([](LogKind kind, const std::string& line) {
            DataManager::HandleUncaughtException(line, "", kind);
        });
    }
    static void saveAndWait() {
        DataManager::Save();
        DataManager::waitForSave();
    }
    // A new process: both copies are read from disk again.
    static void restart() {
        DataManager::reset();
        Prefs::close();
    }
    // The save file on disk, read as a new process would.
    std::optional<SaveFile> fileOnDisk() const {
        SaveFile f;
        if (!fs::exists(savePath()) || !f.open(savePath(), game::SettingInfo::savePassword))
            return std::nullopt;
        return f;
    }
    std::optional<int32_t> intOnDisk(const std::string& key) const {
        auto f = fileOnDisk();
        const platform::SaveValue* v = f ? f->find(key) : nullptr;
        if (!v || !std::holds_alternative<int32_t>(*v)) return std::nullopt;
        return std::get<int32_t>(*v);
    }
    // The preference store's file, read behind its back.
    std::optional<int> prefsIntOnDisk(const std::string& key) const {
        sqlite3* db = nullptr;
        std::optional<int> result;
        if (sqlite3_open_v2((dir() / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT int_value FROM prefs WHERE key = ?1", -1, &st, nullptr) ==
                SQLITE_OK) {
                sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(st) == SQLITE_ROW) result = sqlite3_column_int(st, 0);
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return result;
    }

    Gate gate_;
    int listener_ = 0;
};

const std::string kStage = "1234_player_stage";

// A forked child that hangs is ended by this alarm, so that its test fails instead of hanging.
constexpr unsigned kChildAlarmSeconds = 120;

void setSample() {
    DataManager::SetInt(kStage, 57);
    DataManager::SetFloat("1234_speed", 1.5f);
    DataManager::SetString("1234_player_gold", "1.25e12");
}

void expectSample() {
    EXPECT_EQ(DataManager::GetInt(kStage, 1), 57);
    EXPECT_EQ(DataManager::GetFloat("1234_speed", 0), 1.5f);
    EXPECT_EQ(DataManager::GetString("1234_player_gold", ""), "1.25e12");
}

}  // namespace

TEST_F(DataManagerTest, ValuesGoToBothCopies) {
    setSample();
    EXPECT_TRUE(DataManager::initialzied());
    EXPECT_EQ(DataManager::file_setting().path(), savePath());
    EXPECT_FALSE(fs::exists(savePath()));  // nothing on disk before Save
    saveAndWait();
    EXPECT_EQ(intOnDisk(kStage), 57);
    EXPECT_EQ(prefsIntOnDisk(kStage), 57);
    EXPECT_EQ(Prefs::GetString("1234_speed"), "1.5");
    EXPECT_EQ(Prefs::GetString("1234_player_gold"), "1.25e12");
    restart();
    expectSample();
}

TEST_F(DataManagerTest, EitherCopyAloneRestoresTheValues) {
    setSample();
    saveAndWait();
    // Only the preference store left: the values come back and are copied into the new file.
    restart();
    fs::remove(savePath());
    expectSample();
    saveAndWait();
    EXPECT_EQ(intOnDisk(kStage), 57);
    // Only the save file left.
    restart();
    Prefs::DeleteAll();
    Prefs::Save();
    restart();
    expectSample();
}

TEST_F(DataManagerTest, ReadsPreferTheSaveFile) {
    DataManager::SetInt(kStage, 5);
    DataManager::SetFloat("f", 2.5f);
    Prefs::SetInt(kStage, 6);
    Prefs::SetString("f", "7");
    EXPECT_EQ(DataManager::GetInt(kStage, 1), 5);
    EXPECT_EQ(DataManager::GetFloat("f", 0), 2.5f);
}

TEST_F(DataManagerTest, MissingKeyKeepsTheFirstDefaultInTheSaveFileOnly) {
    EXPECT_EQ(DataManager::GetInt("auto_recruit_grade", 4), 4);
    EXPECT_EQ(DataManager::GetInt("auto_recruit_grade", 5), 4);
    EXPECT_EQ(DataManager::GetFloat("speed", 0.25f), 0.25f);
    EXPECT_EQ(DataManager::GetFloat("speed", 3), 0.25f);
    EXPECT_EQ(DataManager::GetString("1_last_sent_time", "0"), "0");
    EXPECT_EQ(DataManager::GetString("1_last_sent_time", "9"), "0");
    for (auto key : {"auto_recruit_grade", "speed", "1_last_sent_time"})
        EXPECT_FALSE(Prefs::HasKey(key)) << key;
    saveAndWait();
    EXPECT_EQ(intOnDisk("auto_recruit_grade"), 4);
}

TEST_F(DataManagerTest, FloatInThePreferenceStoreReadsBack) {
    struct Case {
        std::string text;
        float expected;
    };
    const std::vector<Case> cases = {{"0.1", 0.1f},       {"-3", -3}, {"1e-45", 1e-45f}, {"inf", INFINITY},
                                     {"not a number", 8}, {"", 8},    {"1.5x", 8}};
    for (auto& c : cases) {
        std::string key = "f_" + c.text;
        Prefs::SetString(key, c.text);
        EXPECT_EQ(DataManager::GetFloat(key, 8), c.expected) << c.text;
    }
    DataManager::SetFloat("tenth", 0.1f);
    restart();
    fs::remove(savePath());
    EXPECT_EQ(DataManager::GetFloat("tenth", 0), 0.1f);
}

TEST_F(DataManagerTest, ValueOfAnotherTypeIsLoggedAndAnsweredFromThePreferenceStore) {
    platform::LogCapture log;
    DataManager::SetString("k", "text");  // the preference store holds text too: its int is the default
    EXPECT_EQ(DataManager::GetInt("k", 3), 3);
    EXPECT_TRUE(log.contains("k\nstored as string, read as int")) << testing::PrintToString(log.lines());
    EXPECT_EQ(DataManager::GetInt("k", 9), 3);  // the entry now holds the answer

    DataManager::FileSave("n", std::string("text"));
    Prefs::SetInt("n", 4);
    EXPECT_EQ(DataManager::GetInt("n", 0), 4);
    DataManager::FileSave("s", 12);
    Prefs::SetString("s", "from prefs");
    EXPECT_EQ(DataManager::GetString("s", ""), "from prefs");
    int value = -1;
    EXPECT_FALSE(DataManager::FileLoad("absent", 6, value));
    EXPECT_EQ(value, 6);
}

TEST_F(DataManagerTest, DeleteRemovesBothCopies) {
    DataManager::SetInt(kStage, 5);
    DataManager::Delete(kStage);
    EXPECT_FALSE(Prefs::HasKey(kStage));
    EXPECT_EQ(DataManager::GetInt(kStage, 1), 1);
}

namespace {

// The save file's entries in their order, then the preference store's rows in the order written:
// "key=#12" for an integer, "key=text" for a text.
std::vector<std::string> entriesInOrder(const SaveFile& file) {
    std::vector<std::string> out;
    for (const auto& [key, value] : file.entries()) {
        if (const auto* n = std::get_if<int32_t>(&value))
            out.push_back(key + "=#" + std::to_string(*n));
        else if (const auto* t = std::get_if<std::string>(&value))
            out.push_back(key + "=" + *t);
    }
    return out;
}

}  // namespace

// A batch longer than one taking of the locks, with keys held before, keys new to both copies, a key
// twice and a text rewritten with the same and another value: both copies end as after the writes one
// by one, each key in the place of its first change.
TEST_F(DataManagerTest, ABatchOfWritesLeavesBothCopiesAsTheWritesOneByOne) {
    DataManager::SetInt("a", 1);
    DataManager::SetString("s", "100");
    saveAndWait();
    const std::string k1 = "1001_Bulk100001_glevel";  // longer than a short string's room
    using W = DataManager::Write;
    const W writes[] = {
        {k1, 1, false, {}},  {"s", 0, true, "200"}, {"a", 2, false, {}}, {"k2", 2, false, {}},
        {"s", 0, true, "200"}, {k1, 9, false, {}},  {"k3", 3, false, {}}, {"s", 0, true, "300"},
        {"k4", 4, false, {}}, {"k5", 0, true, "five"}, {"k6", 6, false, {}},
    };
    DataManager::SetAll(writes);
    EXPECT_EQ(DataManager::GetInt(k1, 0), 9);
    EXPECT_EQ(DataManager::GetString("s", ""), "300");
    EXPECT_EQ(Prefs::GetInt(k1), 9);
    EXPECT_EQ(Prefs::GetString("k5"), "five");
    saveAndWait();
    const auto file = fileOnDisk();
    ASSERT_TRUE(file);
    EXPECT_EQ(entriesInOrder(*file), (std::vector<std::string>{"a=#2", "s=300", k1 + "=#9", "k2=#2", "k3=#3",
                                                                "k4=#4", "k5=five", "k6=#6"}));
    // The second save rewrites the rows changed since the first, in the order of their first change.
    EXPECT_EQ(testing_support::prefsRowsInWriteOrder(dir() / "prefs.sqlite"),
              (std::vector<std::string>{k1 + "=#9", "s=300", "a=#2", "k2=#2", "k3=#3", "k4=#4", "k5=five", "k6=#6"}));
}

TEST_F(DataManagerTest, DeleteFileRemovesOnlyTheDiskCopy) {
    DataManager::SetInt(kStage, 5);
    saveAndWait();
    DataManager::DeleteFile();
    EXPECT_FALSE(fs::exists(savePath()));
    EXPECT_EQ(DataManager::GetInt(kStage, 1), 5);
}

// A file that cannot be opened is moved aside and the values come from the preference store.
TEST_F(DataManagerTest, UnopenableFileIsMovedAside) {
    enum class Damage { flip, truncate, password };
    for (auto damage : {Damage::flip, Damage::truncate, Damage::password}) {
        SCOPED_TRACE(static_cast<int>(damage));
        DataManager::SetInt(kStage, 42);
        saveAndWait();
        restart();
        std::vector<char> bytes;
        {
            std::ifstream in(savePath(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        if (damage == Damage::flip) bytes[bytes.size() / 2] ^= 1;
        if (damage == Damage::truncate) bytes.resize(bytes.size() - 1);
        {
            std::ofstream out(savePath(), std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        if (damage == Damage::password) game::SettingInfo::savePassword = "a0mzrd2cgtnbvqh3wxk7y";

        platform::LogCapture log;
        EXPECT_EQ(DataManager::GetInt(kStage, 1), 42);
        EXPECT_TRUE(log.contains("cannot be opened"));
        EXPECT_FALSE(fs::exists(savePath()));
        std::ifstream aside(savePath().string() + ".bad", std::ios::binary);
        EXPECT_EQ(std::vector<char>(std::istreambuf_iterator<char>(aside), {}), bytes);
        saveAndWait();
        EXPECT_EQ(intOnDisk(kStage), 42);

        restart();
        game::SettingInfo::reset();
        fs::remove(savePath());
        fs::remove(savePath().string() + ".bad");
    }
}

TEST_F(DataManagerTest, WriterWorksOnACopyAndASaveMeanwhileRunsAfterwards) {
    holdWrites();
    DataManager::SetInt(kStage, 1);
    DataManager::Save();
    gate_.waitForCalls(1);
    // The writer flushes the preference store after its file write, off the main thread.
    EXPECT_EQ(prefsIntOnDisk(kStage), std::nullopt);
    // Changed while the first write is held: not in that write, nor flushed yet.
    DataManager::SetInt(kStage, 2);
    DataManager::Save();
    DataManager::Save();
    EXPECT_EQ(prefsIntOnDisk(kStage), std::nullopt);
    std::optional<int32_t> afterFirst;
    SaveFile::setWriteHook([&](SaveFile::WriteStep step) {
        if (step != kSealing) return true;
        if (gate_.calls() == 1) afterFirst = intOnDisk(kStage);
        return gate_.enter();
    });
    gate_.release();
    DataManager::waitForSave();
    EXPECT_EQ(gate_.calls(), 2);  // the two requests made one more write
    EXPECT_EQ(afterFirst, 1);
    EXPECT_EQ(intOnDisk(kStage), 2);
    EXPECT_EQ(prefsIntOnDisk(kStage), 2);
    // Idle again: the next Save writes at once.
    DataManager::SetInt(kStage, 3);
    saveAndWait();
    EXPECT_EQ(gate_.calls(), 3);
    EXPECT_EQ(intOnDisk(kStage), 3);
}

TEST_F(DataManagerTest, SavesFromManyThreadsRunOneWriterAtATime) {
    std::atomic<int> inside{0}, maxInside{0}, writes{0};
    SaveFile::setWriteHook([&](SaveFile::WriteStep step) {
        if (step != kSealing) return true;
        int now = ++inside;
        for (int seen = maxInside; now > seen && !maxInside.compare_exchange_weak(seen, now);) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        writes++;
        inside--;
        return true;
    });
    DataManager::SetInt(kStage, 8);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; t++)
        threads.emplace_back([] {
            for (int i = 0; i < 50; i++) DataManager::Save();
        });
    for (auto& t : threads) t.join();
    DataManager::waitForSave();
    EXPECT_EQ(maxInside, 1);
    EXPECT_GE(writes, 2);  // requests during a write were carried out afterwards
    EXPECT_EQ(intOnDisk(kStage), 8);
}

TEST_F(DataManagerTest, WriteFailureIsLoggedAndTheNextSaveTriesAgain) {
    platform::LogCapture log;
    SaveFile::setWriteHook([](SaveFile::WriteStep step) { return step != SaveFile::WriteStep::renaming; });
    DataManager::SetInt(kStage, 4);
    saveAndWait();
    EXPECT_TRUE(log.contains("cannot write the save file\ncannot rename"));
    EXPECT_FALSE(fs::exists(savePath()));
    EXPECT_EQ(DataManager::GetInt(kStage, 1), 4);
    SaveFile::setWriteHook({});
    saveAndWait();
    EXPECT_EQ(intOnDisk(kStage), 4);
}

TEST_F(DataManagerTest, ErrorOnTheLogStreamSaves) {
    hookLog();
    DataManager::SetInt(kStage, 6);
    // Only the error kind saves: messages, warnings and the game's own lines below the error level do not.
    platform::writeLog(LogKind::Message, "message");
    platform::writeLog(LogKind::Warning, "warning");
    game::Log::i("game information");
    game::Log::w("game warning");
    DataManager::waitForSave();
    EXPECT_FALSE(fs::exists(savePath()));

    std::thread other([] { platform::writeLog(LogKind::Error, "boom"); });
    other.join();
    DataManager::waitForSave();
    EXPECT_EQ(intOnDisk(kStage), 6);
    EXPECT_EQ(prefsIntOnDisk(kStage), 6);

    // An error of the game's own log saves as well.
    DataManager::SetInt(kStage, 7);
    game::Log::e("game error");
    DataManager::waitForSave();
    EXPECT_EQ(intOnDisk(kStage), 7);
    EXPECT_EQ(prefsIntOnDisk(kStage), 7);
}

TEST_F(DataManagerTest, ErrorsFromTheWriterOrTheFlushDoNotLoop) {
    hookLog();
    std::atomic<int> writes{0};
    SaveFile::setWriteHook([&](SaveFile::WriteStep step) {
        if (step != kSealing) return true;
        if (writes++ < 10) platform::writeLog(LogKind::Error, "logged by the writer");  // a loop ends
        return true;
    });
    DataManager::SetInt(kStage, 7);
    saveAndWait();
    EXPECT_EQ(writes, 1);

    // A preference store that cannot be opened logs errors of its own.
    restart();
    fs::remove(dir() / "prefs.sqlite");
    fs::create_directories(dir() / "prefs.sqlite");
    writes = 0;
    DataManager::SetInt(kStage, 8);
    saveAndWait();
    platform::writeLog(LogKind::Error, "again");
    DataManager::waitForSave();
    EXPECT_GE(writes, 1);
    EXPECT_LE(writes, 4);
    EXPECT_EQ(intOnDisk(kStage), 8);
}

// The save that finds the file unreadable logs that as an error; the line does not start a second write.
TEST_F(DataManagerTest, AnErrorLoggedByTheSaveItselfDoesNotSaveAgain) {
    DataManager::SetInt(kStage, 3);
    saveAndWait();
    restart();
    { std::ofstream(savePath(), std::ios::binary | std::ios::trunc) << "not a save file"; }
    hookLog();
    std::atomic<int> writes{0};
    SaveFile::setWriteHook([&](SaveFile::WriteStep step) {
        if (step == kSealing) ++writes;
        return true;
    });
    platform::LogCapture log;
    saveAndWait();
    EXPECT_TRUE(log.contains("cannot be opened"));
    EXPECT_EQ(writes, 1);
    fs::remove(savePath().string() + ".bad");
}

TEST_F(DataManagerTest, ResetWaitsForTheWriter) {
    holdWrites();
    DataManager::SetInt(kStage, 3);
    DataManager::Save();
    gate_.waitForCalls(1);
    DataManager::Save();  // remembered, then dropped by the reset
    std::thread releaser([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        gate_.release();
    });
    DataManager::reset();
    releaser.join();
    EXPECT_EQ(gate_.calls(), 1);
    EXPECT_FALSE(DataManager::initialzied());
    EXPECT_EQ(intOnDisk(kStage), 3);
}

// Every reset ends the writer and the next save starts another, so that a process forked after a
// reset (which keeps only the forking thread) saves at exit like a new one.
TEST_F(DataManagerTest, EachResetEndsTheWriterAndTheNextSaveStartsAnother) {
    for (int32_t stage : {3, 4}) {
        SCOPED_TRACE(stage);
        DataManager::SetInt(kStage, stage);
        saveAndWait();
        EXPECT_EQ(intOnDisk(kStage), stage);
        restart();
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(kChildAlarmSeconds);
        DataManager::SetInt(kStage, 11);
        DataManager::saveAtExit();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the child hung or crashed: signal " << WTERMSIG(status);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(intOnDisk(kStage), 11);
    EXPECT_EQ(prefsIntOnDisk(kStage), 11);
}

// The process ends right after the exit save (no waiting, no destructors): what was asked for last,
// even while the writer ran, is on disk in both copies.
TEST_F(DataManagerTest, SaveAtExitLeavesTheLastValuesOnDisk) {
    hookLog();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(kChildAlarmSeconds);
        DataManager::SetInt(kStage, 9);
        platform::writeLog(LogKind::Error, "exit-time error");  // starts the writer
        DataManager::SetInt(kStage, 10);                        // while it runs
        DataManager::saveAtExit();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(intOnDisk(kStage), 10);
    EXPECT_EQ(prefsIntOnDisk(kStage), 10);
}

namespace {

// Rounds that make the key of a file take a while to derive, so that an open in the background is
// still deriving it while a test goes on.
constexpr uint32_t kSlowRounds = 400000;

// The sample values in a save file with a slow key, and nowhere else.
void slowFileWithTheSampleOnly() {
    SaveFile::setNewKeyRounds(kSlowRounds);
    setSample();
    DataManager::Save();
    DataManager::waitForSave();
    DataManager::reset();
    Prefs::DeleteAll();
    Prefs::Save();
    Prefs::close();
}

}  // namespace

TEST_F(DataManagerTest, OpenInTheBackgroundServesTheFileAndCarriesOutASaveAskedMeanwhile) {
    slowFileWithTheSampleOnly();
    std::atomic<int> writes{0};
    SaveFile::setWriteHook([&](SaveFile::WriteStep step) {
        if (step == kSealing) ++writes;
        return true;
    });
    DataManager::openInBackground();
    DataManager::openInBackground();  // already opening: nothing more
    EXPECT_EQ(DataManager::file_setting().path(), savePath());
    // Asked for while the key is derived: written once the file is in place, never as an empty store.
    DataManager::Save();
    DataManager::waitForSave();
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(intOnDisk(kStage), 57);
    EXPECT_TRUE(DataManager::initialzied());
    expectSample();

    // A read right after the start of the open waits for it.
    restart();
    DataManager::openInBackground();
    expectSample();
    // Once open, a second call opens nothing again.
    DataManager::SetInt(kStage, 58);
    DataManager::openInBackground();
    EXPECT_EQ(DataManager::GetInt(kStage, 1), 58);
}

// A start ended while the key is still derived: reset, the exit save, or a file that turns out damaged.
TEST_F(DataManagerTest, StartEndedWhileTheKeyIsDerived) {
    enum class End { reset, exitSave, damagedFile };
    for (auto end : {End::reset, End::exitSave, End::damagedFile}) {
        SCOPED_TRACE(static_cast<int>(end));
        slowFileWithTheSampleOnly();
        std::vector<char> bytes;
        if (end == End::damagedFile) {
            // The header stays whole, so the key is derived before the damage shows.
            std::ifstream in(savePath(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
            in.close();
            bytes[bytes.size() - 20] ^= 1;
            std::ofstream(savePath(), std::ios::binary | std::ios::trunc)
                .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        platform::LogCapture log;
        DataManager::openInBackground();
        switch (end) {
            case End::reset:
                DataManager::reset();
                EXPECT_FALSE(DataManager::initialzied());
                expectSample();  // opened again, on the caller's thread
                break;
            case End::exitSave:
                DataManager::saveAtExit();
                EXPECT_EQ(intOnDisk(kStage), 57);  // the exit save waited for the file to be in place
                break;
            case End::damagedFile: {
                DataManager::waitForSave();
                // The opener has moved the file aside before the wait ended: the folder may go.
                std::ifstream aside(savePath().string() + ".bad", std::ios::binary);
                EXPECT_EQ(std::vector<char>(std::istreambuf_iterator<char>(aside), {}), bytes);
                EXPECT_FALSE(fs::exists(savePath()));
                // Its line comes with the next use, from the caller's thread.
                EXPECT_FALSE(log.contains("cannot be opened"));
                EXPECT_EQ(DataManager::GetInt(kStage, 1), 1);
                EXPECT_TRUE(log.contains("cannot be opened")) << testing::PrintToString(log.lines());
                EXPECT_TRUE(log.contains("moved aside to " + savePath().string() + ".bad"));
                break;
            }
        }
        restart();
        SaveFile::setNewKeyRounds(100000);
        fs::remove_all(dir());
        fs::create_directories(dir());
    }
}

// The end of a run removes its data folder while the writer still writes the file (and then flushes
// the preference store): after the exit save's wait, nothing of the save is left writing there.
TEST_F(DataManagerTest, RemovingTheDataFolderAfterTheExitSaveNeverRacesTheWriter) {
    SaveFile::setWriteHook([this](SaveFile::WriteStep step) {
        return step != SaveFile::WriteStep::renaming || gate_.enter();
    });
    platform::LogCapture log;
    DataManager::SetInt(kStage, 5);  // a change for the preference store's flush as well
    DataManager::Save();
    gate_.waitForCalls(1);
    EXPECT_TRUE(fs::exists(savePath().string() + ".tmp"));

    std::optional<int32_t> onDiskAfterWait;
    std::string removeError = "not run";
    std::thread remover([&] {
        DataManager::saveAtExit();
        onDiskAfterWait = intOnDisk(kStage);
        try {
            fs::remove_all(dir());
            removeError.clear();
        } catch (const fs::filesystem_error& e) {
            removeError = e.what();
        }
    });
    // A remover that did not wait would find the temporary file in the folder now.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    gate_.release();
    remover.join();
    DataManager::waitForSave();
    EXPECT_EQ(removeError, "");
    EXPECT_EQ(onDiskAfterWait, 5);
    EXPECT_FALSE(fs::exists(dir()));  // nothing written into it again
    EXPECT_FALSE(log.contains("cannot")) << testing::PrintToString(log.lines());
    EXPECT_EQ(gate_.calls(), 2);  // the held write, then the exit save's own
}
