// The material tile of the guardian picker: the guardian in its model-grade frame with its soul stones
// held against those needed, shown as selected (and deaf to taps) when already chosen.
#pragma once

#include <memory>
#include <vector>

#include "guardians/widgets/GuardianListSlot.h"

namespace game {

class GuardianIngredientSlot : public GuardianListSlot {
public:
    using GuardianList = std::vector<std::shared_ptr<Guardian>>;

    // Keys "guardian", "need_soulstone", "cb" and "selected_list" (may be none).
    static UIParam makeParam(std::shared_ptr<Guardian> g, int needSoulstone, std::shared_ptr<GuardianList> selectedList,
                             ClickCb cb);
    void build(const UIParam& param) override;
};

}  // namespace game
