// The guild and welfare requests over real HTTP against the local server's guild world: the fields sent,
// what each reply stores and raises before its own continuation, the cover, refusals and failures that
// change nothing, and two requests in flight that each reach their own continuation.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "GameServer.h"
#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "core/time/TimeControl.h"
#include "guild/ChatLogic.h"
#include "guild/ForcefightInfoPopup.h"
#include "guild/GuildChatView.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildInfoPopup.h"
#include "guild/GuildLogic.h"
#include "guild/GuildMainPanel.h"
#include "hub/QuestDataSet.h"
#include "platform/Clock.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/CommLoading.h"
#include "shell/ui/UIManager.h"
#include "stats/StatData.h"
#include "stats/StatManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;
using Names = std::vector<std::string>;
using Key = Updater::CallbackKey;
using Callback = GuildLogic::Callback;

// Parsing is told not to throw: a missing file reads as empty text and gives a discarded value,
// which is no object and holds no tables.
nlohmann::json guildServerFile(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

// The keys these requests raise, recorded by name in the order raised.
const Key kGuildLogicTestKeys[] = {Key::resource_change_guild_gear, Key::resource_change_player_gear,
                                   Key::guild_info_update,          Key::guild_break,
                                   Key::guild_welfare_refresh,      Key::event_quest_aval};

// Fixture for the guild requests. The hooks set here fill two logs, alerts for toasts and raised
// for update keys; runSteps and expectRefused clear both, send a request, let it settle and
// compare the logs with what the request should leave.
class GuildLogicTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Set after the base set-up, so that this hook is the one in force. Refusal texts arrive
        // here; the notice shown by a research start does not, and that step reads it with
        // toastTexts instead.
        CommUi::toast = [this](const std::string& text) { alerts.push_back(text); };
        // The English texts are loaded because some expectations are finished sentences, such as
        // the one with the remaining wait.
        std::ifstream in(std::string(GAME_ASSETS_DIR) + "/locale/English.txt");
        std::stringstream texts;
        texts << in.rdbuf();
        Locale::localeDataProc(texts.str());
        tables = guildServerFile("model/tables/guild.json");
        // The client's guild tables are read from the server's data folder, so both sides work
        // from the same welfare costs, maximum levels and level bonuses.
        ASSERT_TRUE(GuildDataSet::initModel(platform::json::Value(tables)));
        // The player is the one of the sample login. The json is kept because later checks compare
        // the cash with its starting value.
        player = guildServerFile("auth/Login.json")["login_data"]["game_data"]["player"];
        PlayerDataSet::setPlayer(platform::json::Value(player));
        // The callbacks are registered under this fixture and the name "record"; the removal in
        // TearDown must use the same pair. Each one appends its key's name, so raised keeps order
        // and repeats.
        for (Key key : kGuildLogicTestKeys)
            Updater::addCallbackNoParam(key, this, "record",
                                        [this, key] { raised.push_back(callbackKeyName(key)); });
    }
    void TearDown() override {
        // The callbacks capture this fixture, which is gone after the test, so they have to be
        // taken off before that.
        for (Key key : kGuildLogicTestKeys) Updater::removeCallbackNoParam(key, this, "record");
        // Some tests fix the server's clock at a later moment; resetting it keeps that moment out
        // of the next test.
        server::setFixedNowSeconds(0);
    }

    // True while the loading cover is on screen. No cover object at all counts as uncovered.
    static bool covered() {
        return UIManager::commLoading() && UIManager::commLoading()->gameObject()->activeInHierarchy();
    }
    // Gives the fields of the last request to an action as "name=value", in the order sent, so
    // comparisons with it check the order too.
    Names fields(const std::string& action) const {
        Names out;
        for (const auto& [n, v] : server.lastFields(action)) out.push_back(n + "=" + v);
        return out;
    }
    // Takes the first names in list order and stops short when the list is shorter: asking for 2
    // in a newly founded guild gives one name.
    static Names memberNames(size_t count) {
        Names out;
        for (const auto& m : GuildDataSet::getMemberList())
            if (out.size() < count) out.push_back(m->player_name);
        return out;
    }
    static std::vector<int> requestIds() {
        std::vector<int> out;
        for (const auto& r : GuildDataSet::getRequestList()) out.push_back(r->id);
        return out;
    }
    static std::vector<int> researchIds() {
        std::vector<int> out;
        for (const auto& r : GuildDataSet::researchList) out.push_back(r->id);
        return out;
    }
    // Gives null when no member has the id, which is how the tests check that somebody has left
    // the list.
    static std::shared_ptr<PlayerGuild> member(int playerId) {
        for (const auto& m : GuildDataSet::getMemberList())
            if (m->player_id == playerId) return m;
        return nullptr;
    }
    // The guild level the stats last got, read from the level rows' bonuses: level 1 gives "Inc Damage",
    // level 2 adds "Flask Increase"; 0 gives neither.
    static int statGuildLevel() {
        const auto& data = StatManager::guild_stat_data;
        // -1 keeps "the stats got no guild data at all" apart from 0, "they got data without a
        // level bonus".
        if (!data) return -1;
        const bool damage = data->all_stat_enum_dict.find(Stat::inc_damage) != nullptr;
        // The flask bonus is looked up in both dictionaries, since it may be held in either. It
        // also decides first below: level 2 carries the damage bonus as well, so testing damage
        // first would report 1.
        const bool flask = data->all_stat_enum_dict.find(Stat::flask_increase) != nullptr ||
                           data->none_stat_enum_dict.find(Stat::flask_increase) != nullptr;
        return flask ? 2 : damage ? 1 : 0;
    }
    // The device clock at a server moment.
    static void atServerTime(int64_t unix) {
        // The device clock and the client's server time get the same moment, which makes the
        // remaining times in the toasts exact. The server's own clock is separate and is moved
        // with setFixedNowSeconds.
        platform::Clock::setFixed(static_cast<double>(unix));
        TimeControl::setServerTime(unix);
    }
    std::string root() const {
        // The service address ends in one character that the stored chat address does not have, so
        // the last character is cut off.
        const std::string url = server.serviceUrl();
        return url.substr(0, url.size() - 1);
    }

    // One pending operation: what it sends, the keys raised up to its continuation, and the state its
    // continuation finds.
    struct Step {
        const char* name;
        std::function<void(Callback)> send;
        const char* action;
        // Expected fields as "name=value" in sending order. A value of "*" accepts whatever was
        // sent, provided it is not empty.
        Names fields;
        // These keys must have been raised before the continuation runs, and no further key may
        // follow it.
        Names keys;
        // May be left empty when a step just moves the world on for later ones.
        std::function<void()> check;
        bool coverInContinuation = false;  // the welfare replies end the cover after it
    };
    // Runs the steps in order against one server world, so each step starts from what the earlier
    // ones left. A step that fails to settle ends the whole run, since the later expectations
    // would rest on it.
    void runSteps(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            SCOPED_TRACE(s.name);
            raised.clear();
            alerts.clear();
            int ran = 0;
            Names atContinuation;
            // Starts as true, so for a step that expects no cover, a continuation that never ran
            // fails here too.
            bool coveredThen = true;
            // The continuation refers to locals of this loop pass, so the request has to be
            // finished by the settle below, before the pass ends.
            s.send([&] {
                ++ran;
                // A copy taken at this moment; comparing it with the full log afterwards shows
                // whether a key came before or after the continuation.
                atContinuation = raised;
                coveredThen = covered();
                // Calling an empty std::function throws, hence the test for steps without a check.
                if (s.check) s.check();
            });
            ASSERT_TRUE(settle());
            EXPECT_EQ(ran, 1);
            Names sent = fields(s.action);
            // Resolves the "*" fields. For "sfggm=*" the prefix is "sfggm=", 6 characters: a sent
            // field that starts with it and is longer than 6 is replaced by the pattern, so the
            // comparison below holds. A bare "sfggm=" has exactly 6, stays as it is and fails.
            for (size_t i = 0; i < sent.size() && i < s.fields.size(); ++i)
                if (s.fields[i].ends_with("=*") &&
                    sent[i].starts_with(s.fields[i].substr(0, s.fields[i].size() - 1)) &&
                    sent[i].size() > s.fields[i].size() - 1)
                    sent[i] = s.fields[i];  // any value but an empty one
            EXPECT_EQ(sent, s.fields);
            // Two comparisons with the same list: the first catches a key that comes too late, the
            // second one that is raised in addition after the continuation.
            EXPECT_EQ(atContinuation, s.keys);
            EXPECT_EQ(raised, s.keys) << "nothing after the continuation";
            EXPECT_EQ(coveredThen, s.coverInContinuation);
            // By now the cover must be gone in both kinds of step, also where the continuation
            // still found it.
            EXPECT_FALSE(covered());
            // A toast here would mean that the server refused the step.
            EXPECT_EQ(alerts, Names{});
        }
    }
    // Sends one request that the server refuses: nothing runs, the cover ends and the toast shows.
    void expectRefused(const char* name, const std::function<void(Callback)>& send,
                       const std::string& toast) {
        // Names the case in a failure message, since many refusals run through this one function.
        SCOPED_TRACE(name);
        alerts.clear();
        raised.clear();
        int ran = 0;
        send([&] { ++ran; });
        ASSERT_TRUE(settle());
        // The continuation belongs to success alone; a refused request must not run it.
        EXPECT_EQ(ran, 0);
        EXPECT_TRUE(raised.empty());
        EXPECT_FALSE(covered());
        // Compares the whole log, so a second toast fails as well as a wrong text.
        EXPECT_EQ(alerts, (Names{toast}));
    }

    // The guild tables and the player's starting record, kept for the length of the test.
    json tables, player;
    Names raised;
};

