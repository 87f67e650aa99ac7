// The limited dungeon event: "limited_dungeon/LimitedDungeonPage", "...Deploy", "...Start", "...End",
// "...Clear" and "...Recv" over the event of data/limited_dungeon/Event.json (running from the run's first
// request), the sample player's guardians and the dungeon constants, kept per server run.
#pragma once

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

namespace server {

class GameServer;

// The event pages' two sources, each filled by the actions that own it: the quest area's pages and the
// limited dungeon's shop page (null while the event is over).
struct EventPageSources {
    std::function<nlohmann::json()> questPages;
    std::function<nlohmann::json()> shopPage;
};

void registerLimitedDungeonActions(GameServer& server, std::shared_ptr<EventPageSources> pages);

}  // namespace server
