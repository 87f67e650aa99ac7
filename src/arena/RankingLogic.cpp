// The global ranking board's requests and their reply handlers.
#include "arena/RankingLogic.h"

#include <utility>

#include "arena/RankingDataSet.h"
#include "core/foundation/Log.h"
#include "core/net/Comm.h"
#include "guild/GuildLogic.h"
#include "platform/Reset.h"

namespace game {
namespace {

namespace json = platform::json;

// Sends the two ranking requests and turns their replies into RankingDataSet state before the
// caller's callback runs. Each request sets two paths, one for a reply with its object and one for
// a reply without it, and both end in the same after method. A screen that reads the data set in
// its callback therefore finds the new reply there, or empty fields, and not the previous answer.
// The stored callbacks are dropped by the reset hook registered here.
const bool kRankingLogicReset = platform::onReset([] { RankingLogic::reset(); });
constexpr const char* kRankingLogicTag = "[RankingLogic]";

void logRankingReply(const char* action, const json::Value& body) {
    // The whole reply, only when debug lines are written.
    if (Log::enabled(Log::Level::TRACE)) Log::d(kRankingLogicTag, action, json::excerpt(body, 1 << 20));
}

}  // namespace

void RankingLogic::rankingPage(int tab, Callback cb) {
    rankingCb = cb;
    Comm::SendOptions options{.spinner = Comm::Spinner::delayed, .spinnerEnd = Comm::SpinnerEnd::after_handler};
    // A reply without its object reads as one without any list.
    options.onMissing = [cb] {
        afterRankingPage(json::Value());
        if (cb) cb();
    };
    // The callback can be moved into this handler because rankingCb and onMissing took their
    // copies above; moving it any earlier could leave them an empty one.
    Comm::send("ranking/RankingPage", "ranking_page_response", {"tab", tab},
               [cb = std::move(cb)](const json::Value& body) {
                   afterRankingPage(body);
                   if (cb) cb();
               },
               std::move(options));
}

void RankingLogic::afterRankingPage(const json::Value& body) {
    logRankingReply("ranking/RankingPage", body);
    RankingDataSet::setRanking(body.find("hero_level_rank_list"), body.find("hero_level_rank"),
                               body.find("guardian_count_rank_list"), body.find("guardian_count_rank"),
                               body.find("arena_rank_list"), body.find("arena_rank"), body.find("tower_rank_list"),
                               body.find("my_tower_rank"), body.find("prev_tower_rank_list"),
                               body.find("prev_my_tower_rank"), body.find("raid_rank_list"), body.find("raid_rank"));
}

void RankingLogic::rankingTeam(const std::string& playerName, Callback cb) {
    // This return comes before teamCb is set, so cb is neither stored nor run and the previous
    // request's continuation stays in place.
    if (playerName.empty()) {
        Log::w(kRankingLogicTag, "rankingTeam: no player name, nothing sent");
        return;
    }
    teamCb = cb;
    Comm::SendOptions options;
    // A reply without its object reads as one without a team.
    options.onMissing = [cb] {
        afterRankingTeam(json::Value());
        if (cb) cb();
    };
    Comm::send("ranking/RankingTeam", "ranking_team_response", {"player_name", playerName},
               [cb = std::move(cb)](const json::Value& body) {
                   afterRankingTeam(body);
                   if (cb) cb();
               },
               std::move(options));
}

void RankingLogic::afterRankingTeam(const json::Value& body) {
    logRankingReply("ranking/RankingTeam", body);
    RankingDataSet::setTeamlist(body.find("guardian_list"));
}

void RankingLogic::reset() {
    rankingCb = nullptr;
    teamCb = nullptr;
}

namespace {
// Gives GuildLogic this request during static initialization, so a team asked for through its hook
// passes the same empty-name check and fills the same data set field.
const bool kRankingLogicGuildTeam = GuildLogic::requestPlayerTeam.provide(
    [](const std::string& playerName, GuildLogic::Callback cb) { RankingLogic::rankingTeam(playerName, std::move(cb)); });
}  // namespace

}  // namespace game
