// The island's clear popup's registration.
#include "island/CreedClearPopup.h"

#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

const bool kCreedClearPopupRegistered = UIRegistry::add<CreedClearPopup>("CreedClearPopup");

}  // namespace
}  // namespace game
