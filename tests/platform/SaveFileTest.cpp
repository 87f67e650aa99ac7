// Encrypted save file: typed round trips, damage and password checks, atomic replacement.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/DataDir.h"
#include "platform/SaveFile.h"

using platform::SaveFile;
using platform::SaveValue;
namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "qh9oto6yu2peyw5rnhsvt";
// The fields add up as 4 + 1 + 4 + 16 + 12 = 37, so the version is at byte 4, the rounds at 5 to
// 8, the salt at 9 to 24 and the nonce at 25 to 36. Several tests index into the file by these
// offsets, so a change of layout must be carried over to them.
constexpr size_t kHeaderSize = 37;  // magic 4, version 1, rounds 4, salt 16, nonce 12
// The tag ends the file, which puts the last body byte at size - 16 - 1.
constexpr size_t kTagSize = 16;

// A file that cannot be opened reads as an empty vector, not as an error.
std::vector<char> readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream closes on return, so the bytes are written out before a test opens the file again.
void writeBytes(const fs::path& p, const std::vector<char>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Floats compare by their bits, so NaN and -0 count.
bool sameValue(const SaveValue& a, const SaveValue& b) {
    // Equal indices also make the std::get<float>(b) below valid; with another type in b it would
    // throw.
    if (a.index() != b.index()) return false;
    // A plain == would call a NaN different from itself and take -0.0f for 0.0f.
    if (auto* f = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

// TearDown resets only the hook. The tests count on the data folder holding no 0.es3 when they
// begin, since MissingFileOpensEmptyAndWritable would otherwise find one.
class SaveFileTest : public testing::Test {
protected:
    // The hook belongs to the class, not to one object, and one test's hook captures a local by
    // reference. It must be gone before the next test writes.
    void TearDown() override { SaveFile::setWriteHook({}); }

    fs::path path_ = platform::DataDir::get() / "0.es3";

    // A file on disk holding the one entry "stage" = value.
    void writeStage(int32_t value) {
        // The open comes first even when there is no file yet, because a store that was never
        // opened has no key and cannot write. A failed ASSERT here leaves only this helper; the
        // calling test goes on.
        SaveFile f;
        ASSERT_TRUE(f.open(path_, kPassword)) << f.error();
        f.set("stage", value);
        ASSERT_TRUE(f.writeAtomically(path_)) << f.error();
    }
    int32_t readStage() {
        SaveFile f;
        // EXPECT, since ASSERT returns without a value and does not compile in a function
        // returning int. A failed open, a missing entry and an entry of another type all give -1,
        // which no test stores.
        EXPECT_TRUE(f.open(path_, kPassword)) << f.error();
        auto* v = f.find("stage");
        return v && std::holds_alternative<int32_t>(*v) ? std::get<int32_t>(*v) : -1;
    }
};

}  // namespace

TEST_F(SaveFileTest, TypedValuesRoundTrip) {
    // The edges of each type: both int32 limits, floats that == cannot judge, an empty key, text
    // beyond ASCII and a string of 1 << 20 bytes. The string with a NUL needs its length of 3
    // given, or it would end after "a".
    const std::vector<std::pair<std::string, SaveValue>> values = {
        {"1234_player_stage", int32_t{57}},
        {"min", std::numeric_limits<int32_t>::min()},
        {"max", std::numeric_limits<int32_t>::max()},
        {"zero", int32_t{0}},
        {"tenth", 0.1f},
        {"negative zero", -0.0f},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"denormal", std::numeric_limits<float>::denorm_min()},
        {"1234_player_gold", std::string("1.25e308")},
        {"empty text", std::string()},
        {"nul inside", std::string("a\0b", 3)},
        {"", std::string("empty key")},
        {"한국어 키 ✓", std::string("日本語 🎮")},
        {"large", std::string(1 << 20, 'x')},
    };
    SaveFile f;
    ASSERT_TRUE(f.open(path_, kPassword)) << f.error();
    EXPECT_TRUE(f.entries().empty());
    for (auto& [k, v] : values) f.set(k, v);
    // Replacing must not add an entry and removing must leave none: after reopening, the count has
    // to equal the 15 listed values.
    f.set("zero", int32_t{9});  // replaced
    f.set("zero", int32_t{0});
    f.set("gone", int32_t{1});
    f.remove("gone");
    ASSERT_TRUE(f.writeAtomically(path_)) << f.error();
    EXPECT_FALSE(fs::exists(path_.string() + ".tmp"));

    SaveFile back;
    ASSERT_TRUE(back.open(path_, kPassword)) << back.error();
    EXPECT_EQ(back.entries().size(), values.size());
    EXPECT_EQ(back.find("gone"), nullptr);
    for (auto& [k, v] : values) {
        auto* got = back.find(k);
        ASSERT_NE(got, nullptr) << k;
        EXPECT_TRUE(sameValue(*got, v)) << k;
        EXPECT_STREQ(platform::saveValueTypeName(*got), platform::saveValueTypeName(v)) << k;
    }
}

TEST_F(SaveFileTest, MissingFileOpensEmptyAndWritable) {
    SaveFile f;
    EXPECT_TRUE(f.open(path_, kPassword));
    EXPECT_TRUE(f.entries().empty());
    EXPECT_TRUE(f.canWrite());
    // Opening alone does not create the file; only the write below does, and it works with no
    // entries at all.
    EXPECT_FALSE(fs::exists(path_));
    ASSERT_TRUE(f.writeAtomically(path_)) << f.error();
    SaveFile back;
    EXPECT_TRUE(back.open(path_, kPassword)) << back.error();
    EXPECT_TRUE(back.entries().empty());
}

TEST_F(SaveFileTest, EachWriteTakesANewNonceUnderTheSameSalt) {
    SaveFile f;
    // Both writes come from one opened store with unchanged entries, so whatever differs between
    // the two files comes from the writing itself.
    ASSERT_TRUE(f.open(path_, kPassword));
    f.set("stage", int32_t{3});
    ASSERT_TRUE(f.writeAtomically(path_));
    auto first = readBytes(path_);
    ASSERT_TRUE(f.writeAtomically(path_));
    auto second = readBytes(path_);
    // Equal sizes are also needed for the comparisons below, which do not check the end of the
    // second range.
    ASSERT_EQ(first.size(), second.size());
    // Offset 25 is 4 + 1 + 4 + 16, the end of the salt; the nonce fills the 12 bytes from there to
    // 37.
    EXPECT_TRUE(std::equal(first.begin(), first.begin() + 25, second.begin()));             // magic .. salt
    EXPECT_FALSE(std::equal(first.begin() + 25, first.begin() + 37, second.begin() + 25));  // nonce
    EXPECT_NE(first, second);
    // A copy keeps the key and writes a file the original password opens.
    SaveFile copy = f;
    copy.set("stage", int32_t{4});
    ASSERT_TRUE(copy.writeAtomically(path_));
    EXPECT_EQ(readStage(), 4);
}

TEST_F(SaveFileTest, ImageHoldsTheEntriesAsTheyWereWhenTaken) {
    SaveFile f;
    ASSERT_TRUE(f.open(path_, kPassword));
    f.set("stage", int32_t{1});
    // The image is a snapshot: the set to 2 that follows must not reach it, so the file reads 1.
    SaveFile::Image image = f.image();
    f.set("stage", int32_t{2});
    std::string error;
    ASSERT_TRUE(SaveFile::write(image, path_, error)) << error;
    EXPECT_EQ(readStage(), 1);
    // Moving the image must carry its contents along, still cut off from later changes to the
    // store.
    SaveFile::Image moved = std::move(image);
    f.set("stage", int32_t{3});
    ASSERT_TRUE(SaveFile::write(moved, path_, error)) << error;
    EXPECT_EQ(readStage(), 1);
    // An image of a store that was never opened carries no key. The static write has no object to
    // keep an error in, so the reason comes back through the parameter.
    EXPECT_FALSE(SaveFile::write(SaveFile().image(), path_, error));
    EXPECT_NE(error.find("no key"), std::string::npos) << error;
}

// Images after every kind of change since the last one: a value of the same size, of another size or
// type, a new key, a removal from the middle or the end, a key removed and set again. Each image, written
// and opened again, holds exactly what a plain map kept beside the store holds at that moment.
TEST_F(SaveFileTest, EachImageHoldsTheEntriesAfterAnyMixOfChanges) {
    SaveFile f;
    ASSERT_TRUE(f.open(path_, kPassword)) << f.error();
    std::map<std::string, SaveValue> model;
    // A fixed seed repeats the same changes on each run, so a failing round can be replayed.
    uint32_t seed = 12345;
    auto next = [&](uint32_t below) {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat quickly: the lowest one just alternates between
        // 0 and 1. Dropping eight bits keeps next(2) from doing the same.
        return (seed >> 8) % below;
    };
    // Equal sizes together with every model key being found rule out extra entries. The live store
    // is checked beside the reopened one, so a fault in either shows. A failed ASSERT ends only
    // this lambda, hence ASSERT_NO_FATAL_FAILURE around the calls.
    auto check = [&](int round) {
        SCOPED_TRACE(round);
        std::string error;
        ASSERT_TRUE(SaveFile::write(f.image(), path_, error)) << error;
        SaveFile back;
        ASSERT_TRUE(back.open(path_, kPassword)) << back.error();
        ASSERT_EQ(back.entries().size(), model.size());
        ASSERT_EQ(f.entries().size(), model.size());
        for (const auto& [key, value] : model) {
            const SaveValue* got = back.find(key);
            ASSERT_NE(got, nullptr) << key;
            EXPECT_TRUE(sameValue(*got, value)) << key;
            const SaveValue* held = f.find(key);
            ASSERT_NE(held, nullptr) << key;
            EXPECT_TRUE(sameValue(*held, value)) << key;
        }
    };
    // Rounds of few and of many changes; keys share long prefixes, as the client's do.
    const int changesPerRound[] = {1, 2, 5, 0, 40, 400, 3, 1, 1000, 7, 1, 60, 2, 0, 1};
    int round = 0;
    for (const int changes : changesPerRound) {
        for (int c = 0; c < changes; ++c) {
            // 300 numbers and two endings allow at most 600 keys, so the round of 1000 changes
            // must hit some of them again.
            const std::string key = "1001_Legion" + std::to_string(next(300)) + (next(2) ? "_glevel" : "_gawaken");
            // Of seven draws, two set an int, one a float, one a string of 0 to 2 characters, one
            // a string of 10 to 39, and two remove.
            switch (next(7)) {
                case 0:
                case 1: model[key] = static_cast<int32_t>(next(1000)); break;
                case 2: model[key] = static_cast<float>(next(100)) / 4.0f; break;
                case 3: model[key] = std::string(next(3), 'a' + static_cast<char>(next(26))); break;
                case 4: model[key] = std::string(10 + next(30), 'z'); break;
                // The continue skips the set below, where model[key] would bring the erased key
                // back with a default value. The key may not be held at all, which must do no
                // harm.
                default: model.erase(key); f.remove(key); continue;
            }
            f.set(key, model[key]);
        }
        ASSERT_NO_FATAL_FAILURE(check(round++));
    }
    // Everything removed, then set again.
    for (const auto& [key, value] : model) f.remove(key);
    // Cleared only after the loop, which walks the model for the keys to remove.
    model.clear();
    ASSERT_NO_FATAL_FAILURE(check(round++));
    // The second "a" replaces the first, so two entries remain.
    for (const char* key : {"a", "b", "a"}) {
        model[key] = std::string(key);
        f.set(key, std::string(key));
    }
    ASSERT_NO_FATAL_FAILURE(check(round++));
}

// A key never set nor still held is not found, however the index was filled and emptied.
TEST_F(SaveFileTest, RemovedAndMissingKeysAreNotFound) {
    SaveFile f;
    ASSERT_TRUE(f.open(path_, kPassword)) << f.error();
    // Far fewer than the 5000 keys that follow: the reserve must not act as a limit.
    f.reserve(4);
    for (int i = 0; i < 5000; ++i) f.set("key" + std::to_string(i), int32_t{i});
    // Removes the 2500 even numbers, so keys that stay and keys that go alternate through the
    // whole index.
    for (int i = 0; i < 5000; i += 2) f.remove("key" + std::to_string(i));
    EXPECT_EQ(f.entries().size(), 2500u);
    for (int i = 0; i < 5000; ++i) {
        const SaveValue* v = f.find("key" + std::to_string(i));
        if (i % 2) {
            ASSERT_NE(v, nullptr) << i;
            EXPECT_EQ(std::get<int32_t>(*v), i);
        } else {
            EXPECT_EQ(v, nullptr) << i;
        }
    }
    EXPECT_EQ(f.find("key5000"), nullptr);
    EXPECT_EQ(f.find(""), nullptr);
    f.remove("key5000");  // not held: nothing changes
    EXPECT_EQ(f.entries().size(), 2500u);
}

TEST_F(SaveFileTest, DamagedOrForeignFileCannotBeOpened) {
    writeStage(12);
    const auto good = readBytes(path_);
    // The body needs at least one byte, or the offsets below would miss it. At the smallest size
    // allowed, 54, body end is 54 - 16 - 1 = 37, the same byte as body start.
    ASSERT_GT(good.size(), kHeaderSize + kTagSize);
    struct Case {
        std::string name;
        std::vector<char> bytes;
    };
    std::vector<Case> cases;
    // Cuts at the borders: nothing, one byte, 36 (one short of a header), 52 (one short of header
    // and tag with an empty body) and the whole file less its last byte.
    for (size_t len : {size_t{0}, size_t{1}, kHeaderSize - 1, kHeaderSize + kTagSize - 1, good.size() - 1})
        cases.push_back({"truncated to " + std::to_string(len), {good.begin(), good.begin() + long(len)}});
    const std::vector<std::pair<std::string, size_t>> flips = {{"magic", 0},
                                                               {"version", 4},
                                                               {"rounds low", 5},
                                                               {"rounds high", 8},
                                                               {"salt", 9},
                                                               {"nonce", 30},
                                                               {"body start", kHeaderSize},
                                                               {"body end", good.size() - kTagSize - 1},
                                                               {"tag", good.size() - 1}};
    for (auto& [what, at] : flips) {
        auto bytes = good;
        // XOR with a nonzero value changes the byte whatever it held.
        bytes[at] ^= 0x5a;
        cases.push_back({"flipped " + what, bytes});
    }
    auto longer = good;
    longer.push_back(0);
    cases.push_back({"byte appended", longer});
    cases.push_back({"plain text", {'s', 't', 'a', 'g', 'e', '=', '1', '2'}});

    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path_, c.bytes);
        SaveFile f;
        // Set before the open, so the entries can be empty afterwards only if a failed open drops
        // what the store held.
        f.set("left over", int32_t{1});
        EXPECT_FALSE(f.open(path_, kPassword));
        EXPECT_FALSE(f.error().empty());
        EXPECT_TRUE(f.entries().empty());
        EXPECT_TRUE(f.canWrite());
    }
    // Ready to be written afresh.
    SaveFile f;
    // The file still holds the last case, the plain text. The failed open must leave a store whose
    // write replaces it with a valid save.
    EXPECT_FALSE(f.open(path_, kPassword));
    f.set("stage", int32_t{5});
    ASSERT_TRUE(f.writeAtomically(path_)) << f.error();
    EXPECT_EQ(readStage(), 5);
}

