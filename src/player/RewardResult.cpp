// The members of a grant in the order they are applied; the player's own members are applied here,
// the others by the functions their contents register.
#include "player/RewardResult.h"

#include <span>

#include "core/foundation/BigDouble.h"
#include "core/foundation/Log.h"
#include "core/foundation/NameRegistry.h"
#include "player/PlayerDataSet.h"
#include "shell/data/DataManager.h"

namespace game {
namespace {

namespace json = platform::json;

constexpr const char* kRewardResultTag = "RewardResult";

// One member on the list: its key and, for the player's own members, what applies it.
struct Slot {
    const char* key;
    const char* setter;  // the player's own members: the receiving setter, for the log
    void (*own)(const json::Value& value, const json::Value& whole);  // nullptr: a content registers it
};

NameRegistry<RewardResult::Member>& registered() {
    static NameRegistry<RewardResult::Member> registry("reward member");
    return registry;
}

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

const Slot kMembers[] = {
    {"player", "PlayerDataSet.setPlayer",
     [](const json::Value& v, const json::Value&) { PlayerDataSet::setPlayer(v); }},
    {"recruit", nullptr, nullptr},
    {"player_mine", nullptr, nullptr},
    {"dungeon_data", nullptr, nullptr},
    {"tower_data", nullptr, nullptr},
    {"player_dmon_dungeon", nullptr, nullptr},
    {"player_arena", nullptr, nullptr},
    {"war_player", nullptr, nullptr},
    {"guardian_list", nullptr, nullptr},
    {"equipment_list", nullptr, nullptr},
    {"dmon_list", nullptr, nullptr},
    {"player_guildboss", nullptr, nullptr},
    {"player_invention", nullptr, nullptr},
    {"player_limited_dungeon", nullptr, nullptr},
    {"invention_list", nullptr, nullptr},
    {"piece_list", nullptr, nullptr},
    {"flask_data", "Player.flask", addFlask},
    {"player_invention_dungeon", nullptr, nullptr},
    {"player_guardian_clothes", nullptr, nullptr},
    {"clothes_list", nullptr, nullptr},
};
static_assert(std::size(kMembers) == 20);

}  // namespace

void RewardResult::setdata(const json::Value& obj) {
    if (!obj.isObject()) return;
    for (const Slot& slot : kMembers) {
        const json::Value value = obj.find(slot.key);
        if (!value.present()) continue;
        const Member* member = slot.own ? nullptr : registered().find(slot.key);
        if (!slot.own && !member) {
            Log::w(kRewardResultTag, slot.key, "member not handled, skipped");
            continue;
        }
        try {
            if (slot.own) {
                slot.own(value, obj);
            } else {
                member->apply(value, obj);
                if (member->raises) Updater::runCallback(*member->raises);
            }
        } catch (const std::runtime_error& e) {
            Log::e(kRewardResultTag, slot.own ? slot.setter : member->setter.c_str(),
                   "unreadable value, skipped", e.what());
        }
    }
}

bool RewardResult::addMember(std::string_view name, Member member) {
    return registered().add(name, std::move(member));
}

std::vector<std::string_view> RewardResult::memberNames(bool contentsOnly) {
    std::vector<std::string_view> names;
    for (const Slot& slot : kMembers)
        if (!contentsOnly || !slot.own) names.emplace_back(slot.key);
    return names;
}

std::vector<std::string> RewardResult::checkMembers() {
    return registered().check(memberNames(true));
}

}  // namespace game
