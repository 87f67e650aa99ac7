// The island's main frame's registration.
#include "island/CreedMainUI.h"

#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

const bool kCreedMainUIRegistered = UIRegistry::add<CreedMainUI>("CreedMainUI");

}  // namespace
}  // namespace game
