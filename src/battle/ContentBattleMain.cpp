// The content-battle root's registration; its replays come with the battle engine.
#include "battle/ContentBattleMain.h"

#include "core/foundation/Log.h"
#include "platform/Reset.h"

namespace game {
namespace {
const bool kReset = platform::onReset([] { ContentBattleMain::instance = nullptr; });
}  // namespace

ContentBattleMain::ContentBattleMain() {
    instance = this;
}

ContentBattleMain::~ContentBattleMain() {
    if (instance == this) instance = nullptr;
}

void ContentBattleMain::load(ContentBattleType type) {
    Log::w("[ContentBattleMain]", "content battle not built yet: load", type);
}

void ContentBattleMain::unload(ContentBattleType type) {
    Log::w("[ContentBattleMain]", "content battle not built yet: unload", type);
}

}  // namespace game
