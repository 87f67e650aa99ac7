// The guardian requests and their replies.
#include "guardians/data/GuardianLogic.h"

#include <any>

#include "core/foundation/Log.h"
#include "core/foundation/ObjectArray.h"
#include "core/foundation/Updater.h"
#include "core/net/Comm.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "player/QuestMarks.h"

namespace game {
namespace {

namespace json = platform::json;
using Key = Updater::CallbackKey;
constexpr const char* kGuardianLogicTag = "[GuardianLogic]";

// Registered during static initialization, so a platform reset also clears the request state kept
// in GuardianLogic's statics.
const bool kGuardianLogicReset = platform::onReset([] { GuardianLogic::reset(); });

// A reply without a player section leaves the current player as it is.
void setPlayer(const json::Value& body) {
    if (const json::Value p = body.find("player"); p.present()) PlayerDataSet::setPlayer(p);
}

void setGuardian(const json::Value& body) { GuardianDataSet::setGuardian(body.find("guardian"), false); }

void setGuardianList(const json::Value& body) {
    if (const json::Value list = body.find("guardian_list"); list.present())
        GuardianDataSet::setGuardianList(list, false);
}

// The argument is stored as a std::string, and std::any_cast needs the exact type, so a listener
// must ask for std::string.
void raiseFor(Key key, const std::string& guardianType) {
    const ObjectArray args{std::any(guardianType)};
    Updater::runParamCallback(key, args);
}

// Callers may pass an empty callback; calling an empty std::function would throw.
void run(const GuardianLogic::Callback& cb) {
    if (cb) cb();
}

// As Comm::send, counting the request under its group from the send to its reply or failure. A failure
// still gets the central handling; `failed`, when given, then runs too, as it does for a reply without
// its response object or a request that could not be sent.
void sendCounted(GuardianLogic::Group group, const char* action, const char* reply, Params params,
                 Comm::ReplyHandler handle, GuardianLogic::Callback failed = {}) {
    // The group's number is the index into inFlight, so a new Group value needs a slot in that
    // array.
    const int g = static_cast<int>(group);
    // Raised before the send, so that a handler run from inside Comm::send already finds this
    // request counted.
    ++GuardianLogic::inFlight[g];
    // g and failed are captured by value because the handlers can run long after this function has
    // returned.
    auto done = [g, failed](bool ok) {
        // reset() zeroes the counts while requests may still be under way. A reply arriving
        // afterwards finds 0 and must not take it to -1, which would hide the next request.
        if (GuardianLogic::inFlight[g] > 0) --GuardianLogic::inFlight[g];
        if (!ok && failed) failed();
    };
    const bool sent = Comm::send(action, reply, params,
                                 [done, handle = std::move(handle)](const json::Value& body) {
                                     // The count drops before the handler runs, so a callback that
                                     // looks at inFlight no longer sees its own request there.
                                     done(true);
                                     handle(body);
                                 },
                                 {.onMissing = [done] { done(false); }, .onFail = [done] { done(false); }});
    // This relies on a false return meaning that none of the handlers run; otherwise one request
    // would lower the count twice.
    if (!sent) done(false);
}

}  // namespace

// lastTargetGuardian is set at the send and names the latest request. The reply handler uses its
// own captured copy, since another request may have changed the shared field by then.
void GuardianLogic::guardianReinforce(const std::string& guardianType, int amount) {
    lastTargetGuardian = guardianType;
    Comm::send("guardian/GuardianReinforce", "guardian_reinforce_response",
               {"guardian_type", guardianType, "amount", amount},
               [guardianType](const json::Value& body) {
                   // The new player and guardian are stored before any event is raised, because
                   // listeners may read them at once.
                   setPlayer(body);
                   setGuardian(body);
                   raiseFor(Key::guardian_reinforce, guardianType);
                   Updater::runCallback(Key::resource_change_dragon_gem);
                   // The mark is only ever raised here: a false value in the reply leaves
                   // eventQuestAval as it was.
                   if (json::getBool(body, "event_quest_aval", false)) {
                       QuestMarks::eventQuestAval = true;
                       Updater::runCallback(Key::event_quest_aval);
                   }
               },
               {.spinner = Comm::Spinner::delayed, .spinnerEnd = Comm::SpinnerEnd::after_handler});
}

// Unlike a reinforcement, the reset also announces a change of cash, so displays of both
// currencies refresh.
void GuardianLogic::guardianReinforceReset(const std::string& guardianType) {
    lastTargetGuardian = guardianType;
    Comm::send("guardian/GuardianReinforceReset", "guardian_reinforce_reset_response",
               {"guardian_type", guardianType}, [guardianType](const json::Value& body) {
                   setPlayer(body);
                   setGuardian(body);
                   raiseFor(Key::guardian_reinforce_reset, guardianType);
                   Updater::runCallback(Key::resource_change_cash);
                   Updater::runCallback(Key::resource_change_dragon_gem);
               });
}

// Only the guardian is taken from this reply; the stored player stays untouched. The callback runs
// last, after the data is stored and the listeners have been told.
void GuardianLogic::guardianTranscend(const std::string& guardian_type, Callback cb) {
    lastTargetGuardian = guardian_type;
    Comm::send("guardian/GuardianTranscend", "guardian_transcend_response", {"guardian_type", guardian_type},
               [guardian_type, cb = std::move(cb)](const json::Value& body) {
                   setGuardian(body);
                   raiseFor(Key::guardian_transcendence, guardian_type);
                   run(cb);
               });
}

// The reply brings a list of guardians instead of a single one, and it is stored whole before the
// event names the promoted target.
void GuardianLogic::guardianPromote(const std::string& target, int type, Callback cb, const std::string& ingrd1,
                                    const std::string& ingrd2, const std::string& ingrd3, const std::string& ingrd4) {
    lastTargetGuardian = target;
    Comm::send(
        "guardian/GuardianPromote", "guardian_promote_response",
        {"guardian_type", target, "promote_type", type, "ingredient_one_type", ingrd1, "ingredient_two_type",
         ingrd2, "ingredient_three_type", ingrd3, "ingredient_four_type", ingrd4},
        [target, cb = std::move(cb)](const json::Value& body) {
            setPlayer(body);
            setGuardianList(body);
            raiseFor(Key::guardian_promote, target);
            run(cb);
        },
        {.spinner = Comm::Spinner::delayed});
}

// Both guardian types are sent whichever way the move goes; isJoin only picks which one is
// remembered and handed to cb. No event is raised here, so the caller learns the outcome through
// cb or failCb.
void GuardianLogic::guardianDeploy(int curDeck, const std::string& joinGuardian, const std::string& exitGuardian,
                                   DeployCallback cb, bool isJoin, Callback failCb) {
    lastIsJoin = isJoin;
    lastTargetGuardian = isJoin ? joinGuardian : exitGuardian;
    // target is copied from lastTargetGuardian at the send, so a later request can't change what
    // this reply's callback receives.
    sendCounted(Group::deploy, "guardian/GuardianDeploy", "guardian_deploy_response",
         {"current_guardian_deck", curDeck, "join_guardian_type", joinGuardian, "exit_guardian_type", exitGuardian},
         [isJoin, target = lastTargetGuardian, cb = std::move(cb)](const json::Value& body) {
             setGuardianList(body);
             if (cb) cb(isJoin, target);
         },
         std::move(failCb));
}

// No single guardian is involved, so lastTargetGuardian keeps its earlier value. The request
// counts under its own group, apart from deployments.
void GuardianLogic::changeParty(int party, Callback cb, Callback failCb) {
    sendCounted(
        Group::party, "guardian/ChangeParty", "change_party_response", {"party", party},
        [cb = std::move(cb)](const json::Value& body) {
            setPlayer(body);
            run(cb);
        },
        std::move(failCb));
}

void GuardianLogic::guardianTransforce(const std::string& guardian_type, Callback cb) {
    lastTargetGuardian = guardian_type;
    Comm::send("guardian/GuardianTransforce", "guardian_transforce_response",
               {"guardian_type", guardian_type}, [guardian_type, cb = std::move(cb)](const json::Value& body) {
                   setPlayer(body);
                   setGuardian(body);
                   raiseFor(Key::guardian_transforce, guardian_type);
                   run(cb);
               });
}

// The reset raises the same key as the transforce itself, so a listener can't tell the two apart
// by the event and has to read the guardian's stored data.
void GuardianLogic::guardianTransforceReset(const std::string& guardian_type, Callback cb) {
    lastTargetGuardian = guardian_type;
    Comm::send("guardian/GuardianTransforceReset", "guardian_transforce_reset_response",
               {"guardian_type", guardian_type}, [guardian_type, cb = std::move(cb)](const json::Value& body) {
                   setPlayer(body);
                   setGuardian(body);
                   raiseFor(Key::guardian_transforce, guardian_type);
                   run(cb);
               });
}

// Just the player changes hands in this reply, and no event is raised; a screen showing the
// amounts has to refresh from cb.
void GuardianLogic::transtoneChange(const std::string& source, const std::string& target, int amount, Callback cb) {
    Comm::send("guardian/TranstoneChange", "transtone_change_response",
               {"source", source, "target", target, "amount", amount},
               [cb = std::move(cb)](const json::Value& body) {
                   setPlayer(body);
                   run(cb);
               });
}

// This request isn't counted in inFlight, unlike the assemble and disassemble calls. Both parts of
// the reply are stored before cb runs, so a page can draw from GuardianDataSet.
void GuardianLogic::souldustPage(Callback cb) {
    Comm::send("souldust/SouldustPage", "souldust_page_response", {}, [cb = std::move(cb)](const json::Value& body) {
        Log::d(kGuardianLogicTag, "souldust page", json::excerpt(body, 4000));
        GuardianDataSet::setPlayerSouldust(body.find("player_souldust"));
        GuardianDataSet::setExcludeGuardianList(body.find("excluded_guardian_list"));
        run(cb);
    });
}

// Assembling and disassembling share the souldust group: with one of each waiting, its count is 2.
// No failure callback is passed, so a failure lowers the count without cb being run.
void GuardianLogic::soulstoneAssemble(const std::string& guardian_type, Callback cb) {
    sendCounted(Group::souldust, "souldust/SoulstoneAssemble", "soulstone_assemble_response", {"guardian_type", guardian_type},
         [cb = std::move(cb)](const json::Value& body) {
             Log::d(kGuardianLogicTag, "soulstone assemble", json::excerpt(body, 4000));
             GuardianDataSet::setPlayerSouldust(body.find("player_souldust"));
             setGuardian(body);
             run(cb);
         });
}

// The souldust balance and the guardian both change in this exchange, so both are stored before cb
// runs.
void GuardianLogic::soulstoneDisassemble(const std::string& guardian_type, int count, Callback cb) {
    sendCounted(Group::souldust, "souldust/SoulstoneDisassemble", "soulstone_disassemble_response",
         {"guardian_type", guardian_type, "count", count}, [cb = std::move(cb)](const json::Value& body) {
             Log::d(kGuardianLogicTag, "soulstone disassemble", json::excerpt(body, 4000));
             GuardianDataSet::setPlayerSouldust(body.find("player_souldust"));
             setGuardian(body);
             run(cb);
         });
}

// This forgets the requests but doesn't cancel them: a late reply still runs its handler, and the
// check in sendCounted keeps the zeroed count from going negative.
void GuardianLogic::reset() {
    lastTargetGuardian.clear();
    lastIsJoin = false;
    // The loop variable must be a reference, or only copies of the counts would be set to 0.
    for (int& count : inFlight) count = 0;
}

}  // namespace game
