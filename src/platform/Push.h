// The push-messaging and local-notification stand-in: the device's push token, token and message events
// (tests deliver them), and the notifications scheduled with the platform, each with its delay and look.
// Every call is recorded.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Push {
public:
    // ---- push messaging
    struct Notification {
        std::string title;
        std::string body;
    };
    struct Message {
        std::string from;
        std::optional<Notification> notification;  // absent for a data-only message
        std::map<std::string, std::string> data;
    };

    using TokenListener = std::function<void(const std::string& token)>;
    using MessageListener = std::function<void(const Message& message)>;
    // Receives the token, or an error text (non-empty) when there is none.
    using TokenCallback = std::function<void(const std::string& token, const std::string& error)>;

    // What the service answers to a token request; kept until changed (or reset).
    struct Script {
        std::string token = "headless-push-token";
        std::string error;  // non-empty: the request fails with this text
        // Frames until the answer arrives (at least 1). Negative: never.
        int delayFrames = 1;
    };
    static Script& script();

    // Subscriptions to the service's events; safe from any thread. The ids are for the removals.
    static int addTokenReceived(TokenListener listener);
    static int addMessageReceived(MessageListener listener);
    static void removeTokenReceived(int id);
    static void removeMessageReceived(int id);
    static int listenerCount();

    // Asks for the device's token; the answer comes on a later frame. "getToken"
    static void getToken(TokenCallback callback);
    static int pendingAnswers();

    // The service delivers (tests call these): every subscribed listener runs.
    static void receiveToken(const std::string& token);
    static void receiveMessage(const Message& message);

    // ---- local notifications
    static constexpr const char* kAppIcon = "app_icon";

    struct Color {
        float r = 1, g = 1, b = 1, a = 1;
        bool operator==(const Color&) const = default;
    };
    struct LocalNotification {
        std::optional<int> id;  // absent: the platform numbers it and nothing replaces it
        std::string title;
        std::string text;
        int delaySeconds = 0;
        double dueUnix = 0;  // set by the platform: the device's unix time when scheduled plus the delay
        std::string icon = kAppIcon;
        Color smallIconColor;
        bool silent = false;
    };

    // Schedules a notification; one with the id of a scheduled one replaces it. "schedule ID|- DELAY"
    static void schedule(LocalNotification notification);
    // "cancel ID"
    static void cancel(int id);
    // "cancelAll"
    static void cancelAll();
    // The notifications still scheduled, in scheduling order.
    static std::vector<LocalNotification> scheduled();

    // The notification that opened the application, if any. "getLastIntent"
    static std::optional<LocalNotification> getLastIntent();
    static void setLastIntent(std::optional<LocalNotification> notification);

    // Every call so far, in order (see each operation). Tokens are kept out of it.
    static std::vector<std::string> calls();
    static void clearCalls();

    static void reset();
};

}  // namespace platform
