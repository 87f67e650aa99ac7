// Localisation: language choice, text file parsing and look-ups.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/config/Setting.h"
#include "core/foundation/Lock.h"
#include "platform/AssetCatalog.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/ui/Text.h"
#include "shell/locale/Locale.h"

using namespace game;

TEST(LocaleTest, ParsesLineEndsSeparatorsAndBlanks) {
    Lock::start("title");
    // Lines end at CR LF, LF or a lone CR, and each splits at its first "||". Keys are trimmed
    // while texts keep their blanks and any later "||", so B holds " two||x". A line with no
    // separator is skipped.
    Locale::localeDataProc(std::string("A||one\r\n\r\n  B  || two||x\nno separator\rC||\\nline^end\n"));
    // Parsing the texts also ends the lock that was started under "title".
    EXPECT_FALSE(Lock::onLock("title"));
    EXPECT_EQ(Locale::get("A"), "one");
    EXPECT_EQ(Locale::codeDict.at("B"), " two||x");
    EXPECT_EQ(Locale::codeDict.count("no separator"), 0u);
    EXPECT_EQ(Locale::get("C"), "\nline\nend");
    // The table keeps the raw text; a backslash followed by n, and the sign ^, become line breaks
    // only when get reads it.
    EXPECT_EQ(Locale::codeDict.at("C"), "\\nline^end");
    // A later text overrides key by key without emptying the table.
    Locale::localeDataProc(std::string("A||uno"));
    EXPECT_EQ(Locale::get("A"), "uno");
    EXPECT_EQ(Locale::codeDict.count("B"), 1u);
}

TEST(LocaleTest, LookupsAndPlaceholders) {
    Locale::localeDataProc(std::string("T||{0} and {1}\nN||{0}{1}"));
    // A placeholder with no matching parameter stays in the text as it is.
    EXPECT_EQ(Locale::getValue("T", std::vector<std::string>{"x"}), "x and {1}");
    // Placeholders are filled one after another over the whole text, so inserted text is scanned
    // again: "{0}{1}" becomes "{1}{1}" and then "yy". A parameter that itself looks like a
    // placeholder can therefore change.
    EXPECT_EQ(Locale::getValue("N", std::vector<std::string>{"{1}", "y"}), "yy");
    EXPECT_EQ(Locale::getValue("MISSING", std::vector<std::string>{"x"}), std::nullopt);
    EXPECT_EQ(Locale::getOther("MISSING"), std::nullopt);
    EXPECT_EQ(Locale::get("MISSING"), "MISSING");
    // The default text is not used for an unknown key: both default look-ups give the key back, as
    // get does, while getValue and getOther give nullopt.
    EXPECT_EQ(Locale::getDefault("MISSING", "default text"), "MISSING");
    EXPECT_EQ(Locale::getValueDataDefault("MISSING", "d", {"x"}), "MISSING");
    std::vector<std::optional<std::string>> absent{std::nullopt};
    // A parameter that is present but has no value counts as empty text, unlike a parameter
    // missing from the list, which leaves its placeholder.
    EXPECT_EQ(Locale::getValue("T", &absent), " and {1}");
}

TEST(LocaleTest, LanguageChoice) {
    // No stored choice, an unsupported device language: English, and it is stored.
    platform::Device::info().systemLanguage = "Dutch";
    EXPECT_EQ(Locale::getCurLocaleLang(), Language::English);
    EXPECT_EQ(platform::Prefs::GetString("device_lang"), "English");
    // A stored choice is read case-insensitively.
    platform::Prefs::SetString("device_lang", "korean");
    EXPECT_EQ(Locale::getCurLocaleLang(), Language::Korean);
    // A stored text that is no language gives the device language as it comes.
    platform::Prefs::SetString("device_lang", "Klingon");
    // The same device language gave English above, where nothing was stored. With an unreadable
    // stored choice it is returned without the check for supported languages.
    EXPECT_EQ(Locale::getCurLocaleLang(), Language::Dutch);
    // This flag outranks both the stored choice and the device language.
    Setting::isChina = true;
    EXPECT_EQ(Locale::getCurLocaleLang(), Language::ChineseSimplified);
}

TEST(LocaleTest, NamesLogosAndFonts) {
    Locale::localeDataProc(std::string("LANGUAGE_13||Thai name"));
    platform::Prefs::SetString("device_lang", "Thai");
    // The name is itself a localised text, found under LANGUAGE_ and the number of the language.
    EXPECT_EQ(Locale::getCurLangName(), "Thai name");
    EXPECT_EQ(Locale::getLogoSpriteName(Language::Korean), "title_logo_eng");
    EXPECT_EQ(Locale::getLogoSpriteName(Language::Dutch), "title_logo_eng");
    EXPECT_EQ(Locale::getLogoSpriteName(Language::Japanese), "title_logo_jp");
    Locale::initFont({std::make_shared<platform::Font>(platform::Font{"NotoSansJP-Bold"})});
    // Dutch has no font of its own and gets this one, while Korean names a font that is not in the
    // list and gets null.
    EXPECT_EQ(Locale::getFont(Language::Dutch)->name, "NotoSansJP-Bold");
    EXPECT_EQ(Locale::getFont(Language::Korean), nullptr);
}

TEST(LocaleTest, BaseTextsLoadAndAlwaysEndTheLock) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    auto root = std::filesystem::temp_directory_path() / ("locale-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "locale");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // initBaseLocale reads it.
    std::ofstream(root / "locale" / "English.txt") << "HELLO||Hello\n";
    platform::AssetCatalog::setRoot(root.string());
    Lock::start("title");
    Locale::initBaseLocale("English");
    EXPECT_FALSE(Lock::onLock("title"));
    EXPECT_EQ(Locale::get("HELLO"), "Hello");
    Lock::start("title");
    // No file exists for this language. The lock must end all the same, or whatever waits on
    // "title" would stay blocked.
    Locale::initBaseLocale("Vietnamese");
    EXPECT_FALSE(Lock::onLock("title"));
    std::filesystem::remove_all(root);
}

TEST(LocaleTest, TextsTakeTheFontOfTheCurrentOrTheNamedLanguage) {
    Locale::initFont({std::make_shared<platform::Font>(platform::Font{"KoreanRounded_ttf"}),
                      std::make_shared<platform::Font>(platform::Font{"NotoSansSC-Bold"})});
    auto go = platform::GameObject::create("label");
    auto* text = go->addComponent<platform::ui::Text>();
    platform::Prefs::SetString("device_lang", "Korean");
    Locale::setFontByLocale(text);
    EXPECT_EQ(text->font.name, "KoreanRounded_ttf");

    struct Case {
        const char* localeKey;
        const char* font;
    };
    // Names are read case-insensitively; a text that is no language name counts as Korean; a font the
    // list lacks leaves the text without one.
    const Case cases[] = {{"chinesesimplified", "NotoSansSC-Bold"}, {"Klingon", "KoreanRounded_ttf"},
                          {"", "KoreanRounded_ttf"}, {"Japanese", ""}};
    for (auto c : cases) {
        // A known font is set before each look-up, so that a call which changes nothing differs
        // from one which clears the font.
        text->font = platform::Font{"before"};
        Locale::setFontByLocale(text, c.localeKey);
        EXPECT_EQ(text->font.name, c.font) << c.localeKey;
    }
    platform::Prefs::SetString("device_lang", "English");
    Locale::setFontByLocale(text);
    EXPECT_EQ(text->font.name, "");
    // Both forms accept a null text; these calls pass if they return without crashing.
    Locale::setFontByLocale(nullptr);
    Locale::setFontByLocale(nullptr, "Korean");
}
