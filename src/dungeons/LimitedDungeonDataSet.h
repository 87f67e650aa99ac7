// The limited dungeon event: the event record, its entries, their floors, the point-shop products, the
// player's event record, the ticket refill clock, the party lists of the entry being edited and the
// points of the last battle or sweep. Filled from the limited dungeon replies and the event pages.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/UnitStatInfo.h"
#include "core/config/Language.h"
#include "core/foundation/Bean.h"
#include "core/foundation/BigDouble.h"
#include "core/time/RemainTimer.h"
#include "core/util/ZUtil.h"
#include "player/EnemyStatDataModel.h"
#include "player/Reward.h"

namespace game {

class Guardian;

struct LimitedDungeon : public Bean {
    LimitedDungeon();

    int32_t id = 0;
    int64_t start_date = 0;        // server seconds
    int64_t dungeon_end_date = 0;  // server seconds; from here on every entry is locked
    int64_t end_date = 0;
    int32_t target_guardian_bonus = 0;
    int32_t first_clear_bonus = 0;
};

class LimitedDungeonInfo : public Bean {
  public:
    LimitedDungeonInfo();
    // The plain fields, then "enter_group" (comma-separated entry limit names) and the fourteen names.
    void setdata(const platform::json::Value& json) override;

    int32_t set_idx = 0;  // 1 to 6
    std::string target_guardian;
    std::vector<ZUtil::EntryLimitType> enter_group_arr;
    std::map<Language, std::string> nameDic;

    // The name in the current UI language; empty without one.
    std::string getName() const;
    // The JSON keys of the fourteen names, with their languages.
    static const std::vector<std::pair<const char*, Language>>& nameKeys();
};

class LimitedDungeonFloor : public Bean, public MonsterEffectColumns {
  public:
    LimitedDungeonFloor();
    // The registered fields; the two factors from big number objects; the effect values from decimal text.
    void setdata(const platform::json::Value& json) override;

    int32_t set_idx = 0;
    int32_t floor = 0;
    int32_t point = 0;
    std::string monster_pool_id;
    std::string init_monster_appear_count;  // an integer as text
    BigDouble monster_attack = BigDouble::One;
    BigDouble monster_health = BigDouble::One;

    // The entry of set_idx, or none.
    std::shared_ptr<const LimitedDungeonInfo> getLimitedDungeonInfo() const;
};

class LimitedDungeonProduct : public Bean {
  public:
    LimitedDungeonProduct();
    // The plain fields, then the reward from its code; throws platform::JsonError when the code does not read.
    void setdata(const platform::json::Value& json) override;

    int32_t id = 0;  // claimed in increasing id
    int32_t point = 0;
    int32_t reward_count = 0;  // 0 or less: the reward's own count is shown
    bool is_repeat = false;
    Reward reward;
};

struct PlayerLimitedDungeon : public Bean {
    PlayerLimitedDungeon();

    int32_t player_id = 0;
    int32_t ticket_count = 0;
    int32_t cash_start_count = 0;
    int32_t point = 0;
    int32_t shop_idx = 0;  // id of the last product claimed
    int32_t floor1 = 0;
    int32_t floor2 = 0;
    int32_t floor3 = 0;
    int32_t floor4 = 0;
    int32_t floor5 = 0;
    int32_t floor6 = 0;
    int64_t refresh_at = 0;  // server seconds of the refill

    // The highest cleared floor of entry idx (1 to 6); 0 for any other number.
    int getFloor(int idx) const;
};

class LimitedDungeonDataSet {
  public:
    using GuardianList = std::vector<std::shared_ptr<Guardian>>;
    using InfoPtr = std::shared_ptr<const LimitedDungeonInfo>;
    using FloorPtr = std::shared_ptr<const LimitedDungeonFloor>;
    using ProductPtr = std::shared_ptr<const LimitedDungeonProduct>;

    static inline std::shared_ptr<const LimitedDungeon> limitedDungeon;  // none before the first page
    // By set_idx; limitedDungeonInfoOrder keeps the reply order.
    static inline std::map<int, InfoPtr> limitedDungeonInfoDic;
    static inline std::vector<int> limitedDungeonInfoOrder;
    // By set_idx, then floor; each entry's list keeps the reply order.
    static inline std::map<int, std::map<int, FloorPtr>> limitedDungeonFloorDic;
    static inline std::map<int, std::vector<FloorPtr>> limitedDungeonFloorOrder;
    static inline std::vector<ProductPtr> limitedDungeonProductList;
    static inline std::shared_ptr<const PlayerLimitedDungeon> playerLimitedDungeon;  // none before a reply
    static inline bool onInit = false;
    // Created by init, deleted by reset only (the one-second tick may be gone before the statics).
    static inline RemainTimer* ticketTimer = nullptr;
    static inline std::vector<std::string> partyGTypeList;
    static inline std::vector<std::string> standbyGTypeList;
    static inline int battleId = 0;  // the running battle
    static inline int getRewardPoint = 0;
    static inline int getAddRewardPoint = 0;
    static inline bool isRewardAval = false;
    static inline bool is_win = false;  // the last end reply's verdict

    static void init();
    static void initTicketTimer();
    // None or not an object: the record and the timer stay. Otherwise replaces the record, then setTicketTimer.
    static void setPlayerLimitedDungeon(const platform::json::Value& json);
    // The same from a tree; nullptr is none.
    static void setPlayerLimitedDungeon(const platform::Json* json);
    static void setTicketTimer();
    static void ticketTimerComplete();
    static void setLimitedDungeon(const platform::json::Value& json);
    // Absent: the stored entries (floors) stay.
    static void setLimitedDungeonInfo(const platform::json::Value& array);
    static void setLimitedDungeonFloor(const platform::json::Value& array);
    // Absent: the product list is emptied. A product whose reward code does not read is left out.
    static void setLimitedDungeonProduct(const platform::json::Value& array);

    static std::vector<InfoPtr> getLimitedDungeonInfoList();
    static InfoPtr getLimitedDungeonInfo(int idx);
    // None when the entry has no floors.
    static std::optional<std::vector<FloorPtr>> getLimitedDungeonFloorList(int infoIdx);
    static FloorPtr getLimitedDungeonFloor(int infoIdx, int floorIdx);
    static const std::vector<ProductPtr>& getLimitedDungeonProductList();
    // The monster's row of the daily dungeons' enemy table, or none.
    static std::shared_ptr<EnemyStatDataModel> getEnemyStatDataModel(const std::string& monsterType);

    // Party and standby of entry idx from the guardians' flags; outside 1 to 6 all stand by.
    static void setParty(int idx);
    static GuardianList partyList();
    static GuardianList standbyList();

    // An empty view stands for an absent member.
    static void afterPage(const platform::json::Value& player_limited_dungeon,
                          const platform::json::Value& limited_dungeon, const platform::json::Value& info_list,
                          const platform::json::Value& floor_list, bool is_reward_aval);
    static void afterStart(int battle_id);
    static void afterEnd(bool is_win, int point_gain, int guardian_bonus_point, int first_clear_point,
                         bool is_reward_aval, const platform::json::Value& player,
                         const platform::json::Value& player_limited_dungeon);
    static void AfterClear(int pointGain, int guardianBonus, const platform::json::Value& playerJson,
                           const platform::json::Value& playerLimitedDungeonJson, bool recvAval);
    static void afterDeploy(int infoIdx, const platform::json::Value& guardian_list);
    static void afterRecv(const platform::json::Value& player_limited_dungeon,
                          const platform::json::Value& limited_dungeon_product, bool is_reward_aval);

    static void reset();
};

}  // namespace game
