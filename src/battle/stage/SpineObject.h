// A lane object with a skeleton: the skeleton component, its animation state and the tables that map
// animation event names to actions.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "battle/stage/StageObject.h"
#include "platform/Skeleton.h"

namespace game {

class SpineObject : public StageObject {
  public:
    std::map<std::string, std::function<void()>> triggerDict;
    std::map<std::string, std::function<void(int)>> triggerIntDict;
    std::map<std::string, std::function<void(const std::string&)>> triggerStrDict;
    platform::SkeletonAnimation* sa = nullptr;      // on the object itself; none before a skeleton is set
    platform::AnimationState* animState = nullptr;  // none before the skeleton is loaded

    // Fills the event tables; empty here.
    virtual void initTrigger() {}
};

}  // namespace game
