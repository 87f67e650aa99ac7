// The device-language enumeration; a language is stored and sent by its value name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class Language {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
    Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian,
    Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian,
    Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified,
    ChineseTraditional, Hindi, Unknown,
};

// The value name ("Korean", "ChineseSimplified").
const char* languageName(Language l);
// The language of a value name, read case-insensitively.
std::optional<Language> languageFromName(std::string_view name);
// One of the fourteen languages the game ships.
bool isSupportedLanguage(Language l);

}  // namespace game
