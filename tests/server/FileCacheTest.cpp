// Data files kept by their bytes: what a read gives after a file is rewritten, removed or left alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FileCache.h"
#include "GameServer.h"
#include "SharedJson.h"

namespace {

namespace fs = std::filesystem;

// A folder of one test's own, removed at the end.
struct CacheFolder {
    fs::path dir = fs::temp_directory_path() / ("file-cache-" + std::to_string(getpid()));
    CacheFolder() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~CacheFolder() { fs::remove_all(dir); }
    // Writes the file at once, with no pause before or after: two writes may fall in one clock tick.
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
};

// A text of n bytes of 'a' with the byte at `at` set to c.
std::string filled(size_t n, size_t at, char c) {
    std::string text(n, 'a');
    text[at] = c;
    return text;
}

TEST(FileCacheTest, AReadGivesTheBytesOnDiskWhateverTheRewrite) {
    const struct {
        const char* name;
        std::string before, after;
    } cases[] = {
        {"same size, a middle byte", R"({"a_model_set": 1})", R"({"a_model_set": 2})"},
        {"same size, the first byte", "xbc", "abc"},
        {"same size, the last byte", "abx", "abc"},
        {"longer", "abc", "abcd"},
        {"shorter", "abcd", "abc"},
        {"emptied", "abc", ""},
        {"from empty", "", "abc"},
        {"same size, a byte past the first 64 KiB", filled(70000, 65540, 'b'), filled(70000, 65540, 'c')},
        {"same size, the last byte of a long file", filled(200000, 199999, 'b'), filled(200000, 199999, 'c')},
        {"the same bytes", "abc", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CacheFolder folder;
        server::FileCache cache;
        const std::string path = folder.write("t.json", c.before);
        const auto first = cache.read(path);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->bytes(), c.before);
        folder.write("t.json", c.after);
        const auto now = cache.read(path);
        ASSERT_TRUE(now);
        EXPECT_EQ(now->bytes(), c.after);
        EXPECT_EQ(first->bytes(), c.before) << "a content already handed out never changes";
        EXPECT_EQ(now == first, c.before == c.after) << "the content is kept exactly while the bytes stay";
    }
}

// The changes that reach a file's bytes by another way than a write at its path, each of the same size, are
// seen at the next read.
TEST(FileCacheTest, AReadSeesAFileChangedByAnyWay) {
    const struct {
        const char* name;
        void (*change)(const fs::path& dir);  // dir/sub/in/t.json holds [1] before; [2] after
    } cases[] = {
        {"written through a hard link in another folder",
         [](const fs::path& dir) {
             fs::create_directories(dir / "other");
             fs::create_hard_link(dir / "sub/in/t.json", dir / "other/link.json");
             std::ofstream(dir / "other/link.json", std::ios::binary) << "[2]";
         }},
        {"replaced by a rename over it",
         [](const fs::path& dir) {
             std::ofstream(dir / "sub/in/new.json", std::ios::binary) << "[2]";
             fs::rename(dir / "sub/in/new.json", dir / "sub/in/t.json");
         }},
        {"its folder renamed away and another put in its place",
         [](const fs::path& dir) {
             fs::rename(dir / "sub/in", dir / "sub/old");
             fs::create_directories(dir / "sub/in");
             std::ofstream(dir / "sub/in/t.json", std::ios::binary) << "[2]";
         }},
        {"a folder further up renamed away and another put in its place",
         [](const fs::path& dir) {
             fs::rename(dir / "sub", dir / "old");
             fs::create_directories(dir / "sub/in");
             std::ofstream(dir / "sub/in/t.json", std::ios::binary) << "[2]";
         }},
        {"truncated, then written",
         [](const fs::path& dir) {
             fs::resize_file(dir / "sub/in/t.json", 0);
             std::ofstream(dir / "sub/in/t.json", std::ios::app | std::ios::binary) << "[2]";
         }},
        {"removed and written again",
         [](const fs::path& dir) {
             fs::remove(dir / "sub/in/t.json");
             std::ofstream(dir / "sub/in/t.json", std::ios::binary) << "[2]";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CacheFolder folder;
        fs::create_directories(folder.dir / "sub/in");
        server::FileCache cache;
        const std::string path = folder.write("sub/in/t.json", "[1]");
        ASSERT_TRUE(cache.read(path));
        ASSERT_EQ(cache.read(path)->bytes(), "[1]");
        c.change(folder.dir);
        const auto now = cache.read(path);
        ASSERT_TRUE(now);
        EXPECT_EQ(now->bytes(), "[2]");
        EXPECT_EQ(cache.read(path), now) << "kept again once read";
    }
}

// A path that is not absolute and plain is read and compared at every call all the same.
TEST(FileCacheTest, APathOfAnyFormFollowsItsFile) {
    const CacheFolder folder;
    fs::create_directories(folder.dir / "sub");
    const std::string plain = folder.write("sub/t.json", "[1]");
    const std::string dotted = (folder.dir / "sub/./t.json").string();
    const std::string relative = fs::relative(plain, fs::current_path()).string();
    server::FileCache cache;
    for (const std::string& path : {dotted, relative}) {
        SCOPED_TRACE(path);
        folder.write("sub/t.json", "[1]");
        ASSERT_TRUE(cache.read(path));
        EXPECT_EQ(cache.read(path)->bytes(), "[1]");
        folder.write("sub/t.json", "[2]");
        EXPECT_EQ(cache.read(path)->bytes(), "[2]");
    }
}

// The checksum and the parsed form are of the bytes read now, also when a write keeps the size.
TEST(FileCacheTest, ChecksumAndParsedFormFollowASameSizeRewrite) {
    const CacheFolder folder;
    server::FileCache cache;
    const std::string path = folder.write("a.json", R"({"a_model_set": 1})");
    auto file = cache.read(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->checksum(), 8569604601554124708LL);
    EXPECT_TRUE(file->isJson());
    EXPECT_EQ(file->json(), nlohmann::json({{"a_model_set", 1}}));

    folder.write("a.json", R"({"a_model_set": 2})");
    file = cache.read(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->checksum(), 8566789851786472223LL);
    EXPECT_TRUE(file->isJson());
    EXPECT_EQ(file->json(), nlohmann::json({{"a_model_set", 2}}));

    folder.write("a.json", R"({"a_model_set": ]})");
    file = cache.read(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->checksum(), 8657706269282007016LL);
    EXPECT_FALSE(file->isJson());
    EXPECT_TRUE(file->json().is_discarded());
}

// Whether a content is JSON is what nlohmann's reader says of it, also for the texts other readers judge
// otherwise (numbers beyond 64 bits, deep nesting, a byte-order mark, a NUL after the value, surrogates).
TEST(FileCacheTest, AContentIsJsonExactlyWhenNlohmannReadsIt) {
    const std::string deep = std::string(2000, '[') + std::string(2000, ']');
    const struct {
        const char* name;
        std::string text;
        bool json;
    } cases[] = {
        {"a table", R"({"a_model_set": [1, 2.5, "x", true, null]})", true},
        {"a scalar", "7", true},
        {"an integer above 64 bits", "[18446744073709551616]", true},
        {"an integer below -2^63", "[-9223372036854775809]", true},
        {"a number beyond the double range", "[1e400]", false},
        {"a number below the double range", "[1e-400]", true},
        {"2000 levels of arrays", deep, true},
        {"a byte-order mark first", "\xEF\xBB\xBF{}", true},
        {"a NUL after the value", std::string("[]\0x", 4), true},
        {"a surrogate pair", R"(["\ud83d\ude00"])", true},
        {"a lone high surrogate", R"(["\ud800"])", false},
        {"a high surrogate before a plain escape", R"(["\uD800\u0041"])", false},
        {"a lone low surrogate", R"(["\udc00"])", false},
        {"an escaped NUL", R"(["\u0000"])", true},
        {"a raw control character", "[\"a\x01\"]", false},
        {"invalid UTF-8", "[\"\xC3\x28\"]", false},
        {"a trailing comma", "[1,]", false},
        {"text after the value", "{} x", false},
        {"empty", "", false},
        {"blanks only", " \n", false},
        {"a leading zero", "[01]", false},
    };
    const CacheFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server::FileCache cache;
        const auto file = cache.read(folder.write("t.json", c.text));
        ASSERT_TRUE(file);
        EXPECT_EQ(file->isJson(), c.json);
        EXPECT_EQ(!file->json().is_discarded(), c.json);
    }
}

// A removed file reads as none, and a file written again at the path is read anew, even with the bytes
// it had before.
TEST(FileCacheTest, ARemovedFileReadsAsNoneUntilWrittenAgain) {
    const CacheFolder folder;
    server::FileCache cache;
    const std::string path = folder.write("a.json", R"({"a_model_set": 1})");
    ASSERT_TRUE(cache.read(path));
    fs::remove(path);
    EXPECT_FALSE(cache.read(path));
    EXPECT_FALSE(cache.read(path));
    folder.write("a.json", R"({"a_model_set": 1})");
    const auto back = cache.read(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->json(), nlohmann::json({{"a_model_set", 1}}));
    fs::remove(path);
    EXPECT_FALSE(cache.read(path));
    folder.write("a.json", R"({"a_model_set": 2})");
    const auto changed = cache.read(path);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->json(), nlohmann::json({{"a_model_set", 2}}));
    EXPECT_FALSE(cache.read((folder.dir / "never.json").string()));
}

// Two paths with the same bytes are two files: a change of one leaves the other as it is.
TEST(FileCacheTest, PathsAreKeptApart) {
    const CacheFolder folder;
    server::FileCache cache;
    const std::string a = folder.write("a.json", "[1]");
    const std::string b = folder.write("b.json", "[1]");
    ASSERT_TRUE(cache.read(a));
    ASSERT_TRUE(cache.read(b));
    folder.write("a.json", "[2]");
    EXPECT_EQ(cache.read(a)->bytes(), "[2]");
    EXPECT_EQ(cache.read(b)->bytes(), "[1]");
}

// forget drops what is kept under a folder only: a read there makes a new content of the same bytes.
TEST(FileCacheTest, ForgetDropsThePathsUnderAPrefixOnly) {
    const CacheFolder folder;
    fs::create_directories(folder.dir / "one");
    fs::create_directories(folder.dir / "one-more");
    server::FileCache cache;
    const std::string inOne = folder.write("one/a.json", "[1]");
    const std::string beside = folder.write("one-more/a.json", "[1]");
    const auto keptInOne = cache.read(inOne);
    const auto keptBeside = cache.read(beside);
    ASSERT_TRUE(keptInOne && keptBeside);
    cache.forget((folder.dir / "one").string() + "/");
    const auto again = cache.read(inOne);
    ASSERT_TRUE(again);
    EXPECT_NE(again, keptInOne);
    EXPECT_EQ(again->bytes(), "[1]");
    EXPECT_EQ(cache.read(beside), keptBeside);
}

// readObject parses a file once while its bytes stay, gives the new object after any rewrite, and none for a
// file that is missing, no JSON or no object.
TEST(FileCacheTest, ReadObjectSharesOneParseUntilTheFileChanges) {
    const CacheFolder folder;
    const std::string path = folder.write("login.json", R"({"login_data": {"game_data": {"player": {"id": 7}}}})");
    const auto first = server::readObject(path);
    const auto second = server::readObject(path);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(&*first, &*second) << "one parse for one content";
    EXPECT_EQ((*first)["login_data"]["game_data"]["player"]["id"], 7);

    folder.write("login.json", R"({"login_data": {"game_data": {"player": {"id": 8}}}})");
    const auto rewritten = server::readObject(path);
    ASSERT_TRUE(rewritten);
    EXPECT_EQ((*rewritten)["login_data"]["game_data"]["player"]["id"], 8);
    EXPECT_EQ((*first)["login_data"]["game_data"]["player"]["id"], 7) << "a content handed out stays as read";

    for (const std::string text : {"[1, 2]", "7", "{\"a\": ]}", ""}) {
        SCOPED_TRACE(text);
        folder.write("login.json", text);
        EXPECT_FALSE(server::readObject(path));
    }
    EXPECT_FALSE(server::readObject((folder.dir / "never.json").string()));
}

// memberOr reads as value() with an empty default does, without the copy.
TEST(FileCacheTest, MemberOrGivesTheMemberOrTheEmptyValue) {
    const nlohmann::json doc = {{"list", {1, 2}}, {"inner", {{"x", 1}}}, {"number", 3}};
    EXPECT_EQ(&server::memberOr(doc, "list", server::emptyArray()), &doc["list"]);
    EXPECT_EQ(server::memberOr(doc, "inner", server::emptyObject()), nlohmann::json({{"x", 1}}));
    EXPECT_EQ(server::memberOr(doc, "number", server::emptyObject()), 3);
    EXPECT_EQ(server::memberOr(doc, "missing", server::emptyArray()), nlohmann::json::array());
    EXPECT_EQ(server::memberOr(doc, "missing", server::emptyObject()), nlohmann::json::object());
    EXPECT_THROW(server::memberOr(doc["list"], "x", server::emptyObject()), nlohmann::json::type_error);
}

// The files a server's handlers kept are dropped with the server: the process keeps no content of a folder
// no server reads.
TEST(FileCacheTest, AServerDropsItsFolderFromTheSharedFilesWhenDestroyed) {
    const CacheFolder folder;
    const std::string path = folder.write("kept.json", "[1]");
    const auto before = server::dataFiles().read(path);
    ASSERT_TRUE(before);
    EXPECT_EQ(server::dataFiles().read(path), before);
    { server::GameServer server(folder.dir.string()); }
    const auto after = server::dataFiles().read(path);
    ASSERT_TRUE(after);
    EXPECT_NE(after, before);
    EXPECT_EQ(after->bytes(), "[1]");
}

}  // namespace
