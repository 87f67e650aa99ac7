// Field table of the guardian record, its device-held level and awaken level, and its definition look-up.
#include "guardians/data/Guardian.h"

#include "core/foundation/Log.h"
#include "core/time/TimeControl.h"
#include "core/util/ZUtil.h"
#include "guardians/data/GuardianDataSet.h"
#include "player/PlayerDataSet.h"
#include "shell/data/DataManager.h"

namespace game {

Guardian::Guardian() {
    static const bool kInit =
        Bean::initBean<Guardian>({{"guardian_type", &Guardian::guardian_type}, {"rank", &Guardian::rank}});
    (void)kInit;
}

std::optional<std::string> Guardian::storeKey(const char* suffix) const {
    const auto player = PlayerDataSet::player;
    if (!player) return std::nullopt;
    return std::to_string(player->id) + "_" + guardian_type + suffix;
}

int Guardian::read(const char* suffix, int default_value) const {
    const auto key = storeKey(suffix);
    return key ? DataManager::GetInt(*key, default_value) : default_value;
}

void Guardian::write(const char* suffix, int value) {
    const auto key = storeKey(suffix);
    if (!key) {
        Log::e("Guardian", "no signed-in player, value not stored", guardian_type, suffix, value);
        return;
    }
    DataManager::SetInt(*key, value);
    if (auto self = weak_from_this().lock()) {
        ZUtil::level_up_guardian_dict.put(guardian_type, std::move(self));
    } else {
        Log::e("Guardian", "record not shared, not queued for the snapshot", guardian_type);
    }
    PlayerDataSet::player->set_sfg_update_at(TimeControl::getServerConvertedTime2());
}

int Guardian::level() const {
    return read("_glevel", 1);
}

void Guardian::set_level(int value) {
    write("_glevel", value);
}

int Guardian::awaken() const {
    return read("_gawaken", 0);
}

void Guardian::set_awaken(int value) {
    write("_gawaken", value);
}

std::shared_ptr<const GuardianModel> Guardian::model() const {
    if (!model_) model_ = GuardianDataSet::getModel(guardian_type);
    return model_;
}

}  // namespace game
