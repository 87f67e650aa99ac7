// The guild war and tournament requests: war information and data, deployment, research, rankings,
// matching and joining, the queue reorders, the battle logs, watching, results, automatic joining,
// history, hall of fame, the tournament pages and the season reward.
#include "guildwar/WarLogic.h"

#include <memory>
#include <optional>
#include <utility>

#include "core/foundation/Bean.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/net/Comm.h"
#include "guardians/data/GuardianDataSet.h"
#include "guildwar/ForcefightResultPopup.h"
#include "guildwar/WarDataSet.h"
#include "guildwar/WarRecords.h"
#include "player/PlayerDataSet.h"
#include "player/RewardResult.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

namespace json = platform::json;

constexpr const char* kWarLogicTag = "[WarLogic]";

// The whole reply, only when debug lines are written.
void logWarReply(const char* action, const json::Value& body) {
    // The level check comes first so that the excerpt text is not built when nothing will be
    // written. The limit of 1 << 20 is 1,048,576, far above an ordinary reply, so the log normally
    // shows it whole.
    if (Log::enabled(Log::Level::TRACE)) Log::d(kWarLogicTag, action, json::excerpt(body, 1 << 20));
}

// Overload for the requests that receive the whole Response instead of a payload. It also logs the
// status code, which makes it usable on failures.
void logWarReply(const char* action, const Response& res) {
    if (!Log::enabled(Log::Level::TRACE)) return;
    const json::Value body = res.view();
    // A reply that cannot be viewed as JSON is still logged, as the raw text received.
    Log::d(kWarLogicTag, action, res.statusCode, body.present() ? json::excerpt(body, 1 << 20) : std::string(res.received()));
}

// Sends one request whose reply, with or without its payload, runs handle (payload only) and then cont.
// With spinner, the delayed spinner shows from the send and ends as the reply arrives.
void warSend(const char* action, const char* response, const Params& params, bool spinner,
             std::function<void(const json::Value&)> handle, std::function<void()> cont,
             std::function<void()> onFail = {}) {
    // Success and failure are split over the options and the handler below: onMissing covers a
    // reply that lacks its payload, onFail a failed request, and the lambda a reply with its
    // payload. Only the first and the last run cont.
    Comm::SendOptions options;
    options.spinner = spinner ? Comm::Spinner::delayed : Comm::Spinner::none;
    // This has to stay a copy. The same cont is moved into the success lambda further down, and
    // moving it here would leave that lambda with an empty continuation.
    options.onMissing = cont;
    options.onFail = std::move(onFail);
    Comm::send(
        action, response, params,
        [action, handle = std::move(handle), cont = std::move(cont)](const json::Value& body) {
            // A JsonError stops handle at the setter that threw: what earlier setters stored
            // stays, and later ones are skipped. Catching it here lets the continuation still run,
            // so a screen waiting on the reply is not left hanging. Other exception types are not
            // caught.
            try {
                if (handle) handle(body);
            } catch (const platform::JsonError& e) {
                Log::e(kWarLogicTag, action, "reply not read", e.what());
            }
            if (cont) cont();
        },
        std::move(options));
}

// The caller's handler gets the payload and ends the spinner; a reply without it ends the spinner, then
// runs onMissing.
void warSendToCaller(const char* action, const char* response, WarLogic::PayloadHandler handler,
                     WarLogic::Callback onMissing = {}) {
    // The spinner is driven by hand here, not through options.spinner, because it must stay up
    // until the caller's handler has finished with the payload. Every path that does not reach a
    // handler therefore has to end it itself: no payload, no handler given, and a request that was
    // not sent.
    UIManager::startCommLoading(true);
    Comm::SendOptions options;
    options.onMissing = [onMissing = std::move(onMissing)] {
        UIManager::endCommLoading();
        if (onMissing) onMissing();
    };
    const bool sent = Comm::send(
        action, response, {},
        [action, handler = std::move(handler)](const json::Value& body) {
            logWarReply(action, body);
            // With a handler, ending the spinner is the handler's duty; one that returns without
            // doing so leaves it up. An empty handler would never end it, hence the other branch.
            if (handler) {
                handler(body);
            } else {
                UIManager::endCommLoading();
            }
        },
        std::move(options));
    // When send reports that nothing went out, this balances the startCommLoading above.
    if (!sent) UIManager::endCommLoading();
}

