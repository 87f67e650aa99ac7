// The dmon requests: the dmon page, the main dmon, evolution, egg purchases and the DNA exchange.
#pragma once

#include <functional>
#include <string>

#include "platform/Json.h"

namespace game {

class DMonLogic {
  public:
    using Action = std::function<void()>;
    using StampAction = std::function<void(bool stamped)>;

    // "dmon/DmonPage", no spinner; cb after the page state is stored.
    static void dmonPage(Action cb);
    // "dmon/SetMainDmon" with "dmon_type", no spinner; cb after the player is stored.
    static void setMainDmon(const std::string& dmonType, Action cb);
    // "dmon/EvolveDmon" with "dmon_type", under the delayed spinner, which ends after cb.
    static void evolveDmon(const std::string& dmonType, Action cb);
    // "dmon/BuyDmonEgg" with "egg_id" (1 to 4) and "is_ad", under the delayed spinner; cb learns whether
    // the reply granted a stamp.
    static void buyDmonEgg(int id, bool isAd, StampAction cb);
    // "dmon/BuyDmonEggFragment" with "dmon_type" (the paying dmon) and "egg_id", under the delayed
    // spinner.
    static void buyDmonEggFragment(const std::string& dmonType, int eggId, Action cb);

    // "dmon/DmonRanking", no spinner; cb after the ranking is stored.
    static void rankingDmon(Action cb);
    // "dmon/DmonRankingTeam" with "player_name", no spinner; cb after that player's dmons are stored.
    static void rankingTeam(const std::string& playerName, Action cb);

    // The reply handlers, given the response object. A member a reply lacks skips its step (logged).
    static void afterDmonPage(const platform::json::Value& body, const Action& cb);
    static void afterSetMainDmon(const platform::json::Value& body, const Action& cb);
    static void afterEvolveDmon(const platform::json::Value& body, const Action& cb);
    static void afterBuyDmonEgg(const platform::json::Value& body, int eggId, const StampAction& cb);
    static void afterBuyDmonEggFragment(const platform::json::Value& body, const Action& cb);

    // The purchase event of an egg id; empty for an unknown id.
    static std::string eggPurchaseEvent(int eggId);

    static inline int eggModelId = 0;  // the egg id of the last purchase sent
};

}  // namespace game
