// The guild list panel over the local server: the recommended guilds at each showing, the rows by
// position, the search rules, the refresh with its cooldown, the create and ranking buttons, and the join
// by a guild's join type.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Form.h"
#include "GameServer.h"
#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildInfoPopup.h"
#include "guild/GuildListPanel.h"
#include "guild/GuildLogic.h"
#include "platform/Audio.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/CommLoading.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;
using Type = UI::Type;
using testing_support::isShown;
using testing_support::press;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;
using testing_support::toastTexts;
using V = std::vector<std::string>;

// Runs a GuildListPanel in a scene of its own against the local server, which answers from its own
// guild world unless a test sets a reply or status for an action. The fixture loads texts, the
// guild table, the player, sounds and emblem sprites before it creates the panel. A test then
// calls build() for a showing, presses buttons and settles before it reads rows, toasts or the
// server's record of requests. Tests that send a join or a request first call leaveOwnGuild(),
// since the sample player starts as master of a guild.
json listPanelServerFile(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a missing or malformed file yields a discarded json value here
    // instead of a throw.
    return json::parse(text.str(), nullptr, false);
}

// Gives a complete guild entry with fixed values, so a test names only the fields it cares about
// and may overwrite others in the returned object, as the legion test does with emblem and member
// counts.
json listGuild(int id, const std::string& name, const char* legion = "Magi", bool isPublic = true) {
    return {{"id", id},        {"name", name},     {"legion", legion},      {"emblem", 2},
            {"level", 3},      {"intro", "Hi"},    {"master_name", "M"},    {"master_level", 40},
            {"cur_member", 7}, {"max_member", 20}, {"is_public", isPublic}, {"is_able_req", true}};
}

// Wraps the guilds as the server does: response "a", key "b" and one guild g give {"a": {"b":
// [g]}}. An empty vector becomes an empty array, not a missing key, and the panel treats those two
// differently.
json listOf(const char* response, const char* key, const std::vector<json>& guilds) {
    return {{response, {{key, guilds}}}};
}

// Ids and names count from 1 together: recommended(2) holds guild 101 "R1" and guild 102 "R2".
json recommended(int count) {
    std::vector<json> guilds;
    for (int i = 1; i <= count; ++i) guilds.push_back(listGuild(100 + i, "R" + std::to_string(i)));
    return listOf("guild_recommend_list_response", "guild_recommend_list", guilds);
}

class GuildListPanelTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        // With a fixed step of 1/60 s, runFrames(60) is one second of game time; the cooldown
        // tests count on this.
        platform::FrameLoop::setFixedStep(1.0 / 60);
        ASSERT_NO_FATAL_FAILURE(openScreens());
        // Server refusals are caught here and kept in their own list, apart from the panel's
        // toasts that toastTexts() returns.
        CommUi::toast = [this](const std::string& text) { refusals.push_back(text); };
        // A line is a key, "||" and its text. The texts differ from one another, so a check on a
        // label or toast also shows which key was used; {0} takes the guild's name.
        Locale::localeDataProc(std::string(
            "GUILD_TITLE_SEARCH||Find\nGUILD_TITLE_CREATE||Found\nGUILD_REGIST_PUBLIC||Join\n"
            "GUILD_REGIST_REQUEST||Apply\nDIALOG_REGIST||Join {0}?\nDIALOG_SIMPLE_SEND_REQUEST||Sent\n"
            "DIALOG_SIMPLE_GUILD_REFRESH||Refreshed\nDIALOG_GUILD_NOT_FOUND||None found\n"
            "TEXT_DEFAULT_GUILD_SEARCH||Guild name\nNO_SEARCH_STR||Type a name\nINVALID_SEARCH_LENGTH||Too "
            "short\n"));
        ASSERT_TRUE(
            GuildDataSet::initModel(platform::json::Value(listPanelServerFile("model/tables/guild.json"))));
        PlayerDataSet::setPlayer(platform::json::Value(
            listPanelServerFile("auth/Login.json")["login_data"]["game_data"]["player"]));
        SoundControl::init(nullptr);
        for (const char* clip : {"btn_normal", "btn_menu"})
            ResourceManager::addTitleSound(
                clip, std::make_shared<platform::AudioClip>(platform::AudioClip{clip, 0.1}));
        // The atlas is set up before the sprites are put in, as the loop writes through
        // spriteDict. The emblem check in the legion test looks for one of these names.
        PrefabManager::initAtlas();
        for (const char* name : {"ui_dept_emblem_mobile", "ui_dept_emblem_kids"}) {
            auto sprite = std::make_shared<platform::Sprite>();
            sprite->name = name;
            (*PrefabManager::spriteDict)[name] = sprite;
        }
        // The guild tab's part lives in a loaded scene, where the frame loop steps it.
        platform::Scenes::registerScene("GuildListPanelTest", [](platform::GameObject&) {});
        platform::Scenes::loadSingle("GuildListPanelTest");
        panelObj = platform::ui::Layout::instantiate("ui/Dept/UI-Dept-List",
                                                     platform::Scenes::root("GuildListPanelTest").get());
        ASSERT_TRUE(panelObj);
        panel = panelObj->addComponent<GuildListPanel>();
        panel->initUI();
        // The callback captures this fixture, so TearDown must remove it with the same owner and
        // name, or it would outlive the test it counts for.
        Updater::addCallbackNoParam(Updater::CallbackKey::guild_join_success, this, "joined",
                                    [this] { ++joined; });
    }
    void TearDown() override {
        Updater::removeCallbackNoParam(Updater::CallbackKey::guild_join_success, this, "joined");
        // Undoes the clock that leaveOwnGuild() pins, so that it does not carry over into the next
        // test.
        server::setFixedNowSeconds(0);
    }

    // The sample player masters a guild: breaking it up leaves them free to join, a day later.
    void leaveOwnGuild() {
        GuildLogic::reqGuildInfo(nullptr);
        ASSERT_TRUE(settle());
        GuildLogic::reqGuildBreak();
        ASSERT_TRUE(settle());
        ASSERT_FALSE(GuildDataSet::getCurGuild());
        // The clock is set from the recorded exit time plus 86400 s, one day, so the result does
        // not depend on when the test runs.
        server::setFixedNowSeconds(GuildDataSet::getCurPlayerGuild()->exit_at + 86400);
    }
    // Stands for one showing of the panel: Build sends the recommendation request and settle()
    // waits until its rows are in. Calling it again is the next showing.
    void build() {
        panel->Build();
        ASSERT_TRUE(settle());
    }
    platform::GameObject* content() const {
        return platform::ui::findElement(panelObj, "DeptListScrollView/Viewport/Content").get();
    }
    // The names of the shown rows, in row order.
    V rowNames() const {
        V out;
        // Rows that a shorter list does not need stay in the content as inactive children, so they
        // are skipped here. After ten guilds and then three, there are ten children and three
        // names.
        for (const auto& row : content()->children())
            if (row->activeSelf()) out.push_back(textOf(row.get(), "frame/Text_name"));
        return out;
    }
    // Counts hidden rows too, so an index is a position in the content, not among the shown rows;
    // at() throws when there is no such row.
    platform::GameObject* row(size_t i) const { return content()->children().at(i).get(); }
    static bool covered() {
        return UIManager::commLoading() && UIManager::commLoading()->gameObject()->activeInHierarchy();
    }
    size_t sent(const char* action) const { return server.receivedFor(action).size(); }
    // Reads the latest request for the action. A field that was not sent gives "(none)", which
    // fails a comparison with a readable message instead of reading an empty optional.
    std::string listPanelField(const char* action, const char* name) const {
        return server::field(server.lastFields(action), name).value_or("(none)");
    }
    // Counts effect sounds since the recorder was last cleared, so a test that compares exact
    // numbers clears it first.
    static size_t clicks() { return platform::AudioRecorder::plays("EffectSound").size(); }
    float refreshFill() const {
        return testing_support::elementOf<platform::ui::Image>(panelObj, "btn_Refresh").fillAmount();
    }
    // Goes the player's whole way: open the input popup, type, confirm. It settles after the
    // confirm, so a search that was sent has been answered by the time this returns.
    void search(const std::string& text) {
        ASSERT_TRUE(press(panelObj, "btn_DeptSearch/button"));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::input_text));
        auto* input = screenView(Type::input_text);
        ASSERT_TRUE(testing_support::typeInto(input, "PopUp/Panel/Input", text));
        ASSERT_TRUE(press(input, "PopUp/Panel/btn/btn_yes"));
        ASSERT_TRUE(settle());
    }

    std::shared_ptr<platform::GameObject> panelObj;
    // Points to the component on panelObj, which owns it; it is valid only as long as that object
    // lives.
    GuildListPanel* panel = nullptr;
    int joined = 0;
    V refusals;  // the request layer's refusal toasts
};

