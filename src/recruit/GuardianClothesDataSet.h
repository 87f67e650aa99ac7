// The clothes tables, the player's owned clothes, the draw ticket state, the draw events, the last
// chances and draw results, and every look-up on them.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/foundation/Bean.h"
#include "core/foundation/BigDouble.h"
#include "core/foundation/FlatMap.h"
#include "platform/Json.h"
#include "player/Reward.h"
#include "stats/Stat.h"

namespace game {

struct ClothesInfo;
class GuardianModel;

struct GuardianClothesModel : public Bean {
    GuardianClothesModel();

    int32_t id = 0;
    std::string guardian_type;
    int32_t grade = 0;
    int32_t locale_id = 0;  // of the name text and of the skin "skin_<locale_id>"
    std::string shot_obj;   // projectile key worn in battle; empty keeps the guardian's own
    bool is_event = false;  // event clothes give no options

    std::shared_ptr<const GuardianModel> getGuardianModel() const;
    // The guardian's name, " : " and the clothes' own text.
    std::string getName() const;
    std::string getSkeletonSkinName() const { return "skin_" + std::to_string(locale_id); }
    static std::shared_ptr<platform::Sprite> getGradeSprte(int grade);
};

struct GuardianClothesCollectionModel : public Bean {
    GuardianClothesCollectionModel();

    int32_t collection_id = 0;
    int32_t clothes_id = 0;
};

// The bonus of one collection while every member is owned.
struct GuardianClothesCollectionOptionModel : public Bean {
    GuardianClothesCollectionOptionModel();

    int32_t collection_id = 0;
    Stat optionType = Stat::attack;  // from "option_type"
    std::string option_target;
    float option_value = 0;

    void setdata(const platform::json::Value& json) override;
    // Every member owned; true for a collection without members.
    bool isActive() const;
    std::string getEffectText() const;
};

struct GuardianClothesGradeModel : public Bean {
    GuardianClothesGradeModel();

    int32_t grade = 0;
    Stat optionType = Stat::attack;  // from "option_type"
    std::string option_target;
    float option_value = 0;
    int32_t weight = 0;
    int32_t assemble_count = 0;  // clothes of this grade one composition takes
    int32_t assemble_prob = 0;   // composition chance in percent

    void setdata(const platform::json::Value& json) override;
    std::string getEffectTextTitle() const;
    // The option line for one look: the owned clothes' value with its transcendence, else the base value.
    std::string getEffectText(const ClothesInfo& clothesInfo) const;
};

struct GuardianClothesTranscendenceModel : public Bean {
    GuardianClothesTranscendenceModel();

    int32_t clothes_grade = 0;
    int32_t clothes_transcendence = 0;  // the level this row leads to
    int32_t slot_one_material_count = 0;  // copies of the clothes itself
    int32_t slot_two_material_count = 0;
    int32_t slot_three_material_count = 0;
    int32_t slot_four_material_count = 0;
};

struct GuardianClothesCostValueModel : public Bean {
    GuardianClothesCostValueModel();

    int32_t clothes_grade = 0;
    BigDouble purchase_cost;
    BigDouble init_reinforce_cost;
    BigDouble reinforce_cost_incre;
    int32_t max_reinforce = 0;
    int32_t max_transcendence = 0;     // below 1: clothes of this grade cannot be transcended
    int32_t transcendence_effect = 0;  // added to each grade option per transcendence level

    void setdata(const platform::json::Value& json) override;
};

// An owned clothes.
struct GuardianClothes : public Bean {
    GuardianClothes();

    int32_t player_id = 0;
    int32_t clothes_id = 0;
    int32_t count = 0;  // copies held
    int32_t transcendence = 0;

    std::shared_ptr<const GuardianClothesModel> getModel() const;
    // option_value + transcendence * transcendence_effect of the grade's cost row, in single precision.
    BigDouble getEffectValue(const GuardianClothesGradeModel& gradeRow) const;
};

// The draw ticket state ("player_guardian_clothes").
struct PlayerGuardianClothes : public Bean {
    PlayerGuardianClothes();

    int32_t ticket_count = 0;
    int32_t adv_count = 0;
    int64_t adv_refresh_at = 0;  // server seconds from which the ad draw is available again
    int32_t five_star_ticket_count = 0;
};

struct ClothesGachaEventView : public Bean {
    ClothesGachaEventView();

