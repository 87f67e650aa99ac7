// The deck guardian detail: the read-only twin of the guardian detail screen for a guardian held down in a
// content's deck. It shows the same panels, has no growth, party, clothes or tutorial parts, and its
// invention slots lead to the deck's invention pick popup.
//
// layout elements: those of GuardianDetailPanels, with the skeleton view at PopUp/portrait/guardian.
#pragma once

#include "guardians/screens/GuardianDetailPanels.h"

namespace game {

class GuardianDeckDetailUI : public GuardianDetailPanels {
  public:
    GuardianDeckDetailUI();

    // Re-reads the guardian and rebuilds the invention slots.
    void afterReactivate() override;
    void linkCallback() override;
    void unlinkCallback() override;

  protected:
    void openInventionPopup(int slot) override;
};

}  // namespace game
