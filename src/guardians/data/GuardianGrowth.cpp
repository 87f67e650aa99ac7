// The guardian growth arithmetic done on the device: level-up and reinforcement costs, their
// multi-step offers, the level-up and awakening, and the level reset of a rebirth.
#include <algorithm>
#include <memory>
#include <vector>

#include "core/foundation/Log.h"
#include "core/util/ZUtil.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "stats/StatManager.h"

namespace game {
namespace {

constexpr const char* kGuardianGrowthTag = "GuardianDataSet";

// A whole table value as the formulas take it: through single precision.
BigDouble tableValue(int value) { return BigDouble::fromFloat(static_cast<float>(value)); }

// The offer ladder: 10 .. 90, 100 .. 900, 1000 .. 9000, ...
struct Ladder {
    int value = 10;
    int step = 10;
    int recorded = 0;
    void next() {
        value += step;
        if (++recorded % 9 == 0) step *= 10;
    }
};

// The constants row's values as the formulas take them (single precision), made once per row.
struct Terms {
    std::shared_ptr<const GuardianConstModel> row;
    BigDouble levelInit, levelRate, reinforceInit, reinforceRate;
};

Terms cached;
const bool kGuardianGrowthReset = platform::onReset([] { cached = Terms{}; });

const Terms* terms() {
    const auto& row = GuardianDataSet::guardian_const_model;
    if (!row) {
        Log::e(kGuardianGrowthTag, "no growth constants loaded");
        return nullptr;
    }
    if (cached.row != row) {
        cached = Terms{row, tableValue(row->level_up_init_cost), BigDouble::fromFloat(row->level_up_cost_incre_rate),
                       tableValue(row->reinforce_init_cost), BigDouble::fromFloat(row->reinforce_effect_base_rate)};
    }
    return &cached;
}

// Raw gold of the step from level L, before the reduction.
BigDouble rawLevelupCost(const Terms& t, int level) {
    return t.levelInit * BigDouble::Pow(t.levelRate, static_cast<double>(level - 1));
}

// Raw gold of the count steps from level L, as a geometric sum: the same amount as adding the steps one
// by one, at the cost of two powers.
BigDouble rawLevelupCosts(const Terms& t, int level, int count) {
    const BigDouble first = rawLevelupCost(t, level);
    if (t.levelRate == BigDouble::One) return first * BigDouble(static_cast<double>(count));
    return first * (BigDouble::Pow(t.levelRate, static_cast<double>(count)) - BigDouble::One) /
           (t.levelRate - BigDouble::One);
}

// The offer ladder's values up to the offer bound: 10 .. 90, 100 .. 900, ...
const std::vector<int>& ladderValues() {
    static const std::vector<int> values = [] {
        std::vector<int> v;
        for (Ladder l; l.value <= GuardianDataSet::MAX_OFFER_STEPS; l.next()) v.push_back(l.value);
        return v;
    }();
    return values;
}

BigDouble gold() { return PlayerDataSet::player ? PlayerDataSet::player->gold() : BigDouble::Zero; }

}  // namespace

BigDouble GuardianDataSet::getLevelupReduction() {
    const BigDouble d = StatManager::getEndStat(Stat::dec_unit_level_up_cost, StatManager::BattleMode::story);
    if (d <= BigDouble::Zero) {
        Log::w(kGuardianGrowthTag, "level-up reduction at or below 0, taken as 1", d.ToString());
        return BigDouble::One;
    }
    return d;
}

BigDouble GuardianDataSet::getLevelupCost(int guardianLevel) {
    const auto* c = terms();
    if (!c) return BigDouble::Zero;
    return rawLevelupCost(*c, guardianLevel) / getLevelupReduction();
}

std::optional<GuardianDataSet::LevelupOffer> GuardianDataSet::getMaxMultiLevelup(int guardianLevel) {
    const auto* c = terms();
    if (!c) return std::nullopt;
    const BigDouble d = getLevelupReduction();
    const BigDouble budget = gold() * d;
    // The largest ladder value whose steps the budget covers: the sums grow with the count, so a binary
    // search over the ladder finds it.
    const auto& ladder = ladderValues();
    size_t lo = 0, hi = ladder.size();  // ladder[0, lo) affordable, ladder[hi, end) not
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (rawLevelupCosts(*c, guardianLevel, ladder[mid]) <= budget)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == 0) return std::nullopt;
    const int count = ladder[lo - 1];
    if (lo == ladder.size()) Log::w(kGuardianGrowthTag, "level-up offer walk stopped at its bound", MAX_OFFER_STEPS);
    return LevelupOffer{count, rawLevelupCosts(*c, guardianLevel, count) / d};
}