    int32_t event_id = 0;
    std::array<int32_t, 6> clothes_id{};  // from "clothes_id1" to "clothes_id6"
    int32_t collection_id = 0;
    int64_t start_at = 0;
    int64_t end_at = 0;

    void setdata(const platform::json::Value& json) override;
};

struct GuardianClothesGradeChance : public Bean {
    GuardianClothesGradeChance();

    int32_t grade = 0;
    float chance = 0;  // fraction of 1
};

struct GuardianClothesChance : public Bean {
    GuardianClothesChance();

    int32_t clothes_id = 0;
    float chance = 0;  // percent
};

class GuardianClothesDataSet {
  public:
    using ModelPtr = std::shared_ptr<const GuardianClothesModel>;
    using ModelList = std::vector<ModelPtr>;

    static constexpr int BASE_SKIN_ID = 0;
    static constexpr int PROMOTION_SKIN1_ID = 1000001;
    static constexpr int PROMOTION_SKIN2_ID = 1000002;
    static constexpr int BASE_SKIN_GRADE = 1;
    static constexpr int PROMOTION_SKIN1_GRADE = 2;
    static constexpr int PROMOTION_SKIN2_GRADE = 7;
    static constexpr int FREE_ADV_GACHA_COUNT = 1;

    static inline FlatMap<int, ModelPtr> _clothesModelDic;
    static inline FlatMap<std::string, ModelList> _guardianTypeClothesModelDic;  // clothes-table order
    static inline FlatMap<int, ModelList> _collectionClothesModelDic;            // highest grade first
    static inline FlatMap<int, std::shared_ptr<const GuardianClothesCollectionOptionModel>>
        _collectionOptionModelDic;
    static inline FlatMap<int, std::shared_ptr<const GuardianClothesGradeModel>> _clothesGradeModelDic;
    static inline FlatMap<int, FlatMap<int, std::shared_ptr<const GuardianClothesTranscendenceModel>>>
        _clothes_transcendence_model_dict;
    static inline FlatMap<int, std::shared_ptr<const GuardianClothesCostValueModel>>
        _clothes_cost_value_model_dict;

    static inline std::map<int, std::shared_ptr<GuardianClothes>> _clothesDic;
    static inline std::shared_ptr<PlayerGuardianClothes> playerGuardianClothes;
    static inline std::vector<std::shared_ptr<ClothesGachaEventView>> gachaEventList;
    static inline std::vector<std::shared_ptr<GuardianClothesGradeChance>> gradeChanceList;
    static inline std::vector<std::shared_ptr<GuardianClothesChance>> clothesChanceList;
    static inline std::vector<int> gachaResultList;  // draw order, duplicates kept
    static inline std::vector<int> newClothesList;
    static inline int maxGrade = 0;
    static inline std::optional<Reward> assembleReward;
    static inline bool isAssembleSuccess = false;
    static inline bool isPlayerStamp = false;

    // Loader of the table set "guardian_clothes"; false (tables kept) for a set that cannot be read.
    static bool initModel(const platform::json::Value& json);
    static void reset();

