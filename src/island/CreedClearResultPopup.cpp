// The island's clear result popup's registration.
#include "island/CreedClearResultPopup.h"

#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

const bool kCreedClearResultPopupRegistered = UIRegistry::add<CreedClearResultPopup>("CreedClearResultPopup");

}  // namespace
}  // namespace game
