// The guild raid requests: page, deploy, party change, the three rankings, refresh, battle start and
// end, floor information and the two reward claims.
#include "raid/GuildRaidLogic.h"

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/net/Comm.h"
#include "guild/GuildLogic.h"
#include "player/QuestMarks.h"
#include "raid/GuildbossDataSet.h"
#include "shell/game/GameMain.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

namespace json = platform::json;

// Sends the raid requests and passes their replies to GuildbossDataSet. Requests that go through
// raidSend share one path: the reply's payload is stored by an after... handler, then the caller's
// continuation runs and can read the new state. Battle start and floor information call Comm::send
// directly, the first to stop and resume GameMain::isRun, the second to hand the payload and the
// loading cover to its caller. The last lines give the page request to GuildLogic.
constexpr const char* kGuildRaidLogicTag = "GuildRaidLogic";

// Chooses the loading cover of a request. "before" leaves it to Comm's delayed spinner, while
// "after" has raidSend raise it and take it down itself; "none" does neither.
enum class RaidCover {
    none,
    before,  // ends as the reply arrives, before its handling
    after,   // ends after the continuation
};

// What raidSend needs for one request. A call that names neither cover nor onFail gets the delayed
// spinner and no failure action.
struct RaidSend {
    const char* action;
    const char* response;
    Params params;
    RaidCover cover = RaidCover::before;
    std::function<void()> onFail{};
};

// Sends one request; the reply, with or without its payload, runs handle (payload only) and then cont.
void raidSend(RaidSend send, std::function<void(const json::Value&)> handle, std::function<void()> cont) {
    const std::string action = send.action;
    // Copied into both the payload reply and onMissing, so the continuation runs in either case.
    // With "after" the cover ends only once cont has returned, which hides what cont rebuilds.
    auto finish = [cover = send.cover, cont = std::move(cont)] {
        if (cont) cont();
        if (cover == RaidCover::after) UIManager::endCommLoading();
    };
    Comm::SendOptions options;
    options.spinner = send.cover == RaidCover::before ? Comm::Spinner::delayed : Comm::Spinner::none;
    // Without the payload handle is skipped, and the continuation works on the data already held.
    options.onMissing = finish;
    options.onFail = std::move(send.onFail);
    if (send.cover == RaidCover::after) UIManager::startCommLoading(true);
    const bool sent = Comm::send(
        action, send.response, send.params,
        [action, handle = std::move(handle), finish](const json::Value& body) {
            if (handle) handle(body);
            finish();
        },
        std::move(options));
    // An unsent request gets no reply to run finish, so the cover raised above is taken down here;
    // the continuation does not run.
    if (!sent && send.cover == RaidCover::after) UIManager::endCommLoading();
}

void raidLogReply(const char* what, const json::Value& body) {
    Log::i(kGuildRaidLogicTag, what, json::excerpt(body));
}

}  // namespace

void GuildRaidLogic::reqGuildbossPage(Callback callback) {
    raidSend({"guildboss/GuildbossPage", "guildboss_page_response", {}}, afterPage, std::move(callback));
}

void GuildRaidLogic::reqGuildbossDeploy(int targetParty, const std::string& joinType, const std::string& removeType,
                                        Callback callback) {
    raidSend({"guildboss/GuildbossDeploy",
              "guardian_deploy_response",
              {"join_guardian_type", joinType, "exit_guardian_type", removeType, "target_party", targetParty}},
             afterDeploy, std::move(callback));
}

// The order matters: afterChangeParty stores the record with its current_party, SetPartyMember
// splits the guardians by it, and cb then finds both lists up to date. The cover stays up through
// all three.
void GuildRaidLogic::ChangeParty(int party, Callback cb) {
    // The party lists are rebuilt from the held record even without the payload.
    auto cont = [cb = std::move(cb)] {
        GuildbossDataSet::SetPartyMember();
        if (cb) cb();
    };
    raidSend({"guildboss/GuildbossChangeParty", "guildboss_change_party_response", {"party", party}, RaidCover::after},
             afterChangeParty, std::move(cont));
}

