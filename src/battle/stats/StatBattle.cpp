// Per-battle guardian stats, the story result cache, end stats and the stat queries: the battle's part of
// StatManager, which builds the unit stat records from the guardian records.
#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "battle/UnitStatInfo.h"
#include "core/foundation/Log.h"
#include "guardians/data/GuardianDataSet.h"
#include "player/PlayerDataSet.h"
#include "stats/StatManager.h"

namespace game {
namespace {

using BattleStatMode = StatManager::BattleMode;

std::vector<Stat> banned(std::initializer_list<Stat> l) {
    return std::vector<Stat>(l);
}

// Used for the modes in which none of these seven mode-bound stats may count. The other rows of
// bannedStats leave out the one or two stats that belong to their own mode.
const std::vector<Stat> kAllSeven = {
    Stat::inc_story_damage,   Stat::inc_story_health,   Stat::inc_pvp_damage, Stat::inc_pvp_health,
    Stat::inc_pyramid_damage, Stat::inc_dungeon_damage, Stat::inc_raid_damage};

// The accumulator's first part: what calculate(&summary) makes of an empty one, without the summary's
// empty per-object buckets under keys the party's stats neither read nor add to (a large roster's
// summary holds one per guardian). The first bucket stays, so that the result holds per-object buckets
// exactly when the summary does; the kept ones keep their order.
void addSummary(StatData& to, const StatData& summary, const std::unordered_set<std::string_view>& read) {
    // One flag for each per-object bucket, in the summary's order, so that the log pass below can
    // repeat the same decision. With empty buckets a and b, a filled bucket c and nothing in read,
    // the flags are 1, 0, 1: a stays because it is first, b is dropped, c has content.
    std::vector<uint8_t> kept;
    kept.reserve(summary.obj_stat_enum_dict.size());
    for (const auto& [key, bucket] : summary.obj_stat_enum_dict) {
        kept.push_back(kept.empty() || !bucket.empty() || read.contains(key));
        // addNew places the bucket without merging, so the accumulator has to be empty on entry.
        // That is why the summary goes in before any other source.
        if (kept.back()) to.obj_stat_enum_dict.addNew(key, bucket);
    }
    // A log bucket stays with its value bucket; the two maps mostly hold the same keys in the same order.
    auto values = summary.obj_stat_enum_dict.begin();
    // values and i walk the value map in step with the log map. While the keys at the same
    // position agree, the flag answers at once; when they differ, the two lookups decide instead.
    // Log lines that exist are kept in either case.
    size_t i = 0;
    for (const auto& [key, lines] : summary.obj_stat_log_dict) {
        const bool paired = i < kept.size() && values->first == key;
        const bool keep = !lines.empty() || (paired ? kept[i] != 0 : to.obj_stat_enum_dict.contains(key) ||
                                                                        read.contains(key));
        if (keep) to.obj_stat_log_dict.addNew(key, lines);
        if (i < kept.size()) ++values, ++i;
    }
    // The shared buckets are folded in stat by stat, without log lines; those are carried over one
    // by one in the loop after this.
    for (size_t b = 0; b < StatData::kBucketCount; ++b) {
        StatDict& mine = to.*StatData::kValueBuckets[b];
        for (const auto& [stat, v] : summary.*StatData::kValueBuckets[b])
            StatData::calculate(&mine, stat, v, false, nullptr, std::nullopt);
    }
    for (size_t b = 0; b < StatData::kBucketCount; ++b) {
        StatLogDict& mine = to.*StatData::kLogBuckets[b];
        for (const auto& [stat, lines] : summary.*StatData::kLogBuckets[b])
            for (const auto& l : lines) StatData::addToStatLog(&mine, stat, l);
    }
}

// The per-object keys of a source merged into the accumulator after the summary.
void addKeys(std::unordered_set<std::string_view>& read, const StatData* sd) {
    // A missing source adds no keys. The set holds views, not copies, so the strings behind them
    // have to outlive its use in addSummary.
    if (!sd) return;
    for (const auto& [key, bucket] : sd->obj_stat_enum_dict) read.insert(key);
    for (const auto& [key, lines] : sd->obj_stat_log_dict) read.insert(key);
}

// The match is exact and case-sensitive. A name that matches none of the three gives None: such a
// unit is not counted towards a group, gets no group layers and is offered only the slots that
// ignore the group.
UnitGroup groupOf(const std::string& g) {
    if (g == "Patch") return UnitGroup::Patch;
    if (g == "Publi") return UnitGroup::Publi;
    if (g == "Cheat") return UnitGroup::Cheat;
    return UnitGroup::None;
}

// The twelve holders of attack_range_damage and the bucket each one reads.
enum Holder {
    hAll,
    hPatch,
    hPatchMelee,
    hPatchRange,
    hPubli,
    hPubliMelee,
    hPubliRange,
    hCheat,
    hCheatMelee,
    hCheatRange,
    hMelee,
    hRange,
    kHolders
};

StatDict StatData::*holderBucket(int h) {
    // The position in this array is the Holder value, so a new or moved enumerator needs the same
    // change here. hPatchRange is 3, for instance, and entry 3 is patch_range_stat_enum_dict.
    static const std::array<StatDict StatData::*, kHolders> kBuckets = {
        &StatData::all_stat_enum_dict,         &StatData::patch_stat_enum_dict,
        &StatData::patch_melee_stat_enum_dict, &StatData::patch_range_stat_enum_dict,
        &StatData::publi_stat_enum_dict,       &StatData::publi_melee_stat_enum_dict,
        &StatData::publi_range_stat_enum_dict, &StatData::cheat_stat_enum_dict,
        &StatData::cheat_melee_stat_enum_dict, &StatData::cheat_range_stat_enum_dict,
        &StatData::melee_stat_enum_dict,       &StatData::range_stat_enum_dict};
    return kBuckets[static_cast<size_t>(h)];
}

// from merged into to as StatData::calculate does, but only the values a query reads: the shared
// buckets and, for the keys given, those objects' buckets; no log lines. The values read are the
// same as after the whole merge, without copying every guardian's bucket.
void addQueriedValues(StatData& to, const StatData* from, const std::string* key = nullptr,
                      const std::string* other_key = nullptr) {
    // A null source is a normal case and leaves the target as it is. Merging a record into itself
    // would change the buckets while they are being iterated.
    if (!from || from == &to) return;
    // With equal keys the same bucket would be merged twice, so an additive value of 5 would
    // arrive as 10.
    if (other_key && key && *other_key == *key) other_key = nullptr;
    for (const std::string* k : {key, other_key}) {
        if (!k) continue;
        const StatDict* inner = from->obj_stat_enum_dict.find(*k);
        if (!inner) continue;
        // The bucket is created only once the source is known to have one, so a key absent from
        // the source adds no empty bucket.
        StatDict& mine = to.obj_stat_enum_dict[*k];
        for (const auto& [stat, v] : *inner) StatData::calculate(&mine, stat, v, false, nullptr, std::nullopt);
    }
    for (size_t b = 0; b < StatData::kBucketCount; ++b) {
        StatDict& mine = to.*StatData::kValueBuckets[b];
        for (const auto& [stat, v] : from->*StatData::kValueBuckets[b])
            StatData::calculate(&mine, stat, v, false, nullptr, std::nullopt);
    }
}

}  // namespace

const std::vector<Stat>& StatManager::bannedStats(BattleMode mode) {
    using S = Stat;
    // Indexed by the numeric value of BattleMode, with no range check: the ten rows have to follow
    // the order of the enum, and a new mode needs a row of its own. Each row lists what is
    // ignored, so the first one leaves inc_story_damage and inc_story_health in force.
    static const std::array<std::vector<Stat>, 10> kBanned = {
        banned({S::inc_pvp_damage, S::inc_pvp_health, S::inc_pyramid_damage, S::inc_dungeon_damage,
                S::inc_raid_damage}),
        banned({S::inc_story_damage, S::inc_story_health, S::inc_pvp_damage, S::inc_pvp_health,
                S::inc_pyramid_damage, S::inc_raid_damage}),
        banned({S::inc_story_damage, S::inc_story_health, S::inc_pvp_damage, S::inc_pvp_health,
                S::inc_dungeon_damage, S::inc_raid_damage}),
        banned({S::inc_story_damage, S::inc_story_health, S::inc_pvp_damage, S::inc_pvp_health,
                S::inc_pyramid_damage, S::inc_dungeon_damage}),
        banned({S::inc_story_damage, S::inc_story_health, S::inc_pyramid_damage, S::inc_dungeon_damage,
                S::inc_raid_damage}),
        kAllSeven,
        kAllSeven,
        kAllSeven,
        kAllSeven,
        banned({S::inc_story_damage, S::inc_story_health, S::inc_pvp_damage, S::inc_pvp_health,
                S::inc_pyramid_damage, S::inc_raid_damage}),
    };
    return kBanned[static_cast<size_t>(mode)];
}

// Folds five layers into one value: the unit's own bucket, then those for all units, its group,
// its melee or range kind, and group and kind together. The own bucket is looked up by the model's
// type, not by that of a Guardian, so callers must have filled it under that key.
BigDouble StatManager::calcNGetStatValue(const GuardianModel& m, const StatInfo& si, const StatData& sd) {
    const StatDict* me = sd.obj_stat_enum_dict.find(m.guardian_type);
    const UnitGroup g = groupOf(m.group);
    const bool melee = m.isMeleeGuardian();
    // These stay null for a unit without a group, and me is null when the object has no bucket, so
    // getBattleStatValue is handed null pointers in ordinary use.
    const StatDict* group = nullptr;
    const StatDict* both = nullptr;
    switch (g) {
        case UnitGroup::Patch:
            group = &sd.patch_stat_enum_dict;
            both = melee ? &sd.patch_melee_stat_enum_dict : &sd.patch_range_stat_enum_dict;
            break;
        case UnitGroup::Publi:
            group = &sd.publi_stat_enum_dict;
            both = melee ? &sd.publi_melee_stat_enum_dict : &sd.publi_range_stat_enum_dict;
            break;
        case UnitGroup::Cheat:
            group = &sd.cheat_stat_enum_dict;
            both = melee ? &sd.cheat_melee_stat_enum_dict : &sd.cheat_range_stat_enum_dict;
            break;
        default:
            break;
    }
    const BigDouble layers[] = {
        StatData::getBattleStatValue(si, me), StatData::getBattleStatValue(si, &sd.all_stat_enum_dict),
        StatData::getBattleStatValue(si, group),
        StatData::getBattleStatValue(si, melee ? &sd.melee_stat_enum_dict : &sd.range_stat_enum_dict),
        StatData::getBattleStatValue(si, both)};
    // The start value is the neutral one for the stat's kind. Layers of 1.2 and 1.5 among ones
    // give 1.8 for a multiplying stat; layers of 3 and 2 among zeros give 5 for an additive one.
    BigDouble r = si.multiplies() ? BigDouble::One : BigDouble::Zero;
    for (const auto& v : layers) r = si.multiplies() ? r * v : r + v;
    return r;
}

void StatManager::calcToUnitStatInfo(UnitStatInfo* unit, const StatInfo& si, const BigDouble& value) {
    if (!unit) return;
    // Combines with a value already there by the stat's own rule, otherwise stores the value as it
    // is. Repeated calls therefore accumulate, which the group stats and the attack_range_damage
    // slots below rely on.
    if (BigDouble* old = unit->stat_dict.find(si.stat)) {
        *old = si.multiplies() ? *old * value : *old + value;
    } else {
        unit->stat_dict.set(si.stat, value);
    }
}

std::optional<StatManager::ResultList> StatManager::getGuardianStatDict(
    const GuardianList& party, const StatData* summarized_sd, const StatData* guild_welfare_sd,
    const SdDict& in_deck_guardian_sd_dict, const SdDict& in_deck_dmon_stat_data_dict,
    const SdDict& in_deck_invention_sd_dict, BattleMode mode) {
    // Leaves before any cached record is touched, so a call without a summary keeps the previous
    // results and the caller receives nullopt.
    if (!summarized_sd) return std::nullopt;
    auto T = std::make_shared<StatData>();
    auto G = std::make_shared<StatData>();
    auto I = std::make_shared<StatData>();
    auto D = std::make_shared<StatData>();
    const bool story = mode == BattleMode::story;
    const int level_fix = getLevelFixValue(mode);
    const int reinforcement_fix = getReinforcementFixValue(mode);
    auto find = [](const SdDict& d, const std::string& key) -> const StatData* {
        const SdPtr* p = d.find(key);
        return p ? p->get() : nullptr;
    };
    // The keys the party's stats read or add to: its guardians' types and their definitions' types,
    // and those of the sources merged after the summary.
    std::unordered_set<std::string_view> read;
    // The keys must be complete before addSummary runs, since it drops empty buckets not named
    // here. The welfare record is merged for story only, so its keys matter only then.
    if (story) addKeys(read, guild_welfare_sd);
    for (const auto& g : party) {
        if (!g) continue;
        read.insert(g->guardian_type);
        if (const auto model = GuardianDataSet::getGuardianModel(g->guardian_type)) read.insert(model->guardian_type);
        addKeys(read, find(in_deck_guardian_sd_dict, g->guardian_type));
        addKeys(read, find(in_deck_dmon_stat_data_dict, g->guardian_type));
        addKeys(read, find(in_deck_invention_sd_dict, std::to_string(g->invention1)));
        addKeys(read, find(in_deck_invention_sd_dict, std::to_string(g->invention2)));
    }
    addSummary(*T, *summarized_sd, read);
    if (story) T->calculate(guild_welfare_sd);
    // Runs over the whole party before any unit is valued, because a guardian's source can hold
    // shared buckets that the other members read.
    for (const auto& g : party) {
        const StatData* in_deck = find(in_deck_guardian_sd_dict, g->guardian_type);
        G->calculate(in_deck);
        T->calculate(in_deck);
        const StatData* dmon = find(in_deck_dmon_stat_data_dict, g->guardian_type);
        D->calculate(dmon);
        T->calculate(dmon);
        const StatData* inv1 = find(in_deck_invention_sd_dict, std::to_string(g->invention1));
        const StatData* inv2 = find(in_deck_invention_sd_dict, std::to_string(g->invention2));
        I->calculate(inv1);
        I->calculate(inv2);
        T->calculate(inv1);
        T->calculate(inv2);
    }

    // Base stats and passives; a guardian that fails the source gate is left out.
    struct Member {
        std::shared_ptr<Guardian> guardian;
        std::shared_ptr<const GuardianModel> model;
    };
    // Only members that pass the gate get in, and result later receives one unit for each in the
    // same order. The group stat loop depends on members[i] and result[i] being the same guardian.
    std::vector<Member> members;
    int counts[3] = {0, 0, 0};
    for (const auto& g : party) {
        auto model = GuardianDataSet::getGuardianModel(g->guardian_type);
        const std::string& type = g->guardian_type;
        // The buckets under this type are looked up in G and T below to take the base stats, so
        // both must exist. A guardian left out here adds no base stats or passives and is not
        // counted in its group, but its sources have already been merged into T.
        if (!model || !G->obj_stat_enum_dict.contains(type) || !T->obj_stat_enum_dict.contains(type)) {
            Log::w("StatManager", "party guardian without its stat source is left out", type);
            continue;
        }
        members.push_back({g, model});
        const UnitGroup grp = groupOf(model->group);
        // The group's enum value is the index; the group stat step reads index 0 for Patch, 1 for
        // Publi and 2 for Cheat.
        if (grp != UnitGroup::None) ++counts[static_cast<int>(grp)];
        const std::string* key = &type;
        if (story) {
            // In story the bonus levels are read from T and cut to a whole number before this
            // guardian's base stats go in. T keeps growing through the loop, so passives of
            // earlier members can already count here and the order of the party can matter.
            const int bonus =
                static_cast<int>(calcNGetStatValue(*model, StatData::info(Stat::inc_guardian_level), *T));
            StatData::calculate(G->obj_stat_enum_dict.find(*key), g->getStatData(bonus), std::nullopt);
            StatData::calculate(T->obj_stat_enum_dict.find(*key), g->getStatData(bonus), std::nullopt);
        } else {
            // Outside story the fixed level and reinforcement of the mode take the place of the
            // bonus levels.
            StatData::calculate(G->obj_stat_enum_dict.find(*key),
                                g->getStatData(level_fix, reinforcement_fix), std::nullopt);
            StatData::calculate(T->obj_stat_enum_dict.find(*key),
                                g->getStatData(level_fix, reinforcement_fix), std::nullopt);
        }
        const int level = g->level();
        for (int seq = 1; seq <= 5; ++seq) {
            // Read again for each passive, because the one added just before may have changed T.
            const int gl =
                static_cast<int>(calcNGetStatValue(*model, StatData::info(Stat::passive_level_up), *T));
            // Passive seq opens at level 20 * seq unless at least one passive level is granted. At
            // level 45 with none granted, 1 and 2 apply and 3, which needs 60, ends the loop; the
            // later ones need even more.
            if (story && gl < 1 && level < 20 * seq) break;
            auto row = GuardianDataSet::getPassiveModel(type, seq);
            if (!row) continue;
            // Counts the steps above the base value: one for each full 100 levels past the opening
            // level, plus granted levels. Passive 2 at level 140 with none granted gives (140 - 40
            // + 100) / 100 - 1 = 1, and at level 139 it gives 0. For a passive still closed by
            // level, the first granted level gives 0, the plain base value.
            const int n = story ? gl + (level - 20 * seq + 100) / 100 - 1 : level_fix - 1;
            const BigDouble b = calcNGetStatValue(*model, StatData::info(Stat::inc_passive_level_bonus), *T);
            // The bonus enlarges the step, not the base. A base of 10, a step of 2, a bonus of 0.5
            // and n = 1 give 10 + 2 * 1.5 * 1 = 13.
            const BigDouble v =
                BigDouble(static_cast<double>(row->base_value)) +
                BigDouble(static_cast<double>(row->incre_per_level)) * (BigDouble::One + b) * BigDouble(n);
            const std::string reason = row->guardian_type + " " + std::to_string(seq) + " 패시브 효과 ";
            G->calculateOption(row->passive_type, row->target, type, v, true, reason);
            T->calculateOption(row->passive_type, row->target, type, v, true, reason);
        }
    }

    // Stat maps and the party's group stats.
    const auto& ban = bannedStats(mode);
    // Group stats of all members gather in P and are handed to every unit afterwards. They stay
    // out of the unit's own map, so they are not applied twice.
    StatDict P;
    ResultList result;
    for (const auto& m : members) {
        StatDict M;
        const UnitGroup grp = groupOf(m.model->group);
        for (Stat s : allStats()) {
            // Goes only to the chosen holders at the end, not to every unit.
            if (s == Stat::attack_range_damage) continue;
            // A banned stat is absent from the unit's map rather than stored as zero.
            if (std::find(ban.begin(), ban.end(), s) != ban.end()) continue;
            const StatInfo& si = StatData::info(s);
            if (!si.is_battle_stat) continue;
            BigDouble v = calcNGetStatValue(*m.model, si, *T);
            if (StatData::isGroupStat(s)) {
                const int k = grp == UnitGroup::Patch   ? counts[0]
                              : grp == UnitGroup::Publi ? counts[1]
                                                        : counts[2];
                // Only the part above one is scaled by the head count: 1.1 with three units of the
                // group becomes 1.3, not 3.3. Additive group stats go into P unscaled.
                if (si.multiplies()) v = BigDouble::One + (v - BigDouble::One) * BigDouble(k);
                StatData::calculate(&P, s, v, false, nullptr, std::nullopt);
            } else {
                M.set(s, v);
            }
        }
        result.push_back(std::make_shared<GuardianStatInfo>(m.guardian, std::move(M)));
    }

    // Each slot ends up with the unit of the highest getResultAttack(0) among those offered. The
    // comparison is strict, so on a tie the earlier party member keeps the slot. A slot nobody was
    // offered for, such as hCheat in a party without that group, stays null.
    std::array<GuardianStatInfo*, kHolders> holders{};
    auto offer = [&](int h, GuardianStatInfo* unit) {
        if (!holders[static_cast<size_t>(h)] ||
            holders[static_cast<size_t>(h)]->getResultAttack(0) < unit->getResultAttack(0))
            holders[static_cast<size_t>(h)] = unit;
    };
    for (const auto& [s, value] : P) {
        const StatInfo& si = StatData::info(s);
        // The group values are also booked under "All" in G and T, so that later queries on the
        // stored records include them.
        G->calculateStat(s, "All", std::nullopt, value, false, "그룹스탯 합산");
        T->calculateStat(s, "All", std::nullopt, value, false, "그룹스탯 합산");
        for (size_t i = 0; i < result.size(); ++i) {
            GuardianStatInfo* unit = result[i].get();
            // Comes before the offers, so a unit is compared with this group stat already in its
            // map.
            calcToUnitStatInfo(unit, si, value);
            const auto& model = members[i].model;
            const bool melee = model->isMeleeGuardian();
            offer(hAll, unit);
            switch (groupOf(model->group)) {
                case UnitGroup::Patch:
                    offer(hPatch, unit);
                    offer(melee ? hPatchMelee : hPatchRange, unit);
                    break;
                case UnitGroup::Publi:
                    offer(hPubli, unit);
                    offer(melee ? hPubliMelee : hPubliRange, unit);
                    break;
                case UnitGroup::Cheat:
                    offer(hCheat, unit);
                    offer(melee ? hCheatMelee : hCheatRange, unit);
                    break;
                default:
                    break;
            }
            offer(melee ? hMelee : hRange, unit);
        }
    }
    const StatInfo& ard = StatData::info(Stat::attack_range_damage);
    for (int h = 0; h < kHolders; ++h) {
        if (!holders[static_cast<size_t>(h)]) continue;
        // One unit can hold several slots and receives the value of each. A melee Patch unit with
        // the highest attack takes hAll, hPatch, hPatchMelee and hMelee, and the four bucket
        // values are combined by calcToUnitStatInfo.
        calcToUnitStatInfo(holders[static_cast<size_t>(h)], ard,
                           StatData::getBattleStatValue(ard, &((*T).*holderBucket(h))));
    }
    // The maps have changed since attack values were read for the slots, so results kept from then
    // must not be handed out.
    for (auto& unit : result) unit->clearCache();

    if (story) {
        // The story records are replaced together with the unit maps and the party's types,
        // because the shorter overload treats them as one cache. story_computations rises only for
        // a real calculation, not for a reuse.
        end_sd = T;
        end_guar_sd = G;
        end_invention_sd = I;
        end_dmon_sd = D;
        std::map<std::string, StatDict> kept;
        // Stores a copy of each map, so later changes to the returned units do not reach the
        // cache.
        for (const auto& unit : result) kept[unit->unit_type] = unit->stat_dict;
        result_stat_dict = std::move(kept);
        end_party_types.clear();
        // Lists the whole party, including guardians left out at the gate. The reuse check
        // compares against the same full party and then finds no map for those.
        for (const auto& g : party) end_party_types.push_back(g->guardian_type);
        ++story_computations;
    } else if (mode == BattleMode::force_fight) {
        ff_end_sd = T, ff_end_guar_sd = G, ff_end_invention_sd = I, ff_end_dmon_sd = D;
    } else if (mode == BattleMode::island) {
        pirate_end_sd = T, pirate_end_guar_sd = G, pirate_end_invention_sd = I, pirate_end_dmon_sd = D;
    } else {
        // All remaining modes share this one set, so it holds the result of whichever of them ran
        // last.
        tempo_end_sd = T, tempo_end_guar_sd = G, tempo_end_invention_sd = I, tempo_end_dmon_sd = D;
    }
    return result;
}

std::optional<StatManager::ResultList> StatManager::getGuardianStatDict(const GuardianList& party,
                                                                        BattleMode mode) {
    // The story cache is reused only when the party has the same types in the same order. Levels,
    // inventions and other sources are not compared, so code that changes them has to drop the
    // cached records before a new result can appear.
    if (mode == BattleMode::story && end_sd && end_guar_sd && end_invention_sd && end_dmon_sd &&
        result_stat_dict && end_party_types.size() == party.size()) {
        bool same = true;
        for (size_t i = 0; i < party.size() && same; ++i)
            same = party[i]->guardian_type == end_party_types[i];
        if (same) {
            ResultList list;
            for (const auto& g : party) {
                auto it = result_stat_dict->find(g->guardian_type);
                // A type without a stored map was left out of the calculation and is left out here
                // too, so the list can be shorter than the party.
                if (it != result_stat_dict->end())
                    list.push_back(std::make_shared<GuardianStatInfo>(g, it->second));
            }
            return list;
        }
    }
    // Each guardian type and invention id is looked up until it yields a record, which is stored
    // once. One without a record gets no entry, and the calculation sees a null source for it.
    SdDict in_deck, inventions;
    for (const auto& g : party) {
        if (!g) continue;
        if (!in_deck.contains(g->guardian_type))
            if (SdPtr sd = inDeckGuardianStatData(g->guardian_type)) in_deck[g->guardian_type] = std::move(sd);
        for (const int32_t id : {g->invention1, g->invention2}) {
            std::string key = std::to_string(id);
            if (!inventions.contains(key))
                if (SdPtr sd = inDeckInventionStatData(id)) inventions[key] = std::move(sd);
        }
    }
    // Without a summary record this hands on null, and the result is nullopt.
    return getGuardianStatDict(party, summarize_stat_data.get(), guild_welfare_stat_data.get(), in_deck,
                               in_deck_dmon_stat_data_dict, inventions, mode);
}

StatManager::GuardianList StatManager::storyParty() {
    // Without a player the party of deck 0 is used.
    const auto player = PlayerDataSet::player;
    return GuardianDataSet::getPartyList(player ? player->current_guardian_deck : 0, 1);
}

namespace {

bool storyCacheComplete() {
    return StatManager::end_sd && StatManager::end_guar_sd && StatManager::end_invention_sd &&
           StatManager::end_dmon_sd;
}

void ensureStoryResult() {
    // Computes only when one of the four records is missing, and does not check whether the party
    // has changed. The calculation can still return nullopt without a summary, so callers have to
    // expect null records afterwards.
    if (!storyCacheComplete()) StatManager::getGuardianStatDict(StatManager::storyParty(), BattleStatMode::story);
}

}  // namespace

std::shared_ptr<GuardianStatInfo> StatManager::getGuardianStat(const std::string& target_guardian_type) {
    auto g = GuardianDataSet::getGuardian(target_guardian_type);
    if (!g) return nullptr;
    // A guardian that is not owned gets an empty stat map, while an unknown type gives a null
    // result. Callers can tell the two apart.
    if (!g->is_has_ally) return std::make_shared<GuardianStatInfo>(g, StatDict());
    const auto player = PlayerDataSet::player;
    const int deck = player ? player->current_guardian_deck : 0;
    // A member of the current deck takes its unit from the party result, which includes group
    // stats and any attack_range_damage slot. It is null if the guardian was left out at the
    // source gate.
    if (g->inParty(deck)) {
        auto list = getGuardianStatDict(storyParty(), BattleStatMode::story);
        if (!list) return nullptr;
        for (const auto& unit : *list)
            if (unit->unit_type == target_guardian_type) return unit;
        return nullptr;
    }
    ensureStoryResult();
    // Only the guardian's own bucket and the shared ones are read.
    const auto model = g->model();
    const std::string& own = g->guardian_type;
    // Both types are needed: base stats go in under the guardian's own type, while
    // calcNGetStatValue looks under the model's. When they are equal, addQueriedValues merges the
    // bucket only once.
    const std::string& modelType = model ? model->guardian_type : own;
    StatData A;
    addQueriedValues(A, guardian_stat_data.get(), &own, &modelType);
    addQueriedValues(A, end_guar_sd.get(), &own, &modelType);
    StatData B;
    addQueriedValues(B, end_invention_sd.get(), &own, &modelType);
    StatData S(g);
    addQueriedValues(S, &A, &own, &modelType);
    addQueriedValues(S, &B, &own, &modelType);
    // A guardian outside the party gets its base stats with a level bonus of 0, and no passive
    // rows are added for it.
    StatData::calculate(S.obj_stat_enum_dict.find(g->guardian_type), g->getStatData(0), std::nullopt);
    StatDict map;
    if (model)
        for (Stat s : allStats()) map.set(s, calcNGetStatValue(*model, StatData::info(s), S));
    return std::make_shared<GuardianStatInfo>(g, std::move(map));
}

BigDouble StatManager::getEndStat(Stat stat, BattleMode mode) {
    const StatInfo& si = StatData::info(stat);
    const StatData* sd = nullptr;
    // The island and force_fight records are only read: if one of the four is missing, the stat's
    // base value is returned and nothing is computed. All other modes use the story records, which
    // are computed on demand.
    if (mode == BattleStatMode::island) {
        if (!pirate_end_sd || !pirate_end_guar_sd || !pirate_end_invention_sd || !pirate_end_dmon_sd)
            return si.base_value;
        sd = pirate_end_sd.get();
    } else if (mode == BattleStatMode::force_fight) {
        if (!ff_end_sd || !ff_end_guar_sd || !ff_end_invention_sd || !ff_end_dmon_sd) return si.base_value;
        sd = ff_end_sd.get();
    } else {
        ensureStoryResult();
        sd = end_sd.get();
    }
    // Still null when the story calculation had no summary to work from.
    if (!sd) return si.base_value;
    const BigDouble one[] = {StatData::getBattleStatValue(si, &sd->none_stat_enum_dict)};
    return StatData::endCalculate(si, one);
}

BigDouble StatManager::getStat(Stat stat, UnitGroup group, StatMainAgentType agentType,
                               StatData::RangeType range) {
    ensureStoryResult();
    // Backs sd for the two agent types that join a stored record with an end record, so it has to
    // live until the switch on stat has returned. No object keys are passed, so only shared
    // buckets are merged.
    StatData merged;
    const StatData* sd = nullptr;
    switch (agentType) {
        case StatMainAgentType::guardian:
            addQueriedValues(merged, guardian_stat_data.get());
            addQueriedValues(merged, end_guar_sd.get());
            sd = &merged;
            break;
        case StatMainAgentType::equipment:
            sd = equipment_stat_data.get();
            break;
        case StatMainAgentType::research:
            sd = research_stat_data.get();
            break;
        case StatMainAgentType::dmon:
            addQueriedValues(merged, dmon_stat_data.get());
            addQueriedValues(merged, end_dmon_sd.get());
            sd = &merged;
            break;
        case StatMainAgentType::invention:
            sd = end_invention_sd.get();
            break;
        case StatMainAgentType::clothes:
            sd = clothesStatData.get();
            break;
        default:
            sd = end_sd.get();
            break;
    }
    // Reached only by the types that point straight at a stored record. For guardian and dmon sd
    // points to merged, which is simply empty when both sources are missing.
    if (!sd) return StatData::info(stat).base_value;
    switch (stat) {
        case Stat::inc_health:
        case Stat::inc_defense:
        case Stat::inc_magic_resist:
        case Stat::inc_attack_speed:
        case Stat::inc_move_speed:
        case Stat::inc_critical_chance:
        case Stat::inc_critical_damage:
        case Stat::inc_damage:
        case Stat::inc_damage_reduce:
            return sd->getBattleStatValue(stat, group, range);
        // These stats are not tied to units, so group and range are ignored.
        case Stat::inc_miner_collecting_value:
        case Stat::dec_miner_unlock_price:
        case Stat::flask_increase:
        case Stat::dec_unit_level_up_cost:
        case Stat::inc_dragon_gem:
            return sd->getNonBattleStatValue(stat);
        // Both stats return the same combined figure.
        case Stat::inc_dungeon_resource:
        case Stat::inc_dungeon_material:
            return sd->getIncDungeonResource();
        default:
            // An unlisted stat gives zero even if it is a multiplying one, whereas a missing
            // record gives the stat's base value.
            return BigDouble::Zero;
    }
}

UnitMoveType StatManager::getMoveType(const std::string& move_type) {
    // Everything other than exactly "G", an empty string included, counts as Sky.
    return move_type == "G" ? UnitMoveType::Ground : UnitMoveType::Sky;
}

UnitAttackType StatManager::getAttackType(const std::string& attack_type) {
    if (attack_type == "S") return UnitAttackType::Sky;
    if (attack_type == "G/S") return UnitAttackType::GroundAndSky;
    // The fallback differs from getMoveType: an unknown or empty text means Ground here.
    return UnitAttackType::Ground;
}

}  // namespace game
