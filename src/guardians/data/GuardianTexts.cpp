// The locale's texts of guardian records: names, passive names and descriptions, and the promotion
// effects with their conditions.
#include <charconv>

#include "core/foundation/Log.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianEffectModels.h"
#include "shell/locale/Locale.h"
#include "shell/locale/LocaleCompose.h"

namespace game {
namespace {

using locale::numberOf;
using locale::replaceAll;
using locale::wrap;
using std::to_string;

}  // namespace

// Turns guardian, passive and promotion records into display texts by building locale keys and
// looking them up. A string in the record is first mapped to a number, and the number completes a
// key such as ALLY_NAME_ or PROMOTION_DESCRIPTION_; a string without a number gives an empty text
// instead of a lookup. Promotion effects take one step more: a table row lists the parameters of
// the sentence, getPromoteEffectText fills them in that order, and getPromoteCondition supplies
// one of them. Colours go round single values first and round the whole sentence last.
std::string Locale::getGuardianName(const std::string& type) {
    auto it = GuardianDataSet::guardianIdDict.find(type);
    if (it == GuardianDataSet::guardianIdDict.end()) return "";
    return get("ALLY_NAME_" + to_string(it->second));
}

// The key takes the guardian id less one, unlike ALLY_NAME_, which takes the id itself: id 12 with
// passive_seq 3 reads PASSIVE_NAME_11_3.
std::string Locale::getPassiveName(const PassiveSkillModel& passiveModel) {
    auto it = GuardianDataSet::guardianIdDict.find(passiveModel.guardian_type);
    if (it == GuardianDataSet::guardianIdDict.end()) {
        Log::w("[Locale] passive of a guardian type without id", passiveModel.guardian_type);
        return "";
    }
    return get("PASSIVE_NAME_" + to_string(it->second - 1) + "_" + to_string(passiveModel.passive_seq));
}

// Only the growth per level is scaled by effInc, never the base value. With base 10, 2 per level,
// level 4 and effInc 0.5 there are 3 steps, so the value is 10 + 1.5 * 6 = 19.
std::string Locale::getPassiveDesc(const PassiveSkillModel& passiveModel, int level, float effInc) {
    static const std::pair<const char*, int> kPassives[] = {
        {"Inc All Damage", 3},      {"Inc P_Armor", 4},      {"Inc A_Armor", 5},
        {"Inc Attack Speed", 6},    {"Inc Health", 7},       {"Inc Critical Chance", 8},
        {"Inc Critical Damage", 9}, {"Inc Speed", 10},       {"Inc Damage Reduce", 11},
        {"Inc Evade", 12},          {"Inc Attack Range", 13}};
    // The table's numbers start at 3, so 0 is free to mean a type that is not listed.
    int n = numberOf(kPassives, passiveModel.passive_type, 0);
    if (n == 0) return "";
    // Level 1 is the base value. Levels of 0 and below also count no steps, so a passive not yet
    // gained shows its base value and not less.
    const int steps = level < 2 ? 0 : level - 1;
    const float value = passiveModel.base_value +
                        (effInc + 1.0f) * (passiveModel.incre_per_level * static_cast<float>(steps));
    std::string text = get("PASSIVE_DESCRIPTION_" + to_string(n));
    replaceAll(text, "{value}", wrap(effInc > 0 ? COLOR_BONUS : COLOR_VALUE, floatText(value)));
    return text + " " + getEffectTarget(passiveModel.target, false);
}

// In the rows that use rankName, invoke_condition holds a rank number instead of a condition;
// those rows do not list cond, so this method is not asked about them.
std::string Locale::getPromoteCondition(const PromotionEffectModel& pModel) {
    static const std::pair<const char*, int> kConditions[] = {
        {"Normal Attack", 1}, {"Passive", 3}, {"Stage Start", 4}, {"Hit", 6}, {"Possession", 7}};
    int n = numberOf(kConditions, pModel.invoke_condition, 0);
    return n == 0 ? "" : get("PROMOTION_CONDITION_" + to_string(n));
}

namespace {

// The sources a sentence parameter can be filled from; the switch in getPromoteEffectText gives
// each its text.
enum class P { cond, chance, value, targetName, rankName, empty, ten };

struct EffectRow {
    const char* type;
    int number;
    // The order matters: the position here is the position of the parameter handed to the locale
    // sentence.
    std::vector<P> params;
    // Whether the target's text is appended after the finished sentence.
    bool withTarget;
};

// The rows are built at the first call and then kept, so pointers to them stay valid. Two types
// may share a number, as Stage Skip and Stage Skip_2 do, but a type must stay unique because the
// lookup keeps the last match.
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

std::string Locale::getPromoteEffectText(const PromotionEffectModel& pModel, bool isActive,
                                         bool isPossession) {
    const EffectRow* row = nullptr;
    for (auto& r : effectRows())
        if (pModel.effect_type == r.type) row = &r;
    if (!row) {
        Log::w("wrong promotion effect type, " + to_string(pModel.id) + " " + pModel.effect_type);
        return "";
    }
    // This is the one effect whose target name is coloured like a value; in the other rows with
    // targetName it stays plain.
    const bool wrapTargetName = pModel.effect_type == "Group Attack Speed Buff";
    std::vector<std::string> params;
    for (P p : row->params) {
        std::string text;
        // Marks a parameter that gets the active value colour; it has no effect while the
        // promotion is inactive.
        bool white = false;
        switch (p) {
            case P::cond:
                text = getPromoteCondition(pModel);
                break;
            case P::chance:
                text = to_string(pModel.invoke_chance);
                white = true;
                break;
            case P::value:
                text = floatText(pModel.effect_value);
                white = true;
                break;
            case P::targetName:
                text = getEffectTarget(pModel.target, true);
                white = wrapTargetName;
                break;
            case P::rankName: {
                const std::string& s = pModel.invoke_condition;
                int rank = 0;
                auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), rank);
                // The whole string must be a number: "3" passes, while "3a" and an empty string
                // are logged and give no text at all.
                if (ec != std::errc() || end != s.data() + s.size()) {
                    Log::w("wrong promotion effect rank, " + to_string(pModel.id) + " " + s);
                    return "";
                }
                text = getGuardianRankName(rank);
                white = true;
                break;
            }
            // An empty parameter still takes its place, so the value of Ultimate Dash arrives as
            // the third one.
            case P::empty:
                break;
            case P::ten:
                text = "10";
                break;
        }
        params.push_back(isActive && white ? wrap(COLOR_ACTIVE_VALUE, text) : text);
    }
    std::string sentence = getValue("PROMOTION_DESCRIPTION_" + to_string(row->number), params).value_or("");
    if (row->withTarget) sentence += getEffectTarget(pModel.target, false);
    // Inactive is tested before possession, so an inactive effect is never shown in the owned
    // colour. Its values were left unwrapped above, so this one colour covers them too.
    if (!isActive) return wrap(COLOR_INACTIVE, sentence);
    return isPossession ? wrap(COLOR_OWNED, sentence) : sentence;
}

}  // namespace game
