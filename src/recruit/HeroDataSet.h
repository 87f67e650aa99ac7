// The hero's skin table, the dragon gem event and the dragon gems of a rebirth.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/foundation/Bean.h"
#include "core/foundation/BigDouble.h"
#include "core/foundation/FlatMap.h"

namespace game {

class SkinModel;

class HeroDataSet {
  public:
    // The value's name is the skin's name on the wire, in Player.skin and in the hero skeleton.
    enum class SkinType {
        Aloha = 0,
        Blossom,
        Fighter,
        Halloween,
        Magician,
        MecaCity,
        Normal,
        Pharaoh,
        Pirate,
        Shark,
        Sulbim,
        WinterPrince,
        WorldCup,
        Choir,
        WinterFairy,
        Rudolph,
        Penguin,
        Paperdoll,
    };
    static std::string_view skinName(SkinType type);
    // The value of an exact-case name; none for any other text.
    static std::optional<SkinType> skinOf(std::string_view name);

    static inline FlatMap<SkinType, std::shared_ptr<const SkinModel>> skin_dict;
    static inline int gemEventLevel = 0;
    static inline int gemEventMultiplier = 0;

    // Loader of the table set "hero" ("hero_model_set"."skin_model_list"); false (table kept) without
    // the set or with an unreadable row. A row naming no skin or repeating one is logged and skipped.
    static bool initModel(const platform::json::Value& json);
    // The login's "dragon_gem_event": each of its two values only when present.
    static void setDragonGemEvent(const platform::json::Value& json);
    // Every skin row by hero_level ascending.
    static std::vector<std::shared_ptr<const SkinModel>> getSkinList();
    // 50 x 1.25^(stage div 10) x (1 + 0.2 x tens, single precision) x (1 + inc_dragon_gem) x the event
    // multiplier while the hero level is at most the event level.
    static BigDouble getRebirthDragonGem();
    static BigDouble getRebirthDragonGem(int stage, int heroLevel, const BigDouble& incDragonGem);

    static void reset();
};

// One row of the skin table.
class SkinModel : public Bean {
  public:
    SkinModel();
    // Fills hero_level and idx, then the skin type from "skin_type" (none for an unknown name).
    void setdata(const platform::json::Value& json) override;

    std::optional<HeroDataSet::SkinType> skin_type;
    int32_t hero_level = 0;  // from this hero level on the skin can be chosen
    int32_t idx = 0;         // names its text "HERO_SKIN_NAME_" + idx
};

// The server's dragon gem event.
class DragonGemEvent : public Bean {
  public:
    DragonGemEvent();

    int32_t dragon_gem_event_level = 0;
    int32_t dragon_gem_event_multiplier = 0;
    int64_t dragon_gem_event_start_time = 0;
    int64_t dragon_gem_event_end_time = 0;
};

}  // namespace game
