// The island's tooltip popup's registration.
#include "island/CreedTooltipPopup.h"

#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

const bool kRegistered = UIRegistry::add<CreedTooltipPopup>("CreedTooltipPopup");

}  // namespace
}  // namespace game
