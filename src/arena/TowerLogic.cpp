// The tower's requests and their reply handlers.
#include "arena/TowerLogic.h"

#include <optional>
#include <utility>
#include <vector>

#include "arena/TowerDataSet.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "core/platform/NotiControl.h"
#include "core/platform/PluginControl.h"
#include "player/QuestMarks.h"
#include "player/Reward.h"
#include "player/RewardResult.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

namespace json = platform::json;
// Sends the tower's requests and feeds each reply to TowerDataSet, which holds the state shared
// between them. The usual path is to send, hand the reply to the matching after-handler and then
// run the caller's callback, so the callback finds the new data already stored. The small readers
// turn an absent or unreadable key into a fallback, so one damaged field doesn't stop the rest of
// a reply. A start has to be answered before towerEnd is called, because the end request sends the
// battle id that the start reply left in TowerDataSet.
constexpr const char* kTowerLogicTag = "[TowerLogic]";

// Arguments are evaluated before the call, so without the level test the excerpt, with its limit
// of 1 << 20 = 1048576, would be built even when nothing is logged.
void logTowerReply(const char* action, const json::Value& body) {
    // The whole reply, only when debug lines are written.
    if (Log::enabled(Log::Level::TRACE)) Log::d(kTowerLogicTag, action, json::excerpt(body, 1 << 20));
}

// An absent or null key gives no value silently; an unreadable one is logged first. The optional
// leaves the fallback to the caller: several take 0, while afterChangeParty skips its step.
std::optional<int> towerIntOf(const json::Value& body, const char* key) {
    const json::Value v = body.find(key);
    if (!v.present() || v.isNull()) return std::nullopt;
    try {
        return v.toInt(key);
    } catch (const platform::JsonError& e) {
        Log::w(kTowerLogicTag, "unreadable", key, e.what());
        return std::nullopt;
    }
}

// Absent, null and unreadable all read as false, so the caller can't tell them from a sent false.
bool towerBoolOf(const json::Value& body, const char* key) {
    const json::Value v = body.find(key);
    if (!v.present() || v.isNull()) return false;
    try {
        return v.toBool(key);
    } catch (const platform::JsonError& e) {
        Log::w(kTowerLogicTag, "unreadable", key, e.what());
        return false;
    }
}

// A big number read into a fresh zero value; zero when absent or unreadable.
BigDouble towerReplyBigOf(const json::Value& body, const char* key) {
    const json::Value v = body.find(key);
    // A plain number or string gives zero without a log line; only an object that BigDouble
    // rejects is logged.
    if (!v.isObject()) return BigDouble::Zero;
    try {
        return BigDouble(v);
    } catch (const BigDoubleError& e) {
        Log::w(kTowerLogicTag, "unreadable", key, e.what());
        return BigDouble::Zero;
    }
}

void towerQuestFlags(const json::Value& body) {
    // Assigned on every call, so a reply without "quest_aval" clears the mark. The callback runs
    // either way.
    QuestMarks::questAval = towerBoolOf(body, "quest_aval");
    Updater::runCallback(Updater::CallbackKey::quest_aval);
    // The event mark is only raised here: a false or absent key leaves an earlier true standing
    // and runs no callback.
    if (towerBoolOf(body, "event_quest_aval")) {
        QuestMarks::eventQuestAval = true;
        Updater::runCallback(Updater::CallbackKey::event_quest_aval);
    }
}

void towerPlayed(bool useCash) {
    PluginControl::tracking("pyramid_play");
    if (useCash) PluginControl::tracking("pyramid_purchase");
}

void towerNotification() { NotiControl::setNotification(NotiControl::NotiEnum::tower); }

void towerSpinnerEnd() {
    if (CommUi::endCommLoading) CommUi::endCommLoading();
}

// Matches exact floors only: 20 gives its event, 21 gives null. Callers must test for null before
// tracking.
const char* floorEvent(int floor) {
    switch (floor) {
        case 10: return "pyramid_floor_10";
        case 20: return "pyramid_floor_20";
        case 30: return "pyramid_floor_30";
        default: return nullptr;
    }
}

}  // namespace

void TowerLogic::towerPage(Action cb) {
    // The callback is moved into the handler because it has to outlive this call.
    Comm::send("tower/TowerPage", "tower_page_response", {}, [cb = std::move(cb)](const json::Value& body) {
        afterTowerPage(body);
        if (cb) cb();
        PluginControl::tracking("pyramid_enter");
    });
}

