// One reward: what the player gets or may get, by kind; read from a reward object or a data code of
// the tables, with its display text, description, icon and mail count.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/Json.h"

namespace platform {
struct Sprite;
}

namespace game {

class Reward {
public:
    enum class Type {
        none = 0,
        mileage = 1,
        gold = 2,
        flask = 3,
        dragon_gem = 4,
        cash = 5,
        feather = 6,
        glove = 7,
        name_tag = 8,
        slime = 9,
        crystal = 10,
        yellow_gem = 11,
        honor_coin = 12,
        dungeon_ticket = 13,
        pyramid_ticket = 14,
        interview_ticket = 15,
        four_star_recruit = 16,
        four_five_star_recruit = 17,
        five_star_recruit = 18,
        promotion_ticket = 19,
        five_star_equipment = 20,
        six_star_equipment = 21,
        seven_star_equipment = 22,
        eight_star_equipment = 23,
        nine_star_equipment = 24,
        equipment = 25,
        guardian = 26,
        soul_stone = 27,
        dragon_coin = 28,
        harvest = 29,
        pvp_ticket = 30,
        random_box = 31,
        demon_random_box = 32,
        gear = 33,
        force_coin = 34,
        force_point = 35,
        patch_transtone = 36,
        publi_transtone = 37,
        cheat_transtone = 38,
        dmon = 39,
        dmon_egg = 40,
        dmon_fragment = 41,
        dmon_fragment_random = 42,
        dmon_dungeon_ticket = 43,
        guildboss_box = 44,
        guildboss_ticket = 45,
        material = 46,
        shard = 47,
        invention = 48,
        piece = 49,
        pickable_equipment_ticket = 50,
        pickable_guardian_ticket = 51,
        pickable_invention_ticket = 52,
        pickable_soul_stone_ticket = 53,
        pickable_transtone_ticket = 54,
        pickable_dmon_ticket = 55,
        pickable_group_ticket = 56,
        pickable_clothes_ticket = 57,
        pickable_dmon_fragment_ticket = 58,
        pickable_guardian_rank_ticket = 59,
        three_six_invention = 60,
        four_four_invention = 61,
        four_six_invention = 62,
        five_five_invention = 63,
        five_six_invention = 64,
        six_six_invention = 65,
        invention_dungeon_ticket = 66,
        limited_dungeon_ticket = 67,
        clothes_ticket = 68,
        clothes = 69,
        five_star_clothes_ticket = 70,
        pass_season_score = 71,
        ads_remove = 72,
        invention_fragment = 73,
    };

    Type reward_type = Type::none;
    // The amount, or for some kinds an identifier (box, invention model or ticket id). Held as a double
    // so that whole numbers stay exact beyond 2^24.
    double count = 0;
    // Guardian type of guardians, soul stones and guardian tickets after the pick; the group ("Patch",
    // "Publi", "Cheat") of a dmon egg and of a chosen transtone. Empty for none.
    std::string guardian_type;
    std::string dmon_type;       // dmons and dmon tickets after the pick
    std::string equipment_type;  // equipment name of the equipment kinds
    int pieceId = 0;             // for the piece kind
    int pickable_id = 0;         // selection-ticket id (the pickable kinds)
    int clothes_id = 0;

    Reward() = default;
    Reward(Type type, int count) : reward_type(type), count(count) {}
    // A kind by its name ("gold"); an unknown name gives kind none (logged).
    Reward(const std::string& typeName, int count);

    // Process-wide tables: kind to data-code prefix (filled at first use) and prefix to kind (initType).
    static const std::map<Type, std::string>& rewardTypeMap();
    static inline std::map<std::string, Type> rewardPrefixMap;
    // Builds rewardPrefixMap; the start routine calls it once, before any data code is read.
    static void initType();

    // The kind of a name as written in the enumeration; none when there is no such kind.
    static std::optional<Type> typeOf(const std::string& name);
    static const char* typeName(Type type);

    // A reward object ("reward_type", "count", "piece_id", optional "guardian_type", "dmon_type",
    // "equipment_type", "clothes_id"); none (logged) when the kind is unknown, a required key is
    // missing or a value cannot be read. A ticket's pickable_id is its count.
    static std::optional<Reward> fromJson(const platform::Json& json);
    // A data code ("GOL_100", "GUA_<guardian type>", "DEG_<anything>"): prefix, underscore and value;
    // none when it is not well formed or the value is no whole decimal number.
    static std::optional<Reward> RewardOf(const std::string& code);
    // The kind of a resource name (ZUtil::getResourceType) with a count.
    static Reward makeTempReward(const std::string& resourceType, int count);

    // The selection tickets, which open the picker instead of being received.
    bool isPickable() const;

    // The localised display text (name and amount by kind); with isBeforePick a ticket or lottery is
    // named itself instead of its choice.
    std::string getMsg(bool isBeforePick) const;
    static std::string getMsg(const Reward& reward, bool isBeforePick) { return reward.getMsg(isBeforePick); }
    // The description of tickets, soul stones and transtones; empty for every other kind.
    std::string getDesc(bool isBeforePick) const;

    // The count that mail and mail-like lists show: 1 for single things (equipment, guardians, boxes,
    // dmons, eggs, inventions, tickets, ad removal), the count otherwise.
    double mail_count() const;

    // The icon of this reward; null when its sprite is not loaded or its table row is unknown.
    std::shared_ptr<platform::Sprite> getSprite(bool isBeforePick) const;
    // The icon by kind; count and sub_type identify the thing where the kind needs it (a box id, an
    // invention id; an equipment name, a dmon type, an egg's group).
    static std::shared_ptr<platform::Sprite> getSprite(Type type, bool isBeforePick, int count,
                                                       const std::string& sub_type);
};

}  // namespace game
