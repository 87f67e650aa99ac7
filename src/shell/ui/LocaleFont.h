// The current language's font on the text elements of a screen, as screens apply it when they set up
// and when the language changes.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/ui/Text.h"
#include "shell/locale/Locale.h"

namespace game {

inline void applyLocaleFont(platform::ui::Text* text) { Locale::setFontByLocale(text); }

inline void applyLocaleFont(std::initializer_list<platform::ui::Text*> texts) {
    for (auto* t : texts) applyLocaleFont(t);
}

// The text of key in the current language, with its font; nothing for a null text.
inline void setLocaleText(platform::ui::Text* text, const std::string& key) {
    if (!text) return;
    text->text = Locale::get(key);
    Locale::setFontByLocale(text);
}

}  // namespace game
