// A few members of a data file read without the whole parse: the same values as the whole parse holds
// (repeated keys, numbers of every kind, escapes), none where only the whole parse can tell, and the raid's
// guardians, read by their types first, answered whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "FileCache.h"
#include "PartialJson.h"
#include "support/ServerPost.h"
#include "support/TestServer.h"

namespace {

using nlohmann::json;
using server::FileContent;
using server::JsonPath;
using server::kEach;

// The number kinds of a value, depth first: u unsigned, i signed, f float.
std::string partialNumberKinds(const json& v) {
    // The order matters: is_number_integer() is true for unsigned numbers too, so they have to be
    // caught first. Values that are no numbers add nothing, and arrays and objects add the kinds
    // of what they hold. The dump alone would miss a difference here: 0 and -0 both print as 0,
    // but the kinds are u and i.
    if (v.is_number_unsigned()) return "u";
    if (v.is_number_integer()) return "i";
    if (v.is_number_float()) return "f";
    std::string out;
    if (v.is_structured())
        for (const auto& item : v) out += partialNumberKinds(item);
    return out;
}

TEST(PartialJsonTest, KeepsTheNamedMembersAsTheWholeParseHoldsThem) {
    // Both paths share their first key, so a single object login_data has to hold what either of
    // them finds.
    const std::vector<JsonPath> player = {{"login_data", "game_data", "player"}, {"login_data", "guild_level"}};
    // kEach stands for every element of the array at that place; the key after it is looked up in
    // each one.
    const std::vector<JsonPath> rows = {{"set", "list", kEach, "type"}, {"set", "list", kEach, "grade"}};
    // The expected dumps have their keys sorted, because json keeps objects in key order whatever
    // the order of the text. In the second row guild_level is written first, yet game_data is
    // dumped first, and the kinds follow suit: u for the 1 of player, then i for -3.
    const struct {
        const char* name;
        std::string text;
        std::vector<JsonPath> paths;
        const char* expected;  // its dump
        // In the row with numbers of every kind, 18446744073709551615 still fits 64 unsigned bits
        // and is u, -9223372036854775808 is i, and the 24-digit integer fits neither and becomes a
        // float, f.
        const char* kinds;     // of its numbers, depth first in key order
    } cases[] = {
        {"nested members, the rest left out",
         R"({"a":1,"login_data":{"game_data":{"player":{"id":7,"name":"Ann"},"big":[1,2,3]},"guild_level":4,"x":"y"}})",
         player, R"({"login_data":{"game_data":{"player":{"id":7,"name":"Ann"}},"guild_level":4}})", "uu"},
        {"spaced and in any order",
         "{\n  \"login_data\" : {\n    \"guild_level\" : -3 ,\n    \"game_data\" : { \"player\" : [ 1 , {\"b\" : null} ] }\n  }\n}\n",
         player, R"({"login_data":{"game_data":{"player":[1,{"b":null}]},"guild_level":-3}})", "ui"},
        {"an absent member is left out", R"({"login_data":{"game_data":{"other":1}}})", player,
         R"({"login_data":{"game_data":{}}})", ""},
        {"an absent object on the way is left out", R"({"other":{"game_data":1}})", player, R"({})", ""},
        {"of repeated keys the last, at the member",
         R"({"login_data":{"guild_level":1,"guild_level":{"x":2},"game_data":{"player":3,"player":false}}})",
         player, R"({"login_data":{"game_data":{"player":false},"guild_level":{"x":2}}})", "u"},
        {"of repeated keys the last, on the way: the first one's members are gone",
         R"({"login_data":{"guild_level":1,"game_data":{"player":2}},"login_data":{"game_data":{}}})", player,
         R"({"login_data":{"game_data":{}}})", ""},
        {"numbers of every kind",
         R"({"login_data":{"guild_level":[0,-0,5,-5,2.5,1e2,-1.5E-3,-0.0,123456789012345678,18446744073709551615,-9223372036854775808,123456789012345678901234]}})",
         player,
         R"({"login_data":{"guild_level":[0,0,5,-5,2.5,100.0,-0.0015,-0.0,123456789012345678,18446744073709551615,-9223372036854775808,1.2345678901234569e+23]}})",
         "uiuiffffuuif"},
        {"texts with escapes and beyond ASCII, a key with an escape",
         R"({"login_data":{"guild_l\u0065vel":"a\"b\\c\n\u00e9\u0001 \ud83d\ude00 é"}})", player,
         "{\"login_data\":{\"guild_level\":\"a\\\"b\\\\c\\n\xc3\xa9\\u0001 \xf0\x9f\x98\x80 \xc3\xa9\"}}", ""},
        {"each element of an array: objects with the named members, anything else whole",
         R"({"set":{"list":[{"type":"A","grade":2,"hp":9},7,{"hp":1},[{"type":"B"}],{"type":"C","type":"D","grade":2.5}],"other":1}})",
         rows, R"({"set":{"list":[{"grade":2,"type":"A"},7,{},[{"type":"B"}],{"grade":2.5,"type":"D"}]}})", "uuf"},
        {"an empty array on the way", R"({"set":{"list":[]}})", rows, R"({"set":{"list":[]}})", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FileContent content(c.text);
        const auto part = server::readPartial(content, c.paths);
        // An absent member still gives a value, if only an empty object; none would end the test
        // here, before the part is used.
        ASSERT_TRUE(part.has_value());
        EXPECT_EQ(part->dump(), c.expected);
        EXPECT_EQ(partialNumberKinds(*part), c.kinds);
    }
}

