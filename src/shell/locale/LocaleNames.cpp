// Composed texts of the locale: names from keys and numbers, type names to keys, selection-ticket texts
// and descriptions whose values carry rich-text colour tags.
#include <cctype>
#include <charconv>

#include "battle/ActiveSkillDataSet.h"
#include "battle/UnitStatInfo.h"
#include "core/config/Setting.h"
#include "core/foundation/Log.h"
#include "core/util/ZUtil.h"
#include "equipment/EquipmentModel.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianEffectModels.h"
#include "headquarters/CommandCenterDataSet.h"
#include "hub/CutsceneType.h"
#include "player/GuideQuestModel.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

using std::to_string;

void replaceEvery(std::string& s, const std::string& from, const std::string& to) {
    size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
        s.replace(pos, from.size(), to);
        pos += to.size();
    }
}

std::string wrap(const std::string& tag, const std::string& text) { return tag + text + Locale::COLOR_END; }

// The number a name has in a table of (name, number) rows; fallback when absent.
template <size_t N>
int numberOf(const std::pair<const char*, int> (&rows)[N], const std::string& name, int fallback) {
    for (auto& [n, v] : rows)
        if (name == n) return v;
    return fallback;
}

const std::pair<const char*, int> kTargets[] = {{"Me", 1}, {"All", 2}, {"Patch", 3}, {"Publi", 4}, {"Cheat", 5}};

std::string ticketText(const std::string& prefix, int pickableId, const std::string& generalKey) {
    if (auto own = Locale::getOther(prefix + to_string(pickableId))) return *own;
    return Locale::get(generalKey);
}

}  // namespace

std::string Locale::floatText(float value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    std::string s(buf, res.ptr);
    for (auto& c : s) {
        if (c == '.') c = Setting::cultureInfo.decimalSeparator;
        if (c == 'e') c = 'E';
    }
    return s;
}

std::string Locale::getRaw(const std::string& key) {
    auto it = codeDict.find(key);
    return it != codeDict.end() ? it->second : key;
}

// ---- keys from a prefix and a number

std::string Locale::getGuardianName(const std::string& type) {
    auto it = GuardianDataSet::guardianIdDict.find(type);
    if (it == GuardianDataSet::guardianIdDict.end()) return "";
    return get("ALLY_NAME_" + to_string(it->second));
}

std::string Locale::getGuardianRankName(int rank) { return getRaw("PROMOTION_GRADE_" + to_string(rank)); }
std::string Locale::getMinerName(int idx) { return getRaw("MINER_NAME_" + to_string(idx + 1)); }
std::string Locale::getResearchName(int idx) { return getRaw("RESEARCH_NAME_" + to_string(idx)); }

std::string Locale::getResearchDesc(int idx, float value) {
    std::string text = getRaw("RESEARCH_DESCRIPTION_" + to_string(idx));
    replaceEvery(text, "{0}", floatText(value));
    return text;
}

std::string Locale::getEquipSetName(int setId) { return getRaw("EQUIPMENT_SET_NAME_" + to_string(setId)); }
std::string Locale::getPvPRankName(int rank) { return get("PVP_RANK_NAME_" + to_string(rank)); }
std::string Locale::getDmonGradeName(int phase) { return get("DMON_GRADE_" + to_string(phase)); }
std::string Locale::getDmonName(int idx) { return get("DMON_NAME_" + to_string(idx)); }
std::string Locale::getDmonEggName(int eggID) { return get("DEMONHATCHERY_TITLE_" + to_string(eggID)); }
std::string Locale::getDmonDifficulty(int difficulty) { return get("DMON_STAGE_TYPE_" + to_string(difficulty)); }
std::string Locale::getHeroSkinName(int skinIdx) { return get("HERO_SKIN_NAME_" + to_string(skinIdx)); }
std::string Locale::getDayOfWeek(int dayOfWeek) { return get("DAY_OF_WEEK_" + to_string(dayOfWeek + 1)); }
std::string Locale::getActiveName(const ActiveSkillModel& skillModel) {
    return get("ACTIVE_SKILL_TITLE_" + skillModel.id);
}