GuardianDataSet::GuardianPtr GuardianDataSet::guardianLevelUp(const std::string& guardianType, int amount) {
    const auto g = getGuardian(guardianType);
    if (!g) {
        Log::e(kGuardianGrowthTag, "level-up of a guardian not held", guardianType);
        return nullptr;
    }
    const auto* c = terms();
    const auto player = PlayerDataSet::player;
    if (!c || !player) return g;
    const BigDouble d = getLevelupReduction();
    const BigDouble have = player->gold();
    const BigDouble budget = have * d;
    int level = g->level();
    BigDouble sum;
    for (int i = 0; i < amount; ++i) {
        const BigDouble step = rawLevelupCost(*c, level);
        sum += step;
        if (sum > budget) {
            sum -= step;
            break;
        }
        ++level;
    }
    const BigDouble charge = sum / d;
    if (have < charge) return g;
    g->set_level(level);
    player->set_gold(have - charge);
    guardianHighestLevel = std::max(guardianHighestLevel, level);
    StoryDataSet::updateGuideQuestCount(GuideQuestType::guardian_level, "", false, guardianHighestLevel);
    return g;
}

GuardianDataSet::GuardianPtr GuardianDataSet::guardianAwake(const std::string& guardianType) {
    const auto g = getGuardian(guardianType);
    if (!g) {
        Log::e(kGuardianGrowthTag, "awakening of a guardian not held", guardianType);
        return nullptr;
    }
    g->set_awaken((g->level() / 100) * 100);
    return g;
}

BigDouble GuardianDataSet::getReinforceCost(int guardianReinforce) {
    const auto* c = terms();
    if (!c) return BigDouble::Zero;
    const double r = guardianReinforce;
    return c->reinforceInit * BigDouble::Pow(c->reinforceRate, r) * BigDouble(1.0 + 0.1 * r + 0.05 * r * r);
}

BigDouble GuardianDataSet::getReinforceCostFromZero(int reinforceCount) {
    BigDouble sum;
    if (reinforceCount <= 0) return sum;
    for (int r = 0; r < reinforceCount; ++r) {
        sum += getReinforceCost(r);
        sum.gameRounding();
    }
    sum.gameRounding();
    return sum;
}

std::optional<GuardianDataSet::ReinforceOffer> GuardianDataSet::getMaxMultiReinforce(int guardianReinforce) {
    if (!terms()) return std::nullopt;
    const BigDouble budget = PlayerDataSet::player ? PlayerDataSet::player->dragon_gem : BigDouble::Zero;
    std::optional<ReinforceOffer> offer;
    BigDouble cost50;
    Ladder ladder;
    BigDouble sum;
    for (int count = 1;; ++count) {
        if (count > MAX_OFFER_STEPS) {
            Log::w(kGuardianGrowthTag, "reinforcement offer walk stopped at its bound", MAX_OFFER_STEPS);
            break;
        }
        sum += getReinforceCost(guardianReinforce + count - 1);
        sum.gameRounding();
        if (sum > budget) break;
        if (count == ladder.value) {
            offer = ReinforceOffer{count, sum, BigDouble::Zero};
            if (count == 50) cost50 = sum;
            ladder.next();
        }
    }
    if (offer) offer->cost50 = cost50;
    return offer;
}

void GuardianDataSet::resetGuardianLevel() {
    for (const auto& [type, g] : guardian_dict) {
        g->set_level(1);
        g->set_awaken(0);
        StatManager::updateGuardian(g);
    }
    ZUtil::level_up_guardian_dict.clear();
    guardianHighestLevel = 1;
}

}  // namespace game
