// A chance row.
#include "recruit/RecruitChanceSlot.h"

#include "core/foundation/Log.h"
#include "core/util/ZUtil.h"
#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "recruit/ChanceText.h"
#include "recruit/GuardianClothesDataSet.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

// Fills one reusable row with a name and a chance, either for a guardian or for a clothes. Both
// build methods call init first, so a slot can be built without separate set-up, and init looks
// its texts up only once. Each text is checked for null before it is written, so a layout lacking
// one still shows the other.
constexpr const char* kRecruitChanceSlotTag = "[RecruitChanceSlot]";
constexpr const char* kRecruitChanceSlotGuardianColour = "958D89";

// The name colour of a clothes grade; none outside 1 to 5.
const char* clothesGradeColour(int grade) {
    switch (grade) {
        case 1: return "958D89";
        case 2: return "EA4335";
        case 3: return "4285F4";
        case 4: return "34A853";
        case 5: return "FBBC04";
        default: return nullptr;
    }
}

}  // namespace

void RecruitChanceSlot::init() {
    if (onInit) return;
    onInit = true;
    nameText = platform::ui::requireElement<platform::ui::Text>(gameObject(), "Text_grade");
    chanceText = platform::ui::requireElement<platform::ui::Text>(gameObject(), "Text_EventProbability");
    Locale::setFontByLocale(nameText);
    Locale::setFontByLocale(chanceText);
}

void RecruitChanceSlot::buildSlot(const std::string& guardianType, float chance) {
    init();
    if (nameText) {
        nameText->text = Locale::getGuardianName(guardianType);
        nameText->color = ZUtil::hexToColor(kRecruitChanceSlotGuardianColour);
    }
    if (chanceText) chanceText->text = ChanceText::row(chance);
}

void RecruitChanceSlot::buildClothesSlot(int clothesId, float chance) {
    init();
    auto model = GuardianClothesDataSet::getGuardianClothesModel(clothesId);
    if (!model) Log::w(kRecruitChanceSlotTag, "chance row of a clothes without a table row", clothesId);
    if (nameText) {
        nameText->text = model ? model->getName() : "";
        // Without a table row, or with a grade outside 1 to 5, the colour stays as the slot last
        // had it, which on a reused slot is the colour of the row before.
        if (const char* colour = model ? clothesGradeColour(model->grade) : nullptr)
            nameText->color = ZUtil::hexToColor(colour);
    }
    if (chanceText) chanceText->text = ChanceText::row(chance);
}

void RecruitChanceSlot::reloadLocale() {
    // init sets the locale fonts itself, so a slot not yet set up needs nothing more.
    if (!onInit) {
        init();
        return;
    }
    Locale::setFontByLocale(nameText);
    Locale::setFontByLocale(chanceText);
}

}  // namespace game
