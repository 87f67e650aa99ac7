// Reward kinds and their data-code prefixes, reading of reward objects and data codes, and the
// display texts, mail counts and icons of rewards.
#include "player/Reward.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/foundation/BigDouble.h"
#include "core/foundation/Log.h"
#include "core/foundation/Util.h"
#include "core/foundation/NameRegistry.h"
#include "core/util/ZUtil.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/ResourceManager.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

using Type = Reward::Type;
using SpritePtr = std::shared_ptr<platform::Sprite>;
namespace json = platform::json;

// Turns JSON objects and short prefix codes into typed rewards and works out how a reward is
// shown. One table ties kind names and prefixes to the enumeration; fromJson reads names through
// typeOf, while RewardOf reads prefixes through rewardPrefixMap, which initType fills and which
// must therefore be ready first. getMsg, mail_count and getSprite then interpret count by kind,
// since for some kinds it is an id and not a quantity. Names and icons of equipment, dmons and
// clothes, and the names of inventions, come from look-ups that other code registers through
// addLookup.
constexpr const char* kRewardTag = "[Reward]";

// The kinds in enumeration order, each with its data-code prefix ("" for none).
struct KindRow {
    const char* name;
    const char* prefix;
};
// A row's index is cast straight to Type, so the rows must keep the enumeration's order. A row
// inserted here without its enumerator at the same place would shift the kinds after it. The names
// are matched against reward_type in JSON, and the prefixes against the part of a data code before
// the underscore.
constexpr KindRow kKinds[] = {
    {"none", ""}, {"mileage", ""}, {"gold", "GOL"}, {"flask", "FLA"}, {"dragon_gem", "DRS"}, {"cash", "DIA"},
    {"feather", "FEA"}, {"glove", "BOX"}, {"name_tag", "NAM"}, {"slime", "SLI"}, {"crystal", "CRY"},
    {"yellow_gem", "YEL"}, {"honor_coin", "HON"}, {"dungeon_ticket", "DUN"}, {"pyramid_ticket", "PYR"},
    {"interview_ticket", "INT"}, {"four_star_recruit", "4SR"}, {"four_five_star_recruit", "FSR"},
    {"five_star_recruit", "5SR"}, {"promotion_ticket", "PRO"}, {"five_star_equipment", "5SE"},
    {"six_star_equipment", "6SE"}, {"seven_star_equipment", "7SE"}, {"eight_star_equipment", "8SE"},
    {"nine_star_equipment", "9SE"}, {"equipment", "EQI"}, {"guardian", "GUA"}, {"soul_stone", "SOU"},
    {"dragon_coin", ""}, {"harvest", "HAR"}, {"pvp_ticket", "PVP"}, {"random_box", "RND"},
    {"demon_random_box", "DND"}, {"gear", "GEA"}, {"force_coin", "FRC"}, {"force_point", "FRP"},
    {"patch_transtone", "PTS"}, {"publi_transtone", "UTS"}, {"cheat_transtone", "CTS"}, {"dmon", "DMN"},
    {"dmon_egg", "DEG"}, {"dmon_fragment", "DFM"}, {"dmon_fragment_random", "DFR"},
    {"dmon_dungeon_ticket", "DDT"}, {"guildboss_box", "GBB"}, {"guildboss_ticket", "GBT"}, {"material", "MAT"},
    {"shard", "SHR"}, {"invention", "INV"}, {"piece", "PIC"}, {"pickable_equipment_ticket", "PET"},
    {"pickable_guardian_ticket", "PGT"}, {"pickable_invention_ticket", "PIT"},
    {"pickable_soul_stone_ticket", "PST"}, {"pickable_transtone_ticket", "PTT"}, {"pickable_dmon_ticket", "PDT"},
    {"pickable_group_ticket", "PCT"}, {"pickable_clothes_ticket", "PGC"},
    {"pickable_dmon_fragment_ticket", "PDF"}, {"pickable_guardian_rank_ticket", "PGR"},
    {"three_six_invention", "36I"}, {"four_four_invention", "44I"}, {"four_six_invention", "46I"},
    {"five_five_invention", "55I"}, {"five_six_invention", "56I"}, {"six_six_invention", "66I"},
    {"invention_dungeon_ticket", "IDT"}, {"limited_dungeon_ticket", "LDT"}, {"clothes_ticket", "CTT"},
    {"clothes", "CTH"}, {"five_star_clothes_ticket", "5CT"}, {"pass_season_score", "PSC"},
    {"ads_remove", "ADR"}, {"invention_fragment", "IFM"},
};
// Catches a row added or dropped without thought for the enumeration; it can't notice two rows
// that have changed places.
static_assert(std::size(kKinds) == 74);

