// Language value names.
#include "core/config/Language.h"

#include <array>
#include <cctype>

namespace game {
namespace {
// Translates Language values to names and back through one table indexed by the enumerator's
// number, so its order and length must match the enumeration exactly. Inserting a language in only
// one of the two would shift every name after it.
constexpr std::array<const char*, 44> kNames = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish",
    "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew", "Hungarian",
    "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Norwegian",
    "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish",
    "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified", "ChineseTraditional",
    "Hindi", "Unknown",
};

// The length test comes first so that b[i] stays in range. The casts are needed because tolower is
// undefined for negative char values.
bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

const char* languageName(Language l) {
    auto i = static_cast<size_t>(l);
    // A value outside the table, even a negative one, which becomes a huge size_t, gives
    // "Unknown".
    return i < kNames.size() ? kNames[i] : "Unknown";
}

// "KOREAN" finds Korean, and "unknown" finds Language::Unknown; nullopt means the name isn't in
// the table at all.
std::optional<Language> languageFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (equalNoCase(name, kNames[i])) return static_cast<Language>(i);
    return std::nullopt;
}

bool isSupportedLanguage(Language l) {
    switch (l) {
        // Plain Chinese isn't listed, only its simplified and traditional forms.
        case Language::Korean: case Language::English: case Language::ChineseSimplified:
        case Language::ChineseTraditional: case Language::Japanese: case Language::Russian:
        case Language::Spanish: case Language::Portuguese: case Language::German: case Language::French:
        case Language::Italian: case Language::Thai: case Language::Indonesian: case Language::Vietnamese:
            return true;
        default:
            return false;
    }
}

}  // namespace game
