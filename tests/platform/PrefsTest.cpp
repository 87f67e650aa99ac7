// Preference store and data folder.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/DataDir.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"
#include "platform/Reset.h"
#include "support/PrefsRows.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Each test gets its own data folder, removed afterwards.
class PrefsTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("prefs-" + std::to_string(getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        DataDir::set(dir_);
    }
    void TearDown() override {
        Prefs::close();
        fs::remove_all(dir_);
        DataDir::reset();
    }
    // A restart: the next use reads the file again.
    static void reopen() { Prefs::close(); }

    fs::path dir_;
};

size_t errorLines(const LogCapture& log) {
    size_t n = 0;
    for (auto& l : log.lines()) n += l.find("Prefs") != std::string::npos;
    return n;
}

struct StringCase {
    std::string key, value;
};
const std::vector<StringCase> kStrings = {
    {"SCREEN_SAVER", "True"},
    {"device_lang", "English"},
    {"empty", ""},
    {"", "empty key"},
    {"it's \"quoted\"", "value with 'single' and \"double\" quotes"},
    {"x'; DROP TABLE prefs; --", "'); DELETE FROM prefs; --"},
    {"한국어 키 ✓", "日本語 🎮 Ünïcödé"},
    {"?1 %s \\n", "line\nbreak\ttab"},
};
const std::vector<std::pair<std::string, int>> kInts = {
    {"BGM", 80}, {"zero", 0}, {"negative", -1}, {"min", INT_MIN}, {"max", INT_MAX}};

}  // namespace

TEST_F(PrefsTest, ValuesRoundTripAcrossReopen) {
    for (auto& c : kStrings) Prefs::SetString(c.key, c.value);
    for (auto& [k, v] : kInts) Prefs::SetInt(k, v);
    ASSERT_TRUE(Prefs::Save());
    reopen();
    EXPECT_TRUE(fs::exists(dir_ / "prefs.sqlite"));
    for (auto& c : kStrings) {
        EXPECT_TRUE(Prefs::HasKey(c.key)) << c.key;
        EXPECT_EQ(Prefs::GetString(c.key, "default"), c.value) << c.key;
    }
    for (auto& [k, v] : kInts) EXPECT_EQ(Prefs::GetInt(k, 12345), v) << k;
}

TEST_F(PrefsTest, CloseWritesUnsavedChanges) {
    Prefs::SetString("a", "1");
    Prefs::SetInt("b", 2);
    reopen();
    EXPECT_EQ(Prefs::GetString("a"), "1");
    EXPECT_EQ(Prefs::GetInt("b"), 2);
}

TEST_F(PrefsTest, ResetClosesButKeepsTheFile) {
    Prefs::SetInt("kept", 7);
    resetAll();  // also puts the data folder back to its default
    DataDir::set(dir_);
    EXPECT_EQ(Prefs::GetInt("kept"), 7);
}

TEST_F(PrefsTest, LargeValueRoundTrips) {
    std::string big(5 * 1024 * 1024, ' ');
    for (size_t i = 0; i < big.size(); i++) big[i] = static_cast<char>('a' + i % 26);
    Prefs::SetString("modelguardian", big);
    ASSERT_TRUE(Prefs::Save());
    reopen();
    EXPECT_EQ(Prefs::GetString("modelguardian"), big);
}

