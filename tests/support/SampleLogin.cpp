// The sample login moved to now.
#include "support/SampleLogin.h"
#include "GamePaths.h"

#include <chrono>
#include <fstream>

namespace testing_support {

nlohmann::json sampleLoginAsOfNow() {
    using nlohmann::json;
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/auth/Login.json");
    // Throws when the file is missing or is not valid JSON, which ends the test that asked for it.
    json login = json::parse(in);
    json& data = login["login_data"];
    const long long now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // With server_time 1000 and now 5000 the shift is 4000: a last_login_at of 400 becomes 4400,
    // still 600 seconds before the new server time.
    const long long shift = now - data["server_time"].get<long long>();
    auto move = [shift](json& value) {
        // Values that are not integers stay as they are, including the null that operator[]
        // creates for an absent member.
        if (value.is_number_integer()) value = value.get<long long>() + shift;
    };
    json& game = data["game_data"];
    move(data["server_time"]);
    move(game["player"]["last_login_at"]);
    move(game["player"]["sfg_update_at"]);
    move(game["save_data"]["last_save_time"]);
    // Asked first because operator[] would otherwise add the absent section to the login.
    if (game.contains("player_stamp")) move(game["player_stamp"]["refresh_at"]);
    if (game.contains("mine_data") && game["mine_data"].contains("player_mine"))
        move(game["mine_data"]["player_mine"]["harvest_update_at"]);
    return login;
}

}  // namespace testing_support
