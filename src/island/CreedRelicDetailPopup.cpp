// The island's relic detail popup's registration.
#include "island/CreedRelicDetailPopup.h"

#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

const bool kCreedRelicDetailPopupRegistered = UIRegistry::add<CreedRelicDetailPopup>("CreedRelicDetailPopup");

}  // namespace
}  // namespace game
