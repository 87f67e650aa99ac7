// The island's loss popup's registration.
#include "island/CreedLosePopup.h"

#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

const bool kCreedLosePopupRegistered = UIRegistry::add<CreedLosePopup>("CreedLosePopup");

}  // namespace
}  // namespace game
