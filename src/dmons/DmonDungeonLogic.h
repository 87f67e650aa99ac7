// The dmon dungeon requests: the page, the party change and deploy, the start, the end report and the sweep.
#pragma once

#include <functional>
#include <string>

#include "platform/Json.h"

namespace game {

class DmonDungeonLogic {
  public:
    using Action = std::function<void()>;

    // "dmon/DmonDungeonPage" under the delayed spinner; cb, then the spinner ends and
    // "dmonworld_dungeon_enter" is reported.
    static void dmonDungeonPage(Action cb);
    // "dmon/DmonDungeonChangeParty" with "party", under the spinner, which ends before cb.
    static void ChangeParty(int party, Action cb);
    // "dmon/GuardianDeploy" with "target_party", "join_guardian_type", "exit_guardian_type", under the
    // spinner, which ends after cb.
    static void dmonDungeonDeploy(int targetParty, const std::string& joinGType, const std::string& exitGType,
                                  Action cb);
    // "dmon/DmonDungeonStart" with "difficulty", "stage", "diamond_start". Refused with the toast
    // "STAGE_CHANGING_TRY_LATER" (nothing sent) while the game scene runs no battle, unless the mode is the
    // dmon dungeon already. The story stage is remembered at the reply, before cb; a failure shows no
    // central text and only gives the running flag back as it was (a finished battle behind its result
    // stays halted). False when nothing was sent.
    static bool dmonDungeonStart(int difficulty, int stage, bool diamondStart, Action cb);
    // "dmon/DmonDungeonEnd" with "battle_id", "is_win", "e_is_win" and "mission1" to "mission3", no
    // spinner; cb after the reply is applied, also after a reply without its object (the verdict sent
    // standing).
    static void dmonDungeonEnd(int battleId, bool isWin, const std::string& eIsWin, bool mission1, bool mission2,
                               bool mission3, Action cb);
    // "dmon/DmonDungeonClear" with "difficulty", "stage", "diamond_start", no spinner; cb, then
    // "dmonworld_dungeon_purchase" for a sweep paid with diamonds.
    static void dmonClear(int difficulty, int stage, bool isDiamondStart, Action cb);
    // "dmon/DmonQuestPage": the claimed star quests, then cb.
    static void dmonQuestPage(Action cb);
    // "dmon/DmonQuestComplete" with "difficulty" and "stars", under the delayed spinner.
    static void dmonQuestComplete(int difficulty, int stars, Action cb);

    // The reply handlers, given the response object.
    static void afterDmonDungeonPage(const platform::json::Value& body, const Action& cb);
    static void afterChangeParty(const platform::json::Value& body, const Action& cb);
    static void afterDeploy(const platform::json::Value& body, const Action& cb);
    static void afterDmonDungeonStart(const platform::json::Value& body, const Action& cb);
    static void setDmonDungeonEnd(const platform::json::Value& body);
    static void afterDmonClear(const platform::json::Value& body, bool useCash, const Action& cb);

    static inline int playDifficulty = 0;  // the floor of the start in flight
    static inline int playStage = 0;
    static inline bool isStartUseCash = false;  // the start in flight is paid with diamonds
    static inline bool clearUseCash = false;    // the sweep in flight is paid with diamonds
    // Runs when an end report fails; the owner of the running battle installs it.
    static inline Action onEndFailed;
};

}  // namespace game
