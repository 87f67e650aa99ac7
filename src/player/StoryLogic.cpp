// Story progress reports and the offline progress grant.
#include "player/StoryLogic.h"

#include <algorithm>
#include <cmath>

#include <set>

#include "core/foundation/Log.h"
#include "core/foundation/NameRegistry.h"
#include "core/foundation/Updater.h"
#include "core/net/Comm.h"
#include "core/time/TimeControl.h"
#include "core/util/ZUtil.h"
#include "platform/Prefs.h"
#include "player/OvertimeUI.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "shell/data/DataManager.h"
#include "shell/game/GameMain.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

namespace json = platform::json;

// Sends the progress reports, the away-time grant and the gold-box request, and applies their
// replies. Periodic, manual and away-time reports share one reply format: applyStageUpdate builds
// a StageUpdateResponse, whose setdata passes the data on to a fixed list of members, some handled
// here and the others registered by name through addReportMember. The away-time path computes the
// new stage, gold and flask, saves them and then reports. A gold-box request holds a flag and one
// callback slot, so only one can be in flight.
constexpr const char* kStoryLogicTag = "StoryLogic";

// Reply key shared by the three kinds of report.
constexpr const char* kStageUpdate = "stage_update_response";

// The members of a report's reply in their order; `own` for the report's own members.
struct ReportMember {
    const char* name;
    // Null means that the handler is looked up by name among the registered members.
    void (*own)(const StageUpdateResponse& report);
};

// setdata runs the members in this order, so moving an entry changes when its effect happens
// relative to the others.
const ReportMember kReportMembers[] = {
    {"EtcLogic.showUrgentNotice", nullptr},
    {"MailDataSet.new_mail_exist", nullptr},
    {"TimeControl.setServerTime",
     [](const StageUpdateResponse& r) { TimeControl::setServerTime(r.current_tick); }},
    {"StatManager.updateGuild", nullptr},
    {"GuildDataSet.setGuildWelfareList", nullptr},
};

// A function-local static is built on first use, so a registration made during another unit's
// static initialisation finds it ready.
NameRegistry<StoryLogic::ReportFn>& reportMembers() {
    static NameRegistry<StoryLogic::ReportFn> registry("story report member");
    return registry;
}

// Applies a reply's "stage_update_response"; false when there is none (logged by the request layer).
bool applyStageUpdate(const json::Value& body) {
    if (!body.present()) return false;
    try {
        // The built object is dropped; the reply takes effect through the members that setdata
        // runs. If a later member throws, the effects of the earlier ones remain.
        Bean::makeBean<StageUpdateResponse>(body);
    } catch (const std::runtime_error& e) {
        Log::e(kStoryLogicTag, "unreadable stage_update_response", e.what());
        return false;
    }
    return true;
}

}  // namespace

StageUpdateResponse::StageUpdateResponse() {
    static const bool kInit = Bean::initBean<StageUpdateResponse>({{"new_mail", &StageUpdateResponse::new_mail},
                                                                   {"urgent_notice", &StageUpdateResponse::urgent_notice},
                                                                   {"current_tick", &StageUpdateResponse::current_tick},
                                                                   {"guild_level", &StageUpdateResponse::guild_level}});
    (void)kInit;
}

void StageUpdateResponse::setdata(const json::Value& json) {
    // The plain fields must be filled first, because the members read them from this object, such
    // as current_tick for the server time.
    fillPlain(json);
    for (const ReportMember& member : kReportMembers) {
        if (member.own) {
            member.own(*this);
        } else if (const StoryLogic::ReportFn* fn = reportMembers().find(member.name)) {
            (*fn)(*this, json);
        } else {
            // Each unhandled name is warned about once per process, not on every report. The views
            // stay valid because the names are literals.
            static std::set<std::string_view> logged;
            if (logged.insert(member.name).second)
                Log::w(kStoryLogicTag, member.name, "report member not handled");
        }
    }
}

// A reply without the report key goes to the same handler as an absent value, so it is still
// counted as acknowledged and followed by a save.
void StoryLogic::stage() {
    ++reportsSent;
    Comm::send("story/Stage", kStageUpdate, {"sfggm", ZUtil::getSfggmParam(), "is_sync", false},
               [](const json::Value& body) { procStageUpdateResponse(body); },
               {.onMissing = [] { procStageUpdateResponse(json::Value()); }});
}