// Both ends are included. The test works on enumerator values, so a range holds whatever kinds lie
// between its ends, and moving or inserting an enumerator can change the answers of isPickable,
// mail_count and getSprite.
bool between(Type t, Type first, Type last) {
    return static_cast<int>(t) >= static_cast<int>(first) && static_cast<int>(t) <= static_cast<int>(last);
}

// The distance from the first kind of a run, used to number text keys and index arrays; t must not
// come before first.
int offset(Type t, Type first) { return static_cast<int>(t) - static_cast<int>(first); }

// The count truncated toward zero, held within the int range.
int truncated(double v) {
    // NaN has to be caught first: it fails both comparisons below and would reach the cast, whose
    // result is undefined for it.
    if (std::isnan(v)) return 0;
    // The bounds are tested before the cast because converting a double outside the int range is
    // undefined. So 2.9 gives 2, -2.9 gives -2 and 3000000000.0 gives 2147483647.
    if (v >= 2147483647.0) return 2147483647;
    // The lowest int is written as a subtraction because 2147483648 doesn't fit an int, so
    // negating that literal would give a wider type.
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

// The count rounded to the nearest whole number, halves to even.
int rounded(double v) { return truncated(std::nearbyint(v)); }

SpritePtr ui(const char* name) { return PrefabManager::getSprite(name); }

// Fills a text that takes one argument; when getValue yields nothing the result is an empty
// string, not the key.
std::string with(const char* key, const std::string& value) {
    return Locale::getValue(key, std::vector<std::string>{value}).value_or("");
}

// The record kinds whose look-ups contents register, in no particular order.
constexpr std::string_view kLookupKinds[] = {"equipment", "dmon", "invention", "clothes"};

NameRegistry<Reward::Lookup>& lookups() {
    // Built on the first call, so look-ups can be registered during static initialisation in
    // whatever order the files are initialised.
    static NameRegistry<Reward::Lookup> registry("reward look-up");
    return registry;
}

// The look-up of a kind; a kind nobody registered is logged once.
const Reward::Lookup* lookupOf(std::string_view kind) {
    const Reward::Lookup* lookup = lookups().find(kind);
    if (!lookup) {
        // The set of reported kinds lasts for the whole run. emplace reports true for the first
        // insertion of a kind alone, so a list that redraws its rewards doesn't fill the log with
        // the same warning.
        static std::map<std::string, bool, std::less<>> logged;
        if (logged.emplace(std::string(kind), true).second) Log::w(kRewardTag, "no reward look-up for", kind);
    }
    return lookup;
}

// A record is addressed by id or by type, depending on the kind: equipment and dmon pass 0 and a
// type name, invention and clothes pass an id and an empty type. A missing look-up or a look-up
// without a known function counts as not known, which sends callers to their general text or icon.
bool known(std::string_view kind, int id, const std::string& type) {
    const auto* lookup = lookupOf(kind);
    return lookup && lookup->known && lookup->known(id, type);
}

// Falls back to an empty name when the look-up or its name function is missing, so the caller
// shows nothing instead of failing.
std::string nameOf(std::string_view kind, int id, const std::string& type) {
    const auto* lookup = lookupOf(kind);
    return lookup && lookup->name ? lookup->name(id, type) : std::string();
}

// The fallback here is a null sprite, which getSprite hands on to its caller for equipment and
// dmon.
SpritePtr iconOf(std::string_view kind, int id, const std::string& type) {
    const auto* lookup = lookupOf(kind);
    return lookup && lookup->icon ? lookup->icon(id, type) : nullptr;
}

std::string equipmentName(const std::string& name) { return nameOf("equipment", 0, name); }

std::string dmonName(const std::string& dmon_type) { return nameOf("dmon", 0, dmon_type); }

std::string inventionName(int id) { return nameOf("invention", id, ""); }

bool inventionKnown(int id) { return known("invention", id, ""); }

std::string clothesName(int id) { return nameOf("clothes", id, ""); }

// A whole decimal number of a data code; none for anything else.
std::optional<double> wholeNumber(std::string_view text) {
    // from_chars doesn't accept a leading plus, so one is removed beforehand: "+5" reads as 5, and
    // a lone "+" becomes empty and is refused below.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    long long value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up. "12a" stops at the letter and gives none, as do "1.5" and a
    // number too large for long long; "-3" is accepted and gives -3.
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    // Beyond 2^53 a double can't hold every whole number, so very large counts may be rounded
    // here.
    return static_cast<double>(value);
}

}  // namespace

const std::map<Type, std::string>& Reward::rewardTypeMap() {
    // The map is built once, on first use, and the same object is handed out by reference from
    // then on.
    static const std::map<Type, std::string> kMap = [] {
        std::map<Type, std::string> map;
        // Kinds with an empty prefix (none, mileage and dragon_coin) are left out, so no data code
        // can name them.
        for (size_t i = 0; i < std::size(kKinds); ++i)
            if (*kKinds[i].prefix) map.emplace(static_cast<Type>(i), kKinds[i].prefix);
        return map;
    }();
    return kMap;
}