TEST_F(GuildListPanelTest, TheShownPanelListsTheServersRecommendedGuildsInItsOrder) {
    // These labels are read before the first Build, so they must already be in place once the
    // fixture has set the panel up.
    EXPECT_EQ(textOf(panelObj, "btn_DeptSearch/Text"), "Find");
    EXPECT_EQ(textOf(panelObj, "btn_DeptCreation/Text"), "Found");
    leaveOwnGuild();
    build();
    // The world's four other guilds, those with room first.
    EXPECT_EQ(rowNames(), (V{"Open Door", "Quiet Hall", "Closed Gate", "Full House"}));
    EXPECT_FALSE(covered());
    EXPECT_EQ(sent("guild/GuildRecommendList"), 1u);
    auto* first = row(0);
    EXPECT_EQ(textOf(first, "frame/Text_Level"), "Lv.1");
    EXPECT_EQ(textOf(first, "frame/Text_DeptIntro"), "Open Door says hello");
    EXPECT_EQ(textOf(first, "frame/MemberAmount/text_member"), "6/20");
    EXPECT_EQ(textOf(first, "frame/btn_JoinApplication/Text"), "Join");
    EXPECT_EQ(textOf(row(1), "frame/btn_JoinApplication/Text"), "Apply");

    // The world's search finds by part of the name.
    search("Do");
    EXPECT_EQ(rowNames(), (V{"Open Door"}));
    // "hA" finds "Quiet Hall", so case is ignored, and the match may lie inside the name rather
    // than at its start.
    search("hA");
    EXPECT_EQ(rowNames(), (V{"Quiet Hall"}));
}

