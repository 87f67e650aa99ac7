// One reward: what the player gets or may get, by kind; read from a reward object or a data code of
// the tables, with its display text, description, icon and mail count.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/foundation/RewardType.h"
#include "platform/Json.h"

namespace platform {
struct Sprite;
}

namespace game {

class Reward {
public:
    using Type = RewardType;

    Type reward_type = Type::none;
    // The amount, or for some kinds an identifier (box, invention model or ticket id). Held as a double
    // so that whole numbers stay exact beyond 2^24.
    double count = 0;
    // Guardian type of guardians, soul stones and guardian tickets after the pick; the group ("Patch",
    // "Publi", "Cheat") of a dmon egg and of a chosen transtone. Empty for none.
    std::string guardian_type;
    std::string dmon_type;       // dmons and dmon tickets after the pick
    std::string equipment_type;  // equipment name of the equipment kinds
    int pieceId = 0;             // for the piece kind
    int pickable_id = 0;         // selection-ticket id (the pickable kinds)
    int clothes_id = 0;

    Reward() = default;
    Reward(Type type, int count) : reward_type(type), count(count) {}
    // A kind by its name ("gold"); an unknown name gives kind none (logged).
    Reward(const std::string& typeName, int count);

    // Process-wide tables: kind to data-code prefix (filled at first use) and prefix to kind (initType).
    static const std::map<Type, std::string>& rewardTypeMap();
    static inline std::map<std::string, Type> rewardPrefixMap;
    // Builds rewardPrefixMap; the start routine calls it once, before any data code is read.
    static void initType();

    // The kind of a name as written in the enumeration; none when there is no such kind.
    static std::optional<Type> typeOf(const std::string& name);
    static const char* typeName(Type type);

    // A reward object ("reward_type", "count", "piece_id", optional "guardian_type", "dmon_type",
    // "equipment_type", "clothes_id"); none (logged) when the kind is unknown, a required key is
    // missing or a value cannot be read. A ticket's pickable_id is its count.
    static std::optional<Reward> fromJson(const platform::json::Value& json);
    // A data code ("GOL_100", "GUA_<guardian type>", "DEG_<anything>"): prefix, underscore and value;
    // none when it is not well formed or the value is no whole decimal number.
    static std::optional<Reward> RewardOf(const std::string& code);
    // The kind of a resource name (ZUtil::getResourceType) with a count.
    static Reward makeTempReward(const std::string& resourceType, int count);

    // The selection tickets, which open the picker instead of being received.
    bool isPickable() const;

    // The localised display text (name and amount by kind); with isBeforePick a ticket or lottery is
    // named itself instead of its choice.
    std::string getMsg(bool isBeforePick) const;
    static std::string getMsg(const Reward& reward, bool isBeforePick) { return reward.getMsg(isBeforePick); }
    // The description of tickets, soul stones and transtones; empty for every other kind.
    std::string getDesc(bool isBeforePick) const;

    // The count that mail and mail-like lists show: 1 for single things (equipment, guardians, boxes,
    // dmons, eggs, inventions, tickets, ad removal), the count otherwise.
    double mail_count() const;

    // The icon of this reward; null when its sprite is not loaded or its table row is unknown.
    std::shared_ptr<platform::Sprite> getSprite(bool isBeforePick) const;
    // The icon by kind; count and sub_type identify the thing where the kind needs it (a box id, an
    // invention id; an equipment name, a dmon type, an egg's group).
    static std::shared_ptr<platform::Sprite> getSprite(Type type, bool isBeforePick, int count,
                                                       const std::string& sub_type);

    // A content's look-ups of the records its reward kinds name, registered under the record's kind
    // ("equipment", "dmon", "invention", "clothes"). A record is named by its id or its type name, as
    // the kind has it; a look-up left empty, or a record the content does not know, gives false, ""
    // and null.
    struct Lookup {
        std::function<bool(int id, const std::string& type)> known;
        std::function<std::string(int id, const std::string& type)> name;
        std::function<std::shared_ptr<platform::Sprite>(int id, const std::string& type)> icon;
    };
    // Register from a namespace-scope initialiser of the content's own folder; true, as an initialiser.
    static bool addLookup(std::string_view kind, Lookup lookup);
    // The record kinds whose look-ups contents register.
    static std::vector<std::string_view> lookupNames();
    // The registration errors, each logged: a kind registered twice or not on the list. Run at start-up.
    static std::vector<std::string> checkLookups();
};

}  // namespace game
