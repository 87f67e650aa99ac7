// What a login leaves in the save file and the preference store: the large sample login (300 owned
// guardians) handed over on a fixed clock, saved at exit, both stores then read from disk as a new
// process would and compared entry by entry with the values the login file gives.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "core/config/SettingInfo.h"
#include "core/login/GameLogin.h"
#include "platform/Clock.h"
#include "platform/DataDir.h"
#include "platform/Json.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"
#include "platform/SaveFile.h"
#include "shell/data/DataManager.h"
#include "shell/data/ModelControl.h"
#include "support/TempDataFolder.h"
#include "GamePaths.h"

namespace game {
namespace saved_values {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Entries by key: "int 12", "float 1.5", "text 1.25e12".
using Stored = std::map<std::string, std::string>;

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string shown(const platform::SaveValue& value) {
    if (auto* i = std::get_if<int32_t>(&value)) return "int " + std::to_string(*i);
    if (auto* f = std::get_if<float>(&value)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "float %.9g", static_cast<double>(*f));
        return buf;
    }
    return "text " + std::get<std::string>(value);
}

Stored saveFileOnDisk() {
    Stored out;
    platform::SaveFile file;
    const fs::path path = platform::DataDir::get() / "0.es3";
    EXPECT_TRUE(fs::exists(path));
    EXPECT_TRUE(file.open(path, SettingInfo::savePassword)) << file.error();
    for (const auto& [key, value] : file.entries()) out[key] = shown(value);
    return out;
}

Stored prefsOnDisk() {
    Stored out;
    sqlite3* db = nullptr;
    const fs::path path = platform::DataDir::get() / "prefs.sqlite";
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, text_value, int_value FROM prefs", -1, &st, nullptr),
              SQLITE_OK);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (sqlite3_column_int(st, 1) == 1) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            out[key] = "text " + std::string(text ? text : "");
        } else {
            out[key] = "int " + std::to_string(sqlite3_column_int64(st, 3));
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// Loads the sample table sets, as the title does before the login.
void loadTables() {
    const fs::path data = GAME_SERVER_DATA_DIR;
    for (const auto& entry : fs::directory_iterator(data / "model/tables")) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() != ".json" || stem.find('.') != std::string::npos) continue;
        const std::string text = readText(entry.path());
        const platform::json::Document doc(text);
        auto& loaders = ModelControl::modelInitializer();
        if (auto it = loaders.find(stem); it != loaders.end() && it->second) {
            EXPECT_TRUE(it->second(doc.root())) << stem;
        }
    }
}

// The end of one process and the start of the next: both stores are read from disk again.
void restart() {
    DataManager::saveAtExit();
    DataManager::reset();
    platform::Prefs::close();
}

// Every entry both stores hold after the large sample login, by key. Each guardian's level and awaken
// are the login file's (read here with another reader); the player's entries are written out.
struct Expected {
    Stored saveFile, prefs;
};

Expected expectedAfterLogin(const json& login) {
    Expected e;
    e.saveFile = {{"1001_absent_timer", "text 1699999500"},     {"1001_last_sent_time", "text "},
                  {"1001_player_flask", "text 2.2500000000E+004"}, {"1001_player_gold", "text 1.500000E+006"},
                  {"1001_player_stage", "int 480"},             {"1001_sfg_update_at", "text 1700000000"}};
    e.prefs = {{"1001_absent_timer", "text 1699999500"},     {"1001_guide_count", "int 5"},
               {"1001_guide_id", "int 1"},                   {"1001_player_flask", "text 2.2500000000E+004"},
               {"1001_player_gold", "text 1.500000E+006"}, {"1001_player_stage", "int 480"},
               {"1001_sfg_update_at", "text 1700000000"}};
    size_t guardians = 0;
    for (const json& g : login.at("login_data").at("game_data").at("guardian_data").at("guardian_list")) {
        const std::string type = g.at("guardian_type");
        for (Stored* store : {&e.saveFile, &e.prefs}) {
            (*store)["1001_" + type + "_glevel"] = "int " + std::to_string(g.at("level").get<int>());
            (*store)["1001_" + type + "_gawaken"] = "int " + std::to_string(g.at("awaken").get<int>());
        }
        ++guardians;
    }
    EXPECT_EQ(guardians, 300u);
    return e;
}

// The first key whose entry differs, or that only one side holds.
testing::AssertionResult sameEntries(const Stored& held, const Stored& expected) {
    for (const auto& [key, value] : expected) {
        const auto it = held.find(key);
        if (it == held.end()) return testing::AssertionFailure() << key << " missing, expected " << value;
        if (it->second != value)
            return testing::AssertionFailure() << key << " holds " << it->second << ", expected " << value;
    }
    for (const auto& [key, value] : held)
        if (!expected.contains(key)) return testing::AssertionFailure() << key << " not expected, holds " << value;
    return testing::AssertionSuccess();
}

struct Case {
    const char* name;
    // Run before the login in a process of its own: what an earlier start left in the data folder.
    void (*before)();
};

class LoginSavedValuesTest : public testing::TestWithParam<Case> {};

TEST_P(LoginSavedValuesTest, BothStoresHoldTheLoginsValuesOnDisk) {
    testing_support::TempDataFolder folder("login-saved-values");
    platform::LogCapture quiet;
    platform::Clock::setFixed(1'800'000'000);
    const std::string text = readText(fs::path(GAME_SERVER_DATA_DIR) / "auth/Login.large.json");
    const json login = json::parse(text);
    if (GetParam().before) {
        GetParam().before();
        restart();
    }
    loadTables();
    const platform::json::Document doc(text);
    GameLogin::gameLoginLoaded(doc.root());
    restart();
    const Expected expected = expectedAfterLogin(login);
    EXPECT_TRUE(sameEntries(saveFileOnDisk(), expected.saveFile));
    EXPECT_TRUE(sameEntries(prefsOnDisk(), expected.prefs));
}

INSTANTIATE_TEST_SUITE_P(
    Starts, LoginSavedValuesTest,
    testing::Values(Case{"First", nullptr},
                    // Older progress of every guardian on the device: the server's newer values replace it.
                    Case{"OverOlderProgress",
                         [] {
                             DataManager::SetString("1001_sfg_update_at", "1600000000");
                             for (int i = 1; i <= 300; ++i) {
                                 char type[16];
                                 std::snprintf(type, sizeof type, "Legion%03d", i);
                                 DataManager::SetInt("1001_" + std::string(type) + "_glevel", 7000 + i);
                                 DataManager::SetInt("1001_" + std::string(type) + "_gawaken", 3);
                             }
                         }}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace saved_values
}  // namespace game
