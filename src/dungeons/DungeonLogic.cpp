// The weekday dungeons' requests.
#include "dungeons/DungeonLogic.h"

#include <optional>
#include <string>
#include <vector>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "core/platform/NotiControl.h"
#include "core/platform/PluginControl.h"
#include "dungeons/DungeonDataSet.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "player/QuestMarks.h"
#include "player/Reward.h"
#include "player/RewardResult.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

namespace json = platform::json;
using platform::Json;
// Sends the dungeon requests and writes their replies into DungeonDataSet, PlayerDataSet,
// QuestMarks and RewardResult. The reply body goes to the matching after... handler first and the
// caller's continuation runs next, so the continuation reads data that is already updated. A value
// that is missing or unreadable falls back to a default or leaves the stored data alone. Starting
// a dungeon is the involved path: it halts the running battle through GameMain before the request
// leaves, and has to give GameMain::isRun back when no battle comes of it.
constexpr const char* kDungeonLogicTag = "[DungeonLogic]";

// Runs during static initialization, so the reset handler is registered without a caller having to
// set it up; the constant itself is not read.
const bool kDungeonLogicReset = platform::onReset([] { DungeonLogic::reset(); });

// read: a conversion of json::Value, e.g. &json::Value::toInt.
template <class T, class Read>
std::optional<T> readValue(const json::Value& body, const char* key, Read read) {
    // Absent and null count the same: both give nullopt without a log line, while a conversion
    // that throws JsonError gives nullopt and is logged. A reply with "today": 3 yields 3; one
    // without it lets the caller's value_or(0) decide.
    const json::Value v = body.find(key);
    if (!v.present() || v.isNull()) return std::nullopt;
    try {
        return (v.*read)(key);
    } catch (const platform::JsonError& e) {
        Log::w(kDungeonLogicTag, "unreadable", key, e.what());
        return std::nullopt;
    }
}
std::optional<int> intOf(const json::Value& body, const char* key) {
    return readValue<int>(body, key, &json::Value::toInt);
}
std::optional<bool> boolOf(const json::Value& body, const char* key) {
    return readValue<bool>(body, key, &json::Value::toBool);
}

// Called after the continuation in dungeonEnd and dungeonClear, when the record from the reply has
// already been stored.
void ticketNotification() { NotiControl::setNotification(NotiControl::NotiEnum::dungeon); }

// The record inside "dungeon_data", and the player.
void storeRecordAndPlayer(const json::Value& body) {
    // Both parts must be objects, so a null or missing one leaves the stored state untouched. A
    // missing player is passed over without a log line.
    if (const json::Value data = body.find("dungeon_data"); data.isObject())
        DungeonDataSet::setDungeonData(data);
    else
        Log::w(kDungeonLogicTag, "reply without dungeon_data: the record is kept");
    if (const json::Value player = body.find("player"); player.isObject()) PlayerDataSet::setPlayer(player);
}

void storeQuestFlags(const json::Value& body) {
    // The two flags behave differently. A missing quest_aval clears the mark, and its callback
    // runs either way; event_quest_aval can only raise its mark here, so false or a missing value
    // leaves eventQuestAval as it was and runs no callback.
    QuestMarks::questAval = boolOf(body, "quest_aval").value_or(false);
    Updater::runCallback(Updater::CallbackKey::quest_aval);
    if (boolOf(body, "event_quest_aval").value_or(false)) {
        QuestMarks::eventQuestAval = true;
        Updater::runCallback(Updater::CallbackKey::event_quest_aval);
    }
}

// The CommUi hooks can be unset, hence the test before the call. dungeonStart drives the spinner
// by hand through this pair, because it builds its own request instead of passing spinner options
// to Comm::send.
void startSpinner() {
    if (CommUi::startCommLoading) CommUi::startCommLoading(true);
}
void endSpinner() {
    if (CommUi::endCommLoading) CommUi::endCommLoading();
}

}  // namespace

void DungeonLogic::reset() { play_dungeon.clear(); }

