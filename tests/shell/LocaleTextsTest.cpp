// The shipped text files line by line: their form, their keys and order, texts the screens show, and a line
// for every key the source passes by name to a text look-up.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/AssetCatalog.h"
#include "shell/locale/Locale.h"
#include "GamePaths.h"

using namespace game;

namespace {

// The number counts from 1, as an editor does, so a failure message points at the line in the
// file.
struct LocaleTextsLine {
    int number;
    std::string text;
};

std::vector<LocaleTextsLine> localeTextsLines(const std::string& language) {
    std::string path = GAME_ASSETS_DIR;
    path += "/locale/";
    path += language;
    path += ".txt";
    // Binary mode keeps carriage returns in the text, which lets the form test find them. A file
    // that cannot be opened gives an empty list, not an error.
    std::ifstream in(path, std::ios::binary);
    std::vector<LocaleTextsLine> out;
    int n = 0;
    for (std::string line; std::getline(in, line);) out.push_back({++n, line});
    return out;
}

// For a line without a separator, find gives npos and the whole line is taken as the key.
std::string localeTextsKey(const std::string& line) { return line.substr(0, line.find("||")); }

// Keys come in file order with repeats kept, since one test compares the order of the two files.
std::vector<std::string> localeTextsKeys(const std::string& language) {
    std::vector<std::string> keys;
    for (const auto& l : localeTextsLines(language)) keys.push_back(localeTextsKey(l.text));
    return keys;
}

// The cast is needed because std::isalnum is undefined for negative values, which bytes outside
// ASCII have where char is signed.
bool localeTextsKeyChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The literal keys passed first to Locale::get, getValue, getDefault, getValueDataDefault or getOther, where
// the literal is the whole argument (not the start of a composed key).
std::map<std::string, std::string> localeTextsLiteralLookups(const std::filesystem::path& root) {
    static const std::set<std::string> kLookups = {"get", "getValue", "getDefault", "getValueDataDefault",
                                                   "getOther"};
    // Maps each key to the name of one file that uses it, for the failure message.
    std::map<std::string, std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path());
        std::stringstream buf;
        buf << in.rdbuf();
        const std::string s = buf.str();
        // This is a plain text search, so look-ups inside comments and strings of the source count
        // too. The search goes on from at + 1, so a look-up nested in the arguments of another is
        // found as well.
        for (size_t at = s.find("Locale::"); at != std::string::npos; at = s.find("Locale::", at + 1)) {
            // 8 is the length of "Locale::".
            size_t i = at + 8;
            size_t nameEnd = i;
            while (nameEnd < s.size() && localeTextsKeyChar(s[nameEnd])) ++nameEnd;
            // The whole identifier is compared, so getCurLangName is not mistaken for get.
            if (!kLookups.count(s.substr(i, nameEnd - i))) continue;
            i = nameEnd;
            if (i >= s.size() || s[i] != '(') continue;
            ++i;
            while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
            // A variable or an expression as first argument cannot be checked by name and is
            // passed over.
            if (i >= s.size() || s[i] != '"') continue;
            size_t keyEnd = ++i;
            while (keyEnd < s.size() && localeTextsKeyChar(s[keyEnd])) ++keyEnd;
            // The literal must be closed directly after key characters and must not be empty, so
            // one holding blanks or escapes is skipped.
            if (keyEnd >= s.size() || s[keyEnd] != '"' || keyEnd == i) continue;
            size_t after = keyEnd + 1;
            while (after < s.size() && std::isspace(static_cast<unsigned char>(s[after]))) ++after;
            // What follows the literal decides whether it is the whole argument: get("STEP") and
            // getValue("STEP", p) count, while in get("ALLY_NAME_" + id) the plus sign marks a
            // composed key, which has no line of its own.
            if (after >= s.size() || (s[after] != ',' && s[after] != ')')) continue;
            // emplace keeps the first file found for a key and ignores later uses.
            found.emplace(s.substr(i, keyEnd - i), entry.path().filename().string());
        }
    }
    return found;
}

const char* const kLocaleTextsLanguages[] = {"English", "Korean"};

}  // namespace