void TowerLogic::afterTowerPage(const json::Value& body) {
    logTowerReply("tower/TowerPage", body);
    TowerDataSet::afterPage(body.find("player_tower"), body.find("tower_prev_season"), body.find("tower_season"));
}

bool TowerLogic::towerStart(Action cb, bool diamondStart, bool isAd) {
    GameMain* root = GameMain::instance;
    if (!root) {
        Log::w(kTowerLogicTag, "towerStart: no game scene, nothing sent");
        return false;
    }
    // A refusal returns before the spinner starts and before the request is sent, so neither has
    // to be undone.
    if (!root->beginContentSwitch(GameMain::GAME_MODE::PYRAMID)) return false;
    if (CommUi::startCommLoading) CommUi::startCommLoading(true);
    Comm::request(
        Comm::Type::main, "tower/TowerStart",
        [diamondStart, cb = std::move(cb)](const Response& res) {
            const json::Value body = res.view().find("tower_start_response");
            if (!body.isObject()) {
                Log::w(kTowerLogicTag, "tower/TowerStart: reply without tower_start_response");
                // The running flag was cleared for the request and cb won't run on this path, so
                // the flag is set again and the spinner ended here.
                GameMain::isRun = true;
                towerSpinnerEnd();
                return;
            }
            afterTowerStart(body);
            if (cb) cb();
            towerPlayed(diamondStart);
            towerSpinnerEnd();
        },
        // In place of the central handling: the story goes on, without a message.
        [](const Response&) { GameMain::isRun = true; }, Response::Type::view,
        {"diamond_start", diamondStart, "is_ad", isAd});
    // True means that the request was handed over, not that the battle has started.
    return true;
}

void TowerLogic::afterTowerStart(const json::Value& body) {
    logTowerReply("tower/TowerStart", body);
    // An unreadable battle id is stored as 0, and towerEnd would send that value unchanged.
    TowerDataSet::setAfterStart(towerIntOf(body, "battle_id").value_or(0), body.find("player_tower"));
    towerQuestFlags(body);
}

void TowerLogic::towerEnd(bool isWin, const std::string& eIsWin, const std::string& sfggm, const std::string& eSfgg,
                          Action cb) {
    // Stored before sending, so the caller's verdict is in place even when the reply lacks its
    // object.
    TowerDataSet::is_win = isWin;
    // Both the normal handler and onMissing hold a copy of this action, so cb is moved once and
    // the notification is renewed after it on either path.
    Action done = [cb = std::move(cb)] {
        if (cb) cb();
        towerNotification();
    };
    Comm::send("tower/TowerEnd", "tower_end_response",
               {"battle_id", TowerDataSet::battle_id, "is_win", isWin, "e_is_win", eIsWin, "sfggm", sfggm, "e_sfgg",
                eSfgg},
               [done](const json::Value& body) {
                   afterTowerEnd(body);
                   done();
                   // An absent "check_tracking" becomes 0, which floorEvent maps to null, so
                   // nothing is tracked; 30 sends "pyramid_floor_30".
                   if (const char* event = floorEvent(towerIntOf(body, "check_tracking").value_or(0)))
                       PluginControl::tracking(event);
               },
               {.onMissing = done});
}

void TowerLogic::afterTowerEnd(const json::Value& body) {
    logTowerReply("tower/TowerEnd", body);
    const json::Value win = body.find("is_win");
    const json::Value coins = body.find("honor_coin_earned");
    // A verdict or coin count that is missing or of the wrong type is passed as no value, which
    // keeps it distinct from a sent false or 0.
    TowerDataSet::setAfterBattle(body.find("reward"), win.isBool() ? std::optional<bool>(win.toBool()) : std::nullopt,
                                 coins.isInteger()
                                     ? std::optional<int>(static_cast<int>(json::wrappedInteger(coins)))
                                     : std::nullopt);
    if (const json::Value result = body.find("reward_result"); result.isObject()) RewardResult::setdata(result);
}

void TowerLogic::towerTrain(bool diamondStart, Action cb) {
    Comm::send("tower/TowerTrain", "tower_train_response", {"diamond_start", diamondStart},
               [diamondStart, cb = std::move(cb)](const json::Value& body) {
                   afterTowerTrain(body);
                   if (cb) cb();
                   towerPlayed(diamondStart);
               });
}

