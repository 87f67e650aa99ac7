// The guild and welfare requests: membership, join requests, settings, grades, leaving, attendance,
// researches and welfare. Each request carries its own continuation into its reply handler.
#include "guild/GuildLogic.h"

#include <memory>
#include <utility>

#include "core/foundation/Bean.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/net/Comm.h"
#include "core/util/ZUtil.h"
#include "guild/ChatLogic.h"
#include "guild/GuildDataSet.h"
#include "player/PlayerDataSet.h"
#include "player/QuestMarks.h"
#include "player/Reward.h"
#include "player/RewardResult.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "stats/StatManager.h"

namespace game {
namespace guild_logic {

namespace json = platform::json;
using Key = Updater::CallbackKey;
using Callback = GuildLogic::Callback;
using Handler = std::function<void(const json::Value&)>;

// Sends the guild and welfare requests and stores what their replies carry. A public method builds
// the parameters and goes through send, often by way of sendFinishing or sendDirect; the reply
// then reaches a handler that updates GuildDataSet and, for some requests, the player, chat or
// reward state. The loading cover is shared by these steps: send raises it, and the reply side
// takes it down, in many cases through finish. Storing comes before the caller's continuation, so
// code started by it finds the new records.
constexpr const char* kGuildLogicTag = "[GuildLogic]";

// Calling an empty std::function throws, so continuations pass through this check and a request
// may be made without one.
void run(const Callback& cb) {
    if (cb) cb();
}

// The common ending: the cover goes, then the request's own continuation runs.
void finish(const Callback& cb) {
    // The cover ends first, so a continuation that sends a covered request of its own raises a
    // cover that this reply does not take down again.
    UIManager::endCommLoading();
    run(cb);
}

// Sends under the cover when `cover`; `missing` answers a reply without its object.
void send(const std::string& action, const char* response, const Params& params, bool cover, Handler handle,
          std::function<void()> missing) {
    // Raised before the send, so a handler that ends the cover cannot run ahead of its start.
    if (cover) UIManager::startCommLoading(true);
    const bool sent = Comm::send(action, response, params, std::move(handle),
                                 Comm::SendOptions{.onMissing = std::move(missing)});
    // When nothing was sent, the cover raised above is taken down here and the continuation does
    // not run.
    if (!sent && cover) UIManager::endCommLoading();
}

// A request whose reply object, when missing, only finishes.
void sendFinishing(const std::string& action, const char* response, const Params& params, Callback cb,
                   std::function<void(const json::Value&, const Callback&)> handle) {
    // Both functions keep their own copy of the continuation, since either the handler or the
    // missing-object path may be the one to run it.
    send(
        action, response, params, true,
        [cb, handle = std::move(handle)](const json::Value& body) { handle(body, cb); },
        [cb] { finish(cb); });
}

// A reply without "player" leaves the held player untouched.
void setPlayer(const json::Value& body) {
    if (const json::Value player = body.find("player"); player.present()) PlayerDataSet::setPlayer(player);
}

// Gives null unless the value under the key is a JSON object, so callers test the pointer and skip
// the update when the reply names no such member.
std::shared_ptr<PlayerGuild> memberOf(const json::Value& body, const char* key) {
    const json::Value value = body.find(key);
    return value.isObject() ? Bean::makeBean<PlayerGuild>(value) : nullptr;
}

// Steps shared by both guild information replies, up to the welfare buffs; true when they came.
bool storeInfo(const json::Value& body) {
    GuildDataSet::updateGuildData(body);
    GuildDataSet::updatePlayerGuild(body);
    GuildDataSet::updateGuildMemberList(body);
    GuildDataSet::updateChatUrl(body);
    GuildDataSet::updateInfoRefreshTime(body);
    GuildDataSet::updateRequestCount(body);
    // The held researches are emptied before the reply's list is read, so that entries from an
    // earlier reply do not stay beside the new ones.
    GuildDataSet::ClearRearchchList();
    GuildDataSet::updateResearchList(body);
    const json::Value welfare = body.find("guild_welfare_list");
    // Without the list the buffs held so far are kept, and the false result tells
    // afterInfoNoLoading not to announce a change.
    if (!welfare.present()) return false;
    GuildDataSet::setGuildWelfareList(welfare);
    return true;
}

// The guild level the stats count: the held guild's while the own record names a guild, else 0.
int guildLevel() {
    const auto own = GuildDataSet::getCurPlayerGuild();
    const auto guild = GuildDataSet::getCurGuild();
    // The conditional binds loosest, so all three tests guard the level. An own record with
    // guild_id 42 and a held guild of level 7 gives 7; with guild_id 0 the result is 0 even if a
    // guild is still held, and a null record on either side also gives 0.
    return own && own->guild_id > 0 && guild ? guild->level : 0;
}

void afterInfo(const json::Value& body, const Callback& cb) {
    // Storing has to come first because guildLevel reads the held records, not the reply; the
    // other way round the stats would get the level from before this reply.
    storeInfo(body);
    StatManager::updateGuild(guildLevel());
    finish(cb);
}

void afterInfoNoLoading(const json::Value& body, const Callback& cb) {
    // With no cover to end, the welfare key is signalled only when the buffs came, while the
    // continuation runs in either case.
    if (storeInfo(body)) Updater::runCallback(Key::guild_welfare_refresh);
    run(cb);
}

void afterMake(const json::Value& body, const Callback& cb) {
    GuildDataSet::updateGuildData(body);
    GuildDataSet::updatePlayerGuild(body);
    setPlayer(body);
    UIManager::endCommLoading();
    // The founding is completed by a full information request, which raises its own cover and
    // takes over the continuation. The caller therefore hears back once, after the second reply,
    // when the member list and researches have been read too.
    GuildLogic::reqGuildInfo(cb);
}

void afterJoin(const json::Value& body, const Callback& cb) {
    GuildDataSet::updateGuildData(body);
    GuildDataSet::updatePlayerGuild(body);
    setPlayer(body);
    GuildDataSet::updateGuildMemberList(body);
    // The flag is only ever raised here: a false or absent value leaves an earlier true in place
    // and signals nothing.
    if (json::getBool(body, "event_quest_aval", false)) {
        QuestMarks::eventQuestAval = true;
        Updater::runCallback(Key::event_quest_aval);
    }
    if (const json::Value welfare = body.find("guild_welfare_list"); welfare.present())
        GuildDataSet::setGuildWelfareList(welfare);
    finish(cb);
}

void afterReqList(const json::Value& body, const Callback& cb, const Callback& nullCb) {
    // The presence of nullCb chooses the mode. Without it the requests are stored and the
    // continuation runs even for an empty list; with it nothing is stored and the reply only
    // decides which of the two callbacks runs.
    if (!nullCb) {
        GuildDataSet::updateGuildRequest(body);
        finish(cb);
        return;
    }
    UIManager::endCommLoading();
    // As a probe, a list of 3 requests runs cb and a list of 0 runs nullCb, never both.
    if (body.find("guild_req_list").size() == 0) {
        nullCb();
        return;
    }
    run(cb);
}

void afterReqAccept(const json::Value& body, const Callback& cb) {
    GuildDataSet::updateGuildData(body);
    // The dictionary is cleared before the reply's requests are read, so the accepted one does not
    // linger; the new member is then added to the member list.
    GuildDataSet::ClearReqDict();
    GuildDataSet::updateGuildRequest(body);
    GuildDataSet::addGuildMemberList(body);
    finish(cb);
}

// The rejection empties the held requests even without its object.
void afterReqReject(const json::Value* body, const Callback& cb) {
    UIManager::endCommLoading();
    GuildDataSet::ClearReqDict();
    // A null body means the reply came without its object, and the requests then stay empty after
    // the clearing above.
    if (body) GuildDataSet::updateGuildRequest(*body);
    finish(cb);
}

void afterReqAllReject(const Callback& cb) {
    GuildDataSet::ClearReqDict();
    finish(cb);
}

void afterModNotice(const json::Value& body, const Callback& cb) {
    GuildDataSet::updateGuildData(body);
    finish(cb);
}

void afterModify(const json::Value& body, const Callback& cb) {
    GuildDataSet::updateGuildData(body);
    GuildDataSet::updatePlayerGuild(body);
    UIManager::endCommLoading();
    GuildLogic::reqGuildInfo(cb);
    // Signalled right after the information request is issued and not tied to its reply, so
    // listeners can rely on what this reply stored but not on the fuller information.
    Updater::runCallback(Key::guild_info_update);
}

void afterGrade(const json::Value& body, const Callback& cb) {
    // Without the target's record the member list stays as it is, and the request still finishes
    // normally.
    if (auto target = memberOf(body, "target_player_guild"))
        GuildDataSet::updateGuildMember(std::move(target));
    finish(cb);
}

void afterExile(const json::Value& body, int exileId, const Callback& cb) {
    GuildDataSet::updateGuildData(body);
    // The member to drop is known from the id the request was sent with, not from the reply; an id
    // of 0 or below removes nobody.
    if (exileId > 0) GuildDataSet::deleteGuildMember(exileId);
    finish(cb);
}

void afterMasterChange(const json::Value& body, const Callback& cb) {
    GuildDataSet::updateGuildData(body);
    if (auto me = memberOf(body, "player_guild_me")) {
        // The same record serves as the player's own and as a member list entry. The move has to
        // come second because it empties the pointer.
        GuildDataSet::updatePlayerGuild(me);
        GuildDataSet::updateGuildMember(std::move(me));
    }
    if (auto other = memberOf(body, "player_guild_other")) GuildDataSet::updateGuildMember(std::move(other));
    finish(cb);
}

// Breaking up keeps the welfare buffs; leaving empties them.
void afterLeave(const json::Value& body, bool emptyWelfare) {
    // The own record and the player are stored first, then the guild and chat data are cleared.
    // The key is signalled last, so listeners to guild_break find the guild already gone. There is
    // no continuation: that key is how screens learn of the leaving.
    GuildDataSet::updatePlayerGuild(body);
    setPlayer(body);
    if (emptyWelfare) GuildDataSet::setGuildWelfareList(json::Value{});
    GuildDataSet::clearGuildData();
    ChatLogic::chatClear();
    UIManager::endCommLoading();
    Updater::runCallback(Key::guild_break);
}

void afterCheckExile(const json::Value& body) {
    GuildDataSet::updatePlayerGuild(body);
    UIManager::endCommLoading();
}

void afterAttendance(const json::Value& body) {
    GuildDataSet::updateGuildData(body);
    GuildDataSet::updatePlayerGuild(body);
    // An absent "get_reward" skips both the log and the popup, while a false one is logged and
    // opens nothing.
    if (body.find("get_reward").present()) {
        const bool reward = json::getBool(body, "get_reward", false);
        Log::i(kGuildLogicTag, "attendance get_reward", reward);
        if (reward) UIManager::load(UI::Type::guild_attendance);
    }
    UIManager::endCommLoading();
}

void afterResearch(const json::Value& body, const Callback& cb, bool isJoin) {
    if (isJoin) {
        // Runs only when a join reply arrives with its object, so a request that failed does not
        // move the saved time. The request itself carries the value of ZUtil::getSfggmParam.
        ZUtil::saveLastSentTime();
        Log::i(kGuildLogicTag, "research join reply", json::excerpt(body));
    }
    GuildDataSet::updateGuildData(body);
    GuildDataSet::updatePlayerGuild(body);
    GuildDataSet::ClearRearchchList();
    GuildDataSet::updateResearchList(body);
    if (const json::Value items = body.find("item_response"); items.present()) RewardResult::setdata(items);
    if (const json::Value rewardJson = body.find("reward"); rewardJson.present()) {
        // A reward that cannot be read gives null and simply shows no toast; the research data
        // stored above stays valid either way.
        if (const auto reward = Reward::fromJson(rewardJson)) {
            const std::string msg = reward->getMsg(false);
            if (isJoin) Log::i(kGuildLogicTag, "research join reward", msg);
            UIManager::playToast(Locale::getValueDataDefault("OBTAINED_BY_POST", "", {msg}));
        }
    }
    finish(cb);
}

// The body is null when the reply lacked its object; nothing is stored then, but the continuation
// still runs. Unlike finish, this runs the continuation while the cover is still up.
void afterWelfareLevelUp(const json::Value* body, const Callback& cb) {
    if (body) {
        GuildDataSet::updateGuildData(*body);
        if (const json::Value welfare = body->find("guild_welfare"); welfare.isObject())
            GuildDataSet::setGuildWelfare(welfare);
    }
    run(cb);
    UIManager::endCommLoading();
}

void afterWelfareReset(const json::Value* body, const Callback& cb) {
    if (body) {
        GuildDataSet::updateGuildData(*body);
        // The list is handed over without a presence check, unlike in afterJoin, since a reset is
        // meant to replace the buffs held so far.
        GuildDataSet::setGuildWelfareList(body->find("guild_welfare_list"));
        setPlayer(*body);
    }
    run(cb);
    UIManager::endCommLoading();
}

// Passes the reply on without storing anything. The callback must end the cover, because the
// handler here does not; a reply without its object ends the cover itself and never reaches the
// callback.
void sendDirect(const std::string& action, const char* response, const Params& params,
                GuildLogic::ReplyCallback callback) {
    send(
        action, response, params, true,
        [callback = std::move(callback)](const json::Value& body) {
            if (callback) callback(body);
        },
        [] { UIManager::endCommLoading(); });
}

const char* legionName(int legion) {
    // Only 1 gives "Magi"; 0, 2 or any other number gives "Meca".
    return legion == 1 ? "Magi" : "Meca";
}

}  // namespace guild_logic

using namespace guild_logic;

void GuildLogic::reqGuildMake(const std::string& name, const std::string& intro, int legion, int emblem,
                              int joinType, Callback callback) {
    // Parameters alternate name and value. The two join flags are opposites here: joinType 1 sends
    // is_public true and is_req false, any other value sends the reverse.
    sendFinishing("guild/GuildMake", "guild_make_response",
                  {"name", name, "intro", intro, "legion", legionName(legion), "emblem", emblem, "is_public",
                   joinType == 1, "is_req", joinType != 1},
                  std::move(callback), afterMake);
}

void GuildLogic::reqGuildInfo(Callback callback) {
    sendFinishing("guild/GuildInfo", "guild_info_response", {}, std::move(callback), afterInfo);
}

// Lets code that already holds an information response object run it through the same steps as
// reqGuildInfo; since it ends the cover, it belongs after a request that raised one.
void GuildLogic::afterGuildInfo(const platform::json::Value& body, const Callback& callback) {
    afterInfo(body, callback);
}

void GuildLogic::reqGuildInfoNoLoading(Callback callback) {
    // Sends with cover false, so neither path touches the cover, and a reply without its object
    // still runs the continuation.
    send(
        "guild/GuildInfo", "guild_info_response", {}, false,
        [callback](const json::Value& body) { afterInfoNoLoading(body, callback); },
        [callback] { run(callback); });
}

void GuildLogic::reqGuildRecommendList(ReplyCallback callback) {
    sendDirect("guild/GuildRecommendList", "guild_recommend_list_response", {}, std::move(callback));
}

void GuildLogic::reqGuildSearch(const std::string& name, ReplyCallback callback) {
    sendDirect("guild/GuildSearchList", "guild_search_list_response", {"name", name}, std::move(callback));
}

void GuildLogic::reqGuildReqSend(int guildId, Callback callback) {
    // The reply's content is not used, so no held record changes and its arrival alone runs the
    // continuation.
    sendFinishing("guild/GuildSendReqMsg", "guild_send_req_msg_response", {"guild_id", guildId},
                  std::move(callback), [](const json::Value&, const Callback& cb) { finish(cb); });
}

void GuildLogic::reqGuildJoin(int guildId, Callback callback) {
    sendFinishing("guild/GuildJoin", "guild_join_response", {"guild_id", guildId}, std::move(callback),
                  afterJoin);
}

void GuildLogic::reqGuildReqList(Callback callback, Callback nullCallback) {
    // The probe callback travels inside the handler only. A reply without its object therefore
    // runs the ordinary callback, even for a probe.
    sendFinishing("guild/GuildReqList", "guild_req_list_response", {}, std::move(callback),
                  [nullCallback = std::move(nullCallback)](const json::Value& body, const Callback& cb) {
                      afterReqList(body, cb, nullCallback);
                  });
}

void GuildLogic::reqGuildReqAccept(int msgId, Callback callback) {
    sendFinishing("guild/GuildReqOk", "guild_req_ok_response", {"msg_id", msgId}, std::move(callback),
                  afterReqAccept);
}

void GuildLogic::reqGuildReqReject(int msgId, Callback callback) {
    // Both outcomes lead to the same handler, so the requests are emptied either way; the null
    // pointer tells it there is nothing to read.
    send(
        "guild/GuildReqDel", "guild_req_del_response", {"msg_id", msgId}, true,
        [callback](const json::Value& body) { afterReqReject(&body, callback); },
        [callback] { afterReqReject(nullptr, callback); });
}

void GuildLogic::reqGuildReqAllReject(Callback callback) {
    send(
        "guild/GuildReqRemoveAll", "guild_req_remove_all_response", {}, true,
        [callback](const json::Value&) { afterReqAllReject(callback); },
        [callback] { afterReqAllReject(callback); });
}

void GuildLogic::reqGuildModNotice(const std::string& noticeStr, Callback callback) {
    sendFinishing("guild/GuildModNotice", "guild_mod_notice_response", {"notice", noticeStr},
                  std::move(callback), afterModNotice);
}

void GuildLogic::reqGuildMod(const std::string& intro, int legion, int emblem, int joinType, int reqType,
                             Callback callback) {
    // Here the flags are independent, unlike in reqGuildMake: joinType 0 with reqType 0 sends both
    // as false, which closes the guild to both ways of joining.
    sendFinishing("guild/GuildModify", "guild_modify_response",
                  {"intro", intro, "legion", legionName(legion), "emblem", emblem, "is_public", joinType == 1,
                   "is_req", reqType == 1},
                  std::move(callback), afterModify);
}

void GuildLogic::reqGuildGradeUp(int targetId, Callback callback) {
    sendFinishing("guild/GuildGradeUp", "guild_grade_up_response", {"target_id", targetId},
                  std::move(callback), afterGrade);
}

void GuildLogic::reqGuildGradeDown(int targetId, Callback callback) {
    sendFinishing("guild/GuildGradeDown", "guild_grade_down_response", {"target_id", targetId},
                  std::move(callback), afterGrade);
}

void GuildLogic::reqGuildExile(int targetId, Callback callback) {
    sendFinishing(
        "guild/GuildExile", "guild_exile_response", {"target_id", targetId}, std::move(callback),
        [targetId](const json::Value& body, const Callback& cb) { afterExile(body, targetId, cb); });
}

void GuildLogic::reqGuildDelegate(int targetId, Callback callback) {
    sendFinishing("guild/GuildDelegate", "guild_delegate_response", {"target_id", targetId},
                  std::move(callback), afterMasterChange);
}

void GuildLogic::reqGuildSucceed(Callback callback) {
    sendFinishing("guild/GuildSucceed", "guild_succeed_response", {}, std::move(callback), afterMasterChange);
}

void GuildLogic::reqGuildBreak() {
    // False keeps the welfare buffs, while reqGuildExit passes true to empty them; otherwise both
    // share afterLeave.
    send(
        "guild/GuildBreak", "guild_break_response", {}, true,
        [](const json::Value& body) { afterLeave(body, false); }, [] { UIManager::endCommLoading(); });
}

void GuildLogic::reqGuildExit() {
    send(
        "guild/GuildExit", "guild_exit_response", {}, true,
        [](const json::Value& body) { afterLeave(body, true); }, [] { UIManager::endCommLoading(); });
}

void GuildLogic::reqGuildCheckExile() {
    send("guild/GuildCheckExile", "guild_check_exile_response", {}, true, afterCheckExile,
         [] { UIManager::endCommLoading(); });
}

void GuildLogic::reqGuildAttendance() {
    send("guild/GuildAttendance", "guild_attendance_response", {}, true, afterAttendance,
         [] { UIManager::endCommLoading(); });
}

void GuildLogic::reqGuildStartResearch(Callback callback) {
    sendFinishing("guild/GuildStartResearch", "guild_research_start_response", {}, std::move(callback),
                  [](const json::Value& body, const Callback& cb) { afterResearch(body, cb, false); });
}

void GuildLogic::reqGuildJoinResearch(int researchId, Callback callback) {
    sendFinishing("guild/GuildJoinResearch", "guild_research_join_response",
                  {"research_id", researchId, "sfggm", ZUtil::getSfggmParam()}, std::move(callback),
                  [](const json::Value& body, const Callback& cb) { afterResearch(body, cb, true); });
}

void GuildLogic::reqGuildContentParticipation(std::function<void(const json::Value* body)> callback) {
    send(
        "guild/GuildContentParticipation", "guild_content_participation_response", {}, true,
        [callback](const json::Value& body) {
            // The callback gets a pointer to the reply object and has to end the cover. The
            // pointer is valid only during the call, so anything needed later must be copied.
            if (callback) callback(&body);
        },
        [callback] {
            // Null tells the callback that the object was missing, and ending the cover is its
            // task then as well; only when there is no callback is the cover ended here.
            if (callback)
                callback(nullptr);
            else
                UIManager::endCommLoading();
        });
}

void GuildLogic::welfareLevelUp(int id, Callback cb) {
    // Goes through send and not sendFinishing, because a reply without its object must follow the
    // handler's own order of continuation first and cover second.
    send(
        "welfare/WelfareLevelup", "welfare_levelup_response", {"welfare_id", id}, true,
        [cb](const json::Value& body) { afterWelfareLevelUp(&body, cb); },
        [cb] { afterWelfareLevelUp(nullptr, cb); });
}

void GuildLogic::welfareReset(Callback cb) {
    send(
        "welfare/WelfareReset", "welfare_reset_response", {}, true,
        [cb](const json::Value& body) { afterWelfareReset(&body, cb); },
        [cb] { afterWelfareReset(nullptr, cb); });
}

}  // namespace game
