// Battle background rows.
#include "battle/BattleBgModel.h"

#include "battle/StageUtil.h"

namespace game {

// Maps a background row's json fields to members and picks the image key to show. The field table
// is registered once, on the first construction; setdata then fills the row and derives the night
// flag that getBg reads.
BattleBgModel::BattleBgModel() {
    static const bool kInit = Bean::initBean<BattleBgModel>({{"id", &BattleBgModel::id},
                                                             {"bg_key", &BattleBgModel::bg_key},
                                                             {"portal_key", &BattleBgModel::portal_key},
                                                             {"has_night", &BattleBgModel::has_night}});
    (void)kInit;
}

// init must follow fillPlain, because it derives is_night_exist from the has_night just read.
void BattleBgModel::setdata(const platform::json::Value& json) {
    fillPlain(json);
    init();
}

void BattleBgModel::init() {
    is_night_exist = has_night > 0;
}

// The choice is made anew on each call, so two calls on one row may return different keys; a
// caller that needs one background for a whole battle has to keep the result.
std::string BattleBgModel::getBg() const {
    if (is_night_exist && StageUtil::isHit(50)) return bg_key + "_night";
    return bg_key;
}

}  // namespace game
