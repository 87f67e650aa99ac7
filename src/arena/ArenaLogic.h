// The arena's requests: page, start, end, the two histories, the party deploy and the battle-count reward.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/Json.h"

namespace game {

class ArenaLogic {
  public:
    using Action = std::function<void()>;

    // A failed end report is sent again this many times, this many seconds apart.
    static constexpr int kEndResendCount = 5;
    static constexpr double kEndResendDelay = 3;
    // Closes the battle as a give-up once the last resend of an end report failed; set by the battle
    // screen. Without it the failure is only logged.
    static inline Action onEndGivenUp;

    // The diamond price of a paid start; none when the price table lacks it.
    static std::optional<int> cashStartCost();

    // "arena/ArenaPage"; cb runs after the record, season and previous-season result are stored.
    static void arenaPage(Action cb);
    // "arena/ArenaStart" with "reload", "target_slot" (a country name such as "Korea") and
    // "diamond_start"; remembers the story stage first. A paid start without a price sends nothing
    // (false). failCb runs on a failed request, after the central handling's comm_fail.
    static bool arenaStart(bool reload, const std::string& targetslot, bool diamondStart, Action cb,
                           Action failCb = {});
    // "arena/ArenaEnd" with the battle id, "is_win" and an empty "e_is_win". A failed report is sent
    // again with the same id and result; cb runs after the reply, also one without its object.
    static void arenaEnd(bool isWin, Action cb);
    // The hall of fame and the own battle history; failCb runs on a failed request, after the central
    // handling's comm_fail, and on a reply without its object.
    static void arenaSeasonHistory(Action cb, Action failCb = {});
    static void arenaBattleHistory(Action cb, Action failCb = {});
    // The types entering and leaving the arena party; either may be empty.
    static void guardianArenaDeploy(const std::string& joinGType, const std::string& exitGType, Action cb);
    static void getBattleCountReward(int id, Action cb);

    // Reply handlers, given the action's response object.
    static void afterArenaPage(const platform::json::Value& body);
    static void afterArenaStart(const platform::json::Value& body, bool useCash);
    static void afterArenaEnd(const platform::json::Value& body);
    static void afterArenaSeasonHistory(const platform::json::Value& body);
    static void afterArenaBattleHistory(const platform::json::Value& body);
    static void afterGuardianArenaDeploy(const platform::json::Value& body);
    static void afterGetBattleCountReward(const platform::json::Value& body);
};

}  // namespace game
