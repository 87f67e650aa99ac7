// Process-wide player state: the current player's record, the "player" tables (ad-stamp constants and
// content-unlock rules), the contents just opened, the player stamp, the game-speed grants and the
// login flags.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/foundation/FlatMap.h"
#include "core/foundation/Provided.h"
#include "player/ContentOpenModel.h"
#include "player/GameSpeed.h"
#include "player/Player.h"
#include "player/PlayerStamp.h"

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
    // From the market replies.
    static inline int32_t player_mileage = 0;
    static inline int32_t current_month_mileage = 0;

    // The "player" tables.
    static inline std::shared_ptr<StampConstModel> stampConstModel;
    static inline FlatMap<ContentOpenModel::ContentType, std::shared_ptr<ContentOpenModel>>
        contentOpenModelDic;
    // Contents the server has just opened; none when there are none to show.
    static inline std::optional<std::vector<std::shared_ptr<ContentOpenModel>>> contentOpenList;
    static inline std::shared_ptr<PlayerStamp> playerStamp;
    // The name the server last accepted in a duplicate check.
    static inline std::string duplicateNickname;

    // Loader of the table set "player" ("player_model_set"): the stamp constants and the unlock rows
    // by content type. Throws platform::JsonError on an unreadable row, leaving the tables as they were;
    // a set without "player_model_set" is refused (false).
    static bool initModel(const platform::json::Value& json);
    // The unlock row of a content type; none when the table has none.
    static std::shared_ptr<ContentOpenModel> getContentOpenModel(ContentOpenModel::ContentType type);
    // Replaces contentOpenList with the rows of an array; anything else (or none) clears it.
    static void setContentOpenList(const platform::json::Value& json);
    static void setContentOpenList(const platform::Json* json) {
        setContentOpenList(json ? platform::json::Value(*json) : platform::json::Value());
    }
    static void setContentOpenListEmpty() { contentOpenList.reset(); }
    // A new stamp record from an object (none changes nothing); raises RemoveAd when its
    // adv_removed is 1.
    static void setPlayerStamp(const platform::json::Value& json);
    static void setPlayerStamp(const platform::Json* json) {
        setPlayerStamp(json ? platform::json::Value(*json) : platform::json::Value());
    }
    static void setDuplicateNickname(const std::string& name) { duplicateNickname = name; }
    // The live guild membership's guild id, else the player's guild_id, else 0.
    static int32_t getGuildId();
    // The guild id of the live guild membership; none without one. The guild gives it.
    static inline constinit Provided<std::optional<int32_t>()> joinedGuildId{"PlayerDataSet.joinedGuildId"};
    // Drops the previous account's guardians when another account logs in. The guardians give it.
    static inline constinit Provided<void()> forgetAccountGuardians{"PlayerDataSet.forgetAccountGuardians"};

    // Creates the current player from a player object, or refills the existing one. An object of
    // another id makes a new record and drops the previous player's guardians. A value that is not an
    // object changes nothing (logged); throws platform::JsonError on an unreadable field.
    static void setPlayer(const platform::json::Value& json);
    // Replaces the server's grants with the object's "game_speed_data_list", sets their end times on
    // the engine clock and selects the fastest (updateMaxSpdTimeScale). Throws platform::JsonError
    // on an unreadable grant, leaving the grants as they were.
    static void setGameSpeedData(const platform::json::Value& json, bool force_to_speedup);
    // Stores the object's "last_save_time" when present.
    static void setSaveData(const platform::json::Value& json);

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
