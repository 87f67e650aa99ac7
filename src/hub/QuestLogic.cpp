// The quest requests and their replies.
#include "hub/QuestLogic.h"

#include <vector>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/net/Comm.h"
#include "hub/HubLinks.h"
#include "hub/QuestDataSet.h"
#include "platform/Reset.h"
#include "player/Reward.h"
#include "player/RewardResult.h"
#include "player/StoryDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

namespace json = platform::json;
using platform::Json;
constexpr const char* kQuestLogicTag = "[QuestLogic]";

const bool kQuestLogicReset = platform::onReset([] { QuestLogic::guideQuestInFlight = false; });

// The reply's response object; null when the reply has none.
const Json* responseOf(const Response& res, const char* name) {
    const Json* body = res.json ? json::find(*res.json, name) : nullptr;
    return body && body->is_object() ? body : nullptr;
}

bool noResponse(const char* name) {
    Log::w(kQuestLogicTag, "reply without", name);
    return false;
}

// One reward per object of the array; an element that is none is left out.
std::vector<Reward> rewardsOf(const Json& array) {
    std::vector<Reward> rewards;
    if (!array.is_array()) return rewards;
    for (const Json& item : array)
        if (auto reward = Reward::fromJson(item)) rewards.push_back(std::move(*reward));
    return rewards;
}

}  // namespace

void QuestLogic::questPage(Callback cb) {
    Comm::request(Comm::Type::main, "quest/QuestPage", [cb = std::move(cb)](const Response& res) {
        afterQuestPage(responseOf(res, "quest_page_response"), cb);
    });
}

void QuestLogic::questReceive(int questId, Callback cb) {
    Comm::request(
        Comm::Type::main, "quest/QuestReceive",
        [cb = std::move(cb)](const Response& res) { afterQuestReceive(responseOf(res, "quest_receive_response"), cb); },
        {"quest_id", questId});
}

void QuestLogic::questRecvAvail(RecvAvailCallback cb) {
    UIManager::startCommLoading(true);
    Comm::request(Comm::Type::main, "quest/QuestRecvAvail", [cb = std::move(cb)](const Response& res) {
        afterQuestRecvAvail(responseOf(res, "quest_recv_avail_response"), cb);
    });
}

void QuestLogic::eventPopupPage(Callback cb) {
    Comm::request(Comm::Type::main, "quest/EventPopupPage", [cb = std::move(cb)](const Response& res) {
        afterEventPopupPage(responseOf(res, "event_popup_page_response"), cb);
    });
}

void QuestLogic::eventQuestReceive(int event_quest_id, Callback cb) {
    Comm::request(
        Comm::Type::main, "quest/EventQuestReceive",
        [cb = std::move(cb)](const Response& res) {
            afterEventQuestReceive(responseOf(res, "event_popup_page_response"), cb);
        },
        {"event_quest_id", event_quest_id});
}

bool QuestLogic::guideQuestReceive(int questId, Callback cb) {
    if (guideQuestInFlight) {
        Log::w(kQuestLogicTag, "guideQuestReceive: a claim is in flight, refused", questId);
        return false;
    }
    auto builder = Comm::newBuilder(Comm::Type::main);
    if (!builder) return false;
    guideQuestInFlight = true;
    // A failure frees the next claim and still gets the central handling.
    builder->setAction("quest/GuideQuestReceive")
        .setSuccessCallback([cb = std::move(cb)](const Response& res) {
            afterGuideQuestReceive(responseOf(res, "guide_quest_receive_response"), cb);
        })
        .setFailCallback([](const Response&) { guideQuestInFlight = false; })
        .setOnlyCallbackOnFail(false)
        .addParams({"quest_id", questId});
    Comm::call(*builder);
    return true;
}

bool QuestLogic::afterQuestPage(const Json* body, const Callback& cb) {
    if (!body) return noResponse("quest_page_response");
    QuestDataSet::setQuestList(json::find(*body, "quest_list"));
    QuestDataSet::setRefreshAt(*body);
    if (cb) cb();
    return true;
}

bool QuestLogic::afterQuestReceive(const Json* body, const Callback& cb) {
    if (!body) return noResponse("quest_receive_response");
    const Json* rewardResult = json::find(*body, "reward_result");
    if (!rewardResult || !rewardResult->is_object()) {
        Log::w(kQuestLogicTag, "quest claim reply without reward_result, skipped");
        return false;
    }
    RewardResult::setdata(*rewardResult);
    // Pass points earned by the quest reach the season pass.
    if (json::find(*rewardResult, "player_pass_season")) HubLinks::missing("PassDataSet.SetPlayerPassSeason");
    if (const Json* list = json::find(*body, "reward_list")) UIManager::playMultiRewardToast(rewardsOf(*list), false);
    QuestDataSet::setQuestList(json::find(*body, "quest_list"));
    Updater::runCallback(Updater::CallbackKey::resource_change_cash);
    if (cb) cb();
    return true;
}

bool QuestLogic::afterQuestRecvAvail(const Json* body, const RecvAvailCallback& cb) {
    if (!body) {
        UIManager::endCommLoading();
        return noResponse("quest_recv_avail_response");
    }
    auto flag = [body](const char* key) { return json::getBool(*body, key, false); };
    if (cb)
        cb(flag("quest_recv_avail"), flag("quest_event_on"), flag("dungeon_event_on"), flag("pyramid_event_on"),
           flag("pvp_event_on"), flag("limited_dungeon_on"));
    UIManager::endCommLoading();
    return true;
}

bool QuestLogic::afterEventPopupPage(const Json* body, const Callback& cb) {
    if (!body) return noResponse("event_popup_page_response");
    QuestDataSet::setEventPageViewList(json::find(*body, "event_page_view_list"));
    if (cb) cb();
    return true;
}

bool QuestLogic::afterEventQuestReceive(const Json* body, const Callback& cb) {
    if (!body) return noResponse("event_popup_page_response");
    const Json* pages = json::find(*body, "event_page_view_list");
    // The whole page list only where the log level asks for it.
    if (pages && Log::enabled(Log::Level::TRACE))
        Log::d(kQuestLogicTag, "event_page_view_list", pages->dump());
    QuestDataSet::setEventPageViewList(pages);
    if (cb) cb();
    return true;
}

bool QuestLogic::afterGuideQuestReceive(const Json* body, const Callback& cb) {
    guideQuestInFlight = false;
    if (!body) return noResponse("guide_quest_receive_response");
    const Json* rewardJson = json::find(*body, "reward");
    const auto reward = rewardJson ? Reward::fromJson(*rewardJson) : std::nullopt;
    if (!reward) {
        Log::w(kQuestLogicTag, "guide quest reply without a readable reward, skipped");
        return false;
    }
    RewardResult::setdata(json::find(*body, "reward_result"));
    std::string msg = Locale::get("OBTAINED_BY_POST");
    if (auto pos = msg.find("{0}"); pos != std::string::npos) msg.replace(pos, 3, reward->getMsg(false));
    UIManager::playToast(msg);
    const Json* next = json::find(*body, "next_quest");
    try {
        if (next) StoryDataSet::setGuideQuestInfo(json::toInt(*next, "next_quest"));
        else
            Log::w(kQuestLogicTag, "guide quest reply without next_quest, current quest kept");
    } catch (const platform::JsonError& e) {
        Log::e(kQuestLogicTag, "unreadable next_quest, current quest kept", e.what());
    }
    Updater::runCallback(Updater::CallbackKey::resource_change_cash);
    if (cb) cb();
    return true;
}

}  // namespace game
