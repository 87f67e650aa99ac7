// End-of-frame and delayed calls, and picture downloads, run on the start-up host.
#include "core/foundation/SimpleRoutine.h"

#include "core/foundation/Log.h"
#include "market/PassDataSet.h"
#include "platform/Engine.h"
#include "platform/Http.h"
#include "platform/LogSink.h"
#include "platform/Reset.h"

namespace game {
namespace {

using SpriteCache = std::map<int, std::shared_ptr<platform::Sprite>>;

const bool kSimpleRoutineReset = platform::onReset([] { SimpleRoutine::reset(); });

void start(platform::Routine routine) {
    if (SimpleRoutine::instance && SimpleRoutine::instance->mb)
        SimpleRoutine::instance->mb->startRoutine(std::move(routine));
}

// Downloads the picture at url; on success puts it on image, keeps it in cache under key (an entry
// already there stays) and enables the image.
platform::Routine fetchPicture(std::string url, std::weak_ptr<platform::ui::Image> image, SpriteCache* cache,
                               int key, size_t maxBytes = 0, int maxSide = 0) {
    platform::writeLog(platform::LogKind::Message, "try " + url);
    auto req = platform::Http::get(url, maxBytes);
    while (!req->done()) co_await platform::nextFrame();
    int status = req->status();
    if (status < 200 || status >= 300) {
        Log::w("[SimpleRoutine] picture download failed", url, status, req->error());
        co_return;
    }
    auto sprite = platform::Sprite::fromPicture(req->body());
    if (maxSide > 0 && (sprite->width > maxSide || sprite->height > maxSide)) {
        Log::w("[SimpleRoutine] picture refused: larger than", maxSide, "px", url);
        co_return;
    }
    auto target = image.lock();
    if (target) target->sprite = sprite;
    if (cache) cache->try_emplace(key, sprite);
    if (target) target->enabled = true;
}

}  // namespace

void SimpleRoutine::init(platform::RoutineHost* host) {
    if (instance) return;
    instance = std::make_unique<SimpleRoutine>();
    instance->mb = host;
}

void SimpleRoutine::runEndFrame(std::function<void()> callback) {
    if (!instance) return;
    start(runCallback(std::move(callback)));
}

void SimpleRoutine::runDelayCall(double seconds, std::function<void()> callback) {
    if (!instance) return;
    start(runDelayCallback(seconds, std::move(callback)));
}

void SimpleRoutine::runDelayCallSetBanner(const std::string& url, const std::string& /*defaultUrl*/,
                                          const std::shared_ptr<platform::ui::Image>& image) {
    if (!instance) return;
    start(loadImg(url, image));
}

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

platform::Routine SimpleRoutine::runCallback(std::function<void()> callback) {
    if (instance) co_await platform::endOfFrame();
    if (callback) callback();
}

platform::Routine SimpleRoutine::runDelayCallback(double seconds, std::function<void()> callback) {
    if (!instance) co_return;
    double elapsed = 0;
    while (elapsed < seconds) {
        elapsed += platform::FrameLoop::deltaTime();
        co_await platform::nextFrame();
    }
    if (callback) callback();
}

platform::Routine SimpleRoutine::loadImg(std::string url, std::weak_ptr<platform::ui::Image> image) {
    co_await fetchPicture(std::move(url), std::move(image), nullptr, 0, kBannerMaxBytes, kBannerMaxSide);
}

platform::Routine SimpleRoutine::loadPassSeasonImg(std::string url, int passSeasonId,
                                                   std::weak_ptr<platform::ui::Image> image) {
    co_await fetchPicture(std::move(url), std::move(image), &PassDataSet::_seasonsImgDic, passSeasonId);
}

platform::Routine SimpleRoutine::loadPassContentImg(std::string url, int passId,
                                                    std::weak_ptr<platform::ui::Image> image) {
    co_await fetchPicture(std::move(url), std::move(image), &PassDataSet::_contentImgDic, passId);
}

void SimpleRoutine::reset() { instance.reset(); }

}  // namespace game