void DungeonLogic::dungeonPage(Action cb) {
    Comm::send(
        "dungeon/DungeonPage", "dungeon_page_response", {},
        [cb = std::move(cb)](const json::Value& body) {
            afterDungeonPage(body);
            if (cb) cb();
        },
        {.spinner = Comm::Spinner::delayed, .spinnerEnd = Comm::SpinnerEnd::after_handler});
}

// A reply without today or next_day_at stores 0 for it. player_dungeon is handed on untested, so
// afterPage also receives it when the reply lacks it.
void DungeonLogic::afterDungeonPage(const json::Value& body) {
    DungeonDataSet::afterPage(body.find("player_dungeon"), intOf(body, "today").value_or(0),
                              readValue<int64_t>(body, "next_day_at", &json::Value::toLong).value_or(0));
}

// Every exit after the content switch that starts no battle sets isRun back to wasRunning; an
// early return added below the switch must do the same. Example: a story battle runs, wasRunning
// is true, the switch halts it, the request fails, and isRun becomes true again.
void DungeonLogic::dungeonStart(const std::string& dungeon, int stage, bool useCash, Action cb) {
    GameMain* root = GameMain::instance;
    if (!root) {
        Log::w(kDungeonLogicTag, "dungeonStart: no game scene, nothing sent");
        return;
    }
    // The toast, or the story stage saved and the running battle halted. A failure gives back the run as
    // it was: the story battle goes on, a finished dungeon battle (next or retry from its result) does not.
    const bool wasRunning = GameMain::isRun;
    // A refused switch returns before play_dungeon is written, so the name still belongs to the
    // last start that got past this point.
    if (!root->beginContentSwitch(GameMain::GAME_MODE::DUNGEON)) return;
    play_dungeon = dungeon;
    auto builder = Comm::newBuilder();
    if (!builder) {
        GameMain::isRun = wasRunning;
        return;
    }
    builder->setAction("dungeon/DungeonStart")
        .addParams({"dungeon", dungeon, "stage", stage, "diamond_start", useCash})
        .setSuccessCallback([dungeon, useCash, wasRunning, cb = std::move(cb)](const Response& res) {
            const Json* body = Comm::responseOf(res, "dungeon_start_response");
            if (!body) {
                Log::w(kDungeonLogicTag, "dungeon/DungeonStart: reply without dungeon_start_response");
                GameMain::isRun = wasRunning;
                endSpinner();
                return;
            }
            // The battle id is stored before cb runs, so cb can already read it from
            // DungeonDataSet. A diamond start is tracked as a purchase only here, once the reply
            // has a body.
            afterDungeonStart(*body, dungeon, useCash);
            if (cb) cb();
            if (useCash) PluginControl::tracking("dungeon_purchase");
            PluginControl::tracking("dungeon_play");
            endSpinner();
        })
        // In place of the central handling: the halted battle goes on.
        .setFailCallback([wasRunning](const Response&) { GameMain::isRun = wasRunning; })
        .setOnlyCallbackOnFail(true);
    // Shown after the early returns, so a refused start or a missing builder leaves no spinner on
    // the screen.
    startSpinner();
    Comm::call(*builder);
}

void DungeonLogic::afterDungeonStart(const json::Value& body, const std::string& dungeon, bool) {
    GameMain::isRun = false;
    DungeonDataSet::afterStartDungeon(intOf(body, "battle_id").value_or(0), dungeon);
}

// cb is copied into both lambdas, not moved, since either may be the one to run it. The onMissing
// path leaves the record, reward and quest flags alone and schedules no ticket notification.
void DungeonLogic::dungeonEnd(int battleId, bool isWin, Action cb) {
    Comm::send("dungeon/DungeonEnd", "dungeon_end_response",
               {"battle_id", battleId, "is_win", isWin, "e_is_win", ""},
               [cb](const json::Value& body) {
                   afterDungeonEnd(body);
                   if (cb) cb();
                   ticketNotification();
               },
               // The battle still ends; without the server's verdict it is no win.
               {.onMissing = [cb] {
                   DungeonDataSet::is_win = false;
                   if (cb) cb();
               }});
}

