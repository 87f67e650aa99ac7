// End-of-frame and delayed calls, and picture downloads, run on the start-up host.
#include "core/foundation/SimpleRoutine.h"

#include "core/foundation/Log.h"
#include "platform/Engine.h"
#include "platform/Http.h"
#include "platform/LogSink.h"
#include "platform/Reset.h"

namespace game {
namespace {

// Runs callbacks and picture downloads as routines on the host given to init. The run functions
// return early without an instance; otherwise they build a routine and pass it to start, which
// hands it to the host. Both picture loaders go through fetchPicture and differ in the limits and
// the cache they give it. reset drops the instance, after which init can make a new one.
const bool kSimpleRoutineReset = platform::onReset([] { SimpleRoutine::reset(); });

// Downloads the picture at url; on success puts it on image, keeps it in cache under key (an entry
// already there stays) and enables the image.
platform::Routine fetchPicture(std::string url, std::weak_ptr<platform::ui::Image> image, SimpleRoutine::SpriteCache* cache,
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
    // A maxSide of 0 skips this check. With 4096, a picture 4096 by 100 passes and one 4097 by 100
    // is refused.
    if (maxSide > 0 && (sprite->width > maxSide || sprite->height > maxSide)) {
        Log::w("[SimpleRoutine] picture refused: larger than", maxSide, "px", url);
        co_return;
    }
    // The image may have been destroyed during the download, so it is locked only now; the picture
    // still goes into the cache when the image is gone.
    auto target = image.lock();
    if (target) target->sprite = sprite;
    // cache is a plain pointer used after the frames of waiting, so the map must outlive the
    // routine. When key is already held, the image still shows the new picture while the cache
    // keeps the old one.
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
    // The shared pointer becomes a weak one here, so a pending download does not keep the image
    // alive.
    start(loadImg(url, image));
}

platform::Routine SimpleRoutine::runCallback(std::function<void()> callback) {
    // Without an instance the callback still runs, but without the wait; runDelayCallback drops
    // its callback in that case.
    if (instance) co_await platform::endOfFrame();
    if (callback) callback();
}

platform::Routine SimpleRoutine::runDelayCallback(double seconds, std::function<void()> callback) {
    if (!instance) co_return;
    double elapsed = 0;
    while (elapsed < seconds) {
        // Time is added before the wait, so the frame the routine starts in counts as well. For
        // seconds = 1, if elapsed goes 0.4, 0.8, 1.2, the callback runs after three waits.
        elapsed = platform::addFrameTime(elapsed, platform::FrameLoop::deltaTime());
        co_await platform::nextFrame();
    }
    if (callback) callback();
}

platform::Routine SimpleRoutine::loadImg(std::string url, std::weak_ptr<platform::ui::Image> image) {
    co_await fetchPicture(std::move(url), std::move(image), nullptr, 0, kBannerMaxBytes, kBannerMaxSide);
}

// Passes no limits, so the side check is skipped for cached pictures.
platform::Routine SimpleRoutine::loadCachedImg(std::string url, std::weak_ptr<platform::ui::Image> image,
                                               SpriteCache* cache, int key) {
    co_await fetchPicture(std::move(url), std::move(image), cache, key);
}

void SimpleRoutine::start(platform::Routine routine) {
    if (instance && instance->mb) instance->mb->startRoutine(std::move(routine));
}

void SimpleRoutine::reset() { instance.reset(); }

}  // namespace game
