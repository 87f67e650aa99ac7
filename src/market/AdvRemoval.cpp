// The rewarded-ad entry asks the player's stamp record whether ads are removed.
#include "core/platform/AdsPlugIn.h"
#include "player/PlayerDataSet.h"

namespace game {
namespace {

const bool kAdvRemoved = [] {
    AdsPlugIn::installedIsAdvRemoved = [] {
        return PlayerDataSet::playerStamp && PlayerDataSet::playerStamp->adv_removed == 1;
    };
    AdsPlugIn::isAdvRemoved = AdsPlugIn::installedIsAdvRemoved;
    return true;
}();

}  // namespace
}  // namespace game
