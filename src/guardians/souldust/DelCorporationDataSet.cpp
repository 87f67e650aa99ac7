// Storing the recycling replies.
#include "guardians/souldust/DelCorporationDataSet.h"

#include <optional>

#include "core/foundation/Log.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "player/RewardResult.h"

namespace game {
namespace {

namespace json = platform::json;
// Keeps the player's recycling state and the result of the last run, both taken from server
// replies. Each reply is checked for its members and read into locals first; the shared fields
// change only once that has succeeded, and false tells the caller that the reply was refused.
constexpr const char* kDelCorporationDataSetTag = "[DelCorporationDataSet]";
// Hooks reset() into the platform's reset, so the stored state is dropped along with it.
const bool kDelCorporationDataSetReset = platform::onReset([] { DelCorporationDataSet::reset(); });

// The members a reply must hold, or the first missing one.
const char* missingKey(const json::Value& body, std::initializer_list<const char*> keys) {
    // The order of the keys decides which one is logged when several are missing.
    for (const char* key : keys)
        if (!body.contains(key)) return key;
    return nullptr;
}

std::shared_ptr<PlayerDelCorporation> readRecord(const json::Value& json) {
    if (!json.isObject()) throw platform::JsonError("player_del_corp is no object");
    return Bean::makeBean<PlayerDelCorporation>(json);
}

}  // namespace

// Reading comes before the assignment, so a throw reaches the caller and the earlier record stays.
void DelCorporationDataSet::setPlayerDelCorp(const json::Value& json) { playerDelCorporation = readRecord(json); }

bool DelCorporationDataSet::afterPage(const json::Value& body) {
    if (const char* key = missingKey(body, {"player_del_corp", "daily_count", "daily_adv_count"})) {
        Log::w(kDelCorporationDataSetTag, "page reply without", key);
        return false;
    }
    try {
        // All three values are read before any is stored; a bad daily_adv_count thus cannot leave
        // a new record beside old counts.
        auto record = readRecord(body.find("player_del_corp"));
        const int daily = body.find("daily_count").toInt("daily_count");
        const int dailyAdv = body.find("daily_adv_count").toInt("daily_adv_count");
        playerDelCorporation = std::move(record);
        dailyCount = daily;
        dailyAdvCount = dailyAdv;
    } catch (const std::runtime_error& e) {
        Log::w(kDelCorporationDataSetTag, "unreadable page reply", e.what());
        return false;
    }
    return true;
}

bool DelCorporationDataSet::afterProc(const json::Value& body) {
    if (const char* key = missingKey(body, {"player_del_corp", "player", "reward", "reward_result", "ingredient_list",
                                            "is_success"})) {
        Log::w(kDelCorporationDataSetTag, "run reply without", key);
        return false;
    }
    const json::Value ingredients = body.find("ingredient_list");
    if (!ingredients.isArray()) {
        Log::w(kDelCorporationDataSetTag, "ingredient_list is no array", json::excerpt(ingredients));
        return false;
    }
    // Declared outside the try block because they are stored only after it, once every check has
    // passed.
    std::shared_ptr<PlayerDelCorporation> record;
    std::optional<Reward> reward;
    bool success = false;
    try {
        record = readRecord(body.find("player_del_corp"));
        const json::Value rewardJson = body.find("reward");
        reward = Reward::fromJson(rewardJson);
        success = body.find("is_success").toBool("is_success");
    } catch (const std::runtime_error& e) {
        Log::w(kDelCorporationDataSetTag, "unreadable run reply", e.what());
        return false;
    }
    // An unreadable reward can also come back empty rather than as an exception, so it needs its
    // own test before being dereferenced below.
    if (!reward) {
        Log::w(kDelCorporationDataSetTag, "run reply with an unreadable reward",
               json::excerpt(body.find("reward")));
        return false;
    }
    // From here on the reply is accepted and spread over the shared stores; a new check that may
    // refuse it belongs above this line.
    playerDelCorporation = std::move(record);
    PlayerDataSet::setPlayer(body.find("player"));
    procReward = std::move(*reward);
    RewardResult::setdata(body.find("reward_result"));
    GuardianDataSet::setGuardianList(ingredients, false);
    isGreatSuccess = success;
    return true;
}

// Restores the state before any reply: no record, zero counts, an empty reward and no success.
void DelCorporationDataSet::reset() {
    playerDelCorporation.reset();
    dailyCount = 0;
    dailyAdvCount = 0;
    procReward = Reward();
    isGreatSuccess = false;
}

}  // namespace game
