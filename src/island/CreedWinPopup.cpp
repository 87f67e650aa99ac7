// The island's win popup's registration.
#include "island/CreedWinPopup.h"

#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

const bool kCreedWinPopupRegistered = UIRegistry::add<CreedWinPopup>("CreedWinPopup");

}  // namespace
}  // namespace game