// The log requests: the whole reply to the caller's handlers, a failure to failCallback alone.
void warLogRequest(const char* action, const Params& params, ResponseCallback success, ResponseCallback fail) {
    UIManager::startCommLoading(true);
    // The failure path mirrors the success path: a given callback takes over the spinner, and
    // without one it is ended here. Only the failure is logged at this point; a success reaches
    // the caller unlogged.
    auto onFail = [action, fail = std::move(fail)](const Response& res) {
        logWarReply(action, res);
        if (fail) {
            fail(res);
        } else {
            UIManager::endCommLoading();
        }
    };
    Comm::request(
        Comm::Type::main, action,
        [success = std::move(success)](const Response& res) {
            if (success) {
                success(res);
            } else {
                UIManager::endCommLoading();
            }
        },
        std::move(onFail), params);
}

// Shared by matching and the queue reorders, whose replies carry the same two records. The guild
// war record is stored first, so if it cannot be read the war is left as it was.
void warStoreMatch(const json::Value& body) {
    WarDataSet::setGuildWar(body);
    WarDataSet::setWarMain(body);
}

// Shared by the research request and the research ranking. The ranking list is set to none when
// the reply has no such array, so it does not keep an older ranking.
void warStoreResearch(const json::Value& body) {
    WarDataSet::setGuildWar(body);
    WarDataSet::setWarPlayer(body);
    WarDataSet::setResearchRankList(body);
}

// A whole number of the reply, none when absent or unreadable.
std::optional<int32_t> warFigure(const json::Value& body, const char* key) {
    // Absent and null both count as not reported, which differs from a reported 0: {"patch_atk":
    // 0} returns 0 and gets stored, while a reply without the key returns nullopt and the caller
    // keeps the old figure.
    const json::Value v = body.find(key);
    if (!v.present() || v.isNull()) return std::nullopt;
    try {
        // The conversion throws on a value it cannot read. It is caught here, per key, so one bad
        // figure costs only itself and the remaining ones are still applied.
        return v.toInt(key);
    } catch (const platform::JsonError& e) {
        Log::w(kWarLogicTag, "unreadable", key, e.what());
        return std::nullopt;
    }
}

}  // namespace

void WarLogic::reqWarInfo(Callback callback) {
    reqWarInfo(std::move(callback), {});
}

void WarLogic::reqWarInfo(Callback callback, Callback failCallback) {
    // Only the payload of "war_info_response" reaches afterWarInfo, which wraps it again under
    // that same key. The two spellings must stay equal.
    warSend("war/WarInfo", "war_info_response", {}, true, afterWarInfo, std::move(callback),
            std::move(failCallback));
}

void WarLogic::reqWarData(Callback callback) {
    warSend("war/WarData", "war_data_response", {}, true, afterWarData, std::move(callback));
}

void WarLogic::reqWarDataRefresh(Callback callback) { reqWarDataRefresh(std::move(callback), {}); }

void WarLogic::reqWarDataRefresh(Callback callback, Callback failCallback) {
    // Same action and reply handler as reqWarData; only the spinner is off, so repeated polling
    // does not flash it over the screen.
    warSend("war/WarData", "war_data_response", {}, false, afterWarData, std::move(callback), std::move(failCallback));
}

void WarLogic::reqWarDeploy(const std::string& joinType, const std::string& removeType, Callback callback) {
    // Params alternate key and value. Both keys are sent even when a type is empty, so a plain
    // deployment goes out with an empty "exit_guardian_type".
    warSend("war/WarDeploy", "guardian_war_deploy_response",
            {"join_guardian_type", joinType, "exit_guardian_type", removeType}, true, afterWarDeploy,
            std::move(callback));
}

void WarLogic::reqWarResearchRank(Callback callback) {
    warSend("war/WarResearchRank", "war_research_rank_response", {}, true, afterResearch, std::move(callback));
}

void WarLogic::reqWarResearch(int type, Callback callback) {
    // The log line is added here because afterResearch, shared with reqWarResearchRank, does not
    // log.
    warSend("war/WarResearch", "war_research_response", {"type", type}, true,
            [](const json::Value& body) {
                logWarReply("war/WarResearch", body);
                afterResearch(body);
            },
            std::move(callback));
}

