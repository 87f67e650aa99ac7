// The weekday dungeons' requests and their replies.
#pragma once

#include <functional>
#include <string>

#include "platform/Json.h"

namespace game {

class DungeonLogic {
  public:
    using Action = std::function<void()>;

    // Each request keeps its own continuation (and diamond flag), so that a second request of the
    // same kind sent before the first reply does not take the first one's place.

    // "dungeon/DungeonPage"; spinner, ended after cb.
    static void dungeonPage(Action cb);
    // "dungeon/DungeonStart" with "dungeon", "stage", "diamond_start"; spinner, ended after cb and the
    // analytics events. Refused with the toast "STAGE_CHANGING_TRY_LATER" (nothing sent) while the game
    // scene halts outside dungeon mode. A failure gives the running flag back as it was (the story battle
    // goes on, a finished battle behind its result stays halted), with no alert and without cb.
    static void dungeonStart(const std::string& dungeon, int stage, bool useCash, Action cb);
    // "dungeon/DungeonEnd" with "battle_id", "is_win" and an empty "e_is_win"; after cb the ticket
    // notification is scheduled.
    static void dungeonEnd(int battleId, bool isWin, Action cb);
    // "dungeon/DungeonClear" with "dungeon", "stage", "diamond_start"; then the ticket notification.
    static void dungeonClear(const std::string& dungeon, int stage, bool useCash, Action cb);
    // "dungeon/GuardianDungeonDeploy" with "target_party", "join_guardian_type", "exit_guardian_type";
    // spinner, ended before cb.
    static void guardianDungeonDeploy(int targetParty, const std::string& join, const std::string& exit, Action cb);
    // "dungeon/ChangeParty" with "party"; spinner, ended after cb.
    static void changeParty(int party, Action cb);
    // "dungeon/DungeonRewardAd"; the reward is shown as a toast before cb.
    static void RewardAd(Action cb);

    // The reply handlers, given the reply's response object.
    static void afterDungeonPage(const platform::json::Value& body);
    static void afterDungeonStart(const platform::json::Value& body, const std::string& dungeon, bool useCash);
    static void afterDungeonEnd(const platform::json::Value& body);
    static void afterDungeonClear(const platform::json::Value& body, bool useCash);
    static void afterGuardianDungeonDeploy(const platform::json::Value& body);
    static void afterChangeParty(const platform::json::Value& body);
    static void afterShowAd(const platform::json::Value& body);

    static inline std::string play_dungeon;  // the dungeon of the last start request
    static void reset();
};

}  // namespace game