// The quest flags come last because their callbacks run at once: listeners then find the new
// record, player and reward in place. Without event_value the reward gets BigDouble::Zero, without
// exp_gain it gets 0.
void DungeonLogic::afterDungeonEnd(const json::Value& body) {
    storeRecordAndPlayer(body);
    const auto eventValue = readValue<float>(body, "event_value", &json::Value::toFloat);
    const bool win = boolOf(body, "is_win").value_or(false);
    if (!body.contains("is_win")) Log::w(kDungeonLogicTag, "dungeon_end_response without is_win: a loss");
    DungeonDataSet::setAfterReward(body.find("reward"),
                                   eventValue ? BigDouble(static_cast<double>(*eventValue)) : BigDouble::Zero,
                                   intOf(body, "exp_gain").value_or(0), win);
    storeQuestFlags(body);
}

void DungeonLogic::dungeonClear(const std::string& dungeon, int stage, bool useCash, Action cb) {
    Comm::send("dungeon/DungeonClear", "dungeon_clear_response",
               {"dungeon", dungeon, "stage", stage, "diamond_start", useCash},
               [useCash, cb = std::move(cb)](const json::Value& body) {
                   afterDungeonClear(body, useCash);
                   if (cb) cb();
                   if (useCash) PluginControl::tracking("dungeon_purchase");
                   ticketNotification();
               });
}

// Keeps the order of afterDungeonEnd, but reads no verdict, event value or experience; only the
// reward is handed over.
void DungeonLogic::afterDungeonClear(const json::Value& body, bool) {
    storeRecordAndPlayer(body);
    DungeonDataSet::setClearReward(body.find("reward"));
    storeQuestFlags(body);
}

void DungeonLogic::guardianDungeonDeploy(int targetParty, const std::string& join, const std::string& exit,
                                         Action cb) {
    Comm::send(
        "dungeon/GuardianDungeonDeploy", "guardian_deploy_response",
        {"target_party", targetParty, "join_guardian_type", join, "exit_guardian_type", exit},
        [cb = std::move(cb)](const json::Value& body) {
            afterGuardianDungeonDeploy(body);
            if (cb) cb();
        },
        {.spinner = Comm::Spinner::delayed});
}

void DungeonLogic::afterGuardianDungeonDeploy(const json::Value& body) {
    if (const json::Value list = body.find("guardian_list"); list.present()) DungeonDataSet::setAfterDeployParty(list);
    else Log::w(kDungeonLogicTag, "guardian_deploy_response without guardian_list");
}

void DungeonLogic::changeParty(int party, Action cb) {
    Comm::send(
        "dungeon/ChangeParty", "dungeon_change_party_response", {"party", party},
        [cb = std::move(cb)](const json::Value& body) {
            afterChangeParty(body);
            if (cb) cb();
        },
        {.spinner = Comm::Spinner::delayed, .spinnerEnd = Comm::SpinnerEnd::after_handler});
}

void DungeonLogic::afterChangeParty(const json::Value& body) {
    // The optional is tested, not the number in it, so party 0 is accepted and not taken for a
    // missing value.
    if (const auto party = intOf(body, "party")) DungeonDataSet::setCurrentParty(*party);
    else Log::w(kDungeonLogicTag, "dungeon_change_party_response without party");
}

void DungeonLogic::RewardAd(Action cb) {
    Comm::send("dungeon/DungeonRewardAd", "dungeon_reward_ad_response", {},
               [cb = std::move(cb)](const json::Value& body) {
                   afterShowAd(body);
                   if (cb) cb();
               });
}

// The grant is taken from reward_result and the toast from reward. An unreadable reward therefore
// costs only the toast: the grant has been handed over by then, and RewardAd still runs cb.
void DungeonLogic::afterShowAd(const json::Value& body) {
    RewardResult::setdata(body.find("reward_result"));
    const json::Value reward = body.find("reward");
    const auto r = reward.present() ? Reward::fromJson(reward) : std::nullopt;
    if (!r) {
        Log::w(kDungeonLogicTag, "dungeon_reward_ad_response without a readable reward: no toast");
        return;
    }
    if (CommUi::toast)
        CommUi::toast(Locale::getValue("OBTAINED_BY_POST", std::vector<std::string>{r->getMsg(false)})
                          .value_or("OBTAINED_BY_POST"));
}

}  // namespace game
