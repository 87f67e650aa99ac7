// The story-progress actions: each report needs its "sfggm" and is answered with the current time.
#include "StoryActions.h"

#include <chrono>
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

Reply stageUpdate(const Fields& fields, std::initializer_list<const char*> required) {
    for (const char* name : required) {
        const auto value = field(fields, name);
        if (!value || value->empty()) return Reply::json({{"message", "invalid_parameter"}}, 400);
    }
    return Reply::json({{"stage_update_response",
                         {{"new_mail", false},
                          {"urgent_notice", ""},
                          {"current_tick", nowSeconds()},
                          {"guild_level", 0},
                          {"guild_welfare_list", nlohmann::json::array()}}}});
}

}  // namespace

void registerStoryActions(GameServer& server) {
    server.setHandler("story/Stage", [](const Fields& f) { return stageUpdate(f, {"sfggm", "is_sync"}); });
    server.setHandler("story/AbsentTime", [](const Fields& f) {
        return stageUpdate(f, {"sfggm", "now_long", "last_absent_timer_long", "absent_time"});
    });
}

}  // namespace server
