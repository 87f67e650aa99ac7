// The invention dungeon's requests and their replies.
#include "inventions/InventionDungeonLogic.h"

#include "core/foundation/Log.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "core/platform/PluginControl.h"
#include "inventions/InventionDungeonDataSet.h"
#include "platform/Reset.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

namespace json = platform::json;
using platform::Json;
// Sends the dungeon's requests and applies their replies. A good reply is handled in one order
// throughout: the data set takes it, the caller's callback runs, then the spinner ends, so
// callbacks already read the new values. start goes through Comm::request instead of Comm::send,
// because it halts the running game first and must give it back on either kind of failure. The two
// cash flags carry the way of paying from the request to its reply, where they decide whether a
// purchase is tracked.
constexpr const char* kInventionDungeonLogicTag = "InventionDungeonLogic";

// These statics live as long as the program, so a reset has to put them back. The end callback
// matters most, since the one the preparation popup sets captures that popup.
const bool kInventionDungeonLogicReset = platform::onReset([] {
    InventionDungeonLogic::isStartUseCash = false;
    InventionDungeonLogic::isClearUseCash = false;
    InventionDungeonLogic::endFailCallback = nullptr;
});

// The delayed spinner on, and off again for a reply without its object.
Comm::SendOptions inventionDungeonSpinner() {
    // The spinner starts as a side effect of making the options, so they have to be made anew for
    // each request and not kept.
    UIManager::startCommLoading(true);
    return {.onMissing = [] { UIManager::endCommLoading(); }};
}

int inventionDungeonStartInt(const Json& body, const char* key) {
    const Json* v = json::find(body, key);
    // Only a JSON integer counts: 12 is taken, while "12" as text or 12.5 is logged and becomes 0.
    // The start itself goes on.
    if (v && v->is_number_integer()) return v->get<int>();
    Log::e(kInventionDungeonLogicTag, "start reply without an integer", key);
    return 0;
}

}  // namespace

void InventionDungeonLogic::startPage(Action cb) {
    Comm::send("invention/InventionDungeonPage", "invention_dungeon_page_response", {},
               [cb = std::move(cb)](const json::Value& body) {
                   InventionDungeonDataSet::afterPage(body.find("player_invention_dungeon"));
                   if (cb) cb();
                   UIManager::endCommLoading();
                   // Tracked after the reply has been applied, so a page request that fails is not
                   // counted as an entry.
                   PluginControl::tracking("island_dungeon_enter");
               },
               inventionDungeonSpinner());
}

void InventionDungeonLogic::changeParty(int party, Action cb) {
    Comm::send("invention/InventionDungeonChangeParty", "invention_dungeon_change_party_response", {"party", party},
               [cb = std::move(cb)](const json::Value& body) {
                   InventionDungeonDataSet::afterChangeParty(body.find("player_invention_dungeon"));
                   if (cb) cb();
                   UIManager::endCommLoading();
               },
               inventionDungeonSpinner());
}

void InventionDungeonLogic::deploy(int party, const std::string& joinGType, const std::string& exitGType,
                                   Action cb) {
    // Unlike its neighbours this reply is not named after its request, and it brings a guardian
    // list instead of the player's record.
    Comm::send("invention/InventionDungeonDeploy", "guardian_deploy_response",
               {"target_party", party, "join_guardian_type", joinGType, "exit_guardian_type", exitGType},
               [cb = std::move(cb)](const json::Value& body) {
                   InventionDungeonDataSet::afterDeploy(body.find("guardian_list"));
                   if (cb) cb();
                   UIManager::endCommLoading();
               },
               inventionDungeonSpinner());
}

