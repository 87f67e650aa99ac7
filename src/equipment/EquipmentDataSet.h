// The equipment tables, the player's equipment items and every equipment formula.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/FlatMap.h"
#include "equipment/EquipmentModel.h"
#include "platform/Json.h"
#include "stats/Stat.h"

namespace game {

class Player;

class EquipmentDataSet {
  public:
    using EquipmentList = std::vector<std::shared_ptr<Equipment>>;

    static inline std::shared_ptr<const EquipmentConstModel> equipment_const_model;
    static inline FlatMap<std::string, std::shared_ptr<const EquipmentModel>> equipment_model_dict;
    static inline FlatMap<int, std::shared_ptr<const EquipmentCostValueModel>>
        equipment_cost_value_model_dict;
    static inline FlatMap<std::string, std::shared_ptr<const EquipmentEffectModel>>
        equipment_effect_model_dict;
    static inline FlatMap<int, std::shared_ptr<const EquipmentLimitbreakModel>>
        equipment_limitbreak_model_dict;
    static inline FlatMap<int, std::shared_ptr<const EquipmentLimitbreakCostValueModel>>
        equipment_limitbreak_cost_value_model_dict;
    static inline FlatMap<int, std::shared_ptr<const EquipmentSetModel>> equipment_set_model_dict;
    // By grade, then by the step reached.
    static inline FlatMap<int, FlatMap<int, std::shared_ptr<const EquipmentTranscendenceModel>>>
        equipment_transcendence_model_dict;
    // The player's items by equipment name, in the order first stored; never emptied.
    static inline OrderedMap<std::string, std::shared_ptr<Equipment>> equipment_dict;
    // A part received a new piece; shown and cleared by the hero screen's tabs.
    static inline bool isNewWeapon = false, isNewHelmet = false, isNewArmor = false, isNewBoots = false,
                       isNewAcc1 = false, isNewAcc2 = false;
    static inline int equipmentHighestReinforce = 0;

    // Loader (false, tables kept, for a set without its object or with an unreadable row) of the
    // table set "equipment" ("equipment_model_set").
    static bool initModel(const platform::json::Value& json);

    // The "equipment_list" of an object, when it has one.
    static void setEquipmentData(const platform::json::Value& json, bool isNew);
    // One record per element (each refreshing its stats), applied in order; a bad element, or one whose
    // levels or count lie outside its grade's rows, is logged and skipped.
    static void setEquipmentList(const platform::json::Value& array, bool isNew);
    // Stores the record by name; isNew marks it and its part; raises the highest reinforcement.
    static void setEquipment(const std::shared_ptr<Equipment>& record, bool isNew);
    static void setEquipment(const platform::json::Value& json);

    static std::shared_ptr<Equipment> getEquipment(const std::string& name);
    static std::shared_ptr<const EquipmentModel> getEquipmentModel(const std::string& name);
    static std::shared_ptr<const EquipmentCostValueModel> getEquipmentCostValueModel(int grade);
    static std::shared_ptr<const EquipmentEffectModel> getEquipmentEffectModel(const std::string& effect_id);
    static std::shared_ptr<const EquipmentSetModel> getEquipmentSetModel(int set_id);
    static std::shared_ptr<const EquipmentLimitbreakCostValueModel> getEquipmentLimitbreakCostValueModel(int grade);
    static std::shared_ptr<const EquipmentLimitbreakModel> getEquipmentLimitbreakModel(int level);
    static std::shared_ptr<const EquipmentTranscendenceModel> getEquipmentTranscendenceModel(int grade, int step);

    // Owned records of a part (and a grade), sorted with sortEquipment.
    static EquipmentList getEquipmentType(const std::string& type);
    static EquipmentList getEquipmentGradeType(int grade, const std::string& type);
    // Owned records worn in deck 1 to 3, in owned order; empty for any other deck.
    static EquipmentList getEquipmentDeck(int deck);
    // By set id, highest first; equal set ids keep their order. Records without a row go last.
    static EquipmentList& sortEquipment(EquipmentList& list);
    // Every catalogue row of a set, by part.
    static std::map<std::string, std::shared_ptr<const EquipmentModel>> getEquipmentSet(int setId);
    static void recalculateHighestReinforce();

    // ---- formulas (EquipmentFormulas.cpp); a record without its rows gives the "cannot" answer

    // Resource cost of the reinforcement step from r: init + r x incre.
    static BigDouble getReinforceCost(const Equipment& equip);
    static BigDouble getReinforceCost(const EquipmentCostValueModel& cost, int r);
    // Whether r + 1 is below max_reinforce.
    static bool canReinforceStep(const Equipment& equip);
    // Whether the player holds one step's cost in each resource (a second resource "None" asks nothing).
    static bool hasReinforceCost(const Equipment& equip, const Player& player);
    // Steps affordable one by one from r, at most max_reinforce - 1 - r.
    static int getReinforceCount(const Equipment& equip, const Player& player);
    // The "max" request amount: max_reinforce - 1 - r (0 or more).
    static int getMaxReinforceAmount(const Equipment& equip);
    // max_limitbreak of the grade; 0 without a row.
    static int getLimitbreakCap(const Equipment& equip);
    // Reinforcement done and b below a cap of 1 or more.
    static bool canLimitbreakStep(const Equipment& equip);
    // Resource cost of a limit-break step to `level` for a grade (zero for grades other than 7 to 9).
    static BigDouble getLimitbreakCost(int grade, int level);
    static BigDouble getLimitbreakCost(const Equipment& equip);
    static int getLimitbreakYellowGem(const Equipment& equip);
    // Holding covers the step's resource cost in each resource and its yellow gems.
    static bool hasLimitbreakCost(const Equipment& equip, const Player& player);
    // max_transcendence 1 or more and t below it.
    static bool canTranscendStep(const Equipment& equip);
    // The row of the next step, or none.
    static std::shared_ptr<const EquipmentTranscendenceModel> getNextTranscendence(const Equipment& equip);
    // Resources returned in each resource by a reinforcement reset.
    static BigDouble getReinforceResetRefund(const Equipment& equip);
    static int getReinforceResetYellowGem(const Equipment& equip);
    // The cash code of a reinforcement reset; empty (free) without limit break.
    static std::string getReinforceResetPriceCode(const Equipment& equip);
    // Copies of the piece returned by a transcendence reset.
    static int getTranscendResetRefund(const Equipment& equip);
    // How many set bonuses (0 to 3) a count of worn pieces holds: 2 above 1, 4 above 3, 6 from 6.
    static int getSetBonusCount(int worn);

    static void reset();

  private:
    class RowCursor;
    // An item read from an object, its stat source rebuilt; none (logged) when it is no object, cannot be
    // read or lies outside its tables. `rows` finds its catalogue row when given.
    static std::shared_ptr<Equipment> readEquipment(const platform::json::Value& element, RowCursor* rows);
};

}  // namespace game
