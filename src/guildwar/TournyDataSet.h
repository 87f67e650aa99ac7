// The tournament reward table ("tourny" table set).
#pragma once

#include <memory>

#include "core/foundation/FlatMap.h"
#include "guildwar/TournyRecords.h"
#include "platform/Json.h"

namespace game {

class TournyDataSet {
  public:
    static inline FlatMap<int, std::shared_ptr<TournyRewardModel>> tourny_reward_model_dict;
    static inline WarList<TournyRewardModel> league1RewardModelList;  // by id
    static inline WarList<TournyRewardModel> league2RewardModelList;  // every other league, by id

    // The loader of the "tourny" table set: reads "tourny_reward_model_list" of "tourny_model_set";
    // false, keeping the table, when the set lacks either.
    static bool initModel(const platform::json::Value& json);
    // League 1's rows for 1, the others' for any other league.
    static const WarList<TournyRewardModel>& getLeagueRewardList(int league);
    static bool compareOrder(const std::shared_ptr<TournyRewardModel>& one,
                             const std::shared_ptr<TournyRewardModel>& two);

    static void reset();
};

}  // namespace game
