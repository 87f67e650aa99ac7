// The dmon dungeon's panel of the clear-result popup: the dmon cleared with and its reward.
#include "dungeons/ClearResultPopup.h"

#include "core/foundation/Log.h"
#include "core/foundation/Util.h"
#include "dmons/DmonDataSet.h"
#include "dmons/DmonIdle.h"

namespace game {
namespace {

// Fills one panel of the clear-result popup from a dmon and the floor's row. What the reward label
// shows for an egg depends on DmonDataSet::dungeonClearNewDmon, so that flag must be set for this
// clear before the panel is built.
constexpr const char* kDmonClearResultTag = "[ClearResultPopup]";

}  // namespace

void ClearResultPopup::buildDemonDungeon(const Dmon& dmon, const DmonDungeonModel& ddm) {
    beginFill("DUNGEON_CLEAR_RESULT_TITLE");
    completeCb = nullptr;
    if (dmonIdleObj) {
        auto* idle = dmonIdleObj->getComponent<DmonIdle>();
        // A node that already has the component keeps it, so filling the panel again does not add
        // a second one.
        if (!idle) idle = dmonIdleObj->addComponent<DmonIdle>();
        idle->setInfo(dmon);
    }
    const Reward& reward = ddm.reward;
    if (reward.reward_type != Reward::Type::dmon_egg) {
        setLabel(demonRewardText, shortText(BigDouble(static_cast<double>(reward.count))));
        showNode(fragmentIcon, true);
    } else if (DmonDataSet::dungeonClearNewDmon) {
        setLabel(demonRewardText, "");
        showNode(fragmentIcon, false);
    } else if (auto constants = DmonDataSet::dmonDungeonConstModel) {
        // An egg whose dmon is not new is shown as fragments, with the count from the constants
        // and not from reward.count.
        setLabel(demonRewardText, Util::digit(constants->fragment_count_on_duplicate));
        showNode(fragmentIcon, true);
    } else {
        Log::e(kDmonClearResultTag, "no dmon dungeon constants: the duplicate fragment count is unknown");
        setLabel(demonRewardText, "");
        showNode(fragmentIcon, false);
    }
    showNode(demonDungeonObj, true);
}

}  // namespace game
