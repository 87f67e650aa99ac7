// Story stage range rows.
#include "player/StageInfoModel.h"

#include <charconv>

#include "core/foundation/Log.h"
#include "platform/Engine.h"

namespace game {

// Binds the columns of a stage range row to its members and turns the comma-separated battle_bg
// text into ids to draw from. init must run after the columns are filled and before getRandomBg,
// which reads only battle_bg_list.
StageInfoModel::StageInfoModel() {
    static const bool kInit = Bean::initBean<StageInfoModel>({
        {"start_stage", &StageInfoModel::start_stage, Bean::required},
        {"end_stage", &StageInfoModel::end_stage, Bean::required},
        {"stage_name_key", &StageInfoModel::stage_name_key},
        {"monster_pool_id", &StageInfoModel::monster_pool_id, Bean::required},
        {"total_monster_count", &StageInfoModel::total_monster_count},
        {"init_monster_appear_count", &StageInfoModel::init_monster_appear_count},
        {"immune_type", &StageInfoModel::immune_type},
        {"immune_value", &StageInfoModel::immune_value},
        {"battle_bg", &StageInfoModel::battle_bg},
        {"bgm", &StageInfoModel::bgm},
    });
    (void)kInit;
}

// Clearing first lets a repeated call rebuild the list instead of doubling it. " 3, x,+7" gives 3
// and 7; an empty text gives an empty list.
void StageInfoModel::init() {
    battle_bg_list.clear();
    size_t from = 0;
    while (from <= battle_bg.size()) {
        size_t to = battle_bg.find(',', from);
        if (to == std::string::npos) to = battle_bg.size();
        int value = 0;
        const char* first = battle_bg.data() + from;
        const char* last = battle_bg.data() + to;
        while (first < last && (*first == ' ' || *first == '\t')) ++first;
        while (last > first && (last[-1] == ' ' || last[-1] == '\t')) --last;
        // from_chars accepts a minus sign but no plus sign.
        if (first < last && *first == '+') ++first;
        auto [ptr, ec] = std::from_chars(first, last, value);
        // Requiring ptr == last drops a part such as "12a" whole instead of keeping 12.
        if (ec == std::errc() && ptr == last && first != last) battle_bg_list.push_back(value);
        from = to + 1;
    }
}

int StageInfoModel::getRandomBg() const {
    if (battle_bg_list.empty()) {
        Log::e(start_stage, "~", end_stage, " :: ", "battle bg list is null. check this out");
        return 0;
    }
    // The upper bound is exclusive, so the size itself is not drawn.
    return battle_bg_list[static_cast<size_t>(
        platform::Random::range(0, static_cast<int>(battle_bg_list.size())))];
}

}  // namespace game
