// Market, passes and stores over the sample player of data/auth/Login.json, kept per server run:
// the market page of data/market/MarketPage.json (a purchase of one of its products adds mileage and
// answers a mine record and a speed grant), the pass page with the login's pass records and the
// products of data/pass/PassPage.json, and the store purchase: 403 for an offer the store does not
// hold, one already bought, or one the player's cash does not cover; 400 for a bad field.
#include "MarketActions.h"

#include <memory>
#include <mutex>
#include <optional>

#include "GameServer.h"
#include "JsonTools.h"

namespace server {
namespace {

using nlohmann::json;

// Answers the market, pass and store requests from one state shared by the four handlers. Each
// handler locks the state and then calls load, which reads the three data files on the first
// request and does nothing once that has succeeded. Purchases change only this memory: a market
// purchase raises the page's mileage, a store purchase lowers the cash and marks the offer, and
// later replies show the result. Form fields are checked before the lock, and refusals come before
// any change, so a refused purchase leaves the state as it was.
constexpr int kMileagePerBuy = 10;
// The order matters: storeBuy picks the store by tab - 1, so tab 2 reads entry 1,
// "honor_store_data". The same keys name the stores in the login data and in the purchase reply.
constexpr const char* kStores[] = {"equipment_store_data", "honor_store_data", "treasure_store_data"};

struct Market {
    std::mutex mutex;
    bool loaded = false;
    json player;  // "id" and "cash"
    json stores;  // the three store records by key
    json passContents;
    json passSeasons;
    json page;          // "market_page_response"
    json passProducts;  // "pass_product_list"
};

// The caller must hold the mutex. After a failure loaded stays false, so the next request tries
// the files again.
bool load(Market& s, const std::string& dataDir) {
    if (s.loaded) return true;
    const auto login = readObject(dataDir + "/auth/Login.json");
    const auto page = readObject(dataDir + "/market/MarketPage.json");
    const auto pass = readObject(dataDir + "/pass/PassPage.json");
    // All three files are needed, even for a request that uses only one, and nothing is stored
    // before this check.
    if (!login || !page || !pass) return false;
    const json& data = memberOr(*login, "login_data", emptyObject());
    const json& game = memberOr(data, "game_data", emptyObject());
    const json& player = memberOr(game, "player", emptyObject());
    // A login without these members gives id 1001 and no cash.
    s.player = {{"id", player.value("id", 1001)}, {"cash", player.value("cash", 0)}};
    s.stores = json::object();
    // A store absent from the login gets an empty shop, and a purchase there is refused as
    // "not_found_product".
    for (const char* key : kStores) s.stores[key] = game.value(key, json{{"player_shop", json::object()}});
    s.passContents = data.value("player_pass_contents", json::array());
    s.passSeasons = data.value("player_pass_season", json::array());
    s.page = page->value("market_page_response", json::object());
    s.passProducts =
        pass->value("pass_page_response", json::object()).value("pass_product_list", json::array());
    s.loaded = true;
    return true;
}

// The first field of that name decides. Only digits are taken, so "-1" and "+5" give nothing,
// while "007" gives 7. Nine digits reach at most 999999999, which fits an int, so stoi cannot
// overflow.
std::optional<int> digitsField(const Fields& fields, const std::string& name) {
    for (const auto& [n, v] : fields) {
        if (n != name) continue;
        if (v.empty() || v.size() > 9 || v.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        return std::stoi(v);
    }
    return std::nullopt;
}

Reply marketPage(Market& s, const std::string& dataDir) {
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return badData();
    return Reply::json({{"market_page_response", s.page}});
}

// Searches each array on the page, whatever its key, and passes over plain members such as the
// mileage. A product without an id reads as -1, which digitsField can never return, so it matches
// no request.
bool pageHolds(const json& page, int id) {
    for (const auto& [key, list] : page.items()) {
        if (!list.is_array()) continue;
        for (const json& product : list)
            if (product.is_object() && product.value("product_id", -1) == id) return true;
    }
    return false;
}

Reply marketBuy(Market& s, const std::string& dataDir, const Fields& fields) {
    const auto id = digitsField(fields, "id");
    if (!id) return invalid();
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return badData();
    if (!pageHolds(s.page, *id)) return refused("not_found_product");
    // The sum is kept in the page itself, so the next "market/MarketPage" shows it: from 0, two
    // purchases give 20.
    s.page["mileage"] = s.page.value("mileage", 0) + kMileagePerBuy;
    s.page["current_month_mileage"] = s.page.value("current_month_mileage", 0) + kMileagePerBuy;
    // Read once, so that both times below are the same moment, 3600 seconds ahead.
    const long long now = nowSeconds();
    json speed = {
        {"game_speed_data_list", json::array({{{"time_scale", 2}, {"end_time_tick", now + 3600}}})}};
    json mine = {{"player_mine", {{"harvest_count", 0}, {"harvest_update_at", now + 3600}}},
                 {"mine_worker_list", json::array()}};
    return Reply::json({{"market_buy_response",
                         {{"mileage", s.page["mileage"]},
                          {"current_month_mileage", s.page["current_month_mileage"]},
                          {"game_speed_data", speed},
                          {"mine_data", mine}}}});
}

Reply passPage(Market& s, const std::string& dataDir) {
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return badData();
    return Reply::json({{"pass_page_response",
                         {{"player_pass_contents", s.passContents},
                          {"player_pass_season", s.passSeasons},
                          {"pass_product_list", s.passProducts}}}});
}

// Tab 1 is the equipment store, 2 the honour store, 3 the treasure store.
Reply storeBuy(Market& s, const std::string& dataDir, const Fields& fields) {
    const auto tab = digitsField(fields, "tab");
    const auto id = digitsField(fields, "id");
    // The range check guards the index into kStores below, and the empty optionals are ruled out
    // before they are dereferenced.
    if (!tab || !id || *tab < 1 || *tab > 3) return invalid();
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return badData();
    // A reference into the state, so marking an offer below lasts. If "player_shop" is absent, the
    // lookup adds a null, which the next check refuses.
    json& shop = s.stores[kStores[*tab - 1]]["player_shop"];
    if (!shop.is_object() || !shop.contains("product_list") || !shop["product_list"].is_array())
        return refused("not_found_product");
    for (json& offer : shop["product_list"]) {
        if (!offer.is_object() || offer.value("id", -1) != *id) continue;
        // Tested before the cash, so a bought offer answers "already_bought" even when the player
        // could not pay for it again.
        if (offer.value("is_buy", false)) return refused("already_bought");
        const int cost = offer.value("cost", 0);
        // Cash equal to the cost is enough: 100 against a cost of 100 leaves 0. An offer without a
        // cost counts as free.
        if (s.player.value("cash", 0) < cost) return refused("not_enough_cash");
        s.player["cash"] = s.player.value("cash", 0) - cost;
        offer["is_buy"] = true;
        // Built after both changes, so the reply carries the reduced cash and the offer already
        // marked as bought.
        json body = {{"player", s.player}};
        for (const char* key : kStores) body[key] = s.stores[key];
        body["reward_result"] = {{"player", s.player}};
        body["event_quest_aval"] = true;
        return Reply::json({{"store_buy_response", body}});
    }
    return refused("not_found_product");
}

}  // namespace

// No file is read here; the first request does that. Each handler holds its own reference to the
// state and its own copy of the folder path.
void registerMarketActions(GameServer& server) {
    auto state = std::make_shared<Market>();
    const std::string dataDir = server.dataDir();
    server.setHandler("market/MarketPage",
                      [state, dataDir](const Fields&) { return marketPage(*state, dataDir); });
    server.setHandler("market/MarketBuy",
                      [state, dataDir](const Fields& f) { return marketBuy(*state, dataDir, f); });
    server.setHandler("pass/PassPage", [state, dataDir](const Fields&) { return passPage(*state, dataDir); });
    server.setHandler("store/StoreBuy",
                      [state, dataDir](const Fields& f) { return storeBuy(*state, dataDir, f); });
}

}  // namespace server
