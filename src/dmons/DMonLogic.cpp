// The dmon requests and their replies.
#include "dmons/DMonLogic.h"

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/net/Comm.h"
#include "core/platform/PluginControl.h"
#include "dmons/DmonDataSet.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "player/QuestMarks.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

namespace json = platform::json;
using platform::Json;
// Sends the dmon requests and files their replies in DmonDataSet and PlayerDataSet before the
// caller's callback runs. Each request hands Comm a lambda that owns the callback and passes the
// response object to the matching after... handler or, for the two rankings, stores it directly.
// Evolution and both egg purchases go through sendUnderSpinner, and their handlers must end the
// spinner themselves; the other requests show none. The state kept here is eggModelId, written
// when an egg purchase is sent.
constexpr const char* kDMonLogicTag = "[DMonLogic]";

// The constant exists for its initializer, which registers the reset hook at program start.
// Without the hook the static eggModelId would keep its last id across a reset.
const bool kDMonLogicReset = platform::onReset([] { DMonLogic::eggModelId = 0; });

// A member of a reply; none, with a warning, when the reply lacks it.
json::Value dmonReplyMember(const json::Value& body, const char* reply, const char* key) {
    // The absent value is still returned, so a caller that doesn't test present() hands it on to
    // the data set. Members a reply may rightly lack are read with body.find instead, which logs
    // nothing.
    const json::Value v = body.find(key);
    if (!v.present()) Log::w(kDMonLogicTag, reply, "without", key, "step skipped");
    return v;
}

void dmonReplyPlayer(const json::Value& body, const char* reply) {
    const json::Value player = dmonReplyMember(body, reply, "player");
    if (!player.present()) return;
    // A malformed player is logged and dropped here, so the handler goes on to its callback and,
    // for an egg purchase, to ending the spinner.
    try {
        PlayerDataSet::setPlayer(player);
    } catch (const platform::JsonError& e) {
        Log::e(kDMonLogicTag, reply, "player not read", e.what());
    }
}

// A present and true "event_quest_aval" sets the flag and raises its key; anything else changes nothing.
void dmonEventQuestAval(const json::Value& body) {
    const json::Value v = body.find("event_quest_aval");
    // The type is tested before the value is read, so a number 1 or a text "true" doesn't count.
    if (!v.isBool() || !v.toBool()) return;
    // The flag is set before the callbacks run, so a listener that reads it finds it true.
    QuestMarks::eventQuestAval = true;
    Updater::runCallback(Updater::CallbackKey::event_quest_aval);
}

// Sends a request whose delayed spinner ends after the reply's continuation, also for a reply without its
// object; a failure ends it in the request layer.
void sendUnderSpinner(const std::string& action, const char* response, const Params& params,
                      Comm::ReplyHandler handle) {
    // The spinner starts before the send, so no reply can end it before it is up. Nothing here
    // ends it after a normal reply: a new handler passed in must call endCommLoading itself.
    UIManager::startCommLoading(true);
    const bool sent = Comm::send(action, response, params, std::move(handle),
                                 {.onMissing = [] { UIManager::endCommLoading(); }});
    // A refused send brings no reply to wait for, so the spinner started above ends at once.
    if (!sent) UIManager::endCommLoading();
}

}  // namespace

void DMonLogic::dmonPage(Action cb) {
    Comm::send("dmon/DmonPage", "dmon_page_response", {},
               [cb = std::move(cb)](const json::Value& body) { afterDmonPage(body, cb); });
}

void DMonLogic::setMainDmon(const std::string& dmonType, Action cb) {
    Comm::send("dmon/SetMainDmon", "dmon_set_main_response", {"dmon_type", dmonType},
               [cb = std::move(cb)](const json::Value& body) { afterSetMainDmon(body, cb); });
}

void DMonLogic::evolveDmon(const std::string& dmonType, Action cb) {
    sendUnderSpinner("dmon/EvolveDmon", "dmon_evolve_response", {"dmon_type", dmonType},
                     [cb = std::move(cb)](const json::Value& body) { afterEvolveDmon(body, cb); });
}

void DMonLogic::buyDmonEgg(int id, bool isAd, StampAction cb) {
    // Set before the send and left as it is if the send is refused. The lambda captures id
    // separately, so a second purchase that overwrites eggModelId can't change the id the first
    // reply is handled with.
    eggModelId = id;
    sendUnderSpinner("dmon/BuyDmonEgg", "dmon_buy_egg_response", {"egg_id", id, "is_ad", isAd},
                     [id, cb = std::move(cb)](const json::Value& body) { afterBuyDmonEgg(body, id, cb); });
}

