// The limited dungeon's requests: page, party change, battle start and end, sweep and point-shop claim.
#pragma once

#include <functional>
#include <string>

#include "platform/Json.h"

namespace game {

class LimitedDungeonLogic {
  public:
    using Action = std::function<void()>;

    // Each request keeps its own continuation (and the party change its entry number), so that a
    // second request of a kind sent before the first reply does not take the first one's place.

    // "limited_dungeon/LimitedDungeonPage" with "need_floor_info" = !onInit; spinner, ended after cb.
    static void page(bool onInit, Action cb);
    // "limited_dungeon/LimitedDungeonDeploy" with "target_party", "join_guardian_type", "exit_guardian_type".
    static void deploy(int idx, const std::string& joinGType, const std::string& exitGType, Action cb);
    // "limited_dungeon/LimitedDungeonStart" with "idx", "floor", "is_cash". Refused with the toast
    // "STAGE_CHANGING_TRY_LATER" (nothing sent, false) while the scene halts outside this mode. A failure
    // gives the running flag back as it was (the story stage loop goes on, a finished battle behind its
    // result stays halted), with no alert and without cb.
    static bool start(int idx, int floor, bool useCash, Action cb);
    // "limited_dungeon/LimitedDungeonEnd" with "battle_id", "is_win"; no spinner. A reply without its
    // object still runs cb with the verdict sent, so the battle ends.
    static void end(int battleId, bool isWin, Action cb);
    // "limited_dungeon/LimitedDungeonClear" with "idx", "floor", "is_cash"; the spinner ends before cb.
    static void Clear(int idx, int floor, bool useCash, Action cb);
    // "limited_dungeon/LimitedDungeonRecv": the event pages, then cb, then event_quest_aval.
    static void recv(Action cb);

    // The reply handlers, given the reply's response object.
    static void afterPage(const platform::json::Value& body);
    static void afterDeploy(const platform::json::Value& body, int selectedIdx);
    static void afterStart(const platform::json::Value& body);
    // wasRunning: the running flag before the start.
    static void startFailed(bool wasRunning);
    static void afterEnd(const platform::json::Value& body);
    static void AfterClear(const platform::json::Value& body);
    static void afterRecv(const platform::json::Value& body);
};

}  // namespace game
