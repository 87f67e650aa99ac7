// The material and fragment reward slots.
#include "inventions/widgets/InventionRewardSlots.h"

#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "platform/ui/Find.h"

namespace game {

void MaterialSlot::setInfo(const BigDouble& amount) {
    if (!amountText) amountText = platform::ui::requireElement<platform::ui::Text>(gameObject(), "Text");
    if (amountText) amountText->text = ZUtil::getSimplifiedBigDouble(amount, 0, 2);
    gameObject()->setActive(true);
}

void InventionFragmentSlot::setInfo(int count) {
    if (!amountText) amountText = platform::ui::requireElement<platform::ui::Text>(gameObject(), "Text");
    if (amountText) amountText->text = Util::digit(count);
    gameObject()->setActive(true);
}

}  // namespace game
