// The rankings' look-up of another player's team.
#include "arena/RankingDataSet.h"

#include "core/foundation/Log.h"
#include "guardians/data/Guardian.h"
#include "platform/Reset.h"

namespace game {
namespace {
const bool kRankingDataSetReset = platform::onReset([] { RankingDataSet::reset(); });
constexpr const char* kRankingDataSetTag = "[RankingDataSet]";
}  // namespace

void RankingDataSet::setTeamGuardianList(const platform::Json* reply) {
    teamGuardianList.clear();
    const platform::Json* body =
        reply && reply->is_object() ? platform::json::find(*reply, "ranking_team_response") : nullptr;
    const platform::Json* list = body && body->is_object() ? platform::json::find(*body, "guardian_list") : nullptr;
    if (!list) return;
    if (!list->is_array()) {
        Log::w(kRankingDataSetTag, "guardian_list is not a list");
        return;
    }
    for (const auto& element : *list) {
        if (!element.is_object()) {
            Log::w(kRankingDataSetTag, "team entry is not an object");
            continue;
        }
        auto record = std::make_shared<Guardian>();
        try {
            record->setOtherPlayerData(element);
        } catch (const platform::JsonError& e) {
            Log::w(kRankingDataSetTag, "team entry not read:", e.what());
            continue;
        }
        teamGuardianList.push_back(std::move(record));
    }
}

void RankingDataSet::reset() { teamGuardianList.clear(); }

}  // namespace game
