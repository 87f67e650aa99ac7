// A font asset, known by its asset name.
#pragma once

#include <string>

namespace platform {

struct Font {
    std::string name;
};

}  // namespace platform
