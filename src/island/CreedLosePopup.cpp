// The island's loss popup's registration.
#include "island/CreedLosePopup.h"

#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

const bool kRegistered = UIRegistry::add<CreedLosePopup>("CreedLosePopup");

}  // namespace
}  // namespace game
