// Reading of the recycling records and their guardian look-ups.
#include "guardians/souldust/DelCorporationData.h"

#include "guardians/data/GuardianDataSet.h"

namespace game {

namespace json = platform::json;

std::shared_ptr<Guardian> DelCorporationData::getGuardian() const { return GuardianDataSet::getGuardian(guardianType); }

std::shared_ptr<const GuardianModel> DelCorporationData::getGuardianModel() const {
    return GuardianDataSet::getGuardianModel(guardianType);
}

PlayerDelCorporation::PlayerDelCorporation() {
    static const bool kInit =
        Bean::initBean<PlayerDelCorporation>({{"player_id", &PlayerDelCorporation::player_id},
                                              {"left_count", &PlayerDelCorporation::left_count},
                                              {"refresh_at", &PlayerDelCorporation::refresh_at},
                                              {"adv_remain_count", &PlayerDelCorporation::adv_remain_count}});
    (void)kInit;
}

void PlayerDelCorporation::setdata(const Json& j) {
    Bean::setdata(j);
    for (size_t k = 1; k <= kOfferCount; ++k) {
        const std::string typeKey = "guardian" + std::to_string(k);
        const std::string countKey = "soulstone_count" + std::to_string(k);
        const Json* type = json::find(j, typeKey);
        const Json* count = json::find(j, countKey);
        dataArr[k - 1] = nullptr;
        if (!type || !count) continue;
        auto data = std::make_shared<DelCorporationData>();
        data->guardianType = json::toText(*type, typeKey).value_or("");
        data->soulstoneCount = json::toInt(*count, countKey);
        dataArr[k - 1] = std::move(data);
    }
}

}  // namespace game
