// Localisation service: language choice, text table and look-ups, fonts and logos.
#include "shell/locale/Locale.h"

#include "core/config/Setting.h"
#include "core/config/Texts.h"
#include "core/foundation/Lock.h"
#include "core/foundation/Log.h"
#include "core/net/VexaManager.h"
#include "core/util/ZUtil.h"
#include "platform/AssetCatalog.h"
#include "platform/Device.h"
#include "platform/Prefs.h"
#include "platform/Reset.h"
#include "platform/ui/Text.h"

namespace game {

// Holds each text as it was stored; line breaks are converted at look-up, so getRaw can still hand
// out the stored form.
std::unordered_map<std::string, std::string> Locale::codeDict;
std::map<std::string, std::shared_ptr<platform::Font>> Locale::avilableFontDict;

namespace {
const bool kLocaleReset = platform::onReset([] { Locale::reset(); });
// core's services read the texts and the language through these.
const bool kLocaleTexts = Texts::get.provide(&Locale::get) &&
                          Texts::language.provide(&Locale::getCurLocaleLang) &&
                          Texts::parse.provide(&Locale::localeDataProc) &&
                          Texts::loadBase.provide(&Locale::initBaseLocale);

void replaceEach(std::string& s, const std::string& from, const std::string& to) {
    // An empty from would match at every position, and with an empty to the loop would never end.
    if (from.empty()) return;
    size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
        s.replace(pos, from.size(), to);
        // Continues behind the inserted text, so a value that contains from is not replaced again
        // within this pass.
        pos += to.size();
    }
}

std::string trim(const std::string& s) {
    const char* ws = " \t\r\n\v\f";
    auto b = s.find_first_not_of(ws);
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(ws);
    // Both ends are inclusive, hence the + 1: for " ab " b is 1 and e is 2, which gives a length
    // of 2.
    return s.substr(b, e - b + 1);
}

struct LangRow {
    Language lang;
    const char* font;
    const char* logo;
    const char* nameKey;
};
// One row per language, as the maps built from it are keyed by language. The number in nameKey is
// part of a text key and not a row index: Italian has 11 and the next row, Thai, has 13.
const LangRow kLocaleRows[] = {
    {Language::Korean, "KoreanRounded_ttf", "title_logo_eng", "LANGUAGE_1"},
    {Language::English, "NotoSansJP-Bold", "title_logo_eng", "LANGUAGE_2"},
    {Language::ChineseSimplified, "NotoSansSC-Bold", "title_logo_cn_simplified", "LANGUAGE_3"},
    {Language::ChineseTraditional, "NotoSansTC-Bold", "title_logo_cn_traditional", "LANGUAGE_4"},
    {Language::Japanese, "NotoSansJP-Bold", "title_logo_jp", "LANGUAGE_5"},
    {Language::Russian, "NotoSans-Bold", "title_logo_eng", "LANGUAGE_6"},
    {Language::Spanish, "NotoSans-Bold", "title_logo_eng", "LANGUAGE_7"},
    {Language::Portuguese, "NotoSans-Bold", "title_logo_eng", "LANGUAGE_8"},
    {Language::German, "NotoSansJP-Bold", "title_logo_eng", "LANGUAGE_9"},
    {Language::French, "NotoSans-Bold", "title_logo_eng", "LANGUAGE_10"},
    {Language::Italian, "NotoSans-Bold", "title_logo_eng", "LANGUAGE_11"},
    {Language::Thai, "NotoSansThai-Black", "title_logo_eng", "LANGUAGE_13"},
    {Language::Indonesian, "NotoSans-Bold", "title_logo_eng", "LANGUAGE_14"},
    {Language::Vietnamese, "NotoSans-Bold", "title_logo_eng", "LANGUAGE_15"},
};
}  // namespace

const std::map<Language, std::string>& Locale::localeFont() {
    static const std::map<Language, std::string> m = [] {
        std::map<Language, std::string> r;
        for (auto& row : kLocaleRows) r[row.lang] = row.font;
        return r;
    }();
    return m;
}

const std::map<Language, std::string>& Locale::localeLogo() {
    static const std::map<Language, std::string> m = [] {
        std::map<Language, std::string> r;
        for (auto& row : kLocaleRows) r[row.lang] = row.logo;
        return r;
    }();
    return m;
}

// Afterwards get answers with the keys themselves and getFont with null until texts and fonts are
// loaded again. The stored language choice stays.
void Locale::reset() {
    codeDict.clear();
    avilableFontDict.clear();
}

// The order decides: the China setting overrides everything, then a stored choice, then the
// device's language. The first call without a stored choice also writes one, so this getter can
// change the preferences.
Language Locale::getCurLocaleLang() {
    if (Setting::isChina) return Language::ChineseSimplified;
    auto system = languageFromName(platform::Device::info().systemLanguage).value_or(Language::Unknown);
    if (platform::Prefs::HasKey("device_lang")) {
        auto stored = languageFromName(platform::Prefs::GetString("device_lang", ""));
        return stored.value_or(system);
    }
    // A device language that is not supported becomes English. The result is stored, so a later
    // change of the device's language no longer alters the game's.
    Language lang = isSupportedLanguage(system) ? system : Language::English;
    setCurLocaleLang(lang);
    return lang;
}

// Stores the name that getCurLocaleLang reads back. The text table is untouched; reloadLocale has
// to run for the texts to follow.
void Locale::setCurLocaleLang(Language language) {
    Log::i(std::string("setCurLocaleLang = ") + languageName(language));
    platform::Prefs::SetString("device_lang", languageName(language));
}

