// The limited dungeon's six requests and their reply handlers.
#include "dungeons/LimitedDungeonLogic.h"

#include <optional>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "dungeons/LimitedDungeonDataSet.h"
#include "player/HubLinks.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

namespace json = platform::json;
using platform::Json;
constexpr const char* kLimitedDungeonLogicTag = "[LimitedDungeonLogic]";

// read: a conversion of json::Value, e.g. &json::Value::toInt.
template <class T, class Read>
T ldValue(const json::Value& body, const char* key, T fallback, Read read) {
    const json::Value v = body.find(key);
    if (!v.present() || v.isNull()) return fallback;
    try {
        return (v.*read)(key);
    } catch (const platform::JsonError& e) {
        Log::w(kLimitedDungeonLogicTag, "unreadable", key, e.what());
        return fallback;
    }
}
int ldInt(const json::Value& body, const char* key) { return ldValue<int>(body, key, 0, &json::Value::toInt); }
bool ldBool(const json::Value& body, const char* key) {
    return ldValue<bool>(body, key, false, &json::Value::toBool);
}

// The spinner hooks are tested before the call, so an unset hook makes this do nothing.
void ldStartSpinner() {
    if (CommUi::startCommLoading) CommUi::startCommLoading(true);
}
void ldEndSpinner() {
    if (CommUi::endCommLoading) CommUi::endCommLoading();
}

// The delayed spinner on, and off again for a reply without its object.
Comm::SendOptions ldSpinner() {
    // Runs while the arguments of Comm::send are evaluated, so the spinner is requested before the
    // send itself begins. onMissing ends it just for a reply without its object; a handler sent
    // with these options must call ldEndSpinner itself on the normal path.
    ldStartSpinner();
    return {.onMissing = [] { ldEndSpinner(); }};
}

}  // namespace

// The reply is stored by afterPage before cb runs, so cb can read the refreshed
// LimitedDungeonDataSet. An empty cb is skipped and the spinner still ends.
void LimitedDungeonLogic::page(bool onInit, Action cb) {
    Comm::send("limited_dungeon/LimitedDungeonPage", "limited_dungeon_page_response", {"need_floor_info", !onInit},
               [cb = std::move(cb)](const json::Value& body) {
                   afterPage(body);
                   if (cb) cb();
                   ldEndSpinner();
               },
               ldSpinner());
}

void LimitedDungeonLogic::afterPage(const json::Value& body) {
    LimitedDungeonDataSet::afterPage(body.find("player_limited_dungeon"), body.find("limited_dungeon"),
                                     body.find("limited_dungeon_info_list"), body.find("limited_dungeon_floor_list"),
                                     ldBool(body, "is_reward_aval"));
}

void LimitedDungeonLogic::deploy(int idx, const std::string& joinGType, const std::string& exitGType, Action cb) {
    Comm::send("limited_dungeon/LimitedDungeonDeploy", "guardian_deploy_response",
               {"target_party", idx, "join_guardian_type", joinGType, "exit_guardian_type", exitGType},
               [idx, cb = std::move(cb)](const json::Value& body) {
                   afterDeploy(body, idx);
                   if (cb) cb();
                   ldEndSpinner();
               },
               ldSpinner());
}

// The entry number comes from the request that was sent, as the reply is read for its
// guardian_list alone.
void LimitedDungeonLogic::afterDeploy(const json::Value& body, int selectedIdx) {
    LimitedDungeonDataSet::afterDeploy(selectedIdx, body.find("guardian_list"));
}

