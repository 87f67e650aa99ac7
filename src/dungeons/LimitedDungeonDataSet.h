// The limited dungeon's event state (stand-in until the data set lands).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/EnemyStatDataModel.h"
#include "battle/UnitStatInfo.h"
#include "core/time/RemainTimer.h"
#include "core/util/ZUtil.h"
#include "guardians/data/GuardianDataSet.h"

namespace game {

struct LimitedDungeon {
    int id = 0;
    int64_t start_date = 0, dungeon_end_date = 0, end_date = 0;
    int target_guardian_bonus = 0, first_clear_bonus = 0;
};

struct LimitedDungeonInfo {
    int set_idx = 0;
    std::string target_guardian;
    std::vector<ZUtil::EntryLimitType> enter_group_arr;
    std::map<std::string, std::string> nameDic;
    std::string getName() const {
        auto it = nameDic.find("english");
        return it == nameDic.end() ? "" : it->second;
    }
};

class LimitedDungeonFloor : public MonsterEffectColumns {
  public:
    int set_idx = 0, floor = 0, point = 0;
    std::string monster_pool_id;
    BigDouble monster_attack = BigDouble::One;
    BigDouble monster_health = BigDouble::One;
    std::string init_monster_appear_count;  // an integer as text
    std::shared_ptr<const LimitedDungeonInfo> getLimitedDungeonInfo() const;
};

struct PlayerLimitedDungeon {
    int player_id = 0, ticket_count = 0, cash_start_count = 0, point = 0, shop_idx = 0;
    int floor1 = 0, floor2 = 0, floor3 = 0, floor4 = 0, floor5 = 0, floor6 = 0;
    int64_t refresh_at = 0;
    int getFloor(int idx) const {
        const int f[] = {floor1, floor2, floor3, floor4, floor5, floor6};
        return idx >= 1 && idx <= 6 ? f[idx - 1] : 0;
    }
};

class LimitedDungeonDataSet {
  public:
    using InfoPtr = std::shared_ptr<const LimitedDungeonInfo>;
    using FloorPtr = std::shared_ptr<const LimitedDungeonFloor>;
    using FloorList = std::vector<FloorPtr>;
    static inline std::shared_ptr<const LimitedDungeon> limitedDungeon;
    static inline std::map<int, InfoPtr> limitedDungeonInfoDic;
    static inline std::map<int, FloorList> limitedDungeonFloorDic;
    static inline std::shared_ptr<const PlayerLimitedDungeon> playerLimitedDungeon;
    static inline RemainTimer* ticketTimer = nullptr;
    static inline std::vector<std::string> partyGTypeList, standbyGTypeList;
    static inline int battleId = 0;     // the running limited dungeon battle
    static inline bool is_win = false;  // the last end reply's verdict
    static inline int getRewardPoint = 0, getAddRewardPoint = 0;

    static InfoPtr getLimitedDungeonInfo(int idx) {
        auto it = limitedDungeonInfoDic.find(idx);
        return it == limitedDungeonInfoDic.end() ? nullptr : it->second;
    }
    static std::optional<FloorList> getLimitedDungeonFloorList(int idx) {
        auto it = limitedDungeonFloorDic.find(idx);
        if (it == limitedDungeonFloorDic.end()) return std::nullopt;
        return it->second;
    }
    static FloorPtr getLimitedDungeonFloor(int idx, int floor) {
        if (auto l = getLimitedDungeonFloorList(idx))
            for (auto& f : *l)
                if (f->floor == floor) return f;
        return nullptr;
    }
    static void setParty(int idx) {
        partyGTypeList.clear();
        standbyGTypeList.clear();
        for (auto& g : GuardianDataSet::getGuardianList())
            (g->isLimitedDungeonParty(idx) ? partyGTypeList : standbyGTypeList).push_back(g->guardian_type);
    }
    static GuardianDataSet::GuardianList partyList() { return GuardianDataSet::getGuardianList(partyGTypeList); }
    static GuardianDataSet::GuardianList standbyList() { return GuardianDataSet::getGuardianList(standbyGTypeList); }

    // The monster's row of the daily dungeon's table, or none.
    static std::shared_ptr<EnemyStatDataModel> getEnemyStatDataModel(const std::string& monster_type);
};

inline std::shared_ptr<const LimitedDungeonInfo> LimitedDungeonFloor::getLimitedDungeonInfo() const {
    return LimitedDungeonDataSet::getLimitedDungeonInfo(set_idx);
}

}  // namespace game