TEST_F(SaveFileTest, WrongPasswordCannotOpen) {
    writeStage(12);
    // An empty password and two near misses: the last character changed, and a space added at the
    // end.
    for (std::string password : {"", "qh3gnq7dk8qfif1hccgbb", "qh9oto6yu2peyw5rnhsvt "}) {
        SaveFile f;
        EXPECT_FALSE(f.open(path_, password)) << password;
        EXPECT_TRUE(f.entries().empty());
    }
    EXPECT_EQ(readStage(), 12);
}

TEST_F(SaveFileTest, UnreadablePathCannotBeOpened) {
    // A folder in the file's place exists but cannot be read as a save. It must not pass for a
    // missing file, which would open as an empty store.
    fs::create_directories(path_);
    SaveFile f;
    EXPECT_FALSE(f.open(path_, kPassword));
    EXPECT_FALSE(f.error().empty());
}

TEST_F(SaveFileTest, FailedRenameKeepsThePreviousFile) {
    writeStage(1);
    bool called = false;
    // Returning false makes the write fail at that step; true lets it go on. The flag proves that
    // the rename step was reached, not that the write failed earlier.
    SaveFile::setWriteHook([&](SaveFile::WriteStep step) {
        if (step != SaveFile::WriteStep::renaming) return true;
        called = true;
        EXPECT_TRUE(fs::exists(path_.string() + ".tmp"));
        return false;
    });
    SaveFile f;
    ASSERT_TRUE(f.open(path_, kPassword));
    f.set("stage", int32_t{2});
    EXPECT_FALSE(f.writeAtomically(path_));
    EXPECT_TRUE(called);
    EXPECT_NE(f.error().find("rename"), std::string::npos) << f.error();
    EXPECT_FALSE(fs::exists(path_.string() + ".tmp"));
    SaveFile::setWriteHook({});
    EXPECT_EQ(readStage(), 1);
    // The next write goes through.
    ASSERT_TRUE(f.writeAtomically(path_)) << f.error();
    EXPECT_EQ(readStage(), 2);
}

