// The recycling requests and their replies.
#include "guardians/souldust/DelCorporationLogic.h"

#include "core/net/Comm.h"
#include "guardians/souldust/DelCorporationDataSet.h"
#include "player/PlayerDataSet.h"

namespace game {

// Sends the two recycling requests and passes each reply through DelCorporationDataSet before the
// caller hears of it. The reply lambda takes the callback by move and so owns it until the answer
// comes, long after the sending call has returned. The data set judges the reply first; when it
// answers false, the handler ends there and the callback does not run.
void DelCorporationLogic::page(PageCallback cb) {
    Comm::send("del_corp/DelCorpPage", "del_corp_page_response", {},
               [cb = std::move(cb)](const platform::json::Value& body) { afterPage(cb, body); },
               {.spinner = Comm::Spinner::delayed});
}

void DelCorporationLogic::proc(ProcCallback cb, int count1, int count2, int count3, int count4, int count5,
                               bool isAd) {
    Comm::send("del_corp/DelCorpProc", "del_corp_proc_response",
               {"count1", count1, "count2", count2, "count3", count3, "count4", count4, "count5", count5,
                "is_ad", isAd},
               [cb = std::move(cb)](const platform::json::Value& body) { afterProc(cb, body); },
               {.spinner = Comm::Spinner::delayed});
}

void DelCorporationLogic::afterPage(const PageCallback& cb, const platform::json::Value& body) {
    if (DelCorporationDataSet::afterPage(body) && cb) cb();
}

void DelCorporationLogic::afterProc(const ProcCallback& cb, const platform::json::Value& body) {
    if (!DelCorporationDataSet::afterProc(body)) return;
    bool stamped = false;
    // The stamp is optional: when there is no object under this key, the stored stamp stays as it
    // is and the callback gets false.
    if (const platform::json::Value stamp = body.find("player_stamp"); stamp.isObject()) {
        PlayerDataSet::setPlayerStamp(stamp);
        stamped = true;
    }
    if (cb) cb(stamped);
}

}  // namespace game
