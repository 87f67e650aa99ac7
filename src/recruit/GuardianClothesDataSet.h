// The clothes catalogue, by clothes id; filled by the clothes tables' loader.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/foundation/Bean.h"

namespace game {

struct GuardianClothesModel : public Bean {
    GuardianClothesModel();

    int32_t id = 0;
    std::string guardian_type;
    int32_t grade = 0;
    int32_t locale_id = 0;
    bool is_event = false;

    // The guardian's name, " : ", and the text of "GUARDIAN_CLOTHES_LOCALE_" and locale_id.
    std::string getName() const;
    // "skin_" and locale_id.
    std::string getSkeletonSkinName() const { return "skin_" + std::to_string(locale_id); }
};

class GuardianClothesDataSet {
public:
    static inline std::map<int32_t, std::shared_ptr<const GuardianClothesModel>> guardian_clothes_model_dict;

    // The catalogue row of a clothes id; none when there is none.
    static std::shared_ptr<const GuardianClothesModel> getGuardianClothesModel(int32_t clothes_id);

    static void reset();
};

}  // namespace game
