// Static tables over real HTTP against the local game server: the list step, downloads of changed
// sets, the preference-store cache across restarts, damaged copies, failures, and the table caches'
// keys.
#include "shell/data/ModelControl.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "ModelActions.h"
#include "core/config/Setting.h"
#include "core/foundation/Lock.h"
#include "core/foundation/StopWatchUtil.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "battle/ActiveSkillDataSet.h"
#include "core/net/LocalSave.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/DataDir.h"
#include "platform/Engine.h"
#include "platform/Http.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"
#include "platform/Reset.h"
#include "stats/StatManager.h"
#include "support/SampleTables.h"
#include "support/Settle.h"
#include "support/TestServer.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using platform::Json;
using platform::Prefs;
using testing_support::TestServer;
using Keys = std::vector<std::string>;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A small table set: {"<key>_model_set": {"v": version}}. The recording loaders report the version.
Json table(const std::string& key, int version) { return {{key + "_model_set", {{"v", version}}}}; }

// The tables of a guardian set whose list holds a row that is not an object: its loader fails.
Json unreadableGuardianTable() { return {{"guardian_model_set", {{"guardian_model_list", Json::array({1})}}}}; }

// Serves the table sets from a folder of the test's own, and records what the loaders receive. The
// keys below have no loader of their own yet, so the test installs recording ones; "guardian" keeps
// its real loader.
class ModelControlTest : public testing::Test {
protected:
    static inline const Keys kRecorded = {"story", "player", "pickable", "hero"};

    void SetUp() override {
        modelDir = fs::temp_directory_path() / ("model-test-" + std::to_string(getpid()));
        fs::remove_all(modelDir);
        fs::create_directories(modelDir / "tables");
        server::registerModelActions(server.server(), modelDir.string());
        connect();
    }

    void TearDown() override {
        host.stopAllRoutines();
        commHost.stopAllRoutines();
        fs::remove_all(modelDir);
    }

    void connect() {
        Comm::init(&commHost);
        Comm::setSite(Comm::Type::main, server.baseUrl());
        CommUi::alert = [this](const std::string& text, bool) { alerts.push_back(text); };
        for (const auto& key : kRecorded) {
            ModelControl::modelInitializer()[key] = [this, key](const platform::json::Value& json) {
                const platform::json::Value set = json.find(key + "_model_set");
                if (set.contains("bad")) throw platform::JsonError("unreadable row");
                applied.push_back(key + "=" + std::to_string(set.find("v").toInt()));
                countsSeen.push_back(ModelControl::getCurModelCount());
                if (onApply) onApply(key);
                return true;
            };
        }
    }

    // A new start of the client: every process-wide state is cleared; the preference store is
    // saved and read back from its file.
    void restart() {
        host.stopAllRoutines();
        commHost.stopAllRoutines();
        testing_support::restartProcess();
        connect();
        server.clearReceived();
        applied.clear();
        countsSeen.clear();
        alerts.clear();
    }

    // Lists the sets in this order and writes their tables.
    void serve(const std::vector<std::pair<std::string, Json>>& sets) {
        Json list = Json::array();
        for (const auto& [key, tables] : sets) {
            list.push_back({{"key", key}});
            writeTable(key, tables);
        }
        std::ofstream(modelDir / "List.json") << Json{{"model", list}}.dump();
    }
    void writeTable(const std::string& key, const Json& tables) {
        std::ofstream(modelDir / "tables" / (key + ".json")) << tables.dump(2);
    }
    int64_t servedChecksum(const std::string& key) {
        return server::modelChecksum(readFile(modelDir / "tables" / (key + ".json")));
    }

