// Fresh and reset guardian filter criteria (GuardianFilterAssistant).
#include "guardians/data/IGuardianFilter.h"

namespace game {

// Gives a screen's filter criteria their unfiltered state. The two methods call each other without
// looping: init fills all four optionals before it calls setBase, so the missing-list branch there
// is not taken a second time.
void GuardianFilterAssistant::init(IGuardianFilter& igf) {
    igf.selectedGroupList.emplace();
    igf.selectedAttackDamageTypeList.emplace();
    igf.selectedRangeTypeList.emplace();
    igf.rankList.emplace();
    setBase(igf);
}

void GuardianFilterAssistant::setBase(IGuardianFilter& igf) {
    if (!igf.selectedGroupList || !igf.selectedAttackDamageTypeList || !igf.selectedRangeTypeList || !igf.rankList) {
        init(igf);
        return;
    }
    igf.selectedGroupList->clear();
    igf.selectedAttackDamageTypeList->clear();
    igf.selectedRangeTypeList->clear();
    igf.rankList->clear();
    igf.selectedEquipInvention = false;
    igf.selectedSearchStr.clear();
}

}  // namespace game
