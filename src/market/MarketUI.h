// The market screen: opened on a tab, a sub-tab and a product.
//
// layout elements: none bound yet
#pragma once

#include "shell/ui/UI.h"

namespace game {

class MarketUI : public UI {
  public:
    // Keys "tab", "sub_tab" and "product_idx".
    static UIParam makeParam(int tab, int subTab, int productIdx);

    // Reads the three parameters; a missing one is 1.
    void build(const UIParam& param) override;
    // Stops the countdown timers of the offer slots; this screen holds no offer slots, so none runs.
    void offTimers();

    int tab = 1;
    int subTab = 1;
    int productIdx = 1;
};

}  // namespace game
