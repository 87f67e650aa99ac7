// The soul-stone recycling state of the run, filled by the two recycling replies.
#pragma once

#include <memory>

#include "guardians/souldust/DelCorporationData.h"
#include "platform/Json.h"
#include "player/Reward.h"

namespace game {

class DelCorporationDataSet {
public:
    static inline std::shared_ptr<PlayerDelCorporation> playerDelCorporation;  // the current offer and counts
    static inline int dailyCount = 0;     // free runs per period
    static inline int dailyAdvCount = 0;  // ad-paid runs per period
    static inline Reward procReward;      // what the last run granted
    static inline bool isGreatSuccess = false;

    // Makes the object's record the current one. Throws platform::JsonError on an unreadable value.
    static void setPlayerDelCorp(const platform::json::Value& json);
    // "del_corp_page_response": the record, "daily_count" and "daily_adv_count". A reply lacking any
    // of them, or with an unreadable one, is logged and changes nothing (false).
    static bool afterPage(const platform::json::Value& body);
    // "del_corp_proc_response": the record, the player, the reward, the reward result, the spent
    // guardians ("ingredient_list", not marked new) and "is_success". Everything is read before anything is
    // stored, so a reply lacking a key or with an unreadable one is logged and changes nothing (false).
    static bool afterProc(const platform::json::Value& body);

    static void reset();
};

}  // namespace game
