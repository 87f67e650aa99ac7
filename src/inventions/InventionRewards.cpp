// The inventions' members of a grant (the player's invention record, the inventions, the invention
// dungeon record), the invention look-ups, the reward portrait's invention build and the inventions of
// a selection ticket's pool.
#include <algorithm>
#include <cmath>

#include "core/foundation/Log.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionDungeonDataSet.h"
#include "player/PickableDataSet.h"
#include "player/Reward.h"
#include "player/RewardResult.h"
#include "player/RewardSlot.h"

namespace game {

std::vector<std::shared_ptr<const InventionModel>> PickableDataSet::getInventionList(int32_t poolId) {
    std::vector<std::shared_ptr<const InventionModel>> list;
    for (const auto& row : poolOf(pit_dict, poolId)) {
        if (auto model = InventionDataSet::getInventionModel(row->invention_id)) {
            list.push_back(std::move(model));
        } else {
            Log::e("PickableDataSet", "ticket", poolId, "names unknown invention", row->invention_id);
        }
    }
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        if (a->grade != b->grade) return a->grade > b->grade;
        if (a->type != b->type) return a->type < b->type;
        return a->id < b->id;
    });
    return list;
}

void RewardSlot::buildInventionSlot(const InventionModel& model) {
    if (iconImg) {
        iconImg->sprite = rewardInfo ? rewardInfo->getSprite(false) : nullptr;
        showPart(iconImg, true);
    }
    if (iconRect) iconRect->setSize({MODEL_ICON_SIZE, MODEL_ICON_SIZE});
    buildGrade(model.grade);
}

namespace {

namespace json = platform::json;

const bool kInventionRewardsMembers =
    RewardResult::addMember("player_invention", {"InventionDataSet.setPlayerInvention",
                                                 [](const json::Value& v, const json::Value&) {
                                                     InventionDataSet::setPlayerInvention(v);
                                                 },
                                                 std::nullopt}) &&
    RewardResult::addMember("invention_list", {"InventionDataSet.setInventionList",
                                               [](const json::Value& v, const json::Value&) {
                                                   InventionDataSet::setInventionList(v);
                                               },
                                               std::nullopt}) &&
    RewardResult::addMember("player_invention_dungeon",
                            {"InventionDungeonDataSet.setPlayerInventionDungeon",
                             [](const json::Value& v, const json::Value&) {
                                 InventionDungeonDataSet::setPlayerInventionDungeon(v);
                             },
                             Updater::CallbackKey::resource_change_invention_dungeon_ticket});

// An invention is named by its model id; its picture is the shell's, by the same id.
const bool kInventionRewardsLookup = Reward::addLookup(
    "invention",
    {[](int id, const std::string&) { return InventionDataSet::getInventionModel(id) != nullptr; },
     [](int id, const std::string&) {
         const auto model = InventionDataSet::getInventionModel(id);
         return model ? model->getName() : std::string();
     },
     nullptr});

// The mail look of an invention: its icon and grade; the count, rounded to the nearest whole number,
// names the model (held within the int range).
const bool kInventionRewardsSlotBuilder =
    RewardSlot::addBuilder("invention", [](RewardSlot& slot, const Reward& r) {
        const double v = std::nearbyint(r.count);
        const int id = std::isnan(v)        ? 0
                       : v >= 2147483647.0  ? 2147483647
                       : v <= -2147483648.0 ? -2147483647 - 1
                                            : static_cast<int>(v);
        const auto model = InventionDataSet::getInventionModel(id);
        if (model) slot.buildInventionSlot(*model);
        return model != nullptr;
    });

}  // namespace
}  // namespace game
