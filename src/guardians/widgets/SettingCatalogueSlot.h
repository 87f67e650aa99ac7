// The guardian catalogue tile: a portrait tile with the promoted look or not, the soul-stone badge on
// request and the lock cover on a guardian not owned.
#pragma once

#include <memory>

#include "guardians/widgets/GuardianListSlot.h"

namespace game {

class SettingCatalogueSlot : public GuardianListSlot {
  public:
    // Keys "guardian", "is_soulstone", "cb" (run with the guardian type on a tap) and "show_promoted".
    static UIParam makeParam(std::shared_ptr<Guardian> guardian, bool isSoulstone, ClickCb cb,
                             bool showPromoted);

    void build(const UIParam& param) override;
    // Hides the grade image; everything else stays as drawn.
    void unloadGrade();
};

}  // namespace game