// None means that the caller has to fall back on the whole parse. It differs from an absent
// member: {"other":1} would give an empty object, while a login_data that is a text gives none.
TEST(PartialJsonTest, GivesNoneWhereOnlyTheWholeParseTells) {
    const std::vector<JsonPath> player = {{"login_data", "game_data", "player"}};
    const std::vector<JsonPath> rows = {{"set", "list", kEach, "type"}};
    // Values off the paths are skipped but still have to be well formed, as the row with [1 2]
    // shows, and so does whatever follows the object's end. Where a key repeats on the way the
    // last one decides, even if an earlier one was an object.
    const struct {
        const char* name;
        std::string text;
        std::vector<JsonPath> paths;
    } cases[] = {
        {"not JSON", R"({"login_data":{"game_data":{"player":1})", player},
        {"a broken value off the paths", R"({"other":[1 2],"login_data":{}})", player},
        {"an escape of a lone surrogate", R"({"login_data":{"game_data":{"player":"\ud83d"}}})", player},
        {"more after the object", R"({"login_data":{}} {})", player},
        {"an array", R"([{"login_data":{}}])", player},
        {"a text", R"("login_data")", player},
        {"empty", "", player},
        {"no object on the way", R"({"login_data":{"game_data":[{"player":1}]}})", player},
        {"a text on the way", R"({"login_data":"game_data"})", player},
        {"repeated on the way, the last no object", R"({"login_data":{"game_data":{}},"login_data":3})", player},
        {"an object where each element is asked", R"({"set":{"list":{"a":{"type":"A"}}}})", rows},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FileContent content(c.text);
        EXPECT_FALSE(server::readPartial(content, c.paths).has_value());
    }
}

// A folder of one test's own, removed at the end.
struct PartialJsonFolder {
    std::string dir = (std::filesystem::temp_directory_path() / ("partial-json-" + std::to_string(getpid()))).string();
    PartialJsonFolder() { std::filesystem::create_directories(dir); }
    // Runs also when a failed assertion leaves the test early. The shared file cache drops what it
    // holds from this folder first, then the folder itself goes.
    ~PartialJsonFolder() {
        server::dataFiles().forget(dir + "/");
        std::filesystem::remove_all(dir);
    }
    // The temporary stream closes at the end of its statement, so the file is complete when its
    // path is returned. Binary mode keeps the text byte for byte.
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(dir + "/" + name, std::ios::binary) << text;
        return dir + "/" + name;
    }
};

TEST(PartialJsonTest, AFileObjectPartIsTheWholeParseWhereThePartCannotBeRead) {
    const PartialJsonFolder folder;
    const std::vector<JsonPath> paths = {{"a", "b"}};
    // In the second row a is an array, so the part cannot be read and the whole object comes back,
    // d included. In the third the whole parse succeeds, but what it gives is no object, so the
    // answer is null.
    const struct {
        const char* name;
        const char* text;
        const char* expected;  // the dump; null for none
    } cases[] = {
        {"the part", R"({"a":{"b":1,"c":2},"d":3})", R"({"a":{"b":1}})"},
        {"the whole where a value on the way is no object", R"({"a":[1],"d":3})", R"({"a":[1],"d":3})"},
        {"none for a file that is no object", "[1]", nullptr},
        {"none for a file that is not JSON", "{\"a\":", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes the same t.json anew, so the reader also has to notice that the file
        // has changed; a remembered text would give the answer of the case before.
        const auto part = server::readObjectPart(folder.write("t.json", c.text), paths);
        // A null expectation is dealt with first, as it cannot be compared with a dump.
        if (!c.expected) {
            EXPECT_EQ(part, nullptr);
            continue;
        }
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->dump(), c.expected);
    }
    // A file that does not exist gives null like one that cannot be parsed, and does not throw.
    EXPECT_EQ(server::readObjectPart(folder.dir + "/absent.json", paths), nullptr);
}

// Gives the raw text of the reply, so the comparisons below also cover the order of the keys and
// the way numbers are written.
std::string partialJsonPost(const testing_support::TestServer& server, const std::string& action,
                            const std::string& body = "") {
    return testing_support::postForm(server.baseUrl() + action, body).body;
}

TEST(PartialJsonTest, TheRaidDeploysTheWholeRecordsOfTheLoginsGuardians) {
    // Thorn of auth/Login.json, in raid party 1.
    const std::string thornJoins =
        R"({"guardian_deploy_response":{"guardian_list":[{"arena_party":true,"awaken":0,"dmon_dungeon_party_2":true,)"
        R"("dungeon_one":false,"dungeon_two":true,"grade":1,"guardian_type":"Thorn","guildboss_party":true,)"
        R"("invention1":0,"invention2":0,"is_has_ally":true,"island_one":false,"island_two":false,"level":3,)"
        R"("party_one":false,"party_three":false,"party_two":true,"player_id":1001,"rank":1,"reinforcement":0,)"
        R"("soul_stone":13,"transcendence":0,"transforce":0,"war_party":true}]}})";
    const std::string join = "target_party=1&join_guardian_type=Thorn&exit_guardian_type=";
    // The deploy has to answer alike whether or not the raid page was asked for before it. Each
    // turn has a server of its own, as the join of the first turn would otherwise make the second
    // one fail with already_in_party.
    for (const bool pageFirst : {false, true}) {
        SCOPED_TRACE(pageFirst ? "after the page" : "as the run's first request");
        testing_support::TestServer server;
        if (pageFirst) partialJsonPost(server, "guildboss/GuildbossPage");
        // The request names only the guardian's type, yet the answer carries the full record, with
        // values such as level 3 and soul_stone 13, and guildboss_party set to true.
        EXPECT_EQ(partialJsonPost(server, "guildboss/GuildbossDeploy", join), thornJoins);
        // Joined once, it is in the party.
        EXPECT_EQ(partialJsonPost(server, "guildboss/GuildbossDeploy", join), R"({"message":"already_in_party"})");
    }
}

}  // namespace
