// The quest requests and their replies.
#include "hub/QuestLogic.h"

#include <vector>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/net/Comm.h"
#include "hub/QuestDataSet.h"
#include "market/PassDataSet.h"
#include "platform/Reset.h"
#include "player/Reward.h"
#include "player/RewardResult.h"
#include "player/StoryDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

namespace json = platform::json;
// Sends the quest requests through Comm and applies their replies. Each request moves the caller's
// callback into a lambda that hands the reply body to the matching after... handler. A handler
// writes the data sets first, then raises toasts and bus events, and runs the callback last, so
// that the callback reads the new quests. The guide claim alone is guarded: guideQuestInFlight is
// shared by the request, its reply handler, its failure hooks and the platform reset.
constexpr const char* kQuestLogicTag = "[QuestLogic]";

// The constant exists for its initialiser, which registers the hook at start-up. The flag is
// static, so a claim cut off by a reset would otherwise leave later guide claims refused.
const bool kQuestLogicReset = platform::onReset([] { QuestLogic::guideQuestInFlight = false; });

// One reward per object of the array; an element that is none is left out.
std::vector<Reward> rewardsOf(const json::Value& array) {
    std::vector<Reward> rewards;
    array.forEach([&rewards](const json::Value& item) {
        if (auto reward = Reward::fromJson(item)) rewards.push_back(std::move(*reward));
    });
    return rewards;
}

}  // namespace

void QuestLogic::questPage(Callback cb) {
    Comm::send("quest/QuestPage", "quest_page_response", {},
               [cb = std::move(cb)](const json::Value& body) { afterQuestPage(body, cb); });
}

void QuestLogic::questReceive(int questId, Callback cb) {
    Comm::send("quest/QuestReceive", "quest_receive_response", {"quest_id", questId},
               [cb = std::move(cb)](const json::Value& body) { afterQuestReceive(body, cb); });
}

void QuestLogic::questRecvAvail(RecvAvailCallback cb) {
    // cb gets its flags while the spinner may still be up, since the spinner is set to end after
    // the handler.
    Comm::send("quest/QuestRecvAvail", "quest_recv_avail_response", {},
               [cb = std::move(cb)](const json::Value& body) { afterQuestRecvAvail(body, cb); },
               {.spinner = Comm::Spinner::delayed, .spinnerEnd = Comm::SpinnerEnd::after_handler});
}

void QuestLogic::eventPopupPage(Callback cb) {
    Comm::send("quest/EventPopupPage", "event_popup_page_response", {},
               [cb = std::move(cb)](const json::Value& body) { afterEventPopupPage(body, cb); });
}

void QuestLogic::eventQuestReceive(int event_quest_id, Callback cb) {
    // The response key is the one eventPopupPage uses, not one named after this request; with
    // another key the reply would count as missing and cb would not run.
    Comm::send("quest/EventQuestReceive", "event_popup_page_response", {"event_quest_id", event_quest_id},
               [cb = std::move(cb)](const json::Value& body) { afterEventQuestReceive(body, cb); });
}

bool QuestLogic::guideQuestReceive(int questId, Callback cb) {
    // Two calls in a row for quest 7: the first sends, the second returns false here and its cb is
    // dropped without running.
    if (guideQuestInFlight) {
        Log::w(kQuestLogicTag, "guideQuestReceive: a claim is in flight, refused", questId);
        return false;
    }
    // Set before the send, so that an end reported during the send clears a flag that is already
    // up.
    guideQuestInFlight = true;
    // Whatever the end, the next claim is free again; a failure still gets the central handling.
    const auto free = [] { guideQuestInFlight = false; };
    if (!Comm::send("quest/GuideQuestReceive", "guide_quest_receive_response", {"quest_id", questId},
                    [cb = std::move(cb)](const json::Value& body) { afterGuideQuestReceive(body, cb); },
                    {.onMissing = free, .onFail = free})) {
        // A refused send also has to free the claim. A second call of free does no harm, as it
        // just writes false again.
        free();
        return false;
    }
    return true;
}

