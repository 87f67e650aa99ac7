// A guild level row.
#include "guild/GuildLevelSlot.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "core/foundation/Log.h"
#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "player/Reward.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

using platform::ui::requireElement;
using platform::ui::Text;

// Writes one guild level model into the texts of a row and turns its numbers into plain decimals.
// Build binds the elements on first use, keeps the model and rewrites each text, so a row can be
// reused for another level. Fonts are set separately by initLocale, which leaves the content
// alone.
constexpr const char* kGuildLevelSlotTag = "GuildLevelSlot";

// Bonus text keys by buf_type.
constexpr std::pair<const char*, const char*> kGuildLevelSlotBonus[] = {
    {"GuildMemberMaxCount", "GUILD_BONUS_DESCRIPTION_1"},
    {"Inc Miner Collecting Value", "GUILD_BONUS_DESCRIPTION_2"},
    {"Inc Critical Damage", "GUILD_BONUS_DESCRIPTION_3"},
    {"Inc Health", "GUILD_BONUS_DESCRIPTION_4"},
    {"Inc Damage", "GUILD_BONUS_DESCRIPTION_5"},
    {"Inc Dragon Gem", "GUILD_BONUS_DESCRIPTION_6"}};

}  // namespace

// Formats with %.7g and rewrites the result only if that gave an exponent. 12345678 becomes
// 1.234568e+07, is read back as 12345680 and printed as "12345680". Infinity and NaN give "0".
std::string GuildLevelSlot::plainNumber(double value) {
    if (!std::isfinite(value)) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7g", value);
    // Seven significant digits of a large value, written out without an exponent.
    if (std::string_view(buf).find('e') != std::string_view::npos) {
        double rounded = 0;
        std::sscanf(buf, "%lf", &rounded);
        std::snprintf(buf, sizeof buf, "%.0f", rounded);
        // Only tiny values get here with a rounded value below 1, because zero prints as "0"
        // without an exponent. log10 therefore never receives 0.
        if (std::fabs(rounded) < 1) {
            // Below 1e-4: as many decimals as seven significant digits need, trailing zeros dropped.
            const int decimals = 6 - static_cast<int>(std::floor(std::log10(std::fabs(value))));
            // For 0.00001234 the floor of log10 is -5, so decimals is 11; the text 0.00001234000
            // then loses its zeros and ends as 0.00001234.
            std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
            std::string out = buf;
            while (!out.empty() && out.back() == '0') out.pop_back();
            // Drops a decimal point left bare once the zeros are gone.
            if (!out.empty() && out.back() == '.') out.pop_back();
            return out;
        }
    }
    return buf;
}

void GuildLevelSlot::initUI() {
    if (onInit) return;
    auto* root = gameObject();
    textLevel = requireElement<Text>(root, "frame/LevelFrame/Text");
    textAttendance = requireElement<Text>(root, "frame/Award/Text_DailyCheckAward");
    textBonus = requireElement<Text>(root, "frame/Award/Text_DeptLevelAward");
    onInit = true;
    initLocale();
}

void GuildLevelSlot::initLocale() {
    for (auto* t : {textLevel, textAttendance, textBonus})
        if (t) Locale::setFontByLocale(t);
}

void GuildLevelSlot::Build(std::shared_ptr<const GuildLevelModel> levelModel) {
    initUI();
    selectModel = std::move(levelModel);
    // Without a model the stored one is cleared, but the texts stay as they were.
    if (!selectModel) return;
    if (textLevel)
        textLevel->text = Locale::getValueDataDefault("GUILD_INFO_LEVEL_SLOT_VIEW_LEVEL", "",
                                                      {std::to_string(selectModel->level)});
    // Stays 0 when the reward code cannot be read, so the row still shows an attendance text and
    // the log names the level and code.
    double count = 0;
    if (const auto reward = Reward::RewardOf(selectModel->attendance_reward))
        count = reward->count;
    else
        Log::w(kGuildLevelSlotTag, "attendance reward not read", selectModel->level,
               selectModel->attendance_reward);
    if (textAttendance)
        textAttendance->text = Locale::getValueDataDefault("GUILD_INFO_LEVEL_SLOT_VIEW_ATTENDANCE_REWARD", "",
                                                           {plainNumber(static_cast<float>(count))});
    if (!textBonus) return;
    // Cleared first because a reused row may still hold another level's bonus, and a type not in
    // the table writes nothing below.
    textBonus->text.clear();
    for (const auto& [type, key] : kGuildLevelSlotBonus)
        if (selectModel->buf_type == type) {
            textBonus->text = Locale::getValueDataDefault(key, "", {plainNumber(selectModel->buf_value)});
            break;
        }
}

}  // namespace game
