// The island's preparation popup's registration.
#include "island/CreedPreparationPopup.h"

#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

const bool kRegistered = UIRegistry::add<CreedPreparationPopup>("CreedPreparationPopup");

}  // namespace
}  // namespace game
