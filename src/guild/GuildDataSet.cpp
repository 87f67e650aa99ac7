// The guild state of the process.
#include "guild/GuildDataSet.h"

#include "platform/Reset.h"

namespace game {
namespace {
const bool kReset = platform::onReset([] { GuildDataSet::reset(); });
}  // namespace

std::shared_ptr<GuildInfoModel> GuildDataSet::guild_info_model;
std::shared_ptr<PlayerGuild> GuildDataSet::curPlayerGuild;
std::optional<std::string> GuildDataSet::chatUrl;

void GuildDataSet::reset() {
    guild_info_model.reset();
    curPlayerGuild.reset();
    chatUrl.reset();
}

}  // namespace game