TEST_F(SaveFileTest, WriteIntoMissingFolderFails) {
    SaveFile f;
    ASSERT_TRUE(f.open(path_, kPassword));
    // The write does not create folders, and its error has to name the path.
    auto elsewhere = path_.parent_path() / "no such folder" / "0.es3";
    EXPECT_FALSE(f.writeAtomically(elsewhere));
    EXPECT_NE(f.error().find("no such folder"), std::string::npos) << f.error();
    SaveFile never;
    EXPECT_FALSE(never.writeAtomically(path_));
    EXPECT_FALSE(fs::exists(path_));
}

// A process that dies while writing, at any moment, leaves a file that opens.
TEST_F(SaveFileTest, KilledWriterLeavesAFileThatOpens) {
    writeStage(0);
    for (int round = 0; round < 6; round++) {
        SCOPED_TRACE(round);
        // Through the pipe the child tells when its first write is done, so the parent never kills
        // it before that.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            SaveFile f;
            // Each exit code marks the step that failed. _exit, unlike a return, keeps the child
            // from running on into the test runner copied from the parent.
            if (!f.open(path_, kPassword)) _exit(2);
            // 256 KiB of filler makes each write take longer, so the kill is likelier to land
            // inside one.
            f.set("filler", std::string(256 * 1024, 'f'));
            for (int32_t i = 1; i < 100000; i++) {
                f.set("stage", i);
                if (!f.writeAtomically(path_)) _exit(3);
                if (i == 1 && write(ready[1], "x", 1) != 1) _exit(4);
            }
            _exit(0);
        }
        // With the parent's copy of the write end closed, a child that dies early makes the read
        // return 0 instead of blocking forever.
        close(ready[1]);
        char c;
        ASSERT_EQ(read(ready[0], &c, 1), 1);  // one write is through
        close(ready[0]);
        // The waits are 0, 7, 14, 1, 8 and 15 ms, so the kills fall at different points of the
        // write loop.
        usleep(1000 * (round * 7 % 20));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so nothing writes to the file while it is read.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended early: " << WEXITSTATUS(status);
        // At least 1 write went through, so a lower value means an old, unreadable or missing
        // file.
        EXPECT_GE(readStage(), 1);
    }
}

TEST_F(SaveFileTest, ExitBeforeRenameKeepsThePreviousFile) {
    writeStage(7);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Set after the fork, the hook exists only in the child's memory; the parent's later
        // writeStage(9) runs without it.
        SaveFile::setWriteHook([](SaveFile::WriteStep step) {
            // Leaving here skips any cleanup, so the temporary file stays behind. Status 0 comes
            // only from this line; a write that returned would end in 3.
            if (step == SaveFile::WriteStep::renaming) _exit(0);
            return true;
        });
        SaveFile f;
        if (!f.open(path_, kPassword)) _exit(2);
        f.set("stage", int32_t{8});
        f.writeAtomically(path_);
        _exit(3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readStage(), 7);
    // The left-over temporary file does not stand in the way.
    writeStage(9);
    EXPECT_EQ(readStage(), 9);
}
