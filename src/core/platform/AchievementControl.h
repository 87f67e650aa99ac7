// The platform achievements of the hero levels and the hero-level leaderboard, with the platform ids of
// both editions.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace game {

class AchievementControl {
public:
    // Levels 3 to 10 take the values 0 to 7; every even level from 12 to 100 takes 8 + (level - 12) / 2.
    enum class AchieveType {
        achievement_level_3, achievement_level_4, achievement_level_5, achievement_level_6,
        achievement_level_7, achievement_level_8, achievement_level_9, achievement_level_10,
        achievement_level_12, achievement_level_14, achievement_level_16, achievement_level_18,
        achievement_level_20, achievement_level_22, achievement_level_24, achievement_level_26,
        achievement_level_28, achievement_level_30, achievement_level_32, achievement_level_34,
        achievement_level_36, achievement_level_38, achievement_level_40, achievement_level_42,
        achievement_level_44, achievement_level_46, achievement_level_48, achievement_level_50,
        achievement_level_52, achievement_level_54, achievement_level_56, achievement_level_58,
        achievement_level_60, achievement_level_62, achievement_level_64, achievement_level_66,
        achievement_level_68, achievement_level_70, achievement_level_72, achievement_level_74,
        achievement_level_76, achievement_level_78, achievement_level_80, achievement_level_82,
        achievement_level_84, achievement_level_86, achievement_level_88, achievement_level_90,
        achievement_level_92, achievement_level_94, achievement_level_96, achievement_level_98,
        achievement_level_100,
        leaderboard_hero_level,
    };

    // The platform ids of the Korean edition (16 characters each) and of the global edition (18).
    static const std::map<AchieveType, std::string>& achieveKeyDictKr();
    static const std::map<AchieveType, std::string>& achieveKeyDictGlobal();

    // The achievement of a hero level; none for levels 1, 2, 11, odd levels above 10 and above 100.
    static std::optional<AchieveType> achieveTypeOf(int level);

    // The id of achieve in the region's table (PluginControl::setting), or empty. level is not used.
    static std::string getKey(int level, AchieveType achieve);
    static std::string getLeaderboardKey();

    // Reports the achievements of the hero levels prevLevel to nextLevel (both included, rising), then
    // the score nextLevel; nothing at all when prevLevel is not below nextLevel. Outcomes are ignored.
    static void updateAchievement(int prevLevel, int nextLevel);
};

}  // namespace game
