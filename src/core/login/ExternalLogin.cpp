// Platform sign-in with the identity cache, sign-out and the advertising id.
#include "core/login/ExternalLogin.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/config/Setting.h"
#include "core/foundation/Lock.h"
#include "core/foundation/Log.h"
#include "core/platform/TrackingManager.h"
#include "core/time/TimeControl.h"
#include "platform/GameServices.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"
#include "platform/Reset.h"

namespace game {
namespace {

using platform::GameServices;
using platform::Prefs;

// Signs in to the platform's game services and keeps the resulting identity in Setting and, for
// later starts, in the preference store. tryLogin first offers a cached identity that is still
// fresh, then authenticates regardless, and the answer arrives in onAuthenticated. Success
// overwrites Setting and the cache; failure leaves both alone, so a cached identity stays in use.
constexpr const char* kPrefType = "network_type";
constexpr const char* kPrefData = "network_data";
constexpr const char* kPrefTime = "network_time";
constexpr int64_t kCacheDays = 8;

const bool kExternalLoginReset = platform::onReset([] { ExternalLogin::reset(); });

// The whole text must be one number: empty text, trailing characters and values beyond 64 bits all
// give nullopt.
std::optional<int64_t> parseDecimal(const std::string& text) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void onAuthenticated(bool success, const std::string& error) {
    if (success) {
        ExternalLogin::PlatformPlayerInfo info;
        info.id = GameServices::localPlayerId();
        info.name = GameServices::localUserName();
        info.team_id = info.id;
        TrackingManager::SetCustomUserId(info.id);
        std::string json = info.toJson();
        Setting::network_type = ExternalLogin::kNetworkType;
        Setting::network_data = json;
        platform::writeLog(platform::LogKind::Message, "Login Success\n" + json);
        // The three preferences belong together, since isCheckPlatform refuses the cache when one
        // is absent. The time is renewed with them, so a successful sign-in restarts the 8 days.
        Prefs::SetString(kPrefData, json);
        Prefs::SetString(kPrefType, ExternalLogin::kNetworkType);
        Prefs::SetString(kPrefTime, std::to_string(TimeControl::getClinetDateTime()));
        Prefs::Save();
    } else {
        platform::writeLog(platform::LogKind::Message, "Login Fail: " + error);
    }
    // Placed after both branches so that a failed sign-in also releases whatever waits on the
    // lock.
    Lock::end("plugin_login");
}

}  // namespace

std::string ExternalLogin::PlatformPlayerInfo::toJson() const {
    nlohmann::ordered_json j;
    j["id"] = id;
    j["name"] = name;
    j["team_id"] = team_id;
    // Text that is not valid UTF-8 is written with replacement characters rather than failing.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The host is stored as a plain pointer and not owned here. The client is configured before it is
// activated.
void ExternalLogin::init(platform::RoutineHost* paramMb) {
    mb = paramMb;
    GameServices::configure(GameServices::ClientConfig{});
    GameServices::setDebugLog(true);
    GameServices::activate();
}

void ExternalLogin::tryLogin() {
    // Cleared first so that with a stale or absent cache and a failed sign-in no identity from an
    // earlier attempt remains.
    Setting::network_type.reset();
    Setting::network_data.reset();
    if (isCheckPlatform()) {
        Setting::network_data = Prefs::GetString(kPrefData);
        Setting::network_type = Prefs::GetString(kPrefType);
    }
    GameServices::authenticate(onAuthenticated);
}

void ExternalLogin::tryLogout() {
    // Without these keys isCheckPlatform returns false, so the next tryLogin can't bring the
    // signed-out identity back.
    Prefs::DeleteKey(kPrefType);
    Prefs::DeleteKey(kPrefData);
    Prefs::DeleteKey(kPrefTime);
    Prefs::Save();
    Setting::network_type.reset();
    Setting::network_data.reset();
    GameServices::signOut();
}

bool ExternalLogin::isCheckPlatform() {
    if (!Prefs::HasKey(kPrefType) || !Prefs::HasKey(kPrefData) || !Prefs::HasKey(kPrefTime)) return false;
    auto stored = parseDecimal(Prefs::GetString(kPrefTime));
    if (!stored) {
        Log::w("ExternalLogin", "network_time is not a number");
        return false;
    }
    // The stored value and the current time are both in the binary form getClinetDateTime returns,
    // and both pass through the same conversion so that their ticks can be subtracted.
    int64_t then = TimeControl::getDateTimeFromBinary(*stored).ticks;
    int64_t now = TimeControl::getDateTimeFromBinary(TimeControl::getClinetDateTime()).ticks;
    // Integer division drops the part day: 7 days and 23 hours count as 7 and pass, exactly 8 days
    // don't.
    return (now - then) / DateTime::kTicksPerDay < kCacheDays;
}

void ExternalLogin::RequestAdvertisingId() {
    Log::e("RequestAdvertisingId");
    Setting::advertisingId = "";
    GameServices::requestAdvertisingId([](const std::string& id, bool trackingEnabled, const std::string& error) {
        // The id is stored whatever the tracking flag and error say; those two are merely logged.
        Setting::advertisingId = id;
        Log::e("advertisingId " + id + " " + (trackingEnabled ? "True" : "False") + " " + error);
    });
}

// Drops the host pointer alone; the identity in Setting and the cached preferences are not
// touched.
void ExternalLogin::reset() { mb = nullptr; }

}  // namespace game
