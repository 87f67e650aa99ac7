// The detail popup of a pass reward; it only closes.
#pragma once

#include "shell/ui/ClosePopup.h"

namespace game {

class PassRewardDetail : public ClosePopup<UI::Type::pass_reward_detail> {};

}  // namespace game
