// The invention requests: each sends its fields, its reply goes to the data set's appliers, then the
// request kind's continuation runs with the spinner ended after it, before it, or never shown.
#include "inventions/InventionLogic.h"

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/net/Comm.h"
#include "core/platform/PluginControl.h"
#include "guardians/data/GuardianDataSet.h"
#include "inventions/InventionDataSet.h"
#include "platform/Reset.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

namespace json = platform::json;
using platform::Json;

// Hooks reset() to the platform reset, so continuations and pending ids do not carry over into the
// state that follows it.
const bool kInventionLogicReset = platform::onReset([] { InventionLogic::reset(); });

enum class Spin {
    after,   // shown from the send, ended after the continuation
    before,  // shown from the send, ended before the continuation
    none,
};

// An empty callback is allowed everywhere in this class; calling an empty std::function directly
// would throw.
void runInventionCb(const InventionLogic::Callback& cb) {
    if (cb) cb();
}

// Sends one request; the reply applies, then runs the continuation that `stored` holds at that moment.
void sendInvention(const char* action, const char* response, const Params& params, Spin spin,
                   std::function<void(const json::Value&)> apply, const InventionLogic::Callback* stored,
                   std::function<void()> after = nullptr, std::function<void()> noReply = nullptr) {
    const bool spinner = spin != Spin::none;
    Comm::SendOptions options;
    // Covers a reply that lacks the response object. The reply handler below does not run then, so
    // the spinner is ended here before noReply is told.
    options.onMissing = [spinner, noReply] {
        if (spinner) UIManager::endCommLoading();
        if (noReply) noReply();
    };
    options.onFail = noReply;
    if (spinner) UIManager::startCommLoading(true);
    // `stored` points at a static member and is read when the reply arrives, not at the send. If
    // page(A) is followed by page(B) before any reply, both replies run B; after reset() a reply
    // runs no continuation.
    const bool sent = Comm::send(
        action, response, params,
        [spin, apply = std::move(apply), stored, after = std::move(after)](const json::Value& body) {
            // Applied first, because the continuation is meant to read the data set as the reply
            // left it.
            apply(body);
            if (spin == Spin::before) UIManager::endCommLoading();
            runInventionCb(*stored);
            // Comes after the continuation, and with Spin::after the spinner is still up while it
            // runs.
            if (after) after();
            if (spin == Spin::after) UIManager::endCommLoading();
        },
        std::move(options));
    // When nothing was sent, no reply will come to end the spinner started above, so it is ended
    // here and noReply is run directly.
    if (!sent && spinner) UIManager::endCommLoading();
    if (!sent && noReply) noReply();
}

// A reply without "invention" is only logged: the stored entry stays as it was and the
// continuation still runs.
void storeInventionOf(const json::Value& body) {
    if (const json::Value v = body.find("invention"); v.present()) InventionDataSet::setInvention(v);
    else Log::w("[InventionLogic]", "reply without invention; that step is skipped");
}

void takePlayerInventionOf(const json::Value& body) {
    if (const json::Value v = body.find("player_invention"); v.present()) InventionDataSet::setPlayerInvention(v);
    else Log::w("[InventionLogic]", "reply without player_invention; that step is skipped");
}

// Ids {12, 7, 30} give "12,7,30" and an empty list gives an empty string. Testing `out` is enough
// to place the commas, since to_string never returns empty text.
std::string joinIds(const std::vector<int64_t>& ids) {
    std::string out;
    for (int64_t id : ids) {
        if (!out.empty()) out += ',';
        out += std::to_string(id);
    }
    return out;
}

}  // namespace

void InventionLogic::page(Callback cb) {
    // Stored before the send, so the reply finds the new continuation however early it comes. The
    // other requests keep the same order.
    pageCb = std::move(cb);
    sendInvention("invention/InventionPage", "invention_page_response", {}, Spin::after, InventionDataSet::afterPage,
                  &pageCb);
}

void InventionLogic::changeOption(int64_t inventionId, Callback cb) {
    changeOptionCb = std::move(cb);
    sendInvention("invention/InventionOptionChange", "invention_option_change_response", {"invention_id", inventionId},
                  Spin::after, InventionDataSet::afterChangeOption, &changeOptionCb);
}

void InventionLogic::changeOptionConfirm(int64_t inventionId, Callback cb) {
    changeOptionConfirmCb = std::move(cb);
    // The reply carries the whole invention, so storing it is all that confirm and cancel have to
    // do; they differ in the action sent and the continuation run.
    sendInvention("invention/InventionOptionConfirm", "invention_option_confirm_response",
                  {"invention_id", inventionId}, Spin::after, storeInventionOf, &changeOptionConfirmCb);
}

void InventionLogic::changeOptionCancel(int64_t inventionId, Callback cb) {
    changeOptionCancelCb = std::move(cb);
    // The cancel reply comes under the confirm reply's key.
    sendInvention("invention/InventionOptionCancel", "invention_option_confirm_response",
                  {"invention_id", inventionId}, Spin::after, storeInventionOf, &changeOptionCancelCb);
}

void InventionLogic::disassemble(const std::vector<int64_t>& inventionIDArr, Callback cb) {
    disassembleCb = std::move(cb);
    // The reply handler reads this member when it runs instead of capturing a copy, so it sees the
    // ids of the latest disassemble() call. Keep one disassembly in flight at a time.
    disassembleIDArr = inventionIDArr;
    sendInvention(
        "invention/InventionDisassemble", "invention_disassemble_response",
        {"invention_list", joinIds(inventionIDArr)}, Spin::after,
        [](const json::Value& body) { InventionDataSet::afterDisassemble(body, disassembleIDArr); }, &disassembleCb);
}

