// The pass data set: the caches of downloaded pass pictures and the calls that show them.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "market/PassModel.h"
#include "platform/ui/Image.h"

namespace game {

class PassDataSet {
public:
    // Shows the cached season picture of pps on image, or starts its download when none is cached.
    static void SetSeasonImg(const PlayerPassSeason& pps, const std::string& defaultUrl,
                             const std::shared_ptr<platform::ui::Image>& image);
    // The same for a growth pass.
    static void SetContentImg(const PlayerPassContents& ppc, const std::string& defaultUrl,
                              const std::shared_ptr<platform::ui::Image>& image);

    static void reset();

    // Downloaded pictures by pass season id, and by pass id; filled by the picture routines.
    static inline std::map<int, std::shared_ptr<platform::Sprite>> _seasonsImgDic;
    static inline std::map<int, std::shared_ptr<platform::Sprite>> _contentImgDic;
};

}  // namespace game
