// The gold-box rows of the story tables: the constants and the box kinds with their weights.
#pragma once

#include <cstdint>

#include "core/foundation/Bean.h"

namespace game {

class GoldBoxConstModel : public Bean {
public:
    GoldBoxConstModel() {
        static const bool kInit = Bean::initBean<GoldBoxConstModel>(
            {{"max_ad_count", &GoldBoxConstModel::max_ad_count}, {"min_box_term", &GoldBoxConstModel::min_box_term}});
        (void)kInit;
    }

    int32_t max_ad_count = 0;
    int32_t min_box_term = 0;
};

class GoldBoxModel : public Bean {
public:
    GoldBoxModel() {
        static const bool kInit = Bean::initBean<GoldBoxModel>(
            {{"id", &GoldBoxModel::id}, {"chance", &GoldBoxModel::chance}, {"ad", &GoldBoxModel::ad}});
        (void)kInit;
    }

    int32_t id = 0;
    int32_t chance = 0;  // a weight
    bool ad = false;     // such a box is an ad box
};

}  // namespace game
