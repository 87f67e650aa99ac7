// The story-progress actions: each report needs its "sfggm" and is answered with the current time.
#include "StoryActions.h"

#include <chrono>
#include <memory>
#include <atomic>
#include <optional>

#include "GameServer.h"

namespace server {
namespace {

std::optional<std::string> field(const Fields& fields, const std::string& name) {
    for (const auto& [n, v] : fields)
        if (n == name) return v;
    return std::nullopt;
}

long long nowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// The sample player's guild as the login gives it ("guild_level", "guild_welfare_list" of
// auth/Login.json), so that a report keeps the guild the login set up; level 0 and no welfare without it.
nlohmann::json sampleGuild(const std::string& dataDir) {
    nlohmann::json guild = {{"guild_level", 0}, {"guild_welfare_list", nlohmann::json::array()}};
    if (const auto text = readFile(dataDir + "/auth/Login.json")) {
        const auto doc = nlohmann::json::parse(*text, nullptr, false);
        const auto* login = doc.is_object() && doc.contains("login_data") ? &doc["login_data"] : nullptr;
        if (login && login->is_object()) {
            if (login->contains("guild_level")) guild["guild_level"] = (*login)["guild_level"];
            if (login->contains("guild_welfare_list")) guild["guild_welfare_list"] = (*login)["guild_welfare_list"];
        }
    }
    return guild;
}

Reply stageUpdate(const std::string& dataDir, const Fields& fields, std::initializer_list<const char*> required) {
    for (const char* name : required) {
        const auto value = field(fields, name);
        if (!value || value->empty()) return Reply::json({{"message", "invalid_parameter"}}, 400);
    }
    const nlohmann::json guild = sampleGuild(dataDir);
    return Reply::json({{"stage_update_response",
                         {{"new_mail", false},
                          {"urgent_notice", ""},
                          {"current_tick", nowSeconds()},
                          {"guild_level", guild["guild_level"]},
                          {"guild_welfare_list", guild["guild_welfare_list"]}}}});
}

// The gold box prizes in turn, from story/GoldBox.prizes.json ({"prizes": [{"cash": 0, "gold_multiply": 3}, ...]});
// without the file every box gives a gold multiplier of 1.
Reply goldBox(const std::string& dataDir, const Fields& fields, std::atomic<size_t>& next) {
    for (const char* name : {"ad", "sfggm", "show_adv"})
        if (!field(fields, name)) return Reply::json({{"message", "invalid_parameter"}}, 400);
    nlohmann::json prize = {{"cash", 0}, {"gold_multiply", 1}};
    if (const auto text = readFile(dataDir + "/story/GoldBox.prizes.json")) {
        const auto doc = nlohmann::json::parse(*text, nullptr, false);
        if (!doc.is_discarded() && doc.contains("prizes") && doc["prizes"].is_array() && !doc["prizes"].empty())
            prize = doc["prizes"][next++ % doc["prizes"].size()];
    }
    return Reply::json({{"gold_box_response",
                         {{"player", {{"id", 1001}, {"cash", 3000 + prize.value("cash", 0)}}},
                          {"cash", prize.value("cash", 0)},
                          {"gold_multiply", prize.value("gold_multiply", 0)},
                          {"player_stamp", nlohmann::json::object()}}}});
}

}  // namespace

void registerStoryActions(GameServer& server) {
    server.setHandler("story/GoldBox", [dataDir = server.dataDir(), next = std::make_shared<std::atomic<size_t>>(0)](
                                           const Fields& f) { return goldBox(dataDir, f, *next); });
    server.setHandler("story/Stage", [dataDir = server.dataDir()](const Fields& f) {
        return stageUpdate(dataDir, f, {"sfggm", "is_sync"});
    });
    server.setHandler("story/AbsentTime", [dataDir = server.dataDir()](const Fields& f) {
        return stageUpdate(dataDir, f, {"sfggm", "now_long", "last_absent_timer_long", "absent_time"});
    });
}

}  // namespace server
