// Pass pictures: served from the caches, downloaded once otherwise.
#include "market/PassDataSet.h"

#include "core/foundation/Log.h"
#include "core/foundation/SimpleRoutine.h"
#include "platform/Reset.h"

namespace game {
namespace {

const bool kReset = platform::onReset([] { PassDataSet::reset(); });

void show(const std::shared_ptr<platform::Sprite>& sprite, const std::shared_ptr<platform::ui::Image>& image) {
    if (!image) return;
    image->sprite = sprite;
    image->enabled = true;
}

}  // namespace

void PassDataSet::SetSeasonImg(const PlayerPassSeason& pps, const std::string& defaultUrl,
                               const std::shared_ptr<platform::ui::Image>& image) {
    if (auto it = _seasonsImgDic.find(pps.pass_season_id); it != _seasonsImgDic.end()) {
        show(it->second, image);
        return;
    }
    SimpleRoutine::runDelayCallSetPassSeasonImg(pps, defaultUrl, image);
}

void PassDataSet::SetContentImg(const PlayerPassContents& ppc, const std::string& defaultUrl,
                                const std::shared_ptr<platform::ui::Image>& image) {
    if (auto it = _contentImgDic.find(ppc.pass_id); it != _contentImgDic.end()) {
        show(it->second, image);
        return;
    }
    SimpleRoutine::runDelayCallSetPassContentImg(ppc, defaultUrl, image);
}

// ---- the downloads of SimpleRoutine for the pass records

void SimpleRoutine::runDelayCallSetPassSeasonImg(const PlayerPassSeason& pps, const std::string& /*defaultUrl*/,
                                                 const std::shared_ptr<platform::ui::Image>& image) {
    if (!instance) return;
    if (!pps.SeasonModel) {
        Log::e("[SimpleRoutine] no season row for pass season", pps.pass_season_id);
        return;
    }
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
    return loadCachedImg(std::move(url), std::move(image), &PassDataSet::_seasonsImgDic, passSeasonId);
}

platform::Routine SimpleRoutine::loadPassContentImg(std::string url, int passId,
                                                    std::weak_ptr<platform::ui::Image> image) {
    return loadCachedImg(std::move(url), std::move(image), &PassDataSet::_contentImgDic, passId);
}

void PassDataSet::reset() {
    _seasonsImgDic.clear();
    _contentImgDic.clear();
}

}  // namespace game
