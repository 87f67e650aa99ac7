// The shipped base texts: every key the client reads exists in English and Korean, with the same
// placeholders in both, and every line of the files parses.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/AssetCatalog.h"
#include "shell/locale/Locale.h"
#include "GamePaths.h"

using namespace game;

namespace {

// Keys the client reads by name (screens, alerts, toasts, time texts, typed names with fixed keys).
const std::vector<std::string> kKeys = {
    "TITLE_STAGE_PREFAB_LOADING_1",
    "TITLE_STAGE_PREFAB_LOADING_2",
    "TITLE_STAGE_PREFAB_LOADING_3",
    "TITLE_PREFAB_LOADING_1",
    "TITLE_PREFAB_LOADING_2",
    "TITLE_PREFAB_LOADING_3",
    "TITLE_PREFAB_LOADING_4",
    "TITLE_PREFAB_LOADING_5",
    "TITLE_LOADING_INFO_SUBJECT",
    "TITLE_LOADING_INFO_DESC",
    "TITLE_AGREE_POPUP_TITLE",
    "TITLE_AGREE_POPUP_DESC",
    "TITLE_AGREE_POPUP_PARTNER",
    "TITLE_AGREE_POPUP_CHECK",
    "TITLE_SETTING_SUPPORT",
    "DIALOG_AGREEMENT_NO_CHK",
    "DIALOGUE_MESSAGE_NEW_VERSION",
    "DIALOGUE_TITLE_NEW_VERSION_DOWN",
    "DIALOGUE_TITLE_NEW_VERSION_CANCEL",
    "DIALOGUE_TITLE_MAINTAIN_BTN_NAME_RETRY",
    "DIALOGUE_TITLE_MAINTAIN_BTN_GAME_EXIT",
    "LOGIN_MAINTAIN_SELECT_SERVER_BTN",
    "IOS_ATT_TITLE_TEXT",
    "IOS_ATT_USE_POLICY",
    "IOS_ATT_PRIVACY_POLICY",
    "IOS_ATT_DESC",
    "IOS_ATT_NEXT",
    "SET_NICKNAME_DESCRIPTION",
    "NAME_DUPLICATE_CHECK",
    "NAME",
    "AVAILABLE_NAME",
    "ALERT_POPUP_BTN_NAME",
    "HAVE_MAX_ACCOUNT",
    "SELECT_ACCOUNT",
    "DIALOG_OK",
    "DIALOG_CANCEL",
    "DIALOG_YESNO_BTN_YES",
    "DIALOG_YESNO_BTN_NO",
    "DIALOGUE_OK",
    "DIALOGUE_NO",
    "GUILD_RAID_OK",
    "DIALOG_NOT_ENOUGH_DIAMOND",
    "QUIT_GAME",
    "SLEEP_MODE_DESCRIPTION",
    "OBTAINED_BY_POST",
    "OBTAIN_REWARD",
    "OBTAIN_DAILY_REWARD_2",
    "DAILY_REWARD_DESCRIPTION_2",
    "DISPATCH_REWARD_POPUP",
    "SOULSTATION_BUY_RESULT_TITLE",
    "SOULSTATION_DISASSEMBLE_RESULT",
    "PIECE_SLOT_ITEM_NAME",
    "PARTY_TITLE",
    "WAITING_TITLE",
    "DUNGEON_CLEAR_RESULT_TITLE",
    "TRAINING_TITLE",
    "TRAINING_USED_TICKET",
    "TRAINING_PRE_BONUS",
    "TRAINING_CURRENT_BONUS",
    "TRAINING_HONORCOIN",
    "REWARD_DUNGEON_RESOURCE",
    "TICKET_COUNT",
    "KOREAN_COUNT",
    "SETTING",
    "SETTING_NAME_SOUND",
    "SETTING_NAME_3",
    "SETTING_NAME_4",
    "SETTING_NAME_14",
    "SETTING_NAME_15",
    "GOOGLE_PLAY_LOGIN",
    "GOOGLE_PLAY_LOGOUT",
    "SINGED_IN_DESCRIPTION",
    "REVIEW_TITLE",
    "REVIEW_DESCRIPTION",
    "REVIEW_NOW",
    "REVIEW_LATER",
    "LANGUAGE_1",
    "LANGUAGE_2",
    "LANGUAGE_3",
    "LANGUAGE_4",
    "LANGUAGE_5",
    "LANGUAGE_6",
    "LANGUAGE_7",
    "LANGUAGE_8",
    "LANGUAGE_9",
    "LANGUAGE_10",
    "LANGUAGE_11",
    "LANGUAGE_13",
    "LANGUAGE_14",
    "LANGUAGE_15",
    "CLIENT_INVALID_URL_OR_PARAMETER",
    "DATA_PARSE_ERROR",
    "SERVER_duplicate_user",
    "SERVER_internal_server_error",
    "SERVER_server_in_maintenance",
    "SERVER_rejoin_delay",
    "SERVER_research_join_delay",
    "ADV_FAILED",
    "STAGE_CHANGING_TRY_LATER",
    "HOUR",
    "EXPIRE_TIME_EXPIRED",
    "EXPIRE_TIME_MINUTE",
    "EXPIRE_TIME_HOUR",
    "EXPIRE_TIME_DAY",
    "MARKET_PRODUCT_TIMER",
    "CASTED_STAGE_SKIP",
    "CASTED_TIME_SCALE",
    "HARVEST_NOTIFICATION_TITLE",
    "HARVEST_NOTIFICATION_DESCRIPTION",
    "TOWER_NOTIFICATION_DESCRIPTION",
    "DUNGEON_NOTIFICATION_DESCRIPTION",
    "TOURNAMENT_MATCH_GROUP1",
    "TOURNAMENT_MATCH_GROUP2",
    "TOURNAMENT_MATCH_GROUP3",
    "TOURNAMENT_MATCH_GROUP4",
    "TOURNAMENT_SCHEDULE_DESC1",
    "TOURNAMENT_SCHEDULE_DESC2",
    "TOURNAMENT_SCHEDULE_DESC3",
    "TOURNAMENT_SCHEDULE_DESC4",
    "TOURNAMENT_SCHEDULE_DESC5",
    "TOURNAMENT_SCHEDULE_DESC6",
    "TOURNAMENT_SCHEDULE_DESC7",
    "TOURNAMENT_SEASON_ROUND1",
    "TOURNAMENT_SEASON_ROUND2",
    "TOURNAMENT_SEASON_ROUND3",
    "TOURNAMENT_SEASON_ROUND4",
    "TOURNAMENT_SEASON_ROUND5",
    "TOURNAMENT_SEASON_ROUND6",
    "TOURNAMENT_SEASON_ROUND7",
    "TOURNAMENT_SEASON_ROUND8",
    "UNIT_GROUP_1",
    "UNIT_GROUP_2",
    "UNIT_GROUP_3",
    "STAT_DAMAGE",
    "STAT_HP",
    "STAT_SPEED",
    "STAT_SKILL_CAST_CHANCE",
    "STAT_MOVE_SPEED",
    "DAMAGE_TYPE_1",
    "DAMAGE_TYPE_2",
    "PROMOTION_TARGET_1",
    "PROMOTION_TARGET_2",
    "PROMOTION_TARGET_3",
    "PROMOTION_TARGET_4",
    "PROMOTION_TARGET_5",
    "PROMOTION_TARGET_6",
    "PROMOTION_APPLY_TARGET",
    "PROMOTION_CONDITION_1",
    "PROMOTION_CONDITION_3",
    "PROMOTION_CONDITION_4",
    "PROMOTION_CONDITION_6",
    "PROMOTION_CONDITION_7",
    "DMON_MISSION_DESCRIPTION_1",
    "DMON_MISSION_DESCRIPTION_3",
    "DMON_MISSION_DESCRIPTION_4",
    "DMON_MISSION_DESCRIPTION_5",
    "DUNGEON_NAME_",
    "DUNGEON_NAME_1",
    "DUNGEON_NAME_2",
    "DUNGEON_NAME_3",
    "DUNGEON_NAME_4",
    "DUNGEON_NAME_5",
    "DUNGEON_NAME_6",
    "DAY_OF_WEEK_1",
    "DAY_OF_WEEK_2",
    "DAY_OF_WEEK_3",
    "DAY_OF_WEEK_4",
    "DAY_OF_WEEK_5",
    "DAY_OF_WEEK_6",
    "DAY_OF_WEEK_7",
    "PICKABLE_SOULSTONE_TICKET",
    "PICKABLE_TRANSTONE_TICKET",
    "PICKABLE_GUARDIAN_TICKET",
    "PICKABLE_EQUIPMENT_TICKET",
    "PICKABLE_GUARDIAN_CLOTHES_TICKET",
    "PICKABLE_DMON_FRAGMENT_TICKET",
    "PICKABLE_DMON_TICKET",
    "PICKABLE_GUARDIAN_RANK_TICKET",
    "CUTSCENE_TITLE_INTRO",
    "CUTSCENE_TITLE_HERBVILLAGE",
    "CUTSCENE_TITLE_HOLYCITY_1",
    "CUTSCENE_TITLE_HOLYCITY_2",
    "CUTSCENE_TITLE_CENTRALBRIDGE",
    "CUTSCENE_TITLE_FIGHTERS_1",
    "CUTSCENE_TITLE_FIGHTERS_2",
    "CUTSCENE_TITLE_TIGHTNESS",
    "CUTSCENE_TITLE_HIGHLANDS",
    "CUTSCENE_TITLE_DEMONGOTCHA_1",
    "CUTSCENE_TITLE_DEMONGOTCHA_2",
    "CUTSCENE_NAME_100",
    "CUTSCENE_NAME_101",
    "CUTSCENE_NAME_102",
    "CUTSCENE_NAME_103",
    "CUTSCENE_NAME_104",
    "CUTSCENE_NAME_105",
    "CUTSCENE_NAME_106",
    "CUTSCENE_NAME_107",
    "CUTSCENE_NAME_108",
    "CUTSCENE_NAME_109",
    "REWARD",
    "DRAGON_GEM",
    "YELLOW_GEM",
    "DUNGEON_RESOURCE_1",
    "DUNGEON_RESOURCE_2",
    "DUNGEON_RESOURCE_3",
    "DUNGEON_RESOURCE_4",
    "DUNGEON_RESOURCE_5",
    "DUNGEON_TICKET",
    "PYRAMID_TICKET",
    "ALLY_NAME_124",
    "DMON_EGG_TITLE",
    "DMON_FLAGMENT_TITLE",
    "ITEM_FLASK",
    "ITEM_DIAMOND",
    "ITEM_HONOR_COIN",
    "ITEM_RECRUIT_TICKET",
    "ITEM_PROMOTION_TICKET",
    "FORCECOIN_COUNT",
    "ITEM_MATERIAL",
    "ITEM_SHARD",
    "SEARCH",
    "SUBMIT",
    "PHYSICAL",
    "ABILITY",
    "SETTING_NAME_10",
    "LIMITED_DUNGEON_POSSESSED_POINT",
};

// Each name serves both as the argument of initBaseLocale and as the file name under locale/, so
// the spelling must match the file. A language added here is covered by the two tests that loop
// over this list; the tests that compare or count placeholders name their languages themselves.
const char* const kLanguages[] = {"English", "Korean"};

// The table of one language's base file, as the client reads it.
std::map<std::string, std::string> baseTexts(const std::string& language) {
    platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
    // The dictionary is static and shared by all loads. Without the clear, keys left from the
    // previous language could hide ones that this language lacks.
    Locale::codeDict.clear();
    Locale::initBaseLocale(language);
    // Returns a copy, so a caller can hold the English table while a second call refills the
    // dictionary with Korean. Being a map, it holds each key once, which the line count test
    // relies on.
    return {Locale::codeDict.begin(), Locale::codeDict.end()};
}

// The placeholders of a text with their counts: "{0} of {1} ({0})" gives {0}: 2, {1}: 1.
std::map<std::string, int> placeholders(const std::string& text) {
    std::map<std::string, int> out;
    // The search resumes one character after the last "{", not after a closing brace. In "{{0}"
    // the brace at 0 is followed by no digit and is passed over, then the one at 1 gives "{0}".
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        // Moves past the digits after the brace. The cast is needed because isdigit is undefined
        // for negative values, and the UTF-8 bytes of Korean text are negative where char is
        // signed.
        size_t end = open + 1;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        // Requires at least one digit and a closing brace right after the digits, so "{}",
        // "{name}" and an unfinished "{1" are not counted. The stored key includes both braces:
        // for "{12}" at 0, end is 3 and the length is 3 - 0 + 1 = 4.
        if (end > open + 1 && end < text.size() && text[end] == '}') ++out[text.substr(open, end - open + 1)];
    }
    return out;
}

