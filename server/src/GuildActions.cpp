// The guild world of a server run and its actions.
#include "GuildActions.h"

#include <memory>
#include <mutex>

#include "GameServer.h"

namespace server {
namespace guild_actions {

struct GuildWorld {
    std::mutex mutex;
    int64_t playerGuildId = 0;
    std::string playerName;
    nlohmann::json report = {{"guild_level", 0}, {"guild_welfare_list", nlohmann::json::array()}, {"is_in_guild", 0}};
};

std::mutex& worldMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<GuildWorld>& currentWorld() {
    static std::shared_ptr<GuildWorld> world;
    return world;
}

std::shared_ptr<GuildWorld> world() {
    std::lock_guard lock(worldMutex());
    return currentWorld();
}

}  // namespace guild_actions

void registerGuildActions(GameServer&) {
    using namespace guild_actions;
    auto fresh = std::make_shared<GuildWorld>();
    std::lock_guard lock(worldMutex());
    currentWorld() = fresh;
}

int64_t serverGuildIdOfPlayer() {
    const auto w = guild_actions::world();
    if (!w) return 0;
    std::lock_guard lock(w->mutex);
    return w->playerGuildId;
}

std::string serverPlayerName() {
    const auto w = guild_actions::world();
    if (!w) return {};
    std::lock_guard lock(w->mutex);
    return w->playerName;
}

nlohmann::json serverGuildReport() {
    const auto w = guild_actions::world();
    if (!w) return {{"guild_level", 0}, {"guild_welfare_list", nlohmann::json::array()}, {"is_in_guild", 0}};
    std::lock_guard lock(w->mutex);
    return w->report;
}

}  // namespace server