    // Runs the load as the title sequence does, until it releases "title"; false when it never does.
    bool runLoad(std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        Lock::start("title");
        ModelControl::isStartModelProcess = false;
        host.startRoutine(ModelControl::load());
        return stepWhile([] { return Lock::onLock("title"); }, limit);
    }
    // Runs a load that is expected to stall: steps until it ends or no request has been in flight for
    // 30 frames after the first one went out, so a slow machine cannot make it look stalled early.
    bool runLoadUntilIdle() {
        Lock::start("title");
        ModelControl::isStartModelProcess = false;
        host.startRoutine(ModelControl::load());
        bool sent = false;
        int idleFrames = 0;
        stepWhile([&] {
            if (platform::Http::inFlight() > 0) sent = true, idleFrames = 0;
            else if (sent) ++idleFrames;
            return Lock::onLock("title") && idleFrames < 30;
        }, std::chrono::seconds(10));
        return !Lock::onLock("title");
    }
    bool stepWhile(const std::function<bool()>& pred, std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            platform::FrameLoop::step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    // Steps frames for a while, for the cases where nothing must happen.
    void stepFor(std::chrono::milliseconds time) {
        stepWhile([] { return true; }, time);
    }

    Keys detailKeys() const {
        Keys keys;
        for (const auto& request : server.receivedFor("model/Detail")) {
            for (const auto& [name, value] : request.fields)
                if (name == "key") keys.push_back(value);
        }
        return keys;
    }
    static std::optional<Json> cachedCopy(const std::string& key) {
        auto text = LocalSave::getModelData(key);
        if (!text) return std::nullopt;
        return platform::json::parse(*text);
    }

    TestServer server;
    platform::RoutineHost commHost;  // the request layer's start object
    platform::RoutineHost host;      // the title sequence, which runs the load
    fs::path modelDir;
    Keys applied;                 // "key=version", in the order the loaders ran
    std::vector<int> countsSeen;  // getCurModelCount() at each loader call
    Keys alerts;
    std::function<void(const std::string& key)> onApply;
};

TEST_F(ModelControlTest, FirstStartDownloadsEverySetInListOrderAndCachesIt) {
    serve({{"story", table("story", 1)}, {"player", table("player", 1)}, {"pickable", table("pickable", 1)}});
    EXPECT_EQ(ModelControl::getCurModelCount(), 0);
    auto watch = StopWatchUtil::create("load");

    ASSERT_TRUE(runLoad());

    EXPECT_EQ(detailKeys(), (Keys{"story", "player", "pickable"}));
    for (const auto& request : server.receivedFor("model/Detail")) EXPECT_EQ(request.fields.size(), 1u);
    EXPECT_TRUE(server.lastFields("model/List").empty());
    EXPECT_EQ(applied, (Keys{"story=1", "player=1", "pickable=1"}));
    EXPECT_EQ(countsSeen, (std::vector<int>{0, 1, 2}));  // a set counts once its detail is handled
    for (const auto& key : Keys{"story", "player", "pickable"}) {
        EXPECT_EQ(Prefs::GetString("model_checksum" + key), std::to_string(servedChecksum(key))) << key;
        EXPECT_EQ(cachedCopy(key), table(key, 1)) << key;
        EXPECT_TRUE(watch->check_time_dict.contains("load_model_" + key)) << key;
    }
    EXPECT_EQ(ModelControl::totalGetModel, 3);
    EXPECT_EQ(ModelControl::getCurModelCount(), 3);
    EXPECT_TRUE(ModelControl::isStartModelProcess);
    EXPECT_FALSE(Lock::onLock("model_control"));
    EXPECT_FALSE(ModelControl::currLoad.has_value());
    EXPECT_TRUE(alerts.empty());
}

TEST_F(ModelControlTest, LaterStartsDownloadOnlyChangedSetsAndApplyCachedOnesFirst) {
    serve({{"story", table("story", 1)}, {"player", table("player", 1)}, {"pickable", table("pickable", 1)}});
    ASSERT_TRUE(runLoad());

    writeTable("player", table("player", 2));
    restart();
    ASSERT_TRUE(runLoad());
    EXPECT_EQ(detailKeys(), (Keys{"player"}));
    // The cached sets run during the list step, before the downloaded set listed ahead of one of them.
    EXPECT_EQ(applied, (Keys{"story=1", "pickable=1", "player=2"}));
    EXPECT_EQ(Prefs::GetString("model_checksumplayer"), std::to_string(servedChecksum("player")));
    EXPECT_EQ(cachedCopy("player"), table("player", 2));
    EXPECT_EQ(ModelControl::totalGetModel, 1);

    restart();
    ASSERT_TRUE(runLoad());
    EXPECT_EQ(server.received().size(), 1u);  // the list alone
    EXPECT_EQ(applied, (Keys{"story=1", "player=2", "pickable=1"}));
    EXPECT_EQ(ModelControl::totalGetModel, 0);
    EXPECT_EQ(ModelControl::getCurModelCount(), 0);
    EXPECT_TRUE(ModelControl::isStartModelProcess);
}

TEST_F(ModelControlTest, CachesTheReplyTextAsReceived) {
    serve({{"story", table("story", 1)}});  // served indented
    ASSERT_TRUE(runLoad());
    EXPECT_EQ(LocalSave::getModelData("story"), readFile(modelDir / "tables" / "story.json"));

    restart();
    ASSERT_TRUE(runLoad());
    EXPECT_TRUE(detailKeys().empty());
    EXPECT_EQ(applied, (Keys{"story=1"}));
}

// More cached sets than the list step reads at once, among them changed and damaged copies: the
// cached ones still apply in list order during the list step, the others are downloaded after.
TEST_F(ModelControlTest, ManyCachedSetsApplyInListOrder) {
    const Keys keys = {"arena", "command_center", "dmon",  "dungeon", "equipment", "guildboss", "guild",
                       "invention", "dispatch",   "recruit", "shop",   "tourny",    "tower",     "cash"};
    auto record = [&] {
        for (const auto& key : keys) {
            ModelControl::modelInitializer()[key] = [this, key](const platform::json::Value& json) {
                const platform::json::Value set = json.find(key + "_model_set");
                applied.push_back(key + "=" + std::to_string(set.find("v").toInt()));
                return true;
            };
        }
    };
    std::vector<std::pair<std::string, Json>> sets;
    for (const auto& key : keys) sets.emplace_back(key, table(key, 1));
    serve(sets);
    record();
    ASSERT_TRUE(runLoad());
    ASSERT_EQ(applied.size(), keys.size());

    writeTable("dmon", table("dmon", 2));
    writeTable("tower", table("tower", 2));
    restart();
    record();
    LocalSave::setModelData("guild", "{\"guild_model_set\": ");
    ASSERT_TRUE(runLoad());
    EXPECT_EQ(detailKeys(), (Keys{"dmon", "guild", "tower"}));
    Keys expected;
    for (const auto& key : keys)
        if (key != "dmon" && key != "guild" && key != "tower") expected.push_back(key + "=1");
    for (const char* key : {"dmon=2", "guild=1", "tower=2"}) expected.push_back(key);
    EXPECT_EQ(applied, expected);
}

TEST_F(ModelControlTest, StoresTheListedChecksumNotOneInsideTheDetail) {
    server.setReply("model/List", {{"model", {{{"key", "story"}, {"checksum", 77}}}}});
    server.setReply("model/Detail", {{"story_model_set", {{"v", 1}}}, {"checksum", 5}});
    ASSERT_TRUE(runLoad());
    EXPECT_EQ(Prefs::GetString("model_checksumstory"), "77");
    EXPECT_EQ(LocalSave::getModelChecksum("story"), 77);
}

// The saved checksum decides between the cached copy (version 1) and a download (version 2).
TEST_F(ModelControlTest, SavedChecksumBelowOneOrDifferentMeansDownload) {
    struct Case {
        std::optional<std::string> saved;
        int64_t listed;
        bool download;
    };
    const Case cases[] = {
        {std::nullopt, 10, true}, {"", 10, true},   {"0", 0, true},   {"-3", -3, true},
        {"abc", 10, true},        {"9", 10, true},  {"10", 10, false}, {"9223372036854775807", INT64_MAX, false},
    };
    server.setReply("model/Detail", table("story", 2));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved.value_or("absent") + " / " + std::to_string(c.listed));
        restart();
        Prefs::DeleteAll();
        LocalSave::setModelData("story", table("story", 1).dump());
        if (c.saved) Prefs::SetString("model_checksumstory", *c.saved);
        server.setReply("model/List", {{"model", {{{"key", "story"}, {"checksum", c.listed}}}}});

