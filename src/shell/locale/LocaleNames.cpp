// Composed texts of the locale: names from keys and numbers, type names to keys, selection-ticket texts
// and descriptions whose values carry rich-text colour tags. The texts of a content's records are
// composed in the content's folder.
#include <charconv>

#include "core/config/Setting.h"
#include "shell/locale/Locale.h"
#include "shell/locale/LocaleCompose.h"

namespace game {
namespace {

using locale::numberOf;
using locale::replaceAll;
using std::to_string;

// The numbers are the endings of the PROMOTION_TARGET_ keys. They start at 1, which leaves 0 free
// to mean an unknown name.
const std::pair<const char*, int> kTargets[] = {{"Me", 1}, {"All", 2}, {"Patch", 3}, {"Publi", 4}, {"Cheat", 5}};

// With the prefix "PICKABLE_DMON_TICKET_" and id 7 the key "PICKABLE_DMON_TICKET_7" is tried
// first. getOther is needed for that, since get would answer a missing key with the key itself and
// the general text would never be reached.
std::string ticketText(const std::string& prefix, int pickableId, const std::string& generalKey) {
    if (auto own = Locale::getOther(prefix + to_string(pickableId))) return *own;
    return Locale::get(generalKey);
}

}  // namespace

std::string Locale::floatText(float value) {
    char buf[64];
    // Without a format or precision to_chars writes the shortest form that reads back the same.
    // For a float that fits easily into 64 characters, so the error code is not checked.
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    std::string s(buf, res.ptr);
    // to_chars ignores the locale and writes '.' and a small 'e'. With ',' as separator 0.5
    // becomes "0,5", and 1e+20 becomes "1E+20".
    for (auto& c : s) {
        if (c == '.') c = Setting::cultureInfo.decimalSeparator;
        if (c == 'e') c = 'E';
    }
    return s;
}

// Differs from get only in leaving the stored line breaks alone.
std::string Locale::getRaw(const std::string& key) {
    auto it = codeDict.find(key);
    return it != codeDict.end() ? it->second : key;
}

// ---- keys from a prefix and a number

std::string Locale::getGuardianRankName(int rank) { return getRaw("PROMOTION_GRADE_" + to_string(rank)); }
// The keys count from 1, so idx 0 reads "MINER_NAME_1".
std::string Locale::getMinerName(int idx) { return getRaw("MINER_NAME_" + to_string(idx + 1)); }
std::string Locale::getResearchName(int idx) { return getRaw("RESEARCH_NAME_" + to_string(idx)); }

std::string Locale::getResearchDesc(int idx, float value) {
    // A copy, so filling in the value leaves the table's text with its placeholder for the next
    // call.
    std::string text = getRaw("RESEARCH_DESCRIPTION_" + to_string(idx));
    replaceAll(text, "{0}", floatText(value));
    return text;
}

std::string Locale::getEquipSetName(int setId) { return getRaw("EQUIPMENT_SET_NAME_" + to_string(setId)); }
std::string Locale::getPvPRankName(int rank) { return get("PVP_RANK_NAME_" + to_string(rank)); }
std::string Locale::getDmonGradeName(int phase) { return get("DMON_GRADE_" + to_string(phase)); }
std::string Locale::getDmonName(int idx) { return get("DMON_NAME_" + to_string(idx)); }
std::string Locale::getDmonEggName(int eggID) { return get("DEMONHATCHERY_TITLE_" + to_string(eggID)); }
std::string Locale::getDmonDifficulty(int difficulty) { return get("DMON_STAGE_TYPE_" + to_string(difficulty)); }
std::string Locale::getHeroSkinName(int skinIdx) { return get("HERO_SKIN_NAME_" + to_string(skinIdx)); }
// The keys count from 1: Sunday, 0, reads "DAY_OF_WEEK_1" and Saturday, 6, reads "DAY_OF_WEEK_7".
std::string Locale::getDayOfWeek(int dayOfWeek) { return get("DAY_OF_WEEK_" + to_string(dayOfWeek + 1)); }
// ---- type names to keys

std::string Locale::getGroupName(const std::string& group) {
    // These numbers belong to the UNIT_GROUP_ keys and differ from those in kTargets: "Patch" is 1
    // here and 3 there.
    static const std::pair<const char*, int> kGroups[] = {{"Patch", 1}, {"Publi", 2}, {"Cheat", 3}};
    int n = numberOf(kGroups, group, 0);
    if (n == 0) return group;
    // Looked up directly instead of through get, so that a missing text gives the group's name and
    // not the key. The text found keeps its stored line breaks.
    auto it = codeDict.find("UNIT_GROUP_" + to_string(n));
    return it != codeDict.end() ? it->second : group;
}

std::string Locale::getDungeonName(const std::string& dungeonName) {
    static const std::pair<const char*, int> kDungeons[] = {{"HungryBird", 1},  {"FightersFury", 2},
                                                            {"GuardiansGameRoom", 3}, {"DragonGuest", 4},
                                                            {"LastFantasy", 5}, {"CrackedHistory", 6}};
    int n = numberOf(kDungeons, dungeonName, 0);
    // An unknown dungeon asks for the key without a number, so "DUNGEON_NAME_" itself is the
    // answer unless the table has a text for it.
    return get(n == 0 ? std::string("DUNGEON_NAME_") : "DUNGEON_NAME_" + to_string(n));
}

std::string Locale::getStatText(const std::string& stat) {
    // Names must match exactly. Both attack speed names share STAT_SPEED, while "Inc Speed" is
    // movement speed and has its own key.
    static const std::pair<const char*, const char*> kStats[] = {
        {"Inc Damage", "STAT_DAMAGE"},           {"Health", "STAT_HP"},
        {"Attack Speed Fix", "STAT_SPEED"},      {"Inc Attack Speed", "STAT_SPEED"},
        {"Skill Cast Chance", "STAT_SKILL_CAST_CHANCE"}, {"Inc Speed", "STAT_MOVE_SPEED"}};
    for (auto& [name, key] : kStats)
        if (stat == name) return get(key);
    // An unknown stat gives an empty text; a known one whose text is missing gives its key,
    // through get.
    return "";
}

// Gives the bare target name when skipFormat is set, else that name put into {0} of
// PROMOTION_APPLY_TARGET. "All" has number 2, so its name comes from "PROMOTION_TARGET_2".
std::string Locale::getEffectTarget(const std::string& target, bool skipFormat) {
    int n = numberOf(kTargets, target, 0);
    if (n == 0) return "";
    std::string text = get("PROMOTION_TARGET_" + to_string(n));
    if (skipFormat) return text;
    // getValue gives none when the sentence is missing, so the result is then empty even though
    // the target's name was found.
    return getValue("PROMOTION_APPLY_TARGET", std::vector<std::string>{text}).value_or("");
}

std::string Locale::getPromotionApplyTarget(const std::string& target) { return getEffectTarget(target, false); }

std::string Locale::getPromotionTarget(const std::string& target) {
    // Wider than kTargets: "Range" and the damage types are known only here, so getEffectTarget
    // answers them with an empty text. The short and long damage type names lead to the same key.
    static const std::pair<const char*, const char*> kKeys[] = {
        {"Me", "PROMOTION_TARGET_1"},    {"All", "PROMOTION_TARGET_2"},   {"Patch", "PROMOTION_TARGET_3"},
        {"Publi", "PROMOTION_TARGET_4"}, {"Cheat", "PROMOTION_TARGET_5"}, {"Range", "PROMOTION_TARGET_6"},
        {"P", "DAMAGE_TYPE_1"},          {"Physical", "DAMAGE_TYPE_1"},   {"A", "DAMAGE_TYPE_2"},
        {"Ability", "DAMAGE_TYPE_2"}};
    for (auto& [name, key] : kKeys)
        if (target == name) return get(key);
    return "";
}

// ---- selection tickets

std::string Locale::getPickableSoulstoneTicketText(int id) {
    return ticketText("PICKABLE_SOULSTONE_TICKET_", id, "PICKABLE_SOULSTONE_TICKET");
}
std::string Locale::getPickableTranStoneTicketText(int id) {
    return ticketText("PICKABLE_TRANSTONE_TICKET_", id, "PICKABLE_TRANSTONE_TICKET");
}
std::string Locale::getPickableGuardianTicketText(int id) {
    return ticketText("PICKABLE_GUARDIAN_TICKET_", id, "PICKABLE_GUARDIAN_TICKET");
}
std::string Locale::getPickableEquipmentTicketText(int id) {
    return ticketText("PICKABLE_EQUIPMENT_TICKET_", id, "PICKABLE_EQUIPMENT_TICKET");
}
std::string Locale::getPickableGuardianClothesTicketText(int id) {
    // The two keys have different stems, CLOTHES for the ticket's own text and GUARDIAN_CLOTHES
    // for the general one, so neither can be derived from the other.
    return ticketText("PICKABLE_CLOTHES_TICKET_", id, "PICKABLE_GUARDIAN_CLOTHES_TICKET");
}
std::string Locale::getPickableDmonFragmentTicketText(int id) {
    return ticketText("PICKABLE_DMON_FRAGMENT_TICKET_", id, "PICKABLE_DMON_FRAGMENT_TICKET");
}
std::string Locale::getPickableDmonTicket(int id) {
    return ticketText("PICKABLE_DMON_TICKET_", id, "PICKABLE_DMON_TICKET");
}
std::string Locale::getPickableGuardianRankTicketText(int id) {
    return ticketText("PICKABLE_GUARDIAN_RANK_TICKET_", id, "PICKABLE_GUARDIAN_RANK_TICKET");
}

// ---- descriptions

std::string Locale::getEquipEffectDesc(const std::string& effectType, const std::string& prefix,
                                       const std::string& value, const std::string& target) {
    // The numbers are the endings of the EQUIPMENT_DESCRIPTION_ keys, not positions: after 13 come
    // 16 and 18. A new effect needs the number of its text.
    static const std::pair<const char*, int> kEffects[] = {
        {"Inc Damage", 1},           {"Inc P_Armor", 2},          {"Inc A_Armor", 3},
        {"Inc Health", 4},           {"Inc Critical Chance", 5},  {"Inc Critical Damage", 6},
        {"Inc Attack Speed", 7},     {"Inc Speed", 8},            {"Inc Damage Reduce", 9},
        {"Inc PvP Damage", 10},      {"Inc PvP Health", 11},      {"Inc Pyramid Damage", 12},
        {"Inc Dungeon Damage", 13},  {"Inc Miner Collecting Value", 16}, {"Dec Miner Unlock Price", 18},
        {"Dec Unit Level Up Cost", 19}, {"Inc Dragon Gem", 20},   {"Inc Dungeon Material", 21}};
    int n = numberOf(kEffects, effectType, 0);
    // The prefix fills {0} and the value {1}. An unknown effect has n 0 and asks for
    // "EQUIPMENT_DESCRIPTION_0"; when a text is missing, that part of the result is empty.
    auto text = getValue("EQUIPMENT_DESCRIPTION_" + to_string(n), std::vector<std::string>{prefix, value});
    // The space is added in every case, so with an unknown target the result ends in a space.
    return text.value_or("") + " " + getEffectTarget(target, false);
}

}  // namespace game