    static ModelPtr getGuardianClothesModel(int clothesId);
    static const ModelList* getGuardianTypeClothesList(const std::string& guardianType);
    static const ModelList* getCollectionClothesList(int collectionId);
    static std::shared_ptr<const GuardianClothesCollectionOptionModel> getCollectionOption(int collectionId);
    static std::shared_ptr<const GuardianClothesGradeModel> getClothesGradeModel(int grade);
    static std::shared_ptr<const GuardianClothesCostValueModel> getClothesCostValueModel(int grade);
    static std::shared_ptr<const GuardianClothesTranscendenceModel> getGuardianClothesTranscendenceModel(
        int grade, int transcend);
    // The grade row's assemble_count; 0 (logged) without the row.
    static int getComposeNeedCount(int grade);
    // The grade rows whose grade is at most grade, in grade order.
    static std::vector<std::shared_ptr<const GuardianClothesGradeModel>> getClothesGradeModelList(int grade);
    static std::shared_ptr<GuardianClothes> getGuardianClothes(int clothesId);
    static int getHaveClothesCount() { return static_cast<int>(_clothesDic.size()); }
    static std::vector<std::shared_ptr<GuardianClothes>> getGuardianClothesList();
    // In the order in which the membership table first names each.
    static const std::vector<int>& getCollectionKeys() { return collectionKeys_; }
    // The first collection, in that order, holding the clothes; 0 for none.
    static int getClothesCollectionId(int clothesId);
    static int getHaveCollectionClothesCount(int collectionId);
    static int getTotalCollectionClothesCount(int collectionId);
    // The bonus rows of the complete collections holding the clothes, in collection-key order.
    static std::vector<std::shared_ptr<const GuardianClothesCollectionOptionModel>> getCompleteCollectionOptionList(
        int clothesId);
    static std::string getCollectionName(int collectionId);
    static std::shared_ptr<ClothesGachaEventView> getGachaEventView(int eventId);
    static bool isNewClothes(int clothesId);
    // The option title of a stat; empty for a stat without one.
    static std::string getStatStr(Stat stat);
    // "{0} {1}%" for a percent stat, else "{0} {1}".
    static std::string optionLine(Stat stat, const BigDouble& value);

    // Each object becomes an owned record, stored by clothes id with its stat entry; none: nothing.
    // A record with a count below 0 or a transcendence outside its grade's rows is refused and of an
    // id the array repeats the first is kept (both logged). Values that are empty views stand for
    // absent keys.
    static void setGuardianClothesDic(const platform::json::Value& array);
    static void setGuardianClothesDic(const platform::Json* array) { setGuardianClothesDic(viewOf(array)); }
    static void setGuardianClothesDic(const std::shared_ptr<GuardianClothes>& record);
    // None gives a record of zeros.
    static void setPlayerGuardianClothes(const platform::json::Value& object);
    static void setGachaEventList(const platform::json::Value& array);
    static void setGachaEventList(const platform::Json* array) { setGachaEventList(viewOf(array)); }
    // Clothes ids joined by ","; the new marks are those not owned now.
    static void setGachaClothesResults(const std::string& text);
    static void afterGacha(const platform::json::Value& rewardResult,
                           const platform::json::Value& playerGuardianClothes,
                           const platform::json::Value& clothesIdList, const platform::json::Value& playerStamp);
    static void afterGacha(const platform::Json* rewardResult, const platform::Json* playerGuardianClothes,
                           const platform::Json* clothesIdList, const platform::Json* playerStamp) {
        afterGacha(viewOf(rewardResult), viewOf(playerGuardianClothes), viewOf(clothesIdList), viewOf(playerStamp));
    }
    static void afterAssemble(const platform::json::Value& reward, const platform::json::Value& rewardResult,
                              const platform::json::Value& clothesList, const platform::json::Value& isSuccess);
    static void afterAssemble(const platform::Json* reward, const platform::Json* rewardResult,
                              const platform::Json* clothesList, const platform::Json* isSuccess) {
        afterAssemble(viewOf(reward), viewOf(rewardResult), viewOf(clothesList), viewOf(isSuccess));
    }
    static void afterChance(const platform::json::Value& gradeChanceArray,
                            const platform::json::Value& clothesChanceArray);
    static void afterChance(const platform::Json* gradeChanceArray, const platform::Json* clothesChanceArray) {
        afterChance(viewOf(gradeChanceArray), viewOf(clothesChanceArray));
    }
    static void afterTranscendence(const platform::json::Value& clothesArray) { setGuardianClothesDic(clothesArray); }
    static void afterTicketBuy(const platform::json::Value& rewardResult, const platform::json::Value& player);
    // The login's "guardian_clothes_data": owned clothes, ticket state, then the clothes stat rebuild
    // (made once for the whole list, not once per record).
    static void setLoginData(const platform::json::Value& json);

  private:
    // setGuardianClothesDic of an array; with eachSource false the records are stored without their
    // stat entries, which the caller then builds for the whole list. How many records were stored.
    static int storeClothesList(const platform::json::Value& array, bool eachSource);
    static platform::json::Value viewOf(const platform::Json* json) {
        return json ? platform::json::Value(*json) : platform::json::Value();
    }
    static inline std::vector<int> collectionKeys_;
};

}  // namespace game