// Inverts rewardTypeMap so that RewardOf can go from prefix to kind. It has to run before data
// codes are read; running it again is harmless, as the map is cleared first.
void Reward::initType() {
    rewardPrefixMap.clear();
    // emplace keeps the first entry for a key, so prefixes must stay unique: of two kinds sharing
    // one, the later would be unreachable from data codes.
    for (const auto& [type, prefix] : rewardTypeMap()) rewardPrefixMap.emplace(prefix, type);
}

// Compares the exact, case-sensitive name row by row; the index of the matching row is the kind.
std::optional<Type> Reward::typeOf(const std::string& name) {
    for (size_t i = 0; i < std::size(kKinds); ++i)
        if (name == kKinds[i].name) return static_cast<Type>(i);
    return std::nullopt;
}

const char* Reward::typeName(Type type) {
    // The unsigned conversion turns a negative value into a huge index, so the single bound check
    // below covers both ends and an invalid kind is named "none".
    const auto i = static_cast<size_t>(type);
    return i < std::size(kKinds) ? kKinds[i].name : "none";
}

// A known name sets reward_type. An unknown one is logged and the object is still built with its
// count, so callers who must tell the difference should ask typeOf beforehand.
Reward::Reward(const std::string& typeName, int count_) : count(count_) {
    if (const auto type = typeOf(typeName)) {
        reward_type = *type;
    } else {
        Log::w(kRewardTag, "unknown reward kind", typeName);
    }
}

// Returns either a reward whose fields could all be read or none; each refusal is logged. The kind
// is settled before the fields are read, and the kind-dependent ids come last.
std::optional<Reward> Reward::fromJson(const json::Value& obj) {
    const json::Value type = obj.find("reward_type");
    const json::Value countValue = obj.find("count");
    const json::Value piece = obj.find("piece_id");
    // These three keys are required even where a kind has no use for piece_id; the texts and
    // clothes_id read further down are optional.
    if (!type.present() || !countValue.present() || !piece.present()) {
        Log::w(kRewardTag, "reward object lacks reward_type, count or piece_id", obj.toJson().dump());
        return std::nullopt;
    }
    const auto name = type.string();
    // A reward_type that isn't a string gives no name and is treated like an unknown kind.
    const auto kind = name ? typeOf(std::string(*name)) : std::nullopt;
    if (!kind) {
        Log::w(kRewardTag, "reward object of unknown kind", type.toJson().dump());
        return std::nullopt;
    }
    Reward r;
    r.reward_type = *kind;
    // The number conversions report a bad value by throwing JsonError. Catching it here drops this
    // one reward, so a caller reading a list can carry on with the next.
    try {
        r.count = countValue.toDouble("count");
        r.pieceId = piece.toInt("piece_id");
        r.guardian_type = json::getText(obj, "guardian_type").value_or("");
        r.dmon_type = json::getText(obj, "dmon_type").value_or("");
        r.equipment_type = json::getText(obj, "equipment_type").value_or("");
        // toInt is called just when the key is there, so its absence leaves clothes_id as it was;
        // a clothes_id that is there but unreadable refuses the whole reward.
        if (const json::Value clothes = obj.find("clothes_id"); clothes.present())
            r.clothes_id = clothes.toInt("clothes_id");
    } catch (const platform::JsonError& e) {
        Log::w(kRewardTag, "unreadable reward object", e.what());
        return std::nullopt;
    }
    // For pickable kinds the count sent says which ticket it is, so it is copied to pickable_id. A
    // pickable_guardian_ticket with count 6 gets pickable_id 6, by which getSprite chooses a
    // special icon and getMsg the ticket's text. count keeps its value.
    if (r.isPickable()) r.pickable_id = truncated(r.count);
    return r;
}

// Reads codes of the form prefix, underscore, value: "GOL_500" gives gold with count 500.
// Malformed codes and unknown prefixes give none without a log line.
std::optional<Reward> Reward::RewardOf(const std::string& code) {
    const size_t underscore = code.find('_');
    // Both sides of the underscore must hold something, so "GOL", "_500" and "GOL_" are refused.
    // The split is at the first underscore; later ones belong to the value.
    if (underscore == std::string::npos || underscore == 0 || underscore + 1 == code.size()) return std::nullopt;
    const auto it = rewardPrefixMap.find(code.substr(0, underscore));
    if (it == rewardPrefixMap.end()) return std::nullopt;
    Reward r;
    r.reward_type = it->second;
    const std::string_view value(code.data() + underscore + 1, code.size() - underscore - 1);
    // For a guardian the value is its type name, not a number, and the count is one. "GUA_a_b"
    // gives the guardian_type "a_b".
    if (r.reward_type == Type::guardian) {
        r.count = 1;
        r.guardian_type = std::string(value);
    } else if (r.reward_type == Type::dmon_egg) {
        r.count = 1;
    } else {
        // For the remaining kinds the value must be a whole number. It goes into count even where
        // count serves as an id, as it does for invention.
        const auto number = wholeNumber(value);
        if (!number) return std::nullopt;
        r.count = *number;
    }
    return r;
}