// Counts the non-empty lines straight from the file, without Locale, so that the parsed table has
// an independent number to be compared with. A file that cannot be opened gives 0.
int lineCount(const std::string& language) {
    // Built in steps: g++ 12 flags the chained temporaries with a false out-of-bounds warning.
    std::string path = GAME_ASSETS_DIR;
    path += "/locale/";
    path += language;
    path += ".txt";
    std::ifstream in(path);
    int n = 0;
    // getline also returns a last line that has no newline at its end, so that line is counted
    // too.
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) ++n;
    return n;
}

}  // namespace

TEST(BaseTextsTest, EveryKeyTheClientReadsIsInEachShippedLanguage) {
    for (const char* language : kLanguages) {
        auto texts = baseTexts(language);
        // Stops here when nothing was loaded, instead of reporting the first key as missing.
        ASSERT_FALSE(texts.empty()) << language;
        for (const auto& key : kKeys) {
            auto it = texts.find(key);
            // Has to be an ASSERT because the iterator is dereferenced next. It ends the whole
            // test, so one run reports only the first missing key, while empty texts are all
            // reported.
            ASSERT_NE(it, texts.end()) << language << " lacks " << key;
            EXPECT_FALSE(it->second.empty()) << language << " " << key;
        }
    }
}

TEST(BaseTextsTest, EveryLineParsesToItsOwnKey) {
    // Keys are unique in the table, so a file of 10 lines with one key repeated gives 9 against 10
    // and fails. The cast matches the int that lineCount returns.
    for (const char* language : kLanguages)
        EXPECT_EQ(static_cast<int>(baseTexts(language).size()), lineCount(language))
            << language << ": a line without separator, or a key given twice";
}

