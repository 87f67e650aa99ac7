// The island's battle log popup's registration.
#include "island/CreedLogPopup.h"

#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

const bool kCreedLogPopupRegistered = UIRegistry::add<CreedLogPopup>("CreedLogPopup");

}  // namespace
}  // namespace game