void WarLogic::reqWarRankingList(int league, LeagueCallback callback) {
    // The league is captured by value in both lambdas, so requests that overlap do not mix: a
    // reply to league 3 is stored under 3 and its continuation gets 3, even if league 4 was asked
    // for in the meantime.
    warSend("war/WarRankingList", "war_ranking_list_response", {"league", league}, true,
            [league](const json::Value& body) { afterWarRankingList(league, body); },
            [league, callback = std::move(callback)] {
                if (callback) callback(league);
            });
}

void WarLogic::reqWarRanking(int league, LeagueCallback callback) {
    // Unlike reqWarRankingList, the reply also updates the own guild's row. The continuation gets
    // the league even when the reply had no payload, so it may find the earlier list still in
    // place.
    warSend("war/WarRanking", "war_ranking_response", {"league", league}, true,
            [league](const json::Value& body) { afterWarRanking(league, body); },
            [league, callback = std::move(callback)] {
                if (callback) callback(league);
            });
}

void WarLogic::reqWarRequest(Callback callback) {
    warSend("war/WarRequest", "war_request_response", {}, true, afterWarMatch, std::move(callback));
}

void WarLogic::reqWarRequestCancel(Callback callback) {
    warSend("war/WarRequestCancel", "war_request_cancel_response", {}, true, afterWarRequestCancel,
            std::move(callback));
}

void WarLogic::reqWarJoin(Callback callback) {
    warSend("war/WarJoin", "join_war_response", {}, true, afterWarJoin, std::move(callback));
}

void WarLogic::reqWarReorderFirst(int64_t playerId, Callback callback) {
    warSend("war/WarReorderFirst", "reorder_first_response", {"user_id", playerId}, true, afterWarMatch,
            std::move(callback));
}

void WarLogic::reqWarReorderLast(int64_t playerId, Callback callback) {
    warSend("war/WarReorderLast", "war_reorder_last_response", {"user_id", playerId}, true, afterWarMatch,
            std::move(callback));
}

void WarLogic::reqWarReorderLastBattle(Callback callback) {
    warSend("war/WarReorderLastBattle", "war_reorder_last_battle_response", {}, true, afterWarMatch,
            std::move(callback));
}

void WarLogic::reqWarReorderThird(Callback callback) {
    warSend("war/WarReorderThird", "reorder_third_response", {}, true, afterWarMatch, std::move(callback));
}

void WarLogic::reqWarLog(ResponseCallback successCallback, ResponseCallback failCallback) {
    warLogRequest("war/WarLog", {}, std::move(successCallback), std::move(failCallback));
}

void WarLogic::reqWatchWarLog(int warId, ResponseCallback successCallback, ResponseCallback failCallback) {
    warLogRequest("tourny/WatchWarLog", {"war_id", warId}, std::move(successCallback), std::move(failCallback));
}

void WarLogic::reqWatchWarLogFirst(int warId, Callback callback) {
    // Goes through Comm::request because the caller's callback must not run when the payload is
    // absent, whereas warSend would run it. The spinner and the JsonError handling are therefore
    // repeated by hand.
    UIManager::startCommLoading(true);
    Comm::request(
        Comm::Type::main, "tourny/WatchWarLog",
        [callback = std::move(callback)](const Response& res) {
            logWarReply("tourny/WatchWarLog", res);
            const json::Value body = res.view().find("watch_war_log_response");
            // Without a payload object there is nothing to watch, so the spinner ends and the
            // callback is skipped.
            if (!body.isObject()) {
                UIManager::endCommLoading();
                return;
            }
            // An unreadable record does not stop the callback, which may then run with only some
            // of the watched records replaced.
            try {
                afterWatchFirst(body);
            } catch (const platform::JsonError& e) {
                Log::e(kWarLogicTag, "tourny/WatchWarLog", "reply not read", e.what());
            }
            // The spinner ends before the callback, so a screen that the callback opens can start
            // its own loading.
            UIManager::endCommLoading();
            if (callback) callback();
        },
        [](const Response& res) {
            logWarReply("tourny/WatchWarLog", res);
            // A failed reply carries no body the client reads: the watch has not started.
            UIManager::playToast(Locale::get("FORCEFIGHT_TOUR_WATCH_NOT_START"));
            UIManager::endCommLoading();
        },
        Params{"war_id", warId});
}

