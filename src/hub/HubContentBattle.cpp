// What the main screen does when a content battle has closed: back to the world map once the quest
// flags have come back.
#include "battle/replay/ContentBattleMain.h"
#include "hub/MainContinuations.h"
#include "hub/QuestLogic.h"

namespace game {
namespace {

const bool kHubContentBattleBack =
    ContentBattleMain::backToWorldMap.provide([] { QuestLogic::questRecvAvail(MainContinuations::worldMap()); });

}  // namespace
}  // namespace game
