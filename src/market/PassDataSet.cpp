// Pass pictures: served from the caches, downloaded once otherwise.
#include "market/PassDataSet.h"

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

void PassDataSet::reset() {
    _seasonsImgDic.clear();
    _contentImgDic.clear();
}

}  // namespace game
