// Pass table rows and the player's pass records, with the fields the pass pictures use.
#pragma once

#include <memory>
#include <string>

namespace game {

// A row of the pass season table.
struct PassSeasonModel {
    std::string img_url;  // address of the season's picture
};

// A row of the pass content (growth pass) table.
struct PassContentsModel {
    std::string img_url;  // address of the pass's picture
};

// The player's record of one season pass.
struct PlayerPassSeason {
    int pass_season_id = 0;
    std::shared_ptr<const PassSeasonModel> SeasonModel;  // the season's table row; null without one
};

// The player's record of one growth pass.
struct PlayerPassContents {
    int pass_id = 0;
    std::shared_ptr<const PassContentsModel> ContentModel;  // the pass's table row; null without one
};

}  // namespace game
