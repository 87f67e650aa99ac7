// Requests of the hub's miscellaneous area: tutorial and cut-scene reports.
#pragma once

#include <functional>

#include "hub/direction/TutorialType.h"

namespace game {

class EtcLogic {
public:
    using Callback = std::function<void()>;

    // Sends "etc/ProcTutorial" under the network-wait overlay; the reply is stored by
    // DirectionDataSet.afterProcTutorial for this request's own type, then cb runs. Not on failure.
    static void procTutorial(TutorialType tutorialType, Callback cb);
    // Sends "etc/ProcCutScene" with the new progress; its reply is not read.
    static void procCutScene(int cutSceneId);
};

}  // namespace game
