// A text element: the string shown, its font, colour and size.
#pragma once

#include <string>

#include "platform/Engine.h"
#include "platform/Font.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

class Text : public Component {
public:
    std::string text;
    Font font;
    Color color{0, 0, 0, 1};
    float fontSize = 14;
    bool richText = true;  // markup such as <color=...> in text is read as markup
};

}  // namespace platform::ui
