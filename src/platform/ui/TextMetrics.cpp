// Rich-text tags and text widths.
#include "platform/ui/TextMetrics.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace platform::ui {
namespace {

// Recognises rich-text tags and estimates text widths from character classes, without consulting
// the font. tagLengthAt alone decides what is markup, and both stripTags and preferredWidth step
// through the text with it, so they agree on which bytes are drawn. preferredWidth decodes the
// remaining bytes as UTF-8 and adds up the advance of each code point, line by line.
constexpr std::array<std::string_view, 6> kTagNames = {"b", "i", "size", "color", "material", "quad"};

// The code point at text[pos] and its length in bytes; a malformed byte reads as itself, one byte long.
std::pair<char32_t, size_t> decodeAt(std::string_view text, size_t pos) {
    const auto b0 = static_cast<unsigned char>(text[pos]);
    // The leading bits give the length: 0xE2 shifted right by 4 is 0xE, so three bytes. A stray
    // continuation byte falls through to 1.
    size_t len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 1;
    if (len == 1 || pos + len > text.size()) return {b0, 1};
    // The mask keeps the payload bits of the first byte, four of them for length 3; E2 80 8B then
    // builds up to 0x200B.
    char32_t cp = b0 & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(text[pos + k]);
        if ((b & 0xC0) != 0x80) return {b0, 1};
        cp = (cp << 6) | (b & 0x3F);
    }
    return {cp, len};
}

// Control characters count too, the newline among them, so preferredWidth has to test for a
// newline before asking this.
bool isZeroWidth(char32_t c) {
    return (c >= 0x200B && c <= 0x200F) || c == 0x2060 || c == 0xFEFF || (c >= 0x0300 && c <= 0x036F) ||
           c < 0x20;
}

bool isWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace

size_t tagLengthAt(std::string_view text, size_t pos) {
    if (pos >= text.size() || text[pos] != '<') return 0;
    size_t at = pos + 1;
    const bool closing = at < text.size() && text[at] == '/';
    if (closing) ++at;
    for (std::string_view name : kTagNames) {
        if (text.compare(at, name.size(), name) != 0) continue;
        const size_t after = at + name.size();
        if (after >= text.size()) return 0;
        const char next = text[after];
        // The name must end here: "<bold>" matches "b" but goes on with "o", so it is no tag. A
        // closing form takes no value, so only ">" may follow it.
        if (next != '>' && (closing || (next != '=' && next != ' '))) continue;
        // Stopping at "<" as well means that in "<b <i>" the first "<" is plain text and only
        // "<i>" is a tag.
        const size_t end = text.find_first_of("<>", after);
        if (end == std::string_view::npos || text[end] != '>') return 0;
        return end + 1 - pos;
    }
    return 0;
}

std::string stripTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (size_t n = tagLengthAt(text, i)) {
            i += n;
        } else {
            out.push_back(text[i]);
            ++i;
        }
    }
    return out;
}

float preferredWidth(std::string_view text, float fontSize, bool richText) {
    float widest = 0, line = 0;
    for (size_t i = 0; i < text.size();) {
        if (richText) {
            if (size_t n = tagLengthAt(text, i)) {
                i += n;
                continue;
            }
        }
        auto [cp, len] = decodeAt(text, i);
        i += len;
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = 0;
        } else if (!isZeroWidth(cp)) {
            // At size 14 a narrow character adds 7 and a wide one 14.
            line += isWide(cp) ? fontSize : fontSize / 2;
        }
    }
    // The last line has no newline to close it, so it is compared here.
    return std::max(widest, line);
}

float preferredWidth(const Text& text) {
    return preferredWidth(text.text, text.fontSize, text.richText);
}

}  // namespace platform::ui
