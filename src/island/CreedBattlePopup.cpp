// The island's battle popup's registration.
#include "island/CreedBattlePopup.h"

#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

const bool kCreedBattlePopupRegistered = UIRegistry::add<CreedBattlePopup>("CreedBattlePopup");

}  // namespace
}  // namespace game
