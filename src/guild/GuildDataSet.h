// What the client knows of guilds: the tables of the set "guild" and the live state of the player's guild.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/foundation/FlatMap.h"
#include "core/foundation/Provided.h"
#include "guild/GuildRecords.h"
#include "platform/Json.h"

namespace platform {
struct Sprite;
}

namespace game {

struct WarFormulaModel;

class GuildDataSet {
  public:
    static constexpr int GUILD_RESEARCH_MAX_COUNT = 20;

    // Tables.
    static std::shared_ptr<GuildInfoModel> guild_info_model;  // none until the tables load
    static inline std::shared_ptr<const WarFormulaModel> war_formula_model;  // set by the war's tables
    static inline std::vector<std::shared_ptr<const GuildLevelModel>> guildLevelModelList;  // table order
    static inline FlatMap<int, std::shared_ptr<const GuildLevelModel>> guild_level_model_dict;
    static inline FlatMap<int, std::shared_ptr<const GuildWelfareModel>> guildWelfareModelDic;
    static inline std::vector<std::shared_ptr<const GuildWelfareRestrictionModel>> guildWelfareRestrictionModelList;

    // Live state.
    static inline std::map<int, std::shared_ptr<GuildWelfare>> guildWelfareDic;  // by welfare id
    static inline int login_in_guild = 0;  // the login's "is_in_guild", read while no own record is held
    static std::shared_ptr<PlayerGuild> curPlayerGuild;  // none when the player has no record
    static inline std::shared_ptr<Guild> curGuild;       // none when the player is in no guild
    static inline std::vector<std::shared_ptr<PlayerGuild>> memberList;  // in member order
    static std::optional<std::string> chatUrl;  // base URL of the chat server
    static inline int add_info_refresh_time = 0;  // seconds
    static inline std::vector<std::shared_ptr<GuildResearch>> researchList;
    static inline std::map<int, std::shared_ptr<GuildResearch>> researchDict;
    static inline int request_count = 0;
    // The waiting join requests by request id, in the server's order.
    static inline std::vector<std::pair<int, std::shared_ptr<GuildRequest>>> requestDict;

    // Member order: higher grade first, then higher hero level.
    static bool compareMember(const std::shared_ptr<PlayerGuild>& a, const std::shared_ptr<PlayerGuild>& b);

    // Reading.
    static std::shared_ptr<Guild> getCurGuild() { return curGuild; }
    static std::shared_ptr<PlayerGuild> getCurPlayerGuild() { return curPlayerGuild; }
    // Empty when no member list is held.
    static const std::vector<std::shared_ptr<PlayerGuild>>& getMemberList() { return memberList; }
    // How many members a list shows: no more than the guild holds (its max_member; none without a guild).
    // The members left out are logged under `tag`.
    static size_t shownMemberCount(const char* tag);
    static bool isGuildMaster();
    // Seconds between two silent guild information requests: the server's period, 10 below 1.
    static int getRefreshInfo();
    static std::shared_ptr<const GuildLevelModel> getGuildLevelModel(int level);
    static std::shared_ptr<PlayerGuild> getPlayerGuild(const std::string& playerName);
    static std::string getUserName(int userId);
    static std::shared_ptr<GuildResearch> getResearch(int id);
    // A new list in the server's order; empty when none wait.
    static std::vector<std::shared_ptr<GuildRequest>> getRequestList();
    static std::shared_ptr<const GuildWelfareModel> getGuildWelfareModel(int id);
    // The welfare rows in table order.
    static const std::vector<std::shared_ptr<const GuildWelfareModel>>& getGuildWelfareModelList();
    // The held buffs, by welfare id.
    static std::vector<std::shared_ptr<GuildWelfare>> getGuildWelfareList();
    // The held buff of a welfare id; for one never reported a fresh level-0 buff, not stored.
    static std::shared_ptr<GuildWelfare> getGuildWelfare(int id);
    static std::string getEmblemSpriteName(int value);
    static std::shared_ptr<platform::Sprite> getEmblemSprite(int value);
    // The diamond price of the welfare reset; -1 when the price table lacks it.
    static int resetGuildWelfareCost();
    // The welfare points a rebirth of the hero yields now.
    static BigDouble getRebirthWelfarePoint();
    // The rebirth rule on given inputs.
    static BigDouble rebirthWelfarePoint(int heroLevel, int stage,
                                         const std::vector<std::shared_ptr<const GuildWelfareRestrictionModel>>& rows);

    // Writing, from a reply's payload object; each reads one key and does nothing without it.
    static void updateGuildData(const platform::json::Value& json);    // "guild"
    static void updatePlayerGuild(const platform::json::Value& json);  // "player_guild"
    static void updatePlayerGuild(std::shared_ptr<PlayerGuild> record);  // none is ignored; raises nothing
    static void clearGuildData();
    static void updateGuildMemberList(const platform::json::Value& json);  // "guild_member_list"
    static void addGuildMemberList(const platform::json::Value& json);     // "new_member"
    // Replaces the member of the record's player in a held, non-empty list.
    static void updateGuildMember(std::shared_ptr<PlayerGuild> record);
    static void deleteGuildMember(int delId);
    static void updateChatUrl(const platform::json::Value& json);          // "chat_url"
    static void updateInfoRefreshTime(const platform::json::Value& json);  // "add_info_refresh_time"
    static void updateRequestCount(const platform::json::Value& json);     // "request_count"
    static void ClearRearchchList();
    static void updateResearchList(const platform::json::Value& json);  // "research_list"
    static void ClearReqDict();
    static void updateGuildRequest(const platform::json::Value& json);  // "guild_req_list"
    // Replaces the buffs from a "guild_welfare_list" array (none or no array empties them) and hands
    // them to the stat model.
    static void setGuildWelfareList(const platform::json::Value& array);
    // One welfare object replaces or joins the held buffs; all go to the stat model.
    static void setGuildWelfare(const platform::json::Value& json);

    // Loader (false for a set without its object) of the table set "guild" ("guild_model_set").
    static bool initModel(const platform::json::Value& json);
    // The guild war's part of the set ("war_formula_model" and the war's own tables), which the war
    // reads from its own folder, after every guild table: a refused row throws before anything is replaced.
    static inline constinit Provided<void(const platform::json::Value& set)> readWarTables{
        "GuildDataSet.readWarTables"};
    static void reset();
};

}  // namespace game