namespace {

// Replaces the text under `key` in the file, behind the open store's back.
void changeOnDisk(const fs::path& file, const std::string& key, const std::string& text) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "UPDATE prefs SET text_value = ?1 WHERE key = ?2", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, text.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, key.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    EXPECT_EQ(sqlite3_changes(db), 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

}  // namespace

// A large text is held until a save has written it; from then on a read takes it from the file (which
// the test changes behind the store's back to see where a read comes from), while other values are held.
TEST_F(PrefsTest, ALargeTextIsReadFromTheFileOnceWritten) {
    const fs::path file = dir_ / "prefs.sqlite";
    std::string big(300 * 1024, ' ');
    for (size_t i = 0; i < big.size(); i++) big[i] = static_cast<char>('a' + i % 26);
    Prefs::SetLargeString("modelguardian", big);
    Prefs::SetString("plain", "held");
    EXPECT_EQ(Prefs::GetString("modelguardian"), big);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_TRUE(Prefs::HasKey("modelguardian"));
    EXPECT_EQ(Prefs::GetString("modelguardian"), big);
    EXPECT_EQ(Prefs::GetInt("modelguardian", 9), 9);

    changeOnDisk(file, "modelguardian", "{\"from\":\"the file\"}");
    changeOnDisk(file, "plain", "changed in the file");
    EXPECT_EQ(Prefs::GetString("modelguardian"), "{\"from\":\"the file\"}");
    EXPECT_EQ(Prefs::GetString("plain"), "held");

    // A new text is held again until written; the last one reaches the disk.
    Prefs::SetLargeString("modelguardian", "second");
    changeOnDisk(file, "modelguardian", "not yet written over");
    EXPECT_EQ(Prefs::GetString("modelguardian"), "second");
    ASSERT_TRUE(Prefs::Save());
    reopen();
    EXPECT_EQ(Prefs::GetString("modelguardian"), "second");

    // Written with SetString, the key is held like any other.
    Prefs::SetLargeString("modelstory", big);
    ASSERT_TRUE(Prefs::Save());
    Prefs::SetString("modelstory", "plain now");
    ASSERT_TRUE(Prefs::Save());
    changeOnDisk(file, "modelstory", "changed in the file");
    EXPECT_EQ(Prefs::GetString("modelstory"), "plain now");

    // Deleted, it is gone from memory and file; a wipe takes the rest.
    Prefs::DeleteKey("modelguardian");
    EXPECT_FALSE(Prefs::HasKey("modelguardian"));
    EXPECT_EQ(Prefs::GetString("modelguardian", "none"), "none");
    ASSERT_TRUE(Prefs::Save());
    reopen();
    EXPECT_FALSE(Prefs::HasKey("modelguardian"));
    EXPECT_TRUE(Prefs::HasKey("modelstory"));
    Prefs::SetLargeString("modeltower", big);
    ASSERT_TRUE(Prefs::Save());
    Prefs::DeleteAll();
    ASSERT_TRUE(Prefs::Save());
    reopen();
    EXPECT_FALSE(Prefs::HasKey("modeltower"));
    EXPECT_FALSE(Prefs::HasKey("modelstory"));
}

// At open, texts over a megabyte stay in the file until read; the shorter ones are held.
TEST_F(PrefsTest, AnOpenLeavesTextsOverAMegabyteInTheFile) {
    const fs::path file = dir_ / "prefs.sqlite";
    const std::string big(1024 * 1024 + 1, 'b'), limit(1024 * 1024, 'l');
    Prefs::SetString("big", big);
    Prefs::SetString("limit", limit);
    ASSERT_TRUE(Prefs::Save());
    reopen();
    EXPECT_TRUE(Prefs::HasKey("big"));
    EXPECT_EQ(Prefs::GetString("big"), big);
    changeOnDisk(file, "big", "from the file");
    changeOnDisk(file, "limit", "from the file");
    EXPECT_EQ(Prefs::GetString("big"), "from the file");
    EXPECT_EQ(Prefs::GetString("limit"), limit);
    // Written again with SetString, the text is held.
    Prefs::SetString("big", "held");
    ASSERT_TRUE(Prefs::Save());
    changeOnDisk(file, "big", "from the file again");
    EXPECT_EQ(Prefs::GetString("big"), "held");
}

// In a store kept in memory only, a large text stays held.
TEST_F(PrefsTest, ALargeTextOfAStoreInMemoryStaysReadable) {
    fs::create_directories(dir_);
    std::ofstream(dir_ / "prefs.sqlite") << std::string(3000, 'x');
    fs::create_directories(dir_ / "prefs.sqlite.bad" / "full");
    LogCapture log;
    Prefs::SetLargeString("modelguardian", "kept");
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(Prefs::GetString("modelguardian"), "kept");
}

TEST_F(PrefsTest, MissingKeysAnswerTheDefault) {
    EXPECT_FALSE(Prefs::HasKey("none"));
    EXPECT_EQ(Prefs::GetString("none"), "");
    EXPECT_EQ(Prefs::GetString("none", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("none"), 0);
    EXPECT_EQ(Prefs::GetInt("none", 4), 4);
    EXPECT_FALSE(Prefs::HasKey("none"));  // a read stores nothing
}

TEST_F(PrefsTest, TypeMismatchAnswersTheDefault) {
    Prefs::SetString("text", "12");
    Prefs::SetInt("number", 5);
    Prefs::SetString("changed", "x");
    Prefs::SetInt("changed", 9);  // a write replaces the kind too
    for (int pass = 0; pass < 2; pass++) {
        EXPECT_EQ(Prefs::GetInt("text", 7), 7);
        EXPECT_EQ(Prefs::GetString("number", "d"), "d");
        EXPECT_EQ(Prefs::GetInt("changed"), 9);
        EXPECT_EQ(Prefs::GetString("changed", "d"), "d");
        EXPECT_TRUE(Prefs::HasKey("text"));
        reopen();
    }
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllPersist) {
    Prefs::SetString("a", "1");
    Prefs::SetString("b", "2");
    Prefs::SetInt("c", 3);
    ASSERT_TRUE(Prefs::Save());
    Prefs::DeleteKey("b");
    Prefs::DeleteKey("never-there");
    EXPECT_FALSE(Prefs::HasKey("b"));
    ASSERT_TRUE(Prefs::Save());
    reopen();
    EXPECT_TRUE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_EQ(Prefs::GetInt("c"), 3);

    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("a"));
    Prefs::SetInt("after", 1);
    ASSERT_TRUE(Prefs::Save());
    reopen();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("c"));
    EXPECT_EQ(Prefs::GetInt("after"), 1);
}