Reward Reward::makeTempReward(const std::string& resourceType, int count) {
    // getResourceType must return one of the kind names in the table; a different result is logged
    // by the constructor and leaves a reward without that kind.
    return Reward(ZUtil::getResourceType(resourceType), count);
}

// True for the ten ticket kinds between these two, both included. A new pickable kind has to be
// placed inside this run to be recognised by fromJson.
bool Reward::isPickable() const {
    return between(reward_type, Type::pickable_equipment_ticket, Type::pickable_guardian_rank_ticket);
}

// Gives the number of items a mail should show. For some of these kinds count is an id or chooses
// a variant, so showing it would mislead: an invention with count 12 counts as 1, while gold with
// count 500 stays 500.
double Reward::mail_count() const {
    const Type t = reward_type;
    // The first range ends at guardian, so soul_stone, the next kind, keeps its count. The second
    // runs from the pickable tickets through the six invention draws, which follow them directly
    // in the table.
    const bool single = between(t, Type::five_star_equipment, Type::guardian) || t == Type::random_box ||
                        t == Type::demon_random_box || t == Type::dmon || t == Type::dmon_egg ||
                        t == Type::guildboss_box || t == Type::invention ||
                        between(t, Type::pickable_equipment_ticket, Type::six_six_invention) ||
                        t == Type::ads_remove;
    return single ? 1.0 : count;
}

