// The clothes requests: the agency page, wearing a look, draw chances, transcendence, composition,
// the draws and the ticket purchase. Each reply is applied to the clothes data set before the
// request's own continuation runs; a refused or failed request changes nothing and runs nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Json.h"

namespace game {

class GuardianClothesLogic {
  public:
    using Callback = std::function<void()>;

    // Sent as its number in "gacha_type".
    enum class GachaType { None = 0, Normal = 1, Multi = 2, Adv = 3, FiveStar = 4 };
    // Sent as its number in "ticket_buy_type": packs of 1, 10 or 30 tickets.
    enum class TicketBuyType { None = 0, One = 1, Ten = 2, Thirty = 3 };

    static void page(Callback cb);
    // clothesId: 0, 1000001, 1000002 or a clothes id.
    static void change(int clothesId, const std::string& guardianType, Callback cb);
    // eventId 0 is the base draw.
    static void chance(int eventId, Callback cb);
    // amount: the number of levels to add.
    static void transcendence(int baseClothesId, int amount, Callback cb);
    // Nothing is sent for an empty list (logged).
    static void assemble(const std::vector<int>& idList, Callback cb);
    static void gacha(GachaType gachaType, int eventId, Callback cb);
    static void fiveStarGacha(GachaType gachaType, int eventId, Callback cb);
    static void ticketBuy(TicketBuyType type, Callback cb);

    // Reply handlers, given the response object.
    static void afterPage(const platform::json::Value& body, const Callback& cb);
    static void afterChange(const platform::json::Value& body, const Callback& cb);
    static void afterChance(const platform::json::Value& body, const Callback& cb);
    static void afterTranscendence(const platform::json::Value& body, const Callback& cb);
    static void afterAssemble(const platform::json::Value& body, const Callback& cb);
    static void afterGacha(const platform::json::Value& body, const Callback& cb);
    static void afterTicketBuy(const platform::json::Value& body, const Callback& cb);
};

}  // namespace game
