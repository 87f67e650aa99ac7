// The attendance the reward popup of the tutorial leads to.
#include "hub/DailyBonusPopup.h"
#include "hub/EtcDataSet.h"
#include "hub/EtcLogic.h"
#include "player/GetRewardPopup.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

void openHubAttendance() {
    UIManager::load(UI::Type::daily_bonus, DailyBonusPopup::makeParam(true));
}

const bool kHubRewardsAttendance =
    GetRewardPopup::attendanceOpen.provide([] { return EtcDataSet::isDailyRewardAvailable; }) &&
    GetRewardPopup::askAttendance.provide([] { EtcLogic::attendPage([] { openHubAttendance(); }); }) &&
    GetRewardPopup::openAttendance.provide(openHubAttendance);

}  // namespace
}  // namespace game
