// The title scene's two per-edition components; neither has behaviour of its own.
#pragma once

#include "platform/Engine.h"

namespace game {

class TitleGlobalMain : public platform::Component {};

class TitleChinaMain : public platform::Component {};

}  // namespace game