// Builds the display name of a reward, with its amount where the kind's text takes one.
// isBeforePick matters for draws and pickable tickets: before the pick the ticket is named,
// afterwards what came out of it, with a general text as fallback while the result is unknown.
std::string Reward::getMsg(bool isBeforePick) const {
    // A pickable_id of at least 1 wins; otherwise the count serves. This matters for rewards from
    // RewardOf, which writes the number to count and doesn't touch pickable_id.
    const int ticketId = pickable_id >= 1 ? pickable_id : truncated(count);
    // The count passes through int, so fractions are dropped and amounts above 2147483647 are
    // shown as that number. Kinds that can grow larger use shortText.
    auto grouped = [this] { return Util::digit(truncated(count)); };
    // Keeps the fraction that grouped would cut off: 2.5 reaches Util::digit as 2.5 and not as 2.
    auto groupedDecimals = [this] { return Util::digit(static_cast<float>(count)); };
    auto shortText = [this] { return ZUtil::getSimplifiedBigDouble(BigDouble(count), 0, 2); };
    auto plain = [this] {
        // Whole counts are written without a decimal point or exponent, so 3.0 gives "3". The
        // limit of 1e15 keeps the cast well inside the long long range and the double exact.
        if (std::isfinite(count) && count == std::floor(count) && std::fabs(count) < 1e15)
            return std::to_string(static_cast<long long>(count));
        char buffer[32];
        // Other counts take the shortest text that reads back as the same double, such as "2.5";
        // 32 characters are enough for that form.
        const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, count);
        return ec == std::errc() ? std::string(buffer, ptr) : std::string();
    };
    // The guardian's soul stone name, a space and the amount. It is shared by soul_stone itself
    // and by a soul stone ticket whose guardian has been chosen.
    auto soulStone = [&] {
        return with("ITEM_SOUL_STONE_NAME", Locale::getGuardianName(guardian_type)) + " " +
               with("KOREAN_COUNT", plain());
    };
    const Type t = reward_type;
    switch (t) {
        // These two have no text here, so a caller must be ready for an empty result.
        case Type::gold: case Type::dragon_coin: return "";
        case Type::flask: return with("ITEM_FLASK", shortText());
        case Type::dragon_gem: return Locale::get("DRAGON_GEM");
        case Type::cash: return with("ITEM_DIAMOND", grouped());
        case Type::feather: case Type::glove: case Type::name_tag: case Type::slime: case Type::crystal:
            // The five kinds from feather to crystal map to keys 1 to 5: slime lies 3 after
            // feather and gives DUNGEON_RESOURCE_4.
            return Locale::get("DUNGEON_RESOURCE_" + std::to_string(offset(t, Type::feather) + 1));
        case Type::yellow_gem: return Locale::get("YELLOW_GEM");
        case Type::honor_coin: return with("ITEM_HONOR_COIN", shortText());
        case Type::dungeon_ticket: return Locale::get("DUNGEON_TICKET");
        case Type::pyramid_ticket: return Locale::get("PYRAMID_TICKET");
        case Type::interview_ticket: return with("ITEM_RECRUIT_TICKET", grouped());
        case Type::four_star_recruit: return Locale::get("ITEM_RECRUIT_TICKET_4_NAME");
        case Type::four_five_star_recruit: return Locale::get("ITEM_RECRUIT_TICKET_4_5_NAME");
        case Type::five_star_recruit: return Locale::get("ITEM_RECRUIT_TICKET_5_NAME");
        case Type::promotion_ticket: return with("ITEM_PROMOTION_TICKET", grouped());
        case Type::five_star_equipment: case Type::six_star_equipment: case Type::seven_star_equipment:
        case Type::eight_star_equipment: case Type::nine_star_equipment:
            // The draw's title also serves after the pick when no equipment_type was set. The key
            // carries the star number: seven_star_equipment lies 2 after five_star_equipment, and
            // 2 + 5 gives EQUIPMENT_LOTTERY_7.
            if (isBeforePick || equipment_type.empty())
                return Locale::get("EQUIPMENT_LOTTERY_" + std::to_string(offset(t, Type::five_star_equipment) + 5));
            return equipmentName(equipment_type);
        case Type::equipment: return equipmentName(equipment_type);
        case Type::guardian: return Locale::getGuardianName(guardian_type);
        case Type::soul_stone: return soulStone();
        case Type::harvest: return Locale::get("HARVEST_TITLE");
        case Type::pvp_ticket: return with("PVP_TICKET_COUNT", plain());
        case Type::random_box: return Locale::get("ALLY_NAME_124");
        case Type::demon_random_box: return with("ITEM_DEMON_RANDOM_BOX", shortText());
        case Type::gear: return with("ITEM_GEAR", shortText());
        case Type::force_coin: return with("FORCECOIN_COUNT", grouped());
        case Type::force_point: return with("FORCEPOINT_COUNT", grouped());
        case Type::patch_transtone: return with("PATCH_TRANSTONE_COUNT", grouped());
        case Type::publi_transtone: return with("PUBLI_TRANSTONE_COUNT", grouped());
        case Type::cheat_transtone: return with("CHEAT_TRANSTONE_COUNT", grouped());
        case Type::dmon: return dmonName(dmon_type);
        case Type::dmon_egg: return Locale::get("DMON_EGG_TITLE");
        case Type::dmon_fragment: return Locale::get("DMON_FLAGMENT_TITLE");
        case Type::dmon_fragment_random: return Locale::get("DMON_FLAGMENT_RANDOM_TITLE");
        case Type::dmon_dungeon_ticket: return Locale::get("DMON_DUNGEON_TICKET");
        case Type::guildboss_box: return Locale::get("GUILDBOSS_BOX_TITLE");
        case Type::guildboss_ticket: return Locale::get("GUILDBOSS_TICKET_TITLE");
        case Type::material: return with("ITEM_MATERIAL", grouped());
        case Type::shard: return with("ITEM_SHARD", grouped());
        // Here count is the invention's id, held in a double; rounding instead of truncating keeps
        // 11.9999 from turning into 11.
        case Type::invention: return inventionName(rounded(count));
        // The order of the tests sets the stages: before the pick the text belongs to the ticket
        // id, after it an empty equipment_type means no result yet and gives the general name, and
        // otherwise the chosen equipment is named.
        case Type::pickable_equipment_ticket:
            if (isBeforePick) return Locale::getPickableEquipmentTicketText(ticketId);
            if (equipment_type.empty()) return Locale::get("PICKABLE_EQUIPMENT_TICKET");
            return equipmentName(equipment_type);
        case Type::pickable_guardian_ticket:
            if (isBeforePick) return Locale::getPickableGuardianTicketText(ticketId);
            if (guardian_type.empty()) return Locale::get("PICKABLE_GUARDIAN_TICKET");
            return Locale::getGuardianName(guardian_type);
        case Type::pickable_invention_ticket:
            // After the pick count is taken as an invention id, but just when the look-up knows
            // it; otherwise the ticket's own name stays.
            if (!isBeforePick && inventionKnown(rounded(count)))
                return inventionName(rounded(count));
            return Locale::get("PICKABLE_INVENTION_TICKET");
        case Type::pickable_soul_stone_ticket:
            if (isBeforePick) return Locale::getPickableSoulstoneTicketText(ticketId);
            if (guardian_type.empty()) return Locale::get("PICKABLE_SOULSTONE_TICKET");
            return soulStone();
        case Type::pickable_transtone_ticket:
            if (isBeforePick) return Locale::getPickableTranStoneTicketText(ticketId);
            if (guardian_type.empty()) return Locale::get("PICKABLE_TRANSTONE_TICKET");
            // For this ticket guardian_type holds the chosen stone's family, and the text is the
            // same as for the matching stone kind. A family other than these three gives an empty
            // text.
            if (guardian_type == "Patch") return with("PATCH_TRANSTONE_COUNT", grouped());
            if (guardian_type == "Publi") return with("PUBLI_TRANSTONE_COUNT", grouped());
            if (guardian_type == "Cheat") return with("CHEAT_TRANSTONE_COUNT", grouped());
            return "";
        case Type::pickable_dmon_ticket:
            if (isBeforePick) return Locale::getPickableDmonTicket(ticketId);
            if (guardian_type.empty()) return Locale::get("PICKABLE_DMON_TICKET");
            return with("PICKABLE_DMON_TICKET", dmonName(dmon_type));
        case Type::pickable_group_ticket:
            if (!isBeforePick && !guardian_type.empty()) return Locale::getGuardianName(guardian_type);
            return Locale::get("PICKABLE_GROUP_TICKET");
        case Type::pickable_clothes_ticket:
            if (isBeforePick) return Locale::getPickableGuardianClothesTicketText(ticketId);
            if (guardian_type.empty()) return Locale::get("PICKABLE_GUARDIAN_CLOTHES_TICKET");
            return clothesName(clothes_id);
        case Type::pickable_dmon_fragment_ticket:
            if (isBeforePick) return Locale::getPickableDmonFragmentTicketText(ticketId);
            if (dmon_type.empty()) return Locale::get("PICKABLE_DMON_FRAGMENT_TICKET");
            // This text takes two values, in this order: the dmon's name and the amount with its
            // decimals.
            return Locale::getValue("PICKABLE_DMON_FRAGMENT_REWARD",
                                    std::vector<std::string>{dmonName(dmon_type), groupedDecimals()})
                .value_or("");
        case Type::pickable_guardian_rank_ticket:
            if (isBeforePick) return Locale::getPickableGuardianRankTicketText(ticketId);
            if (!guardian_type.empty()) return Locale::getGuardianName(guardian_type);
            return Locale::get("PICKABLE_GUARDIAN_RANK_TICKET");
        case Type::three_six_invention: case Type::four_four_invention: case Type::four_six_invention:
        case Type::five_five_invention: case Type::five_six_invention: case Type::six_six_invention: {
            // Once drawn, count holds the id of the invention received. An id the look-up doesn't
            // know falls through to the name of the draw.
            if (!isBeforePick && inventionKnown(rounded(count)))
                return inventionName(rounded(count));
            // The order must follow the enumeration from three_six_invention to six_six_invention,
            // since the kind's offset is the index: four_six_invention lies 2 further on and gives
            // ITEM_INVENTION_GACHA_46.
            static const char* const kGacha[] = {"ITEM_INVENTION_GACHA_36", "ITEM_INVENTION_GACHA_44",
                                                 "ITEM_INVENTION_GACHA_46", "ITEM_INVENTION_GACHA_55",
                                                 "ITEM_INVENTION_GACHA_56", "ITEM_INVENTION_GACHA_66"};
            return Locale::get(kGacha[offset(t, Type::three_six_invention)]);
        }
        case Type::invention_dungeon_ticket: return Locale::get("INVENTION_DUNGEON_TICKET");
        case Type::limited_dungeon_ticket: return Locale::get("LIMITED_DUNGEON_TICKET");
        case Type::clothes_ticket: return Locale::get("GUARDIAN_CLOTHES_TICKET");
        case Type::clothes: return clothesName(clothes_id);
        case Type::five_star_clothes_ticket: return Locale::get("GUARDIAN_FIVE_STAR_CLOTHES_TICKET");
        case Type::pass_season_score: return with("ITEM_PASS_SEASON_SCORE", grouped());
        case Type::ads_remove: return Locale::get("ITEM_ADS_REMOVE");
        case Type::invention_fragment: return with("ITEM_INVENTION_FRAGMENT", shortText());
        // none, mileage and piece have no case above and get this general word, as would a kind
        // added to the enumeration but not to this switch.
        default: return Locale::get("REWARD");
    }
}

