// The island's deck popup's registration.
#include "island/CreedDeckPopup.h"

#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

const bool kRegistered = UIRegistry::add<CreedDeckPopup>("CreedDeckPopup");

}  // namespace
}  // namespace game
