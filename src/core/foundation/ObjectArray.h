// The "object array" that event-bus listeners and popup callbacks receive: values of any type.
#pragma once

#include <any>
#include <vector>

namespace game {

using ObjectArray = std::vector<std::any>;

}  // namespace game
