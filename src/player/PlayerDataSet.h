// Process-wide player state: the current player's record and the game-speed grants.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/GameSpeed.h"
#include "player/Player.h"

namespace game {

class PlayerDataSet {
public:
    // The current player; none until the game-server login reply has been applied.
    static std::shared_ptr<Player> player;

    static std::shared_ptr<Player> getPlayer() { return player; }

    // From the login reply: whether the player has ever bought in the store, the gold boxes left,
    // and the last save time (server unix seconds, 0 until known).
    static inline bool didInapp = false;
    static inline int32_t goldBoxLeft = 0;
    static inline int64_t last_save_time = 0;

    // Creates the current player from a player object, or refills the existing one. A value that is
    // not an object changes nothing (logged); throws platform::JsonError on an unreadable field.
    static void setPlayer(const platform::Json& json);
    // Replaces the server's grants with the object's "game_speed_data_list", sets their end times on
    // the engine clock and selects the fastest (updateMaxSpdTimeScale). Throws platform::JsonError
    // on an unreadable grant, leaving the grants as they were.
    static void setGameSpeedData(const platform::Json& json, bool force_to_speedup);
    // Stores the object's "last_save_time" when present.
    static void setSaveData(const platform::Json& json);

    // Game-speed grants: the server's, those won on the device, and the fastest active one (or none).
    static inline std::vector<std::shared_ptr<GameSpeed>> game_speed_list;
    static inline std::vector<std::shared_ptr<GameSpeed>> local_game_speed_list;
    static inline std::shared_ptr<GameSpeed> max_game_spd_data;

    // A new list of the grants: the local ones, then the server's (the same grant objects).
    static std::vector<std::shared_ptr<GameSpeed>> getGameSpeedUpList();
    static void addLocalSpeedUpData(std::shared_ptr<GameSpeed> grant);
    // Drops the grants whose end on the engine clock has come and selects the fastest (on equal scales
    // the earlier in getGameSpeedUpList). With one selected, the speed-up is set to the saved choice,
    // or on when force_to_speedup and the selection changed, and that choice is saved.
    static void updateMaxSpdTimeScale(bool force_to_speedup);

    static void reset();
};

}  // namespace game
