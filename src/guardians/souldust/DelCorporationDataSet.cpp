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
constexpr const char* kDelCorporationDataSetTag = "[DelCorporationDataSet]";
const bool kDelCorporationDataSetReset = platform::onReset([] { DelCorporationDataSet::reset(); });

// The members a reply must hold, or the first missing one.
const char* missingKey(const platform::Json& body, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        if (!json::find(body, key)) return key;
    return nullptr;
}

std::shared_ptr<PlayerDelCorporation> readRecord(const platform::Json& json) {
    if (!json.is_object()) throw platform::JsonError("player_del_corp is no object");
    return Bean::makeBean<PlayerDelCorporation>(json);
}

}  // namespace

void DelCorporationDataSet::setPlayerDelCorp(const platform::Json& json) { playerDelCorporation = readRecord(json); }

bool DelCorporationDataSet::afterPage(const platform::Json& body) {
    if (const char* key = missingKey(body, {"player_del_corp", "daily_count", "daily_adv_count"})) {
        Log::w(kDelCorporationDataSetTag, "page reply without", key);
        return false;
    }
    try {
        auto record = readRecord(*json::find(body, "player_del_corp"));
        const int daily = json::toInt(*json::find(body, "daily_count"), "daily_count");
        const int dailyAdv = json::toInt(*json::find(body, "daily_adv_count"), "daily_adv_count");
        playerDelCorporation = std::move(record);
        dailyCount = daily;
        dailyAdvCount = dailyAdv;
    } catch (const std::runtime_error& e) {
        Log::w(kDelCorporationDataSetTag, "unreadable page reply", e.what());
        return false;
    }
    return true;
}

bool DelCorporationDataSet::afterProc(const platform::Json& body) {
    if (const char* key = missingKey(body, {"player_del_corp", "player", "reward", "reward_result", "ingredient_list",
                                            "is_success"})) {
        Log::w(kDelCorporationDataSetTag, "run reply without", key);
        return false;
    }
    const platform::Json& ingredients = *json::find(body, "ingredient_list");
    if (!ingredients.is_array()) {
        Log::w(kDelCorporationDataSetTag, "ingredient_list is no array", json::excerpt(ingredients));
        return false;
    }
    std::shared_ptr<PlayerDelCorporation> record;
    std::optional<Reward> reward;
    bool success = false;
    try {
        record = readRecord(*json::find(body, "player_del_corp"));
        reward = Reward::fromJson(*json::find(body, "reward"));
        success = json::toBool(*json::find(body, "is_success"), "is_success");
    } catch (const std::runtime_error& e) {
        Log::w(kDelCorporationDataSetTag, "unreadable run reply", e.what());
        return false;
    }
    if (!reward) {
        Log::w(kDelCorporationDataSetTag, "run reply with an unreadable reward",
               json::excerpt(*json::find(body, "reward")));
        return false;
    }
    playerDelCorporation = std::move(record);
    PlayerDataSet::setPlayer(*json::find(body, "player"));
    procReward = std::move(*reward);
    RewardResult::setdata(json::find(body, "reward_result"));
    GuardianDataSet::setGuardianData(platform::Json{{"guardian_list", ingredients}}, false);
    isGreatSuccess = success;
    return true;
}

void DelCorporationDataSet::reset() {
    playerDelCorporation.reset();
    dailyCount = 0;
    dailyAdvCount = 0;
    procReward = Reward();
    isGreatSuccess = false;
}

}  // namespace game
