// What the player's rules take from the guild: the live membership's guild id, the guild's members of
// a story report's reply (the guild level of the stats and, when present, the welfare list) and the
// guide-quest condition of membership.
#include "core/foundation/Updater.h"
#include "guild/GuildDataSet.h"
#include "player/GuideQuestModel.h"
#include "player/PlayerDataSet.h"
#include "player/StoryLogic.h"
#include "stats/StatManager.h"

namespace game {
namespace {

namespace json = platform::json;

const bool kGuildPlayerGuildId = PlayerDataSet::joinedGuildId.provide([]() -> std::optional<int32_t> {
    if (GuildDataSet::curPlayerGuild) return GuildDataSet::curPlayerGuild->guild_id;
    return std::nullopt;
});

const bool kGuildPlayerReportMembers =
    StoryLogic::addReportMember(
        "StatManager.updateGuild",
        [](const StageUpdateResponse& r, const json::Value&) { StatManager::updateGuild(r.guild_level); }) &&
    StoryLogic::addReportMember("GuildDataSet.setGuildWelfareList",
                                [](const StageUpdateResponse&, const json::Value& body) {
                                    const json::Value welfare = body.find("guild_welfare_list");
                                    if (!welfare.present()) return;
                                    GuildDataSet::setGuildWelfareList(welfare);
                                    Updater::runCallback(Updater::CallbackKey::guild_welfare_refresh);
                                });

const bool kGuildPlayerGuideQuest = GuideQuestConditions::add(
    GuideQuestType::guild_join, {[](const GuideQuestModel&) {
                                     if (const auto guild = GuildDataSet::curPlayerGuild)
                                         return guild->guild_id > 0 ? 1 : 0;
                                     return GuildDataSet::login_in_guild ? 1 : 0;
                                 },
                                 nullptr});

}  // namespace
}  // namespace game
