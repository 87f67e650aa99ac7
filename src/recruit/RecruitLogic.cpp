// The recruit requests and their replies.
#include "recruit/RecruitLogic.h"

#include <string>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/net/Comm.h"
#include "core/platform/PluginControl.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianModel.h"
#include "market/PassDataSet.h"
#include "market/StampUI.h"
#include "player/PlayerDataSet.h"
#include "player/QuestMarks.h"
#include "player/Reward.h"
#include "player/RewardResult.h"
#include "recruit/RecruitDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

namespace json = platform::json;
using Key = Updater::CallbackKey;
// Sends the recruit requests and turns each reply into stored state, announcements and a
// continuation. Every public request moves its callback into a lambda that calls the matching
// after handler with the response body. The handlers write the data sets first, then run Updater
// callbacks where they have any, and call the continuation once the new state is in place, so a
// screen can redraw from RecruitDataSet without being handed the values. Unusable flags, lists and
// guardian entries are logged and skipped while the rest of the reply is still applied.
constexpr const char* kRecruitLogicTag = "[RecruitLogic]";

// A reply without a player object leaves the stored player untouched.
void applyRecruitPlayer(const json::Value& body) {
    if (const json::Value player = body.find("player"); player.isObject()) PlayerDataSet::setPlayer(player);
}

// The player, the recruit state and the pass season of a refresh or recruit reply.
void applyRecruitState(const json::Value& body, bool withPass) {
    applyRecruitPlayer(body);
    RecruitDataSet::setRecruit(body.find("recruit"));
    // The recruit reply passes false, so its pass season is not looked at.
    if (!withPass) return;
    PassDataSet::SetPlayerPassSeason(body.find("player_pass_season"));
}

// A true flag under key sets the event quest mark and announces it.
void recruitQuestFlagStep(const json::Value& body, const char* key) {
    const json::Value v = body.find(key);
    // An absent flag passes silently; only a value of another type is logged.
    if (!v.present()) return;
    if (!v.isBool()) {
        Log::w(kRecruitLogicTag, key, "is no flag, skipped");
        return;
    }
    if (!v.toBool()) return;
    QuestMarks::eventQuestAval = true;
    Updater::runCallback(Key::event_quest_aval);
}

// Gives an empty list for a missing key, for a value that is no array and for a JsonError while
// the beans are read, so callers need no error path of their own.
template <class T>
std::vector<std::shared_ptr<T>> recruitChanceList(const json::Value& body, const char* key) {
    const json::Value list = body.find(key);
    if (!list.isArray()) {
        Log::w(kRecruitLogicTag, key, "missing, empty list");
        return {};
    }
    try {
        return Bean::makeBeanList<T>(list);
    } catch (const platform::JsonError& e) {
        Log::e(kRecruitLogicTag, key, "unreadable, empty list", e.what());
        return {};
    }
}

std::string recruitGuardianTypeOf(const json::Value& guardian) {
    const auto type = guardian.find("guardian_type").string();
    return type ? std::string(*type) : std::string();
}

// Hands a guardian object to the guardian data set; whether it is new.
bool recruitSetGuardian(const json::Value& guardian) {
    return GuardianDataSet::setGuardian(guardian, true);
}

}  // namespace

void RecruitLogic::checkRecruitEvent(Callback cb) {
    Comm::send("recruit/CheckRecruitEvent", "check_recruit_event_response", {},
               [cb = std::move(cb)](const json::Value& body) { afterCheckRecruitEvent(body, cb); });
}

void RecruitLogic::recruitRefresh(bool isCash, Callback cb) {
    // Parameters alternate name and value. The spinner is set to end after the handler, and cb
    // runs inside that handler.
    Comm::send(
        "recruit/RecruitRefresh", "recruit_refresh_response", {"diamond_refresh", isCash},
        [cb = std::move(cb)](const json::Value& body) { afterRecruitRefresh(body, cb); },
        {.spinner = Comm::Spinner::delayed, .spinnerEnd = Comm::SpinnerEnd::after_handler});
}

void RecruitLogic::autoRecruitRefresh(bool isCash, int grade, Callback cb) {
    Comm::send(
        "recruit/AutoRecruitRefresh", "auto_recruit_refresh_response",
        {"diamond_refresh", isCash, "check_grade", grade},
        [cb = std::move(cb)](const json::Value& body) { afterAutoRecruitRefresh(body, cb); },
        {.spinner = Comm::Spinner::delayed, .spinnerEnd = Comm::SpinnerEnd::after_handler});
}

void RecruitLogic::recruit(int slot, int type, RecruitCallback cb) {
    // The handler takes slot and type from the request, not from the reply.
    Comm::send(
        "recruit/Recruit", "recruit_response", {"recruit_slot", slot, "recruit_type", type},
        [slot, type, cb = std::move(cb)](const json::Value& body) { afterRecruit(body, slot, type, cb); },
        {.spinner = Comm::Spinner::delayed, .spinnerEnd = Comm::SpinnerEnd::after_handler});
}

void RecruitLogic::recruitChance(ChanceCallback cb) {
    Comm::send("recruit/RecruitChance", "recruit_chance_response", {},
               [cb = std::move(cb)](const json::Value& body) { afterRecruitChance(body, cb); });
}

void RecruitLogic::RewardAd(Callback cb) {
    Comm::send("recruit/RecruitRewardAd", "recruit_ad_response", {},
               [cb = std::move(cb)](const json::Value& body) { afterRewardAd(body, cb); });
}

