// The invention catalogue, by model id; filled by the invention tables' loader.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/foundation/Bean.h"

namespace game {

struct InventionModel : public Bean {
    InventionModel();

    int32_t id = 0;
    int32_t grade = 0;
    std::string type;  // the invention type's name
    std::string option_stat;
    std::string option_target;
    float option_value = 0;
    float incre_per_level_up = 0;

    // The text of "INVENTION_" and the model id.
    std::string getName() const;
};

class InventionDataSet {
public:
    static inline std::map<int32_t, std::shared_ptr<const InventionModel>> invention_model_dict;

    // The catalogue row of a model id; none when there is none.
    static std::shared_ptr<const InventionModel> getInventionModel(int32_t id);

    static void reset();
};

}  // namespace game
