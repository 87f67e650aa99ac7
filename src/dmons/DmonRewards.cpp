// The dmons' members of a grant (the dmon dungeon record, the dmon list), the dmon look-ups and the
// dmons of a selection ticket's pool.
#include <stdexcept>

#include "dmons/DmonDataSet.h"
#include "player/PickableDataSet.h"
#include "player/Reward.h"
#include "player/RewardResult.h"
#include "shell/assets/ResourceManager.h"
#include "shell/locale/Locale.h"

namespace game {

std::vector<std::shared_ptr<Dmon>> PickableDataSet::getDmonList(int32_t poolId) {
    std::vector<std::shared_ptr<Dmon>> list;
    for (const auto& row : poolOf(pdt_dict, poolId)) list.push_back(DmonDataSet::getDmon(row->dmon_type));
    return list;
}

namespace {

namespace json = platform::json;

// Every dmon is checked against the dmons held before the grant, then the whole list is stored.
void applyGrantedDmons(const json::Value&, const json::Value& whole) {
    whole.find("dmon_list").forEach([](const json::Value& element) {
        if (!element.isObject()) return;
        Dmon dmon;
        try {
            dmon.setDmonData(element);
        } catch (const std::runtime_error&) {
            return;  // the store below logs the unreadable entry
        }
        DmonDataSet::checkNewDmon(dmon);
    });
    DmonDataSet::setDmonData(whole);
}

const bool kDmonRewardsMembers =
    RewardResult::addMember("player_dmon_dungeon", {"DmonDataSet.setPlayerDmonDungeon",
                                                    [](const json::Value& v, const json::Value&) {
                                                        DmonDataSet::setPlayerDmonDungeon(v);
                                                    },
                                                    std::nullopt}) &&
    RewardResult::addMember(
        "dmon_list", {"DmonDataSet.checkNewDmon, DmonDataSet.setDmonData", applyGrantedDmons, std::nullopt});

// A dmon is named by its type; a held dmon shows its own phase's picture.
const bool kDmonRewardsLookup = Reward::addLookup(
    "dmon", {[](int, const std::string& type) { return DmonDataSet::getDmonModel(type) != nullptr; },
             [](int, const std::string& type) {
                 const auto model = DmonDataSet::getDmonModel(type);
                 return model ? Locale::getDmonName(model->idx) : std::string();
             },
             [](int, const std::string& type) {
                 const auto held = DmonDataSet::getDmon(type);
                 return ResourceManager::getSpriteFromAtlas(
                     "demon_atlas", held ? held->dmonSpriteName(1) : type + "Demon-Idle_1");
             }});

}  // namespace
}  // namespace game