// The order matters: the guild's key comes before the player's, and runSteps compares the lists
// element by element.
const Names kGearKeys = {"resource_change_guild_gear", "resource_change_player_gear"};
const Names kGuildGear = {"resource_change_guild_gear"};

// The master's road through the sample guild, one operation after the other on the same world.
TEST_F(GuildLogicTest, TheMastersOperationsStoreTheirRepliesBeforeTheirOwnContinuations) {
    // Read before the first step and captured by value in the reset's check, because the player's
    // cash has changed by then.
    const auto cashBefore = PlayerDataSet::player->cash;
    // The numbers build on one another: 12 members, 13 after the accepted request, 12 again after
    // the exile. Moving, adding or dropping a step changes what later ones find.
    runSteps({
        {"information",
         [](Callback cb) { GuildLogic::reqGuildInfo(cb); },
         "guild/GuildInfo",
         {},
         kGearKeys,
         [this] {
             // A failed ASSERT leaves just this check, not the test; it guards the dereferences
             // below it.
             ASSERT_TRUE(GuildDataSet::getCurGuild());
             EXPECT_EQ(GuildDataSet::getCurGuild()->name, "Night Owls");
             EXPECT_EQ(GuildDataSet::getCurGuild()->cur_member, 12);
             EXPECT_EQ(GuildDataSet::getMemberList().size(), 12u);
             EXPECT_EQ(memberNames(4), (Names{"Sample", "Rin", "Oskar", "Mika"})) << "grade, then level";
             EXPECT_EQ(GuildDataSet::chatUrl, root());
             EXPECT_EQ(GuildDataSet::getRefreshInfo(), 30);
             EXPECT_EQ(GuildDataSet::request_count, 3);
             EXPECT_EQ(researchIds(), (std::vector<int>{71, 72}));
             EXPECT_EQ(GuildDataSet::getGuildWelfareList().size(), 4u);
             // The information also hands the guild's level to the stats, where it shows as the
             // two bonuses of level 2.
             EXPECT_EQ(statGuildLevel(), 2);
             EXPECT_TRUE(GuildDataSet::isGuildMaster());
         }},
        {"request list",
         [](Callback cb) { GuildLogic::reqGuildReqList(cb); },
         "guild/GuildReqList",
         {},
         {},
         [] {
             EXPECT_EQ(requestIds(), (std::vector<int>{501, 502, 503}));
         }},
        {"accept",
         [](Callback cb) { GuildLogic::reqGuildReqAccept(501, cb); },
         "guild/GuildReqOk",
         {"msg_id=501"},
         kGuildGear,
         [] {
             // One reply does three things: it takes the request off the held list, adds the new
             // member and raises the guild's member count.
             EXPECT_EQ(requestIds(), (std::vector<int>{502, 503}));
             EXPECT_EQ(GuildDataSet::getMemberList().size(), 13u);
             ASSERT_TRUE(member(3001));
             EXPECT_EQ(member(3001)->player_name, "Tove");
             EXPECT_EQ(GuildDataSet::getCurGuild()->cur_member, 13);
         }},
        {"reject",
         [](Callback cb) { GuildLogic::reqGuildReqReject(502, cb); },
         "guild/GuildReqDel",
         {"msg_id=502"},
         {},
         [] { EXPECT_EQ(requestIds(), (std::vector<int>{503})); }},
        {"reject all",
         [](Callback cb) { GuildLogic::reqGuildReqAllReject(cb); },
         "guild/GuildReqRemoveAll",
         {},
         {},
         [] { EXPECT_TRUE(requestIds().empty()); }},
        {"notice",
         [](Callback cb) { GuildLogic::reqGuildModNotice("Raid at nine", cb); },
         "guild/GuildModNotice",
         {"notice=Raid at nine"},
         kGuildGear,
         [] { EXPECT_EQ(GuildDataSet::getCurGuild()->notice, "Raid at nine"); }},
        {"settings",
         [](Callback cb) { GuildLogic::reqGuildMod("Come and idle", 2, 9, 1, 2, cb); },
         "guild/GuildModify",
         {"intro=Come and idle", "legion=Meca", "emblem=9", "is_public=True", "is_req=False"},
         // the settings reply raises its own keys, then the update, then the information reply follows
         {"resource_change_guild_gear", "resource_change_player_gear", "guild_info_update",
          "resource_change_guild_gear", "resource_change_player_gear"},
         [this] {
             // The first information came from the first step, the second from this one: the
             // settings reply asks for it, and the caller's continuation waits for its answer.
             EXPECT_EQ(server.receivedFor("guild/GuildInfo").size(), 2u) << "runs after the information";
             const auto guild = GuildDataSet::getCurGuild();
             // Shows how the arguments map: legion 2 is sent as "Meca", and the last two numbers
             // are flags where 1 goes out as True and 2 as False.
             EXPECT_EQ(guild->legion, "Meca");
             EXPECT_EQ(guild->emblem, 9);
             EXPECT_TRUE(guild->is_public);
             EXPECT_FALSE(guild->is_able_req);
             EXPECT_EQ(guild->intro, "Come and idle");
         }},
        {"grade up",
         [](Callback cb) { GuildLogic::reqGuildGradeUp(2003, cb); },
         "guild/GuildGradeUp",
         {"target_id=2003"},
         {},
         [] {
             // Member 2003 is Mika. Raised to deputy, she shares the grade of Rin and Oskar and
             // goes ahead of both by level, so the list is sorted again after the change.
             EXPECT_EQ(memberNames(4), (Names{"Sample", "Mika", "Rin", "Oskar"}));
         }},
        {"grade down",
         [](Callback cb) { GuildLogic::reqGuildGradeDown(2001, cb); },
         "guild/GuildGradeDown",
         {"target_id=2001"},
         {},
         [] {
             // Member 2001 is Rin. Back at grade 1 she falls behind the deputy Oskar but still
             // leads the ordinary members by level.
             EXPECT_EQ(memberNames(4), (Names{"Sample", "Mika", "Oskar", "Rin"}));
             EXPECT_EQ(member(2001)->grade, 1);
         }},
        {"exile",
         [](Callback cb) { GuildLogic::reqGuildExile(2011, cb); },
         "guild/GuildExile",
         {"target_id=2011"},
         kGuildGear,
         [] {
             EXPECT_FALSE(member(2011));
             // 13 after the accepted request, less the one exiled.
             EXPECT_EQ(GuildDataSet::getMemberList().size(), 12u);
         }},
        {"research start",
         [](Callback cb) { GuildLogic::reqGuildStartResearch(cb); },
         "guild/GuildStartResearch",
         {},
         kGearKeys,
         [this] {
             // The new research is added behind the two already there, and starting it counts as
             // the player's first participation; the join in the next step makes it two.
             EXPECT_EQ(researchIds(), (std::vector<int>{71, 72, 81}));
             EXPECT_EQ(GuildDataSet::getCurPlayerGuild()->research_count, 1);
             EXPECT_EQ(alerts, (Names{})) << "the toast is not a refusal";
             // The amount is already put into the loaded English text, so this also checks the
             // filling in of the sentence.
             EXPECT_EQ(testing_support::toastTexts(), (Names{"Gear x50 was sent to your mailbox."}));
         }},
        {"research join",
         [](Callback cb) { GuildLogic::reqGuildJoinResearch(71, cb); },
         "guild/GuildJoinResearch",
         {"research_id=71", "sfggm=*"},
         kGearKeys,
         [] {
             const auto research = GuildDataSet::getResearch(71);
             ASSERT_TRUE(research);
             EXPECT_EQ(research->join_member, 3);
             EXPECT_TRUE(research->isAlreadyJoin());
             EXPECT_EQ(GuildDataSet::getCurPlayerGuild()->research_count, 2);
         }},
        {"welfare level-up",
         [](Callback cb) { GuildLogic::welfareLevelUp(3, cb); },
         "welfare/WelfareLevelup",
         {"welfare_id=3"},
         kGuildGear,
         [] {
             // The guild held no row for welfare 3, so the reply adds one: four rows become five.
             EXPECT_EQ(GuildDataSet::getGuildWelfare(3)->level, 1);
             EXPECT_EQ(GuildDataSet::getGuildWelfareList().size(), 5u);
             // welfare 3 costs 150 x 2 at level 0, from a pool of 5000
             EXPECT_NEAR(static_cast<double>(GuildDataSet::getCurGuild()->welfare_point), 4700.0, 1e-6);
         },
         true},
        {"welfare reset",
         [](Callback cb) { GuildLogic::welfareReset(cb); },
         "welfare/WelfareReset",
         {},
         kGuildGear,
         [cashBefore] {
             for (const auto& w : GuildDataSet::getGuildWelfareList())
                 EXPECT_EQ(w->level, 0) << w->welfare_id;
             // The reset costs 500. Comparing with the cash from the start works because no step
             // before this one spends any.
             EXPECT_EQ(PlayerDataSet::player->cash, cashBefore - 500);
         },
         true},
        {"delegate",
         [](Callback cb) { GuildLogic::reqGuildDelegate(2002, cb); },
         "guild/GuildDelegate",
         {"target_id=2002"},
         kGuildGear,
         [] {
             // The player's own record and the player's row in the member list are looked at
             // separately, since the new grade has to reach both.
             EXPECT_EQ(GuildDataSet::getCurPlayerGuild()->grade, 2) << "the former master is a deputy";
             EXPECT_FALSE(GuildDataSet::isGuildMaster());
             EXPECT_EQ(memberNames(3), (Names{"Oskar", "Mika", "Sample"}));
             EXPECT_EQ(member(1001)->grade, 2) << "the own row of the list follows";
         }},
    });
    // The waits the server keeps; the join's wait shows the time left until research_join_at.
    atServerTime(GuildDataSet::getCurPlayerGuild()->research_join_at - 600);
    expectRefused(
        "a second research start", [](Callback cb) { GuildLogic::reqGuildStartResearch(cb); },
        "SERVER_research_cooltime");
    expectRefused(
        "a join within the wait", [](Callback cb) { GuildLogic::reqGuildJoinResearch(72, cb); },
        "You can take part in the research in 00:10:00.");
}

