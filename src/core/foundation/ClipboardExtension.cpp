// Rich-text tag removal and the clipboard copy.
#include "core/foundation/ClipboardExtension.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/Device.h"

namespace game {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    // The length test must come first, because std::equal reads prefix.size() characters of text
    // unchecked.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // Bytes above 127 may be negative as plain char, which std::tolower must not
               // receive.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// Whether the inside of "<...>" is a colour or size tag.
bool isStyleTag(std::string_view inner) {
    for (std::string_view name : {"color", "size"}) {
        if (inner.size() == name.size() + 1 && inner[0] == '/' && startsWithNoCase(inner.substr(1), name))
            return true;
        // The strict length test keeps inner[name.size()] in range and demands a value: "size=5"
        // (6 > 5) matches, "size=" (5 > 5) doesn't.
        if (inner.size() > name.size() + 1 && startsWithNoCase(inner, name) && inner[name.size()] == '=')
            return true;
    }
    return false;
}

}  // namespace

std::string ClipboardExtension::removeRichTextTags(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            // Stopping at either bracket lets a stray "<" precede a tag: in "a<<size=5>b" the
            // first "<" meets another and is copied, then the second opens the tag, giving "a<b".
            size_t close = text.find_first_of("<>", i + 1);
            if (close != std::string::npos && text[close] == '>' &&
                isStyleTag(std::string_view(text).substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        out.push_back(text[i++]);
    }
    return out;
}

void ClipboardExtension::CopyToClipboard(const std::string& text) {
    platform::Device::setClipboard(removeRichTextTags(text));
}

}  // namespace game
