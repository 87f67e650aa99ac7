// The tracking services stand-ins: the analytics service (named events, its dependency check and default
// application object) and the install-attribution service (events, ad revenue, custom user id, uninstall
// token), with the component that starts attribution. Every call is recorded; tests script the answers.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"

namespace platform {

class Analytics {
public:
    // The service's name, as the game names it in its own start event.
    static constexpr const char* kServiceName = "Analytics";

    enum class DependencyStatus {
        Available,
        UnavailableDisabled,
        UnavailableInvalid,
        UnavailableMissing,
        UnavailablePermission,
        UnavailableUpdating,
        UnavailableUpdaterequired,
        UnavailableOther,
    };
    static const char* statusName(DependencyStatus status);

    // Options of the default application object.
    struct AppOptions {
        std::string appId;
        std::string apiKey;
    };

    // What the service answers; kept until changed (or reset).
    struct Script {
        DependencyStatus dependencies = DependencyStatus::Available;
        // Frames until the dependency check answers (at least 1: never inside the call). Negative: never.
        int delayFrames = 1;
        // The answer comes at once on a thread of the service's own, not through the frame loop.
        bool answerOnOtherThread = false;
    };

    using Parameters = std::vector<std::pair<std::string, std::string>>;
    struct Event {
        std::string name;
        Parameters parameters;
        bool operator==(const Event&) const = default;
    };

    static Script& script();
    // Every call so far, in order: "checkDependencies", "defaultApp", "logEvent NAME". Safe from any thread.
    static std::vector<std::string> calls();
    // The events sent, in order.
    static std::vector<Event> events();
    static void clearCalls();

    // Starts the asynchronous dependency check; the answer comes as scripted.
    static void checkDependencies(std::function<void(DependencyStatus)> callback);
    // The default application object, made with these options on first use. "defaultApp"
    static void defaultApp(const AppOptions& options);
    static std::optional<AppOptions> appOptions();
    static void logEvent(const std::string& name, Parameters parameters = {});

    // Answers that have not arrived yet (answers on the service's thread count until delivered).
    static int pendingAnswers();
    // Waits for the service's own threads to finish.
    static void joinThreads();

    static void reset();
};

class Attribution {
public:
    struct Config {
        std::string apiKey;
        std::string apiSecret;
        bool startOnCreation = false;
    };

    struct AdRevenue {
        std::string adPlatform;
        std::string currency;
        double revenue = 0;
        std::string network;
        bool operator==(const AdRevenue&) const = default;
    };

    struct Event {
        std::string name;
        std::optional<std::map<std::string, std::string>> parameters;  // absent for a plain event
        bool operator==(const Event&) const = default;
    };

    // Every call so far, in order: "start", "logEvent NAME", "trackAdRevenue PLATFORM", "setCustomUserId ID",
    // "registerUninstallToken". Keys, secrets and tokens are kept out of it.
    static const std::vector<std::string>& calls();
    static void clearCalls();

    // Starts tracking with the configuration (the component does this on creation when asked to).
    static void start(const Config& config);
    static bool started();
    static const Config& config();

    static void logEvent(const std::string& name);
    static void logEvent(const std::string& name, const std::map<std::string, std::string>& parameters);
    static void trackAdRevenue(const AdRevenue& revenue);
    static void setCustomUserId(const std::string& id);
    static void registerUninstallToken(const std::string& token);

    static const std::vector<Event>& events();
    static const std::vector<AdRevenue>& adRevenues();
    static const std::string& customUserId();
    static const std::string& uninstallToken();

    static void reset();
};

// The attribution service's component; with startOnCreation it starts tracking when it is made.
class AttributionComponent : public Component {
public:
    explicit AttributionComponent(Attribution::Config config);
    const Attribution::Config& config() const { return config_; }

private:
    Attribution::Config config_;
};

}  // namespace platform
