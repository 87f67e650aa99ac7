// The team tile's build.
#include "guardians/widgets/GuardianTeamSlot.h"

namespace game {

// Packs a guardian and a click action into a parameter set, from which build draws the promoted
// figure and frame, the reinforcement and the rank name.
UIParam GuardianTeamSlot::makeParam(std::shared_ptr<Guardian> g, ClickCb ac) {
    auto p = newParam();
    (*p)["guardian"] = std::move(g);
    (*p)["action"] = std::move(ac);
    return p;
}

void GuardianTeamSlot::build(const UIParam& param) {
    init();
    clear();
    setInfo(paramOr<std::shared_ptr<Guardian>>(param, "guardian", nullptr));
    buildCommon(true, true);
    buildReinforce();
    buildPromote();
    // Has to follow clear, which drops the click action.
    setClickCb(paramOr<ClickCb>(param, "action", nullptr));
}

}  // namespace game
