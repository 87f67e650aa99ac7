// The current language's font on the text elements of a screen, as screens apply it when they set up
// and when the language changes.
#pragma once

#include <initializer_list>

#include "platform/ui/Text.h"
#include "shell/locale/Locale.h"

namespace game {

inline void applyLocaleFont(platform::ui::Text* text) { Locale::setFontByLocale(text); }

inline void applyLocaleFont(std::initializer_list<platform::ui::Text*> texts) {
    for (auto* t : texts) applyLocaleFont(t);
}

}  // namespace game
