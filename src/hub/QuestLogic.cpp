// The quest requests of the hub.
#include "hub/QuestLogic.h"

#include "core/foundation/Log.h"
#include "core/net/Comm.h"
#include "hub/QuestDataSet.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

namespace json = platform::json;
constexpr const char* kTag = "[QuestLogic]";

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

}  // namespace game