// Only "Meca" brings up the mecha mark. An unknown legion such as "Robots", or an empty one, falls
// back to the magi mark, so a row shows exactly one of the two.
TEST_F(GuildListPanelTest, ARowShowsItsGuildAsWrittenWithTheLegionMark) {
    const struct {
        const char* legion;
        bool magi;
    } legions[] = {{"Meca", false}, {"Magi", true}, {"Robots", true}, {"", true}};
    std::vector<json> guilds;
    // All four guilds share id 7 and still get four rows, because rows are filled by position and
    // not looked up by id.
    for (const auto& l : legions) guilds.push_back(listGuild(7, "<b>Bold</b> & co", l.legion, false));
    guilds[0]["emblem"] = 16;
    guilds[0]["cur_member"] = 1234;
    guilds[0]["max_member"] = 2000;
    guilds[0]["intro"] = "<color=red>hi</color>";
    server.setReply("guild/GuildRecommendList",
                    listOf("guild_recommend_list_response", "guild_recommend_list", guilds));
    build();
    ASSERT_EQ(rowNames().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(legions[i].legion);
        EXPECT_EQ(isShown(row(i), "frame/Embelm/icon_magi"), legions[i].magi);
        EXPECT_EQ(isShown(row(i), "frame/Embelm/icon_mecha"), !legions[i].magi);
    }
    auto* first = row(0);
    auto* name = platform::ui::getText(first, "frame/Text_name");
    EXPECT_EQ(name->text, "<b>Bold</b> & co");
    // With rich text off, the name is drawn letter by letter as stored, so the row needs no
    // escaping of the text itself.
    EXPECT_FALSE(name->richText) << "a player's name opens no markup";
    EXPECT_FALSE(testing_support::elementOf<platform::ui::Text>(first, "frame/Text_DeptIntro").richText);
    EXPECT_FALSE(
        testing_support::elementOf<platform::ui::Text>(first, "frame/MasterInfo/Text_MasterName").richText);
    EXPECT_EQ(textOf(first, "frame/Text_DeptIntro"), "<color=red>hi</color>");
    EXPECT_EQ(textOf(first, "frame/MasterInfo/Text_MasterName"), "M");
    EXPECT_EQ(textOf(first, "frame/MasterInfo/Text_MasterLevel"), "Lv.40");
    EXPECT_EQ(textOf(first, "frame/Text_Level"), "Lv.3");
    EXPECT_EQ(textOf(first, "frame/MemberAmount/text_member"), "1234/2000") << "no digit grouping";
    auto* emblem = platform::ui::getImage(first, "frame/Embelm/Sample");
    ASSERT_TRUE(emblem->sprite);
    EXPECT_EQ(emblem->sprite->name, "ui_dept_emblem_kids");
}

TEST_F(GuildListPanelTest, ListsReplaceRowsByPositionAndAnEmptyOrBrokenReplyKeepsThem) {
    server.setReply("guild/GuildRecommendList", recommended(10));
    build();
    ASSERT_EQ(rowNames().size(), 10u);
    // Kept to check by address, further down, that the same row object comes back after being
    // hidden.
    auto* sixth = row(5);

    // A search that finds 3 shows exactly those, in the first three rows.
    server.setReply("guild/GuildSearchList",
                    listOf("guild_search_list_response", "search_guild_list",
                           {listGuild(1, "Owl A"), listGuild(2, "Owl B"), listGuild(3, "Owl C")}));
    search("Owl");
    EXPECT_EQ(rowNames(), (V{"Owl A", "Owl B", "Owl C"}));
    EXPECT_EQ(content()->children().size(), 10u) << "rows are kept for reuse";

    // These replies give the panel no guild to show: an empty array, a missing key, another
    // response's name and a number in place of the array. The rows of the previous search stay for
    // all of them.
    const struct {
        const char* name;
        json reply;
    } keeping[] = {
        {"nothing found", listOf("guild_search_list_response", "search_guild_list", {})},
        {"no list", json{{"guild_search_list_response", json::object()}}},
        {"no payload", json{{"other_response", json::object()}}},
        {"a list that is no list", json{{"guild_search_list_response", {{"search_guild_list", 5}}}}},
    };
    for (const auto& c : keeping) {
        SCOPED_TRACE(c.name);
        server.setReply("guild/GuildSearchList", c.reply);
        search("Owl");
        EXPECT_EQ(rowNames(), (V{"Owl A", "Owl B", "Owl C"}));
        // The loading cover must come down after a malformed reply too, or the screen would stay
        // blocked.
        EXPECT_FALSE(covered());
    }
    // An element that is no guild is left out, the others shown.
    server.setReply(
        "guild/GuildSearchList",
        json{{"guild_search_list_response", {{"search_guild_list", {listGuild(4, "Owl D"), 5, "x"}}}}});
    search("Owl");
    EXPECT_EQ(rowNames(), (V{"Owl D"}));
    server.setReply("guild/GuildSearchList",
                    listOf("guild_search_list_response", "search_guild_list",
                           {listGuild(1, "Owl A"), listGuild(2, "Owl B"), listGuild(3, "Owl C")}));
    search("Owl");
    // Only the empty list says so.
    EXPECT_EQ(toastTexts(), (V{"None found"}));

    // Shown again with a longer list: the kept rows are reused.
    server.setReply("guild/GuildRecommendList", recommended(6));
    build();
    EXPECT_EQ(rowNames(), (V{"R1", "R2", "R3", "R4", "R5", "R6"}));
    // The sixth row was hidden while three results were shown; the longer list switches the same
    // object on again instead of making a new one.
    EXPECT_EQ(row(5), sixth);
    // An empty recommendation leaves the list empty: its rows were hidden before the request.
    server.setReply("guild/GuildRecommendList", recommended(0));
    build();
    EXPECT_EQ(rowNames(), V{});
}

