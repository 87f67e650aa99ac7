// The material tile's build.
#include "guardians/widgets/GuardianIngredientSlot.h"

namespace game {

// Builds a material tile from a guardian, its soul stone need and a tap callback, then marks it
// selected if the optional list of chosen guardians holds one of the same type.
UIParam GuardianIngredientSlot::makeParam(std::shared_ptr<Guardian> g, int needSoulstone,
                                          std::shared_ptr<GuardianList> selectedList, ClickCb cb) {
    auto p = newParam();
    (*p)["guardian"] = std::move(g);
    (*p)["need_soulstone"] = needSoulstone;
    (*p)["cb"] = std::move(cb);
    (*p)["selected_list"] = std::move(selectedList);
    return p;
}

void GuardianIngredientSlot::build(const UIParam& param) {
    init();
    clear();
    setClickCb(paramOr<ClickCb>(param, "cb", nullptr));
    setInfo(paramOr<std::shared_ptr<Guardian>>(param, "guardian", nullptr));
    setSoulstoneNeed(paramOr<int>(param, "need_soulstone", 0));
    buildIngredientSlot();
    auto selected = paramOr<std::shared_ptr<GuardianList>>(param, "selected_list", nullptr);
    if (!selected || !guardianInfo) return;
    // The match is by guardian_type, not by pointer, so another object of the same type also
    // counts. Null entries are skipped, and the first match settles it.
    for (const auto& g : *selected)
        if (g && g->guardian_type == guardianInfo->guardian_type) {
            setSelected(true);
            break;
        }
}

}  // namespace game
