// The treasure island's page request and its reply.
#include "island/PirateLogic.h"

#include "core/foundation/Log.h"
#include "core/net/Comm.h"
#include "island/PirateDataSet.h"
#include "shell/game/GameMain.h"

namespace game {
namespace {

// Requests the island page and applies its reply. The game scene must first grant a content
// switch; after that, a failed send, a failed request or a reply without its object hands the run
// back through resumeRun. A good reply goes through afterPage into PirateDataSet.
constexpr const char* kPirateLogicTag = "[PirateLogic]";

void resumeRun() {
    GameMain::isRun = true;
}

}  // namespace

void PirateLogic::page(Callback cb) {
    GameMain* root = GameMain::instance;
    if (!root) {
        Log::w(kPirateLogicTag, "page: no game scene, nothing sent");
        return;
    }
    if (!root->beginContentSwitch(GameMain::GAME_MODE::DUNGEON)) return;
    // A failure gives the run back and still gets the central handling.
    const bool sent = Comm::send(
        "pirate/PiratePage", "pirate_page_response", {},
        [cb = std::move(cb)](const platform::json::Value& body) { afterPage(body, cb); },
        {.spinner = Comm::Spinner::delayed,
         .onMissing = [] { afterPage(platform::json::Value(), nullptr); },
         .onFail = resumeRun});
    // Setting the run flag twice does no harm, so this needs no check whether onFail has already
    // run.
    if (!sent) resumeRun();
}

bool PirateLogic::afterPage(const platform::json::Value& body, const Callback& cb) {
    // The onMissing handler also ends here, with an empty value and a null callback.
    if (!body.present()) {
        Log::w(kPirateLogicTag, "reply without pirate_page_response; the run resumes");
        resumeRun();
        return false;
    }
    // Stored before cb runs, so the callback can already read the new page data and parties.
    PirateDataSet::setPirateData(body);
    if (cb) cb();
    return true;
}

}  // namespace game