        ASSERT_TRUE(runLoad());
        EXPECT_EQ(detailKeys().size(), c.download ? 1u : 0u);
        EXPECT_EQ(applied, (Keys{c.download ? "story=2" : "story=1"}));
        EXPECT_EQ(LocalSave::getModelChecksum("story"), c.listed);
    }
}

TEST_F(ModelControlTest, ListedChecksumZeroIsDownloadedAtEveryStart) {
    server.setReply("model/List", {{"model", {{{"key", "story"}, {"checksum", 0}}, {{"key", "player"}, {"checksum", 4}}}}});
    writeTable("story", table("story", 1));
    writeTable("player", table("player", 1));
    for (int start = 0; start < 3; ++start) {
        restart();
        ASSERT_TRUE(runLoad());
        EXPECT_EQ(detailKeys(), start == 0 ? (Keys{"story", "player"}) : (Keys{"story"})) << start;
    }
}

TEST_F(ModelControlTest, OnTheWinXpBuildStoryAndGuardianAreDownloadedAtEveryStart) {
    serve({{"story", table("story", 1)},
           {"guardian", platform::json::parse(testing_support::sampleTableText("guardian")).value()},
           {"player", table("player", 1)}});
    for (int start = 0; start < 3; ++start) {
        restart();
        Setting::isWinXp = true;
        ASSERT_TRUE(runLoad());
        EXPECT_EQ(detailKeys(), start == 0 ? (Keys{"story", "guardian", "player"}) : (Keys{"story", "guardian"}))
            << start;
        EXPECT_EQ(applied, start == 0 ? (Keys{"story=1", "player=1"}) : (Keys{"player=1", "story=1"})) << start;
        EXPECT_NE(GuardianDataSet::getModel("Mars"), nullptr);
        for (const auto& key : {"story", "guardian"}) {
            EXPECT_EQ(Prefs::GetString(std::string("model_checksum") + key), "0") << key;
            EXPECT_FALSE(LocalSave::getModelData(key).has_value()) << key;
        }
        EXPECT_EQ(LocalSave::getModelChecksum("player"), servedChecksum("player"));
    }
}

// A saved checksum over a copy that is missing or cannot be applied: the set is downloaded again and
// the good copy replaces the damaged one.
TEST_F(ModelControlTest, DamagedCachedCopyIsDownloadedAgain) {
    struct Case {
        const char* name;
        std::string key;
        std::optional<std::string> copy;  // none: the copy is gone
    };
    const Case cases[] = {
        {"missing", "story", std::nullopt},
        {"not JSON", "story", "{\"story_model_set\": {\"v\""},
        {"not an object", "story", "[1, 2]"},
        {"empty", "story", ""},
        {"loader cannot read it", "story", Json{{"story_model_set", {{"bad", true}}}}.dump()},
        {"guardian rows cannot be read", "guardian", unreadableGuardianTable().dump()},
        // Valid JSON, not the set's shape: the loader refuses it.
        {"guardian without its set", "guardian", R"({"other": 1})"},
        {"guardian set not an object", "guardian", R"({"guardian_model_set": 5})"},
        {"guardian set without its list", "guardian", R"({"guardian_model_set": {"rows": []}})"},
        {"guardian list not an array", "guardian", R"({"guardian_model_set": {"guardian_model_list": {}}})"},
    };
    serve({{"story", table("story", 1)},
           {"guardian", platform::json::parse(testing_support::sampleTableText("guardian")).value()},
           {"player", table("player", 1)}});
    ASSERT_TRUE(runLoad());
    const auto goodCopy = cachedCopy("guardian");
    ASSERT_TRUE(goodCopy.has_value());

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        if (c.copy) {
            LocalSave::setModelData(c.key, *c.copy);
        } else {
            Prefs::DeleteKey("model" + c.key);
        }
        platform::LogCapture log;
        ASSERT_TRUE(runLoad());
        EXPECT_EQ(detailKeys(), (Keys{c.key}));
        EXPECT_EQ(LocalSave::getModelChecksum(c.key), servedChecksum(c.key));
        EXPECT_EQ(cachedCopy(c.key), c.key == "story" ? table("story", 1) : *goodCopy);
        EXPECT_NE(GuardianDataSet::getModel("Sasquatch"), nullptr);
        EXPECT_EQ(applied, (c.key == "story" ? Keys{"player=1", "story=1"} : Keys{"story=1", "player=1"}));
        EXPECT_TRUE(log.contains("model_Enqueue"));
    }
}