std::string Locale::getPassiveName(const PassiveSkillModel& passiveModel) {
    auto it = GuardianDataSet::guardianIdDict.find(passiveModel.guardian_type);
    if (it == GuardianDataSet::guardianIdDict.end()) {
        Log::w("[Locale] passive of a guardian type without id", passiveModel.guardian_type);
        return "";
    }
    return get("PASSIVE_NAME_" + to_string(it->second - 1) + "_" + to_string(passiveModel.passive_seq));
}

std::string Locale::getDmonBasicOptionKey(const DmonBasicOptionModel& dbom) {
    return "PROMOTION_DESCRIPTION_" + to_string(dbom.option_id);
}

std::string Locale::getDmonSpecialOptionKey(const DmonSpecialOptionModel& dsom) {
    return "DMON_INDIVI_DESCRIPTOIN_" + to_string(dsom.id);
}

std::string Locale::getDmonMissionKey(DmonDungeonMissionModel::MissionType missionType) {
    using M = DmonDungeonMissionModel::MissionType;
    switch (missionType) {
        case M::Time: return "DMON_MISSION_DESCRIPTION_3";
        case M::GuardiansClear: return "DMON_MISSION_DESCRIPTION_5";
        case M::NoDeath: return "DMON_MISSION_DESCRIPTION_4";
        case M::IncludingGuardians: return "DMON_MISSION_DESCRIPTION_1";
        default: return "";
    }
}

// ---- type names to keys

std::string Locale::getGroupName(const std::string& group) {
    static const std::pair<const char*, int> kGroups[] = {{"Patch", 1}, {"Publi", 2}, {"Cheat", 3}};
    int n = numberOf(kGroups, group, 0);
    if (n == 0) return group;
    auto it = codeDict.find("UNIT_GROUP_" + to_string(n));
    return it != codeDict.end() ? it->second : group;
}

std::string Locale::getEquipName(const EquipmentModel& equipModel) {
    static const std::pair<const char*, const char*> kParts[] = {
        {"Weapon", "WEAPON_"}, {"Helmet", "HELMET_"},           {"Armor", "ARMOR_"},
        {"Boots", "BOOTS_"},   {"Accessory1", "ACCESSORY1_"}, {"Accessory2", "ACCESSORY2_"}};
    const std::string& type = equipModel.equipment_type;
    for (auto& [name, part] : kParts) {
        if (type != name) continue;
        int number = equipModel.set_id;
        if (type == "Accessory1" || type == "Accessory2") number = equipModel.set_id == 2 ? 1 : equipModel.set_id - 2;
        return getRaw("EQUIPMENT_" + std::string(part) + to_string(number));
    }
    return getRaw("EQUIPMENT_" + to_string(equipModel.set_id));
}

std::string Locale::getDungeonName(const std::string& dungeonName) {
    static const std::pair<const char*, int> kDungeons[] = {{"HungryBird", 1},  {"FightersFury", 2},
                                                            {"GuardiansGameRoom", 3}, {"DragonGuest", 4},
                                                            {"LastFantasy", 5}, {"CrackedHistory", 6}};
    int n = numberOf(kDungeons, dungeonName, 0);
    return get(n == 0 ? std::string("DUNGEON_NAME_") : "DUNGEON_NAME_" + to_string(n));
}

std::string Locale::getStatText(const std::string& stat) {
    static const std::pair<const char*, const char*> kStats[] = {
        {"Inc Damage", "STAT_DAMAGE"},           {"Health", "STAT_HP"},
        {"Attack Speed Fix", "STAT_SPEED"},      {"Inc Attack Speed", "STAT_SPEED"},
        {"Skill Cast Chance", "STAT_SKILL_CAST_CHANCE"}, {"Inc Speed", "STAT_MOVE_SPEED"}};
    for (auto& [name, key] : kStats)
        if (stat == name) return get(key);
    return "";
}

std::string Locale::getPromoteCondition(const PromotionEffectModel& pModel) {
    static const std::pair<const char*, int> kConditions[] = {
        {"Normal Attack", 1}, {"Passive", 3}, {"Stage Start", 4}, {"Hit", 6}, {"Possession", 7}};
    int n = numberOf(kConditions, pModel.invoke_condition, 0);
    return n == 0 ? "" : get("PROMOTION_CONDITION_" + to_string(n));
}

