// The tile of another player's team: promoted look, reinforcement and rank name; a tap runs the
// owner's action when one is given.
#pragma once

#include <memory>

#include "guardians/widgets/GuardianListSlot.h"

namespace game {

class GuardianTeamSlot : public GuardianListSlot {
public:
    // Keys "guardian" and "action" (may be none: taps are then ignored).
    static UIParam makeParam(std::shared_ptr<Guardian> g, ClickCb ac);
    void build(const UIParam& param) override;
};

}  // namespace game
