// The pass data set: the pass tables, the player's growth and season pass records with their red
// dots, the pass products, and the caches of downloaded pass pictures.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "core/foundation/FlatMap.h"
#include "market/PassModel.h"
#include "platform/Json.h"
#include "platform/ui/Image.h"

namespace game {

class PassDataSet {
  public:
    // Loader of the table set "pass": replaces the season, content and mission tables from
    // "pass_model_set" and links the player's records to the new rows; false (tables kept) when the
    // set is absent or a row cannot be read. A repeated id keeps its first row.
    static bool initModel(const platform::json::Value& json);

    // Replaces every growth-pass record from an array, then recomputes their red dots. Anything but
    // an array is logged and changes nothing.
    static void SetPlayerPassContents(const platform::json::Value& array);
    // An array replaces every season-pass record; an object adds or replaces one record by its
    // season id and by its season's type; none is ignored. The red dots follow.
    static void SetPlayerPassSeason(const platform::json::Value& value);
    // The same from a tree; nullptr is none.
    static void SetPlayerPassSeason(const platform::Json* value);
    // The pass products of the pass page; anything but an array leaves none.
    static void setPassProductList(const platform::json::Value& array);

    // The mission row of quest missionId in season seasonId, or null.
    static std::shared_ptr<const PassSeasonMissionModel> GetSeasonMissionModel(int32_t seasonId,
                                                                               int32_t missionId);
    static std::shared_ptr<const PassSeasonModel> getPassSeasonModel(int32_t seasonId);
    static std::shared_ptr<const PassContentsModel> getPassContentsModel(int32_t passId);

    // Recompute the red dot of every growth pass / season pass (a reward ready to claim), then raise
    // PassContentsUpdate / PassSeasonUpdate.
    static void UpdateContentsReddot();
    static void UpdateSeasonsReddot();
    // Whether any growth pass / season pass shows its red dot.
    static bool GetContentsReddot();
    static bool GetSeasonsReddot();

    // Shows the cached season picture of pps on image, or starts its download when none is cached.
    static void SetSeasonImg(const PlayerPassSeason& pps, const std::string& defaultUrl,
                             const std::shared_ptr<platform::ui::Image>& image);
    // The same for a growth pass.
    static void SetContentImg(const PlayerPassContents& ppc, const std::string& defaultUrl,
                              const std::shared_ptr<platform::ui::Image>& image);

    static void reset();

    // Tables.
    static inline FlatMap<int32_t, std::shared_ptr<const PassSeasonModel>> passSeasonModelDic;
    static inline FlatMap<int32_t, std::shared_ptr<const PassContentsModel>> passContentsModelDic;
    // By (season id, mission id).
    static inline FlatMap<std::pair<int32_t, int32_t>, std::shared_ptr<const PassSeasonMissionModel>>
        passSeasonMissionModelDic;

    // The player's records: growth passes by pass id, season passes by season id and by season type.
    static inline std::map<int32_t, std::shared_ptr<PlayerPassContents>> PlayerPassContentsDic;
    static inline std::map<int32_t, std::shared_ptr<PlayerPassSeason>> PlayerPassSeasonDic;
    static inline std::map<std::string, std::shared_ptr<PlayerPassSeason>, std::less<>>
        PlayerPassSeasonTypeDic;
    static inline platform::Json passProductList = platform::Json::array();

    // Downloaded pictures by pass season id, and by pass id; filled by the picture routines.
    static inline std::map<int, std::shared_ptr<platform::Sprite>> _seasonsImgDic;
    static inline std::map<int, std::shared_ptr<platform::Sprite>> _contentImgDic;
};

}  // namespace game