TEST_F(ModelControlTest, NoChecksumStandsOverACopyBeingReplaced) {
    serve({{"story", table("story", 1)}, {"player", table("player", 1)}});
    ASSERT_TRUE(runLoad());
    writeTable("player", table("player", 2));
    restart();

    // The loader of a downloaded set runs before its copy is stored: by then the old checksum is gone,
    // so an interruption from here on leaves the set to be downloaded at the next start.
    std::optional<bool> checksumPresent;
    onApply = [&](const std::string& key) {
        if (key == "player") checksumPresent = Prefs::HasKey("model_checksumplayer");
    };
    ASSERT_TRUE(runLoad());
    ASSERT_TRUE(checksumPresent.has_value());
    EXPECT_FALSE(*checksumPresent);
    EXPECT_EQ(LocalSave::getModelChecksum("player"), servedChecksum("player"));
    EXPECT_EQ(cachedCopy("player"), table("player", 2));
}

// The store is flushed after each write of a replaced set: at every flush a checksum stands only over
// the copy it was listed with, so a crash anywhere leaves a set that loads or one that downloads again.
TEST_F(ModelControlTest, TheCopyReachesTheStoreBeforeItsChecksum) {
    serve({{"story", table("story", 1)}, {"player", table("player", 1)}});
    ASSERT_TRUE(runLoad());
    writeTable("player", table("player", 2));
    restart();

    Keys writes;
    std::vector<std::string> broken;
    const int listener = Prefs::addWriteListener([&](const std::string& key) {
        if (!key.ends_with("player")) return;
        writes.push_back(key);
        ASSERT_TRUE(Prefs::Save());
        if (LocalSave::getModelChecksum("player") == servedChecksum("player") &&
            cachedCopy("player") != table("player", 2))
            broken.push_back(key);
    });
    ASSERT_TRUE(runLoad());
    Prefs::removeWriteListener(listener);
    EXPECT_EQ(writes, (Keys{"model_checksumplayer", "modelplayer", "model_checksumplayer"}));
    EXPECT_TRUE(broken.empty()) << testing::PrintToString(broken);
    EXPECT_EQ(cachedCopy("player"), table("player", 2));
}

// Without an earlier copy to fall back to, the load stops on the set: "title" stays held, failedSet
// names it and the sets after it are not asked for; the next load asks for it again.
TEST_F(ModelControlTest, DownloadTheLoaderCannotReadIsNotCachedAndComesAgain) {
    for (const Json& guardian : {unreadableGuardianTable(), Json{{"guardian_model_set", "none"}}}) {
        SCOPED_TRACE(guardian.dump());
        serve({{"guardian", guardian}, {"story", table("story", 1)}});
        for (int start = 0; start < 2; ++start) {
            restart();
            if (start == 0) {
                Prefs::DeleteKey("model_checksumstory");
                Prefs::DeleteKey("modelstory");
            }
            platform::LogCapture log;
            EXPECT_FALSE(runLoadUntilIdle());
            EXPECT_EQ(detailKeys(), (Keys{"guardian"})) << start;
            EXPECT_TRUE(log.contains("model_apply_fail\tguardian")) << start;
            EXPECT_TRUE(log.contains("model_load_stopped\tguardian")) << start;
            EXPECT_EQ(ModelControl::failedSet, "guardian") << start;
            EXPECT_TRUE(Lock::onLock("title")) << start;
            EXPECT_FALSE(Prefs::HasKey("model_checksumguardian")) << start;
            EXPECT_FALSE(LocalSave::getModelData("guardian").has_value()) << start;
            EXPECT_TRUE(applied.empty()) << start;
        }
    }
    // With the server's table mended the next load goes through.
    writeTable("guardian", platform::json::parse(testing_support::sampleTableText("guardian")).value());
    host.stopAllRoutines();
    server.clearReceived();
    ASSERT_TRUE(runLoad());
    EXPECT_FALSE(ModelControl::failedSet.has_value());
    EXPECT_EQ(detailKeys(), (Keys{"guardian", "story"}));
    EXPECT_EQ(LocalSave::getModelChecksum("guardian"), servedChecksum("guardian"));
    EXPECT_EQ(applied, (Keys{"story=1"}));
}