void RecruitLogic::afterCheckRecruitEvent(const json::Value& body, const Callback& cb) {
    RecruitDataSet::setRecruitEvent(body);
    if (cb) cb();
}

void RecruitLogic::afterRecruitRefresh(const json::Value& body, const Callback& cb) {
    // Stored before the cash change is announced, so listeners read the new player.
    applyRecruitState(body, true);
    Updater::runCallback(Key::resource_change_cash);
    recruitQuestFlagStep(body, "event_quest_aval");
    if (cb) cb();
}

void RecruitLogic::afterAutoRecruitRefresh(const json::Value& body, const Callback& cb) {
    std::vector<Reward> rewards;
    applyRecruitState(body, true);
    Updater::runCallback(Key::resource_change_cash);
    json::Value list = body.find("recruited_guardian_list");
    if (list.present() && !list.isArray()) {
        Log::w(kRecruitLogicTag, "recruited_guardian_list is no list, skipped");
        // An empty value counts as absent below, so the handler goes on to the quest flags and cb.
        list = json::Value();
    }
    if (list.present()) {
        list.forEach([&rewards](const json::Value& entry) {
            const auto& state = RecruitDataSet::recruit;
            const std::string type = entry.isObject() ? recruitGuardianTypeOf(entry) : std::string();
            if (type.empty()) {
                Log::w(kRecruitLogicTag, "recruited guardian without a type, skipped");
                // Leaving the lambda skips just this entry; the loop goes on with the next.
                return;
            }
            // The server granted it: a guardian that is neither candidate is still the player's.
            if (!state || (type != state->guardian_one_type && type != state->guardian_two_type))
                Log::w(kRecruitLogicTag, "recruited guardian is neither candidate, granted", type);
            // A new guardian is reported as one guardian; one already owned is reported as soul
            // stones, in the amount its model gives, or 0 without a model.
            const bool isNew = recruitSetGuardian(entry);
            if (isNew) {
                PluginControl::tracking("guardian_acquire");
                Reward r(Reward::Type::guardian, 1);
                r.guardian_type = type;
                rewards.push_back(r);
            } else {
                const auto model = GuardianDataSet::getModel(type);
                Reward r(Reward::Type::soul_stone, model ? model->getSoulStoneCount() : 0);
                r.guardian_type = type;
                rewards.push_back(r);
            }
        });
    }
    recruitQuestFlagStep(body, "recruit_refresh_event_quest_aval");
    recruitQuestFlagStep(body, "recruit_recruit_event_quest_aval");
    // cb comes before the toast, so the screen is redrawn from the new state first.
    if (cb) cb();
    UIManager::playMultiRewardToast(rewards, false);
}

void RecruitLogic::afterRecruit(const json::Value& body, int slot, int type, const RecruitCallback& cb) {
    applyRecruitState(body, false);
    const auto& state = RecruitDataSet::recruit;
    // Success is read from the state just stored, not from a flag of its own: a candidate no
    // longer available was recruited. For slot 1, guardian_one_avail false gives success; any
    // other slot value is judged by guardian_two_avail. Without a state it is a failure.
    const bool success = state && (slot == 1 ? !state->guardian_one_avail : !state->guardian_two_avail);
    bool isNew = false;
    if (success) {
        // The guardian member is read only on success, so isNew stays false after a failed
        // attempt.
        isNew = recruitSetGuardian(body.find("guardian"));
        if (isNew) PluginControl::tracking("guardian_acquire");
    }
    Updater::runCallback(Key::resource_change_cash);
    recruitQuestFlagStep(body, "event_quest_aval");
    if (cb) cb(slot, type, success, isNew);
}

void RecruitLogic::afterRecruitChance(const json::Value& body, const ChanceCallback& cb) {
    // Each list is read on its own, so one unreadable list leaves the other two usable.
    const auto guardians = recruitChanceList<RecruitGuardianChance>(body, "recruit_guardian_chance_list");
    const auto events = recruitChanceList<RecruitEventChance>(body, "recruit_event_chance_list");
    const auto grades = recruitChanceList<RecruitGradeChance>(body, "recruit_grade_chance_list");
    if (cb) cb(guardians, events, grades);
}

void RecruitLogic::afterRewardAd(const json::Value& body, const Callback& cb) {
    // The grant is applied before the toast and the callback. The handler for a recruit member,
    // registered in RecruitRewards.cpp, writes RecruitDataSet, which is what the recruit screen
    // redraws from in cb.
    RewardResult::setdata(body.find("reward_result"));
    const json::Value rewardJson = body.find("reward");
    const auto reward = rewardJson.present() ? Reward::fromJson(rewardJson) : std::nullopt;
    if (reward) {
        UIManager::playToast(
            Locale::getValue("OBTAINED_BY_POST", std::vector<std::string>{reward->getMsg(false)}).value_or(""));
    } else {
        Log::w(kRecruitLogicTag, "recruit ad reply without a readable reward, no toast");
    }
    // The stamp is stored before the popup opens, and a reply without one opens no popup.
    if (const json::Value stamp = body.find("player_stamp"); stamp.present()) {
        PlayerDataSet::setPlayerStamp(stamp);
        UIManager::load(UI::Type::stamp, StampUI::makeParam(true));
    }
    if (cb) cb();
}

}  // namespace game