void GuildRaidLogic::reqGuildbossRankingPage(Callback callback) {
    raidSend({"guildboss/GuildbossRankingPage", "guildboss_ranking_page_response", {}}, afterRankingPage,
             std::move(callback));
}

void GuildRaidLogic::reqGuildbossRankingPagePrev(Callback callback) {
    raidSend({"guildboss/GuildbossRankingPagePrev", "guildboss_ranking_page_response", {}}, afterRankingPagePrev,
             std::move(callback));
}

void GuildRaidLogic::reqGuildbossMemberRanking(Callback callback) {
    raidSend({"guildboss/GuildbossMemberRanking", "guildboss_member_ranking_response", {}}, afterMemberRanking,
             std::move(callback));
}

void GuildRaidLogic::reqGuildbossRefresh(Callback callback) {
    raidSend({"guildboss/GuildbossRefresh", "guildboss_refresh_response", {}, RaidCover::none}, afterRefresh,
             std::move(callback));
}

void GuildRaidLogic::reqGuildbossBattleStart(Callback callback) {
    // The stage is saved before isRun is cleared, and both happen before the send. A reply leaves
    // isRun false; a failed or unsent request sets it to true again.
    if (GameMain::instance) GameMain::instance->saveCurStage();
    GameMain::isRun = false;
    RaidSend send{"guildboss/GuildbossBattleStart", "guildboss_battle_start_response", {}};
    send.onFail = [] { GameMain::isRun = true; };
    // callback is copied, not moved, since onMissing needs it too. On that path afterBattleStart
    // is skipped and the held boss and player records stay.
    const bool sent = Comm::send(
        send.action, send.response, send.params,
        [callback](const json::Value& body) {
            afterBattleStart(body);
            if (callback) callback();
        },
        Comm::SendOptions{.spinner = Comm::Spinner::delayed, .onMissing = callback, .onFail = send.onFail});
    if (!sent) GameMain::isRun = true;
}

void GuildRaidLogic::reqGuildbossBattleEnd(const BigDouble& damage, float time, int64_t point, LongCallback callback,
                                           Callback onFail) {
    // The continuation takes no argument, so the damage travels from the handler to it in this
    // shared value. It must live on the heap because this function has returned by the time the
    // reply arrives. Without the payload it is still 0, and callback gets 0.
    auto got = std::make_shared<int64_t>(0);
    raidSend({"guildboss/GuildbossBattleEnd", "guildboss_battle_end_response",
              {"dmg", damage, "time", time, "point", point}, RaidCover::before, std::move(onFail)},
             [got](const json::Value& body) { *got = afterBattleEnd(body); },
             [got, callback = std::move(callback)] {
                 if (callback) callback(*got);
             });
}

void GuildRaidLogic::reqGuildbossFloorInfo(int floor, FloorInfoHandler handler) {
    // Raised by hand, because the handler ends it once it has used the payload. A missing payload
    // or an unsent request never reaches the handler, so those two paths end the cover here.
    UIManager::startCommLoading(true);
    const bool sent = Comm::send("guildboss/GuildbossFloorInfo", "guildboss_floor_info_response", {"floor", floor},
                                 std::move(handler),
                                 Comm::SendOptions{.onMissing = [] { UIManager::endCommLoading(); }});
    if (!sent) UIManager::endCommLoading();
}

void GuildRaidLogic::reqGuildbossReceiveSeasonReward(Callback callback) {
    raidSend({"guildboss/GuildbossReceiveSeasonReward", "guildboss_receive_season_reward_response", {}},
             afterSeasonReward, std::move(callback));
}

void GuildRaidLogic::reqGuildbossReceiveDailyReward(Callback callback) {
    raidSend({"guildboss/GuildbossReceiveDailyReward", "guildboss_receive_daily_reward_response", {}},
             afterDailyReward, std::move(callback));
}

// ---- replies

