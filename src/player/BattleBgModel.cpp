// Battle background rows.
#include "player/BattleBgModel.h"

namespace game {

// Loads a background row: the constructor registers the JSON fields once, setdata fills them, and
// init then derives the night flag.
BattleBgModel::BattleBgModel() {
    static const bool kInit = Bean::initBean<BattleBgModel>({{"id", &BattleBgModel::id},
                                                             {"bg_key", &BattleBgModel::bg_key},
                                                             {"portal_key", &BattleBgModel::portal_key},
                                                             {"has_night", &BattleBgModel::has_night}});
    (void)kInit;
}

void BattleBgModel::setdata(const platform::json::Value& json) {
    fillPlain(json);
    init();
}

void BattleBgModel::init() {
    // Needs has_night filled first; 1 gives true, 0 or a negative value false.
    is_night_exist = has_night > 0;
}

}  // namespace game
