// Reading of the recycling records and their guardian look-ups.
#include "guardians/souldust/DelCorporationData.h"

#include "guardians/data/GuardianDataSet.h"

namespace game {

namespace json = platform::json;

// Turns the recycling reply into a record of plain fields plus five offer slots, and resolves an
// offer's type to the player's guardian or its definition. Both lookups ask GuardianDataSet on
// every call, so an offer stores only the type name.
std::shared_ptr<Guardian> DelCorporationData::getGuardian() const { return GuardianDataSet::getGuardian(guardianType); }

std::shared_ptr<const GuardianModel> DelCorporationData::getGuardianModel() const {
    return GuardianDataSet::getGuardianModel(guardianType);
}

PlayerDelCorporation::PlayerDelCorporation() {
    // The static makes the field table register once, at the first construction. dataArr is left
    // out because setdata() reads its numbered keys itself.
    static const bool kInit =
        Bean::initBean<PlayerDelCorporation>({{"player_id", &PlayerDelCorporation::player_id},
                                              {"left_count", &PlayerDelCorporation::left_count},
                                              {"refresh_at", &PlayerDelCorporation::refresh_at},
                                              {"adv_remain_count", &PlayerDelCorporation::adv_remain_count}});
    (void)kInit;
}

void PlayerDelCorporation::setdata(const json::Value& j) {
    fillPlain(j);
    for (size_t k = 1; k <= kOfferCount; ++k) {
        const std::string typeKey = "guardian" + std::to_string(k);
        const std::string countKey = "soulstone_count" + std::to_string(k);
        const json::Value type = j.find(typeKey);
        const json::Value count = j.find(countKey);
        // Emptied before the check so that reading into a used record keeps no old offer. A gap
        // does not shift later offers.
        dataArr[k - 1] = nullptr;
        if (!type.present() || !count.present()) continue;
        auto data = std::make_shared<DelCorporationData>();
        data->guardianType = type.toText(typeKey).value_or("");
        data->soulstoneCount = count.toInt(countKey);
        dataArr[k - 1] = std::move(data);
    }
}

}  // namespace game