void GuildRaidLogic::afterPage(const json::Value& body) {
    raidLogReply("page", body);
    GuildbossDataSet::setGuildbossSeason(body);
    GuildbossDataSet::setGuildbossMain(body);
    GuildbossDataSet::setPlayerGuildBoss(body);
    GuildbossDataSet::setPrevPlayerGuildBoss(body);
    GuildbossDataSet::setGuildbossBattleList(body);
    // Must follow setPlayerGuildBoss, whose current_party decides which guardians count as party
    // and which as standby.
    GuildbossDataSet::SetPartyMember();
    // Unlike the setters above, this one and the next keep nothing from before: without their
    // member the flag turns false and the reward list is dropped.
    GuildbossDataSet::setFloorRewarded(body);
    GuildbossDataSet::setDailyRewardList(body);
}

void GuildRaidLogic::afterDeploy(const json::Value& body) {
    raidLogReply("deploy", body);
    // The payload holds only changed guardians, so AfterDeploy moves those between the lists and
    // does not rebuild them.
    if (const json::Value list = body.find("guardian_list"); list.present()) GuildbossDataSet::AfterDeploy(list);
}

void GuildRaidLogic::afterChangeParty(const json::Value& body) { GuildbossDataSet::setPlayerGuildBoss(body); }

void GuildRaidLogic::afterRankingPage(const json::Value& body) {
    GuildbossDataSet::updateCurRankList(body);
    GuildbossDataSet::updateCurRank(body);
}

void GuildRaidLogic::afterRankingPagePrev(const json::Value& body) {
    // Both ranking pages use the same member names, so only the choice of handler keeps the
    // previous season's rows apart from the current ones.
    GuildbossDataSet::updatePrevRankList(body);
    GuildbossDataSet::updatePrevRank(body);
}

void GuildRaidLogic::afterMemberRanking(const json::Value& body) { GuildbossDataSet::updatePlayerGuildbossList(body); }

void GuildRaidLogic::afterRefresh(const json::Value& body) {
    // The own record and the party lists are left alone, so a refresh cannot change the shown
    // party.
    GuildbossDataSet::setGuildbossSeason(body);
    GuildbossDataSet::setGuildbossMain(body);
    GuildbossDataSet::setGuildbossBattleList(body);
    GuildbossDataSet::setFloorRewarded(body);
}

void GuildRaidLogic::afterBattleStart(const json::Value& body) {
    GuildbossDataSet::setGuildbossMain(body);
    GuildbossDataSet::setPlayerGuildBoss(body);
}

int64_t GuildRaidLogic::afterBattleEnd(const json::Value& body) {
    raidLogReply("battle end", body);
    GuildbossDataSet::setGuildbossMain(body);
    GuildbossDataSet::setPlayerGuildBoss(body);
    const int64_t damage = json::getLong(body, "damage", 0);
    // Puts this one battle into the held list in place of the player's former row and ranks the
    // list again, without a new page request.
    GuildbossDataSet::setGuildbossBattleOne(body);
    // The mark is set before the callback, so that what it runs already sees it. A false or absent
    // member leaves an earlier mark standing.
    if (json::getBool(body, "event_quest_aval", false)) {
        QuestMarks::eventQuestAval = true;
        Updater::runCallback(Updater::CallbackKey::event_quest_aval);
    }
    return damage;
}

void GuildRaidLogic::afterSeasonReward(const json::Value& body) {
    raidLogReply("season reward", body);
    // A season claim updates the previous season's record, a daily claim the current one.
    GuildbossDataSet::setPrevPlayerGuildBoss(body);
    GuildbossDataSet::setGuildbossSeasonReward(body);
}

void GuildRaidLogic::afterDailyReward(const json::Value& body) {
    raidLogReply("daily reward", body);
    GuildbossDataSet::setPlayerGuildBoss(body);
}

namespace {
// Provided during static initialisation, so the guild code can ask for the raid page without
// depending on this class.
const bool kGuildRaidLogicGuildPage = GuildLogic::requestRaidPage.provide(
    [](GuildLogic::Callback cb) { GuildRaidLogic::reqGuildbossPage(std::move(cb)); });
}  // namespace

}  // namespace game
