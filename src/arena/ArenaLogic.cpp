// The arena's requests and their reply handlers.
#include "arena/ArenaLogic.h"

#include <utility>

#include "arena/ArenaDataSet.h"
#include "core/foundation/Log.h"
#include "core/foundation/SimpleRoutine.h"
#include "core/foundation/Updater.h"
#include "core/net/Comm.h"
#include "core/platform/PluginControl.h"
#include "market/CashDataSet.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "player/QuestMarks.h"
#include "shell/game/GameMain.h"

namespace game {
namespace {

namespace json = platform::json;
// Sends the arena's requests through Comm and passes each reply to its after... handler, which
// stores the data in ArenaDataSet before the caller's continuation runs, so a continuation can
// read the new state. A battle needs its start answered before its end is sent, because the end
// reports the battle id that the start's reply stored. The end report is the one request that
// resends itself on failure; once its resends are used up it calls onEndGivenUp, which the battle
// screen sets. Its reply also updates the quest marks and notifies their listeners.
constexpr const char* kArenaLogicTag = "[ArenaLogic]";

// The constant exists to register the reset hook during static initialization. The callback is
// static, so without the hook it would outlive a platform reset.
const bool kArenaLogicReset = platform::onReset([] { ArenaLogic::onEndGivenUp = nullptr; });

// The cover of a request, ended once its handler and continuation have run.
Comm::SendOptions arenaCovered() {
    return {.spinner = Comm::Spinner::delayed, .spinnerEnd = Comm::SpinnerEnd::after_handler};
}

void logArenaReply(const char* action, const json::Value& body) {
    // The whole reply, only when debug lines are written.
    if (Log::enabled(Log::Level::TRACE)) Log::d(kArenaLogicTag, action, json::excerpt(body, 1 << 20));
}

// Absent, null and unreadable values all come back as 0, so a caller can't tell them from a real
// 0; only the unreadable case is logged. The caught JsonError keeps one bad field from stopping
// the rest of a reply handler.
int arenaIntOf(const json::Value& body, const char* key) {
    const json::Value v = body.find(key);
    if (!v.present() || v.isNull()) return 0;
    try {
        return v.toInt(key);
    } catch (const platform::JsonError& e) {
        Log::w(kArenaLogicTag, "unreadable", key, e.what());
        return 0;
    }
}

// Follows arenaIntOf, with false as the fallback. A reply without "quest_aval" therefore clears
// that mark in afterArenaEnd.
bool arenaBoolOf(const json::Value& body, const char* key) {
    const json::Value v = body.find(key);
    if (!v.present() || v.isNull()) return false;
    try {
        return v.toBool(key);
    } catch (const platform::JsonError& e) {
        Log::w(kArenaLogicTag, "unreadable", key, e.what());
        return false;
    }
}

// Only these four league values have an event: 7 gives "pvp_tier_3", while 8 gives nullptr and the
// caller then tracks nothing. The 0 that arenaIntOf returns for a missing field also ends in
// nullptr.
const char* leagueEvent(int league) {
    switch (league) {
        case 4: return "pvp_tier_2";
        case 7: return "pvp_tier_3";
        case 10: return "pvp_tier_4";
        case 13: return "pvp_tier_5";
        default: return nullptr;
    }
}

// One end report; a failure sends it again until the resends are used up.
void sendArenaEnd(int battleId, bool isWin, ArenaLogic::Action cb, int attempt) {
    Comm::SendOptions options = arenaCovered();
    // A reply without its object still lets the caller go on, and is not treated as a failure to
    // resend.
    options.onMissing = cb;
    // Everything is captured by value because the lambda runs after this function has returned.
    // The id and result stay those of the first report, even if ArenaDataSet changes between
    // resends.
    options.onFail = [battleId, isWin, cb, attempt] {
        // attempt counts from 0, so with kEndResendCount at 5 the attempts 0 to 4 each schedule
        // another and attempt 5 gives up: six sends in all, with five waits of 3 seconds between
        // them. Giving up doesn't run cb; leaving the battle is then up to onEndGivenUp.
        if (attempt >= ArenaLogic::kEndResendCount) {
            Log::e(kArenaLogicTag, "arena end report failed", attempt + 1, "times, battle given up", battleId);
            // Looked up at the moment of giving up, since the battle screen may have unlinked by
            // then. Calling an empty std::function would throw.
            if (ArenaLogic::onEndGivenUp) ArenaLogic::onEndGivenUp();
            else Log::w(kArenaLogicTag, "no battle screen to close the given-up battle");
            return;
        }
        Log::w(kArenaLogicTag, "arena end report failed, sent again in", ArenaLogic::kEndResendDelay, "s");
        SimpleRoutine::runDelayCall(ArenaLogic::kEndResendDelay,
                                    [battleId, isWin, cb, attempt] { sendArenaEnd(battleId, isWin, cb, attempt + 1); });
    };
    Comm::send("arena/ArenaEnd", "arena_end_response", {"battle_id", battleId, "is_win", isWin, "e_is_win", ""},
               [cb](const json::Value& body) {
                   // The new record and rewards are stored first, because cb may display them.
                   ArenaLogic::afterArenaEnd(body);
                   if (cb) cb();
                   if (const char* event = leagueEvent(arenaIntOf(body, "tracking_league")))
                       PluginControl::tracking(event);
               },
               std::move(options));
}

}  // namespace

std::optional<int> ArenaLogic::cashStartCost() {
    // A negative cost means there is no price. Zero passes through as a valid price, so callers
    // must test the optional and not its value.
    const int cost = CashDataSet::getCashCost("ARENA_CASH_START_COST");
    if (cost < 0) return std::nullopt;
    return cost;
}

void ArenaLogic::arenaPage(Action cb) {
    Comm::send("arena/ArenaPage", "arena_page_response", {},
               [cb = std::move(cb)](const json::Value& body) {
                   afterArenaPage(body);
                   if (cb) cb();
                   PluginControl::tracking("pvp_enter");
               },
               arenaCovered());
}

void ArenaLogic::afterArenaPage(const json::Value& body) {
    logArenaReply("arena/ArenaPage", body);
    const json::Value data = body.find("arena_data");
    ArenaDataSet::setPlayerArena(data.find("player_arena"));
    ArenaDataSet::setArenaSeason(data.find("arena_season"));
    ArenaDataSet::setPreseasonResult(body.find("pre_season_result_view"));
}

// The result is false when a paid start has no price, otherwise whatever Comm::send returns. In
// the missing-price case neither cb nor failCb runs, so the caller has to act on the return value.
bool ArenaLogic::arenaStart(bool reload, const std::string& targetslot, bool diamondStart, Action cb, Action failCb) {
    // Checked before the stage is saved, so a refused start changes nothing. A start without
    // diamonds doesn't need the price and goes on without it.
    if (diamondStart && !cashStartCost()) {
        Log::w(kArenaLogicTag, "arenaStart: no price for ARENA_CASH_START_COST, nothing sent");
        return false;
    }
    // Saved before the request goes out, while the story stage is still current;
    // PvPBattleUI::closeBattle restores it after a given-up battle.
    if (GameMain::instance) GameMain::instance->saveCurStage();
    Comm::SendOptions options = arenaCovered();
    options.onFail = std::move(failCb);
    return Comm::send("arena/ArenaStart", "arena_start_response",
                      {"reload", reload, "target_slot", targetslot, "diamond_start", diamondStart},
                      [diamondStart, cb = std::move(cb)](const json::Value& body) {
                          afterArenaStart(body, diamondStart);
                          if (cb) cb();
                          PluginControl::tracking("pvp_play");
                          if (diamondStart) PluginControl::tracking("pvp_purchase");
                      },
                      std::move(options));
}

void ArenaLogic::afterArenaStart(const json::Value& body, bool) {
    logArenaReply("arena/ArenaStart", body);
    // This id is what arenaEnd later reports. A reply without a readable "battle_id" stores 0.
    ArenaDataSet::setArenaStart(arenaIntOf(body, "battle_id"), body.find("target_data_view"));
    // The player is replaced only when the reply carries an object; otherwise the current player
    // data stays.
    if (const json::Value player = body.find("player"); player.isObject()) PlayerDataSet::setPlayer(player);
}

void ArenaLogic::arenaEnd(bool isWin, Action cb) {
    // Set before the request, so the result can be read without waiting for the reply.
    ArenaDataSet::is_win = isWin;
    sendArenaEnd(ArenaDataSet::battle_id, isWin, std::move(cb), 0);
}

void ArenaLogic::afterArenaEnd(const json::Value& body) {
    logArenaReply("arena/ArenaEnd", body);
    const json::Value data = body.find("arena_data");
    ArenaDataSet::setPlayerArena(data.find("player_arena"));
    ArenaDataSet::setArenaSeason(data.find("arena_season"));
    ArenaDataSet::setEndArenaReward(arenaIntOf(body, "event_extra_world_reward"), body.find("reward"),
                                    body.find("reward_result"));
    // Assigned in both directions, so a false in the reply clears an earlier mark. The callback
    // comes after the assignment so that listeners read the new value.
    QuestMarks::questAval = arenaBoolOf(body, "quest_aval");
    Updater::runCallback(Updater::CallbackKey::quest_aval);
    // This mark is only ever raised here: a false or missing field leaves an earlier true in place
    // and notifies nobody.
    if (arenaBoolOf(body, "event_quest_aval")) {
        QuestMarks::eventQuestAval = true;
        Updater::runCallback(Updater::CallbackKey::event_quest_aval);
    }
}

void ArenaLogic::arenaSeasonHistory(Action cb, Action failCb) {
    auto options = arenaCovered();
    // Copied here before the next line moves failCb away; in the reverse order onMissing would
    // receive a moved-from function.
    options.onMissing = failCb;
    options.onFail = std::move(failCb);
    Comm::send("arena/ArenaSeasonHistory", "arena_history_response", {},
               [cb = std::move(cb)](const json::Value& body) {
                   afterArenaSeasonHistory(body);
                   if (cb) cb();
               },
               std::move(options));
}

void ArenaLogic::afterArenaSeasonHistory(const json::Value& body) {
    logArenaReply("arena/ArenaSeasonHistory", body);
    ArenaDataSet::setSeasonHistory(body.find("arena_season_history_list"));
}

void ArenaLogic::arenaBattleHistory(Action cb, Action failCb) {
    auto options = arenaCovered();
    // The copy must come before the move, as in arenaSeasonHistory.
    options.onMissing = failCb;
    options.onFail = std::move(failCb);
    Comm::send("arena/ArenaBattleHistory", "arena_battle_history_response", {},
               [cb = std::move(cb)](const json::Value& body) {
                   afterArenaBattleHistory(body);
                   if (cb) cb();
               },
               std::move(options));
}

void ArenaLogic::afterArenaBattleHistory(const json::Value& body) {
    logArenaReply("arena/ArenaBattleHistory", body);
    ArenaDataSet::setBattleHistory(body.find("arena_battle_history_list"));
}

void ArenaLogic::guardianArenaDeploy(const std::string& joinGType, const std::string& exitGType, Action cb) {
    // The cover ends before the continuation, which redraws the deck.
    Comm::send("arena/GuardianArenaDeploy", "guardian_deploy_response",
               {"join_guardian_type", joinGType, "exit_guardian_type", exitGType},
               [cb = std::move(cb)](const json::Value& body) {
                   afterGuardianArenaDeploy(body);
                   if (cb) cb();
               },
               {.spinner = Comm::Spinner::delayed, .spinnerEnd = Comm::SpinnerEnd::on_reply});
}

// The party is taken from the reply's "guardian_list", not worked out from the two types that were
// sent.
void ArenaLogic::afterGuardianArenaDeploy(const json::Value& body) {
    logArenaReply("arena/GuardianArenaDeploy", body);
    ArenaDataSet::setAfterDeployParty(body.find("guardian_list"));
}

void ArenaLogic::getBattleCountReward(int id, Action cb) {
    Comm::send("arena/GetArenaSeasonBattleCountReward", "arena_season_battle_count_reward_response", {"id", id},
               [cb = std::move(cb)](const json::Value& body) {
                   afterGetBattleCountReward(body);
                   if (cb) cb();
               },
               arenaCovered());
}

// Here "player_arena" sits directly in the reply, not inside "arena_data" as in the page and end
// replies.
void ArenaLogic::afterGetBattleCountReward(const json::Value& body) {
    logArenaReply("arena/GetArenaSeasonBattleCountReward", body);
    ArenaDataSet::afterGetBattleCountReward(body.find("player_arena"), body.find("reward"),
                                            body.find("reward_result"));
}

}  // namespace game
