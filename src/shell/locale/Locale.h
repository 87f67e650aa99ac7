// Localisation: the interface language, the table from text key to text, placeholders, fonts and logos.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Font.h"
#include "shell/locale/Language.h"

namespace game {

class Locale {
public:
    static inline const std::string DELIMITER_LOCALE_LINE = "\r\n";
    static inline const std::string DELIMITER_LOCALE_SE = "||";
    static inline const std::string otherFont = "NotoSansJP-Bold";

    static std::unordered_map<std::string, std::string> codeDict;
    static std::map<std::string, std::shared_ptr<platform::Font>> avilableFontDict;
    static const std::map<Language, std::string>& localeFont();
    static const std::map<Language, std::string>& localeLogo();

    // Language choice, stored under "device_lang".
    static Language getCurLocaleLang();
    static void setCurLocaleLang(Language language);
    static std::string getCurLangName();

    // Fonts and logos.
    static void initFont(const std::vector<std::shared_ptr<platform::Font>>& fontList);
    static std::shared_ptr<platform::Font> getFont(Language language);
    static std::string getLogoSpriteName(Language language);

    // Texts. get/getDefault/getValueDataDefault give the key itself when it is missing; getOther and
    // getValue give none.
    static std::string get(const std::string& key);
    static std::optional<std::string> getOther(const std::string& key);
    static std::optional<std::string> getValue(const std::string& key,
                                               const std::vector<std::optional<std::string>>* params);
    static std::optional<std::string> getValue(const std::string& key, const std::vector<std::string>& params);
    static std::string getDefault(const std::string& key, const std::string& defaultValue);
    static std::string getValueDataDefault(const std::string& key, const std::string& defaultValue,
                                           const std::vector<std::string>& params);
    static std::string replacecrnl(const std::string& data);

    // Parses a whole text file over the table, then ends the "title" lock.
    static void localeDataProc(const std::optional<std::string>& text);
    // Loads the base text file "locale/" + localeName + ".txt" and ends the "title" lock in any case.
    static void initBaseLocale(const std::string& localeName);
    // Refills the table after a language change: the gateway's texts when it takes over loading, else the
    // base texts of the current language. The caller holds the "title" lock and waits for it to end.
    static void reloadLocale();
    static void init() {}

    static void reset();

private:
    static std::string fill(std::string text, const std::vector<std::optional<std::string>>& params);
};

}  // namespace game
