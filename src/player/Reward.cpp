// Display texts, mail counts and icons of rewards.
#include "player/Reward.h"

#include <cmath>

#include "core/foundation/Log.h"
#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/ResourceManager.h"
#include "shell/locale/Locale.h"

namespace game {

std::string Reward::getMsg(bool isBeforePick) const {
    (void)isBeforePick;
    auto grouped = [this] { return Util::digit(static_cast<int>(count)); };
    auto shortText = [this] { return ZUtil::getSimplifiedBigDouble(BigDouble(static_cast<double>(count)), 0, 2); };
    auto with = [](const char* key, const std::string& value) {
        return Locale::getValue(key, std::vector<std::string>{value}).value_or("");
    };
    switch (reward_type) {
        case Type::gold: case Type::dragon_coin: return "";
        case Type::flask: return with("ITEM_FLASK", shortText());
        case Type::dragon_gem: return Locale::get("DRAGON_GEM");
        case Type::cash: return with("ITEM_DIAMOND", grouped());
        case Type::feather: return Locale::get("DUNGEON_RESOURCE_1");
        case Type::glove: return Locale::get("DUNGEON_RESOURCE_2");
        case Type::name_tag: return Locale::get("DUNGEON_RESOURCE_3");
        case Type::slime: return Locale::get("DUNGEON_RESOURCE_4");
        case Type::crystal: return Locale::get("DUNGEON_RESOURCE_5");
        case Type::yellow_gem: return Locale::get("YELLOW_GEM");
        case Type::honor_coin: return with("ITEM_HONOR_COIN", shortText());
        case Type::dungeon_ticket: return Locale::get("DUNGEON_TICKET");
        case Type::pyramid_ticket: return Locale::get("PYRAMID_TICKET");
        case Type::interview_ticket: return with("ITEM_RECRUIT_TICKET", grouped());
        case Type::promotion_ticket: return with("ITEM_PROMOTION_TICKET", grouped());
        case Type::random_box: return Locale::get("ALLY_NAME_124");
        case Type::force_coin: return with("FORCECOIN_COUNT", grouped());
        case Type::material: return with("ITEM_MATERIAL", grouped());
        case Type::shard: return with("ITEM_SHARD", grouped());
        case Type::dmon_egg: return Locale::get("DMON_EGG_TITLE");
        case Type::dmon_fragment: return Locale::get("DMON_FLAGMENT_TITLE");
        // The kinds named after other tables (guardians, equipment, dmons, inventions, tickets) are
        // written with those tables.
        default: return Locale::get("REWARD");
    }
}

namespace {

using Type = Reward::Type;
using SpritePtr = std::shared_ptr<platform::Sprite>;

bool between(Type t, Type first, Type last) {
    return static_cast<int>(t) >= static_cast<int>(first) && static_cast<int>(t) <= static_cast<int>(last);
}

SpritePtr ui(const char* name) { return PrefabManager::getSprite(name); }

// Icons whose table row lives in a content that is not built yet.
SpritePtr notBuilt(const char* service, Type type) {
    Log::w("[Reward]", service, "not built yet: no icon for kind", static_cast<int>(type));
    return nullptr;
}

}  // namespace

float Reward::mail_count() const {
    const Type t = reward_type;
    const bool single = between(t, Type::five_star_equipment, Type::guardian) || t == Type::random_box ||
                        t == Type::demon_random_box || t == Type::dmon || t == Type::dmon_egg ||
                        t == Type::guildboss_box || t == Type::invention ||
                        between(t, Type::pickable_equipment_ticket, Type::six_six_invention) ||
                        t == Type::ads_remove;
    return single ? 1.0f : count;
}

SpritePtr Reward::getSprite(bool isBeforePick) const {
    switch (reward_type) {
        case Type::pickable_guardian_ticket:
            if (pickable_id == 6) return ui("ui_icon_item_2ndguardianpick_ticket");
            if (pickable_id == 3) return ui("ui_icon_item_1stguardianpick_ticket");
            break;
        case Type::pickable_clothes_ticket:
            if (pickable_id == 3) return ui("ui_icon_item_2ndgclothespick_ticket");
            break;
        case Type::pickable_guardian_rank_ticket:
            if (pickable_id == 2) return ui("ui_icon_item_5rankdealerpick_ticket");
            if (pickable_id == 1) return ui("ui_icon_item_5rankguardianpick_ticket");
            break;
        default:
            break;
    }
    const Type t = reward_type;
    if (between(t, Type::five_star_equipment, Type::equipment)) return getSprite(t, isBeforePick, 0, equipment_type);
    if (t == Type::random_box || t == Type::demon_random_box || t == Type::invention ||
        between(t, Type::three_six_invention, Type::six_six_invention))
        return getSprite(t, isBeforePick, static_cast<int>(count), "");
    if (t == Type::dmon) return getSprite(t, isBeforePick, 0, dmon_type);
    if (t == Type::dmon_egg) return getSprite(t, isBeforePick, 0, guardian_type);
    return getSprite(t, isBeforePick, 0, "");
}

SpritePtr Reward::getSprite(Type type, bool isBeforePick, int count, const std::string& sub_type) {
    switch (type) {
        case Type::gold: return ui("ui_icon_item_gold");
        case Type::flask: return ui("ui_icon_item_flask");
        case Type::cash: return ui("ui_icon_item_diamond");
        case Type::honor_coin: return ui("ui_icon_item_honor_coin");
        case Type::dungeon_ticket: return ui("ui_icon_item_dungeon_ticket");
        case Type::pyramid_ticket: return ui("ui_icon_item_pyramid_ticket");
        case Type::interview_ticket: return ui("ui_icon_item_interview_ticket");
        case Type::four_star_recruit: return ui("ui_icon_item_4star");
        case Type::four_five_star_recruit: return ui("ui_icon_item_45star");
        case Type::five_star_recruit: return ui("ui_icon_item_5star");
        case Type::promotion_ticket: return ui("ui_icon_item_promotion_ticket");
        case Type::five_star_equipment:
        case Type::six_star_equipment:
        case Type::seven_star_equipment:
        case Type::eight_star_equipment:
        case Type::nine_star_equipment: {
            if (!isBeforePick && !sub_type.empty()) return notBuilt("EquipmentDataSet", type);
            static const char* const kLottery[] = {"ui_icon_item_equip_5", "ui_icon_item_equip_6",
                                                   "ui_icon_item_equip_7", "ui_icon_item_equip_8",
                                                   "ui_icon_item_equip_9"};
            return ui(kLottery[static_cast<int>(type) - static_cast<int>(Type::five_star_equipment)]);
        }
        case Type::equipment: return notBuilt("EquipmentDataSet", type);
        case Type::pvp_ticket: return ui("ui_icon_item_pvp_ticket");
        case Type::random_box:
            return ui(count == 1003 ? "ui_icon_item_randombox_postbox" : "ui_icon_demon_reward_postbox");
        case Type::demon_random_box:
            return ui(count == 1002 ? "ui_icon_demon_reward_postbox_gold" : "ui_icon_demon_reward_postbox");
        case Type::gear: return ui("ui_icon_item_gear");
        case Type::force_coin: return ui("ui_icon_item_forcecoin");
        case Type::force_point: return ui("ui_icon_item_forcepoint");
        case Type::patch_transtone: return ui("ui_icon_item_awakening_stone_patch");
        case Type::publi_transtone: return ui("ui_icon_item_awakening_stone_publi");
        case Type::cheat_transtone: return ui("ui_icon_item_awakening_stone_cheat");
        case Type::dmon: return notBuilt("DmonDataSet.getDmon", type);
        case Type::dmon_egg:
            if (sub_type == "Patch") return ui("DemonPatchEgg-Hatch_1");
            if (sub_type == "Publi") return ui("DemonPubliEgg-Hatch_1");
            if (sub_type == "Cheat") return ui("DemonCheatEgg-Hatch_1");
            return ui("DemonNomalEgg-Hatch_1");
        case Type::dmon_dungeon_ticket: return ui("ui_icon_demon_dungeon_ticket");
        case Type::guildboss_box: return ui("ui_icon_random_box_post");
        case Type::material: return ui("ui_icon_item_microchip_big");
        case Type::shard: return ui("ui_icon_resource_soulflake");
        case Type::invention: return ResourceManager::getInventionSprite(count);
        case Type::pickable_guardian_ticket: return ui("ui_icon_item_pickable_guardian");
        case Type::pickable_soul_stone_ticket: return ui("ui_icon_item_pickable_soulstone");
        case Type::pickable_transtone_ticket: return ui("ui_icon_item_pickable_transtone");
        case Type::pickable_group_ticket: return ui("ui_icon_item_pickable_group");
        case Type::pickable_clothes_ticket: return ui("ui_icon_item_pickable_clothes");
        case Type::pickable_guardian_rank_ticket: return ui("ui_icon_item_pickable_guardian_rank");
        case Type::three_six_invention:
        case Type::four_four_invention:
        case Type::four_six_invention:
        case Type::five_five_invention:
        case Type::five_six_invention:
        case Type::six_six_invention: {
            // After the draw the count names the invention drawn.
            if (!isBeforePick && count > 0) return notBuilt("InventionDataSet.getInventionModel", type);
            static const char* const kLottery[] = {"ui_icon_item_invention_36", "ui_icon_item_invention_4",
                                                   "ui_icon_item_invention_46", "ui_icon_item_invention_5",
                                                   "ui_icon_item_invention_56", "ui_icon_item_invention_6"};
            return ui(kLottery[static_cast<int>(type) - static_cast<int>(Type::three_six_invention)]);
        }
        case Type::invention_dungeon_ticket: return ui("ui_icon_item_invention_ticket");
        case Type::limited_dungeon_ticket: return ui("ui_icon_item_event_ticket");
        case Type::clothes_ticket: return ui("ui_icon_item_clothes_ticket");
        case Type::five_star_clothes_ticket: return ui("ui_icon_item_5rankclothes_ticket");
        case Type::pass_season_score:
        case Type::invention_fragment: return ui("icon_pointgem_quest");
        case Type::ads_remove: return ui("ui_icon_removal_ad");
        default: return ui("ui_icon_postbox_gift");
    }
}

}  // namespace game
