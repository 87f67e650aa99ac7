// The members of a grant in the order they are applied, each with the data set that takes it.
#include "player/RewardResult.h"

#include <span>

#include "arena/ArenaDataSet.h"
#include "arena/TowerDataSet.h"
#include "core/foundation/BigDouble.h"
#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "dmons/DmonDataSet.h"
#include "dungeons/DispatchDataSet.h"
#include "dungeons/DungeonDataSet.h"
#include "dungeons/LimitedDungeonDataSet.h"
#include "equipment/EquipmentDataSet.h"
#include "guardians/data/GuardianDataSet.h"
#include "guildwar/WarDataSet.h"
#include "headquarters/CommandCenterDataSet.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionDungeonDataSet.h"
#include "player/PlayerDataSet.h"
#include "raid/GuildbossDataSet.h"
#include "recruit/GuardianClothesDataSet.h"
#include "recruit/RecruitDataSet.h"
#include "shell/data/DataManager.h"

namespace game {
namespace {

namespace json = platform::json;

constexpr const char* kRewardResultTag = "RewardResult";

// One member: its key and what applies it, given the member's value and the whole object.
struct Member {
    const char* key;
    const char* setter;  // the receiving setter, for the log
    void (*apply)(const json::Value& value, const json::Value& whole);
};

void addFlask(const json::Value& flaskData, const json::Value&) {
    const json::Value list = flaskData.find("flask_list");
    if (!list.isArray() || list.size() == 0) return;
    const auto player = PlayerDataSet::player;
    if (!player) {
        Log::w(kRewardResultTag, "flask_data without a current player, not added");
        return;
    }
    BigDouble sum = BigDouble::Zero;
    list.forEach([&sum](const json::Value& element) {
        try {
            sum = sum + BigDouble(element);
        } catch (const BigDoubleError& e) {
            Log::w(kRewardResultTag, "flask_list element is no big number, skipped", element.toJson().dump());
        }
    });
    player->set_flask(player->flask() + sum);
    // The flask is held only on the device until the next snapshot, so keep it at once.
    DataManager::Save();
}

// Every dmon is checked against the dmons held before the grant, then the whole list is stored.
void applyDmons(const json::Value&, const json::Value& whole) {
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

const Member kMembers[] = {
    {"player", "PlayerDataSet.setPlayer",
     [](const json::Value& v, const json::Value&) { PlayerDataSet::setPlayer(v); }},
    {"recruit", "RecruitDataSet.setRecruit",
     [](const json::Value& v, const json::Value&) { RecruitDataSet::setRecruit(v); }},
    {"player_mine", "CommandCenterDataSet.setPlayerMine",
     [](const json::Value& v, const json::Value&) { CommandCenterDataSet::setPlayerMine(v); }},
    {"dungeon_data", "DungeonDataSet.setDungeonData",
     [](const json::Value& v, const json::Value&) { DungeonDataSet::setDungeonData(v); }},
    {"tower_data", "TowerDataSet.setTowerData",
     [](const json::Value& v, const json::Value&) { TowerDataSet::setTowerData(v); }},
    {"player_dmon_dungeon", "DmonDataSet.setPlayerDmonDungeon",
     [](const json::Value& v, const json::Value&) { DmonDataSet::setPlayerDmonDungeon(v); }},
    {"player_arena", "ArenaDataSet.setPlayerArena",
     [](const json::Value& v, const json::Value&) { ArenaDataSet::setPlayerArena(v); }},
    {"war_player", "WarDataSet.setWarPlayer",
     [](const json::Value&, const json::Value& whole) { WarDataSet::setWarPlayer(whole); }},
    {"guardian_list", "GuardianDataSet.setGuardianData",
     [](const json::Value&, const json::Value& whole) { GuardianDataSet::setGuardianData(whole, true); }},
    {"equipment_list", "EquipmentDataSet.setEquipmentData",
     [](const json::Value&, const json::Value& whole) { EquipmentDataSet::setEquipmentData(whole, true); }},
    {"dmon_list", "DmonDataSet.checkNewDmon, DmonDataSet.setDmonData", applyDmons},
    {"player_guildboss", "GuildbossDataSet.setPlayerGuildBoss",
     [](const json::Value&, const json::Value& whole) { GuildbossDataSet::setPlayerGuildBoss(whole); }},
    {"player_invention", "InventionDataSet.setPlayerInvention",
     [](const json::Value& v, const json::Value&) { InventionDataSet::setPlayerInvention(v); }},
    {"player_limited_dungeon", "LimitedDungeonDataSet.setPlayerLimitedDungeon",
     [](const json::Value& v, const json::Value&) {
         LimitedDungeonDataSet::setPlayerLimitedDungeon(v);
         Updater::runCallback(Updater::CallbackKey::resource_change_limited_dungeon_ticket);
     }},
    {"invention_list", "InventionDataSet.setInventionList",
     [](const json::Value& v, const json::Value&) { InventionDataSet::setInventionList(v); }},
    {"piece_list", "DispatchDataSet.setPlayerPiece",
     [](const json::Value& v, const json::Value&) { DispatchDataSet::setPlayerPiece(v); }},
    {"flask_data", "Player.flask", addFlask},
    {"player_invention_dungeon", "InventionDungeonDataSet.setPlayerInventionDungeon",
     [](const json::Value& v, const json::Value&) {
         InventionDungeonDataSet::setPlayerInventionDungeon(v);
         Updater::runCallback(Updater::CallbackKey::resource_change_invention_dungeon_ticket);
     }},
    {"player_guardian_clothes", "GuardianClothesDataSet.setPlayerGuardianClothes",
     [](const json::Value& v, const json::Value&) { GuardianClothesDataSet::setPlayerGuardianClothes(v); }},
    {"clothes_list", "GuardianClothesDataSet.setGuardianClothesDic",
     [](const json::Value& v, const json::Value&) { GuardianClothesDataSet::setGuardianClothesDic(v); }},
};
static_assert(std::size(kMembers) == 20);

}  // namespace

void RewardResult::setdata(const json::Value& obj) {
    if (!obj.isObject()) return;
    for (const Member& member : kMembers) {
        const json::Value value = obj.find(member.key);
        if (!value.present()) continue;
        try {
            member.apply(value, obj);
        } catch (const std::runtime_error& e) {
            Log::e(kRewardResultTag, member.setter, "unreadable value, skipped", e.what());
        }
    }
}

}  // namespace game