// The description doesn't depend on the pick, so both values of isBeforePick give the same text.
// Kinds without a description give an empty string.
std::string Reward::getDesc(bool isBeforePick) const {
    (void)isBeforePick;
    switch (reward_type) {
        case Type::four_star_recruit: return Locale::get("ITEM_RECRUIT_TICKET_4_DESCRIPTION");
        case Type::four_five_star_recruit: return Locale::get("ITEM_RECRUIT_TICKET_4_5_DESCRIPTION");
        case Type::five_star_recruit: return Locale::get("ITEM_RECRUIT_TICKET_5_DESCRIPTION");
        case Type::promotion_ticket: return Locale::get("ITEM_PROMOTIONTICKET_DESCRIPTION");
        case Type::soul_stone: return Locale::get("ITEM_SOUL_STONE_DESCRIPTION");
        case Type::patch_transtone: return Locale::get("ITEM_PATCHTRANSTONE_DESCRIPTION");
        case Type::publi_transtone: return Locale::get("ITEM_PUBLITRANSTONE_DESCRIPTION");
        case Type::cheat_transtone: return Locale::get("ITEM_CHEATTRANSTONE_DESCRIPTION");
        default: return "";
    }
}

// Chooses the icon in two steps: a few tickets have a special icon for certain values of
// pickable_id, and the rest go to the static getSprite with the one field that matters for their
// kind.
SpritePtr Reward::getSprite(bool isBeforePick) const {
    switch (reward_type) {
        case Type::pickable_guardian_ticket:
            if (pickable_id == 6) return ui("ui_icon_item_2ndguardianpick_ticket");
            if (pickable_id == 3) return ui("ui_icon_item_1stguardianpick_ticket");
            // Other ticket ids leave the switch and end at the last return, where the static
            // overload gives the kind's general icon.
            break;
        case Type::pickable_clothes_ticket:
            if (pickable_id == 3) return ui("ui_icon_item_2ndgclothespick_ticket");
            break;
        case Type::pickable_guardian_rank_ticket:
            if (pickable_id == 2) return ui("ui_icon_item_5rankdealerpick_ticket");
            if (pickable_id == 1) return ui("ui_icon_item_5rankguardianpick_ticket");
            break;
        default:
            break;
    }
    const Type t = reward_type;
    if (between(t, Type::five_star_equipment, Type::equipment)) return getSprite(t, isBeforePick, 0, equipment_type);
    // For these kinds count is passed on because it selects the icon, as an invention's id or a
    // box's variant. Elsewhere 0 is passed, so a mere amount can't influence the picture.
    if (t == Type::random_box || t == Type::demon_random_box || t == Type::invention ||
        between(t, Type::three_six_invention, Type::six_six_invention))
        return getSprite(t, isBeforePick, truncated(count), "");
    if (t == Type::dmon) return getSprite(t, isBeforePick, 0, dmon_type);
    // An egg's family is taken from guardian_type, not dmon_type; the static overload compares it
    // with Patch, Publi and Cheat.
    if (t == Type::dmon_egg) return getSprite(t, isBeforePick, 0, guardian_type);
    return getSprite(t, isBeforePick, 0, "");
}

