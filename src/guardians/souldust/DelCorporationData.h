// The records of soul-stone recycling: one offered guardian and the player's offer of the period.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/foundation/Bean.h"

namespace game {

class Guardian;
class GuardianModel;

// One offered guardian: its type and the most of its soul stones a run may put in.
struct DelCorporationData {
    std::string guardianType;
    int32_t soulstoneCount = 0;

    // The player's record of the type; none when there is none.
    std::shared_ptr<Guardian> getGuardian() const;
    // The type's static definition; none without a row.
    std::shared_ptr<const GuardianModel> getGuardianModel() const;
};

// The player's recycling state for the current period.
class PlayerDelCorporation : public Bean {
public:
    static constexpr size_t kOfferCount = 5;

    PlayerDelCorporation();

    int32_t player_id = 0;
    int32_t left_count = 0;        // free runs left
    int64_t refresh_at = 0;        // server unix seconds: the period's end
    int32_t adv_remain_count = 0;  // ad-paid runs left
    // Offer k (1 to 5) at index k - 1, from "guardian<k>" and "soulstone_count<k>"; empty where
    // either key is missing.
    std::array<std::shared_ptr<DelCorporationData>, kOfferCount> dataArr;

    // The registered fields, then the five offers. Throws platform::JsonError on an unreadable value.
    void setdata(const platform::json::Value& json) override;
};

}  // namespace game