// Leaving empties the buffs and forgets the guild; then, after the wait, joining and founding.
TEST_F(GuildLogicTest, AMemberLeavesJoinsAnotherGuildAndFoundsOne) {
    // A master is not allowed to leave, so the player hands the guild to member 2001 first.
    runSteps({{"information",
               [](Callback cb) { GuildLogic::reqGuildInfo(cb); },
               "guild/GuildInfo",
               {},
               kGearKeys,
               {}},
              {"delegate",
               [](Callback cb) { GuildLogic::reqGuildDelegate(2001, cb); },
               "guild/GuildDelegate",
               {"target_id=2001"},
               kGuildGear,
               {}}});
    // Any value but 0 would do: it makes the reset on leaving visible.
    ChatLogic::lastChatId = 40;
    // The exit takes no continuation, so it can't go through runSteps, and the log is cleared by
    // hand.
    raised.clear();
    GuildLogic::reqGuildExit();
    // The cover goes up with the sending, before any reply.
    EXPECT_TRUE(covered());
    ASSERT_TRUE(settle());
    EXPECT_EQ(raised, (Names{"resource_change_player_gear", "guild_break"}));
    EXPECT_FALSE(covered());
    EXPECT_FALSE(GuildDataSet::getCurGuild());
    // The player's own record stays, with guild id 0. It has to, because its exit_at is what the
    // waits below are counted from.
    EXPECT_EQ(GuildDataSet::getCurPlayerGuild()->guild_id, 0);
    EXPECT_TRUE(GuildDataSet::getGuildWelfareList().empty());
    EXPECT_EQ(ChatLogic::lastChatId, 0);

    // Within the wait the server refuses, and the toast shows the time left until exit_at + rejoin_delay.
    atServerTime(GuildDataSet::getCurPlayerGuild()->exit_at);
    expectRefused(
        "founding in the wait",
        [](Callback cb) { GuildLogic::reqGuildMake("Owls Two", "Hello", 2, 4, 2, cb); },
        "You can join a guild again in 24:00:00.");
    // A refused founding costs nothing, so the cash is still that of the login.
    EXPECT_EQ(PlayerDataSet::player->cash, player["cash"].get<int>());

    // Moves the server to the first second after the wait. From here the refusals are about the
    // guilds themselves: 12 takes members by request, 13 is full and 14 accepts no requests.
    server::setFixedNowSeconds(GuildDataSet::getCurPlayerGuild()->exit_at + 86400);
    expectRefused(
        "a guild by request", [](Callback cb) { GuildLogic::reqGuildJoin(12, cb); },
        "SERVER_not_public_guild");
    expectRefused(
        "a full guild", [](Callback cb) { GuildLogic::reqGuildJoin(13, cb); }, "SERVER_guild_full");
    expectRefused(
        "requests closed", [](Callback cb) { GuildLogic::reqGuildReqSend(14, cb); }, "SERVER_request_closed");
    // The starting point for the founding's price, checked at the end of this test.
    const int cash = PlayerDataSet::player->cash;
    // A pending request to guild 12 does not stop the player from joining guild 11 straight away.
    runSteps({
        {"request",
         [](Callback cb) { GuildLogic::reqGuildReqSend(12, cb); },
         "guild/GuildSendReqMsg",
         {"guild_id=12"},
         {},
         {}},
        {"join",
         [](Callback cb) { GuildLogic::reqGuildJoin(11, cb); },
         "guild/GuildJoin",
         {"guild_id=11"},
         {"resource_change_guild_gear", "resource_change_player_gear", "event_quest_aval"},
         [] {
             EXPECT_EQ(GuildDataSet::getCurGuild()->name, "Open Door");
             EXPECT_EQ(GuildDataSet::getMemberList().size(), 7u);
             EXPECT_EQ(GuildDataSet::getCurPlayerGuild()->grade, 1);
             // Joining makes an event quest available: the mark is set and its key, the third of
             // this step, is raised.
             EXPECT_TRUE(QuestMarks::eventQuestAval);
         }},
    });
    // Founding is refused to a player in a guild, so the new guild is left again. That starts a
    // new wait from a new exit_at, and the server's clock must move once more.
    GuildLogic::reqGuildExit();
    ASSERT_TRUE(settle());
    server::setFixedNowSeconds(GuildDataSet::getCurPlayerGuild()->exit_at + 86400);
    runSteps({{"found",
               [](Callback cb) { GuildLogic::reqGuildMake("Owls Two", "Hello", 2, 4, 2, cb); },
               "guild/GuildMake",
               {"name=Owls Two", "intro=Hello", "legion=Meca", "emblem=4", "is_public=False", "is_req=True"},
               // the founding reply, then the information that follows it
               {"resource_change_guild_gear", "resource_change_player_gear", "resource_change_guild_gear",
                "resource_change_player_gear"},
               [this, cash] {
                   // The first information is from the start of the test. The join asked for none,
                   // so the second one is the founding's own.
                   EXPECT_EQ(server.receivedFor("guild/GuildInfo").size(), 2u)
                       << "runs after the information";
                   EXPECT_EQ(GuildDataSet::getCurGuild()->name, "Owls Two");
                   // The founding takes a single flag: 2 is sent as is_public=False, with
                   // is_req=True beside it.
                   EXPECT_FALSE(GuildDataSet::getCurGuild()->is_public);
                   EXPECT_TRUE(GuildDataSet::getCurGuild()->is_able_req);
                   EXPECT_EQ(memberNames(2), (Names{"Sample"}));
                   EXPECT_TRUE(GuildDataSet::isGuildMaster());
                   // Founding costs 500.
                   EXPECT_EQ(PlayerDataSet::player->cash, cash - 500);
               }}});
}

