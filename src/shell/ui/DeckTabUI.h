// The two-state tab of deck popups: party or standby list, with member count and maximum.
//
// layout elements (all required): Frame_off/Frame_select (image), Text_off, Text_on (texts)
#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/UI.h"

namespace game {

class DeckTabUI : public UI {
public:
    platform::ui::Image* frameSelectImage = nullptr;
    platform::ui::Text* unselectedText = nullptr;
    platform::ui::Text* selectedText = nullptr;
    bool isParty = false;
    int memberCount = 0;
    int maxCount = 0;

    // Finds the three parts.
    void init();
    void select(bool isSelect);
    // Remembers the values and writes both texts; the standby tab shows no maximum.
    void setText(bool isParty, int memberCount, int maxCount);
    // Fonts, then both texts again from the remembered values.
    void reloadLocale() override;

private:
    void writeTexts();
};

}  // namespace game
