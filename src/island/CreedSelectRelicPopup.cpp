// The island's relic choice popup's registration.
#include "island/CreedSelectRelicPopup.h"

#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

const bool kCreedSelectRelicPopupRegistered = UIRegistry::add<CreedSelectRelicPopup>("CreedSelectRelicPopup");

}  // namespace
}  // namespace game