// A download its loader refuses falls back to the copy of an earlier start when that loads whole; the
// copy stays without its checksum, so the next start downloads the set again.
TEST_F(ModelControlTest, ARefusedDownloadFallsBackToTheEarlierCopy) {
    serve({{"story", table("story", 1)}, {"player", table("player", 1)}});
    ASSERT_TRUE(runLoad());
    writeTable("story", Json{{"story_model_set", {{"v", 2}, {"bad", true}}}});
    restart();
    platform::LogCapture log;
    ASSERT_TRUE(runLoad());
    EXPECT_EQ(detailKeys(), (Keys{"story"}));
    EXPECT_EQ(applied, (Keys{"player=1", "story=1"}));
    EXPECT_TRUE(log.contains("model_cache_fallback\tstory"));
    EXPECT_FALSE(ModelControl::failedSet.has_value());
    EXPECT_FALSE(Prefs::HasKey("model_checksumstory"));
    EXPECT_EQ(cachedCopy("story"), table("story", 1));

    // Still refused at the next start: the same copy serves again.
    restart();
    ASSERT_TRUE(runLoad());
    EXPECT_EQ(detailKeys(), (Keys{"story"}));
    EXPECT_EQ(applied, (Keys{"player=1", "story=1"}));

    // An earlier copy that does not load whole either is dropped, and the load stops.
    restart();
    LocalSave::setModelData("story", Json{{"story_model_set", {{"bad", true}}}}.dump());
    platform::LogCapture dropped;
    EXPECT_FALSE(runLoadUntilIdle());
    EXPECT_TRUE(dropped.contains("model_cache_dropped\tstory"));
    EXPECT_EQ(ModelControl::failedSet, "story");
    EXPECT_FALSE(LocalSave::getModelData("story").has_value());
    EXPECT_EQ(applied, (Keys{"player=1"}));

    // The mended set is downloaded and cached.
    writeTable("story", table("story", 2));
    restart();
    ASSERT_TRUE(runLoad());
    EXPECT_EQ(applied, (Keys{"player=1", "story=2"}));
    EXPECT_EQ(LocalSave::getModelChecksum("story"), servedChecksum("story"));
    EXPECT_EQ(cachedCopy("story"), table("story", 2));
}

// Guardian rows without the fields a guardian needs are refused, the rest of the set applied; such a
// set is never cached, so a later start downloads it again rather than keep the damage. A cached copy
// with such rows (left by an older client) is downloaded again as well.
TEST_F(ModelControlTest, ASetWithRefusedRowsIsAppliedButNotCached) {
    Json guardian = platform::json::parse(testing_support::sampleTableText("guardian")).value();
    const Json sound = guardian;
    auto& rows = guardian["guardian_model_set"]["guardian_model_list"];
    for (auto& row : rows)
        if (row["guardian_type"] == "Mars") row.erase("attack");
    serve({{"guardian", guardian}, {"story", table("story", 1)}});
    for (int start = 0; start < 2; ++start) {
        restart();
        platform::LogCapture log;
        ASSERT_TRUE(runLoad());
        EXPECT_EQ(detailKeys(), (start == 0 ? Keys{"guardian", "story"} : Keys{"guardian"})) << start;
        EXPECT_TRUE(log.contains("model_rows_refused\tguardian\t1")) << start;
        EXPECT_TRUE(log.contains("model_not_cached\tguardian")) << start;
        EXPECT_EQ(GuardianDataSet::getModel("Mars"), nullptr) << start;
        EXPECT_NE(GuardianDataSet::getModel("Sasquatch"), nullptr) << start;
        for (const auto& row : sound["guardian_model_set"]["guardian_model_list"]) {
            const std::string type = row["guardian_type"].get<std::string>();
            if (type != "Mars") {
                EXPECT_NE(GuardianDataSet::getModel(type), nullptr) << type << " " << start;
            }
        }
        EXPECT_FALSE(Prefs::HasKey("model_checksumguardian")) << start;
        EXPECT_FALSE(LocalSave::getModelData("guardian").has_value()) << start;
    }

    writeTable("guardian", sound);
    restart();
    LocalSave::setModelData("guardian", guardian.dump());
    LocalSave::setModelChecksum("guardian", servedChecksum("guardian"));
    platform::LogCapture log;
    ASSERT_TRUE(runLoad());
    EXPECT_TRUE(log.contains("model_cache_dropped\tguardian"));
    EXPECT_EQ(detailKeys(), (Keys{"guardian"}));
    EXPECT_NE(GuardianDataSet::getModel("Mars"), nullptr);
    EXPECT_EQ(cachedCopy("guardian"), sound);
    EXPECT_EQ(LocalSave::getModelChecksum("guardian"), servedChecksum("guardian"));
}

// A cached copy its loader refuses is dropped from the cache even when the download fails too.
TEST_F(ModelControlTest, ARefusedCachedCopyIsDroppedFromTheCache) {
    serve({{"guardian", Json{{"guardian_model_set", "none"}}}});
    LocalSave::setModelData("guardian", R"({"guardian_model_set": 5})");
    LocalSave::setModelChecksum("guardian", servedChecksum("guardian"));
    server.setStatus("model/Detail", 500, R"({"message": "internal_server_error"})");
    platform::LogCapture log;
    EXPECT_FALSE(runLoadUntilIdle());
    EXPECT_TRUE(log.contains("model_cache_dropped\tguardian"));
    EXPECT_FALSE(Prefs::HasKey("model_checksumguardian"));
    EXPECT_FALSE(LocalSave::getModelData("guardian").has_value());
    EXPECT_EQ(detailKeys(), (Keys{"guardian"}));
}

