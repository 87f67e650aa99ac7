// Work over several frames for code without a behaviour of its own: end-of-frame calls, delayed
// calls and downloads of remote pictures into images.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Routine.h"
#include "platform/ui/Image.h"

namespace game {

struct PlayerPassSeason;
struct PlayerPassContents;

class SimpleRoutine {
public:
    // The first call makes the instance with host (which must outlive it); later calls change nothing.
    static void init(platform::RoutineHost* host);

    // Every call below does nothing before init.

    // Calls callback once, at the end of the current frame.
    static void runEndFrame(std::function<void()> callback);
    // Calls callback once after seconds of frame time (scaled by the engine's time scale); at once
    // when seconds is 0 or less.
    static void runDelayCall(double seconds, std::function<void()> callback);
    // Downloads the picture at url into image and enables it; a failed download, a body past
    // kBannerMaxBytes or a side past kBannerMaxSide pixels changes nothing. defaultUrl is not used.
    static constexpr size_t kBannerMaxBytes = 4 * 1024 * 1024;
    static constexpr int kBannerMaxSide = 4096;
    static void runDelayCallSetBanner(const std::string& url, const std::string& defaultUrl,
                                      const std::shared_ptr<platform::ui::Image>& image);
    // The same for a season pass's picture, kept in PassDataSet::_seasonsImgDic by pass_season_id.
    // These two read the pass records and are defined with the market (market/PassDataSet.cpp).
    static void runDelayCallSetPassSeasonImg(const PlayerPassSeason& pps, const std::string& defaultUrl,
                                             const std::shared_ptr<platform::ui::Image>& image);
    // The same for a growth pass's picture, kept in PassDataSet::_contentImgDic by pass_id.
    static void runDelayCallSetPassContentImg(const PlayerPassContents& ppc, const std::string& defaultUrl,
                                              const std::shared_ptr<platform::ui::Image>& image);

    // The routines behind the calls above.
    static platform::Routine runCallback(std::function<void()> callback);
    static platform::Routine runDelayCallback(double seconds, std::function<void()> callback);
    static platform::Routine loadImg(std::string url, std::weak_ptr<platform::ui::Image> image);
    static platform::Routine loadPassSeasonImg(std::string url, int passSeasonId,
                                               std::weak_ptr<platform::ui::Image> image);
    static platform::Routine loadPassContentImg(std::string url, int passId,
                                                std::weak_ptr<platform::ui::Image> image);
    // Downloads the picture at url into image and enables it, keeping it in cache under key (an entry
    // already there stays); a failed download changes nothing.
    using SpriteCache = std::map<int, std::shared_ptr<platform::Sprite>>;
    static platform::Routine loadCachedImg(std::string url, std::weak_ptr<platform::ui::Image> image,
                                           SpriteCache* cache, int key);
    // Starts routine on the host; nothing before init.
    static void start(platform::Routine routine);

    static void reset();

    static inline std::unique_ptr<SimpleRoutine> instance;
    platform::RoutineHost* mb = nullptr;
};

}  // namespace game