TEST(LocaleTextsTest, EveryLineIsOneKeyAndItsTextAndNoKeyRepeats) {
    for (const char* language : kLocaleTextsLanguages) {
        const auto lines = localeTextsLines(language);
        // Guards against a missing or cut file: with no lines the loop below would check nothing
        // and the test would pass.
        ASSERT_GT(lines.size(), 900u) << language;
        std::map<std::string, int> firstLine;
        for (const auto& [number, text] : lines) {
            const auto sep = text.find("||");
            // This must stop the test, because the key and the text are cut out at sep below.
            ASSERT_NE(sep, std::string::npos) << language << " line " << number << ": " << text;
            const std::string key = text.substr(0, sep);
            EXPECT_FALSE(key.empty()) << language << " line " << number;
            for (char c : key) EXPECT_TRUE(localeTextsKeyChar(c)) << language << " line " << number << ": " << key;
            EXPECT_FALSE(text.substr(sep + 2).empty()) << language << " line " << number << ": " << key;
            EXPECT_EQ(text.find('\r'), std::string::npos) << language << " line " << number << ": " << key;
            // When the key is already there, emplace leaves it and returns the existing entry, so
            // the message can name both lines.
            auto [it, fresh] = firstLine.emplace(key, number);
            EXPECT_TRUE(fresh) << language << ": " << key << " on lines " << it->second << " and " << number;
        }
    }
}

TEST(LocaleTextsTest, BothFilesHoldTheSameKeysInTheSameOrder) {
    const auto english = localeTextsKeys("English");
    const auto korean = localeTextsKeys("Korean");
    // Equal sizes are required before the loop, which indexes both lists by the same i. The loop
    // then stops at its first mismatch, since one line out of place would shift all that follow.
    ASSERT_EQ(english.size(), korean.size());
    for (size_t i = 0; i < english.size(); ++i)
        ASSERT_EQ(english[i], korean[i]) << "line " << i + 1;
}