std::string Locale::getEffectTarget(const std::string& target, bool skipFormat) {
    int n = numberOf(kTargets, target, 0);
    if (n == 0) return "";
    std::string text = get("PROMOTION_TARGET_" + to_string(n));
    if (skipFormat) return text;
    return getValue("PROMOTION_APPLY_TARGET", std::vector<std::string>{text}).value_or("");
}

std::string Locale::getPromotionApplyTarget(const std::string& target) { return getEffectTarget(target, false); }

std::string Locale::getPromotionTarget(const std::string& target) {
    static const std::pair<const char*, const char*> kKeys[] = {
        {"Me", "PROMOTION_TARGET_1"},    {"All", "PROMOTION_TARGET_2"},   {"Patch", "PROMOTION_TARGET_3"},
        {"Publi", "PROMOTION_TARGET_4"}, {"Cheat", "PROMOTION_TARGET_5"}, {"Range", "PROMOTION_TARGET_6"},
        {"P", "DAMAGE_TYPE_1"},          {"Physical", "DAMAGE_TYPE_1"},   {"A", "DAMAGE_TYPE_2"},
        {"Ability", "DAMAGE_TYPE_2"}};
    for (auto& [name, key] : kKeys)
        if (target == name) return get(key);
    return "";
}

std::string Locale::getCutsceneTitle(CutsceneType type) {
    using C = CutsceneType;
    switch (type) {
        case C::Intro: return get("CUTSCENE_TITLE_INTRO");
        case C::HerbVillage1: case C::HerbVillage2: return get("CUTSCENE_TITLE_HERBVILLAGE");
        case C::HolyCityTop1: case C::HolyCityTop2: return get("CUTSCENE_TITLE_HOLYCITY_1");
        case C::HolyCityBottom1: case C::HolyCityBottom2: return get("CUTSCENE_TITLE_HOLYCITY_2");
        case C::CentralBridge1: case C::CentralBridge2: return get("CUTSCENE_TITLE_CENTRALBRIDGE");
        case C::FightersFuryTop1: case C::FightersFuryTop2: return get("CUTSCENE_TITLE_FIGHTERS_1");
        case C::FightersFuryBottom1: case C::FightersFuryBottom2: return get("CUTSCENE_TITLE_FIGHTERS_2");
        case C::Tightness1: case C::Tightness2: return get("CUTSCENE_TITLE_TIGHTNESS");
        case C::Highland1: case C::Highland2: return get("CUTSCENE_TITLE_HIGHLANDS");
        case C::DemonGatchaTop1: case C::DemonGatchaTop2: return get("CUTSCENE_TITLE_DEMONGOTCHA_1");
        case C::DemonGatchaBottom1: case C::DemonGatchaBottom2: return get("CUTSCENE_TITLE_DEMONGOTCHA_2");
        default: break;
    }
    int n = static_cast<int>(type);
    // Persto1 .. ForceFight2 are named 100 to 109.
    if (n >= static_cast<int>(C::Persto1) && n <= static_cast<int>(C::ForceFight2))
        return get("CUTSCENE_NAME_" + to_string(100 + n - static_cast<int>(C::Persto1)));
    return get("CUTSCENE_NAME_" + to_string(n));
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
    static const std::pair<const char*, int> kEffects[] = {
        {"Inc Damage", 1},           {"Inc P_Armor", 2},          {"Inc A_Armor", 3},
        {"Inc Health", 4},           {"Inc Critical Chance", 5},  {"Inc Critical Damage", 6},
        {"Inc Attack Speed", 7},     {"Inc Speed", 8},            {"Inc Damage Reduce", 9},
        {"Inc PvP Damage", 10},      {"Inc PvP Health", 11},      {"Inc Pyramid Damage", 12},
        {"Inc Dungeon Damage", 13},  {"Inc Miner Collecting Value", 16}, {"Dec Miner Unlock Price", 18},
        {"Dec Unit Level Up Cost", 19}, {"Inc Dragon Gem", 20},   {"Inc Dungeon Material", 21}};
    int n = numberOf(kEffects, effectType, 0);
    auto text = getValue("EQUIPMENT_DESCRIPTION_" + to_string(n), std::vector<std::string>{prefix, value});
    return text.value_or("") + " " + getEffectTarget(target, false);
}

