// The parameterless action that the title scene's popups run from their buttons.
#pragma once

#include <functional>

namespace game {

using TitleAction = std::function<void()>;

}  // namespace game
