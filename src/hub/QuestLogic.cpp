// The quest requests of the hub.
#include "hub/QuestLogic.h"

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/net/Comm.h"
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
constexpr const char* kTag = "[QuestLogic]";

const bool kReset = platform::onReset([] { QuestLogic::guideQuestInFlight = false; });

}  // namespace

void QuestLogic::questRecvAvail(RecvAvailCallback cb) {
    UIManager::startCommLoading(true);
    Comm::request(Comm::Type::main, "quest/QuestRecvAvail", [cb = std::move(cb)](const Response& res) {
        const platform::Json* body = res.json ? json::find(*res.json, "quest_recv_avail_response") : nullptr;
        if (!body || !body->is_object()) {
            Log::w(kTag, "reply without quest_recv_avail_response");
            UIManager::endCommLoading();
            return;
        }
        auto flag = [body](const char* key) { return json::getBool(*body, key, false); };
        if (cb)
            cb(flag("quest_recv_avail"), flag("quest_event_on"), flag("dungeon_event_on"), flag("pyramid_event_on"),
               flag("pvp_event_on"), flag("limited_dungeon_on"));
        UIManager::endCommLoading();
    });
}

void QuestLogic::eventPopupPage(std::function<void()> cb) {
    Comm::request(Comm::Type::main, "quest/EventPopupPage", [cb = std::move(cb)](const Response& res) {
        const platform::Json* body = res.json ? json::find(*res.json, "event_popup_page_response") : nullptr;
        if (!body || !body->is_object()) {
            Log::w(kTag, "reply without event_popup_page_response");
            return;
        }
        QuestDataSet::setEventPageViewList(json::find(*body, "event_page_view_list"));
        if (cb) cb();
    });
}

bool QuestLogic::guideQuestReceive(int questId, std::function<void()> cb) {
    if (guideQuestInFlight) {
        Log::w(kTag, "guideQuestReceive: a claim is in flight, refused", questId);
        return false;
    }
    auto builder = Comm::newBuilder(Comm::Type::main);
    if (!builder) return false;
    guideQuestInFlight = true;
    // A failure frees the next claim and still gets the central handling.
    builder->setAction("quest/GuideQuestReceive")
        .setSuccessCallback([cb = std::move(cb)](const Response& res) {
            afterGuideQuestReceive(res.json ? &*res.json : nullptr, cb);
        })
        .setFailCallback([](const Response&) { guideQuestInFlight = false; })
        .setOnlyCallbackOnFail(false)
        .addParams({"quest_id", questId});
    Comm::call(*builder);
    return true;
}

void QuestLogic::afterGuideQuestReceive(const platform::Json* reply, const std::function<void()>& cb) {
    guideQuestInFlight = false;
    const platform::Json* body = reply ? json::find(*reply, "guide_quest_receive_response") : nullptr;
    if (!body || !body->is_object()) {
        Log::w(kTag, "reply without guide_quest_receive_response");
        return;
    }
    if (const platform::Json* rr = json::find(*body, "reward_result"); rr && rr->is_object()) RewardResult::setdata(*rr);
    if (const platform::Json* r = json::find(*body, "reward"); r && r->is_object()) {
        if (const auto reward = Reward::fromJson(*r)) {
            std::string msg = Locale::get("OBTAINED_BY_POST");
            if (auto pos = msg.find("{0}"); pos != std::string::npos) msg.replace(pos, 3, reward->getMsg(false));
            UIManager::playToast(msg);
        }
    }
    const platform::Json* next = json::find(*body, "next_quest");
    try {
        if (next) StoryDataSet::setGuideQuestInfo(json::toInt(*next, "next_quest"));
        else Log::w(kTag, "guide quest reply without next_quest, current quest kept");
    } catch (const std::runtime_error& e) {
        Log::e(kTag, "unreadable next_quest, current quest kept", e.what());
    }
    Updater::runCallback(Updater::CallbackKey::resource_change_cash);
    if (cb) cb();
}

}  // namespace game