bool LimitedDungeonLogic::start(int idx, int floor, bool useCash, Action cb) {
    GameMain* root = GameMain::instance;
    // A halted scene is acceptable in this mode, because a finished battle behind its result is
    // halted and must still allow retry or next floor. With isRun false in another mode the start
    // is refused; with isRun true it goes ahead in whichever mode.
    const bool own = root && root->game_mode == GameMain::GAME_MODE::LIMITED_DUNGEON;
    if (!GameMain::isRun && !own) {
        if (CommUi::toast) CommUi::toast(Locale::get("STAGE_CHANGING_TRY_LATER"));
        return false;
    }
    // A failure gives back the run as it was: the story goes on, a finished battle behind its result
    // stays halted.
    const bool wasRunning = GameMain::isRun;
    ldStartSpinner();
    // The scene is halted while the reply is awaited, and the current stage is saved so that
    // afterConfirmFade of the result popup can restore it on the way out.
    GameMain::isRun = false;
    if (root) root->saveCurStage();
    // Uses Comm::request with its own callbacks, because a start has to undo the halt when it
    // fails. A reply that arrives without its object is handled like a failure, but here the
    // spinner must be ended by hand.
    Comm::request(
        Comm::Type::main, "limited_dungeon/LimitedDungeonStart",
        [wasRunning, cb = std::move(cb)](const Response& res) {
            const Json* body = Comm::responseOf(res, "limited_dungeon_start_response");
            if (!body) {
                Log::w(kLimitedDungeonLogicTag, "reply without limited_dungeon_start_response; run given back");
                startFailed(wasRunning);
                ldEndSpinner();
                return;
            }
            // The battle id has to be stored before cb, which may set up the battle from it.
            afterStart(*body);
            if (cb) cb();
            // Cleared again after cb, so the flag is false at this point whatever cb did to it.
            GameMain::isRun = false;
            ldEndSpinner();
        },
        [wasRunning](const Response&) { startFailed(wasRunning); },
        {"idx", idx, "floor", floor, "is_cash", useCash});
    // True means that the request was issued, not that the battle has started; success is reported
    // through cb.
    return true;
}

// A missing or unreadable battle_id is stored as 0.
void LimitedDungeonLogic::afterStart(const json::Value& body) {
    LimitedDungeonDataSet::afterStart(ldInt(body, "battle_id"));
}

// The request layer has ended the spinner and raised comm_fail; no alert.
void LimitedDungeonLogic::startFailed(bool wasRunning) { GameMain::isRun = wasRunning; }

void LimitedDungeonLogic::end(int battleId, bool isWin, Action cb) {
    Comm::send("limited_dungeon/LimitedDungeonEnd", "limited_dungeon_end_response",
               {"battle_id", battleId, "is_win", isWin},
               [cb](const json::Value& body) {
                   afterEnd(body);
                   if (cb) cb();
               },
               // The battle still ends, with the verdict sent.
               {.onMissing = [isWin, cb] {
                   LimitedDungeonDataSet::is_win = isWin;
                   if (cb) cb();
               }});
}

void LimitedDungeonLogic::afterEnd(const json::Value& body) {
    // An object without is_win differs from a missing object: ldBool then yields false and that is
    // what the data set receives, whereas the onMissing path keeps the verdict sent. The warning
    // marks the first case in the log.
    if (!body.find("is_win").isBool()) Log::w(kLimitedDungeonLogicTag, "limited_dungeon_end_response without is_win");
    LimitedDungeonDataSet::afterEnd(ldBool(body, "is_win"), ldInt(body, "point_gain"),
                                    ldInt(body, "guardian_bonus_point"), ldInt(body, "first_clear_point"),
                                    ldBool(body, "is_reward_aval"), body.find("player"),
                                    body.find("player_limited_dungeon"));
}

void LimitedDungeonLogic::Clear(int idx, int floor, bool useCash, Action cb) {
    Comm::send("limited_dungeon/LimitedDungeonClear", "limited_dungeon_clear_response",
               {"idx", idx, "floor", floor, "is_cash", useCash},
               [cb = std::move(cb)](const json::Value& body) {
                   AfterClear(body);
                   ldEndSpinner();
                   if (cb) cb();
               },
               ldSpinner());
}

// The sweep's reply names its fields differently from the battle end's: "guardian_bonus" for
// "guardian_bonus_point" and "recv_aval" for "is_reward_aval". The two handlers therefore read
// their keys separately, and a key copied from one to the other would quietly read as 0 or false.
void LimitedDungeonLogic::AfterClear(const json::Value& body) {
    LimitedDungeonDataSet::AfterClear(ldInt(body, "point_gain"), ldInt(body, "guardian_bonus"),
                                      body.find("player"), body.find("player_limited_dungeon"),
                                      ldBool(body, "recv_aval"));
}

void LimitedDungeonLogic::recv(Action cb) {
    Comm::send("limited_dungeon/LimitedDungeonRecv", "limited_dungeon_recv_response", {},
               [cb = std::move(cb)](const json::Value& body) {
                   // The event pages are replaced first, so that both cb and the event_quest_aval
                   // callback run after the new list has been handed to HubLinks.
                   afterRecv(body);
                   if (cb) cb();
                   ldEndSpinner();
                   Updater::runCallback(Updater::CallbackKey::event_quest_aval);
               },
               ldSpinner());
}

void LimitedDungeonLogic::afterRecv(const json::Value& body) {
    HubLinks::setEventPages(body.find("event_page_view_list"));
}

}  // namespace game