void WarLogic::reqWarResultView(int warId, Callback callback) {
    // The outer shared_ptr is a box that both lambdas hold, since the reply handler and the
    // continuation are separate functions and warSend copies the latter. The box stays empty when
    // the reply has no payload or the bean cannot be read.
    auto result = std::make_shared<std::shared_ptr<WarResultView>>();
    warSend("war/WarResultView", "war_result_view_response", {"war_id", warId}, true,
            [result](const json::Value& body) {
                logWarReply("war/WarResultView", body);
                *result = Bean::makeBean<WarResultView>(body);
            },
            [result, callback = std::move(callback)] {
                // The callback runs first so that whatever it changes on screen is done before the
                // popup loads. With an empty box the callback still runs, but no popup opens.
                if (callback) callback();
                if (*result)
                    UIManager::load(UI::Type::forcefight_battle_result, ForcefightResultPopup::makeParam(*result));
            });
}

void WarLogic::reqWarChangeMode(int flag, Callback callback) {
    warSend("war/WarChangeMode", "war_change_mode_response", {"flag", flag}, true, afterWarChangeMode,
            std::move(callback));
}

void WarLogic::reqWarHistoryView(PayloadHandler handler) { reqWarHistoryView(std::move(handler), {}); }

void WarLogic::reqWarHistoryView(PayloadHandler handler, Callback onMissing) {
    warSendToCaller("war/WarHistoryView", "war_history_response", std::move(handler), std::move(onMissing));
}

void WarLogic::reqWarHallOfFamePage(PayloadHandler handler) { reqWarHallOfFamePage(std::move(handler), {}); }

void WarLogic::reqWarHallOfFamePage(PayloadHandler handler, Callback onMissing) {
    warSendToCaller("tourny/WarHallOfFamePage", "war_hall_of_fame_page_response", std::move(handler),
                    std::move(onMissing));
}

void WarLogic::reqTournyWatchLive(PayloadHandler handler) {
    // No onMissing is passed, so a reply without its payload just ends the spinner and the caller
    // hears nothing.
    warSendToCaller("tourny/TournyWatchLive", "tourny_watch_live_response", std::move(handler));
}

void WarLogic::reqTournyInfoPage(Callback callback) {
    warSend("tourny/TournyInfoPage", "tourny_info_page_response", {}, true, afterTournyInfoPage,
            std::move(callback));
}

void WarLogic::reqWarSeasonReward(Callback callback) {
    warSend("war/WarSeasonReward", "war_season_reward_response", {}, true, afterWarSeasonReward,
            std::move(callback));
}

void WarLogic::reqTournyRankingPage(Callback callback) {
    warSend("tourny/TournyRankingPage", "tourny_ranking_page_response", {}, true, afterTournyRankingPage,
            std::move(callback));
}

// ---- replies

void WarLogic::afterWarInfo(const json::Value& body) {
    logWarReply("war/WarInfo", body);
    // The data set reads the whole reply.
    platform::Json whole = platform::Json::object();
    // warSend has already stripped the outer key, so the payload is put back under it for
    // setWarInfo.
    whole["war_info_response"] = body.toJson();
    WarDataSet::setWarInfo(json::Value(whole));
}

void WarLogic::afterWarData(const json::Value& body) {
    logWarReply("war/WarData", body);
    // The player is replaced only by an object; an absent or null "player" leaves the held record
    // alone. The setters after it run in sequence, and one that throws keeps those behind it from
    // running.
    if (const json::Value player = body.find("player"); player.isObject()) PlayerDataSet::setPlayer(player);
    WarDataSet::setGuildWar(body);
    WarDataSet::setOppoGuildWar(body);
    WarDataSet::setWarMain(body);
    WarDataSet::setWarPlayer(body);
    WarDataSet::setJoin(body);
    WarDataSet::setTournyData(body);
}