std::string Locale::getCurLangName() {
    auto lang = getCurLocaleLang();
    for (auto& row : kLocaleRows)
        if (row.lang == lang) return get(row.nameKey);
    return "";
}

// Replaces the whole font list. Fonts are found by their own name, which must equal a font name in
// kLocaleRows or otherFont; null entries are skipped, and of two fonts with one name the later
// stays.
void Locale::initFont(const std::vector<std::shared_ptr<platform::Font>>& fontList) {
    avilableFontDict.clear();
    for (auto& f : fontList)
        if (f) avilableFontDict[f->name] = f;
}

std::shared_ptr<platform::Font> Locale::getFont(Language language) {
    auto it = localeFont().find(language);
    // A language without a row uses otherFont. That font can be absent from the list too, in which
    // case the result is null.
    const std::string& name = it != localeFont().end() ? it->second : otherFont;
    auto f = avilableFontDict.find(name);
    return f != avilableFontDict.end() ? f->second : nullptr;
}

void Locale::setFontByLocale(platform::ui::Text* text) {
    if (!text) return;
    auto font = getFont(getCurLocaleLang());
    // A missing font is written as an empty Font, so the text does not keep the font of the
    // language before.
    text->font = font ? *font : platform::Font{};
}

void Locale::setFontByLocale(platform::ui::Text* text, const std::string& localeKey) {
    if (!text) return;
    auto font = getFont(languageFromName(localeKey).value_or(Language::Korean));
    text->font = font ? *font : platform::Font{};
}

std::string Locale::getLogoSpriteName(Language language) {
    auto it = localeLogo().find(language);
    // The at() cannot throw, because kLocaleRows has a row for English.
    return it != localeLogo().end() ? it->second : localeLogo().at(Language::English);
}

std::string Locale::replacecrnl(const std::string& data) { return *ZUtil::replacecrnl(data); }

std::string Locale::get(const std::string& key) {
    auto it = codeDict.find(key);
    return it != codeDict.end() ? replacecrnl(it->second) : key;
}

std::optional<std::string> Locale::getOther(const std::string& key) {
    auto it = codeDict.find(key);
    if (it == codeDict.end()) return std::nullopt;
    return replacecrnl(it->second);
}

// Placeholder {i} takes params[i], and none counts as empty: "{0}/{1}" with "3" and none becomes
// "3/". Placeholders beyond the last parameter stay in the text.
std::string Locale::fill(std::string text, const std::vector<std::optional<std::string>>& params) {
    for (size_t i = 0; i < params.size(); ++i)
        replaceEach(text, "{" + std::to_string(i) + "}", params[i].value_or(""));
    return text;
}

// Null params return the text with its placeholders still in it; a missing key gives none before
// params matter.
std::optional<std::string> Locale::getValue(const std::string& key,
                                            const std::vector<std::optional<std::string>>* params) {
    auto text = getOther(key);
    if (!text) return std::nullopt;
    if (!params) return text;
    return fill(*text, *params);
}

std::optional<std::string> Locale::getValue(const std::string& key, const std::vector<std::string>& params) {
    std::vector<std::optional<std::string>> p(params.begin(), params.end());
    return getValue(key, &p);
}

std::string Locale::getDefault(const std::string& key, const std::string& /*defaultValue*/) { return get(key); }

std::string Locale::getValueDataDefault(const std::string& key, const std::string& /*defaultValue*/,
                                        const std::vector<std::string>& params) {
    auto v = getValue(key, params);
    return v ? *v : key;
}

// Merges into the table: a key that is already there gets the new text, other keys stay. Only the
// key is trimmed, so the line " A || x" stores " x" under "A".
void Locale::localeDataProc(const std::optional<std::string>& text) {
    if (text && !text->empty()) {
        const std::string& s = *text;
        size_t i = 0;
        while (i < s.size()) {
            // Either character ends a line. With "\r\n" the piece between the two is empty and the
            // e > i test skips it, as it does blank lines.
            size_t e = s.find_first_of("\r\n", i);
            if (e == std::string::npos) e = s.size();
            if (e > i) {
                std::string line = s.substr(i, e - i);
                // Only the first separator splits, so "K||a||b" stores "a||b" under "K". A line
                // without a separator is ignored.
                auto sep = line.find(DELIMITER_LOCALE_SE);
                if (sep != std::string::npos)
                    codeDict[trim(line.substr(0, sep))] = line.substr(sep + DELIMITER_LOCALE_SE.size());
            }
            i = e + 1;
        }
    }
    // Outside the if, so that empty or absent text also ends the lock and nobody waits for it in
    // vain.
    Lock::end("title");
}

void Locale::initBaseLocale(const std::string& localeName) {
    std::string key = "locale/" + localeName + ".txt";
    Log::i("load locale name : " + key);
    auto handle = platform::AssetCatalog::loadAsset(platform::AssetKind::Text, key);
    const auto& asset = handle->waitForCompletion();
    if (asset) localeDataProc(asset->data);
    // When the asset is missing localeDataProc does not run, so the lock has to be ended here as
    // well.
    Lock::end("title");
}

void Locale::reloadLocale() {
    // Parsing only merges, so without this a key that the new language lacks would go on showing
    // the old language's text.
    codeDict.clear();
    // checkLocale is asked only when login is in use. When it answers true, the base texts are not
    // loaded here.
    if (Setting::useLogin && VexaManager::checkLocale()) return;
    initBaseLocale(languageName(getCurLocaleLang()));
}

}  // namespace game
