// The texts and the interface language as core's services read them. The localisation
// (shell/locale/Locale.cpp) provides each of them from a namespace-scope initialiser, so they are in
// place in every program before main.
#pragma once

#include <optional>
#include <string>

#include "core/config/Language.h"
#include "core/foundation/Provided.h"

namespace game {

struct Texts {
    // The text of a key, the key itself when it is missing (Locale::get).
    static inline constinit Provided<std::string(const std::string& key)> get{"Texts.get"};
    // The interface language, stored under "device_lang" (Locale::getCurLocaleLang).
    static inline constinit Provided<Language()> language{"Texts.language"};
    // Parses a whole text file over the table, then ends the "title" lock (Locale::localeDataProc).
    static inline constinit Provided<void(const std::optional<std::string>& text)> parse{"Texts.parse"};
    // Loads a language's base text file by its value name and ends the "title" lock
    // (Locale::initBaseLocale).
    static inline constinit Provided<void(const std::string& localeName)> loadBase{"Texts.loadBase"};
};

}  // namespace game
