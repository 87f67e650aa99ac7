// Scheduling and cancelling local notifications with the platform.
#include "core/platform/NotiControl.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <string_view>

#include "core/config/Texts.h"
#include "core/foundation/Log.h"
#include "core/time/TimeControl.h"
#include "platform/Clock.h"
#include "platform/Prefs.h"
#include "platform/Push.h"
#include "platform/Reset.h"

namespace game {
namespace {

using platform::Push;

// Turns the time until a content is full, or a ready title and text, into a local notification.
// Contents supply one source per kind; setNotification checks the push setting, asks the source
// for the seconds and passes them through sendNotification to schedule. A notification of a kind
// uses the kind's number as its id, so it can be replaced or cancelled alone, while direct ones
// carry no id. Sources sit in two tables, installed and current, so that reset can restore the
// installed ones.
constexpr const char* kTitleKey = "HARVEST_NOTIFICATION_TITLE";
constexpr Push::Color kSmallIconColor{1.0f, 0.3f, 0.15f, 1.0f};

// Function-local: contents install from their own initialisers, in any order.
std::array<NotiControl::FullTickSource, 3>& installedSources() {
    static std::array<NotiControl::FullTickSource, 3> sources;
    return sources;
}
std::array<NotiControl::FullTickSource, 3>& currentSources() {
    static std::array<NotiControl::FullTickSource, 3> sources;
    return sources;
}

const bool kNotiControlReset = platform::onReset([] { NotiControl::reset(); });

const char* bodyKey(NotiControl::NotiEnum kind) {
    switch (kind) {
        case NotiControl::NotiEnum::mine: return "HARVEST_NOTIFICATION_DESCRIPTION";
        case NotiControl::NotiEnum::tower: return "TOWER_NOTIFICATION_DESCRIPTION";
        case NotiControl::NotiEnum::dungeon: return "DUNGEON_NOTIFICATION_DESCRIPTION";
    }
    return "";
}

size_t indexOf(NotiControl::NotiEnum kind) { return static_cast<size_t>(kind); }
// Guards the array access against a value outside the table. A negative number turns into a huge
// size_t and is refused too.
bool knownKind(NotiControl::NotiEnum kind) { return indexOf(kind) < currentSources().size(); }

// label followed by the flag as "True" or "False".
std::string flagLine(std::string_view label, bool flag) {
    std::string line;
    // 5 is the length of "False", the longer of the two words, so the line is built in one
    // allocation.
    line.reserve(label.size() + 5);
    line.append(label).append(flag ? "True" : "False");
    return line;
}

// Steps shared by both kinds of scheduling: the log lines and the push setting.
bool mayNotify() {
    Log::e("setNotifications");
    // Logged only; scheduling goes on whether or not initNotification has run.
    Log::e(flagLine("setNotifications onInitNoti = ", NotiControl::onInitNoti));
    if (!NotiControl::isPushEnabled()) {
        Log::e("setNotifications push is disabled");
        return false;
    }
    return true;
}

// A span of seconds as [d.]hh:mm:ss.
std::string delayText(int seconds) {
    // 93784 seconds give 1 day and a rest of 7384, which is 2 hours, 3 minutes and 4 seconds:
    // "1.02:03:04". Below one day the day part is left out, so 90 gives "00:01:30".
    int days = seconds / 86400, rest = seconds % 86400;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", rest / 3600, rest / 60 % 60, rest % 60);
    return days > 0 ? std::to_string(days) + "." + buf : std::string(buf);
}

void schedule(std::optional<int> id, int seconds, const std::string& title, const std::string& text) {
    Push::LocalNotification n;
    n.id = id;
    n.title = title;
    n.text = text;
    n.delaySeconds = seconds;
    n.icon = Push::kAppIcon;
    n.smallIconColor = kSmallIconColor;
    n.silent = false;
    // Local time is needed for the log line alone; the platform gets the delay. At 00:00 UTC with
    // an offset of 32400 and a delay of 3600 the line shows 10:00:00.
    double localNow = platform::Clock::unixNow() + platform::Clock::utcOffsetSeconds();
    auto due = DateTime::fromUnixSeconds(localNow + seconds, DateTime::Kind::Local);
    Log::i("Set Notification", seconds, delayText(seconds), due.format("yyyy-MM-dd HH:mm:ss"), title, text);
    Push::schedule(std::move(n));
}

}  // namespace

void NotiControl::setFullTickSource(NotiEnum kind, FullTickSource source) {
    // Changes the current table only, so the next reset puts the installed source back.
    if (knownKind(kind)) currentSources()[indexOf(kind)] = std::move(source);
}

bool NotiControl::installFullTickSource(NotiEnum kind, FullTickSource source) {
    if (!knownKind(kind)) return false;
    // Copied here and moved on the next line; the other way round, the installed table would
    // receive a moved-from function.
    installedSources()[indexOf(kind)] = source;
    currentSources()[indexOf(kind)] = std::move(source);
    return true;
}

void NotiControl::initNotification() {
    Push::getLastIntent();
    onInitNoti = true;
    Log::e(flagLine("initNotification onInitNoti = ", onInitNoti));
    // Drops whatever is still scheduled from before, so contents have to schedule their
    // notifications again after this call.
    clearNotification();
}

void NotiControl::setNotification(NotiEnum kind) {
    if (!mayNotify()) return;
    if (!knownKind(kind)) return;
    auto& source = currentSources()[indexOf(kind)];
    // An unset source and one with no time to give both end as no value. Then, as with 0 or fewer
    // seconds, the method stops before sendNotification, so nothing is scheduled and nothing is
    // cancelled.
    std::optional<int> seconds = source ? source() : std::nullopt;
    if (!seconds) return;
    if (*seconds > 0)
        sendNotification(static_cast<int>(kind), *seconds, Texts::get(kTitleKey), Texts::get(bodyKey(kind)));
}

void NotiControl::setNotification(const std::string& title, const std::string& body) {
    if (!mayNotify()) return;
    // 1 is the delay in seconds, not an id: three arguments select the overload without an id, so
    // a second message does not cancel the first.
    sendNotification(1, title, body);
}

void NotiControl::sendNotification(int seconds, const std::string& title, const std::string& text) {
    schedule(std::nullopt, seconds, title, text);
}

void NotiControl::sendNotification(int id, int seconds, const std::string& title, const std::string& text) {
    // Cancelled first, so that repeated calls for one id leave a single pending notification with
    // the newest delay and text.
    Push::cancel(id);
    schedule(id, seconds, title, text);
}

void NotiControl::clearNotification() {
    Log::i("CancelAllNotifications pre");
    Push::cancelAll();
    Log::i("CancelAllNotifications after");
}

void NotiControl::clearNotification(NotiEnum kind) {
    Log::i("CancelAllNotifications pre");
    Push::cancel(static_cast<int>(kind));
    Log::i("CancelAllNotifications after");
}

bool NotiControl::isPushEnabled() {
    // A player who never touched the setting has no stored value and counts as push on.
    std::string value = platform::Prefs::GetString("PUSH", "True");
    // Takes unsigned char because isspace is undefined for negative values, which bytes of
    // non-ASCII text can have where char is signed.
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!value.empty() && blank(value.back())) value.pop_back();
    size_t start = 0;
    while (start < value.size() && blank(value[start])) ++start;
    // Case and outer blanks do not matter: " FALSE " becomes "false" and turns push off. Other
    // text, such as "0" or an empty value, matches neither word and leaves push on with a warning.
    std::string lower;
    for (size_t i = start; i < value.size(); ++i)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(value[i])));
    if (lower == "true") return true;
    if (lower == "false") return false;
    Log::w("[NotiControl] unreadable PUSH setting; push stays on");
    return true;
}

void NotiControl::reset() {
    onInitNoti = false;
    // A copy, so the installed table survives for the next reset. Sources given through
    // setFullTickSource are lost, and a kind with nothing installed becomes unset.
    currentSources() = installedSources();
}

}  // namespace game
