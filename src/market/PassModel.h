// Pass table rows and the player's pass records.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/foundation/Bean.h"

namespace game {

// A row of the pass season table.
struct PassSeasonModel : public Bean {
    PassSeasonModel() {
        static const bool kInit =
            Bean::initBean<PassSeasonModel>({{"pass_season_id", &PassSeasonModel::pass_season_id},
                                             {"type", &PassSeasonModel::Type},
                                             {"img_url", &PassSeasonModel::img_url}});
        (void)kInit;
    }
    explicit PassSeasonModel(std::string imgUrl) : PassSeasonModel() { img_url = std::move(imgUrl); }

    int32_t pass_season_id = 0;
    std::string Type;     // the season's kind, e.g. "quest"
    std::string img_url;  // address of the season's picture
};

// A row of the pass content (growth pass) table.
struct PassContentsModel : public Bean {
    PassContentsModel() {
        static const bool kInit = Bean::initBean<PassContentsModel>(
            {{"pass_id", &PassContentsModel::pass_id}, {"img_url", &PassContentsModel::img_url}});
        (void)kInit;
    }
    explicit PassContentsModel(std::string imgUrl) : PassContentsModel() { img_url = std::move(imgUrl); }

    int32_t pass_id = 0;
    std::string img_url;  // address of the pass's picture
};

// A mission of a season pass: the quest of that id gives score season points.
struct PassSeasonMissionModel : public Bean {
    PassSeasonMissionModel() {
        static const bool kInit = Bean::initBean<PassSeasonMissionModel>(
            {{"pass_season_id", &PassSeasonMissionModel::pass_season_id},
             {"mission_id", &PassSeasonMissionModel::mission_id},
             {"score", &PassSeasonMissionModel::score}});
        (void)kInit;
    }

    int32_t pass_season_id = 0;
    int32_t mission_id = 0;  // the quest id
    int32_t score = 0;
};

// The player's record of one season pass.
struct PlayerPassSeason : public Bean {
    PlayerPassSeason() {
        static const bool kInit =
            Bean::initBean<PlayerPassSeason>({{"pass_season_id", &PlayerPassSeason::pass_season_id},
                                              {"is_reward_avail", &PlayerPassSeason::is_reward_avail}});
        (void)kInit;
    }
    PlayerPassSeason(int32_t id, std::shared_ptr<const PassSeasonModel> model) : PlayerPassSeason() {
        pass_season_id = id;
        SeasonModel = std::move(model);
    }

    int32_t pass_season_id = 0;
    bool is_reward_avail = false;                        // a reward of the season can be claimed
    bool reddot = false;                                 // the red dot, recomputed by the data set
    std::shared_ptr<const PassSeasonModel> SeasonModel;  // the season's table row; null without one
};

// The player's record of one growth pass.
struct PlayerPassContents : public Bean {
    PlayerPassContents() {
        static const bool kInit =
            Bean::initBean<PlayerPassContents>({{"pass_id", &PlayerPassContents::pass_id},
                                                {"is_reward_avail", &PlayerPassContents::is_reward_avail}});
        (void)kInit;
    }
    PlayerPassContents(int32_t id, std::shared_ptr<const PassContentsModel> model) : PlayerPassContents() {
        pass_id = id;
        ContentModel = std::move(model);
    }

    int32_t pass_id = 0;
    bool is_reward_avail = false;                           // a reward of the pass can be claimed
    bool reddot = false;                                    // the red dot, recomputed by the data set
    std::shared_ptr<const PassContentsModel> ContentModel;  // the pass's table row; null without one
};

}  // namespace game
