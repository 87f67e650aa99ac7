// Rich-text safety for texts that come from players (nicknames, guild names).
#pragma once

#include <string>
#include <string_view>

namespace game {

class RichText {
public:
    // The text with every "<" followed by a zero-width space, so that a rich-text label shows it as
    // written and no markup in it opens a tag. The game's own composed texts are not passed here.
    static std::string escape(std::string_view text);
};

}  // namespace game
