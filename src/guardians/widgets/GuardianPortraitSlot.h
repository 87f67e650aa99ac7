// The guardian portrait for layouts that are not list items: the list tile's parts and builders
// (GuardianTile), its figure by the guardian's promotion rather than the clothes worn, its numbers in
// plain decimal, and a button over the portrait for the tap.
//
// layout elements (below the portrait, all required): those of GuardianTile; Portrait/ButtonArea (button)
#pragma once

#include "guardians/widgets/GuardianTile.h"
#include "platform/Engine.h"
#include "shell/ui/PopupButton.h"

namespace game {

class GuardianPortraitSlot : public platform::Component, public GuardianTile {
public:
    platform::ui::Button* thisBtn = nullptr;

    // Finds the parts once and hooks the button to onClickThis, then initLocale.
    void init();
    void reloadLocale();
    void onDestroy() override;

protected:
    std::string number(int value) const override;
    void buildPromotedFigure(const GuardianModel& model) override;

private:
    PopupButton tap_;
};

}  // namespace game
