// The market's popups that only show their layout and close.
#include "market/EquipmentShopGuideDetailUI.h"
#include "market/EquipmentShopGuideUI.h"
#include "market/NewbiePackagePopup.h"
#include "market/PackageDetailUI.h"
#include "market/PassRewardDetail.h"

#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Adds five market popups to the UI registry, each under its own class name. The work happens
// while these constants are initialised at program start, so no function has to be called for it;
// the constants merely hold what add returned.
const bool kNewbiePackagePopupRegistered = UIRegistry::add<NewbiePackagePopup>("NewbiePackagePopup");
const bool kPackageDetailUIRegistered = UIRegistry::add<PackageDetailUI>("PackageDetailUI");
const bool kPassRewardDetailRegistered = UIRegistry::add<PassRewardDetail>("PassRewardDetail");
const bool kEquipmentShopGuideUIRegistered = UIRegistry::add<EquipmentShopGuideUI>("EquipmentShopGuideUI");
const bool kEquipmentShopGuideDetailUIRegistered =
    UIRegistry::add<EquipmentShopGuideDetailUI>("EquipmentShopGuideDetailUI");

}  // namespace
}  // namespace game
