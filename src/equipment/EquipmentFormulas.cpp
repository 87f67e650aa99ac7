// The equipment formulas: reinforcement, limit-break and transcendence costs and caps, refunds and
// set thresholds.
#include <string>

#include "equipment/EquipmentDataSet.h"
#include "player/Player.h"

namespace game {
namespace {

// Works out what a piece may still gain, what the next step costs and what a reset pays back, from
// the piece's own counters and the cost rows of its grade. Cap checks and holding checks are
// separate calls, so a caller needs both before a step; getReinforceCount alone joins the two.
// Reinforcement must reach its top before limit break opens. Nothing here changes the piece or the
// player, and a missing row counts as zero, false or null.
const char* const kEquipmentNoResource = "None";

struct EquipmentFormulaRows {
    std::shared_ptr<const EquipmentModel> model;
    std::shared_ptr<const EquipmentCostValueModel> cost;
};

// The cost row is looked up only through the model, so a non-null cost implies a non-null model.
// Callers that need just the cost can therefore test that one pointer.
EquipmentFormulaRows equipmentRowsOf(const Equipment& equip) {
    EquipmentFormulaRows rows{equip.model(), nullptr};
    if (rows.model) rows.cost = EquipmentDataSet::getEquipmentCostValueModel(rows.model->equipment_grade);
    return rows;
}

// Whether the holding of each reinforcement resource covers amount; a second resource "None" asks nothing.
bool holdsInBothResources(const EquipmentModel& model, const Player& player, const BigDouble& amount) {
    // Holding exactly the amount is enough. The full amount is asked of each resource, not split
    // between them.
    if (player.getDungeonResource(model.reinforce_resource_a) < amount) return false;
    return model.reinforce_resource_b == kEquipmentNoResource || !(player.getDungeonResource(model.reinforce_resource_b) < amount);
}

}  // namespace

// r is the reinforcement before the step. With an initial cost of 10 and an increase of 5, the
// step from 2 to 3 costs 10 + 2 * 5 = 20.
BigDouble EquipmentDataSet::getReinforceCost(const EquipmentCostValueModel& cost, int r) {
    return cost.init_reinforce_cost + BigDouble(static_cast<double>(r)) * cost.reinforce_cost_incre;
}

// Zero also stands for a missing row, so it does not prove that a step is free; hasReinforceCost
// tests the rows itself.
BigDouble EquipmentDataSet::getReinforceCost(const Equipment& equip) {
    const auto rows = equipmentRowsOf(equip);
    return rows.cost ? getReinforceCost(*rows.cost, equip.equip_reinforcement) : BigDouble::Zero;
}

bool EquipmentDataSet::canReinforceStep(const Equipment& equip) {
    const auto rows = equipmentRowsOf(equip);
    // The counter starts at 0 and stops at max_reinforce - 1. With a maximum of 100, a piece at 98
    // may still step to 99, and one at 99 may not.
    return rows.cost && equip.equip_reinforcement + 1 < rows.cost->max_reinforce;
}

bool EquipmentDataSet::hasReinforceCost(const Equipment& equip, const Player& player) {
    const auto rows = equipmentRowsOf(equip);
    if (!rows.model || !rows.cost) return false;
    return holdsInBothResources(*rows.model, player, getReinforceCost(*rows.cost, equip.equip_reinforcement));
}

// Gives how many steps in a row the player can pay for, never more than the cap leaves. Both
// resources pay the same cost, so the smaller holding decides.
int EquipmentDataSet::getReinforceCount(const Equipment& equip, const Player& player) {
    const auto rows = equipmentRowsOf(equip);
    if (!rows.model || !rows.cost) return 0;
    const int most = getMaxReinforceAmount(equip);
    // The running total must stay within the smaller holding (the first alone for a second "None").
    BigDouble limit = player.getDungeonResource(rows.model->reinforce_resource_a);
    if (rows.model->reinforce_resource_b != kEquipmentNoResource) {
        const BigDouble b = player.getDungeonResource(rows.model->reinforce_resource_b);
        if (b < limit) limit = b;
    }
    // These references point into the row that rows keeps alive, so rows must outlive them.
    const BigDouble& init = rows.cost->init_reinforce_cost;
    const BigDouble& incre = rows.cost->reinforce_cost_incre;
    const double r = equip.equip_reinforcement;
    // The search needs totals that never fall as n grows, which holds only when neither cost part
    // is negative.
    if (!(init < BigDouble::Zero) && !(incre < BigDouble::Zero)) {
        // Costs never fall: the count is the largest n whose total C(r) + ... + C(r + n - 1) fits.
        auto total = [&](int n) {
            const double dn = n;
            // Closed form of the sum. With init 10, incre 5 and r 2, three steps cost 20 + 25 + 30
            // = 75, and the formula gives 30 + 5 * (6 + 3) = 75.
            return init * BigDouble(dn) + incre * BigDouble(dn * r + dn * (dn - 1) / 2);
        };
        int lo = 0, hi = most;
        while (lo < hi) {
            // Rounds up so that lo = mid always moves on; rounding down would loop forever once hi
            // is lo + 1. With the costs above, a limit of 50 and most 5, the search tries 3 (75),
            // 1 (20) and 2 (45) and returns 2.
            const int mid = lo + (hi - lo + 1) / 2;
            if (total(mid) <= limit) lo = mid;
            else hi = mid - 1;
        }
        return lo;
    }
    // With a negative part the totals may fall again, so the steps are added one by one and the
    // count ends at the first total over the limit.
    BigDouble step = getReinforceCost(*rows.cost, equip.equip_reinforcement);
    BigDouble total = BigDouble::Zero;
    int count = 0;
    for (; count < most; ++count) {
        total += step;
        if (limit < total) break;
        step += incre;
    }
    return count;
}

int EquipmentDataSet::getMaxReinforceAmount(const Equipment& equip) {
    const auto rows = equipmentRowsOf(equip);
    if (!rows.cost) return 0;
    const int amount = rows.cost->max_reinforce - 1 - equip.equip_reinforcement;
    // A piece at or beyond the cap gives 0, not a negative count.
    return amount > 0 ? amount : 0;
}

int EquipmentDataSet::getLimitbreakCap(const Equipment& equip) {
    const auto model = equip.model();
    const auto cap = model ? getEquipmentLimitbreakCostValueModel(model->equipment_grade) : nullptr;
    return cap ? cap->max_limitbreak : 0;
}

bool EquipmentDataSet::canLimitbreakStep(const Equipment& equip) {
    const auto rows = equipmentRowsOf(equip);
    // The exact opposite of the canReinforceStep test, so the two are never both true for one
    // piece.
    if (!rows.cost || equip.equip_reinforcement + 1 < rows.cost->max_reinforce) return false;
    const int cap = getLimitbreakCap(equip);
    return cap >= 1 && equip.equip_limitbreak < cap;
}

BigDouble EquipmentDataSet::getLimitbreakCost(int grade, int level) {
    const auto row = getEquipmentLimitbreakModel(level);
    if (!row) return BigDouble::Zero;
    // The row is chosen by level and the column by grade. Grades other than 7, 8 and 9 cost zero.
    switch (grade) {
        case 7:
            return row->reinforce_cost_incre;
        case 8:
            return row->reinforce_cost_incre_2;
        case 9:
            return row->reinforce_cost_incre_3;
        default:
            return BigDouble::Zero;
    }
}

BigDouble EquipmentDataSet::getLimitbreakCost(const Equipment& equip) {
    const auto model = equip.model();
    // Prices the level about to be gained, hence the + 1.
    return model ? getLimitbreakCost(model->equipment_grade, equip.equip_limitbreak + 1) : BigDouble::Zero;
}

int EquipmentDataSet::getLimitbreakYellowGem(const Equipment& equip) {
    const auto row = getEquipmentLimitbreakModel(equip.equip_limitbreak + 1);
    return row ? row->yellow_gem_cost : 0;
}

bool EquipmentDataSet::hasLimitbreakCost(const Equipment& equip, const Player& player) {
    const auto model = equip.model();
    // Without a row for the next level the costs read as zero and would pass as affordable, so the
    // row is tested first.
    if (!model || !getEquipmentLimitbreakModel(equip.equip_limitbreak + 1)) return false;
    if (player.yellow_gem < BigDouble(static_cast<double>(getLimitbreakYellowGem(equip)))) return false;
    return holdsInBothResources(*model, player, getLimitbreakCost(equip));
}

bool EquipmentDataSet::canTranscendStep(const Equipment& equip) {
    const auto rows = equipmentRowsOf(equip);
    return rows.cost && rows.cost->max_transcendence >= 1 && equip.equip_transcendence < rows.cost->max_transcendence;
}

std::shared_ptr<const EquipmentTranscendenceModel> EquipmentDataSet::getNextTranscendence(const Equipment& equip) {
    const auto model = equip.model();
    return model ? getEquipmentTranscendenceModel(model->equipment_grade, equip.equip_transcendence + 1) : nullptr;
}

BigDouble EquipmentDataSet::getReinforceResetRefund(const Equipment& equip) {
    const auto rows = equipmentRowsOf(equip);
    if (!rows.model) return BigDouble::Zero;
    BigDouble refund = BigDouble::Zero;
    // Held in 64 bits so that r * (r - 1) does not overflow an int. For r = 3 the refund is 3 *
    // init + 3 * incre, the sum of the steps paid at 0, 1 and 2.
    const int64_t r = equip.equip_reinforcement;
    if (rows.cost)
        refund = rows.cost->init_reinforce_cost * BigDouble(static_cast<double>(r)) +
                 rows.cost->reinforce_cost_incre * BigDouble(static_cast<double>(r * (r - 1) / 2));
    // Limit-break levels are numbered from 1, so the current level is included.
    for (int l = 1; l <= equip.equip_limitbreak; ++l) refund += getLimitbreakCost(rows.model->equipment_grade, l);
    return refund;
}

int EquipmentDataSet::getReinforceResetYellowGem(const Equipment& equip) {
    int gems = 0;
    for (int l = 1; l <= equip.equip_limitbreak; ++l)
        if (const auto row = getEquipmentLimitbreakModel(l)) gems += row->yellow_gem_cost;
    return gems;
}

std::string EquipmentDataSet::getReinforceResetPriceCode(const Equipment& equip) {
    const int b = equip.equip_limitbreak;
    if (b < 1) return {};
    // Rounds the level up to a full ten: 1 to 10 give the suffix 10, and 11 to 20 give 20. A piece
    // without limit break has an empty code.
    return "EQUIP_LIMITBREAK_RESET_COST" + std::to_string((b - 1) / 10 * 10 + 10);
}

int EquipmentDataSet::getTranscendResetRefund(const Equipment& equip) {
    const auto model = equip.model();
    if (!model) return 0;
    int copies = 0;
    // Adds up the rows for the steps already taken, the same rows getNextTranscendence returned
    // before each one.
    for (int s = 1; s <= equip.equip_transcendence; ++s)
        if (const auto row = getEquipmentTranscendenceModel(model->equipment_grade, s))
            copies += row->slot_one_material_count;
    return copies;
}

// Two or three worn places give one bonus line, four or five give two, and six give three.
int EquipmentDataSet::getSetBonusCount(int worn) {
    if (worn >= 6) return 3;
    if (worn > 3) return 2;
    if (worn > 1) return 1;
    return 0;
}

}  // namespace game