// Breaking up forgets the guild but keeps the buffs; the reply without its object only ends the cover.
TEST_F(GuildLogicTest, BreakingUpKeepsTheBuffs) {
    // Requests accept a null continuation; the tests use that where only the stored result
    // matters.
    GuildLogic::reqGuildInfo(nullptr);
    ASSERT_TRUE(settle());
    ASSERT_EQ(GuildDataSet::getGuildWelfareList().size(), 4u);
    raised.clear();
    GuildLogic::reqGuildBreak();
    ASSERT_TRUE(settle());
    // The same two keys as on leaving, without the guild's gear key.
    EXPECT_EQ(raised, (Names{"resource_change_player_gear", "guild_break"}));
    EXPECT_FALSE(GuildDataSet::getCurGuild());
    // The difference from leaving: there the list of buffs is emptied, here its four rows stay.
    EXPECT_EQ(GuildDataSet::getGuildWelfareList().size(), 4u);
    EXPECT_FALSE(covered());

    // The guild's level in the stats was 2 from the first information; asking again after the
    // break brings it down.
    GuildLogic::reqGuildInfo(nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(statGuildLevel(), 0) << "no guild id: level 0";
}

TEST_F(GuildLogicTest, RefusalsAndFailuresRunNothingAndChangeNothing) {
    GuildLogic::reqGuildInfo(nullptr);
    ASSERT_TRUE(settle());
    // These hold pointers, so the comparisons below are about identity: a reply that replaced a
    // record by an equal copy would fail too.
    const auto guild = GuildDataSet::getCurGuild();
    const auto own = GuildDataSet::getCurPlayerGuild();
    const auto members = GuildDataSet::getMemberList();
    const auto welfare = GuildDataSet::getGuildWelfareList();
    // Each case meets the world as the first information left it, since a refusal changes nothing;
    // their order therefore does not matter. The exit ignores the continuation because it takes
    // none.
    const struct {
        const char* name;
        std::function<void(Callback)> send;
        const char* toast;
    } cases[] = {
        {"founding while in a guild", [](Callback cb) { GuildLogic::reqGuildMake("X", "Y", 1, 1, 1, cb); },
         "SERVER_already_in_guild"},
        {"joining while in a guild", [](Callback cb) { GuildLogic::reqGuildJoin(11, cb); },
         "SERVER_already_in_guild"},
        {"raising a deputy", [](Callback cb) { GuildLogic::reqGuildGradeUp(2001, cb); },
         "SERVER_invalid_grade"},
        {"lowering a member", [](Callback cb) { GuildLogic::reqGuildGradeDown(2003, cb); },
         "SERVER_invalid_grade"},
        {"exiling a stranger", [](Callback cb) { GuildLogic::reqGuildExile(9999, cb); },
         "SERVER_not_found_member"},
        {"a master's succession", [](Callback cb) { GuildLogic::reqGuildSucceed(cb); },
         "SERVER_no_authority"},
        {"accepting no request", [](Callback cb) { GuildLogic::reqGuildReqAccept(999, cb); },
         "SERVER_not_found_request"},
        {"joining a full research", [](Callback cb) { GuildLogic::reqGuildJoinResearch(72, cb); },
         "SERVER_research_full"},
        {"an unknown welfare", [](Callback cb) { GuildLogic::welfareLevelUp(99, cb); },
         "SERVER_not_found_welfare"},
        {"the master leaving", [](Callback) { GuildLogic::reqGuildExit(); }, "SERVER_master_cannot_exit"},
    };
    for (const auto& c : cases) {
        expectRefused(c.name, c.send, c.toast);
        EXPECT_EQ(GuildDataSet::getCurGuild(), guild);
        EXPECT_EQ(GuildDataSet::getCurPlayerGuild(), own);
        EXPECT_EQ(GuildDataSet::getMemberList(), members);
        EXPECT_EQ(GuildDataSet::getGuildWelfareList(), welfare);
    }

    // A server error on the information and on the welfare reset.
    for (const char* action : {"guild/GuildInfo", "welfare/WelfareReset"}) {
        SCOPED_TRACE(action);
        // Here the HTTP status itself is a failure, unlike the refusals above, which each bring a
        // named reason for the toast.
        server.setStatus(action, 500, R"({"message":"boom"})");
        int ran = 0;
        // The list holds action names, so the matching call is picked by comparing the text.
        if (std::string(action) == "guild/GuildInfo")
            GuildLogic::reqGuildInfo([&] { ++ran; });
        else
            GuildLogic::welfareReset([&] { ++ran; });
        ASSERT_TRUE(settle());
        EXPECT_EQ(ran, 0);
        EXPECT_FALSE(covered());
        EXPECT_EQ(GuildDataSet::getCurGuild(), guild);
        EXPECT_EQ(GuildDataSet::getGuildWelfareList(), welfare);
        EXPECT_EQ(PlayerDataSet::player->cash, player["cash"].get<int>());
        // Gives the action back to the server's own handling before the next pass.
        server.clearReply(action);
    }
}

TEST_F(GuildLogicTest, TwoRequestsInFlightEachRunTheirOwnContinuationOnce) {
    GuildLogic::reqGuildInfo(nullptr);
    ASSERT_TRUE(settle());
    // The slow information and a quick request list: the list's reply comes first.
    server.setDelay("guild/GuildInfo", 300);
    Names order;
    GuildLogic::reqGuildInfo([&] { order.push_back("info"); });
    GuildLogic::reqGuildReqList([&] { order.push_back("list"); });
    ASSERT_TRUE(settle());
    // Both ran once, each with its own reply: the later request finished first.
    EXPECT_EQ(order, (Names{"list", "info"}));
    server.setDelay("guild/GuildInfo", 0);

    // Two exiles at once: each reply removes its own member.
    int ran = 0;
    // The second exile is sent before the first is answered. If a reply used the latest request's
    // target, one of the two members would remain.
    GuildLogic::reqGuildExile(2009, [&] { ++ran; });
    GuildLogic::reqGuildExile(2010, [&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 2);
    EXPECT_FALSE(member(2009));
    EXPECT_FALSE(member(2010));
    // 12 members less two.
    EXPECT_EQ(GuildDataSet::getMemberList().size(), 10u);

    // Two welfare level-ups: each runs its own continuation.
    Names welfare;
    GuildLogic::welfareLevelUp(1, [&] { welfare.push_back("first"); });
    GuildLogic::welfareLevelUp(2, [&] { welfare.push_back("second"); });
    ASSERT_TRUE(settle());
    // Either reply may come first, so the names are sorted and only their presence and number are
    // compared.
    std::sort(welfare.begin(), welfare.end());
    EXPECT_EQ(welfare, (Names{"first", "second"}));
    // One level each, from 3 to 4 and from 2 to 3: neither reply is lost or applied to the other's
    // row.
    EXPECT_EQ(GuildDataSet::getGuildWelfare(1)->level, 4);
    EXPECT_EQ(GuildDataSet::getGuildWelfare(2)->level, 3);
}

// A buff rises up to its row's maximum, and while the guild's pool pays.
TEST_F(GuildLogicTest, WelfareLevelUpsStopAtTheMaximumAndWhenThePoolIsShort) {
    GuildLogic::reqGuildInfo(nullptr);
    ASSERT_TRUE(settle());
    // Welfare 6 (level 1 of 5): 310, 430, 560 and 700 points.
    for (int i = 0; i < 4; ++i) {
        // Each level-up settles before the next, so each is paid at the price of the level just
        // reached.
        GuildLogic::welfareLevelUp(6, nullptr);
        ASSERT_TRUE(settle());
    }
    // The four steps cost 310 + 430 + 560 + 700 = 2000 and leave 3000 of the pool's 5000. The
    // level is now 5, the row's maximum, so the next try is refused for that reason and not for
    // want of points.
    EXPECT_EQ(GuildDataSet::getGuildWelfare(6)->level, 5);
    expectRefused(
        "past the maximum", [](Callback cb) { GuildLogic::welfareLevelUp(6, cb); }, "SERVER_max_level");
    // Welfare 3 from level 0 on the 3000 left: 300, 480, 690 and 930 points, then 1200 is too many.
    for (int i = 0; i < 4; ++i) {
        GuildLogic::welfareLevelUp(3, nullptr);
        ASSERT_TRUE(settle());
    }
    EXPECT_EQ(GuildDataSet::getGuildWelfare(3)->level, 4);
    // 300 + 480 + 690 + 930 = 2400 from the 3000 left, so 600 remain, less than the 1200 for the
    // next level.
    EXPECT_NEAR(static_cast<double>(GuildDataSet::getCurGuild()->welfare_point), 600.0, 1e-6);
    expectRefused(
        "a short pool", [](Callback cb) { GuildLogic::welfareLevelUp(3, cb); },
        "SERVER_not_enough_welfare_point");
    // The refused level-up leaves the level as it was.
    EXPECT_EQ(GuildDataSet::getGuildWelfare(3)->level, 4);
}

// The probe of the request badge stores nothing and picks one of its two continuations.
TEST_F(GuildLogicTest, TheRequestProbeStoresNothingAndRunsTheContinuationOfItsAnswer) {
    GuildLogic::reqGuildInfo(nullptr);
    ASSERT_TRUE(settle());
    Names ran;
    // With two continuations the call acts as a probe: the first runs when requests are waiting,
    // the second when there are none.
    GuildLogic::reqGuildReqList([&] { ran.push_back("some"); }, [&] { ran.push_back("none"); });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, (Names{"some"}));
    // This test has not loaded the list before, so a filled one could come only from the probe.
    EXPECT_TRUE(requestIds().empty()) << "a probe stores nothing";
    EXPECT_FALSE(covered());

    // Empties the requests on the server, which turns the next probe's answer to "none".
    GuildLogic::reqGuildReqAllReject(nullptr);
    ASSERT_TRUE(settle());
    ran.clear();
    GuildLogic::reqGuildReqList([&] { ran.push_back("some"); }, [&] { ran.push_back("none"); });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, (Names{"none"}));
    EXPECT_FALSE(covered());
}

