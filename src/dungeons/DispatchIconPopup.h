// The help on the condition icons: groups, stars from three up and the seven promotion ranks.
//
// layout elements (required): PopUP/Frame/Text (text), PopUP/Frame/Grid/Item_patch, Item_publi, Item_cheat,
// Item_3star .. Item_7star, Item_promotion1 .. Item_promotion7 (each with text), dim (button)
#pragma once

#include <vector>

#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class DispatchIconPopup : public UI {
  public:
    void build(const UIParam& param) override;
    void reloadLocale() override { initLocale(); }
    void onDestroy() override { dimBtn_.release(); }
    void onClickCloseBtn();

    // The sixteen item paths below the popup with their text keys, in table order.
    struct Item {
        const char* path;
        const char* key;
    };
    static const std::vector<Item>& items();

  private:
    void init();
    void initLocale();
    bool onInit_ = false;
    std::vector<platform::ui::Text*> texts_;
    PopupButton dimBtn_;
};

}  // namespace game
