// The members of a grant in the order they are applied, each with the data set that takes it.
#include "player/RewardResult.h"

#include <span>

#include "core/foundation/BigDouble.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "dmons/DmonDataSet.h"
#include "dungeons/DispatchDataSet.h"
#include "dungeons/DungeonDataSet.h"
#include "dungeons/LimitedDungeonDataSet.h"
#include "equipment/EquipmentDataSet.h"
#include "guardians/data/GuardianDataSet.h"
#include "headquarters/CommandCenterDataSet.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionDungeonDataSet.h"
#include "player/PlayerDataSet.h"
#include "recruit/GuardianClothesDataSet.h"
#include "recruit/RecruitDataSet.h"
#include "shell/data/DataManager.h"

namespace game {
namespace {

using platform::Json;
namespace json = platform::json;

constexpr const char* kRewardResultTag = "RewardResult";

// One member: its key and what applies it, given the member's value and the whole object.
struct Member {
    const char* key;
    const char* setter;  // the receiving setter, for the log
    void (*apply)(const Json& value, const Json& whole);  // nullptr: its data set is not built yet
};

void addFlask(const Json& flaskData, const Json&) {
    const Json* list = json::find(flaskData, "flask_list");
    if (!list || !list->is_array() || list->empty()) return;
    const auto player = PlayerDataSet::player;
    if (!player) {
        Log::w(kRewardResultTag, "flask_data without a current player, not added");
        return;
    }
    BigDouble sum = BigDouble::Zero;
    for (const Json& element : *list) {
        try {
            sum = sum + BigDouble(element);
        } catch (const BigDoubleError& e) {
            Log::w(kRewardResultTag, "flask_list element is no big number, skipped", element.dump());
        }
    }
    player->set_flask(player->flask() + sum);
    // The flask is held only on the device until the next snapshot, so keep it at once.
    DataManager::Save();
}

// Every dmon is checked against the dmons held before the grant, then the whole list is stored.
void applyDmons(const Json& list, const Json& whole) {
    if (list.is_array())
        for (const Json& element : list) {
            if (!element.is_object()) continue;
            Dmon dmon;
            try {
                dmon.setDmonData(element);
            } catch (const std::runtime_error&) {
                continue;  // the store below logs the unreadable entry
            }
            DmonDataSet::checkNewDmon(dmon);
        }
    DmonDataSet::setDmonData(whole);
}

const Member kMembers[] = {
    {"player", "PlayerDataSet.setPlayer", [](const Json& v, const Json&) { PlayerDataSet::setPlayer(v); }},
    {"recruit", "RecruitDataSet.setRecruit", [](const Json& v, const Json&) { RecruitDataSet::setRecruit(&v); }},
    {"player_mine", "CommandCenterDataSet.setPlayerMine",
     [](const Json& v, const Json&) { CommandCenterDataSet::setPlayerMine(&v); }},
    {"dungeon_data", "DungeonDataSet.setDungeonData",
     [](const Json& v, const Json&) { DungeonDataSet::setDungeonData(v); }},
    {"tower_data", "TowerDataSet.setTowerData", nullptr},
    {"player_dmon_dungeon", "DmonDataSet.setPlayerDmonDungeon",
     [](const Json& v, const Json&) { DmonDataSet::setPlayerDmonDungeon(&v); }},
    {"player_arena", "ArenaDataSet.setPlayerArena", nullptr},
    {"war_player", "WarDataSet.setWarPlayer", nullptr},
    {"guardian_list", "GuardianDataSet.setGuardianData",
     [](const Json&, const Json& whole) { GuardianDataSet::setGuardianData(whole, true); }},
    {"equipment_list", "EquipmentDataSet.setEquipmentData",
     [](const Json&, const Json& whole) { EquipmentDataSet::setEquipmentData(whole, true); }},
    {"dmon_list", "DmonDataSet.checkNewDmon, DmonDataSet.setDmonData", applyDmons},
    {"player_guildboss", "GuildbossDataSet.setPlayerGuildBoss", nullptr},
    {"player_invention", "InventionDataSet.setPlayerInvention",
     [](const Json& v, const Json&) { InventionDataSet::setPlayerInvention(&v); }},
    {"player_limited_dungeon", "LimitedDungeonDataSet.setPlayerLimitedDungeon",
     [](const Json& v, const Json&) {
         LimitedDungeonDataSet::setPlayerLimitedDungeon(&v);
         Updater::runCallback(Updater::CallbackKey::resource_change_limited_dungeon_ticket);
     }},
    {"invention_list", "InventionDataSet.setInventionList",
     [](const Json& v, const Json&) { InventionDataSet::setInventionList(v); }},
    {"piece_list", "DispatchDataSet.setPlayerPiece",
     [](const Json& v, const Json&) { DispatchDataSet::setPlayerPiece(v); }},
    {"flask_data", "Player.flask", addFlask},
    {"player_invention_dungeon", "InventionDungeonDataSet.setPlayerInventionDungeon",
     [](const Json& v, const Json&) {
         InventionDungeonDataSet::setPlayerInventionDungeon(&v);
         Updater::runCallback(Updater::CallbackKey::resource_change_invention_dungeon_ticket);
     }},
    {"player_guardian_clothes", "GuardianClothesDataSet.setPlayerGuardianClothes",
     [](const Json& v, const Json&) { GuardianClothesDataSet::setPlayerGuardianClothes(&v); }},
    {"clothes_list", "GuardianClothesDataSet.setGuardianClothesDic",
     [](const Json& v, const Json&) { GuardianClothesDataSet::setGuardianClothesDic(&v); }},
};
static_assert(std::size(kMembers) == 20);

}  // namespace

void RewardResult::setdata(const Json* obj) {
    if (!obj || !obj->is_object()) return;
    for (const Member& member : kMembers) {
        const Json* value = json::find(*obj, member.key);
        if (!value) continue;
        if (!member.apply) {
            Log::w(kRewardResultTag, member.setter, "not handled yet");
            continue;
        }
        try {
            member.apply(*value, *obj);
        } catch (const std::runtime_error& e) {
            Log::e(kRewardResultTag, member.setter, "unreadable value, skipped", e.what());
        }
    }
}

void RewardResult::setdata(const platform::json::Value& json) {
    if (const Json* tree = json.tree()) return setdata(tree);
    if (!json.isObject()) return;
    const Json tree = json.toJson();
    setdata(&tree);
}

}  // namespace game
