// The guild war: a war-data reply with two 30-member queues stored, and the lobby's build and frame work.
#include <benchmark/benchmark.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "ScreenBench.h"
#include "core/time/TimeControl.h"
#include "guild/GuildDataSet.h"
#include "guildwar/ForceFightMainUI.h"
#include "guildwar/WarDataSet.h"
#include "guildwar/WarLogic.h"
#include "platform/Json.h"
#include "support/Screens.h"
#include "GamePaths.h"

namespace {

using game::WarDataSet;
using nlohmann::json;

// The order values are a shuffled 1 to 30 without repeats, because 17 and 30 share no factor: i =
// 0, 1, 2 give 1, 18, 5. The queue therefore arrives unsorted. The base keeps player ids of the
// two guilds apart, 1000 to 1029 against 5000 to 5029.
json warLobbyQueue(int guild, int base) {
    json queue = json::array();
    for (int i = 0; i < 30; ++i)
        queue.push_back({{"order", (i * 17) % 30 + 1},
                         {"player_id", base + i},
                         {"name", "member <" + std::to_string(i) + ">"},
                         {"skin", "normal"},
                         {"level1", 100 + i},
                         {"group", i % 4 + 1},
                         {"atk", 50000 + i * 311},
                         {"war_mode", i % 2},
                         {"guild", guild}});
    return queue;
}

// The war-data payload of a matched war in preparation.
std::string warLobbyPayload(int64_t now) {
    const json guild = {{"guild_id", 5}, {"name", "Night Owls"}, {"state", 2}, {"war_ticket", 3}, {"grade", 3},
                        {"rank", 4}, {"win", 7}, {"lose", 2}, {"ticket_charge_time", now - 100}, {"legion", "Meca"}};
    // The opponent is a copy with only the id and name replaced. Its id must match guild2_id in
    // war_data below, as 5 matches guild1_id.
    json oppo = guild;
    oppo["guild_id"] = 9;
    oppo["name"] = "Day Larks";
    // The start lies 600 after now, which keeps the war ahead of its start. view_last_war is 39,
    // one below the war_id of 40.
    return json{{"player", {{"id", 1}, {"level", 99}, {"guild_id", 5}, {"war_mode", 1}}},
                {"guild_war", guild},
                {"oppo_guild_war", oppo},
                {"war_data",
                 {{"war_id", 40}, {"state", 1}, {"start_at", now + 600}, {"guild1_id", 5}, {"guild2_id", 9},
                  {"guild1_legion", "Meca"}, {"guild2_legion", "Magi"}, {"guild1_queue", warLobbyQueue(5, 1000)},
                  {"guild2_queue", warLobbyQueue(9, 5000)}}},
                {"war_player", {{"guild_id", 5}, {"view_last_war", 39}}},
                {"is_join", true},
                {"is_auto_join", true}}
        .dump();
}

void BM_WarDataReplyTwoQueues(benchmark::State& state) {
    bench_screens::quietLog();
    const std::string text = warLobbyPayload(game::TimeControl::getServerConvertedTime2());
    // Parsed once, outside the loop, so the measured time is that of afterWarData alone. The
    // document is declared here because its root is read again on each pass.
    const platform::json::Document doc(text);
    for (auto _ : state) game::WarLogic::afterWarData(doc.root());
    const auto& war = WarDataSet::warMain;
    if (!war || !war->guild1OrderList || war->guild1OrderList->size() != 30 || !war->guild2OrderList ||
        war->guild2OrderList->size() != 30)
        state.SkipWithError("queues not stored");
}
BENCHMARK(BM_WarDataReplyTwoQueues)->Unit(benchmark::kMicrosecond);

// The lobby over the stored war data: its BuildMain, and one frame's work (ticket line, countdowns).
struct WarLobby {
    // Declared first, so the screen environment exists before the constructor body runs and is
    // destroyed last among the members.
    bench_screens::Screens screens{"bench-war-lobby"};
    game::ForceFightMainUI* ui = nullptr;
    WarLobby() {
        // The last argument of json::parse turns exceptions off: a missing or malformed file
        // yields a discarded value instead of a throw.
        std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/model/tables/guild.json");
        game::GuildDataSet::initModel(platform::json::Value(json::parse(in, nullptr, false)));
        // One clock reading serves both the war payload and the war window, so their times agree:
        // the war starts at now + 600, inside the window from now - 3600 to now + 3600.
        const int64_t now = game::TimeControl::getServerConvertedTime2();
        const platform::json::Document doc(warLobbyPayload(now));
        game::WarLogic::afterWarData(doc.root());
        WarDataSet::setWarInfo(platform::json::Value(
            json{{"war_info_response", {{"start_time", now - 3600}, {"end_time", now + 3600}, {"war_available", true}}}}));
        // Loaded only after the guild model, war data and war window are stored, so the lobby has
        // them from its first build. The benchmarks check ui for null before they use it.
        game::UIManager::load(game::UI::Type::forcefight_main);
        ui = testing_support::screenAs<game::ForceFightMainUI>(game::UI::Type::forcefight_main);
    }
};

void BM_WarLobbyBuildMain(benchmark::State& state) {
    WarLobby lobby;
    if (!lobby.ui) {
        state.SkipWithError("lobby not shown");
        return;
    }
    for (auto _ : state) lobby.ui->BuildMain();
}
BENCHMARK(BM_WarLobbyBuildMain)->Unit(benchmark::kMicrosecond);

void BM_WarLobbyFrame(benchmark::State& state) {
    WarLobby lobby;
    if (!lobby.ui) {
        state.SkipWithError("lobby not shown");
        return;
    }
    // One untimed build comes first, so the loop measures frame updates on a lobby that is already
    // drawn.
    lobby.ui->BuildMain();
    for (auto _ : state) {
        // Reset before each update, because time adds up across passes: at 1/60 s a step, 10 s is
        // reached after 600 updates, and a long run would otherwise mix polls into the average.
        lobby.ui->curCheckValue = 0;  // the 10 s poll stays out of the frame
        lobby.ui->update(1.0 / 60);
    }
}
BENCHMARK(BM_WarLobbyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
