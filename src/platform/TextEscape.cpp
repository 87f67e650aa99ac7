// Escapes of control characters.
#include "platform/TextEscape.h"

namespace platform {

// Walks the text byte by byte and appends to out, either the byte as it stands or a printable
// escape; escapeControlChars runs the same walk into a fresh string.
void appendEscapedControlChars(std::string& out, std::string_view text, bool keepLineBreaks) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass for a control
        // below 0x20.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n' && keepLineBreaks) {
            out.push_back('\n');
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // A C1 control in UTF-8.
            const auto low = static_cast<unsigned char>(text[++i]);
            out += "\\u00";
            out.push_back(kHex[low >> 4]);
            out.push_back(kHex[low & 0xF]);
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
}

std::string escapeControlChars(std::string_view text, bool keepLineBreaks) {
    std::string out;
    out.reserve(text.size());
    appendEscapedControlChars(out, text, keepLineBreaks);
    return out;
}

}  // namespace platform