void DMonLogic::buyDmonEggFragment(const std::string& dmonType, int eggId, Action cb) {
    sendUnderSpinner("dmon/BuyDmonEggFragment", "dmon_buy_egg_fragment_response",
                     {"dmon_type", dmonType, "egg_id", eggId},
                     [cb = std::move(cb)](const json::Value& body) { afterBuyDmonEggFragment(body, cb); });
}

void DMonLogic::rankingDmon(Action cb) {
    Comm::send("dmon/DmonRanking", "dmon_ranking_response", {}, [cb = std::move(cb)](const json::Value& body) {
        // Only the list's absence is logged; the "dmon_count_rank" beside it may be missing
        // silently.
        DmonDataSet::setDmonRanking(dmonReplyMember(body, "dmon_ranking_response", "dmon_count_rank_list"),
                                    body.find("dmon_count_rank"));
        if (cb) cb();
    });
}

void DMonLogic::rankingTeam(const std::string& playerName, Action cb) {
    Comm::send("dmon/DmonRankingTeam", "dmon_ranking_team_response", {"player_name", playerName},
               [cb = std::move(cb)](const json::Value& body) {
                   DmonDataSet::setDmonRankingTeam(dmonReplyMember(body, "dmon_ranking_team_response", "dmon_list"));
                   if (cb) cb();
               });
}

void DMonLogic::afterDmonPage(const json::Value& body, const Action& cb) {
    // Starts from the stored state, so a reply whose "active" is missing or not a bool leaves the
    // page as open or closed as it was.
    bool active = DmonDataSet::is_dmon_opened;
    if (const json::Value v = dmonReplyMember(body, "dmon_page_response", "active"); v.present()) {
        if (v.isBool())
            active = v.toBool();
        else
            Log::w(kDMonLogicTag, "dmon_page_response active is not a bool, kept");
    }
    DmonDataSet::setDmonPage(active, dmonReplyMember(body, "dmon_page_response", "player_dmon_buy"));
    if (cb) cb();
}

void DMonLogic::afterSetMainDmon(const json::Value& body, const Action& cb) {
    dmonReplyPlayer(body, "dmon_set_main_response");
    if (cb) cb();
}

void DMonLogic::afterEvolveDmon(const json::Value& body, const Action& cb) {
    // The evolved record is stored before the quest callbacks and cb, so both work with the new
    // data.
    DmonDataSet::setDmon(dmonReplyMember(body, "dmon_evolve_response", "dmon"));
    dmonEventQuestAval(body);
    if (cb) cb();
    UIManager::endCommLoading();
}

void DMonLogic::afterBuyDmonEgg(const json::Value& body, int eggId, const StampAction& cb) {
    dmonReplyPlayer(body, "dmon_buy_egg_response");
    DmonDataSet::setBuyEggDmon(dmonReplyMember(body, "dmon_buy_egg_response", "dmon"), body.find("player_dmon_buy"));
    dmonEventQuestAval(body);
    const json::Value stamp = body.find("player_stamp");
    PlayerDataSet::setPlayerStamp(stamp);
    // The stamp's presence alone decides what cb learns; its content is not looked at.
    if (cb) cb(stamp.present());
    UIManager::endCommLoading();
    // Tracking comes last, after the spinner has ended, and is skipped for an id without an event
    // name.
    if (const std::string event = eggPurchaseEvent(eggId); !event.empty()) PluginControl::tracking(event);
}

void DMonLogic::afterBuyDmonEggFragment(const json::Value& body, const Action& cb) {
    DmonDataSet::afterBuyEggDmonFragment(dmonReplyMember(body, "dmon_buy_egg_fragment_response", "use_dmon"),
                                         dmonReplyMember(body, "dmon_buy_egg_fragment_response", "buy_dmon"));
    if (cb) cb();
    UIManager::endCommLoading();
}

std::string DMonLogic::eggPurchaseEvent(int eggId) {
    // Id 2 gives "dmonworld_egg_patch_purchase"; 0 or 5 falls to the default, and the empty name
    // makes afterBuyDmonEgg send no event. A new egg id needs a case here to be tracked.
    switch (eggId) {
        case 1: return "dmonworld_egg_normal_purchase";
        case 2: return "dmonworld_egg_patch_purchase";
        case 3: return "dmonworld_egg_publi_purchase";
        case 4: return "dmonworld_egg_cheat_purchase";
        default: return "";
    }
}

}  // namespace game
