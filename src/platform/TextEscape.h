// Control characters of outside text written out where they can be read: no byte of theirs reaches a
// terminal or cuts a line.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// text with each control character written as an escape: "\n", "\r", "\t", "\xHH" for the other bytes
// below 0x20 and for 0x7F, "\u00HH" for U+0080 to U+009F in UTF-8. With keepLineBreaks, "\n" stays a line
// break. Every other byte, UTF-8 sequences included, is kept as it stands.
std::string escapeControlChars(std::string_view text, bool keepLineBreaks = false);
// The same, appended to out.
void appendEscapedControlChars(std::string& out, std::string_view text, bool keepLineBreaks = false);

}  // namespace platform
