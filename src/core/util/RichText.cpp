// Escaping of player-supplied texts for rich-text labels.
#include "core/util/RichText.h"

namespace game {

std::string RichText::escape(std::string_view text) {
    static const std::string kZeroWidthSpace = "\xE2\x80\x8B";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out.push_back(c);
        if (c == '<') out += kZeroWidthSpace;
    }
    return out;
}

}  // namespace game
