// The selection-ticket tables: for each ticket kind, the pools of choices by ticket id.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/Bean.h"
#include "core/foundation/FlatMap.h"

namespace game {

class Guardian;
struct Dmon;
struct EquipmentModel;
struct GuardianClothesModel;
class InventionModel;

struct PickableEquipmentTicketModel : public Bean {
    PickableEquipmentTicketModel();
    int32_t id = 0;
    std::string equipment_name;
    int32_t equipment_count = 0;
};

struct PickableGuardianTicketModel : public Bean {
    PickableGuardianTicketModel();
    int32_t id = 0;
    std::string guardian_type;
};

struct PickableInventionTicketModel : public Bean {
    PickableInventionTicketModel();
    int32_t id = 0;
    int32_t invention_id = 0;
};

struct PickableSoulStoneTicketModel : public Bean {
    PickableSoulStoneTicketModel();
    int32_t id = 0;
    std::string guardian_type;
    int32_t soul_stone_count = 0;
};

struct PickableTranstoneTicketModel : public Bean {
    PickableTranstoneTicketModel();
    int32_t id = 0;
    std::string transtone_reward_str;  // a reward data code
};

struct PickableDmonTicketModel : public Bean {
    PickableDmonTicketModel();
    int32_t id = 0;
    std::string dmon_type;
};

struct PickableClothesTicketModel : public Bean {
    PickableClothesTicketModel();
    int32_t id = 0;
    int32_t clothes_id = 0;
};

struct PickableDmonFragmentTicketModel : public Bean {
    PickableDmonFragmentTicketModel();
    int32_t id = 0;
    std::string dmon_type;
    int32_t fragment_count = 0;
};

struct PickableGuardianRankTicketModel : public Bean {
    PickableGuardianRankTicketModel();
    int32_t id = 0;
    std::string guardian_type;
    int32_t rank = 0;
};

class PickableDataSet {
public:
    template <class Row>
    using Pools = FlatMap<int32_t, std::vector<std::shared_ptr<Row>>>;

    static inline Pools<PickableEquipmentTicketModel> pet_dict;
    static inline Pools<PickableGuardianTicketModel> pgt_dict;
    static inline Pools<PickableInventionTicketModel> pit_dict;
    static inline Pools<PickableSoulStoneTicketModel> pst_dict;
    static inline Pools<PickableTranstoneTicketModel> ptt_dict;
    static inline Pools<PickableDmonTicketModel> pdt_dict;
    static inline Pools<PickableClothesTicketModel> pctDic;
    static inline Pools<PickableDmonFragmentTicketModel> pdfDic;
    static inline Pools<PickableGuardianRankTicketModel> pgrDic;

    // Loader of the table set "pickable" ("pickable_model_set"). Every map is rebuilt from the set, so
    // a second load gives the same pools; a choice repeated within one pool is dropped (logged).
    // Throws platform::JsonError on an unreadable row, leaving the pools as they were; a set without
    // "pickable_model_set" is refused (false).
    static bool initModel(const platform::json::Value& json);

    // The rows of a ticket id's pool in their order; a fresh empty list for an id without a pool.
    template <class Row>
    static const std::vector<std::shared_ptr<Row>>& poolOf(const Pools<Row>& pools, int32_t poolId) {
        static const std::vector<std::shared_ptr<Row>> kEmpty;
        const auto it = pools.find(poolId);
        return it == pools.end() ? kEmpty : it->second;
    }

    // The choices of a ticket id in pool order; an id without a pool gives an empty list. Rows that
    // name something their data set does not know give none in the list. Each is defined in the
    // folder of the content whose records it returns.
    static std::vector<std::shared_ptr<Guardian>> getGuardianList(int32_t poolId);
    static std::vector<std::shared_ptr<const EquipmentModel>> getEquipmentList(int32_t poolId);
    // Sorted by grade (highest first), then type name, then model id; unknown models are left out (logged).
    static std::vector<std::shared_ptr<const InventionModel>> getInventionList(int32_t poolId);
    static std::vector<std::string> getRewardList(int32_t poolId);
    static std::vector<std::shared_ptr<Dmon>> getDmonList(int32_t poolId);
    static std::vector<std::shared_ptr<const GuardianClothesModel>> getClothesList(int32_t poolId);
    // The table's own pools (read only); a fresh empty list for an id without a pool.
    static const std::vector<std::shared_ptr<PickableSoulStoneTicketModel>>& getSoulstonePickableList(int32_t poolId);
    static const std::vector<std::shared_ptr<PickableDmonFragmentTicketModel>>& getDmonFramgmentList(int32_t poolId);
    static const std::vector<std::shared_ptr<PickableGuardianRankTicketModel>>& getPGRList(int32_t poolId);

    static void reset();
};

}  // namespace game
