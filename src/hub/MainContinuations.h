// What the main screen runs once a button's page request has answered, and its two small routines:
// the stage alarm banner and the tutorial pointers of its tabs.
#pragma once

#include <functional>
#include <memory>

#include "hub/QuestLogic.h"
#include "platform/Engine.h"
#include "platform/Routine.h"

namespace game {

class MainContinuations {
public:
    using Action = std::function<void()>;

    // Made once and reused for every press; each runs after its request's successful reply only.
    // After QuestLogic::eventPopupPage: opens the event screen (not on the point shop), "event_enter".
    static const Action& event();
    // After the pass page request: the pass red dots, then the pass screen on growth pass 5, "pass_enter".
    static const Action& pass();
    // After MailLogic::mailPage: opens the mailbox.
    static const Action& mail();
    // After QuestLogic::questRecvAvail: opens the world map with the six flags.
    static const QuestLogic::RecvAvailCallback& worldMap();
    // After the recruit event check: opens the recruit screen.
    static const Action& recruit();

    // Shows the alarm banner, waits 1 s of frame time and hides it; whichever alarm started it.
    static platform::Routine showStageAlarm(std::weak_ptr<platform::GameObject> objSkillAlarm);

    // The tutorial pointers under the recruit, guardian and headquarters tabs.
    struct TutorialPointers {
        std::weak_ptr<platform::GameObject> recruitTutorialObj, guardianTutorialObj, hqTutorialObj;
    };
    // Waits one frame, then lifts the pointer of the script id above the tutorial (500 recruit,
    // 400 guardian, 200 headquarters); any other id shows nothing.
    static platform::Routine DIM1(int scriptId, TutorialPointers pointers);
};

}  // namespace game