void InventionLogic::assemble(int64_t inventionID1, int64_t inventionID2, int64_t inventionID3, int64_t inventionID4,
                              int64_t inventionID5, Callback cb) {
    assembleCb = std::move(cb);
    // Keeps the five places in argument order, with -1 for the empty ones. assemble(5, 8, -1, -1,
    // -1) sends -1 as invention_id3 to invention_id5 and stores {5, 8, -1, -1, -1}.
    assembleIDArr = {inventionID1, inventionID2, inventionID3, inventionID4, inventionID5};
    sendInvention(
        "invention/InventionAssemble", "invention_assemble_response",
        {"invention_id1", inventionID1, "invention_id2", inventionID2, "invention_id3", inventionID3, "invention_id4",
         inventionID4, "invention_id5", inventionID5},
        Spin::after,
        [](const json::Value& body) {
            // All five entries are passed on, -1 included; nothing is filtered out here.
            InventionDataSet::afterAssemble(body, std::vector<int64_t>(assembleIDArr.begin(), assembleIDArr.end()));
        },
        &assembleCb);
}

void InventionLogic::inventoryExpand(Callback cb) {
    inventoryExpandCb = std::move(cb);
    // The tracking event is sent from the reply, after the continuation, so a failed or unsent
    // expansion is not tracked.
    sendInvention("invention/InventionInventoryExpand", "invention_inventory_expand_response", {}, Spin::after,
                  InventionDataSet::afterInventoryExpand, &inventoryExpandCb,
                  [] { PluginControl::tracking("island_lab_slot_expand"); });
}

void InventionLogic::equip(const std::string& guardianType, int slot, int64_t inventionId, Callback cb) {
    equipCb = std::move(cb);
    sendInvention("invention/InventionEquip", "invention_equip_response",
                  {"guardian_type", guardianType, "slot", slot, "invention_id", inventionId}, Spin::after,
                  InventionDataSet::afterEquip, &equipCb);
}

void InventionLogic::unequip(const std::string& guardianType, int slot, Callback cb) {
    unequipCb = std::move(cb);
    sendInvention("invention/InventionUnequip", "invention_unequip_response",
                  {"guardian_type", guardianType, "slot", slot}, Spin::after, InventionDataSet::afterUnequip,
                  &unequipCb);
}

void InventionLogic::bookmark(int64_t inventionId, int bookmark, Callback cb) {
    _bookmarkCb = std::move(cb);
    // The spinner is ended before the continuation, so the continuation runs with this request's
    // spinner already taken down.
    sendInvention("invention/InventionBookmark", "invention_bookmark_response",
                  {"invention_id", inventionId, "bookmark_id", bookmark}, Spin::before, storeInventionOf,
                  &_bookmarkCb);
}

void InventionLogic::UnEquipAll(Callback cb, const std::string& guardianType) {
    _unEquipAllCb = std::move(cb);
    // The guardian type travels as "type" here, while equip() and unequip() send it as
    // "guardian_type".
    sendInvention(
        "invention/InventionUnEquipAll", "invention_unequip_all_response", {"type", guardianType}, Spin::before,
        [](const json::Value& body) {
            // Each list is applied only if the reply has it, and a missing one is passed over
            // without a log line. The guardians must also come as an array.
            if (const json::Value v = body.find("invention_list"); v.present()) InventionDataSet::setInventionList(v);
            if (const json::Value v = body.find("guardian_list"); v.isArray())
                GuardianDataSet::setGuardianList(v, false);
        },
        &_unEquipAllCb);
}

void InventionLogic::invenReinforce(int64_t inventionId, int amount, Callback cb, Callback noReply) {
    reinforceCb = std::move(cb);
    // noReply travels with the request and is not kept in a static member, so reset() clears
    // reinforceCb but not noReply.
    sendInvention(
        "invention/InvenReinforce", "inven_reinforce_response", {"invention_id", inventionId, "amount", amount},
        Spin::none,
        [](const json::Value& body) {
            // The two parts are independent: if one is missing it is logged and the other is still
            // applied.
            takePlayerInventionOf(body);
            storeInventionOf(body);
        },
        &reinforceCb, nullptr, std::move(noReply));
}

void InventionLogic::invenReinforceReset(int64_t invenId, Callback cb, Callback noReply) {
    reinforceResetCb = std::move(cb);
    // This request names its field "inven_id", not "invention_id" as the others do.
    sendInvention(
        "invention/InvenReinforceReset", "inven_reinforce_reset_response", {"inven_id", invenId}, Spin::none,
        [](const json::Value& body) {
            takePlayerInventionOf(body);
            storeInventionOf(body);
        },
        &reinforceResetCb, [] {
            // Raised once the data set is updated and the continuation has run, so listeners that
            // redraw see the new values. A failed request raises neither.
            Updater::runCallback(Updater::CallbackKey::invention_reinforce_reset);
            Updater::runCallback(Updater::CallbackKey::resource_change_material);
        },
        std::move(noReply));
}

void InventionLogic::reset() {
    // Clearing a continuation also frees whatever it captured. A new request kind needs its
    // callback added to this list, or it would outlive the reset.
    for (InventionLogic::Callback* cb : {&pageCb, &changeOptionCb, &changeOptionConfirmCb, &changeOptionCancelCb, &disassembleCb,
                         &assembleCb, &inventoryExpandCb, &equipCb, &unequipCb, &_bookmarkCb, &_unEquipAllCb,
                         &reinforceCb, &reinforceResetCb})
        *cb = nullptr;
    disassembleIDArr.clear();
    // Back to the declared default, five empty places.
    assembleIDArr = {-1, -1, -1, -1, -1};
}

}  // namespace game
