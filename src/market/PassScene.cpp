// What the game scene root takes of the passes: their red dots checked again at a stage or play-time mark.
#include "market/PassDataSet.h"
#include "shell/game/GameMainLinks.h"

namespace game {
namespace {

const bool kPassScene = GameMainLinks::passReddots.provide([] { PassDataSet::UpdateContentsReddot(); });

}  // namespace
}  // namespace game