void WarLogic::afterWarDeploy(const json::Value& body) {
    logWarReply("war/WarDeploy", body);
    if (const json::Value list = body.find("ally_list"); list.isArray()) {
        // Replacements of owned guardians, never newly earned ones.
        list.forEach([](const json::Value& one) { GuardianDataSet::setGuardian(one, false); });
    }
    static constexpr const char* kFigures[] = {"patch_atk", "publi_atk", "cheat_atk", "none_atk"};
    // A reference to the shared slot, so the figures below are written into the object that the
    // other users of WarDataSet::warInfo read.
    auto& info = WarDataSet::warInfo;
    for (const char* key : kFigures) {
        // Each figure stands alone: a reply with only "publi_atk" changes that one and leaves the
        // other three.
        const auto figure = warFigure(body, key);
        if (!figure) continue;
        if (!info) {
            Log::w(kWarLogicTag, "war/WarDeploy: no war information for", key);
            continue;
        }
        // These compare pointers, not text. That works because key is taken from kFigures itself,
        // so it holds the very pointer stored there. A key from any other source would need a
        // string comparison. A new figure needs both an array entry and a line here.
        if (key == kFigures[0]) info->patch_atk = *figure;
        if (key == kFigures[1]) info->publi_atk = *figure;
        if (key == kFigures[2]) info->cheat_atk = *figure;
        if (key == kFigures[3]) info->none_atk = *figure;
    }
}

void WarLogic::afterResearch(const json::Value& body) { warStoreResearch(body); }

void WarLogic::afterWarRankingList(int league, const json::Value& body) {
    logWarReply("war/WarRankingList", body);
    // The league's old list is emptied before the new one is stored, so a reply without a list
    // leaves that league empty.
    WarDataSet::setWarRankList(league, body);
}

void WarLogic::afterWarRanking(int league, const json::Value& body) {
    logWarReply("war/WarRanking", body);
    WarDataSet::setWarRankList(league, body);
    WarDataSet::setMyRank(body);
}

void WarLogic::afterWarMatch(const json::Value& body) {
    // The label is general because matching and the four reorders all end here, and the handler is
    // not told which one was sent.
    logWarReply("war match", body);
    warStoreMatch(body);
}

void WarLogic::afterWarRequestCancel(const json::Value& body) {
    logWarReply("war/WarRequestCancel", body);
    // Only the guild war record is refreshed; the held warMain stays until another reply replaces
    // it.
    WarDataSet::setGuildWar(body);
}

void WarLogic::afterWarJoin(const json::Value& body) {
    logWarReply("war/WarJoin", body);
    WarDataSet::setGuildWar(body);
    WarDataSet::setWarMain(body);
    WarDataSet::setWarPlayer(body);
}

void WarLogic::afterWatchFirst(const json::Value& body) {
    // The watched guilds go through their own setters, not setGuildWar, which keeps the player's
    // own guild war record intact. The war itself goes through the same setWarMain as the own war,
    // so watching replaces it.
    WarDataSet::setAllyGuildWar(body);
    WarDataSet::setEnemyGuildWar(body);
    WarDataSet::setWarMain(body);
}

void WarLogic::afterWarChangeMode(const json::Value& body) {
    logWarReply("war/WarChangeMode", body);
    if (const json::Value player = body.find("player"); player.isObject()) PlayerDataSet::setPlayer(player);
}

void WarLogic::afterTournyInfoPage(const json::Value& body) {
    logWarReply("tourny/TournyInfoPage", body);
    // Each of these lists becomes none when its array is absent, so a partial reply clears what it
    // does not carry.
    WarDataSet::setTourScheduleList(body);
    WarDataSet::setTourMatchScheduleList(body);
    WarDataSet::setTourNextMatchScheduleList(body);
}

void WarLogic::afterWarSeasonReward(const json::Value& body) {
    logWarReply("war/WarSeasonReward", body);
    WarDataSet::setGuildWar(body);
    WarDataSet::setWarPlayer(body);
    // The reward itself: the player's diamonds and force coins.
    if (const json::Value player = body.find("player"); player.isObject()) PlayerDataSet::setPlayer(player);
    // The reward result is passed on only when it is an object, so a reply without one leaves the
    // previous result untouched.
    if (const json::Value result = body.find("reward_result"); result.isObject()) RewardResult::setdata(result);
    // Raised last, so that listeners showing the currency read the player record stored above. If
    // a setter throws, this is skipped, though the request's continuation still runs.
    Updater::runCallback(Updater::CallbackKey::resource_change_cash);
}

void WarLogic::afterTournyRankingPage(const json::Value& body) {
    logWarReply("tourny/TournyRankingPage", body);
    // The own guild's entry is kept when its key is absent, while the league rankings are set to
    // none without their array.
    WarDataSet::setMyGuildTour(body);
    WarDataSet::setTourLeagueViewList(body);
}

}  // namespace game
