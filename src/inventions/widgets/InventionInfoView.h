// The information block of the invention detail popups: the big slot, the grade stars, the name with
// its level, the option-change count, and the equip and random effect texts.
#pragma once

#include <string>

#include "platform/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class Invention;
class InventionBigSlot;

struct InventionInfoView {
    InventionBigSlot* bigSlot = nullptr;
    platform::ui::Image* gradeImage = nullptr;
    platform::ui::Text *nameText = nullptr, *countText = nullptr;
    platform::ui::Text *equipTitle = nullptr, *equipText = nullptr, *randomTitle = nullptr;
    platform::ui::Text* optionTexts[3] = {nullptr, nullptr, nullptr};

    // Binds the block's elements below frame (a path ending in "/"), adding the big slot's component
    // where the layout has none.
    void bind(platform::GameObject* root, const std::string& frame);
    // The texts' fonts and the two effect titles.
    void initLocale();
    // The grade stars, the name with its level, the equip effect and the three random options.
    void showTexts(const Invention& invention);
};

}  // namespace game
