// Tutorial and cut-scene reports.
#include "hub/EtcLogic.h"

#include <string>

#include "core/foundation/Log.h"
#include "core/net/Comm.h"
#include "hub/direction/DirectionDataSet.h"
#include "platform/Json.h"
#include "shell/ui/UIManager.h"

namespace game {

namespace json = platform::json;

void EtcLogic::procTutorial(TutorialType tutorialType, Callback cb) {
    UIManager::startCommLoading(true);
    // Each request keeps its own type and continuation, so two reports in flight do not cross.
    Comm::request(
        Comm::Type::main, "etc/ProcTutorial",
        [tutorialType, cb = std::move(cb)](const Response& res) {
            const Json* body = res.json ? json::find(*res.json, "proc_tutorial_response") : nullptr;
            if (!body || !body->is_object()) {
                Log::w("EtcLogic", "reply without proc_tutorial_response");
                body = nullptr;
            }
            DirectionDataSet::afterProcTutorial(body ? json::find(*body, "reward") : nullptr,
                                                body ? json::find(*body, "reward_result") : nullptr, tutorialType);
            if (cb) cb();
            UIManager::endCommLoading();
        },
        {"tutorial_id", std::to_string(static_cast<int>(tutorialType))});
}

void EtcLogic::procCutScene(int cutSceneId) {
    Comm::request(Comm::Type::main, "etc/ProcCutScene", [](const Response&) {},
                  {"cut_scene", std::to_string(cutSceneId)});
}

}  // namespace game
