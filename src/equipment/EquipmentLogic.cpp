// The equipment requests and their replies.
#include "equipment/EquipmentLogic.h"

#include <any>
#include <vector>

#include "core/foundation/Log.h"
#include "core/foundation/ObjectArray.h"
#include "core/foundation/Updater.h"
#include "core/net/Comm.h"
#include "equipment/EquipmentDataSet.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "player/QuestMarks.h"

namespace game {
namespace {

namespace json = platform::json;
using Key = Updater::CallbackKey;
// Sends the equipment requests and applies their replies. Each request goes through send, which
// lets one wait at a time through the shared waiting_ flag and passes the reply to the matching
// after method. That method stores the new player or equipment data first and only then informs
// the screens, through an Updater callback or the caller's own, so listeners read the new state.
constexpr const char* kEquipmentLogicTag = "[EquipmentLogic]";

const bool kEquipmentLogicReset = platform::onReset([] { EquipmentLogic::reset(); });

void setEquipmentPlayer(const json::Value& body) {
    // A reply without a player object leaves the stored player as it is.
    if (const json::Value p = body.find("player"); p.isObject()) PlayerDataSet::setPlayer(p);
}

// Listeners take the arguments by position: the name first, then whether it was a reset.
void raiseEquipReinforce(const std::string& name, bool isReset) {
    const ObjectArray args{std::any(name), std::any(isReset)};
    Updater::runParamCallback(Key::equip_reinforce, args);
}

// The whole list travels as a single argument, a vector of strings, not as one argument for each
// name.
void raiseEquipTranscend(std::vector<std::string> names) {
    const ObjectArray args{std::any(std::move(names))};
    Updater::runParamCallback(Key::equip_transcend, args);
}

}  // namespace

// Returns whether the request went out. A refusal because another one is waiting returns false
// without calling onFail, so a caller that must react has to look at the result.
bool EquipmentLogic::send(const char* action, const char* reply, const Params& params,
                          std::function<void(const json::Value&)> handle, Callback onFail) {
    if (waiting_) {
        Log::w(kEquipmentLogicTag, std::string(action) + " refused: another equipment request is waiting");
        return false;
    }
    // Set before the send, so that a callback run during Comm::send can still clear it; setting it
    // afterwards would leave it stuck.
    waiting_ = true;
    const bool sent = Comm::send(
        action, reply, params,
        [handle = std::move(handle)](const json::Value& body) {
            // Cleared before the handler, which may then send the next request itself. The two
            // failure paths keep the same order so that onFail can try again.
            waiting_ = false;
            handle(body);
        },
        {.spinner = Comm::Spinner::at_once,
         .onMissing =
             [onFail] {
                 waiting_ = false;
                 if (onFail) onFail();
             },
         .onFail =
             [onFail] {
                 waiting_ = false;
                 if (onFail) onFail();
             }});
    // A request that never left must not hold the flag, or every later one would be refused.
    if (!sent) waiting_ = false;
    return sent;
}

// The only request here that passes on the result of send and takes a failure callback; the others
// drop the result.
bool EquipmentLogic::changeDeck(int deck, Callback cb, Callback onFail) {
    return send("equipment/ChangeDeck", "change_deck_response", {"deck", deck},
                [cb = std::move(cb)](const json::Value& body) { afterChangeDeck(body, cb); }, std::move(onFail));
}

void EquipmentLogic::equip(int deck, const std::string& name, Callback cb) {
    send("equipment/Equip", "equip_response", {"current_equipment_deck", deck, "equipment_name", name},
         [cb = std::move(cb)](const json::Value& body) { afterEquip(body, cb); });
}

void EquipmentLogic::equipReinforce(const std::string& name, int amount) {
    // The name is captured by value because the reply may arrive after the caller's string is
    // gone.
    send("equipment/EquipReinforce", "equip_reinforce_response", {"equipment_name", name, "amount", amount},
         [name](const json::Value& body) { afterEquipReinforce(body, name); });
}

void EquipmentLogic::equipLimitbreak(const std::string& name, int amount) {
    send("equipment/EquipLimitbreak", "equip_limitbreak_response", {"equipment_name", name, "amount", amount},
         [name](const json::Value& body) { afterEquipLimitbreak(body, name); });
}

void EquipmentLogic::equipTranscend(const std::string& equip, const std::string& select1, const std::string& select2,
                                    const std::string& select3) {
    // The piece itself comes first, followed by the three selected ones. It is also sent twice, as
    // the piece to raise and as the first material.
    const std::array<std::string, 4> names{equip, select1, select2, select3};
    send("equipment/EquipTranscend", "equip_transcend_response",
         {"equipment_name", equip, "material_one_name", equip, "material_two_name", select1, "material_three_name",
          select2, "material_four_name", select3},
         [names](const json::Value& body) { afterEquipTraqnscend(body, names); });
}

void EquipmentLogic::equipReinforceReset(const std::string& name) {
    send("equipment/EquipReinforceReset", "equip_reinforce_reset_response", {"equipment_name", name},
         [name](const json::Value& body) { afterEquipReinforceReset(body, name); });
}

void EquipmentLogic::equipTranscendReset(const std::string& name) {
    send("equipment/EquipTranscendReset", "equip_transcend_reset_response", {"equipment_name", name},
         [name](const json::Value& body) { afterEquipTranscendReset(body, name); });
}

void EquipmentLogic::equipTranscendLock(const std::string& name, bool toLock, Callback cb) {
    send("equipment/EquipTranscendLock", "equip_transcend_lock_response", {"equipment_name", name, "to_lock", toLock},
         [cb = std::move(cb)](const json::Value& body) { afterEquipTranscendLock(body, cb); });
}

void EquipmentLogic::afterChangeDeck(const json::Value& body, const Callback& cb) {
    setEquipmentPlayer(body);
    if (cb) cb();
}

void EquipmentLogic::afterEquip(const json::Value& body, const Callback& cb) {
    EquipmentDataSet::setEquipmentList(body.find("equipment_list"), false);
    // The mark is only ever raised here; a reply that lacks the field or says false leaves it
    // unchanged. It is set before the callback so that listeners see it.
    if (body.contains("event_quest_aval") && json::getBool(body, "event_quest_aval", false)) {
        QuestMarks::eventQuestAval = true;
        Updater::runCallback(Key::event_quest_aval);
    }
    if (cb) cb();
}

void EquipmentLogic::afterEquipReinforce(const json::Value& body, const std::string& name) {
    setEquipmentPlayer(body);
    EquipmentDataSet::setEquipment(body.find("equipment"));
    raiseEquipReinforce(name, false);
}

// A limit-break reply is handled just like a reinforcement, so listeners get the same
// equip_reinforce callback with isReset false and cannot tell the two apart by the arguments.
void EquipmentLogic::afterEquipLimitbreak(const json::Value& body, const std::string& name) {
    afterEquipReinforce(body, name);
}

void EquipmentLogic::afterEquipTraqnscend(const json::Value& body, const std::array<std::string, 4>& names) {
    EquipmentDataSet::setEquipmentList(body.find("equipment_list"), false);
    // Passes on all four names, so a listener can refresh the materials as well as the raised
    // piece.
    raiseEquipTranscend({names.begin(), names.end()});
}

void EquipmentLogic::afterEquipReinforceReset(const json::Value& body, const std::string& name) {
    setEquipmentPlayer(body);
    EquipmentDataSet::setEquipment(body.find("equipment"));
    raiseEquipReinforce(name, true);
    Updater::runCallback(Key::resource_change_cash);
    // The reset piece may have been the one that held the highest reinforcement, so the value is
    // worked out anew.
    EquipmentDataSet::recalculateHighestReinforce();
}

void EquipmentLogic::afterEquipTranscendReset(const json::Value& body, const std::string& name) {
    setEquipmentPlayer(body);
    EquipmentDataSet::setEquipment(body.find("equipment"));
    // Uses the same callback as a transcendence, but the list holds one name instead of four;
    // listeners must not count on a fixed length.
    raiseEquipTranscend({name});
}

// Raises no Updater callback; only the caller's own callback learns of the new lock state.
void EquipmentLogic::afterEquipTranscendLock(const json::Value& body, const Callback& cb) {
    EquipmentDataSet::setEquipment(body.find("equipment"));
    if (cb) cb();
}

}  // namespace game
