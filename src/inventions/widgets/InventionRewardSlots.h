// The small reward slots of the invention dungeon's results: the material won and the fragments won,
// each an amount on its slot. The big invention slot comes with the invention screens.
//
// layout elements (required, below each slot): Text (text)
#pragma once

#include "core/foundation/BigDouble.h"
#include "platform/ui/Text.h"
#include "shell/ui/UI.h"

namespace game {

class MaterialSlot : public UI {
public:
    platform::ui::Text* amountText = nullptr;
    // Shows the slot with the amount in short notation.
    void setInfo(const BigDouble& amount);
};

class InventionFragmentSlot : public UI {
public:
    platform::ui::Text* amountText = nullptr;
    // Shows the slot with the count digit-grouped.
    void setInfo(int count);
};

}  // namespace game
