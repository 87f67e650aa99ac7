// The guild war tables the client holds for the run.
#pragma once

#include <map>
#include <memory>

#include "guildwar/WarRecords.h"
#include "platform/Json.h"

namespace game {

class WarDataSet {
  public:
    // Research rows by type, then level; the first row of a type and level wins.
    static inline std::map<int, std::map<int, std::shared_ptr<const GuildwarResearchModel>>>
        guildwarResearchDict;

    // The last war information; none before the first. The war's requests fill it.
    static inline std::shared_ptr<WarInfo> warInfo;

    // Takes the war tables from the guild table set's "guild_model_set" object; an absent table keeps
    // what was held. Only the research table is read so far.
    static void setDataSet(const platform::json::Value& json);
    // The research row of that type and level; none when the table holds no such row.
    static std::shared_ptr<const GuildwarResearchModel> getRearchModelOne(int type, int level);

    static void reset();
};

}  // namespace game
