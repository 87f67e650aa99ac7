// The members of a grant in the order they are applied, each with the data set that takes it.
#include "player/RewardResult.h"

#include <optional>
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

// The reply object, with a tree of it made on first need for the setters that read the whole object.
class Whole {
public:
    explicit Whole(const json::Value& obj) : obj_(obj) {}
    const Json& tree() const {
        if (const Json* t = obj_.tree()) return *t;
        if (!copy_) copy_ = obj_.toJson();
        return *copy_;
    }

private:
    json::Value obj_;
    mutable std::optional<Json> copy_;
};

// One member: its key and what applies it, given the member's value and the whole object.
struct Member {
    const char* key;
    const char* setter;  // the receiving setter, for the log
    void (*apply)(const json::Value& value, const Whole& whole);  // nullptr: its data set is not built yet
};

// Calls f with a tree of the value.
template <class F>
void withTree(const json::Value& value, F&& f) {
    if (const Json* tree = value.tree()) return f(*tree);
    const Json copy = value.toJson();
    f(copy);
}

void addFlask(const json::Value& flaskData, const Whole&) {
    const json::Value list = flaskData.find("flask_list");
    if (!list.isArray() || list.size() == 0) return;
    const auto player = PlayerDataSet::player;
    if (!player) {
        Log::w(kRewardResultTag, "flask_data without a current player, not added");
        return;
    }
    BigDouble sum = BigDouble::Zero;
    list.forEach([&sum](const json::Value& element) {
        withTree(element, [&sum](const Json& tree) {
            try {
                sum = sum + BigDouble(tree);
            } catch (const BigDoubleError& e) {
                Log::w(kRewardResultTag, "flask_list element is no big number, skipped", tree.dump());
            }
        });
    });
    player->set_flask(player->flask() + sum);
    // The flask is held only on the device until the next snapshot, so keep it at once.
    DataManager::Save();
}

// Every dmon is checked against the dmons held before the grant, then the whole list is stored.
void applyDmons(const json::Value&, const Whole& whole) {
    const Json& all = whole.tree();
    if (const Json* list = json::find(all, "dmon_list"); list && list->is_array())
        for (const Json& element : *list) {
            if (!element.is_object()) continue;
            Dmon dmon;
            try {
                dmon.setDmonData(element);
            } catch (const std::runtime_error&) {
                continue;  // the store below logs the unreadable entry
            }
            DmonDataSet::checkNewDmon(dmon);
        }
    DmonDataSet::setDmonData(all);
}

const Member kMembers[] = {
    {"player", "PlayerDataSet.setPlayer", [](const json::Value& v, const Whole&) { PlayerDataSet::setPlayer(v); }},
    {"recruit", "RecruitDataSet.setRecruit",
     [](const json::Value& v, const Whole&) { RecruitDataSet::setRecruit(v); }},
    {"player_mine", "CommandCenterDataSet.setPlayerMine",
     [](const json::Value& v, const Whole&) {
         withTree(v, [](const Json& t) { CommandCenterDataSet::setPlayerMine(&t); });
     }},
    {"dungeon_data", "DungeonDataSet.setDungeonData",
     [](const json::Value& v, const Whole&) {
         withTree(v, [](const Json& t) { DungeonDataSet::setDungeonData(t); });
     }},
    {"tower_data", "TowerDataSet.setTowerData", nullptr},
    {"player_dmon_dungeon", "DmonDataSet.setPlayerDmonDungeon",
     [](const json::Value& v, const Whole&) {
         withTree(v, [](const Json& t) { DmonDataSet::setPlayerDmonDungeon(&t); });
     }},
    {"player_arena", "ArenaDataSet.setPlayerArena", nullptr},
    {"war_player", "WarDataSet.setWarPlayer", nullptr},
    {"guardian_list", "GuardianDataSet.setGuardianData",
     [](const json::Value&, const Whole& whole) { GuardianDataSet::setGuardianData(whole.tree(), true); }},
    {"equipment_list", "EquipmentDataSet.setEquipmentData",
     [](const json::Value&, const Whole& whole) { EquipmentDataSet::setEquipmentData(whole.tree(), true); }},
    {"dmon_list", "DmonDataSet.checkNewDmon, DmonDataSet.setDmonData", applyDmons},
    {"player_guildboss", "GuildbossDataSet.setPlayerGuildBoss", nullptr},
    {"player_invention", "InventionDataSet.setPlayerInvention",
     [](const json::Value& v, const Whole&) {
         withTree(v, [](const Json& t) { InventionDataSet::setPlayerInvention(&t); });
     }},
    {"player_limited_dungeon", "LimitedDungeonDataSet.setPlayerLimitedDungeon",
     [](const json::Value& v, const Whole&) {
         withTree(v, [](const Json& t) { LimitedDungeonDataSet::setPlayerLimitedDungeon(&t); });
         Updater::runCallback(Updater::CallbackKey::resource_change_limited_dungeon_ticket);
     }},
    {"invention_list", "InventionDataSet.setInventionList",
     [](const json::Value& v, const Whole&) {
         withTree(v, [](const Json& t) { InventionDataSet::setInventionList(t); });
     }},
    {"piece_list", "DispatchDataSet.setPlayerPiece",
     [](const json::Value& v, const Whole&) {
         withTree(v, [](const Json& t) { DispatchDataSet::setPlayerPiece(t); });
     }},
    {"flask_data", "Player.flask", addFlask},
    {"player_invention_dungeon", "InventionDungeonDataSet.setPlayerInventionDungeon",
     [](const json::Value& v, const Whole&) {
         withTree(v, [](const Json& t) { InventionDungeonDataSet::setPlayerInventionDungeon(&t); });
         Updater::runCallback(Updater::CallbackKey::resource_change_invention_dungeon_ticket);
     }},
    {"player_guardian_clothes", "GuardianClothesDataSet.setPlayerGuardianClothes",
     [](const json::Value& v, const Whole&) { GuardianClothesDataSet::setPlayerGuardianClothes(v); }},
    {"clothes_list", "GuardianClothesDataSet.setGuardianClothesDic",
     [](const json::Value& v, const Whole&) { GuardianClothesDataSet::setGuardianClothesDic(v); }},
};
static_assert(std::size(kMembers) == 20);

}  // namespace

void RewardResult::setdata(const json::Value& obj) {
    if (!obj.isObject()) return;
    const Whole whole(obj);
    for (const Member& member : kMembers) {
        const json::Value value = obj.find(member.key);
        if (!value.present()) continue;
        if (!member.apply) {
            Log::w(kRewardResultTag, member.setter, "not handled yet");
            continue;
        }
        try {
            member.apply(value, whole);
        } catch (const std::runtime_error& e) {
            Log::e(kRewardResultTag, member.setter, "unreadable value, skipped", e.what());
        }
    }
}

}  // namespace game