TEST(BaseTextsTest, BothLanguagesHoldTheSameKeysWithTheSamePlaceholders) {
    auto english = baseTexts("English");
    auto korean = baseTexts("Korean");
    // Walks the English keys, which finds those missing in Korean and compares the placeholders of
    // every shared key.
    for (const auto& [key, text] : english) {
        auto it = korean.find(key);
        ASSERT_NE(it, korean.end()) << "Korean lacks " << key;
        // Compares which placeholders occur and how often, but not their order, so a translation
        // may move them: "{0} of {1}" matches "{1} / {0}", while "{0} {0}" does not match "{0}".
        EXPECT_EQ(placeholders(text), placeholders(it->second)) << key;
    }
    // The other direction needs only the key check, since the loop above has already compared the
    // texts of all shared keys.
    for (const auto& [key, text] : korean) EXPECT_TRUE(english.count(key)) << "English lacks " << key;
}

TEST(BaseTextsTest, TheListedPlaceholdersAreTheOnesTheCallersFill) {
    auto english = baseTexts("English");
    // The number is how many different placeholders the text holds, not how often they occur: "{0}
    // and {0}" counts as 1. An entry of 0 demands a text without any. Only English is checked
    // here; Korean follows through the test above, which requires equal placeholders.
    const std::pair<const char*, int> filled[] = {
        {"CLIENT_INVALID_URL_OR_PARAMETER", 1},
        {"SERVER_rejoin_delay", 1},
        {"SERVER_research_join_delay", 1},
        {"EXPIRE_TIME_MINUTE", 1},
        {"EXPIRE_TIME_HOUR", 1},
        {"EXPIRE_TIME_DAY", 1},
        {"MARKET_PRODUCT_TIMER", 2},
        {"CASTED_STAGE_SKIP", 1},
        {"CASTED_TIME_SCALE", 1},
        {"AVAILABLE_NAME", 1},
        {"OBTAINED_BY_POST", 1},
        {"TICKET_COUNT", 1},
        {"KOREAN_COUNT", 1},
        {"SOULSTATION_DISASSEMBLE_RESULT", 1},
        {"PIECE_SLOT_ITEM_NAME", 1},
        {"PROMOTION_APPLY_TARGET", 1},
        {"HOUR", 0},
        {"EXPIRE_TIME_EXPIRED", 0},
        {"SERVER_server_in_maintenance", 0},
        {"ITEM_DIAMOND", 1},
        {"ITEM_SHARD", 1},
        {"FORCECOIN_COUNT", 1},
    };
    for (auto [key, count] : filled) {
        // Guards the at() below, which would throw for a missing key.
        ASSERT_TRUE(english.count(key)) << key;
        auto found = placeholders(english.at(key));
        EXPECT_EQ(static_cast<int>(found.size()), count) << key;
        // The size alone would accept "{1} {2}" for a count of 2. The loop also demands that the
        // numbers run from 0 to count - 1, here "{0}" and "{1}". For a count of 0 it does not run
        // and the size check decides.
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(found.count("{" + std::to_string(i) + "}")) << key << " " << i;
    }
}
