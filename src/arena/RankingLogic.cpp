// The rankings' requests: another player's team.
#include "arena/RankingLogic.h"

#include <utility>

#include "arena/RankingDataSet.h"
#include "core/net/Comm.h"
#include "platform/Reset.h"

namespace game {
namespace {
const bool kRankingLogicReset = platform::onReset([] { RankingLogic::reset(); });
}  // namespace

void RankingLogic::rankingTeam(const std::string& playerName, Callback cb) {
    teamCb = std::move(cb);
    Comm::request(
        "ranking/RankingTeam",
        [](const Response& res) {
            RankingDataSet::setTeamGuardianList(res.json ? &*res.json : nullptr);
            if (teamCb) {
                // A copy: the continuation may start the next look-up, which replaces teamCb.
                const Callback cb = teamCb;
                cb();
            }
        },
        {"player_name", playerName});
}

void RankingLogic::reset() { teamCb = nullptr; }

}  // namespace game