// When it returns false during the cool-down, nothing is sent and cb is discarded without being
// called.
bool StoryLogic::stageSync(Action cb) {
    if (TimeControl::getServerConvertedTime2() < StoryDataSet::syncCooldownEndAt) {
        Log::i(kStoryLogicTag, "manual sync refused, cool-down until", StoryDataSet::syncCooldownEndAt);
        return false;
    }
    stageCb = std::move(cb);
    ++reportsSent;
    Comm::send("story/Stage", kStageUpdate, {"sfggm", ZUtil::getSfggmParam(), "is_sync", true},
               [](const json::Value& body) { procStageSyncResponse(body); },
               {.spinner = Comm::Spinner::at_once, .onMissing = [] { procStageSyncResponse(json::Value()); }});
    return true;
}

void StoryLogic::procStageUpdateResponse(const json::Value& body) {
    ZUtil::saveLastSentTime();
    ++reportsAcknowledged;
    applyStageUpdate(body);
    DataManager::Save();
}

void StoryLogic::procStageSyncResponse(const json::Value& body) {
    ZUtil::saveLastSentTime();
    ++reportsAcknowledged;
    applyStageUpdate(body);
    // Taken after the reply is applied, since the reply may have renewed the server time this end
    // is measured from.
    StoryDataSet::syncCooldownEndAt = TimeControl::getServerConvertedTime2() + SYNC_COOLDOWN;
    platform::Prefs::Save();
    // Runs last, so the callback finds the cool-down already set. It also runs when the reply was
    // absent or unreadable.
    if (stageCb) stageCb();
}

// Level 10 gives 100 * 8 - 105 = 695 and level 4 gives 95. Level 3 and below, or no player, give a
// negative number, which absentTime treats as no grant.
int StoryLogic::getAbsentMaxStage() {
    const int64_t level = PlayerDataSet::player ? PlayerDataSet::player->level : 0;
    // Wide, then bounded: a held level is bounded on reading, but the product must never overflow.
    const int64_t max = 100 * std::max<int64_t>(level - 2, 0) - 105;
    return static_cast<int>(std::min<int64_t>(max, Player::MAX_STAGE));
}

// Stages per minute away: 1 at level 1 and 0.02 more for each further level, so level 26 gives
// about 1.5 before the bonus.
float StoryLogic::getAbsentSpd() {
    const int level = PlayerDataSet::player ? PlayerDataSet::player->level : 0;
    const float inc = absentSpeedBonus();
    return 1.0f + 0.02f * static_cast<float>(level - 1) + inc;
}

int StoryLogic::absentEndStage(int start, int max, float spd, int64_t seconds) {
    // The integer division counts whole minutes. 3659 seconds are 60 minutes, at speed 1.5 that
    // earns 90 stages, and a start of 100 ends at 190 if max allows.
    const float earned = std::trunc(spd * static_cast<float>(std::max<int64_t>(seconds, 0) / 60));
    // Written as a negated "less than" because a comparison with NaN is false. It also catches
    // values too large for an int before the cast below.
    if (!(earned < static_cast<float>(max - start))) return max;  // also a NaN speed
    // A negative speed earns 0, so the stage does not move backwards.
    return std::min(max, start + static_cast<int>(std::max(earned, 0.0f)));
}

// F is the integral of 30 + 0.04x, so the sum over many stages needs no loop. From 100 to 190:
// 6422 - 3200 - 0.5 * 90 = 3177. Equal stages give 0.
float StoryLogic::absentFlask(int start, int end) {
    const auto F = [](float x) { return 30 * x + x * x * 0.5f * 0.04f; };
    const float s = static_cast<float>(start), e = static_cast<float>(end);
    return F(e) - F(s) - 0.5f * (e - s);
}