bool InventionDungeonLogic::start(int stage, bool isDia, Action cb) {
    GameMain* root = GameMain::instance;
    // isRun is also false behind a finished dungeon battle. The mode tells that case from a
    // changing battlefield, so a retry or the next floor can start from the result screen.
    const bool own = root && root->game_mode == GameMain::GAME_MODE::INVENTION_DUNGEON;
    if (!GameMain::isRun && !own) {
        CommUi::toast(Locale::get("STAGE_CHANGING_TRY_LATER"));
        return false;
    }
    // A failure gives back the run as it was: the story goes on, a finished battle behind its result
    // stays halted.
    const bool wasRunning = GameMain::isRun;
    // Halted while the request is under way. If the story was running, a failure sets true again;
    // behind a result the old value was false and stays so.
    GameMain::isRun = false;
    isStartUseCash = isDia;
    UIManager::startCommLoading(true);
    Comm::request(
        Comm::Type::main, "invention/InventionDungeonStart",
        [wasRunning, cb = std::move(cb)](const Response& res) {
            const Json* body = Comm::responseOf(res, "invention_dungeon_start_response");
            // A reply without its object counts as a failed start: the run is given back, the
            // spinner ends and cb is not called.
            if (!body) {
                Log::w(kInventionDungeonLogicTag, "reply without invention_dungeon_start_response; run given back");
                GameMain::isRun = wasRunning;
                UIManager::endCommLoading();
                return;
            }
            // Stored before cb, because the popup later sends this battle_id with its end request.
            InventionDungeonDataSet::afterStart(inventionDungeonStartInt(*body, "battle_id"),
                                                inventionDungeonStartInt(*body, "battle_stage"));
            // Remembered at the reply, just before the battle takes the scene, so a failed start keeps none.
            if (GameMain::instance) GameMain::instance->saveCurStage();
            if (cb) cb();
            PluginControl::tracking("island_dungeon_play");
            if (isStartUseCash) {
                PluginControl::tracking("island_dungeon_purchase");
                isStartUseCash = false;
            }
            UIManager::endCommLoading();
        },
        [wasRunning](const Response&) {
            GameMain::isRun = wasRunning;
            UIManager::endCommLoading();
        },
        {"stage", stage, "is_dia", isDia});
    return true;
}

void InventionDungeonLogic::end(int battleId, bool isWin, Action cb) {
    Comm::send("invention/InventionDungeonEnd", "invention_dungeon_end_response",
               {"battle_id", battleId, "is_win", isWin},
               [cb = std::move(cb)](const json::Value& body) {
                   InventionDungeonDataSet::afterEnd(body);
                   if (cb) cb();
                   UIManager::endCommLoading();
               },
               [] {
                   // A lambda called on the spot takes the shared options, adds onFail and
                   // replaces onMissing, so that an end without a usable reply still reaches
                   // endFailCallback.
                   auto options = inventionDungeonSpinner();
                   options.onFail = [] {
                       Log::w(kInventionDungeonLogicTag, "the end request failed");
                       // Works on a copy, so the callback may clear or replace the static while it
                       // runs. An empty one is skipped.
                       if (auto fail = endFailCallback) fail();
                   };
                   options.onMissing = [] {
                       // The shared handler is replaced here, so this one has to end the spinner
                       // itself.
                       UIManager::endCommLoading();
                       if (auto fail = endFailCallback) fail();
                   };
                   return options;
               }());
}

void InventionDungeonLogic::clear(int stage, bool isDia, Action cb) {
    // No battle follows a sweep, so isRun is left alone and the reply alone brings the result.
    isClearUseCash = isDia;
    Comm::send("invention/InventionDungeonClear", "invention_dungeon_clear_response", {"stage", stage, "is_dia", isDia},
               [cb = std::move(cb)](const json::Value& body) {
                   InventionDungeonDataSet::afterClear(body);
                   if (cb) cb();
                   UIManager::endCommLoading();
                   if (isClearUseCash) {
                       PluginControl::tracking("island_dungeon_purchase");
                       isClearUseCash = false;
                   }
               },
               inventionDungeonSpinner());
}

}  // namespace game
