// The game-server login: sends "auth/Login" and hands the reply's login data to the data sets in a
// fixed order, then recomputes the stats and lowers the title lock.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/foundation/Bean.h"
#include "platform/Json.h"

namespace game {

class GameLogin {
public:
    // The report of a withdrawn account.
    class DeactivatedPlayer : public Bean {
    public:
        DeactivatedPlayer();
        int64_t deactivation_at_tick = 0;  // server unix seconds: the account can be restored until then
    };

    // Both are cleared at the start of every applied login reply, so a later login (after a restore,
    // or with another account) does not inherit them.
    static inline std::shared_ptr<DeactivatedPlayer> deactivatedPlayer;
    // The player's progress was last saved from another device: the server's progress wins.
    static inline bool is_different_device = false;

    // Reply objects of hand-over steps without a hand-over function, by step name
    // (e.g. "MailDataSet.new_mail_exist"); a null value where the step runs without its key.
    static inline std::map<std::string, platform::Json> unhandled;
    // Names of the steps the last applied reply ran (handled or left in unhandled), in their order.
    static inline std::vector<std::string> stepsRun;

    // Run when a login reply could not be used (an empty body, no "login_data" object, no readable
    // player), so that the waiting step can offer a retry; the Lock "title" stays.
    static inline std::function<void()> unusableReply;

    // A content's function for a hand-over step, by the step's name in the tables; `value` is the
    // step's reply value, null where the step reads no key or its key is absent.
    // The view is empty for no value.
    using StepFn = std::function<void(const platform::json::Value& value)>;
    // Register from a namespace-scope initialiser of the content's own folder; true, as an initialiser.
    static bool addStep(std::string_view name, StepFn fn);
    static bool addSteps(std::initializer_list<std::pair<std::string_view, StepFn>> steps);
    // Stands in for a step's function until the next reset, over any registration (tests).
    static void substituteStep(std::string_view name, StepFn fn);
    // Whether the login has given a current player; registered by the player content. Steps that
    // need a player are skipped without it, and a login that ends without one fails.
    static bool addPlayerCheck(bool (*present)());
    // The step names of both tables in their order (only those a content registers, when asked).
    static std::vector<std::string_view> stepNames(bool contentsOnly = false);
    // The registration errors, each logged: a step registered twice, a name not on the tables or
    // handled by the login itself, no player check. Run at start-up.
    static std::vector<std::string> checkSteps();

    // Sends "auth/Login" with the game-login parameters; failures get the central handling.
    static void gameServerLogin();
    // Applies a login reply; one without a "login_data" object is logged and ignored.
    static void gameLoginLoaded(const platform::json::Value& json);
    // Applies the "game_data" object, then runs the full stat computation.
    static void procGameData(const platform::json::Value& game_data_json);

    static void reset();
};

}  // namespace game
