// What the client knows of guilds: the constants row, level and welfare rows and the player's guild state.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "guild/GuildRecords.h"
#include "guildwar/WarRecords.h"
#include "platform/Json.h"

namespace game {

class GuildDataSet {
  public:
    static std::shared_ptr<GuildInfoModel> guild_info_model;  // none until the tables load
    static std::shared_ptr<PlayerGuild> curPlayerGuild;       // none when the player has no record
    static std::optional<std::string> chatUrl;                // base URL of the chat server
    static inline std::shared_ptr<const WarFormulaModel> war_formula_model;  // none until the tables load
    static inline std::map<int, std::shared_ptr<const GuildLevelModel>> guild_level_model_dict;
    static inline std::map<int, std::shared_ptr<const GuildWelfareModel>> guildWelfareModelDic;
    static inline std::vector<std::shared_ptr<GuildWelfare>> guildWelfareList;  // in reply order
    // The login's "is_in_guild", read while no membership record is loaded.
    static inline bool login_in_guild = false;

    static std::shared_ptr<PlayerGuild> getCurPlayerGuild() { return curPlayerGuild; }
    static std::shared_ptr<const GuildLevelModel> getGuildLevelModel(int level);
    static std::shared_ptr<const GuildWelfareModel> getGuildWelfareModel(int id);
    // Replaces the welfare buffs from a "guild_welfare_list" array and hands them to the stat model.
    static void setGuildWelfareList(const platform::json::Value& array);

    // Loader (false for a set without its object) of the table set "guild" ("guild_model_set"): the war
    // attack weights, the level rows, the guild war tables (WarDataSet) and the welfare rows.
    static bool initModel(const platform::json::Value& json);
    static void reset();
};

}  // namespace game