// Between two saves a key may change many times, be deleted and set again: the disk gets its last state.
// Each case starts from a file holding "k" = "disk", and is read back after a save and a reopen.
TEST_F(PrefsTest, TheLastChangeOfAKeyBeforeASaveReachesTheDisk) {
    const struct {
        const char* name;
        void (*changes)();
        const char* expected;  // nullptr: the key is gone
    } cases[] = {
        {"set twice", [] { Prefs::SetString("k", "a"), Prefs::SetString("k", "b"); }, "b"},
        {"deleted", [] { Prefs::DeleteKey("k"); }, nullptr},
        {"set, then deleted", [] { Prefs::SetString("k", "a"), Prefs::DeleteKey("k"); }, nullptr},
        {"deleted, then set", [] { Prefs::DeleteKey("k"), Prefs::SetString("k", "again"); }, "again"},
        {"set and deleted 5000 times, then set",
         [] {
             for (int i = 0; i < 5000; ++i) Prefs::SetString("k", std::to_string(i)), Prefs::DeleteKey("k");
             Prefs::SetString("k", "last");
         },
         "last"},
        {"wiped, then set", [] { Prefs::DeleteAll(), Prefs::SetString("k", "after"); }, "after"},
        {"set, then wiped", [] { Prefs::SetString("k", "a"), Prefs::DeleteAll(); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        Prefs::SetString("k", "disk");
        Prefs::SetInt("other", 5);
        ASSERT_TRUE(Prefs::Save());
        c.changes();
        ASSERT_TRUE(Prefs::Save());
        reopen();
        if (c.expected)
            EXPECT_EQ(Prefs::GetString("k", "none"), c.expected);
        else
            EXPECT_FALSE(Prefs::HasKey("k"));
        const bool wiped = std::string(c.name).find("wiped") != std::string::npos;
        EXPECT_EQ(Prefs::GetInt("other", 0), wiped ? 0 : 5);
    }
}

// What the file holds under key, read by a connection of its own that takes no lock (a reader's lock would make
// the store's commit fail); none while the key is not there or the file is being written.
std::optional<std::string> prefsOnDisk(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::string> out;
    const std::string uri = "file:" + file.string() + "?mode=ro&nolock=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT text_value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
                out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}

TEST_F(PrefsTest, ASaveAskedSoonReachesTheDiskWithoutTheCallerAndCloseWaitsForIt) {
    Prefs::SetString("soon", "first");
    Prefs::saveSoon();
    // Written by the store's own thread: the file shows it without another call on this one.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::optional<std::string> seen;
    while (!(seen = prefsOnDisk(dir_ / "prefs.sqlite", "soon")) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_EQ(seen, "first");
    // Asked again and closed at once: the close carries the request out before it ends.
    Prefs::SetString("soon", "second");
    Prefs::saveSoon();
    Prefs::saveSoon();
    reopen();
    EXPECT_EQ(prefsOnDisk(dir_ / "prefs.sqlite", "soon"), "second");
    EXPECT_EQ(Prefs::GetString("soon"), "second");
    // A request after a close starts the thread again.
    Prefs::SetString("later", "yes");
    Prefs::saveSoon();
    reopen();
    EXPECT_EQ(Prefs::GetString("later"), "yes");
}

TEST_F(PrefsTest, SavedValuesSurviveAnAbruptExit) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Prefs::SetString("saved", "yes");
        bool ok = Prefs::Save();
        Prefs::SetString("unsaved", "maybe");
        _exit(ok ? 0 : 1);  // no close, no flush at exit
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Prefs::GetString("saved"), "yes");
}

TEST_F(PrefsTest, UnusableFolderLogsOnceAndKeepsWorkingInMemory) {
    fs::create_directories(dir_);
    std::ofstream(dir_ / "blocker") << "a file where a folder should be";
    DataDir::set(dir_ / "blocker" / "data");
    LogCapture log;
    Prefs::SetString("lang", "English");
    Prefs::SetInt("BGM", 80);
    EXPECT_EQ(Prefs::GetString("lang"), "English");
    EXPECT_EQ(Prefs::GetInt("BGM"), 80);
    Prefs::DeleteKey("BGM");
    EXPECT_FALSE(Prefs::HasKey("BGM"));
    EXPECT_FALSE(Prefs::Save());
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(errorLines(log), 1u);
    EXPECT_TRUE(log.contains("cannot open"));
}

TEST_F(PrefsTest, FailedSaveKeepsChangesForTheNextSave) {
    Prefs::SetInt("a", 1);
    Prefs::SetString("b", "kept");
    ASSERT_TRUE(Prefs::Save());

    // The rollback journal cannot be created while a folder holds its name.
    fs::create_directory(dir_ / "prefs.sqlite-journal");
    LogCapture log;
    Prefs::SetInt("a", 2);
    Prefs::SetString("c", "new");
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(Prefs::GetInt("a"), 2);  // memory still answers
    Prefs::SetString("c", "newer");    // changes made after the failed batch win over it
    Prefs::DeleteKey("b");
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(errorLines(log), 1u);
    EXPECT_TRUE(log.contains("cannot save"));

    fs::remove(dir_ / "prefs.sqlite-journal");
    EXPECT_TRUE(Prefs::Save());
    reopen();
    EXPECT_EQ(Prefs::GetInt("a"), 2);
    EXPECT_EQ(Prefs::GetString("c"), "newer");
    EXPECT_FALSE(Prefs::HasKey("b"));
}

// The save routine hooks the log and saves on every error line, so an error of the store saves again.
TEST_F(PrefsTest, ErrorLineMayTriggerAnotherSave) {
    int saves = 0;
    int id = addLogListener([&](LogKind kind, const std::string&) {
        if (kind == LogKind::Error && saves++ < 5) Prefs::Save();
    });
    LogCapture log;
    Prefs::SetInt("a", 1);
    fs::create_directory(dir_ / "prefs.sqlite-journal");
    EXPECT_FALSE(Prefs::Save());
    removeLogListener(id);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(errorLines(log), 1u);
    fs::remove(dir_ / "prefs.sqlite-journal");
}

TEST_F(PrefsTest, FailedSaveUnderALaterDeleteAll) {
    Prefs::SetInt("old", 1);
    ASSERT_TRUE(Prefs::Save());
    fs::create_directory(dir_ / "prefs.sqlite-journal");
    Prefs::SetInt("lost", 2);
    EXPECT_FALSE(Prefs::Save());
    Prefs::DeleteAll();
    Prefs::SetInt("fresh", 3);
    fs::remove(dir_ / "prefs.sqlite-journal");
    EXPECT_TRUE(Prefs::Save());
    reopen();
    EXPECT_FALSE(Prefs::HasKey("old"));
    EXPECT_FALSE(Prefs::HasKey("lost"));
    EXPECT_EQ(Prefs::GetInt("fresh"), 3);
}

TEST_F(PrefsTest, SaveFromAnotherThreadWhileWriting) {
    constexpr int kKeys = 2000;
    std::atomic<bool> done{false};
    std::thread saver([&] {
        while (!done) Prefs::Save();
    });
    for (int i = 0; i < kKeys; i++) {
        Prefs::SetInt("n" + std::to_string(i), i);
        Prefs::SetString("s" + std::to_string(i % 50), std::to_string(i));
        if (i % 100 == 0) Prefs::DeleteKey("n" + std::to_string(i));
        EXPECT_EQ(Prefs::GetInt("n" + std::to_string(i), -1), i % 100 == 0 ? -1 : i);
    }
    done = true;
    saver.join();
    reopen();
    for (int i = 0; i < kKeys; i++)
        ASSERT_EQ(Prefs::GetInt("n" + std::to_string(i), -1), i % 100 == 0 ? -1 : i);
    for (int j = 0; j < 50; j++)
        EXPECT_EQ(Prefs::GetString("s" + std::to_string(j)), std::to_string(kKeys - 50 + j));
}

// A store SQLite reports as damaged or as no database is moved aside once and a fresh one takes its place.
TEST_F(PrefsTest, DamagedStoreIsMovedAsideAndAFreshOneStarted) {
    const fs::path file = dir_ / "prefs.sqlite";
    // A real store of a few pages, to be damaged.
    auto writeStore = [&] {
        for (int i = 0; i < 200; i++) Prefs::SetString("key" + std::to_string(i), std::string(100, 'v'));
        ASSERT_TRUE(Prefs::Save());
        reopen();
    };
    auto overwrite = [&](std::streamoff at, const std::string& bytes) {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(at);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
    const struct {
        const char* name;
        std::function<void()> damage;
    } cases[] = {
        {"not a database", [&] { std::ofstream(file) << std::string(3000, 'x'); }},
        {"short text", [&] { std::ofstream(file) << "prefs"; }},
        {"truncated to half", [&] {
             writeStore();
             fs::resize_file(file, fs::file_size(file) / 2);
         }},
        {"truncated inside the header", [&] {
             writeStore();
             fs::resize_file(file, 60);
         }},
        {"header wiped", [&] {
             writeStore();
             overwrite(0, std::string(100, '\0'));
         }},
        {"a page of garbage", [&] {
             writeStore();
             overwrite(3 * 4096 + 8, std::string(2000, '\x5a'));
         }},
        {"damaged with a journal beside it", [&] {
             std::ofstream(file) << std::string(3000, 'x');
             std::ofstream(dir_ / "prefs.sqlite-journal") << std::string(600, 'j');
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reopen();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.damage();
        {
            LogCapture log;
            EXPECT_EQ(Prefs::GetString("key1", "none"), "none");
            Prefs::SetString("after", "fresh");
            EXPECT_TRUE(Prefs::Save());
            EXPECT_EQ(errorLines(log), 1u);
            EXPECT_TRUE(log.contains("moved aside as prefs.sqlite.bad, a fresh store started"));
        }
        EXPECT_TRUE(fs::exists(dir_ / "prefs.sqlite.bad"));
        EXPECT_FALSE(fs::exists(dir_ / "prefs.sqlite-journal"));
        // The next start reads the fresh store and logs nothing.
        reopen();
        LogCapture log;
        EXPECT_EQ(Prefs::GetString("after"), "fresh");
        Prefs::SetInt("second", 2);
        EXPECT_TRUE(Prefs::Save());
        reopen();
        EXPECT_EQ(Prefs::GetInt("second"), 2);
        EXPECT_EQ(errorLines(log), 0u);
    }
}

namespace {

// Garbage over the key index of the open store's file (damage that shows only when writing).
void damageKeyIndex(const fs::path& file) {
    int indexPage = 0;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index'", -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) indexPage = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    ASSERT_GT(indexPage, 1);
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(std::streamoff(indexPage - 1) * 4096);
        const std::string garbage(4096, '\x5a');
        f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
        f.seekp(24);  // the change counter, so the open connection reads the pages again
        f.write("\x7f\x7f\x7f\x7f", 4);
    }
}

}  // namespace

// Damage that shows only when writing (the key index) while the store is open: every value in memory
// goes to a fresh store.
TEST_F(PrefsTest, DamageFoundWhileWritingMovesTheStoreAside) {
    for (int i = 0; i < 200; i++) Prefs::SetString("key" + std::to_string(i), std::string(100, 'v'));
    ASSERT_TRUE(Prefs::Save());
    const fs::path file = dir_ / "prefs.sqlite";
    ASSERT_NO_FATAL_FAILURE(damageKeyIndex(file));
    LogCapture log;
    Prefs::SetString("key3", "changed");
    Prefs::SetInt("new", 5);
    EXPECT_TRUE(Prefs::Save());
    EXPECT_EQ(errorLines(log), 1u);
    EXPECT_TRUE(log.contains("moved aside as prefs.sqlite.bad, a fresh store started"));
    EXPECT_TRUE(fs::exists(dir_ / "prefs.sqlite.bad"));
    reopen();
    EXPECT_EQ(Prefs::GetString("key3"), "changed");
    EXPECT_EQ(Prefs::GetString("key150"), std::string(100, 'v'));
    EXPECT_EQ(Prefs::GetInt("new"), 5);
    EXPECT_EQ(errorLines(log), 1u);
}

// The same damage found while a large text is not held: the text read back from the old file reaches the
// fresh store with every other value.
TEST_F(PrefsTest, DamageFoundWhileWritingKeepsTheLargeTextsNotHeld) {
    for (int i = 0; i < 200; i++) Prefs::SetString("key" + std::to_string(i), std::string(100, 'v'));
    const std::string big(200 * 1024, 'g');
    Prefs::SetLargeString("modelguardian", big);
    ASSERT_TRUE(Prefs::Save());
    ASSERT_NO_FATAL_FAILURE(damageKeyIndex(dir_ / "prefs.sqlite"));
    LogCapture log;
    Prefs::SetInt("new", 5);
    EXPECT_TRUE(Prefs::Save());
    EXPECT_TRUE(log.contains("moved aside as prefs.sqlite.bad, a fresh store started"));
    EXPECT_EQ(Prefs::GetString("modelguardian"), big);
    reopen();
    EXPECT_EQ(Prefs::GetString("modelguardian"), big);
    EXPECT_EQ(Prefs::GetString("key150"), std::string(100, 'v'));
    EXPECT_EQ(Prefs::GetInt("new"), 5);
}

// A damaged store that cannot be moved aside leaves the store in memory, with one line.
TEST_F(PrefsTest, DamagedStoreThatCannotBeMovedKeepsWorkingInMemory) {
    fs::create_directories(dir_);
    std::ofstream(dir_ / "prefs.sqlite") << std::string(3000, 'x');
    fs::create_directories(dir_ / "prefs.sqlite.bad" / "full");  // a non-empty folder cannot be replaced
    LogCapture log;
    Prefs::SetString("lang", "English");
    EXPECT_EQ(Prefs::GetString("lang"), "English");
    EXPECT_FALSE(Prefs::Save());
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(errorLines(log), 1u);
    EXPECT_TRUE(log.contains("cannot move it aside"));
    EXPECT_TRUE(fs::exists(dir_ / "prefs.sqlite"));
}

// Many keys written, deleted in bulk and written again between saves: memory and, after a reopen, the
// file hold what a plain map of the same changes holds.
TEST_F(PrefsTest, BulkChangesBetweenSavesMatchAPlainMap) {
    constexpr int kKeys = 4000;
    std::map<std::string, std::variant<int, std::string>> model;
    auto key = [](int i) { return "1001_Bulk" + std::to_string(100000 + i) + (i % 2 ? "_glevel" : "_gawaken"); };
    auto setInt = [&](int i, int v) { Prefs::SetInt(key(i), v), model[key(i)] = v; };
    auto setText = [&](int i, const std::string& v) { Prefs::SetString(key(i), v), model[key(i)] = v; };
    auto remove = [&](int i) { Prefs::DeleteKey(key(i)), model.erase(key(i)); };
    auto expectModel = [&](const char* when) {
        SCOPED_TRACE(when);
        for (int i = 0; i < kKeys; ++i) {
            const auto it = model.find(key(i));
            if (it == model.end()) {
                ASSERT_FALSE(Prefs::HasKey(key(i))) << key(i);
            } else if (const int* n = std::get_if<int>(&it->second)) {
                ASSERT_EQ(Prefs::GetInt(key(i), -1), *n) << key(i);
            } else {
                ASSERT_EQ(Prefs::GetString(key(i), "none"), std::get<std::string>(it->second)) << key(i);
            }
        }
    };
    // Each step's changes, then a save; the steps without a reopen go on in the same memory.
    const struct {
        const char* name;
        std::function<void()> changes;
        bool reopenAfter;
    } steps[] = {
        {"every key set", [&] { for (int i = 0; i < kKeys; ++i) setInt(i, i); }, false},
        {"three in four deleted", [&] { for (int i = 0; i < kKeys; ++i) if (i % 4) remove(i); }, false},
        {"deleted ones set again, others rewritten",
         [&] {
             for (int i = 0; i < kKeys; i += 3) setText(i, "t" + std::to_string(i));
             for (int i = 0; i < kKeys; i += 8) setInt(i, -i);
         },
         true},
        {"set, deleted and set again before the save",
         [&] {
             for (int i = 0; i < kKeys; i += 5) setInt(i, 1), remove(i), setText(i, "again");
             for (int i = 1; i < kKeys; i += 7) remove(i);
         },
         false},
        {"all deleted one by one, a few set",
         [&] {
             for (int i = 0; i < kKeys; ++i)
                 if (model.contains(key(i))) remove(i);
             for (int i = 0; i < kKeys; i += 500) setInt(i, 500);
         },
         false},
        {"the deleted ones set again", [&] { for (int i = 1; i < kKeys; i += 2) setText(i, "back"); }, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.changes();
        expectModel("before the save");
        ASSERT_TRUE(Prefs::Save());
        expectModel("after the save");
        if (!step.reopenAfter) continue;
        reopen();
        expectModel("after a reopen");
    }
    reopen();
    expectModel("at the end");
}

// Each save writes its keys once, with their last values, in the order they were first changed since
// the save before.
TEST_F(PrefsTest, ASaveWritesEachKeyOnceInTheOrderOfItsFirstChange) {
    using Changes = std::function<void()>;
    const struct {
        const char* name;
        std::vector<Changes> saves;  // the changes before each save
        std::vector<std::string> rows;
    } cases[] = {
        {"rewrites keep the place of the first change",
         {[] { Prefs::SetInt("a", 1), Prefs::SetString("b", "x"), Prefs::SetInt("a", 2), Prefs::SetString("c", "y"),
               Prefs::SetString("b", "z"); }},
         {"a=#2", "b=z", "c=y"}},
        {"a key deleted and set again keeps its place",
         {[] { Prefs::SetString("a", "x"), Prefs::SetInt("b", 1), Prefs::DeleteKey("a"), Prefs::SetInt("a", 3); }},
         {"a=#3", "b=#1"}},
        {"a later save writes after the earlier one",
         {[] { Prefs::SetInt("a", 1), Prefs::SetInt("b", 2); }, [] { Prefs::SetString("a", "again"); }},
         {"b=#2", "a=again"}},
        {"a deletion among a later save's changes",
         {[] { Prefs::SetInt("a", 1), Prefs::SetInt("b", 2); },
          [] { Prefs::SetInt("c", 3), Prefs::DeleteKey("a"), Prefs::SetString("b", "last"); }},
         {"c=#3", "b=last"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        for (const auto& changes : c.saves) {
            changes();
            ASSERT_TRUE(Prefs::Save());
        }
        EXPECT_EQ(testing_support::prefsRowsInWriteOrder(dir_ / "prefs.sqlite"), c.rows);
    }
}

// Room reserved while changes are pending, and more keys written than it holds: nothing is lost, and a
// save writes each key once in the order of its first change.
TEST_F(PrefsTest, RoomReservedAmidPendingChangesKeepsThemAndTheirOrder) {
    Prefs::SetInt("a", 1);
    Prefs::SetString("b", "x");
    Prefs::DeleteKey("a");
    Prefs::reserve(100);
    Prefs::SetInt("a", 2);
    Prefs::SetInt("c", 3);
    Prefs::SetString("b", "y");
    std::vector<std::string> rows = {"a=#2", "b=y", "c=#3"};
    for (int i = 0; i < 300; ++i) {
        Prefs::SetInt("key_" + std::to_string(i), i);
        rows.push_back("key_" + std::to_string(i) + "=#" + std::to_string(i));
    }
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(testing_support::prefsRowsInWriteOrder(dir_ / "prefs.sqlite"), rows);
    reopen();
    EXPECT_EQ(Prefs::GetInt("a", -1), 2);
    EXPECT_EQ(Prefs::GetString("b"), "y");
    EXPECT_EQ(Prefs::GetInt("key_299", -1), 299);
}

// Environment changes are undone after each case.
class DataDirTest : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        save("XDG_DATA_HOME", xdg_);
        save("HOME", home_);
    }
    void TearDown() override {
        restore("XDG_DATA_HOME", xdg_);
        restore("HOME", home_);
        PrefsTest::TearDown();
    }
    static void setVar(const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    static void save(const char* name, std::optional<std::string>& out) {
        if (const char* v = getenv(name)) out = v;
    }
    static void restore(const char* name, const std::optional<std::string>& v) { setVar(name, v); }
    std::optional<std::string> xdg_, home_;
};

TEST_F(DataDirTest, DefaultFollowsTheUserDataHome) {
    std::string xdg = (dir_ / "xdg").string(), home = (dir_ / "home").string();
    struct Case {
        std::optional<std::string> xdg, home;
        fs::path expected;
    };
    const std::vector<Case> cases = {
        {xdg, home, dir_ / "xdg" / "idle-client"},
        {std::nullopt, home, dir_ / "home" / ".local" / "share" / "idle-client"},
        {"", home, dir_ / "home" / ".local" / "share" / "idle-client"},
        {"relative/data", home, dir_ / "home" / ".local" / "share" / "idle-client"},
    };
    for (auto& c : cases) {
        setVar("XDG_DATA_HOME", c.xdg);
        setVar("HOME", c.home);
        DataDir::reset();
        EXPECT_EQ(DataDir::get(), c.expected) << c.xdg.value_or("(unset)");
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
}

TEST_F(DataDirTest, SetFolderIsCreatedOnFirstUse) {
    fs::path nested = dir_ / "a" / "b";
    DataDir::set(nested);
    EXPECT_FALSE(fs::exists(nested));
    EXPECT_EQ(DataDir::get(), nested);
    EXPECT_TRUE(fs::is_directory(nested));
    fs::remove_all(nested);
    DataDir::set(nested);  // a new setting creates it again
    DataDir::get();
    EXPECT_TRUE(fs::is_directory(nested));
}