// Works without a Reward object: sub_type is the equipment or dmon type or the egg's family, and
// count an invention id or box variant. Other kinds ignore both. The special ticket icons chosen
// by pickable_id are out of its reach.
SpritePtr Reward::getSprite(Type type, bool isBeforePick, int count, const std::string& sub_type) {
    switch (type) {
        case Type::gold: return ui("ui_icon_item_gold");
        case Type::flask: return ui("ui_icon_item_flask");
        case Type::cash: return ui("ui_icon_item_diamond");
        case Type::honor_coin: return ui("ui_icon_item_honor_coin");
        case Type::dungeon_ticket: return ui("ui_icon_item_dungeon_ticket");
        case Type::pyramid_ticket: return ui("ui_icon_item_pyramid_ticket");
        case Type::interview_ticket: return ui("ui_icon_item_interview_ticket");
        case Type::four_star_recruit: return ui("ui_icon_item_4star");
        case Type::four_five_star_recruit: return ui("ui_icon_item_45star");
        case Type::five_star_recruit: return ui("ui_icon_item_5star");
        case Type::promotion_ticket: return ui("ui_icon_item_promotion_ticket");
        case Type::five_star_equipment:
        case Type::six_star_equipment:
        case Type::seven_star_equipment:
        case Type::eight_star_equipment:
        case Type::nine_star_equipment: {
            // The look-up is asked whether it knows the type before its icon is taken, so an
            // unknown type shows the draw's icon instead of possibly nothing.
            if (!isBeforePick && !sub_type.empty() && known("equipment", 0, sub_type))
                return iconOf("equipment", 0, sub_type);
            static const char* const kLottery[] = {"ui_icon_item_equip_5", "ui_icon_item_equip_6",
                                                   "ui_icon_item_equip_7", "ui_icon_item_equip_8",
                                                   "ui_icon_item_equip_9"};
            // Indexed by distance from five_star_equipment, so the array must keep the star order:
            // eight_star_equipment gives index 3 and ui_icon_item_equip_8.
            return ui(kLottery[static_cast<int>(type) - static_cast<int>(Type::five_star_equipment)]);
        }
        // Unlike the draws above there is no general icon to fall back on; without an equipment
        // look-up the result is null.
        case Type::equipment: return iconOf("equipment", 0, sub_type);
        case Type::pvp_ticket: return ui("ui_icon_item_pvp_ticket");
        case Type::random_box:
            // count names the box variant, not an amount, which fits mail_count reporting 1 for
            // both box kinds. Values without an icon of their own share the demon postbox.
            return ui(count == 1003 ? "ui_icon_item_randombox_postbox" : "ui_icon_demon_reward_postbox");
        case Type::demon_random_box:
            return ui(count == 1002 ? "ui_icon_demon_reward_postbox_gold" : "ui_icon_demon_reward_postbox");
        case Type::gear: return ui("ui_icon_item_gear");
        case Type::force_coin: return ui("ui_icon_item_forcecoin");
        case Type::force_point: return ui("ui_icon_item_forcepoint");
        case Type::patch_transtone: return ui("ui_icon_item_awakening_stone_patch");
        case Type::publi_transtone: return ui("ui_icon_item_awakening_stone_publi");
        case Type::cheat_transtone: return ui("ui_icon_item_awakening_stone_cheat");
        case Type::dmon: return iconOf("dmon", 0, sub_type);
        case Type::dmon_egg:
            if (sub_type == "Patch") return ui("DemonPatchEgg-Hatch_1");
            if (sub_type == "Publi") return ui("DemonPubliEgg-Hatch_1");
            if (sub_type == "Cheat") return ui("DemonCheatEgg-Hatch_1");
            // An empty or unfamiliar family ends at this egg, so an egg read by RewardOf, which
            // sets no family, needs no special handling.
            return ui("DemonNomalEgg-Hatch_1");
        case Type::dmon_dungeon_ticket: return ui("ui_icon_demon_dungeon_ticket");
        case Type::guildboss_box: return ui("ui_icon_random_box_post");
        case Type::material: return ui("ui_icon_item_microchip_big");
        case Type::shard: return ui("ui_icon_resource_soulflake");
        case Type::invention: return ResourceManager::getInventionSprite(count);
        case Type::pickable_guardian_ticket: return ui("ui_icon_item_pickable_guardian");
        case Type::pickable_soul_stone_ticket: return ui("ui_icon_item_pickable_soulstone");
        case Type::pickable_transtone_ticket: return ui("ui_icon_item_pickable_transtone");
        case Type::pickable_group_ticket: return ui("ui_icon_item_pickable_group");
        case Type::pickable_clothes_ticket: return ui("ui_icon_item_pickable_clothes");
        case Type::pickable_guardian_rank_ticket: return ui("ui_icon_item_pickable_guardian_rank");
        case Type::three_six_invention:
        case Type::four_four_invention:
        case Type::four_six_invention:
        case Type::five_five_invention:
        case Type::five_six_invention:
        case Type::six_six_invention: {
            // After the draw the count names the invention drawn.
            if (!isBeforePick && inventionKnown(count)) return ResourceManager::getInventionSprite(count);
            // The order is that of the enumeration again, though kinds with two equal numbers
            // carry a single digit in the name: five_five_invention has offset 3 and gives
            // ui_icon_item_invention_5.
            static const char* const kLottery[] = {"ui_icon_item_invention_36", "ui_icon_item_invention_4",
                                                   "ui_icon_item_invention_46", "ui_icon_item_invention_5",
                                                   "ui_icon_item_invention_56", "ui_icon_item_invention_6"};
            return ui(kLottery[static_cast<int>(type) - static_cast<int>(Type::three_six_invention)]);
        }
        case Type::invention_dungeon_ticket: return ui("ui_icon_item_invention_ticket");
        case Type::limited_dungeon_ticket: return ui("ui_icon_item_event_ticket");
        case Type::clothes_ticket: return ui("ui_icon_item_clothes_ticket");
        case Type::five_star_clothes_ticket: return ui("ui_icon_item_5rankclothes_ticket");
        case Type::pass_season_score:
        case Type::invention_fragment: return ui("icon_pointgem_quest");
        case Type::ads_remove: return ui("ui_icon_removal_ad");
        // Kinds without a case, such as dragon_gem, guardian and soul_stone, show the gift icon,
        // so a newly added kind has a picture before it gets its own.
        default: return ui("ui_icon_postbox_gift");
    }
}

}  // namespace game

namespace game {

// Takes over the look-up for one kind and returns the registry's answer. The kind must match one
// of the names used above, such as "dmon", since the look-up is found by that exact text.
bool Reward::addLookup(std::string_view kind, Lookup lookup) {
    return lookups().add(kind, std::move(lookup));
}

// Returns a fresh vector, but its views point at string literals and stay valid throughout the
// run.
std::vector<std::string_view> Reward::lookupNames() {
    return {std::begin(kLookupKinds), std::end(kLookupKinds)};
}

std::vector<std::string> Reward::checkLookups() {
    // Hands the registry the full list of kinds, so a new kind of look-up must be added to
    // kLookupKinds to take part in this check.
    return lookups().check(lookupNames());
}

}  // namespace game
