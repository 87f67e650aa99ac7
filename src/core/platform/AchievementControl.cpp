// Hero-level achievements and leaderboard reports to the platform's game services.
#include "core/platform/AchievementControl.h"

#include <algorithm>

#include "core/platform/PluginControl.h"
#include "platform/GameServices.h"

namespace game {
namespace {

constexpr int kFirstLevel = 3;
constexpr int kLastLevel = 100;
constexpr int kTypeCount = static_cast<int>(AchievementControl::AchieveType::leaderboard_hero_level) + 1;

// The platform's ids are the edition's game prefix, "EAIQ" and the item's number in two characters.
constexpr const char* kKrGame = "CgkIq7v2kN";
constexpr const char* kGlobalGame = "CgkIr4mLw8oQ";
constexpr const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::map<AchievementControl::AchieveType, std::string> table(const std::string& game) {
    std::map<AchievementControl::AchieveType, std::string> t;
    for (int v = 0; v < kTypeCount; ++v) {
        std::string id = game + "EAIQ";
        id += kDigits[v / 64];
        id += kDigits[v % 64];
        t[static_cast<AchievementControl::AchieveType>(v)] = id;
    }
    return t;
}

const std::map<AchievementControl::AchieveType, std::string>& regionTable() {
    return PluginControl::setting() == "kr" ? AchievementControl::achieveKeyDictKr()
                                            : AchievementControl::achieveKeyDictGlobal();
}

}  // namespace

const std::map<AchievementControl::AchieveType, std::string>& AchievementControl::achieveKeyDictKr() {
    static const auto t = table(kKrGame);
    return t;
}

const std::map<AchievementControl::AchieveType, std::string>& AchievementControl::achieveKeyDictGlobal() {
    static const auto t = table(kGlobalGame);
    return t;
}

std::optional<AchievementControl::AchieveType> AchievementControl::achieveTypeOf(int level) {
    if (level >= 3 && level <= 10) return static_cast<AchieveType>(level - 3);
    if (level >= 12 && level <= 100 && level % 2 == 0) return static_cast<AchieveType>(8 + (level - 12) / 2);
    return std::nullopt;
}

std::string AchievementControl::getKey(int /*level*/, AchieveType achieve) {
    auto& t = regionTable();
    auto it = t.find(achieve);
    return it == t.end() ? std::string() : it->second;
}

std::string AchievementControl::getLeaderboardKey() { return getKey(0, AchieveType::leaderboard_hero_level); }

void AchievementControl::updateAchievement(int prevLevel, int nextLevel) {
    if (prevLevel >= nextLevel) return;
    // Only levels 3 to 100 have achievements; the bounds also keep a huge level from looping for long.
    for (int level = std::max(prevLevel, kFirstLevel); level <= std::min(nextLevel, kLastLevel); ++level) {
        if (auto type = achieveTypeOf(level))
            platform::GameServices::reportProgress(getKey(level, *type), 100.0, [](bool) {});
    }
    platform::GameServices::reportScore(nextLevel, getLeaderboardKey(), [](bool) {});
}

}  // namespace game