bool QuestLogic::afterQuestPage(const json::Value& body, const Callback& cb) {
    QuestDataSet::setQuestList(body.find("quest_list"));
    // The refresh times are read from the body itself, not from the list. Both must be stored
    // before cb, because QuestUI::refreshQuest rebuilds its rows and countdown from them.
    QuestDataSet::setRefreshAt(body);
    if (cb) cb();
    return true;
}

bool QuestLogic::afterQuestReceive(const json::Value& body, const Callback& cb) {
    const json::Value rewardResult = body.find("reward_result");
    // Tested before anything is written, so a skipped reply leaves the quest list as it was and cb
    // does not run.
    if (!rewardResult.isObject()) {
        Log::w(kQuestLogicTag, "quest claim reply without reward_result, skipped");
        return false;
    }
    RewardResult::setdata(rewardResult);
    // Pass points earned by the quest reach the season pass.
    const json::Value season = rewardResult.find("player_pass_season");
    PassDataSet::SetPlayerPassSeason(season);
    if (const json::Value list = body.find("reward_list"); list.present())
        UIManager::playMultiRewardToast(rewardsOf(list), false);
    // Must come before cb: QuestSlot::afterReward looks its quest up in this list to show the
    // claimed state.
    QuestDataSet::setQuestList(body.find("quest_list"));
    Updater::runCallback(Updater::CallbackKey::resource_change_cash);
    if (cb) cb();
    return true;
}

bool QuestLogic::afterQuestRecvAvail(const json::Value& body, const RecvAvailCallback& cb) {
    // A flag the reply lacks counts as false. The six results are plain bools passed by position,
    // in the order of WorldMapUI::makeParam, so a swapped pair would still compile.
    auto flag = [&body](const char* key) { return json::getBool(body, key, false); };
    if (cb)
        cb(flag("quest_recv_avail"), flag("quest_event_on"), flag("dungeon_event_on"),
           flag("pyramid_event_on"), flag("pvp_event_on"), flag("limited_dungeon_on"));
    return true;
}

bool QuestLogic::afterEventPopupPage(const json::Value& body, const Callback& cb) {
    QuestDataSet::setEventPageViewList(body.find("event_page_view_list"));
    if (cb) cb();
    return true;
}

bool QuestLogic::afterEventQuestReceive(const json::Value& body, const Callback& cb) {
    // Read once for both the log and the data set; dump() builds the full text before Log::d is
    // entered, hence the level test around it.
    const json::Value pages = body.find("event_page_view_list");
    // The whole page list only where the log level asks for it.
    if (pages.present() && Log::enabled(Log::Level::TRACE))
        Log::d(kQuestLogicTag, "event_page_view_list", pages.toJson().dump());
    QuestDataSet::setEventPageViewList(pages);
    if (cb) cb();
    return true;
}

bool QuestLogic::afterGuideQuestReceive(const json::Value& body, const Callback& cb) {
    // Cleared before the early return below, so an unreadable reward does not block the next
    // claim.
    guideQuestInFlight = false;
    const json::Value rewardJson = body.find("reward");
    const auto reward = rewardJson.present() ? Reward::fromJson(rewardJson) : std::nullopt;
    if (!reward) {
        Log::w(kQuestLogicTag, "guide quest reply without a readable reward, skipped");
        return false;
    }
    RewardResult::setdata(body.find("reward_result"));
    std::string msg = Locale::get("OBTAINED_BY_POST");
    // The 3 is the length of "{0}". With the text "Got {0}!" and the reward message "5 Gold" the
    // toast reads "Got 5 Gold!"; a text without the placeholder is shown unchanged.
    if (auto pos = msg.find("{0}"); pos != std::string::npos) msg.replace(pos, 3, reward->getMsg(false));
    UIManager::playToast(msg);
    const json::Value next = body.find("next_quest");
    // The reward is already applied at this point, so a next_quest that cannot be read is caught
    // here and the resource event and cb still follow.
    try {
        if (next.present()) StoryDataSet::setGuideQuestInfo(next.toInt("next_quest"));
        else Log::w(kQuestLogicTag, "guide quest reply without next_quest, current quest kept");
    } catch (const platform::JsonError& e) {
        Log::e(kQuestLogicTag, "unreadable next_quest, current quest kept", e.what());
    }
    Updater::runCallback(Updater::CallbackKey::resource_change_cash);
    if (cb) cb();
    return true;
}

}  // namespace game
