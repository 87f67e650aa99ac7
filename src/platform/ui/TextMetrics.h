// How a text element is drawn, as far as layout needs it: which "<...>" runs are rich-text tags, and
// the width a text takes at its font size.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ui/Text.h"

namespace platform::ui {

// A zero-width space. Right after a "<" it keeps that "<" from opening a tag; it draws nothing.
inline constexpr std::string_view kTagBreak = "\xE2\x80\x8B";

// The tags of rich text are <b>, <i>, <size=..>, <color=..>, <material=..>, <quad ..> and their
// closing forms: a "<" directly followed by an optional "/" and one of these names, then up to the next
// ">" with no "<" in between. Any other "<" is drawn as it stands.
// Length in bytes of the tag that starts at text[pos]; 0 when none starts there.
size_t tagLengthAt(std::string_view text, size_t pos);
// The text without its tags.
std::string stripTags(std::string_view text);

// Width of the widest line of the text as drawn at fontSize, in canvas units: half the size for a narrow
// character, the whole size for a wide (East Asian) one, nothing for zero-width characters, and no tags
// when richText is on.
float preferredWidth(const Text& text);
float preferredWidth(std::string_view text, float fontSize, bool richText);

}  // namespace platform::ui