TEST_F(ModelControlTest, UnknownKeyIsLoggedAndSkippedAndKeyWithoutLoaderIsCached) {
    serve({{"nosuch", table("nosuch", 1)}, {"tourny", table("tourny", 1)}, {"story", table("story", 1)}});
    // A known set whose content registered no loader.
    ModelControl::modelInitializer().at("tourny") = {};
    platform::LogCapture log;
    ASSERT_TRUE(runLoad());
    EXPECT_EQ(detailKeys(), (Keys{"nosuch", "tourny", "story"}));
    EXPECT_TRUE(log.contains("ModelControl\tmodel_key_fail\tnosuch"));
    EXPECT_FALSE(Prefs::HasKey("model_checksumnosuch"));
    EXPECT_FALSE(Prefs::HasKey("modelnosuch"));
    EXPECT_TRUE(log.contains("ModelControl\tmodel_not_handled\ttourny"));
    EXPECT_EQ(LocalSave::getModelChecksum("tourny"), servedChecksum("tourny"));
    EXPECT_EQ(applied, (Keys{"story=1"}));

    restart();
    ModelControl::modelInitializer().at("tourny") = {};
    ASSERT_TRUE(runLoad());
    EXPECT_EQ(detailKeys(), (Keys{"nosuch"}));  // "tourny" comes from the cache
}

TEST_F(ModelControlTest, ListEntriesWithoutKeyOrNumericChecksumAreSkipped) {
    server.setReply("model/List", {{"model",
                                    {{{"key", "story"}},
                                     {{"checksum", 5}},
                                     {{"key", 7}, {"checksum", 5}},
                                     {{"key", "player"}, {"checksum", "x"}},
                                     "pickable",
                                     {{"key", "pickable"}, {"checksum", "12"}}}}});
    writeTable("pickable", table("pickable", 1));
    platform::LogCapture log;
    ASSERT_TRUE(runLoad());
    EXPECT_EQ(detailKeys(), (Keys{"pickable"}));
    EXPECT_EQ(LocalSave::getModelChecksum("pickable"), 12);
    EXPECT_TRUE(log.contains("model_list_bad_entry"));
}

