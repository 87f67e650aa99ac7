// The island's battle log entry popup's registration.
#include "island/CreedLogInfoPopup.h"

#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

const bool kCreedLogInfoPopupRegistered = UIRegistry::add<CreedLogInfoPopup>("CreedLogInfoPopup");

}  // namespace
}  // namespace game
