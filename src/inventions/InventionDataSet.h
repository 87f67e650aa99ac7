// The invention tables, the player's inventions and invention resources, and their look-ups.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/foundation/FlatMap.h"
#include "inventions/Invention.h"
#include "inventions/soulstation/InventionShop.h"
#include "platform/Json.h"

namespace game {

class Guardian;

class InventionDataSet {
  public:
    using InventionPtr = std::shared_ptr<Invention>;
    using InventionList = std::vector<InventionPtr>;

    // Tables of the set "invention"; each replaced whole by a load.
    static inline std::shared_ptr<const InventionConstModel> invention_const_model;  // none without the row
    static inline FlatMap<int, std::shared_ptr<const InventionModel>> invention_model_dict;
    static inline FlatMap<int, std::shared_ptr<const InventionGradeModel>> invention_grade_model_dict;
    static inline FlatMap<int, std::shared_ptr<const InventionOptionModel>> invention_option_model_dict;
    static inline FlatMap<int, std::vector<std::shared_ptr<const InventionOptionPoolModel>>>
        invention_option_pool_dict;
    static inline FlatMap<int, FlatMap<int, std::shared_ptr<const InventionOptionChangeCostModel>>>
        invention_option_change_cost_dict;  // by grade, then left_count
    static inline FlatMap<int, std::shared_ptr<const InventionAssembleProbModel>>
        invention_assemble_prob_dict;
    static inline FlatMap<int, std::shared_ptr<const InventionCostValueModel>> invention_cost_value_dict;
    static inline std::shared_ptr<const InventionShopDisassembleConstModel> shop_disassemble_const_model;
    static inline std::shared_ptr<const InventionShopShardConstModel> shop_shard_const_model;
    static inline std::shared_ptr<const InventionShopMaterialConstModel> shop_material_const_model;
    static inline int MaxGrade = 0;  // highest grade of the grade table

    // The player's inventions by id, and resources (none until a login or reply delivered them).
    static inline std::map<int64_t, InventionPtr> invention_dict;
    static inline std::shared_ptr<PlayerInvention> player_invention;
    static inline bool isContentOpen = false;  // the research island, from the page reply
    // Outcomes of the last disassembly and assembly.
    static inline int disassembledMaterial = 0;
    static inline bool assembleResult = false;
    static inline int assembleFailedMaterial = 0;
    static inline int64_t assembleSuccessedInventionID = 0;

    // Loader of the set "invention" ("invention_model_set"); false (tables kept) for a set without
    // its object or with a row that cannot be read.
    static bool initModel(const platform::json::Value& json);

    // The login's "invention_data": the player's inventions and resources replaced by its
    // "invention_list" and "player_invention".
    static void setInventionData(const platform::json::Value& json);
    // Each element read as a record (stat source refreshed) and stored by id; an id the array
    // repeats keeps its first record (logged); not an array: ignored.
    static void setInventionList(const platform::json::Value& array);
    static void setInventionList(const InventionList& list);
    static void setInvention(const InventionPtr& invention);
    // A record read from the object; false (logged) when it cannot be read.
    static bool setInvention(const platform::json::Value& json);
    static void setPlayerInvention(std::shared_ptr<PlayerInvention> record);
    // The member "player_invention" of a reply read as the record; none or not an object: kept.
    static void setPlayerInvention(const platform::json::Value& json);
    static void setPlayerInvention(const platform::Json* json);
    static void removeInvention(int64_t id);

    static InventionPtr getInvention(int64_t id);
    static std::shared_ptr<PlayerInvention> getPlayerInvention() { return player_invention; }
    static std::shared_ptr<const InventionModel> getInventionModel(int id);
    static std::vector<std::shared_ptr<const InventionModel>> GetInventionModelListOfGrade(int grade);
    static std::shared_ptr<const InventionCostValueModel> getInventionCostValueModel(int grade);
    static std::shared_ptr<const InventionOptionModel> getInventionOptionModel(int id);
    static InventionList getInventionList();
    static int getInventionListCount() { return static_cast<int>(invention_dict.size()); }
    static std::shared_ptr<const InventionGradeModel> getInventionGrade(int grade);
    // The grade row of the invention's catalogue grade; none without the catalogue row.
    static std::shared_ptr<const InventionGradeModel> getInventionGrade(const Invention& invention);
    static std::shared_ptr<const InventionOptionChangeCostModel> getInventionOptionChange(int grade, int leftCount);
    // Success chance in percent; 0 for a count without a row.
    static int getAssembleProb(int count);
    // The inventions not worn, sorted.
    static InventionList getNotEquipInventionList();
    // Stable: grade highest first, then type, then model id.
    static void sortInventionList(InventionList& list);
    // The given inventions not worn and not of grade 6, sorted.
    static InventionList getNotEquipNMaxGradeInventionList(const InventionList& list);
    // The option rows of a pool in pool order; empty for an absent pool.
    static std::vector<std::shared_ptr<const InventionOptionModel>> getInventionOptionModelListByPool(int poolId);

    // Appliers of the replies.
    static void afterPage(const platform::json::Value& body);
    static void afterChangeOption(const platform::json::Value& body);
    static void afterDisassemble(const platform::json::Value& body, const std::vector<int64_t>& ids);
    static void afterAssemble(const platform::json::Value& body, const std::vector<int64_t>& ids);
    static void afterInventoryExpand(const platform::json::Value& body);
    static void afterEquip(const platform::json::Value& body);
    static void afterUnequip(const platform::json::Value& body);

    // ---- the soul station: the player's shops by type and the offered products, from the shop replies
    static inline std::map<ShopType, std::shared_ptr<PlayerInventionShop>> player_invenion_shop_dict;
    static inline std::vector<std::shared_ptr<InventionShopDisassembleProduct>> shopDisassembleProductList;
    static inline std::vector<std::shared_ptr<InventionShopShardProduct>> shopShardProductList;
    static inline std::vector<std::shared_ptr<InventionShopInventionProduct>> shopInventionProductList;
    static inline std::optional<Reward> buyReward;          // what the last purchase delivered
    static inline std::shared_ptr<Guardian> buyGuardian;    // its guardian before the grant; none without one

    // Stores the record under its own type; none, or a record whose "type" named no shop, is not stored.
    static void setPlayerInventionShop(std::shared_ptr<PlayerInventionShop> pis);
    static std::shared_ptr<PlayerInventionShop> getPlayerInventionShop(ShopType type);
    // Each replaces its list from the array; none or not an array keeps the list.
    static void setDisassembleProductList(const platform::json::Value& array);
    static void setShardProductList(const platform::json::Value& array);
    static void setInventionProductList(const platform::json::Value& array);
    // Appliers of the shop replies' payloads.
    static void afterShopPage(const platform::json::Value& body);
    static void afterShopBuy(const platform::json::Value& body);
    static void afterShopRefresh(const platform::json::Value& body);
    static void resetShop();

    static void reset();

  private:
    // setInvention with the element's "bookmark" found already (empty when it has none).
    static bool setInvention(const platform::json::Value& json, const platform::json::Value& bookmark);
    // Puts the record under its id, replacing one stored there.
    static void storeInvention(InventionPtr invention);
};

}  // namespace game