void TowerLogic::afterTowerTrain(const json::Value& body) {
    logTowerReply("tower/TowerTrain", body);
    // Unlike after a battle, missing numbers become plain zeros here, so a reply without coins
    // reads as 0 earned.
    TowerDataSet::setAfterTraining(towerIntOf(body, "used_tickets").value_or(0), towerReplyBigOf(body, "pre_tower_bonus"),
                                   towerReplyBigOf(body, "current_tower_bonus"),
                                   towerIntOf(body, "honor_coin_earned").value_or(0));
    if (const json::Value result = body.find("reward_result"); result.isObject()) RewardResult::setdata(result);
    towerQuestFlags(body);
}

void TowerLogic::guardianTowerDeploy(int party, const std::string& joinGType, const std::string& exitGType,
                                     Action cb) {
    // The spinner ends only after the handler, so it covers both the new party lists and cb.
    Comm::send("tower/GuardianTowerDeploy", "guardian_deploy_response",
               {"target_party", party, "join_guardian_type", joinGType, "exit_guardian_type", exitGType},
               [cb = std::move(cb)](const json::Value& body) {
                   afterTowerDeploy(body);
                   if (cb) cb();
               },
               {.spinner = Comm::Spinner::delayed, .spinnerEnd = Comm::SpinnerEnd::after_handler});
}

void TowerLogic::afterTowerDeploy(const json::Value& body) {
    logTowerReply("tower/GuardianTowerDeploy", body);
    TowerDataSet::setAfterDeployParty(body.find("guardian_list"));
}

void TowerLogic::changeParty(int party, Action cb) {
    Comm::send("tower/ChangeParty", "tower_change_party_response", {"party", party},
               [cb = std::move(cb)](const json::Value& body) {
                   afterChangeParty(body);
                   if (cb) cb();
               },
               {.spinner = Comm::Spinner::delayed, .spinnerEnd = Comm::SpinnerEnd::after_handler});
}

void TowerLogic::afterChangeParty(const json::Value& body) {
    logTowerReply("tower/ChangeParty", body);
    // The party comes from the reply, not from the request. There is no fallback to 0, because
    // setCurrentParty empties both lists for anything but 1 or 2; without a value the present
    // split stays.
    if (const auto party = towerIntOf(body, "party")) TowerDataSet::setCurrentParty(*party);
    else Log::w(kTowerLogicTag, "tower_change_party_response without party");
}

void TowerLogic::towerClear(bool useDia, Action cb) {
    Comm::send("tower/TowerClear", "tower_clear_response", {"diamond_start", useDia},
               [useDia, cb = std::move(cb)](const json::Value& body) {
                   afterClear(body);
                   if (cb) cb();
                   towerNotification();
                   towerPlayed(useDia);
               },
               {.spinner = Comm::Spinner::delayed, .spinnerEnd = Comm::SpinnerEnd::after_handler});
}

void TowerLogic::afterClear(const json::Value& body) {
    logTowerReply("tower/TowerClear", body);
    const bool questAval = towerBoolOf(body, "quest_aval");
    // Here "reward_result" goes through TowerDataSet together with the reward, where the battle
    // and training handlers pass it to RewardResult themselves.
    TowerDataSet::afterClear(towerIntOf(body, "honor_coin_earned").value_or(0), body.find("reward"),
                             body.find("reward_result"), questAval);
    towerQuestFlags(body);
}

void TowerLogic::RewardAd(Action cb) {
    // Uses request instead of send because this reply has no nested response object to unpack; the
    // handler gets the whole view.
    Comm::request(
        Comm::Type::main, "tower/TowerRewardAd",
        [cb = std::move(cb)](const Response& res) {
            afterShowAd(res.view());
            if (cb) cb();
        },
        nullptr, Response::Type::view, {});
}

void TowerLogic::afterShowAd(const json::Value& body) {
    logTowerReply("tower/TowerRewardAd", body);
    // Applied before the reward is checked, so an unreadable "reward" costs only the toast.
    if (const json::Value result = body.find("reward_result"); result.isObject()) RewardResult::setdata(result);
    const json::Value reward = body.find("reward");
    const auto r = reward.isObject() ? Reward::fromJson(reward) : std::nullopt;
    if (!r) {
        Log::w(kTowerLogicTag, "tower ad reply without a readable reward: no toast");
        return;
    }
    // If the text is missing from the locale table, its key is shown in its place.
    if (CommUi::toast)
        CommUi::toast(Locale::getValue("OBTAINED_BY_POST", std::vector<std::string>{r->getMsg(false)})
                          .value_or("OBTAINED_BY_POST"));
}

}  // namespace game
