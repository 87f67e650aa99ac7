// Analytics events, the readiness check, push handlers and the push-token upload.
#include "core/platform/AnalyticsMessagingService.h"

#include <mutex>

#include "core/config/Setting.h"
#include "core/config/SettingInfo.h"
#include "core/config/Texts.h"
#include "core/foundation/Log.h"
#include "core/net/Comm.h"
#include "core/platform/AttributionService.h"
#include "core/platform/NotiControl.h"
#include "core/platform/PluginControl.h"
#include "platform/Analytics.h"
#include "platform/Reset.h"

namespace game {
namespace {

using platform::Analytics;
using platform::Push;

// Puts a gate, isServiceInit, between the game and the analytics SDK. Init starts an asynchronous
// dependency check; a good answer creates the app, opens the gate and subscribes the push
// handlers, and reset closes the gate and unsubscribes them. Both LogEvent overloads, the push
// handlers and the token upload test the gate first. A generation number ties each answer to the
// Init that asked for it, so after a reset Init has to run again before the gate can open.
constexpr const char* kAnalyticsMessagingServiceTag = "[AnalyticsMessagingService]";

// Guards the readiness answer against a reset of the process state while it is being applied.
std::mutex gReadyMutex;
// Counts resets. Init copies the number into its callback: if a check starts at 0 and a reset
// raises this to 1 before the answer comes, 0 and 1 differ and the late answer is dropped.
int gGeneration = 0;
// For both listener ids 0 means not subscribed; onDependencies and reset rely on it.
int gTokenListener = 0;
int gMessageListener = 0;

void onDependencies(int generation, Analytics::DependencyStatus status) {
    if (status != Analytics::DependencyStatus::Available) {
        Log::e(kAnalyticsMessagingServiceTag, "Could not resolve all dependencies",
               Analytics::statusName(status));
        // The gate stays as it was, so after a failed first check events go on being dropped until
        // another Init gets a good answer.
        return;
    }
    Analytics::defaultApp({SettingInfo::analyticsAppId, SettingInfo::analyticsApiKey});
    // Held from the generation test to the last subscription. A reset therefore comes wholly
    // before this block, and the answer is dropped, or wholly after it, and finds both listener
    // ids to remove.
    std::lock_guard lock(gReadyMutex);
    if (generation != gGeneration) return;
    AnalyticsMessagingService::isServiceInit = true;
    // If Init ran twice in one generation, the second answer finds the id set and does not
    // subscribe again, so a token is not handled twice.
    if (!gTokenListener) gTokenListener = Push::addTokenReceived(AnalyticsMessagingService::OnTokenReceived);
    if (!gMessageListener)
        gMessageListener = Push::addMessageReceived(AnalyticsMessagingService::OnMessageReceived);
}

const bool kAnalyticsMessagingServiceReset = platform::onReset([] { AnalyticsMessagingService::reset(); });

}  // namespace

void AnalyticsMessagingService::Init() {
    Log::i(kAnalyticsMessagingServiceTag, "Init");
    Analytics::logEvent(std::string(Analytics::kServiceName) + " Init");
    int generation;
    {
        // Covers the copy only. onDependencies takes the same non-recursive mutex, so holding it
        // across checkDependencies would deadlock if the answer came inside that call.
        std::lock_guard lock(gReadyMutex);
        generation = gGeneration;
    }
    Analytics::checkDependencies([generation](Analytics::DependencyStatus s) { onDependencies(generation, s); });
}

void AnalyticsMessagingService::LogEvent(const std::string& name) {
    Log::i(kAnalyticsMessagingServiceTag, "LogEvent", name);
    if (isServiceInit) Analytics::logEvent(name);
}

void AnalyticsMessagingService::LogEvent(const std::string& name, const TrackingParams& parameters) {
    Log::i(kAnalyticsMessagingServiceTag, "LogEvent", name);
    Analytics::Parameters values;
    for (auto& [key, value] : parameters) values.emplace_back(key, value.str());
    if (isServiceInit) Analytics::logEvent(name, std::move(values));
}

void AnalyticsMessagingService::OnTokenReceived(const std::string& token) {
    if (!isServiceInit) {
        Log::e(kAnalyticsMessagingServiceTag, "OnTokenReceived: the service did not start");
        return;
    }
    Log::i(kAnalyticsMessagingServiceTag, "Received a registration token");
    AttributionService::registerUninstallToken(token);
    PluginControl::tracking("on_token_received");
}

void AnalyticsMessagingService::OnMessageReceived(const Push::Message& message) {
    if (!isServiceInit) {
        Log::e(kAnalyticsMessagingServiceTag, "OnMessageReceived: the service did not start");
        return;
    }
    Log::i("Received a new message from: " + message.from);
    if (message.notification) {
        Log::i("title: " + message.notification->title);
        Log::i("body: " + message.notification->body);
        // Goes out as a local notification one second later, and only while push is enabled. A
        // message that carries data alone is logged and shows nothing.
        NotiControl::setNotification(message.notification->title, message.notification->body);
    }
    if (!message.from.empty()) Log::i("from: " + message.from);
    if (!message.data.empty()) {
        Log::i("data:");
        for (auto& [key, value] : message.data) Log::i("  " + key + ": " + value);
    }
    PluginControl::tracking("on_message_received");
}

void AnalyticsMessagingService::UpdateFCMToken() {
    // Turning push off also takes back what was scheduled while it was on.
    if (!NotiControl::isPushEnabled()) NotiControl::clearNotification();
    if (!isServiceInit) {
        Log::e(kAnalyticsMessagingServiceTag, "UpdateFCMToken: the service did not start");
        return;
    }
    Push::getToken([](const std::string& token, const std::string& error) {
        if (!error.empty() || token.empty()) {
            Log::e(kAnalyticsMessagingServiceTag, "UpdateFCMToken: no push token", error);
            return;
        }
        Log::i(kAnalyticsMessagingServiceTag, "UpdateFCMToken: push token arrived");
        // Read when the token arrives, not when the upload was asked for, so a setting changed in
        // between reaches the server with its new value.
        bool push = NotiControl::isPushEnabled();
        Comm::request(Comm::Type::main, "plugin/FCMUpdate", nullptr,
                      Params{"token", token, "locale", languageName(Texts::language()), "isPushDisable",
                             !push, "buildType", SettingInfo::buildTypeName(Setting::build_type)});
    });
}

void AnalyticsMessagingService::reset() {
    std::lock_guard lock(gReadyMutex);
    ++gGeneration;
    isServiceInit = false;
    if (gTokenListener) Push::removeTokenReceived(gTokenListener);
    if (gMessageListener) Push::removeMessageReceived(gMessageListener);
    // Back to 0, so that the next good answer subscribes both handlers afresh.
    gTokenListener = gMessageListener = 0;
}

}  // namespace game