// A list reply that lists nothing usable fails the load: "title" stays and listFailed tells the title.
TEST_F(ModelControlTest, AListReplyWithoutAUsableListFailsTheLoad) {
    serve({{"story", table("story", 1)}});
    const struct {
        const char* name;
        std::function<void(TestServer&)> arrange;
    } cases[] = {
        {"empty body", [](TestServer& s) { s.setRawBody("model/List", ""); }},
        {"no array model", [](TestServer& s) { s.setReply("model/List", {{"other", 1}}); }},
        {"model an object", [](TestServer& s) { s.setReply("model/List", {{"model", {{"key", "story"}}}}); }},
        {"model empty", [](TestServer& s) { s.setReply("model/List", {{"model", Json::array()}}); }},
        {"no usable entry", [](TestServer& s) { s.setReply("model/List", {{"model", {{{"key", 5}}, "story"}}}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        c.arrange(server);
        platform::LogCapture log;
        EXPECT_FALSE(runLoadUntilIdle());
        EXPECT_TRUE(ModelControl::listFailed);
        EXPECT_TRUE(Lock::onLock("title"));
        EXPECT_FALSE(Lock::onLock("model_control"));
        EXPECT_TRUE(server.receivedFor("model/Detail").empty());
        EXPECT_TRUE(log.contains("model_list_fail"));
        EXPECT_TRUE(alerts.empty());

        // The next load, with the server's list back, goes through.
        host.stopAllRoutines();
        server.clearReply("model/List");
        ASSERT_TRUE(runLoad());
        EXPECT_FALSE(ModelControl::listFailed);
    }
}

// A failed request gets the central alert; the load waits for a reply that does not come.
TEST_F(ModelControlTest, FailedListKeepsTheLoadWaiting) {
    serve({{"story", table("story", 1)}});
    server.setStatus("model/List", 500, R"({"message": "internal_server_error"})");
    EXPECT_FALSE(runLoadUntilIdle());
    EXPECT_EQ(alerts, (Keys{"SERVER_internal_server_error"}));
    EXPECT_TRUE(Lock::onLock("title"));
    EXPECT_TRUE(Lock::onLock("model_control"));
    EXPECT_FALSE(ModelControl::isStartModelProcess);
    EXPECT_TRUE(server.receivedFor("model/Detail").empty());
}

TEST_F(ModelControlTest, FailedDetailKeepsTheLoadWaitingAndALaterLoadStartsAfresh) {
    serve({{"story", table("story", 1)}, {"player", table("player", 1)}});
    server.setStatus("model/Detail", 500, R"({"message": "internal_server_error"})");
    EXPECT_FALSE(runLoadUntilIdle());
    EXPECT_EQ(alerts, (Keys{"SERVER_internal_server_error"}));
    EXPECT_EQ(detailKeys(), (Keys{"story"}));  // one at a time: the next set is never asked for
    EXPECT_TRUE(Lock::onLock("title"));
    ASSERT_TRUE(ModelControl::currLoad.has_value());
    EXPECT_EQ(ModelControl::currLoad->first, "story");
    EXPECT_EQ(ModelControl::getCurModelCount(), 0);

    // The title sequence tries again once the server answers.
    host.stopAllRoutines();
    server.clearReply("model/Detail");
    server.clearReceived();
    ASSERT_TRUE(runLoad());
    EXPECT_EQ(detailKeys(), (Keys{"story", "player"}));
    EXPECT_EQ(applied, (Keys{"story=1", "player=1"}));
}

TEST_F(ModelControlTest, LateDetailOfAnAbandonedLoadIsIgnored) {
    serve({{"story", table("story", 1)}, {"player", table("player", 1)}});
    server.setDelay("model/Detail", 300);
    Lock::start("title");
    host.startRoutine(ModelControl::load());
    ASSERT_TRUE(stepWhile([this] { return server.receivedFor("model/Detail").empty(); }, std::chrono::seconds(5)));

    // The title sequence gives up on this load and starts another, which lists "player" alone.
    host.stopAllRoutines();
    server.setReply("model/List", {{"model", {{{"key", "player"}, {"checksum", 8}}}}});
    platform::LogCapture log;
    ASSERT_TRUE(runLoad());
    EXPECT_EQ(detailKeys(), (Keys{"story", "player"}));
    // The late reply may come after the second load has ended; wait for it rather than race it.
    stepWhile([&log] { return !log.contains("model_detail_stale\tstory"); }, std::chrono::seconds(5));
    EXPECT_TRUE(log.contains("model_detail_stale\tstory"));
    EXPECT_EQ(applied, (Keys{"player=1"}));
    EXPECT_EQ(cachedCopy("player"), table("player", 1));
    EXPECT_FALSE(Prefs::HasKey("model_checksumstory"));
}

TEST_F(ModelControlTest, DetailWithoutJsonObjectIsNotCached) {
    serve({{"story", table("story", 1)}, {"player", table("player", 1)}});
    server.setReply("model/Detail", "");  // a JSON string, not an object: the request layer rejects it
    EXPECT_FALSE(runLoadUntilIdle());
    EXPECT_FALSE(Prefs::HasKey("model_checksumstory"));

    host.stopAllRoutines();
    server.setRawBody("model/Detail", "");  // an empty body: success without any JSON
    server.clearReceived();
    platform::LogCapture log;
    EXPECT_FALSE(runLoadUntilIdle());  // no set to play on: the load stops
    EXPECT_TRUE(log.contains("model_detail_not_object\tstory"));
    EXPECT_EQ(ModelControl::failedSet, "story");
    EXPECT_EQ(detailKeys(), (Keys{"story"}));
    EXPECT_FALSE(Prefs::HasKey("model_checksumstory"));
    EXPECT_FALSE(Prefs::HasKey("model_checksumplayer"));
    EXPECT_TRUE(applied.empty());
}

// The local server's own tables, through its own handlers and the real guardian loader.
TEST(ModelControlLocalServerTest, SampleTablesLoadIntoTheGuardianDataSet) {
    TestServer server;
    platform::RoutineHost host;
    Comm::init(&host);
    Comm::setSite(Comm::Type::main, server.baseUrl());
    Lock::start("title");
    host.startRoutine(ModelControl::load());
    ASSERT_TRUE(platform::FrameLoop::runUntil(
        [] {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            return !Lock::onLock("title");
        },
        20000));

    const fs::path tables = fs::path(server::GameServer::defaultDataDir()) / "model/tables";
    EXPECT_EQ(LocalSave::getModelChecksum("guardian"),
              server::modelChecksum(testing_support::sampleTableText("guardian")));
    auto mars = GuardianDataSet::getModel("Mars");
    ASSERT_NE(mars, nullptr);
    EXPECT_EQ(mars->grade, 5);
    EXPECT_EQ(mars->shot_list, (std::vector<int32_t>{0, 12}));
    auto sasquatch = GuardianDataSet::getModel("Sasquatch");
    ASSERT_NE(sasquatch, nullptr);
    EXPECT_TRUE(sasquatch->isMeleeGuardian());
    EXPECT_TRUE(sasquatch->is_large_unit);
    EXPECT_EQ(GuardianDataSet::guardian_model_dict.size(), 41u) << "forty guardians and the hero's row";
    // The hero's row gives its walk and its blows; every guardian walks on the ground.
    auto hero = GuardianDataSet::getModel("Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_FLOAT_EQ(hero->attack_speed, 1.0f);
    EXPECT_FLOAT_EQ(hero->attack_range, 1.5f);
    EXPECT_FLOAT_EQ(hero->move_speed, 1.0f);
    EXPECT_EQ(StatManager::getMoveType(sasquatch->move_type), UnitMoveType::Ground);
    EXPECT_EQ(StatManager::getAttackType(sasquatch->attack_type), UnitAttackType::Ground);
    EXPECT_EQ(StatManager::getMoveType(mars->move_type), UnitMoveType::Ground);
    EXPECT_EQ(StatManager::getAttackType(mars->attack_type), UnitAttackType::GroundAndSky);
    // The sample guardians' skills and the skill table they name.
    auto smash = GuardianDataSet::getActiveModel(sasquatch->active_skill_id);
    ASSERT_NE(smash, nullptr);
    EXPECT_EQ(smash->exec_type, "bomb");
    EXPECT_NE(ActiveSkillDataSet::getTargetModel(smash->hitTargetId), nullptr);
    EXPECT_NE(ActiveSkillDataSet::getEffectObjectModel(smash->effect_object), nullptr);
    EXPECT_NE(ActiveSkillDataSet::getCCModel(smash->statusId), nullptr);
    EXPECT_NE(ActiveSkillDataSet::getEffectObjectModel(12), nullptr);

    // Every listed set has a table file, and each key names a file only through the plain form.
    const Json list = platform::json::parse(readFile(tables.parent_path() / "List.json")).value();
    for (const auto& entry : list.at("model")) EXPECT_TRUE(fs::exists(tables / (entry.at("key").get<std::string>() + ".json")));
    std::vector<int> statuses;
    for (const char* key : {"nosuch", "../List", ""}) {
        Comm::request(Comm::Type::main, "model/Detail", [&](const Response& res) { statuses.push_back(res.statusCode); },
                      [&](const Response& res) { statuses.push_back(res.statusCode); }, Comm::makeParam({"key", key}));
    }
    ASSERT_TRUE(platform::FrameLoop::runUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            return statuses.size() == 3;
        },
        20000));
    std::sort(statuses.begin(), statuses.end());
    EXPECT_EQ(statuses, (std::vector<int>{400, 400, 404}));
}

TEST(ModelControlRegistryTest, ContentsRegisterTheLoadersOfKnownSetsOnce) {
    EXPECT_EQ(ModelControl::checkLoaders(), std::vector<std::string>{});
    auto& loaders = ModelControl::modelInitializer();
    EXPECT_EQ(loaders.size(), 27u);
    for (const char* set : {"player", "story", "guardian", "active_skill_data", "tutorial", "pickable"})
        EXPECT_TRUE(loaders.at(set)) << set;
    for (const auto& [set, loader] : loaders) EXPECT_TRUE(loader) << set << " has no loader";
    // A swapped loader lasts until the reset, which brings the registered one back.
    loaders.at("player") = {};
    platform::resetAll();
    EXPECT_TRUE(ModelControl::modelInitializer().at("player"));
}

TEST(ModelChecksumTest, StablePositiveAndChangingWithTheContent) {
    const std::string a = R"({"story_model_set": {"v": 1}})";
    EXPECT_EQ(server::modelChecksum(a), server::modelChecksum(std::string(a)));
    EXPECT_NE(server::modelChecksum(a), server::modelChecksum(R"({"story_model_set": {"v": 2}})"));
    for (const std::string& text : {std::string(), a, std::string(1000, '\xff')}) EXPECT_GE(server::modelChecksum(text), 1);
}

TEST(LocalSaveTest, ChecksumsReadBackAsSignedNumbersAndBadTextAsZero) {
    struct Case {
        std::optional<std::string> stored;
        int64_t value;
    };
    const Case cases[] = {{std::nullopt, 0}, {"", 0},   {"123", 123}, {"-5", -5}, {"9223372036854775807", INT64_MAX},
                          {"abc", 0},        {"12x", 0}, {" 1", 0},   {"99999999999999999999", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("absent"));
        Prefs::DeleteAll();
        if (c.stored) {
            Prefs::SetString("model_checksumarena", *c.stored);
            Prefs::SetString("locale_checksumKorean", *c.stored);
        }
        platform::LogCapture log;
        EXPECT_EQ(LocalSave::getModelChecksum("arena"), c.value);
        EXPECT_TRUE(log.contains("getModelChecksum org value = " + c.stored.value_or("")));
        EXPECT_EQ(LocalSave::getLocaleChecksum("Korean"), c.value);
    }
}

TEST(LocalSaveTest, KeysOfTheTableAndTextCaches) {
    LocalSave::setModelChecksum("arena", -42);
    LocalSave::setModelData("arena", R"({"arena_model_set": {}})");
    LocalSave::setClientLocale("A||a\nB||b");
    LocalSave::setLocaleChecksum("Korean", 9001);
    EXPECT_EQ(Prefs::GetString("model_checksumarena"), "-42");
    EXPECT_EQ(Prefs::GetString("modelarena"), R"({"arena_model_set": {}})");
    EXPECT_EQ(Prefs::GetString("locale_client"), "A||a\nB||b");
    EXPECT_EQ(Prefs::GetString("locale_checksumKorean"), "9001");
    EXPECT_EQ(LocalSave::getModelData("arena"), R"({"arena_model_set": {}})");
    EXPECT_EQ(LocalSave::getClientLocale(), "A||a\nB||b");

    LocalSave::deleteChecksum("arena");
    EXPECT_FALSE(Prefs::HasKey("model_checksumarena"));
    EXPECT_EQ(LocalSave::getModelChecksum("arena"), 0);
    EXPECT_TRUE(LocalSave::getModelData("arena").has_value());  // the copy stays; without its checksum it is unused
    EXPECT_FALSE(LocalSave::getModelData("story").has_value());
    Prefs::DeleteKey("locale_client");
    EXPECT_FALSE(LocalSave::getClientLocale().has_value());
}

}  // namespace
}  // namespace game