TEST(LocaleTextsTest, ScreensReadTheirTexts) {
    platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
    // Loading adds to the table without emptying it, so texts left by another test could hide a
    // line missing from the file.
    Locale::codeDict.clear();
    Locale::initBaseLocale("English");
    struct Case {
        const char* key;
        std::vector<std::string> params;
        const char* expected;
    };
    // Parameters fill {0}, {1} and so on by position. A leading blank belongs to the parameter, as
    // in " 0/3", and a surplus one is ignored, as the "0" given with DMON_INDIVI_DESCRIPTOIN_2.
    const Case cases[] = {
        {"ALERT_LAST_STAGE", {}, "This is the last floor."},
        {"CANNOT_ENTRY_DUNGEON_REASON_DAY_OF_WEEK", {"Mon, Wed"}, "This dungeon is open only on Mon, Wed."},
        {"CANNOT_ENTRY_DUNGEON_REASON_NO_IN_PARTY",
         {"Feather dungeon", "Patch", "Publi"},
         "Only Patch and Publi guardians can enter Feather dungeon. Put one in the party."},
        {"DEMON_EGG_DAILY_BUY", {"7", "10"}, "Eggs left to buy today 7/10"},
        {"DEL_CORP_ASK_PROC", {}, "Recycle these guardians? They are gone for good."},
        {"DEL_CORP_REMAIN_TIME", {"4", "5"}, "Left today 4/5"},
        {"DIALOG_NOT_ENOUGH_HONOR_TOKEN", {}, "Not enough honor tokens."},
        {"SOULSTONE_DISASSEMBLE_DIALOG", {"Mars", "12", "12"}, "Break down 12 soul stones of Mars into 12 soul dust?"},
        {"SOULSTONE_ASSEMBLE_DIALOG",
         {"100", "Mars", "1", "5"},
         "Use 100 soul dust to make 1 soul stones of Mars (grade 5)?"},
        {"RECRUIT_FREE_CHANCE", {" 0/3"}, "Tries 0/3"},
        {"RECRUIT_REFRESH_REMAIN_COUNT", {"1", "3"}, "Refreshes left today 1/3"},
        {"SELECT_CLOTHES", {"4", "2"}, "Choose 2 outfits of grade 4"},
        {"PARTY_SUCCESS_PARTICIPATE", {"Mars"}, "Mars joined the party."},
        {"OBTAIN_DUNGEON_EXP", {"1.2K"}, "Dungeon EXP +1.2K"},
        {"DMON_EVO_INFORMATION_DESCRIPTION", {"Baby", "Child"}, "Baby → Child"},
        {"SOMEONE_PROMOTION_DESCRIPTION", {"Ann", "Mars", "Rank 3"}, "Ann promoted Mars to Rank 3!"},
        {"MAIL_ASK_DELETE", {}, "Delete this mail?"},
        {"POST_BOX_ALL_DESCRPITION", {}, "Claim all rewards in your mailbox?"},
        {"CONTENT_OPEN_LIMIT_LEVEL", {"30"}, "Opens at level 30"},
        {"CONTENT_OPEN_NAME_DMON_WORLD", {}, "Dmon world"},
        {"ITEM_SOUL_STONE_NAME", {"Mars"}, "Soul stone of Mars"},
        {"PATCH_TRANSTONE_COUNT", {"6"}, "Patch transforce stone x6"},
        {"NOT_ENOUGH_PUBLI_TRANSTONE", {}, "Not enough Publi transforce stones."},
        {"PROMOTION_GRADE_5", {}, "Rank 5"},
        {"DEL_CORP_INFO_4", {}, "Now and then recycling is a great success and gives more."},
        {"EXIT_PVP", {}, "Leave the match? It counts as a loss."},
        {"ALLY_NAME_3", {}, "Mars"},
        {"DMON_NAME_8", {}, "Onyx"},
        {"TUTORIAL_WORLD_2", {}, "Tap a place on the map to go there."},
        {"PROMOTION_DESCRIPTION_2", {"While owned", "3"}, "While owned: all allies' damage +3%"},
        {"DMON_INDIVI_DESCRIPTOIN_2", {"Passive", "Mars", "5", "0"}, "Passive: Mars damage +5%"},
        {"OVER_TIME", {}, "Offline rewards"},
        {"STEP", {"3"}, "3"},
    };
    for (const auto& c : cases) {
        // getValue is used because it gives nullopt for a missing key, while get would return the
        // key and blur a missing line with a wrong text.
        auto text = Locale::getValue(c.key, c.params);
        ASSERT_TRUE(text.has_value()) << c.key;
        EXPECT_EQ(*text, c.expected) << c.key;
    }
    // Named placeholders stay for the composing code to fill.
    EXPECT_EQ(Locale::get("PASSIVE_DESCRIPTION_7"), "Health +{value}%");
    // Only numbered placeholders are filled by the look-ups, so names in braces such as {chance}
    // and {dt} must come through unchanged.
    EXPECT_EQ(Locale::get("ACTIVE_SKILL_DESCRIPTION_skill_fatality"),
              "{chance}% chance to fire {count} bolts, each dealing {damage}% {dt} damage.");
    // Leaves no shipped texts behind for later tests that expect a key to be missing.
    Locale::codeDict.clear();
}

TEST(LocaleTextsTest, EveryKeyTheSourcePassesByNameHasALine) {
    // The source tree is found relative to the test data directory, so the two must keep their
    // places beside each other.
    const auto lookups = localeTextsLiteralLookups(std::filesystem::path(GAME_TEST_DATA_DIR) / ".." / "src");
    // The scan itself: it must see plain, placeholder and default look-ups, and skip composed keys.
    ASSERT_TRUE(lookups.count("ALERT_LAST_STAGE"));
    ASSERT_TRUE(lookups.count("DEL_CORP_REMAIN_TIME"));
    ASSERT_TRUE(lookups.count("ALLY_CHANGE_PARTY_MESSAGE"));
    // This key is only the start of a composed one; finding it would mean that the check after the
    // closing quote no longer works.
    ASSERT_FALSE(lookups.count("TOURNAMENT_MATCH_GROUP"));
    // A scan that silently found little would let the loop below pass, so a minimum count is
    // required as well.
    ASSERT_GT(lookups.size(), 400u);
    for (const char* language : kLocaleTextsLanguages) {
        const auto keys = localeTextsKeys(language);
        // A set makes each look-up cheap; order and repeats, which the other tests check, do not
        // matter here.
        const std::set<std::string> have(keys.begin(), keys.end());
        for (const auto& [key, file] : lookups) EXPECT_TRUE(have.count(key)) << language << " lacks " << key << " (" << file << ")";
    }
}
