// The island's preparation popup's registration.
#include "island/CreedPreparationPopup.h"

#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

const bool kCreedPreparationPopupRegistered = UIRegistry::add<CreedPreparationPopup>("CreedPreparationPopup");

}  // namespace
}  // namespace game
