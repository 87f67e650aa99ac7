// The report interval and the away-time decision.
#include "player/StageAbsentManager.h"

#include <charconv>
#include <string>

#include "core/foundation/Log.h"
#include "core/login/GameLogin.h"
#include "core/net/Comm.h"
#include "core/time/TimeControl.h"
#include "platform/Json.h"
#include "platform/Reset.h"
#include "player/Player.h"
#include "player/PlayerDataSet.h"
#include "player/StoryLogic.h"
#include "shell/data/DataManager.h"

namespace game {
namespace {

namespace json = platform::json;

constexpr const char* kStageAbsentManagerTag = "StageAbsentManager";

// The constant exists only to register this handler during static initialisation; StoryLogic is
// reset together with the manager.
const bool kStageAbsentManagerReset = platform::onReset([] {
    StageAbsentManager::reset();
    StoryLogic::reset();
});

// Keyed by player id, so accounts on one device keep separate stamps: player 42 uses
// "42_absent_timer", and without a current player the id is 0.
std::string stampKey() {
    const int id = PlayerDataSet::player ? PlayerDataSet::player->id : 0;
    return std::to_string(id) + "_absent_timer";
}

}  // namespace

int64_t StageAbsentManager::absent_timer() {
    const std::string text = DataManager::GetString(stampKey(), "");
    if (text.empty()) return -1;
    int64_t value = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number; "123x" stops the parse early and counts as no stamp.
    if (ec != std::errc() || end != text.data() + text.size()) {
        Log::w(kStageAbsentManagerTag, "unreadable away stamp, none pending", text);
        return -1;
    }
    return value;
}

void StageAbsentManager::set_absent_timer(int64_t value) {
    DataManager::SetString(stampKey(), std::to_string(value));
}

void StageAbsentManager::setSfggTick(int seconds) {
    if (seconds < 1) {
        Log::w(kStageAbsentManagerTag, "sfggm_tick below 1 refused, terms kept", seconds, STAGE_TERM);
        return;
    }
    // A count already running is not changed; the new term applies from the next setCount.
    STAGE_TERM = seconds;
    ABSENT_TERM = seconds;
}

bool StageAbsentManager::init() {
    if (is_init) return false;
    absent_stage_timer = new RemainTimer();
    // The timer's completion runs the check, and the check sets the count again, which keeps the
    // reports going.
    absent_stage_timer->setCompleteCallback([] { checkStageAbsent(); });
    is_init = true;
    // Comes after the timer is created, because this first check also starts it. The result tells
    // whether away time was granted.
    return checkStageAbsent();
}

bool StageAbsentManager::checkStageAbsent() {
    const int64_t stamp = absent_timer();
    const int64_t now = TimeControl::getServerConvertedTime2();
    bool granted = false;
    // The stamp must be at least 1, which rules out the -1 for none, and the term must be
    // exceeded: with a term of 300 and a stamp of 1000, a time of 1300 is not pending but 1301 is.
    const bool pending = stamp >= 1 && now - stamp > ABSENT_TERM;
    if (pending && awaitServerTime) {
        // The server time has not been renewed since the resume: report, keep the stamp.
        StoryLogic::stage();
        // Set before the early return too, so reports continue while the reply is outstanding.
        if (absent_stage_timer) absent_stage_timer->setCount(static_cast<float>(STAGE_TERM));
        return false;
    }
    if (pending) {
        granted = StoryLogic::absentTime(now - stamp, now, stamp);
    } else {
        StoryLogic::stage();
    }
    if (absent_stage_timer) absent_stage_timer->setCount(static_cast<float>(STAGE_TERM));
    // Clears the stamp in both cases, so an absence is granted once and one within the term is
    // dropped.
    set_absent_timer(-1);
    return granted;
}

void StageAbsentManager::onAppPause(bool paused) {
    if (!is_init) return;
    if (paused) {
        set_absent_timer(TimeControl::getServerConvertedTime2());
        // Saved at once, because the system may end a paused app without further notice.
        DataManager::Save();
    } else {
        checkServerTime();
    }
}

void StageAbsentManager::checkServerTime() {
    // Raised before the request goes out, so a timer check in the meantime cannot grant away time
    // from the old clock.
    awaitServerTime = true;
    Comm::send("etc/CheckServerTime", "check_server_time_response", {}, [](const json::Value& body) {
        const json::Value tick = body.find("current_tick");
        if (!tick.present()) {
            Log::w(kStageAbsentManagerTag, "reply without check_server_time_response.current_tick");
            return;
        }
        try {
            // Cleared first, so that a true value afterwards shows that this very call accepted
            // the time.
            TimeControl::updateVar = false;
            TimeControl::setServerTime(tick.toLong("current_tick"));
        } catch (const std::runtime_error& e) {
            Log::e(kStageAbsentManagerTag, "unreadable current_tick", e.what());
            return;
        }
        if (!TimeControl::updateVar) return;  // refused (logged): the away time stays pending
        // Must be lowered before the check, which would otherwise take the waiting branch again.
        awaitServerTime = false;
        checkStageAbsent();
    });
}

void StageAbsentManager::chkLoginSfgUpdateAt(const Player& player) {
    const auto it = Player::sfg_update_at_server.find(player.id);
    if (it == Player::sfg_update_at_server.end()) return;
    // Only ever moves the stamp forward: with 5000 from the server, a missing stamp (-1) becomes
    // 5000 while a local 6000 stays.
    if (absent_timer() < it->second) set_absent_timer(it->second);
}

// Returns to the state before init, so init can create a new timer. The stored away stamp is not
// touched.
void StageAbsentManager::reset() {
    STAGE_TERM = 300;
    ABSENT_TERM = 300;
    delete absent_stage_timer;
    absent_stage_timer = nullptr;
    is_init = false;
    awaitServerTime = false;
}

namespace {

// The login hand-over steps this data set receives.
const bool kStageAbsentManagerLoginSteps = GameLogin::addSteps({
    {"StageAbsentManager.chkLoginSfgUpdateAt",
     [](const json::Value&) { StageAbsentManager::chkLoginSfgUpdateAt(*PlayerDataSet::player); }},
    {"StageAbsentManager.setSfggTick",
     [](const json::Value& v) { StageAbsentManager::setSfggTick(v.toInt("sfggm_tick")); }},
});

}  // namespace

}  // namespace game