// Length is counted neither in bytes nor in letters. The Korean letter has 3 bytes but 1 unit and
// is too short; the supplementary one is a single letter of 2 units and is sent. A leading space
// counts and is not trimmed.
TEST_F(GuildListPanelTest, TheSearchNeedsTwoCharactersCountedInUtf16Units) {
    const struct {
        const char* name;
        std::string text;
        const char* toast;  // null: sent
    } cases[] = {
        {"empty", "", "Type a name"},
        {"one letter", "a", "Too short"},
        {"one Korean letter (3 bytes)", "\xEA\xB0\x80", "Too short"},
        {"one letter of the supplementary plane (2 units)", "\xF0\x9F\x98\x80", nullptr},
        {"two letters", "ab", nullptr},
        {"a space and a letter, as entered", " a", nullptr},
    };
    server.setReply("guild/GuildSearchList",
                    listOf("guild_search_list_response", "search_guild_list", {listGuild(1, "Found one")}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The server's record runs on through all the cases, so each one compares with the count
        // just before its own search.
        const size_t before = sent("guild/GuildSearchList");
        search(c.text);
        if (c.toast) {
            EXPECT_EQ(sent("guild/GuildSearchList"), before);
            EXPECT_EQ(toastTexts().back(), c.toast);
        } else {
            ASSERT_EQ(sent("guild/GuildSearchList"), before + 1);
            EXPECT_EQ(listPanelField("guild/GuildSearchList", "name"), c.text);
            EXPECT_EQ(rowNames(), (V{"Found one"}));
        }
    }
    // The search popup's kind, guide and limit.
    ASSERT_TRUE(press(panelObj, "btn_DeptSearch/button"));
    ASSERT_TRUE(settle());
    auto* input = screenView(Type::input_text);
    EXPECT_EQ(textOf(input, "PopUp/Panel/Input/InputField/Text_guide"), "Guild name");
    EXPECT_EQ(
        testing_support::elementOf<platform::ui::InputField>(input, "PopUp/Panel/Input").characterLimit(),
        20);
    // Cancelled: nothing is sent.
    const size_t before = sent("guild/GuildSearchList");
    ASSERT_TRUE(press(input, "PopUp/Panel/btn/btn_no"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("guild/GuildSearchList"), before);
}

// The fill is the elapsed share of the 8 seconds: it is 1 when the button is ready, drops at an
// accepted press and climbs back to 1.
TEST_F(GuildListPanelTest, RefreshIsOncePerEightSecondsAndItsImageFillsMeanwhile) {
    server.setReply("guild/GuildRecommendList", recommended(2));
    build();
    EXPECT_FLOAT_EQ(refreshFill(), 1.0f);
    platform::AudioRecorder::clear();
    ASSERT_TRUE(press(panelObj, "btn_Refresh"));
    EXPECT_EQ(clicks(), 1u);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("guild/GuildRecommendList"), 2u);
    EXPECT_EQ(toastTexts().back(), "Refreshed");
    // Against its name, this flag is true while the cooldown runs and false when a press would be
    // accepted.
    EXPECT_TRUE(panel->isRefreshAble);
    const float started = panel->curTimer;
    EXPECT_LT(started, 1.0f);

    platform::FrameLoop::runFrames(4 * 60);
    // The frames that settle() ran are already in started, so they are added to the 4 seconds.
    // With started at 0.1 the fill would be 4.1 / 8 = 0.5125.
    EXPECT_NEAR(refreshFill(), (started + 4.0f) / 8.0f, 0.01f);
    // A second press within the cooldown: no sound, nothing sent.
    ASSERT_TRUE(press(panelObj, "btn_Refresh"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(sent("guild/GuildRecommendList"), 2u);

    // Another 4 seconds bring the total to 8; the 5 extra frames cover rounding in the summed
    // frame times.
    platform::FrameLoop::runFrames(4 * 60 + 5);
    EXPECT_FALSE(panel->isRefreshAble);
    EXPECT_FLOAT_EQ(refreshFill(), 1.0f);
    ASSERT_TRUE(press(panelObj, "btn_Refresh"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("guild/GuildRecommendList"), 3u);
    EXPECT_EQ(clicks(), 2u);
}

TEST_F(GuildListPanelTest, ACooldownFreezesWhileHiddenAndTheNextShowingEndsIt) {
    server.setReply("guild/GuildRecommendList", recommended(2));
    build();
    ASSERT_TRUE(press(panelObj, "btn_Refresh"));
    ASSERT_TRUE(settle());
    platform::FrameLoop::runFrames(5 * 60);
    panelObj->setActive(false);
    const float frozen = panel->curTimer;
    // Ten hidden seconds are more than the 3 that were left, so the cooldown would have ended here
    // if the timer still ran.
    platform::FrameLoop::runFrames(10 * 60);
    EXPECT_FLOAT_EQ(panel->curTimer, frozen);
    EXPECT_TRUE(panel->isRefreshAble);

    panelObj->setActive(true);
    build();
    // It is Build that ends the cooldown; the frozen timer is not resumed.
    EXPECT_FALSE(panel->isRefreshAble);
    const size_t before = sent("guild/GuildRecommendList");
    ASSERT_TRUE(press(panelObj, "btn_Refresh"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("guild/GuildRecommendList"), before + 1) << "works at once";
    // The next cooldown lasts the full 8 seconds again.
    platform::FrameLoop::runFrames(7 * 60);
    EXPECT_TRUE(panel->isRefreshAble);
    platform::FrameLoop::runFrames(60);
    EXPECT_FALSE(panel->isRefreshAble);
}

// The cooldown starts with the press and not with a good answer, so a failed refresh has to wait
// as well. Unlike a new showing, a refresh does not hide the rows first, which is why they survive
// the error.
TEST_F(GuildListPanelTest, ARefusedRefreshKeepsItsCooldownAndTheRows) {
    server.setReply("guild/GuildRecommendList", recommended(3));
    build();
    server.setStatus("guild/GuildRecommendList", 500);
    ASSERT_TRUE(press(panelObj, "btn_Refresh"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(rowNames(), (V{"R1", "R2", "R3"}));
    EXPECT_TRUE(panel->isRefreshAble);
    EXPECT_FALSE(covered());
    // The empty() test comes first because back() on an empty vector is undefined.
    EXPECT_TRUE(toastTexts().empty() || toastTexts().back() != "Refreshed");
}

TEST_F(GuildListPanelTest, APublicGuildIsJoinedAfterTheQuestionAnotherGetsARequestAtOnce) {
    leaveOwnGuild();
    build();
    ASSERT_EQ(rowNames(), (V{"Open Door", "Quiet Hall", "Closed Gate", "Full House"}));

    // Quiet Hall takes requests only: sent at once, the toast after the server's answer.
    ASSERT_TRUE(press(row(1), "frame/btn_JoinApplication/button"));
    // Both checks run before settle(), while the request is still unanswered: no question is asked
    // and no toast comes early.
    EXPECT_FALSE(screenShown(Type::yes_no_popup));
    EXPECT_TRUE(toastTexts().empty());
    ASSERT_TRUE(settle());
    EXPECT_EQ(listPanelField("guild/GuildSendReqMsg", "guild_id"), "12");
    EXPECT_EQ(toastTexts(), (V{"Sent"}));
    // Closed Gate takes none: the refusal shows no sent toast.
    ASSERT_TRUE(press(row(2), "frame/btn_JoinApplication/button"));
    ASSERT_TRUE(settle());
    // The list order is not the id order: the rows are guilds 11, 12, 14 and 13. The id sent must
    // therefore come from the row's guild and not from its position.
    EXPECT_EQ(listPanelField("guild/GuildSendReqMsg", "guild_id"), "14");
    EXPECT_EQ(toastTexts(), (V{"Sent"}));
    EXPECT_EQ(refusals, (V{"SERVER_request_closed"}));

    // Open Door is public: the question first; no sends nothing.
    ASSERT_TRUE(press(row(0), "frame/btn_JoinApplication/button"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(screenShown(Type::yes_no_popup));
    EXPECT_EQ(textOf(screenView(Type::yes_no_popup), "PopUp/Text"), "Join Open Door?");
    ASSERT_TRUE(press(screenView(Type::yes_no_popup), "PopUp/btn/btn_no"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("guild/GuildJoin"), 0u);
    EXPECT_EQ(joined, 0);
    ASSERT_TRUE(press(row(0), "frame/btn_JoinApplication/button"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(press(screenView(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(listPanelField("guild/GuildJoin", "guild_id"), "11");
    EXPECT_EQ(joined, 1);
    // The join's reply alone makes the guild current; the test sends no further guild info
    // request.
    ASSERT_TRUE(GuildDataSet::getCurGuild());
    EXPECT_EQ(GuildDataSet::getCurGuild()->name, "Open Door");
}

// The panel does not compare the member count with the limit before it asks. The server decides,
// and its refusal must not raise guild_join_success.
TEST_F(GuildListPanelTest, AFullPublicGuildStillAsksAndTheServersRefusalRaisesNothing) {
    leaveOwnGuild();
    build();
    ASSERT_TRUE(press(row(3), "frame/btn_JoinApplication/button"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(screenShown(Type::yes_no_popup));
    ASSERT_TRUE(press(screenView(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(listPanelField("guild/GuildJoin", "guild_id"), "13");
    EXPECT_EQ(refusals, (V{"SERVER_guild_full"}));
    EXPECT_EQ(joined, 0);
}

TEST_F(GuildListPanelTest, AJoinQuestionNamesTheGuildWithoutOpeningItsMarkup) {
    server.setReply("guild/GuildRecommendList",
                    listOf("guild_recommend_list_response", "guild_recommend_list",
                           {listGuild(9, "<color=red>Red</color>")}));
    build();
    ASSERT_TRUE(press(row(0), "frame/btn_JoinApplication/button"));
    ASSERT_TRUE(settle());
    const std::string text = textOf(screenView(Type::yes_no_popup), "PopUp/Text");
    // The popup's text gets a zero-width space after each "<", while a row keeps the name
    // unchanged and turns rich text off. The literal is split before "color" because c is a hex
    // digit and would join the \x8B escape.
    EXPECT_EQ(text,
              "Join <\xE2\x80\x8B"
              "color=red>Red<\xE2\x80\x8B/color>?");
}

TEST_F(GuildListPanelTest, CreateAndRankingOpenTheirPopups) {
    platform::AudioRecorder::clear();
    ASSERT_TRUE(press(panelObj, "btn_DeptCreation/button"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(screenShown(Type::guild_create));
    // The create popup is closed before the panel beneath it is pressed again.
    UIManager::unload(Type::guild_create, false);
    ASSERT_TRUE(press(panelObj, "btn_DeptRanking/button"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(screenShown(Type::guild_info_popup));
    auto* info = testing_support::screenAs<GuildInfoPopup>(Type::guild_info_popup);
    // The ranking button opens the shared guild info popup directly on tab index 3.
    EXPECT_EQ(info->curTab, 3);
    EXPECT_EQ(clicks(), 2u);
}

}  // namespace
}  // namespace game
