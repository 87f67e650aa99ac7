// The fixture of the tournament popup tests: the guild war lobby opened over the local server in a
// tournament sample, and the taps, texts and sounds the tests read.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Form.h"
#include "core/foundation/SimpleRoutine.h"
#include "core/net/Comm.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildLogic.h"
#include "guildwar/WarDataSet.h"
#include "guildwar/WarLogic.h"
#include "platform/Audio.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace game::tour_test {

using nlohmann::json;
using Type = UI::Type;
using V = std::vector<std::string>;

// Parsing runs with exceptions off, so a missing or malformed file gives a discarded value instead
// of a throw here. A missing file leaves the text empty, which does not parse either. Indexing a
// discarded value with a key, as the login lookup would, does throw.
inline json tourServerFile(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// Most helpers hold ASSERT checks, and a fatal one returns only from the helper it stands in. A
// caller must wrap the call in ASSERT_NO_FATAL_FAILURE, or the test runs on with a screen that was
// not opened.
class TourLobbyTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        // With the step fixed, a frame count is a set length of time: the 15 frames of step() are
        // 15/60 = 0.25 seconds.
        platform::FrameLoop::setFixedStep(1.0 / 60);
        ASSERT_NO_FATAL_FAILURE(openScreens());
        SimpleRoutine::init(&host);
        WarDataSet::reset();
        // Each line is a key, two bars and a text, with {0} as the place of an argument, so "Day
        // #{0}" reads "Day #1" for the first day. The texts differ from key to key, so a test that
        // reads one also learns which key was used.
        Locale::localeDataProc(std::string(
            "TOURNAMENT_SCHEDULE||Calendar\nTOURNAMENT_MATCH||Bracket\nTOURNAMENT_SCHEDULE_DAY||Day #{0}\n"
            "TOURNAMENT_SCHEDULE_INFO||Live from round 4\nTOURNAMENT_SCHEDULE_MATCH||Match {0}\n"
            "TOURNAMENT_SCHEDULE_DESC1||R64\nTOURNAMENT_SCHEDULE_DESC2||R32\nTOURNAMENT_SCHEDULE_DESC3||R16\n"
            "TOURNAMENT_SCHEDULE_DESC4||QF\nTOURNAMENT_SCHEDULE_DESC5||SF\nTOURNAMENT_SCHEDULE_DESC6||Third\n"
            "TOURNAMENT_SCHEDULE_DESC7||Last\nTOURNAMENT_SCHEDULE_WATCH||On air\nTOURNAMENT_MATCH_LEAGUE||League #{0}\n"
            "TOURNAMENT_OBSERVE_TITLE||Live wars\nTOURNAMENT_OBSERVE_ENTRY||Go watch\nFORCEFIGHT_LIVE_VIEW_MSG||Now\n"
            "TOURNAMENT_OBSERVE_SELECT||Pick a war\nSERVER_invalid_round||Not this round\nTOURNAMENT_ENDED||All over\n"
            "SERVER_war_ended||War done\nTOURNAMENT_ROUND_4_MATCH_1||R4 M1\nTOURNAMENT_ROUND_4_MATCH_2||R4 M2\n"
            "TOURNAMENT_ROUND_4_MATCH_3||R4 M3\nTOURNAMENT_ROUND_4_MATCH_4||R4 M4\nTOURNAMENT_ROUND_5_MATCH_1||R5 M1\n"
            "TOURNAMENT_ROUND_5_MATCH_2||R5 M2\nTOURNAMENT_ROUND_5_MATCH_3||R5 M3\nTOURNAMENT_ROUND_5_MATCH_4||R5 M4\n"
            "TOURNAMENT_ROUND_6_MATCH_1||R6 M1\nTOURNAMENT_ROUND_6_MATCH_2||R6 M2\nTOURNAMENT_ROUND_6_MATCH_3||R6 M3\n"
            "TOURNAMENT_ROUND_7_MATCH_1||R7 M1\nCANT_WATCH_OWN_GUILD||Own guild\n"
            "FORCEFIGHT_TOUR_WATCH_NOT_START||Not started\nTOURNAMENT_WATCH_BUTTON||Watch\n"));
        ASSERT_TRUE(GuildDataSet::initModel(platform::json::Value(tourServerFile("model/tables/guild.json"))));
        PlayerDataSet::setPlayer(
            platform::json::Value(tourServerFile("auth/Login.json")["login_data"]["game_data"]["player"]));
        PrefabManager::initAtlas();
        // The watch popup's test reads these two names back from the emblem images of the first
        // row.
        for (const char* name : {"ui_dept_emblem_shooting", "ui_dept_emblem_rhythm"}) {
            auto sprite = std::make_shared<platform::Sprite>();
            sprite->name = name;
            (*PrefabManager::spriteDict)[sprite->name] = sprite;
        }
        SoundControl::init(nullptr);
        for (const char* clip : {"btn_normal", "btn_menu"})
            ResourceManager::addTitleSound(clip,
                                           std::make_shared<platform::AudioClip>(platform::AudioClip{clip, 0.1}));
        // The guild data arrives through a request, so curGuild can be checked only after
        // settle().
        GuildLogic::reqGuildInfo(nullptr);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(GuildDataSet::curGuild);
        if (GuildDataSet::curPlayerGuild) GuildDataSet::curPlayerGuild->attendance_reward = false;
        GameMain::isRun = true;
        GameMain::currentState = GameMain::GAME_MODE::STAGE;
        ASSERT_NO_FATAL_FAILURE(useSample("tournament_live"));
        // Forgets the requests of the setup itself, so that sent() counts from the start of the
        // test body.
        server.clearReceived();
    }
    // Both are static members and outlive the fixture, so they are put back for whichever test
    // runs next.
    void TearDown() override {
        GameMain::isRun = false;
        GameMain::currentState = GameMain::GAME_MODE::INIT;
    }

    // The server's war starts again from a named sample.
    void useSample(const std::string& name) {
        bool done = false;
        // Both callbacks set the flag, so it proves an answer came and not that the server
        // accepted the sample. They hold a reference to a local, which is why the request is
        // settled before this method returns.
        Comm::request(
            Comm::Type::main, "war/UseSample", [&](const Response&) { done = true; },
            [&](const Response&) { done = true; }, Params{"name", name});
        ASSERT_TRUE(settle());
        ASSERT_TRUE(done);
    }
    // The lobby as the guild panel opens it: the war information, then the screen with its war data, and
    // a frame step so that its tournament buttons are drawn.
    void openLobby() {
        WarLogic::reqWarInfo(nullptr);
        ASSERT_TRUE(settle());
        UIManager::load(Type::forcefight_main);
        platform::FrameLoop::runFrames(1);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::forcefight_main));
        // A zero step refreshes the tree without moving time on.
        canvas->updateTree(0);
        step();
    }
    // A quarter second of frames, requests answered before it ends.
    void step() {
        // The frames and the tree update below must cover the same time, so a new frame count
        // needs a new 0.25.
        platform::FrameLoop::runFrames(15);
        canvas->updateTree(0.25);
        ASSERT_TRUE(settleStill());
    }
    // Waits for whatever the tap requested, then refreshes the tree, so the caller can read texts
    // and visibility at once.
    void tapIn(Type type, const std::string& path) {
        ASSERT_TRUE(testing_support::press(screenView(type), path)) << path;
        ASSERT_TRUE(settleStill());
        canvas->updateTree(0);
    }
    static platform::GameObject* screenView(Type type) { return testing_support::screenView(type); }
    static bool screenShown(Type type) { return testing_support::screenShown(type); }
    static std::string textIn(Type type, const std::string& path) {
        return testing_support::textOf(screenView(type), path);
    }
    static bool shownIn(Type type, const std::string& path) {
        return testing_support::isShown(screenView(type), path);
    }
    size_t sent(const char* action) const { return server.receivedFor(action).size(); }
    // Looks at the latest request for the action only. A field that was not sent reads as an empty
    // string, the same as one sent empty.
    std::string field(const char* action, const char* name) const {
        return server::field(server.lastFields(action), name).value_or("");
    }
    // Counts every recorded play of the clip, so tests take the count before an action and compare
    // the difference.
    static size_t sounds(const char* clip) {
        size_t n = 0;
        for (const auto& e : platform::AudioRecorder::plays("EffectSound")) n += e.clip == clip ? 1 : 0;
        return n;
    }
    static std::string lastToast() {
        const auto t = testing_support::toastTexts();
        return t.empty() ? "" : t.back();
    }
    static size_t toastCount() { return testing_support::toastTexts().size(); }
};

}  // namespace game::tour_test
