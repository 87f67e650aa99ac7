// The layout reader as it read the tree of each file before it kept a description per node.
#pragma once

#include <memory>
#include <string>

#include "platform/Engine.h"

namespace layout_reference {

// The tree of the layout key (its templates read from the catalog), with its grids laid out; null, with
// the first error in *error when given, when the layout is not valid.
std::shared_ptr<platform::GameObject> build(const std::string& key, std::string* error = nullptr);

}  // namespace layout_reference
