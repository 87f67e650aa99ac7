// The platform's game services stand-in: the sign-in client, the advertising-id request, achievements
// and the leaderboard. Answers come from a script that tests set, and arrive through the frame loop;
// every call is recorded.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class GameServices {
public:
    // Configuration of the sign-in client; the headless run has nothing beyond the default.
    struct ClientConfig {};

    // The platform's answer to an authentication.
    struct SignInAnswer {
        bool success = false;
        std::string playerId;
        std::string userName;
        std::string error;  // the platform's error text on failure

        static SignInAnswer ok(std::string playerId, std::string userName) {
            return {true, std::move(playerId), std::move(userName), {}};
        }
        static SignInAnswer fail(std::string error) { return {false, {}, {}, std::move(error)}; }
    };

    // The platform's answer to the advertising-id request.
    struct AdvertisingIdAnswer {
        std::string id;  // empty when the platform has none
        bool trackingEnabled = false;
        std::string error;
    };

    // What the platform answers, read when a request is made; kept until changed (or reset). Without a
    // platform, the headless run's sign-in fails with "not available" and its advertising id is empty.
    struct Script {
        SignInAnswer signIn = SignInAnswer::fail("not available");
        AdvertisingIdAnswer advertisingId{{}, false, "not available"};
        // Achievement and score reports succeed while a player is signed in and this holds.
        bool reportSuccess = true;
        // Frames until an answer arrives (at least 1: never inside the call). Negative: never.
        int delayFrames = 1;
    };

    using SignInCallback = std::function<void(bool success, const std::string& error)>;
    using AdvertisingIdCallback =
        std::function<void(const std::string& advertisingId, bool trackingEnabled, const std::string& error)>;
    using ReportCallback = std::function<void(bool success)>;

    static Script& script();
    // Every call so far, in order, as "name" or "name arg ..." (see each operation).
    static const std::vector<std::string>& calls();
    static void clearCalls();

    // ---- sign-in client
    // "configure"
    static void configure(const ClientConfig& config);
    // "setDebugLog True|False"
    static void setDebugLog(bool on);
    // Makes this client the active sign-in service. "activate"
    static void activate();
    // Signs the local player in; the answer comes on a later frame. "authenticate"
    static void authenticate(SignInCallback callback);
    // Signs out at once. "signOut"
    static void signOut();
    static bool isAuthenticated();
    // The signed-in player's id and user name; empty while signed out.
    static std::string localPlayerId();
    static std::string localUserName();

    // ---- advertising id
    // Asks for the device's advertising id; the answer comes on a later frame. "requestAdvertisingId"
    static void requestAdvertisingId(AdvertisingIdCallback callback);

    // ---- achievements and leaderboard
    // Reports an achievement's progress in percent; the answer comes on a later frame.
    // "reportProgress ID PERCENT"
    static void reportProgress(const std::string& achievementId, double percent, ReportCallback callback);
    // Posts a score to a leaderboard; the answer comes on a later frame. "reportScore SCORE ID"
    static void reportScore(int64_t score, const std::string& leaderboardId, ReportCallback callback);

    // Answers that have not arrived yet.
    static int pendingAnswers();

    static void reset();
};

}  // namespace platform