// A reply without its object: most operations only finish; the rejection still empties the requests;
// the leaving replies only end the cover.
TEST_F(GuildLogicTest, RepliesWithoutTheirObjectFinishAsEachOperationSays) {
    // Fills the guild and the three held requests, so that a reply which wrongly cleared something
    // would be noticed.
    GuildLogic::reqGuildInfo(nullptr);
    GuildLogic::reqGuildReqList(nullptr);
    ASSERT_TRUE(settle());
    ASSERT_EQ(requestIds().size(), 3u);
    const struct {
        const char* name;
        const char* action;
        std::function<void(Callback)> send;
        // Whether the continuation is expected to run. Break and exit take none, so theirs is
        // false.
        bool runs;
    } cases[] = {
        {"information", "guild/GuildInfo", [](Callback cb) { GuildLogic::reqGuildInfo(cb); }, true},
        {"silent information", "guild/GuildInfo", [](Callback cb) { GuildLogic::reqGuildInfoNoLoading(cb); },
         true},
        {"founding", "guild/GuildMake", [](Callback cb) { GuildLogic::reqGuildMake("A", "B", 1, 1, 1, cb); },
         true},
        {"settings", "guild/GuildModify", [](Callback cb) { GuildLogic::reqGuildMod("A", 1, 1, 1, 1, cb); },
         true},
        {"exile", "guild/GuildExile", [](Callback cb) { GuildLogic::reqGuildExile(2003, cb); }, true},
        {"rejection", "guild/GuildReqDel", [](Callback cb) { GuildLogic::reqGuildReqReject(501, cb); }, true},
        {"welfare level-up", "welfare/WelfareLevelup", [](Callback cb) { GuildLogic::welfareLevelUp(1, cb); },
         true},
        {"welfare reset", "welfare/WelfareReset", [](Callback cb) { GuildLogic::welfareReset(cb); }, true},
        {"break", "guild/GuildBreak", [](Callback) { GuildLogic::reqGuildBreak(); }, false},
        {"exit", "guild/GuildExit", [](Callback) { GuildLogic::reqGuildExit(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The action now answers successfully with an empty object, so the reply lacks the part
        // the operation reads.
        server.setReply(c.action, json::object());
        // Forgets the requests so far, so that the count below covers this case alone.
        server.clearReceived();
        raised.clear();
        // Taken afresh in each pass, because the information at the end of the pass may put
        // another record in its place.
        const auto guild = GuildDataSet::getCurGuild();
        int ran = 0;
        c.send([&] { ++ran; });
        ASSERT_TRUE(settle());
        EXPECT_EQ(ran, c.runs ? 1 : 0);
        EXPECT_FALSE(covered());
        // The message is evaluated only when the check fails, so raised[0] is not read from an
        // empty list.
        EXPECT_TRUE(raised.empty()) << raised[0];
        EXPECT_EQ(GuildDataSet::getCurGuild(), guild);
        // Founding and settings normally ask for the information afterwards. Without their object
        // they must not, so the one request counted is that of the two information cases
        // themselves.
        EXPECT_EQ(server.receivedFor("guild/GuildInfo").size(),
                  std::string(c.action) == "guild/GuildInfo" ? 1u : 0u)
            << "no information follows";
        // The server's own reply comes back before the information is asked for again; otherwise
        // the information cases would repeat their empty answer here.
        server.clearReply(c.action);
        GuildLogic::reqGuildInfo(nullptr);
        ASSERT_TRUE(settle());
    }
    // Nothing in the loop loads the list again, so it is empty because of the rejection. It named
    // request 501 alone, and yet all three held ones went.
    EXPECT_TRUE(requestIds().empty()) << "the rejection emptied the held requests";
}

// The periodic information: no cover, the buffs announced, the stats' guild level left alone.
TEST_F(GuildLogicTest, TheSilentInformationRaisesTheWelfareRefreshOnlyWithBuffs) {
    // Level 0 is set beforehand because the ordinary information would make it 2; finding 0 at the
    // end shows that the silent one left the stats alone.
    StatManager::updateGuild(0);
    // Starts as true, so the check below also fails if the continuation never runs.
    bool coveredThen = true;
    GuildLogic::reqGuildInfoNoLoading([&] { coveredThen = covered(); });
    EXPECT_FALSE(covered());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(coveredThen);
    EXPECT_EQ(raised,
              (Names{"resource_change_guild_gear", "resource_change_player_gear", "guild_welfare_refresh"}));
    EXPECT_EQ(GuildDataSet::getGuildWelfareList().size(), 4u);
    EXPECT_EQ(statGuildLevel(), 0);

    // A reply with neither guild nor buffs: no key is raised, but the request count is still taken
    // over.
    server.setReply("guild/GuildInfo", {{"guild_info_response", {{"request_count", 7}}}});
    raised.clear();
    GuildLogic::reqGuildInfoNoLoading(nullptr);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(GuildDataSet::request_count, 7);
}

// A guild record with an own record of guild id 0 gives the stats level 0.
TEST_F(GuildLogicTest, TheInformationOfAPlayerWithoutGuildIdGivesLevelZero) {
    server.setReply(
        "guild/GuildInfo",
        {{"guild_info_response",
          {{"guild", {{"id", 5}, {"level", 2}}}, {"player_guild", {{"guild_id", 0}, {"player_id", 1001}}}}}});
    // Starts from level 2, so the 0 at the end must come from the reply. The guild record says
    // level 2 as well; the guild id 0 in the player's own record outweighs it.
    StatManager::updateGuild(2);
    GuildLogic::reqGuildInfo(nullptr);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(GuildDataSet::getCurGuild());
    EXPECT_EQ(statGuildLevel(), 0);
}

// The popup depends on the reward reported in the reply, and the server grants one per UTC day;
// the test goes through the same day, the next day and a prepared reply.
TEST_F(GuildLogicTest, TheAttendancePopupOpensOncePerRewardedAttendance) {
    GuildLogic::reqGuildInfo(nullptr);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(GuildDataSet::getCurPlayerGuild()->attendance_reward);
    GuildLogic::reqGuildAttendance();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(testing_support::screenShown(UI::Type::guild_attendance));
    // The attendance reply also updates the player's own record: the reward that was open before
    // is now taken.
    EXPECT_FALSE(GuildDataSet::getCurPlayerGuild()->attendance_reward);
    EXPECT_FALSE(covered());
    auto* view = testing_support::screenView(UI::Type::guild_attendance);
    ASSERT_TRUE(view);
    EXPECT_EQ(testing_support::textOf(view, "PopUp/frame/btn/btn_ok/Text"), "OK");
    ASSERT_TRUE(testing_support::press(view, "PopUp/frame/btn/btn_ok"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(testing_support::screenShown(UI::Type::guild_attendance));

    // The same UTC day again: no reward, no popup.
    GuildLogic::reqGuildAttendance();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(testing_support::screenShown(UI::Type::guild_attendance));

    // The next UTC day pays again.
    server::setFixedNowSeconds(server::nowSeconds() + 86400);
    GuildLogic::reqGuildAttendance();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(testing_support::screenShown(UI::Type::guild_attendance));
    ASSERT_TRUE(testing_support::press(testing_support::screenView(UI::Type::guild_attendance),
                                       "PopUp/frame/btn/btn_ok"));
    ASSERT_TRUE(settle());

    // A reward reported again opens it again; the back key closes it.
    server.setReply("guild/GuildAttendance", {{"guild_attendance_response", {{"get_reward", true}}}});
    GuildLogic::reqGuildAttendance();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(testing_support::screenShown(UI::Type::guild_attendance));
    // Closes the popup by the second way out, after the OK button above.
    UIManager::onPressBackButon();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(testing_support::screenShown(UI::Type::guild_attendance));
}

// The direct requests hand their reply object to the caller, who ends the cover.
TEST_F(GuildLogicTest, TheDirectRequestsHandTheirReplyToTheCaller) {
    GuildLogic::reqGuildInfo(nullptr);
    ASSERT_TRUE(settle());
    Names names;
    bool coveredThen = false;
    // These requests store nothing on the caller's behalf: the callback reads the reply object
    // itself.
    GuildLogic::reqGuildRecommendList([&](const platform::json::Value& body) {
        coveredThen = covered();
        body.find("guild_recommend_list").forEach([&](platform::json::Value g) {
            names.push_back(platform::json::getText(g, "name").value_or(""));
        });
        // The cover is still up inside the callback, as coveredThen records. Without this call it
        // would stay.
        UIManager::endCommLoading();
    });
    ASSERT_TRUE(settle());
    EXPECT_TRUE(coveredThen);
    EXPECT_EQ(names, (Names{"Open Door", "Quiet Hall", "Closed Gate", "Full House"}))
        << "those with room first";
    EXPECT_TRUE(server.lastFields("guild/GuildRecommendList").empty());

    names.clear();
    // "hall" finds "Quiet Hall", so the search does not depend on upper or lower case.
    GuildLogic::reqGuildSearch("hall", [&](const platform::json::Value& body) {
        body.find("search_guild_list").forEach([&](platform::json::Value g) {
            names.push_back(platform::json::getText(g, "name").value_or(""));
        });
        UIManager::endCommLoading();
    });
    ASSERT_TRUE(settle());
    EXPECT_EQ(fields("guild/GuildSearchList"), (Names{"name=hall"}));
    EXPECT_EQ(names, (Names{"Quiet Hall"}));

    size_t rows = 0;
    GuildLogic::reqGuildContentParticipation([&](const platform::json::Value* body) {
        // This request passes a pointer, which may be null, unlike the references above; a missing
        // body counts as no rows.
        rows = body ? body->find("guild_content_participation_list").size() : 0;
        UIManager::endCommLoading();
    });
    ASSERT_TRUE(settle());
    // One row for each of the 12 members.
    EXPECT_EQ(rows, 12u);
}

// What the arena, the raid and the guild war give the guild's screens from their own folders.
TEST(GuildProvidedTest, TheTeamTheRaidPageAndTheWarsPartsAreProvided) {
    // A plain test without the fixture. It fills none of these hooks itself and calls none of
    // them; it asks whether the program has put something in each.
    EXPECT_TRUE(GuildLogic::requestPlayerTeam.provided());
    EXPECT_TRUE(GuildLogic::requestRaidPage.provided());
    EXPECT_TRUE(GuildDataSet::readWarTables.provided());
    EXPECT_TRUE(GuildChatView::allChatOpen.provided());
    EXPECT_TRUE(GuildMainPanel::requestWarInfo.provided());
    EXPECT_TRUE(GuildMainPanel::warAvailable.provided());
    EXPECT_TRUE(GuildInfoPopup::attachRankingPanel.provided());
    EXPECT_TRUE(ForcefightInfoPopup::attachRankingPanel.provided());
}

}  // namespace
}  // namespace game
