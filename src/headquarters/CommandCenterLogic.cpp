// The headquarters requests and their replies.
#include "headquarters/CommandCenterLogic.h"

#include <memory>
#include <utility>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "core/util/ZUtil.h"
#include "headquarters/CommandCenterDataSet.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "player/QuestMarks.h"

namespace game {
namespace {

namespace json = platform::json;
using platform::Json;
// Sends the vault, research and miner requests and feeds each reply into the player and
// headquarters data before running the caller's callback. Research unlock and research level-up
// each have their own flag, true while no such request is under way, which turns away a second
// call until the first has ended.
constexpr const char* kCommandCenterLogicTag = "[CommandCenterLogic]";

const bool kCommandCenterLogicReset = platform::onReset([] { CommandCenterLogic::reset(); });

// Only a readable true changes the mark; an absent, false or unreadable value leaves it as it was.
// The mark is set before the callback runs, so listeners already see it.
void setEventQuestFlag(const json::Value& body) {
    const json::Value v = body.find("event_quest_aval");
    if (!v.present()) return;
    try {
        if (!v.toBool("event_quest_aval")) return;
    } catch (const platform::JsonError& e) {
        Log::e(kCommandCenterLogicTag, "unreadable event_quest_aval, kept", e.what());
        return;
    }
    QuestMarks::eventQuestAval = true;
    Updater::runCallback(Updater::CallbackKey::event_quest_aval);
}

void setPlayer(const json::Value& body) {
    const json::Value player = body.find("player");
    if (player.isObject()) PlayerDataSet::setPlayer(player);
}

// The research reply: snapshot delivered, player and research stored, the price taken from the flask.
void applyResearch(const json::Value& body, const BigDouble& cost) {
    ZUtil::saveLastSentTime();
    setPlayer(body);
    CommandCenterDataSet::setPlayerResearch(body.find("player_research"));
    if (const auto& player = PlayerDataSet::player) {
        // Read after setPlayer, so the price comes off the flask of the player just stored. With
        // 50 in the flask and a cost of 80 it becomes 0 and a warning is logged; with 80 and 80
        // the subtraction gives 0 without one.
        const BigDouble flask = player->flask();
        if (flask < cost) {
            Log::w(kCommandCenterLogicTag, "research price above the flask, flask set to 0",
                   cost.ToString() + " > " + flask.ToString());
            player->set_flask(BigDouble::Zero);
        } else {
            player->set_flask(flask - cost);
        }
    }
    // Runs after the new flask is stored, so listeners read the reduced amount.
    Updater::runCallback(Updater::CallbackKey::resource_change_flask);
    setEventQuestFlag(body);
}

void endSpinner() {
    if (CommUi::endCommLoading) CommUi::endCommLoading();
}

}  // namespace

// True means free: after a reset both research requests can be sent again, even if an earlier one
// got no reply.
void CommandCenterLogic::reset() {
    isServConnecEnd_ = true;
    isUnlockEnd_ = true;
}

// ---- vault

void CommandCenterLogic::harvest(CountCallback cb) {
    Comm::send(
        "command_center/Harvest", "harvest_response", {},
        [cb = std::move(cb)](const json::Value& body) { afterHarvest(body, cb); },
        {.spinner = Comm::Spinner::delayed, .spinnerEnd = Comm::SpinnerEnd::after_handler});
}

void CommandCenterLogic::HarvestAll(CountCallback cb) {
    Comm::send(
        "command_center/HarvestAll", "harvest_all_response", {},
        [cb = std::move(cb)](const json::Value& body) { AfterHarvestAll(body, cb); },
        {.spinner = Comm::Spinner::delayed, .spinnerEnd = Comm::SpinnerEnd::after_handler});
}

void CommandCenterLogic::afterHarvest(const json::Value& body, const CountCallback& cb) {
    if (const json::Value mine = body.find("player_mine"); mine.present()) CommandCenterDataSet::setPlayerMine(mine);
    setEventQuestFlag(body);
    // A single harvest reports 1 whatever the reply holds, even without a player_mine.
    if (cb) cb(1);
}

void CommandCenterLogic::AfterHarvestAll(const json::Value& body, const CountCallback& cb) {
    if (const json::Value mine = body.find("player_mine"); mine.present()) CommandCenterDataSet::setPlayerMine(mine);
    setEventQuestFlag(body);
    // Stays 0 when harvest_count is absent or unreadable; the callback still runs, so the caller
    // must accept 0.
    int count = 0;
    if (const json::Value v = body.find("harvest_count"); v.present()) {
        try {
            count = v.toInt("harvest_count");
        } catch (const platform::JsonError& e) {
            Log::e(kCommandCenterLogicTag, "unreadable harvest_count, 0 taken", e.what());
        }
    } else {
        Log::w(kCommandCenterLogicTag, "harvest_all_response without harvest_count, 0 taken");
    }
    if (cb) cb(count);
}

// ---- research

void CommandCenterLogic::researchUnlock(const std::string& researchType, Callback cb, const BigDouble& cost) {
    // A refused call is only logged: its callback is dropped, not queued.
    if (!isUnlockEnd_) {
        Log::e(kCommandCenterLogicTag, "multiple", "researchUnlock " + researchType);
        return;
    }
    isUnlockEnd_ = false;
    const bool sent = Comm::send(
        "command_center/ResearchUnlock", "research_unlock_response",
        {"research_type", researchType, "sfggm", ZUtil::getSfggmParam()},
        [cb = std::move(cb), cost](const json::Value& body) {
            // Freed before the handler, so the callback may itself start another unlock. The
            // missing-reply, failure and not-sent paths free the flag too; otherwise every later
            // unlock would be refused.
            isUnlockEnd_ = true;
            afterResearchUnlock(body, cb, cost);
        },
        {.spinner = Comm::Spinner::delayed,
         .spinnerEnd = Comm::SpinnerEnd::after_handler,
         .onMissing = [] { isUnlockEnd_ = true; },
         .onFail = [] { isUnlockEnd_ = true; }});
    if (!sent) isUnlockEnd_ = true;
}

void CommandCenterLogic::afterResearchUnlock(const json::Value& body, const Callback& cb, const BigDouble& cost) {
    applyResearch(body, cost);
    if (cb) cb();
}

void CommandCenterLogic::researchLevelUp(const std::string& researchType, Callback cb, const BigDouble& cost) {
    if (!isServConnecEnd_) {
        Log::e(kCommandCenterLogicTag, "multiple", "researchLevelUp " + researchType);
        return;
    }
    auto builder = Comm::newBuilder(Comm::Type::main);
    if (!builder) return;
    // Taken only once a builder exists, so the early return above leaves the flag free.
    isServConnecEnd_ = false;
    builder->setAction("command_center/ResearchLevelUp")
        .setSuccessCallback([cb = std::move(cb), cost](const Response& res) {
            if (const Json* body = Comm::responseOf(res, "research_level_up_response")) {
                // The cost charged is the one captured when the request was made, not a figure
                // from the reply.
                applyResearch(*body, cost);
                if (cb) cb();
            } else {
                // Without the expected object nothing is charged and the callback is skipped, but
                // the flag and the spinner are still released below.
                Log::w(kCommandCenterLogicTag, "reply without research_level_up_response");
            }
            // Freed after the callback, unlike the unlock: a researchLevelUp called directly from
            // that callback is refused.
            isServConnecEnd_ = true;
            endSpinner();
        })
        .setFailCallback([](const Response&) { afterResearchLevelUpFailed(); })
        .setOnlyCallbackOnFail(true)
        .addParams({"research_type", researchType, "amount", 1, "sfggm", ZUtil::getSfggmParam()});
    if (CommUi::startCommLoading) CommUi::startCommLoading(true);
    Comm::call(*builder);
}

void CommandCenterLogic::afterResearchLevelUp(const json::Value& body, const Callback& cb, const BigDouble& cost) {
    applyResearch(body, cost);
    if (cb) cb();
    isServConnecEnd_ = true;
}

void CommandCenterLogic::afterResearchLevelUpFailed() { isServConnecEnd_ = true; }

// ---- miners

void CommandCenterLogic::workerTranscend(const std::string& minerType, Callback cb, Callback onEnd) {
    // onEnd is handed over for a missing reply object and for a failure only; on success cb runs
    // instead, so a caller that must clean up in every case has to do it in both.
    Comm::send("command_center/WorkerTranscend", "worker_transcend_response", {"worker_type", minerType},
               [cb = std::move(cb)](const json::Value& body) { afterWorkerTranscend(body, cb); },
               {.onMissing = onEnd, .onFail = onEnd});
}

void CommandCenterLogic::afterWorkerTranscend(const json::Value& body, const Callback& cb) {
    setPlayer(body);
    // The miner is stored before the callback runs, so cb can read its new state from the data
    // set.
    CommandCenterDataSet::setMineWorker(body.find("mine_worker"));
    Updater::runCallback(Updater::CallbackKey::resource_change_flask);
    if (cb) cb();
}

}  // namespace game
