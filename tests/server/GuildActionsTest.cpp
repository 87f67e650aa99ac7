// The local server's guild world for the management screens: rights by grade with the sample player as a
// deputy or an ordinary member, a delegation that leaves the former master a deputy, the decks of the
// world's players, the participation counters and a founding's chat line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "GameServer.h"
#include "GuildActions.h"
#include "support/ServerPost.h"
#include "support/TestServer.h"

namespace {

using nlohmann::json;
using testing_support::TestServer;

// One action of the world: the status and the reply body.
std::pair<long, json> guildActionsPost(const TestServer& server, const std::string& action,
                                       const std::string& body = "") {
    // The address is glued together as it stands, so an action comes without a leading slash. A
    // body that is not JSON does not throw here: the parse gives a discarded value, which the
    // caller meets when reading the reply.
    const auto reply = testing_support::postForm(server.baseUrl() + action, body);
    return {reply.status, json::parse(reply.body, nullptr, false)};
}

// Status and message in one text, so that a table row can hold both. A reply without a message
// keeps the blank at the end: an accepted action reads "200 ", a refused one "403 no_authority".
// The body has to be a JSON object, as value() throws on anything else.
std::string guildActionsRefusal(const std::pair<long, json>& reply) {
    return std::to_string(reply.first) + " " + reply.second.value("message", "");
}

TEST(GuildActionsTest, ADeputyMayExileMembersOnlyAndAMemberManagesNothing) {
    TestServer server;
    // Grade 2 is a deputy; in the replies below 3 is the master and 1 an ordinary member.
    ASSERT_TRUE(server::setGuildSampleGrade(2));
    const auto body = guildActionsPost(server, "guild/GuildInfo").second["guild_info_response"];
    EXPECT_EQ(body["player_guild"]["grade"], 2);
    EXPECT_EQ(body["guild"]["master_name"], "Mika");
    // The rows run in order against one world, so the refusals come first. Member 2004 is refused
    // a rise in grade while still in the guild and is exiled only in the ninth row; an earlier
    // exile would leave the rise without its target.
    const struct {
        const char* action;
        const char* fields;
        const char* answer;
    } deputy[] = {
        {"guild/GuildExile", "target_id=2001", "403 no_authority"},  // another deputy
        {"guild/GuildExile", "target_id=2003", "403 no_authority"},  // the master
        {"guild/GuildGradeUp", "target_id=2004", "403 no_authority"},
        {"guild/GuildGradeDown", "target_id=2001", "403 no_authority"},
        {"guild/GuildDelegate", "target_id=2001", "403 no_authority"},
        {"guild/GuildBreak", "", "403 no_authority"},
        {"guild/GuildModify", "intro=x&legion=Magi&emblem=1&is_public=True&is_req=False", "403 no_authority"},
        {"welfare/WelfareReset", "", "403 no_authority"},
        {"guild/GuildExile", "target_id=2004", "200 "},  // a member
        {"guild/GuildReqList", "", "200 "},
    };
    for (const auto& c : deputy)
        EXPECT_EQ(guildActionsRefusal(guildActionsPost(server, c.action, c.fields)), c.answer)
            << c.action << " " << c.fields;
    // The master has been away for eight days: the deputy takes the role over.
    const auto succeed = guildActionsPost(server, "guild/GuildSucceed");
    ASSERT_EQ(succeed.first, 200);
    // The sample player goes from 2 to 3 and the former master from 3 to 1. A delegation differs:
    // it leaves the former master at 2.
    EXPECT_EQ(succeed.second["guild_succeed_response"]["player_guild_me"]["grade"], 3);
    EXPECT_EQ(succeed.second["guild_succeed_response"]["player_guild_other"]["grade"], 1);

    // Setting the grade again also starts the guild afresh, so the exile above is undone and 2004
    // is there to be aimed at once more.
    ASSERT_TRUE(server::setGuildSampleGrade(1));
    for (const char* action : {"guild/GuildReqList", "guild/GuildSucceed", "guild/GuildReqRemoveAll"})
        EXPECT_EQ(guildActionsRefusal(guildActionsPost(server, action)), "403 no_authority") << action;
    // The same target that the deputy was allowed to exile, so the refusal comes from the sender's
    // grade alone.
    EXPECT_EQ(guildActionsRefusal(guildActionsPost(server, "guild/GuildExile", "target_id=2004")),
              "403 no_authority");
    EXPECT_EQ(guildActionsPost(server, "guild/GuildInfo").second["guild_info_response"]["guild_member_list"].size(),
              12u)
        << "the member sample's guild is whole again";
    EXPECT_EQ(guildActionsPost(server, "guild/GuildExit").first, 200) << "an ordinary member may leave";
    // The values just outside the grades 1 to 3, one on each side, are refused.
    EXPECT_FALSE(server::setGuildSampleGrade(0));
    EXPECT_FALSE(server::setGuildSampleGrade(4));
}

TEST(GuildActionsTest, TheMasterDelegatesToADeputyOnlyAndStaysADeputy) {
    // No grade is set here: the test relies on a new TestServer making the sample player the
    // master.
    TestServer server;
    // The answer is invalid_grade and not no_authority: the sender has the right, but the target's
    // grade does not fit.
    EXPECT_EQ(guildActionsRefusal(guildActionsPost(server, "guild/GuildDelegate", "target_id=2004")),
              "403 invalid_grade")
        << "not to a member";
    const auto reply = guildActionsPost(server, "guild/GuildDelegate", "target_id=2002");
    // This has to stop the test on a refusal, because the lines below index a const reply, where a
    // missing key is undefined behaviour.
    ASSERT_EQ(reply.first, 200);
    EXPECT_EQ(reply.second["guild_delegate_response"]["player_guild_me"]["grade"], 2);
    EXPECT_EQ(reply.second["guild_delegate_response"]["player_guild_other"]["grade"], 3);
    EXPECT_EQ(guildActionsPost(server, "guild/GuildExile", "target_id=2004").first, 200)
        << "the former master exiles as a deputy";
}

// A founding's chat line holds the guild's name, which its text names.
TEST(GuildActionsTest, AFoundingsChatLineNamesTheGuild) {
    TestServer server;
    const long long now = server::nowSeconds();
    server::setFixedNowSeconds(now);
    // The sample player starts in a guild and has to be out of it before founding another. The
    // clock stands still at this moment, so the wait is counted from a known time.
    ASSERT_EQ(guildActionsPost(server, "guild/GuildBreak").first, 200);
    server::setFixedNowSeconds(now + 30 * 86400);  // past the wait after leaving
    const auto made = guildActionsPost(
        server, "guild/GuildMake", "name=Owls%20Two&intro=Hello&legion=Meca&emblem=4&is_public=False&is_req=True");
    // Put back before the status is asserted, so that a refused founding does not carry the fixed
    // time into later tests.
    server::setFixedNowSeconds(0);
    ASSERT_EQ(made.first, 200) << made.second.dump();
    const int64_t id = made.second["guild_make_response"]["guild"]["id"];
    const auto chat = guildActionsPost(server, "chat/ChatList", "last_id=0&id=" + std::to_string(id));
    ASSERT_EQ(chat.first, 200);
    const json& lines = chat.second["chat_response"]["chat"];
    ASSERT_FALSE(lines.empty());
    // The text is a key, an @ and the guild's name. The name was sent as Owls%20Two and is held
    // decoded, with a plain blank.
    EXPECT_EQ(lines.front()["data"], "GUILD_CHAT_CREATE@Owls Two");
    EXPECT_EQ(lines.front()["type"], 1);
}

TEST(GuildActionsTest, TheDeckOfAnyPlayerOfTheWorldIsTheSameAtEveryLookUp) {
    TestServer server;
    auto team = [&](const std::string& name) {
        return guildActionsPost(server, "ranking/RankingTeam", "player_name=" + name);
    };
    const auto rin = team("Rin");
    ASSERT_EQ(rin.first, 200);
    const json list = rin.second["ranking_team_response"]["guardian_list"];
    ASSERT_EQ(list.size(), 5u);
    for (const json& g : list) {
        EXPECT_EQ(g["player_id"], 2001);
        EXPECT_TRUE(g["guardian_type"].is_string());
    }
    // The replies are compared whole, so the order of the guardians and their fields count as well
    // as their types.
    EXPECT_EQ(team("Rin").second, rin.second);
    EXPECT_NE(team("Oskar").second, rin.second);
    EXPECT_EQ(team("Tove").second["ranking_team_response"]["guardian_list"].size(), 5u) << "an applicant";
    EXPECT_EQ(team("Open Door 1").first, 200) << "a member of another guild";
    const json own = team("Sample").second["ranking_team_response"]["guardian_list"];
    ASSERT_EQ(own.size(), 5u);
    EXPECT_EQ(own[0]["guardian_type"], "Sasquatch") << "the sample player's own guardians";
    // An unknown name is a refusal with a message; a request without the player_name field is a
    // bad request, 400.
    EXPECT_EQ(guildActionsRefusal(team("Nobody")), "403 not_found_player");
    EXPECT_EQ(guildActionsPost(server, "ranking/RankingTeam").first, 400);
}

// Another player's deck is drawn from the guardian tables as they stood when the world was made: a table
// written after that shows in the next world only.
TEST(GuildActionsTest, ADeckIsDrawnFromTheGuardianTablesTheWorldWasMadeFrom) {
    namespace fs = std::filesystem;
    // The process id keeps runs that go on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("guild-tables-" + std::to_string(getpid()));
    // A leftover folder would make the copy fail, since without an overwrite option it stops at a
    // file that exists already.
    fs::remove_all(dir);
    fs::copy(server::GameServer::defaultDataDir(), dir, fs::copy_options::recursive);
    const auto teamOf = [](const server::GameServer& server) {
        const auto reply = testing_support::postForm(server.baseUrl() + "ranking/RankingTeam", "player_name=Rin");
        const json doc = json::parse(reply.body, nullptr, false);
        std::vector<std::pair<std::string, int>> team;
        for (const json& g : doc["ranking_team_response"]["guardian_list"])
            team.emplace_back(g["guardian_type"], g["grade"]);
        return team;
    };
    const std::vector<std::pair<std::string, int>> sample = {
        {"Umber", 4}, {"Zephyr", 5}, {"Comet", 5}, {"Frost", 2}, {"Nova", 4}};
    {
        server::GameServer server(dir.string());
        ASSERT_TRUE(server.start());
        // This request needs the world, so the world is made from the copied tables before the
        // file is rewritten below.
        ASSERT_EQ(testing_support::postForm(server.baseUrl() + "guild/GuildInfo", "").status, 200);
        json tables = json::parse(std::ifstream(dir / "model/tables/guardian.json"));
        // Four rows of three types. Swapped1 comes twice, with grade 3 and then 6, to show which
        // row counts.
        tables["guardian_model_set"]["guardian_model_list"] =
            json::array({{{"guardian_type", "Swapped2"}, {"grade", 4}},
                         {{"guardian_type", "Swapped1"}, {"grade", 3}},
                         {{"guardian_type", "Swapped3"}, {"grade", 1}},
                         {{"guardian_type", "Swapped1"}, {"grade", 6}}});
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before the next request.
        std::ofstream(dir / "model/tables/guardian.json") << tables.dump();
        EXPECT_EQ(teamOf(server), sample) << "the world's own tables";
        EXPECT_EQ(teamOf(server), sample);
    }
    {
        server::GameServer server(dir.string());
        ASSERT_TRUE(server.start());
        // Three types give a deck of three instead of five. Swapped1 has grade 6 from its last row
        // and stands first, although the table begins with Swapped2.
        EXPECT_EQ(teamOf(server), (std::vector<std::pair<std::string, int>>{{"Swapped1", 6}, {"Swapped2", 4}, {"Swapped3", 1}}))
            << "a new world reads the tables as they are now; of a repeated type the last row";
    }
    fs::remove_all(dir);
}

TEST(GuildActionsTest, ParticipationCountsEveryMemberWithTwoOfEqualGradeAndLevel) {
    TestServer server;
    const json rows = guildActionsPost(server, "guild/GuildContentParticipation")
                          .second["guild_content_participation_response"]["guild_content_participation_list"];
    ASSERT_EQ(rows.size(), 12u);
    std::vector<std::string> equal;
    for (const json& r : rows) {
        EXPECT_TRUE(r["war_count"].is_number() && r["guildboss_count"].is_number()) << r["player_name"];
        // Picks the ordinary members of level 28, who tie on both grade and level.
        if (r["grade"] == 1 && r["player_level"] == 28) equal.push_back(r["player_name"]);
    }
    // The names are compared in the order of the reply, so Sven has to come before Ada.
    EXPECT_EQ(equal, (std::vector<std::string>{"Sven", "Ada"}));
}

}  // namespace