std::string Locale::getPassiveDesc(const PassiveSkillModel& passiveModel, int level, float effInc) {
    static const std::pair<const char*, int> kPassives[] = {
        {"Inc All Damage", 3},       {"Inc P_Armor", 4},          {"Inc A_Armor", 5},
        {"Inc Attack Speed", 6},     {"Inc Health", 7},           {"Inc Critical Chance", 8},
        {"Inc Critical Damage", 9},  {"Inc Speed", 10},           {"Inc Damage Reduce", 11},
        {"Inc Evade", 12},           {"Inc Attack Range", 13}};
    int n = numberOf(kPassives, passiveModel.passive_type, 0);
    if (n == 0) return "";
    const int steps = level < 2 ? 0 : level - 1;
    const float value = passiveModel.base_value +
                        (effInc + 1.0f) * (passiveModel.incre_per_level * static_cast<float>(steps));
    std::string text = get("PASSIVE_DESCRIPTION_" + to_string(n));
    replaceEvery(text, "{value}", wrap(effInc > 0 ? COLOR_BONUS : COLOR_VALUE, floatText(value)));
    return text + " " + getEffectTarget(passiveModel.target, false);
}

std::string Locale::getActiveDesc(const ActiveSkillModel& skillModel, UnitStatInfo& guardian_stat_info) {
    std::string text = get("ACTIVE_SKILL_DESCRIPTION_" + skillModel.id);
    auto put = [&text](const char* placeholder, const std::string& value) {
        replaceEvery(text, placeholder, wrap(COLOR_VALUE, value));
    };
    put("{damage}", to_string(skillModel.skill_value));
    put("{chance}", to_string(guardian_stat_info.getSkillCastChance(skillModel.act_prob_count)));
    put("{count}", to_string(skillModel.exec_count));
    put("{dt}", get(skillModel.dmg_type == "P" ? "PHYSICAL" : "ABILITY"));
    if (auto cc = ActiveSkillDataSet::getCCModel(skillModel.statusId)) {
        put("{cc_chance}", to_string(cc->prob));
        put("{cc0}", floatText(cc->duration));
        put("{cc1}", floatText(cc->value));
    }
    if (auto buff = ActiveSkillDataSet::getBuffModel(skillModel.buffId)) {
        put("{b1}", floatText(buff->duration));
        put("{b2}", ZUtil::getSimplifiedBigDouble(buff->value, 0, 2));
    }
    return text;
}

std::string Locale::getGuideQuestText(const GuideQuestModel& qModel) {
    std::string key = "GUIDE_QUEST_";
    for (const char* c = guideQuestTypeName(qModel.condition); *c; ++c)
        key.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(*c))));
    const std::string& sub = qModel.sub_condition;
    std::string param;
    switch (qModel.condition) {
        case GuideQuestType::miner_level: {
            auto worker = CommandCenterDataSet::getMineWorkerByType(sub);
            param = worker ? getMinerName(worker->index) : sub;
            break;
        }
        case GuideQuestType::research_level: {
            auto research = CommandCenterDataSet::getResearchModel(sub);
            param = research ? getResearchName(research->seq) : sub;
            break;
        }
        case GuideQuestType::daily_quest: param = sub; break;
        default: return get(key);
    }
    return getValue(key, std::vector<std::string>{param}).value_or("");
}

