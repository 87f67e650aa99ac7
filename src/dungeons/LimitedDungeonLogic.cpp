// The limited dungeon's six requests and their reply handlers.
#include "dungeons/LimitedDungeonLogic.h"

#include <optional>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "dungeons/LimitedDungeonDataSet.h"
#include "hub/QuestDataSet.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

namespace json = platform::json;
using platform::Json;
constexpr const char* kLimitedDungeonLogicTag = "[LimitedDungeonLogic]";

template <class T, class Read>
T ldValue(const Json& body, const char* key, T fallback, Read read) {
    const Json* v = json::find(body, key);
    if (!v || v->is_null()) return fallback;
    try {
        return read(*v, key);
    } catch (const platform::JsonError& e) {
        Log::w(kLimitedDungeonLogicTag, "unreadable", key, e.what());
        return fallback;
    }
}
int ldInt(const Json& body, const char* key) { return ldValue<int>(body, key, 0, json::toInt); }
bool ldBool(const Json& body, const char* key) { return ldValue<bool>(body, key, false, json::toBool); }

void ldStartSpinner() {
    if (CommUi::startCommLoading) CommUi::startCommLoading(true);
}
void ldEndSpinner() {
    if (CommUi::endCommLoading) CommUi::endCommLoading();
}

// The delayed spinner on, and off again for a reply without its object.
Comm::SendOptions ldSpinner() {
    ldStartSpinner();
    return {.onMissing = [] { ldEndSpinner(); }};
}

}  // namespace

void LimitedDungeonLogic::page(bool onInit, Action cb) {
    Comm::send("limited_dungeon/LimitedDungeonPage", "limited_dungeon_page_response", {"need_floor_info", !onInit},
               [cb = std::move(cb)](const Json& body) {
                   afterPage(body);
                   if (cb) cb();
                   ldEndSpinner();
               },
               ldSpinner());
}

void LimitedDungeonLogic::afterPage(const Json& body) {
    LimitedDungeonDataSet::afterPage(json::find(body, "player_limited_dungeon"), json::find(body, "limited_dungeon"),
                                     json::find(body, "limited_dungeon_info_list"),
                                     json::find(body, "limited_dungeon_floor_list"), ldBool(body, "is_reward_aval"));
}

void LimitedDungeonLogic::deploy(int idx, const std::string& joinGType, const std::string& exitGType, Action cb) {
    Comm::send("limited_dungeon/LimitedDungeonDeploy", "guardian_deploy_response",
               {"target_party", idx, "join_guardian_type", joinGType, "exit_guardian_type", exitGType},
               [idx, cb = std::move(cb)](const Json& body) {
                   afterDeploy(body, idx);
                   if (cb) cb();
                   ldEndSpinner();
               },
               ldSpinner());
}

void LimitedDungeonLogic::afterDeploy(const Json& body, int selectedIdx) {
    LimitedDungeonDataSet::afterDeploy(selectedIdx, json::find(body, "guardian_list"));
}

bool LimitedDungeonLogic::start(int idx, int floor, bool useCash, Action cb) {
    GameMain* root = GameMain::instance;
    const bool own = root && root->game_mode == GameMain::GAME_MODE::LIMITED_DUNGEON;
    if (!GameMain::isRun && !own) {
        if (CommUi::toast) CommUi::toast(Locale::get("STAGE_CHANGING_TRY_LATER"));
        return false;
    }
    ldStartSpinner();
    GameMain::isRun = false;
    if (root) root->saveCurStage();
    Comm::request(
        Comm::Type::main, "limited_dungeon/LimitedDungeonStart",
        [cb = std::move(cb)](const Response& res) {
            const Json* body = Comm::responseOf(res, "limited_dungeon_start_response");
            if (!body) {
                Log::w(kLimitedDungeonLogicTag, "reply without limited_dungeon_start_response; the story goes on");
                startFailed();
                ldEndSpinner();
                return;
            }
            afterStart(*body);
            if (cb) cb();
            GameMain::isRun = false;
            ldEndSpinner();
        },
        [](const Response&) { startFailed(); },
        {"idx", idx, "floor", floor, "is_cash", useCash});
    return true;
}

void LimitedDungeonLogic::afterStart(const Json& body) { LimitedDungeonDataSet::afterStart(ldInt(body, "battle_id")); }

// The request layer has ended the spinner and raised comm_fail; no alert.
void LimitedDungeonLogic::startFailed() { GameMain::isRun = true; }

void LimitedDungeonLogic::end(int battleId, bool isWin, Action cb) {
    Comm::send("limited_dungeon/LimitedDungeonEnd", "limited_dungeon_end_response",
               {"battle_id", battleId, "is_win", isWin},
               [cb](const Json& body) {
                   afterEnd(body);
                   if (cb) cb();
               },
               // The battle still ends, with the verdict sent.
               {.onMissing = [isWin, cb] {
                   LimitedDungeonDataSet::is_win = isWin;
                   if (cb) cb();
               }});
}

void LimitedDungeonLogic::afterEnd(const Json& body) {
    const Json* win = json::find(body, "is_win");
    if (!win || !win->is_boolean()) Log::w(kLimitedDungeonLogicTag, "limited_dungeon_end_response without is_win");
    LimitedDungeonDataSet::afterEnd(ldBool(body, "is_win"), ldInt(body, "point_gain"),
                                    ldInt(body, "guardian_bonus_point"), ldInt(body, "first_clear_point"),
                                    ldBool(body, "is_reward_aval"), json::find(body, "player"),
                                    json::find(body, "player_limited_dungeon"));
}

void LimitedDungeonLogic::Clear(int idx, int floor, bool useCash, Action cb) {
    Comm::send("limited_dungeon/LimitedDungeonClear", "limited_dungeon_clear_response",
               {"idx", idx, "floor", floor, "is_cash", useCash},
               [cb = std::move(cb)](const Json& body) {
                   AfterClear(body);
                   ldEndSpinner();
                   if (cb) cb();
               },
               ldSpinner());
}

void LimitedDungeonLogic::AfterClear(const Json& body) {
    LimitedDungeonDataSet::AfterClear(ldInt(body, "point_gain"), ldInt(body, "guardian_bonus"),
                                      json::find(body, "player"), json::find(body, "player_limited_dungeon"),
                                      ldBool(body, "recv_aval"));
}

void LimitedDungeonLogic::recv(Action cb) {
    Comm::send("limited_dungeon/LimitedDungeonRecv", "limited_dungeon_recv_response", {},
               [cb = std::move(cb)](const Json& body) {
                   afterRecv(body);
                   if (cb) cb();
                   ldEndSpinner();
                   Updater::runCallback(Updater::CallbackKey::event_quest_aval);
               },
               ldSpinner());
}

void LimitedDungeonLogic::afterRecv(const Json& body) {
    QuestDataSet::setEventPageViewList(json::find(body, "event_page_view_list"));
}

}  // namespace game
