// The clothes tables and the player's clothes, as far as the stat model reads them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/Bean.h"
#include "platform/Json.h"
#include "stats/Stat.h"

namespace game {

struct GuardianClothesModel : public Bean {
    GuardianClothesModel();

    int32_t id = 0;
    std::string guardian_type;
    int32_t grade = 0;
    int32_t locale_id = 0;
    bool is_event = false;  // event clothes give no options
    std::string shot_obj;   // projectile picture key of the clothes; may be empty

    // The guardian's name, " : " and the clothes' own text.
    std::string getName() const;
    std::string getSkeletonSkinName() const { return "skin_" + std::to_string(locale_id); }
};

// The option of one clothes grade; optionType from the text "option_type", any case, attack otherwise.
struct GuardianClothesGradeModel : public Bean {
    GuardianClothesGradeModel();

    int32_t grade = 0;
    Stat optionType = Stat::attack;
    std::string option_target;
    float option_value = 0;

    void setdata(const Json& json) override;
};

struct GuardianClothesCostValueModel : public Bean {
    GuardianClothesCostValueModel();

    int32_t clothes_grade = 0;
    int32_t max_transcendence = 0;
    int32_t transcendence_effect = 0;  // added to each grade option per transcendence level
};

struct GuardianClothesCollectionModel : public Bean {
    GuardianClothesCollectionModel();

    int32_t collection_id = 0;
    int32_t clothes_id = 0;
};

// The bonus of one complete collection.
struct GuardianClothesCollectionOptionModel : public Bean {
    GuardianClothesCollectionOptionModel();

    int32_t collection_id = 0;
    Stat optionType = Stat::attack;
    std::string option_target;
    float option_value = 0;

    void setdata(const Json& json) override;
};

// An owned clothes item.
struct GuardianClothes : public Bean {
    GuardianClothes();

    int32_t player_id = 0;
    int32_t clothes_id = 0;
    int32_t count = 0;
    int32_t transcendence = 0;

    std::shared_ptr<const GuardianClothesModel> getModel() const;
    // option_value + transcendence * transcendence_effect of the grade's cost row, in single precision.
    BigDouble getEffectValue(const GuardianClothesGradeModel& row) const;
};

class GuardianClothesDataSet {
  public:
    static inline std::map<int, std::shared_ptr<const GuardianClothesModel>> clothesModelDic;
    static inline std::vector<std::shared_ptr<const GuardianClothesGradeModel>>
        clothesGradeModelList;  // table order
    static inline std::map<int, std::shared_ptr<const GuardianClothesCostValueModel>>
        clothes_cost_value_model_dict;
    static inline std::map<int, std::vector<int>> collectionClothesDic;  // collection id to its clothes ids
    static inline std::map<int, std::shared_ptr<const GuardianClothesCollectionOptionModel>>
        collectionOptionModelDic;
    static inline std::map<int, std::shared_ptr<GuardianClothes>> guardianClothesDic;  // the player's, by id

    static std::shared_ptr<const GuardianClothesModel> getGuardianClothesModel(int id);
    static std::shared_ptr<GuardianClothes> getGuardianClothes(int id);
    static std::vector<std::shared_ptr<GuardianClothes>> getGuardianClothesList();
    // The grade rows whose grade is not above grade, in table order.
    static std::vector<std::shared_ptr<const GuardianClothesGradeModel>> getClothesGradeModelList(int grade);
    // The bonus rows of the complete collections (every member owned) that contain the clothes.
    static std::vector<std::shared_ptr<const GuardianClothesCollectionOptionModel>>
    getCompleteCollectionOptionList(int clothesId);

    // Reads each element into an owned record, stores it by clothes id and updates its stat source.
    static void setGuardianClothesDic(const platform::Json& array);
    // The login's "guardian_clothes_data": the clothes list, then the clothes stat rebuild.
    static void setLoginData(const platform::Json& json);

    // Loader (false for a set without its object) of the table set "guardian_clothes"
    // ("guardian_clothes_model_set").
    static bool initModel(const platform::Json& json);
    static void reset();
};

}  // namespace game