namespace {

enum class P { cond, chance, value, targetName, rankName, empty, ten };

struct EffectRow {
    const char* type;
    int number;
    std::vector<P> params;
    bool withTarget;
};

const std::vector<EffectRow>& effectRows() {
    using enum P;
    static const std::vector<EffectRow> rows = {
        {"Stage Skip", 1, {cond, chance, value}, false},
        {"Stage Skip_2", 1, {cond, chance, value}, false},
        {"Life Steal", 2, {value}, true},
        {"Knock Back Immune", 3, {cond, chance}, true},
        {"Slow Immune", 4, {cond, chance}, true},
        {"Stun Immune", 5, {cond, chance}, true},
        {"Attack Stun", 6, {cond, chance, value}, true},
        {"Attack KnockBack", 7, {cond, chance, value}, true},
        {"Attack Slow", 8, {cond, chance, value}, true},
        {"Game Speed Up", 9, {cond, chance, value}, false},
        {"Flask Increase", 10, {cond, value}, false},
        {"Skill Cast Chance", 11, {cond, value}, true},
        {"GroupDamageBuff", 12, {cond, targetName, value}, false},
        {"Group Attack Speed Buff", 13, {cond, targetName, value}, false},
        {"Absolute Evade", 14, {cond, chance, value}, true},
        {"Physical Immune", 15, {cond, chance, value}, true},
        {"Ability Immune", 16, {cond, chance, value}, true},
        {"Inc Damage", 17, {cond, value}, true},
        {"Inc Attack Speed", 18, {cond, value}, true},
        {"Inc Health", 19, {cond, value}, true},
        {"Inc Damage Reduce", 20, {cond, value}, true},
        {"Inc Dungeon Damage", 22, {cond, value}, true},
        {"Inc Dragon Gem", 23, {cond, value}, false},
        {"Inc Miner Collecting Value", 24, {cond, value}, false},
        {"Dec Miner Unlock Price", 25, {cond, value}, false},
        {"Dec Unit Level Up Cost", 26, {cond, value}, false},
        {"Inc Speed", 27, {cond, value}, true},
        {"IncAttackRange", 28, {cond, value}, true},
        {"Inc Critical Damage", 29, {cond, value}, true},
        {"MultiShot", 30, {value}, true},
        {"Inc Dungeon Resource", 31, {cond, value}, false},
        {"Inc Rebirth Stage", 32, {cond, value}, false},
        {"Ultimate Dash", 33, {empty, empty, value}, true},
        {"Attack Stack", 48, {cond, ten, value}, true},
        {"Inc Guardian Level", 51, {targetName, value}, true},
        {"AttackRangeDamage", 52, {cond, targetName, value}, true},
        {"Skill Power Per1", 53, {rankName, chance}, false},
        {"Skill Power Per2", 54, {rankName, value}, false},
        {"Skill Power sec", 55, {rankName, value}, false},
        {"Skill Power num", 56, {rankName, value}, false},
    };
    return rows;
}

}  // namespace

std::string Locale::getPromoteEffectText(const PromotionEffectModel& pModel, bool isActive, bool isPossession) {
    const EffectRow* row = nullptr;
    for (auto& r : effectRows())
        if (pModel.effect_type == r.type) row = &r;
    if (!row) {
        Log::w("wrong promotion effect type, " + to_string(pModel.id) + " " + pModel.effect_type);
        return "";
    }
    const bool wrapTargetName = pModel.effect_type == "Group Attack Speed Buff";
    std::vector<std::string> params;
    for (P p : row->params) {
        std::string text;
        bool white = false;
        switch (p) {
            case P::cond: text = getPromoteCondition(pModel); break;
            case P::chance: text = to_string(pModel.invoke_chance); white = true; break;
            case P::value: text = floatText(pModel.effect_value); white = true; break;
            case P::targetName: text = getEffectTarget(pModel.target, true); white = wrapTargetName; break;
            case P::rankName: {
                const std::string& s = pModel.invoke_condition;
                int rank = 0;
                auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), rank);
                if (ec != std::errc() || end != s.data() + s.size()) {
                    Log::w("wrong promotion effect rank, " + to_string(pModel.id) + " " + s);
                    return "";
                }
                text = getGuardianRankName(rank);
                white = true;
                break;
            }
            case P::empty: break;
            case P::ten: text = "10"; break;
        }
        params.push_back(isActive && white ? wrap(COLOR_ACTIVE_VALUE, text) : text);
    }
    std::string sentence = getValue("PROMOTION_DESCRIPTION_" + to_string(row->number), params).value_or("");
    if (row->withTarget) sentence += getEffectTarget(pModel.target, false);
    if (!isActive) return wrap(COLOR_INACTIVE, sentence);
    return isPossession ? wrap(COLOR_OWNED, sentence) : sentence;
}

}  // namespace game
