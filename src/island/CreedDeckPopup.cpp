// The island's deck popup's registration.
#include "island/CreedDeckPopup.h"

#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

const bool kCreedDeckPopupRegistered = UIRegistry::add<CreedDeckPopup>("CreedDeckPopup");

}  // namespace
}  // namespace game