// Grants the time away and returns true, or returns false with the player unchanged. t is in
// seconds; now and lastAbsent are only passed on in the report.
bool StoryLogic::absentTime(int64_t t, int64_t now, int64_t lastAbsent) {
    const auto player = PlayerDataSet::player;
    if (!player) {
        Log::w(kStoryLogicTag, "absentTime: no current player");
        return false;
    }
    const int s = player->stage();
    const int m = getAbsentMaxStage();
    // Nothing can be gained below the first stage or at the limit, so only an ordinary progress
    // report is sent.
    if (m < 1 || s >= m) {
        stage();
        return false;
    }
    const float v = getAbsentSpd();
    const int e = absentEndStage(s, m, v, t);
    // A fifth of the workforce per second, counting at most 86400 seconds: one hour gives 720
    // times the workforce. The cap applies to gold only; the stages use the full t and are bounded
    // by m.
    const BigDouble g = ZUtil::snapshotWorkforce() / BigDouble(5.0) *
                        BigDouble(static_cast<double>(std::min<int64_t>(t, 86400)));
    const BigDouble f(static_cast<double>(absentFlask(s, e)));

    player->set_stage(e);
    player->set_gold(player->gold() + g);
    player->set_flask(player->flask() + f);
    // The grant is kept at once: a crash before the next save must not lose it.
    DataManager::Save();
    ++absentGrants;
    lastAbsentStages = e - s;

    if (GameMain::instance) {
        // The player's new stage and amounts are set before this and before the callbacks below,
        // so whatever reads them sees the granted values.
        GameMain::instance->startStage(e);
    } else {
        Log::w(kStoryLogicTag, "absentTime: no game scene, the stage is not started");
    }
    // The open screens show the new stage and amounts at once, not at the next change.
    Updater::runCallback(Updater::CallbackKey::stage_change);
    Updater::runCallback(Updater::CallbackKey::resource_change_flask);
    Updater::runCallback(Updater::CallbackKey::resource_change_gold);
    Log::i(kStoryLogicTag, "Absent time is called!!");
    UIManager::load(UI::Type::overtime, OvertimeUI::makeParam(t, s, e, v, f, g));
    ++reportsSent;
    // The reply goes through the same handler as an ordinary report.
    Comm::send("story/AbsentTime", kStageUpdate,
               {"sfggm", ZUtil::getSfggmParam(), "now_long", now, "last_absent_timer_long", lastAbsent,
                "absent_time", t},
               [](const json::Value& body) { procStageUpdateResponse(body); },
               {.onMissing = [] { procStageUpdateResponse(json::Value()); }});
    // Set only when a grant was made; the early returns above leave it as it was.
    GameMain::isRun = true;
    return true;
}

// True means the request went out. On false cb is not kept and will not be called.
bool StoryLogic::goldBox(bool ad, std::function<void(int cash, int gold_multiply)> cb, bool show_adv) {
    if (goldBoxInFlight) {
        Log::w(kStoryLogicTag, "goldBox: a request is in flight, refused");
        return false;
    }
    goldBoxInFlight = true;
    goldboxCb = std::move(cb);
    // A failure frees the next request and still gets the central handling.
    const auto free = [] {
        goldBoxInFlight = false;
        goldboxCb = nullptr;
    };
    if (!Comm::send("story/GoldBox", "gold_box_response",
                    {"ad", ad, "sfggm", ZUtil::getSfggmParam(), "show_adv", show_adv},
                    [](const json::Value& body) { afterGoldBox(body); },
                    {.spinner = Comm::Spinner::delayed,
                     .spinnerEnd = Comm::SpinnerEnd::after_handler,
                     .onMissing = [] { afterGoldBox(json::Value()); },
                     .onFail = free})) {
        free();
        return false;
    }
    return true;
}

void StoryLogic::afterGoldBox(const json::Value& body) {
    // Cleared before anything else, so every return below leaves the next request possible.
    goldBoxInFlight = false;
    ZUtil::saveLastSentTime();
    if (!body.present()) return;
    // Each field of the reply is optional; an absent cash or gold_multiply reaches the callback as
    // 0.
    int cash = 0, multiply = 0;
    try {
        if (const json::Value player = body.find("player"); player.present()) PlayerDataSet::setPlayer(player);
        if (const json::Value v = body.find("cash"); v.present()) cash = v.toInt("cash");
        if (const json::Value v = body.find("gold_multiply"); v.present()) multiply = v.toInt("gold_multiply");
        if (const json::Value stamp = body.find("player_stamp"); stamp.present()) PlayerDataSet::setPlayerStamp(stamp);
    } catch (const std::runtime_error& e) {
        Log::e(kStoryLogicTag, "unreadable gold_box_response", e.what());
        return;
    }
    // The slot is emptied before the call, so a callback that starts another gold box keeps the
    // new callback it stores there.
    const auto cb = goldboxCb;
    goldboxCb = nullptr;
    if (cb) cb(cash, multiply);
}

bool StoryLogic::addReportMember(std::string_view name, ReportFn fn) {
    return reportMembers().add(name, std::move(fn));
}

// With contentsOnly the server time entry is left out, as it is handled here and needs no
// registration.
std::vector<std::string_view> StoryLogic::reportMemberNames(bool contentsOnly) {
    std::vector<std::string_view> names;
    for (const ReportMember& member : kReportMembers)
        if (!contentsOnly || !member.own) names.emplace_back(member.name);
    return names;
}

std::vector<std::string> StoryLogic::checkReportMembers() {
    return reportMembers().check(reportMemberNames(true));
}

// Pending callbacks are dropped without being called, and a new gold-box request is allowed again.
void StoryLogic::reset() {
    stageCb = nullptr;
    goldboxCb = nullptr;
    goldBoxInFlight = false;
    reportsSent = reportsAcknowledged = absentGrants = lastAbsentStages = 0;
}

}  // namespace game
