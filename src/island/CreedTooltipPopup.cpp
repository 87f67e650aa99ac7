// The island's tooltip popup's registration.
#include "island/CreedTooltipPopup.h"

#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

const bool kCreedTooltipPopupRegistered = UIRegistry::add<CreedTooltipPopup>("CreedTooltipPopup");

}  // namespace
}  // namespace game
