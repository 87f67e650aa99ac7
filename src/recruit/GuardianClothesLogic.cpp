// The clothes requests and their replies.
#include "recruit/GuardianClothesLogic.h"

#include "core/foundation/Log.h"
#include "core/net/Comm.h"
#include "guardians/data/GuardianDataSet.h"
#include "recruit/GuardianClothesDataSet.h"

namespace game {
namespace {

namespace json = platform::json;
using DS = GuardianClothesDataSet;

// Each request holds its own continuation, so that two requests of one kind in flight do not cross.
void sendClothes(const char* action, const char* response, const Params& params, GuardianClothesLogic::Callback cb,
                 void (*handler)(const json::Value&, const GuardianClothesLogic::Callback&)) {
    // The continuation moves into the reply closure and lives there until the reply comes. The
    // handler is a plain function that gets it back beside the body, so nothing about the request
    // is kept in the class.
    Comm::send(
        action, response, params, [cb = std::move(cb), handler](const json::Value& body) { handler(body, cb); },
        {.spinner = Comm::Spinner::delayed});
}

}  // namespace

void GuardianClothesLogic::page(Callback cb) {
    sendClothes("guardian_clothes/GuardianClothesPage", "guardian_clothes_event_check_response", {}, std::move(cb),
                afterPage);
}

// The parameter list alternates names and values. The continuation can count on the guardian data
// being up to date, as afterChange stores it first.
void GuardianClothesLogic::change(int clothesId, const std::string& guardianType, Callback cb) {
    sendClothes("guardian_clothes/GuardianClothesChange", "guardian_clothes_change",
                {"clothes_id", clothesId, "guardian_type", guardianType}, std::move(cb), afterChange);
}

void GuardianClothesLogic::chance(int eventId, Callback cb) {
    sendClothes("guardian_clothes/GuardianClothesChance", "guardian_clothes_chance_response", {"event_id", eventId},
                std::move(cb), afterChance);
}

void GuardianClothesLogic::transcendence(int baseClothesId, int amount, Callback cb) {
    sendClothes("guardian_clothes/GuardianClothesTranscendence", "guardian_clothes_transcendence_response",
                {"base_clothes_id", baseClothesId, "amount", amount}, std::move(cb), afterTranscendence);
}

// Sends the ids as one comma-separated string, in the order given and with duplicates kept.
void GuardianClothesLogic::assemble(const std::vector<int>& idList, Callback cb) {
    if (idList.empty()) {
        // The continuation is not run in this case either, so a caller must not wait for it.
        Log::w("[GuardianClothesLogic]", "composition without clothes, not sent");
        return;
    }
    std::string ids;
    for (int id : idList) ids += std::to_string(id) + ",";
    // Removes the comma after the last id: 12, 7, 7 gives "12,7,7," and then "12,7,7". The test
    // for an empty list above is also what makes pop_back valid here.
    ids.pop_back();
    sendClothes("guardian_clothes/GuardianClothesAssemble", "guardian_clothes_assemble_response",
                {"clothes_id_list", ids}, std::move(cb), afterAssemble);
}

void GuardianClothesLogic::gacha(GachaType gachaType, int eventId, Callback cb) {
    sendClothes("guardian_clothes/GuardianClothesGacha", "guardian_clothes_gacha_response",
                {"gacha_type", static_cast<int>(gachaType), "event_id", eventId}, std::move(cb), afterGacha);
}

void GuardianClothesLogic::fiveStarGacha(GachaType gachaType, int eventId, Callback cb) {
    // Differs from gacha in the action alone; the response name, the parameters and the handler
    // are the same.
    sendClothes("guardian_clothes/GuardianFiveStarClothesGacha", "guardian_clothes_gacha_response",
                {"gacha_type", static_cast<int>(gachaType), "event_id", eventId}, std::move(cb), afterGacha);
}

// The enum's number goes out and not the count of tickets: Thirty is sent as 3.
void GuardianClothesLogic::ticketBuy(TicketBuyType type, Callback cb) {
    sendClothes("guardian_clothes/GuardianClothesTicketBuy", "guardian_clothes_ticket_buy_response",
                {"ticket_buy_type", static_cast<int>(type)}, std::move(cb), afterTicketBuy);
}

// Like the other handlers, it stores the data before the continuation, which may therefore read
// the new state straight away.
void GuardianClothesLogic::afterPage(const json::Value& body, const Callback& cb) {
    DS::setGachaEventList(body.find("event_list"));
    DS::setPlayerGuardianClothes(body.find("player_guardian_clothes"));
    // The continuation may be empty, and calling an empty std::function throws.
    if (cb) cb();
}

void GuardianClothesLogic::afterChange(const json::Value& body, const Callback& cb) {
    // Stored in the guardian data and not the clothes data, since the worn look is read from the
    // guardian. A reply without the object skips this step and still runs the continuation.
    if (const json::Value g = body.find("guardian"); g.isObject()) GuardianDataSet::setGuardian(g, false);
    if (cb) cb();
}

void GuardianClothesLogic::afterChance(const json::Value& body, const Callback& cb) {
    DS::afterChance(body.find("guardian_clothes_grade_chance_list"), body.find("guardian_clothes_chance_list"));
    if (cb) cb();
}

// The request names one base clothes, but the reply is applied as a list.
void GuardianClothesLogic::afterTranscendence(const json::Value& body, const Callback& cb) {
    DS::afterTranscendence(body.find("clothes_list"));
    if (cb) cb();
}

// Passes on the success flag with the reward and the clothes, so the data set gets the whole
// outcome in one call.
void GuardianClothesLogic::afterAssemble(const json::Value& body, const Callback& cb) {
    DS::afterAssemble(body.find("reward"), body.find("reward_result"), body.find("clothes_list"),
                      body.find("is_success"));
    if (cb) cb();
}

// Serves both gacha and fiveStarGacha, so a change here affects both draws.
void GuardianClothesLogic::afterGacha(const json::Value& body, const Callback& cb) {
    DS::afterGacha(body.find("reward_result"), body.find("player_guardian_clothes"), body.find("clothes_id_list"),
                   body.find("player_stamp"));
    if (cb) cb();
}

// Hands over the player part of the reply along with the bought reward.
void GuardianClothesLogic::afterTicketBuy(const json::Value& body, const Callback& cb) {
    DS::afterTicketBuy(body.find("reward_result"), body.find("player"));
    if (cb) cb();
}

}  // namespace game
