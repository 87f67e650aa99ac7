// Display texts of rewards.
#include "player/Reward.h"

#include <cmath>

#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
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

}  // namespace game
