// The recycling requests and their replies.
#include "guardians/souldust/DelCorporationLogic.h"

#include "core/foundation/Log.h"
#include "core/net/Comm.h"
#include "guardians/souldust/DelCorporationDataSet.h"
#include "player/PlayerDataSet.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

namespace json = platform::json;
constexpr const char* kDelCorporationLogicTag = "[DelCorporationLogic]";

const platform::Json* delCorpResponse(const Response& res, const char* name) {
    const platform::Json* body = res.json ? json::find(*res.json, name) : nullptr;
    if (!body || !body->is_object()) {
        Log::w(kDelCorporationLogicTag, "reply without", name);
        return nullptr;
    }
    return body;
}

}  // namespace

void DelCorporationLogic::page(PageCallback cb) {
    UIManager::startCommLoading(true);
    Comm::request(Comm::Type::main, "del_corp/DelCorpPage", [cb = std::move(cb)](const Response& res) {
        afterPage(cb, delCorpResponse(res, "del_corp_page_response"));
    });
}

void DelCorporationLogic::proc(ProcCallback cb, int count1, int count2, int count3, int count4, int count5,
                               bool isAd) {
    UIManager::startCommLoading(true);
    Comm::request(Comm::Type::main, "del_corp/DelCorpProc",
                  [cb = std::move(cb)](const Response& res) {
                      afterProc(cb, delCorpResponse(res, "del_corp_proc_response"));
                  },
                  {"count1", count1, "count2", count2, "count3", count3, "count4", count4, "count5", count5,
                   "is_ad", isAd});
}

void DelCorporationLogic::afterPage(const PageCallback& cb, const platform::Json* reply) {
    const bool stored = reply && DelCorporationDataSet::afterPage(*reply);
    UIManager::endCommLoading();
    if (stored && cb) cb();
}

void DelCorporationLogic::afterProc(const ProcCallback& cb, const platform::Json* reply) {
    const bool stored = reply && DelCorporationDataSet::afterProc(*reply);
    bool stamped = false;
    if (stored) {
        const platform::Json* stamp = json::find(*reply, "player_stamp");
        if (stamp && stamp->is_object()) {
            PlayerDataSet::setPlayerStamp(stamp);
            stamped = true;
        }
    }
    UIManager::endCommLoading();
    if (stored && cb) cb(stamped);
}

}  // namespace game
