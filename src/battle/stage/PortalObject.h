// The gate a monster party defends: a static target with health that never moves or attacks.
#pragma once

#include <string>

#include "battle/units/UnitObject.h"
#include "core/foundation/BigDouble.h"
#include "platform/Engine.h"

namespace game {

class UnitParty;

// layout "portal_prefab": portal_img (sprite renderer), portal_eff (the point of the gate's effects)
class PortalObject : public UnitObject {
  public:
    PortalObject() { unit_kind = UnitKind::portal; }

    platform::GameObject* spr = nullptr;
    platform::GameObject* portal_eff = nullptr;
    platform::Vec3 eff_pos;  // local position of portal_eff, recorded at set-up

    // Installs the portal for party with the picture key of the atlas "portal_atlas".
    void setPortal(const std::string& key, UnitParty* party);
    // health = the party's portal_hp; attack, attack_range and move_speed 0.
    void setPortalStat();
    void setStartPos();
    // The current health becomes 1 whatever the amount: the next hit destroys the gate.
    void setPortalHp(const BigDouble& amount);
    void doDie() override;
};

}  // namespace game
