// The pass tables, the player's pass records and their red dots, and the pass pictures.
#include "market/PassDataSet.h"

#include <vector>

#include "core/foundation/Log.h"
#include "core/foundation/SimpleRoutine.h"
#include "core/foundation/TableSet.h"
#include "core/foundation/Updater.h"
#include "core/login/GameLogin.h"
#include "platform/Reset.h"
#include "shell/data/ModelControl.h"

namespace game {
namespace {

// Holds the pass tables and the player's pass records as static state and keeps the two joined.
// Tables arrive through initModel and records through the SetPlayerPass methods; either may come
// first, because records look up their rows on arrival and initModel links them again. Input is
// parsed into local containers and moved into place only when complete, so a failed read changes
// nothing. Record changes then recompute red dots and raise a callback. Pictures are shown from a
// cache by id, or fetched by the SimpleRoutine methods defined here, which hand that cache to the
// download.
constexpr const char* kPassDataSetTag = "PassDataSet";

// The maps are static and outlive a session, so a platform reset has to empty them explicitly.
const bool kPassDataSetReset = platform::onReset([] { PassDataSet::reset(); });

void show(const std::shared_ptr<platform::Sprite>& sprite,
          const std::shared_ptr<platform::ui::Image>& image) {
    // A caller may have no image to fill; the cached sprite is then left unused.
    if (!image) return;
    image->sprite = sprite;
    image->enabled = true;
}

// A miss gives null instead of inserting an entry, as operator[] would. The result is a shared_ptr
// copy, so a row a caller holds stays alive after initModel replaces the table.
template <class Map, class Key>
typename Map::mapped_type lookUp(const Map& map, const Key& key) {
    const auto it = map.find(key);
    return it == map.end() ? nullptr : it->second;
}

// A null row is tolerated: the record stays stored by its id, and the next successful initModel
// links it again.
void linkSeason(PlayerPassSeason& pps) {
    pps.SeasonModel = PassDataSet::getPassSeasonModel(pps.pass_season_id);
    if (!pps.SeasonModel) Log::w(kPassDataSetTag, "season pass without a table row", pps.pass_season_id);
}

// The pointer is overwritten even when the lookup fails, so a record never keeps a row that has
// left the table.
void linkContents(PlayerPassContents& ppc) {
    ppc.ContentModel = PassDataSet::getPassContentsModel(ppc.pass_id);
    if (!ppc.ContentModel) Log::w(kPassDataSetTag, "growth pass without a table row", ppc.pass_id);
}

// Stores a season record under its type, when its table row gives one.
void putByType(std::map<std::string, std::shared_ptr<PlayerPassSeason>, std::less<>>& dic,
               const std::shared_ptr<PlayerPassSeason>& pps, bool replace) {
    // The type is known only from the table row, so a record without one is reachable by season id
    // alone.
    if (!pps->SeasonModel) return;
    const std::string& type = pps->SeasonModel->Type;
    if (replace) {
        // With replace the newest record takes the type. Without it the first stays: if seasons 3
        // and 5 are both "quest" and 3 comes first, "quest" keeps 3 and 5 is logged.
        dic[type] = pps;
    } else if (!dic.emplace(type, pps).second) {
        Log::w(kPassDataSetTag, "second season pass of one type, first kept", type, pps->pass_season_id);
    }
}

}  // namespace

bool PassDataSet::initModel(const platform::json::Value& json) {
    const platform::json::Value set = tableSet(json, "pass_model_set");
    if (!set.present()) return false;
    std::vector<std::shared_ptr<PassSeasonModel>> seasons;
    std::vector<std::shared_ptr<PassContentsModel>> contents;
    std::vector<std::shared_ptr<PassSeasonMissionModel>> missions;
    // All three lists are read before any table is touched, so an error in the last one still
    // leaves the old tables complete and matching.
    try {
        seasons = tableList<PassSeasonModel>(set, "pass_season_model_list");
        contents = tableList<PassContentsModel>(set, "pass_contents_model_list");
        missions = tableList<PassSeasonMissionModel>(set, "pass_season_mission_model_list");
    } catch (const platform::JsonError& e) {
        Log::e(kPassDataSetTag, "pass tables not read, kept", e.what());
        return false;
    }
    // emplace refuses a key already there, which is what keeps the first row of a repeated id.
    decltype(passSeasonModelDic) seasonDic;
    seasonDic.reserve(seasons.size());
    for (auto& row : seasons)
        if (!seasonDic.emplace(row->pass_season_id, row).second)
            Log::w(kPassDataSetTag, "repeated pass_season_id, first kept", row->pass_season_id);
    decltype(passContentsModelDic) contentsDic;
    contentsDic.reserve(contents.size());
    for (auto& row : contents)
        if (!contentsDic.emplace(row->pass_id, row).second)
            Log::w(kPassDataSetTag, "repeated pass_id, first kept", row->pass_id);
    decltype(passSeasonMissionModelDic) missionDic;
    missionDic.reserve(missions.size());
    // The key is the pair, so mission 7 may occur in both season 2 and season 3, as (2, 7) and (3,
    // 7); only the same pair twice is a repeat.
    for (auto& row : missions)
        if (!missionDic.emplace(std::make_pair(row->pass_season_id, row->mission_id), row).second)
            Log::w(kPassDataSetTag, "repeated season mission, first kept", row->pass_season_id, row->mission_id);
    // The new tables must be in place before the linking below, because linkContents and
    // linkSeason search these static maps.
    passSeasonModelDic = std::move(seasonDic);
    passContentsModelDic = std::move(contentsDic);
    passSeasonMissionModelDic = std::move(missionDic);

    // The player's records point at the new rows.
    for (auto& [id, ppc] : PlayerPassContentsDic) linkContents(*ppc);
    // A season's type may differ in the new rows, so the index by type is rebuilt from nothing.
    PlayerPassSeasonTypeDic.clear();
    // The map runs by ascending season id, so among records sharing a type the lowest id takes the
    // entry.
    for (auto& [id, pps] : PlayerPassSeasonDic) {
        linkSeason(*pps);
        putByType(PlayerPassSeasonTypeDic, pps, false);
    }
    // Red dots come from is_reward_avail in the records, not from the tables, so they need no
    // update here.
    return true;
}

void PassDataSet::SetPlayerPassContents(const platform::json::Value& array) {
    if (!array.isArray()) {
        Log::w(kPassDataSetTag, "player_pass_contents is no array, growth passes kept");
        return;
    }
    std::vector<std::shared_ptr<PlayerPassContents>> records;
    try {
        records = Bean::makeBeanList<PlayerPassContents>(array);
    } catch (const platform::JsonError& e) {
        Log::e(kPassDataSetTag, "player_pass_contents not read, growth passes kept", e.what());
        return;
    }
    // Built aside and moved in whole: passes missing from the array disappear, and an empty array
    // clears them all.
    decltype(PlayerPassContentsDic) dic;
    for (auto& ppc : records) {
        if (!dic.emplace(ppc->pass_id, ppc).second) {
            Log::w(kPassDataSetTag, "repeated growth pass, first kept", ppc->pass_id);
            continue;
        }
        // Linked only once accepted, so a dropped duplicate causes no lookup or missing-row
        // warning.
        linkContents(*ppc);
    }
    PlayerPassContentsDic = std::move(dic);
    UpdateContentsReddot();
}

void PassDataSet::SetPlayerPassSeason(const platform::Json* value) {
    // A null pointer becomes an empty Value, which the other overload ignores.
    SetPlayerPassSeason(value ? platform::json::Value(*value) : platform::json::Value());
}

void PassDataSet::SetPlayerPassSeason(const platform::json::Value& value) {
    // An absent or null value means no news and is passed over without a log line, unlike a value
    // of the wrong kind further down.
    if (!value.present() || value.isNull()) return;
    if (value.isObject()) {
        std::shared_ptr<PlayerPassSeason> pps;
        try {
            pps = Bean::makeBean<PlayerPassSeason>(value);
        } catch (const platform::JsonError& e) {
            Log::e(kPassDataSetTag, "player_pass_season not read, season passes kept", e.what());
            return;
        }
        // Linking must precede putByType, which reads the type from SeasonModel.
        linkSeason(*pps);
        // Other seasons stay. If season 4 arrives after season 3 and both are "quest", the id map
        // holds both while the type map now points at 4.
        PlayerPassSeasonDic[pps->pass_season_id] = pps;
        putByType(PlayerPassSeasonTypeDic, pps, true);
        UpdateSeasonsReddot();
        return;
    }
    if (!value.isArray()) {
        Log::w(kPassDataSetTag, "player_pass_season is neither a record nor a list, season passes kept");
        return;
    }
    std::vector<std::shared_ptr<PlayerPassSeason>> records;
    try {
        records = Bean::makeBeanList<PlayerPassSeason>(value);
    } catch (const platform::JsonError& e) {
        Log::e(kPassDataSetTag, "player_pass_season not read, season passes kept", e.what());
        return;
    }
    // Both maps are filled from the same shared records and moved in together, so a change to a
    // record is seen through either one.
    decltype(PlayerPassSeasonDic) dic;
    decltype(PlayerPassSeasonTypeDic) typeDic;
    for (auto& pps : records) {
        if (!dic.emplace(pps->pass_season_id, pps).second) {
            Log::w(kPassDataSetTag, "repeated season pass, first kept", pps->pass_season_id);
            continue;
        }
        linkSeason(*pps);
        putByType(typeDic, pps, false);
    }
    PlayerPassSeasonDic = std::move(dic);
    PlayerPassSeasonTypeDic = std::move(typeDic);
    UpdateSeasonsReddot();
}

void PassDataSet::setPassProductList(const platform::json::Value& array) {
    if (array.isArray()) {
        passProductList = array.toJson();
        return;
    }
    // An absent list is accepted silently; only a present value of another kind is logged. Both
    // leave an empty array.
    if (array.present()) Log::w(kPassDataSetTag, "pass_product_list is no array, no products");
    passProductList = platform::Json::array();
}

std::shared_ptr<const PassSeasonMissionModel> PassDataSet::GetSeasonMissionModel(int32_t seasonId,
                                                                                 int32_t missionId) {
    return lookUp(passSeasonMissionModelDic, std::make_pair(seasonId, missionId));
}

std::shared_ptr<const PassSeasonModel> PassDataSet::getPassSeasonModel(int32_t seasonId) {
    return lookUp(passSeasonModelDic, seasonId);
}

std::shared_ptr<const PassContentsModel> PassDataSet::getPassContentsModel(int32_t passId) {
    return lookUp(passContentsModelDic, passId);
}

void PassDataSet::UpdateContentsReddot() {
    // All flags are set before the callback is raised, so its receivers find the new state.
    for (auto& [id, ppc] : PlayerPassContentsDic) ppc->reddot = ppc->is_reward_avail;
    Updater::runCallback(Updater::CallbackKey::PassContentsUpdate);
}

void PassDataSet::UpdateSeasonsReddot() {
    for (auto& [id, pps] : PlayerPassSeasonDic) pps->reddot = pps->is_reward_avail;
    Updater::runCallback(Updater::CallbackKey::PassSeasonUpdate);
}

bool PassDataSet::GetContentsReddot() {
    // Reads the stored flag, so a change to is_reward_avail shows only after UpdateContentsReddot
    // has run.
    for (const auto& [id, ppc] : PlayerPassContentsDic)
        if (ppc->reddot) return true;
    return false;
}

bool PassDataSet::GetSeasonsReddot() {
    // With no season records the loop does not run and the answer is false.
    for (const auto& [id, pps] : PlayerPassSeasonDic)
        if (pps->reddot) return true;
    return false;
}

void PassDataSet::SetSeasonImg(const PlayerPassSeason& pps, const std::string& defaultUrl,
                               const std::shared_ptr<platform::ui::Image>& image) {
    // The cache is keyed by season id, not by address, and initModel leaves it alone; a cached
    // picture therefore stays in use until reset even if the row's img_url changes.
    if (auto it = _seasonsImgDic.find(pps.pass_season_id); it != _seasonsImgDic.end()) {
        show(it->second, image);
        return;
    }
    SimpleRoutine::runDelayCallSetPassSeasonImg(pps, defaultUrl, image);
}

void PassDataSet::SetContentImg(const PlayerPassContents& ppc, const std::string& defaultUrl,
                                const std::shared_ptr<platform::ui::Image>& image) {
    // Growth passes have a cache of their own, so a pass id equal to a season id does not collide.
    if (auto it = _contentImgDic.find(ppc.pass_id); it != _contentImgDic.end()) {
        show(it->second, image);
        return;
    }
    SimpleRoutine::runDelayCallSetPassContentImg(ppc, defaultUrl, image);
}

// ---- the downloads of SimpleRoutine for the pass records

void SimpleRoutine::runDelayCallSetPassSeasonImg(const PlayerPassSeason& pps, const std::string& /*defaultUrl*/,
                                                 const std::shared_ptr<platform::ui::Image>& image) {
    // Without a SimpleRoutine instance nothing can be started, and the image stays as it is.
    if (!instance) return;
    // The address is taken from the table row, not from the default address passed in, so an
    // unlinked record cannot be downloaded.
    if (!pps.SeasonModel) {
        Log::e("[SimpleRoutine] no season row for pass season", pps.pass_season_id);
        return;
    }
    // Address and id are copied into the routine and the image is held weakly, so a running
    // download depends neither on the record nor on keeping the image alive.
    start(loadPassSeasonImg(pps.SeasonModel->img_url, pps.pass_season_id, image));
}

void SimpleRoutine::runDelayCallSetPassContentImg(const PlayerPassContents& ppc, const std::string& /*defaultUrl*/,
                                                  const std::shared_ptr<platform::ui::Image>& image) {
    if (!instance) return;
    if (!ppc.ContentModel) {
        Log::e("[SimpleRoutine] no content row for pass", ppc.pass_id);
        return;
    }
    start(loadPassContentImg(ppc.ContentModel->img_url, ppc.pass_id, image));
}

platform::Routine SimpleRoutine::loadPassSeasonImg(std::string url, int passSeasonId,
                                                   std::weak_ptr<platform::ui::Image> image) {
    // The address of the static map is passed along with the id that serves as the picture's key
    // in it.
    return loadCachedImg(std::move(url), std::move(image), &PassDataSet::_seasonsImgDic, passSeasonId);
}

platform::Routine SimpleRoutine::loadPassContentImg(std::string url, int passId,
                                                    std::weak_ptr<platform::ui::Image> image) {
    return loadCachedImg(std::move(url), std::move(image), &PassDataSet::_contentImgDic, passId);
}

void PassDataSet::reset() {
    passSeasonModelDic.clear();
    passContentsModelDic.clear();
    passSeasonMissionModelDic.clear();
    PlayerPassContentsDic.clear();
    PlayerPassSeasonDic.clear();
    PlayerPassSeasonTypeDic.clear();
    // Reset to an empty array rather than null, the same state setPassProductList leaves when it
    // gets no list.
    passProductList = platform::Json::array();
    _seasonsImgDic.clear();
    _contentImgDic.clear();
}

namespace {

// The login hand-over steps this data set receives.
const bool kPassDataSetLoginSteps = GameLogin::addSteps({
    {"PassDataSet.SetPlayerPassContents",
     [](const platform::json::Value& v) { PassDataSet::SetPlayerPassContents(v); }},
    {"PassDataSet.SetPlayerPassSeason",
     [](const platform::json::Value& v) { PassDataSet::SetPlayerPassSeason(v); }},
});
// The function is registered under the table set's name; its bool result tells whether the tables
// were replaced.
const bool kPassDataSetLoader = ModelControl::addLoader("pass", PassDataSet::initModel);

}  // namespace

}  // namespace game
