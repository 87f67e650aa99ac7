// The treasure island's page request and its reply.
#include "island/PirateLogic.h"

#include "core/foundation/Log.h"
#include "core/net/Comm.h"
#include "island/PirateDataSet.h"
#include "shell/game/GameMain.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

constexpr const char* kTag = "[PirateLogic]";

const platform::Json* responseOf(const Response& res, const char* name) {
    const platform::Json* body = res.json ? platform::json::find(*res.json, name) : nullptr;
    return body && body->is_object() ? body : nullptr;
}

void resumeRun() {
    GameMain::isRun = true;
}

}  // namespace

void PirateLogic::page(Callback cb) {
    GameMain* root = GameMain::instance;
    if (!root) {
        Log::w(kTag, "page: no game scene, nothing sent");
        return;
    }
    if (!root->beginContentSwitch(GameMain::GAME_MODE::DUNGEON)) return;
    auto builder = Comm::newBuilder(Comm::Type::main);
    if (!builder) {
        resumeRun();
        return;
    }
    UIManager::startCommLoading(true);
    // A failure gives the run back and still gets the central handling.
    builder->setAction("pirate/PiratePage")
        .setSuccessCallback([cb = std::move(cb)](const Response& res) {
            UIManager::endCommLoading();
            afterPage(responseOf(res, "pirate_page_response"), cb);
        })
        .setFailCallback([](const Response&) { resumeRun(); })
        .setOnlyCallbackOnFail(false);
    Comm::call(*builder);
}

bool PirateLogic::afterPage(const platform::Json* body, const Callback& cb) {
    if (!body) {
        Log::w(kTag, "reply without pirate_page_response; the run resumes");
        resumeRun();
        return false;
    }
    PirateDataSet::setPirateData(*body);
    if (cb) cb();
    return true;
}

}  // namespace game
