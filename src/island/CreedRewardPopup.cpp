// The island's reward popup's registration.
#include "island/CreedRewardPopup.h"

#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

const bool kCreedRewardPopupRegistered = UIRegistry::add<CreedRewardPopup>("CreedRewardPopup");

}  // namespace
}  // namespace game
