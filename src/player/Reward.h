// One reward: what the player gets or may get, by kind.
#pragma once

#include <memory>
#include <string>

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
    float count = 0;
    // Guardian type of guardians, soul stones and guardian tickets after the pick; the group ("Patch",
    // "Publi", "Cheat") of a dmon egg. Empty for none.
    std::string guardian_type;
    std::string dmon_type;       // dmons and dmon tickets after the pick
    std::string equipment_type;  // equipment name of the equipment kinds
    int pieceId = 0;             // for the piece kind
    int pickable_id = 0;         // selection-ticket id (the pickable kinds)

    // The localised display text (name and amount by kind); with isBeforePick a ticket or box that
    // lets the player pick is named itself instead of its choice.
    std::string getMsg(bool isBeforePick) const;
    static std::string getMsg(const Reward& reward, bool isBeforePick) { return reward.getMsg(isBeforePick); }

    // The count that mail and mail-like lists show: 1 for single things (equipment, guardians, boxes,
    // dmons, eggs, inventions, tickets, ad removal), the count otherwise.
    float mail_count() const;

    // The icon of this reward; null when its sprite is not loaded or its table row is unknown.
    std::shared_ptr<platform::Sprite> getSprite(bool isBeforePick) const;
    // The icon by kind; count and sub_type identify the thing where the kind needs it (a box id, an
    // invention id; an equipment name, a dmon type, an egg's group).
    static std::shared_ptr<platform::Sprite> getSprite(Type type, bool isBeforePick, int count,
                                                       const std::string& sub_type);
};

}  // namespace game
