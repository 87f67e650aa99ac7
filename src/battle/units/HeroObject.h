// The player's avatar on the lane (and the arena opponent's): leads its party, cannot be hurt and is
// pushed back by every enemy hit.
#pragma once

#include <string>

#include "battle/units/UnitObject.h"
#include "platform/Engine.h"

namespace game {

class UnitParty;
class StageDmonObject;

class HeroObject : public UnitObject {
  public:
    static inline const std::string HERO_SD_DEFAULT = "hero";
    static inline const std::string HERO_SKIN_DEFAULT = "Normal";  // worn for an empty or unknown skin
    static constexpr float DMON_POS_X = 0.2f;
    static constexpr float DMON_POS_Y = 0.3f;

    HeroObject() { unit_kind = UnitKind::hero; }

    std::string dmon_key = "None";
    StageDmonObject* dmonObj = nullptr;

    // The companion dmon, made once by the unit manager.
    void initDmon();
    // "None" hides the companion; any other key is stored and shown.
    void setDmon(const std::string& key);
    // Readies the hero for a battle of party (shown later, when the party lets it enter first).
    void setHero(const std::string& skin_key, UnitParty* party);
    void setHeroStat();
    // At the party's start line, on the lane's middle height.
    void setStartPos();
    // Where the companion floats: dir x 0.2 ahead, dir x 0.3 up.
    platform::Vec3 getDmonPos() const;

    // The skin the hero wears for skin_key: "Normal" when it is empty or the hero skeleton lacks it.
    static std::string heroSkinFor(const std::string& skin_key);
};

}  // namespace game
