// Copies a text to the system clipboard without its rich-text tags.
#pragma once

#include <string>

namespace game {

class ClipboardExtension {
  public:
    // Puts text on the clipboard with its colour and size tags removed.
    static void CopyToClipboard(const std::string& text);
    // text without its colour and size tags: <color=V>, </color>, <size=V>, </size> (tag names in any
    // case, V any text without "<" or ">"). Every other "<", and everything after it, is kept.
    static std::string removeRichTextTags(const std::string& text);
};

}  // namespace game
