// The battle record's reset.
#include "battle/CombatLog.h"

#include "platform/Reset.h"

namespace game {
namespace {
const bool kReset = platform::onReset([] {
    CombatLog::reset();
    CombatLog::combat_log_check_action_list.clear();
});
}  // namespace

void CombatLog::reset() {
    damage_meter_check_action_list.clear();
    log_id = 1;
    damage_meter_dict.clear();
}

}  // namespace game
